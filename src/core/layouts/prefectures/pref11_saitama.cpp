// The forms of Saitama, on A4 landscape: the calculation sheet 11-1 (the
// own office, the plans of all services by month, and per service the
// referrals, their 90 % count and the top corporation's count, with a ○
// where the top corporation is over it, and whether a notification is due),
// then the breakdown pages 11-2 of 訪問介護, 通所介護 and 福祉用具貸与: every
// corporation of the service's ranking with its offices and their monthly
// referrals, numbered across the three services.
#include "core/layouts/prefectures/pref11_saitama.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/benefit/step2.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace saitama {

// Prints the calculation sheet and then the breakdown pages of the three services, all on one page
// sequence. The first sheet sets each service's referrals against nine tenths of them and circles
// the answer that follows. For the breakdown, RankingOf joins each ranked corporation with its
// referral rows, BandPager turns the row counts into pieces with a page and a band, and
// BreakdownPages draws those pieces page by page. BandPager knows only counts, so its piece
// indexes are valid just for the ranking they were made from. A corporation without rows still
// takes one band.
int BandPager::BandsOf(int rows) { return rows <= kRowsPerBand ? 1 : (rows + kRowsPerBand - 1) / kRowsPerBand; }

// Places the corporations in the given order, with page and band naming the next free band. With
// four rows a band and six bands a page, 30 rows starting on a fresh page become a piece of 24
// rows and a continued piece of 6 on the next page, after which band 3 is free.
BandPager::BandPager(const std::vector<int>& officeRows) {
  int page = 1, band = 1;
  for (std::size_t i = 0; i < officeRows.size(); ++i) {
    // A count of zero or less is kept as zero rows, so the corporation still gets a piece and with
    // it a place for its name and total.
    const int rows = std::max(0, officeRows[i]);
    // A corporation that does not fit the bands left starts a new page, so
    // no row runs over the totals row or out of the frame.
    if (band > 1 && band + BandsOf(rows) - 1 > kBandsPerPage) ++page, band = 1;
    // Rows already placed; anything above 0 marks the piece as continued.
    int first = 0;
    for (;;) {
      // The rows left, cut to what the remaining bands hold. The cut bites only for a corporation
      // that starts at band 1, because one that did not fit lower down has been moved to a new
      // page already.
      const int take = std::min(rows - first, (kBandsPerPage - band + 1) * kRowsPerBand);
      pieces_.push_back({static_cast<int>(i), page, band, first, take, first > 0});
      band += BandsOf(take);
      first += take;
      // Tested after the push, not before, so that a corporation with no rows leaves its one
      // piece.
      if (first >= rows) break;
      // Reached only when the page was filled to its last band, so the rest goes on at the top of
      // the next page.
      ++page, band = 1;
    }
  }
  // At least 1 even for an empty list, which gives a service without corporations its page.
  pages_ = page;
}

}  // namespace saitama

