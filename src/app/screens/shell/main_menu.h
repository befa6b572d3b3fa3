#pragma once
// The main menu: names the own office, starts every screen through its
// function keys, and ends the program when it closes.
#include <QMainWindow>
#include <filesystem>
#include <string>

#include "app/screens/shell/main_menu_commands.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QFrame;

namespace morivo {

class THTMLHelp;
class TStatusBar;

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  // programFolder: where the stores, the print script and the help file are.
  explicit TfrmMain(const std::filesystem::path& programFolder,
                    MainMenuCommands commands = WiredMainMenuCommands(), QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The show routine: sets the data folder, creates the stores on the first
  // start, and fills the own-office labels. Runs when the menu is shown and
  // again after the own-office screen and after a restore.
  void FormShow();

  // The own office as the labels show it (cp932), read by the sheets.
  std::string OwnOfficeNo() const;    // Label7
  std::string OwnOfficeName() const;  // Label5

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }

  // Actions of the menu.
  QAction* Act1_Esc;
  QAction* Act1_F1;
  QAction* Act1_F3;
  QAction* Act1_F4;
  QAction* Act1_F5;
  QAction* Act1_F8;
  QAction* Act1_F9;
  QAction* Act1_F10;
  QAction* Act1_F12;

  QLabel* Label5;  // own office name
  QLabel* Label7;  // own office number
  QPlainTextEdit* Memo1;
  TStatusBar* StatusBar1;
  THTMLHelp* HTMLHelp1;

  void Act1_EscExecute();
  void Act1_F1Execute();
  void Act1_F3Execute();
  void Act1_F4Execute();
  void Act1_F5Execute();
  void Act1_F8Execute();
  void Act1_F9Execute();
  void Act1_F10Execute();
  void Act1_F12Execute();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildForm();
  QAction* MakeAction(const char* name, const QKeySequence& key, const MainMenuCommand& command,
                      void (TfrmMain::*handler)());
  void RunCommand(const MainMenuCommand& command, bool refreshAfter);

  std::filesystem::path programFolder_;
  MainMenuCommands commands_;
};

// The one main menu while the program runs; null before and after.
extern TfrmMain* frmMain;

}  // namespace morivo
