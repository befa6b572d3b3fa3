#include "core/text/commatext.h"

#include <algorithm>

#include "core/text/codec.h"

namespace morivo {
namespace {

// A NUL byte ends the line, as it ends a line in the stores' original reader.
bool IsBlank(unsigned char c) { return c >= 1 && c <= 32; }

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

bool NeedsQuotes(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); i += CharLengthAt(s, i)) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c <= 32 || c == '"' || c == ',') return true;
  }
  return false;
}

}  // namespace

Fields SplitCommaText(std::string_view line) { return SplitCommaText(line, 0); }

Fields SplitCommaText(std::string_view line, std::size_t room) {
  if (std::size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  Fields out;
  // As many fields as commas and one: no growth of the list on the way.
  out.reserve(std::max(room, static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1));
  std::size_t p = 0;
  const std::size_t n = line.size();
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
  while (p < n && IsBlank(at(p))) ++p;
  while (p < n) {
    std::string field;
    // One character at p: two bytes for a lead byte with a byte after it,
    // so a trail byte is never taken for a quote, comma or blank.
    auto step = [&](std::size_t i) { return IsSjisLeadByte(at(i)) && i + 1 < n ? 2 : 1; };
    if (line[p] == '"') {
      ++p;
      std::size_t run = p;  // start of the text since the last quote
      bool closed = false;
      while (p < n) {
        if (line[p] == '"') {
          field.append(line.substr(run, p - run));
          if (p + 1 < n && line[p + 1] == '"') {
            field += '"';
            p += 2;
            run = p;
            continue;
          }
          ++p;  // closing quote
          closed = true;
          break;
        }
        p += step(p);
      }
      if (!closed) field.append(line.substr(run, p - run));  // a quote left open takes the rest
    } else {
      std::size_t start = p;
      while (p < n && at(p) > 32 && line[p] != ',') p += step(p);
      field.assign(line.substr(start, p - start));
    }
    out.push_back(std::move(field));
    while (p < n && IsBlank(at(p))) ++p;
    if (p < n && line[p] == ',') {
      if (p + 1 == n) out.emplace_back();
      ++p;
      while (p < n && IsBlank(at(p))) ++p;
    }
  }
  return out;
}

std::string JoinCommaText(const Fields& fields) {
  if (fields.size() == 1 && fields[0].empty()) return "\"\"";
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += NeedsQuotes(fields[i]) ? Quote(fields[i]) : fields[i];
  }
  return out;
}

std::string JoinQuotedFields(const Fields& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ',';
    out += Quote(fields[i]);
  }
  return out;
}

const std::string& FieldAt(const Fields& fields, std::size_t i) {
  static const std::string kEmpty;
  return i < fields.size() ? fields[i] : kEmpty;
}

}  // namespace morivo
