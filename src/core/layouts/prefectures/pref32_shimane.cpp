// The forms of Shimane: the notification 32-1 (the own corporation and
// office, the period, the plans of all services and, per service, its plans,
// those with its top corporation, the share and that corporation with its
// first office in wrapped centred lines), then the judgement form 32-2, a
// landscape page a service with the plan counts and the corporations'
// columns.
#include "core/layouts/families/judge_form.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---- 32-1 ----

// Drawn before the frames: the head down to "記".
constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2880, "Morivo Care  32-1 島根県  ", Face::P, 8),
    T(640, 280, "指定居宅介護支援事業所に関する届出書 ", Face::P, 12),
    T(230, 390, "島根県知事 殿", Face::G, 10),
    T(200, 100, "様式 ３", Face::P, 8),
    T(1000, 500, "届出者", Face::P, 8),
    T(1800, 650, "印", Face::G, 8),
    T(220, 730, "下記の判定期間に作成した居宅サービス計画の内、紹介率最高法人を位置づけた居宅サービス計画 ", Face::G, 9),
    T(220, 780, "件数の占める割合が９０％を超えますので、下記のとおり届け出ます。", Face::G, 9),
    T(990, 850, "記", Face::G, 9),
};
// The two frames share their right and bottom edges. The one from x 580 starts 60 higher, which
// makes the office number's row at 890 to 950 without a caption cell to its left. The last line is
// a diagonal through the cell at 200 to 580, 1410 to 1525, where the row and column headings meet
// and nothing is printed.
constexpr sheet::StaticRecord kFrames1[] = {
    F(200, 950, 1850, 2390),
    F(580, 890, 1850, 2390),
    L(580, 1065, 1850, 1065, 2, 2),
    L(200, 1180, 1850, 1180),
    L(200, 1295, 1850, 1295),
    L(200, 1410, 1850, 1410),
    L(200, 1525, 1850, 1525),
    L(200, 1640, 1850, 1640),
    L(200, 1810, 1850, 1810),
    L(280, 1925, 1850, 1925, 2, 2),
    L(280, 2040, 1850, 2040, 2, 2),
    L(280, 2155, 1850, 2155, 2, 2),
    L(200, 2280, 1850, 2280),
    L(200, 1410, 580, 1525),
};
// The rule at 280 cuts off the narrow strip for the vertical caption. Those at 1000 and 1420 part
// the three services and start at 1410, so the rows above them stay undivided.
constexpr sheet::StaticRecord kFrameEdges1[] = {
    L(280, 1810, 280, 2280),
    L(1000, 1410, 1000, 2390),
    L(1420, 1410, 1420, 2390),
};
// Each 件 stands 120 right of its count's x in kColumnX1 (810 and 930, 1230 and 1350, 1650 and
// 1770). The counts are therefore printed without a unit, and a moved column needs its unit moved
// too.
constexpr sheet::StaticRecord kCaptions1[] = {
    T(750, 905, "介護保険事業者番号", Face::G, 9),
    T(230, 1020, "指定居宅介護支援", Face::G, 9),
    T(230, 1075, "事業所", Face::G, 9),
    T(600, 970, "名  称", Face::G, 9),
    T(600, 1080, "所在地", Face::G, 9),
    T(230, 1220, "判定期間", Face::P, 9),
    // The printed form's own wording.
    T(230, 1320, "指定期間における居宅", Face::P, 9),
    T(230, 1360, "サービス計画の総数", Face::P, 9),
    T(1350, 1350, "件", Face::P, 9),
    T(680, 1450, "訪  問  介  護", Face::G, 9),
    T(1100, 1450, "通  所  介  護", Face::G, 9),
    T(1500, 1450, "福 祉 用 具 貸 与", Face::G, 9),
    T(230, 1580, "①居宅サービス計画数", Face::P, 9),
    T(930, 1580, "件", Face::P, 9),
    T(1350, 1580, "件", Face::P, 9),
    T(1770, 1580, "件", Face::P, 9),
    T(230, 1670, "②紹介率最高法人が", Face::G, 9),
    T(230, 1710, "  位置付けられた居", Face::G, 9),
    T(230, 1750, "  宅サービス計画数", Face::G, 9),
    T(930, 1750, "件", Face::P, 9),
    T(1350, 1750, "件", Face::P, 9),
    T(1770, 1750, "件", Face::P, 9),
};
// The ％ signs keep the same 120 from the columns as the 件 above, 10 below the y of "ratio".
constexpr sheet::StaticRecord kCorporationCaptions1[] = {
    T(300, 1830, "名  称", Face::G, 9),
    T(300, 1945, "所在地", Face::G, 9),
    T(300, 2060, "代表者氏名", Face::P, 9),
    T(300, 2175, "事業所名", Face::P, 9),
    T(230, 2310, "①の内、②の占める割合", Face::P, 9),
    T(930, 2330, "％", Face::P, 9),
    T(1350, 2330, "％", Face::P, 9),
    T(1770, 2330, "％", Face::P, 9),
};

