#include "app/controls/form_widgets.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "app/controls/action_button.h"
#include "app/controls/fonts.h"
#include "app/controls/help.h"
#include "app/platform/no_maximize.h"
#include "app/platform/placement.h"
#include "app/platform/qtext.h"

namespace morivo {

void SetUpScreen(QWidget* screen, const char* name, const std::string& caption, int helpContext,
                 int fontPixels, Maximize maximize) {
  screen->setObjectName(QString::fromLatin1(name));
  screen->setWindowTitle(ToQString(caption));
  screen->setFont(ScreenFont(QStringLiteral("Tahoma"), fontPixels));
  if (helpContext) SetHelpContext(screen, helpContext);
  if (maximize == Maximize::Refuse) RefuseMaximize(screen);
  PlaceOnFirstShow(screen);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const std::string& text) {
  auto* l = new QLabel(ToQString(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  return l;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(name));
  return p;
}

QPushButton* MakeActionButton(QWidget* parent, const char* name, const std::string& caption,
                              QAction* action) {
  auto* b = new QPushButton(ToQString(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  BindButton(b, action);
  return b;
}

QAction* MakeAction(QWidget* screen, const char* name, const std::string& caption,
                    const QKeySequence& key) {
  auto* a = new QAction(ToQString(caption), screen);
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(key);
  a->setShortcutContext(Qt::WindowShortcut);
  screen->addAction(a);
  return a;
}

QString MessageLines(std::initializer_list<std::string> lines) {
  QStringList out;
  for (const std::string& l : lines) out << ToQString(l);
  return out.join(QLatin1Char('\n'));
}

void SetTextColor(QWidget* w, const QColor& color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, color);
  w->setPalette(pal);
}

void SetBackground(QWidget* w, const QColor& color) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, color);
  w->setPalette(pal);
}

}  // namespace morivo
