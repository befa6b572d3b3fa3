#pragma once
// The list reports' banded page layout: a page header and a column header on
// top of every page, one detail band per data row of a grid (row 0, the
// caption row, is not printed), a page footer at the bottom of every page and
// a page break as soon as the next detail band no longer fits. The pages are
// written as print-script records, so the lists preview, zoom and print in
// the library exactly like the check sheets.
//
// Every text is drawn in a fixed-pitch face, so a text's width follows from
// its byte count: a half-width character is half the font size wide, a
// full-width one the whole size. A text wider than its place is cut on a
// character boundary to what fits.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid/grid_table.h"
#include "core/sheet/print_tool.h"
#include "core/store/files.h"

namespace morivo::reports {

// The face of every report text: fixed pitch, so widths are exact.
inline constexpr std::string_view kReportFace = "ＭＳ ゴシック";

enum class Align { Left, Right };

// A text placed in a band. Positions and widths in 0.1 mm from the band's
// top-left; width 0 lets the text take its own width (left-aligned only).
struct BandText {
  int x = 0, y = 0;
  std::string text;
  int size = 10;  // points
  bool bold = false;
  int width = 0;
  Align align = Align::Left;
};

// A horizontal rule across a band from x1 to x2 at y (0.1 mm in the band).
struct BandRule {
  int x1 = 0, x2 = 0, y = 0;
  int width = 0;              // pen width, 0.1 mm (0: the thinnest line)
  int penStyle = 0;           // 0 solid, 2 dotted
  std::string colour = "N";  // writer colour code ("N+" grey)
};

struct Band {
  int height = 0;  // 0.1 mm
  std::string fill;  // background colour code ("W" silver), empty for none
  std::vector<BandText> texts;
  std::vector<BandRule> rules;
};

// Where a grid column prints in the detail band.
struct DetailField {
  int column = 0;  // grid column
  int x = 0, y = 0, width = 0;
  Align align = Align::Left;
  int size = 10;
  bool grouped = false;  // read as an integer (0 when not one), printed "1,234"
};

struct ReportLayout {
  std::string title;     // the preview's caption
  int orientation = 0;   // 0 portrait, 1 landscape (A4)
  int marginTop = 100, marginBottom = 100, marginLeft = 150, marginRight = 150;  // 0.1 mm
  Band pageHeader;       // every page
  Band columnHeader;     // every page, under the page header
  Band detail;           // the static part of each detail band (its rules)
  std::vector<DetailField> fields;
  Band pageFooter;       // every page, at the bottom of the printable area
  // "Page: n" in the footer, right-aligned to pageNumberRight; none when < 0.
  int pageNumberRight = -1;
  int pageNumberY = 0;
  int pageNumberSize = 9;
  // Width of the rules and band fills; 0: the printable width.
  int ruledWidth = 0;

  int PageWidth() const { return orientation == 1 ? 2970 : 2100; }
  int PageHeight() const { return orientation == 1 ? 2100 : 2970; }
  int PrintableWidth() const { return PageWidth() - marginLeft - marginRight; }
  int RuledWidth() const { return ruledWidth > 0 ? ruledWidth : PrintableWidth(); }
};

// Width in 0.1 mm of a cp932 text at a size, in the report face.
int TextWidth(std::string_view text, int size);
// The longest head of the text that fits the width, cut on a character
// boundary.
std::string FitToWidth(std::string_view text, int width, int size);

// Detail bands on one page (at least 1).
int RowsPerPage(const ReportLayout& layout);
// Pages of a grid with so many data rows; an empty grid still prints one page.
int PageCount(const ReportLayout& layout, int dataRows);

// Writes the pages of the grid's data rows 1..last in grid order.
void WriteReport(const ReportLayout& layout, const grid::GridTable& rows, sheet::PrintWriter& out);

// Writes the report into the print script and shows it in the preview.
// laidOut runs once the script is written, before the preview opens (the
// caller restores its cursor there). A failed script shows no preview and
// returns its message.
store::IoResult RunReport(const ReportLayout& layout, const grid::GridTable& rows,
                          const std::function<void()>& laidOut = {});

}  // namespace morivo::reports
