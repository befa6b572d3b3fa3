/*
 * Turns the text cells of the snapshot's grids into numbers and office lists that a form can
 * print. The monthly readers map a year and month to one of six slots through MonthSlot, or take
 * the six month columns of a referral row directly. The office functions start from a
 * corporation's number in TH, collect its offices from TJ and, if asked, sort them by their rows
 * in TJH. Nothing here changes the snapshot, and each loop over rows starts at 1, so row 0 is
 * never read as data.
 */
#include "core/sheet/sheet_figures.h"

#include <algorithm>
#include <utility>

#include "core/sheet/monthly_tables.h"

#include "core/text/strutil.h"

namespace morivo::sheet {

int MonthSlot(std::string_view yyyymm) {
  if (yyyymm.size() < 6) return 0;
  const long long m = ToIntDef(yyyymm.substr(4, 2), 0);
  if (m < 1 || m > 12) return 0;
  // Adding 12 keeps January and February from going negative before the remainder: January gives
  // (1 - 3 + 12) % 6 + 1 = 5, and September gives 18 % 6 + 1 = 1.
  return static_cast<int>((m - 3 + 12) % 6) + 1;
}

MonthRow MonthRowOf(const grid::GridTable& table, int countCol) {
  MonthRow row;
  for (int r = 1; r < table.RowCount(); ++r) {
    const int slot = MonthSlot(table.Cells(1, r));
    if (slot == 0) continue;
    row.slots[static_cast<std::size_t>(slot - 1)] = ToIntDef(table.Cells(countCol, r), 0);
  }
  // Summed from the slots after the loop, so a replaced row does not count twice.
  for (std::int64_t v : row.slots) row.total += v;
  return row;
}

MonthRow ReferralMonthRow(const grid::GridTable& table, int r) {
  MonthRow row;
  for (int m = 0; m < 6; ++m) row.slots[static_cast<std::size_t>(m)] = ToIntDef(table.Cells(kMrMonth1 + m, r), 0);
  row.total = ToIntDef(table.Cells(kMrTotal, r), 0);
  return row;
}

ServiceCounts ServiceCountsOf(const SheetData& d, std::size_t service) {
  return {MonthRowOf(d.M[service], 2), MonthRowOf(d.S[service], 4)};
}

MonthRow AllPlansRow(const SheetData& d) { return MonthRowOf(d.All, 2); }

std::array<std::string, 6> MonthTextsOf(const grid::GridTable& table) {
  std::array<std::string, 6> texts;
  for (int r = 1; r < table.RowCount(); ++r) {
    const int slot = MonthSlot(table.Cells(1, r));
    if (slot != 0) texts[static_cast<std::size_t>(slot - 1)] = table.Cells(1, r);
  }
  return texts;
}

MonthRow MonthSumsOf(const grid::GridTable& referrals) {
  MonthRow row;
  for (int r = 1; r < referrals.RowCount(); ++r)
    for (std::size_t k = 0; k < 6; ++k)
      row.slots[k] += ToIntDef(referrals.Cells(kMrMonth1 + static_cast<int>(k), r), 0);
  for (std::int64_t v : row.slots) row.total += v;
  return row;
}

std::vector<TopOffice> CorporationOffices(const grid::GridTable& th, int thRow, const grid::GridTable& tj) {
  std::vector<TopOffice> out;
  const std::string& no = th.Cells(kThCompanyNo, thRow);
  // Without this return, a blank number would match every TJ row whose corporation cell is blank
  // too.
  if (no.empty()) return out;
  for (int r = 1; r < tj.RowCount(); ++r)
    if (tj.Cells(kTjCompanyNo, r) == no)
      out.push_back({tj.Cells(kTjOfficeNo, r), tj.Cells(kTjName, r), no, tj.Cells(kTjAddress, r)});
  return out;
}

std::vector<TopOffice> TopCorporationOffices(const SheetData& d, std::size_t service, OfficeOrder order) {
  std::vector<TopOffice> offices = CorporationOffices(d.TH[service], 1, d.TJ[service]);
  if (order == OfficeOrder::ByNumber || offices.empty()) return offices;
  const grid::GridTable& tjh = d.TJH[service];
  auto position = [&](const TopOffice& o) {
    for (int r = 1; r < tjh.RowCount(); ++r)
      if (tjh.Cells(kMrCompanyNo, r) == o.companyNo && tjh.Cells(kMrOfficeNo, r) == o.number) return r;
    // One past the last row sorts after every office found; with five rows, found offices get 1 to
    // 4 and a missing one 5.
    return tjh.RowCount();
  };
  std::vector<std::pair<int, TopOffice>> keyed;
  for (TopOffice& o : offices) keyed.emplace_back(position(o), std::move(o));
  // Stability matters: offices missing from TJH share one key and must stay in TJ order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  offices.clear();
  for (auto& [pos, o] : keyed) offices.push_back(std::move(o));
  return offices;
}

OfficePlace OfficePlaceOf(const std::vector<TopOffice>& offices, std::size_t place) {
  if (place < offices.size()) return {true, offices[place]};
  return {place == 0, {}};
}

std::vector<CorporationRows> CorporationRowsOf(const grid::GridTable& tjh) {
  std::vector<CorporationRows> out;
  for (int r = 1; r < tjh.RowCount(); ++r) {
    const std::string& place = tjh.Cells(kMrRank, r);
    // Testing r == 1 first guarantees a group exists before out.back() is used. Places 1, 1, 2 in
    // rows 1 to 3 give rows 1..2 and 3..3.
    if (r == 1 || place != tjh.Cells(kMrRank, r - 1))
      out.push_back({r, r, static_cast<int>(ToIntDef(place, 0))});
    else
      out.back().last = r;
  }
  return out;
}

}  // namespace morivo::sheet
