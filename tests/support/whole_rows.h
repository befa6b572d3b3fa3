#pragma once
// Whether a grid shows its rows as a user wants them: the first row shown
// starts right under the caption row, not partly hidden under it, and the
// current row shows from its top to its foot. Measured through the table
// view's own row positions, which are where it paints them.
#include <QModelIndex>
#include <QTableView>
#include <gtest/gtest.h>

namespace morivo::test {

// The view row's top and foot inside the grid, or why not.
inline ::testing::AssertionResult RowShowsWhole(const QTableView& grid, int row) {
  const int top = grid.rowViewportPosition(row);
  const int foot = top + grid.rowHeight(row);
  if (top >= 0 && foot <= grid.viewport()->height()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " stands at " << top << ".." << foot
                                       << " in a grid " << grid.viewport()->height() << " high";
}

// The first row shown starts at the grid's top edge.
inline ::testing::AssertionResult FirstRowShowsWhole(const QTableView& grid) {
  const int top = grid.rowAt(0);
  if (top < 0 || grid.rowViewportPosition(top) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the first row shown, " << top << ", starts at "
                                       << grid.rowViewportPosition(top) << " (height "
                                       << grid.viewport()->height() << ")";
}

// The first row shown and the current row, if any, show whole.
inline ::testing::AssertionResult ShowsWholeRows(const QTableView& grid) {
  if (auto first = FirstRowShowsWhole(grid); !first) return first;
  const QModelIndex current = grid.currentIndex();
  if (current.isValid()) return RowShowsWhole(grid, current.row()) << " (the current row)";
  return ::testing::AssertionSuccess();
}

}  // namespace morivo::test
