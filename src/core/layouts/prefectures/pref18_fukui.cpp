// The form of Fukui: the notification 18-1, one page with the applying
// corporation, the office, a count table of seven rows (all plans, then per
// service its plans and its top corporation's, with the service's 集中率) and
// a block per service naming the top corporation and one of its offices. The
// reason rows, the FAX number and the service area stay for the office's hand.
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// The corporation blocks of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockStep = 250;
// Month slot k prints at kMonthX + kMonthStep * (k - 1), the sum at kTotalX.
constexpr int kMonthX = 840, kMonthStep = 130, kTotalX = 1650;

// "届けます" and the note on the 運営規模 stand as the printed form has them.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  18-1 福井県  ", Face::P, 8),
    T(500, 300, "特定事業所集中減算に係る届出書＜居宅介護支援事業所用＞ ", Face::P, 10),
    T(200, 450, "福井県知事 殿", Face::G, 10),
    T(1070, 480, "申請者住所", Face::P, 8),
    T(1040, 530, "申請法人名称", Face::P, 8),
    T(1100, 580, "代表者名", Face::P, 8),
    T(1900, 600, "印", Face::G, 8),
    T(220, 700, "このことについて、関係書類を添えて以下のとおり届けます。", Face::G, 9),
};

// Three rows of two caption-value pairs, then the service area across.
constexpr sheet::StaticRecord kOfficeTable[] = {
    F(200, 750, 1900, 1020),
    F(200, 815, 1900, 880),
    L(200, 945, 1900, 945),
    L(400, 750, 400, 1020),
    L(1300, 750, 1300, 945),
    L(1500, 750, 1500, 945),
    T(220, 770, "事業所名", Face::G, 9),
    T(220, 835, "事業所住所", Face::P, 9),
    T(220, 900, "管理者", Face::G, 9),
    T(210, 975, "通常の事業の実施地域", Face::P, 5),
    T(210, 1035, "※「通常の事業の実施地域」には、事業所の運営規模と一致させること。", Face::P, 9),
    T(1320, 770, "事業所番号", Face::G, 9),
    T(1340, 835, "電話番号", Face::G, 9),
    T(1340, 900, "ＦＡＸ番号", Face::P, 9),
};

// Header of both halves' months, the total row, two rows a service; the
// 集中率 cell of the total row crossed.
constexpr sheet::StaticRecord kCountTable[] = {
    F(200, 1200, 1900, 1740),
    F(200, 1320, 1900, 1380),
    F(200, 1500, 1900, 1620),
    L(700, 1260, 1580, 1260),
    L(400, 1440, 1740, 1440),
    L(400, 1560, 1740, 1560),
    L(400, 1680, 1740, 1680),
    L(400, 1200, 400, 1320),
    L(400, 1380, 400, 1740),
    L(1740, 1379, 1900, 1321),
    L(700, 1200, 700, 1320),
    L(800, 1200, 800, 1740),
    L(930, 1200, 930, 1740),
    L(1060, 1200, 1060, 1740),
    L(1190, 1200, 1190, 1740),
    L(1320, 1200, 1320, 1740),
    L(1450, 1200, 1450, 1740),
    L(1580, 1200, 1580, 1740),
    L(1740, 1200, 1740, 1740),
    T(220, 1160, "２ 判定期間内の計画数について", Face::P, 9),
    T(230, 1250, "判定期間", Face::P, 9),
    T(1620, 1250, "合  計", Face::P, 9),
    T(1770, 1250, "集中率", Face::P, 9),
    T(720, 1220, "前期", Face::G, 9),
    T(830, 1220, "３月", Face::G, 9),
    T(960, 1220, "４月", Face::G, 9),
    T(1090, 1220, "５月", Face::G, 9),
    T(1220, 1220, "６月", Face::G, 9),
    T(1350, 1220, "７月", Face::G, 9),
    T(1480, 1220, "８月", Face::G, 9),
    T(720, 1280, "後期", Face::G, 9),
    T(830, 1280, "９月", Face::G, 9),
    T(960, 1280, "10月", Face::G, 9),
    T(1090, 1280, "11月", Face::G, 9),
    T(1220, 1280, "12月", Face::G, 9),
    T(1350, 1280, "１月", Face::G, 9),
    T(1480, 1280, "２月", Face::G, 9),
    T(330, 1340, "居宅サービス計画の総数 ", Face::P, 9),
    T(410, 1400, "「訪問介護」を位置付けた計画数 ", Face::P, 7),
    T(410, 1460, "紹介率最高法人を位置付けた計画数", Face::P, 7),
    T(410, 1520, "「通所介護」を位置付けた計画数 ", Face::P, 7),
    T(410, 1580, "紹介率最高法人を位置付けた計画数", Face::P, 7),
    T(410, 1640, "「福祉用具貸与」を位置付けた計画数 ", Face::P, 7),
    T(410, 1700, "紹介率最高法人を位置付けた計画数", Face::P, 7),
    T(230, 1430, "訪問介護", Face::P, 9),
    T(230, 1550, "通所介護", Face::P, 9),
    T(210, 1670, "福祉用具貸与", Face::P, 9),
};

