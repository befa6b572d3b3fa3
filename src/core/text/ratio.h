#pragma once
// Exact ratios, percentages and counts for the aggregation and the sheets.
// Never a double: 1 of 32 is 3.13 %, 23 of 160 is 14.38 %, 23 of 80 at one
// decimal is 28.8 %.
#include <cstdint>
#include <optional>
#include <string>

namespace morivo {

enum class Rounding { HalfUp, Truncate, Ceiling };

// num / den scaled by 10^decimals (0..2) and rounded as asked; nothing when
// den is 0. Rounding is symmetric around zero.
std::optional<std::int64_t> ScaledQuotient(std::int64_t num, std::int64_t den, int decimals,
                                           Rounding rounding);

// A scaled value as decimal text with the given decimals ("#,##0.00" when
// grouped with two decimals).
std::string FormatScaled(std::int64_t scaled, int decimals, bool grouping);

// num / den as text; the empty text when den is 0.
std::string FormatQuotient(std::int64_t num, std::int64_t den, int decimals, Rounding rounding,
                           bool grouping = false);

// 100 * num / den as text (no "%" sign); the empty text when den is 0.
std::string FormatPercent(std::int64_t num, std::int64_t den, int decimals, Rounding rounding,
                          bool grouping = false);

// The 90 % test: count / total above 90 %, exactly (10 * count > 9 * total).
// A service without plans (total 0) is never over.
bool IsOver90Percent(std::int64_t count, std::int64_t total);

// A count as decimal digits, "1,234" when grouped; never in exponent form.
std::string FormatCount(std::int64_t n, bool grouping);

}  // namespace morivo
