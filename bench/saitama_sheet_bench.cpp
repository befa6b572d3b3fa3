// Saitama's breakdown pages for a large office: a half year with n
// corporations of 1 to 20 offices in each checked service, written as a
// print script through TPrintTool. The time per page should stay the same
// from tens of pages to hundreds.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/benefit/step2.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/monthly_tables.h"
#include "core/sheet/print_tool.h"
#include "core/sheet/recording_writer.h"
#include "core/store/files.h"

namespace {

using namespace morivo;
using grid::GridTable;

sheet::SheetData HalfYear(int corporations) {
  sheet::SheetData d;
  d.OwnOfficeNo = "1110000001";
  d.OwnOfficeName = "みどり会ケアプランセンター";
  d.FiscalYearText = "令和8年度";
  d.JudgePeriodKind = "11";
  d.All = GridTable(5, 1);
  for (int m = 3; m <= 8; ++m) d.All.AppendRow({"", "20260" + std::to_string(m), "900", "", ""});
  int office = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    d.T[s] = GridTable(benefit::kShareColCount, 1);
    d.TJM[s] = GridTable(sheet::kMrTotal + 1, 1);
    d.TH[s] = GridTable(sheet::kThColCount, 1);
    d.TH[s].AppendRow({"0001", "法人0001", "埼玉県さいたま市浦和区高砂三丁目１５番１号", "代表 一郎", "", "", ""});
    for (int c = 1; c <= corporations; ++c) {
      const std::string no = std::to_string(1000 + c), name = "株式会社法人" + no;
      d.T[s].AppendRow({"", "", "", no, name});
      for (int o = 0; o < 1 + (c * 7) % 20; ++o) {
        std::vector<std::string> row = {std::to_string(1110000000 + ++office), "事業所" + std::to_string(office), "", "", no,
                                 name, "", ""};
        for (int k = 0; k < 6; ++k) row.push_back(std::to_string((c + k + o) % 9));
        row.push_back("24");
        d.TJM[s].AppendRow(std::move(row));
      }
    }
    d.T[s].AppendRow({"", "", "", "", "合計"});
  }
  return d;
}

void BM_WriteSaitamaSheets(benchmark::State& state) {
  const sheet::SheetData d = HalfYear(static_cast<int>(state.range(0)));
  sheet::RecordingWriter counter;
  layouts::PrintCheckSheet11(d, counter);
  const auto folder = std::filesystem::temp_directory_path() / "morivo-saitama-bench";
  std::filesystem::create_directories(folder);
  store::SetDataFolder(folder);
  for (auto _ : state) {
    sheet::TPrintTool tool;
    tool.SetFileName(sheet::kPrintScriptFileName);
    tool.SetOrientation(1);
    tool.OpenFile();
    layouts::PrintCheckSheet11(d, tool);
    benchmark::DoNotOptimize(tool.CloseFile().ok);
  }
  // Pages a second: flat when the time per page does not grow with the job.
  state.SetItemsProcessed(state.iterations() * counter.PageCount());
  state.counters["pages"] = counter.PageCount();
}
BENCHMARK(BM_WriteSaitamaSheets)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
