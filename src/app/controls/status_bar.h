#pragma once
// A status bar of fixed panels, addressed by index as the screens use it:
// panel 0 the mode or screen name, panel 1 the hint of the focused field.
//
// Every panel shows its whole text: a text wider than its panel goes on
// further lines instead of being cut or widening the window. The bar never
// changes its height as the texts change (a hint of two lines after one of
// one would move every control above it): it is two lines high from the
// start (one for a bar that never shows a text), or as high as the tallest
// text the screen said it would show (ReserveText) needs at the panels'
// widths. Only a change of the window's width, or a text taller than any
// before it, makes it taller; it never shrinks again while its width stays.
#include <QStatusBar>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace morivo {

class TStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  struct Panel {
    int width;  // pixels; 0 for the rest of the bar
    Qt::Alignment alignment = Qt::AlignLeft;
  };
  TStatusBar(const std::vector<Panel>& panels, QWidget* parent = nullptr, int minLines = kMinLines);

  int PanelCount() const { return static_cast<int>(labels_.size()); }
  void SetPanelText(int index, const std::string& cp932);
  std::string PanelText(int index) const;
  QLabel* PanelLabel(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

  // A text the panel will show later (a field's hint): the bar is made high
  // enough for it now, so that showing it moves nothing.
  void ReserveText(int index, const std::string& cp932);

  // The least number of lines a bar has room for, unless it says otherwise.
  static constexpr int kMinLines = 2;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The panels' height for the tallest of their texts, current and
  // reserved, at their widths.
  void FitHeight();
  // The height a panel needs for a text at its width.
  int NeededHeight(std::size_t index, const QString& text) const;
  // The height of the bar's least number of lines.
  int MinHeight() const;
  std::vector<QLabel*> labels_;
  std::vector<std::vector<QString>> reserved_;
  QLabel* measure_ = nullptr;  // never shown: measures texts as a panel draws them
  int minLines_;
  int panelHeight_ = 0;
  int fittedWidth_ = -1;       // the bar's width panelHeight_ was grown at
};

// The hints of a screen's controls on one panel of its status bar: a
// control's hint shows while it has the focus and goes when the focus moves
// on to another control. A message box, a question or a pop-up menu only
// takes the window's activation: the control stays the window's focus, so
// its hint stays too. Not every desktop gives the window its activation
// back when the box closes, and until it does no focus event comes.
class FieldHints : public QObject {
  Q_OBJECT
 public:
  // bar may be null: nothing is shown then.
  FieldHints(TStatusBar* bar, int panel, QObject* parent);

  // control shows hint while it has the focus; the bar keeps room for it.
  void Add(QWidget* control, const std::string& hint);
  // Gives control the focus and shows its hint. In a window that is not
  // active (a box over it has just closed) the control only becomes the
  // window's focus, without a focus event, and its hint shows all the same.
  void Focus(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const QWidget* control);
  TStatusBar* bar_;
  int panel_;
};

// The hint a control shows while it has the focus (FieldHints::Add); empty
// for a control without one.
std::string FieldHint(const QWidget* control);

}  // namespace morivo
