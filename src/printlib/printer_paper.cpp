#include "printlib/printer_paper.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <array>
#include <cmath>

namespace morivo::kestro {

namespace {

struct PaperEntry {
  int code;
  QPageSize::PageSizeId id;  // Custom: sized from the millimetres
  int widthMm, heightMm;
};

// Windows paper codes the library knows, with Qt's page size where Qt has the
// same paper.
constexpr std::array<PaperEntry, 15> kPapers{{
    {8, QPageSize::A3, 297, 420},
    {9, QPageSize::A4, 210, 297},
    {11, QPageSize::A5, 148, 210},
    {12, QPageSize::JisB4, 257, 364},
    {13, QPageSize::JisB5, 182, 257},
    {16, QPageSize::Imperial10x14, 254, 356},
    {17, QPageSize::Tabloid, 280, 432},
    {44, QPageSize::Imperial9x11, 229, 280},
    {45, QPageSize::Imperial10x11, 254, 280},
    {46, QPageSize::Imperial15x11, 381, 280},
    {90, QPageSize::Imperial12x11, 305, 280},
    {287, QPageSize::Custom, 228, 102},
    {288, QPageSize::Custom, 228, 115},
    {290, QPageSize::Custom, 228, 127},
    {301, QPageSize::Custom, 381, 254},
}};

int& CurrentCode() {
  static int code = 9;
  return code;
}

QPageSize CustomMm(double w, double h) {
  return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

bool SameMm(const QSizeF& mm, double w, double h) {
  return std::abs(mm.width() - w) < 1.0 && std::abs(mm.height() - h) < 1.0;
}

bool InTable(int code) {
  return std::any_of(kPapers.begin(), kPapers.end(), [code](const PaperEntry& p) { return p.code == code; });
}

// A Windows code the table lacks, as Qt numbers its papers (1 is Letter).
// Codes the table has are its own papers only, whatever paper Qt gives such
// a code. 256 is the form file's user paper, never a printer's.
bool WindowsCodeOutsideTable(int code) { return code > 0 && code != 256 && !InTable(code); }

}  // namespace

QPrinter& LibraryPrinter() {
  static QPrinter* printer = [] {
    auto* p = new QPrinter(QPrinter::HighResolution);
    // Without a printer the job goes to a PDF file chosen in the print dialog.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) p->setOutputFormat(QPrinter::PdfFormat);
    p->setPageSize(QPageSize(QPageSize::A4));
    UseWholePaperForPdf(*p);
    return p;
  }();
  return *printer;
}

void UseWholePaperForPdf(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  }
}

std::optional<QPageSize> PageSizeForPaperCode(int code) {
  for (const PaperEntry& p : kPapers) {
    if (p.code != code) continue;
    if (p.id == QPageSize::Custom) return CustomMm(p.widthMm, p.heightMm);
    return QPageSize(p.id);
  }
  if (WindowsCodeOutsideTable(code)) {
    if (const QPageSize::PageSizeId id = QPageSize::id(code); id != QPageSize::Custom) return QPageSize(id);
  }
  return std::nullopt;
}

int PaperCodeForPageSize(const QPageSize& size) {
  if (!size.isValid()) return 0;
  const QSizeF mm = size.size(QPageSize::Millimeter);
  for (const PaperEntry& p : kPapers) {
    if (p.id != QPageSize::Custom && size.id() == p.id) return p.code;
  }
  // A size that was built from millimetres, or a driver's own name for it.
  for (const PaperEntry& p : kPapers) {
    if (SameMm(mm, p.widthMm, p.heightMm) || SameMm(mm.transposed(), p.widthMm, p.heightMm)) {
      return p.code;
    }
  }
  // A printer's paper the table lacks keeps the Windows code it has, if any.
  if (const int code = size.windowsId(); WindowsCodeOutsideTable(code) && PageSizeForPaperCode(code)) return code;
  return 0;
}

int PrinterPaperCode() { return CurrentCode(); }

void SetPrinterPaperCode(int code) {
  if (code == 256) {
    CurrentCode() = code;
    return;
  }
  if (auto size = PageSizeForPaperCode(code)) {
    CurrentCode() = code;
    LibraryPrinter().setPageSize(*size);
  }
}

void SyncPaperCodeFromPrinter() {
  const QPageSize size = LibraryPrinter().pageLayout().pageSize();
  const FormFileMemory& m = FormMemory();
  if (CurrentCode() == 256 && m.userPaperWidth > 0 && m.userPaperHeight > 0 &&
      SameMm(size.size(QPageSize::Millimeter), m.userPaperWidth / 10.0, m.userPaperHeight / 10.0)) {
    return;
  }
  CurrentCode() = PaperCodeForPageSize(size);
}

FormFileMemory& FormMemory() {
  static FormFileMemory memory;
  return memory;
}

void UseUserPaper() {
  const FormFileMemory& memory = FormMemory();
  if (CurrentCode() == 256 && memory.userPaperWidth > 0 && memory.userPaperHeight > 0) {
    LibraryPrinter().setPageSize(CustomMm(memory.userPaperWidth / 10.0, memory.userPaperHeight / 10.0));
  }
}

PageSetup PrinterPageSetup() {
  QPrinter& printer = LibraryPrinter();
  const FormFileMemory& memory = FormMemory();
  PageSetup setup;
  setup.paperCode = PrinterPaperCode();
  setup.userPaperWidth = memory.userPaperWidth;
  setup.userPaperHeight = memory.userPaperHeight;
  UseUserPaper();
  setup.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Millimeter);
  setup.printableWidthMm = printable.width();
  setup.printableHeightMm = printable.height();
  return setup;
}

}  // namespace morivo::kestro
