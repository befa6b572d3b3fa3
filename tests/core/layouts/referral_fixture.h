#pragma once
// Monthly referral rows (TJM, TJH) for the forms that print them, on top of
// the shared snapshots: the typical office's, consistent with its monthly
// tables, and tally tables of corporations with a given number of offices.
#include <vector>

#include "core/grid/grid_table.h"
#include "core/sheet/sheet_data.h"

namespace morivo::test {

// The typical office with its referral rows: per service the top
// corporation's offices (their months adding up to the plans with it) and
// further corporations (the rest of the plans with the service), so a month
// column of TJM sums to the plans with the service. TJH holds the same rows
// with each corporation's office count, place and total.
sheet::SheetData TypicalReferralSheet();

// A TJH table of corporations in places 1, 2, ... with the given numbers of
// offices; office o of corporation c refers c + o persons in every month.
grid::GridTable TallyRows(const std::vector<int>& officesPerCorporation);

}  // namespace morivo::test
