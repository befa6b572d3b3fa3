// The forms of Kochi: the notification 39-1, one page of the period-and-blocks
// design with white boxes (each hides what lay inside it, so the records keep
// their order) and the service blocks 600 apart, each with its own month
// header and a 超える/超えない circle of its own; no all-plans row. The half
// year is named in a sentence, no month row is struck. Top offices print by
// name alone. "５年間保管" stands as the printed form has it.
#include "core/layouts/families/period_blocks_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// Page-level records, drawn once and not moved with the blocks. The edges at 600 and 1600 and the
// nine short dividers between them make ten cells 100 wide; officeNo starts at 630, 30 inside the
// first, so cells and digits have to move together. The left column is written as eight single
// characters 40 apart, from 460 to 740.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2870, "Morivo Care  39-1 高知県  ", Face::P, 8),
    T(720, 100, "特定事業所集中減算に関する届出書", Face::P, 10),
    T(220, 180, "高知県知事 殿", Face::G, 10),
    T(900, 240, "届出者", Face::G, 9),
    // The office; ten cells for its number.
    W(200, 450, 302, 790, 4),
    W(300, 450, 1600, 502, 4),
    W(300, 500, 1900, 790, 4),
    L(300, 550, 1900, 550),
    L(300, 600, 1900, 600),
    L(300, 740, 1900, 740),
    L(600, 450, 600, 800),
    L(700, 450, 700, 500),
    L(800, 450, 800, 500),
    L(900, 450, 900, 500),
    L(1000, 450, 1000, 500),
    L(1100, 450, 1100, 500),
    L(1200, 450, 1200, 500),
    L(1300, 450, 1300, 500),
    L(1400, 450, 1400, 500),
    L(1500, 450, 1500, 500),
    L(1100, 740, 1100, 790),
    L(1270, 740, 1270, 790),
    T(230, 460, "提", Face::P, 9),
    T(230, 500, "出", Face::P, 9),
    T(230, 540, "を", Face::P, 9),
    T(230, 580, "す", Face::P, 9),
    T(230, 620, "る", Face::P, 9),
    T(230, 660, "事", Face::P, 9),
    T(230, 700, "業", Face::P, 9),
    T(230, 740, "所", Face::P, 9),
    T(320, 460, "事業所番号", Face::P, 9),
    T(320, 510, "フリガナ", Face::G, 9),
    T(320, 560, "名    称", Face::G, 9),
    T(320, 660, "事業所の所在地", Face::P, 9),
    T(320, 750, "電話番号", Face::G, 9),
    T(1120, 750, "ＦＡＸ番号", Face::P, 9),
    T(220, 800, "事業所ごとに作成してください。", Face::G, 9),
};

// The 訪問介護 block; the others lie 600 and 1200 lower.
constexpr sheet::StaticRecord kBlockFrame[] = {
    L(450, 870, 450, 1090),
    L(950, 870, 950, 1090),
    L(450, 914, 1900, 914),
    L(450, 958, 1900, 958),
    L(450, 1002, 1900, 1002),
    L(950, 1046, 1900, 1046),
    L(200, 1090, 1900, 1090),
    L(1050, 1134, 1750, 1134),
    L(200, 1178, 1900, 1178),
    L(200, 1222, 1900, 1222),
    L(200, 1266, 1900, 1266),
    L(1050, 1090, 1050, 1178),
    L(1150, 1090, 1150, 1266),
    L(1250, 1090, 1250, 1266),
    L(1350, 1090, 1350, 1266),
    L(1450, 1090, 1450, 1266),
    L(1550, 1090, 1550, 1266),
    L(1650, 1090, 1650, 1266),
    L(1750, 1090, 1750, 1266),
    // The total cells with their letters, and the share cell.
    L(1750, 1178, 1900, 1178, 4),
    L(1750, 1222, 1900, 1222, 4),
    L(1750, 1266, 1900, 1266, 4),
    L(1750, 1310, 1900, 1310, 4),
    L(1350, 1310, 1900, 1310),
    L(1750, 1178, 1750, 1310, 4),
    L(1900, 1178, 1900, 1310, 4),
    L(1350, 1266, 1350, 1310),
};

