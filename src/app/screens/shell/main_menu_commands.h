#pragma once
// The screens and commands the main menu starts, one function per command.
// A command stays disabled on the main menu until its function is set here,
// in WiredMainMenuCommands(), by the code that builds its screen. Each one
// creates its screen with the main menu as owner, sets the screen's global
// form variable, shows it modally and frees it.
#include <functional>

namespace morivo {

class TfrmMain;
using MainMenuCommand = std::function<void(TfrmMain& owner)>;

struct MainMenuCommands {
  MainMenuCommand ownOffice;        // F3  own-office screen; the menu refreshes afterwards
  MainMenuCommand corporations;     // F4  corporation master
  MainMenuCommand providerOffices;  // F5  provider-office master
  MainMenuCommand benefitData;      // F8  benefit-data screen
  MainMenuCommand aggregation;      // F9  step-1 aggregation screen
  MainMenuCommand backup;           // F10 backup
  MainMenuCommand restore;          // Ctrl+F12 restore; the menu refreshes afterwards
};

// The commands whose screens exist in this build.
MainMenuCommands WiredMainMenuCommands();

}  // namespace morivo
