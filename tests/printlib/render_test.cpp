#include "printlib/page_renderer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <variant>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/sheet/cell_fit.h"
#include "core/text/codec.h"
#include "printlib/script_reader.h"
#include "support/temp_folder.h"
#include "support/ipa_fonts.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

// Keeps what the renderer asked for, in device units.
struct Op {
  char kind;  // T, L, S (shape), F, I
  QPoint a, b;
  QString text;
  FontSpec font;
  bool opaque = false;
  WhiteCell white;
  PenSpec pen;
  BrushSpec brush;
  QSize corner;
  ShapeKind shape = ShapeKind::Rectangle;
};

class RecordingSurface : public DrawSurface {
 public:
  std::vector<Op> ops;
  void Text(QPoint p, const QString& t, const FontSpec& f, const WhiteCell* white) override {
    Op& op = Add('T', p, {});
    op.text = t;
    op.font = f;
    op.opaque = white != nullptr;
    if (white) op.white = *white;
  }
  void Line(QPoint a, QPoint b, const PenSpec& pen, bool) override { Add('L', a, b).pen = pen; }
  void Shape(ShapeKind kind, QPoint a, QPoint b, QSize corner, const PenSpec& pen,
             const BrushSpec& brush) override {
    Op& op = Add('S', a, b);
    op.shape = kind;
    op.corner = corner;
    op.pen = pen;
    op.brush = brush;
  }
  void Fill(QPoint a, QPoint b, const BrushSpec& brush) override { Add('F', a, b).brush = brush; }
  void Picture(QPoint a, QPoint b, const QImage&) override { Add('I', a, b); }

 private:
  Op& Add(char kind, QPoint a, QPoint b) {
    Op& op = ops.emplace_back();
    op.kind = kind;
    op.a = a;
    op.b = b;
    return op;
  }
};

std::vector<Op> Draw(std::string_view script, RenderContext ctx, RenderProblems* problems = nullptr) {
  ScriptDocument doc{std::string(script)};
  RecordingSurface surface;
  SurfaceState state;
  DrawPageLines(doc.PageLines(1), surface, ctx, state, problems);
  return surface.ops;
}

// A page of a script (the first unless said) painted on a white image of
// this many pixels.
QImage Paint(const ScriptDocument& doc, int width, int height, const RenderContext& ctx,
             RenderProblems* problems = nullptr, int page = 1) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  SurfaceState state;
  paintPage(doc.PageLines(page), painter, 1.0, ctx, state, problems);
  return image;
}

RenderContext AtDpi(int dpi) {
  RenderContext ctx;
  ctx.scale = DeviceScale::FromDpi(dpi, dpi);
  return ctx;
}

TEST(PageRendererTest, PositionsRoundHalfToEvenPlusOneMinusShift) {
  struct Case {
    const char* name;
    RenderContext ctx;
    const char* line;
    QPoint a, b;
  };
  RenderContext half;  // 0.5 device units per 0.1 mm makes every odd value a half
  half.scale = {0.5, 0.5, 127};
  RenderContext origin = half;
  origin.originX = -40;
  origin.originY = -41;  // -20.5 rounds to -20
  RenderContext shifted = half;
  shifted.shiftX = 3;
  shifted.shiftY = -2;
  const Case cases[] = {
      {"text at 0, 0 lands on 1, 1", AtDpi(96), "T0;0;x;", {1, 1}, {}},
      {"2.5 -> 2 and 3.5 -> 4", half, "L5;7;-5;-7;", {3, 5}, {-1, -3}},
      {"origin rounded once", origin, "L5;7;0;0;", {-20 + 2 + 1, -20 + 4 + 1}, {-19, -19}},
      {"display shift subtracted", shifted, "B0;0;10;10;", {1 - 3, 1 + 2}, {6 - 3, 6 + 2}},
      {"96 dpi: 100 -> 37.8 -> 38", AtDpi(96), "F100;200;0;0;", {39, 77}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ops = Draw(c.line, c.ctx);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].a, c.a);
    if (ops[0].kind != 'T') {
      EXPECT_EQ(ops[0].b, c.b);
    }
  }
}

