#pragma once
#include "support/golden.h"
// Snapshots for the calculation sheet: per-month tables built by the real
// builder from step-1 rows of a chosen number of clients and corporations.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/sheet/sheet_data.h"

namespace morivo::test {

// One service: its clients and corporations, and which corporations (0-based)
// client p was referred to in month m (0..5). Every corporation must receive
// some referral to count as one of the service's.
struct ServicePlan {
  int clients = 0;
  int corps = 0;
  std::function<std::vector<int>(int p, int m)> refer;
};

// Each client every month to corporation (6p + m) mod corps, so every
// corporation appears once there are enough clients.
ServicePlan Spread(int clients, int corps);
// No referrals at all.
inline ServicePlan None() { return {}; }

sheet::SheetData CalcSheetData(const std::array<ServicePlan, 3>& plans, bool firstHalf = true);

// The key of client p ("131001-0000100001" for p 0).
std::string ClientKey(int p);
// Corporation number of index c ("0001" for 0).
std::string CorpNo(int c);


}  // namespace morivo::test
