// The form of Niigata: the notification 15-1 (the notifying corporation, the
// office, one 90 % verdict a service with 有 or 無 circled, the plans of all
// services by month and the 訪問介護 table) and 15-2 (the 通所介護 and
// 福祉用具貸与 tables). The three service tables are one design placed by its
// top edge: the plans by month, up to six corporations of the ranking with
// their months, total and share, and the top corporation's offices when its
// share is over 90 %. The reason columns stay for the office's hand.
#include <array>
#include <climits>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// The top edges of the three service tables: 訪問介護 on 15-1, the others on 15-2.
constexpr std::array<int, 3> kTableTops = {1750, 250, 1350};
// Rows of the ranking the table has columns for; the seventh on do not print.
constexpr int kCorporationColumns = 6;
constexpr int kColumnWidth = 160;
// Offices of the top corporation the office box holds.
constexpr std::size_t kOfficePlaces = 3;

constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  15-1 新潟県  ", Face::P, 8),
    T(810, 300, "特定事業所集中減算届出書", Face::P, 13),
    T(200, 440, "新潟県知事 殿", Face::G, 12),
    T(750, 560, "届出者", Face::P, 8),
    T(900, 560, "法人所在地", Face::P, 9),
    T(900, 620, "法人名称", Face::P, 9),
    T(900, 680, "代表者の職氏名", Face::P, 8),
    T(1850, 680, "印", Face::G, 9),
    T(150, 780, "特定事業所集中減算の判定結果について届出をします。", Face::P, 10),
};

// The office rows, then one verdict row a service: 90 % 有/無, 正当な理由
// 有/無 and the reason number.
constexpr sheet::StaticRecord kOfficeTable[] = {
    F(110, 820, 2010, 1420),
    F(110, 920, 2010, 1020),
    L(110, 1120, 2010, 1120),
    L(320, 820, 320, 1420),
    L(1360, 820, 1360, 920),
    L(1600, 820, 1600, 920),
    F(320, 1220, 800, 1320),
    F(560, 1120, 800, 1420),
    L(960, 1120, 960, 1420),
    L(960, 1220, 1120, 1220),
    L(960, 1320, 1120, 1320),
    L(1120, 1020, 1120, 1420),
    L(1360, 1020, 1360, 1420),
    F(1360, 1220, 2010, 1320),
    T(130, 860, "事業所名称", Face::P, 9),
    T(1400, 860, "事業所番号", Face::P, 9),
    T(130, 960, "所在地", Face::G, 9),
    T(130, 1060, "担当者氏名", Face::G, 9),
    T(1150, 1060, "電話番号", Face::G, 9),
    T(130, 1200, "９０％を超え", Face::P, 9),
    T(130, 1250, "た法人の有", Face::P, 9),
    T(130, 1300, "無", Face::G, 9),
    T(350, 1160, "訪問介護", Face::G, 9),
    T(350, 1260, "通所介護", Face::G, 9),
    T(350, 1360, "福祉用具貸与", Face::P, 9),
    T(610, 1160, "有", Face::G, 9),
    T(610, 1260, "有", Face::G, 9),
    T(610, 1360, "有", Face::G, 9),
    T(710, 1160, "無", Face::G, 9),
    T(710, 1260, "無", Face::G, 9),
    T(710, 1360, "無", Face::G, 9),
    T(830, 1200, "正当な", Face::P, 9),
    T(830, 1250, "理由の", Face::P, 9),
    T(830, 1300, "有無", Face::G, 9),
    T(990, 1160, "有", Face::G, 9),
    T(990, 1260, "有", Face::G, 9),
    T(990, 1360, "有", Face::G, 9),
    T(1050, 1160, "無", Face::G, 9),
    T(1050, 1260, "無", Face::G, 9),
    T(1050, 1360, "無", Face::G, 9),
    T(1140, 1180, "正当な理由が", Face::P, 9),
    T(1140, 1230, "有の場合の", Face::P, 9),
    T(1140, 1280, "該当する理由", Face::G, 9),
    T(1140, 1320, "の番号", Face::G, 9),
};

