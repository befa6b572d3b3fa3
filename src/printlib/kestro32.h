#pragma once
// The print-script previewer library's exported entry points. Texts cross
// this interface as zero-terminated cp932 strings; the library copies them.

#if defined(KESTRO32_BUILD)
#define KESTRO32_API extern "C" __attribute__((visibility("default")))
#else
#define KESTRO32_API extern "C"
#endif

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
