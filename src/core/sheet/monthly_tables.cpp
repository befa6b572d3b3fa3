#include "core/sheet/monthly_tables.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

#include "core/benefit/referral_matrix.h"
#include "core/benefit/step1.h"
#include "core/grid/grid_sort.h"
#include "core/sheet/prefecture_table.h"
#include "core/store/lookup.h"
#include "core/text/strutil.h"

namespace morivo::sheet {

using grid::GridTable;
using grid::SortGridByCol;
namespace b = morivo::benefit;

namespace {

long long Int0(const std::string& s) { return ToIntDef(s, 0); }

void SetCaptions(GridTable& g, const std::vector<std::string>& captions) {
  for (std::size_t c = 0; c < captions.size() && static_cast<int>(c) < g.ColCount(); ++c)
    g.SetCells(static_cast<int>(c), 0, captions[c]);
}

void FillTopRow(GridTable& th, int row, const GridTable& ranking, int rr) {
  const std::string& no = ranking.Cells(3, rr);
  th.SetCells(kThCompanyNo, row, no);
  th.SetCells(kThName, row, ranking.Cells(4, rr));
  th.SetCells(kThCount, row, ranking.Cells(5, rr));
  th.SetCells(kThAddress, row, GetCompanyItem(no, 4));
  th.SetCells(kThRep, row, GetCompanyItem(no, 3));
  th.SetCells(kThTel, row, GetCompanyItem(no, 5));
}

// The month column (8..13) of a 提供月; 0 when it names no month.
int MonthColumn(const std::string& serviceMonth) {
  int k = b::MonthPosition(serviceMonth);
  return k == 0 ? 0 : kMrMonth1 + k - 1;
}

const std::vector<std::string> kMrCaptions = {
    "事業所番号", "事業所名", "住所", "TEL", "法人№", "法人名", "保№", "月", "1", "2", "3",
    "4", "5", "6", "計", "index", "紹介数", "事業所数", "法人順位", "合計（法人）"};

enum class Family { TJM, TJN, TJH };

long long FlagSum(const GridTable& g, int row) {
  long long sum = 0;
  for (int c = kMrMonth1; c <= kMrMonth6; ++c) sum += Int0(g.Cells(c, row));
  return sum;
}

// Ranks of a text worked out per distinct item (a corporation, an office of
// a corporation): the item's text is made and folded once, however many
// rows hold it. Equal texts are one distinct text, whatever items made them.
struct ItemTexts {
  std::vector<std::uint32_t> textOf;  // by row: the number of its distinct text
  std::vector<std::string> texts;     // the distinct texts
  grid::Ranks Ranks() const {
    grid::Ranks byText = grid::RanksOfTexts(texts);
    grid::Ranks out;
    out.of.resize(textOf.size());
    for (std::size_t i = 0; i < textOf.size(); ++i) out.of[i] = byText.of[textOf[i]];
    out.count = byText.count;
    return out;
  }
};
template <class KeyOf, class TextOf>
ItemTexts TextsOfItems(std::size_t n, KeyOf&& keyOf, TextOf&& textOf) {
  ItemTexts out;
  out.textOf.resize(n);
  std::unordered_map<std::uint64_t, std::uint32_t> byItem;
  std::unordered_map<std::string, std::uint32_t> byText;
  for (std::size_t i = 0; i < n; ++i) {
    auto [it, added] = byItem.emplace(keyOf(i), 0);
    if (added) {
      std::string text = textOf(i);
      auto [t, newText] = byText.emplace(text, static_cast<std::uint32_t>(out.texts.size()));
      if (newText) out.texts.push_back(std::move(text));
      it->second = t->second;
    }
    out.textOf[i] = it->second;
  }
  return out;
}

// One table of a family from the step-1 rows and the ranking of a service.
// Each step-1 row is a work row with its month flag; a client counts once
// per month and corporation (the row first in the step-1 order keeps its
// flag), for TJM once per month at all (for the corporation with the most
// referrals of the half year, ties to the lower number); then the work rows
// are summed per corporation and office (TJM, TJH) or per corporation (TJN).
// The first result row always holds decimal counts; a later result made of
// a single work row keeps that row's flags ("1" or empty).
GridTable BuildPass(const GridTable& g, const GridTable& ranking, Family family) {
  const std::size_t n = static_cast<std::size_t>(std::max(g.RowCount() - 1, 1));
  auto cell = [&](int col, std::size_t i) -> const std::string& { return g.Cells(col, static_cast<int>(i) + 1); };

  std::unordered_map<std::string, std::string> referrals;  // the last ranking row of a number wins
  for (int i = 1; i < ranking.RowCount(); ++i) referrals[ranking.Cells(3, i)] = ranking.Cells(5, i);
  auto referralsOf = [&](std::size_t i) {
    auto it = referrals.find(cell(b::kUseCompanyNo, i));
    return it == referrals.end() ? std::string() : it->second;
  };

  std::vector<int> flagColumn(n);  // 0: the month counts nowhere
  std::vector<bool> flag(n);
  for (std::size_t i = 0; i < n; ++i) {
    flagColumn[i] = MonthColumn(cell(b::kUseServiceMonth, i));
    flag[i] = flagColumn[i] != 0;
  }
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  // Keys as ranks of the texts' folded forms, each distinct text folded once.
  const int first = 1, rows = static_cast<int>(n);
  const grid::Ranks month = grid::RanksOfColumn(g, b::kUseServiceMonth, first, rows);
  const grid::Ranks corp = grid::RanksOfColumn(g, b::kUseCompanyNo, first, rows);
  const grid::Ranks person = grid::RanksOfColumn(g, b::kUsePersonKey, first, rows);
  auto idOf = [&](int col, std::size_t i) -> std::uint64_t { return g.IdAt(col, static_cast<int>(i) + 1); };

  // Once per client, month and corporation.
  grid::StableOrderByRanks(order, {&month, &corp, &person});
  auto sameMonthCorpPerson = [&](std::size_t x, std::size_t y) {
    return month.of[x] == month.of[y] && corp.of[x] == corp.of[y] && person.of[x] == person.of[y];
  };
  for (std::size_t k = 1; k < n; ++k)
    if (sameMonthCorpPerson(order[k], order[k - 1])) flag[order[k]] = false;

  if (family == Family::TJM) {
    const ItemTexts byReferrals = TextsOfItems(
        n, [&](std::size_t i) { return idOf(b::kUseCompanyNo, i); },
        [&](std::size_t i) { return std::to_string(10000 - Int0(referralsOf(i))); });
    const grid::Ranks referralRank = byReferrals.Ranks();
    grid::StableOrderByRanks(order, {&month, &person, &referralRank});
    auto monthPerson = [&](std::size_t i) {
      return std::pair<const std::string&, const std::string&>(cell(b::kUseServiceMonth, i), cell(b::kUsePersonKey, i));
    };
    for (std::size_t k = 1; k < n; ++k)
      if (monthPerson(order[k]) == monthPerson(order[k - 1]) &&
          cell(b::kUseCompanyNo, order[k]) != cell(b::kUseCompanyNo, order[k - 1]))
        flag[order[k]] = false;
  }

  // The groups, in the order of their keys.
  const ItemTexts groups = TextsOfItems(
      n,
      [&](std::size_t i) {
        return family == Family::TJN ? idOf(b::kUseCompanyNo, i)
                                     : idOf(b::kUseCompanyNo, i) << 32 | idOf(b::kUseOfficeNo, i);
      },
      [&](std::size_t i) {
        return family == Family::TJN ? cell(b::kUseCompanyNo, i)
                                     : cell(b::kUseCompanyNo, i) + "-" + cell(b::kUseOfficeNo, i);
      });
  const grid::Ranks groupRank = groups.Ranks();
  grid::StableOrderByRanks(order, {&groupRank});
  auto groupKey = [&](std::size_t i) -> const std::string& { return groups.texts[groups.textOf[i]]; };

  const int cols = family == Family::TJM ? 17 : family == Family::TJN ? 18 : 20;
  GridTable x(cols, 1);
  SetCaptions(x, kMrCaptions);
  std::array<long long, 6> sums{};
  bool numeric = false;
  auto closeGroup = [&]() {
    if (!numeric) return;
    for (int c = 0; c < 6; ++c) x.SetCells(kMrMonth1 + c, x.RowCount() - 1, std::to_string(sums[c]));
  };
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = order[k];
    if (k > 0 && groups.textOf[i] == groups.textOf[order[k - 1]]) {
      numeric = true;  // a second work row: every month becomes a number
    } else {
      if (k > 0) closeGroup();
      Fields row = {cell(b::kUseOfficeNo, i), cell(b::kUseOfficeName, i), "", "", cell(b::kUseCompanyNo, i),
                    cell(b::kUseCompanyName, i), cell(b::kUsePersonKey, i), cell(b::kUseServiceMonth, i)};
      for (int c = kMrMonth1; c <= kMrMonth6; ++c) row.push_back(flag[i] && flagColumn[i] == c ? "1" : "");
      row.push_back("");
      row.push_back(groupKey(i));
      row.push_back(referralsOf(i));
      x.AppendRow(std::move(row));
      sums.fill(0);
      numeric = k == 0;  // the first result row always holds numbers
    }
    if (flag[i]) ++sums[static_cast<std::size_t>(flagColumn[i] - kMrMonth1)];
  }
  closeGroup();
  x.SetFixedRows(1);
  for (int r = 1; r < x.RowCount(); ++r) x.SetCells(kMrTotal, r, std::to_string(FlagSum(x, r)));
  if (family != Family::TJM)
    for (int r = 1; r < x.RowCount(); ++r)
      x.SetCells(kMrKey, r, std::to_string(10000 - Int0(x.Cells(kMrTotal, r))) + x.Cells(kMrCompanyNo, r));
  return x;
}

// Office counts, corporation totals and positions of a TJH table, and its
// order by corporation total, then office total.
void RankOffices(GridTable& x) {
  std::string prev;
  long long cnt = 0, sum = 0;
  for (int r = x.RowCount() - 1; r >= 1; --r) {
    if (x.Cells(kMrCompanyNo, r) != prev) {
      cnt = 1;
      sum = Int0(x.Cells(kMrTotal, r));
    } else {
      ++cnt;
      sum += Int0(x.Cells(kMrTotal, r));
    }
    x.SetCells(kMrOffices, r, std::to_string(cnt));
    x.SetCells(kMrCompanyTotal, r, std::to_string(sum));
    prev = x.Cells(kMrCompanyNo, r);
  }
  prev = x.Cells(kMrCompanyNo, 1);
  std::string offices = x.Cells(kMrOffices, 1);
  long long pos = 1, total = Int0(x.Cells(kMrCompanyTotal, 1));
  for (int r = 1; r < x.RowCount(); ++r) {
    if (x.Cells(kMrCompanyNo, r) != prev) {
      ++pos;
      prev = x.Cells(kMrCompanyNo, r);
      offices = x.Cells(kMrOffices, r);
      total = Int0(x.Cells(kMrCompanyTotal, r));
    }
    x.SetCells(kMrRank, r, std::to_string(pos));
    x.SetCells(kMrOffices, r, offices);
    x.SetCells(kMrCompanyTotal, r, std::to_string(total));
  }
  for (int r = 1; r < x.RowCount(); ++r)
    x.SetCells(kMrKey, r,
               std::to_string(99999 - Int0(x.Cells(kMrCompanyTotal, r))) + x.Cells(kMrCompanyNo, r) +
                   std::to_string(99999 - Int0(x.Cells(kMrTotal, r))) + x.Cells(kMrOfficeNo, r));
  SortGridByCol(x, kMrKey);
  prev = x.Cells(kMrCompanyNo, 1);
  pos = 1;
  for (int r = 1; r < x.RowCount(); ++r) {
    if (x.Cells(kMrCompanyNo, r) != prev) {
      ++pos;
      prev = x.Cells(kMrCompanyNo, r);
    }
    x.SetCells(kMrRank, r, std::to_string(pos));
  }
}

}  // namespace

