#pragma once
// Runs a test program's tests under a QApplication: the offscreen platform,
// so the tests run without a display, and settings in a folder of the test
// run's own, so no test reads or changes the user's settings. A program with
// a main of its own calls it once its own set-up is done.
//
// A window that stays open with nothing to do (a test's script that never
// closes it, because what it waited for, such as a refusal, did not come)
// fails the test within seconds instead of hanging the run: it is reported
// and closed; where it will not close, the test program ends.
#include <chrono>

int RunTestsWithQt(int argc, char** argv);

namespace morivo::test {
// How long a window may stay idle before it counts as left open;
// returns the limit it replaces.
std::chrono::milliseconds SetIdleWindowLimit(std::chrono::milliseconds limit);
}  // namespace morivo::test
