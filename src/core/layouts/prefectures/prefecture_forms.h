#pragma once
// The forms of the prefectures, one file per prefecture under this folder
// (pref13_tokyo.cpp holds every form of Tokyo; pref00_generic.cpp the
// generic forms). Each writer takes the snapshot and a print writer and
// writes the form's pages; the form table gives them their names, captions
// and orientation.
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"

namespace morivo::layouts {

// 00-1: the generic check sheet, for every prefecture without a form of its own.
void PrintCheckSheetGeneric(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 13-1: Tokyo.
void PrintCheckSheet13(const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
