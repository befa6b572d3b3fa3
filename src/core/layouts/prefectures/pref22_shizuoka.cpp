// The forms of Shizuoka: the notification 22-1, one page of the
// period-and-blocks design with the service blocks 450 apart, each service
// by its two totals alone (no month values), offices as "name(number)" and
// one verdict for the office, circled before the service totals. Its own
// telephone prints as stored. "…９０％を超え場合に…" stands as the printed
// form has it.
#include "core/layouts/families/period_blocks_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// Describes one page as data, fixed rules and captions, places for the values and a set of
// options, and hands it all to the shared period-blocks printer in one call. The block tables hold
// the coordinates of the 訪問介護 block alone; the pitch of 450 places the other services. Fields are
// tied together by name, so the item lists and the two-line places must spell each name as the
// field table does.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2870, "Morivo Care  22-1 静岡県  ", Face::P, 8),
    T(450, 140, "特定事業所集中減算に関する届出書  （   提出用    兼    保存用   ）", Face::P, 12),
    T(200, 250, "静岡県知事 殿", Face::G, 10),
    T(950, 300, "届出者", Face::P, 8),
    T(1100, 300, "所在地", Face::P, 8),
    T(1100, 340, "名  称", Face::P, 8),
    T(1100, 380, "代表者の職・名", Face::P, 8),
    T(1900, 380, "印", Face::G, 8),
    T(200, 450, "特定事業所集中減算に係る計算結果は、以下のとおりです。", Face::P, 9),
    // The own office, and the office's verdict under it.
    W(200, 500, 1950, 990),
    F(300, 550, 1950, 645),
    F(300, 790, 1950, 840),
    L(200, 890, 1950, 890),
    L(300, 500, 300, 890),
    L(580, 500, 580, 990),
    L(1200, 790, 1200, 890),
    L(1360, 790, 1360, 890),
    T(230, 650, "事", Face::G, 10),
    T(230, 700, "業", Face::G, 10),
    T(230, 750, "所", Face::G, 10),
    T(380, 510, "フリガナ", Face::G, 9),
    T(380, 580, "名    称", Face::G, 9),
    T(330, 700, "事業所の所在地", Face::P, 9),
    T(330, 800, "事業所電話番号", Face::P, 9),
    T(360, 850, "事業所番号", Face::G, 9),
    T(1220, 800, "FAX番号", Face::P, 9),
    T(1220, 850, "担当者名", Face::P, 9),
    T(280, 900, "特", Face::P, 9),
    T(327, 900, "定", Face::P, 9),
    T(374, 900, "事", Face::P, 9),
    T(421, 900, "業", Face::P, 9),
    T(468, 900, "所", Face::P, 9),
    T(280, 940, "集  中  減  算", Face::G, 9),
    T(600, 920, "（", Face::G, 12),
    T(680, 920, "該当する", Face::P, 12),
    T(900, 920, "・", Face::G, 12),
    T(980, 920, "該当しない", Face::P, 12),
    T(1230, 920, "）", Face::G, 12),
    T(1300, 900, "※", Face::P, 7),
    T(1330, 900, "下記算定結果のいずれかで９０％を超え、", Face::P, 7),
    T(1330, 927, "かつ、正当な理由が無い場合には、", Face::P, 7),
    T(1330, 954, "特定事業所集中減算の対象となります。", Face::P, 7),
    // The period, its month header split into a 前期 and a 後期 row.
    F(200, 1028, 1900, 1180),
    L(200, 1130, 1900, 1130),
    L(1050, 1080, 1750, 1080),
    L(1050, 1030, 1050, 1130),
    L(1150, 1030, 1150, 1180),
    L(1250, 1030, 1250, 1180),
    L(1350, 1030, 1350, 1180),
    L(1450, 1030, 1450, 1180),
    L(1550, 1030, 1550, 1180),
    L(1650, 1030, 1650, 1180),
    L(1750, 1030, 1750, 1180),
    T(210, 1060, "判定期間", Face::P, 9),
    T(1800, 1060, "計", Face::P, 9),
};

constexpr sheet::StaticRecord kPeriodTail[] = {
    T(210, 1140, "①居宅サービス計画の総数", Face::P, 9),
};

