#include "app/controls/string_grid_ex.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <array>

#include "app/controls/fonts.h"
#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "core/grid/cell_format.h"
#include "core/grid/grid_sort.h"

namespace morivo {
namespace {

constexpr int kDefaultRowHeight = 20;

int TextFlags(grid::Alignment a, bool wordwrap) {
  int flags = Qt::AlignTop;
  switch (a) {
    case grid::Alignment::Left: flags |= Qt::AlignLeft; break;
    case grid::Alignment::Right: flags |= Qt::AlignRight; break;
    case grid::Alignment::Center: flags |= Qt::AlignHCenter; break;
  }
  // No Qt::TextShowMnemonic: "A&B商事" is drawn as it stands.
  return flags | (wordwrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

// The gap between a cell's border and its text: fixed cells (the caption
// row, a fixed column) are drawn raised, with a wider gap.
int CellInset(bool fixed) { return fixed ? 3 : 2; }

// Draws one cell the grid's way: its colour whether selected or not, the
// text inset from the border, at the top, aligned by its column.
void DrawCell(QPainter& p, const grid::GridTable& t, int col, int row, const QRect& rect) {
  const bool fixed = t.IsFixedCell(col, row);
  const grid::TGridColumn& def = t.Column(col);
  p.fillRect(rect, fixed ? QApplication::palette().button().color() : ToQColor(t.CellColor(col, row)));
  const grid::GridFont& font = fixed ? def.fixCellFont : def.font;
  p.setFont(ToQFont(font));
  p.setPen(ToQColor(font.color));
  const int inset = CellInset(fixed);
  const QRect textRect = rect.adjusted(inset, inset, -inset, -inset);
  p.save();
  p.setClipRect(rect);
  p.drawText(textRect, TextFlags(def.alignment, def.wordwrap), ToQString(t.DisplayText(col, row)));
  p.restore();
}

class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(TStringGridEx* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const grid::GridTable& t = grid_->Table();
    const int row = grid_->Model()->TableRow(index.row());
    DrawCell(*p, t, index.column(), row, option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    if (grid_->currentIndex() == index && grid_->hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.rect = option.rect.adjusted(1, 1, -1, -1);
      focus.state = QStyle::State_KeyboardFocusChange;
      focus.backgroundColor = ToQColor(t.CellColor(index.column(), row));
      grid_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, grid_);
    }
    if (grid_->OnDrawCell) grid_->OnDrawCell(*p, index.column(), row, option.rect, selected);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const grid::TGridColumn& def = grid_->Table().Column(index.column());
    QWidget* editor;
    if (def.multiLine) {
      auto* e = new QPlainTextEdit(parent);
      e->setWordWrapMode(def.wordwrap ? QTextOption::WordWrap : QTextOption::NoWrap);
      editor = e;
    } else {
      auto* e = new QLineEdit(parent);
      e->setFrame(false);
      if (def.dataType == grid::TInputDataType::dtInteger) {
        // Refuses every character an integer column does not take.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
          QString kept;
          for (QChar c : text)
            if (grid::IntegerColumnAcceptsChar(c.unicode())) kept += c;
          if (kept != text) {
            QApplication::beep();
            e->setText(kept);
          }
        });
      }
      editor = e;
    }
    editor->setFont(ToQFont(def.font));
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, ToQColor(grid_->Table().CellColor(index.column(), grid_->Model()->TableRow(index.row()))));
    editor->setPalette(pal);
    editor->installEventFilter(const_cast<CellDelegate*>(this));
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) {
      e->setPlainText(text);
      e->moveCursor(QTextCursor::End);
    } else if (auto* l = qobject_cast<QLineEdit*>(editor)) {
      l->setText(text);
    }
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    QString text;
    if (auto* e = qobject_cast<QPlainTextEdit*>(editor)) text = e->toPlainText();
    else if (auto* l = qobject_cast<QLineEdit*>(editor)) text = l->text();
    model->setData(index, text, Qt::EditRole);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (qobject_cast<QPlainTextEdit*>(editor)) {
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
          Q_EMIT commitData(editor);
          Q_EMIT closeEditor(editor, NoHint);
          return true;
        }
        return false;  // Enter adds a line; arrows stay in the editor
      }
      if (enter) {  // Enter moves on to the next cell
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, EditNextItem);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  TStringGridEx* grid_;
};

