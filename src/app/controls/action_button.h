#pragma once
// A button that carries an action, as the screens' buttons do: clicking it
// runs the action, and it is enabled exactly while the action is.
class QAbstractButton;
class QAction;

namespace morivo {

void BindButton(QAbstractButton* button, QAction* action);

}  // namespace morivo