TEST(PageRendererTest, FontHeightsFacesAndPens) {
  struct Case {
    const char* name;
    int dpi;
    const char* script;
    int height;
    QString family;
  } const cases[] = {
      {"9 pt at 600 dpi", 600, "T0;0;x;ＭＳ ゴシック;9;", 75, u"IPAGothic"_s},
      {"9 pt at 96 dpi", 96, "T0;0;x;ＭＳ Ｐゴシック;9;", 12, u"IPAPGothic"_s},
      {"1 pt at 108 dpi: 1.5 away from zero", 108, "T0;0;x;ＭＳ 明朝;1;", 2, u"IPAMincho"_s},
      {"size 0 is 12 pt; empty face is Mincho", 96, "T0;0;x;;0;", 16, u"IPAMincho"_s},
      {"negative size keeps the previous height", 96,
       "T0;0;x;ＭＳ Ｐ明朝;24;\r\nT0;0;y;;-1;", 32, u"IPAMincho"_s},
      {"absurd size clamped", 96, "T0;0;x;Arial;2000000000;", 1333, u"IPAPGothic"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ops = Draw(c.script, AtDpi(c.dpi));
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back().font.pixelHeight, c.height);
    EXPECT_EQ(ops.back().font.family, c.family);
  }

  auto text = Draw("T0;0;x;;9;bi;9;1;", AtDpi(96));
  EXPECT_EQ(text[0].font.colour, QColor(255, 0, 0));
  EXPECT_TRUE(text[0].font.style.bold && text[0].font.style.italic);
  EXPECT_FALSE(text[0].opaque);
  EXPECT_TRUE(Draw("T0;0;x;", AtDpi(96))[0].opaque);

  // Pen widths: 0.1 mm is the thinnest line on a screen, 2 dots at 600 dpi.
  EXPECT_EQ(Draw("L0;0;1;1;1;2;11;", AtDpi(96))[0].pen, (PenSpec{0, 2, QColor(0, 0, 255)}));
  EXPECT_EQ(Draw("L0;0;1;1;1;0;0;", AtDpi(600))[0].pen.width, 2);
  // Rounded corners: Round(value x scale) + 1, without origin or shift.
  RenderContext shifted = AtDpi(254);
  shifted.originX = 500;
  shifted.shiftX = 7;
  auto round = Draw("R0;0;100;100;30;41;", shifted);
  EXPECT_EQ(round[0].corner, QSize(31, 42));
  EXPECT_EQ(round[0].brush, (BrushSpec{Qt::black, 0}));
  EXPECT_EQ(Draw("B0;0;1;1;", shifted)[0].brush, (BrushSpec{Qt::white, 0}));
  EXPECT_EQ(ColorFromNo(36), QColor(Qt::black));
  EXPECT_EQ(ColorFromNo(-1), QColor(Qt::black));
  EXPECT_EQ(ColorFromNo(14), QColor(Qt::white));
}

TEST(PageRendererTest, FillTakesTheLastBrushStyle) {
  struct Case {
    const char* script;
    int style;
  } const cases[] = {
      {"F0;0;10;10;4;", 0},                          // fresh surface: solid
      {"B0;0;1;1;0;0;0;14;1;\r\nF0;0;10;10;4;", 1},   // after a box without fill
      {"B0;0;1;1;0;0;0;14;6;\r\nF0;0;10;10;4;", 6},   // after a cross-hatched box
      {"B0;0;1;1;0;0;0;14;1;\r\nT0;0;x;\r\nF0;0;10;10;4;", 0},   // an opaque text: solid
      {"B0;0;1;1;0;0;0;14;1;\r\nT0;0;x;;;;;1;\r\nF0;0;10;10;4;", 1},  // transparent text
  };
  for (const Case& c : cases) {
    auto ops = Draw(c.script, AtDpi(96));
    ASSERT_EQ(ops.back().kind, 'F');
    EXPECT_EQ(ops.back().brush.style, c.style) << c.script;
    EXPECT_EQ(ops.back().brush.colour, QColor(0, 0, 128));
  }
}

