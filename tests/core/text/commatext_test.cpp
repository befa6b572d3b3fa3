/*
 * Checks the comma-separated record format from both sides: literal tables fix what the reader and
 * one writer produce, then the output of both writers goes back through the reader. Whole field
 * lists are compared, so a lost or extra empty field fails.
 */
#include "core/text/commatext.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(SplitCommaText, FollowsTheStoreReadingRules) {
  struct Case {
    std::string line;
    Fields want;
  } cases[] = {
      {"", {}},
      {"\"\"", {""}},
      {",,,,", {"", "", "", "", ""}},
      {",,,,,,,,,,12", {"", "", "", "", "", "", "", "", "", "", "12"}},
      {"a,b", {"a", "b"}},
      {"a,", {"a", ""}},
      {"  a , b  ", {"a", "b"}},
      {"ab cd,e", {"ab", "cd", "e"}},  // a blank ends an unquoted field
      {"\"ab cd\",e", {"ab cd", "e"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"\"a,b\"c,d", {"a,b", "c", "d"}},  // text after the closing quote is a field
      {"\"open, to the end", {"open, to the end"}},  // an unclosed quote takes the rest
      {"\"ソ\",表", {"ソ", "表"}},
      {"\"a\"\t\"b\"", {"a", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommaText(c.line), c.want) << c.line;
}

// A single empty field must be written as a quoted pair, because the reader turns an empty line
// into no fields at all. A leading blank needs quotes since the reader drops blanks around
// unquoted text.
TEST(JoinCommaText, QuotesOnlyWhatNeedsIt) {
  struct Case {
    Fields fields;
    std::string want;
  } cases[] = {
      {{""}, "\"\""},
      {Fields(5), ",,,,"},
      {{"", "", "", "", "", "", "", "", "", "", "12"}, ",,,,,,,,,,12"},
      {{"a b", "c"}, "\"a b\",c"},
      {{" lead"}, "\" lead\""},
      {{"q\"x", "y,z"}, "\"q\"\"x\",\"y,z\""},
      {{"漢字", ""}, "漢字,"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinCommaText(c.fields), c.want);
}

// JoinQuotedFields has no exact text expected here, only that its output reads back unchanged. ソ
// and 表 end in byte 0x5C, the backslash code.
TEST(CommaText, BothWritersRoundTrip) {
  const Fields samples[] = {
      {"ケアセンター 第2", "東京都 港区", "03-1234-5678", "0001", "㈱あ\"い\""},
      {" lead", "trail ", "", "\t", ",", "\"", "\"\""},
      {"ソ表能", "~\\"},
      {""},
      Fields(6),
  };
  for (const Fields& f : samples) {
    EXPECT_EQ(SplitCommaText(JoinCommaText(f)), f);
    EXPECT_EQ(SplitCommaText(JoinQuotedFields(f)), f);
  }
}

// An index past the last field yields empty text.
TEST(CommaText, ShortRecordsReadAsEmpty) {
  Fields f = SplitCommaText("a");
  EXPECT_EQ(FieldAt(f, 0), "a");
  EXPECT_EQ(FieldAt(f, 5), "");
}

}  // namespace
}  // namespace morivo