// A block a service: name | representative, address | office, the reason row.
constexpr sheet::StaticRecord kCorpTable[] = {
    F(200, 1900, 1900, 2650),
    F(200, 2150, 1900, 2400),
    L(400, 1900, 400, 2650),
    L(400, 1965, 1900, 1965),
    L(400, 2030, 1900, 2030),
    L(400, 2215, 1900, 2215),
    L(400, 2280, 1900, 2280),
    L(400, 2465, 1900, 2465),
    L(400, 2530, 1900, 2530),
};
constexpr sheet::StaticRecord kBlockRules[] = {
    L(550, 1900, 550, 2030),
    L(1150, 1900, 1150, 2030),
    L(1300, 1900, 1300, 2030),
};
constexpr sheet::StaticRecord kCorpCaptions[] = {
    T(220, 1860, "３ 紹介率が最高となった法人について", Face::P, 9),
    T(230, 2010, "訪問介護", Face::P, 9),
    T(230, 2260, "通所介護", Face::P, 9),
    T(210, 2510, "福祉用具貸与", Face::P, 9),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(425, 1920, "法人名", Face::P, 9),
    T(410, 1985, "代表者名", Face::P, 9),
    T(1165, 1920, "法人住所", Face::P, 9),
    T(1165, 1985, "事業所名", Face::P, 9),
    T(420, 2040, "集中率が９０％を超える場合、正当な理由", Face::P, 9),
};
constexpr sheet::StaticRecord kNotes[] = {
    T(210, 2680, "※「事業所名」には、紹介率最高法人の中で計画に位置付けた事業所名をすべて記入すること。", Face::P, 8),
    T(210, 2740, "＜留意点＞", Face::P, 8),
    T(290, 2770, "※各事業者において、これに準ずる様式を作成することについては差し支えない。", Face::P, 8),
    T(290, 2800, "※算定の結果、９０％を超えない場合においても、判定期間ごとに別紙様式を作成し、２年間保存すること。",
      Face::P, 8),
};

// Fitting steps. Long texts go full-width on two lines; the office address
// steps down with the office name in the cell of the same width above it.
const sheet::FitSteps kCorpAddressFit = {{45, 9}, {49, 8, 1}, {0, 7, -20, 0, {}, 60, 8}};
const sheet::FitSteps kCorpNameFit = {{45, 9}, {49, 8, 1}, {0, 7, -10, 0, {}, 60, 18}};
const sheet::FitSteps kOfficeFit = {{55, 9}, {61, 8}, {73, 7}, {0, 7, -15, 0, {}, 72, 15}};
const sheet::FitSteps kTopFit = {{37, 9}, {41, 8}, {49, 7}, {0, 7, -15, 0, {}, 48, 15}};
const sheet::FitSteps kTopRepFit = {{37, 9}, {0, 8}};

