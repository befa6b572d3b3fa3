// The monthly judgement form of a large office: a half year of up to 2,000
// clients and 60 corporations in all three services, every month ticked,
// written as a print script through TPrintTool. The time a page should not
// grow with the number of pages (54 pages for 35 clients, 900 for 350, some
// 4,700 for 2,000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "half_year_sheet.h"
#include "core/layouts/families/monthly_judge_form.h"
#include "core/sheet/print_tool.h"
#include "core/sheet/recording_writer.h"
#include "core/store/files.h"

namespace {

using namespace morivo;
using grid::GridTable;

sheet::SheetData HalfYear(int clients, int corps) {
  sheet::SheetData d = bench::HalfYearSheet(clients, corps);
  d.PrefCode = "15";
  d.PeriodStart = "2026/03/01";
  d.OwnOfficeNo = "1570000123";
  for (int c = 1; c <= corps; ++c) {
    char no[16];
    std::snprintf(no, sizeof no, "%04d", c);
    d.CorporationNames[no] = "株式会社ケアサービス第" + std::to_string(c) + "事業部";
  }
  return d;
}

void BM_WriteMonthlyJudgeForm(benchmark::State& state) {
  const sheet::SheetData d = HalfYear(static_cast<int>(state.range(0)), 60);
  sheet::RecordingWriter count;
  layouts::PrintMonthlyJudgeForm(d, count);
  const auto folder = std::filesystem::temp_directory_path() / "morivo-monthly-bench";
  std::filesystem::create_directories(folder);
  store::SetDataFolder(folder);
  for (auto _ : state) {
    sheet::TPrintTool tool;
    tool.SetFileName(sheet::kPrintScriptFileName);
    tool.SetOrientation(0);
    tool.OpenFile();
    layouts::PrintMonthlyJudgeForm(d, tool);
    benchmark::DoNotOptimize(tool.CloseFile().ok);
  }
  state.counters["pages"] = count.PageCount();
  state.counters["s_per_page"] = benchmark::Counter(static_cast<double>(count.PageCount()) * state.iterations(),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteMonthlyJudgeForm)->Arg(35)->Arg(350)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
