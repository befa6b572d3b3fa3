// The forms of Osaka: the check sheet 27-1 (the own corporation and office,
// the judgement period and the 訪問介護 and 通所介護 blocks) and 27-2 (the
// 福祉用具貸与 block, the notes and the box for the writer, left to the
// hand). A block holds the plans with the service in the chosen half's row,
// marked ○, the top corporation with four of its offices, the plans with it
// under the half's month names and the share; the reasons are marked by
// hand. Every box is white and hides what lay in it, so the records keep
// their order. The mark column's rules end 2 higher at the right, as on the
// printed form. (Its attachment and tie sheets are rows of the attachment
// family; the attachment goes on from the fifth office.)
#include <array>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- a service block

// The frame of the 訪問介護 block; the others lie d lower (950 on 27-1,
// -550 on 27-2).
constexpr sheet::StaticRecord kBlockFrame[] = {
    W(200, 850, 1950, 1800),
    L(290, 850, 290, 1800),
    L(1000, 850, 1000, 1030),
    L(1100, 850, 1100, 1030),
};
// Each half has a caption row (from 850 and 940) and a count row (from 895 and 985). The frame is
// split into several arrays because DrawBlock sets the month rules with VerticalRun between them.
constexpr sheet::StaticRecord kBlockFrameHalfRows[] = {
    L(1000, 895, 1950, 895),
    L(1000, 940, 1950, 940),
    L(1000, 985, 1950, 985),
    L(450, 1030, 450, 1435),
    L(830, 1030, 830, 1300),
    L(1000, 1300, 1000, 1435),
    L(1100, 1300, 1100, 1435),
};
// The small boxes stand after what they cover: the share's box over the right end of the row from
// 1435 to 1480, the mark column's box over the left part of the reasons' box. Placed earlier, they
// would be crossed by the rules or hidden by the larger box.
constexpr sheet::StaticRecord kBlockFrameRows[] = {
    L(290, 1030, 1950, 1030),
    L(450, 1075, 1950, 1075),
    L(450, 1120, 1950, 1120),
    L(450, 1165, 1950, 1165),
    L(450, 1210, 1950, 1210),
    L(450, 1255, 1950, 1255),
    L(450, 1300, 1950, 1300),
    L(1100, 1345, 1950, 1345),
    L(290, 1435, 1950, 1435),
    L(290, 1480, 1950, 1480),
    W(1700, 1435, 1950, 1481, 4),
    W(320, 1560, 1800, 1760),
    W(320, 1560, 450, 1760, 4),
    L(320, 1640, 450, 1638, 4),
    L(320, 1680, 450, 1678, 4),
    L(450, 1640, 1800, 1640),
    L(450, 1680, 1800, 1680),
};
// The first record is the second line of the block's title. The first line differs by service, so
// DrawBlock writes it from kBlocks just before these.
constexpr sheet::StaticRecord kBlockCaptionsAfterTitle[] = {
    T(310, 960, "    居宅サービス計画数", Face::G, 9),
    T(1020, 860, "前期", Face::G, 9),
};
// The y values are those of the first block. The office captions step by 45 from 1130 to 1265, the
// same step FillBlock uses for the names beside them.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(310, 1050, "②紹介率", Face::G, 9),
    T(310, 1090, "最高法人", Face::G, 9),
    T(460, 1040, "法人の名称", Face::P, 9),
    T(460, 1085, "法人の住所", Face::G, 9),
    T(460, 1130, "事業所名１（事業所番号）", Face::G, 9),
    T(460, 1175, "事業所名２（事業所番号）", Face::G, 9),
    T(460, 1220, "事業所名３（事業所番号）", Face::G, 9),
    T(460, 1265, "事業所名４（事業所番号）", Face::G, 9),
    T(460, 1330, "紹介率最高法人の事業所が位置づ", Face::P, 9),
    T(460, 1375, "けられた居宅サービス計画数", Face::P, 9),
    T(1840, 1310, "計 （Ｂ）", Face::P, 9),
    T(310, 1445, "③割合（Ｂ÷Ａ×１００） ", Face::P, 9),
    T(1400, 1445, "単位：％ ", Face::P, 9),
    T(310, 1500, "④９０％を超えている場合の正当な理由（該当する理由に○印を記載してください）", Face::P, 9),
    T(460, 1575, "(1)", Face::P, 8),
    T(510, 1575, "居宅介護支援事業所の通常の事業所の実施地域に、特定事業所集中減算の対象となるサービス", Face::P, 8),
    T(510, 1605, "事業所が各サービスごとでみた場合に、５事業所未満である場合。", Face::P, 8),
    T(460, 1645, "(2)", Face::P, 8),
    T(510, 1645, "判定期間の１月当たりの平均居宅サービス計画件数が２０件以下である場合。", Face::P, 8),
    T(460, 1695, "(3)", Face::P, 8),
    T(510, 1695, "サービスの質が高いことによる利用者の希望を勘案した場合。（ただし、事業者が不当に誘導等に", Face::P, 8),
    T(510, 1725, "よって、利用者の自由な選択を阻害していると認められる場合を除く）", Face::P, 8),
};

