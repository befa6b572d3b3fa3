/*
 * Converts text between cp932, UTF-16 and UTF-8 through iconv, and steps through cp932 bytes by
 * whole characters. Each conversion runs on a Converter kept per thread, and its callback decides
 * what a bad sequence becomes: three of them put U+FFFD in its place, while Utf16ToCp932 gives up.
 * UTF-16 passes through iconv as little-endian bytes, packed and unpacked by two helpers. The
 * storability checks rest on Utf16ToCp932, which decodes its own result again to prove it.
 */
#include "core/text/codec.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace morivo {
namespace {

// One iconv descriptor per direction and thread; opening one per call is slow.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("iconv cannot convert between the code pages");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts in one go. On an invalid or unconvertible sequence, calls
  // onError(consumedInputBytes) which returns how many input bytes to skip
  // and what to append in their place; returning false aborts.
  template <typename OnError>
  bool Run(const char* in, std::size_t inLen, std::string& out, OnError onError) {
    // Clears the state an earlier call may have left, since the descriptor is reused and a run can
    // abort halfway.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    std::vector<char> buf(inLen * 2 + 16);
    char* src = const_cast<char*>(in);
    std::size_t srcLeft = inLen;
    while (srcLeft > 0) {
      char* dst = buf.data();
      std::size_t dstLeft = buf.size();
      std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf.data(), dst - buf.data());
      if (r != static_cast<std::size_t>(-1)) {
        // A positive count means characters converted in a way that cannot be reversed; the null
        // skip tells the callback that there is nothing to step over.
        if (r > 0 && !onError(nullptr, srcLeft, out)) return false;  // irreversible
        continue;
      }
      // The full buffer was already appended above, so the loop goes on with it empty: its size
      // sets the number of rounds, not a limit on the text.
      if (errno == E2BIG) continue;
      std::size_t skip = 0;
      if (!onError(&skip, srcLeft, out)) return false;
      if (skip > srcLeft) skip = srcLeft;
      src += skip;
      srcLeft -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf.data();
    std::size_t dstLeft = buf.size();
    // With no input left, asks iconv for any closing bytes it still owes.
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf.data(), dst - buf.data());
    return true;
  }

 private:
  iconv_t cd_;
};

std::u16string FromUtf16LeBytes(const std::string& bytes) {
  std::u16string r(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < r.size(); ++i)
    r[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                 (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return r;
}

std::string ToUtf16LeBytes(std::u16string_view text) {
  std::string r(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    r[2 * i] = static_cast<char>(text[i] & 0xFF);
    r[2 * i + 1] = static_cast<char>(text[i] >> 8);
  }
  return r;
}

const std::string kReplacementLe("\xFD\xFF", 2);  // U+FFFD, little endian

}  // namespace

// A lead byte takes the next byte with it whatever that is; FirstBrokenByte is the one that checks
// the pair.
std::size_t CharLengthAt(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  if (IsSjisLeadByte(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size()) return 2;
  return 1;
}

std::size_t FirstBrokenByte(std::string_view s) {
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsSjisLeadByte(c)) {
      if (i + 1 >= n || !IsSjisTrailByte(static_cast<unsigned char>(s[i + 1]))) return i;
      // Steps over the trail byte, which may itself lie in the lead range.
      ++i;
    } else if (c == '\0' || c == '\r' || c == '\n') {
      return i;
    }
  }
  return std::string_view::npos;
}

bool IsCharBoundary(std::string_view s, std::size_t pos) {
  // Counts from the start because a trail byte can look like a lead byte or a letter. With a
  // two-byte character first, pos 1 is jumped over and gives false, as does a pos past the end.
  std::size_t i = 0;
  while (i < pos && i < s.size()) i += CharLengthAt(s, i);
  return i == pos;
}

std::string CutBytes(std::string_view s, std::size_t maxBytes) {
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t n = CharLengthAt(s, i);
    // Two double-byte characters cut at 3 bytes: after the first, i is 2, and 2 + 2 exceeds 3, so
    // 2 bytes stay.
    if (i + n > maxBytes) break;
    i += n;
  }
  return std::string(s.substr(0, i));
}

std::u16string Cp932ToUtf16(std::string_view cp932) {
  thread_local Converter conv("UTF-16LE", "CP932");
  std::string out;
  conv.Run(cp932.data(), cp932.size(), out,
           [&](std::size_t* skip, std::size_t left, std::string& o) {
             if (!skip) return true;
             // Skip the whole bad character so a double-byte one gives one U+FFFD.
             std::size_t pos = cp932.size() - left;
             *skip = CharLengthAt(cp932, pos);
             if (*skip == 0) *skip = 1;
             o += kReplacementLe;
             return true;
           });
  return FromUtf16LeBytes(out);
}

std::optional<std::string> Utf16ToCp932(std::u16string_view text) {
  thread_local Converter conv("CP932", "UTF-16LE");
  std::string in = ToUtf16LeBytes(text);
  std::string out;
  bool ok = conv.Run(in.data(), in.size(), out,
                     [](std::size_t*, std::size_t, std::string&) { return false; });
  if (!ok) return std::nullopt;
  // Some characters map to cp932 one way only (a look-alike); refuse them.
  if (Cp932ToUtf16(out) != text) return std::nullopt;
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  thread_local Converter conv("UTF-16LE", "UTF-8");
  std::string out;
  conv.Run(utf8.data(), utf8.size(), out,
           [](std::size_t* skip, std::size_t, std::string& o) {
             if (!skip) return true;
             *skip = 1;
             // One mark per rejected byte: a three-byte character cut after two bytes gives two.
             o += kReplacementLe;
             return true;
           });
  return FromUtf16LeBytes(out);
}

std::string Utf16ToUtf8(std::u16string_view text) {
  thread_local Converter conv("UTF-8", "UTF-16LE");
  std::string in = ToUtf16LeBytes(text);
  std::string out;
  conv.Run(in.data(), in.size(), out, [](std::size_t* skip, std::size_t, std::string& o) {
    if (!skip) return true;
    *skip = 2;
    // U+FFFD in UTF-8; the skip of 2 drops one code unit, such as a lone surrogate, and keeps the
    // input aligned.
    o += "\xEF\xBF\xBD";
    return true;
  });
  return out;
}

bool CanStoreCp932(std::u16string_view text) { return Utf16ToCp932(text).has_value(); }

std::optional<char32_t> FirstUnstorableChar(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      n = 2;
      // In hex, D842 DFB7 gives 10000 + (42 << 10) + 3B7 = 20BB7.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    if (!CanStoreCp932(text.substr(i, n))) return c;
    i += n;
  }
  return std::nullopt;
}

}  // namespace morivo
