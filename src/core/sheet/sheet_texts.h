#pragma once
// The texts a check sheet prints: counts, ratios, texts fitted to their
// cells, cut and split texts, office lines, era dates and month captions.
// Every length is a byte count of the cp932 text; no cut splits a character.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/era.h"
#include "core/text/ratio.h"

namespace morivo::sheet {

// A count as grouped decimal digits ("1,234", never an exponent), blanks in
// front up to width bytes (a longer text is printed whole), then the unit.
std::string CountText(std::int64_t n, int width = 3, std::string_view unit = {});

// How a form prints a share: its rounding, decimals (0..2), the width it is
// right-aligned to and what follows it ("％" on some forms).
struct RatioFormat {
  Rounding rounding = Rounding::HalfUp;
  int decimals = 2;
  int width = 6;
  std::string_view suffix = {};
};
// The forms' formats, by name.
inline constexpr RatioFormat kRound2W6{Rounding::HalfUp, 2, 6};
inline constexpr RatioFormat kRound1W6{Rounding::HalfUp, 1, 6};
inline constexpr RatioFormat kRound1W5{Rounding::HalfUp, 1, 5};
inline constexpr RatioFormat kRound1W4{Rounding::HalfUp, 1, 4};
inline constexpr RatioFormat kTrunc1W6{Rounding::Truncate, 1, 6};
inline constexpr RatioFormat kTrunc2W6{Rounding::Truncate, 2, 6};
inline constexpr RatioFormat kCeil0W5{Rounding::Ceiling, 0, 5};
inline constexpr RatioFormat kCeil0W6{Rounding::Ceiling, 0, 6};
inline constexpr RatioFormat kTrunc1W5{Rounding::Truncate, 1, 5};
inline constexpr RatioFormat kCeil1W7{Rounding::Ceiling, 1, 7};

// 100 * part / whole in the format, from the exact quotient. A service
// without plans (whole 0) has no share: the empty text.
std::string RatioText(std::int64_t part, std::int64_t whole, const RatioFormat& format);

// Whether a share is over 90 %, on the exact quotient; never without plans.
inline bool IsOver90(std::int64_t part, std::int64_t whole) { return IsOver90Percent(part, whole); }

// The monthly average of a total over `months` months (six, a half year) in
// the format, from the exact quotient with digit grouping: 100 over six
// months at one decimal, width 5, prints " 16.7". No months, no average.
std::string AverageText(std::int64_t total, const RatioFormat& format, int months = 6);

// The text made full-width and cut to at most n bytes.
std::string CutText(std::string_view text, int n);
// The same after every blank is dropped (the full-width "　", and so every
// half-width one): a long name keeps more of its characters in a small cell.
std::string CutTextWithoutBlanks(std::string_view text, int n);
// The text made full-width and printed on lines of the given byte counts; a
// count of 0 or less takes the whole rest. What follows the last line is
// dropped; lines past the end of the text are empty.
std::vector<std::string> LineTexts(std::string_view text, std::initializer_list<int> bytes);
// The two lines of a split text: the first n bytes of the full-width text
// and its whole rest.
std::vector<std::string> SplitText(std::string_view text, int n);

// A text wrapped into a set of lines centred on a y: the full-width text cut
// every `bytes` bytes on character boundaries, at most `most` lines, `pitch`
// apart, the set's middle at centreY. A text longer than the set prints its
// first lines (what fits); an empty text has no lines.
struct PlacedLine {
  int y = 0;
  std::string text;
};
std::vector<PlacedLine> CenteredLines(std::string_view text, int bytes, int most, int centreY, int pitch);
// A corporation name as the ranking pages print it: full-width, with every
// "　" removed (a half-width blank became one first, so no blank remains).
std::string CleanCorporationName(std::string_view text);

// A corporation name as the judgement forms print it upright, one character
// under the other: full-width, every "　" removed, "ー" and "－" as "｜" (a
// dash lying across would look like a stroke of the next character), and
// 株式会社 and 有限会社 as ㈱ and ㈲, so a name takes fewer places.
std::string UprightCorporationName(std::string_view text);

// How much of an upright name a cell holds: columns of writing of
// `perColumn` characters, at most `columns` of them; the prepared name is
// cut to `cutBytes` bytes (0: perColumn * columns full-width characters)
// before its byte length chooses how many columns it takes.
struct VerticalNameLimits {
  int perColumn = 10;
  int columns = 3;
  int cutBytes = 60;
};
// The columns of writing of a name: as many as its prepared, cut length
// needs at 2 * perColumn bytes a column (at most `columns`), each of exactly
// `perColumn` pieces, one character a piece, empty past the end of the name,
// so every place of a chosen column is written. An empty name has none.
std::vector<std::vector<std::string>> VerticalNameColumns(std::string_view name,
                                                          const VerticalNameLimits& limits);

// The two faces of the sheets: FontGothic (fixed pitch, G) and FontPGothic
// (proportional, P).
enum class Face { G, P };

// One step of a fitted text: texts shorter than `below` bytes (as stored)
// take it; the last step of a list takes every longer text. `dy` moves the
// text down from its base y; `cut` > 0 prints the cut text of that many bytes;
// `face`, when set, replaces the field's face for this step.
struct FitStep {
  int below = 0;
  int size = 10;
  int dy = 0;
  int cut = 0;
  std::optional<Face> face{};
};
using FitSteps = std::vector<FitStep>;
// The step a text of this stored length takes (the list is not empty).
const FitStep& ChooseFit(std::string_view text, const FitSteps& steps);
// The text as the step prints it: whole, or cut.
std::string FitText(std::string_view text, const FitStep& step);

// "name(number)" with half-width parentheses; the step decides on the name
// alone and cuts only the name.
std::string OfficeLine(std::string_view name, std::string_view number);
std::string OfficeLine(std::string_view name, std::string_view number, const FitStep& step);

// "title name" and "TEL:number".
std::string RepresentativeText(std::string_view title, std::string_view name);
std::string TelephoneText(std::string_view tel);

// A "yyyy/mm/dd" text as a date; an unreadable one is the zero date, which
// prints as an empty era date.
Date ParseShortDate(std::string_view text);
// A date in an era pattern (see FormatEraDate); empty for the zero date.
std::string EraDateText(const Date& date, std::string_view pattern);
// Two "yyyy/mm/dd" dates in the pattern joined by "～".
std::string PeriodRangeText(std::string_view start, std::string_view end, std::string_view pattern);
// Month k (1..6) of the half year that starts on periodStart in the pattern
// (the forms' month headings, "ee年 mm月" and the like).
std::string MonthHeading(std::string_view periodStart, int k, std::string_view pattern);
// The printed month name of slot k (1..6): "３月".."８月" for the first half,
// "９月", "10月", "11月", "12月", "１月", "２月" for the second.
std::string MonthCaption(int k, bool firstHalf);
// The calendar month (1..12) of slot k (1..6) of a half year: 3..8, or 9..2.
int HalfYearMonth(int k, bool firstHalf);

// The short month label of a 提供月 "yyyymm": the era's letter (M, T, S, H,
// R), the era year, the half-width "･" and the two month digits, from the
// era table on the first of the month: "201504" is "H27･04", "202104"
// "R3･04". A year or month that is not a number reads as 0, and a date
// before the first era has no label: the empty text.
std::string EraMonthLabel(std::string_view yyyymm);

// Whether the judgement period kind means the first half year: only "11".
inline bool IsFirstHalf(std::string_view judgePeriodKind) { return judgePeriodKind == "11"; }
// "（ 前期 ）" or "（ 後期 ）".
std::string HalfYearMark(std::string_view judgePeriodKind);

}  // namespace morivo::sheet
