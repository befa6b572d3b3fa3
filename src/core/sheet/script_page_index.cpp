/*
 * Takes the stamp that ties an index to one state of a script, and turns an index into text and
 * back. Parsing checks the text only against itself; whether its stamp still fits the script is
 * for the caller to compare with a fresh StampOfFile. Failures come back as an empty optional,
 * never as a partly filled index.
 */
#include "core/sheet/script_page_index.h"

#include <sys/stat.h>

#include <charconv>

namespace morivo::sheet {
namespace {

constexpr std::string_view kHeader = "KESTRO PAGE INDEX 1";

std::optional<ScriptStamp> FromStat(const struct stat& st) {
  // A directory or a pipe gets no stamp.
  if (!S_ISREG(st.st_mode)) return std::nullopt;
  ScriptStamp s;
  s.size = static_cast<std::uint64_t>(st.st_size);
  // Widened to 64 bits before the multiplication, so a narrower time_t cannot overflow: 2 s and 5
  // ns give 2000000005.
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  s.fileNo = static_cast<std::uint64_t>(st.st_ino);
  return s;
}

template <class T>
void AppendNumber(std::string& out, T value) {
  // The longest 64-bit number takes 20 characters, sign included, so to_chars cannot run out of
  // room and ec needs no check.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, end);
}

// One line of the text, without its CR LF; false at the end or when the line
// is not ended by CR LF.
bool NextLine(std::string_view& text, std::string_view& line) {
  const std::size_t end = text.find("\r\n");
  // The text stays as it was, which lets ParsePageIndex see an unfinished last line as a
  // remainder.
  if (end == std::string_view::npos) return false;
  line = text.substr(0, end);
  text.remove_prefix(end + 2);
  return true;
}

template <class T>
bool ParseNumber(std::string_view s, T& value) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first foreign character, so the end is compared too: "12x" is refused,
  // not read as 12.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::optional<ScriptStamp> StampOfFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return FromStat(st);
}

std::optional<ScriptStamp> StampOfFile(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FromStat(st);
}

std::filesystem::path PageIndexPath(const std::filesystem::path& script) {
  std::filesystem::path p = script;
  p += ".pages";
  return p;
}

std::string FormatPageIndex(const ScriptPageIndex& index) {
  std::string out;
  out.reserve(64 + index.pageStarts.size() * 10);
  out += kHeader;
  out += "\r\n";
  AppendNumber(out, index.stamp.size);
  out += ';';
  AppendNumber(out, index.stamp.modifiedNs);
  out += ';';
  AppendNumber(out, index.stamp.fileNo);
  out += "\r\n";
  for (std::uint64_t start : index.pageStarts) {
    AppendNumber(out, start);
    out += "\r\n";
  }
  return out;
}

std::optional<ScriptPageIndex> ParsePageIndex(std::string_view text) {
  std::string_view line;
  if (!NextLine(text, line) || line != kHeader) return std::nullopt;
  if (!NextLine(text, line)) return std::nullopt;
  ScriptPageIndex index;
  {
    const std::size_t a = line.find(';');
    // A missing first ";" is carried into b, so one test covers both. "120;5;7" has a = 3 and b =
    // 5; a further ";" would end up in the last number and fail there.
    const std::size_t b = a == std::string_view::npos ? a : line.find(';', a + 1);
    if (b == std::string_view::npos || !ParseNumber(line.substr(0, a), index.stamp.size) ||
        !ParseNumber(line.substr(a + 1, b - a - 1), index.stamp.modifiedNs) ||
        !ParseNumber(line.substr(b + 1), index.stamp.fileNo))
      return std::nullopt;
  }
  while (NextLine(text, line)) {
    std::uint64_t start = 0;
    if (!ParseNumber(line, start)) return std::nullopt;
    const bool first = index.pageStarts.empty();
    // After 0 and 40, another 40 is refused. An offset equal to the size passes the next test: it
    // is the empty page after a final page end.
    if (first ? start != 0 : start <= index.pageStarts.back()) return std::nullopt;
    if (start > index.stamp.size) return std::nullopt;
    index.pageStarts.push_back(start);
  }
  if (!text.empty() || index.pageStarts.empty()) return std::nullopt;
  return index;
}

}  // namespace morivo::sheet