// The service columns: counts and share at colX, the corporation's
// wrapped lines at blockX.
constexpr int kColumnX1[3] = {810, 1230, 1650};
// 20 right of the left edge of each service's cell: 580, 1000 and 1420.
constexpr int kBlockX1[3] = {600, 1020, 1440};

// Fields with x 0 are printed once per service and get their x from kColumnX1 or kBlockX1. The y
// of a field that OneOrTwo prints counts for the short form only; the two-line positions are
// arguments in Fill32_1, so moving such a field means changing both places.
const sheet::Field kFields1[] = {
    {.name = "reportDate", .x = 1550, .y = 350, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1120, .y = 500, .face = Face::P, .size = 8,
     .format = "up to 60 bytes; else full-width 60 + 60 at 490 and 520"},
    {.name = "corpName", .x = 1120, .y = 560, .face = Face::P, .size = 8,
     .format = "up to 60 bytes; else full-width 60 + 60 at 560 and 590"},
    {.name = "representative", .x = 1120, .y = 610, .face = Face::G, .size = 8,
     .format = "title name; at 640 under a two-line name"},
    {.name = "officeName", .x = 720, .y = 970, .face = Face::P, .size = 9,
     .format = "up to 70 bytes 9 pt; else full-width 70 + 70 at 970 and 1010, 8 pt"},
    {.name = "officeAddress", .x = 720, .y = 1080, .face = Face::P, .size = 9,
     .format = "up to 70 bytes 9 pt; else full-width 70 + 70 at 1080 and 1120, 8 pt"},
    {.name = "officeNo", .x = 1260, .y = 900, .face = Face::G, .size = 12, .format = "a full-width character a box, 60 apart"},
    {.name = "period", .x = 720, .y = 1220, .face = Face::G, .size = 12, .format = "ggee年mm月dd日～ggee年mm月dd日"},
    {.name = "allPlans", .x = 1230, .y = 1340, .face = Face::G, .size = 12, .format = "count width 4"},
    {.name = "plans", .x = 0, .y = 1570, .face = Face::G, .size = 12, .format = "count width 4 at the service's column"},
    {.name = "top", .x = 0, .y = 1740, .face = Face::G, .size = 12, .format = "count width 4 at the service's column"},
    {.name = "ratio", .x = 0, .y = 2320, .face = Face::G, .size = 12, .format = "half up, one decimal, width 4"},
    {.name = "topName", .x = 0, .y = 1860, .face = Face::G, .size = 8,
     .format = "full-width, lines of 26 bytes (at most 3), 30 apart, centred on y"},
    {.name = "topAddress", .x = 0, .y = 1975, .face = Face::G, .size = 8, .format = "as topName"},
    {.name = "topRep", .x = 0, .y = 2090, .face = Face::G, .size = 8, .format = "as topName"},
    {.name = "office1", .x = 0, .y = 2205, .face = Face::G, .size = 8, .format = "as topName"},
};

