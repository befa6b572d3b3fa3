#pragma once
// The ruled grid of one landscape page of the calculation sheet of the
// highest-referral corporation: the client column, six month blocks of ten
// corporation columns, forty client rows and the totals row, and beside them
// the month-mark block. It writes no data.
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// Layout of the page, in 0.1 mm on A4 landscape; the sheet writes its data
// into the cells at these places.
namespace calc {
inline constexpr int kClientsPerPage = 40;
inline constexpr int kCorporationsPerBlock = 10;
inline constexpr int kBlockLeft = 300, kBlockWidth = 370, kColumnWidth = 37;
inline constexpr int kRowTop = 400, kRowHeight = 40;
inline constexpr int kMarkLeft = 2540, kMarkWidth = 60;
inline constexpr int kTotalsY = 2010;
}  // namespace calc

// Draws the grid in the line colour; the first record paints the main table
// white. 15 texts, 11 lines and 71 boxes, no page end.
void DrawCalcSheetGrid(sheet::SheetPage& page);

}  // namespace morivo::layouts
