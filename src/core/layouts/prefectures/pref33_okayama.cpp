// The forms of Okayama: the notification 33-1 (the notifying corporation,
// the own office, whether any service is over 90 %, the plans per month, and
// the users by area left for the office to write in) and 33-2, a block per
// service with its counts, share and the top corporation with its first
// office and that office's address; the attachment sheet lists the others.
#include "core/layouts/families/judged_blocks.h"
#include "core/layouts/families/notice_blocks.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// Page 1. Every box is white and comes before what lies inside it.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  33-1 岡山県  ", Face::P, 8),
    T(600, 200, "特定事業所集中減算に係る届出書 ", Face::P, 14),
    T(230, 350, "岡山県知事 殿", Face::G, 10),
    T(750, 400, "法人所在地", Face::P, 8),
    T(750, 470, "法人名称", Face::P, 8),
    T(750, 540, "代表者職・氏名", Face::P, 8),
    T(1850, 540, "印", Face::G, 8),
    T(270, 650, "特定事業所集中減算に係る状況は次のとおりです。 ", Face::G, 10),
};

// The rules at 820 and 940 start at x 300, so the narrow column left of it stays one tall cell for
// the vertical 事業所. Those at 700, 1200 and 1400 run only from 940 to 1000, where they part the
// telephone and fax cells.
constexpr sheet::StaticRecord kOfficeFrame[] = {
    W(200, 700, 1950, 1360),
    L(300, 820, 1950, 820),
    L(300, 940, 1950, 940),
    L(200, 1000, 1950, 1000),
    L(200, 1100, 1950, 1100),
    L(200, 1160, 1950, 1160),
    L(300, 700, 300, 1000),
    L(500, 700, 500, 1360),
    L(700, 940, 700, 1000),
    L(1200, 940, 1200, 1000),
    L(1400, 940, 1400, 1000),
};
// After the dotted dividers of the office-number boxes.
constexpr sheet::StaticRecord kOfficeFrameTail[] = {
    L(1300, 1000, 1300, 1100),
    L(1060, 1100, 1060, 1160),
};

// The two choices at y 1250 must stay inside the rings that PrintCheckSheet33 passes to
// PutResultRing, (810, 1210)-(1080, 1330) and (1260, 1210)-(1540, 1330). Moving a caption means
// moving its ring as well.
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(230, 760, "事", Face::G, 9),
    T(230, 840, "業", Face::G, 9),
    T(230, 920, "所", Face::G, 9),
    T(330, 720, "ふりがな", Face::G, 9),
    T(330, 770, "名    称", Face::G, 9),
    T(330, 860, "所 在 地", Face::G, 9),
    T(330, 955, "連 絡 先", Face::G, 9),
    T(530, 955, "電話番号", Face::P, 9),
    T(1230, 955, "ＦＡＸ番号", Face::P, 9),
    T(230, 1020, "介  護  保  険", Face::G, 9),
    T(230, 1060, "事 業 者 番 号", Face::G, 9),
    T(220, 1120, "記 載 職 員 氏 名", Face::P, 9),
    T(230, 1185, "い ず れ か の", Face::G, 9),
    T(230, 1225, "サ ー ビ ス で", Face::G, 9),
    T(230, 1265, "90 ％ を 超 え", Face::G, 9),
    T(230, 1305, "て い る 状 況", Face::G, 9),
    T(850, 1250, "１．該当なし", Face::P, 11),
    T(1300, 1250, "２．該当あり", Face::P, 11),
};

// Months go above the rule at 1560 (y 1520) and counts below it (y 1580). The upright rules are
// missing here because DrawLayout33_1 adds them as an even run.
constexpr sheet::StaticRecord kPlansFrame[] = {
    W(200, 1500, 1950, 1630),
    L(200, 1560, 1950, 1560),
};
constexpr sheet::StaticRecord kPlansCaptions[] = {
    T(220, 1440, "１ 判定期間における居宅サービス計画数", Face::P, 12),
    T(1750, 1510, "合   計", Face::P, 9),
};

