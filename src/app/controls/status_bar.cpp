#include "app/controls/status_bar.h"

#include <QLabel>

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
    addWidget(label, panels[i].width > 0 ? 0 : 1);
    labels_.push_back(label);
  }
}

void TStatusBar::SetPanelText(int index, const std::string& cp932) {
  labels_.at(static_cast<std::size_t>(index))->setText(ToQString(cp932));
}

std::string TStatusBar::PanelText(int index) const {
  return FromQString(labels_.at(static_cast<std::size_t>(index))->text()).value_or(std::string());
}

}  // namespace morivo
