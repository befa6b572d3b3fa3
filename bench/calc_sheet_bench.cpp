// The calculation sheet of a large office: a half year of 2,000 clients in
// each checked service, written as a print script through TPrintTool, whole
// (ten corporations, 150 pages) and split (25 corporations, 450 pages).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "core/benefit/referral_matrix.h"
#include "core/benefit/step1.h"
#include "core/layouts/families/calc_sheet.h"
#include "core/sheet/print_tool.h"
#include "core/store/files.h"

namespace {

using namespace morivo;
using grid::GridTable;

sheet::SheetData HalfYear(int clients, int corps) {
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
  d.FiscalYearText = "令和8年度";
  d.ReportDate = {2026, 9, 15};
  d.Tables = benefit::BuildReferralTables({&step1[0], &step1[1], &step1[2]}, {&monthly, &monthly, &monthly});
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