TopTables BuildTopTables(const GridTable& ranking, const GridTable& step1) {
  TopTables out{GridTable(kThColCount, 2), GridTable(kTjColCount, 1)};
  SetCaptions(out.th, {"法人番号", "法人名", "住所", "代表者", "電話", "紹介数", ""});
  SetCaptions(out.tj, {"事業所番号", "事業所名", "住所", "電話番号", "法人番号", "法人名", ""});
  GridTable& th = out.th;
  GridTable& tj = out.tj;
  if (!ranking.Cells(3, 1).empty()) {
    FillTopRow(th, 1, ranking, 1);
    if (ranking.RowCount() > 2 && !ranking.Cells(3, 2).empty() &&
        ranking.Cells(5, 2) == th.Cells(kThCount, 1)) {
      th.SetRowCount(3);
      FillTopRow(th, 2, ranking, 2);
    }
    // One row per step-1 row of the corporations, the tied one first.
    for (int row : {2, 1}) {
      if (row >= th.RowCount()) continue;
      const std::string& corp = th.Cells(kThCompanyNo, row);
      for (int r = 1; r < step1.RowCount(); ++r)
        if (step1.Cells(b::kUseCompanyNo, r) == corp)
          tj.AppendRow({step1.Cells(b::kUseOfficeNo, r), step1.Cells(b::kUseOfficeName, r), "", "",
                        corp, step1.Cells(b::kUseCompanyName, r)});
    }
    if (tj.RowCount() > 1) {
      tj.SetFixedRows(1);
      SortGridByCol(tj, kTjCompanyNo);
      SortGridByCol(tj, kTjOfficeNo);
      // Each office once: its first row stays.
      std::string prev;
      for (int r = 1; r < tj.RowCount(); ++r) {
        const std::string& no = tj.Cells(kTjOfficeNo, r);
        tj.SetCells(kTjMark, r, no != prev && !no.empty() ? "1" : "9");
        prev = no;
      }
      int kept = 0;
      for (int r = 1; r < tj.RowCount(); ++r) {
        if (tj.Cells(kTjMark, r) != "1") continue;
        ++kept;
        tj.SetCells(kTjAddress, r, GetOfficeItem(tj.Cells(kTjOfficeNo, r), 3));
        tj.SetCells(kTjTel, r, GetOfficeItem(tj.Cells(kTjOfficeNo, r), 4));
      }
      SortGridByCol(tj, kTjMark);
      tj.SetRowCount(kept + 1);
    }
  }
  for (int row = 1; row < th.RowCount(); ++row) {
    const std::string& corp = th.Cells(kThCompanyNo, row);
    int n = 0;
    if (!corp.empty())
      for (int r = 1; r < tj.RowCount(); ++r) n += tj.Cells(kTjCompanyNo, r) == corp;
    th.SetCells(kThOffices, row, std::to_string(n));
  }
  return out;
}

