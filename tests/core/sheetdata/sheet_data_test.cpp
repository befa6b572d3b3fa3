/*
 * Checks the tables behind the printed sheets, from hand-made input to single cells. Step1Grid
 * turns short use records into a use grid and Ranking makes the matching referral ranking; both go
 * to BuildTopTables or, through Monthly, to BuildMonthlyTables, and Col reads a result column back
 * without its caption row. The top-table tests also need the master files their fixture writes,
 * since addresses and representatives come from there. The last tests check plain functions of a
 * period or prefecture code.
 */
#include "core/sheet/sheet_data.h"

#include <gtest/gtest.h>

#include "core/benefit/step1.h"
#include "core/benefit/step2.h"
#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo::sheet {
namespace {

using grid::GridTable;
namespace b = morivo::benefit;

// Tests fill this by position, so the field order is part of every row they list.
struct Use {
  std::string month, person, corp, office;
};

GridTable Step1Grid(const std::vector<Use>& rows) {
  GridTable g = b::NewUseGrid(true);
  if (rows.empty()) return g;
  // Keeps only row 0, so the first record lands on row 1, where Col starts reading.
  g.SetRowCount(1);
  for (const Use& u : rows)
    g.AppendRow({"", u.month, u.person, "11", "訪問介護", u.corp, "法人" + u.corp, u.office,
                 "所" + u.office, "21"});
  b::FixCaptionRow(g);
  return g;
}

// A ranking: corporation number and referral count per row, then the total.
GridTable Ranking(const std::vector<std::pair<std::string, std::string>>& rows) {
  // One row for the caption; the ranking then starts at row 1 in the order given, since nothing
  // here sorts it.
  GridTable t(b::kShareColCount, 1);
  for (const auto& [no, count] : rows) t.AppendRow({"", "11", "", no, "法人" + no, count});
  // The total stays "0" whatever the counts add up to. Its empty corporation number is what tells
  // it from a ranked row.
  t.AppendRow({"", "", "", "", "【合計】", "0"});
  b::FixCaptionRow(t);
  return t;
}

// Starts below the caption, so comparing with a full list also checks the number of data rows.
std::vector<std::string> Col(const GridTable& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
  return out;
}
using V = std::vector<std::string>;

class TopTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write(store::kCompanyFile,
              "\"0001\",\"法人一\",\"代表一\",\"住所一\",\"011\"\r\n"
              "\"0002\",\"法人二\",\"代表二\",\"住所二\",\"022\"\r\n");
    // Only office 1300000001 is listed, so the other offices in these tests have no address to
    // find.
    dir.Write(store::kProviderOfficeFile,
              "\"1300000001\",\"所一\",\"所住所一\",\"111\",\"0001\",\"法人一\"\r\n");
  }
  test::TempDataFolder dir;
};

TEST_F(TopTablesTest, TopCorporationAndItsOfficesOnce) {
  // Office o2 used in five rows, o1 in one.
  GridTable g = Step1Grid({{"201203", "P1", "0001", "1300000002"}, {"201203", "P2", "0001", "1300000002"},
                           {"201204", "P1", "0001", "1300000002"}, {"201205", "P1", "0001", "1300000002"},
                           {"201206", "P1", "0001", "1300000002"}, {"201203", "P3", "0001", "1300000001"},
                           {"201203", "P3", "0002", "1300000003"}});
  TopTables t = BuildTopTables(Ranking({{"0001", "6"}, {"0002", "1"}}), g);
  // Caption plus one corporation: 0002 has 1 referral against 6 and is left out, and its office
  // 1300000003 is missing from tj as well.
  EXPECT_EQ(t.th.RowCount(), 2);
  // The name is the grids' 法人0001, not the master's 法人一, while address, representative and
  // telephone come from the master. The closing "2" counts distinct offices, not the six use rows.
  EXPECT_EQ(t.th.Rows(1), (grid::Row{"0001", "法人0001", "住所一", "代表一", "011", "6", "2"}));
  EXPECT_EQ(Col(t.tj, kTjOfficeNo), (V{"1300000001", "1300000002"}));
  EXPECT_EQ(Col(t.tj, kTjAddress), (V{"所住所一", ""}));  // o2 is not in the master: empty
}

