// The forms of Toyama: the report 16-1, one page of the period-and-blocks
// design with outline boxes only, the service blocks 580 apart, the ratio to
// one decimal and the office names of the top corporation side by side.
// (Its attachment and tie sheets are rows of the attachment family.)
#include "core/layouts/families/period_blocks_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// Describes one printed page through constant tables and leaves the drawing to the shared
// PrintPeriodBlocksSheet. kDesign gathers the fixed ink, from this heading table down to the
// notes, while kFields, the fitting steps and kTwoLines place the variable texts over it.
// PrintCheckSheet16 hands both sets over with the sheet data and the writer, and no state is kept
// between calls. Fixed and variable positions are tied by matching numbers alone, so a row moved
// in one set has to move in the other.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  16-1 富山県  ", Face::P, 8),
    T(500, 130, "居宅介護支援における特定事業所集中減算報告書 ", Face::P, 13),
    T(230, 230, "富山県知事 殿", Face::G, 10),
    // The own office.
    F(200, 450, 2000, 670, 4),
    F(200, 505, 2000, 560),
    L(200, 615, 2000, 615),
    L(530, 450, 530, 670),
    L(1250, 450, 1250, 615),
    L(1450, 450, 1450, 615),
    T(1050, 330, "届出者", Face::G, 7),
    T(1160, 260, "法人所在地", Face::P, 7),
    T(1160, 320, "法人の名称", Face::P, 7),
    T(1125, 380, "代表者職・氏名", Face::P, 7),
    T(210, 460, "事業所の名称", Face::P, 9),
    T(1270, 460, "事業所番号", Face::P, 9),
    T(210, 515, "事業所の所在地", Face::P, 9),
    T(210, 570, "事業所の管理者名", Face::G, 9),
    T(210, 625, "通常の事業の実施地域", Face::P, 9),
    T(1270, 515, "電話番号", Face::G, 9),
    T(1270, 570, "FAX番号", Face::G, 9),
    // The period, its month header split into a 前期 and a 後期 row.
    F(200, 700, 2000, 842, 4),
    L(1060, 740, 1760, 740),
    L(200, 780, 2000, 780),
    L(200, 785, 2000, 785),
    L(470, 700, 470, 780),
    L(1060, 700, 1060, 780),
    L(1160, 700, 1160, 780),
    L(1260, 700, 1260, 780),
    L(1360, 700, 1360, 780),
    L(1460, 700, 1460, 780),
    L(1560, 700, 1560, 780),
    L(1660, 700, 1660, 780),
    L(1760, 700, 1760, 780),
    L(1160, 785, 1160, 840),
    L(1260, 785, 1260, 840),
    L(1360, 785, 1360, 840),
    L(1460, 785, 1460, 840),
    L(1560, 785, 1560, 840),
    L(1660, 785, 1660, 840),
    L(1760, 785, 1760, 840),
    T(260, 730, "判定期間", Face::P, 9),
    T(1870, 730, "計", Face::P, 9),
};

// Its y of 800 is also that of the allPlans field, which keeps the caption level with the counts
// between the rules at 785 and 840.
constexpr sheet::StaticRecord kPeriodTail[] = {
    T(230, 800, "居宅サービス計画の総数 （要介護１～５、経過的要介護含む）", Face::P, 9),
};

// The 訪問介護 block; the others lie 580 and 1160 lower.
constexpr sheet::StaticRecord kBlockFrame[] = {
    L(270, 840, 270, 1420),
    F(270, 950, 2000, 1230),
    L(370, 950, 370, 1420),
    L(550, 950, 550, 1230),
    L(270, 895, 2000, 895),
    L(1160, 840, 1160, 950),
    L(1260, 840, 1260, 950),
    L(1360, 840, 1360, 950),
    L(1460, 840, 1460, 950),
    L(1560, 840, 1560, 950),
    L(1660, 840, 1660, 950),
    L(1760, 840, 1760, 950),
    L(370, 1005, 2000, 1005),
    L(370, 1060, 2000, 1060),
    L(370, 1115, 2000, 1115),
    L(370, 1170, 2000, 1170),
    L(1275, 1115, 1275, 1170),
    L(1500, 1170, 1500, 1230),
    F(1505, 1174, 1995, 1225),
};

