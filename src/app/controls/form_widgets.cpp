#include "app/controls/form_widgets.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/controls/action_button.h"
#include "app/controls/fonts.h"
#include "app/controls/help.h"
#include "app/platform/no_maximize.h"
#include "app/platform/placement.h"
#include "app/platform/qtext.h"

namespace morivo {
namespace {

// While a drop-down list, a calendar or a menu is open, Esc is its own: it
// closes the list and nothing else. A list's view does not claim Esc before
// the shortcuts are matched, so without this a screen's Esc action fired
// too and closed the whole screen (or asked its discard question, whose
// default answer is yes). Claiming the key here lets it reach the list.
class PopupKeepsEscape : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// Once for the application, by the first screen that binds Esc.
void KeepEscapeForPopups() {
  static QPointer<PopupKeepsEscape> filter;
  if (filter || !qApp) return;
  filter = new PopupKeepsEscape(qApp);
  qApp->installEventFilter(filter);
}

}  // namespace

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
  if (key == QKeySequence(Qt::Key_Escape)) KeepEscapeForPopups();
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
