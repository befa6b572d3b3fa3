#pragma once
// The cp932 code page: every text inside the program is a std::string of
// cp932 bytes, exactly as on disk. Lengths are byte counts.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morivo {

// True for the first byte of a double-byte cp932 character.
constexpr bool IsSjisLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True for a byte that may follow a lead byte in a cp932 character.
constexpr bool IsSjisTrailByte(unsigned char b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The first byte of text that no store line can hold as it stands: a NUL, a
// CR or an LF, or a lead byte without a trail byte after it (alone at the
// end, or before a quote, a comma, a blank...). npos when there is none.
// Every text without such a byte comes back unchanged from a store line;
// the readers refuse the others where they enter.
std::size_t FirstBrokenByte(std::string_view text);

// Length in bytes of the character that starts at pos (1 or 2; 1 for a lead
// byte at the very end of the text).
std::size_t CharLengthAt(std::string_view s, std::size_t pos);

// True when pos starts a character (or is the end of the text).
bool IsCharBoundary(std::string_view s, std::size_t pos);

// The longest prefix of s of at most maxBytes bytes that does not split a
// double-byte character.
std::string CutBytes(std::string_view s, std::size_t maxBytes);

// cp932 -> UTF-16. A byte sequence that is not cp932 becomes U+FFFD.
std::u16string Cp932ToUtf16(std::string_view cp932);

// UTF-16 -> cp932, or nothing when any character cannot be stored in cp932
// exactly (a character that would come back as another one counts as not
// storable: nothing is ever silently replaced).
std::optional<std::string> Utf16ToCp932(std::u16string_view text);

// UTF-8 <-> UTF-16, for file names and tests.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// Whether every character of the text survives cp932 unchanged.
bool CanStoreCp932(std::u16string_view text);

// The first character of the text that cp932 cannot hold, if any.
std::optional<char32_t> FirstUnstorableChar(std::u16string_view text);

}  // namespace morivo
