/*
 * Builds the SheetData that the calculation sheet tests print. CalcSheetData turns the plan of
 * each service into step-1 rows over six months, has BuildReferralTables make the tables from
 * them, and adds the heading data of the chosen half year.
 */
#include "calc_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/benefit/referral_matrix.h"
#include "core/benefit/step1.h"
#include "core/text/codec.h"

namespace morivo::test {

using grid::GridTable;

std::string ClientKey(int p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "131001-%010d", 100001 + p);
  return buf;
}

std::string CorpNo(int c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", c + 1);
  return buf;
}

// corps is captured by value because the function outlives this call. 6p + m runs without gaps, so
// every corporation appears once 6 * clients reaches corps: 5 clients give 30 values, enough for
// 11.
ServicePlan Spread(int clients, int corps) {
  return {clients, corps, [corps](int p, int m) { return std::vector<int>{(6 * p + m) % corps}; }};
}

sheet::SheetData CalcSheetData(const std::array<ServicePlan, 3>& plans, bool firstHalf) {
  const char* codes[] = {"11", "15", "17"};
  std::vector<std::string> months;
  for (int m = 0; m < 6; ++m) {
    // The second half counts 9 to 14; 13 becomes January 2027 through (13 - 1) % 12 + 1 = 1.
    const int month = (firstHalf ? 3 : 9) + m;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d", 2026 + (month > 12 ? 1 : 0), (month - 1) % 12 + 1);
    months.push_back(buf);
  }
  std::array<GridTable, 3> step1;
  for (std::size_t s = 0; s < 3; ++s) {
    step1[s] = benefit::NewUseGrid(true);
    const ServicePlan& plan = plans[s];
    if (plan.clients == 0) continue;
    // Keeps the caption row alone, so the appended referrals start at row 1.
    step1[s].SetRowCount(1);
    for (int m = 0; m < 6; ++m)
      for (int p = 0; p < plan.clients; ++p)
        for (int c : plan.refer(p, m))
          step1[s].AppendRow({"", months[static_cast<std::size_t>(m)], ClientKey(p), codes[s], "", CorpNo(c), "",
                              "1310000001", "", "21", "1"});
    benefit::FixCaptionRow(step1[s]);
  }
  GridTable monthly(5, 1);
  for (const std::string& m : months) monthly.AppendRow({"", m, "", "", ""});
  monthly.AppendRow({"", "【合計】", "", "", ""});

  sheet::SheetData d;
  d.OwnOfficeName = "みどり会ケアプランセンター";
  d.PrefCode = "13";
  d.FirstHalf = firstHalf;
  d.JudgePeriodKind = firstHalf ? "11" : "12";
  d.FiscalYear = "2026";
  d.FiscalYearText = "令和8年度";
  d.PeriodStart = firstHalf ? "2026/03/01" : "2026/09/01";
  d.ReportDate = {2026, firstHalf ? 9 : 3, 15};
  if (!firstHalf) d.ReportDate.year = 2027;
  // Has to come before the move below, since it reads the step-1 grids through pointers.
  d.Tables = benefit::BuildReferralTables({&step1[0], &step1[1], &step1[2]}, {&monthly, &monthly, &monthly});
  d.Step1 = std::move(step1);
  return d;
}

}  // namespace morivo::test
