/*
 * Prints a two-page judgement form: the founder, the own office, the plan counts and the first
 * service block on page one, the other two blocks and the referral method on page two. Each page
 * is first drawn with its fixed rules and captions and then filled, so that the values lie on top
 * of the boxes. Places of values come from one field table looked up by name; the three blocks
 * share its entries and differ only in the top y taken from kBlockY. What varies between
 * prefectures comes in through BlockJudgementForm.
 */
#include "core/layouts/families/block_judgement_sheet.h"

#include <string>
#include <vector>

#include "core/layouts/records.h"
#include "core/sheet/service_blocks.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- first page

constexpr sheet::StaticRecord kFounderFrame[] = {
    W(250, 350, 1900, 1000),
    W(605, 350, 1900, 1000, 4),
    L(250, 600, 1900, 600),
    L(300, 680, 1900, 680),
    L(300, 760, 1900, 760),
    L(300, 840, 1900, 840),
    L(300, 920, 1900, 920),
    L(300, 350, 300, 1000),
};
// These two rules part the manager's name, the telephone caption and the telephone number in the
// last row, 920 to 1000.
constexpr sheet::StaticRecord kContactCells[] = {
    L(1200, 920, 1200, 1000),
    L(1320, 920, 1320, 1000),
};
// The period row, 1150 to 1230, is halved at 1190 for the months of the two half-years; below it
// come four rows of 80, one for all plans and one for each service. The halving rule ends at 1710,
// where the column of totals begins.
constexpr sheet::StaticRecord kPlansFrame[] = {
    W(250, 1150, 1900, 1550),
    W(930, 1230, 1900, 1550, 4),
    L(930, 1190, 1710, 1190),
    L(250, 1230, 1900, 1230, 3),
    L(250, 1310, 1900, 1310, 3),
    L(250, 1390, 1900, 1390),
    L(250, 1470, 1900, 1470),
};
constexpr sheet::StaticRecord kFounderCaptions[] = {
    T(310, 380, "法人の所在地", Face::P, 8),
    T(310, 470, "法人の名称", Face::P, 8),
    T(310, 550, "代表者の職氏名", Face::P, 8),
    T(1750, 550, "印", Face::G, 8),
};
// Kept apart from kFounderCaptions because DrawFirstPage writes the upright 事業所 between the two.
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(310, 630, "事業所番号", Face::G, 8),
    T(310, 710, "事業所の名称", Face::G, 8),
    T(310, 790, "事業所の所在地", Face::P, 8),
    T(310, 870, "事業所の事業実施地域", Face::P, 8),
    T(310, 950, "事業所の管理者名", Face::G, 8),
    T(1220, 950, "連絡先", Face::P, 8),
    T(250, 1100, "居宅サービス計画の状況", Face::P, 9),
    T(260, 1160, "判定期間", Face::P, 8),
};
// The captions of the plan table are in three parts because the form's letters are printed before
// and after the service rows.
constexpr sheet::StaticRecord kPlansHead[] = {
    T(260, 1240, "居宅サービス計画数 ", Face::P, 8),
    T(260, 1275, "（要介護１～５、経過的要介護を含む） ", Face::P, 8),
};
constexpr sheet::StaticRecord kPlansRows[] = {
    T(310, 1320, "「訪問介護」", Face::P, 8),
    T(310, 1355, "を位置づけた居宅サービス計画数", Face::P, 8),
    T(310, 1400, "「通所介護」", Face::P, 8),
    T(310, 1435, "を位置づけた居宅サービス計画数", Face::P, 8),
    T(310, 1480, "「福祉用具貸与」", Face::P, 8),
    T(310, 1515, "を位置づけた居宅サービス計画数", Face::P, 8),
};
constexpr sheet::StaticRecord kPlansNote[] = {
    T(260, 1580, "※ 上記件数には、経過的要介護者の居宅サービス計画数を含みます。 ", Face::P, 8),
};

// ---------------------------------------------------------------- service blocks

