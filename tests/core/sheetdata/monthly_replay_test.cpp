// The monthly referral tables against a plain replay of the table-by-table
// procedure they were first written as (a work table sorted and scanned row
// by row), on random data: the faster build must give the same tables.
#include <gtest/gtest.h>

#include <random>

#include "core/benefit/step1.h"
#include "core/benefit/step2.h"
#include "core/grid/grid_sort.h"
#include "core/sheet/sheet_data.h"
#include "core/text/strutil.h"

namespace morivo::sheet {
namespace {

using grid::GridTable;
using grid::SortGridByCol;
namespace b = morivo::benefit;

long long Int0(const std::string& s) { return ToIntDef(s, 0); }

void SetCaptions(GridTable& g, const std::vector<std::string>& captions) {
  for (std::size_t c = 0; c < captions.size() && static_cast<int>(c) < g.ColCount(); ++c)
    g.SetCells(static_cast<int>(c), 0, captions[c]);
}

int MonthColumn(const std::string& serviceMonth) {
  int k = b::MonthPosition(serviceMonth);
  return k == 0 ? 0 : kMrMonth1 + k - 1;
}

const std::vector<std::string> kMrCaptions = {
    "事業所番号", "事業所名", "住所", "TEL", "法人№", "法人名", "保№", "月", "1", "2", "3",
    "4", "5", "6", "計", "index", "紹介数", "事業所数", "法人順位", "合計（法人）"};

enum class Family { TJM, TJN, TJH };

void ClearFlags(GridTable& g, int row) {
  for (int c = kMrMonth1; c <= kMrMonth6; ++c) g.SetCells(c, row, "");
}

long long FlagSum(const GridTable& g, int row) {
  long long sum = 0;
  for (int c = kMrMonth1; c <= kMrMonth6; ++c) sum += Int0(g.Cells(c, row));
  return sum;
}

// One table of a family from the step-1 rows and the ranking of a service,
// through a work table holding one row per step-1 row.
GridTable ReplayPass(const GridTable& g, const GridTable& ranking, Family family) {
  GridTable w(17, std::max(g.RowCount(), 2));
  SetCaptions(w, kMrCaptions);
  w.SetFixedRows(1);
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::string& month = g.Cells(b::kUseServiceMonth, r);
    w.SetCells(kMrOfficeNo, r, g.Cells(b::kUseOfficeNo, r));
    w.SetCells(kMrOfficeName, r, g.Cells(b::kUseOfficeName, r));
    w.SetCells(kMrCompanyNo, r, g.Cells(b::kUseCompanyNo, r));
    w.SetCells(kMrCompanyName, r, g.Cells(b::kUseCompanyName, r));
    w.SetCells(kMrPerson, r, g.Cells(b::kUsePersonKey, r));
    w.SetCells(kMrMonth, r, month);
    if (int c = MonthColumn(month)) w.SetCells(c, r, "1");
    w.SetCells(kMrKey, r, month + "-" + g.Cells(b::kUseCompanyNo, r) + "-" + g.Cells(b::kUsePersonKey, r));
  }
  // The ranking's referral count of each row's corporation (the last ranking
  // row of a number wins, the total row included).
  std::unordered_map<std::string, std::string> referrals;
  for (int i = 1; i < ranking.RowCount(); ++i) referrals[ranking.Cells(3, i)] = ranking.Cells(5, i);
  for (int r = 1; r < w.RowCount(); ++r)
    if (auto it = referrals.find(w.Cells(kMrCompanyNo, r)); it != referrals.end())
      w.SetCells(kMrReferrals, r, it->second);

  // A client counts once per month and corporation: the row first in the
  // step-1 order keeps its flag.
  SortGridByCol(w, kMrKey);
  for (int r = 1; r + 1 < w.RowCount(); ++r)
    if (w.Cells(kMrKey, r) == w.Cells(kMrKey, r + 1)) ClearFlags(w, r + 1);

  if (family == Family::TJM) {
    // And for TJM once per month at all: for the corporation with the most
    // referrals of the half year, ties to the lower corporation number.
    for (int r = 1; r < w.RowCount(); ++r)
      w.SetCells(kMrKey, r, w.Cells(kMrMonth, r) + "-" + w.Cells(kMrPerson, r) + "-" +
                                std::to_string(10000 - Int0(w.Cells(kMrReferrals, r))));
    SortGridByCol(w, kMrKey);
    for (int r = 1; r < w.RowCount(); ++r)
      w.SetCells(kMrKey, r, w.Cells(kMrMonth, r) + "-" + w.Cells(kMrPerson, r));
    for (int r = 1; r + 1 < w.RowCount(); ++r)
      if (w.Cells(kMrKey, r) == w.Cells(kMrKey, r + 1) &&
          w.Cells(kMrCompanyNo, r) != w.Cells(kMrCompanyNo, r + 1))
        ClearFlags(w, r + 1);
  }

