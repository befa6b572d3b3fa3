#pragma once
// The value rules of the numeric edit box, apart from drawing: what typing,
// deleting, pasting and the property changes do to the plain value, and the
// shown text. The caret always stays at the end; the only selection is the
// whole value.
#include <string>
#include <string_view>

namespace morivo {

struct MoNumFormat {
  int integerLength = 9;
  int decimalLength = 3;
  bool minus = true;
  bool comma = true;
  bool decimalFixed = false;
  bool integerFixed = false;
  std::u16string leftMark, rightMark;
};

class MoNumValue {
 public:
  MoNumFormat format;

  const std::u16string& Value() const { return value_; }
  // Assigns a text through the normalisation (pasting, setting Text).
  void SetText(std::u16string_view text);
  // Applies the normalisation to the value again (after a length change).
  void Renormalise() { SetText(std::u16string(value_)); }
  // The value as shown: grouping, fixed decimals and the marks.
  std::u16string Shown() const;

  // Typing one character (full-width digits, minus and full stop count as
  // their single-byte forms). False when refused; the value is unchanged.
  bool Type(char16_t c);
  // Backspace or Delete: the last character, or the whole value when selected.
  bool Erase();
  // Paste: replaces the selected value or appends, then normalises.
  void Paste(std::u16string_view text);
  // Undo swaps the value with the copy kept before the last change.
  bool CanUndo() const { return hasUndo_; }
  void Undo();

  bool selected = false;  // the whole value is selected

  // Leaving the field: a lone minus is dropped.
  void Leave(bool minusOnlyAllowed);

  // Normalisation of a text under the format.
  static std::u16string Normalise(std::u16string_view text, const MoNumFormat& format);

 private:
  void Change(std::u16string next);
  std::u16string value_;
  std::u16string undo_;
  bool hasUndo_ = false;
};

}  // namespace morivo
