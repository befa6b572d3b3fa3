// The forms of Ishikawa: the notification 17-1, one page of the
// period-and-blocks design with outline boxes only, the service blocks 500
// apart, the ratio to two decimals and the half year repeated under the
// title. "⑤紹介率が９０％を超えたいる理由。" and the dotted rule through the
// address cell stand as the printed form has them. (Its attachment and tie
// sheets are rows of the attachment family.)
#include "core/layouts/families/period_blocks_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// Builds its page from constant tables that the shared PrintPeriodBlocksSheet turns into print.
// The fixed rules and captions reach it through kDesign; the places, fitting steps and line splits
// of the variable texts go beside it in the call made by PrintCheckSheet17, together with the data
// and the writer. Captions and values meet on the page because their tables use the same y, not
// through any link in the code. The unnamed namespace lets the tables bear the same names as those
// of other forms without clashing.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  17-1 石川県  ", Face::P, 8),
    T(700, 150, "特定事業所集中減算に関する届出書 ", Face::P, 13),
    T(1600, 110, "（提出用兼保存用）", Face::G, 10),
    T(200, 300, "石川県知事 殿", Face::G, 10),
    T(1000, 350, "届出者", Face::G, 7),
    T(1100, 330, "法人所在地", Face::P, 8),
    T(1100, 380, "法人の名称", Face::P, 8),
    T(1100, 440, "代表者職・氏名", Face::P, 8),
    T(1900, 460, "印", Face::G, 8),
    T(210, 480, "特定事業所集中減算に係る算定結果は以下のとおりです。", Face::G, 9),
    // The own office.
    F(200, 550, 1950, 940),
    L(300, 550, 300, 940),
    F(300, 600, 1950, 650),
    F(300, 840, 1950, 890),
    L(550, 790, 1950, 790, 2, 2),
    L(550, 550, 550, 940),
    L(1200, 840, 1200, 940),
    L(1400, 840, 1400, 940),
    T(240, 680, "事", Face::P, 9),
    T(240, 720, "業", Face::P, 9),
    T(240, 760, "所", Face::P, 9),
    T(360, 560, "フリガナ", Face::G, 9),
    T(360, 610, "名    称", Face::G, 9),
    T(310, 730, "事業所の所在地", Face::P, 9),
    T(560, 660, "(郵便番号        －            ）", Face::G, 9),
    T(310, 850, "事業所電話番号", Face::G, 9),
    T(340, 900, "事業所番号", Face::P, 9),
    T(1250, 850, "FAX番号", Face::G, 9),
    T(1250, 900, "担当者名", Face::G, 9),
    // The period, its month header split into a 前期 and a 後期 row.
    F(200, 980, 1850, 1130),
    L(1050, 1030, 1750, 1030),
    L(200, 1080, 1850, 1080),
    L(1050, 980, 1050, 1080),
    L(1150, 980, 1150, 1130),
    L(1250, 980, 1250, 1130),
    L(1350, 980, 1350, 1130),
    L(1450, 980, 1450, 1130),
    L(1550, 980, 1550, 1130),
    L(1650, 980, 1650, 1130),
    L(1750, 980, 1750, 1130),
    T(220, 990, "判定期間", Face::P, 9),
    T(1780, 1020, "計", Face::P, 9),
};

// Level with the allPlans field, which also sits at 1090, in the row between the rules at 1080 and
// 1130.
constexpr sheet::StaticRecord kPeriodTail[] = {
    T(220, 1090, "①居宅サービス計画の総数 ", Face::P, 9),
};

// The 訪問介護 block; the others lie 500 and 1000 lower.
constexpr sheet::StaticRecord kBlockFrame[] = {
    L(300, 1130, 300, 1630),
    F(300, 1180, 1850, 1230),
    L(650, 1230, 650, 1480),
    L(1150, 1130, 1150, 1230),
    L(1250, 1130, 1250, 1230),
    L(1350, 1130, 1350, 1230),
    L(1450, 1130, 1450, 1230),
    L(1550, 1130, 1550, 1230),
    L(1650, 1130, 1650, 1230),
    L(1750, 1130, 1750, 1230),
    F(300, 1280, 1850, 1330),
    F(300, 1380, 1850, 1430),
    F(300, 1480, 1850, 1530),
    F(1750, 1130, 1950, 1230, 4),
    L(1750, 1180, 1950, 1180, 4),
    F(1730, 1480, 1850, 1530, 4),
};

