#pragma once
// Corporation numbers: four digits with leading zeros, issued by the program
// and never issued twice, not even after the corporation was deleted. The
// last number issued is kept in field 2 of the settings line.
#include <string>
#include <string_view>
#include <vector>

namespace morivo::store {

// A corporation number as a value: 0 when empty or not a number.
long long CompanyNoValue(std::string_view text);

// The highest of the numbers, compared as numbers (a five-digit number is
// higher than 9999 although it sorts before it as text).
long long HighestCompanyNo(const std::vector<std::string>& numbers);

// The next number: one more than the larger of the last issued number and
// the highest in the store, as at least four digits with leading zeros.
std::string NextCompanyNo(std::string_view lastIssued, long long highestInStore);

}  // namespace morivo::store
