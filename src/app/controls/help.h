#pragma once
// The help binding. Each screen carries a help context (0: none); F1 on a
// screen shows the topic of the first non-zero context met going up from
// the focused control through its parents. The main menu's F1 opens the
// whole help file with the program associated with it.
//
// The help file is "MorivoCareAHelp.chm" in the program folder. It is not
// shipped; when it or a program to show it is missing, a message says so.
// Only a regular file at that name is handed on: a link, a pipe or a folder
// there counts as no help file, and the message says what is there.
#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

class QWidget;

namespace morivo {

inline constexpr char kHelpFileName[] = "MorivoCareAHelp.chm";

// Sets and reads the help context of a screen or control.
void SetHelpContext(QWidget* widget, int context);
int HelpContextOf(const QWidget* widget);
// The first non-zero context from widget up its parents; 0 when none.
int FindHelpContext(const QWidget* widget);

// Opens the help file with its associated program; a missing file or
// viewer is reported to the user. True when a viewer was started.
bool OpenHelpFile(QWidget* parent, const QString& helpFile);
// Why the help file cannot be handed on, naming what stands at its name or
// the system's reason; empty when it can.
std::string HelpFileProblem(const QString& helpFile);

class EHHError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The application's help component: routes F1 of every screen to its help
// context. At most one exists (a second throws EHHError).
class THTMLHelp : public QObject {
  Q_OBJECT
 public:
  explicit THTMLHelp(QObject* owner = nullptr);
  ~THTMLHelp() override;

  QString HelpFile;

  // Shows the help of a context: the runtime can only open the whole file,
  // so a context selects whether anything is shown. False for context 0 or
  // no help file.
  bool HelpContext(QWidget* from, int context);
  // F1 on widget: its screen's context, then HelpContext.
  bool HelpFor(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace morivo
