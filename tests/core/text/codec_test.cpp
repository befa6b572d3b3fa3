#include "core/text/codec.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(Codec, LiteralsAreCp932Bytes) {
  // The build compiles every narrow literal as cp932.
  EXPECT_EQ(std::string("株式会社").size(), 8u);
  EXPECT_EQ(std::string("㈱"), "\x87\x8A");
  EXPECT_EQ(std::string("№"), "\x87\x82");
  EXPECT_EQ(std::string("～"), "\x81\x60");
}

TEST(Codec, RoundTripsThroughUtf16) {
  struct Case {
    std::u16string text;
    std::string cp932;
  } cases[] = {
      {u"株式会社", "\x8A\x94\x8E\xAE\x89\xEF\x8E\xD0"},
      {u"～", "\x81\x60"},          // U+FF5E in cp932, not the wave dash
      {u"－", "\x81\x7C"},          // U+FF0D
      {u"㈱№", "\x87\x8A\x87\x82"},  // Windows extensions
      {u"ｱｲ A1", "\xB1\xB2 A1"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUtf16(c.cp932), c.text);
    auto enc = Utf16ToCp932(c.text);
    ASSERT_TRUE(enc.has_value());
    EXPECT_EQ(*enc, c.cp932);
  }
}

TEST(Codec, RefusesWhatCp932CannotHold) {
  for (std::u16string t : {std::u16string(u"髙橋"), std::u16string(u"a😀"),
                           std::u16string(u"〜"), std::u16string(u"€")}) {
    SCOPED_TRACE(Utf16ToUtf8(t));
    // 髙 is in cp932 (an IBM extension); the others are not.
    if (t == u"髙橋") {
      EXPECT_TRUE(CanStoreCp932(t));
      continue;
    }
    EXPECT_FALSE(Utf16ToCp932(t).has_value());
    EXPECT_FALSE(CanStoreCp932(t));
  }
  EXPECT_EQ(FirstUnstorableChar(u"abc😀x"), char32_t{0x1F600});
  EXPECT_EQ(FirstUnstorableChar(u"abc"), std::nullopt);
}

TEST(Codec, BadBytesDecodeAsReplacement) {
  EXPECT_EQ(Cp932ToUtf16("a\x85\x40" "b"), u"a\uFFFDb");  // unassigned double-byte code
  EXPECT_EQ(Cp932ToUtf16("a\x81"), u"a\uFFFD");           // lead byte at the end
}

TEST(Codec, CutsNeverSplitADoubleByteCharacter) {
  const std::string s = "ab漢字c";  // 2 + 4 + 1 bytes
  struct Case {
    std::size_t max;
    std::string want;
  } cases[] = {{0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab漢"}, {5, "ab漢"}, {6, "ab漢字"}, {99, s}};
  for (const Case& c : cases) EXPECT_EQ(CutBytes(s, c.max), c.want) << c.max;
  EXPECT_TRUE(IsCharBoundary(s, 4));
  EXPECT_FALSE(IsCharBoundary(s, 3));
  // A trail byte that looks like a backslash is not a character of its own.
  const std::string so = "ソ";  // 83 5C
  EXPECT_EQ(CharLengthAt(so, 0), 2u);
}

TEST(Codec, FindsTheFirstByteAStoreLineCannotHold) {
  constexpr std::size_t kNone = std::string_view::npos;
  struct Case {
    std::string text;
    std::size_t want;
  } cases[] = {
      {"", kNone},
      {"株式会社 ｱｲ,\"a\"\t", kNone},  // quotes, commas, blanks and tabs are a store's business
      {"\x81\x40\x81\xFC", kNone},         // the lowest and the highest trail byte
      {"ABC\x81", 3},                       // a lead byte at the end
      {"ABC\x81\"", 3},                     // ... before a quote it would swallow
      {"\x81,", 0},
      {"\x9F\x7F", 0},                     // 0x7F is no trail byte
      {"\xE0\r\n", 0},
      {std::string("a\0b", 3), 1},
      {"a\rb", 1},
      {"ab\n", 2},
      {"表\x81", 2},                        // 表 ends in 0x5C, which is a trail byte here
  };
  for (const Case& c : cases) EXPECT_EQ(FirstBrokenByte(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace morivo
