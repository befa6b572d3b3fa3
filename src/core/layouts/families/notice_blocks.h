#pragma once
// The notifications of Fukuoka and Oita: a 届出書 head with the own office,
// a period and all-plans row, then three service blocks that differ only in
// their top edge. Each form keeps its own static tables and field rows; this
// family prints what they fill alike: a block's month rows and ratio, its top
// corporation with the offices chosen by that corporation's number.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// "name.k": the printed field of service block k (1..3).
std::string BlockTag(std::string_view name, std::size_t service);

// A form's service blocks. The block fields of its table hold their y as an
// offset from the block's top edge; month rows print six slots monthStep
// apart from the field's x and their sum at totalX.
struct NoticeBlocks {
  std::array<int, 3> tops{};
  sheet::FieldTable fields;
  int monthStep = 100;
  int totalX = 0;
  // Office places of the top corporation on the page (fields "office1",
  // "office2" ...), and whether the first one prints its address
  // ("officeAddress1").
  std::size_t officePlaces = 1;
  bool officeAddress = false;
};

// Block k's month rows "plans.k" and "top.k" and its share "ratio.k"
// (two decimals, half up, width 6; empty for a service without plans).
void PutBlockCounts(sheet::SheetPage& page, const sheet::SheetData& d, const NoticeBlocks& blocks);
// Block k's top corporation: "topName.k", "topAddress.k", "topRep.k", then its
// offices by the corporation's number, so a tied corporation's office never
// prints under the top one's name and the attachment sheet goes on after
// the last place.
void PutBlockCorporations(sheet::SheetPage& page, const sheet::SheetData& d, const NoticeBlocks& blocks);

}  // namespace morivo::layouts