// The texts that differ between the blocks; frame and remaining captions are shared, so a change
// there shows in all three.
struct BlockTexts {
  const char* title;
  const char* name;  // written downward, from nameY
  int nameY;
};
// nameY centres the name in the narrow left column: four characters 40 apart start at 1240, six at
// 1200, and counted as 40 high each, both runs have their middle at 1320.
constexpr BlockTexts kBlocks[3] = {
    {" ① 訪問介護を位置づけた", "訪問介護", 1240},
    {" ① 通所介護を位置づけた", "通所介護", 1240},
    {" ① 福祉用具貸与を位置づけた", "福祉用具貸与", 1200},
};
// Indexed by the service like kBlocks. The first block covers 850 to 1800, the second 1800 to 2750
// right beneath it, and the third 300 to 1250 on the second page.
constexpr int kBlockD[3] = {0, 950, -550};

// Draws the empty block of service s, with each y moved by d. The white box in kBlockFrame has to
// come first. Both halves get their month captions here, whichever is judged; the month names over
// the top corporation's counts depend on the half and are left to FillBlock.
void DrawBlock(sheet::SheetPage& page, std::size_t s) {
  const int d = kBlockD[s];
  page.Draw(kBlockFrame, 0, d);
  // Six rules from x 1220 to 1820 make month cells of 120 from 1100 on and leave 1820 to 1950 for
  // the total.
  page.VerticalRun(1220, 120, 6, 850 + d, 1030 + d);
  page.Draw(kBlockFrameHalfRows, 0, d);
  // The same x values again, so that the top corporation's counts stand in line with the plans
  // above.
  page.VerticalRun(1220, 120, 6, 1300 + d, 1435 + d);
  page.Draw(kBlockFrameRows, 0, d);

  page.Text(310, 920 + d, kBlocks[s].title, Face::G, 9);
  page.Draw(kBlockCaptionsAfterTitle, 0, d);
  // true asks for the months of the first half; the loop for the lower row passes false.
  for (int k = 1; k <= 6; ++k) page.Text(1130 + 120 * (k - 1), 860 + d, sheet::MonthCaption(k, true), Face::G, 9);
  page.Text(1840, 860 + d, "計 （Ａ）", Face::P, 9);
  page.Text(1020, 950 + d, "後期", Face::G, 9);
  for (int k = 1; k <= 6; ++k) page.Text(1130 + 120 * (k - 1), 950 + d, sheet::MonthCaption(k, false), Face::G, 9);
  page.Text(1840, 950 + d, "計 （Ａ）", Face::P, 9);
  page.Draw(kBlockCaptions, 0, d);
  page.VerticalText(230, kBlocks[s].nameY + d, 40, kBlocks[s].name, Face::P, 9);
}

// ---------------------------------------------------------------- 27-1

constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2880, "Morivo Care  27-1 大阪府  ", Face::P, 8),
    T(200, 200, "居宅介護支援における特定事業所集中減算チェックシート  （ 提出用   兼   保存用 ） ", Face::P, 13),
    T(200, 300, "大阪府知事 殿", Face::G, 12),
    W(200, 400, 1950, 750),
    L(200, 450, 1950, 450),
    L(200, 550, 1950, 550),
    L(200, 600, 1950, 600),
    L(200, 650, 1950, 650),
    L(200, 700, 1950, 700),
    L(550, 400, 550, 750),
};
// The judgement period's box ends at 850, exactly where the first block begins.
constexpr sheet::StaticRecord kHeadCaptions1[] = {
    T(250, 410, "法人名", Face::P, 9),
    T(250, 480, "代表者の職・氏名", Face::P, 9),
    T(250, 560, "事業所番号", Face::P, 9),
    T(250, 610, "事業所名", Face::P, 9),
    T(250, 660, "事業所住所", Face::P, 9),
    T(250, 710, "電話番号", Face::P, 9),
    T(1850, 500, "印", Face::G, 8),
    W(200, 800, 1950, 850),
    T(220, 810, "判定期間", Face::G, 9),
};

void DrawLayout27_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  // Nine rules 140 apart, from x 690 to 1810, cut the row from 550 to 1950 into ten boxes.
  // FillOwnOffice passes the same 140 to OfficeNumberBoxes.
  page.VerticalRun(690, 140, 9, 550, 600);
  page.Draw(kHeadCaptions1);
  DrawBlock(page, 0);
  DrawBlock(page, 1);
}

// ---------------------------------------------------------------- 27-2

constexpr sheet::StaticRecord kNoteMarks[] = {
    T(220, 1360, "※１", Face::P, 8), T(220, 1400, "※２", Face::P, 8), T(220, 1440, "※３", Face::P, 8),
    T(220, 1520, "※４", Face::P, 8), T(220, 1560, "※５", Face::P, 8), T(220, 1600, "※６", Face::P, 8),
    T(220, 1640, "※７", Face::P, 8), T(220, 1680, "※８", Face::P, 8),
};
// A type of its own because some notes are bold ("B"), and the T records here carry no style.
struct Note {
  int y;
  const char* style;
  const char* text;
};
// Nine lines for eight marks: ※３ continues at 1480, where kNoteMarks has no entry. A line added
// here moves the marks below it as well.
constexpr Note kNotes[] = {
    {1360, "", "前期とは、３月１日から８月末日まで"},
    {1400, "", "後期とは、９月１日から２月末日まで"},
    {1440, "B", "いずれかのサービスの割合が９０％を超えているときは、この書類(はがき１枚を同封)を、社会福祉法人は大阪府地域"},
    {1480, "B", "福祉推進室法人指導課に、社会福祉法人以外の法人は、大阪府地域福祉推進室事業者指導課に提出してください。"},
    {1520, "B", "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。"},
    {1560, "B", "この書類は２年間保存する必要があります。"},
    {1600, "", "欄内に書き切れないときは、別の紙を利用して書き足してください。"},
    {1640, "", "事業所ごとに作成してください。法人単位ではありません。"},
    {1680, "", "記載された理由が正当な理由に該当するかどうかは、大阪府が適正に判断します。"},
};
constexpr sheet::StaticRecord kWriterBox[] = {
    W(800, 1800, 1950, 1900, 4),
    L(1040, 1800, 1040, 1900, 4),
    T(820, 1840, "記入者職・氏名", Face::P, 8),
};

// The block ends at y 1250, and the notes from 1360 and the writer's box from 1800 follow below
// it.
void DrawLayout27_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  27-2 大阪府  ");
  DrawBlock(page, 2);
  page.Draw(kNoteMarks);
  for (const Note& n : kNotes) page.Text(290, n.y, n.text, Face::P, 8, n.style);
  page.Draw(kWriterBox);
}

// ---------------------------------------------------------------- fields

