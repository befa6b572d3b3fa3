// A long print script in the preview: the script is scanned once for its page
// starts, then any page is drawn without reading the pages before it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/sheet/print_tool.h"
#include "core/store/files.h"
#include "printlib/page_renderer.h"
#include "printlib/script_reader.h"

namespace {

using namespace morivo;

// A check-sheet-like page: a ruled table of 40 rows with texts in each cell.
std::filesystem::path WriteScript(int pages) {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / "morivo-print-bench";
    std::filesystem::create_directories(f);
    return f;
  }();
  const auto path = folder / ("bench" + std::to_string(pages) + ".tmp");
  if (std::filesystem::exists(path)) return path;
  sheet::TPrintTool tool;
  tool.SetFileName(path.string());
  tool.OpenFile();
  for (int p = 0; p < pages; ++p) {
    if (p > 0) tool.NewPage();
    tool.TextOut(300, 140, "特定事業所集中減算チェックシート", "ＭＳ ゴシック", 14, "B", "N", "1");
    tool.Box(150, 250, 1950, 2650, 5, 0, "N", "W+", 1);
    for (int r = 0; r < 40; ++r) {
      const int y = 250 + r * 60;
      tool.Line(150, y, 1950, y, 1, r % 5 == 0 ? 0 : 2, "B+");
      tool.TextOut(170, y + 10, "居宅介護支援事業所　" + std::to_string(p * 40 + r), "ＭＳ 明朝", 9,
                   "", "N", "1");
      tool.TextOut(1200, y + 10, "㈱ケアサービス", "ＭＳ Ｐゴシック", 9, "", "N", "1");
      tool.TextOut(1800, y + 10, std::to_string(r * 7), "ＭＳ ゴシック", 9, "", "N", "0");
    }
    tool.Circle(1700, 2700, 1800, 2800, 3, 0, "R+", "W+", 1);
  }
  tool.CloseFile();
  return path;
}

kestro::RenderContext Context() {
  kestro::RenderContext ctx;
  ctx.scale = kestro::DeviceScale::FromDpi(96, 96);
  return ctx;
}

void BM_OpenAndIndex(benchmark::State& state) {
  const auto path = WriteScript(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto doc = kestro::ScriptDocument::Load(path);
    benchmark::DoNotOptimize(doc->PageCount());
  }
}
BENCHMARK(BM_OpenAndIndex)->Arg(100)->Unit(benchmark::kMillisecond);

// One page painted at 100 %, as a repaint of the preview does; pages taken
// round the whole script so late pages count as much as early ones.
void BM_PaintPage(benchmark::State& state) {
  const auto doc = kestro::ScriptDocument::Load(WriteScript(static_cast<int>(state.range(0))));
  QImage image(794, 1123, QImage::Format_RGB32);
  const auto ctx = Context();
  int page = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    kestro::SurfaceState surface;
    kestro::paintPage(doc->PageLines(page % doc->PageCount() + 1), painter, 1.0, ctx, surface,
                      nullptr);
    ++page;
  }
}
BENCHMARK(BM_PaintPage)->Arg(100)->Unit(benchmark::kMillisecond);

// Open the script and page through all of it: time per page.
void BM_OpenAndPageThrough(benchmark::State& state) {
  const auto path = WriteScript(static_cast<int>(state.range(0)));
  QImage image(794, 1123, QImage::Format_RGB32);
  const auto ctx = Context();
  for (auto _ : state) {
    auto doc = kestro::ScriptDocument::Load(path);
    for (int p = 1; p <= doc->PageCount(); ++p) {
      image.fill(Qt::white);
      QPainter painter(&image);
      kestro::SurfaceState surface;
      kestro::paintPage(doc->PageLines(p), painter, 1.0, ctx, surface, nullptr);
    }
  }
  // Seconds per page ("6m" reads 6 ms).
  state.counters["per_page"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenAndPageThrough)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