namespace {

// ---------------------------------------------------------------- 11-1

constexpr sheet::StaticRecord kHead1[] = {
    T(2400, 2000, "Morivo Care  11-1 埼玉  ", Face::P, 8),
    T(650, 230, "居宅介護支援事業所特定事業所集中減算計算書", Face::P, 14),
    T(2650, 200, "別紙１", Face::P, 9),
    T(200, 350, "事業所番号", Face::P, 9),
    T(700, 350, "事業所名", Face::P, 9),
    T(1750, 350, "担当者名", Face::P, 9),
    T(2300, 350, "電話", Face::P, 9),
    L(200, 390, 2800, 390, 4),
};

// The plans of all services: six months 200 wide from 450, ① and the average.
constexpr sheet::StaticRecord kPlansFrame[] = {
    F(450, 500, 2050, 670, 4),
    L(450, 570, 2050, 570, 2),
};
// Only the last two columns have fixed captions; the month labels above the other six depend on
// the data and come from the "month" field.
constexpr sheet::StaticRecord kPlansCaptions[] = {
    T(1680, 520, "合計（①）", Face::P, 10),
    T(1860, 520, "平均（①/６）", Face::P, 10),
};

// The area of the office, left for the user's hand.
constexpr sheet::StaticRecord kArea[] = {
    F(200, 800, 2600, 1000, 4),
    L(1350, 850, 2600, 850, 2),
    L(200, 900, 2600, 900, 2),
    L(1350, 800, 1350, 1000, 2),
    L(1766, 850, 1766, 1000, 2),
    L(2182, 850, 2182, 1000, 2),
    T(650, 840, "通常の実施区域", Face::P, 10),
    T(1650, 810, "区域内の事業所数（平成      年      月      日 現在）", Face::P, 9),
    T(1480, 860, "訪問介護", Face::P, 9),
    T(1880, 860, "通所介護", Face::P, 9),
    T(2260, 860, "福祉用具貸与", Face::P, 9),
};

// One row a service: 訪問介護 at 1230, 通所介護 at 1300, 福祉用具貸与 at 1370.
constexpr sheet::StaticRecord kServiceTable[] = {
    F(200, 1120, 2780, 1420, 4),
    L(200, 1210, 2780, 1210, 4),
    L(200, 1280, 2780, 1280, 2),
    L(200, 1350, 2780, 1350, 2),
    L(450, 1120, 450, 1420, 2),
    L(900, 1120, 900, 1420, 2),
    L(1350, 1120, 1350, 1420, 2),
    L(1980, 1120, 1980, 1420, 2),
    L(2180, 1120, 2180, 1420, 2),
    L(2380, 1120, 2380, 1420, 2),
    L(2580, 1120, 2580, 1420, 2),
    T(250, 1150, "サービス", Face::P, 10),
    T(230, 1230, " 訪 問 介 護", Face::P, 10),
    T(230, 1300, " 通 所 介 護", Face::P, 10),
    T(220, 1370, "福祉器具貸与", Face::P, 10),
    T(610, 1150, "法人名", Face::P, 10),
    T(1050, 1150, "代表者名", Face::P, 10),
    T(1620, 1150, "住所", Face::P, 10),
    T(1990, 1130, "全体月計", Face::P, 10),
    T(1990, 1170, " ②", Face::P, 10),
    T(2190, 1130, "９０％件数", Face::P, 10),
    T(2190, 1170, "③（②×0.9）", Face::P, 10),
    T(2390, 1130, "最高法人計", Face::P, 10),
    T(2390, 1170, "④", Face::P, 10),
    T(2600, 1150, "９０％超過", Face::P, 10),
};

// Items 4 and 5 are headings only; their words 有 and 無 are printed by FillPage11_1 at y 1510 and
// 1710.
constexpr sheet::StaticRecord kItems[] = {
    T(220, 440, "１ 判定期間における居宅サービス計画数", Face::P, 9),
    T(220, 710, "２ 事業所の実施区域の状況", Face::P, 9),
    T(220, 1050, "３ 紹介率最高法人を位置付けた居宅サービス計画の数を占める割合", Face::G, 9),
    T(220, 1460, "４ 特別地域居宅介護支援加算の有無", Face::G, 9),
    T(220, 1650,
      "５ 特定事業所集中減算の届出の要否（３－③のうち、９０％を超えているサービスが一つでもある場合は 有 となります）",
      Face::G, 9),
    T(220, 1840, "※１ この書類は減算の有無にかかわらず全ての居宅介護支援事業所で作成し、２年間保存する必要があります。",
      Face::G, 9),
};

void DrawLayout11_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  page.Draw(kPlansFrame);
  // Seven rules from 650 to 650 + 6 × 200 = 1850 part the frame of 450 to 2050 into eight cells:
  // six months, ① and the average.
  page.VerticalRun(650, 200, 7, 500, 670);
  page.Draw(kPlansCaptions);
  page.Draw(kArea);
  page.Draw(kServiceTable);
  page.Draw(kItems);
}

// A name of a top corporation fitted to its cell: the first one-line step
// its stored length is under, else two lines of its full-width form.
struct OneLine {
  // `below` is exclusive and counts stored bytes: with 51, a text of 50 bytes still takes the
  // step. x is absolute, dy is added to the field's y.
  int below, x, dy, size;
};
// The steps are tried in order and the first match wins, so their limits must rise. splitAt counts
// bytes of the full-width form, not of the stored text the limits are measured on.
struct Fit {
  std::vector<OneLine> steps;
  int splitAt, x, dy1, dy2, size;  // two lines from the last step's `below` bytes on
};
// At the field's y of 350, a name of 50 bytes prints in 10 pt, one of 51 to 60 in 8 pt at 352, and
// one of 61 or more as two lines of 7 pt at 325 and 355.
const Fit kOfficeNameFit{{{51, 850, 0, 10}, {61, 850, 2, 8}}, 60, 860, -25, 5, 7};
const Fit kCorpNameFit{{{23, 480, 0, 10}, {29, 480, 0, 8}, {41, 470, 0, 6}}, 40, 470, -5, 20, 6};
const Fit kRepFit{{{31, 920, 0, 8}, {35, 920, 1, 7}}, 34, 920, -10, 15, 7};
const Fit kAddressFit{{{41, 1370, 0, 8}, {49, 1370, 1, 7}}, 48, 1370, -10, 15, 7};