// One block of a service below its top y: the top corporation with three
// offices, its plans and its share, and the box for the reasons.
constexpr sheet::StaticRecord kBlockFrame[] = {
    W(250, 0, 1900, 950),
    W(900, 0, 1900, 420, 4),
    W(250, 600, 1900, 950, 4),
    L(700, 0, 700, 420),
    L(700, 70, 1900, 70),
    L(700, 140, 1900, 140),
    L(700, 210, 1900, 210),
    L(900, 280, 1900, 280),
    L(900, 350, 1900, 350),
    L(250, 420, 1900, 420),
    L(250, 510, 1900, 510),
    L(1700, 420, 1700, 600, 4),
    L(1898, 420, 1898, 600, 4),
    L(1700, 509, 1898, 509, 4),
};
// Heights count from the block's top. One caption serves all three office rows, which run from 210
// to 420.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(730, 20, "法人の名称", Face::P, 8),
    T(730, 75, "法   人   の", Face::P, 8),
    T(730, 105, "所   在   地", Face::P, 8),
    T(730, 160, "代 表 者 名", Face::P, 8),
    T(730, 300, "事 業 所 名", Face::P, 8),
};
// The top y of each block: the first on the first page, the others on the
// second.
constexpr int kBlockY[3] = {1750, 150, 1200};

void DrawBlockFrame(sheet::SheetPage& page, std::size_t s) { page.Draw(kBlockFrame, 0, kBlockY[s]); }

// The heading stands 50 above the block's top, outside its frame. Of the five label lines, 40
// apart, the form supplies the first two and the rest are the same for each service.
void DrawBlockCaptions(sheet::SheetPage& page, const BlockJudgementForm& f, std::size_t s) {
  const BlockJudgementForm::Block& b = f.blocks[s];
  const int y = kBlockY[s];
  page.Text(260, y - 50, b.heading, Face::P, 9);
  const char* label[5] = {b.label, b.firstLine, "サービス計画に位置づけ", "られている法人", "（※紹介率最高法人）"};
  for (int k = 0; k < 5; ++k) page.Text(300, y + 110 + 40 * k, label[k], Face::P, 9);
  page.Draw(kBlockCaptions, 0, y);
  page.Text(310, y + 450, b.count, Face::P, 9);
  page.Text(1710, y + 430, b.countMark, Face::P, 9);
  page.Text(310, y + 540, b.share, Face::P, 9);
  page.Text(310, y + 610, "紹介率が９０％を超えたことについて正当な理由がある場合は、当該理由を記載すること。", Face::P, 9);
}

// ---------------------------------------------------------------- fields

// Texts of the notifier and the own office: long ones made full-width on two
// lines, the notifier's from 79 bytes in lines of 78 at the field's y and 35
// below, the office's from 85 bytes in lines of 80, 15 above and below.
const sheet::FitSteps kCorpFit = {{79, 9}, {0, 9}};
// A text of 80 bytes stays on one line at 8 pt. From 85 bytes the PutLines call splits it as
// kOfficeNameLines and kOfficeAddressLines say.
const sheet::FitSteps kOwnFit = {{79, 9}, {85, 8}, {0, 8}};
// The top corporation and its offices: from 65 bytes full-width, cut at 64.
const sheet::FitSteps kTopFit = {{61, 9}, {65, 8}, {0, 8, 0, 64}};