TEST_F(TopTablesTest, ATieTakesTheSecondRowOnlyAndCountsOfficesApart) {
  GridTable g = Step1Grid({{"201203", "P1", "0001", "1300000001"}, {"201203", "P2", "0002", "1300000003"},
                           {"201203", "P3", "0002", "1300000002"}, {"201203", "P4", "0003", "1300000000"}});
  TopTables t = BuildTopTables(Ranking({{"0002", "12"}, {"0001", "12"}, {"0003", "12"}}), g);
  ASSERT_EQ(t.th.RowCount(), 3);
  // All three have 12 referrals, but only the first two ranking rows are kept, in ranking order
  // rather than by number, so 0003 drops out.
  EXPECT_EQ(Col(t.th, kThCompanyNo), (V{"0002", "0001"}));
  EXPECT_EQ(Col(t.th, kThOffices), (V{"2", "1"}));
  EXPECT_EQ(Col(t.tj, kTjOfficeNo), (V{"1300000001", "1300000002", "1300000003"}));  // mixed, by office number
  EXPECT_EQ(Col(t.tj, kTjCompanyNo), (V{"0001", "0002", "0002"}));

  // One corporation only: the total row's empty number is no tie.
  EXPECT_EQ(BuildTopTables(Ranking({{"0001", "1"}}), g).th.RowCount(), 2);
}

TEST_F(TopTablesTest, AServiceWithoutData) {
  // Two rows to begin with, so a blank row 1 stands between the caption and the total, and the top
  // row is built from blanks with 0 offices.
  GridTable t(b::kShareColCount, 2);
  t.AppendRow({"", "", "", "", "【合計】", "0", "0.00"});
  TopTables top = BuildTopTables(t, b::NewUseGrid(true));
  EXPECT_EQ(top.th.Rows(1), (grid::Row{"", "", "", "", "", "", "0"}));
  EXPECT_EQ(top.tj.RowCount(), 1);
}

// Fills only the first of the three slots, so the tests read index 0 of each result. The two empty
// tables live only for this call, so the result must not refer to them.
MonthlyTables Monthly(const GridTable& g, const GridTable& ranking, const std::string& pref) {
  GridTable empty = b::NewUseGrid(true);
  GridTable emptyRanking = Ranking({});
  return BuildMonthlyTables({&g, &empty, &empty}, {&ranking, &emptyRanking, &emptyRanking}, pref);
}

TEST(MonthlyTables, EachFamilyCountsAClientAsItShould) {
  // June: P1 by A (ranking 10) at a2, and by B (ranking 4); P2 by A at two
  // offices a1 and a2.
  GridTable g = Step1Grid({{"201206", "P1", "A", "a2"}, {"201206", "P1", "B", "b1"},
                           {"201206", "P2", "A", "a1"}, {"201206", "P2", "A", "a2"}});
  MonthlyTables m = Monthly(g, Ranking({{"A", "10"}, {"B", "4"}}), "13");
  const int june = kMrMonth1 + 3;
  // TJN: one row per corporation, June once per client and corporation.
  EXPECT_EQ(Col(m.tjn[0], kMrCompanyNo), (V{"A", "B"}));
  // A has three use rows in June but two clients, because P2's two offices count once.
  EXPECT_EQ(Col(m.tjn[0], june), (V{"2", "1"}));
  // TJM: P1's June goes to A only; P2 counts for the first office a1.
  EXPECT_EQ(Col(m.tjm[0], kMrKey), (V{"A-a1", "A-a2", "B-b1"}));
  // P1 goes to A because its ranking 10 beats B's 4, which leaves B-b1 with no client: its month
  // cell is empty while its total reads "0".
  EXPECT_EQ(Col(m.tjm[0], june), (V{"1", "1", ""}));
  EXPECT_EQ(Col(m.tjm[0], kMrTotal), (V{"1", "1", "0"}));
  // TJH counts it for both corporations.
  EXPECT_EQ(Col(m.tjh[0], kMrKey).size(), 3u);
  EXPECT_EQ(Col(m.tjh[0], kMrCompanyNo), (V{"A", "A", "B"}));
  // P1 counts at both A-a2 and B-b1 here, so B's total is 1 where TJM gave 0; P2 still counts only
  // at a1.
  EXPECT_EQ(Col(m.tjh[0], kMrTotal), (V{"1", "1", "1"}));
  EXPECT_EQ(Col(m.tjn[0], kMrOffices), (V{"2", "1"}));
}

