#pragma once
// Whether a control shows its whole text in the room it has, measured the
// way the control lays the text out.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace morivo::test {

// A label: on its one line, or wrapped at its width on as many lines as it
// is high.
inline bool ShowsWhole(const QLabel* label) {
  const QFontMetrics fm = label->fontMetrics();
  const int indent = label->indent() >= 0 ? label->indent()
                     : label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2
                                              : 0;
  const QRect room = label->contentsRect().adjusted(indent, 0, 0, 0);
  const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
  const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 10000), flags, label->text());
  return need.width() <= room.width() && need.height() <= room.height();
}

// A label's text on its first line, unwrapped (a panel's name or mode).
inline bool OnOneLine(const QLabel* label) {
  const QFontMetrics fm = label->fontMetrics();
  const int indent = label->indent() >= 0 ? label->indent()
                     : label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2
                                              : 0;
  return fm.horizontalAdvance(label->text()) <= label->contentsRect().width() - indent &&
         !label->text().contains(QLatin1Char('\n'));
}

// A line edit: the whole text in sight. An edit scrolls a text wider than
// the room it gives it, to keep the cursor in view: the start of such a
// text moves left, out of sight, as the cursor goes to its end ("11/1511"
// for "1511/1511"). So the text is put in the edit and the edit drawn with
// the cursor at the start, then at the end: the start of the text stands
// where it stood, inside the edit, and the cursor at the end is inside the
// edit too. The edit gets its own text and cursor back, and no signal of
// the visit.
inline bool ShowsWhole(QLineEdit* edit, const QString& text) {
  const QSignalBlocker quiet(edit);
  const QString before = edit->text();
  const int cursor = edit->cursorPosition();
  // Where the cursor stands: the middle of the rectangle the edit gives for it.
  const auto cursorX = [edit] { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); };
  edit->setText(text);
  edit->home(false);
  edit->grab();  // an edit scrolls its text as it draws it
  const int start = cursorX();
  edit->end(false);
  edit->grab();
  const int end = cursorX();
  edit->setCursorPosition(0);  // not drawn again: where the start stands now
  const int startNow = cursorX();
  edit->setText(before);
  edit->setCursorPosition(cursor);
  const QRect room = edit->contentsRect();
  return startNow == start && start >= room.left() && end <= room.right();
}

}  // namespace morivo::test