TEST(PageRendererTest, PicturesFromRegularFilesOnly) {
  test::TempDataFolder folder;
  QImage bmp(4, 4, QImage::Format_RGB32);
  bmp.fill(Qt::red);
  ASSERT_TRUE(bmp.save(QString::fromStdString((folder / "a.bmp").string()), "BMP"));
  ASSERT_EQ(::mkfifo((folder / "pipe.bmp").c_str(), 0600), 0);
  folder.Write("text.bmp", "not a bitmap");

  RenderContext ctx = AtDpi(96);
  ctx.baseFolder = folder.path();
  RenderProblems problems;
  auto ops = Draw("I0;0;100;100;a.bmp;\r\nI0;0;1;1;none.bmp;\r\nI0;0;1;1;pipe.bmp;\r\n"
                  "I0;0;1;1;none.bmp;\r\nI0;0;1;1;text.bmp;\r\n",
                  ctx, &problems);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].kind, 'I');
  // Each problem once; a pipe is reported, never opened.
  EXPECT_EQ(problems.Messages(),
            (QStringList{u"\"none.bmp\"が見つかりません!"_s, u"\"pipe.bmp\"が見つかりません!"_s,
                         u"\"text.bmp\"はビットマップとして読み込めません!"_s}));
  EXPECT_EQ(problems.TakeNew().size(), 3);
  EXPECT_TRUE(problems.TakeNew().isEmpty());
}

// The sample script drawn on an image at 100 dpi, checked at a few pixels.
TEST(PageRendererTest, SampleScriptOffscreen) {
  auto doc = ScriptDocument::Load(MORIVO_SOURCE_DIR "/tests/printlib/data/sample_script.tmp");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->PageCount(), 2);
  RenderContext ctx = AtDpi(100);
  ctx.baseFolder = MORIVO_SOURCE_DIR "/tests/printlib/data";
  RenderProblems problems;
  const QImage image = Paint(*doc, 827, 1170, ctx, &problems);
  EXPECT_TRUE(problems.Messages().isEmpty()) << problems.Messages().join(u'\n').toStdString();
  auto px = [&](int x, int y) { return QColor(image.pixel(x, y)); };
  // Box B300;300;1700;800 with a 0.5 mm frame: its left edge starts at
  // Round(300 x 100 / 254) + 1 = 119.
  EXPECT_EQ(px(119, 180), QColor(Qt::black));
  EXPECT_EQ(px(125, 180), QColor(Qt::white));
  // The dotted blue rule at y 550 -> Round(216.5) + 1 = 218: dots and gaps.
  int blue = 0;
  for (int x = 200; x < 600; ++x) blue += px(x, 218) == QColor(0, 0, 255);
  EXPECT_GT(blue, 80);
  EXPECT_LT(blue, 320);
  // The F record after an opaque text fills solid navy.
  EXPECT_EQ(px(198, 572), QColor(0, 0, 128));
  // The bitmap stretched into its box.
  EXPECT_EQ(px(433, 551), QColor(Qt::red));

  // Opaque text cells are white over what lies below; transparent ones not.
  ScriptDocument cells("B0;0;2000;400;0;0;0;0;0;\r\nT100;100;ー;;24;;9;0;\r\nT1000;100;ー;;24;;9;1;\r\n");
  const QImage small = Paint(cells, 800, 160, ctx);
  // Top-left corner of each cell, above the glyph.
  EXPECT_EQ(QColor(small.pixel(41, 41)), QColor(Qt::white));
  EXPECT_EQ(QColor(small.pixel(396, 41)), QColor(Qt::black));
}

// Figures in the proportional faces advance half an em, as the forms were
// laid out for; everything else keeps the face's own widths.
TEST(PageRendererTest, ProportionalFacesSetDigitsAtHalfAnEm) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  const DeviceScale scale = DeviceScale::FromDpi(600, 600);
  auto laid = [&](std::string_view face, const QString& text, int points) {
    return LayoutText(text, {MapFontFace(face), MulDivRound(points, scale.fontDpi, 72), {}});
  };
  struct Case {
    std::string_view face;
    QString text;
    int points;
    int maxWidth;  // 0.1 mm
  } const cases[] = {
      {"ＭＳ Ｐゴシック", u"100.00"_s, 10, 100},  // a ratio in its 10 mm cell
      {"ＭＳ Ｐゴシック", u" 46.19"_s, 10, 100},
      {"ＭＳ Ｐ明朝", u"100.00"_s, 10, 100},
      {"ＭＳ Ｐゴシック", u"TEL:0120-0000-0000"_s, 8, 249},  // from x 1600 inside 1850
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const TextLayout l = laid(c.face, c.text, c.points);
    EXPECT_LE(l.advance / scale.x, c.maxWidth);
    EXPECT_LE(l.ink.right() / scale.x, c.maxWidth);
    EXPECT_FALSE(l.ink.isEmpty());
  }
  // Digits take the fixed-pitch twin; letters and kana keep the face.
  const TextLayout mixed = laid("ＭＳ Ｐゴシック", u"第12号あ"_s, 10);
  ASSERT_EQ(mixed.runs.size(), 3u);
  EXPECT_EQ(mixed.runs[1].font.family(), u"IPAGothic"_s);
  EXPECT_EQ(mixed.runs[2].font.family(), u"IPAPGothic"_s);
  EXPECT_GT(mixed.runs[2].x, mixed.runs[1].x);
  // In the fixed-pitch face nothing changes: one run.
  EXPECT_EQ(laid("ＭＳ ゴシック", u"第12号"_s, 10).runs.size(), 1u);
}

