#pragma once
// The library's one printer and its paper, as Windows paper codes. Every
// caller (preview, printing, the set-up dialog) goes through these so the
// code the geometry uses and the printer's page size never disagree.
#include <QPageSize>
#include <QString>
#include <optional>
#include <vector>

#include "printlib/kestro32_export.h"
#include "printlib/script_reader.h"

class QPrinter;

namespace morivo::kestro {

// Created on first use; lives as long as the library.
KESTRO32_EXPORT QPrinter& LibraryPrinter();

// A PDF file has no unprintable edge: its printable area is the whole paper,
// so positions land where the script puts them. Printers keep their margins.
void UseWholePaperForPdf(QPrinter& printer);

// The page size of a Windows paper code; nothing for 0, unknown codes and
// code 256 (the user paper, sized from the form file's P record). The codes
// of the geometry's paper table are its papers (12 is JIS B4, as a Japanese
// printer feeds it); any other code is the paper Windows and Qt number so
// (1 Letter, 5 Legal, 42 ISO B4), which the geometry takes as an unknown
// paper, as a Windows printer's Letter is.
KESTRO32_EXPORT std::optional<QPageSize> PageSizeForPaperCode(int code);
// The code of a page size: the table's paper it is (within a millimetre),
// else the Windows code Qt gives it, or 0 when it has none (a paper only the
// printer's driver knows).
KESTRO32_EXPORT int PaperCodeForPageSize(const QPageSize& size);

// The printer's paper as a Windows paper code. 0 is a paper without one:
// the printer's page size is then the paper, which a job with code 0 keeps.
KESTRO32_EXPORT int PrinterPaperCode();
// Sets the printer's paper from a Windows paper code; 256 takes the user
// paper; unknown codes leave the printer as it is.
KESTRO32_EXPORT void SetPrinterPaperCode(int code);
// After the printer set-up dialog: the code follows the page size the user
// chose (code 256 stays while the size is still the user paper).
void SyncPaperCodeFromPrinter();
// With code 256 and a known user paper, sets the printer to that size.
void UseUserPaper();

// A paper as the user reads it: the library's own name for the common
// office papers ("A4", "B4", "B5": a Japanese office's B papers are JIS),
// else the paper's own name, without the broken character a name cut
// inside a character ends in.
KESTRO32_EXPORT QString PaperName(const QPageSize& size);

// One entry of a paper list: its name as shown, and the paper.
struct OfferedPaper {
  QString name;
  QPageSize size;
};
// The papers offered for a printer, in the order its description gives
// them, each named as the description names them (its translation where it
// has one); where two read alike the later one says what differs, its size
// or else the driver's key. For a PDF file (an empty name) the common
// office papers, each one the page geometry knows.
KESTRO32_EXPORT std::vector<OfferedPaper> PapersOffered(const QString& printerName);

// Whether two page sizes are one paper, within a millimetre, either way up.
KESTRO32_EXPORT bool SamePaper(const QPageSize& a, const QPageSize& b);

// Whether a system printer lacks the paper: it is none of the papers the
// printer lists and outside the sizes it takes as a paper of the user's.
// False for a printer that is not known or lists no papers (nothing can be
// said of it), and for a PDF file (an empty name), which takes every paper.
KESTRO32_EXPORT bool PrinterLacks(const QString& printerName, const QPageSize& size);

// Sends the printer's jobs to the system printer of that name: a PDF's file
// name and format left by an earlier choice go with it, or the pages would
// still be written to that file, over whatever stands there.
void UseSystemPrinter(QPrinter& printer, const QString& name);

// Whether the printer set-up screen chose the PDF entry. Each job then goes
// to a PDF proposed under that job's own name, offered in the print dialog,
// or written there when the job has no dialog.
KESTRO32_EXPORT bool& SetUpChosePdf();

// Values of a form file's P and D records; they stay until a later form file
// has the record again.
struct FormFileMemory {
  int userPaperWidth = 0, userPaperHeight = 0;
  int shiftX = 0, shiftY = 0;
};
FormFileMemory& FormMemory();

// The printer's paper, orientation and printable area for the page geometry.
// With code 256 and a known user paper the printer is first set to that size.
PageSetup PrinterPageSetup();

}  // namespace morivo::kestro
