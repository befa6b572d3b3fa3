/*
 * Prints a judgement form as one or more pages for each of three services, even for a service
 * without corporations. PrintJudgeForm splits a service's corporations over pages; for each page
 * it lets the form's draw function set the rules and captions, then FillPage writes the data on
 * top. The Draw functions at the end are the pieces from which such a draw function can be put
 * together. Rules and texts meet only through shared coordinates: kFields, the two steps and the
 * record tables must change together, and the dy a form draws with must equal the dy in its
 * JudgeFormRow.
 */
#include "core/layouts/families/judge_form.h"

#include <algorithm>
#include <vector>

#include "core/layouts/records.h"
#include "core/sheet/monthly_tables.h"
#include "core/sheet/sheet_figures.h"
#include "core/sheet/sheet_job.h"
#include "core/sheet/sheet_texts.h"
#include "core/text/strutil.h"

namespace morivo::layouts {
namespace {

// Indexed by the same 0-based service number as d.TJN and JudgePage::service, so the order must
// stay.
constexpr const char* kServiceNames[] = {"訪問介護", "通所介護", "福祉用具貸与"};
// Equals the distance of the month rules (720, 780 and so on to 1080); month texts start at 740,
// 20 below the upper rule of their row.
constexpr int kRowStep = 60;
// Width of a corporation column, used for the vertical rules as well as for names, counts and
// shares, so that the texts stay in their cells.
constexpr int kColumnStep = 100;

// Given for dy = 0; every item prints dy lower.
const sheet::Field kFields[] = {
    {.name = "service", .x = 450, .y = 260, .face = Face::G, .size = 9},
    {.name = "period", .x = 450, .y = 320, .face = Face::G, .size = 9, .format = "ggee年mm月～ggee年mm月"},
    {.name = "ownCorp", .x = 2180, .y = 190, .face = Face::P, .size = 8,
     .format = "up to 36 bytes one line (y by page), else full-width 36 + 36 at 175 and 210"},
    {.name = "ownOffice", .x = 1520, .y = 190, .face = Face::P, .size = 8,
     .format = "up to 32 bytes one line, else full-width 32 + 32 at 175 and 210"},
    {.name = "ownAddress", .x = 1620, .y = 260, .face = Face::P, .size = 8,
     .format = "up to 76 bytes 8 pt, to 92 7 pt, else full-width 92 + 92 at 250 and 275, 7 pt"},
    {.name = "tel", .x = 2080, .y = 110, .face = Face::P, .size = 9, .format = "TEL number"},
    {.name = "monthLabels", .x = 280, .y = 740, .face = Face::G, .size = 9, .format = "ee年 mm月, 60 apart"},
    {.name = "allPlans", .x = 550, .y = 740, .face = Face::G, .size = 10, .format = "count width 3, 60 apart"},
    {.name = "allAverage", .x = 550, .y = 1160, .face = Face::G, .size = 10, .format = "sum / 6, one decimal, width 5"},
    {.name = "plans", .x = 700, .y = 740, .face = Face::G, .size = 10, .format = "count width 3, 60 apart"},
    {.name = "planTotal", .x = 700, .y = 1100, .face = Face::G, .size = 10, .format = "A, count width 3"},
    {.name = "average", .x = 700, .y = 1160, .face = Face::G, .size = 10, .format = "A / 6, one decimal, width 5"},
    {.name = "name", .x = 1050, .y = 400, .face = Face::G, .size = 8,
     .format = "upright, 10 a column of writing, at most 3, from the column's left edge"},
    {.name = "counts", .x = 1065, .y = 740, .face = Face::G, .size = 9, .format = "six months 60 apart, B at 1100"},
    {.name = "share", .x = 1065, .y = 1160, .face = Face::G, .size = 9, .format = "B / A in the form's format"},
    {.name = "cumulative", .x = 2760, .y = 740, .face = Face::G, .size = 9,
     .format = "running sums width 5, 60 apart, total at 1100"},
};
// Lies in the 計 row between the rules at 1080 and 1140; planTotal in kFields has the same y, which
// keeps A and B on one line.
constexpr int kTotalY = 1100;

// Ten characters a column of writing, at most three, the name cut to 60
// bytes; the columns stand so the set stays near the middle of its column.
sheet::SheetPage::VerticalNamePlaces NamePlaces(int dy) {
  // The 60 bytes are 30 double-byte characters, which is three columns of ten. A name of 25 such
  // characters fills columns of 10, 10 and 5 at 10, 40 and 70 from the corporation column's left
  // edge; one of 8 stands alone at 30.
  return {{10, 3, 60}, {{30}, {20, 50}, {10, 40, 70}}, 400 + dy, 30};
}

constexpr sheet::StaticRecord kServiceBox[] = {
    F(200, 240, 1250, 360),
    L(200, 300, 1250, 300),
    L(400, 240, 400, 360),
    T(220, 260, "サービス種類", Face::P, 8),
    T(240, 320, "判定期間", Face::P, 8),
};
// The cell from 1500 to 1900 beside 記入担当者名 and the row below 300 get no text from kFields; they
// stay blank unless a form's own function writes there.
constexpr sheet::StaticRecord kOfficeBoxes[] = {
    F(1300, 100, 2750, 150),
    L(1500, 100, 1500, 150),
    L(1900, 100, 1900, 150),
    L(2050, 100, 2050, 150),
    F(1300, 160, 2750, 360),
    L(1300, 240, 2750, 240),
    L(1300, 300, 2750, 300),
    L(1500, 160, 1500, 240),
    L(2000, 160, 2000, 240),
    L(2160, 160, 2160, 240),
    L(1600, 240, 1600, 360),
    T(1310, 110, "記入担当者名", Face::P, 8),
    T(1910, 110, "電話・FAX", Face::P, 8),
    T(1310, 170, "居宅介護支援", Face::P, 8),
    T(1310, 200, "事 業 所 名", Face::G, 8),
    T(2010, 190, "開設法人名", Face::P, 8),
    T(1310, 260, "事業所の所在地", Face::G, 8),
    T(1310, 320, "通常の事業の実施地域", Face::P, 8),
};

// The plan-count table's rules: header band to 720 (its label cell split at
// 650), six month rows of 60, the 計 row and the average row.
constexpr sheet::StaticRecord kPlanTableRules[] = {
    L(200, 720, 800, 720, 3),
    L(200, 650, 500, 650),
    L(200, 780, 800, 780),
    L(200, 840, 800, 840),
    L(200, 900, 800, 900),
    L(200, 960, 800, 960),
    L(200, 1020, 800, 1020),
    L(200, 1080, 800, 1080, 3),
    L(200, 1140, 800, 1140, 3),
    L(500, 380, 500, 1080),
    L(500, 1140, 500, 1200),
    L(650, 380, 650, 1200),
};
// The white box has to come first, since it would cover rules drawn before it. The month rules
// start at 1050 and leave the caption cell on the left undivided, while the 計 and share rows are
// ruled from 820.
constexpr sheet::StaticRecord kCorporationTableRules[] = {
    W(820, 380, 2750, 1200),
    L(820, 720, 2750, 720, 3),
    L(1050, 780, 2750, 780),
    L(1050, 840, 2750, 840),
    L(1050, 900, 2750, 900),
    L(1050, 960, 2750, 960),
    L(1050, 1020, 2750, 1020),
    L(820, 1080, 2750, 1080, 3),
    L(820, 1140, 2750, 1140, 3),
    L(1050, 380, 1050, 1200, 3),
};
constexpr sheet::StaticRecord kPlanTableCaptions[] = {
    T(320, 500, "区分", Face::P, 10),
    T(240, 670, "判定期間年月", Face::P, 10),
    T(300, 1090, "計（件数） Ａ", Face::P, 10),
    T(260, 1150, "月平均件数", Face::P, 10),
    T(540, 480, "計画", Face::P, 9),
    T(540, 530, "件数", Face::P, 9),
    T(525, 580, "（全体）", Face::P, 9),
    T(680, 450, "ｻｰﾋﾞｽ", Face::P, 9),
    T(680, 500, "ごとの", Face::P, 9),
    T(690, 550, "計画", Face::P, 9),
    T(690, 600, "件数", Face::P, 9),
};
constexpr sheet::StaticRecord kCorporationTableCaptions[] = {
    T(835, 520, "サービス事業所", Face::P, 8),
    T(835, 560, "開設法人名", Face::P, 8),
    T(835, 840, "サービス事業所", Face::P, 8),
    T(835, 880, "開設法人ごとの", Face::P, 8),
    T(835, 920, "サービス件数", Face::P, 8),
    T(880, 1090, "計  Ｂ", Face::G, 9),
    T(860, 1150, "紹介率（％）", Face::P, 8),
    T(890, 1176, "Ｂ／Ａ", Face::P, 7),
};

const sheet::Field& At(const char* name) { return sheet::FindField(kFields, name); }

// A text of at most `one` bytes on one line at y; a longer one full-width
// on two lines of `one` bytes at y1 and y2, the rest dropped.
void OneOrTwoLines(sheet::SheetPage& page, const sheet::Field& f, const std::string& tag, const std::string& text,
                   int one, int y, int y1, int y2) {
  // The limit counts bytes, so 36 means 18 double-byte characters. The single line uses y, the
  // pair y1 and y2, which the callers set above and below it (175 and 210 around 190).
  sheet::SheetPage::FieldScope scope(page, tag);
  if (static_cast<int>(text.size()) <= one) {
    page.Text(f.x, y, text, f.face, f.size);
    return;
  }
  const std::vector<std::string> lines = sheet::LineTexts(text, {one, one});
  page.Text(f.x, y1, lines[0], f.face, f.size);
  page.Text(f.x, y2, lines[1], f.face, f.size);
}

void PutStandardOwnOffice(sheet::SheetPage& page, const sheet::SheetData& d, const JudgeFormRow& form,
                          const JudgePage& p) {
  const int dy = form.dy;
  const std::size_t s = p.service;
  // A form can place the one-line corporation name differently on the job's first page and on
  // later ones; a name that needs two lines ignores both values.
  const int corpY = (p.firstOfJob ? form.ownCorpY : form.ownCorpLaterY) + dy;
  OneOrTwoLines(page, At("ownCorp"), JudgeTag("ownCorp", s), d.OwnCorpName, 36, corpY, 175 + dy, 210 + dy);
  OneOrTwoLines(page, At("ownOffice"), JudgeTag("ownOffice", s), d.OwnOfficeName, 32, 190 + dy, 175 + dy, 210 + dy);
  {
    const sheet::Field& f = At("ownAddress");
    sheet::SheetPage::FieldScope scope(page, JudgeTag("ownAddress", s));
    const std::string& a = d.OwnOfficeAddress;
    // Shrinks before it breaks: 76 bytes still print at 8 pt, 77 to 92 at 7 pt, and from 93 on the
    // address takes two 7 pt lines.
    if (a.size() <= 92) {
      page.Text(f.x, f.y + dy, a, f.face, a.size() <= 76 ? 8 : 7);
    } else {
      const std::vector<std::string> lines = sheet::LineTexts(a, {92, 92});
      page.Text(f.x, 250 + dy, lines[0], f.face, 7);
      page.Text(f.x, 275 + dy, lines[1], f.face, 7);
    }
  }
  page.Put(kFields, "tel", "TEL " + d.OwnOfficeTel, 0, dy, JudgeTag("tel", s));
}

// Six counts down the rows of a column, then the sum at the 計 row.
void PutColumn(sheet::SheetPage& page, const sheet::Field& f, const std::string& tag, const sheet::MonthRow& row,
               int x, int dy, int width, bool total) {
  // One tag covers the whole column, its total included. The x is a parameter of its own because
  // one field serves every corporation column, while y comes from the field.
  sheet::SheetPage::FieldScope scope(page, tag);
  for (std::size_t m = 0; m < 6; ++m)
    page.Text(x, f.y + dy + kRowStep * static_cast<int>(m), sheet::CountText(row.slots[m], width), f.face, f.size);
  if (total) page.Text(x, kTotalY + dy, sheet::CountText(row.total, width), f.face, f.size);
}

// A corporation's six months and its total B, as its TJN row gives them.
sheet::MonthRow CorporationRow(const grid::GridTable& tjn, int r) {
  // A cell that holds no number counts as 0. B is read from the table's total column and not added
  // up from the months here.
  sheet::MonthRow row;
  for (int m = 0; m < 6; ++m) row.slots[static_cast<std::size_t>(m)] = ToIntDef(tjn.Cells(sheet::kMrMonth1 + m, r), 0);
  row.total = ToIntDef(tjn.Cells(sheet::kMrTotal, r), 0);
  return row;
}

void FillPage(sheet::SheetPage& page, const sheet::SheetData& d, const JudgeFormRow& form, const JudgePage& p) {
  const int dy = form.dy;
  const std::size_t s = p.service;
  page.Put(kFields, "service", kServiceNames[s], 0, dy, JudgeTag("service", s));
  page.Put(kFields, "period",
           sheet::MonthHeading(d.PeriodStart, 1, "ggee年mm月") + "～" + sheet::MonthHeading(d.PeriodStart, 6, "ggee年mm月"),
           0, dy, JudgeTag("period", s));
  // A form's own function replaces all the standard office texts, the telephone included, so
  // ownCorpY and ownCorpLaterY then have no effect here.
  if (form.ownOffice)
    form.ownOffice(page, d, p);
  else
    PutStandardOwnOffice(page, d, form, p);

  {
    const sheet::Field& f = At("monthLabels");
    sheet::SheetPage::FieldScope scope(page, JudgeTag("monthLabels", s));
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x, f.y + dy + kRowStep * (k - 1), sheet::MonthHeading(d.PeriodStart, k, "ee年 mm月"), f.face, f.size);
  }
  const sheet::MonthRow all = sheet::AllPlansRow(d);
  // The total of these counts is A, the divisor of every share on the page; the counts over all
  // services serve only the left column and its average.
  const sheet::MonthRow plans = sheet::ServiceCountsOf(d, s).plans;
  // No total is asked for because the all-plans column has no 計 cell: its vertical rule at 500
  // breaks off between 1080 and 1140.
  PutColumn(page, At("allPlans"), JudgeTag("allPlans", s), all, At("allPlans").x, dy, 3, false);
  // A total of 45 plans over the six months gives 7.5.
  page.Put(kFields, "allAverage", sheet::AverageText(all.total, sheet::kRound1W5), 0, dy, JudgeTag("allAverage", s));
  PutColumn(page, At("plans"), JudgeTag("plans", s), plans, At("plans").x, dy, 3, false);
  page.Put(kFields, "planTotal", sheet::CountText(plans.total), 0, dy, JudgeTag("planTotal", s));
  page.Put(kFields, "average", sheet::AverageText(plans.total, sheet::kRound1W5), 0, dy, JudgeTag("average", s));

