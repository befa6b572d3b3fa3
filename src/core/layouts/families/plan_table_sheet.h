#pragma once
// The plan-table design two notification sheets share: the own office number
// a bold full-width character a box, the table of all care plans of the
// half year (month headings, counts with "件", the total and, on some forms,
// the monthly average), the ringed "なし"/"あり" of the 90 % test, and the
// top-corporation table: per service a row 260 high with the corporation's
// name, representative and address wrapped into centred lines and five
// office lines, and on some forms the referral count and the share.
#include <array>

#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// The outer box of the top-corporation table (white or an outline, as the
// form has it), then its rules.
void DrawTopCorporationTable(sheet::SheetPage& page, bool whiteBox);
// The table's column captions and the services' names down its first column.
void DrawTopCorporationCaptions(sheet::SheetPage& page);

// The office number, one bold full-width character a box 80 apart, at the
// form's "officeNo" field.
void PutOfficeNumber(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d);

// The representative's title and name at the form's "representative" field,
// 10 pt, or 8 pt under a corporation name of more than 22 bytes.
void PutRepresentative(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d);

// The plans of all services: "monthHeadings" (ggee年mm月) `step` apart, then
// "allPlans" (count with 件) `step` apart, "planTotal", and "average" (the
// total over six months, half up, with 件) when the form has one.
struct PlanTableOptions {
  int step = 220;
  bool average = false;
};
void PutPlanHeadings(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d, int step);
void PutPlanCounts(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d,
                   const PlanTableOptions& options);

// The ring around "２．あり" when any service is over 90 % (on the exact
// share; a service without plans never is), else around "１．なし";
// recorded as the field "choice".
struct ChoiceBoxes {
  std::array<int, 4> none{}, over{};
};
void PutChoiceCircle(sheet::SheetPage& page, const sheet::SheetData& d, const ChoiceBoxes& boxes);

// The three rows of the top-corporation table, 260 apart: "count.N" and
// "ratio.N" (one decimal, width 4) when `shares`, then "topName.N",
// "topRep.N", "topAddress.N" as centred lines and "office1.N".."office5.N",
// the top corporation's offices chosen by its number.
void PutTopCorporationRows(sheet::SheetPage& page, const sheet::SheetData& d, bool shares);

}  // namespace morivo::layouts