// Captions of the first block. {0} to {4} take the five texts of a kDesign.services entry in their
// order: service name, plans caption, the letters of the two totals, share formula. For the first
// service {2} becomes ａ and {3} ｂ, the same letters its formula divides. kMonthsMark keeps the
// month header's place in the record order; the header's coordinates are in kDesign, so its 0, 0
// is no position.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(210, 970, "{0}", Face::P, 9),
    T(460, 880, "最も紹介件数の多い法人名", Face::P, 9),
    T(460, 924, "上記法人の主たる事業所の所在地", Face::P, 9),
    T(460, 968, "法人代表者名", Face::P, 9),
    T(460, 1034, "事業所名", Face::P, 9),
    T(220, 1122, "判定： ９０パーセントを", Face::P, 9),
    T(580, 1122, "超える ", Face::P, 9),
    T(750, 1122, "・", Face::P, 9),
    T(850, 1122, "超えない", Face::P, 9),
    T(1800, 1122, "計", Face::P, 9),
    T(0, 0, kMonthsMark, Face::G, 9),
    T(220, 1188, "{1}", Face::P, 9),
    T(220, 1232, "うち、最も紹介件数の多い法人を位置付けた計画数", Face::P, 9),
    T(220, 1276, "９０％を超えている場合の理由", Face::P, 9),
    T(1910, 1188, "{2}", Face::P, 9),
    T(1910, 1232, "{3}", Face::P, 9),
    T(1370, 1276, "{4}", Face::P, 9),
};

// Printed once, under the third block, whose box ends at 1450 + 1200 = 2650. The line at 2740 has
// no mark because it continues ※１.
constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2700, "※１ ", Face::P, 8),
    T(220, 2780, "※２ ", Face::P, 8),
    T(220, 2820, "※３ ", Face::P, 8),
    T(290, 2700, "いずれかのサービスの割合が９０％を超えているときは、届出を高知県に提出してください。", Face::P, 8),
    T(290, 2740, "また、９０％を超えていない場合でも、５年間保管してください。", Face::P, 8),
    T(290, 2780, "届出書の提出期限：前期は９月１５日、後期は３月１５日とします。", Face::P, 8),
    T(290, 2820, "記載された理由が「正当な理由」に該当するかどうかは、高知県が判断します。", Face::P, 8),
};

// The month header's rows follow the frame: firstY 1100 and secondY 1144 lie 10 below the lines at
// 1090 and 1134, and the columns start at 1170, 20 right of the line at 1150, where the counts
// start too. With a pitch of 600 the box of 870 to 1450 comes again at 1470 to 2050 and 2070 to
// 2650, which leaves 20 between blocks.
const PeriodBlocksDesign kDesign = {
    .head = kHead,
    .halfX = 1070,
    .firstY = 1100,
    .secondY = 1144,
    .firstMonthX = MonthColumns(1170),
    .secondMonthX = MonthColumns(1170),
    .blockPitch = 600,
    .blockBox = W(200, 870, 1900, 1450, 3),
    .blockFrame = kBlockFrame,
    .blockCaptions = kBlockCaptions,
    .services = {{
        {{"１．訪問介護", "訪問介護を位置付けた居宅サービス計画（総数）", "ａ", "ｂ", "紹介率（ｂ／ａ×１００）  ％"}},
        {{"２．通所介護", "通所介護を位置付けた居宅サービス計画（総数）", "ｃ", "ｄ", "紹介率（ｄ／ｃ×１００）  ％"}},
        {{"３．福祉用具貸与", "福祉用具貸与を位置付けた居宅サービス計画（総数）", "ｅ", "ｆ",
          "紹介率（ｆ／ｅ×１００）  ％"}},
    }},
    .notes = kNotes,
};

// The own addresses and the corporation name go onto two lines at their
// last step (what follows the second line is dropped); everything else
// steps down and is cut.
const sheet::FitSteps kOfficeNameFit = {{77, 9, 0}, {87, 8, 2, 0, Face::P}, {0, 8, 2, 86, Face::P}};
// No cut in the last step: it serves 77 to 84 bytes, and from 85 the officeAddress entry of
// kTwoLines takes over.
const sheet::FitSteps kOfficeAddressFit = {{77, 9, 0}, {0, 8, 0}};
// Up to 56 bytes print at 9 pt, 57 to 62 at 8 pt, and from 63 the text is cut to its first 62
// bytes.
const sheet::FitSteps kTopFit = {{57, 9, 0}, {63, 8, 0}, {0, 8, 0, 62}};

// Each entry gives the field, the length from which it splits, the bytes of the first line, the
// two y positions, the sizes and the bytes of the second line. A corporation address of 60 bytes
// stays on its field's y of 240; one of 61 goes to 220 and 250, 60 bytes on the first line and 1
// on the second. The names have to match kFields.
constexpr TwoLinePlace kTwoLines[] = {
    {"corpAddress", 61, 60, 220, 250, 8, 8, 60},
    {"corpName", 61, 60, 290, 320, 8, 8, 60},
    {"officeAddress", 85, 84, 650, 690, 8, 8, 84},
};

