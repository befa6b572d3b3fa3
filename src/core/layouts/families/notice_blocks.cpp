/*
 * Fills the three service blocks of a notification from the sheet data. One pass prints each
 * block's month rows and ratio, the other the corporation in row 1 of the service's TH table with
 * its offices. Both reuse a single set of field rows for all blocks by adding the block's top edge
 * to the stored y, and both tag their output with field name and block number. Neither pass
 * depends on the other.
 */
#include "core/layouts/families/notice_blocks.h"

#include <vector>

#include "core/sheet/monthly_tables.h"

namespace morivo::layouts {

namespace {

// Office place to field name. The loop over places also stops at the end of this list, so an
// officePlaces above 3 still prints three offices.
constexpr const char* kOfficeFields[] = {"office1", "office2", "office3"};

}  // namespace

std::string BlockTag(std::string_view name, std::size_t service) {
  return std::string(name) + "." + std::to_string(service + 1);
}

void PutBlockCounts(sheet::SheetPage& page, const sheet::SheetData& d, const NoticeBlocks& blocks) {
  for (std::size_t s = 0; s < 3; ++s) {
    const int top = blocks.tops[s];
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    // The label serves as both field name and tag stem; the row pointers refer to c, which must
    // outlive this loop.
    for (const auto& [name, row] : {std::pair{"plans", &c.plans}, std::pair{"top", &c.top}}) {
      const sheet::Field& f = sheet::FindField(blocks.fields, name);
      sheet::SheetPage::FieldScope scope(page, BlockTag(name, s));
      // This call takes finished coordinates, so the top edge is added here; Put below takes it as
      // an offset.
      page.MonthRowTexts(*row, f.x, blocks.monthStep, blocks.totalX, top + f.y, f.size);
    }
    page.Put(blocks.fields, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound2W6), 0, top,
             BlockTag("ratio", s));
  }
}

void PutBlockCorporations(sheet::SheetPage& page, const sheet::SheetData& d, const NoticeBlocks& blocks) {
  for (std::size_t s = 0; s < 3; ++s) {
    const int top = blocks.tops[s];
    const grid::GridTable& th = d.TH[s];
    page.Put(blocks.fields, "topName", th.Cells(sheet::kThName, 1), 0, top, BlockTag("topName", s));
    page.Put(blocks.fields, "topAddress", th.Cells(sheet::kThAddress, 1), 0, top, BlockTag("topAddress", s));
    page.Put(blocks.fields, "topRep", th.Cells(sheet::kThRep, 1), 0, top, BlockTag("topRep", s));
    const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    for (std::size_t place = 0; place < blocks.officePlaces && place < std::size(kOfficeFields); ++place) {
      const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
      // A place without an office is skipped and leaves its field unprinted.
      if (!p.print) continue;
      page.Put(blocks.fields, kOfficeFields[place], p.office.name, 0, top, BlockTag(kOfficeFields[place], s));
      if (place == 0 && blocks.officeAddress)
        page.Put(blocks.fields, "officeAddress1", p.office.address, 0, top, BlockTag("officeAddress1", s));
    }
  }
}

}  // namespace morivo::layouts
