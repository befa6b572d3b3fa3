// The forms of Hiroshima: the notification 34-1 (the notifying corporation,
// the own office, whether any service is over 90 %, the period, the plans of
// all services and the 訪問介護 block) and 34-2 (the 通所介護 and 福祉用具貸与
// blocks). Each block shows the top corporation and four of its offices
// (①-④), full-width; the attachment sheet lists the rest. Frames are
// unruled boxes, so no record hides another. "法人所住所" stands as the
// printed form has it.
#include "core/layouts/families/judged_blocks.h"
#include "core/layouts/families/notice_blocks.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// The rows of the corporation have no captions here, because their heights depend on the length of
// its address and name. PrintCheckSheet34 draws them with the values. The rules at 620 and 750
// start at x 290 to keep the 事業所 column whole.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  34-1 広島県  ", Face::P, 8),
    T(700, 150, "特定事業所集中減算に係る届出書 ", Face::P, 14),
    T(250, 250, "広島県知事 殿", Face::G, 10),
    T(700, 400, "開設者", Face::P, 8),
    T(270, 510, "特定事業所集中減算の状況については、次のとおりです。 ", Face::G, 9),
    F(200, 550, 1950, 1220),
    L(290, 620, 1950, 620),
    L(290, 750, 1950, 750),
    L(200, 800, 1950, 800),
    L(200, 900, 1950, 900),
    L(200, 1000, 1950, 1000),
    L(290, 550, 290, 800),
    L(490, 550, 490, 1220),
    L(700, 750, 700, 800),
    L(1210, 750, 1210, 800),
    L(1400, 750, 1400, 800),
};
// After the dotted dividers of the office-number boxes.
constexpr sheet::StaticRecord kOffice[] = {
    L(1290, 800, 1290, 900),
    L(1480, 800, 1480, 900),
    L(1130, 900, 1130, 1000),
    T(230, 580, "事", Face::G, 9),
    T(230, 660, "業", Face::G, 9),
    T(230, 740, "所", Face::G, 9),
    T(320, 570, "名    称", Face::G, 9),
    T(320, 680, "所 在 地", Face::G, 9),
    T(320, 760, "連 絡 先", Face::G, 9),
    T(530, 760, "電話番号", Face::P, 9),
    T(1230, 760, "ＦＡＸ番号", Face::P, 9),
    T(230, 820, "介  護  保  険", Face::G, 9),
    T(230, 860, "事 業 者 番 号", Face::G, 9),
    T(1320, 820, "適用開始", Face::G, 9),
    T(1320, 860, "年 月 日", Face::G, 9),
    T(1500, 840, "平成     年     月     日", Face::G, 9),
    T(230, 940, "記入担当者氏名", Face::G, 9),
    T(230, 1020, "い ず れ か の", Face::G, 9),
    T(230, 1060, "サ ー ビ ス で", Face::G, 9),
    T(230, 1100, "90 ％ を 超 え", Face::G, 9),
    T(230, 1140, "て い る 状 況", Face::G, 9),
    T(850, 1040, "１．該当なし", Face::P, 11),
    T(1300, 1040, "２．該当あり", Face::P, 11),
    T(600, 1120, "「該当なし」の場合は、当該書類を事業所で２年間保存しておくこと。", Face::P, 9),
    T(600, 1160, "「該当あり」の場合、前期は９月１５日までに、後期は３月１５日までに担当窓口に提出すること。", Face::P, 9),
    T(220, 1240, "※適用開始日は、前期の場合は１０月１日、後期は４月１日とすること。", Face::P, 8),
    T(220, 1350, "１ 判定期間", Face::P, 12),
    F(200, 1400, 1950, 1500),
    L(1000, 1400, 1000, 1500),
    T(220, 1600, "２ 判定期間における居宅サービス計画の総数", Face::P, 12),
    F(200, 1650, 1950, 1810),
    L(200, 1730, 1950, 1730),
};
// Drawn after the upright rules of the box at 1650 to 1810, whose frame is at the end of kOffice.
// Months and counts are put on the same two rows, at 1680 and 1755.
constexpr sheet::StaticRecord kAllPlansCaptions[] = {
    T(300, 1680, "判  定  期  間", Face::P, 9),
    T(250, 1760, "居宅サービス計画総数", Face::P, 9),
    T(1780, 1680, "合   計", Face::P, 9),
    T(220, 1830, "※判定期間には、前期の場合は３月～８月、後期の場合は９月～２月を記入すること。", Face::P, 8),
};