// The marks {0} to {3} stand for the four texts of a service in kDesign, in that order: for 訪問介護
// {1} is ①, {2} is ② and {3} the formula with both. Upright captions are set letter by letter:
// 紹介率最高法人 steps by 37 from 960 to 1182 and so stays in the cell from 950 to 1230.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(300, 855, "{0}", Face::P, 9),
    T(300, 910, "紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9),
    T(1770, 855, "{1}", Face::P, 9),
    T(1770, 910, "{2}", Face::P, 9),
    T(300, 960, "紹", Face::P, 9),
    T(300, 997, "介", Face::P, 9),
    T(300, 1034, "率", Face::P, 9),
    T(300, 1071, "最", Face::P, 9),
    T(300, 1108, "高", Face::P, 9),
    T(300, 1145, "法", Face::P, 9),
    T(300, 1182, "人", Face::P, 9),
    T(400, 965, "法人名", Face::P, 9),
    T(400, 1020, "所在地", Face::P, 9),
    T(400, 1075, "代表者名", Face::P, 9),
    T(400, 1130, "事業所名", Face::P, 9),
    T(400, 1185, "紹介率", Face::P, 9),
    T(565, 1130, "(1)", Face::G, 9),
    T(1290, 1130, "(2)", Face::G, 9),
    T(590, 1185, "{3}", Face::P, 9),
    T(1930, 1185, "％", Face::P, 9),
    T(380, 1240, "紹介率が９０％を超えたことについて、正当な理由がある場合は記入してください。", Face::P, 9),
    T(300, 1240, "正", Face::P, 9),
    T(300, 1274, "当", Face::P, 9),
    T(300, 1308, "な", Face::P, 9),
    T(300, 1342, "理", Face::P, 9),
    T(300, 1376, "由", Face::P, 9),
};

// The notes start 20 under the last block's bottom at 2580, so a larger block pitch would run into
// them.
constexpr sheet::StaticRecord kNotes[] = {
    T(270, 2600, "注１", Face::P, 8),
    T(270, 2630, "注２", Face::P, 8),
    T(270, 2660, "注３", Face::P, 8),
    T(270, 2690, "注４", Face::P, 8),
    T(340, 2600,
      "この書類は、すべての居宅介護支援事業所が事業所ごとに作成し、判定期間後の算定期間が完結してから２年間保存してください。",
      Face::P, 8),
    T(340, 2630, "この書類は、事業所実地指導の際に確認することがあります。", Face::P, 8),
    T(340, 2660, "欄内に書き切れない場合は、別の紙を利用して書き足してください。", Face::P, 8),
    T(340, 2690, "正当な理由がサービスの質が高い事業所の場合は、根拠となる書類を添付してください。", Face::P, 8),
};

// The blocks run 840 to 1420, 1420 to 2000 and 2000 to 2580, and the y of the service names grows
// by the same 580. The outline box reaches 1422, which would be 2582 for the third block;
// lastBlockBottom gives 2580 there. The four-character names carry 100 and the six-character one
// 60, which spans 300 either way (3 × 100, 5 × 60).
const PeriodBlocksDesign kDesign = {
    .head = kHead,
    .halfX = 1080,
    .firstY = 710,
    .secondY = 745,
    .firstMonthX = MonthColumns(1180),
    .secondMonthX = MonthColumns(1180),
    .periodTail = kPeriodTail,
    .blockPitch = 580,
    .blockBox = F(200, 840, 2000, 1422, 4),
    .lastBlockBottom = 2580,
    .blockFrame = kBlockFrame,
    .blockCaptions = kBlockCaptions,
    .services = {{
        {{"「訪問介護」を位置付けた居宅サービス計画数 ", "①", "②", "②÷①×１００ （小数点第２位以下四捨五入）"},
         "訪問介護", 970, 100},
        {{"「通所介護」を位置付けた居宅サービス計画数 ", "③", "④", "④÷③×１００ （小数点第２位以下四捨五入）"},
         "通所介護", 1550, 100},
        {{"「福祉用具貸与」を位置付けた居宅サービス計画数 ", "⑤", "⑥", "⑥÷⑤×１００ （小数点第２位以下四捨五入）"},
         "福祉用具貸与", 2130, 60},
    }},
    .nameX = 220,
    .nameSize = 10,
    .notes = kNotes,
};

// The own corporation's texts go onto two 7-point lines from 49 bytes, the
// own office's onto two 6-point lines from 47; the office names of the top
// corporation print whole up to 60 bytes, and past that only what the cell
// holds.
const sheet::FitSteps kOwnCorpFit = {{45, 9, 0}, {49, 8, 1}, {0, 7, 0}};
// A step holds below its first number, and 0 means no limit. A name of 42 bytes prints at 9 points
// in the field's Face::G, one of 43 to 46 at 8 points in Face::P, before kTwoLines takes over.
const sheet::FitSteps kOwnOfficeNameFit = {{43, 9, 0}, {0, 8, 0, 0, Face::P}};
const sheet::FitSteps kOwnOfficeAddressFit = {{43, 9, 0}, {0, 8, 0}};
// Both offices share one row split at 1275, hence the low limits: 34 bytes still print at 9
// points, 35 to 42 at 8 and 43 to 60 at 6.
const sheet::FitSteps kOfficeFit = {{35, 9, 0}, {43, 8, 2}, {61, 6, 3}, {0, 6, 3, 60}};

