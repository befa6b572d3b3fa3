#include "app/controls/help.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "core/disk/read.h"

namespace morivo {
namespace {

constexpr char kContextProperty[] = "helpContext";
int instances = 0;

// Why the help file cannot be handed on; empty when it can: a regular file
// at its name itself. A link (even to a file) leads out of the program
// folder and a pipe would keep the viewer waiting, so only the file itself
// is handed on. Opened without following a link or waiting on a pipe, and
// looked at once open.
std::string HelpFileProblem(const QString& helpFile) {
  const std::string name = "ヘルプファイル「" + std::string(kHelpFileName) + "」";
  const std::string missing = name + "がプログラムのフォルダにありません。";
  if (helpFile.isEmpty()) return missing;
  const QByteArray path = QFile::encodeName(helpFile);
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return missing;
    if (error == ELOOP) return name + "は、ファイルではなくリンクです。リンクを削除して、ファイルそのものを置いてください。";
    if (error == ENXIO) return name + "は、通常のファイルではありません（ソケットです）。このファイルを削除してください。";
    return name + "を開けませんでした。ファイルの読み取りの権限を確かめてください。";
  }
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!statted) return name + "を確かめられませんでした。";
  if (S_ISREG(st.st_mode)) return {};
  return name + "は、通常のファイルではありません（" + disk::KindOfFile(st.st_mode) + "）。このファイルを削除してください。";
}

}  // namespace

void SetHelpContext(QWidget* widget, int context) { widget->setProperty(kContextProperty, context); }

int HelpContextOf(const QWidget* widget) { return widget->property(kContextProperty).toInt(); }

int FindHelpContext(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (int c = HelpContextOf(w)) return c;
  return 0;
}

bool OpenHelpFile(QWidget* parent, const QString& helpFile) {
  if (const std::string problem = HelpFileProblem(helpFile); !problem.empty()) {
    ShowMessage(parent, problem + "\rヘルプは表示できません。");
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
