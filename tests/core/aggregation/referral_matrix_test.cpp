/*
 * Checks how referrals become person-by-corporation tables and how offices without a registered
 * corporation are listed. The table tests build use grids in memory, pass them by pointer to
 * RunStep2 and read its full and compact tables. Those are indexed first by service, in the order
 * 11, 15, 17, then by the month's position in its half-year less one. RunStep2 reorders the grids
 * it receives, so row numbers mean something else after the call.
 */
#include "core/benefit/referral_matrix.h"

#include <gtest/gtest.h>

#include "core/benefit/step1.h"
#include "core/benefit/step2.h"

namespace morivo::benefit {
namespace {

using grid::GridTable;

GridTable UseGrid(const std::vector<std::array<std::string, 3>>& rows, const std::string& code) {
  // month, person, corporation
  GridTable g = NewUseGrid(true);
  // Without rows the grid keeps the blank form of NewUseGrid, which stands for a service without
  // data.
  if (rows.empty()) return g;
  // Keeps just the caption row, so the first appended row lands at index 1.
  g.SetRowCount(1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    g.AppendRow({std::to_string(i + 1), rows[i][0], rows[i][1], code, "", rows[i][2], "", "o", "", "21"});
  FixCaptionRow(g);
  return g;
}

// TReferralMatrix takes the column before the row; the result is row by row, to read like the
// expected tables.
std::vector<std::vector<std::string>> Cells(const TReferralMatrix& t) {
  std::vector<std::vector<std::string>> out(static_cast<std::size_t>(t.RowCount()));
  for (int r = 0; r < t.RowCount(); ++r)
    for (int c = 0; c < t.ColCount(); ++c) out[static_cast<std::size_t>(r)].push_back(t.Cells(c, r));
  return out;
}

// In April P1 was referred to A, P3 to A (two offices) and C, P2 to nobody;
// in March P2 went to B.
TEST(ReferralTables, FullAndCompactedTablesOfTheWorkedExample) {
  GridTable g11 = UseGrid({{"201203", "P2", "B"},
                           {"201204", "P1", "A"},
                           {"201204", "P3", "A"},
                           {"201204", "P3", "A"},
                           {"201204", "P3", "C"}},
                          "11");
  GridTable g15 = NewUseGrid(true), g17 = NewUseGrid(true);
  Step2Result res = RunStep2({&g11, &g15, &g17}, NewUseGrid(true));
  const auto& t = res.tables;

  using V = std::vector<std::vector<std::string>>;
  // P3's two rows for A give a single "1". The corner counts persons referred, here P1 and P3, so
  // it is 2 although the column totals 2 and 1 add up to 3.
  EXPECT_EQ(Cells(t.full[0][1]), (V{{"201204", "A", "B", "C", ""},
                                    {"P1", "1", "", "", "1"},
                                    {"P2", "", "", "", ""},
                                    {"P3", "1", "", "1", "1"},
                                    {"", "2", "", "1", "2"}}));
  // P2 and B have no referral in April, so their row and column drop out.
  EXPECT_EQ(Cells(t.compact[0][1]), (V{{"201204", "A", "C", ""},
                                       {"P1", "1", "", "1"},
                                       {"P3", "1", "1", "1"},
                                       {"", "2", "1", "2"}}));
  EXPECT_EQ(Cells(t.compact[0][0]), (V{{"201203", "B", ""}, {"P2", "1", "1"}, {"", "1", "1"}}));
  // A month without data: headers of the service, nobody referred.
  EXPECT_EQ(t.full[0][2].Month(), "");
  EXPECT_EQ(t.full[0][2].RowCount(), 5);
  EXPECT_EQ(Cells(t.compact[0][2]), (V{{"", ""}, {"", "0"}}));
  // A service without rows: 2 x 2 with "0".
  EXPECT_EQ(Cells(t.full[1][0]), (V{{"", ""}, {"", "0"}}));
  EXPECT_EQ(Cells(t.compact[2][5]), (V{{"", ""}, {"", "0"}}));

  // Index 0 holds the captions, which leaves 0 free to mean "not found", as for Z below.
  EXPECT_EQ(ColPos(t.full[0][1], "C"), 3);
  EXPECT_EQ(RowPos(t.full[0][1], "P3"), 3);
  EXPECT_EQ(ColPos(t.full[0][1], "Z"), 0);
  // The step-1 grid is left by corporation, then person.
  EXPECT_EQ(g11.Cells(kUseCompanyNo, 1), "A");
  EXPECT_EQ(g11.Cells(kUsePersonKey, 1), "P1");
  EXPECT_EQ(g11.Cells(kUseCompanyNo, g11.RowCount() - 1), "C");
}

// Texts that fold alike but differ: each change of text in the sorted rows
// starts a new entry, and a text's last entry is where it is marked.
TEST(ReferralTables, TextsThatFoldAlikeKeepTheirOwnEntries) {
  GridTable g11 = UseGrid({{"201204", "p1", "a01"}, {"201204", "P1", "A01"}, {"201204", "p1", "b02"}}, "11");
  GridTable g15 = NewUseGrid(true), g17 = NewUseGrid(true);
  Step2Result res = RunStep2({&g11, &g15, &g17}, NewUseGrid(true));
  using V = std::vector<std::vector<std::string>>;
  // The persons sort as p1, P1, p1 and so make three entries. Both p1 referrals are marked in the
  // last one; the first stays blank and is left out of the compact table.
  EXPECT_EQ(Cells(res.tables.full[0][1]), (V{{"201204", "a01", "A01", "b02", ""},
                                             {"p1", "", "", "", ""},
                                             {"P1", "", "1", "", "1"},
                                             {"p1", "1", "", "1", "1"},
                                             {"", "1", "1", "1", "2"}}));
  EXPECT_EQ(Cells(res.tables.compact[0][1]), (V{{"201204", "a01", "A01", "b02", ""},
                                                {"P1", "", "1", "", "1"},
                                                {"p1", "1", "", "1", "1"},
                                                {"", "1", "1", "1", "2"}}));
}

TEST(ReferralTables, MonthsOfOnePositionShareATable) {
  GridTable g = UseGrid({{"201203", "P1", "A"}, {"201209", "P2", "B"}}, "15");
  GridTable e1 = NewUseGrid(true), e2 = NewUseGrid(true);
  Step2Result res = RunStep2({&e1, &g, &e2}, NewUseGrid(true));
  const TReferralMatrix& t = res.tables.full[1][0];
  // March and September share position 1; the table carries the later month but counts the persons
  // of both.
  EXPECT_EQ(t.Month(), "201209");
  EXPECT_EQ(t.PersonTotal(), 2);
  EXPECT_EQ(t.ToGrid().Cells(3, 3), "2");
}

TEST(ReferralTables, MonthPositions) {
  // March to August and September to February each count 1 to 6, so January gives 5. Text that is
  // no valid month gives 0.
  const std::pair<const char*, int> cases[] = {{"201203", 1}, {"201209", 1}, {"201208", 6},
                                               {"201302", 6}, {"201301", 5}, {"201212", 4},
                                               {"【合計】", 0}, {"", 0}, {"201213", 0}};
  for (auto [m, k] : cases) EXPECT_EQ(MonthPosition(m), k) << m;
}

TEST(UnregisteredOffices, EachOfficeOnceWithItsFirstService) {
  GridTable g11 = UseGrid({{"201203", "P1", ""}, {"201203", "P2", "0000"}, {"201204", "P1", "0001"}}, "11");
  g11.SetCells(kUseOfficeNo, 1, "1300000002");
  g11.SetCells(kUseOfficeNo, 2, "1300000001");
  GridTable g15 = UseGrid({{"201203", "P1", ""}}, "15");
  g15.SetCells(kUseOfficeNo, 1, "1300000002");
  GridTable g17 = NewUseGrid(true);
  g17.SetCells(kUseCompanyNo, 1, "");  // a blank grid adds nothing
  GridTable list = UnregisteredOfficeList({&g11, &g15, &g17});
  // The caption and two offices: 1300000002 occurs under 11 and 15 but is listed once, and the
  // order is by office number.
  ASSERT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.Rows(1), (grid::Row{"1", "1300000001", "11", "", "1"}));
  EXPECT_EQ(list.Rows(2), (grid::Row{"2", "1300000002", "11", "", "1"}));
}

}  // namespace
}  // namespace morivo::benefit
