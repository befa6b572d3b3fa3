#pragma once
#include "support/golden.h"
// The shared snapshots every check sheet is printed from: a typical office,
// a stress case (every text over its last threshold, counts over 999, a tie
// whose office comes first) and a service without plans.
#include <string>

#include "core/sheet/sheet_data.h"

namespace morivo::test {

sheet::SheetData TypicalSheet();
sheet::SheetData StressSheet();
sheet::SheetData EmptyServiceSheet();


}  // namespace morivo::test