TEST(MonthlyTables, TjhKeepsFourCorporationsOrderedByTotals) {
  std::vector<Use> rows;
  auto add = [&](const std::string& corp, const std::string& office, int n) {
    // Each row gets its own person, so n rows count as n clients.
    for (int i = 0; i < n; ++i) rows.push_back({"201203", corp + office + std::to_string(i), corp, office});
  };
  add("C1", "x", 30);
  add("C2", "x", 20);
  add("C3", "x", 20);
  add("C4", "z", 3);  // C4: offices of 3, 7 and 0
  add("C4", "y", 7);
  rows.push_back({"201299", "q", "C4", "w"});  // no month: counts nowhere
  // With 5 clients against C4's 10, C5 comes fifth and is missing from TJH, though TJN still lists
  // it.
  add("C5", "x", 5);
  MonthlyTables m = Monthly(Step1Grid(rows), Ranking({}), "13");
  const GridTable& h = m.tjh[0];
  EXPECT_EQ(Col(h, kMrCompanyNo), (V{"C1", "C2", "C3", "C4", "C4", "C4"}));
  // The rank belongs to the corporation and repeats on each of its office rows. C2 and C3 tie at
  // 20 but get 2 and 3, in corporation order.
  EXPECT_EQ(Col(h, kMrRank), (V{"1", "2", "3", "4", "4", "4"}));
  // C4's offices run by descending total, 7, 3 and 0, although z was added before y.
  EXPECT_EQ(Col(h, kMrOfficeNo), (V{"x", "x", "x", "y", "z", "w"}));
  // Office w counts among C4's three even though its only row has no valid month.
  EXPECT_EQ(Col(h, kMrOffices), (V{"1", "1", "1", "3", "3", "3"}));
  EXPECT_EQ(Col(h, kMrCompanyTotal), (V{"30", "20", "20", "10", "10", "10"}));

  // TJN: corporation order for Tokyo, descending totals for Shiga.
  EXPECT_EQ(Col(m.tjn[0], kMrCompanyNo), (V{"C1", "C2", "C3", "C4", "C5"}));
  MonthlyTables shiga = Monthly(Step1Grid(rows), Ranking({}), "25");
  EXPECT_EQ(Col(shiga.tjn[0], kMrTotal), (V{"30", "20", "20", "10", "5"}));
}

TEST(MonthlyTables, ASingleRowGroupKeepsItsFlags) {
  GridTable g = Step1Grid({{"201203", "P1", "A", "a1"}, {"201209", "P2", "B", "b1"}});
  MonthlyTables m = Monthly(g, Ranking({}), "13");
  EXPECT_EQ(m.tjn[0].Rows(1)[kMrMonth1 + 1], "0");  // the first row holds numbers
  const grid::Row& second = m.tjn[0].Rows(2);
  // September 2012 falls in the same first column as March does for the row above: the month
  // columns go by position within the half-year.
  EXPECT_EQ(second[kMrMonth1], "1");
  EXPECT_EQ(second[kMrMonth1 + 1], "");
  EXPECT_EQ(second[kMrTotal], "1");

  MonthlyTables none = Monthly(b::NewUseGrid(true), Ranking({}), "13");
  // Without any use there is still one row below the caption, with rank 1, one office and a total
  // of 0.
  EXPECT_EQ(none.tjh[0].RowCount(), 2);
  EXPECT_EQ(none.tjh[0].Rows(1)[kMrTotal], "0");
  EXPECT_EQ(none.tjh[0].Rows(1)[kMrRank], "1");
  EXPECT_EQ(none.tjn[0].Rows(1)[kMrOffices], "1");
}

