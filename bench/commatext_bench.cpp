// Splitting and joining store lines: every screen loads its store this way.
#include <benchmark/benchmark.h>

#include "core/store/masters.h"
#include "core/text/commatext.h"

static void BM_ParseStore(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < state.range(0); ++i)
    text += "\"13100" + std::to_string(10000 + i) +
            "\",\"ケアセンター 南\",\"東京都港区1-2-3\",\"03-1234-5678\",\"0003\",\"㈱南\"\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(morivo::store::ParseMultiRecordText(text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseStore)->Arg(1000)->Arg(100000);
