#pragma once
// Every question the program asks and every notice it gives goes through
// Dialogs(): message boxes, Yes/No and Yes/Cancel confirmations, input
// boxes, file and folder dialogs, and opening a file with its associated
// program. Tests put a scripted responder in its place (ScriptedDialogs).
//
// Texts are cp932; the lines of a message are separated by "\r".
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace morivo {

enum class Answer { Yes, No, Cancel };

class DialogHost {
 public:
  virtual ~DialogHost() = default;

  // A plain notice: no icon, one OK button, the application title as caption.
  virtual void Message(QWidget* parent, const std::string& text) = 0;
  // Confirmation with caption "確認" and the buttons "はい(&Y)" / "いいえ(&N)";
  // closing the box answers No.
  virtual Answer AskYesNo(QWidget* parent, const std::string& text) = 0;
  // Confirmation before an irreversible step: "はい(&Y)" / "キャンセル";
  // closing the box answers Cancel.
  virtual Answer AskYesCancel(QWidget* parent, const std::string& text) = 0;
  // An input box; nothing when cancelled. Text cp932 cannot hold is refused
  // with a message and asked again.
  virtual std::optional<std::string> InputBox(QWidget* parent, const std::string& caption,
                                              const std::string& prompt,
                                              const std::string& initial) = 0;
  // File and folder pickers: an absolute path, or empty when cancelled.
  // filter is Qt's form, e.g. "テキストファイル(カンマ区切)(*.csv)"; name is
  // what the open dialog's name box shows at first, e.g. "*.csv".
  virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter, const QString& name) = 0;
  virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter) = 0;
  virtual QString FolderName(QWidget* parent, const QString& title, const QString& folder) = 0;
  // Opens a file with the program the desktop associates with it; false
  // when there is none.
  virtual bool OpenWithAssociatedProgram(const QString& path) = 0;
};

// The one host in use: the real dialogs unless a test installed another.
DialogHost& Dialogs();
// Installs a host (nullptr: the real dialogs again); returns the previous.
DialogHost* SetDialogs(DialogHost* host);

// A cp932 message as Qt text: "\r" and "\r\n" line ends become "\n".
QString MessageText(const std::string& cp932);

// The real dialogs, shown modally over parent.
class QtDialogHost : public DialogHost {
 public:
  void Message(QWidget* parent, const std::string& text) override;
  Answer AskYesNo(QWidget* parent, const std::string& text) override;
  Answer AskYesCancel(QWidget* parent, const std::string& text) override;
  std::optional<std::string> InputBox(QWidget* parent, const std::string& caption,
                                      const std::string& prompt,
                                      const std::string& initial) override;
  QString OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                       const QString& filter, const QString& name) override;
  QString SaveFileName(QWidget* parent, const QString& title, const QString& folder,
                       const QString& filter) override;
  QString FolderName(QWidget* parent, const QString& title, const QString& folder) override;
  bool OpenWithAssociatedProgram(const QString& path) override;
};

// Short forms used by the screens.
inline void ShowMessage(QWidget* parent, const std::string& text) { Dialogs().Message(parent, text); }
inline bool ConfirmYesNo(QWidget* parent, const std::string& text) {
  return Dialogs().AskYesNo(parent, text) == Answer::Yes;
}
inline bool ConfirmYesCancel(QWidget* parent, const std::string& text) {
  return Dialogs().AskYesCancel(parent, text) == Answer::Yes;
}

}  // namespace morivo