// A row of totals as the calculation sheet prints them: blank and short
// figures in white cells that end just before their column's rule or box
// edge. Drawn with and without the texts, at several resolutions, every
// rule stays unbroken down the texts' line.
TEST(PageRendererTest, WhiteCellsLeaveTheRulesBesideThem) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  const std::string rules = "L485;100;485;200;0;0;0;\r\nB522;100;559;200;1;0;0;14;1;\r\n";
  const std::string texts =
      "T453;120; 15;ＭＳ ゴシック;6;;0;0;\r\nT490;120;   ;ＭＳ ゴシック;6;;0;0;\r\n"
      "T527;120; 15;ＭＳ ゴシック;6;;0;0;\r\n";
  for (int dpi : {96, 150, 300, 600}) {
    SCOPED_TRACE(dpi);
    const RenderContext ctx = AtDpi(dpi);
    auto draw = [&](const std::string& script) {
      return Paint(ScriptDocument(script), 600 * dpi / 254, 250 * dpi / 254, ctx);
    };
    const QImage bare = draw(rules), written = draw(rules + texts);
    auto darkNear = [](const QImage& image, int x, int y) {
      for (int dx = -3; dx <= 3; ++dx)
        if (qGray(image.pixel(x + dx, y)) < 128) return true;
      return false;
    };
    for (int rule : {485, 522, 559}) {
      const int x = RoundHalfEven(rule * ctx.scale.x) + 1;
      int broken = 0;
      for (int y = RoundHalfEven(110 * ctx.scale.y); y <= RoundHalfEven(190 * ctx.scale.y); ++y)
        broken += darkNear(bare, x, y) && !darkNear(written, x, y);
      EXPECT_EQ(broken, 0) << "rule at " << rule;
    }
  }
}

// An opaque text's white cell hides what it is printed over, a fill here,
// but never a rule drawn before it: a line through the cell, a diagonal,
// a box's edges all stay whole across it. A rule a white box has hidden
// stays hidden under the cell.
TEST(PageRendererTest, WhiteCellsHideFillsButNoRule) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  const ScriptDocument doc(
      "F0;0;1000;400;9;\r\n"             // red ground
      "L200;0;200;400;2;0;11;\r\n"       // blue rules
      "L100;0;500;200;2;0;11;\r\n"
      "L600;0;600;400;2;0;11;\r\n"
      "B550;150;800;400;2;0;0;14;0;\r\n"  // a white box with a black frame over the lower rule
      "T150;50;　　　　;ＭＳ ゴシック;20;;0;0;\r\n"   // cells 4 em wide, 1 em tall
      "T560;100;　　　　;ＭＳ ゴシック;20;;0;0;\r\n");
  const QColor white(Qt::white), red(255, 0, 0), blue(0, 0, 255), black(Qt::black);
  struct Probe {
    int x, y;  // 0.1 mm
    QColor colour;
    const char* what;
  } const probes[] = {
      {300, 80, white, "the ground under the first cell"},
      {100, 80, red, "the ground beside it"},
      {200, 80, blue, "a rule across the first cell"},
      {250, 75, blue, "a diagonal across it"},
      {600, 120, blue, "a rule into the second cell"},
      {600, 160, white, "the same rule where the box hid it"},
      {700, 150, black, "the box's top edge across the cell"},
      {800, 160, black, "its right edge"},
      {830, 120, white, "the ground beyond the box"},
  };
  for (int dpi : {96, 300, 600}) {
    const RenderContext ctx = AtDpi(dpi);
    const QImage image = Paint(doc, 1000 * dpi / 254 + 2, 400 * dpi / 254 + 2, ctx);
    for (const Probe& p : probes) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi: " + p.what);
      const int x = RoundHalfEven(p.x * ctx.scale.x) + 1, y = RoundHalfEven(p.y * ctx.scale.y) + 1;
      // A rule's pixel may lie one beside its point; the ground is checked where it is.
      const int near = p.colour == white || p.colour == red ? 0 : 1;
      bool found = false;
      for (int dx = -near; dx <= near; ++dx)
        for (int dy = -near; dy <= near; ++dy) found |= QColor(image.pixel(x + dx, y + dy)) == p.colour;
      EXPECT_TRUE(found) << QColor(image.pixel(x, y)).name().toStdString();
    }
  }
}

