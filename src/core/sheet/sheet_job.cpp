/*
 * Runs one print job from setup through writing to preview, and passes a failure message to one
 * handler shared by the whole program.
 */
#include "core/sheet/sheet_job.h"

namespace morivo::sheet {
namespace {

JobErrorHandler& ErrorHandler() {
  // Empty until one is set, hence the test before the call below.
  static JobErrorHandler handler;
  return handler;
}

}  // namespace

PrintWriter& PageSequence::Next() {
  if (pages_ > 0) writer_.NewPage();
  ++pages_;
  return writer_;
}

void SetJobErrorHandler(JobErrorHandler handler) { ErrorHandler() = std::move(handler); }

JobErrorHandler CurrentJobErrorHandler() { return ErrorHandler(); }

store::IoResult RunSheetJob(const SheetJob& job, const std::function<void(PrintWriter&)>& write) {
  TPrintTool tool;
  tool.SetFileName(kPrintScriptFileName);
  tool.SetPaperSize(9);
  tool.SetFormFileName("");
  tool.SetCaption(job.caption);
  tool.SetDocumentName(job.documentName);
  tool.SetOrientation(job.orientation);
  tool.SetPrintForm(true);
  store::IoResult result = tool.OpenFile();
  if (result.ok) {
    write(tool);
    result = tool.CloseFile();
  } else {
    // The close result is dropped so that the message of the failed open is the one reported.
    tool.CloseFile();
  }
  if (!result.ok) {
    if (ErrorHandler()) ErrorHandler()(result.message);
    return result;
  }
  tool.Preview();
  return result;
}

}  // namespace morivo::sheet
