#pragma once
// The print-script previewer library's exported entry points. Texts cross
// this interface as zero-terminated cp932 strings; the library copies them.

#include "printlib/kestro32_export.h"

#define KESTRO32_API extern "C" KESTRO32_EXPORT

// Version of the library, for the program to check at start.
KESTRO32_API int KestroVersion();

// Shows a print script (with an optional form file drawn under each page) in
// the modal preview window and returns when the user closes it.
//   caption      window title; empty keeps "印刷ﾌﾟﾚﾋﾞｭｰ"
//   formFile     form file path; empty for none
//   dataFile     print script path
//   paperCode    Windows paper code (9 is A4); 0 or less keeps the printer's
//   orientation  1 landscape, anything else portrait
//   top, left    page-origin offsets from the paper's edges, 0.1 mm
//   winLeft, winTop      when either is 0 or more, the window's position
//   winRight, winBottom  when either is above 0, the window's size is
//                        right - left by bottom - top
//   printForm, showDialog  kept for the print button (1 or 0)
// Needs the calling program's QApplication.
KESTRO32_API void PrintImageDisp(const char* caption, const char* formFile, const char* dataFile,
                                 int paperCode, int orientation, int top, int left, int winLeft,
                                 int winTop, int winRight, int winBottom, int printForm,
                                 int showDialog);

// Prints a print script (with the pages of a form file under it) on the
// library's printer without a preview.
//   formFile      form file path; empty for none
//   dataFile      print script path
//   progressText  shown in the progress dialog
//   paperCode     Windows paper code; 0 or less keeps the printer's paper
//   orientation   1 landscape, anything else portrait
//   top, left     page-origin offsets from the paper's edges, 0.1 mm
//   printForm     1: the form pages are printed with the script
//   showDialog    1: the print dialog (printer, copies, page range) comes first
// Returns -1 when the job was printed, 0 when the print dialog was cancelled,
// the job was aborted, the user said No to replacing the file at the job's
// PDF name (asked when no dialog is shown) or nothing could be printed (a
// missing file, a printer that does not start).
KESTRO32_API short KestroPrint(const char* formFile, const char* dataFile, const char* progressText,
                               int paperCode, int orientation, int top, int left, int printForm,
                               int showDialog);

// Names what the next call of PrintImageDisp or KestroPrint prints, such as
// "集中減算チェックシート 青森県": the print dialog proposes a PDF of it under
// this name in the user's documents folder. The call takes the name; without
// one, PrintImageDisp names the document by its caption and KestroPrint by
// the script's file name.
KESTRO32_API void KestroDocumentName(const char* name);

// Opens the form-file editor, modeless, and returns at once. An empty path
// starts a new file named defaultName (callers pass "無題.fom").
KESTRO32_API void StartEditFile(const char* path, const char* defaultName);