// A white text cell is one em tall, the height the record asks for, not the
// face's line height, and covers only whole pixels: a rule a little more than
// an em under an opaque text (a row of counts over the rule under it), or
// one whose pen the em ends in, and a rule at the text's left edge stay dark
// along their length, at every resolution and at a half-point size too.
TEST(PageRendererTest, WhiteCellsAreOneEmTall) {
  struct Case {
    const char* size;
    int ruleBelow;  // 0.1 mm under the text's top
  } const cases[] = {{"10", 36}, {"10", 35}, {"8.5", 31}, {"6", 22}};
  for (int dpi : {100, 150, 300, 600}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + c.size + " pt, " + std::to_string(c.ruleBelow));
      const RenderContext ctx = AtDpi(dpi);
      const int ruleY = 100 + c.ruleBelow;
      const std::string script = "L50;" + std::to_string(ruleY) + ";450;" + std::to_string(ruleY) +
                                 ";2;0;0;\r\nL100;50;100;200;2;0;0;\r\nT100;100;8,888,888;ＭＳ ゴシック;" +
                                 c.size + ";;0;0;";
      const QImage image = Paint(ScriptDocument(script), 500 * dpi / 254, 250 * dpi / 254, ctx);
      const int y = RoundHalfEven(ruleY * ctx.scale.y) + 1;
      int light = 0;
      for (int x = RoundHalfEven(110 * ctx.scale.x); x < RoundHalfEven(440 * ctx.scale.x); ++x)
        light += qGray(image.pixel(x, y)) >= 128;
      EXPECT_EQ(light, 0);
      const int left = RoundHalfEven(100 * ctx.scale.x) + 1;
      int cut = 0;
      for (int row = RoundHalfEven(100 * ctx.scale.y) + 1; row < y; ++row) cut += qGray(image.pixel(left, row)) >= 128;
      EXPECT_EQ(cut, 0) << "the rule at the text's left edge";
      // The text is drawn where it always was, above the rule.
      int ink = 0;
      for (int x = RoundHalfEven(100 * ctx.scale.x); x < RoundHalfEven(300 * ctx.scale.x); ++x)
        ink += qGray(image.pixel(x, RoundHalfEven((100 + c.ruleBelow / 2) * ctx.scale.y))) < 128;
      EXPECT_GT(ink, 0);
    }
  }
  const std::vector<Op> ops = Draw("T0;0;x;ＭＳ ゴシック;8.5;", AtDpi(600));
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].font.pixelHeight, 71);  // 8.5 / 72 inch at 600 dpi
  EXPECT_EQ(ops[0].white.cell.height(), 70);  // the whole rows within that em
}

// The core fits a figure to its cell by the widths the renderer draws it
// with: every character a figure is made of, in both faces of the forms.
TEST(PageRendererTest, FigureWidthsAreTheRenderersOwn) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  const QString chars = u" ,.%0123456789件％，．　０１２３４５６７８９"_s;
  constexpr int kEm = 2048;
  for (std::string_view face : {std::string_view("ＭＳ ゴシック"), std::string_view("ＭＳ Ｐゴシック")}) {
    for (const QChar c : chars) {
      const QString one(c);
      SCOPED_TRACE(one.toStdString());
      const std::string cp932 = *Utf16ToCp932(one.toStdU16String());
      const double drawn = LayoutText(one, {MapFontFace(face), kEm, {}}).advance;
      EXPECT_NEAR(sheet::TextWidthUnits(cp932, face), drawn, 1.0);
    }
  }
}

