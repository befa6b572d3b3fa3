#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "app/controls/fonts.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "core/grid/grid_table.h"
#include "support/whole_rows.h"

namespace morivo {
namespace {

using grid::GridTable;

GridTable Offices() {
  GridTable t(3, 1);
  t.SetRow(0, {"番号", "事業所名", "件数"});
  t.AppendRow({"0002", "A&B商事", "1234567"});
  t.AppendRow({"0001", "ケア南", "1.2.3"});
  t.SetFixedRows(1);
  t.Column(2).displayMask = "#,#";
  t.Column(2).alignment = grid::Alignment::Right;
  t.Column(1).color = 0xCAFFFF;
  return t;
}

TEST(StringGridEx, ModelPassesTheTesterThroughEveryKindOfChange) {
  TStringGridEx grid;
  QAbstractItemModelTester tester(grid.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  grid.SetTable(Offices());
  EXPECT_EQ(grid.Model()->rowCount(), 2);  // row 0 is the header
  EXPECT_EQ(grid.Model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), ToQString("事業所名"));
  grid.SetCells(1, 2, "ケア北");
  SortGridByCol(grid, 0);
  EXPECT_EQ(grid.Cells(0, 1), "0001");
  EXPECT_EQ(grid.Cells(1, 1), "ケア北");
  grid.SetFixedCols(1);
  grid.SetRowCount(5);
  grid.EditTable([](GridTable& t) { t.SetColCount(6); });
  grid.SetRowCount(1);  // no data row: row 0 stops being a caption row
  EXPECT_EQ(grid.Model()->rowCount(), 1);
  EXPECT_TRUE(grid.horizontalHeader()->isHidden());
}

TEST(StringGridEx, CellsShowAsTheirColumnsSay) {
  TStringGridEx grid;
  grid.SetTable(Offices());
  auto text = [&](int col, int row) {
    return grid.Model()->index(grid.Model()->ViewRow(row), col).data(Qt::DisplayRole).toString();
  };
  EXPECT_EQ(text(2, 1), QStringLiteral("1,234,567"));
  EXPECT_EQ(text(2, 2), QStringLiteral("1.2.3"));  // not a number: shown as it stands
  EXPECT_EQ(text(1, 1), ToQString("A&B商事"));
  EXPECT_EQ(grid.Model()->index(0, 2).data(Qt::EditRole).toString(), QStringLiteral("1234567"));
}

// Paints one cell through the grid's own delegate.
QImage PaintCell(TStringGridEx& grid, int col, int row, bool selected) {
  QImage img(160, 20, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  QStyleOptionViewItem option;
  option.rect = img.rect();
  option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
  grid.itemDelegate()->paint(&p, option, grid.Model()->index(grid.Model()->ViewRow(row), col));
  return img;
}

TEST(StringGridEx, DrawsAmpersandsAndKeepsColumnColourWhenSelected) {
  TStringGridEx grid;
  grid.SetTable(Offices());
  const QImage drawn = PaintCell(grid, 1, 1, true);
  EXPECT_EQ(drawn.pixelColor(150, 10), QColor(0xCA, 0xFF, 0xFF));  // no highlight colour

  auto reference = [&](int flags) {
    QImage img(160, 20, QImage::Format_RGB32);
    img.fill(QColor(0xCA, 0xFF, 0xFF));
    QPainter p(&img);
    p.setFont(ToQFont(grid.Table().Column(1).font));
    p.setPen(Qt::black);
    p.drawText(img.rect().adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | flags, ToQString("A&B商事"));
    return img;
  };
  EXPECT_EQ(drawn, reference(Qt::TextSingleLine));
  EXPECT_NE(drawn, reference(Qt::TextSingleLine | Qt::TextShowMnemonic));
}

TEST(StringGridEx, EnterEditsAndMovesOnIntegerColumnsStoreIntegers) {
  TStringGridEx grid;
  GridTable t = Offices();
  t.Column(2).dataType = grid::TInputDataType::dtInteger;
  t.Column(0).canEdit = false;
  grid.SetTable(t);
  grid.SetEditing(true);
  grid.resize(400, 200);
  grid.show();
  QApplication::setActiveWindow(&grid);
  grid.setFocus();

  grid.SetCurrentCell(0, 1);
  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.CurrentRow(), 2);
  QTest::keyClick(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.CurrentRow(), 1);
  QTest::keyClick(&grid, Qt::Key_Return);  // column 0 may not be edited
  EXPECT_EQ(grid.findChild<QLineEdit*>(), nullptr);

  grid.SetCurrentCell(2, 1);
  QTest::keyClick(&grid, Qt::Key_Return);
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("0x07"));  // "x" is refused
  EXPECT_EQ(editor->text(), QStringLiteral("007"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(grid.Cells(2, 1), "7");

  grid.SetCurrentCell(2, 2);
  QTest::keyClick(&grid, Qt::Key_Return);
  editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("1.5"));
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(grid.Cells(2, 2), "1.2.3");  // not an integer: the cell keeps its text
}

// A column is never narrower than its longest caption or cell as shown, in
// its own font: dates and numbers are not clipped in the fonts drawn here.
TEST(StringGridEx, ColumnsWidenToTheirLongestText) {
  TStringGridEx grid;
  GridTable t = Offices();
  t.AppendRow({"000123", "ケア", "2"});
  grid.SetTable(t);
  grid.SetColWidths({20, 400, 10});
  // The text, its inset on both sides (wider in a fixed cell) and the grid line.
  auto needs = [&](int col, const QString& text, bool fixed) {
    const grid::TGridColumn& def = grid.Table().Column(col);
    return QFontMetrics(ToQFont(fixed ? def.fixCellFont : def.font)).horizontalAdvance(text) +
           (fixed ? 6 : 4) + 1;
  };
  EXPECT_GE(grid.columnWidth(0), needs(0, QStringLiteral("000123"), false));
  EXPECT_GE(grid.columnWidth(0), needs(0, ToQString("番号"), true));
  EXPECT_EQ(grid.columnWidth(1), 400);  // wide enough as designed
  EXPECT_GE(grid.columnWidth(2), needs(2, QStringLiteral("1,234,567"), false));  // as displayed
  // A longer cell widens its column; a hidden column stays hidden.
  grid.SetCells(1, 1, std::string(80, 'W'));
  EXPECT_GE(grid.columnWidth(1), needs(1, QString(80, QLatin1Char('W')), false));
  grid.SetColWidth(2, -1);
  grid.SetTable(Offices());
  EXPECT_TRUE(grid.isColumnHidden(2));
  // Fitted again on a new table: back to the designed width.
  EXPECT_EQ(grid.columnWidth(1), 400);
  // The cells of a fixed № column are drawn as fixed cells: six digits whole.
  t.SetFixedCols(1);
  grid.SetTable(t);
  EXPECT_GE(grid.columnWidth(0), needs(0, QStringLiteral("000123"), true));
}

// A running № reaches its longest numbers only at the foot of the grid,
// after thousands of shorter ones: the column still takes the width of the
// longest, fixed (drawn raised, wider inset) or not.
TEST(StringGridEx, ARunningNumberColumnFitsItsLastNumbers) {
  for (const int fixedCols : {0, 1}) {
    SCOPED_TRACE(fixedCols);
    GridTable t(2, 1);
    t.SetRow(0, {"№", "名前"});
    constexpr int kRows = 40779;
    t.SetRowCount(kRows + 1);
    for (int r = 1; r <= kRows; ++r) t.SetCells(0, r, std::to_string(r));
    t.SetFixedRows(1);
    t.SetFixedCols(fixedCols);
    TStringGridEx grid;
    grid.SetTable(std::move(t));
    grid.SetColWidths({35, 100});
    const grid::TGridColumn& def = grid.Table().Column(0);
    const QFontMetrics fm(ToQFont(fixedCols ? def.fixCellFont : def.font));
    const int inset = fixedCols ? 3 : 2;
    EXPECT_GE(grid.columnWidth(0), fm.horizontalAdvance(QStringLiteral("40779")) + 2 * inset + 1);
  }
}

// A grid of numbered rows under a caption row.
GridTable Numbered(int rows) {
  GridTable t(2, 1);
  t.SetRow(0, {"番号", "名前"});
  t.SetRowCount(rows + 1);
  for (int r = 1; r < t.RowCount(); ++r) t.SetCells(0, r, std::to_string(r));
  t.SetFixedRows(1);
  return t;
}

// Makes a shown grid's rows area `rows` whole rows and `rest` pixels high.
void SetRowsArea(TStringGridEx& grid, int rows, int rest) {
  const int around = grid.height() - grid.viewport()->height();
  grid.resize(grid.width(), around + rows * grid.rowHeight(0) + rest);
  QApplication::processEvents();
  ASSERT_EQ(grid.viewport()->height(), rows * grid.rowHeight(0) + rest);
}

// However the user or a screen moves through the rows, at a height that
// leaves part of a row over, the first row shown stands whole at the top
// and the current row shows whole; at the end of the rows the last one shows
// whole with the part of a row left empty below it.
TEST(StringGridEx, ShowsWholeRowsAtAnyHeight) {
  TStringGridEx grid;
  grid.SetTable(Numbered(1000));
  grid.resize(300, 200);
  grid.show();
  QApplication::setActiveWindow(&grid);
  grid.setFocus();
  auto last = [&] { return grid.Model()->rowCount() - 1; };
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(&grid, k, m); };
  struct Walk {
    const char* what;
    std::function<void()> act;
    bool atEnd;
    bool leavesCurrent = false;  // scrolled without moving the current cell
  };
  const Walk walks[] = {
      {"the last row made current", [&] { grid.SetCurrentCell(0, grid.RowCount() - 1); }, true},
      {"Ctrl+End", [&] { key(Qt::Key_End, Qt::ControlModifier); }, true},
      {"Ctrl+End, then Up",
       [&] {
         key(Qt::Key_End, Qt::ControlModifier);
         key(Qt::Key_Up);
       },
       true},
      {"Page Down from the middle",
       [&] {
         grid.SetCurrentCell(0, 500);
         key(Qt::Key_PageDown);
       },
       false},
      {"the scroll bar dragged to its end",
       [&] { grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum()); }, true, true},
      {"scrolled to the bottom", [&] { grid.scrollToBottom(); }, true, true},
      {"a row appended and made current",
       [&] {
         grid.EditTable([](GridTable& t) { t.AppendRow({"1001", ""}); });
         grid.SetCurrentCell(0, grid.RowCount() - 1);
       },
       true},
      {"reordered at the end, then the focus back",
       [&] {
         key(Qt::Key_End, Qt::ControlModifier);
         SortGridByCol(grid, 1);  // no current cell after a new table
         grid.clearFocus();
         grid.setFocus(Qt::TabFocusReason);
         ASSERT_TRUE(grid.currentIndex().isValid());
       },
       true},
      {"made lower at the last row",
       [&] {
         key(Qt::Key_End, Qt::ControlModifier);
         grid.resize(300, grid.height() - 47);
       },
       true},
      {"made higher at the last row",
       [&] {
         key(Qt::Key_End, Qt::ControlModifier);
         grid.resize(300, grid.height() + 33);
       },
       true},
  };
  for (const int rest : {0, 1, 4, 10, 19}) {
    for (const Walk& walk : walks) {
      SCOPED_TRACE(std::string(walk.what) + ", " + std::to_string(rest) + " px over whole rows");
      grid.SetTable(Numbered(1000));
      SetRowsArea(grid, 9, rest);
      grid.SetCurrentCell(0, 1);
      walk.act();
      QApplication::processEvents();
      EXPECT_TRUE(walk.leavesCurrent ? test::FirstRowShowsWhole(grid) : test::ShowsWholeRows(grid));
      if (walk.atEnd) {
        EXPECT_TRUE(test::RowShowsWhole(grid, last()));
      }
    }
  }
}

