#pragma once
// Whether a control shows its whole text in the room it has, measured the
// way the control lays the text out.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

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

// A line edit: the text and its cursor inside the edit's inner rectangle
// (its frame, text margins and own 2-pixel gaps off), so the edit does not
// scroll it ("11/1511" for "1511/1511").
inline bool ShowsWhole(const QLineEdit* edit, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  option.state |= QStyle::State_Sunken;
  const QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                          .marginsRemoved(edit->textMargins())
                          .adjusted(2, 0, -2, 0);
  return edit->fontMetrics().horizontalAdvance(text) + 1 <= inner.width();
}

}  // namespace morivo::test
