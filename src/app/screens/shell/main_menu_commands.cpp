/*
 * Binds each main-menu command to the screen or routine it starts. The screens are local objects
 * run with exec(), so a command returns only after its screen has closed and the screen is
 * destroyed with it.
 */
#include "app/screens/shell/main_menu_commands.h"

#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/masters/corporations_screen.h"
#include "app/screens/masters/own_office_screen.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "app/screens/shell/backup_restore.h"
#include "app/screens/shell/main_menu.h"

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
  // The inner function refers to the menu by reference, which holds because the menu outlives the
  // RestoreData call. It reloads the office labels before the completion message appears.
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
