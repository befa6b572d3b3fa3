// The forms of Yamanashi: the report 19-1 on the plan-table design (with the
// monthly average, and the referral count and one-decimal share of each
// service's top corporation), then for 訪問介護, 通所介護 and 福祉用具貸与 the
// judgement pages 19-2: every corporation of the service in ranking order,
// 28 a page, with its months, total and share, and the service's plans in the
// last row of its last page. A service with more corporations goes on to a
// further 19-2 page, so none is left out.
#include <algorithm>
#include <string>
#include <vector>

#include "core/layouts/families/plan_table_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// Prints one cover page and then, service by service, the ranking pages, drawing the fixed frames
// and captions from static tables before the values go over them. The field tables hold each
// value's place and type size, and the Fill functions look the entries up by name. One service
// index, 0 to 2, picks the matching entry of kServiceNames, TJN and ServiceCountsOf, so these must
// keep the same order. Frames and values are tied by coordinates alone: moving a rule or a caption
// means moving the fields that belong to it.
constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2880, "Morivo Care  19-1 山梨県  ", Face::P, 8),
    T(450, 130, "特定事業所集中減算算定結果報告書 ", Face::P, 12),
    T(250, 250, "山梨県知事 殿", Face::G, 10),
    T(800, 320, "届出者", Face::P, 8),
    T(950, 320, "法人所在地", Face::P, 8),
    T(950, 380, "法人名称", Face::P, 8),
    T(950, 440, "代表者の職・名", Face::P, 8),
    T(1850, 440, "印", Face::G, 8),
    T(250, 500, "特定事業所集中減算に係る算定結果は以下のとおりです。", Face::G, 9),
    // The office frame; the ten digit boxes of the office number lie
    // between x 480 and 1280.
    F(200, 550, 1950, 1450),
    F(290, 620, 1950, 750),
    F(200, 810, 1950, 940),
    L(200, 1020, 1950, 1020),
    L(290, 550, 290, 810),
    L(480, 550, 480, 1450),
    L(700, 750, 700, 810),
    L(1170, 750, 1170, 810),
    L(1400, 750, 1400, 810),
};

// The note has no caption at y 1250, between the sentences at 1200 and 1300: that line names the
// half year's deadline, so Fill19_1 puts it there as "deadline".
constexpr sheet::StaticRecord kOfficeCaptions1[] = {
    L(1480, 810, 1480, 940),
    T(230, 600, "事", Face::G, 9),
    T(230, 660, "業", Face::G, 9),
    T(230, 720, "所", Face::G, 9),
    T(340, 570, "名  称", Face::G, 9),
    T(340, 680, "所在地", Face::P, 9),
    T(340, 760, "連絡先", Face::G, 9),
    T(530, 760, "電話番号", Face::G, 9),
    T(1230, 760, "ＦＡＸ番号", Face::P, 9),
    T(240, 830, "介 護 保 険", Face::G, 9),
    T(240, 890, "事業所番号", Face::G, 9),
    T(1320, 830, "適用開始", Face::G, 9),
    T(1320, 890, "年 月 日", Face::G, 9),
    T(240, 970, "記載担当者氏名", Face::G, 8),
    T(240, 1200, "９０％超過の", Face::G, 9),
    T(240, 1250, "有無", Face::G, 9),
    T(550, 1100, "１．なし", Face::P, 12),
    T(750, 1100, "２．あり", Face::P, 12),
    T(950, 1103, "（別紙の算定に基づき９０％を超えたすべての事業所）", Face::P, 9),
    T(550, 1200, "「なし」の場合は、本書を含め算定に関する書類を事業所で２年間保存すること。", Face::G, 9),
    T(840, 1300, "提出すること。", Face::G, 9),
    T(550, 1350, "なお、正当な理由がある場合は、次の正当な理由の範囲に記入の上提出すること。", Face::G, 9),
    T(350, 1500, "〔判定期間におけるケアプラン数（介護予防ケアプランは含まない）〕", Face::G, 9),
    T(350, 1550, "※ケアプラン数とは、サービス提供を行った数であり、介護報酬請求の数ではない。", Face::G, 9),
    // Brackets around the notes.
    L(530, 1190, 530, 1390),
    L(530, 1190, 550, 1190),
    L(530, 1390, 550, 1390),
    L(1920, 1190, 1920, 1390),
    L(1900, 1190, 1920, 1190),
    L(1900, 1390, 1920, 1390),
    // The plans of the half year: six month cells, the total and the average.
    F(200, 1600, 1950, 1730),
    L(200, 1660, 1950, 1660),
};

constexpr sheet::StaticRecord kPlanCaptions1[] = {
    T(1590, 1620, "合  計", Face::P, 9),
    T(1790, 1620, "月平均", Face::P, 9),
};

