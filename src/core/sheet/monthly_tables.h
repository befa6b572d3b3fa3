#pragma once
// The hidden tables of the print dialog, built from the step-1 rows and the
// rankings of step 2: the top corporation (and a tied one) with its offices,
// and the monthly referral counts per office and corporation (TJM, TJN,
// TJH) that the monthly forms print.
#include <array>
#include <string>

#include "core/grid/grid_table.h"

namespace morivo::sheet {

// Columns of a TH row (TTopCorporationRow).
enum ThCol { kThCompanyNo = 0, kThName, kThAddress, kThRep, kThTel, kThCount, kThOffices, kThColCount };
// Columns of a TJ row (TTopOfficeRow).
enum TjCol { kTjOfficeNo = 0, kTjName, kTjAddress, kTjTel, kTjCompanyNo, kTjCompanyName, kTjMark, kTjColCount };
// Columns of a TMonthlyReferralRow (TJM, TJN, TJH and their work table).
enum MrCol {
  kMrOfficeNo = 0, kMrOfficeName, kMrAddress, kMrTel, kMrCompanyNo, kMrCompanyName, kMrPerson,
  kMrMonth, kMrMonth1, kMrMonth6 = kMrMonth1 + 5, kMrTotal, kMrKey, kMrReferrals,
  kMrOffices, kMrRank, kMrCompanyTotal
};

// Top corporation (and a tied one) and their offices of one service.
struct TopTables {
  grid::GridTable th, tj;
};

// TH and TJ of one service from its ranking (SGridEx_T..) and step-1 rows.
TopTables BuildTopTables(const grid::GridTable& ranking, const grid::GridTable& step1);

struct MonthlyTables {
  std::array<grid::GridTable, 3> tjm, tjn, tjh;
};

// TJM, TJN and TJH of the three services. The prefecture code chooses the
// order of TJN (descending totals for the prefectures whose forms rank them).
MonthlyTables BuildMonthlyTables(const std::array<const grid::GridTable*, 3>& step1,
                                 const std::array<const grid::GridTable*, 3>& ranking,
                                 const std::string& prefCode);

}  // namespace morivo::sheet
