/*
 * Prints one page of a check sheet in two passes: first the static records of a design, then the
 * sheet data at the places a fill names. The static pass repeats one set of block records three
 * times, and the fill pass moves one set of fields the same way. Each takes the pitch from its own
 * struct, so the two pitches must agree for the values to land in their boxes. The fill pass is
 * driven by lists of item names; an unknown name throws when its turn comes, after the items
 * before it have gone to the page.
 */
#include "core/layouts/families/period_blocks_sheet.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/sheet/monthly_tables.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

using sheet::Face;
using sheet::SheetPage;

std::string Tag(std::string_view name, std::size_t s) {
  return std::string(name) + "." + std::to_string(s + 1);
}

// A block caption record whose text is "{k}" takes the service's text k.
const char* BlockText(const char* text, const PeriodBlockTexts& service) {
  const std::string_view t(text);
  // Only exactly three characters with a digit 0 to 4 count as a placeholder: "{3}" gives
  // texts[3], while "{5}" or an ordinary caption comes back unchanged. A design that uses "{4}"
  // must set texts[4], which LetteredServices leaves null.
  if (t.size() == 3 && t[0] == '{' && t[2] == '}' && t[1] >= '0' && t[1] <= '4')
    return service.texts[static_cast<std::size_t>(t[1] - '0')];
  return text;
}

const TwoLinePlace* TwoLinesOf(std::span<const TwoLinePlace> places, std::string_view field) {
  // The first entry for a field wins. The result points into the fill's own table, and null means
  // the field has no two-line form.
  for (const TwoLinePlace& p : places)
    if (field == p.field) return &p;
  return nullptr;
}

// A text field, on two lines once it is long enough for that.
void PutText(SheetPage& page, const PeriodBlocksFill& fill, std::string_view name, std::string_view text) {
  const TwoLinePlace* two = TwoLinesOf(fill.twoLines, name);
  if (!two) {
    page.Put(fill.fields, name, text);
    return;
  }
  page.PutLines(fill.fields, name, text,
                {.from = two->from, .first = two->n, .second = two->n2, .y1 = two->y1, .y2 = two->y2,
                 .size = two->size1, .secondSize = two->size2});
}