const sheet::FitSteps kOwnCorpFit = {{81, 9, 0}, {0, 8, 1, 0, Face::P}};
// The fifth value of a step replaces the field's face: up to 80 bytes print in the field's G at
// size 9, from 81 in P at size 8, and from 113 the text is also cut to 112 bytes.
const sheet::FitSteps kOwnOfficeNameFit = {{81, 9, 0}, {113, 8, 1, 0, Face::P}, {0, 8, 1, 112, Face::P}};
// No step names a face here, so the field's P stays. 85 bytes give size 8, 100 bytes size 7, and
// 120 bytes size 7 cut to 112.
const sheet::FitSteps kOwnOfficeAddressFit = {{81, 9, 0}, {93, 8, 1}, {113, 7, 1}, {0, 7, 1, 112}};
// Size 9 up to 66 bytes, 8 up to 74, then 7 at any length, as the last step has no cut.
const sheet::FitSteps kTopFit = {{67, 9, 0}, {75, 8, 1}, {0, 7, 1}};
// Office line 1 cuts a long name; lines 2 to 4 print it whole.
const sheet::FitSteps kFirstOfficeFit = {{57, 9, 0}, {59, 8, 1}, {0, 8, 1, 58}};
// A name of 70 bytes prints whole in size 8 here, where kFirstOfficeFit would keep 58 bytes of it.
const sheet::FitSteps kOfficeFit = {{57, 9, 0}, {0, 8, 0}};