// The names must match those in kFields. The limit 49 is also where kOwnCorpFit reaches its
// 7-point step, so the two change together. The office lines lie around the one-line y, 457 and
// 482 for 475, to stay in the cell from 450 to 505.
constexpr TwoLinePlace kTwoLines[] = {
    {"corpAddress", 49, 60, 260, 288, 7, 7},
    {"corpName", 49, 60, 320, 348, 7, 7},
    {"officeName", 47, 60, 457, 482, 6, 6},
    {"officeAddress", 47, 60, 513, 538, 6, 6},
};

// Block fields carry their place in the 訪問介護 block; the other services follow by the block pitch,
// so plans at 855 belongs at 1435 and 2015 too. The names are plain text keys, repeated in the
// item lists and kTwoLines, and the compiler won't notice a mismatch.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 180, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1300, .y = 260, .fit = &kOwnCorpFit, .format = "two 7 pt lines from 49 bytes"},
    {.name = "corpName", .x = 1300, .y = 320, .fit = &kOwnCorpFit, .format = "two 7 pt lines from 49 bytes"},
    {.name = "representative", .x = 1300, .y = 380, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 1500, .y = 465, .face = Face::G, .size = 10, .format = "full-width"},
    {.name = "officeName", .x = 550, .y = 475, .face = Face::G, .fit = &kOwnOfficeNameFit,
     .format = "two 6 pt lines from 47 bytes"},
    {.name = "officeAddress", .x = 550, .y = 520, .fit = &kOwnOfficeAddressFit,
     .format = "two 6 pt lines from 47 bytes"},
    {.name = "manager", .x = 550, .y = 575, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 1500, .y = 520, .face = Face::P, .size = 9, .format = "full-width"},
    {.name = "fiscalYear", .x = 550, .y = 730, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 770, .y = 730, .face = Face::P, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = 1190, .y = 800, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1880"},
    {.name = "plans", .x = 1190, .y = 855, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1880"},
    {.name = "top", .x = 1190, .y = 910, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1880"},
    {.name = "ratio", .x = 1820, .y = 1185, .face = Face::P, .size = 10, .format = "share, 1 decimal, half up, width 6"},
    {.name = "topName", .x = 570, .y = 965, .face = Face::P, .size = 9},
    {.name = "topAddress", .x = 570, .y = 1020, .face = Face::P, .size = 9},
    {.name = "topRep", .x = 570, .y = 1075, .face = Face::P, .size = 9},
    {.name = "office1", .x = 620, .y = 1130, .fit = &kOfficeFit, .format = "office name alone"},
    {.name = "office2", .x = 1350, .y = 1130, .fit = &kOfficeFit, .format = "office name alone"},
};

constexpr const char* kOwnItems[] = {"reportDate", "corpAddress", "corpName",  "representative",
                                     "officeNo",   "officeName",  "officeAddress", "manager",
                                     "officeTel",  "fiscalYear",  "halfYear"};
// These belong to a block and not to the page, so their y moves with the pitch: topName goes from
// 965 to 1545 and 2125.
constexpr const char* kCorpItems[] = {"topName", "topAddress", "topRep", "office1", "office2"};

}  // namespace

void PrintCheckSheet16(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  // The pitch is given again for the variable texts and must equal the one in kDesign, or the
  // texts leave their cells from the second block on. The strike ends ten inside the rules at 1060
  // and 1760 and lies ten below the y of its half's row: 720 for 710, 755 for 745. With 11 plans
  // out of 12 the ratio is 91.7.
  PrintPeriodBlocksSheet(kDesign,
                         {.fields = kFields,
                          .twoLines = kTwoLines,
                          .ownItems = kOwnItems,
                          .corpItems = kCorpItems,
                          .blockPitch = 580,
                          .totalX = 1880,
                          .ratio = sheet::kRound1W6,
                          .strikeX1 = 1070,
                          .strikeX2 = 1750,
                          .strikeFirstHalfY = 720,
                          .strikeSecondHalfY = 755,
                          .strikeWidth = 1},
                         d, writer);
}

}  // namespace morivo::layouts