// The variable items of 11-1; the service items are those of 訪問介護, the
// other services 70 and 140 lower, tagged ".2" and ".3".
constexpr int kServiceY = 1230;
// Equals the distance of the rules in kServiceTable (1210, 1280, 1350, 1420); the values leave
// their rows if one changes without the other.
constexpr int kServiceStep = 70;
// For officeName, corpName, rep and address only the face and y are used, since PutFitted takes x
// and size from the Fit. The x of ① (1730) and of the words in items 4 and 5 are written again in
// FillPage11_1.
constexpr sheet::Field kFields1[] = {
    {.name = "period", .x = 1800, .y = 230, .face = Face::P, .size = 14, .format = "【fiscal year 前期】 or 【… 後期】"},
    {.name = "officeNo", .x = 400, .y = 350, .face = Face::P, .size = 10, .format = "full-width, in one piece"},
    {.name = "officeName", .x = 850, .y = 350, .face = Face::P, .size = 10,
     .format = "10 pt to 50 bytes, 8 pt 2 lower to 60, else two lines of 7 at 60 bytes (860; 325, 355)"},
    {.name = "manager", .x = 1930, .y = 350, .face = Face::G, .size = 10, .format = "as stored"},
    {.name = "tel", .x = 2410, .y = 350, .face = Face::P, .size = 10, .format = "as stored"},
    {.name = "month", .x = 480, .y = 520, .face = Face::G, .size = 12, .format = "era letter, year, ･, month; 200 apart"},
    {.name = "plans", .x = 530, .y = 600, .face = Face::G, .size = 12, .format = "six months 200 apart, ① at 1730"},
    {.name = "average", .x = 1900, .y = 600, .face = Face::G, .size = 12, .format = "①÷6, 2 decimals half up, width 5"},
    {.name = "corpName", .x = 480, .y = kServiceY, .face = Face::P, .size = 10, .format = "10/8/6 pt, two lines from 41 bytes"},
    {.name = "rep", .x = 920, .y = kServiceY, .face = Face::P, .size = 8, .format = "8/7 pt, two lines from 35 bytes"},
    {.name = "address", .x = 1370, .y = kServiceY, .face = Face::P, .size = 8, .format = "8/7 pt, two lines from 49 bytes"},
    {.name = "referrals", .x = 2040, .y = kServiceY, .face = Face::P, .size = 11, .format = "② grouped, width 6"},
    {.name = "ninety", .x = 2240, .y = kServiceY, .face = Face::P, .size = 11, .format = "③ = ② × 9 div 10, width 6"},
    {.name = "top", .x = 2440, .y = kServiceY, .face = Face::P, .size = 11, .format = "④ grouped, width 6"},
    {.name = "over", .x = 2660, .y = kServiceY, .face = Face::P, .size = 12, .format = "○ when ④ > ③"},
    {.name = "item4", .x = 1200, .y = 1510, .face = Face::P, .size = 18, .format = "有 ・ 無 at 1200, 1340, 1450"},
    {.name = "item5", .x = 1200, .y = 1710, .face = Face::P, .size = 18,
     .format = "有 ・ 無, then 有 (or 無 at 1450) circled on a white disc and printed again"},
};
constexpr sheet::FieldTable kFieldTable1 = kFields1;

// The index counts from 0 and the tag from 1: "rep" with s = 2 gives "rep.3".
std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

// Measures the stored text against the steps and prints it unchanged on one line when one fits;
// otherwise it splits the text. dy moves the whole result to the service's row.
void PutFitted(sheet::SheetPage& page, const char* name, std::string_view text, const Fit& fit, int dy = 0,
               std::string_view tag = {}) {
  const sheet::Field& f = sheet::FindField(kFieldTable1, name);
  sheet::SheetPage::FieldScope scope(page, tag.empty() ? std::string_view(name) : tag);
  for (const OneLine& step : fit.steps)
    if (text.size() < static_cast<std::size_t>(step.below)) {
      page.Text(step.x, f.y + dy + step.dy, text, f.face, step.size);
      return;
    }
  // Two lines are the limit: whatever follows the first splitAt bytes goes on the second line at
  // the same size, however long it is.
  const std::vector<std::string> lines = sheet::SplitText(text, fit.splitAt);
  page.Text(fit.x, f.y + dy + fit.dy1, lines[0], f.face, fit.size);
  page.Text(fit.x, f.y + dy + fit.dy2, lines[1], f.face, fit.size);
}

