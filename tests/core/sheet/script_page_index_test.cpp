#include "core/sheet/script_page_index.h"

#include <gtest/gtest.h>

namespace morivo::sheet {
namespace {

// An index reads back as written; any other text is no index, so the reader
// indexes the script itself rather than trust it.
TEST(ScriptPageIndexTest, ReadsBackWhatIsWrittenAndNothingElse) {
  const ScriptPageIndex index{{120, -5'000'000'123, 77}, {0, 40, 120}};
  const std::string text = FormatPageIndex(index);
  EXPECT_EQ(text, "KESTRO PAGE INDEX 1\r\n120;-5000000123;77\r\n0\r\n40\r\n120\r\n");
  const auto back = ParsePageIndex(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->stamp, index.stamp);
  EXPECT_EQ(back->pageStarts, index.pageStarts);

  const char* const broken[] = {
      "",
      "KESTRO PAGE INDEX 2\r\n120;1;77\r\n0\r\n",   // another version
      "KESTRO PAGE INDEX 1\r\n120;1;77\r\n",        // no page
      "KESTRO PAGE INDEX 1\r\n120;1;77\r\n5\r\n",   // page 1 not at 0
      "KESTRO PAGE INDEX 1\r\n120;1;77\r\n0\r\n40\r\n40\r\n",  // not rising
      "KESTRO PAGE INDEX 1\r\n120;1;77\r\n0\r\n121\r\n",       // past the end
      "KESTRO PAGE INDEX 1\r\n120;1\r\n0\r\n",                  // short stamp
      "KESTRO PAGE INDEX 1\r\n120;1;77\r\n0\r\n4x\r\n",        // not a number
      "KESTRO PAGE INDEX 1\r\n120;1;77\r\n0\r\n40",            // cut short
  };
  for (const char* t : broken) EXPECT_FALSE(ParsePageIndex(t)) << t;
}

}  // namespace
}  // namespace morivo::sheet