  for (int r = 1; r < w.RowCount(); ++r)
    w.SetCells(kMrKey, r,
               family == Family::TJN ? w.Cells(kMrCompanyNo, r)
                                     : w.Cells(kMrCompanyNo, r) + "-" + w.Cells(kMrOfficeNo, r));
  SortGridByCol(w, kMrKey);

  const int cols = family == Family::TJM ? 17 : family == Family::TJN ? 18 : 20;
  GridTable x(cols, 2);
  SetCaptions(x, kMrCaptions);
  x.SetRow(1, w.Rows(1));
  ClearFlags(x, 1);
  for (int r = 1; r < w.RowCount(); ++r) {
    const int last = x.RowCount() - 1;
    if (w.Cells(kMrKey, r) == x.Cells(kMrKey, last)) {
      for (int c = kMrMonth1; c <= kMrMonth6; ++c)
        x.SetCells(c, last, std::to_string(Int0(x.Cells(c, last)) + Int0(w.Cells(c, r))));
    } else {
      x.AppendRow(w.Rows(r));
    }
  }
  for (int r = 1; r < x.RowCount(); ++r) x.SetCells(kMrTotal, r, std::to_string(FlagSum(x, r)));
  if (family != Family::TJM)
    for (int r = 1; r < x.RowCount(); ++r)
      x.SetCells(kMrKey, r, std::to_string(10000 - Int0(x.Cells(kMrTotal, r))) + x.Cells(kMrCompanyNo, r));
  return x;
}


GridTable Step1(std::mt19937& rng, int rows) {
  const char* months[] = {"202603", "202604", "202605", "202606", "202607", "202608", "202699"};
  GridTable g = b::NewUseGrid(true);
  if (rows == 0) return g;
  g.SetRowCount(1);
  for (int i = 0; i < rows; ++i) {
    const std::string corp = "00" + std::to_string(10 + rng() % 6);
    const std::string office = "13000000" + std::to_string(10 + rng() % 9);
    g.AppendRow({"", months[rng() % 7], "P" + std::to_string(rng() % 12), "11", "", corp, "法人" + corp, office,
                 "所" + office, "21"});
  }
  b::FixCaptionRow(g);
  // The order in which step 2 leaves the rows: corporation, then person.
  grid::SortGridByColChain(g, {b::kUsePersonKey, b::kUseCompanyNo});
  return g;
}

GridTable Ranking(std::mt19937& rng) {
  GridTable t(b::kShareColCount, 1);
  for (int c = 10; c < 16; ++c)
    if (rng() % 4) t.AppendRow({"", "11", "", "00" + std::to_string(c), "", std::to_string(1 + rng() % 5)});
  t.AppendRow({"", "", "", "", "【合計】", "0"});
  b::FixCaptionRow(t);
  return t;
}

TEST(MonthlyTables, TheFastBuildGivesTheTablesOfTheReplay) {
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const GridTable g = Step1(rng, round == 0 ? 0 : static_cast<int>(1 + rng() % 80));
    const GridTable ranking = Ranking(rng);
    const GridTable empty = b::NewUseGrid(true);
    GridTable emptyRanking(b::kShareColCount, 2);
    const MonthlyTables fast = BuildMonthlyTables({&g, &empty, &empty}, {&ranking, &emptyRanking, &emptyRanking}, "13");
    const GridTable tjm = ReplayPass(g, ranking, Family::TJM);
    const GridTable tjn = ReplayPass(g, ranking, Family::TJN);
    ASSERT_EQ(fast.tjm[0].RowCount(), tjm.RowCount());
    for (int r = 0; r < tjm.RowCount(); ++r) EXPECT_EQ(fast.tjm[0].Rows(r), tjm.Rows(r)) << "TJM row " << r;
    ASSERT_EQ(fast.tjn[0].RowCount(), tjn.RowCount());
    for (int r = 1; r < tjn.RowCount(); ++r)
      for (int c = 0; c < kMrOffices; ++c) EXPECT_EQ(fast.tjn[0].Cells(c, r), tjn.Cells(c, r)) << "TJN " << c << "," << r;
  }
}

}  // namespace
}  // namespace morivo::sheet
