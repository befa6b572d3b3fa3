// Figures that outgrow their cells print whole at a smaller size.
#include "core/sheet/cell_fit.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/sheet/recording_writer.h"
#include "core/sheet/sheet_page.h"

namespace morivo::sheet {
namespace {

constexpr const char* kG = "ＭＳ ゴシック";
constexpr const char* kP = "ＭＳ Ｐゴシック";

TEST(CellFit, WhatIsAFigure) {
  struct Case {
    const char* text;
    bool figure;
  } const cases[] = {
      {"1,684", true},       {" 15", true},          {"7", true},          {"1234567", true},
      {" 99.99％", true},    {"100.0%", true},       {"12,130件", true},   {"  5 件", true},
      {"１２，１３０", true}, {"　　１２３", true},    {"", false},          {"   ", false},
      {"１３", false},       {"７００００００１", false}, {"1370100001", false}, {"20260901", false},
      {"(1)", false},        {"令和8年", false},      {"３月", false},      {"03-1234-5678", false},
      {"件", false},         {"1,2a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFigureText(c.text), c.figure) << c.text;
}

// Widths as the renderer draws them: the fixed-pitch face by halves and
// wholes, the proportional one with half-em digits and its own advances.
TEST(CellFit, FiguresEndInsideTheirCellsOrGetSmaller) {
  struct Case {
    const char* name;
    const char* text;
    const char* face;
    int x;
    CellEdge edge;  // the line, and where its pen's ink begins
    double size;    // printed at
    int y;          // from 1000
    std::optional<double> leftInk = std::nullopt;  // where the rule on its left ends
    int movedTo = -1;                              // the x it prints at, where not x
  } const cases[] = {
      {"G, just inside", "1,684", kG, 1000, {1088.2, 1087.2}, 10, 1000},  // 2.5 em = 88.19
      {"G, just past", "1,684", kG, 1000, {1088, 1087}, 9.5, 1001},
      {"past the line: smaller until clear of the pen", "1,684", kG, 1000, {1080, 1078}, 8.5, 1003},
      {"G, a half year's total in a three-digit cell", "1,684", kG, 1773, {1850, 1849}, 8.5, 1003},
      {"G, full-width, just inside", "１２，１３０", kG, 0, {212, 211}, 10, 1000},  // 6 em = 211.67
      {"G, full-width, just past", "１２，１３０", kG, 0, {211, 210}, 9.5, 1001},
      {"P, with its unit, just inside", "12,130件", kP, 0, {133, 133}, 10, 1000},  // 3.764 em = 132.8
      {"P, with its unit, just past", "12,130件", kP, 0, {132, 132}, 9.5, 1001},
      {"P, full-width, just inside", "１２，１３０", kP, 0, {122.2, 121.2}, 10, 1000},  // 3.461 em = 122.1
      {"P, full-width, just past", "１２，１３０", kP, 0, {122, 121}, 9.5, 1001},
      {"nothing fits: 5 pt", "12,130", kG, 0, {10, 9}, 5, 1009},
      // 4 digits at 5 pt: 2 em = 35.28.
      {"too wide at 5 pt: moved left to end before the pen", "1134", kG, 1005, {1038, 1037}, 5, 1009, 1001, 1001},
      {"moved no further than the rule on its left", "1134", kG, 1005, {1030, 1029}, 5, 1009, 1001, 1001},
      {"no rule on its left: it stays", "1134", kG, 1005, {1030, 1029}, 5, 1009},
      {"a smaller size that fits is not moved", "1134", kG, 1005, {1050, 1049}, 6, 1007, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FigurePlace at = FitFigure(c.x, 1000, c.text, c.face, 10, c.edge, c.leftInk);
    EXPECT_EQ(at.size, c.size);
    EXPECT_EQ(at.y, c.y);
    EXPECT_EQ(at.x, c.movedTo >= 0 ? c.movedTo : c.x);
  }
}

TEST(CellFit, TheCellEndsAtWhatThePageHoldsToTheRightOnTheLine) {
  CellEdges e;
  auto edge = [&](int x, int top) {
    const CellEdge c = e.RightEdge(x, top, top + 35);
    return std::pair{c.line, c.ink};
  };
  using P = std::pair<double, double>;
  EXPECT_EQ(edge(100, 900), P(2100, 2100));  // an empty portrait page
  e.Rule(1850, 800, 1850, 1000, 2);
  e.Rule(1000, 950, 1900, 950, 2);  // horizontal: no edge
  e.Box(1200, 1100, 1700, 1200, 4);
  e.Text(1400, 900, 10);
  EXPECT_EQ(edge(1773, 900), P(1850, 1849));
  EXPECT_EQ(edge(1300, 900), P(1400, 1400));  // the text beside it
  EXPECT_EQ(edge(1300, 960), P(1850, 1849));  // the text's line ends at 935, above this one
  EXPECT_EQ(edge(1250, 1120), P(1700, 1698));
  EXPECT_EQ(edge(1100, 1120), P(1200, 1198));
  EXPECT_EQ(edge(1850, 900), P(2100, 2100));  // a rule at the text's own x
  EXPECT_EQ(edge(100, 1300), P(2100, 2100));
  // On the left: the nearest rule's ink, a box's edge too; a text bounds nothing.
  EXPECT_EQ(e.LeftInk(1900, 900, 935), std::optional<double>(1851));
  EXPECT_EQ(e.LeftInk(1850, 900, 935), std::optional<double>(1851));
  EXPECT_EQ(e.LeftInk(1500, 1120, 1155), std::optional<double>(1202));
  EXPECT_EQ(e.LeftInk(1500, 900, 935), std::nullopt);
  e.Reach(2900);
  EXPECT_EQ(edge(100, 1300), P(2970, 2970));  // landscape
  e.Clear();
  EXPECT_EQ(edge(1773, 900), P(2100, 2100));
}

// On a page: a figure past its column's rule gets smaller, other texts and
// the form's own records print as given, and a new page (however it was
// ended) starts without the last page's rules.
TEST(CellFit, APageFitsItsFiguresToWhatItHolds) {
  RecordingWriter w;
  SheetPage page(w, kG, kP, "B");
  page.Line(1850, 800, 1850, 1000);
  page.Text(1773, 900, "1,684", Face::G, 10);
  page.Text(1773, 950, "ながい名前の法人", Face::G, 10);
  page.Draw(std::vector<StaticRecord>{T(1773, 850, "1,684", Face::G, 10)});
  w.NewPage();
  page.Text(1773, 900, "1,684", Face::G, 10);
  const auto& r = w.Records();
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[1].size, 8.5);
  EXPECT_EQ(r[1].y1, 903);
  EXPECT_EQ(r[2].size, 10);
  EXPECT_EQ(r[3].size, 10);
  EXPECT_EQ(r[5].size, 10);
  EXPECT_EQ(FormatRecord(r[1]), "T1773;903;1,684;ＭＳ ゴシック;8.5;;0;0;\r\n\r\n");
}

}  // namespace
}  // namespace morivo::sheet
