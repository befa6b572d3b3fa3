/*
 * Turns the three step-1 grids into monthly counts, shares per corporation and the leading
 * corporation's months, then copies those tables into flat print grids. RunStep2 handles the
 * services side by side, and the order inside a service is fixed: MonthlyCounts writes the count
 * flag, Shares adds the flags up and ranks the corporations, and TopCorporationByMonth takes the
 * first of that ranking. These steps sort the caller's grid in place, so row order carries over
 * from one to the next. The tables end with total rows, and the print grids and TieNotice expect
 * them there.
 */
#include "core/benefit/step2.h"

#include <functional>
#include <map>
#include <unordered_set>

#include "core/benefit/step1.h"
#include "core/grid/grid_sort.h"
#include "core/text/ratio.h"
#include "core/text/side_by_side.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace {

using grid::GridTable;
using grid::SortGridByCol;
using grid::SortGridByColChain;

constexpr char kTotal[] = "【合計】";

// Starts with the caption row and one blank data row, the shape a table keeps when nothing is
// counted. Captions may be fewer than the columns; the rest stay without a heading.
GridTable NewGrid(int cols, const std::vector<std::string>& captions) {
  GridTable g(cols, 2);
  for (std::size_t c = 0; c < captions.size(); ++c) g.SetCells(static_cast<int>(c), 0, captions[c]);
  g.SetFixedCols(1);
  return g;
}

// A blank or unreadable cell counts as 0, so the blank data row of an empty table can go through
// the sums.
long long CellInt(const GridTable& g, int col, int row) { return ToIntDef(g.Cells(col, row), 0); }

// A share cell as shown ("75.00", "1,234.50") in hundredths; 0 when unreadable.
long long ShareHundredths(const std::string& text) {
  std::string digits;
  int decimals = -1;
  for (char c : text) {
    if (c == ',') continue;
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return 0;
    if (decimals >= 0 && ++decimals > 2) continue;  // beyond two places nothing is shown
    digits += c;
  }
  if (digits.empty()) return 0;
  long long v = ToIntDef(digits, 0);
  // Pads to two places: "7.5" leaves the digits 75 with one decimal and becomes 750, "75" has no
  // decimals and becomes 7500.
  for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) v *= 10;
  return v;
}

void EnsureFlagColumn(GridTable& g) {
  if (g.ColCount() <= kUseCountFlag) g.SetColCount(kUseCountFlag + 1);
}

// Plans (distinct persons) and referrals (distinct person and corporation)
// per month; writes the count flags. Returns the total plans.
long long MonthlyCounts(GridTable& g, GridTable& m) {
  // The last key of the chain leads: rows end up by month, then person, then corporation. Repeats
  // of a person, or of a person and corporation, are thus neighbours, and comparing with the row
  // above is enough to count distinct ones.
  SortGridByColChain(g, {kUseCompanyNo, kUsePersonKey, kUseServiceMonth});
  m.SetRowCount(1);
  // Equal texts have equal numbers: the rows are compared by their numbers,
  // and a month's counts are written once, when the month ends.
  const grid::CellId yes = g.Intern("1"), no = g.Intern("0");
  long long persons = 0, flagged = 0;
  auto endMonth = [&] {
    if (m.RowCount() == 1) return;
    m.SetCells(2, m.RowCount() - 1, std::to_string(persons));
    m.SetCells(3, m.RowCount() - 1, std::to_string(flagged));
  };
  for (int r = 1; r < g.RowCount(); ++r) {
    const grid::CellId month = g.IdAt(kUseServiceMonth, r);
    if (r == 1 || month != g.IdAt(kUseServiceMonth, r - 1)) {
      endMonth();
      persons = flagged = 1;
      m.AppendRow({std::to_string(m.RowCount()), g.TextOf(month), "1", "1"});
      g.SetId(kUseCountFlag, r, yes);
      continue;
    }
    const bool samePerson = g.IdAt(kUsePersonKey, r) == g.IdAt(kUsePersonKey, r - 1);
    // Within a month, the rows P1-A, P1-A, P1-B, P2-A get the flags 1, 0, 1, 1, which makes 2
    // persons and 3 referrals.
    if (samePerson && g.IdAt(kUseCompanyNo, r) == g.IdAt(kUseCompanyNo, r - 1)) {
      g.SetId(kUseCountFlag, r, no);
    } else {
      g.SetId(kUseCountFlag, r, yes);
      ++flagged;
    }
    if (!samePerson) ++persons;
  }
  endMonth();
  FixCaptionRow(m);
  long long plans = 0, referrals = 0;
  for (int r = 1; r < m.RowCount(); ++r) {
    plans += CellInt(m, 2, r);
    referrals += CellInt(m, 3, r);
  }
  m.AppendRow({"", kTotal, std::to_string(plans), std::to_string(referrals)});
  return plans;
}

