// Step 2 and the per-month persons x corporations tables for a large office:
// a half year of 20,000 clients and 60 corporations in each checked service.
#include <benchmark/benchmark.h>

#include "core/benefit/referral_matrix.h"
#include "core/benefit/step1.h"
#include "core/benefit/step2.h"

namespace {

using morivo::benefit::FixCaptionRow;
using morivo::grid::GridTable;

// Builds one service's table: row 0 is left for FixCaptionRow, then comes one row per client and
// month, so 20,000 clients give 120,000 data rows.
GridTable ServiceGrid(const std::string& code, int clients, int corps) {
  GridTable g = morivo::benefit::NewUseGrid(true);
  g.SetRowCount(1);
  const char* months[] = {"202603", "202604", "202605", "202606", "202607", "202608"};
  for (int m = 0; m < 6; ++m)
    for (int p = 0; p < clients; ++p) {
      char person[32], corp[16];
      std::snprintf(person, sizeof person, "131001-%010d", p);
      // The month shifts the corporation by one: with 60 corporations client 0 has 0001 in the
      // first month and 0002 in the second, and client 9 starts at 63 % 60 + 1 = 0004. As 7 and 60
      // share no factor, 60 clients in a row reach all 60.
      std::snprintf(corp, sizeof corp, "%04d", (p * 7 + m) % corps + 1);
      g.AppendRow({"", months[m], person, code, "", corp, "", "1310000001", "", "21"});
    }
  FixCaptionRow(g);
  return g;
}

struct Fixture {
  GridTable g[3];
  Fixture() {
    const char* codes[] = {"11", "15", "17"};
    for (int i = 0; i < 3; ++i) g[i] = ServiceGrid(codes[i], 20000, 60);
  }
};

void BM_Step2WithTables(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    // RunStep2 takes pointers to the tables, so each pass gets fresh copies; the copying counts in
    // the measured time.
    GridTable g0 = f.g[0], g1 = f.g[1], g2 = f.g[2];
    benchmark::DoNotOptimize(morivo::benefit::RunStep2({&g0, &g1, &g2}, morivo::benefit::NewUseGrid(true)));
  }
}
BENCHMARK(BM_Step2WithTables)->Unit(benchmark::kMillisecond);

void BM_ReferralTablesOnly(benchmark::State& state) {
  Fixture f;
  GridTable g0 = f.g[0], g1 = f.g[1], g2 = f.g[2];
  // Step 2 runs once before the loop, so its cost stays out of the timing.
  auto step2 = morivo::benefit::RunStep2({&g0, &g1, &g2}, morivo::benefit::NewUseGrid(true));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        morivo::benefit::BuildReferralTables({&g0, &g1, &g2}, {&step2.m[0], &step2.m[1], &step2.m[2]}));
}
BENCHMARK(BM_ReferralTablesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