// The captions from 1240 to 1490 lie 50 apart and share their y with the fields from topName to
// ratio, so a row moves in both tables. {1} and {2} become the letters in the heavy box right of
// the total, Ａ and Ｂ for 訪問介護, which the formula in {3} names again. The kServiceNameMark entry
// needs no position: the name's x is nameX and its y stands with the service.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(320, 1140, "{0}", Face::P, 9),
    T(320, 1190, "③紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9),
    T(1880, 1140, "{1}", Face::G, 9),
    T(1880, 1190, "{2}", Face::G, 9),
    T(0, 0, kServiceNameMark, Face::P, 9),
    T(320, 1240, "紹介率最高法人の名称", Face::P, 9),
    T(450, 1290, "住所", Face::P, 9),
    T(450, 1340, "代表者名", Face::P, 9),
    T(450, 1390, "事業所名１", Face::P, 9),
    T(450, 1440, "事業所名２", Face::P, 9),
    T(320, 1490, "{3}", Face::P, 9),
    T(1550, 1490, "単位：％", Face::P, 9),
    T(320, 1540, "⑤紹介率が９０％を超えたいる理由。", Face::P, 9),
};

// Eight notes 30 apart fill the space from the last block's bottom at 2630 to the form's footer at
// 2880; a ninth at 2890 would run into the footer.
constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2650, "注１", Face::P, 8),
    T(220, 2680, "注２", Face::P, 8),
    T(220, 2710, "注３", Face::P, 8),
    T(220, 2740, "注４", Face::P, 8),
    T(220, 2770, "注５", Face::P, 8),
    T(220, 2800, "注６", Face::P, 8),
    T(220, 2830, "注７", Face::P, 8),
    T(220, 2860, "注８", Face::P, 8),
    T(290, 2650, "前期とは、３月１日から８月末日まで", Face::P, 8),
    T(290, 2680, "後期とは、９月１日から２月末日まで", Face::P, 8),
    T(290, 2710, "いずれかのサービスの割合が９０％を超えているときは、この書類を石川県に提出してください。", Face::P, 8),
    T(290, 2740, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。（郵送可）", Face::P, 8),
    T(290, 2770, "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。", Face::P, 8),
    T(290, 2800, "欄内に書き切れない場合は、別の紙を利用して書き足してください。", Face::P, 8),
    T(290, 2830, "事業所ごとに作成してください。法人単位ではありません。", Face::P, 8),
    T(290, 2860, "⑤に記載された理由が正当な理由に該当するかどうかは、石川県が適正に判断します。", Face::P, 8),
};

// The box is exactly one pitch high, so the blocks share their edges: 1130 to 1630, 1630 to 2130,
// 2130 to 2630. The service names start 90 below each block's top, at 1220, 1720 and 2220. Month
// names begin at 1170, 20 right of the rule at 1150, and the two half-year rows lie on either side
// of the rule at 1030.
const PeriodBlocksDesign kDesign = {
    .head = kHead,
    .halfX = 1070,
    .firstY = 990,
    .secondY = 1040,
    .firstMonthX = MonthColumns(1170),
    .secondMonthX = MonthColumns(1170),
    .periodTail = kPeriodTail,
    .blockPitch = 500,
    .blockBox = F(200, 1130, 1850, 1630),
    .blockFrame = kBlockFrame,
    .blockCaptions = kBlockCaptions,
    .services = {{
        {{"②訪問介護を位置付けた居宅サービス計画数 ", "Ａ", "Ｂ", "④割合（Ｂ÷Ａ×１００）"}, "訪問介護", 1220, 100},
        {{"②通所介護を位置付けた居宅サービス計画数 ", "Ｃ", "Ｄ", "④割合（Ｄ÷Ｃ×１００）"}, "通所介護", 1720, 100},
        {{"②福祉用具貸与を位置付けた居宅サービス計画数 ", "Ｅ", "Ｆ", "④割合（Ｆ÷Ｅ×１００）"}, "福祉用具貸与", 2220, 60},
    }},
    .nameX = 240,
    .nameSize = 9,
    .notes = kNotes,
};

// The own corporation's texts go onto two 7-point lines from 49 bytes, the
// own office address onto two 9-point lines from 81; the other texts step
// down and print whole.
const sheet::FitSteps kOwnCorpFit = {{45, 9, 0}, {49, 8, 1}, {0, 7, 0}};
// Up to 80 bytes stay at 9 points in the field's Face::G; from 81 the name turns to 8 points in
// Face::P. It has no row in kTwoLines and so stays on one line.
const sheet::FitSteps kOwnOfficeNameFit = {{81, 9, 0}, {0, 8, 0, 0, Face::P}};
// One step without a limit: the address keeps 9 points at every length, because a long one is
// split and not shrunk.
const sheet::FitSteps kOwnOfficeAddressFit = {{0, 9, 0}};
// Serves topName and both offices, which each have a full row here and so allow long names: 70
// bytes at 9 points, 71 to 80 at 8, more at 7.
const sheet::FitSteps kTopNameFit = {{71, 9, 0}, {81, 8, 0}, {0, 7, 0}};
// Goes straight from 9 points to 7 at 71 bytes, for the address and the representative alike.
const sheet::FitSteps kTopAddressFit = {{71, 9, 0}, {0, 7, 0}};

