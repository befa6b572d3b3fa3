#pragma once

namespace morivo {

// Starts the program: stores, single instance, main menu, message loop.
int RunApplication(int argc, char* argv[]);

}  // namespace morivo