void PutOwnItem(SheetPage& page, const sheet::SheetData& d, const PeriodBlocksFill& fill, std::string_view item) {
  auto tel = [&](const std::string& number) {
    // telAsStored is tested first and so overrides telLines; full-width digits are the default
    // when neither is set.
    if (fill.telAsStored) return number;
    return fill.telLines ? sheet::TelephoneText(number) : ToZenkaku(number);
  };
  // The item name is also the field name, so the form's field table needs a row of the same name.
  // The "fixed" items are the exception: they use it only as a tag and bring their own
  // coordinates.
  if (item == "reportDate") {
    page.Put(fill.fields, item, sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  } else if (item == "corpAddress") {
    PutText(page, fill, item, d.OwnCorpAddress);
  } else if (item == "corpName") {
    PutText(page, fill, item, d.OwnCorpName);
  } else if (item == "corpTel") {
    page.Put(fill.fields, item, tel(d.OwnCorpTel));
  } else if (item == "representative") {
    page.Put(fill.fields, item, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  } else if (item == "officeNo") {
    if (fill.officeNoBoxes) {
      page.PutOfficeNumber(fill.fields, item, d.OwnOfficeNo, 100, fill.officeNoStyle);
    } else {
      page.Put(fill.fields, item, ToZenkaku(d.OwnOfficeNo));
    }
  } else if (item == "officeName") {
    PutText(page, fill, item, d.OwnOfficeName);
  } else if (item == "officeAddress") {
    PutText(page, fill, item, d.OwnOfficeAddress);
  } else if (item == "manager") {
    page.Put(fill.fields, item, d.OwnManagerName);
  } else if (item == "officeTel") {
    page.Put(fill.fields, item, tel(d.OwnOfficeTel));
  } else if (item == "fiscalYear") {
    page.Put(fill.fields, item, d.FiscalYearText);
  } else if (item == "halfYear") {
    page.PutPeriodMarks(fill.fields, item, d.JudgePeriodKind,
                        {.x1 = fill.strikeX1, .x2 = fill.strikeX2, .firstHalfY = fill.strikeFirstHalfY,
                         .secondHalfY = fill.strikeSecondHalfY, .width = fill.strikeWidth});
  } else if (item == "halfYearTitle") {
    const char* half = sheet::IsFirstHalf(d.JudgePeriodKind) ? "  前期 ）" : "  後期 ）";
    page.Put(fill.fields, item, "（ " + d.FiscalYearText + half);
  } else if (item == "periodSentence") {
    const char* half = sheet::IsFirstHalf(d.JudgePeriodKind) ? " 前期 " : " 後期 ";
    page.Put(fill.fields, item, d.FiscalYearText + half + fill.sentenceTail);
  } else if (item.rfind("fixed", 0) == 0 && item.size() == 6 && item[5] >= '1' &&
             static_cast<std::size_t>(item[5] - '1') < fill.fixedTexts.size()) {
    // For "fixed3" the index is '3' - '1' = 2, and subspan(2, 1) draws that one record. A single
    // digit is read, so the names end at "fixed9"; "fixed0" or a number beyond the span falls
    // through to the throw.
    SheetPage::FieldScope scope(page, item);
    page.Draw(fill.fixedTexts.subspan(static_cast<std::size_t>(item[5] - '1'), 1));
  } else {
    // A misspelt item in a form's list stops the printing here instead of leaving a blank on the
    // form.
    throw std::invalid_argument("unknown own-office item: " + std::string(item));
  }
}

}  // namespace

namespace {

// Draws both half-year rows, moved down by dy: 0 for the period block at the head, or the block's
// offset when the months stand in every block.
void DrawMonthCaptions(SheetPage& page, const PeriodBlocksDesign& design, int dy) {
  page.Text(design.halfX, design.firstY + dy, "前期", Face::G, 9);
  for (int k = 1; k <= 6; ++k)
    page.Text(design.firstMonthX[static_cast<std::size_t>(k - 1)], design.firstY + dy, sheet::MonthCaption(k, true),
              Face::G, 9);
  page.Text(design.halfX, design.secondY + dy, "後期", Face::G, 9);
  for (int k = 1; k <= 6; ++k)
    page.Text(design.secondMonthX[static_cast<std::size_t>(k - 1)], design.secondY + dy,
              sheet::MonthCaption(k, false), Face::G, 9);
}

bool MonthsInBlocks(const PeriodBlocksDesign& design) {
  // A string_view is built from each record's text, here and in the drawing loop, so no block
  // caption may have a null text.
  for (const sheet::StaticRecord& r : design.blockCaptions)
    if (std::string_view(r.text) == kMonthsMark) return true;
  return false;
}

}  // namespace

void DrawPeriodBlocksSheet(SheetPage& page, const PeriodBlocksDesign& design) {
  page.Draw(design.head);
  const bool monthsInBlocks = MonthsInBlocks(design);
  // The captions appear either once here or in the blocks through their mark; one mark among the
  // block captions is enough to suppress this row pair.
  if (!monthsInBlocks) DrawMonthCaptions(page, design, 0);
  page.Draw(design.periodTail);

  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = design.blockPitch * static_cast<int>(s);
    // A copy, because the third block may change its bottom edge while the design stays constant.
    sheet::StaticRecord box = design.blockBox;
    // lastBlockBottom is a page position, but the draw below adds dy again, so dy is taken off
    // first. With a pitch of 500, dy is 1000 for the third block, and a bottom of 2700 is stored
    // as 1700 and drawn at 2700.
    if (s == 2 && design.lastBlockBottom > 0) box.y2 = design.lastBlockBottom - dy;
    page.Draw({&box, 1}, 0, dy);
    page.Draw(design.blockFrame, 0, dy);
    if (s == 0) page.Draw(design.firstBlockExtra);
    const PeriodBlockTexts& service = design.services[s];
    // nameY goes in without dy because it already holds the page position of this service's name.
    auto name = [&] {
      page.VerticalText(design.nameX, service.nameY, service.nameStep, service.name, design.nameFace,
                        design.nameSize);
    };
    bool named = false;
    // Taken by value, since the placeholder text is replaced in the record before it is drawn.
    // Records go out one at a time so that the name and the months keep their place in the drawing
    // order.
    for (sheet::StaticRecord r : design.blockCaptions) {
      if (std::string_view(r.text) == kServiceNameMark) {
        name();
        named = true;
        continue;
      }
      if (std::string_view(r.text) == kMonthsMark) {
        DrawMonthCaptions(page, design, dy);
        continue;
      }
      r.text = BlockText(r.text, service);
      page.Draw({&r, 1}, 0, dy);
    }
    // Without a name mark among the captions the name is written last; the flag keeps it from
    // being written twice.
    if (!named) name();
  }
  page.Draw(design.notes);
}

