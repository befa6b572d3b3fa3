#include "app/controls/status_bar.h"

#include <QLabel>
#include <algorithm>

#include "app/platform/qtext.h"

namespace morivo {

TStatusBar::TStatusBar(const std::vector<Panel>& panels, QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Panel%1").arg(i));
    label->setAlignment(panels[i].alignment | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    if (panels[i].width > 0) label->setFixedWidth(panels[i].width);
    label->setWordWrap(panels[i].wrap);
    // The last panel takes what room the window has: a long hint is cut at
    // its edge (or wraps) rather than widening the screen as the focus moves.
    if (panels[i].width <= 0) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(label, panels[i].width > 0 ? 0 : 1);
    labels_.push_back(label);
  }
}

void TStatusBar::SetPanelText(int index, const std::string& cp932) {
  labels_.at(static_cast<std::size_t>(index))->setText(ToQString(cp932));
  FitHeight();
}

void TStatusBar::showEvent(QShowEvent* event) {
  QStatusBar::showEvent(event);
  FitHeight();
}

void TStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);  // the panels have their new widths here
  FitHeight();
}

void TStatusBar::FitHeight() {
  // Before the bar is laid out at its window's size the panels' widths mean
  // nothing (a narrow one would ask for dozens of lines).
  if (!isVisible()) return;
  int lines = 0;
  for (QLabel* label : labels_)
    if (label->wordWrap() && label->width() > 0)
      lines = std::max(lines, label->heightForWidth(label->width()));
  if (lines > 0) setMinimumHeight(lines + 4);
}

std::string TStatusBar::PanelText(int index) const {
  return FromQString(labels_.at(static_cast<std::size_t>(index))->text()).value_or(std::string());
}

}  // namespace morivo