// A service block as it stands on page 1; the others lie 1700 and 700
// higher on page 2.
constexpr sheet::StaticRecord kBlockFrame[] = {
    F(200, 2000, 1950, 2300),
    F(1710, 2301, 1950, 2401, 4),
    F(200, 2400, 1950, 2760),
    L(200, 2100, 1950, 2100),
    L(200, 2200, 1950, 2200),
    L(200, 2490, 1950, 2490),
    L(200, 2580, 1950, 2580),
    L(560, 2670, 1950, 2670),
};
// The block captions come in three parts so that DrawBlock can draw the texts that differ by
// service between them, in the order in which they stand on the form.
constexpr sheet::StaticRecord kBlockCaptions1[] = {
    T(300, 2040, "判  定  期  間", Face::P, 9),
    T(1780, 2040, "合   計", Face::P, 9),
};
constexpr sheet::StaticRecord kBlockCaptions2[] = {
    T(220, 2160, "居宅サービス計画数", Face::P, 9),
    T(220, 2220, "紹介率最高法人を位置付けた", Face::P, 9),
    T(220, 2260, "居宅サービス計画数", Face::P, 9),
};
// Holds rules as well as texts. The one at 1250 splits the two office rows into ① and ② on the
// left, ③ and ④ on the right. Those at 1400 and 1530 cut the representative's cell out of the
// first row only.
constexpr sheet::StaticRecord kBlockCaptions3[] = {
    T(1900, 2340, "％", Face::G, 9),
    T(220, 2430, "紹介率最高法人の名称", Face::P, 9),
    T(280, 2520, "〃", Face::P, 9),
    T(280, 2610, "〃", Face::P, 9),
    T(470, 2520, "住所", Face::P, 9),
    T(410, 2650, "事業所名", Face::P, 9),
    L(560, 2400, 560, 2760),
    L(1250, 2580, 1250, 2760),
    L(1400, 2400, 1400, 2490),
    L(1530, 2400, 1530, 2490),
    T(570, 2590, "①", Face::P, 9),
    T(570, 2680, "②", Face::P, 9),
    T(1260, 2590, "③", Face::P, 9),
    T(1260, 2680, "④", Face::P, 9),
    T(1420, 2415, "代 表", Face::G, 9),
    T(1420, 2450, "者 名", Face::G, 9),
    T(220, 2780, "※紹介率最高法人の事業所名の欄が足りない場合は、適宜様式を追加（別紙一覧など）して記入すること。", Face::P, 9),
};

// The index is the service number used by kBlockDy, PutBlockFigures and BlockCorporationOf, so the
// order must stay the same in all of them. The arrow of the last text leads to the share box that
// starts at x 1710.
constexpr JudgedBlockTexts kBlocks[3] = {
    {"３ 訪問介護の状況", "訪問介護を位置付けた", "（Ａ）", "（Ｂ）", "（Ｂ）／（Ａ）×１００ ⇒"},
    {"４ 通所介護の状況", "通所介護を位置付けた", "（Ｃ）", "（Ｄ）", "（Ｄ）／（Ｃ）×１００ ⇒"},
    {"５ 福祉用具貸与の状況", "福祉用具貸与を位置付けた", "（Ｅ）", "（Ｆ）", "（Ｆ）／（Ｅ）×１００ ⇒"},
};
// Offsets from the place of the block on page 1, so the first is 0 and the others are negative.
// The headings of page 2 come to 1950 - 1700 = 250 and 1950 - 700 = 1250. DrawBlock and the values
// both use these offsets, which keeps them aligned.
constexpr std::array<int, 3> kBlockDy = {0, -1700, -700};

