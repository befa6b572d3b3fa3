/*
 * Turns counts, shares, names and dates into the strings printed on a sheet. Number texts are
 * formatted, padded and only then given their unit. The cutting functions convert to full-width
 * first, so their byte limits apply to the converted text, not to the stored one. Dates are parsed
 * by ParseShortDate, whose zero date marks bad input and ends as an empty text instead of an
 * error. Nothing here keeps changing state, so calls may come in any order.
 */
#include "core/sheet/sheet_texts.h"

#include <algorithm>

#include "core/text/codec.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::sheet {

std::string CountText(std::int64_t n, int width, std::string_view unit) {
  std::string s = PadLeftSpace(FormatCount(n, true), width);
  s += unit;
  return s;
}

std::string RatioText(std::int64_t part, std::int64_t whole, const RatioFormat& format) {
  if (whole == 0) return {};
  // The padding is done before the suffix is added, so the suffix comes on top of the width: 1 of
  // 8 at one decimal and width 5 gives " 12.5" and then the suffix.
  std::string s = PadLeftSpace(FormatPercent(part, whole, format.decimals, format.rounding, true),
                               format.width);
  s += format.suffix;
  return s;
}

std::string AverageText(std::int64_t total, const RatioFormat& format, int months) {
  if (months == 0) return {};
  std::string s = PadLeftSpace(FormatQuotient(total, months, format.decimals, format.rounding, true),
                               format.width);
  s += format.suffix;
  return s;
}

std::string CutText(std::string_view text, int n) {
  // A negative n must become 0 before the cast; as a std::size_t it would be huge and cut nothing.
  return CutBytes(ToZenkaku(text), n < 0 ? 0 : static_cast<std::size_t>(n));
}

std::string CutTextWithoutBlanks(std::string_view text, int n) {
  return CutText(ReplaceAll(ToZenkaku(text), "　", ""), n);
}

std::vector<std::string> LineTexts(std::string_view text, std::initializer_list<int> bytes) {
  const std::string z = ToZenkaku(text);
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (int n : bytes) {
    std::string_view rest = std::string_view(z).substr(pos);
    std::string line = n <= 0 ? std::string(rest) : CutBytes(rest, static_cast<std::size_t>(n));
    // Moves on by the bytes really taken, not by n: with n = 5 and two-byte characters a line
    // takes 4, and the next starts at the character that did not fit. As a line is a prefix of the
    // rest, pos never passes the end, where substr would throw.
    pos += line.size();
    lines.push_back(std::move(line));
  }
  return lines;
}

// With n of 0 or less the first line takes the whole text and the second is empty.
std::vector<std::string> SplitText(std::string_view text, int n) { return LineTexts(text, {n, 0}); }

std::vector<PlacedLine> CenteredLines(std::string_view text, int bytes, int most, int centreY, int pitch) {
  const std::string z = ToZenkaku(text);
  std::vector<PlacedLine> lines;
  if (bytes <= 0) return lines;
  std::size_t pos = 0;
  while (pos < z.size() && static_cast<int>(lines.size()) < most) {
    std::string line = CutBytes(std::string_view(z).substr(pos), static_cast<std::size_t>(bytes));
    if (line.empty()) break;  // a character wider than a line: nothing more fits
    pos += line.size();
    lines.push_back({0, std::move(line)});
  }
  // Three lines at pitch 10 around 100 start at 100 - 10 * 2 / 2 = 90 and stand at 90, 100 and
  // 110. The size is cast to int before the subtraction so that it stays signed when there are no
  // lines.
  const int first = centreY - pitch * (static_cast<int>(lines.size()) - 1) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i].y = first + pitch * static_cast<int>(i);
  return lines;
}

std::string CleanCorporationName(std::string_view text) { return ReplaceAll(ToZenkaku(text), "　", ""); }

std::string UprightCorporationName(std::string_view text) {
  std::string s = CleanCorporationName(text);
  // Conversion and blank removal come first, so these replacements need only the full-width forms,
  // and a 株式会社 written with blanks inside still matches.
  s = ReplaceAll(s, "ー", "｜");
  s = ReplaceAll(s, "－", "｜");
  s = ReplaceAll(s, "株式会社", "㈱");
  return ReplaceAll(s, "有限会社", "㈲");
}

std::vector<std::vector<std::string>> VerticalNameColumns(std::string_view name,
                                                          const VerticalNameLimits& limits) {
  std::vector<std::vector<std::string>> columns;
  if (limits.perColumn <= 0 || limits.columns <= 0) return columns;
  const int cut = limits.cutBytes > 0 ? limits.cutBytes : 2 * limits.perColumn * limits.columns;
  const std::string text = CutBytes(UprightCorporationName(name), static_cast<std::size_t>(cut));
  const int columnBytes = 2 * limits.perColumn;
  // Rounds up: at 10 characters a column, 24 bytes need (24 + 19) / 20 = 2 columns, and an empty
  // name needs 19 / 20 = 0.
  const int needed = (static_cast<int>(text.size()) + columnBytes - 1) / columnBytes;
  std::size_t pos = 0;
  // The cap matters when cutBytes allows more than the columns hold; the characters left over are
  // dropped.
  for (int c = 0; c < std::min(needed, limits.columns); ++c) {
    std::vector<std::string>& column = columns.emplace_back();
    for (int k = 0; k < limits.perColumn; ++k) {
      std::string piece;
      if (pos < text.size()) {
        const std::size_t len = CharLengthAt(text, pos);
        piece = text.substr(pos, len);
        pos += len;
      }
      column.push_back(std::move(piece));
    }
  }
  return columns;
}