// The Tokyo sheet as the layout writes it (its golden script), with the
// widest ratio and a long telephone number, drawn at 300 dpi: the heavy
// rules either side of ratio 4 and the frame right of the telephone stay
// dark, so no white text cell erases them.
TEST(PageRendererTest, WideFiguresKeepTheRulesOfTheTokyoSheet) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  std::ifstream in(MORIVO_SOURCE_DIR "/tests/golden/13-1_typical.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::string script, line;
  int replaced = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::string shown = *Utf16ToCp932(Utf8ToUtf16(line));
    if (shown.starts_with("T1750;1390;")) {  // ratio 4 of home-visit care
      shown = "T1750;1390;100.00;ＭＳ Ｐゴシック;10;;0;0;";
      ++replaced;
    } else if (shown.starts_with("T1600;") && shown.find(";TEL:") != std::string::npos) {
      shown = shown.substr(0, shown.find(";TEL:")) + ";TEL:0120-0000-0000;ＭＳ Ｐゴシック;8;;0;0;";
      ++replaced;
    }
    script += shown + "\r\n";
    if (RecordLetter(shown) == 'E') break;  // page 1 only
  }
  ASSERT_EQ(replaced, 3);
  const ScriptDocument doc(script);
  const RenderContext ctx = AtDpi(300);
  const QImage image = Paint(doc, 2480, 3508, ctx);
  auto dark = [&](int x01mm, int y01mm) {
    const int x = RoundHalfEven(x01mm * ctx.scale.x) + 1, y = RoundHalfEven(y01mm * ctx.scale.y) + 1;
    return qGray(image.pixel(x, y)) < 128;
  };
  // Down the line of the texts, each rule's centre.
  for (int y = 1392; y <= 1425; y += 3) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(dark(1749, y));
    EXPECT_TRUE(dark(1850, y));
  }
  for (int y : {372, 395, 757, 780}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(dark(1850, y));
  }
  // The ratio itself is drawn between them.
  int ink = 0;
  for (int x = 1752; x < 1848; ++x) ink += dark(x, 1410);
  EXPECT_GT(ink, 5);
}

// A reviewed golden script as the layout writes it, in cp932; transparent:
// with every text drawn over what is there, without its white cell.
std::string GoldenScript(const char* name, bool transparent) {
  std::ifstream in(std::string(MORIVO_SOURCE_DIR "/tests/golden/") + name, std::ios::binary);
  std::string script, line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (transparent && line[0] == 'T') {
      std::vector<std::string> fields;
      std::stringstream split(line);
      for (std::string f; std::getline(split, f, ';');) fields.push_back(f);
      fields.resize(std::max<std::size_t>(fields.size(), 8));
      fields[7] = "1";
      line.clear();
      for (const std::string& f : fields) line += f + ";";
    }
    script += *Utf16ToCp932(Utf8ToUtf16(line)) + "\r\n";
  }
  return script;
}

// A script printed to a PDF as a print job paints it (a high-resolution
// printer on the whole A4 sheet) and read back by poppler at this
// resolution; no pages when poppler is missing.
std::vector<QImage> PrintedAndRead(const std::string& script, bool landscape, int dpi,
                                   const std::filesystem::path& folder, const QString& name) {
  const QString pdf = QString::fromStdString((folder / name.toStdString()).string()) + u".pdf"_s;
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    const ScriptDocument doc(script);
    QPainter painter(&printer);
    RenderContext ctx;
    ctx.scale = DeviceScale::FromDpi(printer.logicalDpiX(), printer.logicalDpiY());
    for (int page = 1; page <= doc.PageCount(); ++page) {
      if (page > 1) printer.newPage();
      SurfaceState state;
      paintPage(doc.PageLines(page), painter, 1.0, ctx, state, nullptr);
    }
  }
  const QString tool = QStandardPaths::findExecutable(u"pdftoppm"_s);
  if (tool.isEmpty()) return {};
  QProcess::execute(tool, {u"-r"_s, QString::number(dpi), u"-png"_s, pdf, pdf + u"-page"_s});
  const QDir dir(QString::fromStdString(folder.string()));
  std::vector<QImage> pages;
  for (const QString& file : dir.entryList({name + u".pdf-page-*.png"_s}, QDir::Files, QDir::Name))
    pages.push_back(QImage(dir.filePath(file)).convertToFormat(QImage::Format_RGB32));
  return pages;
}