// Row 0 drawn as the grid draws its caption row.
class CaptionHeader : public QHeaderView {
 public:
  CaptionHeader(TStringGridEx* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), kDefaultRowHeight}; }

 protected:
  void paintSection(QPainter* p, const QRect& rect, int section) const override {
    const grid::GridTable& t = grid_->Table();
    if (section < 0 || section >= t.ColCount()) return;
    DrawCell(*p, t, section, 0, rect);
    p->setPen(palette().mid().color());
    p->drawLine(rect.topRight(), rect.bottomRight());
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
  }

 private:
  TStringGridEx* grid_;
};

}  // namespace

// --- model ------------------------------------------------------------------

TStringGridModel::TStringGridModel(grid::GridTable* table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {}

bool TStringGridModel::Valid(const QModelIndex& index) const {
  return index.isValid() && index.model() == this && index.row() < rowCount() &&
         index.column() < columnCount();
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_->RowCount() - HeaderRows();
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : table_->ColCount();
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
  if (!Valid(index)) return {};
  const int col = index.column(), row = TableRow(index.row());
  const grid::TGridColumn& def = table_->Column(col);
  const bool fixed = table_->IsFixedCell(col, row);
  switch (role) {
    case Qt::DisplayRole: return ToQString(table_->DisplayText(col, row));
    case Qt::EditRole: return ToQString(table_->Cells(col, row));
    case Qt::BackgroundRole:
      return fixed ? QApplication::palette().button().color() : ToQColor(table_->CellColor(col, row));
    case Qt::FontRole: return ToQFont(fixed ? def.fixCellFont : def.font);
    case Qt::ForegroundRole: return ToQColor((fixed ? def.fixCellFont : def.font).color);
    case Qt::TextAlignmentRole: return TextFlags(def.alignment, false);
    default: return {};
  }
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= table_->ColCount()) return {};
  if (role == Qt::DisplayRole) return HeaderRows() ? ToQString(table_->DisplayText(section, 0)) : QVariant();
  if (role == Qt::TextAlignmentRole) return TextFlags(table_->Column(section).alignment, false);
  if (role == Qt::FontRole) return ToQFont(table_->Column(section).fixCellFont);
  return {};
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
  if (!Valid(index)) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int col = index.column(), row = TableRow(index.row());
  if (editing && !table_->IsFixedCell(col, row) && table_->Column(col).canEdit) f |= Qt::ItemIsEditable;
  return f;
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  const int col = index.column(), row = TableRow(index.row());
  auto text = FromQString(value.toString());
  if (!text) {
    ShowMessage(nullptr, "使えない文字が含まれています。");
    return false;
  }
  if (table_->Column(col).dataType == grid::TInputDataType::dtInteger) {
    auto stored = grid::IntegerEditText(*text);
    if (!stored) return false;  // not an integer: the cell keeps its text
    text = std::move(stored);
  }
  table_->SetCells(col, row, std::move(*text));
  Q_EMIT dataChanged(index, index);
  return true;
}

void TStringGridModel::CellChanged(int col, int tableRow) {
  if (tableRow < HeaderRows()) {
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    return;
  }
  const QModelIndex i = index(ViewRow(tableRow), col);
  Q_EMIT dataChanged(i, i);
}

// --- view -------------------------------------------------------------------

TStringGridEx::TStringGridEx(QWidget* parent)
    : QTableView(parent), model_(new TStringGridModel(&table_, this)) {
  setHorizontalHeader(new CaptionHeader(this));
  setModel(model_);
  setItemDelegate(new CellDelegate(this));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setDefaultSectionSize(64);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setFixedHeight(kDefaultRowHeight);
  setWordWrap(false);
  // By whole rows and columns, whatever the style prefers.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  ApplyLook();
}

TStringGridEx::~TStringGridEx() = default;

void TStringGridEx::ApplyLook() {
  horizontalHeader()->setVisible(table_.FixedRows() > 0);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, ToQColor(table_.color));
  setPalette(pal);
}

void TStringGridEx::SetTable(grid::GridTable table) {
  model_->BeginReset();
  table_ = std::move(table);
  model_->EndReset();
  ApplyLook();
  FitColumns();
}

void TStringGridEx::EditTable(const std::function<void(grid::GridTable&)>& change) {
  model_->BeginReset();
  change(table_);
  model_->EndReset();
  ApplyLook();
  FitColumns();
}

