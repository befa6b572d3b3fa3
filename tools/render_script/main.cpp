// kestro_render: draws every page of a print script (with an optional form
// file under it) into PNG files with the library's own renderer, for
// reviewing forms without a window.
//   kestro_render SCRIPT OUTPREFIX [DPI] [FORMFILE]
// writes OUTPREFIX-1.png, OUTPREFIX-2.png, ... on A4 portrait, or landscape
// when the environment says KESTRO_LANDSCAPE=1.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "printlib/page_renderer.h"
#include "printlib/script_reader.h"

using namespace morivo::kestro;

// Exits with 2 for bad arguments and 1 for a file it cannot read or write. Problems met while
// drawing go to stderr and leave the result 0.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kestro_render SCRIPT OUTPREFIX [DPI] [FORMFILE]\n");
    return 2;
  }
  // Must come before the QGuiApplication, which picks its platform as it is made; a platform
  // already chosen stays.
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const std::filesystem::path scriptPath = argv[1];
  const std::string prefix = argv[2];
  // Text that is no number gives 0, which the range check below turns away.
  const int dpi = argc > 3 ? std::atoi(argv[3]) : 150;
  if (dpi < 10 || dpi > 1200) {
    std::fprintf(stderr, "dpi out of range\n");
    return 2;
  }
  auto script = ScriptDocument::Load(scriptPath);
  if (!script) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::optional<ScriptDocument> form;
  if (argc > 4) {
    form = ScriptDocument::Load(argv[4]);
    if (!form) {
      std::fprintf(stderr, "cannot read %s\n", argv[4]);
      return 1;
    }
  }
  const char* land = std::getenv("KESTRO_LANDSCAPE");
  PageSetup setup;
  setup.landscape = land && land[0] == '1';
  setup.printableWidthMm = setup.landscape ? 297 : 210;
  setup.printableHeightMm = setup.landscape ? 210 : 297;
  // The form's margin has to be in the setup before the geometry is computed from it.
  if (form) setup.formMargin = form->ReadHeader().margin;
  const PageGeometry geo = ComputePageGeometry(setup);

  RenderContext ctx;
  ctx.scale = DeviceScale::FromDpi(dpi, dpi);
  ctx.originX = geo.originX;
  ctx.originY = geo.originY;
  // Made absolute first, because a bare file name has an empty parent path.
  ctx.baseFolder = std::filesystem::absolute(scriptPath).parent_path();
  // Millimetres to pixels by way of inches: 210 mm at 150 dpi is 1240.2, so 1240 pixels.
  const QSize size(RoundHalfEven(geo.paperWidthMm / 25.4 * dpi),
                   RoundHalfEven(geo.paperHeightMm / 25.4 * dpi));

  const int total = form ? PreviewPageTotal(form->PageCount(), script->PageCount())
                         : script->PageCount();
  RenderProblems problems;
  for (int page = 1; page <= total; ++page) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // New for each page and shared by its form and script, so no state carries over to the next
    // page.
    SurfaceState state;
    if (form) {
      // The form is painted first, so the script lies over it; where no form page applies, the
      // script stands alone.
      if (auto fp = form->RepeatedPage(page)) paintPage(form->PageLines(*fp), painter, 1.0, ctx, state, &problems);
    }
    paintPage(script->PageLines(page), painter, 1.0, ctx, state, &problems);
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString out = QString::fromLocal8Bit(prefix) + u'-' + QString::number(page) + QStringLiteral(".png");
    if (!image.save(out, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", out.toLocal8Bit().constData());
      return 1;
    }
    // Printed only after a successful save, so stdout lists just the files written.
    std::printf("%s\n", out.toLocal8Bit().constData());
  }
  for (const QString& m : problems.Messages()) std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
  return 0;
}
