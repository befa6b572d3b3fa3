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
// period row and three service blocks of three corporation rows and ten
// office rows.
void DrawAttachLayout(sheet::SheetPage& page);

// The attachment sheet of a prefecture.
void PrintAttachSheet(const sheet::PrefectureRow& p, const sheet::SheetData& d, sheet::PrintWriter& writer);

// The footer of the tie sheet for a prefecture code (13 when it is no
// number); empty for a code outside 0 to 47.
std::string TieIdentifier(const std::string& prefCode);
// The tie attachment sheet.
void PrintTieAttachSheet(const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
