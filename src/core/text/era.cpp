/*
 * Finds the Japanese era of a date in a table of start dates and writes dates by patterns of code
 * letters. FormatEraDate does the formatting, FormatShortDate gives it a fixed pattern, and
 * EraFiscalYearText goes to EraOf directly. Dates compare by year, month, then day, which lets the
 * search use a plain comparison.
 */
#include "core/text/era.h"

#include <ctime>

#include "core/text/codec.h"

namespace morivo {
namespace {

struct EraStart {
  const char* name;
  Date start;
};

// Newest last.
constexpr EraStart kEras[] = {
    {"明治", {1868, 1, 25}},
    {"大正", {1912, 7, 30}},
    {"昭和", {1926, 12, 25}},
    {"平成", {1989, 1, 8}},
    {"令和", {2019, 5, 1}},
};

std::string Two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::optional<EraYear> EraOf(const Date& date) {
  // Newest first, so the first start not after the date wins: 2019-04-30 misses 2019-05-01 and
  // falls to 平成, year 2019 - 1989 + 1 = 31.
  for (auto it = std::rbegin(kEras); it != std::rend(kEras); ++it)
    if (date >= it->start) return EraYear{it->name, date.year - it->start.year + 1};
  return std::nullopt;
}

std::string FormatEraDate(const Date& date, std::string_view pattern) {
  auto era = EraOf(date);
  std::string out;
  std::size_t i = 0;
  auto run = [&](char c) {
    std::size_t n = 0;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    return n;
  };
  while (i < pattern.size()) {
    char c = pattern[i];
    if (IsSjisLeadByte(static_cast<unsigned char>(c))) {  // a trail byte is never a code letter
      std::size_t n = CharLengthAt(pattern, i);
      out.append(pattern.substr(i, n));
      i += n;
      continue;
    }
    if (c == '"') {
      std::size_t end = pattern.find('"', i + 1);
      // An unclosed quote runs to the pattern's end; i then passes the size and the loop stops.
      if (end == std::string_view::npos) end = pattern.size();
      out.append(pattern.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    std::size_t n = run(c);
    switch (c) {
      case 'g':
        // A date before the first era leaves both g and e blank.
        if (era) out += era->name;
        break;
      case 'e':
        if (era) out += n >= 2 ? Two(era->year) : std::to_string(era->year);
        break;
      case 'y':
        // One or two letters give two digits, so 2026 becomes 26 and 2005 becomes 05.
        out += n >= 3 ? std::to_string(date.year) : Two(date.year % 100);
        break;
      case 'm':
        out += n >= 2 ? Two(date.month) : std::to_string(date.month);
        break;
      case 'd':
        out += n >= 2 ? Two(date.day) : std::to_string(date.day);
        break;
      default:
        out.append(pattern.substr(i, n));
        break;
    }
    i += n;
  }
  return out;
}

std::string FormatShortDate(const Date& date) { return FormatEraDate(date, "yyyy/mm/dd"); }

std::string EraFiscalYearText(int fiscalYear) {
  // The era that is in force for most of the fiscal year's calendar year, so
  // fiscal 2019 is 令和元年度 as the ministries wrote it.
  auto era = EraOf(Date{fiscalYear, 12, 31});
  // Before the first era the western year stands in, as in 1867年度.
  if (!era) return std::to_string(fiscalYear) + "年度";
  return era->name + (era->year == 1 ? std::string("元") : std::to_string(era->year)) + "年度";
}

Date Today() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0.
  return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  // By these rules 2000 is a leap year and 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace morivo
