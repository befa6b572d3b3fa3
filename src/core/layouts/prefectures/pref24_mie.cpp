// The forms of Mie: the check sheet 24-1, one page of the period-and-blocks
// design with white boxes (each hides what lay inside it, so the records
// keep their order), the service blocks 450 apart, the office number one
// bold digit a box and the ratio to one decimal. "②福祉用具貸与介護を…",
// the 9-point second line of a long office name and "１月" three units right
// of its column stand as the printed form has them. (Its attachment and tie
// sheets are rows of the attachment family.)
#include "core/layouts/families/period_blocks_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// Describes a one-page check sheet as tables and hands them to the shared period-and-blocks
// printer; nothing is calculated here. The static records hold the rules and captions, kDesign
// gathers them with the month columns and the services, and kFields says where each value goes.
// Coordinates of block items are those of the first service block, and the two lower blocks reuse
// them shifted by 450 and 900. That pitch stands in kDesign, in its LetteredServices call and in
// the options of PrintCheckSheet24, so the three must change together. Field names tie kFields to
// the two-line table and the item lists.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2870, "Morivo Care  24-1 三重県  ", Face::P, 8),
    T(400, 150, "特定事業所集中減算  チェックシート（  提出用   兼   保存用  ）", Face::P, 11),
    T(300, 280, "三重県知事 殿", Face::G, 11),
    // The own corporation and office; ten boxes for the office number.
    W(200, 350, 1850, 960),
    W(200, 450, 1850, 550),
    W(200, 650, 1850, 710),
    W(200, 810, 1850, 900),
    L(550, 350, 550, 960),
    L(650, 650, 650, 710),
    L(750, 650, 750, 710),
    L(850, 650, 850, 710),
    L(950, 650, 950, 710),
    L(1050, 650, 1050, 710),
    L(1150, 650, 1150, 710),
    L(1250, 650, 1250, 710),
    L(1350, 650, 1350, 710),
    L(1450, 650, 1450, 710),
    L(1550, 650, 1550, 710),
    T(220, 380, "法人名", Face::G, 9),
    T(220, 480, "法人住所・電話番号", Face::G, 9),
    T(220, 580, "代表者の職種・氏名", Face::G, 9),
    T(220, 665, "事業所番号", Face::P, 9),
    T(220, 740, "事業所名", Face::P, 9),
    T(220, 840, "事業所住所・電話番号", Face::G, 9),
    T(220, 910, "事業所管理者名", Face::G, 9),
    T(1780, 610, "印", Face::P, 8),
    // The period, its month header split into a 前期 and a 後期 row.
    W(200, 980, 1850, 1132),
    L(1050, 980, 1050, 1080),
    L(1150, 980, 1150, 1130),
    L(1250, 980, 1250, 1130),
    L(1350, 980, 1350, 1130),
    L(1450, 980, 1450, 1130),
    L(1550, 980, 1550, 1130),
    L(1650, 980, 1650, 1130),
    L(1750, 980, 1750, 1130),
    L(1050, 1030, 1750, 1030),
    L(200, 1080, 1850, 1080),
    T(210, 1020, "判定期間", Face::P, 9),
    T(1780, 1020, "計", Face::P, 9),
};

// The 訪問介護 block; the others lie 450 and 900 lower.
constexpr sheet::StaticRecord kBlockFrame[] = {
    L(300, 1130, 300, 1580),
    L(1150, 1130, 1150, 1230),
    L(1250, 1130, 1250, 1230),
    L(1350, 1130, 1350, 1230),
    L(1450, 1130, 1450, 1230),
    L(1550, 1130, 1550, 1230),
    L(1650, 1130, 1650, 1230),
    L(1750, 1130, 1750, 1230),
    L(300, 1180, 1850, 1180),
    L(300, 1230, 1850, 1230),
    L(300, 1280, 1850, 1280),
    L(300, 1330, 1850, 1330),
    L(300, 1380, 1850, 1380),
    L(300, 1430, 1850, 1430),
    L(300, 1480, 1850, 1480),
    L(650, 1230, 650, 1430),
    // The total cells with their letters, and the ratio cell.
    L(1750, 1130, 1900, 1130, 4),
    L(1750, 1230, 1900, 1230, 4),
    L(1750, 1130, 1750, 1230, 4),
    L(1900, 1130, 1900, 1230, 4),
    L(1750, 1180, 1900, 1180, 4),
    L(1750, 1430, 1750, 1480, 4),
    L(1850, 1430, 1850, 1480, 4),
    L(1750, 1430, 1850, 1430, 4),
    L(1750, 1480, 1850, 1480, 4),
};

