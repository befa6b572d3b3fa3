#pragma once
// Step 2 of the aggregation: care plans and referrals per month, referral
// shares per operating corporation and their ranking, the top corporation's
// referrals per month.
#include <array>
#include <string>
#include <vector>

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

// Runs step 2. Writes the count flag (column 10) of g11, g15, g17 and leaves
// them ordered by 提供月 and corporation; orders ken by 提供月 and person.
Step2Result RunStep2(std::array<grid::GridTable*, 3> g, grid::GridTable& ken);

// Puts a step-1 grid back in the step-1 order: 提供月, service code, person.
void RestoreStep1Order(grid::GridTable& g);

}  // namespace morivo::benefit