  const grid::GridTable& tjn = d.TJN[s];
  const sheet::Field& counts = At("counts");
  const sheet::SheetPage::VerticalNamePlaces names = NamePlaces(dy);
  // With no corporations p.rows is 0, and the page keeps its empty columns beside the plan counts.
  for (int k = 0; k < p.rows; ++k) {
    const int r = p.firstRow + k;
    const int x0 = At("name").x + kColumnStep * k;
    {
      sheet::SheetPage::FieldScope scope(page, JudgeTag("name", s, r));
      page.VerticalName(x0, tjn.Cells(sheet::kMrCompanyName, r), names);
    }
    const sheet::MonthRow row = CorporationRow(tjn, r);
    PutColumn(page, counts, JudgeTag("counts", s, r), row, counts.x + kColumnStep * k, dy, 3, true);
    // B of 24 against A of 30 is a share of 80 percent; form.share decides how it is written.
    page.Put(kFields, "share", sheet::RatioText(row.total, plans.total, form.share), kColumnStep * k, dy,
             JudgeTag("share", s, r));
  }
  if (form.cumulative) {
    // Every corporation of the service up to this page's last, so the last
    // page's figures count them all.
    sheet::MonthRow sum;
    // Starts at row 1 and not at p.firstRow: a page with firstRow 11 and 4 rows adds up rows 1 to
    // 14. Row 0 is the table's heading.
    for (int r = 1; r < p.firstRow + p.rows; ++r) {
      const sheet::MonthRow row = CorporationRow(tjn, r);
      for (std::size_t m = 0; m < 6; ++m) sum.slots[m] += row.slots[m];
      sum.total += row.total;
    }
    const sheet::Field& f = At("cumulative");
    PutColumn(page, f, JudgeTag("cumulative", s), sum, f.x, dy, 5, true);
  }
  // Runs last, so whatever the form adds is written after the standard texts of the page.
  if (form.extra) form.extra(page, d, p);
}

}  // namespace

