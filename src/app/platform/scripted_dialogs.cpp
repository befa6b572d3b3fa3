/*
 * Plays the user from queues filled beforehand. Each dialog call first appends a record to asked;
 * questions, input boxes and pickers then take the front of answers, inputs or paths, and an empty
 * queue raises unanswered and gives the declining reply. Both kinds of question share one queue,
 * so its entries must stand in the order the questions come.
 */
#include "app/platform/scripted_dialogs.h"

#include "app/platform/qtext.h"

namespace morivo {

// Keeps the host it replaces, so nested instances must be destroyed in reverse order of creation;
// otherwise a destroyed one would be installed again.
ScriptedDialogs::ScriptedDialogs() : previous_(SetDialogs(this)) {}

ScriptedDialogs::~ScriptedDialogs() { SetDialogs(previous_); }

std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> out;
  for (const Asked& a : asked)
    if (a.kind == Kind::Message) out.push_back(a.text);
  return out;
}

Answer ScriptedDialogs::NextAnswer(Answer fallback) {
  if (answers.empty()) {
    ++unanswered;
    return fallback;
  }
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

QString ScriptedDialogs::NextPath(Kind kind, const QString& title, const QString& folder,
                                  const QString& name) {
  asked.push_back({kind, {}, title, folder, name});
  if (paths.empty()) {
    ++unanswered;
    return {};
  }
  // An empty path in the script plays a cancelled picker and, unlike an empty queue, is not
  // counted as unanswered.
  QString p = paths.front();
  paths.pop_front();
  return p;
}

void ScriptedDialogs::Message(QWidget*, const std::string& text) {
  asked.push_back({Kind::Message, text, {}, {}, {}});
}

Answer ScriptedDialogs::AskYesNo(QWidget*, const std::string& text) {
  asked.push_back({Kind::YesNo, text, ToQString("確認"), {}, {}});
  Answer a = NextAnswer(Answer::No);
  // A Yes/No box cannot answer Cancel, so a scripted Cancel becomes No, the same answer as closing
  // the real box.
  return a == Answer::Cancel ? Answer::No : a;
}

Answer ScriptedDialogs::AskYesCancel(QWidget*, const std::string& text) {
  asked.push_back({Kind::YesCancel, text, ToQString("確認"), {}, {}});
  Answer a = NextAnswer(Answer::Cancel);
  // The reverse of AskYesNo: a scripted No becomes Cancel.
  return a == Answer::No ? Answer::Cancel : a;
}

std::optional<std::string> ScriptedDialogs::InputBox(QWidget*, const std::string& caption,
                                                     const std::string& prompt,
                                                     const std::string&) {
  asked.push_back({Kind::Input, prompt, ToQString(caption), {}, {}});
  if (inputs.empty()) {
    ++unanswered;
    return std::nullopt;
  }
  // An entry of nullopt plays a cancelled box without raising unanswered. The initial text is
  // ignored, so a test that wants it kept must script it.
  auto v = inputs.front();
  inputs.pop_front();
  return v;
}

QString ScriptedDialogs::OpenFileName(QWidget*, const QString& title, const QString& folder,
                                      const QString&, const QString& name) {
  return NextPath(Kind::OpenFile, title, folder, name);
}

QString ScriptedDialogs::SaveFileName(QWidget*, const QString& title, const QString& folder,
                                      const QString&) {
  return NextPath(Kind::SaveFile, title, folder);
}

QString ScriptedDialogs::FolderName(QWidget*, const QString& title, const QString& folder) {
  return NextPath(Kind::Folder, title, folder);
}

// Uses no queue: openSucceeds answers every call until the test changes it, and the document is
// recorded in path.
bool ScriptedDialogs::OpenWithAssociatedProgram(const QString& path) {
  asked.push_back({Kind::OpenDocument, {}, {}, path, {}});
  return openSucceeds;
}

}  // namespace morivo