// The 提供月 of each month slot of the plans of all services, the later row
// of a slot winning as in the month row; empty when the slot has no row.
std::array<std::string, 6> SlotMonths(const grid::GridTable& all) {
  std::array<std::string, 6> months;
  // Row 0 holds the headings.
  for (int r = 1; r < all.RowCount(); ++r) {
    const std::string& m = all.Cells(1, r);
    // MonthSlot counts from 1 and the array from 0. A month outside the period gives no positive
    // slot and is passed over.
    if (const int k = sheet::MonthSlot(m); k > 0) months[k - 1] = m;
  }
  return months;
}

// A count cell of a referral table: 0 when it is not a number.
std::int64_t CountCell(const grid::GridTable& g, int col, int row) { return ToIntDef(g.Cells(col, row), 0); }

// The referrals of a service by month slot, every corporation's offices
// together (each client and month counted for one corporation), and ②.
sheet::MonthRow ReferralsOf(const grid::GridTable& tjm) {
  sheet::MonthRow row;
  // Adds every row after the heading, whichever corporation it belongs to, so the table must not
  // carry a total row of its own.
  for (int r = 1; r < tjm.RowCount(); ++r)
    for (int k = 0; k < 6; ++k) row.slots[k] += CountCell(tjm, sheet::kMrMonth1 + k, r);
  // ② is the sum of the six slots and does not read the table's own total column.
  for (std::int64_t v : row.slots) row.total += v;
  return row;
}

// ③: the whole part of nine tenths of ②.
std::int64_t NinetyOf(std::int64_t referrals) { return referrals * 9 / 10; }

// The figures of one service row, kept together because the columns, the ○ and the answer of item
// 5 all read them.
struct Verdict {
  std::int64_t referrals = 0, ninety = 0, top = 0;
  bool over = false;
};
// For 25 referrals ③ is 22 (22.5 cut down), so a top corporation with 23 is over and one with 22
// is not. Cutting the half off changes no verdict, as ④ is a whole number. At exactly 90 %, such
// as 18 of 20, the service is not over, nor is it when both counts are 0.
Verdict VerdictOf(const sheet::SheetData& d, std::size_t s) {
  Verdict v;
  v.referrals = ReferralsOf(d.TJM[s]).total;
  v.ninety = NinetyOf(v.referrals);
  v.top = sheet::ServiceCountsOf(d, s).top.total;
  v.over = v.top > v.ninety;
  return v;
}