// The variable items. Block fields are those of 訪問介護 and print
// kBlockStep lower a block, tagged with the block's number ("topName.2").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1620, .y = 230, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1240, .y = 480, .fit = &kCorpAddressFit},
    {.name = "corpName", .x = 1240, .y = 530, .fit = &kCorpNameFit},
    {.name = "representative", .x = 1240, .y = 580, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 1520, .y = 770, .face = Face::G, .size = 10, .format = "full-width, one text"},
    {.name = "officeName", .x = 410, .y = 770, .fit = &kOfficeFit},
    {.name = "officeAddress", .x = 410, .y = 835, .fit = &kOfficeFit},
    {.name = "manager", .x = 410, .y = 900, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 1520, .y = 835, .face = Face::P, .size = 9, .format = "as stored"},
    {.name = "fiscalYear", .x = 470, .y = 1230, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 470, .y = 1270, .face = Face::G, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = kMonthX, .y = 1340, .face = Face::G, .size = 10, .format = "six months 130 apart, sum at 1650"},
    {.name = "plans", .x = kMonthX, .y = 1400, .face = Face::G, .size = 10, .format = "120 lower a service"},
    {.name = "top", .x = kMonthX, .y = 1460, .face = Face::G, .size = 10, .format = "120 lower a service"},
    {.name = "ratio", .x = 1780, .y = 1430, .face = Face::P, .size = 10, .format = "2 decimals, half up, width 6, no ％"},
    {.name = "topName", .x = 560, .y = 1920, .fit = &kTopFit},
    {.name = "topAddress", .x = 1310, .y = 1920, .fit = &kTopFit},
    {.name = "topRep", .x = 560, .y = 1985, .fit = &kTopRepFit},
    {.name = "office1", .x = 1310, .y = 1985, .fit = &kTopFit, .format = "name only"},
};

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

void DrawLayout18_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kOfficeTable);
  page.Draw(kCountTable);
  page.Draw(kCorpTable);
  for (int b = 0; b < 3; ++b) page.Draw(kBlockRules, 0, kBlockStep * b);
  page.Draw(kCorpCaptions);
  for (int b = 0; b < 3; ++b) page.Draw(kBlockCaptions, 0, kBlockStep * b);
  page.Draw(kNotes);
}

void PutMonthRow(sheet::SheetPage& page, const char* name, const sheet::MonthRow& row, int dy, std::string_view tag) {
  const sheet::Field& f = sheet::FindField(kFields, name);
  sheet::SheetPage::FieldScope scope(page, tag);
  page.MonthRowTexts(row, f.x, kMonthStep, kTotalX, f.y + dy, f.size);
}

}  // namespace

void PrintCheckSheet18(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout18_1(page);

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(kFields, "corpAddress", d.OwnCorpAddress);
  page.Put(kFields, "corpName", d.OwnCorpName);
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  page.Put(kFields, "officeNo", ToZenkaku(d.OwnOfficeNo));
  page.Put(kFields, "officeName", d.OwnOfficeName);
  page.Put(kFields, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFields, "manager", d.OwnManagerName);
  page.Put(kFields, "officeTel", d.OwnOfficeTel);
  page.Put(kFields, "fiscalYear", d.FiscalYearText);
  {
    const sheet::Field& half = sheet::FindField(kFields, "halfYear");
    sheet::SheetPage::FieldScope scope(page, half.name);
    page.PeriodMarks(d.JudgePeriodKind, {.textX = half.x, .textY = half.y, .ruleX1 = 820, .ruleX2 = 1570,
                                         .strikeFirstHalfY = 1230, .strikeSecondHalfY = 1290, .ruleWidth = 1,
                                         .face = Face::G, .size = 10});
  }

  // The count table: all plans, then each service's two rows and its 集中率
  // (none for a service without plans).
  PutMonthRow(page, "allPlans", sheet::AllPlansRow(d), 0, "allPlans");
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = 120 * static_cast<int>(s);
    const sheet::ServiceCounts counts = sheet::ServiceCountsOf(d, s);
    PutMonthRow(page, "plans", counts.plans, dy, Tag("plans", s));
    PutMonthRow(page, "top", counts.top, dy, Tag("top", s));
    page.Put(kFields, "ratio", sheet::RatioText(counts.top.total, counts.plans.total, sheet::kRound2W6), 0, dy,
             Tag("ratio", s));
  }

  // Each block's top corporation and its first office, chosen by the
  // corporation's number: a tied corporation's office never prints under
  // its name; the attachment sheet goes on from the second office.
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const grid::GridTable& th = d.TH[s];
    page.Put(kFields, "topName", th.Cells(sheet::kThName, 1), 0, dy, Tag("topName", s));
    page.Put(kFields, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, Tag("topAddress", s));
    page.Put(kFields, "topRep", th.Cells(sheet::kThRep, 1), 0, dy, Tag("topRep", s));
    const sheet::OfficePlace first = sheet::OfficePlaceOf(sheet::CorporationOffices(th, 1, d.TJ[s]), 0);
    page.Put(kFields, "office1", first.office.name, 0, dy, Tag("office1", s));
  }
}

}  // namespace morivo::layouts
