#pragma once
// Which printed forms the buttons of the check-sheet print dialog run for a
// prefecture, read from the prefecture table.
#include <string>
#include <vector>

#include "core/sheet/prefecture_table.h"
#include "core/sheet/sheet_data.h"

namespace morivo::sheet {

// One step of a button: a routine to run, or a message to show between two.
struct DispatchStep {
  bool isMessage = false;
  std::string text;  // routine name, or the message (cp932, lines by "\r")
};

// The main check sheet: its routines and messages in order.
std::vector<DispatchStep> MainSheetSteps(const std::string& prefCode);
// The attachment sheet of a top corporation with many offices.
std::string AttachSheetRoutine(const std::string& prefCode);
// The attachment sheet of a tied corporation.
std::string TieSheetRoutine(const std::string& prefCode);
// Whether the calculation-sheet button opens the monthly-form dialog.
bool UsesMonthlyFormDialog(const std::string& prefCode);
// The calculation sheet: split when a month-1 table of a service has 13 or
// more columns (eleven or more corporations).
std::string CalcSheetRoutine(const SheetData& data);

}  // namespace morivo::sheet
