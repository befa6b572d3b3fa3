/*
 * Draws and drives a one-line number box over a MoNumValue, which holds the plain value and
 * decides which characters it takes. Keys, input-method text, clipboard actions and the menu end
 * in calls on value_; an accepted edit by the user then goes through AfterChange, which repaints
 * and emits changed. Selection is one flag over the whole number and typing happens at its end, so
 * no cursor position is kept. Painting reads the same value_ but lays out the marks and the number
 * separately.
 */
#include "app/controls/mo_num_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionFrame>

#include "app/platform/qtext.h"

namespace morivo {
namespace {

std::u16string U16(const QString& s) { return s.toStdU16String(); }
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// The mime data pointer can be null, so it is checked before it is asked for text.
bool ClipboardHasText() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasText();
}

}  // namespace

TMoNumEdit::TMoNumEdit(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Needed for the input method to deliver its committed text to inputMethodEvent.
  setAttribute(Qt::WA_InputMethodEnabled);
  setCursor(Qt::IBeamCursor);
  setAutoFillBackground(false);
  DisabledColor = palette().color(QPalette::Disabled, QPalette::Text);
  resize(121, 20);
}

QString TMoNumEdit::Text() const { return Q(value_.Value()); }
void TMoNumEdit::SetText(const QString& text) {
  // A value set from code is only repainted; changed is left to AfterChange, which the user's
  // edits go through.
  value_.SetText(U16(text));
  update();
}
QString TMoNumEdit::ShownText() const { return Q(value_.Shown()); }

// A negative length is ignored. The value goes through Renormalise because it was accepted under
// the old limit; the setters from SetComma on alter only how it is shown and need just a repaint.
void TMoNumEdit::SetIntegerLength(int n) {
  if (n < 0) return;
  value_.format.integerLength = n;
  value_.Renormalise();
  update();
}
void TMoNumEdit::SetDecimalLength(int n) {
  if (n < 0) return;
  value_.format.decimalLength = n;
  value_.Renormalise();
  update();
}
void TMoNumEdit::SetMinus(bool on) {
  value_.format.minus = on;
  value_.Renormalise();
  update();
}
void TMoNumEdit::SetComma(bool on) { value_.format.comma = on; update(); }
void TMoNumEdit::SetDecimalFixed(bool on) { value_.format.decimalFixed = on; update(); }
void TMoNumEdit::SetIntegerFixed(bool on) { value_.format.integerFixed = on; update(); }
void TMoNumEdit::SetLeftMark(const QString& mark) { value_.format.leftMark = U16(mark); update(); }
void TMoNumEdit::SetRightMark(const QString& mark) { value_.format.rightMark = U16(mark); update(); }

void TMoNumEdit::SelectAll() {
  value_.selected = !value_.Value().empty();
  update();
}

void TMoNumEdit::AfterChange() {
  update();
  Q_EMIT changed();
}

void TMoNumEdit::Refuse() {
  if (ErrorBeep) QApplication::beep();
}

// The width counts only with eoORInputStop. The shown form is measured, commas and marks included,
// so a digit that brings in a new comma can be refused where the digit alone would fit.
bool TMoNumEdit::FitsWidth(const MoNumValue& candidate) const {
  if (!(Options & eoORInputStop)) return true;
  return fontMetrics().horizontalAdvance(Q(candidate.Shown())) <= width() - LeftMargin - RightMargin;
}

// The character is tried on a copy, because Type changes the value before its width can be
// measured. On refusal value_ keeps its text, selection and undo step.
void TMoNumEdit::TypeChar(QChar c) {
  if (ReadOnly) return Refuse();
  MoNumValue next = value_;
  if (!next.Type(c.unicode()) || !FitsWidth(next)) return Refuse();
  value_ = next;
  AfterChange();
}

void TMoNumEdit::CopyToClipboard() {
  if (!value_.selected) return;
  // With ImageCopy the formatted text is copied, such as "-1,234.5" with its marks; otherwise the
  // plain "-1234.5".
  QApplication::clipboard()->setText(ImageCopy ? ShownText() : Text());
}

