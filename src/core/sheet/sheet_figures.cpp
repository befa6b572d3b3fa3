#include "core/sheet/sheet_figures.h"

#include "core/sheet/monthly_tables.h"

#include "core/text/strutil.h"

namespace morivo::sheet {

int MonthSlot(std::string_view yyyymm) {
  if (yyyymm.size() < 6) return 0;
  const long long m = ToIntDef(yyyymm.substr(4, 2), 0);
  if (m < 1 || m > 12) return 0;
  return static_cast<int>((m - 3 + 12) % 6) + 1;
}

MonthRow MonthRowOf(const grid::GridTable& table, int countCol) {
  MonthRow row;
  for (int r = 1; r < table.RowCount(); ++r) {
    const int slot = MonthSlot(table.Cells(1, r));
    if (slot == 0) continue;
    row.slots[static_cast<std::size_t>(slot - 1)] = ToIntDef(table.Cells(countCol, r), 0);
  }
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

std::vector<TopOffice> CorporationOffices(const grid::GridTable& th, int thRow, const grid::GridTable& tj) {
  std::vector<TopOffice> out;
  const std::string& no = th.Cells(kThCompanyNo, thRow);
  if (no.empty()) return out;
  for (int r = 1; r < tj.RowCount(); ++r)
    if (tj.Cells(kTjCompanyNo, r) == no)
      out.push_back({tj.Cells(kTjOfficeNo, r), tj.Cells(kTjName, r), no, tj.Cells(kTjAddress, r)});
  return out;
}

OfficePlace OfficePlaceOf(const std::vector<TopOffice>& offices, std::size_t place) {
  if (place < offices.size()) return {true, offices[place]};
  return {place == 0, {}};
}

}  // namespace morivo::sheet
