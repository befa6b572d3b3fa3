/*
 * Checks the two searches for repeated benefit records and the grids and texts that show them.
 * Records made by R go into a CumulativeRows, are sorted where the search needs it, and the list
 * found is turned into a grid whose columns are compared. The first search compares the office as
 * well and pairs a repeat with the first record of its group. The second ignores the office and
 * lists complete groups.
 */
#include "core/benefit/duplicates.h"

#include <gtest/gtest.h>

#include "core/benefit/cumulative_order.h"

namespace morivo::benefit {
namespace {

// The claim month and care level are the same for every record, so groups differ just by the
// arguments; the serial number tells the records apart in the expected lists.
TCumulativeBenefitRecord R(const char* serial, const char* month, const char* person, const char* code,
                           const char* office, const char* file = "a.csv") {
  TCumulativeBenefitRecord r;
  r.serialNo = serial;
  r.claimMonth = "202606";
  r.serviceMonth = month;
  r.personKey = person;
  r.serviceCode = code;
  r.serviceName = ServiceTypeName(code);
  r.officeNo = office;
  r.fileName = file;
  r.careLevel = "23";
  return r;
}

// A small store: an exact triple (1, 4, 6), a pair at two offices (2, 5),
// a pair differing only in month (3, 7), a hand-added copy of row 8 (9).
CumulativeRows Store() {
  // The triple stands at positions 1, 4 and 6 on purpose: the first check misses it until the
  // store is sorted.
  return {R("000001", "202605", "1-1", "11", "1310000001"), R("000002", "202605", "1-2", "15", "1310000001"),
          R("000003", "202604", "1-3", "17", "1310000001"), R("000004", "202605", "1-1", "11", "1310000001", "b.csv"),
          R("000005", "202605", "1-2", "15", "1310000002"), R("000006", "202605", "1-1", "11", "1310000001", "c.csv"),
          R("000007", "202605", "1-3", "17", "1310000001"), R("000008", "202603", "1-4", "11", "1310000003"),
          R("000009", "202603", "1-4", "11", "1310000003", "個別追加")};
}

// Starts at row 1 to leave out the captions.
std::vector<std::string> Column(const grid::GridTable& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
  return out;
}

TEST(Duplicates, TheFirstCheckListsEveryRepeatAgainstTheFirstRowOfItsGroup) {
  CumulativeRows rows = Store();
  SortCumulative(rows, kDuplicateCheckOrder);
  std::vector<TDuplicateRow> list = FindDuplicateRows(rows);
  grid::GridTable g = DuplicateListTable(list);
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"1", "2", "3"}));
  // A group of n records gives n - 1 lines. Records 1, 4 and 6 give the pairs (1, 4) and (1, 6),
  // not (4, 6); records 8 and 9 give one more. Records 2 and 5 are missing because their offices
  // differ.
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"000001", "000001", "000008"}));
  EXPECT_EQ(Column(g, 2), (std::vector<std::string>{"000004", "000006", "000009"}));
  EXPECT_EQ(Column(g, 7), (std::vector<std::string>{"b.csv", "c.csv", "個別追加"}));
  EXPECT_EQ(g.Rows(1), (grid::Row{"1", "000001", "000004", "202605", "1-1", "11", "1310000001", "b.csv", "23"}));
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  // rfind with position 0 can match at the start alone, so this tests the beginning of the text
  // and leaves the rest open.
  EXPECT_EQ(DuplicateResultText(list.size()).rfind("3件のデータに重複の可能性があります。", 0), 0u);
  EXPECT_EQ(DuplicateFoundMessage(list.size()), "3件のデータに、重複の可能性があります。");
}

TEST(Duplicates, TheFirstCheckComparesTextsExactlyAndNeedsNeighbours) {
  // Rows of one group apart from each other are not found unless the rows
  // stand in the check's order: the screen orders them first.
  CumulativeRows rows = {R("000001", "202605", "1-1", "11", "1"), R("000002", "202605", "1-2", "11", "1"),
                         R("000003", "202605", "1-1", "11", "1")};
  // Records 1 and 3 are equal, but record 2 with another person stands between them.
  EXPECT_TRUE(FindDuplicateRows(rows).empty());
  SortCumulative(rows, kDuplicateCheckOrder);
  EXPECT_EQ(FindDuplicateRows(rows).size(), 1u);
  // "011" and "11" are the same service by name but not the same text.
  rows = {R("000001", "202605", "1-1", "11", "1"), R("000002", "202605", "1-1", "011", "1")};
  EXPECT_TRUE(FindDuplicateRows(rows).empty());
  grid::GridTable empty = DuplicateListTable({});
  EXPECT_TRUE(empty.IsEmptyTable());
  EXPECT_EQ(empty.Cells(0, 1), "");
}

TEST(Duplicates, TheSecondCheckListsWholeGroupsWhateverTheOffice) {
  CumulativeRows rows = Store();
  SortCumulative(rows, kDuplicateCheckOrder);
  grid::GridTable g = SameMonthServiceTable(FindSameMonthServiceRows(rows));
  // Person, then month, then service; the exact triple, the pair at two
  // offices and the hand-added copy; never the rows of different months.
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"000001", "000004", "000006", "000002", "000005",
                                                     "000008", "000009"}));
  // Three records of the triple, two of the pair and two of the last group make 7; the numbering
  // runs on across groups.
  EXPECT_EQ(Column(g, 0).back(), "7");
  EXPECT_EQ(g.Rows(4), (grid::Row{"4", "000002", "202605", "1-2", "15", "通所介護", "1310000001", "a.csv", "23"}));
  EXPECT_EQ(SameMonthResultText(7), "7件のデータがあります。");
  EXPECT_EQ(SameMonthResultText(0), "データはありません。");
}

TEST(Duplicates, TheSecondCheckOrdersByPersonThenMonth) {
  CumulativeRows rows = {R("000001", "202606", "1-1", "11", "1"), R("000002", "202605", "1-2", "11", "1"),
                         R("000003", "202605", "1-2", "11", "2"), R("000004", "202606", "1-1", "11", "2"),
                         R("000005", "202605", "1-1", "15", "2"), R("000006", "202605", "1-1", "15", "3")};
  // The list holds pointers to records, so rows has to stay alive and unchanged while they are
  // read. The rows are passed unsorted: records 1 and 4 stand apart and are still found, so this
  // search does not depend on neighbours.
  std::vector<const TCumulativeBenefitRecord*> list = FindSameMonthServiceRows(rows);
  std::vector<std::string> serials;
  for (const auto* r : list) serials.push_back(r->serialNo);
  // Person 1-1 comes first with 202605 (5, 6) and then 202606 (1, 4), although service 15 of the
  // earlier month is greater than service 11 of the later one. Person 1-2 follows with 2 and 3.
  EXPECT_EQ(serials, (std::vector<std::string>{"000005", "000006", "000001", "000004", "000002", "000003"}));
  EXPECT_TRUE(FindSameMonthServiceRows({}).empty());
}

}  // namespace
}  // namespace morivo::benefit
