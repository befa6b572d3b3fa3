#pragma once
// Japanese era dates from one table, so 2026 is 令和8年.
#include <optional>
#include <string>
#include <string_view>

namespace morivo {

struct Date {
  int year = 0, month = 0, day = 0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

struct EraYear {
  std::string name;  // cp932, e.g. "令和"
  int year = 0;      // 1 for the first year of the era
};

// The era of a date; nothing before the first era of the table.
std::optional<EraYear> EraOf(const Date& date);

// Formats a date with an era pattern: "gg"/"ggg" the era name, "e" the era
// year, "ee" the era year in two digits, "yyyy" the western year, "m"/"mm",
// "d"/"dd"; text in double quotes is copied without the quotes, every other
// character as it stands. Examples: gggee"年"mm"月"dd"日" -> 令和08年12月17日.
std::string FormatEraDate(const Date& date, std::string_view pattern);

// "yyyy/mm/dd", the short date format of the program.
std::string FormatShortDate(const Date& date);

// The era fiscal-year text of a fiscal year (April to March): 2026 ->
// "令和8年度", 2019 -> "令和元年度".
std::string EraFiscalYearText(int fiscalYear);

// Today's local date.
Date Today();

// Days in a month of the Gregorian calendar.
int DaysInMonth(int year, int month);

}  // namespace morivo
