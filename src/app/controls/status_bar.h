#pragma once
// A status bar of fixed panels, addressed by index as the screens use it:
// panel 0 the mode or screen name, panel 1 the hint of the focused field.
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
    // A text wider than the panel goes on as many lines as it needs (the
    // bar grows) instead of being cut or widening the window.
    bool wrap = false;
  };
  TStatusBar(const std::vector<Panel>& panels, QWidget* parent = nullptr);

  int PanelCount() const { return static_cast<int>(labels_.size()); }
  void SetPanelText(int index, const std::string& cp932);
  std::string PanelText(int index) const;
  QLabel* PanelLabel(int index) const { return labels_.at(static_cast<std::size_t>(index)); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The bar's height for the wrapped panels' lines at their widths.
  void FitHeight();
  std::vector<QLabel*> labels_;
};

}  // namespace morivo
