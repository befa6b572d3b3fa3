#include "app/screens/main_menu_commands.h"

#include "app/screens/check_list.h"
#include "app/screens/main_menu.h"

namespace morivo {

MainMenuCommands WiredMainMenuCommands() {
  MainMenuCommands c;
  c.aggregation = [](TfrmMain& owner) {
    TfrmCheckList screen(&owner);
    screen.exec();
  };
  return c;
}

}  // namespace morivo