// The corporation's pairs start above their one-line y, 310 for 330 and 370 for 380, so that the
// address's second line at 338 keeps clear of the name's first. The office address has room for
// 700 and 740 between the postcode caption at 660 and the dotted rule at 790.
constexpr TwoLinePlace kTwoLines[] = {
    {"corpAddress", 49, 60, 310, 338, 7, 7},
    {"corpName", 49, 60, 370, 398, 7, 7},
    {"officeAddress", 81, 80, 700, 740, 9, 9},
};

// Months step from 1180 to 1680 and the total follows at 1780, right of the rule at 1750. Block
// fields give the first block's place: ratio at 1490 belongs at 1990 and 2490 for the later
// services.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1620, .y = 170, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1300, .y = 330, .fit = &kOwnCorpFit, .format = "two 7 pt lines from 49 bytes"},
    {.name = "corpName", .x = 1300, .y = 380, .fit = &kOwnCorpFit, .format = "two 7 pt lines from 49 bytes"},
    {.name = "representative", .x = 1300, .y = 440, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 570, .y = 900, .face = Face::G, .size = 10, .format = "full-width"},
    {.name = "officeName", .x = 570, .y = 610, .face = Face::G, .fit = &kOwnOfficeNameFit},
    {.name = "officeAddress", .x = 570, .y = 700, .fit = &kOwnOfficeAddressFit,
     .format = "two 9 pt lines from 81 bytes"},
    {.name = "manager", .x = 1420, .y = 900, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 570, .y = 850, .face = Face::P, .size = 9, .format = "full-width"},
    {.name = "fiscalYear", .x = 430, .y = 1020, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 650, .y = 1020, .face = Face::P, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "halfYearTitle", .x = 860, .y = 200, .face = Face::G, .size = 9,
     .format = "（ era fiscal year  前期 ）"},
    {.name = "allPlans", .x = 1180, .y = 1090, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1780"},
    {.name = "plans", .x = 1180, .y = 1140, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1780"},
    {.name = "top", .x = 1180, .y = 1190, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1780"},
    {.name = "ratio", .x = 1740, .y = 1490, .face = Face::P, .size = 10, .format = "share, 2 decimals, half up, width 6"},
    {.name = "topName", .x = 670, .y = 1240, .fit = &kTopNameFit},
    {.name = "topAddress", .x = 670, .y = 1290, .fit = &kTopAddressFit},
    {.name = "topRep", .x = 670, .y = 1340, .fit = &kTopAddressFit},
    {.name = "office1", .x = 670, .y = 1390, .fit = &kTopNameFit, .format = "office name alone"},
    {.name = "office2", .x = 670, .y = 1440, .fit = &kTopNameFit, .format = "office name alone"},
};

// The half year is listed twice, as halfYear for the period table and as halfYearTitle for the
// line under the title, since each has its own place and wording.
constexpr const char* kOwnItems[] = {"reportDate", "corpAddress",   "corpName",   "representative",
                                     "officeNo",   "officeName",    "officeAddress", "manager",
                                     "officeTel",  "fiscalYear",    "halfYear",   "halfYearTitle"};
constexpr const char* kCorpItems[] = {"topName", "topAddress", "topRep", "office1", "office2"};

}  // namespace

void PrintCheckSheet17(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  // The pitch and the total's x repeat numbers from kDesign and kFields and have to follow them.
  // The strikes lie at 1000 and 1050, ten below the half-year rows at 990 and 1040, and end at the
  // rule at 1750, short of the total column. With 11 plans out of 12 the ratio is 91.67.
  PrintPeriodBlocksSheet(kDesign,
                         {.fields = kFields,
                          .twoLines = kTwoLines,
                          .ownItems = kOwnItems,
                          .corpItems = kCorpItems,
                          .blockPitch = 500,
                          .totalX = 1780,
                          .ratio = sheet::kRound2W6,
                          .strikeX1 = 1070,
                          .strikeX2 = 1750,
                          .strikeFirstHalfY = 1000,
                          .strikeSecondHalfY = 1050,
                          .strikeWidth = 1},
                         d, writer);
}

}  // namespace morivo::layouts