// Section １: six month columns of 240 and the total column.
constexpr sheet::StaticRecord kAllPlansTitle[] = {
    T(140, 1460, "１ 判定期間における居宅サービス総計画数", Face::P, 9),
    F(160, 1510, 1850, 1650),
    L(160, 1580, 1850, 1580),
};
constexpr sheet::StaticRecord kAllPlansUnits[] = {
    T(350, 1600, "件", Face::P, 9),  T(590, 1600, "件", Face::P, 9),  T(830, 1600, "件", Face::P, 9),
    T(1070, 1600, "件", Face::P, 9), T(1310, 1600, "件", Face::P, 9), T(1550, 1600, "件", Face::P, 9),
    T(1790, 1600, "件", Face::P, 9), T(1650, 1530, "合   計", Face::G, 10),
};

// A service table from its top edge: year | month | plans, a gap, the row
// captions of the corporation part and six corporation columns of 160; the
// share row framed bold; the office box below.
constexpr sheet::StaticRecord kTableFrame[] = {
    F(160, 0, 1930, 800),
    L(320, 250, 320, 640),
    L(480, 0, 480, 800),
    L(650, 0, 650, 800),
    L(720, 0, 720, 800),
    L(960, 0, 960, 800),
    L(1120, 0, 1120, 800),
    L(1280, 0, 1280, 800),
    L(1440, 0, 1440, 800),
    L(1600, 0, 1600, 800),
    L(1760, 0, 1760, 800),
    L(160, 250, 650, 250),
    L(160, 315, 650, 315),
    L(160, 380, 650, 380),
    L(160, 445, 650, 445),
    L(160, 510, 650, 510),
    L(160, 575, 650, 575),
    L(160, 640, 650, 640),
    L(160, 720, 650, 720),
    F(960, 720, 1930, 800, 4),
    L(720, 250, 1930, 250),
    L(960, 315, 1930, 315),
    L(960, 380, 1930, 380),
    L(960, 445, 1930, 445),
    L(960, 510, 1930, 510),
    L(960, 575, 1930, 575),
    L(960, 640, 1930, 640),
    L(960, 720, 1930, 720),
    F(160, 830, 1930, 960),
    L(650, 830, 650, 960),
};
constexpr sheet::StaticRecord kTableCaptions[] = {
    T(750, 100, "サービス事業所", Face::P, 8),
    T(750, 140, "法人名", Face::P, 8),
    T(750, 430, "法人ごとの居宅", Face::P, 8),
    T(750, 470, "サービス数", Face::P, 8),
    T(180, 665, "合計（件数）ａ", Face::P, 9),
    T(180, 745, "月平均件数", Face::P, 9),
    T(750, 665, "計（件数）ｂ", Face::P, 9),
    T(750, 745, "ｂ／ａ（％）ｂ", Face::P, 9),
    T(180, 860, "紹介率が９０％を超えた場合の、", Face::P, 9),
};

struct TableTexts {
  const char* title;
  std::array<const char*, 4> header;
  const char* officeBox;
};
constexpr TableTexts kTables[3] = {
    {"２ 訪問介護", {"訪問介護", "を位置づ", "けた計画", "件数"}, "訪問介護事業所名"},
    {"３ 通所介護", {"通所介護", "を位置づ", "けた計画", "件数"}, "通所介護事業所名"},
    {"４ 福祉用具貸与", {"福祉用具", "貸与を位", "置づけた", "計画件数"}, "福祉用具貸与事業所名"},
};

