#pragma once
// The calculation sheet of the highest-referral corporation (A4 landscape):
// for each checked service with referrals in the half year, every client
// against the service's corporations in each of the six months, the marks,
// the months in which each client was referred, and the totals per
// corporation and month. It computes no share.
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"

namespace morivo::layouts {

// Every corporation of a service in the ten columns of one page width;
// pages numbered "p / P" within each service. For services of up to ten
// corporations (the dispatch chooses the split form otherwise).
void PrintCalcSheet(const sheet::SheetData& d, sheet::PrintWriter& writer);

// The same sheet with the corporations of each service in groups of ten,
// every group listing all clients again; pages numbered "group - page".
void PrintCalcSheetSplit(const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
