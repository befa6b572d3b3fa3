// The calculation sheet of a large office: a half year of 2,000 clients in
// each checked service, written as a print script through TPrintTool, whole
// (ten corporations, 150 pages) and split (25 corporations, 450 pages).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "half_year_sheet.h"
#include "core/layouts/families/calc_sheet.h"
#include "core/sheet/print_tool.h"
#include "core/store/files.h"

namespace {

using namespace morivo;
using grid::GridTable;

sheet::SheetData HalfYear(int clients, int corps) {
  sheet::SheetData d = bench::HalfYearSheet(clients, corps);
  d.FiscalYearText = "令和8年度";
  d.ReportDate = {2026, 9, 15};
  return d;
}

template <void (*Form)(const sheet::SheetData&, sheet::PrintWriter&)>
void BM_WriteCalcSheet(benchmark::State& state) {
  const sheet::SheetData d = HalfYear(2000, static_cast<int>(state.range(0)));
  const auto folder = std::filesystem::temp_directory_path() / "morivo-calc-bench";
  std::filesystem::create_directories(folder);
  store::SetDataFolder(folder);
  for (auto _ : state) {
    sheet::TPrintTool tool;
    tool.SetFileName(sheet::kPrintScriptFileName);
    tool.SetOrientation(1);
    tool.OpenFile();
    Form(d, tool);
    benchmark::DoNotOptimize(tool.CloseFile().ok);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(folder / "PrnDemo.tmp"));
}
BENCHMARK(BM_WriteCalcSheet<&morivo::layouts::PrintCalcSheet>)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCalcSheet<&morivo::layouts::PrintCalcSheetSplit>)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