// Fields of the blocks are those of the first, printed from each block's own
// top y and tagged with the block's number ("ratio.2").
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1550, .y = 250, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 620, .y = 380, .fit = &kCorpFit,
     .format = "from 79 bytes full-width on two lines of 78 bytes, 35 apart"},
    {.name = "corpName", .x = 620, .y = 470, .fit = &kCorpFit,
     .format = "from 79 bytes full-width on two lines of 78 bytes, 35 apart"},
    {.name = "representative", .x = 620, .y = 550, .face = Face::P, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 620, .y = 630, .face = Face::G, .size = 10, .format = "a full-width digit a box, 70 apart, bold"},
    {.name = "officeName", .x = 620, .y = 710, .fit = &kOwnFit,
     .format = "from 85 bytes full-width on two lines of 80 bytes, 15 above and below"},
    {.name = "officeAddress", .x = 620, .y = 790, .fit = &kOwnFit,
     .format = "from 85 bytes full-width on two lines of 80 bytes, 15 above and below"},
    {.name = "manager", .x = 620, .y = 950, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 1340, .y = 950, .face = Face::P, .size = 9, .format = "full-width"},
    {.name = "fiscalYear", .x = 420, .y = 1180, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 640, .y = 1180, .face = Face::P, .size = 10,
     .format = "（ 前期 ）; the other half's months struck, width 1"},
    {.name = "allPlans", .x = 970, .y = 1260, .face = Face::G, .size = 10, .format = "six months 130 apart, total at 1780"},
    {.name = "plans1", .x = 970, .y = 1340, .face = Face::G, .size = 10, .format = "訪問介護 by month, total at 1780"},
    {.name = "plans2", .x = 970, .y = 1420, .face = Face::G, .size = 10, .format = "通所介護 by month, total at 1780"},
    {.name = "plans3", .x = 970, .y = 1500, .face = Face::G, .size = 10, .format = "福祉用具貸与 by month, total at 1780"},

    {.name = "topName", .x = 920, .y = 30, .fit = &kTopFit, .format = "block y + 30"},
    {.name = "topAddress", .x = 920, .y = 100, .fit = &kTopFit, .format = "block y + 100"},
    {.name = "topRep", .x = 920, .y = 170, .face = Face::P, .size = 9, .format = "block y + 170, whole"},
    {.name = "office1", .x = 920, .y = 240, .fit = &kTopFit, .format = "the busiest office, name only"},
    {.name = "office2", .x = 920, .y = 310, .fit = &kTopFit, .format = "the next busiest"},
    {.name = "office3", .x = 920, .y = 380, .fit = &kTopFit, .format = "the third busiest"},
    {.name = "top", .x = 1780, .y = 460, .face = Face::G, .size = 10, .format = "six-month total, width 3"},
    {.name = "ratio", .x = 1730, .y = 550, .face = Face::G, .size = 10,
     .format = "the form's share, width 6; empty without plans"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

// The name has to be one of those in kFields; a field renamed there must be renamed at each call
// as well.
const sheet::Field& At(const char* name) { return sheet::FindField(kFieldTable, name); }

// In order: the length from which the text is split, the bytes of each line, the y of each line
// and the size. The two y repeat the field's own y (380) and that plus 35, so a field moved in
// kFields has to be moved here too.
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{79, 78, 78, 380, 415, 9};
constexpr sheet::SheetPage::FieldLines kCorpNameLines{79, 78, 78, 470, 505, 9};
// The lines stand 15 above and below the field's y: 710 gives 695 and 725, and 790 below gives 775
// and 805.
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{85, 80, 80, 695, 725, 8};
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{85, 80, 80, 775, 805, 8};

// Takes only the start, the y and the size from the field; the step of 130 and the total at 1780
// have to match the upright rules of DrawFirstPage. MonthRowTexts is given no field name, so the
// scope supplies it.
void PutMonthRow(sheet::SheetPage& page, const char* name, const sheet::MonthRow& row) {
  const sheet::Field& f = At(name);
  sheet::SheetPage::FieldScope scope(page, name);
  page.MonthRowTexts(row, f.x, 130, 1780, f.y, f.size);
}

// Fills block s from the row of the top corporation, row 1 of its table. The block's top is added
// to each field's y, so topName (30) prints at 1780, 180 and 1230 in the three blocks. The tag
// keeps the same field of different blocks apart.
void FillServiceBlock(sheet::SheetPage& page, const BlockJudgementForm& f, const sheet::SheetData& d,
                      std::size_t s) {
  const int y = kBlockY[s];
  auto tag = [s](const char* name) { return sheet::BlockTag(name, s); };
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  // Held in a lambda because the form decides whether the total and the share are printed before
  // or after the names; the texts and places are the same either way.
  auto counts = [&] {
    page.Put(kFieldTable, "top", sheet::CountText(c.top.total), 0, y, tag("top"));
    // The share sets the top corporation's six-month total against all plans with this service, in
    // the manner the form's ratio setting asks for.
    page.Put(kFieldTable, "ratio", sheet::RatioText(c.top.total, c.plans.total, f.ratio), 0, y, tag("ratio"));
  };
  if (f.countsFirst) counts();
  const grid::GridTable& th = d.TH[s];
  page.Put(kFieldTable, "topName", th.Cells(sheet::kThName, 1), 0, y, tag("topName"));
  page.Put(kFieldTable, "topAddress", th.Cells(sheet::kThAddress, 1), 0, y, tag("topAddress"));
  page.Put(kFieldTable, "topRep", th.Cells(sheet::kThRep, 1), 0, y, tag("topRep"));
  // The top corporation's own three busiest offices, chosen by its number in
  // the order the attachment sheet goes on in; the first place prints even
  // without an office.
  const std::vector<sheet::TopOffice> offices =
      sheet::TopCorporationOffices(d, s, sheet::PrefectureOf(f.prefCode).officeOrder);
  constexpr const char* kPlaces[] = {"office1", "office2", "office3"};
  // OfficePlaceOf decides whether a place prints, so a list shorter than three needs no check
  // here.
  for (std::size_t place = 0; place < 3; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
    if (p.print) page.Put(kFieldTable, kPlaces[place], p.office.name, 0, y, tag(kPlaces[place]));
  }
  if (!f.countsFirst) counts();
}

// The order of the calls matters where things overlap: frames come before the rules that divide
// them, and captions after both.
void DrawFirstPage(sheet::SheetPage& page, const BlockJudgementForm& f) {
  page.Draw(kFounderFrame);
  // Ten rules from 678 to 1308, 70 apart, make the boxes for the office number. The digits start
  // at 620 with the same step, so one falls in each box; a change of step has to be made in
  // PutBlockSheetOwnTexts as well.
  page.VerticalRun(678, 70, 10, 600, 680);
  page.Draw(kContactCells);
  page.Draw(kPlansFrame);
  // Seven rules from 930 to 1710, 130 apart, bound the six month columns; the totals stand to the
  // right of the last.
  page.VerticalRun(930, 130, 7, 1150, 1550);
  DrawBlockFrame(page, 0);
  page.Footer(f.footer1);
  page.Text(1850, 80, f.mark, Face::P, 9);
  page.Text(f.titleX, 180, "居宅介護支援における特定事業所集中減算に係る判定様式 ", Face::P, 10);
  page.Text(300, 300, f.addressee, Face::G, 10);
  page.VerticalText(f.verticalX, 400, 65, "開設者", Face::P, 8);
  page.Draw(kFounderCaptions);
  page.VerticalText(f.verticalX, 710, 70, "事業所", Face::G, 8);
  page.Draw(kOfficeCaptions);
  page.Text(1760, 1180, f.totalCaption, Face::P, 9);
  // Both half-years share the six columns, the first half's months above the second's.
  // FillFirstPage later strikes out the row that does not apply.
  for (int k = 1; k <= 6; ++k) page.Text(970 + 130 * (k - 1), 1160, sheet::MonthCaption(k, true), Face::G, 8);
  for (int k = 1; k <= 6; ++k) page.Text(970 + 130 * (k - 1), 1200, sheet::MonthCaption(k, false), Face::G, 8);
  page.Draw(kPlansHead);
  for (int k = 0; k < 3; ++k) page.Text(260, 1320 + 80 * k, f.letters[static_cast<std::size_t>(k)], Face::P, 8);
  page.Draw(kPlansRows);
  // The same letters again, now in front of the totals, so that a row can be referred to by its
  // letter.
  for (int k = 0; k < 3; ++k) page.Text(1720, 1320 + 80 * k, f.letters[static_cast<std::size_t>(k)], Face::P, 8);
  page.Draw(kPlansNote);
  DrawBlockCaptions(page, f, 0);
}

// Draws the blocks of the second and third service, whose tops in kBlockY are measured on this
// page.
void DrawSecondPage(sheet::SheetPage& page, const BlockJudgementForm& f) {
  page.Footer(f.footer2);
  for (std::size_t s = 1; s < 3; ++s) {
    DrawBlockFrame(page, s);
    DrawBlockCaptions(page, f, s);
  }
  page.Text(250, 2200, "居宅サービス事業所の紹介方法", Face::P, 9);
  // The box has to come before the method text, which starts inside it and would be hidden by a
  // white filling.
  if (f.methodBoxWhite)
    page.WhiteBox(250, 2250, 1900, 2750, 4);
  else
    page.Frame(250, 2250, 1900, 2750, 4);
  page.Text(280, 2260, f.methodText, Face::P, 8);
  page.Text(250, 2760, "※ 本様式は、判定期間後の算定期間が完結してから２年間保存してください。", Face::P, 9);
  // extraNote may be null, and then no line is printed.
  if (f.extraNote) page.Text(250, 2800, f.extraNote, Face::P, 9);
}

// Must run after DrawFirstPage on the same page. The own texts come from the routine shared
// through the header, with the line splits of this form.
void FillFirstPage(sheet::SheetPage& page, const BlockJudgementForm& f, const sheet::SheetData& d) {
  PutBlockSheetOwnTexts(page, d, kFieldTable,
                        {kCorpAddressLines, kCorpNameLines, kOfficeNameLines, kOfficeAddressLines});
  page.Put(kFieldTable, "fiscalYear", d.FiscalYearText);
  {
    const sheet::Field& half = At("halfYear");
    sheet::SheetPage::FieldScope scope(page, half.name);
    // The rules run from 940 to 1690, across the six month captions, at 1165 or 1205: 5 below the
    // y of the caption row they strike. Moving the captions means moving these heights too.
    page.PeriodMarks(d.JudgePeriodKind, {.textX = half.x, .textY = half.y, .ruleX1 = 940, .ruleX2 = 1690,
                                         .strikeFirstHalfY = 1165, .strikeSecondHalfY = 1205, .ruleWidth = 1,
                                         .face = half.face, .size = half.size});
  }
  PutMonthRow(page, "allPlans", sheet::AllPlansRow(d));
  constexpr const char* kPlans[] = {"plans1", "plans2", "plans3"};
  // Each service's row holds the plans that include the service, the same counts whose total is
  // the base of the share in its block.
  for (std::size_t s = 0; s < 3; ++s) PutMonthRow(page, kPlans[s], sheet::ServiceCountsOf(d, s).plans);
  FillServiceBlock(page, f, d, 0);
}

}  // namespace

