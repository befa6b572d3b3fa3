#include "core/text/zenkaku.h"

#include "core/text/codec.h"

namespace morivo {
namespace {

// Half-width katakana $A6..$DF: the JIS X 0208 code of the full-width kana
// (row $25) and whether it takes voicing marks. Zero: no full-width form.
struct KanaEntry {
  std::uint16_t jis;
  bool marks;
};

constexpr KanaEntry kKana[0xE0 - 0xA6] = {
    {0x2572, false}, {0x2521, false}, {0x2523, false}, {0x2525, false},  // A6 ｦｧｨｩ
    {0x2527, false}, {0x2529, false}, {0x2563, false}, {0x2565, false},  // AA ｪｫｬｭ
    {0x2567, false}, {0x2543, false}, {0, false},      {0x2522, false},  // AE ｮｯ ｰ(symbol) ｱ
    {0x2524, false}, {0x2526, false}, {0x2528, false}, {0x252A, false},  // B2 ｲｳｴｵ
    {0x252B, true},  {0x252D, true},  {0x252F, true},  {0x2531, true},   // B6 ｶｷｸｹ
    {0x2533, true},  {0x2535, true},  {0x2537, true},  {0x2539, true},   // BA ｺｻｼｽ
    {0x253B, true},  {0x253D, true},  {0x253F, true},  {0x2541, true},   // BE ｾｿﾀﾁ
    {0x2544, true},  {0x2546, true},  {0x2548, true},  {0x254A, false},  // C2 ﾂﾃﾄﾅ
    {0x254B, false}, {0x254C, false}, {0x254D, false}, {0x254E, false},  // C6 ﾆﾇﾈﾉ
    {0x254F, true},  {0x2552, true},  {0x2555, true},  {0x2558, true},   // CA ﾊﾋﾌﾍ
    {0x255B, true},  {0x255E, false}, {0x255F, false}, {0x2560, false},  // CE ﾎﾏﾐﾑ
    {0x2561, false}, {0x2562, false}, {0x2564, false}, {0x2566, false},  // D2 ﾒﾓﾔﾕ
    {0x2568, false}, {0x2569, false}, {0x256A, false}, {0x256B, false},  // D6 ﾖﾗﾘﾙ
    {0x256C, false}, {0x256D, false}, {0x256F, false}, {0x2573, false},  // DA ﾚﾛﾜﾝ
    {0, false},      {0, false},                                         // DE ﾞ ﾟ
};

constexpr unsigned char kVoiced = 0xDE;      // ﾞ
constexpr unsigned char kSemiVoiced = 0xDF;  // ﾟ
constexpr std::uint16_t kJisVoicedMark = 0x212B;      // ゛
constexpr std::uint16_t kJisSemiVoicedMark = 0x212C;  // ゜

// Only the ha row (ﾊ..ﾎ) has semi-voiced kana (ﾊﾟ -> パ).
constexpr bool HasSemiVoiced(unsigned char b) { return b >= 0xCA && b <= 0xCE; }

// The 39 symbols and their full-width forms, position for position.
const std::string_view kHalfSymbols(
    " !\"#$%&'()=`|-^\\~{@[+*};:]<>?_\xA4\xA1\xA5,./\xB0\xA2\xA3", 39);
const std::string_view kFullSymbols(
    "\x81\x40\x81\x49\x81\x68\x81\x94\x81\x90\x81\x93\x81\x95\x81\x66\x81\x69\x81\x6A"
    "\x81\x81\x81\x65\x81\x62\x81\x7C\x81\x4F\x81\x8F\x81\x50\x81\x6F\x81\x97\x81\x6D"
    "\x81\x7B\x81\x96\x81\x70\x81\x47\x81\x46\x81\x6E\x81\x83\x81\x84\x81\x48\x81\x51"
    "\x81\x41\x81\x42\x81\x45\x81\x43\x81\x44\x81\x5E\x81\x5B\x81\x75\x81\x76",
    78);

std::string JisChar(std::uint16_t jis) { return SjisCodeToStr(JisToSjis(jis)); }

}  // namespace

std::uint16_t JisToSjis(std::uint16_t jis) {
  unsigned j1 = jis >> 8, j2 = jis & 0xFF;
  unsigned s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
  unsigned s2;
  if (j1 & 1)
    s2 = j2 + (j2 < 0x60 ? 0x1F : 0x20);
  else
    s2 = j2 + 0x7E;
  return static_cast<std::uint16_t>(((s1 & 0xFF) << 8) | (s2 & 0xFF));
}

std::string SjisCodeToStr(std::uint16_t code) {
  return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::uint16_t ZenkakuSymbolCode(unsigned char b) {
  std::size_t i = kHalfSymbols.find(static_cast<char>(b));
  if (i == std::string_view::npos) return b;
  return static_cast<std::uint16_t>((static_cast<unsigned char>(kFullSymbols[2 * i]) << 8) |
                                    static_cast<unsigned char>(kFullSymbols[2 * i + 1]));
}

std::string ToZenkaku(std::string_view s) {
  std::string out;
  out.reserve(s.size() * 2);
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    unsigned char next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
    if (IsSjisLeadByte(b)) {
      std::size_t n = CharLengthAt(s, i);
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    if ((b >= 0xA6 && b <= 0xAF) || (b >= 0xB1 && b <= 0xDF)) {
      const KanaEntry& k = kKana[b - 0xA6];
      if (k.jis == 0) {  // a voicing mark on its own stays half-width
        out += static_cast<char>(b);
        ++i;
        continue;
      }
      ++i;
      if (k.marks && next == kVoiced) {
        out += JisChar(k.jis + 1);
        ++i;
      } else if (k.marks && next == kSemiVoiced && HasSemiVoiced(b)) {
        out += JisChar(k.jis + 2);
        ++i;
      } else if (next == kVoiced || next == kSemiVoiced) {
        // No precomposed form (ｳﾞ, ｶﾟ): keep the kana and add the full-width
        // mark rather than turning it into a different kana.
        out += JisChar(k.jis);
        out += JisChar(next == kVoiced ? kJisVoicedMark : kJisSemiVoicedMark);
        ++i;
      } else {
        out += JisChar(k.jis);
      }
      continue;
    }
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      out += JisChar(0x2300 + b);
      ++i;
      continue;
    }
    std::uint16_t sym = ZenkakuSymbolCode(b);
    if (sym != b)
      out += SjisCodeToStr(sym);
    else
      out += static_cast<char>(b);
    ++i;
  }
  return out;
}

}  // namespace morivo
