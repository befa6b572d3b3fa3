/*
 * Checks ratio formatting and a threshold test on integer inputs, with cases placed on or next to
 * rounding ties and limits, where an inexact calculation would show.
 */
#include "core/text/ratio.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

// Ceiling moves up only when something is left over: 23/80 is 28.75% and gives 29, but 3/3 stays
// 100.00. A zero denominator gives empty text, even for 0/0.
TEST(Ratio, PercentagesAreExact) {
  using R = Rounding;
  struct Case {
    std::int64_t num, den;
    int decimals;
    R rounding;
    const char* want;
  } cases[] = {
      {1, 32, 2, R::HalfUp, "3.13"},     // 3.125: a double would print 3.12
      {23, 160, 2, R::HalfUp, "14.38"},  // 14.375
      {23, 80, 1, R::HalfUp, "28.8"},    // 28.75
      {23, 80, 1, R::Truncate, "28.7"},
      {23, 80, 0, R::Ceiling, "29"},
      {2, 3, 2, R::Truncate, "66.66"},
      {2, 3, 2, R::Ceiling, "66.67"},
      {3, 3, 2, R::Ceiling, "100.00"},
      {0, 5, 2, R::HalfUp, "0.00"},
      {1, 0, 2, R::HalfUp, ""},  // no plans: no ratio
      {0, 0, 0, R::Truncate, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatPercent(c.num, c.den, c.decimals, c.rounding), c.want)
        << c.num << "/" << c.den;
}

// Halves round away from zero: -1/8 is -0.125 and becomes -0.13.
TEST(Ratio, QuotientsAndGrouping) {
  EXPECT_EQ(FormatQuotient(1234567, 1, 2, Rounding::HalfUp, true), "1,234,567.00");
  EXPECT_EQ(FormatQuotient(7, 6, 1, Rounding::HalfUp), "1.2");  // an average
  EXPECT_EQ(FormatQuotient(-1, 8, 2, Rounding::HalfUp), "-0.13");
  EXPECT_EQ(FormatCount(1234, true), "1,234");
  EXPECT_EQ(FormatCount(999, true), "999");
  EXPECT_EQ(FormatCount(100000000000, false), "100000000000");  // never exponent form
}

// Exactly 90% is not over. 900001 in 1000000 is 90.0001%, which counts as over although two
// decimals would show 90.00. A zero total is never over.
TEST(Ratio, NinetyPercentTestIsStrictAndExact) {
  struct Case {
    std::int64_t count, total;
    bool over;
  } cases[] = {{9, 10, false}, {10, 10, true}, {90, 101, false}, {91, 101, true},
               {900001, 1000000, true}, {0, 0, false}, {5, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(IsOver90Percent(c.count, c.total), c.over) << c.count << "/" << c.total;
}

}  // namespace
}  // namespace morivo
