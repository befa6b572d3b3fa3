#pragma once
// Small builders for the controls of a screen: every control gets its given
// name as objectName, so tests and the help binding find it.
#include <QString>
#include <initializer_list>
#include <string>

class QAction;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class QKeySequence;
class QColor;

namespace morivo {

// What every screen sets first: its given name, its caption, the screens'
// Tahoma font, its help context (0: none), for most screens no maximising,
// and its opening centred on the screen.
enum class Maximize { Refuse, Allow };
void SetUpScreen(QWidget* screen, const char* name, const std::string& caption, int helpContext,
                 int fontPixels = 13, Maximize maximize = Maximize::Refuse);

QLabel* MakeLabel(QWidget* parent, const char* name, const std::string& text);
QFrame* MakePanel(QWidget* parent, const char* name);
// A button bound to an action: it runs the action and is enabled with it.
QPushButton* MakeActionButton(QWidget* parent, const char* name, const std::string& caption,
                              QAction* action);
// An action of a screen with its shortcut, added to the screen so the key
// works anywhere on it; but Esc on an open drop-down list closes the list
// only, and a second Esc reaches the screen.
QAction* MakeAction(QWidget* screen, const char* name, const std::string& caption,
                    const QKeySequence& key);
// Lines of cp932 text as one Qt text, one line each.
QString MessageLines(std::initializer_list<std::string> lines);
// Text colour of a label.
void SetTextColor(QWidget* w, const QColor& color);
// Background colour of a panel or label.
void SetBackground(QWidget* w, const QColor& color);

}  // namespace morivo
