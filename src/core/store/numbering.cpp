/*
 * Derives the next corporation number from two sources, so neither a deleted corporation nor an
 * outdated settings line leads to reuse.
 */
#include "core/store/numbering.h"

#include <algorithm>

#include "core/text/strutil.h"

namespace morivo::store {

long long CompanyNoValue(std::string_view text) {
  const long long v = ToIntDef(TrimBlanks(text), 0);
  // "-5" counts as 0, like unreadable text.
  return v < 0 ? 0 : v;
}

long long HighestCompanyNo(const std::vector<std::string>& numbers) {
  long long m = 0;
  for (const std::string& n : numbers) m = std::max(m, CompanyNoValue(n));
  return m;
}

std::string NextCompanyNo(std::string_view lastIssued, long long highestInStore) {
  // Last issued "0012" with 15 in the store gives "0016".
  const long long next = std::max(CompanyNoValue(lastIssued), highestInStore) + 1;
  return PadLeftZero(std::to_string(next), 4);
}

}  // namespace morivo::store
