#pragma once
// The attachment sheets 別紙: the page that lists the further offices of the
// highest-referral corporation when the prefecture's check sheet has no rows
// left for them, and the page that names a corporation tied with it. Every
// prefecture's sheet is described by its row of the prefecture table; one
// routine prints them all.
#include <span>
#include <string>
#include <string_view>

#include "core/sheet/prefecture_table.h"
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// The prefecture whose own attachment sheet a routine prints
// ("PrintAttachSheet13"; "PrintAttachSheetGeneric" is the row of code 00).
const sheet::PrefectureRow* FindAttachSheet(std::string_view routine);
// The footer: "Morivo Care  13-2 東京都", "Morivo Care  00-2 汎用".
std::string AttachIdentifier(const sheet::PrefectureRow& p);
// The number of the first office the sheet lists: one past the offices the
// prefecture's main sheet holds.
int FirstOfficeNumber(const sheet::PrefectureRow& p);

// The frame every attachment sheet is drawn on: title, own-office box,
// period row and three service blocks (650 apart) of three corporation rows
// and ten office rows. A prefecture with a frame of its own (Ehime) changes
// these values.
struct AttachFrame {
  int right = 1890;           // the right end of the boxes and full rules
  bool whiteNameRow = false;  // the 事業所名 row box filled white
  int telRuleX = 1200, telCaptionX = 1240;  // the telephone caption cell
  int valueRuleX = 780;       // the rule between the captions and the values
  bool numberColumn = false;  // a column of office numbers from 1750, with its caption
  int labelX = 310;
  const char* addressCaption = "           住所";
  const char* representativeCaption = "           代表者名";
  int verticalDy = 0;  // 訪問介護 and 通所介護 written this much lower
};
extern const AttachFrame kStandardAttachFrame;
inline constexpr int kAttachBlockStep = 650;
void DrawAttachLayout(sheet::SheetPage& page, const AttachFrame& frame);

// The own office of the attachment sheets: its name fixed pitch at its
// normal size, proportional and smaller when it is long.
struct AttachOwnNameSteps {
  int normalMax, mediumMax;  // bytes printed at 9 pt, at 8 pt
  bool normalProportional;
};
void DrawAttachOwnOffice(sheet::SheetPage& page, const sheet::SheetData& d, const AttachOwnNameSteps& name);

// Pages of ten office lines a block needs for the longest list; one at least.
std::size_t AttachPagesFor(std::size_t longest);

// The attachment sheet of a prefecture.
void PrintAttachSheet(const sheet::PrefectureRow& p, const sheet::SheetData& d, sheet::PrintWriter& writer);

// The footer of the tie sheet for a prefecture code (13 when it is no
// number); empty for a code outside 0 to 47.
std::string TieIdentifier(const std::string& prefCode);
// The tie attachment sheet.
void PrintTieAttachSheet(const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
