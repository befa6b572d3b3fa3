#pragma once
// The comma-text rules by which every line of every store is split and the
// two ways lines are written.
#include <string>
#include <string_view>
#include <vector>

namespace morivo {

using Fields = std::vector<std::string>;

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