// The corporation's own texts go full-width on two lines past 60 bytes,
// moving their captions; the office address past 80.
const sheet::FitSteps kOwnFit8 = {{0, 8, 0, 0}};
// Steps are tried by length, and a first number of 0 takes whatever is left. A name of 80 bytes is
// set in 9 pt and one of 81 in 8 pt. It stays on one line and is not cut.
const sheet::FitSteps kOfficeNameFit = {{81, 9, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kOwnFit9 = {{0, 9, 0, 0}};
// A long address grows upward: its second line keeps the usual height 360 and the first goes to
// 330, because the name follows at 400.
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{61, 60, 60, 330, 360, 8};
// A long name grows downward to 430, close to the representative's row at 440. That is why
// PrintCheckSheet34 lowers that row by 30 in this case.
constexpr sheet::SheetPage::FieldLines kCorpNameLines{61, 60, 60, 400, 430, 8};
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{81, 80, 80, 660, 690, 9};
// A block's texts, all full-width, by their length: one line, or two lines
// of a fixed count above and below the base. The address is tested at 80
// bytes and cut at 90, as the form does.
const LineSteps kTopNameLines = {{51, 9, {{0, 0}}}, {0, 9, {{-15, 50}, {20, 50}}}};
// Each line is a shift from the field's y and a byte count, where 0 takes the whole text. With 24
// bytes the name stays at 2430. With 25 it is split into 24 and 1, at 2415 and 2450, level with
// the two lines of its caption.
const LineSteps kTopRepLines = {{25, 9, {{0, 0}}}, {0, 9, {{-15, 24}, {20, 24}}}};
// The test and the cut differ, so a text of 81 to 90 bytes fits whole on the upper line, 15 above
// the base, and leaves nothing for the lower one. Only from 91 bytes is the second line used.
const LineSteps kTopAddressLines = {{81, 9, {{0, 0}}}, {0, 9, {{-15, 90}, {20, 90}}}};
// Three cases: up to 38 bytes 9 pt, 39 and 40 bytes 8 pt on one line, from 41 bytes two lines of
// 40 in 8 pt. For office1 at 2610 the two lines stand at 2600 and 2630, inside the row from 2580
// to 2670.
const LineSteps kOfficeLines = {{39, 9, {{0, 0}}}, {41, 8, {{0, 0}}}, {0, 8, {{-10, 40}, {20, 40}}}};

// The length of this list sets how many offices PutBlock asks for and how many it prints. The
// order is that of the marks ① to ④, down the left column and then down the right.
constexpr const char* kOfficeFields[] = {"office1", "office2", "office3", "office4"};

// Block entries give the place on page 1, and page 2 subtracts from it through kBlockDy. With 2430
// for topName, the second service stands at 730 and the third at 1730.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 220, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1050, .y = 360, .fit = &kOwnFit8,
     .format = "from 61 bytes full-width on two lines at 330, 360: 60 bytes each; its caption at 360 or 340"},
    {.name = "corpName", .x = 1050, .y = 400, .fit = &kOwnFit8,
     .format = "from 61 bytes full-width on two lines at 400, 430: 60 bytes each"},
    {.name = "representative", .x = 1050, .y = 440, .face = Face::G, .size = 8,
     .format = "title name; at 470 with its captions below a name of two lines"},
    {.name = "officeName", .x = 520, .y = 570, .fit = &kOfficeNameFit, .format = "whole, 8 pt from 81 bytes"},
    {.name = "officeAddress", .x = 520, .y = 680, .fit = &kOwnFit9,
     .format = "from 81 bytes full-width on two lines at 660, 690: 80 bytes each"},
    {.name = "officeTel", .x = 720, .y = 760, .face = Face::P, .size = 9, .format = "full-width"},
    {.name = "officeNo", .x = 510, .y = 830, .face = Face::G, .size = 12, .format = "ten boxes 80 apart"},
    {.name = "result", .x = 810, .y = 1020,
     .format = "a ring around 該当なし (810, 1020)-(1080, 1100) or 該当あり (1260, 1020)-(1540, 1100)"},
    {.name = "fiscalYear", .x = 450, .y = 1430, .face = Face::G, .size = 12, .format = "full-width"},
    {.name = "halfYear", .x = 1070, .y = 1430, .face = Face::P, .size = 12, .format = "前期 or 後期"},
    {.name = "period", .x = 1200, .y = 1435, .face = Face::G, .size = 10, .format = "（ggee年mm月dd日～ggee年mm月dd日）"},
    {.name = "allMonths", .x = 655, .y = 1680, .face = Face::G, .size = 9, .format = "ee年mm月, 180 apart"},
    {.name = "allPlans", .x = 680, .y = 1755, .face = Face::G, .size = 11, .format = "count 件, 180 apart, sum at 1800"},
    // The blocks, as the first one stands.
    {.name = "months", .x = 655, .y = 2040, .face = Face::G, .size = 9, .format = "ee年mm月, 180 apart"},
    {.name = "plans", .x = 680, .y = 2140, .face = Face::G, .size = 11, .format = "count 件, 180 apart, sum at 1800"},
    {.name = "top", .x = 680, .y = 2240, .face = Face::G, .size = 11, .format = "count 件, 180 apart, sum at 1800"},
    {.name = "ratio", .x = 1780, .y = 2330, .face = Face::P, .size = 12, .format = "share cut to 2 decimals, width 6"},
    {.name = "topName", .x = 590, .y = 2430, .face = Face::P, .size = 9, .format = "full-width; past 50 bytes two lines of 50"},
    {.name = "topRep", .x = 1550, .y = 2430, .face = Face::P, .size = 9, .format = "full-width; past 24 bytes two lines of 24"},
    {.name = "topAddress", .x = 590, .y = 2520, .face = Face::P, .size = 9,
     .format = "full-width; past 80 bytes two lines of 90"},
    {.name = "office1", .x = 620, .y = 2610, .face = Face::P, .size = 9, .format = "full-width; 8 pt from 39 bytes, two lines of 40 from 41"},
    {.name = "office2", .x = 620, .y = 2700, .face = Face::P, .size = 9, .format = "as office1"},
    {.name = "office3", .x = 1310, .y = 2610, .face = Face::P, .size = 9, .format = "as office1"},
    {.name = "office4", .x = 1310, .y = 2700, .face = Face::P, .size = 9, .format = "as office1"},
};