// A corporation column's name by its cleaned length: the lines' byte
// counts (0 takes the rest) and their y from the table's top edge. A name of
// 113 bytes or more keeps its first 112; an empty one writes its eight
// empty lines as the printed form does.
struct NameStep {
  int upTo;
  int size;
  int lines;
  std::array<int, 8> bytes;
  std::array<int, 8> ys;
};
constexpr NameStep kNameSteps[] = {
    {10, 8, 1, {0}, {120}},
    {20, 8, 2, {10, 0}, {100, 140}},
    {30, 8, 3, {10, 10, 0}, {80, 120, 160}},
    {40, 8, 4, {10, 10, 10, 0}, {60, 100, 140, 180}},
    {50, 8, 5, {10, 10, 10, 10, 0}, {40, 80, 120, 160, 200}},
    {60, 8, 6, {10, 10, 10, 10, 10, 0}, {20, 60, 100, 140, 180, 220}},
    {70, 6, 5, {14, 14, 14, 14, 0}, {40, 80, 120, 160, 200}},
    {84, 6, 6, {14, 14, 14, 14, 14, 0}, {20, 60, 100, 140, 180, 220}},
    {98, 6, 7, {14, 14, 14, 14, 14, 14, 0}, {21, 54, 87, 120, 153, 186, 219}},
    {112, 6, 8, {14, 14, 14, 14, 14, 14, 14, 0}, {20, 48, 76, 104, 132, 160, 188, 216}},
    {INT_MAX, 6, 8, {14, 14, 14, 14, 14, 14, 14, 14}, {20, 48, 76, 104, 132, 160, 188, 216}},
};

const NameStep& NameStepOf(std::size_t length) {
  if (length == 0) return kNameSteps[std::size(kNameSteps) - 1];
  for (const NameStep& s : kNameSteps)
    if (static_cast<int>(length) <= s.upTo) return s;
  return kNameSteps[std::size(kNameSteps) - 1];
}

// Fitting steps of the own texts; the representative takes the size the
// corporation name's length gives.
const sheet::FitSteps kCorpAddressFit = {{23, 10}, {53, 8}, {0, 6}};
const sheet::FitSteps kCorpNameFit = {{23, 10}, {53, 8}, {0, 8, -10, 0, {}, 52, 20}};
const sheet::FitSteps kRepresentativeFit = {{23, 10}, {0, 8}};
const sheet::FitSteps kOfficeNameFit = {
    {61, 10, 0, 0, Face::G}, {67, 8, 0, 0, Face::P}, {0, 8, -20, 0, Face::P, 66, 15}};
const sheet::FitSteps kOfficeAddressFit = {{81, 10}, {0, 8, -20, 0, {}, 80, 15}};

// A count as the form prints it: three places and its unit.
std::string Count(std::int64_t n) { return sheet::CountText(n, 3, "件"); }
constexpr sheet::RatioFormat kAverage{Rounding::HalfUp, 0, 3, "件"};
constexpr sheet::RatioFormat kShare{Rounding::HalfUp, 1, 4, "％"};

// The variable items. Table fields hold their y from the table's top edge
// and print tagged with the service's number ("plans.2"); a corporation
// column's fields also with its column ("share.2.6"), 160 further right a
// column.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1700, .y = 350, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1200, .y = 560, .fit = &kCorpAddressFit, .format = "whole"},
    {.name = "corpName", .x = 1200, .y = 620, .fit = &kCorpNameFit},
    {.name = "representative", .x = 1200, .y = 680, .face = Face::G, .fit = &kRepresentativeFit,
     .format = "title name; the size by the corporation name's length"},
    {.name = "officeName", .x = 350, .y = 860, .fit = &kOfficeNameFit},
    {.name = "officeNo", .x = 1650, .y = 860, .face = Face::P, .size = 10, .format = "full-width, one text"},
    {.name = "officeAddress", .x = 350, .y = 960, .fit = &kOfficeAddressFit},
    {.name = "manager", .x = 350, .y = 1060, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 1400, .y = 1060, .face = Face::P, .size = 10, .format = "full-width"},
    {.name = "allMonths", .x = 185, .y = 1530, .face = Face::G, .size = 9, .format = "ggee年mm月, 240 apart"},
    {.name = "allPlans", .x = 250, .y = 1600, .face = Face::G, .size = 10, .format = "six months 240 apart, total at 1700"},
    {.name = "circle", .x = 595, .y = 1145, .format = "有 595-655 when over 90 %, else 無 695-755; 100 lower a service"},
    {.name = "eraYears", .x = 220, .y = 270, .face = Face::G, .size = 9, .format = "ee年, 65 lower a month"},
    {.name = "months", .x = 380, .y = 270, .face = Face::G, .size = 9, .format = "mm月, 65 lower a month"},
    {.name = "plans", .x = 550, .y = 270, .face = Face::G, .size = 10, .format = "count 件, 65 lower a month"},
    {.name = "planTotal", .x = 550, .y = 665, .face = Face::G, .size = 10, .format = "ａ, count 件"},
    {.name = "average", .x = 550, .y = 745, .face = Face::G, .size = 10, .format = "ａ ÷ 6 half up, 件"},
    {.name = "name", .x = 965, .y = 0, .face = Face::G, .format = "cleaned name by the name table"},
    {.name = "counts", .x = 1015, .y = 270, .face = Face::G, .size = 10, .format = "six months 件, 65 lower a month"},
    {.name = "total", .x = 1015, .y = 665, .face = Face::G, .size = 10, .format = "ｂ, count 件"},
    {.name = "share", .x = 995, .y = 745, .face = Face::G, .size = 10, .format = "ｂ／ａ, 1 decimal, half up, width 4, ％"},
    {.name = "office1", .x = 670, .y = 850, .face = Face::P, .size = 8, .format = "name, whole"},
    {.name = "office2", .x = 670, .y = 890, .face = Face::P, .size = 8, .format = "name, whole"},
    {.name = "office3", .x = 670, .y = 930, .face = Face::P, .size = 8, .format = "name, whole"},
};
constexpr const char* kOfficeFields[kOfficePlaces] = {"office1", "office2", "office3"};

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }
std::string Tag(const char* name, std::size_t s, int column) { return Tag(name, s) + "." + std::to_string(column); }

