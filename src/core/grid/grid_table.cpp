#include "core/grid/grid_table.h"

#include <algorithm>
#include <stdexcept>

#include "core/grid/cell_format.h"

namespace morivo::grid {
namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

void TGridColumn::SetCaption(std::string_view caption) {
  caption_ = caption.empty() ? std::string(" ") : std::string(caption);
}

GridTable::GridTable() : GridTable(4, 2) {}

GridTable::GridTable(int colCount, int rowCount) {
  SetColCount(colCount);
  SetRowCount(rowCount);
}

void GridTable::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  rows_.resize(static_cast<std::size_t>(rows), Row(columns_.size()));
  if (fixedRows_ >= rows) fixedRows_ = rows - 1;
}

void GridTable::SetColCount(int cols) {
  cols = std::max(cols, 1);
  const auto n = static_cast<std::size_t>(cols);
  if (n < columns_.size()) {
    columns_.resize(n);
  } else {
    while (columns_.size() < n) columns_.push_back(DefaultColumn());
  }
  for (Row& r : rows_) r.resize(n);
  if (fixedCols_ >= cols) fixedCols_ = cols - 1;
}

void GridTable::SetFixedRows(int n) {
  if (n < 0 || n >= RowCount()) throw std::out_of_range("fixed rows must be less than the row count");
  fixedRows_ = n;
}

void GridTable::SetFixedCols(int n) {
  if (n < 0 || n >= ColCount())
    throw std::out_of_range("fixed columns must be less than the column count");
  fixedCols_ = n;
}

const std::string& GridTable::Cells(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return EmptyText();
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void GridTable::SetCells(int col, int row, std::string text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
    throw std::out_of_range("cell outside the grid");
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = std::move(text);
}

const Row& GridTable::Rows(int row) const {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("row outside the grid");
  return rows_[static_cast<std::size_t>(row)];
}

void GridTable::SetRow(int row, const Fields& fields) {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("row outside the grid");
  Row& r = rows_[static_cast<std::size_t>(row)];
  for (std::size_t c = 0; c < r.size(); ++c) r[c] = c < fields.size() ? fields[c] : std::string();
}

void GridTable::AppendRow(const Fields& fields) {
  rows_.emplace_back(columns_.size());
  SetRow(RowCount() - 1, fields);
}

void GridTable::AppendRow(Fields&& fields) {
  // Exactly as many cells as columns: a record split field by field has
  // room to spare, and a million rows would carry it all.
  if (fields.capacity() < columns_.size()) fields.reserve(columns_.size());
  fields.resize(columns_.size());
  if (fields.capacity() != fields.size()) fields.shrink_to_fit();
  rows_.push_back(std::move(fields));
}

void GridTable::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("row outside the grid");
  rows_.erase(rows_.begin() + row);
  if (rows_.empty()) rows_.emplace_back(columns_.size());
  if (fixedRows_ >= RowCount()) fixedRows_ = RowCount() - 1;
}

void GridTable::PermuteDataRows(const std::vector<int>& order) {
  const auto first = static_cast<std::size_t>(fixedRows_);
  if (order.size() != rows_.size() - first) throw std::invalid_argument("order must name every data row");
  std::vector<Row> moved;
  moved.reserve(order.size());
  for (int old : order) moved.push_back(std::move(rows_.at(static_cast<std::size_t>(old))));
  std::move(moved.begin(), moved.end(), rows_.begin() + static_cast<std::ptrdiff_t>(first));
}

void GridTable::ClearData() {
  rows_.resize(static_cast<std::size_t>(fixedRows_) + 1);
  for (std::size_t r = static_cast<std::size_t>(fixedRows_); r < rows_.size(); ++r)
    rows_[r].assign(columns_.size(), std::string());
}

bool GridTable::IsEmptyTable() const { return DataRowCount() == 1 && Cells(1, fixedRows_).empty(); }

TGridColumn& GridTable::Column(int col) { return columns_.at(static_cast<std::size_t>(col)); }
const TGridColumn& GridTable::Column(int col) const {
  return columns_.at(static_cast<std::size_t>(col));
}

TGridColumn& GridTable::AddColumn() {
  SetColCount(ColCount() + 1);
  return columns_.back();
}

void GridTable::DeleteColumn(int col) {
  if (col < 0 || col >= ColCount() || ColCount() == 1) throw std::out_of_range("column outside the grid");
  columns_.erase(columns_.begin() + col);
  for (Row& r : rows_) r.erase(r.begin() + col);
  if (fixedCols_ >= ColCount()) fixedCols_ = ColCount() - 1;
}

TGridColumn GridTable::DefaultColumn() const {
  TGridColumn c;
  c.color = color;
  c.font = font;
  c.fixCellFont = font;
  return c;
}

Color GridTable::CellColor(int col, int row) const {
  if (gridStyle == TGridStyle::gsStriped) return row % 2 == 0 ? stripeColor : color;
  if (col < 0 || col >= ColCount()) return color;
  return Column(col).color;
}

std::string GridTable::DisplayText(int col, int row) const {
  if (col < 0 || col >= ColCount()) return {};
  const std::string& text = Cells(col, row);
  if (IsFixedCell(col, row)) return (row == 0 && text.empty()) ? Column(col).Caption() : text;
  return FormatCellText(text, Column(col).displayMask);
}

}  // namespace morivo::grid
