/*
 * Turns cell text into what a masked column shows, and typed text into a whole number.
 * FormatCellText picks the way: text made of number characters goes through ParseDecimal and
 * FormatNumberMask, other text through ApplyEditMask. Numbers stay strings of decimal digits
 * throughout, so no binary rounding enters and their length has no limit of an integer type.
 * IntegerEditText and IntegerColumnAcceptsChar stand apart from the masks and check input for
 * whole numbers.
 */
#include "core/grid/cell_format.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

#include "core/text/codec.h"

namespace morivo::grid {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The sections of a number mask, split at ";" outside quotes.
std::vector<std::string> SplitSections(std::string_view mask) {
  // Starts with one empty section, so that an empty mask still gives FormatNumberMask a first
  // section to use. Quotes stay in the text for ParseSection to take off.
  std::vector<std::string> out(1);
  char quote = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const char c = mask[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      out.emplace_back();
      continue;
    }
    out.back() += c;
    // The second byte of a two-byte character goes along with its lead byte and is not tested as a
    // mask character.
    if (IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < mask.size()) out.back() += mask[++i];
  }
  return out;
}

// One section, taken apart: the literal text before and after the digit
// placeholders, and the placeholders' rules.
struct NumberSection {
  std::string prefix, suffix;
  bool grouping = false;
  int minInt = 0;  // integer digits always shown
  int maxFrac = 0;  // decimals rounded to
  int minFrac = 0;  // decimals always shown
  bool any = false;  // the section holds a placeholder
};

// Literal text waits in pendingLiteral until its place is known: before the first placeholder it
// is the prefix, after the last the suffix, and between two it is dropped. "'A'#,##0.0#' B'" gives
// prefix "A", suffix " B", grouping, minInt 1, minFrac 1 and maxFrac 2.
NumberSection ParseSection(std::string_view s) {
  NumberSection sec;
  bool afterPoint = false, seenZeroInt = false;
  int fracPos = 0;
  bool placeholderSeen = false;
  std::string pendingLiteral;
  char quote = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quote) {
      if (c == quote) quote = 0;
      else pendingLiteral += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    if (c == '0' || c == '#') {
      if (!placeholderSeen) sec.prefix += pendingLiteral;
      pendingLiteral.clear();
      placeholderSeen = sec.any = true;
      if (afterPoint) {
        ++fracPos;
        sec.maxFrac = fracPos;
        // The place of the last 0 counts, not the number of zeros: ".#0" always shows two
        // decimals.
        if (c == '0') sec.minFrac = fracPos;
      } else if (c == '0' || seenZeroInt) {
        // From the first 0 on, a # counts as a digit always shown too, so "#0#" gives minInt 2.
        seenZeroInt = true;
        ++sec.minInt;
      }
    } else if (c == '.' && !afterPoint) {
      if (!placeholderSeen) sec.prefix += pendingLiteral;
      pendingLiteral.clear();
      placeholderSeen = true;
      afterPoint = true;
    } else if (c == ',' ) {
      if (!afterPoint) sec.grouping = true;
    } else {
      pendingLiteral += c;
      if (IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < s.size()) pendingLiteral += s[++i];
    }
  }
  if (placeholderSeen) sec.suffix = pendingLiteral;
  else sec.prefix = pendingLiteral;
  return sec;
}

// Rounds digits half away from zero to maxFrac decimals.
void RoundTo(std::string& intDigits, std::string& fracDigits, int maxFrac) {
  const auto keep = static_cast<std::size_t>(maxFrac);
  if (fracDigits.size() <= keep) return;
  const bool up = fracDigits[keep] >= '5';
  fracDigits.resize(keep);
  if (!up) return;
  std::string all = intDigits + fracDigits;
  int i = static_cast<int>(all.size()) - 1;
  for (; i >= 0; --i) {
    if (all[static_cast<std::size_t>(i)] == '9') {
      all[static_cast<std::size_t>(i)] = '0';
    } else {
      ++all[static_cast<std::size_t>(i)];
      break;
    }
  }
  if (i < 0) all.insert(all.begin(), '1');
  const std::size_t intLen = all.size() - keep;
  intDigits = all.substr(0, intLen);
  fracDigits = all.substr(intLen);
}