// The golden sheets' rules are blue (the line colour of the fixture), their
// figures black.
bool RuleInk(QRgb pixel) { return qBlue(pixel) - std::max(qRed(pixel), qGreen(pixel)) > 96; }

// Pixels of a rule on the page drawn without white cells that the page as
// it is lacks: what the texts' white cells take from the rules. `ink`
// counts the former.
int TakenAway(const QImage& page, const QImage& without, int* ink) {
  EXPECT_EQ(page.size(), without.size());
  int taken = 0;
  *ink = 0;
  for (int y = 0; y < std::min(page.height(), without.height()); ++y) {
    const auto* drawn = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    const auto* bare = reinterpret_cast<const QRgb*>(without.constScanLine(y));
    for (int x = 0; x < std::min(page.width(), without.width()); ++x) {
      if (!RuleInk(bare[x])) continue;
      ++*ink;
      taken += !RuleInk(drawn[x]);
    }
  }
  return taken;
}

// The calculation sheet as the layout writes it, drawn as the preview (at
// a few of its zooms) and a printer draw it, and printed to a PDF read at
// 300 dpi: its texts' white cells take nothing from its rules, in the
// totals rows (blank and two-digit totals right beside the column rules,
// pages 2 and 3) as everywhere else. So too on a sheet with dotted rules
// beside its texts (the Miyazaki sheet's month table, page 3).
TEST(PageRendererTest, TheCalculationSheetsRulesStayWholeDrawnAndPrinted) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  const std::string script = GoldenScript("calc_typical.txt", false);
  const ScriptDocument doc(script), bare(GoldenScript("calc_typical.txt", true));
  ASSERT_EQ(doc.PageCount(), 3);
  struct Drawn {
    int dpi;
    double zoom;
  } const drawn[] = {{96, 0.3}, {96, 0.7}, {96, 1.0}, {96, 2.0}, {300, 1.0}, {600, 1.0}};
  for (const Drawn& d : drawn) {
    SCOPED_TRACE(std::to_string(d.dpi) + " dpi at zoom " + std::to_string(d.zoom));
    const RenderContext ctx = AtDpi(d.dpi);
    auto paint = [&](const ScriptDocument& page) {
      QImage image(qCeil(2970 * d.dpi / 254.0 * d.zoom), qCeil(2100 * d.dpi / 254.0 * d.zoom), QImage::Format_RGB32);
      image.fill(Qt::white);
      QPainter painter(&image);
      SurfaceState state;
      paintPage(page.PageLines(2), painter, d.zoom, ctx, state, nullptr);
      return image;
    };
    int ink = 0;
    EXPECT_EQ(TakenAway(paint(doc), paint(bare), &ink), 0);
    EXPECT_GT(ink, 0);
  }

  test::TempDataFolder folder;
  struct Printed {
    const char* golden;
    bool landscape;
    std::size_t pages;
  } const printed[] = {{"calc_typical.txt", true, 3}, {"45_typical.txt", false, 3}};
  for (const Printed& p : printed) {
    const QString name = QString::fromLatin1(p.golden);
    const std::vector<QImage> pages = PrintedAndRead(GoldenScript(p.golden, false), p.landscape, 300, folder.path(), name);
    const std::vector<QImage> bare = PrintedAndRead(GoldenScript(p.golden, true), p.landscape, 300, folder.path(), name + u"_bare"_s);
    if (pages.empty()) GTEST_SKIP() << "pdftoppm is not installed";
    ASSERT_EQ(pages.size(), p.pages);
    ASSERT_EQ(bare.size(), p.pages);
    for (std::size_t page = 0; page < pages.size(); ++page) {
      SCOPED_TRACE(std::string(p.golden) + " printed, page " + std::to_string(page + 1));
      int ink = 0;
      EXPECT_EQ(TakenAway(pages[page], bare[page], &ink), 0);
      EXPECT_GT(ink, 0);
    }
  }
}

}  // namespace
}  // namespace morivo::kestro
