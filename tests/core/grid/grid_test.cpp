/*
 * Checks the grid table, the text a cell shows under a mask, and the sorting of rows by their
 * texts. The table tests work on the default table of four columns and two rows, while most of the
 * small sort tests build theirs with TableOf and read it back with Column. Sorting is checked in
 * two ways: small tables against orders written out by hand, and the chained sort against both a
 * run of single sorts and std::stable_sort. Row 0 stands for the captions and is expected to stay
 * on top whatever is sorted.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include "core/grid/cell_format.h"
#include "core/grid/grid_sort.h"
#include "core/grid/grid_table.h"

namespace morivo::grid {
namespace {

// SetRow names two captions only, so with three columns the last caption is empty. The caption row
// is fixed after the rows are appended, because SetFixedRows(1) throws on a table that has just
// one row; dataRows must therefore not be empty.
GridTable TableOf(const std::vector<Fields>& dataRows, int cols = 2) {
  GridTable t(cols, 1);
  t.SetRow(0, {"見出しA", "見出しB"});
  for (const Fields& f : dataRows) t.AppendRow(f);
  t.SetFixedRows(1);
  return t;
}

// The caption row is read too, so an expected list starts with the caption.
std::vector<std::string> Column(const GridTable& t, int col) {
  std::vector<std::string> out;
  for (int r = 0; r < t.RowCount(); ++r) out.push_back(t.Cells(col, r));
  return out;
}

// A column that is added starts with the default definition, and one that stays keeps its own: the
// colour set on column 1 outlives the growth to 7 and the cut back to 4. Rows follow the count as
// well, so row 1 has five cells after AddColumn.
TEST(GridTable, ColumnDefinitionsStayInStepWithColumnCount) {
  GridTable t;
  EXPECT_EQ(t.ColCount(), 4);
  EXPECT_EQ(t.RowCount(), 2);
  t.Column(1).color = 0x123456;
  t.SetColCount(7);
  ASSERT_EQ(t.GridColumns().size(), 7u);
  EXPECT_EQ(t.Column(6).color, clWindow);
  EXPECT_EQ(t.Column(6).alignment, Alignment::Left);
  EXPECT_TRUE(t.Column(6).canEdit);
  t.SetColCount(4);
  EXPECT_EQ(t.GridColumns().size(), 4u);
  EXPECT_EQ(t.Column(1).color, 0x123456u);
  t.AddColumn();
  EXPECT_EQ(t.ColCount(), 5);
  EXPECT_EQ(t.Rows(1).size(), 5u);
  t.DeleteColumn(0);
  EXPECT_EQ(t.ColCount(), 4);
}

TEST(GridTable, ReadsOutsideAreEmptyAndFixedRowsFollowRowCount) {
  GridTable t;
  EXPECT_EQ(t.Cells(9, 9), "");
  EXPECT_THROW(t.SetCells(9, 9, "x"), std::out_of_range);
  t.SetRowCount(1);  // no data row left: the caption row stops being fixed
  EXPECT_EQ(t.FixedRows(), 0);
  // Fixing the only row would leave no data row, so it is refused until AppendRow brings a second
  // one.
  EXPECT_THROW(t.SetFixedRows(1), std::out_of_range);
  t.AppendRow({"a", "b"});
  t.SetFixedRows(1);
  EXPECT_FALSE(t.IsEmptyTable());
  // Clearing does not take the table down to its caption: one blank data row stays, which is why
  // the row count is 2 and IsEmptyTable goes by the texts.
  t.ClearData();
  EXPECT_EQ(t.RowCount(), 2);
  EXPECT_TRUE(t.IsEmptyTable());
}

// A caption shows only where the caption cell has no text of its own: column 2 keeps the text set
// by SetCells. A caption that is empty shows as one blank.
TEST(GridTable, CaptionsAndCellColours) {
  GridTable t;
  t.Column(0).SetCaption("");
  t.Column(1).SetCaption("事業所名");
  t.SetCells(2, 0, "自前");
  t.Column(2).SetCaption("使われない");
  EXPECT_EQ(t.DisplayText(0, 0), " ");
  EXPECT_EQ(t.DisplayText(1, 0), "事業所名");
  EXPECT_EQ(t.DisplayText(2, 0), "自前");

  // The column's colour counts until the grid is striped; then rows take turns, row 1 with the
  // table's colour and row 2 with the stripe's, and the column's colour is passed over.
  t.Column(3).color = 0xCAFFFF;
  EXPECT_EQ(t.CellColor(3, 1), 0xCAFFFFu);
  t.SetRowCount(3);
  t.gridStyle = TGridStyle::gsStriped;
  t.color = 0xFFFFFF;
  t.stripeColor = 0xEEEEEE;
  EXPECT_EQ(t.CellColor(3, 1), 0xFFFFFFu);
  EXPECT_EQ(t.CellColor(3, 2), 0xEEEEEEu);
}

// Number masks may hold sections split by ";": the second serves negative numbers, the third zero,
// so -3 under "0;(0)" loses its sign to the brackets. In the letter masks the second field tells
// whether the text already holds the mask's fixed signs: with 0 the "-" is put in (ab12 gives
// ab-12), with 1 it is matched (123-4567). The third is the sign that fills open places.
TEST(CellFormat, MasksAsTheColumnsUseThem) {
  struct Case {
    const char* text;
    const char* mask;
    const char* shown;
  } cases[] = {
      {"1234567", "#,#", "1,234,567"},
      {"", "#,#", ""},
      {"0", "#,#", ""},  // "#" shows no insignificant digit
      {"0", "#,##0", "0"},
      {"-1234", "#,##0", "-1,234"},
      {"14.375", "#,##0.00", "14.38"},  // half away from zero, exactly
      {"99.995", "#,##0.00", "100.00"},
      {"1234.5", "#,##0.00", "1,234.50"},
      {"2.5", "0.##", "2.5"},
      {"+5", "0", "5"},
      {".5", "0.0", "0.5"},
      {"-3", "0;(0)", "(3)"},
      {"0", "0;(0);ゼロ", "ゼロ"},
      {"12", "0\"件\"", "12件"},
      {"-", "#,#", "-"},          // only looks numeric: shown as it stands
      {"1.2.3", "#,##0", "1.2.3"},
      {"--1", "#,##0", "--1"},
      {"1234567", "", "1234567"},
      {"ab12", "LL-00;0;_", "ab-12"},
      {"a", "LL-00;0;_", "a_-__"},
      {"abc", ">LLL", "ABC"},
      {"123-4567", "000-0000;1;_", "123-4567"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatCellText(c.text, c.mask), c.shown) << c.text << " / " << c.mask;
}

// No value means the input is refused. What is kept is normalised, without a plus or leading
// zeros, and must fit 32 signed bits: 2147483647 passes, one more does not. A lone minus becomes
// "-0", but a lone plus is refused.
TEST(CellFormat, IntegerColumnInput) {
  struct Case {
    const char* typed;
    std::optional<std::string> stored;
  } cases[] = {
      {"", ""},          {"-", "-0"},          {"007", "7"},        {"+5", "5"},
      {"-12", "-12"},    {"1.5", std::nullopt}, {"--1", std::nullopt}, {"2147483647", "2147483647"},
      {"-2147483648", "-2147483648"}, {"2147483648", std::nullopt}, {"+", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(IntegerEditText(c.typed), c.stored) << c.typed;
  EXPECT_TRUE(IntegerColumnAcceptsChar(U'7'));
  EXPECT_TRUE(IntegerColumnAcceptsChar(U'\b'));
  EXPECT_FALSE(IntegerColumnAcceptsChar(U'a'));
  EXPECT_FALSE(IntegerColumnAcceptsChar(U'７'));
}

// Upper and lower case compare alike for full-width, Greek and Cyrillic letters too. "_" comes
// before "a" because letters are compared in lower case: it lies between "Z" and "a" in ASCII and
// would follow an upper-case "A".
TEST(GridSort, CaseInsensitiveCompareOfCp932Text) {
  EXPECT_EQ(CompareTextNoCase("abc", "ABC"), 0);
  EXPECT_EQ(CompareTextNoCase("ＡＢＣ", "ａｂｃ"), 0);
  EXPECT_EQ(CompareTextNoCase("ΑΒΓ", "αβγ"), 0);
  EXPECT_EQ(CompareTextNoCase("АЯ", "ая"), 0);
  EXPECT_EQ(CompareTextNoCase("ＯＰ", "ｏｐ"), 0);
  EXPECT_LT(CompareTextNoCase("a", "B"), 0);
  EXPECT_LT(CompareTextNoCase("0001", "0002"), 0);
  EXPECT_LT(CompareTextNoCase("10", "9"), 0);  // numbers sort as text
  EXPECT_LT(CompareTextNoCase("ab", "abc"), 0);
  EXPECT_LT(CompareTextNoCase("_", "a"), 0);
  // A trail byte in the letter range is no letter: ソ is 0x83 0x5C, ア 0x83 0x41.
  EXPECT_NE(CompareTextNoCase("ア", "\x83\x61"), 0);
  EXPECT_LT(CompareTextNoCase("あ", "い"), 0);
}

// The second column carries the order of input: "A" (2) stays before "a" (3) and "b" (1) before
// "B" (4), since each pair compares equal.
TEST(GridSort, StableOnEqualTextsAndFixedRowsStay) {
  GridTable t = TableOf({{"b", "1"}, {"A", "2"}, {"a", "3"}, {"B", "4"}});
  SortGridByCol(t, 0);
  EXPECT_EQ(Column(t, 0), (std::vector<std::string>{"見出しA", "A", "a", "b", "B"}));
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"見出しB", "2", "3", "1", "4"}));
}

// The sort by column 1 gives x, w, y, z; the sort by column 0 then keeps that order within equal
// texts and gives w, y, x, z. An unstable sort would lose the second key. Column 0 is fixed, yet
// it serves as a key and moves with its row.
TEST(GridSort, RepeatedSortsGiveSeveralKeysAndFixedColumnsMoveWithRows) {
  GridTable t = TableOf({{"2", "あ", "x"}, {"1", "い", "y"}, {"2", "い", "z"}, {"1", "あ", "w"}}, 3);
  t.SetFixedCols(1);
  SortGridByCol(t, 1);  // second key
  SortGridByCol(t, 0);  // main key
  EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"", "w", "y", "x", "z"}));
  GridTable empty = TableOf({{"", ""}});
  SortGridByCol(empty, 0);
  EXPECT_EQ(Column(empty, 0), (std::vector<std::string>{"見出しA", ""}));
  SortGridByCol(t, 9);  // no such column: nothing moves
  EXPECT_EQ(Column(t, 2), (std::vector<std::string>{"", "w", "y", "x", "z"}));
}

}  // namespace
}  // namespace morivo::grid

namespace morivo::grid {
namespace {

// The chain lists its columns in the order the single sorts would run, so the last one, here
// column 1, is the main key.
TEST(SortGridByColChain, EqualsTheChainOfSingleSorts) {
  GridTable a(3, 1);
  // Keys past sixteen bytes that agree in their first sixteen, and empty ones.
  const char* rows[][3] = {{"b", "2", "x"}, {"A", "1", "y"}, {"a", "2", "x"}, {"B", "1", "x"},
                           {"a", "1", "x"}, {"ｂ", "2", "y"}, {"b", "1", "y"},
                           {"131001-0000000002", "", "z"}, {"131001-0000000001", "", "z"},
                           {"131001-00000000015", "", ""}, {"131001-000000000", "", "z"}};
  for (auto& r : rows) a.AppendRow({r[0], r[1], r[2]});
  a.SetFixedRows(1);
  // Copied before the first sort, so both tables start from the same order of rows.
  GridTable b = a;
  SortGridByCol(a, 0);
  SortGridByCol(a, 2);
  SortGridByCol(a, 1);
  SortGridByColChain(b, {0, 2, 1});
  for (int r = 0; r < a.RowCount(); ++r) EXPECT_EQ(a.Rows(r), b.Rows(r)) << r;
}

// A table large enough for the sort's other paths (keys sorted a digit at a
// time, rows gathered into a new block), with texts that fold alike, against
// the plain stable sort of the rows.
TEST(SortGridByColChain, ALargeTableSortsAsAPlainStableSortDoes) {
  const char* months[] = {"202603", "202604", "202605"};
  const char* corps[] = {"a01", "A01", "b02", "", "c3"};
  GridTable g(4, 1);
  unsigned seed = 7;
  // A generator of fixed seed, so each run sorts the same rows. Unsigned arithmetic wraps by rule,
  // and the comma hands back 15 bits of the new seed, not the seed itself.
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  // Column 0 holds the row's number and is no sort key: rows alike in the other three columns
  // still differ there, so a swap of equal rows is seen.
  for (int i = 0; i < 70000; ++i)
    g.AppendRow({std::to_string(i), months[next() % 3], corps[next() % 5], "p" + std::to_string(next() % 700)});
  // Taken before the grid is sorted, since stable_sort needs the same starting order to settle
  // equal rows alike.
  std::vector<Row> expected;
  for (int r = 1; r < g.RowCount(); ++r) expected.push_back(g.Rows(r));
  std::stable_sort(expected.begin(), expected.end(), [](const Row& x, const Row& y) {
    // Main key first, the reverse of the chain's {3, 2, 1}. The first column that differs decides.
    for (int c : {1, 2, 3})
      if (const int k = CompareTextNoCase(x[c], y[c])) return k < 0;
    return false;
  });
  SortGridByColChain(g, {3, 2, 1});
  // expected starts at the first data row, so grid row r is its entry r - 1.
  for (int r = 1; r < g.RowCount(); ++r) ASSERT_EQ(g.Rows(r), expected[static_cast<std::size_t>(r - 1)]) << r;
}

}  // namespace
}  // namespace morivo::grid
