#pragma once
// The sort every list screen uses, and the text comparison behind it.
#include <cstdint>
#include <initializer_list>
#include <vector>
#include <string>
#include <string_view>

#include "core/grid/grid_table.h"

namespace morivo::grid {

// Case-insensitive comparison of two cp932 texts: letters of both widths
// (ASCII, full-width Latin, Greek and Cyrillic) compare as their small forms;
// everything else compares by character code, a shorter text before a longer
// one it begins. The same on every machine, whatever its locale.
int CompareTextNoCase(std::string_view a, std::string_view b);

// The key CompareTextNoCase compares: equal keys compare equal as bytes.
std::string FoldCaseKey(std::string_view text);

// Orders the data rows by the text of column col, stable: rows whose texts
// compare equal keep their order. Fixed rows never move; fixed columns move
// with their rows. Sorting repeatedly builds an order on several keys, the
// last sort giving the main key. A column outside the table sorts by the
// empty text, so nothing moves.
void SortGridByCol(GridTable& grid, int col);

// The same order as SortGridByCol on each column of cols in turn (so the last
// column is the main key), in one sort: SortGridByColChain(g, {5, 2, 1})
// equals SortGridByCol(g, 5); SortGridByCol(g, 2); SortGridByCol(g, 1).
void SortGridByColChain(GridTable& grid, std::initializer_list<int> cols);

// --- the pieces of the sort, for tables built beside a grid ---------------
// Ranks in the order CompareTextNoCase gives: texts that compare equal share
// a rank.
struct Ranks {
  LargeVector<std::uint32_t> of;  // one rank an item
  std::uint32_t count = 0;        // ranks in use
};
// Of each text.
Ranks RanksOfTexts(const std::vector<std::string>& texts);
// Of the texts of column col in n rows from row first; each distinct text is
// folded and compared once, however many rows hold it.
Ranks RanksOfColumn(const GridTable& grid, int col, int first, int n);
// Reorders order (numbers of items) stably by the items' ranks in each part,
// the first part the main key.
void StableOrderByRanks(std::vector<std::size_t>& order, const std::vector<const Ranks*>& parts);

}  // namespace morivo::grid
