/*
 * Checks how dates and fiscal years turn into Japanese era text, and the month lengths. Eras
 * change on an exact day for dates, while a fiscal year gets one era as a whole.
 */
#include "core/text/era.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

// Quoted pattern text, blanks included, is copied as it stands, and ee pads to two digits.
TEST(Era, DatesFormatInTheirEra) {
  struct Case {
    Date date;
    const char* pattern;
    const char* want;
  } cases[] = {
      {{2026, 12, 17}, "gggee\"年\"mm\"月\"dd\"日\"", "令和08年12月17日"},
      {{2010, 4, 15}, "gggee\"年\"mm\"月\"dd\"日\"", "平成22年04月15日"},
      {{2019, 4, 30}, "ggee年mm月dd日", "平成31年04月30日"},
      {{2019, 5, 1}, "ggee年mm月dd日", "令和01年05月01日"},
      {{1989, 1, 7}, "ggee年mm月", "昭和64年01月"},
      {{1989, 1, 8}, "ggee年mm月", "平成01年01月"},
      {{2009, 3, 1}, "ggg ee\"年 \"mm\"月 \"dd\"日\"", "平成 21年 03月 01日"},
      {{2009, 8, 31}, "ggg ee\"年 \"mm\"月\"", "平成 21年 08月"},
      {{2026, 1, 5}, "yyyy/mm/dd", "2026/01/05"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatEraDate(c.date, c.pattern), c.want) << c.pattern;
  EXPECT_EQ(FormatShortDate({2026, 3, 9}), "2026/03/09");
}

// The changeover year 2019 counts wholly as 令和, written 元 instead of 1, so 2026 gives 2026 - 2018
// = 8.
TEST(Era, FiscalYearTextUsesTheTable) {
  EXPECT_EQ(EraFiscalYearText(2026), "令和8年度");  // never 平成38年度
  EXPECT_EQ(EraFiscalYearText(2019), "令和元年度");
  EXPECT_EQ(EraFiscalYearText(2018), "平成30年度");
  EXPECT_EQ(EraFiscalYearText(2012), "平成24年度");
}

// A month outside the calendar gives 0.
TEST(Era, MonthLengths) {
  EXPECT_EQ(DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2026, 8), 31);
  EXPECT_EQ(DaysInMonth(2026, 13), 0);
}

}  // namespace
}  // namespace morivo
