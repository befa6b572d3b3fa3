#pragma once
// Figures that outgrow their cells. The forms lay their counts out for three
// digits (five on some totals), but an office with a few hundred clients has
// half-year totals of "1,684" and a large one month counts of "1,877": such
// a figure is printed whole, in its form's format, at the largest size in
// half-point steps (not below 5 pt) at which it ends inside its cell, with
// its vertical centre kept. The cell's right edge is what the page already
// holds to the right of the figure on its line: a vertical rule, a box edge,
// a text, or else the paper's edge. A figure that fits prints as before.
#include <optional>
#include <string_view>
#include <vector>

namespace morivo::sheet {

// Whether a text is a figure: digits (half- or full-width) with grouping
// commas and a decimal point, blanks around them, and at most one unit
// after them ("件", "%" or "％"). Numbers that name something are no
// figures and print as they stand: digits alone that are full-width (the
// office number, whole or in parts, in the cells the forms give it) or
// eight or more (office, insured-person and telephone numbers, dates).
bool IsFigureText(std::string_view text);

// Advance widths in units of an em / 2048, the design grid of the faces.
inline constexpr int kEmUnits = 2048;
// The width of a cp932 text as the renderer draws it in a face of the
// print script. The fixed-pitch faces (ＭＳ ゴシック, ＭＳ 明朝) give half an
// em to a half-width character and an em to a full-width one. The
// proportional face (ＭＳ Ｐゴシック, and every other name, which the renderer
// draws with the same face) draws its half-width digits half an em wide and
// its other characters by their advance widths.
int TextWidthUnits(std::string_view text, std::string_view face);

// The smallest size a fitted figure takes, and its steps.
inline constexpr double kSmallestFigureSize = 5.0;
inline constexpr double kFigureSizeStep = 0.5;

// Where a cell ends: the line of the rule, box edge or text that bounds it,
// and where the ink of that rule's pen begins.
struct CellEdge {
  double line = 0, ink = 0;
};

// Where a figure prints, at what size. One that ends by the cell's line
// prints as given (a figure's digits stop short of their advance, so one
// that reaches into a pen by a hair leaves it clear). One that does not is
// made smaller until it ends before the pen's ink; one that does not even
// at the smallest size moves left until it does, but not into the pen of
// the rule on its left (leftInk: where that pen's ink ends; none where no
// rule bounds the cell on the left, and then it stays where it is).
struct FigurePlace {
  double size = 0;
  int x = 0, y = 0;
};
FigurePlace FitFigure(int x, int y, std::string_view text, std::string_view face, double size, CellEdge edge,
                      std::optional<double> leftInk = std::nullopt);

// What a page holds so far, as far as the right edges of cells go.
class CellEdges {
 public:
  // A rule from x1, y1 to x2, y2 in a pen of this width; only a vertical
  // one bounds a cell.
  void Rule(int x1, int y1, int x2, int y2, int width);
  // A box's two vertical edges.
  void Box(int x1, int y1, int x2, int y2, int width);
  // A text from x, y at a size: its cell is an em tall.
  void Text(int x, int y, double size);
  // A record somewhere on the page, only for how far the page reaches.
  void Reach(int x);
  void Clear();

  // The right edge of the cell of a text that starts at x and stands
  // between top and bottom: the nearest edge right of x on that line, or
  // the paper's edge (a page that reaches past a portrait sheet's width is
  // landscape).
  CellEdge RightEdge(int x, int top, int bottom) const;
  // Where the ink of the nearest vertical rule or box edge at or left of x
  // on that line ends; none where no rule stands there.
  std::optional<double> LeftInk(int x, int top, int bottom) const;

 private:
  struct Stop {
    int x;
    double halfPen;  // 0 for a text
    int top, bottom;
  };
  void Add(int x, double halfPen, int y1, int y2);
  std::vector<Stop> stops_;
  int farthest_ = 0;
};

}  // namespace morivo::sheet