// Fills the sheet from top to bottom. The verdicts of all three services are worked out before any
// count is printed, because the answer of item 5 depends on all of them together.
void FillPage11_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  const bool first = sheet::IsFirstHalf(d.JudgePeriodKind);
  page.Put(kFieldTable1, "period", "【" + d.FiscalYearText + (first ? " 前期】" : " 後期】"));
  page.Put(kFieldTable1, "officeNo", ToZenkaku(d.OwnOfficeNo));
  PutFitted(page, "officeName", d.OwnOfficeName, kOfficeNameFit);
  page.Put(kFieldTable1, "manager", d.OwnManagerName);
  page.Put(kFieldTable1, "tel", d.OwnOfficeTel);

  const std::array<std::string, 6> months = SlotMonths(d.All);
  // A slot without a row in the plans table stays without a label; the others keep their own
  // column, so a gap does not shift them.
  for (int k = 0; k < 6; ++k)
    if (!months[k].empty())
      page.Put(kFieldTable1, "month", sheet::EraMonthLabel(months[k]), 200 * k, 0, "month." + std::to_string(k + 1));
  const sheet::MonthRow all = sheet::AllPlansRow(d);
  {
    const sheet::Field& f = sheet::FindField(kFieldTable1, "plans");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // The six counts stand at 530 to 1530, 200 apart, and ① at 1730, in the same rhythm as the
    // month labels.
    page.MonthRowTexts(all, f.x, 200, 1730, f.y, f.size);
  }
  // Divides by six months: a total of 100 prints as 16.67.
  page.Put(kFieldTable1, "average", sheet::AverageText(all.total, {Rounding::HalfUp, 2, 5}));

  std::array<Verdict, 3> verdicts;
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kServiceStep * static_cast<int>(s);
    // Row 1 is the top corporation. Corporations tied with it would follow in later rows, and this
    // sheet names just the first.
    const grid::GridTable& th = d.TH[s];
    PutFitted(page, "corpName", th.Cells(sheet::kThName, 1), kCorpNameFit, dy, Tag("corpName", s));
    PutFitted(page, "rep", th.Cells(sheet::kThRep, 1), kRepFit, dy, Tag("rep", s));
    PutFitted(page, "address", th.Cells(sheet::kThAddress, 1), kAddressFit, dy, Tag("address", s));
    verdicts[s] = VerdictOf(d, s);
  }
  // Prints one count for all three services, so the sheet is filled column by column; `value`
  // picks the member of the Verdict.
  auto each = [&](const char* name, auto value) {
    for (std::size_t s = 0; s < 3; ++s)
      page.Put(kFieldTable1, name, sheet::CountText(value(verdicts[s]), 6), 0, kServiceStep * static_cast<int>(s),
               Tag(name, s));
  };
  each("referrals", [](const Verdict& v) { return v.referrals; });
  each("ninety", [](const Verdict& v) { return v.ninety; });
  each("top", [](const Verdict& v) { return v.top; });
  for (std::size_t s = 0; s < 3; ++s)
    if (verdicts[s].over) page.Put(kFieldTable1, "over", "○", 0, kServiceStep * static_cast<int>(s), Tag("over", s));

  // Both words are printed for both items, but the code decides only item 5; item 4 stays
  // uncircled.
  for (const char* item : {"item4", "item5"}) {
    const sheet::Field& f = sheet::FindField(kFieldTable1, item);
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(1200, f.y, "有", f.face, f.size);
    page.Text(1340, f.y, "・", f.face, f.size);
    page.Text(1450, f.y, "無", f.face, f.size);
  }
  // The ring on its white disc hides the word under it: the word again on top.
  const bool any = std::any_of(verdicts.begin(), verdicts.end(), [](const Verdict& v) { return v.over; });
  const sheet::Field& f = sheet::FindField(kFieldTable1, "item5");
  // Must be the x at which the loop above printed the chosen word, 有 at 1200 or 無 at 1450. For 有
  // the ring then lies in a square of 100 from (1182, 1693) to (1282, 1793).
  const int x = any ? 1200 : 1450;
  sheet::SheetPage::FieldScope scope(page, "item5.circled");
  page.Circle(x - 18, f.y - 17, x + 82, f.y + 83, 2, "N", "W+", 0);
  page.Text(x, f.y, any ? "有" : "無", f.face, f.size);
}

// ---------------------------------------------------------------- 11-2

constexpr sheet::StaticRecord kHead2[] = {
    T(2400, 2000, "Morivo Care  11-2 埼玉  ", Face::P, 8),
    T(1050, 240, "サービスごとの紹介率計算内訳書", Face::P, 12),
    T(500, 310, "事業者番号", Face::G, 9),
    T(1000, 310, "事業所名", Face::G, 9),
    T(2650, 200, "別紙２－", Face::P, 9),
    F(150, 350, 2800, 1780, 4),
};
// Bands 1, 3 and 5 framed (440 apart), with the rules of their office rows
// and of the band below.
constexpr sheet::StaticRecord kBandPair[] = {
    F(150, 405, 2800, 625, 4),
    F(730, 460, 2450, 515, 2),
    L(730, 570, 2450, 570, 2),
    F(730, 680, 2450, 735, 2),
    L(730, 790, 2450, 790, 2),
};
// The rule at 1725 closes the sixth band and opens the totals row, which is 55 high like an office
// row.
constexpr sheet::StaticRecord kColumns[] = {
    L(150, 1725, 2800, 1725, 4),
    L(730, 350, 730, 1780, 2),
    L(1000, 350, 1000, 1780, 2),
};
constexpr sheet::StaticRecord kColumnCaptions[] = {
    L(2450, 350, 2450, 1780, 4),
    L(2650, 350, 2650, 1780, 4),
    T(400, 360, "法人名", Face::P, 9),
    T(780, 360, "事業者番号", Face::P, 9),
    T(1180, 360, "事業所名", Face::P, 9),
    T(2540, 360, "計", Face::G, 9),
    T(2660, 360, "最高法人", Face::G, 9),
    T(200, 1790, "※", Face::P, 9),
    T(250, 1790,
      "同一法人で同一サービスを展開している複数の事業所を利用している利用者がいる場合には、何れか一方の事業所分のみを計上してください。",
      Face::P, 9),
    T(250, 1840,
      "別法人で同一サービスの複数の事業所を利用している利用者がいる場合は、位置付けているケアプラン数が多い法人の方に計上してください。",
      Face::P, 9),
};