// Counts start at 680, 50 right of the first rule at 630, and share its step of 180, so the six
// end at 1580 and the sum follows at 1800. A new step must also go into the VerticalRun of
// DrawBlock.
const JudgedBlocks kJudgedBlocks{
    .dy = kBlockDy,
    .fields = kFields,
    .monthPattern = "ee\"年\"mm\"月\"",
    .monthStep = 180,
    .plansXs = EvenSlots(680, 180),
    .topXs = EvenSlots(680, 180),
    .totalX = 1800,
    .unit = "件",
};

// Draws the fixed part of one service at its offset, for either page. PutBlock must be given the
// same s on the same page, or the figures would miss their frame.
void DrawBlock(sheet::SheetPage& page, std::size_t s) {
  const int dy = kBlockDy[s];
  const JudgedBlockTexts& b = kBlocks[s];
  page.Text(220, 1950 + dy, b.heading, Face::P, 12);
  page.Draw(kBlockFrame, 0, dy);
  // Seven rules from 630 to 1710 bound the six months. The last one has the same x as the left
  // edge of the share box, which hangs below the sum column.
  page.VerticalRun(630, 180, 7, 2000 + dy, 2300 + dy);
  page.Draw(kBlockCaptions1, 0, dy);
  page.Text(220, 2120 + dy, b.plans, Face::P, 9);
  page.Draw(kBlockCaptions2, 0, dy);
  page.Text(1720, 2120 + dy, b.a, Face::P, 8);
  page.Text(1720, 2220 + dy, b.b, Face::P, 8);
  page.Text(1300, 2340 + dy, b.ratio, Face::G, 9);
  page.Draw(kBlockCaptions3, 0, dy);
}