// The fields of 27-1 and of the 訪問介護 block; the other blocks are the
// same fields d lower, tagged with the service (".1" .. ".3").
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1500, .y = 270, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 570, .y = 410, .face = Face::G, .fit = &kOwnCorpFit, .format = "never cut"},
    {.name = "representative", .x = 570, .y = 480, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 590, .y = 560, .face = Face::G, .size = 10,
     .format = "a full-width character a box, 140 apart, bold"},
    {.name = "officeName", .x = 570, .y = 610, .face = Face::G, .fit = &kOwnOfficeNameFit,
     .format = "from 113 bytes the first 112 full-width bytes"},
    {.name = "officeAddress", .x = 570, .y = 660, .face = Face::P, .fit = &kOwnOfficeAddressFit,
     .format = "from 113 bytes the first 112 full-width bytes"},
    {.name = "officeTel", .x = 570, .y = 710, .face = Face::P, .size = 9, .format = "full-width"},
    {.name = "fiscalYear", .x = 400, .y = 810, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 620, .y = 810, .face = Face::P, .size = 10, .format = "（ 前期 ） or （ 後期 ）"},

    {.name = "halfMark", .x = 1035, .y = 905, .face = Face::G, .size = 10, .format = "○ in the half's row: 995 for 後期"},
    {.name = "plans", .x = 1130, .y = 905, .face = Face::G, .size = 10,
     .format = "A in the half's row only (995 for 後期): six 120 apart, total at 1860, width 3"},
    {.name = "topHalf", .x = 1020, .y = 1350, .face = Face::P, .size = 9, .format = "前期 or 後期"},
    {.name = "topMonths", .x = 1130, .y = 1310, .face = Face::G, .size = 9, .format = "the half's month names, 120 apart"},
    {.name = "top", .x = 1130, .y = 1370, .face = Face::G, .size = 10,
     .format = "B: six 120 apart, total at 1860, width 3"},
    {.name = "ratio", .x = 1780, .y = 1440, .face = Face::P, .size = 10,
     .format = "B / A, 2 decimals, half up, width 6; empty without plans"},
    {.name = "topName", .x = 850, .y = 1040, .face = Face::P, .fit = &kTopFit, .format = "never cut"},
    {.name = "topAddress", .x = 850, .y = 1085, .face = Face::P, .fit = &kTopFit, .format = "never cut"},
    {.name = "office1", .x = 850, .y = 1130, .face = Face::P, .fit = &kFirstOfficeFit,
     .format = "name(number), fitted on the name; lines 2 to 4 45 apart (office<k>), the name never cut"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

// The service index counts from 0 and the tag from 1: Tag("office2", 2) gives "office2.3".
std::string Tag(const std::string& name, std::size_t s) { return name + "." + std::to_string(s + 1); }

// Fills the head of 27-1. These fields appear once, so they take neither a block offset nor a
// service tag.
void FillOwnOffice(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFieldTable, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(kFieldTable, "corpName", d.OwnCorpName);
  page.Put(kFieldTable, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // The first character stands at 590, 40 inside its box, and the step of 140 keeps the others
    // at the same distance from their rules.
    page.OfficeNumberBoxes(d.OwnOfficeNo, f.x, 140, f.y, f.size, f.face, "B");
  }
  page.Put(kFieldTable, "officeName", d.OwnOfficeName);
  page.Put(kFieldTable, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFieldTable, "officeTel", ToZenkaku(d.OwnOfficeTel));
  page.Put(kFieldTable, "fiscalYear", d.FiscalYearText);
  page.Put(kFieldTable, "halfYear", sheet::HalfYearMark(d.JudgePeriodKind));
}

// Fills the block of service s, moved by the same kBlockD value as its frame. Two offsets are in
// use: halfDy for the mark and the plans, which go into the chosen half's row, and dy for the
// rest, which has one fixed place in the block.
void FillBlock(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int dy = kBlockD[s];
  const bool first = sheet::IsFirstHalf(d.JudgePeriodKind);
  // The second half's row lies 90 lower: the mark's 905 becomes 995 in the first block and 905 +
  // 950 + 90 = 1945 in the second.
  const int halfDy = dy + (first ? 0 : 90);
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);

  page.Put(kFieldTable, "halfMark", "○", 0, halfDy, Tag("halfMark", s));
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "plans");
    sheet::SheetPage::FieldScope scope(page, Tag("plans", s));
    // 1860 is the x of the total, in the cell from 1820 to 1950; it does not follow from the step
    // of 120.
    page.MonthRowTexts(c.plans, f.x, 120, 1860, f.y + halfDy, f.size);
  }
  page.Put(kFieldTable, "topHalf", first ? "前期" : "後期", 0, dy, Tag("topHalf", s));
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "topMonths");
    sheet::SheetPage::FieldScope scope(page, Tag("topMonths", s));
    // The top corporation has a single count row for either half, so its month names are filled in
    // here and not drawn with the layout.
    for (int k = 1; k <= 6; ++k) page.Text(f.x + 120 * (k - 1), f.y + dy, sheet::MonthCaption(k, first), f.face, f.size);
  }
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "top");
    sheet::SheetPage::FieldScope scope(page, Tag("top", s));
    page.MonthRowTexts(c.top, f.x, 120, 1860, f.y + dy, f.size);
  }
  // 29 of 32 plans are 90.625 percent and print as 90.63.
  page.Put(kFieldTable, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound2W6), 0, dy, Tag("ratio", s));

  const grid::GridTable& th = d.TH[s];
  page.Put(kFieldTable, "topName", th.Cells(sheet::kThName, 1), 0, dy, Tag("topName", s));
  page.Put(kFieldTable, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, Tag("topAddress", s));

  // The top corporation's own offices by its number; line 1 always prints,
  // "()" when it has none.
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  const sheet::Field& f = sheet::FindField(kFieldTable, "office1");
  for (std::size_t place = 0; place < 4; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
    // A skipped place leaves its printed caption with an empty cell beside it.
    if (!p.print) continue;
    sheet::SheetPage::FieldScope scope(page, Tag("office" + std::to_string(place + 1), s));
    // The step of 45 is the row height between the rules at 1120, 1165, 1210 and 1255. The whole
    // office is passed on because the line holds name and number, while only the name decides the
    // fit.
    page.FittedOfficeLine(f.x, f.y + 45 * static_cast<int>(place) + dy, p.office,
                          place == 0 ? kFirstOfficeFit : kOfficeFit, f.face);
  }
}

}  // namespace

// Services 0 and 1 go on the first page and service 2 on the second. kBlockD is made for this
// division: the third block, at 300 to 1250, would cover the head of the first page. On both pages
// the layout has to precede the fields, or its white boxes would hide them.
void PrintCheckSheet27(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  pages.Next();
  DrawLayout27_1(page);
  FillOwnOffice(page, d);
  FillBlock(page, d, 0);
  FillBlock(page, d, 1);
  pages.Next();
  DrawLayout27_2(page);
  FillBlock(page, d, 2);
}

}  // namespace morivo::layouts
