#pragma once
// The program's start: single instance, the application title, the main
// menu and the message loop.
#include <QString>
#include <filesystem>

class QApplication;

namespace morivo {

struct StartupOptions {
  // Where the stores, the print script and the help file live: the
  // program's own folder.
  std::filesystem::path programFolder;
  // Where the single-instance lock lives (empty: the user's own runtime
  // folder); a folder that is not the user's own is not used.
  QString lockFolder;
};

// Runs the program on an existing application object until the main menu
// closes; returns the exit code. A second start hands over to the running
// instance and returns 0 at once, without a window. A lock whose instance
// does not answer never ends a start unseen: it starts, or says why not.
int RunMainMenu(QApplication& app, const StartupOptions& options);

// main(): the application object, then RunMainMenu in the program folder.
int RunApplication(int argc, char* argv[]);

}  // namespace morivo
