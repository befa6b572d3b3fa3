#pragma once
// Half-width to full-width conversion for the printed sheets.
#include <cstdint>
#include <string>
#include <string_view>

namespace morivo {

// Every convertible single-byte character of s replaced by its full-width
// cp932 form: digits, Latin letters, ASCII symbols and half-width katakana
// (with their voicing marks). Double-byte characters pass through unchanged.
std::string ToZenkaku(std::string_view s);

// The standard JIS X 0208 to Shift_JIS conversion (row byte high, cell low).
std::uint16_t JisToSjis(std::uint16_t jis);

// Two bytes, high byte first.
std::string SjisCodeToStr(std::uint16_t code);

// The full-width code of an ASCII or half-width symbol; the byte itself when
// it has none.
std::uint16_t ZenkakuSymbolCode(unsigned char b);

}  // namespace morivo
