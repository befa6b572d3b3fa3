#pragma once
// The Tokyo check sheet 13-1.
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// The static page of form 13-1.
void DrawLayout13_1(sheet::SheetPage& page);
// The whole job's pages: the layout, then the data.
void PrintCheckSheet13(const sheet::SheetData& d, sheet::PrintWriter& writer);
// The job: writes "PrnDemo.tmp" and shows it.
void PrintCheckSheet13(const sheet::SheetData& d);

}  // namespace morivo::layouts
