#include "printlib/script_reader.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace morivo::kestro {

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Upper(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string_view FieldReader::Next() {
  // Only while the cursor stands before the last character: a last field of
  // one character without its ";" reads as empty, as the format has always
  // behaved.
  if (pos_ >= line_.size()) return {};
  std::size_t start = pos_ - 1;
  std::size_t end = line_.find(';', start);
  if (end == std::string_view::npos) {
    pos_ = line_.size() + 1;
    return line_.substr(start);
  }
  pos_ = end + 2;
  return line_.substr(start, end - start);
}

int FieldReader::NextInt(int fallback) { return ParseScriptInt(Next()).value_or(fallback); }

std::optional<int> ParseScriptInt(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return std::nullopt;
  long long value = 0;
  for (; i < s.size(); ++i) {
    int d = base == 16 ? HexDigit(s[i]) : ((s[i] >= '0' && s[i] <= '9') ? s[i] - '0' : -1);
    if (d < 0) return std::nullopt;
    value = value * base + d;
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

FontStyle ParseFontStyle(std::string_view code) {
  std::string upper;
  for (char c : code) upper += Upper(c);
  static constexpr std::array<std::string_view, 11> kCodes{"B",  "I",  "U",  "S",   "BI", "BU",
                                                          "BS", "IU", "IS", "BIU", "BIS"};
  FontStyle style;
  for (std::string_view k : kCodes) {
    if (upper != k) continue;
    for (char c : k) {
      style.bold |= c == 'B';
      style.italic |= c == 'I';
      style.underline |= c == 'U';
      style.strikeOut |= c == 'S';
    }
  }
  return style;
}

char RecordLetter(std::string_view line) { return line.empty() ? '\0' : Upper(line[0]); }

DrawRecord ParseDrawingLine(std::string_view raw) {
  DrawRecord r;
  const char letter = RecordLetter(raw);
  switch (letter) {
    case 'T': r.kind = RecordKind::Text; break;
    case 'L': r.kind = RecordKind::Line; break;
    case 'B': r.kind = RecordKind::Box; break;
    case 'C': r.kind = RecordKind::Ellipse; break;
    case 'R': r.kind = RecordKind::RoundBox; break;
    case 'F': r.kind = RecordKind::Fill; break;
    case 'I': r.kind = RecordKind::Image; break;
    case 'E': r.kind = RecordKind::PageEnd; return r;
    default: return r;
  }
  std::string line(raw);
  if (line.back() != ';') line += ';';
  FieldReader f(line);
  r.x1 = f.NextInt(0);
  r.y1 = f.NextInt(0);
  switch (r.kind) {
    case RecordKind::Text: {
      r.text = std::string(f.Next());
      std::string_view face = f.Next();
      r.face = std::string(face.empty() ? kDefaultFace : face);
      r.size = f.NextInt(0);
      if (r.size == 0) r.size = 12;
      r.style = ParseFontStyle(f.Next());
      r.colour = f.NextInt(0);
      r.opaque = f.NextInt(0) == 0;
      break;
    }
    case RecordKind::Line:
    case RecordKind::Box:
    case RecordKind::Ellipse:
      r.x2 = f.NextInt(0);
      r.y2 = f.NextInt(0);
      r.penWidth = f.NextInt(0);
      r.penStyle = f.NextInt(0);
      r.colour = f.NextInt(0);
      r.fillColour = f.NextInt(r.kind == RecordKind::Box ? 14 : 0);
      r.fillStyle = f.NextInt(0);
      break;
    case RecordKind::RoundBox:
      r.x2 = f.NextInt(0);
      r.y2 = f.NextInt(0);
      r.cornerWidth = f.NextInt(0);
      r.cornerHeight = f.NextInt(0);
      r.penWidth = f.NextInt(0);
      r.penStyle = f.NextInt(0);
      r.colour = f.NextInt(0);
      r.fillColour = f.NextInt(0);
      r.fillStyle = f.NextInt(0);
      break;
    case RecordKind::Fill:
      r.x2 = f.NextInt(0);
      r.y2 = f.NextInt(0);
      r.colour = f.NextInt(0);
      break;
    case RecordKind::Image:
      r.x2 = f.NextInt(0);
      r.y2 = f.NextInt(0);
      r.text = std::string(f.Next());
      break;
    default:
      break;
  }
  return r;
}

ScriptDocument::ScriptDocument(std::string bytes) : bytes_(std::move(bytes)) {
  // Lines end with CR LF, LF or a lone CR; a final line end starts no line.
  const std::size_t n = bytes_.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start;
    while (end < n && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
    lines_.emplace_back(start, end - start);
    if (end < n && bytes_[end] == '\r' && end + 1 < n && bytes_[end + 1] == '\n') ++end;
    start = end + 1;
  }
  pageStart_.push_back(0);
  int ends = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (RecordLetter(Line(i)) == 'E') {
      pageStart_.push_back(i + 1);
      // A page end on the file's last line is the file's end as well when the
      // pages repeat, so it adds no page to the cycle.
      if (i + 1 < lines_.size()) ++ends;
    }
  }
  cycle_ = ends + 1;
}

std::optional<ScriptDocument> ScriptDocument::Load(const std::filesystem::path& path) {
  // Only regular files: a pipe or a device would block or never end.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ScriptDocument(std::move(ss).str());
}

std::vector<std::string_view> ScriptDocument::PageLines(int page) const {
  std::vector<std::string_view> out;
  if (page < 1 || page > PageCount()) return out;
  std::size_t first = pageStart_[page - 1];
  std::size_t last = page < PageCount() ? pageStart_[page] - 1 : lines_.size();  // E excluded
  out.reserve(last - first);
  for (std::size_t i = first; i < last; ++i) out.push_back(Line(i));
  return out;
}

std::optional<int> ScriptDocument::RepeatedPage(int page) const {
  if (page < 1) return std::nullopt;
  if (lines_.empty()) return page == 1 ? std::optional<int>(1) : std::nullopt;
  return (page - 1) % cycle_ + 1;
}

FormHeader ScriptDocument::ReadHeader() const {
  FormHeader h;
  auto scan = [&](char letter) -> std::optional<std::pair<int, int>> {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (RecordLetter(Line(i)) != letter) continue;
      // Header lines are read as they stand, without an appended ";".
      FieldReader f(Line(i));
      int a = f.NextInt(0);
      int b = f.NextInt(0);
      return std::make_pair(a, b);
    }
    return std::nullopt;
  };
  h.paper = scan('P');
  h.margin = scan('M');
  h.shift = scan('D');
  return h;
}

int PreviewPageTotal(int formPages, int scriptPages) {
  if (formPages < 1) formPages = 1;
  if (formPages >= scriptPages) return formPages;
  int rest = scriptPages % formPages;
  return rest == 0 ? scriptPages : scriptPages + formPages - rest;
}

std::optional<std::pair<int, int>> PaperSizeMM(int code, int userWidth, int userHeight) {
  switch (code) {
    case 8: return std::make_pair(297, 420);
    case 9: return std::make_pair(210, 297);
    case 11: return std::make_pair(148, 210);
    case 12: return std::make_pair(250, 354);
    case 13: return std::make_pair(182, 257);
    case 16: return std::make_pair(254, 356);
    case 17: return std::make_pair(280, 432);
    case 44: return std::make_pair(229, 280);
    case 45: return std::make_pair(254, 280);
    case 46: return std::make_pair(381, 280);
    case 90: return std::make_pair(305, 280);
    case 256:
      if (userWidth > 0 && userHeight > 0) return std::make_pair(userWidth / 10, userHeight / 10);
      return std::nullopt;
    case 287: return std::make_pair(228, 102);
    case 288: return std::make_pair(228, 115);
    case 290: return std::make_pair(228, 127);
    case 301: return std::make_pair(381, 254);
    default: return std::nullopt;
  }
}

int RoundHalfEven(double value) {
  constexpr double kLimit = 1 << 30;
  if (!(value == value)) return 0;
  if (value > kLimit) value = kLimit;
  if (value < -kLimit) value = -kLimit;
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::nearbyint(value));
}

