/*
 * Pads, replaces, trims and parses byte strings; replacement alone steps by whole characters.
 */
#include "core/text/strutil.h"

#include <charconv>

#include "core/text/codec.h"

namespace morivo {
namespace {

std::string PadLeft(std::string_view s, int width, char fill) {
  std::string out;
  // The sign is tested first, as a negative width cast to size_t would be huge.
  if (width > 0 && static_cast<std::size_t>(width) > s.size())
    out.assign(static_cast<std::size_t>(width) - s.size(), fill);
  out.append(s);
  return out;
}

}  // namespace

std::string PadLeftZero(std::string_view s, int width) { return PadLeft(s, width, '0'); }
std::string PadLeftSpace(std::string_view s, int width) { return PadLeft(s, width, ' '); }

std::string ReplaceAll(std::string_view s, std::string_view oldText, std::string_view newText) {
  if (oldText.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s.compare(i, oldText.size(), oldText) == 0) {
      out.append(newText);
      i += oldText.size();
      continue;
    }
    // Moves on by a whole character, so the second byte of a double-byte one is not taken for the
    // start of oldText.
    std::size_t n = CharLengthAt(s, i);
    out.append(s.substr(i, n));
    i += n;
  }
  return out;
}

long long ToIntDef(std::string_view s, long long fallback) {
  if (s.empty()) return fallback;
  std::size_t start = (s[0] == '+') ? 1 : 0;
  if (start == s.size()) return fallback;
  long long v = 0;
  auto [p, ec] = std::from_chars(s.data() + start, s.data() + s.size(), v);
  // Trailing text such as "12a" stops p early, and a number out of range sets ec; both give the
  // fallback.
  if (ec != std::errc() || p != s.data() + s.size()) return fallback;
  // from_chars takes a minus itself, so "+-5" would otherwise be read as -5.
  if (start == 1 && s.size() > 1 && s[1] == '-') return fallback;
  return v;
}

std::string TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace morivo