void FillPeriodBlocksSheet(SheetPage& page, const sheet::SheetData& d, const PeriodBlocksFill& fill) {
  for (const char* item : fill.ownItems) PutOwnItem(page, d, fill, item);

  auto at = [&](const char* name) -> const sheet::Field& { return sheet::FindField(fill.fields, name); };
  // Prints the six months of a row without its sum. It is kept apart from total so that a form can
  // choose the order in which months and sums are written.
  auto slots = [&](const sheet::Field& f, const std::string& tag, const sheet::MonthRow& row, int dy) {
    SheetPage::FieldScope scope(page, tag);
    for (std::size_t k = 0; k < 6; ++k)
      page.Text(f.x + fill.monthStep * static_cast<int>(k), f.y + dy, sheet::CountText(row.slots[k]), f.face, f.size);
  };
  auto total = [&](const sheet::Field& f, const std::string& tag, const sheet::MonthRow& row, int dy) {
    SheetPage::FieldScope scope(page, tag);
    // Only the x comes from the fill; height, face and size are those of the row's field, so the
    // sum stays on the line of its months.
    page.Text(fill.totalX, f.y + dy, sheet::CountText(row.total), f.face, f.size);
  };
  auto monthRow = [&](const char* name, const std::string& tag, const sheet::MonthRow& row, int dy) {
    slots(at(name), tag, row, dy);
    total(at(name), tag, row, dy);
  };

  if (fill.allPlansRow) monthRow("allPlans", "allPlans", sheet::AllPlansRow(d), 0);
  if (fill.officeVerdict) {
    bool over = false;
    // One service over the limit decides the verdict for the whole office, so the loop ends at the
    // first one found.
    for (std::size_t s = 0; s < 3 && !over; ++s) {
      const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
      over = sheet::IsOver90(c.top.total, c.plans.total);
    }
    SheetPage::FieldScope scope(page, "verdict");
    // Drawn without an offset, so the circle's record holds its final position; the verdicts per
    // service below add dy to the same records.
    page.Draw({over ? &fill.over : &fill.notOver, 1});
  }
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = fill.blockPitch * static_cast<int>(s);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    if (!fill.serviceMonths) {
      total(at("plans"), Tag("plans", s), c.plans, dy);
      total(at("top"), Tag("top", s), c.top, dy);
    } else if (fill.totalsAfterBothRows) {
      // Both rows of months come before either sum; the other branch finishes the plans row before
      // it starts the top row.
      slots(at("plans"), Tag("plans", s), c.plans, dy);
      slots(at("top"), Tag("top", s), c.top, dy);
      total(at("plans"), Tag("plans", s), c.plans, dy);
      total(at("top"), Tag("top", s), c.top, dy);
    } else {
      monthRow("plans", Tag("plans", s), c.plans, dy);
      monthRow("top", Tag("top", s), c.top, dy);
    }
    page.Put(fill.fields, "ratio", sheet::RatioText(c.top.total, c.plans.total, fill.ratio), 0, dy,
             Tag("ratio", s));
    if (fill.serviceVerdicts) {
      SheetPage::FieldScope scope(page, Tag("verdict", s));
      page.Draw({sheet::IsOver90(c.top.total, c.plans.total) ? &fill.over : &fill.notOver, 1}, 0, dy);
    }
  }

  // The top corporation and its first two offices, chosen by its number: a
  // tied corporation's office never prints under the top one's name.
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = fill.blockPitch * static_cast<int>(s);
    const grid::GridTable& th = d.TH[s];
    // Row 1 of TH is the corporation whose name is printed, and the same row selects the offices
    // out of TJ. The two must stay in step.
    const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    for (const char* item : fill.corpItems) {
      const std::string_view name(item);
      std::string text;
      if (name == "topName") {
        text = th.Cells(sheet::kThName, 1);
      } else if (name == "topAddress") {
        text = th.Cells(sheet::kThAddress, 1);
      } else if (name == "topRep") {
        text = th.Cells(sheet::kThRep, 1);
      } else if (name == "officeNo1" || name == "officeNo2") {
        const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, name == "officeNo1" ? 0 : 1);
        // Nothing is put for a missing office, not even an empty text.
        if (!p.print) continue;
        text = p.office.number;
      } else if (name == "office1" || name == "office2") {
        const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, name == "office1" ? 0 : 1);
        if (!p.print) continue;
        if (fill.officeLines) {
          // This form of the office text is drawn directly, fitted if the field has fitting steps
          // and at the field's fixed size if not. The continue is needed because text is still
          // empty here and would otherwise be put on the same field below.
          const sheet::Field& f = at(item);
          SheetPage::FieldScope scope(page, Tag(name, s));
          if (f.fit)
            page.FittedOfficeLine(f.x, f.y + dy, p.office, *f.fit, f.face);
          else
            page.Text(f.x, f.y + dy, sheet::OfficeLine(p.office.name, p.office.number), f.face, f.size);
          continue;
        }
        text = p.office.name;
      } else {
        throw std::invalid_argument("unknown corporation item: " + std::string(name));
      }
      page.Put(fill.fields, name, text, 0, dy, Tag(name, s));
    }
  }
}

void PrintPeriodBlocksSheet(const PeriodBlocksDesign& design, const PeriodBlocksFill& fill,
                            const sheet::SheetData& d, sheet::PrintWriter& writer) {
  // Both passes write to this one page. The static pass goes first, so the values are written
  // after the boxes and captions they belong to.
  SheetPage page(writer, d);
  DrawPeriodBlocksSheet(page, design);
  FillPeriodBlocksSheet(page, d, fill);
}

}  // namespace morivo::layouts
