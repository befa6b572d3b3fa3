/*
 * Turns face names, grid fonts and packed colours into Qt fonts and colours; both font builders
 * take their families from FontFamiliesFor.
 */
#include "app/controls/fonts.h"

#include "app/platform/qtext.h"

namespace morivo {

QStringList FontFamiliesFor(const QString& face) {
  static const struct {
    const char* windowsFace;
    const char* installed;
  } map[] = {{"ＭＳ ゴシック", "IPAGothic"},
             {"ＭＳ Ｐゴシック", "IPAPGothic"},
             {"ＭＳ 明朝", "IPAMincho"},
             {"ＭＳ Ｐ明朝", "IPAPMincho"}};
  for (const auto& m : map)
    if (face == ToQString(m.windowsFace)) return {QString::fromLatin1(m.installed)};
  return {face, QStringLiteral("IPAPGothic")};
}

QFont ScreenFont(const QString& face, int pixelSize) {
  QFont f;
  f.setFamilies(FontFamiliesFor(face));
  f.setPixelSize(pixelSize);
  return f;
}

QFont ToQFont(const grid::GridFont& font) {
  // Qt needs a pixel size above zero, so a missing or negative size becomes 12.
  QFont f = ScreenFont(ToQString(font.name), font.sizePx > 0 ? font.sizePx : 12);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

QColor ToQColor(grid::Color color) {
  // Red sits in bits 16 to 23 and blue in the lowest byte: 0xFF8000 gives 255, 128, 0.
  return QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>(color & 0xFF));
}

}  // namespace morivo