void DrawLayout11_2(sheet::SheetPage& page) {
  page.Draw(kHead2);
  // Three pairs of bands, 440 apart, fill the space from 405 to 405 + 6 × 220 = 1725. The pager's
  // bands per page have to match this.
  for (int d = 0; d <= 880; d += 440) page.Draw(kBandPair, 0, d);
  page.Draw(kColumns);
  // Left edges of the six month columns, 1550 to 2300; the right edge of the last is the rule at
  // 2450 among the column captions.
  page.VerticalRun(1550, 150, 6, 350, 1780);
  page.Draw(kColumnCaptions);
}

// Four office rows of 55. The pager's rows per band must be the same number, or rows run into the
// next corporation.
constexpr int kBandHeight = 220;
constexpr int kRowHeight = 55;

// The variable items of 11-2, at band 1 and office row 1; a band is 220
// lower, an office row 55.
constexpr sheet::Field kFields2[] = {
    {.name = "service", .x = 200, .y = 310, .face = Face::P, .size = 10, .format = "（１）訪問介護 and the like, verbatim"},
    {.name = "officeNo", .x = 700, .y = 310, .face = Face::P, .size = 10, .format = "full-width"},
    {.name = "officeName", .x = 1160, .y = 310, .face = Face::P, .size = 10, .format = "8 pt at (1161, 311) from 81 bytes"},
    {.name = "pageNo", .x = 2790, .y = 200, .face = Face::P, .size = 10, .format = "full-width, across the services"},
    {.name = "month", .x = 1570, .y = 360, .face = Face::P, .size = 10, .format = "era month label, 150 apart"},
    {.name = "mark", .x = 2700, .y = 500, .face = Face::P, .size = 12, .format = "○ beside the top and a tied corporation"},
    {.name = "corpName", .x = 200, .y = 500, .face = Face::P, .size = 9,
     .format = "as stored to 30 bytes, else lines of 30 full-width bytes, 40 apart, up to five"},
    {.name = "corpTotal", .x = 2500, .y = 500, .face = Face::G, .size = 12, .format = "sum of the office totals"},
    {.name = "rowNo", .x = 780, .y = 420, .face = Face::G, .size = 9, .format = "事業所番号"},
    {.name = "rowName", .x = 1030, .y = 420, .face = Face::P, .size = 9,
     .format = "9 pt to 30 bytes, 7 pt to 40, else two lines of 6 at 46 bytes (-10, +14)"},
    {.name = "rowCounts", .x = 1600, .y = 420, .face = Face::G, .size = 10, .format = "a count a non-empty cell, 150 apart"},
    {.name = "totals", .x = 1600, .y = 1740, .face = Face::G, .size = 10, .format = "monthly referrals, 150 apart"},
    {.name = "referrals", .x = 2500, .y = 1730, .face = Face::G, .size = 12, .format = "② as a count"},
    {.name = "referralsMark", .x = 2700, .y = 1731, .face = Face::P, .size = 11, .format = "②"},
};
constexpr sheet::FieldTable kFieldTable2 = kFields2;

constexpr const char* kServiceCaptions[3] = {"（１）訪問介護 ", "（２）通所介護 ", "３）福祉用具貸与 "};

// A ranked corporation: its number, its name, and its rows of the referral table.
struct Ranked {
  // `rows` holds row numbers of the referral table, not copies, so it is of use only with the
  // table it was built from.
  std::string number, name;
  std::vector<int> rows;
};

// Groups the referral rows by corporation number first, then walks the ranking. The corporations
// thus come in ranking order and each one's offices in the order of the referral table.
std::vector<Ranked> RankingOf(const grid::GridTable& t, const grid::GridTable& tjm) {
  std::unordered_map<std::string, std::vector<int>> byNumber;
  for (int r = 1; r < tjm.RowCount(); ++r) byNumber[tjm.Cells(sheet::kMrCompanyNo, r)].push_back(r);
  std::vector<Ranked> out;
  // The last row of the ranking is its total.
  for (int i = 1; i <= t.RowCount() - 2; ++i) {
    Ranked c{t.Cells(benefit::kShareCompanyNo, i), t.Cells(benefit::kShareCompanyName, i), {}};
    // A ranked corporation without referral rows keeps an empty list and later prints with its
    // name and a total of 0.
    if (auto it = byNumber.find(c.number); it != byNumber.end()) c.rows = it->second;
    out.push_back(std::move(c));
  }
  return out;
}