void Shares(GridTable& g, GridTable& t, const std::string& code, long long plans) {
  // Corporation leads in both cases. The single-key sort leaves the rows of one corporation in the
  // month and person order of MonthlyCounts.
  if (code == "11")
    SortGridByColChain(g, {kUseOfficeNo, kUsePersonKey, kUseCompanyNo});
  else
    SortGridByCol(g, kUseCompanyNo);
  t.SetRowCount(1);
  const grid::CellId yes = g.Intern("1");
  long long count = 0;
  auto endCorporation = [&] {
    if (t.RowCount() > 1) t.SetCells(kShareCount, t.RowCount() - 1, std::to_string(count));
  };
  for (int r = 1; r < g.RowCount(); ++r) {
    const grid::CellId corp = g.IdAt(kUseCompanyNo, r);
    if (r == 1 || corp != g.IdAt(kUseCompanyNo, r - 1)) {
      endCorporation();
      count = 0;
      t.AppendRow({std::to_string(t.RowCount()), g.Cells(kUseServiceCode, r), g.Cells(kUseServiceName, r),
                   g.TextOf(corp), g.Cells(kUseCompanyName, r), "0"});
    }
    if (g.IdAt(kUseCountFlag, r) == yes) ++count;
  }
  endCorporation();
  FixCaptionRow(t);
  for (int r = 1; r < t.RowCount(); ++r) {
    // Shares are exact: half up at two decimals, never a binary double.
    std::int64_t share = *ScaledQuotient(CellInt(t, kShareCount, r) * 100, plans, 2, Rounding::HalfUp);
    t.SetCells(kSharePercent, r, FormatScaled(share, 2, true));
    // The key turns the ranking into an ascending sort: 2 of 3 plans gives 66.67 and key 933.33, 1
    // of 3 gives 33.33 and key 966.67, so the larger share comes first.
    t.SetCells(kShareSortKey, r, FormatScaled(100000 - share, 2, true));
  }
  // Descending share; equal shares keep ascending corporation number.
  SortGridByCol(t, kShareSortKey);
  for (int r = 1; r < t.RowCount(); ++r) t.SetCells(kShareNo, r, std::to_string(r));
}

void TopCorporationByMonth(GridTable& g, const GridTable& t, GridTable& s) {
  s.SetRowCount(1);
  // Row 1 is the first rank because Shares has sorted t. If Shares was skipped, the blank row
  // gives an empty number and s stays blank. Of corporations tied for first, only the one with the
  // lowest number is followed.
  const std::string top = t.RowCount() > 1 ? t.Cells(kShareCompanyNo, 1) : std::string();
  if (top.empty()) {
    FixCaptionRow(s);
    return;
  }
  SortGridByColChain(g, {kUseCompanyNo, kUseServiceMonth});
  const grid::CellId topId = g.Intern(top), yes = g.Intern("1");
  long long count = 0;
  auto endMonth = [&] {
    if (s.RowCount() > 1) s.SetCells(4, s.RowCount() - 1, std::to_string(count));
  };
  for (int r = 1; r < g.RowCount(); ++r) {
    if (g.IdAt(kUseCompanyNo, r) != topId) continue;
    const std::string& month = g.Cells(kUseServiceMonth, r);
    // Rows of other corporations may lie between, so the month is compared with the last row of s
    // and not with the row above in g. Months without a row of this corporation do not appear.
    if (s.RowCount() == 1 || s.Cells(1, s.RowCount() - 1) != month) {
      endMonth();
      count = 0;
      s.AppendRow({std::to_string(s.RowCount()), month, top, g.Cells(kUseCompanyName, r), "0"});
    }
    if (g.IdAt(kUseCountFlag, r) == yes) ++count;
  }
  endMonth();
  FixCaptionRow(s);
}

