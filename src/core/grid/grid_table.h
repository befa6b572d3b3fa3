#pragma once
// The table of texts that every screen shows and that screens hand to one
// another: cells of cp932 text addressed as Cells(col, row), row 0 the caption
// row, plus one column definition per column (caption, colours, fonts,
// alignment, display mask, input kind, editability).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/commatext.h"
#include "core/text/large_block.h"

namespace morivo::grid {

// 0xRRGGBB.
using Color = std::uint32_t;
inline constexpr Color clWindow = 0xFFFFFF;
inline constexpr Color clBtnFace = 0xF0F0F0;
inline constexpr Color clWindowText = 0x000000;
inline constexpr Color clGray = 0x808080;

enum class Alignment { Left, Right, Center };
enum class TInputDataType { dtString, dtInteger };
enum class TGridStyle { gsNormal, gsStriped };

// A font as the grid keeps it; the widget maps the face to an installed one.
struct GridFont {
  std::string name = "ＭＳ Ｐゴシック";
  int sizePx = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Color color = clWindowText;
  friend bool operator==(const GridFont&, const GridFont&) = default;
};

// The definition of one column.
struct TGridColumn {
  Alignment alignment = Alignment::Left;
  bool canEdit = true;
  Color color = clWindow;
  TInputDataType dataType = TInputDataType::dtString;
  std::string displayMask;
  GridFont font;
  GridFont fixCellFont;
  bool wordwrap = false;
  bool multiLine = false;

  const std::string& Caption() const { return caption_; }
  // The empty caption is kept as a single space, so row 0 never looks unset.
  void SetCaption(std::string_view caption);

 private:
  std::string caption_;
};

using Row = std::vector<std::string>;

// A cell's text as a number of the table's text pool: equal texts have equal
// numbers, and 0 is the empty text.
using CellId = std::uint32_t;
class TextPool;

class GridTable {
 public:
  // Four columns, the caption row and one blank data row.
  GridTable();
  GridTable(int colCount, int rowCount);

  int RowCount() const { return rowCount_; }
  int ColCount() const { return static_cast<int>(columns_.size()); }
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  int DataRowCount() const { return RowCount() - fixedRows_; }

  // At least 1. New rows are empty; fewer rows than fixed rows lowers the
  // fixed rows to RowCount - 1, as the grid does.
  void SetRowCount(int rows);
  // At least 1. Keeps the column definitions in step: new columns get default
  // definitions, removed ones are dropped from the end.
  void SetColCount(int cols);
  // Must stay below RowCount / ColCount; throws std::out_of_range otherwise.
  void SetFixedRows(int n);
  void SetFixedCols(int n);

  // The text of a cell; the empty text outside the table.
  const std::string& Cells(int col, int row) const;
  // Throws std::out_of_range outside the table.
  void SetCells(int col, int row, std::string text);

  // A copy of the row's texts.
  Row Rows(int row) const;
  // The row's cells from fields; missing fields become empty, extra ones are
  // dropped. Throws std::out_of_range outside the table.
  void SetRow(int row, const Fields& fields);
  // A new last row holding fields.
  void AppendRow(const Fields& fields);
  // The same, taking the texts over (large tables are built without copies).
  void AppendRow(Fields&& fields);
  // Removes a row; the rows below move up. Throws outside the table.
  void DeleteRow(int row);
  // Moves data rows into the order given: order[i] is the old row index of
  // the row that goes to data row FixedRows() + i. Used by the sorts.
  void PermuteDataRows(const std::vector<int>& order);

  // Every data cell emptied and one blank data row left; row 0 and the
  // column definitions stay.
  void ClearData();
  // Exactly one data row whose cell in column 1 is empty.
  bool IsEmptyTable() const;

  // --- texts by number ---------------------------------------------------
  // A large table holds each distinct text once, in a pool that copies of
  // the table share; its cells are numbers into it. Builders of large tables
  // work with the numbers, so that a text is neither copied nor compared
  // again for every row.
  CellId Intern(std::string_view text);
  // out[i] = Intern(texts[i]) for n texts, faster for many texts in a large
  // pool.
  void InternAll(const std::string_view* texts, std::size_t n, CellId* out);
  // The number of a cell; 0 (the empty text) outside the table.
  CellId IdAt(int col, int row) const;
  // The text of a number of this table. Throws std::out_of_range for a
  // number the pool does not hold.
  const std::string& TextOf(CellId id) const;
  // The number of distinct texts the pool holds (ids run below it).
  std::size_t PoolSize() const;
  // Throws std::out_of_range outside the table or for a number the pool does
  // not hold.
  void SetId(int col, int row, CellId id);
  // A new last row of numbers of this table; missing cells are empty, extra
  // ones dropped.
  void AppendIds(const CellId* ids, std::size_t n);
  void ReserveRows(int rows);
  // Room in the pool for this many distinct texts in all.
  void ReserveTexts(std::size_t texts);
  // Moves this table's texts into other's pool, so that numbers pass between
  // the two tables unchanged.
  void ShareTextsOf(const GridTable& other);
  bool SharesTextsWith(const GridTable& other) const { return pool_ == other.pool_; }

  // --- column definitions ---------------------------------------------
  std::vector<TGridColumn>& GridColumns() { return columns_; }
  const std::vector<TGridColumn>& GridColumns() const { return columns_; }
  TGridColumn& Column(int col);
  const TGridColumn& Column(int col) const;
  // A new column at the right with a default definition.
  TGridColumn& AddColumn();
  // Removes a column and its definition.
  void DeleteColumn(int col);
  // A definition with the grid's colour and font, as new columns get.
  TGridColumn DefaultColumn() const;

  // --- look -----------------------------------------------------------
  Color color = clWindow;
  GridFont font;
  TGridStyle gridStyle = TGridStyle::gsNormal;
  Color stripeColor = clWindow;

  // Background of a data cell: stripes in the striped style, else the
  // column's colour.
  Color CellColor(int col, int row) const;
  bool IsFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }
  // The text a cell is drawn with: the column caption for an empty cell of
  // row 0, the display mask applied to data cells.
  std::string DisplayText(int col, int row) const;

 private:
  std::size_t Width() const { return columns_.size(); }
  CellId* RowIds(int row) { return cells_.data() + static_cast<std::size_t>(row) * Width(); }
  const CellId* RowIds(int row) const { return cells_.data() + static_cast<std::size_t>(row) * Width(); }
  // The cells laid out again for another number of columns.
  void Restride(std::size_t cols);

  std::shared_ptr<TextPool> pool_;
  LargeVector<CellId> cells_;  // row by row, Width() numbers a row
  int rowCount_ = 0;
  std::vector<TGridColumn> columns_;
  int fixedRows_ = 1;
  int fixedCols_ = 0;
};

}  // namespace morivo::grid
