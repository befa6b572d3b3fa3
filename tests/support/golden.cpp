/*
 * Compares a print script with its stored text and fails the running test with a diff when they
 * differ. Script and golden both go through Lines, so line ends and blank lines make no
 * difference. The environment is read on each call, and a rewrite of the golden takes the place of
 * the comparison.
 */
#include "support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

#include "core/text/codec.h"

namespace morivo::test {
namespace {

// The records of a script as readable lines; the blank line the script puts
// after every record carries nothing and is left out.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // The CR goes before the test for an empty line; a blank line ended by CR LF would otherwise
    // stay as a lone CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// One unified hunk around the records that differ: the common head and tail
// are skipped but for three lines of context.
std::string UnifiedDiff(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  std::size_t head = 0;
  while (head < want.size() && head < got.size() && want[head] == got[head]) ++head;
  // The tail may take only what the head left, or a line would count in both: for a golden A, A
  // and a script A, head is 1 and tail stays 0, so one A shows as removed.
  std::size_t tail = 0;
  while (tail < want.size() - head && tail < got.size() - head &&
         want[want.size() - 1 - tail] == got[got.size() - 1 - tail])
    ++tail;
  constexpr std::size_t kContext = 3;
  const std::size_t from = head > kContext ? head - kContext : 0;
  // The context after the change stops at the end of the text: of 20 records, a tail of 5 gives 18
  // and a tail of 2 gives 20, not 21.
  const std::size_t wantEnd = std::min(want.size(), want.size() - tail + kContext);
  const std::size_t gotEnd = std::min(got.size(), got.size() - tail + kContext);
  std::ostringstream out;
  out << "--- golden\n+++ actual\n@@ -" << from + 1 << "," << wantEnd - from << " +" << from + 1 << ","
      << gotEnd - from << " @@\n";
  for (std::size_t i = from; i < head; ++i) out << " " << want[i] << "\n";
  for (std::size_t i = head; i < want.size() - tail; ++i) out << "-" << want[i] << "\n";
  for (std::size_t i = head; i < got.size() - tail; ++i) out << "+" << got[i] << "\n";
  for (std::size_t i = want.size() - tail; i < wantEnd; ++i) out << " " << want[i] << "\n";
  return out.str();
}

}  // namespace

void ExpectGolden(const std::string& name, const std::string& script) {
  const std::filesystem::path golden = std::filesystem::path(MORIVO_GOLDEN_DIR) / (name + ".txt");
  const std::vector<std::string> actual = Lines(Utf16ToUtf8(Cp932ToUtf16(script)));
  if (const char* dir = std::getenv("MORIVO_SCRIPT_DIR"))
    std::ofstream(std::filesystem::path(dir) / (name + ".tmp"), std::ios::binary) << script;
  if (const char* update = std::getenv("MORIVO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << Joined(actual);
    return;
  }
  // A golden that cannot be opened reads as no lines; a script with records then fails, with each
  // of them shown as added.
  std::ifstream in(golden, std::ios::binary);
  std::stringstream expected;
  expected << in.rdbuf();
  const std::vector<std::string> want = Lines(expected.str());
  const std::filesystem::path actualPath = golden.string() + ".actual";
  if (want != actual) {
    std::ofstream(actualPath, std::ios::binary) << Joined(actual);
    ADD_FAILURE() << "script differs from " << golden << " (MORIVO_UPDATE_GOLDEN=1 rewrites it; the whole script is in "
                  << actualPath << ")\n"
                  << UnifiedDiff(want, actual);
  } else {
    // A pass clears away what an earlier failure left.
    std::filesystem::remove(actualPath);
  }
}

}  // namespace morivo::test
