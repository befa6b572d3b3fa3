/*
 * Splits a line into owned fields and writes fields back as a line. Reading copies the views that
 * ForEachCommaField hands out; writing quotes either where needed or throughout, doubling inner
 * quotes.
 */
#include "core/text/commatext.h"

#include <algorithm>

#include "core/text/codec.h"

namespace morivo {
namespace {

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// Steps as ForEachCommaField does, so a byte paired with a lead byte does not count as a comma or
// quote here either.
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
  Fields out;
  // As many fields as commas and one: no growth of the list on the way.
  out.reserve(std::max(room, static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1));
  ForEachCommaField(line, [&](std::string_view field) { out.emplace_back(field); });
  return out;
}

std::string JoinCommaText(const Fields& fields) {
  // A bare empty line would split into no fields, not one.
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
  // Static, so the reference for a short record outlives the call.
  static const std::string kEmpty;
  return i < fields.size() ? fields[i] : kEmpty;
}

}  // namespace morivo