// The 訪問介護 block; the others lie 450 and 900 lower.
constexpr sheet::StaticRecord kBlockFrame[] = {
    L(300, 1200, 300, 1650),
    L(300, 1250, 1900, 1250),
    L(300, 1300, 1900, 1300),
    L(300, 1350, 1900, 1350),
    L(300, 1400, 1900, 1400),
    L(300, 1450, 1900, 1450),
    L(300, 1500, 1900, 1500),
    L(300, 1550, 1900, 1550),
    L(700, 1300, 700, 1500),
    // The total cells with their letters, and the ratio cell.
    L(1750, 1200, 1950, 1200, 4),
    L(1750, 1249, 1950, 1249, 4),
    L(1750, 1298, 1950, 1298, 4),
    L(1750, 1200, 1750, 1300, 4),
    L(1898, 1200, 1898, 1300, 4),
    L(1950, 1200, 1950, 1298, 4),
    L(1750, 1500, 1900, 1500, 4),
    L(1750, 1548, 1900, 1548, 4),
    L(1750, 1500, 1750, 1550, 4),
    L(1900, 1500, 1900, 1550, 4),
};

// The numbered braces mark text that differs from service to service: the first row's caption, the
// two narrow cells right of the totals and the share row's caption. The two office rows belong to
// office1 and office2 in kCorpItems.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(310, 1210, "{0}", Face::P, 9),
    T(310, 1260, "③紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9),
    T(1910, 1210, "{1}", Face::P, 9),
    T(1910, 1260, "{2}", Face::P, 9),
    T(310, 1310, "紹介率最高法人の名称", Face::P, 9),
    T(467, 1360, "法人の住所", Face::P, 9),
    T(310, 1410, "    事業所名１（事業所番号）", Face::P, 9),
    T(310, 1460, "    事業所名２（事業所番号）", Face::P, 9),
    T(310, 1510, "{3}", Face::P, 9),
    T(1550, 1510, "単位：％", Face::P, 9),
    T(310, 1580, "⑤９０％を超えている場合で、正当な理由がある場合は、別紙理由書を添付すること。", Face::P, 9),
};

// Marks at 220 and texts at 290 pair up by their y. The line at 2810 has no mark because it goes
// on from ※６ at 2775.
constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2600, "※１", Face::P, 8),
    T(220, 2635, "※２", Face::P, 8),
    T(220, 2670, "※３", Face::P, 8),
    T(220, 2705, "※４", Face::P, 8),
    T(220, 2740, "※５", Face::P, 8),
    T(220, 2775, "※６", Face::P, 8),
    T(290, 2600, "この書類はすべての居宅介護支援事業所ごとに作成し、２年間保存する必要があります。", Face::P, 8),
    T(290, 2635, "３つのサービスのいずれかについて９０％を超え場合に、所在地を所轄する県健康福祉センターに提出します。",
      Face::P, 8),
    T(290, 2670, "提出期限（前期は９月１５日、後期は３月１５日）厳守でお願いします。", Face::P, 8),
    T(290, 2705, "紹介率最高法人の事業所が３つ以上あり、欄が不足する場合には、適宜一覧表を追加して作成してください。",
      Face::P, 8),
    T(290, 2740, "経過的要介護者は件数に含め、介護予防給付者は件数に含めないでください。", Face::P, 8),
    T(290, 2775, "９０％を超えたことについて正当な理由があると考える場合には、理由書を添付してください。", Face::P, 8),
    T(290, 2810, "（予め様式例に示した以外の理由があるとする場合には、任意の様式により理由書を提出してください。）",
      Face::P, 8),
};

// The pitch of 450 stands here twice and once more in the options of PrintCheckSheet22; the three
// must stay equal, or values would leave their blocks. It is also the height of a block, whose
// frame runs from 1200 to 1650.
const PeriodBlocksDesign kDesign = {
    .head = kHead,
    .halfX = 1070,
    .firstY = 1040,
    .secondY = 1090,
    .firstMonthX = MonthColumns(1170),
    .secondMonthX = MonthColumns(1170),
    .periodTail = kPeriodTail,
    .blockPitch = 450,
    .blockBox = F(200, 1198, 1900, 1650),
    .blockFrame = kBlockFrame,
    .blockCaptions = kBlockCaptions,
    .services = LetteredServices(1250, 450),
    .nameX = 230,
    .nameSize = 10,
    .notes = kNotes,
};

// The own corporation steps down to 7 points; its address goes onto two
// lines from 61 bytes, its name keeps the first 60 bytes (the room there
// is). Office lines shrink on the name alone and are never cut.
const sheet::FitSteps kCorpAddressFit = {{45, 8, 0}, {0, 7, 2}};
// A step covers lengths below its first number, and 0 takes the rest. A name of 50 bytes prints
// whole at 7 points, one unit lower; one of 70 reaches the last step and is cut to 60. Both small
// steps replace the field's face G with P.
const sheet::FitSteps kCorpNameFit = {{45, 8, 0}, {61, 7, 1, 0, Face::P}, {0, 7, 1, 60, Face::P}};
const sheet::FitSteps kTopCorpFit = {{65, 10, 0}, {0, 8, 1}};
// The bracketed number is not measured, so the printed line is longer than the length that chose
// its size. A name of 54 bytes gets 10 points, one of 55 gets 8, and one of 65 gets 6, three units
// lower.
const sheet::FitSteps kOfficeFit = {{55, 10, 0}, {65, 8, 1}, {0, 6, 3}};