// One area block from its offset: inside the area at 0, outside at 490.
constexpr sheet::StaticRecord kAreaFrame[] = {
    W(200, 1750, 1950, 2230),
    L(200, 1870, 1950, 1870),
    L(300, 1930, 1740, 1930),
    L(300, 1990, 1740, 1990),
    L(300, 2050, 1740, 2050),
    L(300, 2110, 1740, 2110),
    L(300, 2170, 1740, 2170),
    L(300, 1870, 300, 2230),
};
// The second area block ends at 2230 + 490 = 2720, so this box starts 2 above that edge and has to
// be drawn after both blocks. Its divider at 1740 continues the last upright rule of the blocks.
constexpr sheet::StaticRecord kGrandTotal[] = {
    W(1580, 2718, 1950, 2780),
    L(1740, 2720, 1740, 2780),
};
constexpr sheet::StaticRecord kAreaHead[] = {
    T(220, 1680, "２ 判定期間における実施地域利用者数", Face::P, 12),
    T(240, 1780, "通常の事業の", Face::P, 9),
    T(270, 1820, "実施地域", Face::P, 9),
    T(1650, 1800, "計", Face::P, 9),
    T(1800, 1800, "合  計", Face::P, 9),
    T(230, 1930, "利", Face::P, 9),
    T(230, 1990, "用", Face::P, 9),
    T(230, 2050, "者", Face::P, 9),
    T(230, 2110, "数", Face::P, 9),
};
// These captions have the 490 of the second block already added, for example 1780 + 490 = 2270 and
// 2040 + 490 = 2530. A change of the offset in DrawLayout33_1 has to be repeated here by hand.
constexpr sheet::StaticRecord kAreaTail[] = {
    T(240, 2270, "通常の事業の", Face::P, 9),
    T(255, 2310, "実施地域外", Face::P, 9),
    T(1650, 2290, "計", Face::P, 9),
    T(1800, 2290, "合  計", Face::P, 9),
    T(230, 2420, "利", Face::P, 9),
    T(230, 2480, "用", Face::P, 9),
    T(230, 2540, "者", Face::P, 9),
    T(230, 2600, "数", Face::P, 9),
    T(1900, 2040, "人", Face::P, 9),
    T(1900, 2530, "人", Face::P, 9),
    T(1605, 2735, "総 合 計", Face::P, 9),
    T(1900, 2735, "人", Face::P, 9),
    T(220, 2740, "※実施地域の欄が足りない場合は、適宜様式を追加（別紙一覧など）して記入すること。", Face::P, 9),
};

// Page 2: one block a service, 850 apart.
constexpr sheet::StaticRecord kCountFrame[] = {
    W(200, 200, 1950, 500),
    L(200, 260, 1950, 260),
    L(200, 380, 1700, 380),
};
constexpr sheet::StaticRecord kCountCaptions[] = {
    T(320, 215, "判 定 期 間", Face::P, 9),
    T(1560, 215, "合 計", Face::P, 9),
    T(1770, 215, "紹介率", Face::P, 9),
};
// Kept apart from kCountCaptions because DrawLayout33_2 draws the service's own line at y 290
// between the two. That line and the one at 330 together make the caption of the first count row.
constexpr sheet::StaticRecord kCountCaptions2[] = {
    T(220, 330, "居宅サービス計画数", Face::P, 9),
    T(220, 410, "紹介率最高法人の", Face::P, 9),
    T(220, 450, "居宅サービス計画数", Face::P, 9),
};
// Frame and captions share one array, so the white box must stay the first record. The rule at 760
// starts at x 600, which leaves one caption cell on the left for the two rows of office name and
// office address.
constexpr sheet::StaticRecord kCorpFrame[] = {
    W(200, 580, 1950, 820),
    L(200, 640, 1950, 640),
    L(200, 700, 1950, 700),
    L(600, 760, 1950, 760),
    L(600, 580, 600, 820),
    L(1300, 580, 1300, 640),
    L(1480, 580, 1480, 640),
    T(220, 595, "紹介率最高法人の名称", Face::P, 9),
    T(220, 655, "紹介率最高法人の所在地", Face::P, 9),
    T(220, 725, "紹介率最高法人の", Face::P, 9),
    T(220, 765, "事業所名及び所在地", Face::G, 9),
    T(1320, 595, "代表者名", Face::P, 9),
    T(220, 840, "※紹介率最高法人の事業所名の欄が足りない場合は、適宜様式を追加（別紙一覧など）して記入すること。", Face::P, 9),
};

// Indexed by the same s that goes to PutBlockFigures and BlockCorporationOf, so the order here has
// to match the order of the services in the data. Otherwise a block would show the figures of one
// service under the heading of another.
constexpr JudgedBlockTexts kBlocks[3] = {
    {"３ 訪問介護の状況", "訪問介護を位置付けた", "(A)", "(B)", "(B)／(A)×100"},
    {"４ 通所介護の状況", "通所介護を位置付けた", "(C)", "(D)", "(D)／(C)×100"},
    {"５ 福祉用具貸与の状況", "福祉用具貸与を位置付けた", "(E)", "(F)", "(F)／(E)×100"},
};
// Used for the captions and, through kJudgedBlocks.dy, for the figures, so both move together. The
// third block lies 1700 down and its last caption at 840 + 1700 = 2540.
constexpr int kBlockStep = 850;

