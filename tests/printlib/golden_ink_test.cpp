// Every reviewed script under tests/golden, drawn as the preview and the
// printer draw it (the renderer's faces, sizes and positions, measured with
// its own text layout), keeps each text readable: its ink crosses no
// vertical rule within its line, overprints no other text and stays on the
// paper. A form that may overrun (a stress case at its last fitting step)
// lists what it is allowed in NAME.findings beside its golden; exactly those
// findings must appear, so nothing else slips in.
#include <gtest/gtest.h>

#include <QRectF>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/codec.h"
#include "printlib/page_renderer.h"
#include "printlib/script_reader.h"

namespace morivo::kestro {
namespace {

// Device units of the measurement: fine enough that a pixel is 0.04 mm.
constexpr int kDpi = 600;

struct Rule {
  qreal x, top, bottom, halfWidth;
};

struct Ink {
  QString text;
  QPoint at;  // the record's position, 0.1 mm
  QRectF box;
};

// Keeps the texts' ink and the vertical rules of one page, in device units.
class InkSurface : public DrawSurface {
 public:
  explicit InkSurface(const DeviceScale& scale) : scale_(scale) {}
  std::vector<Ink> inks;
  std::vector<Rule> rules;
  qreal right = 0, bottom = 0;  // farthest point drawn

  void Text(QPoint topLeft, const QString& text, const FontSpec& font, bool) override {
    const TextLayout layout = LayoutText(text, font);
    if (layout.ink.isEmpty()) return;
    Reach(topLeft);
    inks.push_back({text, Back(topLeft), layout.ink.translated(topLeft)});
  }
  void Line(QPoint from, QPoint to, const PenSpec& pen, bool) override {
    Reach(from);
    Reach(to);
    if (from.x() == to.x()) Add(from.x(), from.y(), to.y(), pen);
  }
  void Shape(ShapeKind kind, QPoint c1, QPoint c2, QSize, const PenSpec& pen,
             const BrushSpec&) override {
    Reach(c1);
    Reach(c2);
    // Circles mark a choice around its text; they are no rules.
    if (kind == ShapeKind::Ellipse || pen.style == 5) return;
    Add(c1.x(), c1.y(), c2.y(), pen);
    Add(c2.x(), c1.y(), c2.y(), pen);
  }
  void Fill(QPoint, QPoint, const BrushSpec&) override {}
  void Picture(QPoint, QPoint, const QImage&) override {}

  QPoint Back(QPoint device) const {
    return QPoint(RoundHalfEven((device.x() - 1) / scale_.x), RoundHalfEven((device.y() - 1) / scale_.y));
  }

