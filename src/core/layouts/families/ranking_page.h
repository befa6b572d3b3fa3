#pragma once
// The ranking page of a check sheet (判定表): the judgement period, the own
// office and, per service, a table of five corporation rows of which the
// first three print the corporations with the most referrals (TJN ranked by
// total) with their office counts, six months and totals. The forms of this
// design differ in their texts, their head and the steps of a corporation's
// name; each is a description.
#include <array>

#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

struct RankingPage {
  const char* footer;
  struct PlacedText {
    int x, y;
    const char* text;
  } mark, title;
  // The head: two rows from headTop (80 each), its captions from captionX,
  // the entry cells from entryX, the period cell closed at closeX.
  int left, headTop, entryX, closeX, captionX;
  std::array<const char*, 3> notes;  // 40 apart from notesY, at captionX
  int notesY;
  // The tables, one a service, from their top y.
  std::array<int, 3> tableY;
  std::array<const char*, 3> headings, rowCaptions;
  int headingX, tableCaptionX;
  int headRows;   // height of a table's head above its five rows (120 or 130)
  int monthDy;    // the first month row's captions below the table's top; the second 40 lower
  int rowCaptionDy, officesCaptionDy, totalCaptionDy;
  // The other half's month row struck below the table's top: the first
  // half's row in a second half period, the second half's in a first.
  int strikeFirstHalfDy, strikeSecondHalfDy;
  // Data, by name: "rankFiscalYear", "rankHalfYear", "rankOfficeName";
  // per row of a table, below the table's top, "corp1", "offices1" and
  // "months1" (the first row; each next one 80 lower, tagged "corp2.1").
  sheet::FieldTable fields;
  int officeNameOneLine9, officeNameOneLine8;  // bytes at 9 pt, at 8 pt
  int officeNameLine, officeNameDy1, officeNameDy2;  // longer: two lines of this many bytes
  int name8, name7;  // bytes of the cleaned name at 8 pt, at 7 pt, one line
  int nameLine, nameDy1, nameDy2;  // longer: two lines of this many bytes
};

// Miyazaki's 45-3 and Kagoshima's 46-3.
extern const RankingPage kMiyazakiRankingPage;
extern const RankingPage kKagoshimaRankingPage;

// The page's static records, then its data.
void DrawRankingPage(sheet::SheetPage& page, const RankingPage& form);
void FillRankingPage(sheet::SheetPage& page, const sheet::SheetData& d, const RankingPage& form);

}  // namespace morivo::layouts
