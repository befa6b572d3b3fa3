// Every reviewed script under tests/golden keeps each text readable (see
// ink_check.h). A form that may overrun (a stress case at its last fitting
// step) or that sets a text over a rule lists what it is allowed in
// NAME.findings beside its golden; exactly those findings must appear, so
// nothing else slips in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/codec.h"
#include "ink_check.h"
#include "printlib/script_reader.h"
#include "support/ipa_fonts.h"

namespace morivo::kestro {
namespace {

// A golden file as the script it stands for: UTF-8 back to cp932, blank
// lines (if the file has them) dropped.
std::string ScriptOf(const std::filesystem::path& golden) {
  std::ifstream in(golden, std::ios::binary);
  std::string script, line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    script += Utf16ToCp932(Utf8ToUtf16(line)).value_or(line) + "\r\n";
  }
  return script;
}

std::vector<std::string> ExpectedFindings(const std::filesystem::path& golden) {
  std::filesystem::path listed = golden;
  listed.replace_extension(".findings");
  std::vector<std::string> out;
  std::ifstream in(listed, std::ios::binary);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') out.push_back(line);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(GoldenInk, EveryTextReadableOnEveryGoldenPage) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  std::vector<std::filesystem::path> goldens;
  for (const auto& e : std::filesystem::directory_iterator(MORIVO_GOLDEN_DIR))
    if (e.path().extension() == ".txt") goldens.push_back(e.path());
  std::sort(goldens.begin(), goldens.end());
  ASSERT_FALSE(goldens.empty());
  for (const auto& golden : goldens) {
    SCOPED_TRACE(golden.filename().string());
    const ScriptDocument doc(ScriptOf(golden));
    const std::vector<std::string> found = Findings(doc);
    const std::vector<std::string> expected = ExpectedFindings(golden);
    std::vector<std::string> unexpected, missing;
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(),
                        std::back_inserter(unexpected));
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    std::ostringstream why;
    for (const auto& f : unexpected) why << "\n  new: " << f;
    for (const auto& f : missing) why << "\n  gone: " << f;
    EXPECT_TRUE(unexpected.empty() && missing.empty()) << why.str();
  }
}

// The check itself, on scripts small enough to read (the literals are cp932
// already, as every narrow literal here): each fault once, and
// a clean line clean.
TEST(GoldenInk, FindsCrossingsOverprintsAndOverruns) {
  ASSERT_TRUE(test::IpaFontsInstalled());
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> findings;
  } const cases[] = {
      {"inside its cell", "L1000;100;1000;200;4;0;0;\r\nL1100;100;1100;200;4;0;0;\r\nT1005;120;12.34;ＭＳ Ｐゴシック;10;;0;0;", {}},
      {"rule below the line only", "L1050;300;1050;400;4;0;0;\r\nT1005;120;1234567890;ＭＳ ゴシック;10;", {}},
      {"crosses a box edge",
       "B900;100;1050;200;2;0;0;14;1;\r\nT1005;120;1234567890;ＭＳ ゴシック;10;",
       {"page 1: 1005,120 \"1234567890\" crosses the rule at x 1050"}},
      {"overprint",
       "T100;100;ABC;ＭＳ ゴシック;10;\r\nT110;105;DEF;ＭＳ ゴシック;10;",
       {"page 1: 100,100 \"ABC\" overprints 110,105 \"DEF\""}},
      {"past the paper on page 2", "T0;0;x;\r\nE\r\nT2050;100;ABCDEFGH;ＭＳ ゴシック;10;",
       {"page 2: 2050,100 \"ABCDEFGH\" runs past the paper"}},
      {"landscape from its extent", "T2500;100;ABCDEFGH;ＭＳ ゴシック;10;", {}},
      {"the same mark twice on one spot", "T100;100;1;ＭＳ ゴシック;9;\r\nT100;100;1;ＭＳ ゴシック;9;", {}},
      {"blanks have no ink", "L1050;100;1050;200;4;0;0;\r\nT1005;120;　　　　　　;ＭＳ ゴシック;10;", {}},
      // A white cell is an em tall: 10 pt is 35.3 units.
      {"a rule under the cell", "L900;136;1200;136;2;0;0;\r\nT1000;100;123;ＭＳ ゴシック;10;", {}},
      // A rule under a white cell is drawn again over it.
      {"a cell over a rule", "L900;130;1200;130;2;0;0;\r\nT1000;100;123;ＭＳ ゴシック;10;", {}},
      {"a box edge under a blank", "B900;50;1200;120;2;0;0;14;1;\r\nT1000;100;   ;ＭＳ ゴシック;10;", {}},
      {"a rule across a text", "L1010;80;1010;160;2;0;0;\r\nT1000;100;   ;ＭＳ ゴシック;10;", {}},
      {"a rule drawn after the text", "T1000;100;123;ＭＳ ゴシック;10;\r\nL900;130;1200;130;2;0;0;", {}},
      {"a transparent text", "L900;130;1200;130;2;0;0;\r\nT1000;100;123;ＭＳ ゴシック;10;;0;1;", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Findings(ScriptDocument(c.script)), c.findings);
  }
}

}  // namespace
}  // namespace morivo::kestro
