#pragma once
// The standard check-sheet design that the generic sheet and several
// prefectures share: the own-office box, the half year, the monthly counts,
// the shares and the top corporation with two offices per service. A form
// of the design is its own footer, own-office box and notes, a few records
// more, and how far its parts lie below those of the generic sheet.
#include <span>

#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// Fitting steps of the design.
extern const sheet::FitSteps kOwnNameFit;      // own corporation and office names
extern const sheet::FitSteps kOwnAddressFit;   // own corporation and office addresses
extern const sheet::FitSteps kTopCorpFit;      // top corporation's name and address
extern const sheet::FitSteps kOfficeLineFit;   // office lines, by the office name

// The variable items of the design, named as the tests ask for them: the
// fields of service block s print under the name and s + 1 ("ratio.1" for
// 訪問介護, "office2.3" for the second office of 福祉用具貸与).
extern const sheet::FieldTable kStandardSheetFields;

struct StandardSheetForm {
  std::span<const sheet::StaticRecord> footer = {};          // the form identifier
  std::span<const sheet::StaticRecord> headExtra = {};       // after the title
  std::span<const sheet::StaticRecord> ownOfficeBox = {};    // the own-office box and its rules
  std::span<const sheet::StaticRecord> ownOfficeExtra = {};  // captions of rows of the form's own
  int lowerDy = 0;      // the office address and manager rows lie this much lower
  int judgementDy = 0;  // the judgement table lies this much lower
  std::span<const sheet::StaticRecord> judgementExtra = {};  // after the block frames
  std::span<const sheet::StaticRecord> notes = {};
  int reportDateX = 1570;
  bool addressee = false;  // the prefecture's name and "知事 殿" at 300, 200
};

// Static pieces of the design, for a judgement table whose period header
// starts at headTop and whose service block s starts at blockTop + 500 s.
// The captions of the period header and of row ① (判定期間, 計, the two month
// rows, ①).
void DrawStandardHeadCaptions(sheet::SheetPage& page, int headTop);
// The frame of one service block from its top t: with `monthCells` also its
// month rules and the heavy total and letter cells of rows ② and ③ (the
// first block has them from the header).
void DrawStandardBlockFrame(sheet::SheetPage& page, int t, bool monthCells);
// The captions of service block s (0, 1, 2) from its top t, the vertical
// service name last.
void DrawStandardBlockCaptions(sheet::SheetPage& page, int t, std::size_t s);

// The static page of a form of the design.
void DrawStandardSheet(sheet::SheetPage& page, const StandardSheetForm& form);
// Its data records, after the page's layout.
void FillStandardSheet(sheet::SheetPage& page, const sheet::SheetData& d, const StandardSheetForm& form);
// The page, then its data.
void PrintStandardSheet(const StandardSheetForm& form, const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