MonthlyTables BuildMonthlyTables(const std::array<const GridTable*, 3>& step1,
                                 const std::array<const GridTable*, 3>& ranking,
                                 const std::string& prefCode) {
  MonthlyTables out;
  for (std::size_t s = 0; s < 3; ++s) {
    out.tjm[s] = BuildPass(*step1[s], *ranking[s], Family::TJM);
    out.tjn[s] = BuildPass(*step1[s], *ranking[s], Family::TJN);
    out.tjh[s] = BuildPass(*step1[s], *ranking[s], Family::TJH);
    RankOffices(out.tjh[s]);
    GridTable& tjn = out.tjn[s];
    const GridTable& tjh = out.tjh[s];
    for (int h = 1; h < tjh.RowCount(); ++h)
      for (int r = 1; r < tjn.RowCount(); ++r)
        if (tjn.Cells(kMrCompanyNo, r) == tjh.Cells(kMrCompanyNo, h))
          tjn.SetCells(kMrOffices, r, tjh.Cells(kMrOffices, h));
    // Only the corporations in positions 1 to 4, with all their offices.
    int last = 1;
    for (int r = 1; r < tjh.RowCount(); ++r)
      if (Int0(tjh.Cells(kMrRank, r)) < 5) last = r;
    out.tjh[s].SetRowCount(last + 1);
    if (RanksByTotal(prefCode)) {
      for (int r = 1; r < tjn.RowCount(); ++r)
        tjn.SetCells(kMrKey, r, std::to_string(99999 - Int0(tjn.Cells(kMrTotal, r))) + tjn.Cells(kMrCompanyNo, r));
      SortGridByCol(tjn, kMrKey);
    }
  }
  return out;
}

}  // namespace morivo::sheet
