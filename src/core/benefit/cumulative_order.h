#pragma once
// The orders of the cumulative benefit rows: the six entries of the order
// box, the 整理番号 (serial numbers) and the positions the commands sort
// before they write a store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/benefit/records.h"

namespace morivo::benefit {

inline constexpr int kCumulativeOrderCount = 6;
// The six entries of the order box, entry 0 first.
std::vector<std::string> CumulativeOrderNames();
// Puts the rows in the order of an entry; ties keep their present order.
// Texts compare as the grid sort compares them (letters without case). Any
// entry outside 0..5 is entry 0 (整理番号 order).
void SortCumulative(CumulativeRows& rows, int orderEntry);
// The same order as positions: the row at position k of the ordered rows is
// rows[order[k]]. A screen holding a copy of the rows puts both in order.
std::vector<std::size_t> CumulativeOrder(const CumulativeRows& rows, int orderEntry);
// 整理番号 1, 2, ... as six digits, in the present order.
void RenumberCumulative(CumulativeRows& rows);
// 整理番号 n as six digits.
std::string SerialText(std::size_t n);

// Positions of rows, four bytes each: a store of a million rows is put in
// order without moving a row until its new file is written.
using RowIndex = std::uint32_t;
using RowIndices = std::vector<RowIndex>;
// 0, 1, ..., n - 1.
RowIndices AllRowIndices(std::size_t n);
// Puts the positions idx in the order of an entry of rows, stably.
void SortRowIndices(const CumulativeRows& rows, RowIndices& idx, int orderEntry);
// rows become the rows at idx, in that order (rows outside idx are dropped).
void KeepRowsAt(CumulativeRows& rows, const RowIndices& idx);

// Texts in the order the entries compare them: letters of either width
// without case.
struct OrderTextLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

}  // namespace morivo::benefit
