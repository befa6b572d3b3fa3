/*
 * Offers preview, printing and form editing to callers as plain functions taking C strings and
 * ints. Text arguments are turned into QString and, for preview and print, gathered with the
 * numbers into a job or request for the code that does the work. The name set by
 * KestroDocumentName is kept between calls until the next preview or print takes and clears it.
 * Preview, print and edit calls go no further without a QApplication, as they show windows in the
 * caller's process.
 */
#include "printlib/kestro32.h"

#include <QApplication>
#include <QPrinter>
#include <utility>

#include "printlib/fom_editor.h"
#include "printlib/library_messages.h"
#include "printlib/print_job.h"
#include "printlib/preview_window.h"

using namespace morivo::kestro;

KESTRO32_API int KestroVersion() { return 1; }

namespace {
// A null pointer becomes an empty QString and does not reach ToQ.
QString Text(const char* cp932) { return cp932 ? ToQ(cp932) : QString(); }

// The name given for the next job, taken by that job.
QString& NextDocumentName() {
  static QString name;
  return name;
}
QString TakeDocumentName() { return std::exchange(NextDocumentName(), QString()); }
}  // namespace

KESTRO32_API void KestroDocumentName(const char* name) { NextDocumentName() = Text(name); }

KESTRO32_API void PrintImageDisp(const char* caption, const char* formFile, const char* dataFile,
                                 int paperCode, int orientation, int top, int left, int winLeft,
                                 int winTop, int winRight, int winBottom, int printForm,
                                 int showDialog) {
  // The window lives in the caller's widget application.
  const QString documentName = TakeDocumentName();
  // The document name is already taken here, so a call that stops now does not pass it on to a
  // later job.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  PreviewJob job;
  job.caption = Text(caption);
  job.documentName = documentName;
  job.formFileName = Text(formFile);
  job.dataFileName = Text(dataFile);
  job.callerTop = top;
  job.callerLeft = left;
  job.printForm = printForm != 0;
  job.showDialog = showDialog != 0;
  // A code of 0 or below leaves the printer's paper as it is, while the orientation is set on each
  // call.
  if (paperCode > 0) SetPrinterPaperCode(paperCode);
  LibraryPrinter().setPageOrientation(orientation == 1 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
  TImageDispForm form(job);
  form.ApplyPlacement(winLeft, winTop, winRight, winBottom);
  form.RunModal();
}

KESTRO32_API short KestroPrint(const char* formFile, const char* dataFile, const char* progressText,
                               int paperCode, int orientation, int top, int left, int printForm,
                               int showDialog) {
  const QString documentName = TakeDocumentName();
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;
  PrintRequest request;
  request.documentName = documentName;
  request.formFileName = Text(formFile);
  request.dataFileName = Text(dataFile);
  request.progressText = Text(progressText);
  request.paperCode = paperCode;
  request.orientation = orientation;
  request.callerTop = top;
  request.callerLeft = left;
  // Only the low byte of the two flags counts.
  request.printForm = (printForm & 0xFF) != 0;
  // 256 is off here, its low byte being 0, but on in PrintImageDisp, which compares the whole int
  // with 0.
  request.showDialog = (showDialog & 0xFF) != 0;
  return static_cast<short>(RunPrintJob(request, QApplication::activeWindow()));
}

KESTRO32_API void StartEditFile(const char* path, const char* defaultName) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  OpenFomEditor(Text(path), Text(defaultName));
}
