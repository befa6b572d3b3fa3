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
#include "core/disk/error_text.h"
#include "core/disk/look.h"

namespace morivo {
namespace {

constexpr char kContextProperty[] = "helpContext";
int instances = 0;

}  // namespace

// Why the help file cannot be handed on; empty when it can: a regular file
// at its name itself. A link (even to a file) leads out of the program
// folder and a pipe would keep the viewer waiting, so only the file itself
// is handed on. Opened without following a link or waiting on a pipe, and
// looked at once open; what cannot be opened is named for what stands at
// the name, or else by the system's reason.
std::string HelpFileProblem(const QString& helpFile) {
  const std::string name = "ヘルプファイル「" + std::string(kHelpFileName) + "」";
  const std::string missing = name + "がプログラムのフォルダにありません。";
  if (helpFile.isEmpty()) return missing;
  const QByteArray path = QFile::encodeName(helpFile);
  auto notAFile = [&](unsigned mode) {
    if (S_ISLNK(mode))
      return name + "は、ファイルではなくリンクです。リンクを削除して、ファイルそのものを置いてください。";
    return name + "は、通常のファイルではありません（" + disk::KindOfFile(mode) + "）。このファイルを削除してください。";
  };
  const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return missing;
    // A socket, a device without its driver (ENXIO), a link (ELOOP): what
    // stands at the name says which.
    const disk::NameState seen = disk::LookAtName(path.constData());
    if (seen.IsOther()) return notAFile(seen.st.st_mode);
    if (!seen.exists && !seen.error) return missing;
    if (error == EACCES)
      return name + "を開けませんでした（" + disk::SystemErrorText(error) + "）。ファイルの読み取りの権限を確かめてください。";
    return name + "を開けませんでした（" + disk::SystemErrorText(error) + "）。";
  }
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  const int error = errno;
  ::close(fd);
  if (!statted) return name + "を確かめられませんでした（" + disk::SystemErrorText(error) + "）。";
  if (S_ISREG(st.st_mode)) return {};
  return notAFile(st.st_mode);
}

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
