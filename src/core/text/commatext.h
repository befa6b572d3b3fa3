#pragma once
// The comma-text rules by which every line of every store is split and the
// two ways lines are written.
#include <string>
#include <string_view>
#include <vector>

#include "core/text/codec.h"

namespace morivo {

using Fields = std::vector<std::string>;

// Calls fn(field) for each field of one line, split as SplitCommaText splits
// it, without a string a field: a field is a view into the line, or into a
// scratch text when it held doubled quotes, valid until fn returns.
template <class Fn>
void ForEachCommaField(std::string_view line, Fn&& fn) {
  // A NUL byte ends the line: no text a user types holds one, so what follows
  // it is no part of a field. (A store with such a line is read, never
  // rewritten: see FirstBrokenLine.)
  if (std::size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
  auto blank = [](unsigned char c) { return c >= 1 && c <= 32; };
  std::string scratch;
  std::size_t p = 0;
  const std::size_t n = line.size();
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(line[i]); };
  // One character at i: two bytes for a lead byte with a byte after it, so a
  // trail byte is never taken for a quote, comma or blank.
  auto step = [&](std::size_t i) -> std::size_t { return IsSjisLeadByte(at(i)) && i + 1 < n ? 2 : 1; };
  while (p < n && blank(at(p))) ++p;
  while (p < n) {
    if (line[p] == '"') {
      ++p;
      const std::size_t open = p;
      std::size_t run = p;  // start of the text since the last quote
      bool doubled = false, closed = false;
      std::string_view field;
      while (p < n) {
        if (line[p] == '"') {
          if (p + 1 < n && line[p + 1] == '"') {
            if (!doubled) scratch.clear();
            doubled = true;
            scratch.append(line.substr(run, p - run));
            scratch += '"';
            p += 2;
            run = p;
            continue;
          }
          if (doubled) scratch.append(line.substr(run, p - run));
          field = doubled ? std::string_view(scratch) : line.substr(open, p - open);
          ++p;  // closing quote
          closed = true;
          break;
        }
        p += step(p);
      }
      if (!closed) {  // a quote left open takes the rest
        if (doubled) scratch.append(line.substr(run, p - run));
        field = doubled ? std::string_view(scratch) : line.substr(open, p - open);
      }
      fn(field);
    } else {
      const std::size_t start = p;
      while (p < n && at(p) > 32 && line[p] != ',') p += step(p);
      fn(line.substr(start, p - start));
    }
    while (p < n && blank(at(p))) ++p;
    if (p < n && line[p] == ',') {
      if (p + 1 == n) fn(std::string_view());
      ++p;
      while (p < n && blank(at(p))) ++p;
    }
  }
}

// Splits one line into fields. Blanks (bytes 1..32) separate fields as commas
// do; a quoted field may hold commas, blanks and doubled quotes. A quote left
// open takes the rest of the line.
Fields SplitCommaText(std::string_view line);
// The same, with room for at least `room` fields in the list (a table that
// takes the fields as its row needs no second allocation).
Fields SplitCommaText(std::string_view line, std::size_t room);

// Joins fields into one line, quoting only the fields that need it. Exact
// inverse of SplitCommaText.
std::string JoinCommaText(const Fields& fields);

// One line of a multi-record store: every field quoted, no line end.
std::string JoinQuotedFields(const Fields& fields);

// The field at index i, or the empty text when the record is short.
const std::string& FieldAt(const Fields& fields, std::size_t i);

}  // namespace morivo