constexpr sheet::StaticRecord kTopCaptions1[] = {
    T(250, 1750, "〔紹介率最高法人〕 ", Face::P, 9),
    T(250, 1800, "別紙の算定手順による結果を記載する。（行が不足したら、必要に応じ追加すること）", Face::P, 9),
    T(240, 1870, "サービス種類 ", Face::P, 9),
    T(240, 1930, "（算定結果％）", Face::P, 9),
};
// Each service's share, under its name.
constexpr sheet::StaticRecord kTopShares1[] = {
    T(205, 2150, "（         ％）", Face::G, 9),
    T(205, 2410, "（         ％）", Face::G, 9),
    T(205, 2670, "（         ％）", Face::G, 9),
};

// Own texts up to 22 bytes at 10 pt, then 8 pt; the longest on two lines.
const sheet::FitSteps kCorpFit = {{23, 10}, {0, 8}};
// A step's first number is the byte length it stops short of, and 0 closes the list for the rest:
// 80 bytes print at 10 pt, 81 at 8 pt. From 91 bytes the two-line form in Fill19_1 takes over.
const sheet::FitSteps kOfficeNameFit = {{81, 10}, {0, 8}};
const sheet::FitSteps kOfficeAddressFit = {{0, 10}};

// The names are the keys that Fill19_1 and the shared Put helpers search for, so a renamed entry
// must be renamed at its call too. The format entries partly describe in words what the calls do;
// the date pattern and the line limits themselves stand in Fill19_1.
const sheet::Field kFields1[] = {
    {.name = "reportDate", .x = 1550, .y = 200, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "deadline", .x = 550, .y = 1250, .face = Face::G, .size = 9, .format = "９月１５日 or ３月１５日 note"},
    {.name = "period", .x = 1160, .y = 130, .face = Face::P, .size = 12, .format = "（ fiscal year 前期分 ）"},
    {.name = "corpAddress", .x = 1200, .y = 320, .fit = &kCorpFit, .format = "two 8 pt lines from 53 bytes"},
    {.name = "corpName", .x = 1200, .y = 380, .fit = &kCorpFit, .format = "two 8 pt lines from 53 bytes"},
    {.name = "representative", .x = 1200, .y = 440, .face = Face::G, .size = 10,
     .format = "title name; 8 pt after a name over 22 bytes"},
    {.name = "officeName", .x = 500, .y = 570, .fit = &kOfficeNameFit, .format = "two 8 pt lines from 91 bytes"},
    {.name = "officeAddress", .x = 500, .y = 640, .fit = &kOfficeAddressFit, .format = "two 8 pt lines from 81 bytes"},
    {.name = "officeNo", .x = 500, .y = 860, .face = Face::G, .size = 12, .format = "a bold full-width character a box"},
    {.name = "officeTel", .x = 720, .y = 760, .face = Face::P, .size = 10, .format = "full-width"},
    {.name = "monthHeadings", .x = 215, .y = 1620, .face = Face::G, .size = 9, .format = "ggee年mm月, 220 apart"},
    {.name = "allPlans", .x = 280, .y = 1680, .face = Face::G, .size = 10, .format = "count with 件, 220 apart"},
    {.name = "planTotal", .x = 1600, .y = 1680, .face = Face::G, .size = 10, .format = "count with 件"},
    {.name = "average", .x = 1810, .y = 1680, .face = Face::G, .size = 10, .format = "total / 6, half up, with 件"},
};

void DrawLayout19_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  // Ten rules at x 560 to 1280; with the frame's rule at 480 they close ten boxes 80 wide.
  page.VerticalRun(560, 80, 10, 810, 940);
  page.Draw(kOfficeCaptions1);
  // Seven rules at x 420 to 1740. From the frame's left edge at 200 they close six month cells and
  // the total, and the average keeps what is left up to 1950.
  page.VerticalRun(420, 220, 7, 1600, 1730);
  page.Draw(kPlanCaptions1);
  DrawTopCorporationTable(page, false);
  page.Draw(kTopCaptions1);
  DrawTopCorporationCaptions(page);
  page.Draw(kTopShares1);
}

