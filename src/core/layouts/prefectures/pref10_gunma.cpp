// The form of Gunma: one landscape page 10-1, the calculation record of the
// judgement period. Its month table gives the plans of all services and, per
// service, the plans with it (a, summed over the monthly referral rows, where
// each person and month counts once) and those with its top corporation (b),
// with the share b / a raised to one decimal; one sentence says whether a
// service is over 90 %; the lower table names each service's top corporation
// with up to three of its offices. (Its attachment and tie sheets are rows of
// the attachment family.)
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// Filled boxes (W) hide what lies in them; the month table and the lower
// table are outlines (F) ruled after.
constexpr sheet::StaticRecord kLayout10_1[] = {
    T(2500, 2000, "Morivo Care  10-1 群馬県  ", Face::P, 8),
    T(650, 160, "居宅介護支援における特定事業所集中減算に係る算定記録 ", Face::P, 12),
    W(1650, 300, 2550, 370),
    L(1980, 300, 1980, 370),
    T(350, 300, "群馬県知事 殿", Face::G, 10),
    T(1670, 320, "介護保険事業者番号", Face::P, 9),
    T(1650, 450, "事業者", Face::P, 8),
    T(1800, 400, "所在地", Face::P, 8),
    T(1800, 500, "名称", Face::P, 8),
    T(1800, 600, "代表者", Face::P, 8),
    T(2550, 600, "印", Face::G, 8),
    W(1650, 695, 2550, 775),
    L(1820, 695, 1820, 775),
    T(1670, 720, "事業所名", Face::P, 9),
    // The month table: label column to 1100, six months 180 wide, the total
    // from 2180, the share from 2360; rows 60 high from 800.
    F(250, 800, 2550, 1280, 4),
    F(250, 920, 2550, 1040, 4),
    L(250, 1160, 2550, 1160, 4),
    L(250, 860, 2550, 860),
    L(250, 980, 2360, 980),
    L(250, 1100, 2360, 1100),
    L(250, 1220, 2360, 1220),
    L(1100, 800, 1100, 1280),
    L(1280, 800, 1280, 1280),
    L(1460, 800, 1460, 1280),
    L(1640, 800, 1640, 1280),
    L(1820, 800, 1820, 1280),
    L(2000, 800, 2000, 1280),
    L(2180, 800, 2180, 1280),
    L(2360, 800, 2360, 1280),
    L(2360, 918, 2550, 860),
    T(2235, 815, "合 計", Face::P, 9),
    T(2370, 815, "ｂ／ａ×１００", Face::P, 9),
    T(270, 875, "居宅サービス計画の総数 ", Face::P, 9),
    T(270, 935, "ａ．訪問介護の位置付けられた計画数 ", Face::P, 9),
    T(270, 995, "ｂ．うち紹介率最高法人の位置付けられた計画数", Face::P, 9),
    T(270, 1055, "ａ．通所介護の位置付けられた計画数 ", Face::P, 9),
    T(270, 1115, "ｂ．うち紹介率最高法人の位置付けられた計画数", Face::P, 9),
    T(270, 1175, "ａ．福祉用具貸与の位置付けられた計画数 ", Face::P, 9),
    T(270, 1235, "ｂ．うち紹介率最高法人の位置付けられた計画数", Face::P, 9),
    T(300, 1300, "（注１）計画数には、利用実績があった場合のみ計上する。（計画されていたが、利用実績がなかった場合は算定の対象外。）",
      Face::P, 9),
    T(300, 1350, "（注２）算定結果については、小数点第２位以下を切り上げて記入してください。", Face::P, 9),
    // The lower table: labels to 600, a column 700 wide per service.
    F(250, 1500, 2700, 1920),
    L(250, 1560, 2700, 1560),
    L(250, 1620, 2700, 1620),
    L(250, 1680, 2700, 1680),
    L(250, 1740, 2700, 1740),
    L(600, 1800, 2700, 1800),
    L(600, 1860, 2700, 1860),
    L(600, 1500, 600, 1920),
    L(1300, 1500, 1300, 1920),
    L(2000, 1500, 2000, 1920),
    T(270, 1575, "紹介率最高法人の名称", Face::P, 9),
    T(270, 1635, "   〃   住所", Face::P, 9),
    T(270, 1695, "   〃   代表者名", Face::P, 9),
    T(270, 1785, "計画に位置付けられた", Face::P, 9),
    T(270, 1845, "事業所名", Face::P, 9),
    T(900, 1515, "訪問介護", Face::P, 9),
    T(1600, 1515, "通所介護", Face::P, 9),
    T(2250, 1515, "福祉用具貸与", Face::P, 9),
};

// The sentence of the report: the first one when a service is over 90 %.
// (The second keeps the printed form's wording.)
constexpr char kOver90[] = "特定事業所集中減算に係る算定結果が９０％を超えたので報告します。";
constexpr char kNotOver90[] = "特定事業所集中減算が係る算定結果は９０％を超えていません。";

// The share b / a raised to one decimal.
constexpr sheet::RatioFormat kShareFormat{Rounding::Ceiling, 1, 6, "％"};