int MulDivRound(int a, int b, int c) {
  if (c == 0) return -1;
  long long num = static_cast<long long>(a) * b;
  long long den = c;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  long long q = (num >= 0 ? num * 2 + den : num * 2 - den) / (2 * den);
  if (q > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (q < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(q);
}

PageGeometry ComputePageGeometry(const PageSetup& s) {
  PageGeometry g;
  auto size = PaperSizeMM(s.paperCode, s.userPaperWidth, s.userPaperHeight);
  if (size) {
    g.paperWidthMm = size->first;
    g.paperHeightMm = size->second;
    if (s.landscape) std::swap(g.paperWidthMm, g.paperHeightMm);
  } else {
    // An unknown paper is taken as the printable area plus 10 mm each side.
    g.knownPaper = false;
    g.paperWidthMm = s.printableWidthMm + 20;
    g.paperHeightMm = s.printableHeightMm + 20;
  }
  // A margin is a coordinate like any other: kept within what the renderer
  // draws (16,777,216 units either way), so no sum below can overflow.
  constexpr int kMarginLimit = 1 << 24;
  int left = std::clamp(s.formMargin ? s.formMargin->second : s.callerLeft, -kMarginLimit, kMarginLimit);
  int top = std::clamp(s.formMargin ? s.formMargin->first : s.callerTop, -kMarginLimit, kMarginLimit);
  g.originX = left - RoundHalfEven((g.paperWidthMm - s.printableWidthMm) / 2) * 10;
  g.originY = top - RoundHalfEven((g.paperHeightMm - s.printableHeightMm) / 2) * 10;
  return g;
}

}  // namespace morivo::kestro
