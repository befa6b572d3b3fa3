/*
 * Installs the job error handler when one is given, then enters the generic, Tokyo and calculation
 * jobs in the print-routine registry by name and has the attachment sheets entered as well.
 */
#include "core/layouts/register.h"

#include "core/layouts/attach/attach_sheet.h"
#include "core/layouts/calc/calc_sheet.h"
#include "core/layouts/generic_east/generic.h"
#include "core/layouts/tokyo_north/tokyo.h"
#include "core/sheet/dispatch.h"

namespace morivo::layouts {

void RegisterLayouts(sheet::JobErrorHandler onError) {
  if (onError) sheet::SetJobErrorHandler(std::move(onError));
  using Job = void (*)(const sheet::SheetData&);
  sheet::RegisterPrintRoutine("PrintCheckSheetGeneric", static_cast<Job>(&PrintCheckSheetGeneric));
  // The cast picks the overload that takes the data alone; the bare name would be ambiguous.
  sheet::RegisterPrintRoutine("PrintCheckSheet13", static_cast<Job>(&PrintCheckSheet13));
  sheet::RegisterPrintRoutine("PrintCalcSheet", static_cast<Job>(&PrintCalcSheet));
  sheet::RegisterPrintRoutine("PrintCalcSheetSplit", static_cast<Job>(&PrintCalcSheetSplit));
  RegisterAttachSheets();
}

}  // namespace morivo::layouts