void TStringGridEx::SetCells(int col, int row, std::string text) {
  table_.SetCells(col, row, std::move(text));
  model_->CellChanged(col, row);
  if (col >= 0 && col < table_.ColCount() && !isColumnHidden(col)) {
    const int need = ContentWidth(col);
    if (need > columnWidth(col)) setColumnWidth(col, need);
  }
}

int TStringGridEx::ContentWidth(int col) const {
  if (col < 0 || col >= table_.ColCount()) return 0;
  const grid::TGridColumn& def = table_.Column(col);
  // The longest texts by bytes are the widest in any face the grids use,
  // give or take a glyph; so only those are measured, and a grid of a
  // million rows is fitted by two passes over the cells' lengths. Each of
  // the three longest lengths gets its own share of measured cells: a
  // running № reaches its longest numbers only at the end of the grid, and
  // the shorter ones before them must not use up the share (40772 shown as
  // "4077" once 100 to 131 had been measured).
  std::size_t longest = 0;
  for (int row = table_.FixedRows(); row < table_.RowCount(); ++row)
    longest = std::max(longest, table_.Cells(col, row).size());
  constexpr int kMeasured = 32;  // per length
  constexpr std::size_t kLengths = 3;
  const std::size_t from = longest >= kLengths ? longest - (kLengths - 1) : 1;
  // The cells of a fixed column (a № column) are drawn as fixed cells.
  const bool fixedCol = col < table_.FixedCols();
  const QFontMetrics cellMetrics(ToQFont(fixedCol ? def.fixCellFont : def.font));
  int width = 0;
  std::array<int, kLengths> measured{};
  for (int row = table_.FixedRows(); row < table_.RowCount(); ++row) {
    const std::size_t length = table_.Cells(col, row).size();
    if (length < from) continue;
    int& count = measured[longest - length];
    if (count == kMeasured) continue;
    width = std::max(width, cellMetrics.horizontalAdvance(ToQString(table_.DisplayText(col, row))));
    ++count;
    if (std::all_of(measured.begin(), measured.end(), [](int n) { return n == kMeasured; })) break;
  }
  width += 2 * CellInset(fixedCol);
  if (table_.FixedRows() > 0) {
    const QFontMetrics captionMetrics(ToQFont(def.fixCellFont));
    const int caption =
        captionMetrics.horizontalAdvance(ToQString(table_.DisplayText(col, 0))) + 2 * CellInset(true);
    width = std::max(width, caption);
  }
  return width + 1;  // the grid line
}

void TStringGridEx::FitColumn(int col) {
  if (isColumnHidden(col)) return;
  const bool designed = col < static_cast<int>(designedWidths_.size()) && designedWidths_[col] > 0;
  const int base = designed ? designedWidths_[col] : horizontalHeader()->defaultSectionSize();
  setColumnWidth(col, std::max(base, ContentWidth(col)));
}

void TStringGridEx::FitColumns() {
  for (int col = 0; col < table_.ColCount(); ++col) FitColumn(col);
}

void TStringGridEx::SetRowCount(int rows) {
  EditTable([rows](grid::GridTable& t) { t.SetRowCount(rows); });
}
void TStringGridEx::SetColCount(int cols) {
  EditTable([cols](grid::GridTable& t) { t.SetColCount(cols); });
}
void TStringGridEx::SetFixedRows(int n) {
  EditTable([n](grid::GridTable& t) { t.SetFixedRows(n); });
}
void TStringGridEx::SetFixedCols(int n) {
  EditTable([n](grid::GridTable& t) { t.SetFixedCols(n); });
}

void TStringGridEx::SetColWidths(std::initializer_list<int> widths) {
  int col = 0;
  for (int w : widths) SetColWidth(col++, w);
}

void TStringGridEx::SetColWidth(int col, int width) {
  if (col < 0) return;
  if (col >= static_cast<int>(designedWidths_.size())) designedWidths_.resize(col + 1, 0);
  if (width < 0) {
    setColumnHidden(col, true);
    return;
  }
  designedWidths_[col] = width;
  setColumnHidden(col, false);
  setColumnWidth(col, width);
  FitColumn(col);
}

void TStringGridEx::SetRowSelect(bool on) {
  setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TStringGridEx::SetEditing(bool on) {
  model_->editing = on;
  setEditTriggers(on ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed)
                     : QAbstractItemView::NoEditTriggers);
}

int TStringGridEx::CurrentRow() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? model_->TableRow(i.row()) : -1;
}

