// Test main for everything that needs a QApplication.
#include "support/qt_main.h"

int main(int argc, char** argv) { return RunTestsWithQt(argc, argv); }
