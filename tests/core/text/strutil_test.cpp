#include "core/text/strutil.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(Pad, FillsOnTheLeftAndNeverShortens) {
  EXPECT_EQ(PadLeftZero("7", 4), "0007");
  EXPECT_EQ(PadLeftZero("12345", 4), "12345");
  EXPECT_EQ(PadLeftZero("", 2), "00");
  EXPECT_EQ(PadLeftSpace("12", 5), "   12");
  EXPECT_EQ(PadLeftSpace("12", 0), "12");
  EXPECT_EQ(PadLeftSpace("12", -3), "12");
  EXPECT_EQ(PadLeftSpace("漢", 4), "  漢");  // widths are bytes
}

TEST(ReplaceAll, MatchesAtCharacterBoundariesWithoutOverlap) {
  struct Case {
    std::string s, from, to, want;
  } cases[] = {
      {"株式会社Ａと株式会社Ｂ", "株式会社", "㈱", "㈱Ａと㈱Ｂ"},
      {"有限会社あ", "有限会社", "㈲", "㈲あ"},
      {"aaaa", "aa", "a", "aa"},
      {"あ　い　う", "　", "", "あいう"},
      {"abc", "", "x", "abc"},
      {"a", "a", "aa", "aa"},  // the inserted text is not searched again
      // "ソ" is 83 5C and "\\" is 5C: the trail byte must not match.
      {"ソ\\", "\\", "/", "ソ/"},
      // "ー" is 81 5B, "[" 5B: the same.
      {"ー[", "[", "(", "ー("},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.s, c.from, c.to), c.want) << c.s;
}

}  // namespace
}  // namespace morivo
