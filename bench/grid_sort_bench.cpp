// Sorting a large table by one column, as every list screen does.
#include <benchmark/benchmark.h>

#include <random>

#include "core/grid/grid_sort.h"

using morivo::grid::GridTable;

// Times an in-place sort of a generated table by one column. MakeTable uses a fixed seed, so each
// run sorts the same rows, and it marks row 0, which holds the captions, as fixed. The benchmark
// arguments are the row count and the column.
static GridTable MakeTable(int rows) {
  GridTable t(6, 1);
  t.SetRow(0, {"事業所番号", "事業所名", "住所", "電話番号", "法人№", "法人名"});
  std::mt19937 rng(42);
  for (int i = 0; i < rows; ++i) {
    const unsigned n = rng() % 100000000u;
    // At most 977 names occur, so a million rows hold about 1,000 of each.
    t.AppendRow({"13" + std::to_string(10000000 + n), "ケアセンター" + std::to_string(n % 977),
                 "東京都港区", "03-1234-5678", std::to_string(1000 + n % 9000), "㈱みなみ"});
  }
  t.SetFixedRows(1);
  return t;
}

static void BM_SortGridByCol(benchmark::State& state) {
  const GridTable original = MakeTable(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    GridTable t = original;
    state.ResumeTiming();
    morivo::grid::SortGridByCol(t, static_cast<int>(state.range(1)));
    benchmark::DoNotOptimize(t);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Column 0: unique fixed-width numbers; column 1: many equal texts.
BENCHMARK(BM_SortGridByCol)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);