// Fitting: the corporation's own texts go full-width on two lines past 60
// bytes, the office's past 80 (its name cut every 70); a block's texts are
// full-width and cut to their cells.
const sheet::FitSteps kOwnFit8 = {{0, 8, 0, 0}};
const sheet::FitSteps kOwnFit9 = {{0, 9, 0, 0}};
// Up to 60 bytes the text stays on one line at the field's own y. From 61 it is split at 60 bytes
// onto the two heights given here, so the two lines hold 120 bytes.
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{61, 60, 60, 400, 430, 8};
constexpr sheet::SheetPage::FieldLines kCorpNameLines{61, 60, 60, 470, 500, 8};
// The split starts at 81 bytes but each line takes 70, so 81 bytes become 70 and 11, and 140 is
// the most that two lines hold. The heights 745 and 785 lie on either side of the one-line height
// 770.
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{81, 70, 70, 745, 785, 9};
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{81, 80, 80, 860, 900, 9};
// The last number is the cut in bytes, and 0 there, as in kOwnFit8, means no cut. The three cuts
// follow the cell widths: 700 for the name, 470 for the representative and 1350 for the address,
// about 15 units a byte.
const sheet::FitSteps kCut46 = {{0, 8, 0, 46}};
const sheet::FitSteps kCut30 = {{0, 8, 0, 30}};
const sheet::FitSteps kCut90 = {{0, 8, 0, 90}};

// Drawing calls find their place here by name, so a renamed entry must be renamed in the calls
// too. Block entries give the place in the first block and the others add dy: topName in the third
// block stands at 600 + 1700 = 2300.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1550, .y = 320, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1000, .y = 400, .fit = &kOwnFit8,
     .format = "from 61 bytes full-width on two lines at 400, 430: 60 bytes each"},
    {.name = "corpName", .x = 1000, .y = 470, .fit = &kOwnFit8,
     .format = "from 61 bytes full-width on two lines at 470, 500: 60 bytes each"},
    {.name = "representative", .x = 1000, .y = 540, .face = Face::G, .size = 8, .format = "title name"},
    {.name = "officeName", .x = 520, .y = 770, .fit = &kOwnFit9,
     .format = "from 81 bytes full-width on two lines at 745, 785: 70 bytes each"},
    {.name = "officeAddress", .x = 520, .y = 860, .fit = &kOwnFit9,
     .format = "from 81 bytes full-width on two lines at 860, 900: 80 bytes each"},
    {.name = "officeTel", .x = 720, .y = 955, .face = Face::P, .size = 9, .format = "full-width"},
    {.name = "officeNo", .x = 520, .y = 1030, .face = Face::G, .size = 12, .format = "ten boxes 80 apart"},
    {.name = "result", .x = 810, .y = 1210,
     .format = "a ring around 該当なし (810, 1210)-(1080, 1330) or 該当あり (1260, 1210)-(1540, 1330)"},
    {.name = "allMonths", .x = 230, .y = 1520, .face = Face::G, .size = 9, .format = "ggee年mm月, 240 apart"},
    {.name = "allPlans", .x = 300, .y = 1580, .face = Face::G, .size = 11, .format = "count 件, 240 apart, sum at 1800"},
    // The blocks, for the first one.
    {.name = "months", .x = 620, .y = 215, .face = Face::G, .size = 9, .format = "ee年mm月, 150 apart"},
    {.name = "plans", .x = 640, .y = 310, .face = Face::G, .size = 12,
     .format = "counts at 640, 790, 940, 1090, 1230, 1390, sum at 1570"},
    {.name = "top", .x = 640, .y = 430, .face = Face::G, .size = 12, .format = "counts 150 apart, sum at 1570"},
    {.name = "ratio", .x = 1760, .y = 390, .face = Face::P, .size = 12, .format = "share cut to 2 decimals, width 6"},
    {.name = "topName", .x = 620, .y = 600, .fit = &kCut46, .format = "full-width, 46 bytes"},
    {.name = "topRep", .x = 1500, .y = 600, .fit = &kCut30, .format = "full-width, 30 bytes"},
    {.name = "topAddress", .x = 620, .y = 660, .fit = &kCut90, .format = "full-width, 90 bytes"},
    {.name = "office1", .x = 620, .y = 720, .fit = &kCut90, .format = "full-width, 90 bytes"},
    {.name = "officeAddress1", .x = 620, .y = 780, .fit = &kCut90, .format = "full-width, 90 bytes"},
};

// The fifth month of (A) stands 10 left of the rest of its column, as on
// the printed form.
const JudgedBlocks kJudgedBlocks{
    .dy = {0, kBlockStep, 2 * kBlockStep},
    .fields = kFields,
    .monthPattern = "ee\"年\"mm\"月\"",
    .monthStep = 150,
    .plansXs = {640, 790, 940, 1090, 1230, 1390},
    .topXs = EvenSlots(640, 150),
    .totalX = 1570,
    .unit = {},
};

