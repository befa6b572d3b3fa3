/*
 * Keeps a number as plain text and applies its format rules. Text from outside passes through
 * Normalise, single characters through Type, and both finish with StripLeadingZeros. User edits
 * are stored by Change, which also records the one undo step and drops the selection. Shown builds
 * commas, padding and marks afresh from the plain value and never stores them.
 */
#include "app/controls/mo_num_logic.h"

#include <algorithm>

namespace morivo {
namespace {

char16_t SingleByteForm(char16_t c) {
  if (c >= u'０' && c <= u'９') return static_cast<char16_t>(u'0' + (c - u'０'));
  if (c == u'－') return u'-';
  if (c == u'．') return u'.';
  return c;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A plain value taken apart. The point has its own flag because "12." and "12" have the same
// digits but differ while the user is typing.
struct Parts {
  bool negative = false;
  std::u16string intDigits, fracDigits;
  bool point = false;
};

Parts Split(const std::u16string& v) {
  Parts p;
  std::size_t i = 0;
  if (!v.empty() && v[0] == u'-') {
    p.negative = true;
    i = 1;
  }
  for (; i < v.size(); ++i) {
    if (v[i] == u'.') p.point = true;
    else (p.point ? p.fracDigits : p.intDigits) += v[i];
  }
  return p;
}

// Keeps one zero where the integer part would vanish: "-007" gives "-7", "000" gives "0" and ".5"
// gives "0.5". A lone "-" stays as it is.
std::u16string StripLeadingZeros(std::u16string v) {
  const bool negative = !v.empty() && v[0] == u'-';
  std::u16string body = negative ? v.substr(1) : v;
  const auto point = body.find(u'.');
  std::u16string intPart = body.substr(0, point);
  const std::u16string rest = point == std::u16string::npos ? u"" : body.substr(point);
  const auto nz = intPart.find_first_not_of(u'0');
  if (nz == std::u16string::npos) intPart = intPart.empty() ? u"" : u"0";
  else intPart = intPart.substr(nz);
  if (intPart.empty() && !rest.empty()) intPart = u"0";
  return (negative ? u"-" : u"") + intPart + rest;
}

}  // namespace

std::u16string MoNumValue::Normalise(std::u16string_view text, const MoNumFormat& f) {
  std::u16string out;
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'，') continue;
    c = SingleByteForm(c);
    if (IsDigit(c)) out += c;
    else if (c == u',') continue;
    else if (c == u'.' && f.decimalLength != 0 && !point) {
      point = true;
      out += c;
    } else if (c == u'-' && f.minus && i == 0) {
      out += c;
    } else {
      // The first character that does not fit ends the reading and what came before is kept:
      // "12a3" gives "12". A minus after the first position ends it too.
      break;
    }
  }
  Parts p = Split(out);
  // Extra decimals are cut, not rounded: with a decimalLength of 2, "1.239" becomes "1.23".
  if (static_cast<int>(p.fracDigits.size()) > f.decimalLength)
    p.fracDigits.resize(static_cast<std::size_t>(std::max(f.decimalLength, 0)));
  std::u16string intDigits = p.intDigits;
  const auto nz = intDigits.find_first_not_of(u'0');
  const std::size_t significant = nz == std::u16string::npos ? 0 : intDigits.size() - nz;
  // Too many integer digits give an empty result instead of a shortened number. Leading zeros do
  // not count, so "0012" passes an integerLength of 2.
  if (static_cast<int>(significant) > f.integerLength) return {};
  std::u16string v = (p.negative ? u"-" : u"") + p.intDigits + (p.point ? u"." : u"") + p.fracDigits;
  return StripLeadingZeros(v);
}

void MoNumValue::SetText(std::u16string_view text) { value_ = Normalise(text, format); }

std::u16string MoNumValue::Shown() const {
  if (value_.empty()) {
    return (format.integerFixed || format.decimalFixed) ? u"0" : u"";
  }
  Parts p = Split(value_);
  std::u16string intPart = p.intDigits;
  if (format.comma) {
    std::u16string grouped;
    for (std::size_t i = 0; i < intPart.size(); ++i) {
      // A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets
      // one before "2" and one before "5".
      if (i > 0 && (intPart.size() - i) % 3 == 0) grouped += u',';
      grouped += intPart[i];
    }
    intPart = grouped;
  }
  if (intPart.empty() && (format.integerFixed || format.decimalFixed)) intPart = u"0";
  std::u16string frac = p.fracDigits;
  bool showPoint = p.point;
  if (format.decimalFixed) {
    // Pads with zeros up to the fixed length, so "1.5" with a decimalLength of 2 shows "1.50";
    // with 0 the point goes as well.
    frac.resize(static_cast<std::size_t>(std::max(format.decimalLength, 0)), u'0');
    showPoint = format.decimalLength > 0;
  }
  std::u16string number = (p.negative ? u"-" : u"") + intPart + (showPoint ? u"." : u"") + frac;
  return format.leftMark + number + format.rightMark;
}

void MoNumValue::Change(std::u16string next) {
  undo_ = value_;
  hasUndo_ = true;
  value_ = std::move(next);
  selected = false;
}

bool MoNumValue::Type(char16_t c) {
  c = SingleByteForm(c);
  // A selected value is replaced only by a character that could belong to a number; any other is
  // refused below and the value stays.
  std::u16string base = selected && (IsDigit(c) || c == u'.' || c == u'-') ? u"" : value_;
  Parts p = Split(base);
  if (IsDigit(c)) {
    if (p.point ? static_cast<int>(p.fracDigits.size()) >= format.decimalLength
                : static_cast<int>(p.intDigits.size()) >= format.integerLength)
      return false;
    Change(StripLeadingZeros(base + c));
    return true;
  }
  if (c == u'.') {
    if (format.decimalLength == 0 || p.point) return false;
    Change(StripLeadingZeros(base + c));
    return true;
  }
  if (c == u'-') {
    if (!format.minus) return false;
    // The minus is a toggle, wherever the typing stands: "5" becomes "-5" and another minus makes
    // it "5" again.
    Change(p.negative ? base.substr(1) : u"-" + base);
    return true;
  }
  return false;
}

bool MoNumValue::Erase() {
  if (selected) {
    Change(u"");
    return true;
  }
  if (value_.empty()) return false;
  std::u16string v = value_.substr(0, value_.size() - 1);
  // A point left at the end goes together with the last decimal, so "12.5" becomes "12" in one
  // step.
  if (!v.empty() && v.back() == u'.') v.pop_back();
  Change(v);
  return true;
}

void MoNumValue::Paste(std::u16string_view text) {
  Change(Normalise((selected ? u"" : value_) + std::u16string(text), format));
}

void MoNumValue::Undo() {
  if (!hasUndo_) return;
  // Swapping keeps the undone value, so a second Undo brings it back.
  std::swap(value_, undo_);
}

void MoNumValue::Leave(bool minusOnlyAllowed) {
  // A lone minus is a valid state while typing, but is cleared on leaving unless the caller allows
  // it.
  if (value_ == u"-" && !minusOnlyAllowed) value_.clear();
  selected = false;
}

}  // namespace morivo