int TStringGridEx::CurrentCol() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.column() : -1;
}

void TStringGridEx::SetCurrentCell(int col, int row) {
  setCurrentIndex(model_->index(model_->ViewRow(row), col));
}

void TStringGridEx::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && state() != EditingState) {
    const QModelIndex i = currentIndex();
    if (i.isValid() && (model_->flags(i) & Qt::ItemIsEditable)) {
      edit(i);
      return;
    }
    event->ignore();  // the screen moves the focus on
    return;
  }
  QTableView::keyPressEvent(event);
}

// --- whole rows -------------------------------------------------------------

// Scrolling by rows, the table view shows the row its scroll bar stands at
// on top, except at the bar's end: there it puts the foot of the last row on
// the grid's foot, which cuts the top row by whatever the grid's height
// lacks of a whole number of rows. The bar's end is the first row from
// which the last row still fits whole, so that row's top on the grid's top
// shows every row whole, the last one too, and leaves the rest below it
// empty. Called after every scroll and every change of the grid's height or
// rows, so no path (a key, the wheel, a scrollTo, a reset, a resize) keeps
// the view's own offset. Columns are the same sideways (a first column cut
// to "険者№"), except that a last column wider than the grid keeps its right
// end in view, as the view puts it: from its left edge its end would never
// show.
void TStringGridEx::AlignFirstRowAndColumn() {
  QHeaderView* rows = verticalHeader();
  QHeaderView* cols = horizontalHeader();
  const int rowsBefore = rows->offset(), colsBefore = cols->offset();
  rows->setOffsetToSectionPosition(verticalScrollBar()->value());
  cols->setOffsetToSectionPosition(horizontalScrollBar()->value());
  if (cols->length() - cols->offset() > viewport()->width() && cols->offset() != colsBefore)
    cols->setOffset(colsBefore);
  if (rows->offset() != rowsBefore || cols->offset() != colsBefore) viewport()->update();
}

void TStringGridEx::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // A new table is laid out only when the events are next processed; until
  // then the scroll bar's range ends where the old table ended, and a row
  // added at the end and made current at once would stay out of sight.
  executeDelayedItemsLayout();
  QTableView::scrollTo(index, hint);
}

void TStringGridEx::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  AlignFirstRowAndColumn();
}

void TStringGridEx::updateGeometries() {
  QTableView::updateGeometries();
  AlignFirstRowAndColumn();
}

void TStringGridEx::resizeEvent(QResizeEvent* event) {
  // A grid made lower keeps its top row, so the current row, whole at the
  // foot before, would go under the foot: it is brought back into view.
  const QModelIndex current = currentIndex();
  bool wasWhole = false;
  if (current.isValid() && event->oldSize().isValid()) {
    const int lower = event->oldSize().height() - event->size().height();
    const int top = rowViewportPosition(current.row());
    wasWhole = lower > 0 && top >= 0 && top + rowHeight(current.row()) <= viewport()->height() + lower;
  }
  QTableView::resizeEvent(event);
  if (wasWhole && !RowShowsWhole(current.row())) scrollTo(current);
}

void TStringGridEx::focusInEvent(QFocusEvent* event) {
  // A new table leaves no current cell; the table view would make the
  // first cell current without scrolling to it, out of sight when the grid
  // stands scrolled down. The first row shown and the first column shown
  // whole are taken instead (the same cell when the grid stands at its
  // start), so nothing scrolls. A click makes its own cell current.
  if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
    int col = columnAt(0);
    if (col >= 0 && columnViewportPosition(col) < 0) {
      const int next = columnAt(columnViewportPosition(col) + columnWidth(col));
      if (next >= 0) col = next;
    }
    const QModelIndex shown = model_->index(rowAt(0), col);
    if (shown.isValid()) selectionModel()->setCurrentIndex(shown, QItemSelectionModel::NoUpdate);
  }
  QTableView::focusInEvent(event);
}

bool TStringGridEx::RowShowsWhole(int viewRow) const {
  if (viewRow < 0 || viewRow >= model_->rowCount() || isRowHidden(viewRow)) return false;
  const int top = rowViewportPosition(viewRow);
  return top >= 0 && top + rowHeight(viewRow) <= viewport()->height();
}

void SortGridByCol(TStringGridEx& view, int col) {
  view.EditTable([col](grid::GridTable& t) { grid::SortGridByCol(t, col); });
}

}  // namespace morivo