// Kept apart from kBlockCaptions because this row, between the rules at 1080 and 1130, lies above
// the first block and appears once on the page. Inside the block captions it would be repeated 450
// and 900 lower.
constexpr sheet::StaticRecord kPlansCaption[] = {
    T(210, 1090, "①居宅サービス計画の総数", Face::P, 9),
};

// The numbered braces mark the texts that differ from service to service: {0} heads the plan row,
// {1} and {2} stand right of the two total cells and {3} heads the ratio row. The other captions
// are the same in each block, so they are written out.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(310, 1140, "{0}", Face::P, 9),
    T(310, 1190, "③紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9),
    T(1860, 1140, "{1}", Face::P, 9),
    T(1860, 1190, "{2}", Face::P, 9),
    T(310, 1240, "紹介率最高法人の名称", Face::P, 9),
    T(560, 1290, "住所", Face::P, 9),
    T(470, 1340, "事業所名１", Face::P, 9),
    T(470, 1390, "事業所名２", Face::P, 9),
    T(310, 1440, "{3}", Face::P, 9),
    T(1630, 1440, "単位：％", Face::P, 9),
    T(310, 1490, "⑤９０％を超えている場合で、正当な理由がある場合は、別紙、参考様式２を添付する。", Face::P, 9),
};

// A mark and its sentence are separate records that share a y, 40 apart from 2500 to 2780. They
// start 20 below the last block's bottom at 2480, and a ninth pair at 2820 would still clear the
// footer text at 2870.
constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2500, "※１", Face::P, 8),
    T(220, 2540, "※２", Face::P, 8),
    T(220, 2580, "※３", Face::P, 8),
    T(220, 2620, "※４", Face::P, 8),
    T(220, 2660, "※５", Face::P, 8),
    T(220, 2700, "※６", Face::P, 8),
    T(220, 2740, "※７", Face::P, 8),
    T(220, 2780, "※８", Face::P, 8),
    T(290, 2500, "前期とは、３月１日から８月末日まで", Face::P, 8),
    T(290, 2540, "後期とは、９月１日から２月末日まで", Face::P, 8),
    T(290, 2580, "割合が９０％を超えているときは、この書類を所在地の県保険福祉事務所に、２部提出してください。", Face::P, 8),
    T(290, 2620, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。", Face::P, 8),
    T(290, 2660, "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。", Face::P, 8),
    T(290, 2700, "欄内に書き切れないときは、別の紙を利用して書き足してください。", Face::P, 8),
    T(290, 2740, "指定居宅介護支援事業所ごとに作成してください。法人単位ではありません。", Face::P, 8),
    T(290, 2780, "介護予防給付者は件数に含めないでください。", Face::P, 8),
};

// The bottom edge follows from the pitch: the frame's verticals end at 1580, and 1580 + 2 * 450 =
// 2480. The two month rows, at 995 and 1045, sit inside the header rows 980 to 1030 and 1030 to
// 1080. The second row's columns are spelled out because the fifth, 1573, breaks the step of 100.
const PeriodBlocksDesign kDesign = {
    .head = kHead,
    .halfX = 1070,
    .firstY = 995,
    .secondY = 1045,
    .firstMonthX = MonthColumns(1170),
    .secondMonthX = {1170, 1270, 1370, 1470, 1573, 1670},
    .blockPitch = 450,
    .blockBox = W(200, 1130, 1850, 1582),
    .lastBlockBottom = 2480,
    .blockFrame = kBlockFrame,
    .firstBlockExtra = kPlansCaption,
    .blockCaptions = kBlockCaptions,
    .services = LetteredServices(1170, 450, "②福祉用具貸与介護を位置付けた居宅サービス計画数"),
    .nameX = 230,
    .nameSize = 10,
    .notes = kNotes,
};

// Own addresses and the own office name go onto two lines from 81 bytes;
// everything else steps down and prints whole.
const sheet::FitSteps kOwnNameFit = {{77, 9, 0}, {0, 8, 0, 0, Face::P}};
// The first number of a step is a byte limit the text must stay below, and 0 ends the table
// without a limit. So 76 bytes print at 9 pt, 77 to 80 at 8 pt, and from 81 kTwoLines takes over.
const sheet::FitSteps kOwnAddressFit = {{77, 9, 0}, {0, 8, 0}};
// Serves both the name and the address of the top corporation: 66 bytes still print at 10 pt, 67
// and more at 8 pt. Neither field is in kTwoLines, so a long text stays on one line.
const sheet::FitSteps kTopCorpFit = {{67, 10, 0}, {0, 8, 1}};
// One step more than kTopCorpFit: 10 pt to 66 bytes, 8 pt from 67 to 80, 6 pt from 81. The office
// rows have no second line to fall back on, so the size gives way instead.
const sheet::FitSteps kOfficeFit = {{67, 10, 0}, {81, 8, 1}, {0, 6, 3}};

