#pragma once
// The figures a check sheet takes from the snapshot: the six month slots of a
// monthly table, the counts of a service, and the offices of a top
// corporation, chosen by its number.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid/grid_table.h"
#include "core/sheet/sheet_data.h"

namespace morivo::sheet {

// The services of the check, in the order every form prints them.
inline constexpr std::array<const char*, 3> kServiceCodes = {"11", "15", "17"};

// Slot 1..6 of a 提供月 "yyyymm" (March or September is 1, February or
// August 6); 0 for anything else, such as a total row.
int MonthSlot(std::string_view yyyymm);

// Six month slots and their sum. A later row of a slot replaces an earlier
// one; a table's own total row is never read.
struct MonthRow {
  std::array<std::int64_t, 6> slots{};
  std::int64_t total = 0;
};
MonthRow MonthRowOf(const grid::GridTable& table, int countCol);
// Row r of a monthly referral table (TJM, TJN, TJH): its six month cells
// and its total cell as stored, a non-number read as 0.
MonthRow ReferralMonthRow(const grid::GridTable& table, int r);

// The month rows of one service: plans with it (M, column 2) and plans with
// its top corporation (S, column 4).
struct ServiceCounts {
  MonthRow plans, top;
};
ServiceCounts ServiceCountsOf(const SheetData& d, std::size_t service);
// Plans of all services (All, column 2).
MonthRow AllPlansRow(const SheetData& d);

// The 提供月 text of the row that filled each slot of a monthly table (a
// later row of a slot replaces an earlier one); empty where no row did.
std::array<std::string, 6> MonthTextsOf(const grid::GridTable& table);
// The month columns of a monthly referral table (TJM) summed over every row:
// TJM counts each person and month once, so these are the plans with the
// service. A cell that is no number adds 0.
MonthRow MonthSumsOf(const grid::GridTable& referrals);

// A corporation of a TH table and one office of it, with the office's
// address for the forms that print it.
struct TopOffice {
  std::string number, name, companyNo;
  std::string address{};
};
// The offices of the corporation in TH row `thRow` (1 the top one, 2 a tied
// one): the TJ rows whose corporation number equals its number, in TJ order.
// Selecting by number keeps a tied corporation's offices from printing under
// the top corporation's name; a blank TH row has no offices.
std::vector<TopOffice> CorporationOffices(const grid::GridTable& th, int thRow, const grid::GridTable& tj);

// The offices of the top corporation of a service (TH row 1) as a main
// sheet lists them and its attachment sheet goes on: the TJ offices chosen
// by the corporation's number, in TJ order or the busiest first. Busiest
// first takes the order of TJH (the corporation's offices by their
// referrals, then by number) for the offices TJH holds; an office TJH lacks
// (every office, when TJH lacks the corporation) follows in TJ order. The
// offices are always TJ's, so the main sheet and its attachment share one
// list and each office prints on exactly one of them.
std::vector<TopOffice> TopCorporationOffices(const SheetData& d, std::size_t service, OfficeOrder order);

// What a form prints in office place `place` (0-based) of the top
// corporation: the office when there is one; place 0 prints an empty office
// ("()" as an office line) when there is none, further places nothing.
struct OfficePlace {
  bool print = false;
  TopOffice office;
};
OfficePlace OfficePlaceOf(const std::vector<TopOffice>& offices, std::size_t place);

// The rows of one corporation in a TJH table: consecutive data rows of the
// same place (column 18), first..last, with that place (0 when it is no
// number).
struct CorporationRows {
  int first = 0, last = 0;
  int place = 0;
};
std::vector<CorporationRows> CorporationRowsOf(const grid::GridTable& tjh);

}  // namespace morivo::sheet