void TMoNumEdit::CutToClipboard() {
  if (!value_.selected || ReadOnly) return;
  // The copy must come first: Erase empties the value and drops the selection that CopyToClipboard
  // requires.
  CopyToClipboard();
  value_.Erase();
  AfterChange();
}

void TMoNumEdit::PasteFromClipboard() {
  if (ReadOnly || !ClipboardHasText()) return;
  value_.Paste(U16(QApplication::clipboard()->text()));
  AfterChange();
}

void TMoNumEdit::Undo() {
  if (ReadOnly || !value_.CanUndo()) return;
  value_.Undo();
  AfterChange();
}

void TMoNumEdit::keyPressEvent(QKeyEvent* event) {
  // Other modifier bits are masked off, so keypad keys, which carry KeypadModifier, still match
  // the comparisons below.
  const auto mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  // There is no partial selection, so extending it by one character in either direction takes the
  // whole number.
  if (mods == Qt::ShiftModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) return SelectAll();
  if (mods == Qt::ControlModifier) {
    switch (key) {
      case Qt::Key_A: return SelectAll();
      case Qt::Key_C: return CopyToClipboard();
      case Qt::Key_X: return CutToClipboard();
      case Qt::Key_V: return PasteFromClipboard();
      default: break;
    }
  }
  if (mods == Qt::NoModifier) {
    switch (key) {
      case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
      case Qt::Key_Left: case Qt::Key_Right:
        value_.selected = false;
        update();
        return;
      case Qt::Key_Up:
        value_.selected = false;
        update();
        if (ArrowFocusMove && (Options & eoArrowUp)) focusPreviousChild();
        return;
      case Qt::Key_Down:
        value_.selected = false;
        update();
        if (ArrowFocusMove && (Options & eoArrowDown)) focusNextChild();
        return;
      case Qt::Key_Return: case Qt::Key_Enter:
        // Without EnterFocusMove the event is ignored so that it travels on to the parent, where a
        // dialog can press its default button.
        if (EnterFocusMove) focusNextChild();
        else event->ignore();
        return;
      case Qt::Key_Backspace: case Qt::Key_Delete:
        // Both keys do the same: Erase clears a selected value or takes the last character, and
        // returns false when there is nothing to remove.
        if (ReadOnly || !value_.Erase()) return Refuse();
        return AfterChange();
      default: break;
    }
  }
  const QString text = event->text();
  // Control and Alt combinations are not typed as text. Shift is let through, since some layouts
  // need it for digits or signs.
  if (text.size() == 1 && text[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier)))
    return TypeChar(text[0]);
  QWidget::keyPressEvent(event);
}

void TMoNumEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Committed text is typed character by character, so each one meets the same limits as a key
  // press and a refused one does not stop the rest.
  for (QChar c : event->commitString()) TypeChar(c);
  event->accept();
}

void TMoNumEdit::focusInEvent(QFocusEvent* event) {
  if (AutoSelect) value_.selected = !value_.Value().empty();
  update();
  QWidget::focusInEvent(event);
}

void TMoNumEdit::focusOutEvent(QFocusEvent* event) {
  // Read before Leave, which always clears the flag; the line after Leave puts it back when
  // HideSelection is off.
  const bool keepSelection = !HideSelection && value_.selected;
  value_.Leave(Options & eoMinusOnly);
  value_.selected = keepSelection;
  update();
  QWidget::focusOutEvent(event);
}

void TMoNumEdit::mousePressEvent(QMouseEvent* event) {
  // Focus comes first because focusInEvent may select everything under AutoSelect; a left click
  // then clears that again, while a right click leaves the selection for the menu.
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) value_.selected = false;
  update();
}

void TMoNumEdit::mouseMoveEvent(QMouseEvent* event) {
  // Mouse tracking is not switched on here, so dragging with the left button selects the whole
  // number.
  if (event->buttons() & Qt::LeftButton) SelectAll();
}

void TMoNumEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* undo = menu.addAction(ToQString("元に戻す(&U)"), this, &TMoNumEdit::Undo);
  menu.addSeparator();
  QAction* cut = menu.addAction(ToQString("切り取り(&T)"), this, &TMoNumEdit::CutToClipboard);
  QAction* copy = menu.addAction(ToQString("コピー(&C)"), this, &TMoNumEdit::CopyToClipboard);
  QAction* paste = menu.addAction(ToQString("貼り付け(&P)"), this, &TMoNumEdit::PasteFromClipboard);
  // Unlike the Delete key, this entry acts only on a selection and never takes off a single last
  // character.
  QAction* del = menu.addAction(ToQString("削除(&D)"), this, [this] {
    if (!value_.selected || ReadOnly) return;
    value_.Erase();
    AfterChange();
  });
  menu.addSeparator();
  QAction* all = menu.addAction(ToQString("すべて選択(&A)"), this, &TMoNumEdit::SelectAll);
  undo->setEnabled(value_.CanUndo() && !ReadOnly);
  cut->setEnabled(value_.selected && !ReadOnly);
  del->setEnabled(value_.selected && !ReadOnly);
  copy->setEnabled(value_.selected);
  paste->setEnabled(ClipboardHasText() && !ReadOnly);
  all->setEnabled(!value_.Value().empty() && !value_.selected);
  menu.exec(event->globalPos());
}

void TMoNumEdit::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = 1;
  frame.state |= QStyle::State_Sunken;
  p.fillRect(rect(), palette().color(QPalette::Base));
  style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &p, this);
  const QRect inner = rect().adjusted(LeftMargin, TopMargin, -RightMargin, -BottomMargin);
  // Marks are left out for an empty value, as Shown() also does when it returns "" or "0" without
  // them.
  const QString left = value_.Value().empty() ? QString() : Q(value_.format.leftMark);
  const QString right = value_.Value().empty() ? QString() : Q(value_.format.rightMark);
  // The number is formatted from a copy without marks, so that it can be measured alone and the
  // highlight covers it but not the marks.
  MoNumValue bare = value_;
  bare.format.leftMark.clear();
  bare.format.rightMark.clear();
  const QString number = Q(bare.Shown());
  const QFontMetrics fm = fontMetrics();
  const int wl = fm.horizontalAdvance(left), wn = fm.horizontalAdvance(number),
            wr = fm.horizontalAdvance(right);
  int x = inner.left();
  // QRect::right() is the last pixel inside, hence the +1. At 121 wide with margins of 2, inner
  // runs from 2 to 118; text 30 wide starts at 89 and ends on 118.
  if (Alignment & Qt::AlignRight) x = inner.right() - (wl + wn + wr) + 1;
  else if (Alignment & Qt::AlignHCenter) x = inner.left() + (inner.width() - (wl + wn + wr)) / 2;
  const QColor textColor = isEnabled() ? palette().color(QPalette::Text) : DisabledColor;
  const int flags = Qt::TextSingleLine | (VertAlignment & Qt::AlignVertical_Mask);
  p.setPen(textColor);
  p.drawText(QRect(x, inner.top(), wl, inner.height()), flags, left);
  const QRect numberRect(x + wl, inner.top(), wn, inner.height());
  if (value_.selected && hasFocus()) {
    p.fillRect(numberRect, palette().color(QPalette::Highlight));
    p.setPen(palette().color(QPalette::HighlightedText));
  }
  p.drawText(numberRect, flags, number);
  p.setPen(textColor);
  p.drawText(QRect(x + wl + wn, inner.top(), wr, inner.height()), flags, right);
  if (hasFocus()) {
    // The caret stands right after the number and before the right mark, where the next character
    // is added.
    const int caretX = x + wl + wn;
    p.fillRect(QRect(caretX, inner.top() + 1, font().bold() ? 2 : 1, inner.height() - 2), textColor);
  }
}

}  // namespace morivo