// Tags count services from 1: service 0 gives "plans.1", and its corporation in table row 3 gives
// "counts.1.3". The row keeps counting across pages, so tags of corporations do not repeat on a
// later page.
std::string JudgeTag(std::string_view name, std::size_t service) {
  return std::string(name) + "." + std::to_string(service + 1);
}
std::string JudgeTag(std::string_view name, std::size_t service, int row) {
  return JudgeTag(name, service) + "." + std::to_string(row);
}

void PrintJudgeForm(const JudgeFormRow& form, const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  for (std::size_t s = 0; s < 3; ++s) {
    // The heading row is not a corporation; max keeps a table without any rows at 0 instead of -1.
    const int rows = std::max(0, d.TJN[s].RowCount() - 1);
    int first = 1;
    // The test stands at the end so that a service without corporations still gets its page. When
    // the corporations fill the columns exactly, first passes rows and no blank page follows.
    do {
      JudgePage p;
      p.service = s;
      // Has to be asked before pages.Next() below begins the page; it is true for the first page
      // of the first service and false for the later ones.
      p.firstOfJob = pages.Pages() == 0;
      p.firstRow = first;
      p.rows = std::min(kJudgeColumns, rows - (first - 1));
      sheet::SheetPage page(pages.Next(), d);
      // Must precede FillPage, as the white boxes of the tables would cover the data. Unlike
      // ownOffice and extra it is called without a test, so every form has to supply it.
      form.draw(page);
      FillPage(page, d, form, p);
      first += kJudgeColumns;
    } while (first <= rows);
  }
}