// Persons and rows per month over every service type.
void AllServices(const std::array<const GridTable*, 4>& grids, GridTable& all) {
  // Grids that share their texts (as step 1 leaves them) count persons by
  // their texts' numbers: equal texts, equal numbers.
  bool shared = true;
  for (const GridTable* g : grids) shared = shared && g->SharesTextsWith(*grids[0]);
  struct Month {
    std::unordered_set<std::string> persons;
    std::unordered_set<grid::CellId> personIds;
    long long rows = 0;
  };
  std::map<std::string, Month> months;  // 提供月 text order
  for (const GridTable* g : grids) {
    if (g->IsEmptyTable()) continue;
    Month* m = nullptr;
    for (int r = 1; r < g->RowCount(); ++r) {
      // The month is looked up only when it changes. The pointer stays valid while months are
      // added, since a std::map does not move its elements.
      if (!m || g->IdAt(kUseServiceMonth, r) != g->IdAt(kUseServiceMonth, r - 1))
        m = &months[g->Cells(kUseServiceMonth, r)];
      if (shared)
        m->personIds.insert(g->IdAt(kUsePersonKey, r));
      else
        m->persons.insert(g->Cells(kUsePersonKey, r));
      // Rows count whatever their flag, while persons are a set shared by the four grids: one
      // person with a row in 11 and one in 15 in the same month gives 1 person and 2 rows.
      ++m->rows;
    }
  }
  all.SetRowCount(1);
  for (const auto& [month, m] : months)
    all.AppendRow({std::to_string(all.RowCount()), month,
                   std::to_string(shared ? m.personIds.size() : m.persons.size()), std::to_string(m.rows)});
  FixCaptionRow(all);
}

}  // namespace

std::vector<UnregisteredRow> FindUnregisteredRows(const std::array<const GridTable*, 3>& g) {
  std::vector<UnregisteredRow> out;
  for (int s = 0; s < 3; ++s) {
    // The blank row of an empty grid has no corporation number and would be reported as
    // unregistered.
    if (g[s]->IsEmptyTable()) continue;
    for (int r = 1; r < g[s]->RowCount(); ++r) {
      const std::string& corp = g[s]->Cells(kUseCompanyNo, r);
      if (corp.empty() || corp == "0000") out.push_back({s, r});
    }
  }
  return out;
}

std::string Step2Notice() {
  return "特定事業所集中減算チェックシートは、提供月を基準として作成します。\r"
         "また、要介護、及び経過的要介護のみを対象とします。\r" +
         std::string(80, '-') +
         "\r＜注意事項＞\r"
         "◎判定期間内にケアプランを作成したにもかかわらず、介護報酬の請求をしていないものがある場合は、\r"
         "これを含めてチェックシートを作成する必要があります。\r"
         "＜給付管理票データの読込と削除・追加＞で、個別に追加してください。\r"
         "◎再請求等により、給付管理票データが重複する場合も考えられます。\r"
         "<給付管理票データの読込と削除・追加>で、累積・給付管理票データの重複チェックをして、\r"
         "重複データがある場合は、重複データを削除してから、この処理を行ってください。\r"
         "◎サービス提供事業所（開設法人単位）別紹介率の合計が、100％を超える場合があります。\r"
         "これは、同一サービス利用者が、同一提供月に、同一サービス種類で二以上のサービス提供事業所\r"
         "（開設法人単位）を利用している場合に生じることがあります。\r"
         "※※※埼玉県では、100％になるように調整されます。※※※";
}