// The month table: month k at x + 180 (k - 1); each service's rows 120 below
// the one before.
constexpr int kMonthStep = 180;
constexpr int kTotalX = 2240;
constexpr int kServiceRows = 120;
// The lower table: a column 700 wide per service, office lines 60 apart.
constexpr int kServiceColumn = 700;
constexpr int kOfficeStep = 60;
constexpr int kOfficePlaces = 3;

const sheet::FitSteps kOwnFit = {{51, 10, 0, 0}, {61, 8, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{41, 10, 0, 0}, {49, 8, 1, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kTopFit = {{39, 10, 0, 0}, {47, 8, 2, 0}, {57, 7, 3, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kTopOfficeFit = {{39, 9, 0, 0}, {47, 8, 2, 0}, {57, 7, 3, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kTopRepFit = {{39, 10, 0, 0}, {47, 8, 2, 0}, {0, 7, 3, 0}};

constexpr sheet::Field kFields[] = {
    {.name = "officeNo", .x = 2000, .y = 320, .face = Face::P, .size = 10, .format = "the number made full-width, bold"},
    {.name = "corpAddress", .x = 1900, .y = 400, .face = Face::P, .fit = &kOwnFit,
     .format = "from 61 bytes two lines of 8 pt: 60 full-width bytes, the rest 40 lower"},
    {.name = "corpName", .x = 1900, .y = 500, .face = Face::P, .fit = &kOwnFit,
     .format = "from 61 bytes two lines of 8 pt: 60 full-width bytes, the rest 40 lower"},
    {.name = "representative", .x = 1900, .y = 601, .face = Face::G, .size = 10, .format = "title name"},
    {.name = "officeName", .x = 1830, .y = 720, .face = Face::P, .fit = &kOfficeNameFit,
     .format = "from 49 bytes two lines of 8 pt: 48 full-width bytes at 710, the rest at 740"},
    {.name = "period", .x = 350, .y = 815, .face = Face::G, .size = 10, .format = "判定期間: and the era fiscal year"},
    {.name = "halfYear", .x = 750, .y = 815, .face = Face::P, .size = 10, .format = "（ 前期 ） or （ 後期 ）"},
    {.name = "months", .x = 1125, .y = 810, .face = Face::G, .size = 12,
     .format = "era month labels 180 apart, over the slots the all-plans table filled"},
    {.name = "plans", .x = 1160, .y = 870, .face = Face::G, .size = 12,
     .format = "six counts with 件 180 apart, the total at 2240; a longer count keeps the cell's right edge"},
    {.name = "verdict", .x = 300, .y = 750, .face = Face::G, .size = 9},
    {.name = "a", .x = 1160, .y = 930, .face = Face::G, .size = 12,
     .format = "plans with the service, as plans; each service 120 lower, tagged a.<service>"},
    {.name = "b", .x = 1160, .y = 990, .face = Face::G, .size = 12,
     .format = "plans with its top corporation, as plans; tagged b.<service>"},
    {.name = "share", .x = 2380, .y = 960, .face = Face::P, .size = 12,
     .format = "b / a raised to one decimal, width 6, ％; empty without plans; tagged share.<service>"},
    {.name = "topName", .x = 620, .y = 1570, .face = Face::P, .fit = &kTopFit,
     .format = "each service 700 to the right, tagged topName.<service>; from 57 bytes two lines"},
    {.name = "topRep", .x = 620, .y = 1690, .face = Face::P, .fit = &kTopRepFit, .format = "tagged topRep.<service>"},
    {.name = "topAddress", .x = 620, .y = 1630, .face = Face::P, .fit = &kTopFit,
     .format = "tagged topAddress.<service>; from 57 bytes two lines"},
    {.name = "office", .x = 620, .y = 1750, .face = Face::P, .fit = &kTopOfficeFit,
     .format = "office r 60 lower each, tagged office<r>.<service>; from 57 bytes two lines"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

// A text of `from` bytes or more prints on two lines: the first `first`
// bytes of its full-width form at dy1 from the field's y, the whole rest at
// dy2.
struct TwoLines {
  std::size_t from;
  int first;
  int dy1, dy2, size;
};
constexpr TwoLines kOwnLines{61, 60, 0, 40, 8};
constexpr TwoLines kOfficeNameLines{49, 48, -10, 20, 8};
constexpr TwoLines kLowerLines{57, 56, -3, 22, 7};

void PutLines(sheet::SheetPage& page, const char* name, std::string_view text, const TwoLines& two, int dx = 0,
              int dy = 0, std::string_view tag = {}) {
  if (text.size() < two.from) {
    page.Put(kFieldTable, name, text, dx, dy, tag);
    return;
  }
  const sheet::Field& f = sheet::FindField(kFieldTable, name);
  sheet::SheetPage::FieldScope scope(page, tag.empty() ? std::string_view(name) : tag);
  const std::vector<std::string> lines = sheet::SplitText(text, two.first);
  page.Text(f.x + dx, f.y + dy + two.dy1, lines[0], f.face, two.size);
  page.Text(f.x + dx, f.y + dy + two.dy2, lines[1], f.face, two.size);
}

// The cells hold three digits and 件, from 60 right of their left rule. A
// longer count (grouped, "1,234件") keeps their right edge: it starts one
// half-width character of 12 pt further left for each byte it has more, but
// never nearer its cell's left rule than 5; one still too long for its cell
// is then printed smaller by the page.
constexpr int kHalfWidth12 = 21;
constexpr int kCountFromRule = 60, kCountNearestRule = 5;
void PutCount(sheet::SheetPage& page, const sheet::Field& f, int x, int y, std::int64_t n) {
  const std::string text = sheet::CountText(n, 3, "件");
  const int more = static_cast<int>(text.size()) - 5;
  const int left = x - kCountFromRule + kCountNearestRule;
  page.Text(std::max(x - kHalfWidth12 * std::max(more, 0), left), y, text, f.face, f.size);
}

// Six counts with 件, 180 apart, and their total.
void CountRow(sheet::SheetPage& page, const char* name, const sheet::MonthRow& row, int dy = 0,
              std::string_view tag = {}) {
  const sheet::Field& f = sheet::FindField(kFieldTable, name);
  sheet::SheetPage::FieldScope scope(page, tag.empty() ? std::string_view(name) : tag);
  for (std::size_t k = 0; k < 6; ++k) PutCount(page, f, f.x + kMonthStep * static_cast<int>(k), f.y + dy, row.slots[k]);
  PutCount(page, f, kTotalX, f.y + dy, row.total);
}

void DrawLayout10_1(sheet::SheetPage& page) { page.Draw(kLayout10_1); }

void FillOwnOffice(sheet::SheetPage& page, const sheet::SheetData& d) {
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y, ToZenkaku(d.OwnOfficeNo), f.face, f.size, "B");
  }
  PutLines(page, "corpAddress", d.OwnCorpAddress, kOwnLines);
  PutLines(page, "corpName", d.OwnCorpName, kOwnLines);
  page.Put(kFieldTable, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  PutLines(page, "officeName", d.OwnOfficeName, kOfficeNameLines);
}

// Each service's top corporation and up to three of its offices, chosen by
// the corporation's number.
void FillTopCorporation(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int dx = kServiceColumn * static_cast<int>(s);
  const std::string n = std::to_string(s + 1);
  const grid::GridTable& th = d.TH[s];
  PutLines(page, "topName", th.Cells(sheet::kThName, 1), kLowerLines, dx, 0, "topName." + n);
  page.Put(kFieldTable, "topRep", th.Cells(sheet::kThRep, 1), dx, 0, "topRep." + n);
  PutLines(page, "topAddress", th.Cells(sheet::kThAddress, 1), kLowerLines, dx, 0, "topAddress." + n);
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  for (int place = 0; place < kOfficePlaces; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, static_cast<std::size_t>(place));
    if (!p.print) continue;
    TwoLines lines = kLowerLines;
    // The printed form puts the third 福祉用具貸与 office's second line
    // 5 lower than every other.
    if (s == 2 && place == 2) lines.dy2 += 5;
    PutLines(page, "office", p.office.name, lines, dx, kOfficeStep * place,
             "office" + std::to_string(place + 1) + "." + n);
  }
}

void FillLayout10_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  FillOwnOffice(page, d);
  page.Put(kFieldTable, "period", "判定期間:" + d.FiscalYearText);
  page.Put(kFieldTable, "halfYear", sheet::HalfYearMark(d.JudgePeriodKind));

  // Month labels only over the slots the all-plans table filled.
  const std::array<std::string, 6> months = sheet::MonthTextsOf(d.All);
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "months");
    sheet::SheetPage::FieldScope scope(page, f.name);
    for (std::size_t k = 0; k < 6; ++k)
      if (const std::string label = sheet::EraMonthLabel(months[k]); !label.empty())
        page.Text(f.x + kMonthStep * static_cast<int>(k), f.y, label, f.face, f.size);
  }
  CountRow(page, "plans", sheet::AllPlansRow(d));

  sheet::MonthRow a[3], b[3];
  for (std::size_t s = 0; s < 3; ++s) {
    a[s] = sheet::MonthSumsOf(d.TJM[s]);
    b[s] = sheet::MonthRowOf(d.S[s], 4);
  }
  // A service without plans has no share and takes no part in the verdict.
  bool over = false;
  for (std::size_t s = 0; s < 3 && !over; ++s) over = sheet::IsOver90(b[s].total, a[s].total);
  page.Put(kFieldTable, "verdict", over ? kOver90 : kNotOver90);

  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kServiceRows * static_cast<int>(s);
    const std::string n = std::to_string(s + 1);
    CountRow(page, "a", a[s], dy, "a." + n);
    CountRow(page, "b", b[s], dy, "b." + n);
    page.Put(kFieldTable, "share", sheet::RatioText(b[s].total, a[s].total, kShareFormat), 0, dy, "share." + n);
  }
  for (std::size_t s = 0; s < 3; ++s) FillTopCorporation(page, d, s);
}

}  // namespace

void PrintCheckSheet10(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  pages.Next();
  DrawLayout10_1(page);
  FillLayout10_1(page, d);
}

}  // namespace morivo::layouts
