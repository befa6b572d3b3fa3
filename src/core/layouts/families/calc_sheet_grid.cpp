#include "core/layouts/families/calc_sheet_grid.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// The main table's frame, painted white, the rule under the month row and
// the header cell of the client column.
constexpr sheet::StaticRecord kMainFrame[] = {
    W(100, 250, 2520, 2050, 2),
    L(100, 300, 2520, 300, 2),
    L(100, 300, 300, 400, 1),
    RT(120, 370, "利用者", Face::G, 8),
    RT(240, 310, "法人", Face::G, 8),
};

// The thick border of month blocks 1, 3 and 5 (drawn at their offsets); it
// also draws the borders of blocks 2, 4 and 6.
constexpr sheet::StaticRecord kOddBlockBorder[] = {
    F(300, 250, 670, 2050, 2),
};

// The rules between the ten corporation columns of month block 1: the
// outlines of narrow boxes, a thick rule between columns 5 and 6.
constexpr sheet::StaticRecord kBlockColumns[] = {
    F(337, 300, 374, 2050, 1),
    F(411, 300, 448, 2050, 1),
    L(485, 300, 485, 2050, 2),
    F(522, 300, 559, 2050, 1),
    F(596, 300, 633, 2050, 1),
};

constexpr sheet::StaticRecord kBlockMonthCaption[] = {
    RT(500, 270, "月", Face::G, 8),
};

// Five client rows of the main table under a thick frame (drawn four times,
// 400 apart): the thin boxes give the rules between the rows.
constexpr sheet::StaticRecord kMainBand[] = {
    F(100, 400, 2520, 600, 2),
    F(100, 440, 2520, 480, 1),
    F(100, 520, 2520, 560, 1),
    F(100, 640, 2520, 680, 1),
    F(100, 720, 2520, 760, 1),
};

constexpr sheet::StaticRecord kMainTotalsRule[] = {
    L(100, 2000, 2520, 2000, 2),
};

// The month-mark block: six columns 60 wide and its own totals rule.
constexpr sheet::StaticRecord kMarkBlock[] = {
    F(calc::kMarkLeft, 250, calc::kMarkLeft + 6 * calc::kMarkWidth, 2050, 2),
    F(2600, 250, 2660, 2050, 1),
    F(2720, 250, 2780, 2050, 1),
    L(2840, 250, 2840, 2050, 1),
    L(calc::kMarkLeft, 2000, calc::kMarkLeft + 6 * calc::kMarkWidth, 2000, 2),
};

constexpr sheet::StaticRecord kMarkBand[] = {
    F(calc::kMarkLeft, 400, calc::kMarkLeft + 6 * calc::kMarkWidth, 600, 2),
    F(calc::kMarkLeft, 440, calc::kMarkLeft + 6 * calc::kMarkWidth, 480, 1),
    F(calc::kMarkLeft, 520, calc::kMarkLeft + 6 * calc::kMarkWidth, 560, 1),
    F(calc::kMarkLeft, 640, calc::kMarkLeft + 6 * calc::kMarkWidth, 680, 1),
    F(calc::kMarkLeft, 720, calc::kMarkLeft + 6 * calc::kMarkWidth, 760, 1),
};

constexpr sheet::StaticRecord kMarkMonthCaption[] = {
    RT(2560, 370, "月", Face::G, 8),
};

constexpr sheet::StaticRecord kTotalsCaption[] = {
    RT(190, 2010, "計", Face::G, 8),
};

constexpr int kBands = 4, kBandHeight = 400, kMonths = 6;

}  // namespace

void DrawCalcSheetGrid(sheet::SheetPage& page) {
  page.Draw(kMainFrame);
  for (int m = 0; m < kMonths; ++m) {
    const int dx = calc::kBlockWidth * m;
    if (m % 2 == 0) page.Draw(kOddBlockBorder, dx);
    page.Draw(kBlockColumns, dx);
  }
  for (int m = 0; m < kMonths; ++m) page.Draw(kBlockMonthCaption, calc::kBlockWidth * m);
  for (int b = 0; b < kBands; ++b) page.Draw(kMainBand, 0, kBandHeight * b);
  page.Draw(kMainTotalsRule);
  page.Draw(kMarkBlock);
  for (int b = 0; b < kBands; ++b) page.Draw(kMarkBand, 0, kBandHeight * b);
  for (int k = 0; k < kMonths; ++k) page.Draw(kMarkMonthCaption, calc::kMarkWidth * k);
  page.Draw(kTotalsCaption);
}

}  // namespace morivo::layouts
