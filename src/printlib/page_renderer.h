#pragma once
// Draws one page of a print script or form file. The renderer turns records
// into device units and hands them to a surface: a QPainter (preview widget,
// QImage, QPrinter alike) or a recorder for tests.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "printlib/kestro32_export.h"
#include "printlib/script_reader.h"

class QPainter;
class QPaintDevice;

namespace morivo::kestro {

// Colour numbers of the script: 0 to 15 fixed, 16 to 35 the desktop scheme,
// anything else black.
KESTRO32_EXPORT QColor ColorFromNo(int number);

// The installed face that draws a script's Windows face name.
KESTRO32_EXPORT QString MapFontFace(std::string_view cp932Face);

// Font sizes beyond this are taken as this many points.
inline constexpr int kMaxFontPoints = 1000;

struct PenSpec {
  int width = 0;  // device units; 0 is the thinnest line the device draws
  int style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame
  QColor colour = Qt::black;
  bool operator==(const PenSpec&) const = default;
};

struct BrushSpec {
  QColor colour = Qt::white;
  int style = 0;  // 0 solid, 1 none, 2..7 hatches on a white ground
  bool operator==(const BrushSpec&) const = default;
};

struct FontSpec {
  QString family;   // installed face
  int pixelHeight = 0;  // character height in device units
  FontStyle style;
  QColor colour = Qt::black;
};

// A text as the renderer lays it out, in device units from the top-left of
// its cell: runs of one font each, left to right.
struct TextRun {
  QFont font;
  QString text;
  qreal x = 0;  // start of the run's advance
};
struct TextLayout {
  std::vector<TextRun> runs;
  qreal advance = 0;  // width of the text as drawn
  qreal height = 0;   // the face's line height
  qreal ascent = 0;   // baseline below the text's top
  QRectF ink;         // where the glyphs' ink lies (empty for blanks only)
};

// The Qt font the renderer draws a record's face, size and style with.
QFont MakeFont(const FontSpec& font);

// Lays a text out as every surface draws it. The forms were designed for
// proportional faces whose half-width digits advance half an em; the
// proportional IPA faces give theirs 0.63 em, so figures would overrun
// their cells. Runs of half-width digits are therefore drawn with the
// digits of the face's fixed-pitch twin, which are the same design at half
// an em. The device gives the metrics (a printer's may differ from the
// screen's); none takes the default.
KESTRO32_EXPORT TextLayout LayoutText(const QString& text, const FontSpec& font, QPaintDevice* device = nullptr);

enum class ShapeKind { Rectangle, Ellipse, RoundRect };

// A rule as a surface draws it: a line, or the outline of a shape.
struct RuleStroke {
  std::optional<ShapeKind> shape;  // none: a line from `from` to `to`
  QPoint from, to;
  QSize roundCorner;
  PenSpec pen;
  bool operator==(const RuleStroke&) const = default;
};

// The white ground of an opaque text, in device units. It hides what lies
// under the text (a fill, a picture, another text) but never a rule: the
// rules drawn before the text that reach into the cell are drawn again over
// the white, each within `again` (the cell and a little round it, less what
// a fill drawn after the rule has hidden of it), before the characters.
struct WhiteCell {
  QRect cell;
  struct Again {
    RuleStroke rule;
    QRegion again;
  };
  std::vector<Again> rules;
};

// Where drawing goes, in device units (before any zoom of the surface).
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  // white: the text's white ground; null for a transparent text.
  virtual void Text(QPoint topLeft, const QString& text, const FontSpec& font, const WhiteCell* white) = 0;
  // opaqueBackground: the gaps of a dashed line are white.
  virtual void Line(QPoint from, QPoint to, const PenSpec& pen, bool opaqueBackground) = 0;
  virtual void Shape(ShapeKind kind, QPoint corner1, QPoint corner2, QSize roundCorner,
                     const PenSpec& pen, const BrushSpec& brush) = 0;
  virtual void Fill(QPoint corner1, QPoint corner2, const BrushSpec& brush) = 0;
  virtual void Picture(QPoint corner1, QPoint corner2, const QImage& image) = 0;
};

// Paints on a QPainter, scaled by zoom (1.0 full size).
class PainterSurface : public DrawSurface {
 public:
  PainterSurface(QPainter& painter, double zoom);
  ~PainterSurface() override;
  void Text(QPoint topLeft, const QString& text, const FontSpec& font, const WhiteCell* white) override;
  void Line(QPoint from, QPoint to, const PenSpec& pen, bool opaqueBackground) override;
  void Shape(ShapeKind kind, QPoint corner1, QPoint corner2, QSize roundCorner,
             const PenSpec& pen, const BrushSpec& brush) override;
  void Fill(QPoint corner1, QPoint corner2, const BrushSpec& brush) override;
  void Picture(QPoint corner1, QPoint corner2, const QImage& image) override;

 private:
  void Stroke(const RuleStroke& rule);
  void DrawShape(ShapeKind kind, QPoint corner1, QPoint corner2, QSize roundCorner, const PenSpec& pen);
  QPainter& painter_;
};

// Device units per 0.1 mm and the pixels per inch that font heights use.
struct DeviceScale {
  double x = 96 / 254.0, y = 96 / 254.0;
  int fontDpi = 96;
  static DeviceScale FromDpi(int dpiX, int dpiY) {
    return {dpiX / 2.54 / 100, dpiY / 2.54 / 100, dpiX};
  }
};

struct RenderContext {
  DeviceScale scale;
  int originX = 0, originY = 0;  // 0.1 mm, page origin on the printable area
  int shiftX = 0, shiftY = 0;    // device units, the form file's display shift
  std::filesystem::path baseFolder;  // where relative picture paths are looked for
};

// Drawing state that carries from one record to the next on one surface.
struct SurfaceState {
  int fontPixelHeight = 0;  // 0: not set yet
  double fontPoints = 12;   // the size that height was made from
  int brushStyle = 0;       // what an F record fills with
  bool opaqueBackground = true;
};

// Problems met while drawing (missing pictures), each kept once; the caller
// reports them when painting is over, never from inside a paint.
class KESTRO32_EXPORT RenderProblems {
 public:
  void Add(const QString& message);
  const QStringList& Messages() const { return messages_; }
  // Messages added since the last call.
  QStringList TakeNew();

 private:
  QStringList messages_;
  qsizetype reported_ = 0;
};

// Draws the lines of one page (as from ScriptDocument::PageLines).
KESTRO32_EXPORT void DrawPageLines(const std::vector<std::string_view>& lines, DrawSurface& surface,
                   const RenderContext& context, SurfaceState& state,
                   RenderProblems* problems);

// The same on a painter; zoom 1.0 draws at full size, the preview passes its
// zoom in tenths / 10.
KESTRO32_EXPORT void paintPage(const std::vector<std::string_view>& lines, QPainter& painter, double zoom,
               const RenderContext& context, SurfaceState& state, RenderProblems* problems);

}  // namespace morivo::kestro
