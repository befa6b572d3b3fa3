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

}  // namespace morivo