void DrawLayout34_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  // Nine dotted dividers, 570 to 1210, make ten boxes of 80 in the cell from 490 to 1290. The
  // first record of kOffice is the solid rule that closes the tenth.
  for (int x = 570; x <= 1210; x += 80) page.Line(x, 800, x, 900, 2, 2);
  page.Draw(kOffice);
  page.VerticalRun(630, 180, 7, 1650, 1810);
  page.Draw(kAllPlansCaptions);
  DrawBlock(page, 0);
}

// Only the second and third services belong here, since DrawLayout34_1 has drawn the first one at
// the foot of page 1.
void DrawLayout34_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  34-2 広島県  ");
  DrawBlock(page, 1);
  DrawBlock(page, 2);
}

// Fills the block that DrawBlock has drawn, first the figures and then the corporation. Every text
// gets the same dy, and a tag with the block index tells the repeated field names apart.
void PutBlock(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int dy = kBlockDy[s];
  PutBlockFigures(page, d, kJudgedBlocks, s);
  const BlockCorporation c = BlockCorporationOf(d, s, std::size(kOfficeFields));
  PutLines(page, kFields, "topName", c.name, kTopNameLines, dy, BlockTag("topName", s));
  PutLines(page, kFields, "topRep", c.representative, kTopRepLines, dy, BlockTag("topRep", s));
  PutLines(page, kFields, "topAddress", c.address, kTopAddressLines, dy, BlockTag("topAddress", s));
  // Asking BlockCorporationOf for std::size(kOfficeFields) offices keeps k within what was
  // requested. A fifth office would need a field, a mark and a cell as well as a name in the list.
  for (std::size_t k = 0; k < std::size(kOfficeFields); ++k)
    PutLines(page, kFields, kOfficeFields[k], c.offices[k], kOfficeLines, dy, BlockTag(kOfficeFields[k], s));
}

}  // namespace

// Prints page 1 with the first service and page 2 with the other two. PutBlock(page, d, 0) has to
// come before NewPage, because its offset of 0 is meant for page 1.
void PrintCheckSheet34(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout34_1(page);
  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  // The captions of the corporation's rows move with its texts.
  const bool longAddress = d.OwnCorpAddress.size() > 60;
  // With a long address the caption moves up to 340, between the text lines at 330 and 360. The
  // test for more than 60 bytes repeats the 61 in kCorpAddressLines, so change both together.
  page.Text(800, longAddress ? 340 : 360, "法人所住所", Face::P, 8);
  page.PutLines(kFields, "corpAddress", d.OwnCorpAddress, kCorpAddressLines);
  // A name of 61 bytes or more takes a second line at 430, so the representative's caption, seal
  // mark and text all go from 440 to 470. The limit must agree with kCorpNameLines, or the rows
  // would collide or leave a gap.
  const int repDy = d.OwnCorpName.size() > 60 ? 30 : 0;
  page.Text(800, 400, "法人名称", Face::P, 8);
  page.Text(800, 440 + repDy, "代表者の職・氏名", Face::P, 8);
  page.Text(1850, 440 + repDy, "印", Face::G, 8);
  page.PutLines(kFields, "corpName", d.OwnCorpName, kCorpNameLines);
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), 0, repDy);
  page.Put(kFields, "officeName", d.OwnOfficeName);
  page.PutLines(kFields, "officeAddress", d.OwnOfficeAddress, kOfficeAddressLines);
  PutOfficeTelAndNumber(page, d, kFields);
  PutJudgePeriod(page, d, kFields);
  // The step of 180 and the sum at 1800 repeat the columns drawn by VerticalRun in DrawLayout34_1.
  // The counts of all services thus stand in line with those of the block below.
  PutAllPlans(page, d, kFields, 180, 1800, "ee\"年\"mm\"月\"");
  PutResultRing(page, d, Ring{810, 1020, 1080, 1100}, Ring{1260, 1020, 1540, 1100});
  PutBlock(page, d, 0);

  // From here everything lands on page 2. The layout comes first again, then the two blocks with
  // the indexes that DrawLayout34_2 has just drawn.
  page.NewPage();
  DrawLayout34_2(page);
  PutBlock(page, d, 1);
  PutBlock(page, d, 2);
}

}  // namespace morivo::layouts
