#pragma once
// Display masks of grid columns and the input rule of integer columns.
#include <optional>
#include <string>
#include <string_view>

namespace morivo::grid {

// A decimal number text: optional sign, digits, at most one point, at least
// one digit. The number is kept as text, so formatting never goes through a
// double.
struct DecimalText {
  bool negative = false;
  std::string intDigits;   // no leading zeros; empty for 0
  std::string fracDigits;  // as written
};
std::optional<DecimalText> ParseDecimal(std::string_view text);

// A number formatted with a number-format mask: "0" a digit always shown, "#"
// a digit shown when significant, "." the decimal point, "," anywhere before
// it groups the integer digits by three, text in quotes and other characters
// copied, up to three sections "positive;negative;zero". Rounds half away
// from zero. FormatNumberMask("1234567", "#,#") is "1,234,567".
std::string FormatNumberMask(const DecimalText& number, std::string_view mask);

// Text laid into an edit mask ("000-0000;0;_" style): mask characters take
// the text's characters in turn, literals are inserted, ">"/"<" change case.
std::string ApplyEditMask(std::string_view text, std::string_view mask);

// How a data cell is drawn under its column's mask: empty text or mask leave
// the text as it is; a text of only "+", "-", "." and digits is formatted as
// a number when it is one and shown unchanged when it is not (a lone "-",
// "1.2.3"); any other text is laid into the mask as an edit mask.
std::string FormatCellText(std::string_view text, std::string_view mask);

// What an integer column stores for the text typed in its editor: "-" is
// kept as "-0", a valid 32-bit integer as its decimal form ("007" -> "7",
// "+5" -> "5"), the empty text as is; nothing when the text is not an
// integer, so the cell keeps its previous text.
std::optional<std::string> IntegerEditText(std::string_view typed);

// Whether an integer column's editor accepts a typed character.
bool IntegerColumnAcceptsChar(char32_t c);

}  // namespace morivo::grid
