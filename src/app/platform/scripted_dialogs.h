#pragma once
// A DialogHost for tests: records every question and notice and answers from
// a script, without showing anything. While it lives it is the program's
// host; the previous one comes back when it is destroyed.
//
//   ScriptedDialogs dlg;
//   dlg.answers.push_back(Answer::Yes);
//   ... run the command ...
//   EXPECT_EQ(dlg.asked.at(0).text, "削除しますか？");
//
// A question with no scripted answer is answered No / Cancel / nothing and
// counted in unanswered, so a test sees an unexpected question.
#include <deque>
#include <vector>

#include "app/platform/dialogs.h"

namespace morivo {

class ScriptedDialogs : public DialogHost {
 public:
  enum class Kind { Message, YesNo, YesCancel, Input, OpenFile, SaveFile, Folder, OpenDocument };
  struct Asked {
    Kind kind;
    std::string text;   // cp932: message, question or input prompt
    QString caption;    // dialog title (file dialogs, input boxes)
    QString path;       // start folder, or the document opened
    QString name;       // what the open dialog's name box shows at first
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  std::vector<Asked> asked;
  int unanswered = 0;

  std::deque<Answer> answers;                       // Yes/No and Yes/Cancel
  std::deque<std::optional<std::string>> inputs;    // input boxes
  std::deque<QString> paths;                        // file and folder dialogs
  bool openSucceeds = true;                         // OpenWithAssociatedProgram

  // The texts of the plain messages, in order.
  std::vector<std::string> Messages() const;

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

 private:
  Answer NextAnswer(Answer fallback);
  QString NextPath(Kind kind, const QString& title, const QString& folder, const QString& name = {});
  DialogHost* previous_;
};

}  // namespace morivo