Step2Result RunStep2(std::array<GridTable*, 3> g, const GridTable& other) {
  Step2Result res;
  for (int i = 0; i < 3; ++i) {
    res.m[i] = NewGrid(4, {"№", "提供月", "ケアプラン数（利用者数）：分母", "紹介数（計画数）：分子"});
    res.t[i] = NewGrid(kShareColCount,
                       {"№", "＊", "サービス種類", "法人番号", "法人名", "紹介数 ", "構成比%"});
    res.s[i] = NewGrid(5, {"№", "提供月", "法人番号", "法人名", "紹介数（計画数）"});
  }
  res.all = NewGrid(4, {"№", "提供月", "ケアプラン数（利用者数）", "紹介数（計画数）"});

  // The three services side by side, each on its own grid and tables. The
  // grids may share one pool of texts: every text the work looks up is put
  // in first, so that while it runs the pool is only read.
  for (int i = 0; i < 3; ++i) {
    EnsureFlagColumn(*g[i]);
    for (const std::string_view text : {std::string_view("0"), std::string_view("1"),
                                        std::string_view(kCheckedServices[i])})
      g[i]->Intern(text);
  }
  std::vector<std::function<void()>> services;
  for (int i = 0; i < 3; ++i)
    services.push_back([&, i] {
      // The index is captured by value because the loop has moved on by the time the job runs; m,
      // t, s and plans are written at that index only.
      GridTable& gi = *g[i];
      // An empty grid keeps the default "0", and Shares is then skipped, because it divides by the
      // number of plans.
      if (!gi.IsEmptyTable()) res.plans[i] = std::to_string(MonthlyCounts(gi, res.m[i]));
      const long long plans = ToIntDef(res.plans[i], 0);
      if (plans > 0) Shares(gi, res.t[i], kCheckedServices[i], plans);
      TopCorporationByMonth(gi, res.t[i], res.s[i]);
      BuildServiceReferralTables(gi, res.m[i], static_cast<std::size_t>(i), res.tables);
    });
  RunSideBySide(services);
  AllServices({g[0], g[1], g[2], &other}, res.all);

  // Total rows; a blank data row counts as zeros.
  for (int i = 0; i < 3; ++i) {
    GridTable& t = res.t[i];
    long long count = 0, share = 0;
    for (int r = 1; r < t.RowCount(); ++r) {
      count += CellInt(t, kShareCount, r);
      // The total adds the shares as shown, already rounded: three corporations at 33.33 give
      // 99.99.
      share += ShareHundredths(t.Cells(kSharePercent, r));
    }
    // The total row goes in last, because TopCorporationByMonth and the sums above must see ranked
    // rows only.
    t.AppendRow({"", "", "", "", kTotal, std::to_string(count), FormatScaled(share, 2, true)});
    GridTable& s = res.s[i];
    long long top = 0;
    for (int r = 1; r < s.RowCount(); ++r) top += CellInt(s, 4, r);
    s.AppendRow({"", "", "", kTotal, std::to_string(top)});
  }
  long long plans = 0, rows = 0;
  for (int r = 1; r < res.all.RowCount(); ++r) {
    plans += CellInt(res.all, 2, r);
    rows += CellInt(res.all, 3, r);
  }
  res.all.AppendRow({"", kTotal, std::to_string(plans), std::to_string(rows)});
  return res;
}