void DrawLayout32_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  page.Draw(kFrames1);
  // Ten rules from 1250 to 1790, 60 apart; with the frame's edge at 1850 they close ten boxes for
  // the office number.
  page.VerticalRun(1250, 60, 10, 890, 950);
  page.Draw(kFrameEdges1);
  page.Draw(kCaptions1);
  // Seven characters 50 apart run from 1870 to 2170, inside the strip between the rules at 1810
  // and 2280.
  page.VerticalText(220, 1870, 50, "紹介率最高法人", Face::G, 9);
  page.Draw(kCorporationCaptions1);
}

// One line when short, else the full-width text on two lines of n bytes at
// y1 and y2, the rest dropped.
void OneOrTwo(sheet::SheetPage& page, const char* name, const std::string& text, std::size_t n, int y1, int y2,
              int longSize) {
  const sheet::Field& f = sheet::FindField(kFields1, name);
  // The scope lasts to the end of the function, so both lines of a long text are printed under the
  // one field name.
  sheet::SheetPage::FieldScope scope(page, name);
  // The limit is inclusive and counts the bytes of the text as it comes in, before it is made
  // full-width.
  if (text.size() <= n) {
    page.Text(f.x, f.y, text, f.face, f.size);
    return;
  }
  const int c = static_cast<int>(n);
  const std::vector<std::string> lines = sheet::LineTexts(text, {c, c});
  // Both y values are absolute and replace f.y. Two widths are asked for above, and one line is
  // taken for each.
  page.Text(f.x, y1, lines[0], f.face, longSize);
  page.Text(f.x, y2, lines[1], f.face, longSize);
}

// A text made full-width in lines of 26 bytes centred on the field's y;
// what does not fit three lines is dropped, an empty text prints nothing.
void Wrapped(sheet::SheetPage& page, const char* name, std::size_t s, const std::string& text) {
  // Only y, face and size of the field are used here; its x is 0 and the column comes from
  // kBlockX1.
  const sheet::Field& f = sheet::FindField(kFields1, name);
  sheet::SheetPage::FieldScope scope(page, JudgeTag(name, s));
  // Three lines around y 1860 stand at 1830, 1860 and 1890, within the row from 1810 to 1925. A
  // fourth would run into the next row.
  for (const sheet::PlacedLine& l : sheet::CenteredLines(text, 26, 3, f.y, 30))
    page.Text(kBlockX1[s], l.y, l.text, f.face, f.size);
}

void Fill32_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFields1, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  OneOrTwo(page, "corpAddress", d.OwnCorpAddress, 60, 490, 520, 8);
  OneOrTwo(page, "corpName", d.OwnCorpName, 60, 560, 590, 8);
  // A name on two lines has its second at 590, too close to the representative at 610, so that row
  // moves to 640. The 60 here must stay equal to the limit given to OneOrTwo for "corpName", or
  // the shift and the wrapping disagree.
  page.Put(kFields1, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), 0,
           d.OwnCorpName.size() <= 60 ? 0 : 30);
  // The two-line forms end at 1010 and 1120, above the rules at 1065 and 1180 that close their
  // rows.
  OneOrTwo(page, "officeName", d.OwnOfficeName, 70, 970, 1010, 8);
  OneOrTwo(page, "officeAddress", d.OwnOfficeAddress, 70, 1080, 1120, 8);
  {
    const sheet::Field& f = sheet::FindField(kFields1, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // The pitch of 60 is that of the boxes drawn in DrawLayout32_1, and x 1260 is 10 inside the
    // first of them.
    page.OfficeNumberBoxes(d.OwnOfficeNo, f.x, 60, f.y, f.size, f.face);
  }
  page.Put(kFields1, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee年mm月dd日"));
  page.Put(kFields1, "allPlans", sheet::CountText(sheet::AllPlansRow(d).total, 4));
  // The index s picks the same service in kColumnX1, kBlockX1, TH and TJ: 訪問介護, 通所介護, 福祉用具貸与, in
  // the order of the printed headings.
  for (std::size_t s = 0; s < 3; ++s) {
    const int x = kColumnX1[s];
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    // The field's own x is 0, so the offset x is the whole position.
    page.Put(kFields1, "plans", sheet::CountText(c.plans.total, 4), x, 0, JudgeTag("plans", s));
    page.Put(kFields1, "top", sheet::CountText(c.top.total, 4), x, 0, JudgeTag("top", s));
    // ② divided by ①: 33 of 36 plans give 91.66…, printed as 91.7.
    page.Put(kFields1, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound1W4), x, 0,
             JudgeTag("ratio", s));
    // The first office of the top corporation by its number: a tied
    // corporation's office never stands under its name.
    const grid::GridTable& th = d.TH[s];
    // Row 1 of TH is the top corporation. Name, address, representative and the office lookup all
    // use this row, so the four lines describe one corporation.
    Wrapped(page, "topName", s, th.Cells(sheet::kThName, 1));
    Wrapped(page, "topAddress", s, th.Cells(sheet::kThAddress, 1));
    Wrapped(page, "topRep", s, th.Cells(sheet::kThRep, 1));
    Wrapped(page, "office1", s, sheet::OfficePlaceOf(sheet::CorporationOffices(th, 1, d.TJ[s]), 0).office.name);
  }
}

