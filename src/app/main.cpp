/*
 * Hands the command line to RunApplication and returns its result as exit code.
 */
#include "app/application.h"

int main(int argc, char* argv[]) { return morivo::RunApplication(argc, argv); }