// Takes the field table from the caller, so another sheet can print the same texts at its own
// places. That table must hold each name used here. The line splits come separately in `lines`,
// with heights of their own that do not follow the table.
void PutBlockSheetOwnTexts(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields,
                           const BlockSheetOwnLines& lines) {
  page.Put(fields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.PutLines(fields, "corpAddress", d.OwnCorpAddress, lines.corpAddress);
  page.PutLines(fields, "corpName", d.OwnCorpName, lines.corpName);
  page.Put(fields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  {
    // The number goes one digit to a box, which Put cannot do, so the field is looked up and its
    // scope opened by hand. The step of 70 is fixed here and not read from the table.
    const sheet::Field& no = sheet::FindField(fields, "officeNo");
    sheet::SheetPage::FieldScope scope(page, no.name);
    page.OfficeNumberBoxes(d.OwnOfficeNo, no.x, 70, no.y, no.size, Face::G, "B");
  }
  page.PutLines(fields, "officeName", d.OwnOfficeName, lines.officeName);
  page.PutLines(fields, "officeAddress", d.OwnOfficeAddress, lines.officeAddress);
  page.Put(fields, "manager", d.OwnManagerName);
  page.Put(fields, "officeTel", ToZenkaku(d.OwnOfficeTel));
}

// Starts both pages itself and uses the caller's `page` for each, so that object has to draw on
// the writer that `pages` advances. Everything for the first page must be done before the second
// Next, as the blocks carry no page number and would land on whichever page is current.
void PrintBlockJudgementPages(const BlockJudgementForm& f, const sheet::SheetData& d, sheet::PageSequence& pages,
                              sheet::SheetPage& page) {
  pages.Next();
  DrawFirstPage(page, f);
  FillFirstPage(page, f, d);
  pages.Next();
  DrawSecondPage(page, f);
  FillServiceBlock(page, f, d, 1);
  FillServiceBlock(page, f, d, 2);
}

}  // namespace morivo::layouts
