#pragma once
// The shared snapshots every check sheet is printed from: a typical office,
// a stress case (every text over its last threshold, counts over 999, a tie
// whose office comes first) and a service without plans.
#include <string>

#include "core/sheet/sheet_data.h"

namespace morivo::test {

sheet::SheetData TypicalSheet();
sheet::SheetData StressSheet();
sheet::SheetData EmptyServiceSheet();

// Compares a script with tests/golden/<name>.txt (kept as UTF-8 text);
// MORIVO_UPDATE_GOLDEN=1 rewrites it, a mismatch writes <name>.txt.actual.
// With MORIVO_SCRIPT_DIR set the cp932 script is also written there, for
// rendering with kestro_render.
void ExpectGolden(const std::string& name, const std::string& script);

}  // namespace morivo::test
