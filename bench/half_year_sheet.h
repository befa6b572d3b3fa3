#pragma once
// A half year of a large office for the form benches: the step-1 rows of
// `clients` clients in each checked service (not every client every month),
// spread over `corps` corporations, and the per-month referral tables built
// from them. Each bench adds the snapshot fields its form reads.
#include <array>
#include <cstdio>

#include "core/benefit/referral_matrix.h"
#include "core/benefit/step1.h"
#include "core/sheet/sheet_data.h"

namespace morivo::bench {

inline sheet::SheetData HalfYearSheet(int clients, int corps) {
  using grid::GridTable;
  const char* codes[] = {"11", "15", "17"};
  const char* months[] = {"202603", "202604", "202605", "202606", "202607", "202608"};
  std::array<GridTable, 3> step1;
  for (std::size_t s = 0; s < 3; ++s) {
    step1[s] = benefit::NewUseGrid(true);
    step1[s].SetRowCount(1);
    for (int m = 0; m < 6; ++m)
      for (int p = 0; p < clients; ++p) {
        if ((p + m) % 11 == 0) continue;  // not every client every month
        char person[32], corp[16];
        std::snprintf(person, sizeof person, "131001-%010d", 100001 + p);
        std::snprintf(corp, sizeof corp, "%04d", (p * 7 + m) % corps + 1);
        step1[s].AppendRow({"", months[m], person, codes[s], "", corp, "", "1310000001", "", "21", "1"});
      }
    benefit::FixCaptionRow(step1[s]);
  }
  GridTable monthly(5, 1);
  for (const char* m : months) monthly.AppendRow({"", m, "", "", ""});
  sheet::SheetData d;
  d.OwnOfficeName = "みどり会ケアプランセンター";
  d.Tables = benefit::BuildReferralTables({&step1[0], &step1[1], &step1[2]}, {&monthly, &monthly, &monthly});
  return d;
}

}  // namespace morivo::bench
