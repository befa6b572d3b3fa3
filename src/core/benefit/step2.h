#pragma once
// Step 2 of the aggregation: care plans and referrals per month, referral
// shares per operating corporation and their ranking, the top corporation's
// referrals per month.
#include <array>
#include <string>
#include <vector>

#include "core/benefit/referral_matrix.h"
#include "core/grid/grid_table.h"

namespace morivo::benefit {

// The three service types of the check, in the order every table uses.
inline const std::array<std::string, 3> kCheckedServices = {"11", "15", "17"};

// Columns of a share row (TCorporationShareRow).
enum ShareCol {
  kShareNo = 0, kShareServiceCode, kShareServiceName, kShareCompanyNo, kShareCompanyName,
  kShareCount, kSharePercent, kShareSortKey, kShareColCount = 10
};

struct Step2Result {
  std::array<grid::GridTable, 3> m;  // SGridEx_M11/15/17: plans and referrals per month
  std::array<grid::GridTable, 3> t;  // SGridEx_T11/15/17: shares per corporation, ranked
  std::array<grid::GridTable, 3> s;  // SGridEx_S11/15/17: the top corporation per month
  grid::GridTable all;               // SGridEx_All: every service type per month
  std::array<std::string, 3> plans = {"0", "0", "0"};  // Label_Kazu_T11/15/17
  ReferralTables tables;  // per-month persons x corporations
};

// Data rows of the step-1 grids whose corporation is not registered (法人№
// empty or "0000"); step 2 stops when there is any.
struct UnregisteredRow {
  int service;  // 0, 1, 2 for 11, 15, 17
  int row;
};
std::vector<UnregisteredRow> FindUnregisteredRows(const std::array<const grid::GridTable*, 3>& g);

// The notice shown before step 2 runs.
std::string Step2Notice();

// Runs step 2 and builds the per-month tables. Writes the count flag (column
// 10) of g11, g15, g17 and leaves them ordered by corporation, then person,
// until RestoreStep1Order. other (the rows of every other service type)
// counts only in the table of all services.
Step2Result RunStep2(std::array<grid::GridTable*, 3> g, const grid::GridTable& other);

// The offices of the step-1 rows without a registered corporation, once
// each, in office-number order, with the service of their first row in the
// order 11, 15, 17 (SGridEx_Check: №, 事業所番号, ＊, サービス種類, flag).
grid::GridTable UnregisteredOfficeList(const std::array<const grid::GridTable*, 3>& g);

// The hidden print grids of the step-2 screen: the three rankings one after
// another (SGridEx_T00), the monthly counts (SGridEx_M00) and the top
// corporation per month (SGridEx_S00) with a heading row per service.
grid::GridTable BuildRankingPrintGrid(const Step2Result& r);
grid::GridTable BuildMonthlyPrintGrid(const Step2Result& r);
grid::GridTable BuildTopMonthPrintGrid(const Step2Result& r);

// The tie notice of a ranking: set when the shares of its first two rows read
// the same; empty otherwise.
std::string TieNotice(const grid::GridTable& ranking);

// Puts a step-1 grid back in the step-1 order: 提供月, service code, person.
void RestoreStep1Order(grid::GridTable& g);

}  // namespace morivo::benefit
