/*
 * Pins how the cumulative store is turned into row positions, display grids and a decision on
 * going to step 1. The first test holds CumulativeOrder to the result of SortCumulative, and the
 * second looks at the grids built from empty stores and from a single record. The last test takes
 * one TBenefitData through three states in turn, so its steps build on each other and their order
 * matters.
 */
#include "core/benefit/data_read_tables.h"

#include <gtest/gtest.h>

namespace morivo::benefit {
namespace {

TCumulativeBenefitRecord R(const char* serial, const char* month, const char* person, const char* code,
                           const char* office, const char* file) {
  TCumulativeBenefitRecord r;
  r.serialNo = serial;
  r.serviceMonth = month;
  r.personKey = person;
  r.serviceCode = code;
  r.officeNo = office;
  r.fileName = file;
  return r;
}

TEST(DataReadTables, AnOrderAsPositionsEqualsTheSort) {
  const CumulativeRows rows = {R("000003", "202605", "1-b", "15", "2", "b.csv"),
                               R("000001", "202604", "1-A", "11", "1", "a.csv"),
                               R("000002", "202605", "1-a", "11", "2", "a.csv"),
                               R("000004", "202604", "1-b", "17", "1", "個別追加")};
  // Starts at -1 and includes kCumulativeOrderCount itself, so both functions must also agree on
  // an entry below zero and on one equal to the count.
  for (int entry = -1; entry <= kCumulativeOrderCount; ++entry) {
    CumulativeRows sorted = rows;
    SortCumulative(sorted, entry);
    CumulativeRows byOrder;
    for (std::size_t i : CumulativeOrder(rows, entry)) byOrder.push_back(rows[i]);
    EXPECT_EQ(byOrder, sorted) << entry;
  }
}

TEST(DataReadTables, EmptyStoresShowOneBlankRow) {
  struct Case {
    const char* what;
    grid::GridTable table;
    int cols;
  };
  const Case cases[] = {{"history", HistoryTable({}), 8},
                        {"read", ReadTable({}), 10},
                        {"cumulative", CumulativeTable({}), 10}};
  for (const Case& c : cases) {
    EXPECT_TRUE(c.table.IsEmptyTable()) << c.what;
    EXPECT_EQ(c.table.ColCount(), c.cols) << c.what;
    EXPECT_EQ(c.table.FixedRows(), 1) << c.what;
  }
  grid::GridTable rows = CumulativeTable({R("000001", "202604", "1-1", "11", "1", "a.csv")});
  EXPECT_EQ(rows.DataRowCount(), 1);
  // Cells takes the column first: (0, 0) is a caption, (8, 1) the file name in the first row below
  // the captions.
  EXPECT_EQ(rows.Cells(0, 0), "№ 　");
  EXPECT_EQ(rows.Cells(8, 1), "a.csv");
  // Nothing read: the month captions and the counts are empty.
  grid::GridTable summary = SummaryTable({});
  // Three filled captions and six empty ones give the nine columns that the row below must have
  // too.
  EXPECT_EQ(summary.Rows(0), (grid::Row{"提出月", "利用者数", "データ数 　", "", "", "", "", "", ""}));
  EXPECT_EQ(summary.Rows(1), grid::Row(9));
}

TEST(DataReadTables, TheGateToStepOne) {
  TBenefitData data;
  EXPECT_EQ(GateToStep1(data).status, GateStatus::StoreEmpty);
  data.stores.cumulative.push_back(R("000001", "202604", "1-1", "11", "1", "a.csv"));
  TGateDecision d = GateToStep1(data);
  EXPECT_EQ(d.status, GateStatus::Ask);
  EXPECT_NE(d.message.find("累積データの重複チェックはしていますね？"), std::string::npos);
  data.ReadLoadedFlag = "1";  // a read on the screen wins, whatever the store holds
  EXPECT_EQ(GateToStep1(data).status, GateStatus::ReadNotMoved);
}

}  // namespace
}  // namespace morivo::benefit
