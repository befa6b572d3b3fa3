#pragma once
// Golden print scripts: a script (cp932) is compared with tests/golden/<name>.txt,
// kept as readable UTF-8 text, one record a line with no blank lines between.
// MORIVO_UPDATE_GOLDEN=1 rewrites the golden; a mismatch prints a unified diff
// of the records that differ and writes <name>.txt.actual beside the golden;
// MORIVO_SCRIPT_DIR also writes
// the cp932 script there, so it can be rendered to PNG pages for review.
#include <string>

namespace morivo::test {

void ExpectGolden(const std::string& name, const std::string& script);

}  // namespace morivo::test