void DrawServiceTable(sheet::SheetPage& page, std::size_t s) {
  const int t = kTableTops[s];
  const TableTexts& texts = kTables[s];
  page.Text(140, t - 50, texts.title, Face::P, 9);
  page.Draw(kTableFrame, 0, t);
  for (int i = 0; i < 4; ++i) page.Text(500, t + 60 + 40 * i, texts.header[static_cast<std::size_t>(i)], Face::G, 8);
  page.Draw(kTableCaptions, 0, t);
  page.Text(180, t + 900, texts.officeBox, Face::P, 9);
}

void DrawLayout15_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kOfficeTable);
  page.Draw(kAllPlansTitle);
  page.VerticalRun(400, 240, 6, 1510, 1650);
  page.Draw(kAllPlansUnits);
  DrawServiceTable(page, 0);
}

void DrawLayout15_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  15-2 新潟県  ");
  DrawServiceTable(page, 1);
  DrawServiceTable(page, 2);
}

// A corporation column: its name in lines, its months, its total ｂ and
// its share of the service's plans ａ (none without plans).
void PutCorporation(sheet::SheetPage& page, const grid::GridTable& tjn, int row, std::size_t s, std::int64_t plans) {
  const int t = kTableTops[s];
  const int dx = kColumnWidth * (row - 1);
  {
    const sheet::Field& f = sheet::FindField(kFields, "name");
    const std::string name = sheet::CleanCorporationName(tjn.Cells(sheet::kMrCompanyName, row));
    const NameStep& step = NameStepOf(name.size());
    const std::span<const int> bytes(step.bytes.data(), static_cast<std::size_t>(step.lines));
    const std::vector<std::string> lines = sheet::LineTexts(name, bytes);
    sheet::SheetPage::FieldScope scope(page, Tag(f.name, s, row));
    for (std::size_t i = 0; i < lines.size(); ++i) page.Text(f.x + dx, t + step.ys[i], lines[i], f.face, step.size);
  }
  {
    const sheet::Field& f = sheet::FindField(kFields, "counts");
    sheet::SheetPage::FieldScope scope(page, Tag(f.name, s, row));
    for (int k = 0; k < 6; ++k)
      page.Text(f.x + dx, t + f.y + 65 * k, Count(ToIntDef(tjn.Cells(sheet::kMrMonth1 + k, row), 0)), f.face, f.size);
  }
  const std::int64_t total = ToIntDef(tjn.Cells(sheet::kMrTotal, row), 0);
  page.Put(kFields, "total", Count(total), dx, t, Tag("total", s, row));
  page.Put(kFields, "share", sheet::RatioText(total, plans, kShare), dx, t, Tag("share", s, row));
}

