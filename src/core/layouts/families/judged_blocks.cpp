/*
 * Places the texts of a notification's service blocks and own-office rows from the sheet data. A
 * function that prints a field looks it up by name in the table the form hands in, takes position,
 * face and size from it, and opens a tag scope where it draws with Text itself. Nothing is kept
 * between calls, so a form decides the order. A service number runs from 0 to 2 and indexes the
 * data tables and the block offsets alike. The over-90 decision works on counts and not on the
 * printed share.
 */
#include "core/layouts/families/judged_blocks.h"

#include "core/layouts/families/notice_blocks.h"
#include "core/sheet/monthly_tables.h"
#include "core/text/codec.h"
#include "core/text/zenkaku.h"

#include <tuple>

namespace morivo::layouts {

bool AnyServiceOver90(const sheet::SheetData& d) {
  for (std::size_t s = 0; s < 3; ++s) {
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    // The test takes the counts themselves because the printed share is cut: 1801 of 2001 plans
    // shows as 90.00 but is still over 90 %.
    if (sheet::IsOver90(c.top.total, c.plans.total)) return true;
  }
  return false;
}

void PutResultRing(sheet::SheetPage& page, const sheet::SheetData& d, std::optional<Ring> none,
                   std::optional<Ring> any) {
  const std::optional<Ring>& ring = AnyServiceOver90(d) ? any : none;
  // An absent ring for the case that applies ends here, before the tag scope is opened.
  if (!ring) return;
  sheet::SheetPage::FieldScope scope(page, "result");
  page.ChoiceCircle(ring->x1, ring->y1, ring->x2, ring->y2);
}

void PutOwnTexts(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields,
                 const OwnTextLines& lines, int repDx) {
  page.PutLines(fields, "corpAddress", d.OwnCorpAddress, lines.corpAddress);
  page.PutLines(fields, "corpName", d.OwnCorpName, lines.corpName);
  page.Put(fields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), repDx);
  page.PutLines(fields, "officeName", d.OwnOfficeName, lines.officeName);
  page.PutLines(fields, "officeAddress", d.OwnOfficeAddress, lines.officeAddress);
}

void PutOfficeTelAndNumber(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields) {
  page.Put(fields, "officeTel", ToZenkaku(d.OwnOfficeTel));
  const sheet::Field& f = sheet::FindField(fields, "officeNo");
  sheet::SheetPage::FieldScope scope(page, f.name);
  // The boxes start at the field's x, so the tenth lies at f.x + 9 * 80 = f.x + 720.
  page.OfficeNumberBoxes(d.OwnOfficeNo, f.x, 80, f.y, f.size);
}

void PutJudgePeriod(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields) {
  page.Put(fields, "fiscalYear", ToZenkaku(d.FiscalYearText));
  page.Put(fields, "halfYear", sheet::IsFirstHalf(d.JudgePeriodKind) ? "前期" : "後期");
  page.Put(fields, "period",
           "（" + sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee\"年\"mm\"月\"dd\"日\"") + "）");
}

void PutAllPlans(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields, int step, int totalX,
                 std::string_view monthPattern) {
  {
    // The inner block ends the scope of the headings before the one of the counts opens, so the
    // counts are not drawn inside "allMonths".
    const sheet::Field& f = sheet::FindField(fields, "allMonths");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // MonthHeading counts months from 1 while the slots below count from 0; k - 1 here and k there
    // put both on the same x.
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + step * (k - 1), f.y, sheet::MonthHeading(d.PeriodStart, k, monthPattern), f.face, f.size);
  }
  const sheet::Field& f = sheet::FindField(fields, "allPlans");
  const sheet::MonthRow all = sheet::AllPlansRow(d);
  sheet::SheetPage::FieldScope scope(page, f.name);
  for (std::size_t k = 0; k < 6; ++k)
    page.Text(f.x + step * static_cast<int>(k), f.y, sheet::CountText(all.slots[k], 3, "件"), f.face, f.size);
  // totalX is a page position, not a distance from the field's x.
  page.Text(totalX, f.y, sheet::CountText(all.total, 3, "件"), f.face, f.size);
}

