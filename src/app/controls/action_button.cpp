/*
 * Passes clicks on to the action and copies the action's enabled state to the button, at binding
 * and again on each changed signal.
 */
#include "app/controls/action_button.h"

#include <QAbstractButton>
#include <QAction>

namespace morivo {

void BindButton(QAbstractButton* button, QAction* action) {
  button->setEnabled(action->isEnabled());
  QObject::connect(button, &QAbstractButton::clicked, action, [action] { action->trigger(); });
  QObject::connect(action, &QAction::changed, button,
                   [button, action] { button->setEnabled(action->isEnabled()); });
}

}  // namespace morivo