// A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets one
// before the 2 and one before the 5.
std::string Group(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// True for an empty string as well, which FormatNumberMask relies on for numbers without decimals.
bool AllZero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

}  // namespace

// Takes an optional sign, digits and at most one point, with a digit on either side enough: ".5"
// and "5." pass, "-" and "." do not. Leading zeros go, so "-007.50" gives "7" and "50", and a
// whole part of zero becomes an empty string.
std::optional<DecimalText> ParseDecimal(std::string_view text) {
  DecimalText d;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
  bool point = false, digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      digit = true;
      (point ? d.fracDigits : d.intDigits) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  const auto nz = d.intDigits.find_first_not_of('0');
  d.intDigits = nz == std::string::npos ? std::string() : d.intDigits.substr(nz);
  return d;
}

std::string FormatNumberMask(const DecimalText& number, std::string_view mask) {
  const std::vector<std::string> sections = SplitSections(mask);
  // Tested before rounding, so -0.004 is still negative here: under "0.00;(0.00)" it takes the
  // second section and shows "(0.00)".
  const bool isZero = number.intDigits.empty() && AllZero(number.fracDigits);
  std::size_t which = 0;
  if (isZero && sections.size() >= 3 && !sections[2].empty()) which = 2;
  else if (number.negative && !isZero && sections.size() >= 2 && !sections[1].empty()) which = 1;
  const NumberSection sec = ParseSection(sections[which]);

  std::string intDigits = number.intDigits, fracDigits = number.fracDigits;
  RoundTo(intDigits, fracDigits, sec.maxFrac);
  // Zeros at the end are dropped down to minFrac: under "0.0#", 2.50 shows as "2.5" and 2.00 as
  // "2.0".
  while (static_cast<int>(fracDigits.size()) > sec.minFrac && !fracDigits.empty() &&
         fracDigits.back() == '0')
    fracDigits.pop_back();
  if (static_cast<int>(fracDigits.size()) < sec.minFrac)
    fracDigits.append(static_cast<std::size_t>(sec.minFrac) - fracDigits.size(), '0');
  // Must follow the rounding, whose carry may add a digit. Without a 0 in the mask nothing is
  // filled in: 0.5 under "#.##" shows as ".5".
  if (static_cast<int>(intDigits.size()) < sec.minInt)
    intDigits.insert(0, static_cast<std::size_t>(sec.minInt) - intDigits.size(), '0');

  std::string body;
  if (sec.any) {
    body = sec.grouping ? Group(intDigits) : intDigits;
    if (!fracDigits.empty()) body += "." + fracDigits;
  }
  const bool roundedZero = AllZero(intDigits) && AllZero(fracDigits);
  // The second section brings its own sign, so -1234 under "#,##0;(#,##0)" shows as "(1,234)". A
  // number rounded to zero gets no minus: -0.004 under "0.00" is "0.00".
  const bool minus = number.negative && which == 0 && !roundedZero && sec.any;
  return sec.prefix + (minus ? "-" : "") + body + sec.suffix;
}

