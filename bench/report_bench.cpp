// A list report of 100,000 rows: laid out into the print script, opened as
// the preview opens it (the script scanned for its page starts, the first
// page painted), and a late page painted as the preview pages through it. A list
// of 9,617 pages is opened on its own as well: the script already written,
// the preview finds its pages and paints the first and the last.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/reports/report_kinds.h"
#include "core/sheet/print_tool.h"
#include "core/store/files.h"
#include "printlib/page_renderer.h"
#include "printlib/script_reader.h"

namespace {

using namespace morivo;

grid::GridTable CumulativeRows(int n) {
  grid::GridTable g(10, 1);
  for (int i = 1; i <= n; ++i) {
    g.AppendRow({std::to_string(i), "202604", "202603", "1310" + std::to_string(100000000 + i) + "000123",
                 "11", "訪問介護", "1310000001", "ヘルパーステーション森の里　北区王子", "kyufu_202604.csv",
                 "要介護３"});
  }
  return g;
}

kestro::RenderContext Context() {
  kestro::RenderContext ctx;
  ctx.scale = kestro::DeviceScale::FromDpi(96, 96);
  return ctx;
}

void Paint(const kestro::ScriptDocument& doc, int page, QImage& image) {
  image.fill(Qt::white);
  QPainter painter(&image);
  kestro::SurfaceState surface;
  kestro::paintPage(doc.PageLines(page), painter, 1.0, Context(), surface, nullptr);
}

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / "morivo-report-bench";
    std::filesystem::create_directories(f);
    store::SetDataFolder(f);
    return f;
  }();
  return folder;
}

// Press of the print button to the first page on screen.
void BM_LayOutAndOpenPreview(benchmark::State& state) {
  Folder();
  const grid::GridTable rows = CumulativeRows(static_cast<int>(state.range(0)));
  reports::ReportValues values;
  values.date = "2026/04/10";
  values.count = std::to_string(state.range(0));
  QImage image(1123, 794, QImage::Format_RGB32);
  int pages = 0;
  sheet::SetPreviewHandler([&](const sheet::PrintJob& job) {
    auto doc = kestro::ScriptDocument::Load(job.scriptPath);
    pages = doc->PageCount();
    Paint(*doc, 1, image);
  });
  for (auto _ : state) {
    reports::PrintReport(reports::ReportKind::Cumulative, values, rows);
  }
  sheet::SetPreviewHandler({});
  state.counters["pages"] = pages;
  state.counters["script_MB"] =
      static_cast<double>(std::filesystem::file_size(Folder() / "PrnDemo.tmp")) / 1e6;
}
BENCHMARK(BM_LayOutAndOpenPreview)->Arg(100000)->Arg(269249)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the preview of a written list: its pages found, the first page
// painted, then the last, as a jump to the end paints it.
void BM_OpenPreview(benchmark::State& state) {
  Folder();
  {
    const grid::GridTable rows = CumulativeRows(static_cast<int>(state.range(0)));
    sheet::SetPreviewHandler([](const sheet::PrintJob&) {});
    reports::PrintReport(reports::ReportKind::Cumulative, {}, rows);
    sheet::SetPreviewHandler({});
  }
  const std::filesystem::path script = Folder() / "PrnDemo.tmp";
  QImage image(1123, 794, QImage::Format_RGB32);
  int pages = 0;
  for (auto _ : state) {
    auto doc = kestro::ScriptDocument::Load(script);
    pages = doc->PageCount();
    Paint(*doc, 1, image);
    Paint(*doc, pages, image);
  }
  state.counters["pages"] = pages;
  state.counters["script_MB"] = static_cast<double>(std::filesystem::file_size(script)) / 1e6;
}
BENCHMARK(BM_OpenPreview)->Arg(269249)->Unit(benchmark::kMillisecond);

// One page of the open preview, taken round the whole report.
void BM_PageThrough(benchmark::State& state) {
  Folder();
  const grid::GridTable rows = CumulativeRows(static_cast<int>(state.range(0)));
  std::optional<kestro::ScriptDocument> doc;
  sheet::SetPreviewHandler([&](const sheet::PrintJob& job) { doc = kestro::ScriptDocument::Load(job.scriptPath); });
  reports::PrintReport(reports::ReportKind::Cumulative, {}, rows);
  sheet::SetPreviewHandler({});
  QImage image(1123, 794, QImage::Format_RGB32);
  int page = 0;
  for (auto _ : state) {
    page = (page + 997) % doc->PageCount();
    Paint(*doc, page + 1, image);
  }
}
BENCHMARK(BM_PageThrough)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