TEST(PrintDialogRules, PeriodPrefectureAndCapacity) {
  EXPECT_EQ(HalfYearDates("2011", false).start, "2011/09/01");
  // The half-year from September ends in the next year, and 2012 is a leap year, hence the 29th.
  EXPECT_EQ(HalfYearDates("2011", false).end, "2012/02/29");
  EXPECT_EQ(HalfYearDates("2012", true).end, "2012/08/31");
  EXPECT_EQ(PrefectureLine("13", true), "（東京都提出様式）");
  EXPECT_EQ(PrefectureLine("36", true), "（徳島県 ＜汎用様式＞）");
  EXPECT_EQ(PrefectureLine("00", true), "（都道府県が選択されていません。");
  EXPECT_EQ(PrefectureLine("13", false), "参考（13.東京都知事提出様式）");
  EXPECT_EQ(MainSheetCapacity("14"), 9);
  EXPECT_EQ(MainSheetCapacity("36"), 2);
  EXPECT_EQ(MainSheetCapacity("xx"), 2);
  EXPECT_EQ(HalfYearMonthCaption("2012/09/01", 1), "平成24年09月");
  // Months count from 1 at the start date, so the fifth from September is January, and the era
  // year moves on from 24 to 25.
  EXPECT_EQ(HalfYearMonthCaption("2012/09/01", 5), "平成25年01月");
  EXPECT_EQ(HalfYearMonthCaption("2026/09/01", 6), "令和09年02月");
  EXPECT_EQ(LineColorFromSetting(""), "B+");
  EXPECT_EQ(LineColorFromSetting("G"), "G");
}

}  // namespace
}  // namespace morivo::sheet

#include "core/sheet/dispatch.h"

namespace morivo::sheet {
namespace {

TEST(Dispatch, RoutinesAndMessagesPerPrefecture) {
  auto names = [](const std::vector<DispatchStep>& steps) {
    std::vector<std::string> out;
    // Message texts are masked, so the checks below fix where a message comes among the steps, not
    // its wording.
    for (const DispatchStep& s : steps) out.push_back(s.isMessage ? "message" : s.text);
    return out;
  };
  EXPECT_EQ(names(MainSheetSteps("13")), (V{"PrintCheckSheet13"}));
  EXPECT_EQ(names(MainSheetSteps("xx")), (V{"PrintCheckSheet13"}));  // unparsable counts as Tokyo
  EXPECT_EQ(names(MainSheetSteps("36")), (V{"PrintCheckSheetGeneric"}));
  EXPECT_EQ(names(MainSheetSteps("00")), (V{"PrintCheckSheetGeneric"}));
  // Order matters: for 25 the message comes between the two printouts, for 26 before the only one.
  EXPECT_EQ(names(MainSheetSteps("25")), (V{"PrintCheckSheet25", "message", "PrintJudgeForm25"}));
  EXPECT_EQ(names(MainSheetSteps("26")), (V{"message", "PrintCheckSheet26"}));
  EXPECT_EQ(names(MainSheetSteps("43")), (V{"PrintJudgeForm43"}));
  EXPECT_EQ(AttachSheetRoutine("05"), "PrintAttachSheet05");
  EXPECT_EQ(AttachSheetRoutine("41"), "PrintAttachSheetGeneric");
  EXPECT_EQ(AttachSheetRoutine("11"), "PrintAttachSheetGeneric");
  EXPECT_EQ(TieSheetRoutine("38"), "PrintTieAttachSheet38");
  EXPECT_EQ(TieSheetRoutine("13"), "PrintTieAttachSheet");
  EXPECT_TRUE(UsesMonthlyFormDialog("21"));
  EXPECT_FALSE(UsesMonthlyFormDialog("13"));

  SheetData d;
  EXPECT_EQ(CalcSheetRoutine(d), "PrintCalcSheet");
}

}  // namespace
}  // namespace morivo::sheet