// Walks the mask and takes one character of text for each placeholder, without checking that it is
// of the placeholder's class. "1234567" under "000-0000;0;_" gives "123-4567", and "12" gives
// "12_-____", the blanks standing for what is missing. Text left over when the mask ends is not
// shown.
std::string ApplyEditMask(std::string_view text, std::string_view mask) {
  // "mask;keep-literals;blank": the second field 0 means the text holds no
  // literals, so every literal of the mask is inserted.
  std::string_view body = mask, rest;
  bool keepLiterals = true;
  char blank = '_';
  if (auto p = mask.find(';'); p != std::string_view::npos) {
    body = mask.substr(0, p);
    rest = mask.substr(p + 1);
    if (!rest.empty()) keepLiterals = rest[0] != '0';
    if (auto q = rest.find(';'); q != std::string_view::npos && q + 1 < rest.size()) blank = rest[q + 1];
  }
  std::string out;
  std::size_t t = 0;
  int caseMode = 0;  // 1 upper, -1 lower
  auto take = [&](std::size_t n) {
    std::string ch(text.substr(t, n));
    t += n;
    if (n == 1) {
      // toupper and tolower must not be given a negative value, which a plain char above 0x7F
      // could be.
      unsigned char c = static_cast<unsigned char>(ch[0]);
      if (caseMode > 0) ch[0] = static_cast<char>(std::toupper(c));
      if (caseMode < 0) ch[0] = static_cast<char>(std::tolower(c));
    }
    return ch;
  };
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char m = body[i];
    if (m == '>' || m == '<') {
      // "<>" is looked for first, or it would be read as lower case and then upper case instead of
      // ending both.
      if (m == '<' && i + 1 < body.size() && body[i + 1] == '>') {
        caseMode = 0;
        ++i;
      } else {
        caseMode = m == '>' ? 1 : -1;
      }
      continue;
    }
    if (m == '!') continue;
    const bool placeholder = std::string_view("LlAaCc09#").find(m) != std::string_view::npos;
    if (placeholder) {
      out += t < text.size() ? take(CharLengthAt(text, t)) : std::string(1, blank);
      continue;
    }
    std::string literal;
    if (m == '\\' && i + 1 < body.size()) {
      // The character after a backslash stands for itself: "\0" puts out a 0 and takes nothing
      // from the text. A backslash at the very end is put out as it is.
      literal = std::string(1, body[++i]);
    } else if (m == '_') {
      literal = " ";
    } else {
      literal = std::string(body.substr(i, CharLengthAt(body, i)));
      // The loop's own step adds the last byte.
      i += literal.size() - 1;
    }
    out += literal;
    // Where the text should hold its literals, one that is there is stepped over so it does not
    // show twice; one that is not there takes nothing from the text.
    if (keepLiterals && text.substr(t, literal.size()) == literal) t += literal.size();
  }
  return out;
}

std::string FormatCellText(std::string_view text, std::string_view mask) {
  if (text.empty() || mask.empty()) return std::string(text);
  // Looks at which characters occur, not at their order: "1-2" counts as numeric here, is then
  // refused by ParseDecimal and is shown unchanged.
  const bool looksNumeric = std::all_of(text.begin(), text.end(), [](char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == '.';
  });
  if (!looksNumeric) return ApplyEditMask(text, mask);
  // Only computed numbers reach a masked column; anything else is shown as it
  // stands rather than failing the paint.
  auto number = ParseDecimal(text);
  return number ? FormatNumberMask(*number, mask) : std::string(text);
}

// Gives the typed number in its plain form, "+007" as "7", or nothing where it is no whole number
// that fits an int. Empty text stays empty, and a minus alone becomes "-0", while a plus alone is
// refused.
std::optional<std::string> IntegerEditText(std::string_view typed) {
  if (typed.empty()) return std::string();
  if (typed == "-") return std::string("-0");
  std::size_t i = 0;
  bool negative = false;
  if (typed[0] == '+' || typed[0] == '-') {
    negative = typed[0] == '-';
    i = 1;
  }
  if (i == typed.size()) return std::nullopt;
  long long value = 0;
  for (; i < typed.size(); ++i) {
    if (!IsDigit(typed[i])) return std::nullopt;
    value = value * 10 + (typed[i] - '0');
    // The limit is one above INT_MAX so that -2147483648, still without its sign here, gets
    // through; 2147483648 itself is refused below. Stopping at once also keeps value from
    // overflowing on a long row of digits.
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return std::to_string(value);
}

// Judges one character alone: a space or a point passes here, though IntegerEditText refuses text
// that holds one. Control characters such as Backspace (8) and Enter (13) pass as well.
bool IntegerColumnAcceptsChar(char32_t c) {
  return c < 0x20 || c == 0x7F || c == U' ' || c == U'+' || c == U'-' || c == U'.' ||
         (c >= U'0' && c <= U'9');
}

}  // namespace morivo::grid