void DrawJudgeHeader(sheet::SheetPage& page, int dy) {
  page.Draw(kServiceBox, 0, dy);
  page.Draw(kOfficeBoxes, 0, dy);
}

void DrawPlanTableFrame(sheet::SheetPage& page, int dy, bool whiteBox) {
  // The white box covers what was drawn beneath it, the plain frame does not; either way the rules
  // and captions inside have to follow.
  if (whiteBox)
    page.WhiteBox(200, 380 + dy, 800, 1200 + dy);
  else
    page.Frame(200, 380 + dy, 800, 1200 + dy);
  page.Draw(kPlanTableRules, 0, dy);
}

void DrawCorporationTableFrame(sheet::SheetPage& page, int dy) {
  page.Draw(kCorporationTableRules, 0, dy);
  // Draws just the inner rules, one fewer than the columns: the record table already has the edge
  // at 1050, and its box closes the right side at 2750.
  page.VerticalRun(1150, kColumnStep, kJudgeColumns - 1, 380 + dy, 1200 + dy);
}

void DrawPlanTableCaptions(sheet::SheetPage& page, int dy) { page.Draw(kPlanTableCaptions, 0, dy); }
void DrawCorporationTableCaptions(sheet::SheetPage& page, int dy) { page.Draw(kCorporationTableCaptions, 0, dy); }

void DrawStandardJudgeTables(sheet::SheetPage& page, int dy) {
  DrawJudgeHeader(page, dy);
  DrawPlanTableFrame(page, dy, false);
  DrawPlanTableCaptions(page, dy);
  DrawCorporationTableFrame(page, dy);
  DrawCorporationTableCaptions(page, dy);
}

// Takes the top corporation from row 1 of the service's TH table. The caller's field table must
// hold topName, topAddress and topRep at their final places, since no dy is added.
void PutJudgeTopCorporation(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields,
                            std::size_t service) {
  const grid::GridTable& th = d.TH[service];
  page.Put(fields, "topName", th.Cells(sheet::kThName, 1), 0, 0, JudgeTag("topName", service));
  page.Put(fields, "topAddress", th.Cells(sheet::kThAddress, 1), 0, 0, JudgeTag("topAddress", service));
  page.Put(fields, "topRep", th.Cells(sheet::kThRep, 1), 0, 0, JudgeTag("topRep", service));
}

}  // namespace morivo::layouts