// These print among the values, at the places fixed1 and fixed2 hold in kOwnItems, and not with
// kHead. The seal mark shares y 350 with the representative it belongs to.
constexpr sheet::StaticRecord kFixedTexts[] = {
    T(1600, 60, "（ 提出用 兼 保存用 ）", Face::G, 8),
    T(1850, 350, "印", Face::G, 8),
};

// Positions of the variable items. From plans down they are given for the first block and move
// down by the pitch: the ratio at 1274 comes again at 1874 and 2474. The three figure rows lie 8
// below the frame lines at 1178, 1222 and 1266, so a change to the frame needs the same change
// here. Format texts such as "as stored" are descriptions in words, not patterns.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1650, .y = 110, .face = Face::G, .size = 9, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1050, .y = 240, .size = 8, .format = "two 8 pt lines of 60 bytes from 61 bytes"},
    {.name = "corpName", .x = 1050, .y = 300, .face = Face::G, .size = 8,
     .format = "two 8 pt lines of 60 bytes from 61 bytes"},
    {.name = "representative", .x = 1050, .y = 350, .face = Face::G, .size = 8, .format = "title name"},
    {.name = "officeNo", .x = 630, .y = 460, .face = Face::G, .size = 10, .format = "a full-width digit a box"},
    {.name = "officeName", .x = 620, .y = 560, .face = Face::G, .fit = &kOfficeNameFit},
    {.name = "officeAddress", .x = 620, .y = 660, .fit = &kOfficeAddressFit,
     .format = "two 8 pt lines of 84 bytes from 85 bytes"},
    {.name = "officeTel", .x = 620, .y = 750, .size = 9, .format = "as stored"},
    {.name = "periodSentence", .x = 250, .y = 400, .size = 9, .format = "fiscal year, the half, the sentence"},
    {.name = "plans", .x = 1170, .y = 1186, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "top", .x = 1170, .y = 1230, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "ratio", .x = 1800, .y = 1274, .size = 10, .format = "share, 2 decimals, half up, width 6"},
    {.name = "topName", .x = 970, .y = 880, .fit = &kTopFit},
    {.name = "topAddress", .x = 970, .y = 924, .fit = &kTopFit},
    {.name = "topRep", .x = 970, .y = 968, .size = 9},
    {.name = "office1", .x = 970, .y = 1012, .fit = &kTopFit, .format = "office name alone"},
    {.name = "office2", .x = 970, .y = 1056, .fit = &kTopFit, .format = "office name alone"},
};

// The print order of the page's own items. Apart from fixed1 and fixed2, which stand for
// kFixedTexts, each name has to be spelled as in kFields.
constexpr const char* kOwnItems[] = {"fixed1",    "reportDate", "corpAddress",   "corpName",
                                     "representative", "fixed2", "officeNo",    "officeName",
                                     "officeAddress",  "officeTel", "periodSentence"};
// Printed for each service block, in this order; topName at 880 moves to 1480 and 2080.
constexpr const char* kCorpItems[] = {"topName", "topAddress", "topRep", "office1", "office2"};

// A circle given by the corners of the box around it. The text members stay blank, since a circle
// carries no text.
constexpr sheet::StaticRecord Ellipse(int x1, int y1, int x2, int y2) {
  return {sheet::StaticRecord::Kind::Circle, x1, y1, x2, y2, 2, Face::P, 0, "", 0};
}

}  // namespace

// Hands the static design and the rules for the values to the shared period-and-blocks printer.
// The pitch is given twice, in kDesign for the frames and here for the values, and both have to
// stay 600 or the figures leave their boxes. The two ellipses are placed around 超える at 580 and
// 超えない at 850 in the first block; with a verdict per service they move by the pitch as well. The
// share is rounded half up to two decimals: 11 of 12 plans gives 91.67.
void PrintCheckSheet39(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  PrintPeriodBlocksSheet(kDesign,
                         {.fields = kFields,
                          .twoLines = kTwoLines,
                          .ownItems = kOwnItems,
                          .corpItems = kCorpItems,
                          .blockPitch = 600,
                          .totalX = 1820,
                          .ratio = sheet::kRound2W6,
                          .officeNoBoxes = true,
                          .officeNoStyle = "",
                          .telAsStored = true,
                          .over = Ellipse(560, 1105, 680, 1170),
                          .notOver = Ellipse(830, 1105, 980, 1170),
                          .serviceVerdicts = true,
                          .allPlansRow = false,
                          .sentenceTail = "における特定事業所集中減算に係る算定結果は以下のとおりとなりましたので報告します。",
                          .fixedTexts = kFixedTexts},
                         d, writer);
}

}  // namespace morivo::layouts