void FillServiceTable(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int t = kTableTops[s];
  const sheet::ServiceCounts counts = sheet::ServiceCountsOf(d, s);
  for (const char* name : {"eraYears", "months"}) {
    const sheet::Field& f = sheet::FindField(kFields, name);
    sheet::SheetPage::FieldScope scope(page, Tag(f.name, s));
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x, t + f.y + 65 * (k - 1),
                sheet::MonthHeading(d.PeriodStart, k, name == std::string("eraYears") ? "ee年" : "mm月"), f.face,
                f.size);
  }
  {
    const sheet::Field& f = sheet::FindField(kFields, "plans");
    sheet::SheetPage::FieldScope scope(page, Tag(f.name, s));
    for (std::size_t k = 0; k < 6; ++k)
      page.Text(f.x, t + f.y + 65 * static_cast<int>(k), Count(counts.plans.slots[k]), f.face, f.size);
  }
  page.Put(kFields, "planTotal", Count(counts.plans.total), 0, t, Tag("planTotal", s));
  page.Put(kFields, "average", sheet::AverageText(counts.plans.total, kAverage), 0, t, Tag("average", s));

  const grid::GridTable& tjn = d.TJN[s];
  for (int row = 1; row < tjn.RowCount() && row <= kCorporationColumns; ++row)
    PutCorporation(page, tjn, row, s, counts.plans.total);

  // The box names the top corporation's offices, chosen by its number, only
  // over 90 %; a service without plans is never over.
  if (!sheet::IsOver90(counts.top.total, counts.plans.total)) return;
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(d.TH[s], 1, d.TJ[s]);
  for (std::size_t place = 0; place < kOfficePlaces && place < offices.size(); ++place)
    page.Put(kFields, kOfficeFields[place], offices[place].name, 0, t, Tag(kOfficeFields[place], s));
}

void Fill15_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(kFields, "corpAddress", d.OwnCorpAddress);
  page.Put(kFields, "corpName", d.OwnCorpName);
  {
    const sheet::Field& f = sheet::FindField(kFields, "representative");
    const sheet::FitStep& step = sheet::ChooseFit(d.OwnCorpName, *f.fit);
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), f.face, step.size);
  }
  page.Put(kFields, "officeName", d.OwnOfficeName);
  page.Put(kFields, "officeNo", ToZenkaku(d.OwnOfficeNo));
  page.Put(kFields, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFields, "manager", d.OwnManagerName);
  page.Put(kFields, "officeTel", ToZenkaku(d.OwnOfficeTel));
  {
    const sheet::Field& f = sheet::FindField(kFields, "allMonths");
    sheet::SheetPage::FieldScope scope(page, f.name);
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + 240 * (k - 1), f.y, sheet::MonthHeading(d.PeriodStart, k, "ggee年mm月"), f.face, f.size);
  }
  {
    const sheet::Field& f = sheet::FindField(kFields, "allPlans");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.MonthRowTexts(sheet::AllPlansRow(d), f.x, 240, 1700, f.y, f.size);
  }
  // One circle a service: 有 over 90 %, else 無 (at 90 exactly and without plans).
  for (std::size_t s = 0; s < 3; ++s) {
    const sheet::ServiceCounts counts = sheet::ServiceCountsOf(d, s);
    const int y = 1145 + 100 * static_cast<int>(s);
    const int x = sheet::IsOver90(counts.top.total, counts.plans.total) ? 595 : 695;
    sheet::SheetPage::FieldScope scope(page, Tag("circle", s));
    page.ChoiceCircle(x, y, x + 60, y + 60);
  }
  FillServiceTable(page, d, 0);
}

}  // namespace

void PrintCheckSheet15(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  {
    sheet::SheetPage page(pages.Next(), d);
    DrawLayout15_1(page);
    Fill15_1(page, d);
  }
  sheet::SheetPage page(pages.Next(), d);
  DrawLayout15_2(page);
  FillServiceTable(page, d, 1);
  FillServiceTable(page, d, 2);
}

}  // namespace morivo::layouts
