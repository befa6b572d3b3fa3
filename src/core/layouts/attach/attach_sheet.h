#pragma once
// The attachment sheets 別紙: the page that lists the further offices of the
// highest-referral corporation when the prefecture's check sheet has no rows
// left for them, and the page that names a corporation tied with it. Every
// prefecture's sheet is one row of a table; one routine prints them all.
#include <span>
#include <string>
#include <string_view>

#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// What an attachment sheet writes after 判定期間.
enum class AttachPeriod {
  HalfYear,   // the era fiscal year and "（ 前期 ）" / "（ 後期 ）"
  DateRange,  // the two era dates joined by "～"
  None,       // the field stays empty
};

// One prefecture's attachment sheet.
struct AttachVariant {
  const char* code;  // two digits; "00" the generic sheet
  int formNo;        // the form's number in the prefecture's set (13-2: 2)
  AttachPeriod period;
  bool ownNameProportional = false;  // the short own-office name in P 9 pt, not G
  bool tenthHalfWidth = false;       // the caption of office 10 reads "事業所名10"
};

// Every prefecture's sheet and the generic one, by code.
std::span<const AttachVariant> AttachVariants();
// The sheet of a routine name ("PrintAttachSheet13", "PrintAttachSheetGeneric").
const AttachVariant* FindAttachVariant(std::string_view routine);
// "PrintAttachSheet13", or "PrintAttachSheetGeneric" for code "00".
std::string AttachRoutineName(const AttachVariant& v);
// The footer: "Morivo Care  13-2 東京都", "Morivo Care  00-2 汎用".
std::string AttachIdentifier(const AttachVariant& v);
// The number of the first office the sheet lists: one past the offices the
// prefecture's main sheet holds.
int FirstOfficeNumber(const AttachVariant& v);

// The frame every attachment sheet is drawn on: title, own-office box,
// period row and three service blocks of three corporation rows and ten
// office rows.
void DrawAttachLayout(sheet::SheetPage& page);

// The attachment sheet of a prefecture: its page, then the whole job.
void PrintAttachSheet(const AttachVariant& v, const sheet::SheetData& d, sheet::PrintWriter& writer);
void PrintAttachSheet(const AttachVariant& v, const sheet::SheetData& d);

// The footer of the tie sheet for a prefecture code (13 when it is no
// number); empty for a code outside 0 to 47.
std::string TieIdentifier(const std::string& prefCode);
// The tie attachment sheet: its page, then the whole job.
void PrintTieAttachSheet(const sheet::SheetData& d, sheet::PrintWriter& writer);
void PrintTieAttachSheet(const sheet::SheetData& d);

// Enters every attachment routine of the table and the tie sheet in the
// print-routine registry.
void RegisterAttachSheets();

}  // namespace morivo::layouts