// Prints the breakdown of one service per call. The running page number lives in the object, so
// one object has to serve all three services, called in the order of the form.
class BreakdownPages {
 public:
  BreakdownPages(const sheet::SheetData& d, sheet::PageSequence& pages) : d_(d), pages_(pages) {
    months_ = SlotMonths(d.All);
  }

  void Service(std::size_t s) {
    const grid::GridTable& tjm = d_.TJM[s];
    const std::vector<Ranked> ranking = RankingOf(d_.T[s], tjm);
    std::vector<int> rows;
    // The pager sees only these counts; the position in this list is what comes back as
    // piece.corporation.
    for (const Ranked& c : ranking) rows.push_back(static_cast<int>(c.rows.size()));
    const saitama::BandPager pager(rows);
    // Beyond the heading and the top corporation, a further row means that another corporation
    // shares first place.
    const bool tie = d_.TH[s].RowCount() > 2;
    const sheet::MonthRow referrals = ReferralsOf(tjm);
    // 福祉用具貸与 has its totals on its first page, the others on their last.
    const int totalsPage = s == 2 ? 1 : pager.Pages();

    const auto& pieces = pager.Pieces();
    // Runs on across the pages: the pieces come in page order, so each is printed once and none is
    // searched for.
    std::size_t next = 0;
    for (int p = 1; p <= pager.Pages(); ++p) {
      // Raised before Header, which prints it; the first breakdown page is therefore 1.
      ++number_;
      sheet::SheetPage page(pages_.Next(), d_);
      DrawLayout11_2(page);
      Header(page, s);
      if (s == 2 && p == totalsPage) Totals(page, referrals);
      for (; next < pieces.size() && pieces[next].page == p; ++next) {
        const saitama::BandPiece& piece = pieces[next];
        const Ranked& c = ranking[piece.corporation];
        // Marks the first corporation of the ranking, and the second as well on a tie. A continued
        // piece carries no second mark.
        if (!piece.continued && (piece.corporation == 0 || (piece.corporation == 1 && tie)))
          page.Put(kFieldTable2, "mark", "○", 0, Base(piece.band));
        Corporation(page, tjm, c, piece);
      }
      if (s != 2 && p == totalsPage) Totals(page, referrals);
    }
  }

 private:
  static int Base(int band) { return kBandHeight * (band - 1); }

  // Every page of a service, even one without corporations, says whose and
  // which it is.
  void Header(sheet::SheetPage& page, std::size_t s) {
    page.Put(kFieldTable2, "service", kServiceCaptions[s]);
    page.Put(kFieldTable2, "officeNo", ToZenkaku(d_.OwnOfficeNo));
    {
      const sheet::Field& f = sheet::FindField(kFieldTable2, "officeName");
      sheet::SheetPage::FieldScope scope(page, f.name);
      // Used as a number below: true moves the name by 1 each way, from (1160, 310) to (1161,
      // 311), along with the smaller size.
      const bool small = d_.OwnOfficeName.size() > 80;
      page.Text(f.x + small, f.y + small, d_.OwnOfficeName, f.face, small ? 8 : f.size);
    }
    page.Put(kFieldTable2, "pageNo", ToZenkaku(std::to_string(number_)));
    for (int k = 0; k < 6; ++k)
      if (!months_[k].empty())
        page.Put(kFieldTable2, "month", sheet::EraMonthLabel(months_[k]), 150 * k, 0, "month." + std::to_string(k + 1));
  }

