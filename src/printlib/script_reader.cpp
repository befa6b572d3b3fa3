#include "printlib/script_reader.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cerrno>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/stamp.h"
#include "core/script/script_format.h"
#include "core/text/lines.h"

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
  std::size_t end = line_.find(script::kFieldEnd, start);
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

std::optional<double> ParseScriptSize(std::string_view s) {
  const std::size_t dot = s.find('.');
  if (dot == std::string_view::npos) {
    if (const auto whole = ParseScriptInt(s)) return *whole;
    return std::nullopt;
  }
  const std::string_view fraction = s.substr(dot + 1);
  if (fraction.empty() || fraction.size() > 6) return std::nullopt;
  double value = 0, scale = 1;
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
    scale /= 10;
    value += (c - '0') * scale;
  }
  // The whole part in decimal only: "$8.5" is no size.
  std::string_view whole = s.substr(0, dot);
  while (!whole.empty() && whole.front() == ' ') whole.remove_prefix(1);
  const bool negative = !whole.empty() && whole.front() == '-';
  if (!whole.empty() && (whole.front() == '-' || whole.front() == '+')) whole.remove_prefix(1);
  if (whole.empty()) return std::nullopt;
  for (char c : whole)
    if (c < '0' || c > '9') return std::nullopt;
  const auto units = ParseScriptInt(whole);
  if (!units) return std::nullopt;
  value += *units;
  return negative ? -value : value;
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
    case script::kTextRecord: r.kind = RecordKind::Text; break;
    case script::kLineRecord: r.kind = RecordKind::Line; break;
    case script::kBoxRecord: r.kind = RecordKind::Box; break;
    case script::kEllipseRecord: r.kind = RecordKind::Ellipse; break;
    // Records that only form files hold.
    case 'R': r.kind = RecordKind::RoundBox; break;
    case 'F': r.kind = RecordKind::Fill; break;
    case 'I': r.kind = RecordKind::Image; break;
    case script::kPageEndRecord: r.kind = RecordKind::PageEnd; return r;
    default: return r;
  }
  std::string line(raw);
  if (line.back() != script::kFieldEnd) line += script::kFieldEnd;
  FieldReader f(line);
  r.x1 = f.NextInt(0);
  r.y1 = f.NextInt(0);
  switch (r.kind) {
    case RecordKind::Text: {
      r.text = std::string(f.Next());
      std::string_view face = f.Next();
      r.face = std::string(face.empty() ? kDefaultFace : face);
      r.size = ParseScriptSize(f.Next()).value_or(0);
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

namespace {

bool IsPageEnd(std::string_view line) { return RecordLetter(line) == script::kPageEndRecord; }

// The whole of an open file, read once at the size it has.
std::optional<std::string> ReadAll(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), '\0');
  std::size_t got = 0;
  while (true) {
    // A file that grew since: read on in steps.
    if (got == bytes.size()) bytes.resize(bytes.size() + 65536);
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// Where each page of a text starts, found from its bytes as they come, a
// piece at a time, so a large file is scanned without being held whole.
// Lines end with CR LF, LF or a lone CR; a final line end starts no line.
// Only the page ends are looked for: a line whose first byte is the page-end
// letter. A page's other lines are found when it is drawn.
class PageStartScanner {
 public:
  void Feed(std::string_view bytes) {
    for (const char c : bytes) {
      const std::uint64_t at = pos_++;
      if (pendingCr_) {
        pendingCr_ = false;
        if (c == '\n') {
          EndLine(at + 1);
          continue;
        }
        EndLine(at);
      }
      if (c == '\n') {
        EndLine(at + 1);
      } else if (c == '\r') {
        pendingCr_ = true;
      } else if (lineEmpty_) {
        lineEmpty_ = false;
        lineIsEnd_ = Upper(c) == script::kPageEndRecord;
      }
    }
  }
  std::vector<std::uint64_t> Finish() {
    if (pendingCr_ || !lineEmpty_) EndLine(pos_);
    pendingCr_ = false;
    return std::move(starts_);
  }
  // Bytes fed so far.
  std::uint64_t Size() const { return pos_; }

 private:
  void EndLine(std::uint64_t next) {
    if (!lineEmpty_ && lineIsEnd_) starts_.push_back(next);
    lineEmpty_ = true;
    lineIsEnd_ = false;
  }
  std::vector<std::uint64_t> starts_{0};
  std::uint64_t pos_ = 0;
  bool pendingCr_ = false, lineEmpty_ = true, lineIsEnd_ = false;
};

std::vector<std::uint64_t> PageStartsOf(std::string_view text) {
  PageStartScanner scan;
  scan.Feed(text);
  return scan.Finish();
}

// Bytes of an open file from `at`; false when it has fewer.
bool ReadAt(int fd, std::uint64_t at, std::string& bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

struct ScriptDocument::OpenFile {
  explicit OpenFile(int fd) : fd(fd) {}
  ~OpenFile() { ::close(fd); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd;
  disk::FileStamp stamp;  // the file as it was when its last scan began
};

ScriptDocument::ScriptDocument(std::string bytes) : bytes_(std::move(bytes)) {
  size_ = bytes_.size();
  pageStart_ = PageStartsOf(bytes_);
}

bool ScriptDocument::ScanFile() const {
  // The time is taken before the scan: a file written to while it is
  // scanned then differs from what the scan found, and is scanned again
  // when a page is read.
  struct stat st {};
  if (::fstat(file_->fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  PageStartScanner scan;
  std::string piece(std::size_t{1} << 20, '\0');
  for (;;) {
    const ssize_t n = ::pread(file_->fd, piece.data(), piece.size(), static_cast<off_t>(scan.Size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    scan.Feed(std::string_view(piece.data(), static_cast<std::size_t>(n)));
  }
  size_ = scan.Size();
  pageStart_ = scan.Finish();
  file_->stamp = disk::StampOfStat(st);
  pageBytes_.clear();
  pageRead_ = 0;
  return true;
}

bool ScriptDocument::FileUnchanged() const {
  struct stat st {};
  return ::fstat(file_->fd, &st) == 0 && disk::StampOfStat(st) == file_->stamp && file_->stamp.size == size_;
}

std::uint64_t ScriptDocument::PageEnd(int page) const {
  return page < PageCount() ? pageStart_[static_cast<std::size_t>(page)] : size_;
}

bool ScriptDocument::ReadPage(int page) const {
  // The file is looked at first, for the page held too: the page read last
  // is served from memory only while the file is still as it was scanned.
  if (!FileUnchanged()) return false;
  if (pageRead_ == page) return true;
  const std::uint64_t first = pageStart_[static_cast<std::size_t>(page - 1)];
  const std::uint64_t last = PageEnd(page);
  // One byte either side as well, to see that the page still starts and ends
  // on a line end.
  const std::uint64_t from = first > 0 ? first - 1 : 0;
  const std::uint64_t to = last < size_ ? last + 1 : last;
  std::string bytes(static_cast<std::size_t>(to - from), '\0');
  if (!ReadAt(file_->fd, from, bytes)) return false;
  auto startsLine = [&](std::uint64_t at) {
    const char before = bytes[static_cast<std::size_t>(at - 1 - from)];
    if (before == '\n') return true;
    return before == '\r' && (at == size_ || bytes[static_cast<std::size_t>(at - from)] != '\n');
  };
  if (first > 0 && !startsLine(first)) return false;
  if (last < size_ && !startsLine(last)) return false;
  // Exactly one page end, as the page's last line; none on the last page.
  const std::string_view text =
      std::string_view(bytes).substr(static_cast<std::size_t>(first - from), static_cast<std::size_t>(last - first));
  std::size_t pageEnds = 0;
  bool lastIsEnd = false;
  ForEachLine(text, [&](std::string_view line, std::size_t) {
    lastIsEnd = IsPageEnd(line);
    pageEnds += lastIsEnd ? 1 : 0;
  });
  const bool ownsEnd = page < PageCount();
  if (ownsEnd ? (pageEnds != 1 || !lastIsEnd) : pageEnds != 0) return false;
  pageBytes_ = std::string(text);
  pageRead_ = page;
  return true;
}

std::optional<ScriptDocument> ScriptDocument::Load(const std::filesystem::path& path) {
  // Only a regular file at the name itself: a pipe or a device would block
  // or never end, and a link may lead anywhere. The scan looks at what was
  // opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  ScriptDocument doc;
  doc.file_ = std::make_shared<OpenFile>(fd);
  if (!doc.ScanFile()) return std::nullopt;
  return doc;
}

std::vector<std::string_view> ScriptDocument::PageLines(int page) const {
  std::vector<std::string_view> out;
  if (page < 1 || page > PageCount()) return out;
  std::string_view text;
  if (file_) {
    // A file changed since its scan is scanned again, once; one that keeps
    // changing shows an empty page until it is still.
    if (!ReadPage(page) && !(ScanFile() && page <= PageCount() && ReadPage(page))) return out;
    text = pageBytes_;
  } else {
    const std::uint64_t first = pageStart_[static_cast<std::size_t>(page - 1)];
    text = std::string_view(bytes_).substr(static_cast<std::size_t>(first),
                                           static_cast<std::size_t>(PageEnd(page) - first));
  }
  ForEachLine(text, [&](std::string_view line, std::size_t) { out.push_back(line); });
  if (page < PageCount() && !out.empty()) out.pop_back();  // the page end
  return out;
}

std::optional<int> ScriptDocument::RepeatedPage(int page) const {
  if (page < 1) return std::nullopt;
  if (size_ == 0) return page == 1 ? std::optional<int>(1) : std::nullopt;
  // A page end on the file's last line is the file's end as well when the
  // pages repeat, so it adds no page to the cycle.
  int cycle = PageCount();
  if (cycle > 1 && pageStart_.back() == size_) --cycle;
  return (page - 1) % cycle + 1;
}

FormHeader ScriptDocument::ReadHeader() const {
  // Header records may stand anywhere in the file, which is read whole for
  // them once; a form file is small.
  std::optional<std::string> whole;
  if (file_) whole = ReadAll(file_->fd);
  const std::string_view text = file_ ? (whole ? std::string_view(*whole) : std::string_view()) : bytes_;
  FormHeader h;
  auto scan = [&](char letter) -> std::optional<std::pair<int, int>> {
    std::optional<std::pair<int, int>> found;
    ForEachLine(text, [&](std::string_view line, std::size_t) {
      if (found || RecordLetter(line) != letter) return;
      // Header lines are read as they stand, without an appended ";".
      FieldReader f(line);
      int a = f.NextInt(0);
      int b = f.NextInt(0);
      found = std::make_pair(a, b);
    });
    return found;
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
    case 12: return std::make_pair(257, 364);  // JIS B4, the B4 a printer feeds for 12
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
