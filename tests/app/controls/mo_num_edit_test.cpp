/*
 * Checks numeric input at two levels: MoNumValue, which holds a value and its format without a
 * widget, and TMoNumEdit, the widget, driven by key events and the clipboard. TypeAll feeds the
 * value one character at a time, so each is judged against what was accepted before it. Value and
 * Text give the plain number, while Shown and ShownText add the separators, padding and marks the
 * format asks for.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

#include "app/controls/mo_num_edit.h"

namespace morivo {
namespace {

std::u16string TypeAll(MoNumValue& v, std::u16string_view keys) {
  for (char16_t c : keys) v.Type(c);
  return v.Value();
}

// A refused key leaves the value alone and later keys still count: in 1.2.3 the second point is
// lost but the 3 is appended, giving 1.23.
TEST(MoNumValue, TypingKeepsTheLengthAndSignRules) {
  struct Case {
    const char* name;
    int intLen, decLen;
    bool minus;
    std::u16string keys, value;
  } cases[] = {
      {"fourth integer digit refused", 3, 2, true, u"1234", u"123"},
      {"decimals limited", 3, 2, true, u"123.456", u"123.45"},
      {"leading zeros dropped", 9, 3, true, u"007", u"7"},
      {"point first", 9, 3, true, u".5", u"0.5"},
      {"second point refused", 9, 3, true, u"1.2.3", u"1.23"},
      {"no decimals: point refused", 9, 0, true, u"1.5", u"15"},
      {"minus toggles", 9, 3, true, u"5--", u"5"},
      {"minus in front", 9, 3, true, u"5-", u"-5"},
      {"minus refused", 9, 3, false, u"-5", u"5"},
      {"full-width input", 9, 3, true, u"１２．５", u"12.5"},
      {"letters refused", 9, 3, true, u"1a2", u"12"},
  };
  for (const Case& c : cases) {
    MoNumValue v;
    v.format.integerLength = c.intLen;
    v.format.decimalLength = c.decLen;
    v.format.minus = c.minus;
    EXPECT_EQ(TypeAll(v, c.keys), c.value) << c.name;
  }
}

TEST(MoNumValue, NormalisationAndShownText) {
  MoNumFormat f;
  f.decimalLength = 3;
  // Extra decimals are cut, not rounded: .5678 becomes .567, where rounding would give .568.
  EXPECT_EQ(MoNumValue::Normalise(u"1,234.5678", f), u"1234.567");
  EXPECT_EQ(MoNumValue::Normalise(u"１，２３４円", f), u"1234");
  EXPECT_EQ(MoNumValue::Normalise(u"12-3", f), u"12");
  EXPECT_EQ(MoNumValue::Normalise(u"0000", f), u"0");
  EXPECT_EQ(MoNumValue::Normalise(u"1234567890", f), u"");  // longer than IntegerLength

  MoNumValue v;
  v.SetText(u"1,234.5678");
  EXPECT_EQ(v.Shown(), u"1,234.567");
  v.format.decimalFixed = true;
  v.format.decimalLength = 2;
  v.SetText(u"3");
  EXPECT_EQ(v.Shown(), u"3.00");
  // Shown reads the format when called, so marks set after SetText appear without setting the
  // value again.
  v.format.leftMark = u"￥";
  v.format.rightMark = u"円";
  EXPECT_EQ(v.Shown(), u"￥3.00円");
  MoNumValue empty;
  empty.format.integerFixed = true;
  EXPECT_EQ(empty.Shown(), u"0");

  MoNumValue e;
  TypeAll(e, u"1.5");
  e.Erase();
  EXPECT_EQ(e.Value(), u"1");  // the point left at the end goes too
  e.selected = true;
  e.Type(u'9');
  EXPECT_EQ(e.Value(), u"9");  // typing over the selected value
  e.Undo();
  EXPECT_EQ(e.Value(), u"1");
}

TEST(TMoNumEdit, KeysClipboardAndChangeNotice) {
  TMoNumEdit edit;
  edit.SetIntegerLength(3);
  edit.SetDecimalLength(2);
  int changes = 0;
  QObject::connect(&edit, &TMoNumEdit::changed, [&] { ++changes; });
  edit.show();
  QApplication::setActiveWindow(&edit);
  edit.setFocus();
  QTest::keyClicks(&edit, QStringLiteral("1234.456"));
  EXPECT_EQ(edit.Text(), QStringLiteral("123.45"));
  // Six of the eight keys are accepted: 1, 2, 3, the point, 4 and 5. The refused 4 and 6 send no
  // notice.
  EXPECT_EQ(changes, 6);
  edit.SetComma(true);
  edit.SetText(QStringLiteral("-12"));
  EXPECT_EQ(edit.ShownText(), QStringLiteral("-12"));

  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(edit.Selected());
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("-12"));
  QApplication::clipboard()->setText(QStringLiteral("98.7"));
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit.Text(), QStringLiteral("98.7"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.Text(), QStringLiteral("98"));
  // 985 would fit the three integer digits, so it is ReadOnly that refuses the 5.
  edit.ReadOnly = true;
  QTest::keyClicks(&edit, QStringLiteral("5"));
  EXPECT_EQ(edit.Text(), QStringLiteral("98"));
}

}  // namespace
}  // namespace morivo