  // Prints one piece in its bands. The name is repeated on every page the corporation reaches,
  // while its total appears only with the first piece.
  void Corporation(sheet::SheetPage& page, const grid::GridTable& tjm, const Ranked& c,
                   const saitama::BandPiece& piece) {
    const int base = Base(piece.band);
    {
      const sheet::Field& f = sheet::FindField(kFieldTable2, "corpName");
      sheet::SheetPage::FieldScope scope(page, f.name);
      if (c.name.size() <= 30) {
        page.Text(f.x, f.y + base, c.name, f.face, f.size);
      } else {
        // Rounds up to lines of 30 bytes and stops at five: 31 bytes give 2 lines, 95 give 4. It
        // is never below 2 here, since shorter names took the branch above.
        const int n = std::min<int>(5, static_cast<int>((c.name.size() + 29) / 30));
        std::vector<std::string> lines;
        // The closing 0 lets the last line take all that is left, so a name too long for five
        // lines is not cut by this split.
        switch (n) {
          case 2: lines = sheet::LineTexts(c.name, {30, 0}); break;
          case 3: lines = sheet::LineTexts(c.name, {30, 30, 0}); break;
          case 4: lines = sheet::LineTexts(c.name, {30, 30, 30, 0}); break;
          default: lines = sheet::LineTexts(c.name, {30, 30, 30, 30, 0}); break;
        }
        // Centres the lines on y 500 of the band: two stand at 480 and 520, five from 420 to 580.
        for (int i = 0; i < n; ++i) page.Text(f.x, f.y + base - 20 * (n - 1) + 40 * i, lines[i], f.face, f.size);
      }
    }
    for (int i = 0; i < piece.rows; ++i) {
      const int r = c.rows[piece.firstRow + i];
      // Counts on through the bands of a piece: its fifth row is 4 × 55 = 220 lower, which is the
      // first row of the next band.
      const int y = base + kRowHeight * i;
      page.Put(kFieldTable2, "rowNo", tjm.Cells(sheet::kMrOfficeNo, r), 0, y);
      OfficeName(page, tjm.Cells(sheet::kMrOfficeName, r), y);
      const sheet::Field& f = sheet::FindField(kFieldTable2, "rowCounts");
      sheet::SheetPage::FieldScope scope(page, f.name);
      // An empty month cell stays blank, unlike one that holds a 0 or no number, which goes
      // through CountCell as 0.
      for (int k = 0; k < 6; ++k)
        if (!tjm.Cells(sheet::kMrMonth1 + k, r).empty())
          page.Text(f.x + 150 * k, f.y + y, sheet::CountText(CountCell(tjm, sheet::kMrMonth1 + k, r)), f.face, f.size);
    }
    // The total of the whole corporation, once, beside its name.
    if (!piece.continued) {
      std::int64_t total = 0;
      // Runs over all rows of the corporation, including those printed on later pages, and reads
      // the total column instead of adding the months.
      for (int r : c.rows) total += CountCell(tjm, sheet::kMrTotal, r);
      page.Put(kFieldTable2, "corpTotal", sheet::CountText(total), 0, base);
    }
  }

  // 30 bytes fit in 9 pt and 40 in 7 pt. From 41 on, two lines of 6 pt, 24 apart, straddle the
  // normal line so that both stay in the row of 55.
  static void OfficeName(sheet::SheetPage& page, const std::string& name, int dy) {
    const sheet::Field& f = sheet::FindField(kFieldTable2, "rowName");
    sheet::SheetPage::FieldScope scope(page, f.name);
    if (name.size() <= 30) {
      page.Text(f.x, f.y + dy, name, f.face, 9);
    } else if (name.size() <= 40) {
      page.Text(f.x, f.y + dy, name, f.face, 7);
    } else {
      const std::vector<std::string> lines = sheet::SplitText(name, 46);
      page.Text(f.x, f.y + dy - 10, lines[0], f.face, 6);
      page.Text(f.x, f.y + dy + 14, lines[1], f.face, 6);
    }
  }

  // Comes from the same ReferralsOf as ② on the calculation sheet, so the two figures agree. Each
  // month slot is printed without a test for empty cells.
  static void Totals(sheet::SheetPage& page, const sheet::MonthRow& referrals) {
    {
      const sheet::Field& f = sheet::FindField(kFieldTable2, "totals");
      sheet::SheetPage::FieldScope scope(page, f.name);
      for (int k = 0; k < 6; ++k) page.Text(f.x + 150 * k, f.y, sheet::CountText(referrals.slots[k]), f.face, f.size);
    }
    page.Put(kFieldTable2, "referrals", sheet::CountText(referrals.total));
    page.Put(kFieldTable2, "referralsMark", "②");
  }

  // Held by reference, as is the page sequence: both must outlive the object.
  const sheet::SheetData& d_;
  sheet::PageSequence& pages_;
  std::array<std::string, 6> months_;
  int number_ = 0;
};

}  // namespace

// One page sequence runs through both parts, so the breakdown follows the calculation sheet in the
// same output. The inner block ends the first SheetPage before the next page is asked for.
void PrintCheckSheet11(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  {
    sheet::SheetPage page(pages.Next(), d);
    DrawLayout11_1(page);
    FillPage11_1(page, d);
  }
  BreakdownPages breakdown(d, pages);
  for (std::size_t s = 0; s < 3; ++s) breakdown.Service(s);
}

}  // namespace morivo::layouts
