/*
 * Does exact decimal arithmetic in integers. A quotient is held as a whole number scaled by a
 * power of ten, and becomes text by placing the point. FormatPercent goes through FormatQuotient,
 * which joins ScaledQuotient and FormatScaled, while FormatCount enters at FormatScaled with no
 * decimals. A zero divisor gives no value, and from that an empty text.
 */
#include "core/text/ratio.h"

namespace morivo {
namespace {

std::int64_t Pow10(int d) {
  std::int64_t p = 1;
  for (int i = 0; i < d; ++i) p *= 10;
  return p;
}

std::string Group(std::string digits) {
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (count && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return out;
}

}  // namespace

std::optional<std::int64_t> ScaledQuotient(std::int64_t num, std::int64_t den, int decimals,
                                           Rounding rounding) {
  if (den == 0) return std::nullopt;
  if (decimals < 0) decimals = 0;
  if (decimals > 2) decimals = 2;
  bool negative = (num < 0) != (den < 0);
  // Widened to 128 bits before the sign is dropped, as the lowest 64-bit value has no positive
  // counterpart in 64 bits.
  unsigned __int128 n = static_cast<unsigned __int128>(num < 0 ? -static_cast<__int128>(num) : num);
  unsigned __int128 d = static_cast<unsigned __int128>(den < 0 ? -static_cast<__int128>(den) : den);
  n *= static_cast<unsigned>(Pow10(decimals));
  unsigned __int128 q = n / d, r = n % d;
  switch (rounding) {
    case Rounding::HalfUp:
      // 23 / 160 as a percentage with two decimals: 230000 / 160 gives q 1437 and r 80, and 2 * 80
      // reaches 160, so 1438.
      if (2 * r >= d) ++q;
      break;
    case Rounding::Ceiling:
      if (r != 0) ++q;
      break;
    case Rounding::Truncate:
      break;
  }
  std::int64_t v = static_cast<std::int64_t>(q);
  return negative ? -v : v;
}

std::string FormatScaled(std::int64_t scaled, int decimals, bool grouping) {
  if (decimals < 0) decimals = 0;
  bool negative = scaled < 0;
  std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  std::uint64_t p = static_cast<std::uint64_t>(Pow10(decimals));
  std::string whole = std::to_string(a / p);
  if (grouping) whole = Group(whole);
  std::string out = negative ? "-" + whole : whole;
  if (decimals > 0) {
    std::string frac = std::to_string(a % p);
    out += '.';
    // A remainder of 5 with two decimals becomes "05", so 305 prints as 3.05 and not 3.5.
    out += std::string(static_cast<std::size_t>(decimals) - frac.size(), '0') + frac;
  }
  return out;
}

std::string FormatQuotient(std::int64_t num, std::int64_t den, int decimals, Rounding rounding,
                           bool grouping) {
  auto v = ScaledQuotient(num, den, decimals, rounding);
  return v ? FormatScaled(*v, decimals, grouping) : std::string();
}

std::string FormatPercent(std::int64_t num, std::int64_t den, int decimals, Rounding rounding,
                          bool grouping) {
  return FormatQuotient(num * 100, den, decimals, rounding, grouping);
}

bool IsOver90Percent(std::int64_t count, std::int64_t total) {
  // 9 of 10 is not over, as 90 is not above 90; 10 of 11 is, with 100 against 99.
  return total > 0 && 10 * count > 9 * total;
}

std::string FormatCount(std::int64_t n, bool grouping) {
  return FormatScaled(n, 0, grouping);
}

}  // namespace morivo
