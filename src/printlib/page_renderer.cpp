#include "printlib/page_renderer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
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

void PainterSurface::Text(QPoint topLeft, const QString& text, const FontSpec& wanted, bool opaque) {
  const TextLayout layout = LayoutText(text, wanted, painter_.device());
  // Qt's opaque mode would fill the cell of every text; only background flag
  // 0 asks for that, done below.
  painter_.setBackgroundMode(Qt::TransparentMode);
  if (opaque) {
    const int width = wanted.cellWidth >= 0 ? wanted.cellWidth : static_cast<int>(layout.advance);
    const int height = wanted.cellHeight >= 0 ? wanted.cellHeight : qRound(layout.height);
    painter_.fillRect(QRect(topLeft + QPoint(wanted.cellLeft, wanted.cellTop), QSize(width, height)), Qt::white);
  }
  painter_.setPen(wanted.colour);
  for (const TextRun& run : layout.runs) {
    painter_.setFont(run.font);
    painter_.drawText(QPointF(topLeft.x() + run.x, topLeft.y() + layout.ascent), run.text);
  }
}

void PainterSurface::Line(QPoint from, QPoint to, const PenSpec& pen, bool opaqueBackground) {
  painter_.setBackgroundMode(opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
  painter_.setPen(MakePen(pen));
  painter_.drawLine(from, to);
}

void PainterSurface::Shape(ShapeKind kind, QPoint c1, QPoint c2, QSize corner, const PenSpec& pen,
                           const BrushSpec& brush) {
  QRectF rect = QRectF(Normalised(c1, c2));
  if (pen.style == 6 && pen.width > 1) {
    // "Inside frame": the whole pen stays within the box.
    const double half = pen.width / 2.0;
    rect.adjust(half, half, -half, -half);
  }
  painter_.setBackgroundMode(Qt::OpaqueMode);
  painter_.setPen(MakePen(pen));
  painter_.setBrush(QBrush(brush.colour, QtBrushStyle(brush.style)));
  switch (kind) {
    case ShapeKind::Rectangle: painter_.drawRect(rect); break;
    case ShapeKind::Ellipse: painter_.drawEllipse(rect); break;
    case ShapeKind::RoundRect:
      painter_.drawRoundedRect(rect, corner.width() / 2.0, corner.height() / 2.0, Qt::AbsoluteSize);
      break;
  }
  painter_.setBrush(Qt::NoBrush);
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
      case RecordKind::Line:
        surface_.Line(P(r.x1, r.y1), P(r.x2, r.y2), Pen(r), state_.opaqueBackground);
        break;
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
        surface_.Shape(kind, P(r.x1, r.y1), P(r.x2, r.y2), corner, Pen(r),
                       {ColorFromNo(r.fillColour), r.fillStyle});
        break;
      }
      case RecordKind::Fill:
        state_.opaqueBackground = true;
        surface_.Fill(P(r.x1, r.y1), P(r.x2, r.y2), {ColorFromNo(r.colour), state_.brushStyle});
        break;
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
    FontSpec font{MapFontFace(r.face), state_.fontPixelHeight, r.style, ColorFromNo(r.colour)};
    if (r.opaque) {
      state_.brushStyle = 0;  // an opaque text cell leaves a solid brush
      const CellSpan across = CellWidth(r.x1, text, font), down = CellHeight(r.y1);
      font.cellLeft = across.offset;
      font.cellWidth = across.size;
      font.cellTop = down.offset;
      font.cellHeight = down.size;
    }
    surface_.Text(P(r.x1, r.y1), text, font, r.opaque);
    state_.opaqueBackground = false;
  }

  // The white cell of an opaque text covers the whole pixels within its
  // advance at the nominal size and its em (size / 72 inch), in 0.1 mm:
  // the layouts put rules right at a text's start and right under its em,
  // and a rule's pen is wider than its pixel at a preview's resolution, so
  // a cell rounded outwards would wipe out a rule it only half covers.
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
  // a little more and would wipe out those rules.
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
    surface_.Picture(P(r.x1, r.y1), P(r.x2, r.y2), image);
  }

  DrawSurface& surface_;
  const RenderContext& ctx_;
  SurfaceState& state_;
  RenderProblems* problems_;
  int ox_ = 0, oy_ = 0;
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