const FitStep& ChooseFit(std::string_view text, const FitSteps& steps) {
  // The first match wins, so steps must be listed by rising `below`. The result refers into the
  // caller's list, which must outlive its use.
  for (const FitStep& s : steps)
    if (static_cast<int>(text.size()) < s.below) return s;
  return steps.back();
}

std::string FitText(std::string_view text, const FitStep& step) {
  // Only a cut text is made full-width; an uncut one is printed as stored.
  return step.cut > 0 ? CutText(text, step.cut) : std::string(text);
}

std::string OfficeLine(std::string_view name, std::string_view number) {
  std::string s(name);
  s += '(';
  s += number;
  s += ')';
  return s;
}

std::string OfficeLine(std::string_view name, std::string_view number, const FitStep& step) {
  return OfficeLine(FitText(name, step), number);
}

std::string RepresentativeText(std::string_view title, std::string_view name) {
  std::string s(title);
  s += ' ';
  s += name;
  return s;
}

std::string TelephoneText(std::string_view tel) { return "TEL:" + std::string(tel); }

Date ParseShortDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') return {};
  const long long y = ToIntDef(text.substr(0, 4), 0), m = ToIntDef(text.substr(5, 2), 0),
                  d = ToIntDef(text.substr(8, 2), 0);
  // A part that is not a number reads as 0 and is refused here. The month is checked before
  // DaysInMonth is asked; 2021/02/29 fails on its day.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(static_cast<int>(y), static_cast<int>(m)))
    return {};
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

std::string EraDateText(const Date& date, std::string_view pattern) {
  if (date.year == 0 || !EraOf(date)) return {};
  return FormatEraDate(date, pattern);
}

std::string PeriodRangeText(std::string_view start, std::string_view end, std::string_view pattern) {
  return EraDateText(ParseShortDate(start), pattern) + "～" + EraDateText(ParseShortDate(end), pattern);
}

std::string MonthHeading(std::string_view periodStart, int k, std::string_view pattern) {
  Date d = ParseShortDate(periodStart);
  if (d.year == 0) return {};
  // Months are counted from 0 so that division carries the year: from 2021/09, k = 5 gives 8 + 4 =
  // 12, so one year on and month 1, 2022/01.
  const int months = d.month - 1 + (k - 1);
  d.year += months / 12;
  d.month = months % 12 + 1;
  // The start day might not exist in the later month, so the first is used, which also decides the
  // era.
  d.day = 1;
  return EraDateText(d, pattern);
}

std::string MonthCaption(int k, bool firstHalf) {
  static const char* const kFirst[6] = {"３月", "４月", "５月", "６月", "７月", "８月"};
  static const char* const kSecond[6] = {"９月", "10月", "11月", "12月", "１月", "２月"};
  if (k < 1 || k > 6) return {};
  return firstHalf ? kFirst[k - 1] : kSecond[k - 1];
}

// Slot 1 gives 2 % 12 + 1 = 3 or 8 % 12 + 1 = 9; slot 5 of the second half wraps, 12 % 12 + 1 = 1.
int HalfYearMonth(int k, bool firstHalf) { return (k + (firstHalf ? 1 : 7)) % 12 + 1; }

std::string HalfYearMark(std::string_view judgePeriodKind) {
  return IsFirstHalf(judgePeriodKind) ? "（ 前期 ）" : "（ 後期 ）";
}

std::string EraMonthLabel(std::string_view yyyymm) {
  struct Letter {
    const char* era;
    char letter;
  };
  static constexpr Letter kLetters[] = {{"明治", 'M'}, {"大正", 'T'}, {"昭和", 'S'}, {"平成", 'H'}, {"令和", 'R'}};
  const std::string_view year = yyyymm.substr(0, 4);
  // The size check keeps substr from throwing on a text shorter than four bytes.
  const std::string_view month = yyyymm.size() > 4 ? yyyymm.substr(4, 2) : std::string_view{};
  const int y = static_cast<int>(ToIntDef(year, 0));
  const int m = static_cast<int>(ToIntDef(month, 0));
  // A month out of range counts as January for finding the era, but the label still prints the
  // digits as given.
  const auto era = EraOf(Date{y, m < 1 || m > 12 ? 1 : m, 1});
  if (!era) return {};
  // An era without a letter in this table gives an empty label, so a new era needs its entry here
  // too.
  for (const Letter& l : kLetters)
    if (era->name == l.era) return l.letter + std::to_string(era->year) + "･" + std::string(month);
  return {};
}

}  // namespace morivo::sheet
