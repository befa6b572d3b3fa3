#include "printlib/page_renderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/script/script_format.h"
#include "printlib/library_messages.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

QColor ColorFromNo(int n) {
  static const QColor kFixed[16] = {
      {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},   {0, 0, 128},   {128, 0, 128},
      {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {0, 0, 255},
      {255, 0, 255}, {0, 255, 255}, {255, 255, 255}, {255, 255, 0}};
  if (n >= 0 && n < 16) return kFixed[n];
  if (n < 16 || n > 35) return Qt::black;
  // The desktop scheme's colours, from the application's palette.
  const QPalette pal = QGuiApplication::palette();
  using R = QPalette::ColorRole;
  switch (n) {
    case 16: return pal.color(R::Window);           // desktop background
    case 17: return pal.color(R::Highlight);        // active caption
    case 18: return pal.color(R::Mid);              // inactive caption
    case 19: return pal.color(R::Window);           // menu
    case 20: return pal.color(R::Base);             // window
    case 21: return pal.color(R::Shadow);           // window frame
    case 22: return pal.color(R::WindowText);       // menu text
    case 23: return pal.color(R::Text);             // window text
    case 24: return pal.color(R::HighlightedText);  // caption text
    case 25: return pal.color(R::Window);           // active border
    case 26: return pal.color(R::Window);           // inactive border
    case 27: return pal.color(R::Dark);             // application workspace
    case 28: return pal.color(R::Highlight);
    case 29: return pal.color(R::HighlightedText);
    case 30: return pal.color(R::Button);
    case 31: return pal.color(R::Dark);             // button shadow
    case 32: return pal.color(QPalette::Disabled, R::Text);  // grey text
    case 33: return pal.color(R::ButtonText);
    case 34: return pal.color(QPalette::Disabled, R::WindowText);  // inactive caption text
    default: return pal.color(R::Light);            // 35 button highlight
  }
}

QString MapFontFace(std::string_view face) {
  if (face == "ＭＳ ゴシック") return u"IPAGothic"_s;
  if (face == "ＭＳ Ｐゴシック") return u"IPAPGothic"_s;
  if (face == "ＭＳ 明朝") return u"IPAMincho"_s;
  if (face == "ＭＳ Ｐ明朝") return u"IPAPMincho"_s;
  return u"IPAPGothic"_s;
}

namespace {

// The fixed-pitch twin of a proportional face, whose half-width digits are
// half an em wide; empty for a face that is fixed-pitch already.
QString DigitFace(const QString& family) {
  if (family == u"IPAPGothic"_s) return u"IPAGothic"_s;
  if (family == u"IPAPMincho"_s) return u"IPAMincho"_s;
  return {};
}

bool IsHalfWidthDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QFont MakeFont(const FontSpec& wanted) {
  QFont font(wanted.family);
  font.setPixelSize(std::max(1, wanted.pixelHeight));
  font.setBold(wanted.style.bold);
  font.setItalic(wanted.style.italic);
  font.setUnderline(wanted.style.underline);
  font.setStrikeOut(wanted.style.strikeOut);
  return font;
}

TextLayout LayoutText(const QString& text, const FontSpec& wanted, QPaintDevice* device) {
  const QFont base = MakeFont(wanted);
  const QString digitFace = DigitFace(wanted.family);
  QFont digits = base;
  if (!digitFace.isEmpty()) digits.setFamily(digitFace);
  auto metrics = [device](const QFont& f) {
    return device ? QFontMetricsF(f, device) : QFontMetricsF(f);
  };
  const QFontMetricsF baseMetrics = metrics(base);
  TextLayout out;
  out.ascent = baseMetrics.ascent();
  out.height = baseMetrics.height();
  qsizetype start = 0;
  while (start < text.size()) {
    const bool digitRun = !digitFace.isEmpty() && IsHalfWidthDigit(text[start]);
    qsizetype end = start + 1;
    while (end < text.size() && (!digitFace.isEmpty() && IsHalfWidthDigit(text[end])) == digitRun)
      ++end;
    TextRun run{digitRun ? digits : base, text.mid(start, end - start), out.advance};
    const QFontMetricsF fm = digitRun ? metrics(digits) : baseMetrics;
    // Qt's tight rectangle counts leading and trailing blanks in; ink is
    // what the glyphs cover.
    qsizetype first = 0, last = run.text.size();
    while (first < last && run.text[first].isSpace()) ++first;
    while (last > first && run.text[last - 1].isSpace()) --last;
    QRectF ink = first < last ? fm.tightBoundingRect(run.text.mid(first, last - first)) : QRectF();
    if (!ink.isEmpty()) {
      ink.translate(run.x + fm.horizontalAdvance(run.text.left(first)), out.ascent);
      out.ink = out.ink.isEmpty() ? ink : out.ink.united(ink);
    }
    out.advance += fm.horizontalAdvance(run.text);
    out.runs.push_back(std::move(run));
    start = end;
  }
  return out;
}

void RenderProblems::Add(const QString& message) {
  if (!messages_.contains(message)) messages_.append(message);
}

QStringList RenderProblems::TakeNew() {
  QStringList out = messages_.mid(reported_);
  reported_ = messages_.size();
  return out;
}

// --- painter surface ---------------------------------------------------------

namespace {

Qt::PenStyle QtPenStyle(int style) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;  // 0, 6 and numbers out of the table
  }
}

Qt::BrushStyle QtBrushStyle(int style) {
  switch (style) {
    case 1: return Qt::NoBrush;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::FDiagPattern;
    case 5: return Qt::BDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

QPen MakePen(const PenSpec& wanted) {
  QPen pen(wanted.colour);
  pen.setWidth(wanted.width);  // 0 is Qt's cosmetic one-pixel pen
  pen.setStyle(QtPenStyle(wanted.style));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QRect Normalised(QPoint a, QPoint b) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painter, double zoom) : painter_(painter) {
  painter_.save();
  painter_.scale(zoom, zoom);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.setBackground(Qt::white);
}

PainterSurface::~PainterSurface() { painter_.restore(); }

void PainterSurface::Text(QPoint topLeft, const QString& text, const FontSpec& wanted, const WhiteCell* white) {
  const TextLayout layout = LayoutText(text, wanted, painter_.device());
  if (white) {
    painter_.fillRect(white->cell, Qt::white);
    for (const WhiteCell::Again& kept : white->rules) {
      painter_.save();
      painter_.setClipRegion(kept.again, Qt::IntersectClip);
      Stroke(kept.rule);
      painter_.restore();
    }
  }
  // Qt's opaque mode would fill a box of its own behind the characters.
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setPen(wanted.colour);
  for (const TextRun& run : layout.runs) {
    painter_.setFont(run.font);
    painter_.drawText(QPointF(topLeft.x() + run.x, topLeft.y() + layout.ascent), run.text);
  }
}

void PainterSurface::Stroke(const RuleStroke& rule) {
  // Over the white cell the gaps of a dashed rule are white already; round
  // it they stay as the rule left them.
  painter_.setBackgroundMode(Qt::TransparentMode);
  painter_.setPen(MakePen(rule.pen));
  if (rule.shape) {
    DrawShape(*rule.shape, rule.from, rule.to, rule.roundCorner, rule.pen);
  } else {
    painter_.drawLine(rule.from, rule.to);
  }
}

void PainterSurface::Line(QPoint from, QPoint to, const PenSpec& pen, bool opaqueBackground) {
  painter_.setBackgroundMode(opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setPen(MakePen(pen));
  painter_.drawLine(from, to);
}

void PainterSurface::Shape(ShapeKind kind, QPoint c1, QPoint c2, QSize corner, const PenSpec& pen,
                           const BrushSpec& brush) {
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.setPen(MakePen(pen));
  painter_.setBrush(QBrush(brush.colour, QtBrushStyle(brush.style)));
  DrawShape(kind, c1, c2, corner, pen);
  painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::DrawShape(ShapeKind kind, QPoint c1, QPoint c2, QSize corner, const PenSpec& pen) {
  QRectF rect = QRectF(Normalised(c1, c2));
  if (pen.style == 6 && pen.width > 1) {
    // "Inside frame": the whole pen stays within the box.
    const double half = pen.width / 2.0;
    rect.adjust(half, half, -half, -half);
  }
  switch (kind) {
    case ShapeKind::Rectangle: painter_.drawRect(rect); break;
    case ShapeKind::Ellipse: painter_.drawEllipse(rect); break;
    case ShapeKind::RoundRect:
      painter_.drawRoundedRect(rect, corner.width() / 2.0, corner.height() / 2.0, Qt::AbsoluteSize);
      break;
  }
}

void PainterSurface::Fill(QPoint c1, QPoint c2, const BrushSpec& brush) {
  if (brush.style == 1) return;
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.fillRect(Normalised(c1, c2), QBrush(brush.colour, QtBrushStyle(brush.style)));
}

void PainterSurface::Picture(QPoint c1, QPoint c2, const QImage& image) {
  painter_.drawImage(Normalised(c1, c2), image);
}

// --- the records -------------------------------------------------------------

namespace {

class PageDrawer {
 public:
  PageDrawer(DrawSurface& s, const RenderContext& c, SurfaceState& st, RenderProblems* p)
      : surface_(s), ctx_(c), state_(st), problems_(p) {
    ox_ = RoundHalfEven(c.originX * c.scale.x);
    oy_ = RoundHalfEven(c.originY * c.scale.y);
    // 0.3 mm, and never less than two device units.
    room_ = std::max(2, static_cast<int>(std::ceil(3 * std::max(c.scale.x, c.scale.y))));
  }

  int X(int x) const { return Clamp(ox_ + static_cast<long long>(RoundHalfEven(x * ctx_.scale.x)) + 1 - ctx_.shiftX); }
  int Y(int y) const { return Clamp(oy_ + static_cast<long long>(RoundHalfEven(y * ctx_.scale.y)) + 1 - ctx_.shiftY); }
  QPoint P(int x, int y) const { return QPoint(X(x), Y(y)); }

  PenSpec Pen(const DrawRecord& r) const {
    return {std::max(0, RoundHalfEven(r.penWidth * ctx_.scale.x)), r.penStyle, ColorFromNo(r.colour)};
  }

  void Draw(const DrawRecord& r) {
    switch (r.kind) {
      case RecordKind::Text: DrawText(r); break;
      case RecordKind::Line: {
        const RuleStroke line{std::nullopt, P(r.x1, r.y1), P(r.x2, r.y2), {}, Pen(r)};
        surface_.Line(line.from, line.to, line.pen, state_.opaqueBackground);
        Keep(line);
        break;
      }
      case RecordKind::Box:
      case RecordKind::Ellipse:
      case RecordKind::RoundBox: {
        ShapeKind kind = r.kind == RecordKind::Box       ? ShapeKind::Rectangle
                         : r.kind == RecordKind::Ellipse ? ShapeKind::Ellipse
                                                         : ShapeKind::RoundRect;
        QSize corner;
        if (kind == ShapeKind::RoundRect) {
          corner = QSize(RoundHalfEven(r.cornerWidth * ctx_.scale.x) + 1,
                         RoundHalfEven(r.cornerHeight * ctx_.scale.y) + 1);
        }
        state_.brushStyle = r.fillStyle;
        state_.opaqueBackground = true;
        const RuleStroke outline{kind, P(r.x1, r.y1), P(r.x2, r.y2), corner, Pen(r)};
        surface_.Shape(kind, outline.from, outline.to, corner, outline.pen, {ColorFromNo(r.fillColour), r.fillStyle});
        // The fill goes over what was there; the outline over the fill.
        if (r.fillStyle != 1) Hide(Inside(kind, outline.from, outline.to));
        Keep(outline);
        break;
      }
      case RecordKind::Fill: {
        state_.opaqueBackground = true;
        const QPoint c1 = P(r.x1, r.y1), c2 = P(r.x2, r.y2);
        surface_.Fill(c1, c2, {ColorFromNo(r.colour), state_.brushStyle});
        if (state_.brushStyle != 1) Hide(QRegion(Normalised(c1, c2)));
        break;
      }
      case RecordKind::Image: DrawImage(r); break;
      default: break;
    }
  }

 private:
  static int Clamp(long long v) {
    // Far beyond any page; keeps absurd coordinates from overflowing.
    constexpr long long kLimit = 1 << 24;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
  }

  void DrawText(const DrawRecord& r) {
    if (r.size > 0) {
      state_.fontPoints = std::min<double>(r.size, kMaxFontPoints);
      // Halves up, as for whole sizes always (6 pt at 150 dpi is 13 pixels).
      state_.fontPixelHeight =
          std::max(1, static_cast<int>(std::min(std::floor(state_.fontPoints * ctx_.scale.fontDpi / 72 + 0.5), 1e9)));
    } else if (state_.fontPixelHeight <= 0) {
      state_.fontPoints = 12;
      state_.fontPixelHeight = MulDivRound(12, ctx_.scale.fontDpi, 72);
    }
    const QString text = ToQ(r.text);
    const FontSpec font{MapFontFace(r.face), state_.fontPixelHeight, r.style, ColorFromNo(r.colour)};
    const QPoint at = P(r.x1, r.y1);
    if (r.opaque) {
      state_.brushStyle = 0;  // an opaque text cell leaves a solid brush
      const WhiteCell white = White(at, r.x1, r.y1, text, font);
      surface_.Text(at, text, font, &white);
    } else {
      surface_.Text(at, text, font, nullptr);
    }
    state_.opaqueBackground = false;
  }

  // The one place that decides an opaque text's white ground: its cell, and
  // the rules drawn before it that are drawn again over the white.
  WhiteCell White(QPoint at, int x, int y, const QString& text, const FontSpec& font) const {
    const CellSpan across = CellWidth(x, text, font), down = CellHeight(y);
    WhiteCell white;
    white.cell = QRect(at + QPoint(across.offset, down.offset), QSize(across.size, down.size));
    if (white.cell.isEmpty()) return white;
    // A little round the cell as well: a viewer that smooths the cell's
    // edge over a pixel of its own would leave a rule paler there.
    const QRect near = white.cell.adjusted(-room_, -room_, room_, room_);
    for (const DrawnRule& rule : rules_) {
      if (!rule.bounds.intersects(near) || !rule.reach.intersects(near)) continue;
      const QRegion again = QRegion(near) - rule.hidden;
      if (!again.isEmpty()) white.rules.push_back({rule.stroke, again});
    }
    return white;
  }

  // The rules drawn so far on the page, and what fills drawn after them
  // have hidden of them.
  struct DrawnRule {
    RuleStroke stroke;
    QRegion reach;  // where its pen may ink, with room to spare
    QRect bounds;   // of reach
    QRegion hidden;
  };

  void Keep(const RuleStroke& rule) {
    if (rule.pen.style == 5) return;  // no line drawn
    // Half the pen (all of it for a pen kept inside its frame) and a unit
    // more, for how a device places a pen on its pixels.
    const int width = std::max(rule.pen.width, 1);
    const double half = (rule.pen.style == 6 ? width : width / 2.0) + 1;
    QRegion reach;
    if (!rule.shape) {
      reach = Band(rule.from, rule.to, half);
    } else if (*rule.shape == ShapeKind::Rectangle) {
      const QRect box = Normalised(rule.from, rule.to);
      const QPoint tl = box.topLeft(), br = box.bottomRight() + QPoint(1, 1);
      const QPoint tr(br.x(), tl.y()), bl(tl.x(), br.y());
      reach = Band(tl, tr, half) + Band(tr, br, half) + Band(br, bl, half) + Band(bl, tl, half);
    } else {
      const int pad = static_cast<int>(std::ceil(half));
      reach = QRegion(Normalised(rule.from, rule.to).adjusted(-pad, -pad, pad, pad));
    }
    rules_.push_back({rule, reach, reach.boundingRect(), {}});
  }

  void Hide(const QRegion& area) {
    const QRect bounds = area.boundingRect();
    for (DrawnRule& rule : rules_)
      if (rule.bounds.intersects(bounds) && rule.reach.intersects(area)) rule.hidden += area;
  }

  // The whole device units within `half` of the segment from a to b.
  static QRegion Band(QPointF a, QPointF b, double half) {
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF along = length > 0 ? d * (half / length) : QPointF(half, 0);
    const QPointF across(-along.y(), along.x());
    if (a.x() == b.x() || a.y() == b.y())
      return QRegion(QRectF(a - along - across, b + along + across).normalized().toAlignedRect());
    const QPolygonF band{a - along + across, b + along + across, b + along - across, a - along - across};
    return QRegion(band.toPolygon(), Qt::WindingFill);
  }

  static QRegion Inside(ShapeKind kind, QPoint c1, QPoint c2) {
    const QRect box = Normalised(c1, c2);
    return kind == ShapeKind::Ellipse ? QRegion(box, QRegion::Ellipse) : QRegion(box);
  }

  // The white cell of an opaque text covers the whole pixels within its
  // advance at the nominal size and its em (size / 72 inch), in 0.1 mm:
  // the layouts put rules right at a text's start and right under its em,
  // so a cell rounded outwards would reach past them into the next cell.
  struct CellSpan {
    int offset = 0;  // from the text's position
    int size = 0;
  };
  static CellSpan Span(double from, double to) {
    const double first = std::ceil(from), last = std::floor(to);
    const double clampedSize = std::clamp(last - first, 0.0, double(1 << 24));
    return {first > RoundHalfEven(from) ? 1 : 0, static_cast<int>(clampedSize)};
  }
  CellSpan CellWidth(int x, const QString& text, const FontSpec& font) const {
    constexpr int kReferenceEm = 1000;
    FontSpec reference = font;
    reference.pixelHeight = kReferenceEm;
    const double ems = LayoutText(text, reference).advance / kReferenceEm;
    const double units = ems * script::EmHeight(state_.fontPoints);
    return Span(x * ctx_.scale.x, (x + units) * ctx_.scale.x);
  }
  // The forms' faces have an ascent and a descent that add up to one em,
  // and their rows are ruled right under it; the IPA faces' line height is
  // a little more and would reach over those rules into the row below.
  CellSpan CellHeight(int y) const {
    const double units = script::EmHeight(state_.fontPoints);
    return Span(y * ctx_.scale.y, (y + units) * ctx_.scale.y);
  }

  void DrawImage(const DrawRecord& r) {
    const QString shown = ToQ(r.text);
    std::filesystem::path path = std::filesystem::path(shown.toStdU16String());
    if (path.is_relative() && !ctx_.baseFolder.empty()) path = ctx_.baseFolder / path;
    std::error_code ec;
    // Only regular files are opened: a pipe or a device would block the paint.
    if (r.text.empty() || !std::filesystem::is_regular_file(path, ec)) {
      if (problems_) problems_->Add(NotFoundMessage(shown));
      return;
    }
    QImage image(QString::fromStdU16String(path.u16string()), "BMP");
    if (image.isNull()) {
      if (problems_) problems_->Add(u"\""_s + shown + u"\"はビットマップとして読み込めません!"_s);
      return;
    }
    const QPoint c1 = P(r.x1, r.y1), c2 = P(r.x2, r.y2);
    surface_.Picture(c1, c2, image);
    Hide(QRegion(Normalised(c1, c2)));
  }

  DrawSurface& surface_;
  const RenderContext& ctx_;
  SurfaceState& state_;
  RenderProblems* problems_;
  int ox_ = 0, oy_ = 0;
  int room_ = 2;  // device units
  std::vector<DrawnRule> rules_;
};

}  // namespace

void DrawPageLines(const std::vector<std::string_view>& lines, DrawSurface& surface,
                   const RenderContext& context, SurfaceState& state, RenderProblems* problems) {
  PageDrawer drawer(surface, context, state, problems);
  for (std::string_view line : lines) drawer.Draw(ParseDrawingLine(line));
}

void paintPage(const std::vector<std::string_view>& lines, QPainter& painter, double zoom,
               const RenderContext& context, SurfaceState& state, RenderProblems* problems) {
  PainterSurface surface(painter, zoom);
  DrawPageLines(lines, surface, context, state, problems);
}

}  // namespace morivo::kestro
