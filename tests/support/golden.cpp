#include "support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "core/text/codec.h"

namespace morivo::test {

void ExpectGolden(const std::string& name, const std::string& script) {
  const std::filesystem::path golden = std::filesystem::path(MORIVO_GOLDEN_DIR) / (name + ".txt");
  std::string readable;
  for (char c : Utf16ToUtf8(Cp932ToUtf16(script)))
    if (c != '\r') readable += c;
  if (const char* dir = std::getenv("MORIVO_SCRIPT_DIR"))
    std::ofstream(std::filesystem::path(dir) / (name + ".tmp"), std::ios::binary) << script;
  if (const char* update = std::getenv("MORIVO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << readable;
    return;
  }
  std::ifstream in(golden, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  const std::filesystem::path actual = golden.string() + ".actual";
  if (expected.str() != readable) {
    std::ofstream(actual, std::ios::binary) << readable;
    ADD_FAILURE() << "script differs from " << golden << "; see " << actual
                  << " (MORIVO_UPDATE_GOLDEN=1 rewrites the golden)";
  } else {
    std::filesystem::remove(actual);
  }
}

}  // namespace morivo::test
