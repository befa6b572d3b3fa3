#include "app/controls/status_bar.h"

#include <QFocusEvent>
#include <QLabel>
#include <QStringList>
#include <QVariant>
#include <algorithm>

#include "app/platform/qtext.h"

namespace morivo {

namespace {

// The dynamic property that carries a control's hint, so that whoever finds
// the control finds its hint.
constexpr char kHintProperty[] = "morivoFieldHint";

void SetUpPanel(QLabel* label, Qt::Alignment alignment) {
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setWordWrap(true);
}

}  // namespace

TStatusBar::TStatusBar(const std::vector<Panel>& panels, QWidget* parent, int minLines)
    : QStatusBar(parent), minLines_(std::max(1, minLines)) {
  setSizeGripEnabled(false);
  measure_ = new QLabel(this);
  SetUpPanel(measure_, Qt::AlignLeft);
  measure_->hide();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Panel%1").arg(i));
    SetUpPanel(label, panels[i].alignment);
    if (panels[i].width > 0) label->setFixedWidth(panels[i].width);
    // The last panel takes what room the window has: a long hint wraps
    // rather than widening the screen as the focus moves.
    if (panels[i].width <= 0) label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    addWidget(label, panels[i].width > 0 ? 0 : 1);
    labels_.push_back(label);
  }
  reserved_.resize(labels_.size());
  // The least lines from the start, before any width is known.
  panelHeight_ = MinHeight();
  for (QLabel* label : labels_) label->setFixedHeight(panelHeight_);
}

void TStatusBar::SetPanelText(int index, const std::string& cp932) {
  labels_.at(static_cast<std::size_t>(index))->setText(ToQString(cp932));
  FitHeight();
}

void TStatusBar::ReserveText(int index, const std::string& cp932) {
  reserved_.at(static_cast<std::size_t>(index)).push_back(ToQString(cp932));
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

int TStatusBar::MinHeight() const {
  QStringList lines;
  for (int i = 1; i <= minLines_; ++i) lines << QString::number(i);
  measure_->setText(lines.join(QLatin1Char('\n')));
  return measure_->sizeHint().height();
}

int TStatusBar::NeededHeight(std::size_t index, const QString& text) const {
  const QLabel* label = labels_[index];
  measure_->setFont(label->font());
  measure_->setAlignment(label->alignment());
  measure_->setIndent(label->indent());
  measure_->setMargin(label->margin());
  measure_->setText(text);
  return measure_->heightForWidth(label->width());
}

void TStatusBar::FitHeight() {
  // Before the bar is laid out at its window's size the panels' widths mean
  // nothing (a narrow one would ask for dozens of lines).
  if (!isVisible()) return;
  int height = MinHeight();
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    if (labels_[i]->width() <= 0) continue;
    height = std::max(height, NeededHeight(i, labels_[i]->text()));
    for (const QString& text : reserved_[i]) height = std::max(height, NeededHeight(i, text));
  }
  // A taller text seen once keeps its room while the width stays, so the
  // bar does not shrink back when the focus moves on.
  if (width() == fittedWidth_) height = std::max(height, panelHeight_);
  fittedWidth_ = width();
  if (height == panelHeight_) return;
  panelHeight_ = height;
  for (QLabel* label : labels_) label->setFixedHeight(panelHeight_);
}

std::string TStatusBar::PanelText(int index) const {
  return FromQString(labels_.at(static_cast<std::size_t>(index))->text()).value_or(std::string());
}

// --- FieldHints --------------------------------------------------------------

FieldHints::FieldHints(TStatusBar* bar, int panel, QObject* parent) : QObject(parent), bar_(bar), panel_(panel) {}

void FieldHints::Add(QWidget* control, const std::string& hint) {
  control->setProperty(kHintProperty, ToQString(hint));
  control->installEventFilter(this);
  if (bar_ && !hint.empty()) bar_->ReserveText(panel_, hint);
}

void FieldHints::Focus(QWidget* control, Qt::FocusReason reason) {
  control->setFocus(reason);
  if (!control->hasFocus() && control->window()->focusWidget() == control) Show(control);
}

void FieldHints::Show(const QWidget* control) {
  if (bar_) bar_->SetPanelText(panel_, FieldHint(control));
}

bool FieldHints::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    Show(static_cast<QWidget*>(watched));
  } else if (event->type() == QEvent::FocusOut && bar_) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Only the window lost its activation: the control keeps its focus.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      bar_->SetPanelText(panel_, std::string());
  }
  return QObject::eventFilter(watched, event);
}

std::string FieldHint(const QWidget* control) {
  if (!control) return {};
  return FromQString(control->property(kHintProperty).toString()).value_or(std::string());
}

}  // namespace morivo
