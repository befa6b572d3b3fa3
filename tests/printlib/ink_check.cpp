#include "ink_check.h"

#include <QRectF>
#include <algorithm>
#include <map>
#include <set>

#include "printlib/page_renderer.h"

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

// A straight stretch of a rule's pen (a line, or an edge of a box), and an
// opaque text whose white cell cuts a rule: it covers part of the pen and
// the renderer does not draw the rule again there.
struct Pen {
  RuleStroke rule;  // the line or box the stretch belongs to
  QRectF area;
  bool vertical;
};
struct Cut {
  QString text;
  QPoint at;
  QPoint rule;  // a point of the rule's line, device units
  bool vertical;
};

// Keeps the texts' ink and the vertical rules of one page, in device units.
class InkSurface : public DrawSurface {
 public:
  explicit InkSurface(const DeviceScale& scale) : scale_(scale) {}
  std::vector<Ink> inks;
  std::vector<Rule> rules;
  std::vector<Pen> pens;
  std::vector<Cut> cuts;
  qreal right = 0, bottom = 0;  // farthest point drawn

  void Text(QPoint topLeft, const QString& text, const FontSpec& font, const WhiteCell* white) override {
    const TextLayout layout = LayoutText(text, font);
    if (white) Check(topLeft, text, *white);
    if (layout.ink.isEmpty()) return;
    Reach(topLeft);
    inks.push_back({text, Back(topLeft), layout.ink.translated(topLeft)});
  }
  void Line(QPoint from, QPoint to, const PenSpec& pen, bool) override {
    Reach(from);
    Reach(to);
    if (from.x() == to.x()) Add(from.x(), from.y(), to.y(), pen);
    Stretch({std::nullopt, from, to, {}, pen}, from, to);
  }
  void Shape(ShapeKind kind, QPoint c1, QPoint c2, QSize corner, const PenSpec& pen,
             const BrushSpec&) override {
    Reach(c1);
    Reach(c2);
    // Circles mark a choice around its text; they are no rules.
    if (kind == ShapeKind::Ellipse || pen.style == 5) return;
    Add(c1.x(), c1.y(), c2.y(), pen);
    Add(c2.x(), c1.y(), c2.y(), pen);
    const RuleStroke box{kind, c1, c2, corner, pen};
    const QPoint c3(c1.x(), c2.y()), c4(c2.x(), c1.y());
    Stretch(box, c1, c4);
    Stretch(box, c4, c2);
    Stretch(box, c2, c3);
    Stretch(box, c3, c1);
  }
  void Fill(QPoint, QPoint, const BrushSpec&) override {}
  void Picture(QPoint, QPoint, const QImage&) override {}

  QPoint Back(QPoint device) const {
    return QPoint(RoundHalfEven((device.x() - 1) / scale_.x), RoundHalfEven((device.y() - 1) / scale_.y));
  }

 private:
  // An axis-parallel stretch of a pen.
  void Stretch(const RuleStroke& rule, QPoint a, QPoint b) {
    if (rule.pen.style == 5 || (a.x() != b.x() && a.y() != b.y())) return;
    const qreal half = std::max(1, rule.pen.width) / 2.0;
    const QRectF area = QRectF(QPointF(a), QPointF(b)).normalized().adjusted(-half, -half, half, half);
    pens.push_back({rule, area, a.x() == b.x() && a.y() != b.y()});
  }
  void Check(QPoint topLeft, const QString& text, const WhiteCell& white) {
    for (const Pen& pen : pens) {
      const QRect covered = pen.area.intersected(QRectF(white.cell)).toAlignedRect() & white.cell;
      if (covered.isEmpty()) continue;
      const bool drawnAgain = std::any_of(white.rules.begin(), white.rules.end(), [&](const WhiteCell::Again& a) {
        return a.rule == pen.rule && (QRegion(covered) - a.again).isEmpty();
      });
      if (!drawnAgain) cuts.push_back({text, Back(topLeft), pen.area.center().toPoint(), pen.vertical});
    }
  }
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

}  // namespace

std::vector<InkFinding> InkFindings(const ScriptDocument& doc) {
  RenderContext ctx;
  ctx.scale = DeviceScale::FromDpi(kDpi, kDpi);
  std::vector<InkFinding> out;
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
    const int page = static_cast<int>(p) + 1;
    const InkSurface& s = pages[p];
    for (std::size_t i = 0; i < s.inks.size(); ++i) {
      const Ink& ink = s.inks[i];
      const QRectF& b = ink.box;
      if (!paper.contains(b)) out.push_back({page, ink.at, ink.text, "runs past the paper"});
      std::map<int, double> crossed;  // rule x, 0.1 mm -> how far past its line
      for (const Rule& r : s.rules) {
        if (r.x + r.halfWidth > b.left() && r.x - r.halfWidth < b.right() && r.top < b.bottom() &&
            r.bottom > b.top()) {
          const double past = (r.x > b.center().x() ? b.right() - r.x : r.x - b.left()) / ctx.scale.x;
          double& deepest = crossed.try_emplace(s.Back(QPoint(int(r.x), 1)).x(), past).first->second;
          deepest = std::max(deepest, past);
        }
      }
      for (const auto& [x, past] : crossed)
        out.push_back({page, ink.at, ink.text, "crosses the rule at x " + std::to_string(x), {}, past});
      for (std::size_t j = i + 1; j < s.inks.size(); ++j) {
        // A mark written again on its own spot prints as one.
        const bool same = ink.text == s.inks[j].text && b == s.inks[j].box;
        if (!same && b.intersects(s.inks[j].box))
          out.push_back({page, ink.at, ink.text, "overprints " + Where(s.inks[j]), s.inks[j].text});
      }
    }
  }
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const Cut& c : pages[p].cuts) {
      const QPoint rule = pages[p].Back(c.rule);
      out.push_back({static_cast<int>(p) + 1, c.at, c.text,
                     c.vertical ? "cuts the rule at x " + std::to_string(rule.x())
                                : "cuts the rule at y " + std::to_string(rule.y())});
    }
  return out;
}

std::string InkFinding::Line() const {
  return "page " + std::to_string(page) + ": " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " " +
         Quoted(text) + " " + what;
}

std::vector<std::string> Findings(const ScriptDocument& doc) {
  std::vector<std::string> out;
  for (const InkFinding& f : InkFindings(doc)) out.push_back(f.Line());
  std::sort(out.begin(), out.end());
  return out;
}


}  // namespace morivo::kestro
