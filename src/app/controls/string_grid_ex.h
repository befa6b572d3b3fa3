#pragma once
// TStringGridEx: the grid every screen shows its tables in. It owns a
// grid::GridTable (row 0 the caption row, column definitions) and shows it
// through a model over that table, never one item per cell, so tables of a
// million rows stay responsive.
//
// Cells are addressed as in the table, Cells(col, row), row 0 the caption
// row. Change many cells at once with EditTable or SetTable (one model
// reset); single cells with SetCells.
//
// The grid scrolls by whole rows and its first visible row always stands
// whole under the caption row, whatever the grid's height: scrolled to its
// end, the last row shows whole too, with the part of a row left over below
// it. A resize that would cut the current row scrolls it back into view,
// and a grid that gets the focus without a current cell takes the first row
// it shows, not a row scrolled out of sight.
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/grid/grid_table.h"

namespace morivo {

// The model: data row r of the view is table row r + 1 when the table has a
// fixed caption row (shown as the horizontal header), else table row r.
class TStringGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TStringGridModel(grid::GridTable* table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // The table row shown at a view row, and back.
  int TableRow(int viewRow) const { return viewRow + HeaderRows(); }
  int ViewRow(int tableRow) const { return tableRow - HeaderRows(); }
  int HeaderRows() const { return table_->FixedRows() > 0 ? 1 : 0; }

  bool editing = false;  // in-place editing allowed

  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void CellChanged(int col, int tableRow);

 private:
  bool Valid(const QModelIndex& index) const;
  grid::GridTable* table_;
};

class TStringGridEx : public QTableView {
  Q_OBJECT
 public:
  explicit TStringGridEx(QWidget* parent = nullptr);
  ~TStringGridEx() override;

  const grid::GridTable& Table() const { return table_; }
  // Replaces the whole table.
  void SetTable(grid::GridTable table);
  // Changes the table in place; the view is refreshed once afterwards.
  void EditTable(const std::function<void(grid::GridTable&)>& change);

  const std::string& Cells(int col, int row) const { return table_.Cells(col, row); }
  void SetCells(int col, int row, std::string text);
  int RowCount() const { return table_.RowCount(); }
  int ColCount() const { return table_.ColCount(); }
  void SetRowCount(int rows);
  void SetColCount(int cols);
  void SetFixedRows(int n);
  void SetFixedCols(int n);

  // Column widths in pixels; -1 hides the column. A column is never
  // narrower than its longest text (caption or cell, as displayed, in its
  // font), so the fonts drawn here never clip a date or a number.
  void SetColWidths(std::initializer_list<int> widths);
  void SetColWidth(int col, int width);
  // The width a column needs for its longest text, in pixels.
  int ContentWidth(int col) const;
  // Whole rows are selected instead of single cells.
  void SetRowSelect(bool on);
  // Allows the in-place editor on columns whose definition allows it.
  void SetEditing(bool on);

  // The table row of the current cell (-1 when none) and selecting one.
  int CurrentRow() const;
  int CurrentCol() const;
  void SetCurrentCell(int col, int row);

  // Called after a cell is drawn, as a screen draws its own selection.
  std::function<void(QPainter& painter, int col, int row, const QRect& rect, bool selected)>
      OnDrawCell;

  TStringGridModel* Model() const { return model_; }

  // Lays the rows out first, so a row just added can be scrolled to.
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void ApplyLook();
  // Puts the top of the row the scroll bar stands at on the grid's top edge,
  // and the left of the column its bar stands at on the left edge.
  void AlignFirstRowAndColumn();
  // Whether a view row shows from its top to its foot inside the grid.
  bool RowShowsWhole(int viewRow) const;
  // Widens the columns to their content (after the table changed).
  void FitColumns();
  void FitColumn(int col);
  std::vector<int> designedWidths_;  // as set; 0 not set yet
  grid::GridTable table_;
  TStringGridModel* model_;
};

// Orders the grid's data rows by the text of one column, stable (see
// grid::SortGridByCol); the view is refreshed once.
void SortGridByCol(TStringGridEx& view, int col);

}  // namespace morivo
