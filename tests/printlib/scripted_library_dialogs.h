#pragma once
// Answers the library's boxes and dialogs in tests, without a display, and
// keeps the error boxes it would have shown. It installs itself while it
// lives; a question with no answer left fails the test and is answered as
// cancelled.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

#include "printlib/library_dialogs.h"
#include "printlib/library_messages.h"

namespace morivo::kestro {

class ScriptedLibraryDialogs : public LibraryDialogs {
 public:
  ScriptedLibraryDialogs() {
    SetLibraryDialogs(this);
    SetMessageSink([this](const QString& text) { messages.append(text); });
  }
  ~ScriptedLibraryDialogs() override {
    SetMessageSink(nullptr);
    SetLibraryDialogs(nullptr);
  }

  QStringList messages;   // error boxes shown
  QStringList questions;  // questions asked, in order
  std::deque<bool> confirms;
  // Runs while a Yes/No question is open, before it is answered: a user
  // taking their time.
  std::function<void()> whileAsking;
  std::deque<Answer> answers;
  std::deque<std::optional<QString>> files;  // open and save dialogs
  // The print dialog; nothing set means cancelled.
  std::function<bool(QPrinter&, int minPage, int maxPage)> printDialog;
  std::function<bool(QPrinter&)> setupDialog;

  bool ConfirmYesNo(const QString& text, QWidget*) override {
    questions.append(text);
    if (whileAsking) whileAsking();
    if (confirms.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return false;
    }
    bool a = confirms.front();
    confirms.pop_front();
    return a;
  }
  Answer AskYesNoCancel(const QString& text, QWidget*) override {
    questions.append(text);
    if (answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return Answer::Cancel;
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<QString> OpenFileName(QWidget*, const QString&, const QString&) override {
    return NextFile();
  }
  std::optional<QString> SaveFileName(QWidget*, const QString&, const QString&) override {
    return NextFile();
  }
  bool PrintDialog(QPrinter& printer, int minPage, int maxPage, QWidget*) override {
    return printDialog && printDialog(printer, minPage, maxPage);
  }
  bool PrintSetupDialog(QPrinter& printer, QWidget*) override {
    return setupDialog && setupDialog(printer);
  }

 private:
  std::optional<QString> NextFile() {
    if (files.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return std::nullopt;
    }
    std::optional<QString> f;
    f.swap(files.front());
    files.pop_front();
    return f;
  }
};

}  // namespace morivo::kestro