void Fill19_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  // Both the deadline and the period title hang on this one flag, so the two cannot name different
  // halves.
  const bool first = sheet::IsFirstHalf(d.JudgePeriodKind);
  page.Put(kFields1, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(kFields1, "deadline",
           std::string("「あり」の場合は、") + (first ? "９月１５日" : "３月１５日") +
               "までに本書を含め算定に関する書類を所轄の保険福祉事務所に");
  page.Put(kFields1, "period", "（ " + d.FiscalYearText + (first ? " 前期分 ）" : " 後期分 ）"));
  // The last two numbers are the y places of the two lines, here and in the PutLines calls below.
  // They lie on both sides of the field's own y, 305 and 335 around 320, so a long text stays
  // level with its caption.
  page.PutLines(kFields1, "corpAddress", d.OwnCorpAddress, {53, 52, 0, 305, 335});
  page.PutLines(kFields1, "corpName", d.OwnCorpName, {53, 52, 0, 370, 400});
  PutRepresentative(page, kFields1, d);
  page.PutLines(kFields1, "officeName", d.OwnOfficeName, {91, 90, 0, 557, 587});
  page.PutLines(kFields1, "officeAddress", d.OwnOfficeAddress, {81, 80, 0, 640, 675});
  PutOfficeNumber(page, kFields1, d);
  page.Put(kFields1, "officeTel", ToZenkaku(d.OwnOfficeTel));
  PutPlanHeadings(page, kFields1, d, 220);
  // The step must equal that of the headings and of the vertical rules, or the counts leave their
  // cells.
  PutPlanCounts(page, kFields1, d, {.step = 220, .average = true});
  // The two boxes lie 200 apart, as the captions "１．なし" and "２．あり" at x 550 and 750 do; a moved
  // caption needs its box moved as well.
  PutChoiceCircle(page, d, {.none = {590, 1070, 690, 1170}, .over = {790, 1070, 890, 1170}});
  PutTopCorporationRows(page, d, true);
}

// 19-2: 28 corporation rows of 80 and the plans row.
constexpr int kRowsPerPage = 28;
// 28 rows of 80 from y 420 end at 2660, exactly where the plans row begins. Changing the height or
// the number of rows also means changing the loop limit in DrawLayout19_2 and the rule in kTail2.
constexpr int kRowStep = 80;

constexpr sheet::StaticRecord kHead2[] = {
    T(1600, 2880, "Morivo Care  19-2 山梨県  ", Face::P, 8),
    T(500, 130, "特定事業所集中減算 判定用紙 ", Face::P, 12),
    W(200, 300, 1950, 2760, 4),
};

constexpr sheet::StaticRecord kTail2[] = {
    L(200, 2660, 1950, 2660, 4),
};

// The slanting line splits the corner cell between the corporation names below and the judgement
// period above.
constexpr sheet::StaticRecord kColumns2[] = {
    L(1500, 300, 1500, 2760, 4),
    L(1700, 300, 1700, 2760, 4),
    L(200, 302, 900, 418),
    T(700, 250, "事業所名", Face::P, 9),
    T(220, 370, "法人名", Face::P, 9),
    T(600, 320, "判定期間", Face::P, 9),
    T(1550, 350, "合   計", Face::P, 9),
    T(1730, 350, "算定結果（％）", Face::P, 9),
};

// The row fields give the place of a page's first row; Fill19_2 adds 80 for each row further down.
const sheet::Field kFields2[] = {
    {.name = "service", .x = 220, .y = 250, .face = Face::P, .size = 10},
    {.name = "plansLabel", .x = 220, .y = 2690, .face = Face::P, .size = 9, .format = "service name + ケアプラン数"},
    {.name = "officeName", .x = 850, .y = 250, .face = Face::P, .size = 8, .format = "whole; 7 pt over 70 bytes"},
    {.name = "eraYears", .x = 920, .y = 330, .face = Face::G, .size = 9, .format = "ee年, 100 apart"},
    {.name = "months", .x = 920, .y = 370, .face = Face::G, .size = 9, .format = "mm月, 100 apart"},
    {.name = "name", .x = 220, .y = 450, .face = Face::P, .size = 8,
     .format = "blanks removed; over 22 bytes two lines of 44 at 435 and 465"},
    {.name = "counts", .x = 920, .y = 450, .face = Face::G, .size = 9, .format = "six months 100 apart, total at 1590"},
    {.name = "ratio", .x = 1800, .y = 450, .face = Face::G, .size = 9, .format = "share, 2 decimals, half up, width 6"},
    {.name = "plans", .x = 920, .y = 2690, .face = Face::G, .size = 9, .format = "six months 100 apart, total at 1590"},
};

constexpr const char* kServiceNames[] = {"訪問介護", "通所介護", "福祉用具貸与"};

void DrawLayout19_2(sheet::SheetPage& page) {
  page.Draw(kHead2);
  // Draws the upper edge of each of the 28 rows, the last at 2580; kTail2 closes that row at 2660.
  for (int y = 420; y <= 2580; y += kRowStep) page.Line(200, y, 1950, y);
  page.Draw(kTail2);
  page.VerticalRun(900, 100, 6, 300, 2760);
  page.Draw(kColumns2);
}

