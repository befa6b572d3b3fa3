/*
 * Answers what each print button runs by copying fields out of the prefecture's table row; only
 * the calculation sheet is chosen from the data.
 */
#include "core/sheet/dispatch.h"

namespace morivo::sheet {

std::vector<DispatchStep> MainSheetSteps(const std::string& prefCode) {
  std::vector<DispatchStep> steps;
  for (const PrefectureStep& s : PrefectureOf(prefCode).mainSteps)
    if (s.text) steps.push_back({s.isMessage, s.text});
  return steps;
}

std::string AttachSheetRoutine(const std::string& prefCode) { return PrefectureOf(prefCode).attachRoutine; }

std::string TieSheetRoutine(const std::string& prefCode) { return PrefectureOf(prefCode).tieRoutine; }

bool UsesMonthlyFormDialog(const std::string& prefCode) { return PrefectureOf(prefCode).monthlyFormDialog; }

std::string CalcSheetRoutine(const SheetData& data) {
  // One service at 13 columns is enough for the split form; the plain sheet needs 12 or fewer in
  // all three.
  for (std::size_t s = 0; s < 3; ++s)
    if (data.Tables.full[s][0].ColCount() >= 13) return "PrintCalcSheetSplit";
  return "PrintCalcSheet";
}

}  // namespace morivo::sheet
