#pragma once
// Which printed forms the print dialog runs for a prefecture, and the
// registry the layouts enter their routines in.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/sheet/sheet_data.h"

namespace morivo::sheet {

// A print routine: writes one job for the data and shows it in the preview;
// returns when the preview is closed.
using PrintRoutine = std::function<void(const SheetData&)>;

// The routines this build has, by name ("PrintCheckSheet13").
std::map<std::string, PrintRoutine>& PrintRoutines();
// Enters a routine; layouts call it once at start-up.
void RegisterPrintRoutine(const std::string& name, PrintRoutine routine);
// The routine of a name, or nothing when this build lacks it.
const PrintRoutine* FindPrintRoutine(const std::string& name);

// One step of a button: a routine to run, or a message to show between two.
struct DispatchStep {
  bool isMessage = false;
  std::string text;  // routine name, or the message (cp932, lines by "\r")
};

// The prefecture code as the dispatch reads it: 13 when it is no number.
int DispatchCode(const std::string& prefCode);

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

// Whether every routine of a list of steps exists in this build.
bool AllRoutinesExist(const std::vector<DispatchStep>& steps);

}  // namespace morivo::sheet