// "name.2.5": row 5 of 通所介護's corporations, whichever page it is on.
std::string RowTag(const char* name, std::size_t s, int r) {
  // r is the row in the table, not on the page, so tags stay unique when a service runs over
  // several pages: the first row of its second page is 29.
  return std::string(name) + "." + std::to_string(s + 1) + "." + std::to_string(r);
}

// One page of a service: its corporations from TJN row `from` on (at most
// 28), and the plans row when `last`.
void Fill19_2(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s, int from, bool last) {
  // Read for every page, not just the last, because the total is also the divisor of each
  // corporation's share.
  const sheet::MonthRow plans = sheet::ServiceCountsOf(d, s).plans;
  page.Put(kFields2, "service", kServiceNames[s]);
  {
    const sheet::Field& f = sheet::FindField(kFields2, "officeName");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y, d.OwnOfficeName, f.face, d.OwnOfficeName.size() <= 70 ? 8 : 7);
  }
  // The year is worked out for each month separately, so a period that crosses the new year shows
  // the right year over each column.
  for (const char* name : {"eraYears", "months"}) {
    const sheet::Field& f = sheet::FindField(kFields2, name);
    sheet::SheetPage::FieldScope scope(page, f.name);
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + 100 * (k - 1), f.y,
                sheet::MonthHeading(d.PeriodStart, k, name == std::string("months") ? "mm月" : "ee年"), f.face, f.size);
  }
  const grid::GridTable& tjn = d.TJN[s];
  // Stops at a full page or at the table's end, whichever comes first. A table with no corporation
  // row prints none here, yet its page still gets the plans row.
  for (int i = 0; i < kRowsPerPage && from + i < tjn.RowCount(); ++i) {
    // r picks the data and i the place on the page: on a second page r starts at 29 while i starts
    // again at 0.
    const int r = from + i;
    const int dy = kRowStep * i;
    const std::string name = sheet::CleanCorporationName(tjn.Cells(sheet::kMrCompanyName, r));
    {
      const sheet::Field& f = sheet::FindField(kFields2, "name");
      sheet::SheetPage::FieldScope scope(page, RowTag("name", s, r));
      // The length is taken after cleaning, so removed blanks do not push a name onto two lines.
      if (name.size() <= 22) {
        page.Text(f.x, f.y + dy, name, f.face, f.size);
      } else {
        const std::vector<std::string> lines = sheet::LineTexts(name, {44, 44});
        page.Text(f.x, f.y + dy - 15, lines[0], f.face, f.size);
        page.Text(f.x, f.y + dy + 15, lines[1], f.face, f.size);
      }
    }
    const sheet::MonthRow row = sheet::ReferralMonthRow(tjn, r);
    {
      const sheet::Field& f = sheet::FindField(kFields2, "counts");
      sheet::SheetPage::FieldScope scope(page, RowTag("counts", s, r));
      page.MonthRowTexts(row, f.x, 100, 1590, f.y + dy, f.size);
    }
    // The corporation's total over the plans of the whole service, not over the page: 45 of 60
    // plans gives 75.00.
    page.Put(kFields2, "ratio", sheet::RatioText(row.total, plans.total, sheet::kRound2W6), 0, dy,
             RowTag("ratio", s, r));
  }
  if (last) {
    page.Put(kFields2, "plansLabel", std::string(kServiceNames[s]) + "ケアプラン数");
    const sheet::Field& f = sheet::FindField(kFields2, "plans");
    sheet::SheetPage::FieldScope scope(page, "plans." + std::to_string(s + 1));
    page.MonthRowTexts(plans, f.x, 100, 1590, f.y, f.size);
  }
}

}  // namespace

void PrintCheckSheet19(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  {
    // The inner block ends this page object before the next page is asked for; the loop below does
    // the same at each turn.
    sheet::SheetPage page(pages.Next(), d);
    DrawLayout19_1(page);
    Fill19_1(page, d);
  }
  for (std::size_t s = 0; s < 3; ++s) {
    // Row 0 is not a corporation, hence the minus one. The floor of 1 gives a service without
    // corporations one page, which carries its plans row.
    const int rows = std::max(1, d.TJN[s].RowCount() - 1);
    for (int from = 1; from <= rows; from += kRowsPerPage) {
      sheet::SheetPage page(pages.Next(), d);
      DrawLayout19_2(page);
      // The last page is the one whose 28 places reach the final row. With 28 corporations the
      // first page is the last (1 + 28 > 28); with 29 it is not (29 > 29 fails), and a second page
      // from row 29 takes the plans row.
      Fill19_2(page, d, s, from, from + kRowsPerPage > rows);
    }
  }
}

}  // namespace morivo::layouts
