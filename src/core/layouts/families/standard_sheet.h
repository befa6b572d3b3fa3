#pragma once
// The data of the standard check-sheet design that the generic sheet and
// several prefectures share: the own-office box, the half year, the monthly
// counts, the shares and the top corporation with two offices per service.
// The forms differ only in the places below.
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

struct StandardSheetPlaces {
  int reportDateX = 1570;
  bool addressee = false;   // the prefecture's name and "知事 殿" at 300, 200
  int officeAddressY = 645; // and the office telephone
  int managerY = 695;
  int periodY = 800;        // era fiscal-year text and half-year mark
  int strikeFirstHalfY = 800;   // the 前期 month row, struck for 後期
  int strikeSecondHalfY = 860;  // the 後期 month row, struck for 前期
  int allPlansY = 890;
  int blockTop = 930;       // top of the 訪問介護 block; the blocks are 500 apart
};

// Fitting steps of the design.
extern const sheet::FitSteps kOwnNameFit;      // own corporation and office names
extern const sheet::FitSteps kOwnAddressFit;   // own corporation and office addresses
extern const sheet::FitSteps kTopCorpFit;      // top corporation's name and address
extern const sheet::FitSteps kOfficeLineFit;   // office lines, by the office name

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

// Writes the data records of the design, after the page's layout.
void FillStandardSheet(sheet::SheetPage& page, const sheet::SheetData& d, const StandardSheetPlaces& at);

}  // namespace morivo::layouts
