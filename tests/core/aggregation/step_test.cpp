/*
 * Follows the aggregation from store files to print grids. Most tests write the cumulative store
 * and the office master into a temporary folder, LoadStep1Source reads them, RunStep1 filters by
 * period and care level and splits the rows by service, and RunStep2 derives monthly counts,
 * corporation shares and the top corporation's months. The loader takes no path, so a
 * TempDataFolder has to exist before it is called. RunStep2 works on the step-1 grids through
 * pointers and leaves them sorted and flagged, which later checks and repeat runs must allow for.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/benefit/step1.h"
#include "core/benefit/step2.h"
#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo::benefit {
namespace {

using grid::GridTable;

// A cumulative store row: month, person, code, office, care level.
std::string Row(int no, const std::string& month, const std::string& person,
                const std::string& code, const std::string& office, const std::string& level = "21") {
  // Room for six digits and the terminating null; a number of eight digits or more would be cut
  // off by snprintf.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06d", no);
  return "\"" + std::string(buf) + "\",\"201205\",\"" + month + "\",\"" + person + "\",\"" + code +
         "\",\"x\",\"" + office + "\",\"\",\"f.csv\",\"" + level + "\"\r\n";
}

// Offices a1, a2 of corporation A (0001), b1 of B (0002).
void WriteMaster(const test::TempDataFolder& dir) {
  dir.Write(store::kProviderOfficeFile,
            "\"a1\",\"A一\",\"\",\"\",\"0001\",\"法人A\"\r\n"
            "\"a2\",\"A二\",\"\",\"\",\"0001\",\"法人A\"\r\n"
            "\"b1\",\"B一\",\"\",\"\",\"0002\",\"法人B\"\r\n");
}

// Takes both ends as yyyymm and splits them after the fourth character: "201203" becomes "2012"
// and "03". No check is made here, so a reversed span reaches RunStep1 unchanged.
PeriodChoice Span(const std::string& from, const std::string& to) {
  PeriodChoice c;
  c.span = true;
  c.fromYear = from.substr(0, 4);
  c.fromMonth = from.substr(4);
  c.toYear = to.substr(0, 4);
  c.toMonth = to.substr(4);
  return c;
}

// Starts at row 1 to leave out the caption, so expected lists hold data rows and, where the table
// has one, the total.
std::vector<std::string> Column(const GridTable& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cells(col, r));
  return out;
}

TEST(Step1, SelectsThePeriodAndCountedCareLevels) {
  test::TempDataFolder dir;
  WriteMaster(dir);
  dir.Write(store::kCumulativeFile,
            Row(1, "201202", "P1", "11", "a1") +         // before the period
            Row(2, "201203", "P1", "11", "a1", "11") +   // first month, 経過的要介護
            Row(3, "201208", "P2", "15", "b1", "25") +   // last month
            Row(4, "201209", "P3", "17", "b1") +         // after
            Row(5, "201204", "P4", "11", "a1", "12") +   // support level: not counted
            Row(6, "201204", "P5", "11", "zz", "3") +    // "3" sorts after "21"
            Row(7, "201205", "P6", "13", "a2", "") +     // empty level
            "\r\n" + Row(8, "201205", "P7", "43", "a2"));  // other service, after a blank line
  Step1Source src = LoadStep1Source();
  // The source counts are taken before any filtering: eight rows without the blank line, and four
  // of service 11 (rows 1, 2, 5 and 6), though only two of those are selected later.
  EXPECT_EQ(src.countLabel, "8");
  EXPECT_EQ(src.count11, 4);
  Step1Result r = RunStep1(src, Span("201203", "201208"));
  ASSERT_EQ(r.status, Step1Status::Ok) << r.message;
  EXPECT_EQ(r.period.kind, "21");
  EXPECT_EQ(r.period.rangeLabel, "自：201203　至：201208");
  // P1 comes from row 2 alone, as row 1 lies before the period. P4 falls out by care level, and
  // the remaining rows are renumbered from 1.
  EXPECT_EQ(Column(r.g11, kUsePersonKey), (std::vector<std::string>{"P1", "P5"}));
  EXPECT_EQ(Column(r.g11, kUseNo), (std::vector<std::string>{"1", "2"}));
  // Office zz is not in the master, so P5 keeps an empty corporation number instead of being
  // dropped.
  EXPECT_EQ(Column(r.g11, kUseCompanyNo), (std::vector<std::string>{"0001", ""}));
  EXPECT_EQ(Column(r.g15, kUseCompanyName), (std::vector<std::string>{"法人B"}));
  EXPECT_TRUE(r.g17.IsEmptyTable());
  // P7 goes to the grid for other services with a numbering of its own; P6, also of another
  // service, is left out for its empty care level.
  EXPECT_EQ(Column(r.other, kUseServiceCode), (std::vector<std::string>{"43"}));
  EXPECT_EQ(Column(r.other, kUseNo), (std::vector<std::string>{"1"}));
}

TEST(Step1, RefusesWhatCannotBeAggregated) {
  test::TempDataFolder dir;
  Step1Source none = LoadStep1Source();
  EXPECT_EQ(RunStep1(none, Span("201203", "201208")).status, Step1Status::NoStore);

  ASSERT_TRUE(store::NewCSVCreate());  // one blank row counts as empty
  EXPECT_EQ(RunStep1(LoadStep1Source(), Span("201203", "201208")).status, Step1Status::NoStore);

  dir.Write(store::kCumulativeFile, Row(1, "201203", "P1", "11", "a1"));
  Step1Source src = LoadStep1Source();
  Step1Result rev = RunStep1(src, Span("201209", "201203"));
  EXPECT_EQ(rev.status, Step1Status::BadPeriod);
  EXPECT_EQ(rev.message, "期間の指定が適切ではありません。");
  // A span of one month is a valid period; it fails here because the only row is from 201203.
  EXPECT_EQ(RunStep1(src, Span("201204", "201204")).status, Step1Status::NothingInPeriod);

  dir.Write(store::kCumulativeFile, Row(1, "2012x3", "P1", "11", "a1"));
  Step1Result bad = RunStep1(LoadStep1Source(), Span("201203", "201208"));
  // A month that cannot be read stops the whole run instead of skipping the row.
  EXPECT_EQ(bad.status, Step1Status::BadRow);
  EXPECT_NE(bad.message.find("000001"), std::string::npos);  // names the row
}

// A pipe or a device in a store's place is refused at once, with the store's
// name: neither blocks the loader nor is taken for a missing store.
TEST(Step1, AStoreThatIsNoRegularFileIsNamedNotRead) {
  struct Case {
    const char* file;
    bool pipe;  // else a link to /dev/zero
  } cases[] = {
      {store::kCumulativeFile, true},
      {store::kCumulativeFile, false},
      {store::kProviderOfficeFile, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempDataFolder dir;
    // Both stores are valid at first, so the one replaced below is the only possible cause of the
    // problem text.
    WriteMaster(dir);
    dir.Write(store::kCumulativeFile, Row(1, "201203", "P1", "11", "a1"));
    // The regular file has to go first, because mkfifo and create_symlink fail on an existing
    // path.
    std::filesystem::remove(dir / c.file);
    // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends, so a
    // loader that simply opened and read them would hang.
    if (c.pipe)
      ASSERT_EQ(::mkfifo((dir / c.file).c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", dir / c.file);
    const Step1Source src = LoadStep1Source();
    EXPECT_EQ(src.problem, std::string("ファイル「") + c.file + "」を読み込めませんでした。\r集計はできません。");
  }
  test::TempDataFolder dir;
  EXPECT_EQ(LoadStep1Source().problem, "") << "missing stores are no problem";
}

TEST(Step1, StatutoryPeriodsAndDefaults) {
  PeriodChoice c;
  c.fiscalYear = "2011";
  c.secondHalf = true;
  test::TempDataFolder dir;
  // The row lies in the last month of the second half of 2011, so the run succeeds only if the
  // period reaches into the following year.
  dir.Write(store::kCumulativeFile, Row(1, "201202", "P1", "11", "a1"));
  Step1Result r = RunStep1(LoadStep1Source(), c);
  ASSERT_EQ(r.status, Step1Status::Ok);
  EXPECT_EQ(r.period.from, "201109");
  EXPECT_EQ(r.period.to, "201202");
  EXPECT_EQ(r.period.halfLabel, "2011年度　後期（９～２月）");

  // On 15 March 2012 the half just finished is September to February, which belongs to fiscal year
  // 2011. The span defaults to the six months before the current one.
  PeriodDefaults d = DefaultPeriod({2012, 3, 15});
  EXPECT_EQ(d.years, (std::vector<std::string>{"2008", "2009", "2010", "2011", "2012"}));
  EXPECT_EQ(d.years[d.fiscalYearIndex], "2011");
  EXPECT_TRUE(d.secondHalf);
  EXPECT_EQ(d.years[d.spanFromYearIndex] + d.spanFromMonth, "201109");
  EXPECT_EQ(d.years[d.spanToYearIndex] + d.spanToMonth, "201202");
  PeriodDefaults dec = DefaultPeriod({2026, 12, 1});
  // From December the span runs June to November of the same year; from January, below, it starts
  // in July of the year before.
  EXPECT_EQ(dec.years[dec.spanFromYearIndex] + dec.spanFromMonth, "202606");
  EXPECT_EQ(dec.years[dec.spanToYearIndex] + dec.spanToMonth, "202611");
  PeriodDefaults jan = DefaultPeriod({2027, 1, 10});
  EXPECT_EQ(jan.years[jan.spanFromYearIndex] + jan.spanFromMonth, "202607");
  EXPECT_EQ(jan.years[jan.spanToYearIndex] + jan.spanToMonth, "202612");
  // In September the half just finished is March to August, the first one.
  EXPECT_FALSE(DefaultPeriod({2026, 9, 30}).secondHalf);
  EXPECT_EQ(FiscalYearLabel("2026"), "令和8年度");
  EXPECT_EQ(FiscalYearLabel("2011"), "平成23年度");
}

// In 201203 P1 uses A (a1), P2 uses A through a1 and a2, P3 uses A (a1) and
// B (b1); in 201204 P1 uses B (b1).
class Step2Example : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests can rely on filled
  // step-1 grids.
  void SetUp() override {
    WriteMaster(dir);
    dir.Write(store::kCumulativeFile,
              Row(1, "201203", "P1", "11", "a1") + Row(2, "201203", "P2", "11", "a1") +
                  Row(3, "201203", "P2", "11", "a2") + Row(4, "201203", "P3", "11", "a1") +
                  Row(5, "201203", "P3", "11", "b1") + Row(6, "201204", "P1", "11", "b1") +
                  Row(7, "201204", "P9", "43", "b1"));
    step1 = RunStep1(LoadStep1Source(), Span("201203", "201208"));
    ASSERT_EQ(step1.status, Step1Status::Ok);
  }
  // Passes the fixture's own grids, not copies, so the flags and row order set by RunStep2 show in
  // step1 afterwards.
  Step2Result Run() { return RunStep2({&step1.g11, &step1.g15, &step1.g17}, step1.other); }

  test::TempDataFolder dir;
  Step1Result step1;
};

TEST_F(Step2Example, CountsSharesAndTheTopCorporation) {
  Step2Result r = Run();
  const GridTable& m = r.m[0];
  EXPECT_EQ(Column(m, 1), (std::vector<std::string>{"201203", "201204", "【合計】"}));
  // Persons are counted once per month: P1, P2 and P3 in March, P1 in April. P1 therefore counts
  // twice in the total of 4, which is also the base for the shares.
  EXPECT_EQ(Column(m, 2), (std::vector<std::string>{"3", "1", "4"}));
  // Person and corporation pairs per month: P3 gives two in March, while P2's two offices of A
  // give one.
  EXPECT_EQ(Column(m, 3), (std::vector<std::string>{"4", "1", "5"}));
  EXPECT_EQ(r.plans[0], "4");

  const GridTable& t = r.t[0];
  EXPECT_EQ(Column(t, kShareNo), (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(Column(t, kShareCompanyNo), (std::vector<std::string>{"0001", "0002", ""}));
  EXPECT_EQ(Column(t, kShareCount), (std::vector<std::string>{"3", "2", "5"}));
  // A has 3 of 4 and B 2 of 4. P3 counts for both corporations, so the total is 5 of 4 and may
  // exceed 100.
  EXPECT_EQ(Column(t, kSharePercent), (std::vector<std::string>{"75.00", "50.00", "125.00"}));
  // The key is 1000 less the percentage, so an ascending sort puts the largest share first: 75.00
  // gives 925.00.
  EXPECT_EQ(Column(t, kShareSortKey), (std::vector<std::string>{"925.00", "950.00", ""}));

  const GridTable& s = r.s[0];
  // The top corporation A has no referral in 201204, so that month gets no row.
  EXPECT_EQ(Column(s, 1), (std::vector<std::string>{"201203", ""}));
  EXPECT_EQ(Column(s, 4), (std::vector<std::string>{"3", "3"}));

  // P2's second office repeats a referral already counted.
  int zeros = 0;
  for (int row = 1; row < step1.g11.RowCount(); ++row) {
    if (step1.g11.Cells(kUseCountFlag, row) == "0") {
      ++zeros;
      EXPECT_EQ(step1.g11.Cells(kUsePersonKey, row), "P2");
    }
  }
  EXPECT_EQ(zeros, 1);

  // Persons and rows per month over all services: P9's row of service 43 brings 201204 to two
  // persons and two rows.
  EXPECT_EQ(Column(r.all, 2), (std::vector<std::string>{"3", "2", "5"}));
  EXPECT_EQ(Column(r.all, 3), (std::vector<std::string>{"5", "2", "7"}));
}

TEST_F(Step2Example, EmptyServicesAndRepeatRuns) {
  Step2Result first = Run();
  EXPECT_EQ(first.plans[1], "0");
  EXPECT_TRUE(first.m[1].IsEmptyTable());
  // The caption and one blank row; an empty grid still has a data row.
  EXPECT_EQ(first.m[1].RowCount(), 2);
  EXPECT_EQ(Column(first.t[1], kShareCount), (std::vector<std::string>{"", "0"}));
  // The total stays at 0.00 although there are no persons to divide by.
  EXPECT_EQ(Column(first.t[1], kSharePercent), (std::vector<std::string>{"", "0.00"}));
  EXPECT_EQ(Column(first.s[1], 4), (std::vector<std::string>{"", "0"}));

  // The grids are already sorted and flagged by the first run; the results must not depend on
  // that.
  Step2Result second = Run();
  for (int i = 0; i < 3; ++i) {
    for (int r = 0; r < first.t[i].RowCount(); ++r)
      EXPECT_EQ(first.t[i].Rows(r), second.t[i].Rows(r));
    EXPECT_EQ(first.m[i].RowCount(), second.m[i].RowCount());
  }
  // Brings back the order of the store rows, in which P1's April row comes last again.
  RestoreStep1Order(step1.g11);
  EXPECT_EQ(Column(step1.g11, kUseServiceMonth),
            (std::vector<std::string>{"201203", "201203", "201203", "201203", "201203", "201204"}));
  EXPECT_EQ(Column(step1.g11, kUsePersonKey),
            (std::vector<std::string>{"P1", "P2", "P2", "P3", "P3", "P1"}));
}

TEST(Step2, TiesGoToTheSmallerCorporationAndSharesRoundHalfUp) {
  GridTable g = NewUseGrid(true), empty = NewUseGrid(true);
  g.SetRowCount(1);
  // Eight persons in one month: corporation 0009 has one, 0003 has one, 0005 six.
  const char* corps[] = {"0009", "0003", "0005", "0005", "0005", "0005", "0005", "0005"};
  for (int i = 0; i < 8; ++i) {
    Fields f = {std::to_string(i + 1), "201203", "P" + std::to_string(i), "11", "訪問介護",
                corps[i], "C" + std::string(corps[i]), "o", "", "21"};
    g.AppendRow(f);
  }
  FixCaptionRow(g);
  GridTable e2 = empty;
  Step2Result r = RunStep2({&g, &empty, &e2}, empty);
  // 0003 and 0009 both have 1 of 8, or 12.50; the smaller number goes first although 0009 comes
  // earlier in the input.
  EXPECT_EQ(Column(r.t[0], kShareCompanyNo), (std::vector<std::string>{"0005", "0003", "0009", ""}));
  EXPECT_EQ(Column(r.t[0], kSharePercent), (std::vector<std::string>{"75.00", "12.50", "12.50", "100.00"}));
  EXPECT_EQ(FindUnregisteredRows({&g, &empty, &e2}).size(), 0u);
  // "0000" and an empty number both count as unregistered. The grid has been sorted by now, so
  // rows 2 and 3 are no longer the second and third persons added.
  g.SetCells(kUseCompanyNo, 2, "0000");
  g.SetCells(kUseCompanyNo, 3, "");
  EXPECT_EQ(FindUnregisteredRows({&g, &empty, &e2}).size(), 2u);
}

}  // namespace
}  // namespace morivo::benefit

namespace morivo::benefit {
namespace {

TEST_F(Step2Example, PrintGridsAndTieNotice) {
  Step2Result r = Run();
  // T00: 11 has two corporations and the total, 15 and 17 a blank row and the total.
  GridTable t00 = BuildRankingPrintGrid(r);
  // Three rows for service 11, two each for 15 and 17, and four more that include the caption and
  // separators.
  EXPECT_EQ(t00.RowCount(), 3 + 2 + 2 + 4);
  EXPECT_EQ(t00.Cells(4, 3), "【合計】");
  EXPECT_EQ(t00.Cells(7, 1), "");  // the sort key is not copied
  EXPECT_EQ(t00.Cells(4, 4), "");  // blank separator
  GridTable m00 = BuildMonthlyPrintGrid(r);
  EXPECT_EQ(m00.RowCount(), 3 + 1 + 1 + 7);
  EXPECT_EQ(m00.Cells(1, 1), "11.訪問介護");
  // The heading of 11 is in row 1, followed by its three rows and one more, so 15 starts in row 6.
  // With a single row for 15, service 17 starts in row 9.
  EXPECT_EQ(m00.Cells(1, 6), "15.通所介護");
  EXPECT_EQ(m00.Cells(1, 9), "17.福祉用具貸与");
  EXPECT_EQ(BuildTopMonthPrintGrid(r).ColCount(), 5);

  EXPECT_EQ(TieNotice(r.t[0]), "");  // 75.00 against 50.00
  EXPECT_EQ(TieNotice(r.t[1]), "");  // no corporation
  // Works on a copy and raises the second share to the first one's 75.00; equal percentages are
  // enough to bring up the notice.
  GridTable tied = r.t[0];
  tied.SetCells(kSharePercent, 2, "75.00");
  EXPECT_NE(TieNotice(tied), "");
}

}  // namespace
}  // namespace morivo::benefit
