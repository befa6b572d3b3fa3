#pragma once
// TMoNumEdit: a self-drawn edit box for numbers. It keeps a plain value
// ("-1234.5") and shows it formatted ("-1,234.5", with marks), takes only
// digits, one point and a leading minus within its digit limits, and offers
// a clipboard menu. The rules live in MoNumValue.
#include <QWidget>

#include "app/controls/mo_num_logic.h"

class QMenu;

namespace morivo {

class TMoNumEdit : public QWidget {
  Q_OBJECT
 public:
  enum Option { eoMinusOnly = 1, eoArrowUp = 2, eoArrowDown = 4, eoAutoWidthSize = 8, eoORInputStop = 16 };

  explicit TMoNumEdit(QWidget* parent = nullptr);

  // The plain value; setting it applies the normalisation.
  QString Text() const;
  void SetText(const QString& text);
  QString ShownText() const;

  void SetIntegerLength(int n);
  void SetDecimalLength(int n);
  void SetMinus(bool on);
  void SetComma(bool on);
  void SetDecimalFixed(bool on);
  void SetIntegerFixed(bool on);
  void SetLeftMark(const QString& mark);
  void SetRightMark(const QString& mark);
  const MoNumFormat& Format() const { return value_.format; }

  int Options = eoArrowUp | eoArrowDown;
  Qt::Alignment Alignment = Qt::AlignRight;
  Qt::Alignment VertAlignment = Qt::AlignVCenter;
  bool ArrowFocusMove = false;
  bool EnterFocusMove = false;
  bool ErrorBeep = false;
  bool AutoSelect = true;
  bool HideSelection = true;
  bool ImageCopy = false;
  bool ReadOnly = false;
  int LeftMargin = 2, TopMargin = 2, RightMargin = 2, BottomMargin = 2;
  QColor DisabledColor;

  bool Selected() const { return value_.selected; }
  void SelectAll();
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void Undo();

  QSize sizeHint() const override { return {121, 20}; }

 Q_SIGNALS:
  // After every change made by the user.
  void changed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void TypeChar(QChar c);
  void AfterChange();
  void Refuse();
  bool FitsWidth(const MoNumValue& candidate) const;
  MoNumValue value_;
};

}  // namespace morivo
