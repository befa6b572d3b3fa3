// Every reviewed script under tests/golden, drawn as the preview and the
// printer draw it (the renderer's faces, sizes and positions, measured with
// its own text layout), keeps each text readable: its ink crosses no
// vertical rule within its line, overprints no other text and stays on the
// paper, and its white cell wipes out no horizontal rule drawn before it. A form that may overrun (a stress case at its last fitting step)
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

// A horizontal rule, and an opaque text's white cell with the rules drawn
// before it that the cell wipes out: it covers the whole width of their pen
// (a cell that reaches into a pen's edge only thins the rule).
struct Flat {
  qreal y, left, right, halfWidth;
};
struct Cut {
  QString text;
  QPoint at;
  int ruleY;  // 0.1 mm
};

// Keeps the texts' ink and the vertical rules of one page, in device units.
class InkSurface : public DrawSurface {
 public:
  explicit InkSurface(const DeviceScale& scale) : scale_(scale) {}
  std::vector<Ink> inks;
  std::vector<Rule> rules;
  std::vector<Flat> flats;
  std::vector<Cut> cuts;
  qreal right = 0, bottom = 0;  // farthest point drawn

  void Text(QPoint topLeft, const QString& text, const FontSpec& font, bool opaque) override {
    const TextLayout layout = LayoutText(text, font);
    if (opaque) {
      const int width = font.cellWidth >= 0 ? font.cellWidth : int(layout.advance);
      const int height = font.cellHeight >= 0 ? font.cellHeight : qRound(layout.height);
      const QRect cell(topLeft, QSize(width, height));
      for (const Flat& f : flats)
        if (cell.top() <= f.y - f.halfWidth && cell.top() + height >= f.y + f.halfWidth && f.left <= cell.right() &&
            f.right >= cell.left())
          cuts.push_back({text, Back(topLeft), Back(QPoint(1, int(f.y))).y()});
    }
    if (layout.ink.isEmpty()) return;
    Reach(topLeft);
    inks.push_back({text, Back(topLeft), layout.ink.translated(topLeft)});
  }
  void Line(QPoint from, QPoint to, const PenSpec& pen, bool) override {
    Reach(from);
    Reach(to);
    if (from.x() == to.x()) Add(from.x(), from.y(), to.y(), pen);
    if (from.y() == to.y() && pen.style != 5)
      flats.push_back({qreal(from.y()), qreal(std::min(from.x(), to.x())), qreal(std::max(from.x(), to.x())),
                       std::max(1, pen.width) / 2.0});
  }
  void Shape(ShapeKind kind, QPoint c1, QPoint c2, QSize, const PenSpec& pen,
             const BrushSpec&) override {
    Reach(c1);
    Reach(c2);
    // Circles mark a choice around its text; they are no rules.
    if (kind == ShapeKind::Ellipse || pen.style == 5) return;
    Add(c1.x(), c1.y(), c2.y(), pen);
    Add(c2.x(), c1.y(), c2.y(), pen);
    for (const int y : {c1.y(), c2.y()})
      flats.push_back({qreal(y), qreal(std::min(c1.x(), c2.x())), qreal(std::max(c1.x(), c2.x())),
                       std::max(1, pen.width) / 2.0});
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
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const Cut& c : pages[p].cuts)
      out.push_back("page " + std::to_string(p + 1) + ": " + std::to_string(c.at.x()) + "," +
                    std::to_string(c.at.y()) + " " + Quoted(c.text) + " wipes out the rule at y " + std::to_string(c.ruleY));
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
      // A white cell is an em tall: 10 pt is 35.3 units.
      {"a rule under the cell", "L900;136;1200;136;2;0;0;\r\nT1000;100;123;ＭＳ ゴシック;10;", {}},
      {"a cell over a rule",
       "L900;130;1200;130;2;0;0;\r\nT1000;100;123;ＭＳ ゴシック;10;",
       {"page 1: 1000,100 \"123\" wipes out the rule at y 130"}},
      {"a box edge under a blank", "B900;50;1200;120;2;0;0;14;1;\r\nT1000;100;   ;ＭＳ ゴシック;10;",
       {"page 1: 1000,100 \"   \" wipes out the rule at y 120"}},
      {"a rule drawn after the text", "T1000;100;123;ＭＳ ゴシック;10;\r\nL900;130;1200;130;2;0;0;", {}},
      {"a transparent text", "L900;130;1200;130;2;0;0;\r\nT1000;100;123;ＭＳ ゴシック;10;;0;1;", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Findings(ScriptDocument(c.script)), c.findings);
  }
}

}  // namespace
}  // namespace morivo::kestro
