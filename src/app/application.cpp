#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/platform/app_title.h"
#include "app/platform/dialogs.h"
#include "app/platform/preview.h"
#include "app/platform/single_instance.h"
#include "app/screens/shell/main_menu.h"
#include "core/sheet/sheet_job.h"
#include "core/sheet/print_tool.h"
#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/files.h"

namespace morivo {
namespace {

// Qt's own dialogs (file dialogs, standard buttons) in Japanese.
void InstallJapaneseTranslations(QApplication& app) {
  static QTranslator qtBase;
  if (qtBase.isEmpty() &&
      qtBase.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(&qtBase);
}

}  // namespace

int RunMainMenu(QApplication& app, const StartupOptions& options) {
  SingleInstance instance(ApplicationTitle(), options.lockFolder);
  if (!instance.Acquire()) return 0;  // the running instance came to the front
  // The folder is named as the data folder in what the start says.
  store::SetDataFolder(options.programFolder);
  std::vector<std::string> names = store::BackupSetFiles();
  names.emplace_back(sheet::kPrintScriptFileName);
  // Held while the program runs: one program per program folder.
  store::FolderStart start = store::StartOnFolder(options.programFolder, names);
  if (start.inUse) {
    // A running instance that did not come to the front is named first, so
    // the user knows why nothing came up.
    const std::string noAnswer = instance.state() == SingleInstance::State::NoAnswer
                                     ? "起動しているこのプログラムが応答しません。\r"
                                     : "";
    ShowMessage(nullptr, noAnswer + store::FolderInUseMessage(options.programFolder));
    return 1;
  }
  if (!start.lockFailed.empty()) ShowMessage(nullptr, start.lockFailed);
  if (!start.sharing.empty()) ShowMessage(nullptr, start.sharing);
  store::StartTidy& stale = start.tidy;
  // A save that waits for another program's save shows it.
  store::SetLockWaitNotifier([](bool waiting) {
    if (waiting)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });

  // No application display name: on X11 Qt appends it to every window's
  // title, and each window's title is its own caption alone.
  InstallJapaneseTranslations(app);
  InstallLibraryPreview();
  sheet::SetJobErrorHandler([](const std::string& message) { ShowMessage(nullptr, message); });

  TfrmMain menu(options.programFolder);
  QObject::connect(&instance, &SingleInstance::activationRequested, &menu,
                   [&menu] { BringToFront(&menu); });
  menu.show();
  // Old contents that a failed undo left behind stay until the user has
  // looked at them; they are named once a start.
  // What a start put back is told before its note goes: a start ended
  // before this tells it again.
  if (!stale.told.empty()) ShowMessage(&menu, stale.told);
  store::ForgetTold(stale.notes);
  if (!stale.problems.empty()) ShowMessage(&menu, stale.problems);
  if (!stale.notices.empty()) ShowMessage(&menu, stale.notices);
  if (!stale.kept.empty()) ShowMessage(&menu, store::KeptOldFilesMessage(stale.kept));
  const int code = app.exec();
  return code;
}

int RunApplication(int argc, char* argv[]) {
  QApplication app(argc, argv);
  StartupOptions options;
  options.programFolder = store::ProgramFolder();
  return RunMainMenu(app, options);
}

}  // namespace morivo
