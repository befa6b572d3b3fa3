#include "app/application.h"

#include <QApplication>
#include <QMainWindow>

#include "app/platform/qtext.h"
#include "core/store/files.h"
#include "core/store/masters.h"

namespace morivo {

int RunApplication(int argc, char* argv[]) {
  QApplication app(argc, argv);
  store::SetDataFolder(store::ProgramFolder());
  if (store::NoDataFilesExist()) store::NewCSVCreate();
  QMainWindow w;
  w.setWindowTitle(ToQString("特定事業所集中減算チェックシート"));
  w.resize(640, 480);
  w.show();
  return app.exec();
}

}  // namespace morivo