 private:
  void Add(int x, int y1, int y2, const PenSpec& pen) {
    if (pen.style == 5) return;
    rules.push_back({qreal(x), qreal(std::min(y1, y2)), qreal(std::max(y1, y2)),
                     std::max(1, pen.width) / 2.0});
  }
  void Reach(QPoint p) {
    right = std::max<qreal>(right, p.x());
    bottom = std::max<qreal>(bottom, p.y());
  }
  DeviceScale scale_;
};

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string Where(const Ink& ink) {
  return std::to_string(ink.at.x()) + "," + std::to_string(ink.at.y()) + " " + Quoted(ink.text);
}

// The findings of one script, one line each.
std::vector<std::string> Findings(const ScriptDocument& doc) {
  RenderContext ctx;
  ctx.scale = DeviceScale::FromDpi(kDpi, kDpi);
  std::vector<std::string> out;
  std::vector<InkSurface> pages;
  qreal right = 0;
  for (int page = 1; page <= doc.PageCount(); ++page) {
    InkSurface& surface = pages.emplace_back(ctx.scale);
    SurfaceState state;
    DrawPageLines(doc.PageLines(page), surface, ctx, state, nullptr);
    right = std::max(right, surface.right);
  }
  // The scripts do not say their orientation: a page that reaches past a
  // portrait sheet's width is landscape.
  const bool landscape = right > 1 + 2100 * ctx.scale.x;
  const QRectF paper(1, 1, (landscape ? 2970 : 2100) * ctx.scale.x,
                     (landscape ? 2100 : 2970) * ctx.scale.y);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string page = "page " + std::to_string(p + 1) + ": ";
    const InkSurface& s = pages[p];
    for (std::size_t i = 0; i < s.inks.size(); ++i) {
      const Ink& ink = s.inks[i];
      const QRectF& b = ink.box;
      if (!paper.contains(b)) out.push_back(page + Where(ink) + " runs past the paper");
      std::set<int> crossed;
      for (const Rule& r : s.rules) {
        if (r.x + r.halfWidth > b.left() && r.x - r.halfWidth < b.right() && r.top < b.bottom() &&
            r.bottom > b.top())
          crossed.insert(s.Back(QPoint(int(r.x), 1)).x());
      }
      for (int x : crossed) out.push_back(page + Where(ink) + " crosses the rule at x " + std::to_string(x));
      for (std::size_t j = i + 1; j < s.inks.size(); ++j) {
        // A mark written again on its own spot prints as one.
        const bool same = ink.text == s.inks[j].text && b == s.inks[j].box;
        if (!same && b.intersects(s.inks[j].box))
          out.push_back(page + Where(ink) + " overprints " + Where(s.inks[j]));
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// A golden file as the script it stands for: UTF-8 back to cp932, blank
// lines (if the file has them) dropped.
std::string ScriptOf(const std::filesystem::path& golden) {
  std::ifstream in(golden, std::ios::binary);
  std::string script, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    script += Utf16ToCp932(Utf8ToUtf16(line)).value_or(line) + "\r\n";
  }
  return script;
}

std::vector<std::string> ExpectedFindings(const std::filesystem::path& golden) {
  std::filesystem::path listed = golden;
  listed.replace_extension(".findings");
  std::vector<std::string> out;
  std::ifstream in(listed, std::ios::binary);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out.push_back(line);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(GoldenInk, EveryTextReadableOnEveryGoldenPage) {
  std::vector<std::filesystem::path> goldens;
  for (const auto& e : std::filesystem::directory_iterator(MORIVO_GOLDEN_DIR))
    if (e.path().extension() == ".txt") goldens.push_back(e.path());
  std::sort(goldens.begin(), goldens.end());
  ASSERT_FALSE(goldens.empty());
  for (const auto& golden : goldens) {
    SCOPED_TRACE(golden.filename().string());
    const ScriptDocument doc(ScriptOf(golden));
    const std::vector<std::string> found = Findings(doc);
    const std::vector<std::string> expected = ExpectedFindings(golden);
    std::vector<std::string> unexpected, missing;
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                        std::back_inserter(unexpected));
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    std::ostringstream why;
    for (const auto& f : unexpected) why << "\n  new: " << f;
    for (const auto& f : missing) why << "\n  gone: " << f;
    EXPECT_TRUE(unexpected.empty() && missing.empty()) << why.str();
  }
}

// The check itself, on scripts small enough to read (the literals are cp932
// already, as every narrow literal here): each fault once, and
// a clean line clean.
TEST(GoldenInk, FindsCrossingsOverprintsAndOverruns) {
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> findings;
  } const cases[] = {
      {"inside its cell", "L1000;100;1000;200;4;0;0;\r\nL1100;100;1100;200;4;0;0;\r\nT1005;120;12.34;ＭＳ Ｐゴシック;10;;0;0;", {}},
      {"rule below the line only", "L1050;300;1050;400;4;0;0;\r\nT1005;120;1234567890;ＭＳ ゴシック;10;", {}},
      {"crosses a box edge",
       "B900;100;1050;200;2;0;0;14;1;\r\nT1005;120;1234567890;ＭＳ ゴシック;10;",
       {"page 1: 1005,120 \"1234567890\" crosses the rule at x 1050"}},
      {"overprint",
       "T100;100;ABC;ＭＳ ゴシック;10;\r\nT110;105;DEF;ＭＳ ゴシック;10;",
       {"page 1: 100,100 \"ABC\" overprints 110,105 \"DEF\""}},
      {"past the paper on page 2", "T0;0;x;\r\nE\r\nT2050;100;ABCDEFGH;ＭＳ ゴシック;10;",
       {"page 2: 2050,100 \"ABCDEFGH\" runs past the paper"}},
      {"landscape from its extent", "T2500;100;ABCDEFGH;ＭＳ ゴシック;10;", {}},
      {"the same mark twice on one spot", "T100;100;1;ＭＳ ゴシック;9;\r\nT100;100;1;ＭＳ ゴシック;9;", {}},
      {"blanks have no ink", "L1050;100;1050;200;4;0;0;\r\nT1005;120;　　　　　　;ＭＳ ゴシック;10;", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Findings(ScriptDocument(c.script)), c.findings);
  }
}

}  // namespace
}  // namespace morivo::kestro
