/*
 * Fills the main menu's table of commands with handlers that take the main form as owner. The
 * screens are local objects run modally by exec, so a handler returns when its screen closes and
 * the screen is destroyed then. Backup and restore go through plain functions instead.
 */
#include "app/screens/main_menu_commands.h"

#include "app/screens/backup.h"
#include "app/screens/check_list.h"
#include "app/screens/company.h"
#include "app/screens/data_read.h"
#include "app/screens/main_menu.h"
#include "app/screens/office1.h"
#include "app/screens/office2.h"

namespace morivo {

MainMenuCommands WiredMainMenuCommands() {
  MainMenuCommands c;
  c.ownOffice = [](TfrmMain& owner) {
    TfrmOffice1 screen(&owner);
    screen.exec();
  };
  c.corporations = [](TfrmMain& owner) {
    TfrmCompany screen(&owner);
    screen.exec();
  };
  c.providerOffices = [](TfrmMain& owner) {
    TfrmOffice2 screen(&owner);
    screen.exec();
  };
  c.backup = [](TfrmMain& owner) { BackupData(&owner); };
  // The callback holds the main form by reference and reruns its FormShow.
  c.restore = [](TfrmMain& owner) { RestoreData(&owner, [&owner] { owner.FormShow(); }); };
  c.benefitData = [](TfrmMain& owner) {
    TfrmDataRead screen(&owner);
    screen.exec();
  };
  c.aggregation = [](TfrmMain& owner) {
    TfrmCheckList screen(&owner);
    screen.exec();
  };
  return c;
}

}  // namespace morivo
