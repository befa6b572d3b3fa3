#include "app/controls/help.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"

namespace morivo {
namespace {

constexpr char kContextProperty[] = "helpContext";
int instances = 0;

}  // namespace

void SetHelpContext(QWidget* widget, int context) { widget->setProperty(kContextProperty, context); }

int HelpContextOf(const QWidget* widget) { return widget->property(kContextProperty).toInt(); }

int FindHelpContext(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (int c = HelpContextOf(w)) return c;
  return 0;
}

bool OpenHelpFile(QWidget* parent, const QString& helpFile) {
  if (helpFile.isEmpty() || !QFileInfo(helpFile).isFile()) {
    ShowMessage(parent, "ヘルプファイル「" + std::string(kHelpFileName) +
                            "」がプログラムのフォルダにありません。\rヘルプは表示できません。");
    return false;
  }
  if (!Dialogs().OpenWithAssociatedProgram(helpFile)) {
    ShowMessage(parent, "ヘルプファイル「" + std::string(kHelpFileName) +
                            "」を開くプログラムが見つかりません。\rヘルプは表示できません。");
    return false;
  }
  return true;
}

THTMLHelp::THTMLHelp(QObject* owner) : QObject(owner) {
  if (instances > 0) throw EHHError("THTMLHelpは既に存在します");
  ++instances;
  setObjectName(QStringLiteral("HTMLHelp1"));
  qApp->installEventFilter(this);
}

THTMLHelp::~THTMLHelp() {
  if (qApp) qApp->removeEventFilter(this);
  --instances;
}

bool THTMLHelp::HelpContext(QWidget* from, int context) {
  if (context == 0 || HelpFile.isEmpty()) return false;
  return OpenHelpFile(from, HelpFile);
}

bool THTMLHelp::HelpFor(QWidget* widget) {
  const int context = FindHelpContext(widget);
  if (context == 0) return false;
  return HelpContext(widget ? widget->window() : nullptr, context);
}

bool THTMLHelp::eventFilter(QObject* watched, QEvent* event) {
  // F1 that no shortcut of the screen took reaches the focused control as a
  // key press; take it there, once, before it travels up to the parents.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w == QApplication::focusWidget() || w == QApplication::activeWindow()) {
        HelpFor(w);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace morivo