// Gathers the rows in service order, sorts them by office and keeps the first row of an office.
// Office B from 11, A from 15 and B from 17 sort to A, B, B and give A with 15 and B with 11.
GridTable UnregisteredOfficeList(const std::array<const GridTable*, 3>& g) {
  GridTable list = NewGrid(5, {"№", "事業所番号", "＊", "サービス種類", ""});
  list.SetRowCount(1);
  for (const UnregisteredRow& u : FindUnregisteredRows(g)) {
    const GridTable& src = *g[static_cast<std::size_t>(u.service)];
    list.AppendRow({"", src.Cells(kUseOfficeNo, u.row), src.Cells(kUseServiceCode, u.row),
                    src.Cells(kUseServiceName, u.row), ""});
  }
  FixCaptionRow(list);
  // Stable: an office's first row in the order 11, 15, 17 stays first.
  SortGridByCol(list, 1);
  GridTable out = NewGrid(5, {"№", "事業所番号", "＊", "サービス種類", ""});
  out.SetRowCount(1);
  for (int r = 1; r < list.RowCount(); ++r) {
    // With nothing found the list still has its blank row, which would otherwise be copied as a
    // first office.
    if (list.IsEmptyTable()) break;
    if (out.RowCount() > 1 && list.Cells(1, r) == out.Cells(1, out.RowCount() - 1)) continue;
    grid::Row row = list.Rows(r);
    row[0] = std::to_string(out.RowCount());
    row[4] = "1";
    out.AppendRow(row);
  }
  FixCaptionRow(out);
  return out;
}

namespace {

// Rows below the caption row of each source, one block per service: an
// optional heading row, the rows, a blank row.
GridTable Concatenate(const std::array<const GridTable*, 3>& src, int cols,
                      const std::vector<std::string>& captions, bool headings) {
  static const char* kHeadings[] = {"11.訪問介護", "15.通所介護", "17.福祉用具貸与"};
  GridTable out = NewGrid(cols, captions);
  out.SetRowCount(1);
  for (int s = 0; s < 3; ++s) {
    if (headings) {
      Fields h(static_cast<std::size_t>(cols));
      h[1] = kHeadings[s];
      out.AppendRow(h);
    }
    for (int r = 1; r < src[static_cast<std::size_t>(s)]->RowCount(); ++r) {
      Fields row = src[static_cast<std::size_t>(s)]->Rows(r);
      row.resize(static_cast<std::size_t>(cols));
      out.AppendRow(row);
    }
    out.AppendRow(Fields(static_cast<std::size_t>(cols)));
  }
  FixCaptionRow(out);
  return out;
}

}  // namespace

GridTable BuildRankingPrintGrid(const Step2Result& r) {
  GridTable g = Concatenate({&r.t[0], &r.t[1], &r.t[2]}, 8,
                            {"№", "＊", "サービス種類", "事業者番号", "事業者名", "紹介数", "構成比%", ""},
                            false);
  // Column 7 is the sort key of Shares; it lies within the eight columns copied and is not meant
  // for print.
  for (int row = 1; row < g.RowCount(); ++row) g.SetCells(7, row, "");
  return g;
}

GridTable BuildMonthlyPrintGrid(const Step2Result& r) {
  return Concatenate({&r.m[0], &r.m[1], &r.m[2]}, 4,
                     {"№", "提供月", "ケアプラン数（利用者数）：分母", "紹介数（サービス事業者数）：分子"}, true);
}

GridTable BuildTopMonthPrintGrid(const Step2Result& r) {
  return Concatenate({&r.s[0], &r.s[1], &r.s[2]}, 5,
                     {"№", "提供月", "事業所番号", "事業所名", "紹介数（計画数）"}, true);
}

std::string TieNotice(const GridTable& ranking) {
  // Two ranked rows make at least four rows with the captions and the total. With a single
  // corporation there are three, and row 2 is the total, whose share equals that of row 1.
  if (ranking.RowCount() > 3 && ranking.Cells(kSharePercent, 1) == ranking.Cells(kSharePercent, 2))
    return "同率の最高紹介率法人があります。特定事業所集中減算チェックシート印刷時に印刷します。";
  return {};
}

void RestoreStep1Order(GridTable& g) {
  SortGridByColChain(g, {kUsePersonKey, kUseServiceCode, kUseServiceMonth});
}

}  // namespace morivo::benefit
