#include "app/screens/main_menu_commands.h"

namespace morivo {

MainMenuCommands WiredMainMenuCommands() {
  MainMenuCommands c;
  // Each screen sets its command here when it is built, for example
  //   c.ownOffice = [](TfrmMain& owner) { TfrmOffice1 f(&owner); ... f.exec(); };
  return c;
}

}  // namespace morivo