// The split starts one byte past the first line's room, so a value that fits stays whole: an
// office name of 80 bytes prints at 580, one of 81 at 570 and 610. Corporation addresses of 45 to
// 60 bytes still take the single 7 point line of kCorpAddressFit.
constexpr TwoLinePlace kTwoLines[] = {
    {"corpAddress", 61, 60, 280, 310, 7, 7},
    {"officeName", 81, 80, 570, 610, 9, 9},
    {"officeAddress", 81, 80, 700, 740, 9, 9},
};

// From plans on, the y values are those of the first block: the ratio at 1510 comes to 1960 and
// 2410 for the other services.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1500, .y = 200, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1300, .y = 300, .fit = &kCorpAddressFit, .format = "two 7 pt lines from 61 bytes"},
    {.name = "corpName", .x = 1300, .y = 340, .face = Face::G, .fit = &kCorpNameFit},
    {.name = "representative", .x = 1320, .y = 380, .face = Face::G, .size = 8, .format = "title name"},
    {.name = "officeName", .x = 600, .y = 580, .face = Face::G, .size = 9, .format = "two 9 pt lines from 81 bytes"},
    {.name = "officeAddress", .x = 600, .y = 700, .size = 9, .format = "two 9 pt lines from 81 bytes"},
    {.name = "officeTel", .x = 600, .y = 800, .size = 9, .format = "as stored"},
    {.name = "officeNo", .x = 600, .y = 850, .face = Face::G, .size = 9, .format = "full-width"},
    {.name = "manager", .x = 1380, .y = 850, .face = Face::G, .size = 9},
    {.name = "fiscalYear", .x = 400, .y = 1060, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 620, .y = 1060, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = 1180, .y = 1140, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1800"},
    {.name = "plans", .x = 1800, .y = 1210, .face = Face::G, .size = 10, .format = "total alone"},
    {.name = "top", .x = 1800, .y = 1260, .face = Face::G, .size = 10, .format = "total alone"},
    {.name = "ratio", .x = 1800, .y = 1510, .size = 10, .format = "share, 2 decimals, half up, width 6"},
    {.name = "topName", .x = 720, .y = 1310, .fit = &kTopCorpFit},
    {.name = "topAddress", .x = 720, .y = 1360, .fit = &kTopCorpFit},
    {.name = "office1", .x = 720, .y = 1410, .fit = &kOfficeFit, .format = "name(number), fitted on the name"},
    {.name = "office2", .x = 720, .y = 1460, .fit = &kOfficeFit, .format = "name(number), fitted on the name"},
};

// Printed once for the page, while kCorpItems repeats for each service. The counts and the ratio
// are in neither list, since they are computed and not copied from a text.
constexpr const char* kOwnItems[] = {"reportDate", "corpAddress", "corpName", "representative",
                                     "officeName", "officeAddress", "officeTel", "officeNo",
                                     "manager",    "fiscalYear",  "halfYear"};
constexpr const char* kCorpItems[] = {"topName", "topAddress", "office1", "office2"};

// Fills the record by position, so the values must keep the member order of StaticRecord. The
// coordinates are two opposite corners of the oval; the text stays empty.
constexpr sheet::StaticRecord Ellipse(int x1, int y1, int x2, int y2) {
  return {sheet::StaticRecord::Kind::Circle, x1, y1, x2, y2, 2, Face::P, 0, "", 0};
}

}  // namespace

void PrintCheckSheet22(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  // The ovals enclose 該当する and 該当しない in kHead and have to move with them. The strike stays inside
  // the month cells, at 1050 in the upper row or 1100 in the lower. The share rounds half up, so 8
  // of 9 plans give 88.89.
  PrintPeriodBlocksSheet(kDesign,
                         {.fields = kFields,
                          .twoLines = kTwoLines,
                          .ownItems = kOwnItems,
                          .corpItems = kCorpItems,
                          .blockPitch = 450,
                          .totalX = 1800,
                          .ratio = sheet::kRound2W6,
                          .strikeX1 = 1060,
                          .strikeX2 = 1740,
                          .strikeFirstHalfY = 1050,
                          .strikeSecondHalfY = 1100,
                          .strikeWidth = 1,
                          .telAsStored = true,
                          .serviceMonths = false,
                          .officeLines = true,
                          .officeVerdict = true,
                          .over = Ellipse(650, 900, 870, 980),
                          .notOver = Ellipse(950, 900, 1190, 980)},
                         d, writer);
}

}  // namespace morivo::layouts
