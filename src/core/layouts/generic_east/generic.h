#pragma once
// The generic check sheet 00-1, for every prefecture without a form of its own.
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// The static page of form 00-1.
void DrawLayout00_1(sheet::SheetPage& page);
// The whole job's pages: the layout, then the data.
void PrintCheckSheetGeneric(const sheet::SheetData& d, sheet::PrintWriter& writer);
// The job: writes "PrnDemo.tmp" and shows it.
void PrintCheckSheetGeneric(const sheet::SheetData& d);

}  // namespace morivo::layouts
