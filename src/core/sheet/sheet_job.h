#pragma once
// The frame of every sheet job: the script "PrnDemo.tmp" in the data folder
// on A4, the job's caption and orientation, its pages with a page end only
// between two of them, the script always closed, and the preview only when
// the script was written whole.
#include <functional>
#include <string>
#include <vector>

#include "core/sheet/print_tool.h"
#include "core/store/files.h"

namespace morivo::sheet {

struct SheetJob {
  std::string caption;  // the preview's title, cp932
  int orientation = 0;  // 0 portrait, 1 landscape
  std::string documentName = {};  // for a PDF's name, cp932; empty: the caption
};

// Writes pages one after another, ending each page before the next begins.
class PageSequence {
 public:
  explicit PageSequence(PrintWriter& writer) : writer_(writer) {}
  // Starts the next page: a page end first unless it is the first page.
  PrintWriter& Next();
  int Pages() const { return pages_; }

 private:
  PrintWriter& writer_;
  int pages_ = 0;
};

// Sets up a TPrintTool for the job, opens the script, lets `write` fill it,
// closes it and shows the preview. A failed script shows no preview; its
// message (cp932) is returned and handed to the job error handler.
store::IoResult RunSheetJob(const SheetJob& job, const std::function<void(PrintWriter&)>& write);

// Where the message of a failed job goes (the program shows it in a box).
using JobErrorHandler = std::function<void(const std::string& message)>;
void SetJobErrorHandler(JobErrorHandler handler);
JobErrorHandler CurrentJobErrorHandler();

// Puts a handler in place for the life of the guard, then the one before it.
using ScopedJobErrorHandler = ScopedHandler<JobErrorHandler, &SetJobErrorHandler, &CurrentJobErrorHandler>;

}  // namespace morivo::sheet
