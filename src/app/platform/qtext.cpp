/*
 * Converts between cp932 and Qt strings by way of UTF-16 standard strings, leaving the character
 * mapping to the codec.
 */
#include "app/platform/qtext.h"

#include "core/text/codec.h"

namespace morivo {

QString ToQString(std::string_view cp932) {
  return QString::fromStdU16String(Cp932ToUtf16(cp932));
}

std::optional<std::string> FromQString(const QString& text) {
  return Utf16ToCp932(text.toStdU16String());
}

QString FirstUnstorable(const QString& text) {
  auto c = FirstUnstorableChar(text.toStdU16String());
  if (!c) return {};
  // A full code point, so a character outside the BMP becomes a surrogate pair.
  char32_t cp = *c;
  return QString::fromUcs4(&cp, 1);
}

}  // namespace morivo
