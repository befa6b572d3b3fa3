#pragma once
// Runs a test program's tests under a QApplication: the offscreen platform,
// so the tests run without a display, and settings in a folder of the test
// run's own, so no test reads or changes the user's settings. A program with
// a main of its own calls it once its own set-up is done.
int RunTestsWithQt(int argc, char** argv);
