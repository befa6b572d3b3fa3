#include "core/text/zenkaku.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

TEST(ToZenkaku, ConvertsEachKindOfCharacter) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"\xB6\xDE\xB7\xDE", "ガギ"},  // ｶﾞｷﾞ
      {"\xCA\xDF", "パ"},            // ﾊﾟ
      {"\xCE\xDE\xCE\xDF", "ボポ"},  // ﾎﾞﾎﾟ
      {"\xB3\xDE", "ウ゛"},          // ｳﾞ: no precomposed form in the table
      {"\xB6\xDF", "カ゜"},          // ｶﾟ keeps its kana, never becomes キ
      {"\xC4\xDF", "ト゜"},
      {"\xDE", "\xDE"},              // a mark on its own stays half-width
      {"\xB1\xDD\xA6\xAF", "アンヲッ"},
      {"ABC 12", "ＡＢＣ　１２"},
      {"xyz", "ｘｙｚ"},
      {"\\", "￥"},
      {"~", "￣"},
      {"\xB0\xA2\xA3\xA4\xA1\xA5", "ー「」、。・"},
      {"(株)-1", "（株）－１"},
      {"漢字ソ表", "漢字ソ表"},       // double-byte characters pass through
      {"a\tb", "ａ\tｂ"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToZenkaku(c.in), c.want) << c.in;
}

TEST(ToZenkaku, EveryPrintableAsciiCharacterBecomesDoubleByte) {
  for (int b = 0x20; b < 0x7F; ++b) {
    std::string out = ToZenkaku(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(out.size(), 2u) << b;
  }
}

TEST(JisToSjis, PublishedConversion) {
  EXPECT_EQ(JisToSjis(0x2422), 0x82A0);  // あ
  EXPECT_EQ(JisToSjis(0x2572), 0x8392);  // ヲ
  EXPECT_EQ(JisToSjis(0x2560), 0x8380);  // ム: skips $7F
  EXPECT_EQ(JisToSjis(0x3021), 0x889F);  // 亜
  EXPECT_EQ(JisToSjis(0x7426), 0xEAA4);  // last JIS X 0208 kanji
  EXPECT_EQ(ZenkakuSymbolCode('#'), 0x8194);
  EXPECT_EQ(ZenkakuSymbolCode(0x07), 0x07);
}

}  // namespace
}  // namespace morivo
