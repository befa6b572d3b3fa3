/*
 * Fills the three service blocks of a sheet from one field table that places only the first block.
 * For service 0, 1 or 2 the code moves each field down by blockStep times the service and tags it
 * with the service's number plus one. The names and offices come from d.TH and d.TJ, so
 * BuildHiddenTables has to run before those are printed.
 */
#include "core/sheet/service_blocks.h"

#include "core/sheet/sheet_figures.h"

namespace morivo::sheet {

std::string BlockTag(const char* name, std::size_t service) {
  return std::string(name) + "." + std::to_string(service + 1);
}

void PutServiceCounts(SheetPage& page, FieldTable fields, const SheetData& d, const ServiceBlockPlaces& at) {
  auto monthRow = [&](const char* name, const std::string& tag, const MonthRow& row, int dy) {
    // The bare name finds the place in the table, while the tag names what is printed; scope lives
    // until the lambda returns and so spans the whole row.
    const Field& m = FindField(fields, name);
    SheetPage::FieldScope scope(page, tag);
    page.MonthRowTexts(row, m.x, at.monthStep, at.totalX, m.y + dy, m.size);
  };
  monthRow("allPlans", "allPlans", AllPlansRow(d), 0);
  // With a blockStep of 500 the blocks lie 0, 500 and 1000 lower.
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = at.blockStep * static_cast<int>(s);
    const ServiceCounts c = ServiceCountsOf(d, s);
    monthRow("plans", BlockTag("plans", s), c.plans, dy);
    monthRow("top", BlockTag("top", s), c.top, dy);
    page.Put(fields, "ratio", RatioText(c.top.total, c.plans.total, at.ratio), 0, dy, BlockTag("ratio", s));
  }
}

void PutTopCorporation(SheetPage& page, FieldTable fields, const SheetData& d, std::size_t service,
                       const ServiceBlockPlaces& at) {
  const int dy = at.blockStep * static_cast<int>(service);
  const grid::GridTable& th = d.TH[service];
  page.Put(fields, "topName", th.Cells(kThName, 1), 0, dy, BlockTag("topName", service));
  page.Put(fields, "topAddress", th.Cells(kThAddress, 1), 0, dy, BlockTag("topAddress", service));
  page.Put(fields, "topRep", th.Cells(kThRep, 1), 0, dy, BlockTag("topRep", service));
}

void PutOfficeNames(SheetPage& page, FieldTable fields, const SheetData& d, std::size_t service,
                    const ServiceBlockPlaces& at, std::span<const char* const> officeFields) {
  const int dy = at.blockStep * static_cast<int>(service);
  const std::vector<TopOffice> offices = CorporationOffices(d.TH[service], 1, d.TJ[service]);
  // An empty place does not end the loop, and each field keeps its own place number. For service
  // 1, "office2" is tagged "office2.2".
  for (std::size_t place = 0; place < officeFields.size(); ++place) {
    const OfficePlace p = OfficePlaceOf(offices, place);
    if (p.print) page.Put(fields, officeFields[place], p.office.name, 0, dy, BlockTag(officeFields[place], service));
  }
}

}  // namespace morivo::sheet