// Each row gives the field, the length from which it splits, the bytes of the first line, the two
// y positions and the two sizes. The limit is one above the first line's 80 bytes, so a split
// always leaves something for the second line. The name must match a row of kFields.
constexpr TwoLinePlace kTwoLines[] = {
    {"corpAddress", 81, 80, 460, 500, 8, 8},
    {"officeName", 81, 80, 720, 760, 8, 9},
    {"officeAddress", 81, 80, 830, 870, 8, 8},
};

// The fields from plans down to office2 are placed for the first service block. With the pitch of
// 450 the ratio at y 1440 comes to 1890 and 2340 in the other two. allPlans at 1090 belongs to the
// row above the blocks.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1500, .y = 200, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 570, .y = 380, .face = Face::G, .fit = &kOwnNameFit},
    {.name = "corpAddress", .x = 570, .y = 480, .fit = &kOwnAddressFit, .format = "two 8 pt lines from 81 bytes"},
    {.name = "corpTel", .x = 1500, .y = 520, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "representative", .x = 570, .y = 580, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 580, .y = 665, .face = Face::G, .size = 10, .format = "a bold full-width digit a box"},
    {.name = "officeName", .x = 570, .y = 740, .face = Face::G, .fit = &kOwnNameFit,
     .format = "two lines, 8 and 9 pt, from 81 bytes"},
    {.name = "officeAddress", .x = 570, .y = 840, .fit = &kOwnAddressFit, .format = "two 8 pt lines from 81 bytes"},
    {.name = "officeTel", .x = 1500, .y = 870, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 570, .y = 910, .face = Face::G, .size = 9},
    {.name = "fiscalYear", .x = 400, .y = 1010, .face = Face::G, .size = 12, .format = "era fiscal year"},
    {.name = "halfYear", .x = 640, .y = 1010, .face = Face::P, .size = 12, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = 1180, .y = 1090, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1780"},
    {.name = "plans", .x = 1180, .y = 1140, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1780"},
    {.name = "top", .x = 1180, .y = 1190, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1780"},
    {.name = "ratio", .x = 1765, .y = 1440, .face = Face::P, .size = 10, .format = "share, 1 decimal, half up, width 5"},
    {.name = "topName", .x = 670, .y = 1240, .fit = &kTopCorpFit},
    {.name = "topAddress", .x = 670, .y = 1290, .fit = &kTopCorpFit},
    {.name = "office1", .x = 670, .y = 1340, .fit = &kOfficeFit, .format = "office name alone"},
    {.name = "office2", .x = 670, .y = 1390, .fit = &kOfficeFit, .format = "office name alone"},
};

// Items printed once for the page, by their names in kFields. allPlans, plans, top and ratio are
// in neither this list nor kCorpItems, since they are figures placed through totalX and the ratio
// format.
constexpr const char* kOwnItems[] = {"reportDate", "corpName",      "corpAddress", "corpTel",
                                     "representative", "officeNo",  "officeName",  "officeAddress",
                                     "officeTel",  "manager",       "fiscalYear",  "halfYear"};
// Items that belong to a service block and so are wanted once a service, each time from that
// service's top corporation.
constexpr const char* kCorpItems[] = {"topName", "topAddress", "office1", "office2"};

}  // namespace

void PrintCheckSheet24(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  // The strike runs from 1060 to 1740, just inside the rules at 1050 and 1750. Its y is 1000 for
  // the upper period row and 1060 for the lower, and the half that is not being judged is the one
  // struck out. Totals start at 1780, inside the cell that begins at 1750.
  PrintPeriodBlocksSheet(kDesign,
                         {.fields = kFields,
                          .twoLines = kTwoLines,
                          .ownItems = kOwnItems,
                          .corpItems = kCorpItems,
                          .blockPitch = 450,
                          .totalX = 1780,
                          .totalsAfterBothRows = true,
                          .ratio = sheet::kRound1W5,
                          .strikeX1 = 1060,
                          .strikeX2 = 1740,
                          .strikeFirstHalfY = 1000,
                          .strikeSecondHalfY = 1060,
                          .strikeWidth = 2,
                          .telLines = true,
                          .officeNoBoxes = true},
                         d, writer);
}

}  // namespace morivo::layouts