// Draws only what is the same for every office. The order matters because the boxes are white:
// each frame comes first, then its dividers and captions, and a frame drawn later would cover
// them.
void DrawLayout33_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kOfficeFrame);
  // Nine dotted dividers, 580 to 1220, cut the cell from 500 to 1300 into ten boxes of 80, the
  // spacing of the officeNo digits. The solid rule at 1300 in kOfficeFrameTail closes the tenth
  // box.
  for (int x = 580; x <= 1220; x += 80) page.Line(x, 1000, x, 1100, 2, 2);
  page.Draw(kOfficeFrameTail);
  page.Draw(kOfficeCaptions);

  page.Draw(kPlansFrame);
  // Six rules from 440 to 1640 close the six month columns, the first of which starts at the box
  // edge at 200. What remains up to 1950 holds the sum. The step of 240 must equal the one given
  // to PutAllPlans.
  page.VerticalRun(440, 240, 6, 1500, 1630);
  page.Draw(kPlansCaptions);

  // A block is 480 high, so the offset of 490 leaves a gap of 10. The nine rules run from 460 to
  // 1740, where the inner row rules end.
  for (int o : {0, 490}) {
    page.Draw(kAreaFrame, 0, o);
    page.VerticalRun(460, 160, 9, 1750 + o, 2230 + o);
  }
  page.Draw(kGrandTotal);
  page.Draw(kAreaHead);
  // Six rows 60 apart take a blank month each. The eight units at 570 to 1690 fall in seven area
  // columns and the 計 column. The 合計 column spans all rows and gets its single 人 from kAreaTail.
  for (int o : {0, 490}) {
    for (int y = 1890; y <= 2190; y += 60) page.Text(410, y + o, "月", Face::P, 9);
    for (int y = 1890; y <= 2190; y += 60)
      for (int x = 570; x <= 1690; x += 160) page.Text(x, y + o, "人", Face::P, 9);
  }
  page.Draw(kAreaTail);
}

void DrawLayout33_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  33-2 岡山県  ");
  for (std::size_t s = 0; s < 3; ++s) {
    const int o = kBlockStep * static_cast<int>(s);
    const JudgedBlockTexts& b = kBlocks[s];
    page.Text(220, 150 + o, b.heading, Face::P, 12);
    page.Draw(kCountFrame, 0, o);
    // Seven rules from 600 to 1500 bound the six months. The sum column is 200 wide instead of
    // 150, so its right edge at 1700 needs a line of its own. Beyond it the share cell spans both
    // count rows.
    page.VerticalRun(600, 150, 7, 200 + o, 500 + o);
    page.Line(1700, 200 + o, 1700, 500 + o);
    page.Draw(kCountCaptions, 0, o);
    page.Text(220, 290 + o, b.plans, Face::P, 9);
    page.Draw(kCountCaptions2, 0, o);
    page.Text(1510, 270 + o, b.a, Face::G, 9);
    page.Text(1510, 390 + o, b.b, Face::G, 9);
    page.Text(1725, 270 + o, b.ratio, Face::G, 9);
    page.Text(1900, 400 + o, "％", Face::G, 9);
    page.Draw(kCorpFrame, 0, o);
  }
}

}  // namespace

// Each page's layout is drawn before its values, since a white box drawn afterwards would hide
// them. NewPage must come between the last value of page 1 and the layout of page 2.
void PrintCheckSheet33(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout33_1(page);
  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  PutOwnTexts(page, d, kFields, {kCorpAddressLines, kCorpNameLines, kOfficeNameLines, kOfficeAddressLines});
  PutOfficeTelAndNumber(page, d, kFields);
  PutAllPlans(page, d, kFields, 240, 1800, "ggee\"年\"mm\"月\"");
  PutResultRing(page, d, Ring{810, 1210, 1080, 1330}, Ring{1260, 1210, 1540, 1330});

  page.NewPage();
  DrawLayout33_2(page);
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kJudgedBlocks.dy[s];
    PutBlockFigures(page, d, kJudgedBlocks, s);
    // One office is asked for because the block has room for one, so only offices[0] may be read
    // below. BlockTag adds the block index, as the same field name is put once for each service.
    const BlockCorporation c = BlockCorporationOf(d, s, 1);
    page.Put(kFields, "topName", c.name, 0, dy, BlockTag("topName", s));
    page.Put(kFields, "topRep", c.representative, 0, dy, BlockTag("topRep", s));
    page.Put(kFields, "topAddress", c.address, 0, dy, BlockTag("topAddress", s));
    page.Put(kFields, "office1", c.offices[0], 0, dy, BlockTag("office1", s));
    page.Put(kFields, "officeAddress1", c.firstOfficeAddress, 0, dy, BlockTag("officeAddress1", s));
  }
}

}  // namespace morivo::layouts
