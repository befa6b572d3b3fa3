#include "core/text/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morivo {
namespace {

TEST(ForEachLine, EndsLinesAtCrLfLfOrCrAndNumbersEveryLine) {
  struct Case {
    std::string text;
    std::vector<std::string> want;  // "number:line"
  } cases[] = {
      {"", {}},
      {"a", {"1:a"}},
      {"a\r\nb\r\n", {"1:a", "2:b"}},
      {"a\nb\rc", {"1:a", "2:b", "3:c"}},
      {"a\r\r\nb", {"1:a", "2:", "3:b"}},  // a lone CR, then CR LF
      {"a\n\rb", {"1:a", "2:", "3:b"}},    // LF then CR is two line ends
      {"\r\n\r\n", {"1:", "2:"}},
      {std::string("a\0b\r\nc", 6), {std::string("1:a\0b", 5), "2:c"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    ForEachLine(c.text, [&](std::string_view line, std::size_t number) {
      got.push_back(std::to_string(number) + ":" + std::string(line));
    });
    EXPECT_EQ(got, c.want) << c.text;
  }
}

}  // namespace
}  // namespace morivo