void PutBlockFigures(sheet::SheetPage& page, const sheet::SheetData& d, const JudgedBlocks& blocks,
                     std::size_t service) {
  // Added to every y of the block: a field at y 500 with an offset of 600 prints at 1100.
  const int dy = blocks.dy[service];
  {
    const sheet::Field& f = sheet::FindField(blocks.fields, "months");
    sheet::SheetPage::FieldScope scope(page, BlockTag("months", service));
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + blocks.monthStep * (k - 1), f.y + dy, sheet::MonthHeading(d.PeriodStart, k, blocks.monthPattern),
                f.face, f.size);
  }
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, service);
  // Both count rows run through the same code and differ only in field, figures and slot
  // positions. The pointers refer to c and blocks, which outlive the loop.
  for (const auto& [name, row, xs] :
       {std::tuple{"plans", &c.plans, &blocks.plansXs}, std::tuple{"top", &c.top, &blocks.topXs}}) {
    const sheet::Field& f = sheet::FindField(blocks.fields, name);
    sheet::SheetPage::FieldScope scope(page, BlockTag(name, service));
    for (std::size_t k = 0; k < 6; ++k)
      page.Text((*xs)[k], f.y + dy, sheet::CountText(row->slots[k], 3, blocks.unit), f.face, f.size);
    page.Text(blocks.totalX, f.y + dy, sheet::CountText(row->total, 3, blocks.unit), f.face, f.size);
  }
  page.Put(blocks.fields, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kTrunc2W6), 0, dy,
           BlockTag("ratio", service));
}

BlockCorporation BlockCorporationOf(const sheet::SheetData& d, std::size_t service, std::size_t places) {
  const grid::GridTable& th = d.TH[service];
  BlockCorporation c{ToZenkaku(th.Cells(sheet::kThName, 1)), ToZenkaku(th.Cells(sheet::kThRep, 1)),
                     ToZenkaku(th.Cells(sheet::kThAddress, 1)), {}, {}};
  // Row 1 again, so the offices belong to the same corporation as the three texts above.
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[service]);
  // The list gets exactly `places` entries however many offices there are, so a form can index it
  // by place.
  for (std::size_t place = 0; place < places; ++place)
    c.offices.push_back(ToZenkaku(sheet::OfficePlaceOf(offices, place).office.name));
  // Without offices the address stays the empty string it was initialised with.
  if (!offices.empty()) c.firstOfficeAddress = ToZenkaku(offices[0].address);
  return c;
}

void PutLines(sheet::SheetPage& page, sheet::FieldTable fields, std::string_view name, std::string_view text,
              const LineSteps& steps, int dy, std::string_view tag) {
  const sheet::Field& f = sheet::FindField(fields, name);
  // steps must not be empty. The bounds must rise, as the first match wins: with a bound of 41, a
  // text of 40 bytes takes that step and one of 41 goes on to the next.
  const LineStep* step = &steps.back();
  for (const LineStep& s : steps)
    if (static_cast<int>(text.size()) < s.below) {
      step = &s;
      break;
    }
  sheet::SheetPage::FieldScope scope(page, tag.empty() ? name : tag);
  std::size_t pos = 0;
  for (const auto& [lineDy, bytes] : step->lines) {
    // Once the text is used up, the remaining lines are empty; the test also keeps substr from a
    // start past the end, which would throw.
    const std::string_view rest = pos < text.size() ? text.substr(pos) : std::string_view{};
    const std::string line = bytes <= 0 ? std::string(rest) : CutBytes(rest, static_cast<std::size_t>(bytes));
    // Moves by what was really cut, not by the bytes asked for, so the next line starts right
    // after this one. Text left after the step's last line is not printed.
    pos += line.size();
    page.Text(f.x, f.y + dy + lineDy, line, f.face, step->size);
  }
}

void PutCentredColumn(sheet::SheetPage& page, sheet::FieldTable fields, std::string_view name,
                      std::string_view text, int bytes, int dy, std::string_view tag) {
  const sheet::Field& f = sheet::FindField(fields, name);
  sheet::SheetPage::FieldScope scope(page, tag.empty() ? name : tag);
  // dy goes into the centre before the lines are placed, so line.y is already a page position and
  // must not be shifted again.
  for (const sheet::PlacedLine& line : sheet::CenteredLines(text, bytes, 6, f.y + dy, 40))
    page.Text(f.x, line.y, line.text, f.face, f.size);
}

}  // namespace morivo::layouts
