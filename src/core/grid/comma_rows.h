#pragma once
// A comma text (a store file) as rows of a grid.
#include <string_view>

#include "core/grid/grid_table.h"

namespace morivo::grid {

// Appends a row to g for each line of text that holds a field, its fields
// split as SplitCommaText splits them; a line wider than g widens g. The
// fields go from the text into g's pool without a string a cell on the way,
// and a large text is split on several threads. The pool numbers its new
// texts in the order they first appear, as one pass over the lines would.
// pieceBytes: the least text a thread is given (smaller only for tests).
inline constexpr std::size_t kCommaPieceBytes = std::size_t{4} << 20;
void AppendCommaRows(GridTable& g, std::string_view text, std::size_t pieceBytes = kCommaPieceBytes);

}  // namespace morivo::grid