// Sideways the same: at the right end of a wide table the first column
// shown starts at the grid's left edge (not cut to "険者№"), and the last
// column shows whole; a last column wider than the grid keeps its right end.
TEST(StringGridEx, ShowsWholeColumnsAtTheRightEnd) {
  TStringGridEx grid;
  grid.resize(300, 200);
  grid.show();
  for (const int width : {0, 7, 23, 41}) {
    SCOPED_TRACE(width);
    GridTable t(12, 1);
    t.SetRow(0, {"保険者№", "＊", "サービス種類", "事業所番号", "事業所名", "読込ファイル名", "介護度", "a", "b", "c",
                 "d", width == 0 ? std::string(60, 'W') : std::string("e")});
    t.SetRowCount(5);
    t.SetFixedRows(1);
    grid.SetTable(t);
    grid.resize(300 + width, 200);
    QApplication::processEvents();
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    const int last = grid.Model()->columnCount() - 1;
    const int right = grid.columnViewportPosition(last) + grid.columnWidth(last);
    if (width == 0) {
      ASSERT_GT(grid.columnWidth(last), grid.viewport()->width());
      EXPECT_EQ(right, grid.viewport()->width()) << "the wide last column's end stays in view";
      continue;
    }
    const int first = grid.columnAt(0);
    EXPECT_EQ(grid.columnViewportPosition(first), 0) << "column " << first;
    EXPECT_LE(right, grid.viewport()->width());
  }
}

// A million rows (four times the largest office's cumulative store) scroll
// to their end without an item per cell, and the end shows whole rows.
TEST(StringGridEx, AMillionRowsScrollWithoutAnItemPerCell) {
  TStringGridEx grid;
  grid.SetTable(Numbered(1000000));
  grid.resize(300, 400);
  grid.show();
  grid.scrollToBottom();
  QApplication::processEvents();
  const int lastRow = grid.Model()->rowCount() - 1;
  EXPECT_TRUE(test::FirstRowShowsWhole(grid));
  EXPECT_TRUE(test::RowShowsWhole(grid, lastRow));
}

}  // namespace
}  // namespace morivo