// ---- 32-2 ----

constexpr int kDy2 = 300;

constexpr sheet::StaticRecord kHead2[] = {
    T(2300, 2020, "Morivo Care  32-2 島根県  ", Face::P, 8),
    T(210, 400, "居宅介護支援にかかる特定事業所集中減算に係る判定状況書２", Face::P, 10),
    T(200, 100, "様式 ２", Face::P, 8),
};

// These stand at fixed positions and don't follow kDy2. Note ４ tells the reader that the share is
// rounded at the second decimal, so it has to agree with the share format in Shimane().
constexpr sheet::StaticRecord kNotes2[] = {
    T(210, 1510, "備考", Face::G, 8),
    T(310, 1510, "１", Face::G, 8),
    T(360, 1510, "訪問介護、通所介護、福祉用具貸与それぞれを別様とし、判定期間ごとに作成し、判定期間後の算定期間が完結してから２年間保存すること。", Face::G, 8),
    T(310, 1545, "２", Face::G, 8),
    T(360, 1545, "「計画件数（全体）」には、居宅介護支援事業所としてサービス提供月ごとの給付管理を行った利用者数（居宅サービス計画数）を記載すること。", Face::G, 8),
    T(310, 1580, "３", Face::G, 8),
    T(360, 1580, "「サービスごとの計画件数」には、サービス種類ごとに、サービス提供ごとの給付管理を行った利用者数（居宅サービス計画数）を記載すること。", Face::G, 8),
    T(310, 1615, "４", Face::G, 8),
    T(360, 1615, "「紹介率（％）」は、サービス事業所開設法人ごとの件数の判定期間の計を、計画件数の計で除して得た割合とし、小数点第２位以下を四捨五入する。", Face::G, 8),
};

void DrawLayout32_2(sheet::SheetPage& page) {
  page.Draw(kHead2);
  // The tables are moved down by the same kDy2 that the row hands on as dy; with different values
  // the figures would miss their cells.
  DrawStandardJudgeTables(page, kDy2);
  page.Draw(kNotes2);
}

// The row is built at the first call and lives until the program ends, so the reference may be
// kept.
const JudgeFormRow& Shimane() {
  static const JudgeFormRow row{.dy = kDy2,
                                .share = sheet::kRound1W5,
                                .ownCorpY = 190,
                                .ownCorpLaterY = 190,
                                .cumulative = false,
                                .draw = &DrawLayout32_2,
                                .ownOffice = {},
                                .extra = {}};
  return row;
}

}  // namespace

// Prints the notification alone, on one page; the judgement pages have their own entry below, and
// neither calls the other.
void PrintCheckSheet32(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout32_1(page);
  Fill32_1(page, d);
}

// The shared judgement form does the printing; what is particular to this prefecture is in the
// row, including the function that draws the fixed parts.
void PrintJudgeForm32(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintJudgeForm(Shimane(), d, writer); }

}  // namespace morivo::layouts
