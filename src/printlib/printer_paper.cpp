#include "printlib/printer_paper.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <array>
#include <cmath>

namespace morivo::kestro {

using namespace Qt::StringLiterals;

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

// The papers a PDF file is offered on, under the names an office uses for
// them: the common office papers, each one the page geometry knows by its
// code, so a page lands on the PDF where the script puts it (a paper
// without such a code is taken as the printable area plus 10 mm each side,
// which a PDF does not have).
struct NamedPaper {
  int code;
  const char16_t* name;
};
constexpr NamedPaper kOfficePapers[] = {{9, u"A4"}, {8, u"A3"}, {11, u"A5"}, {12, u"B4"}, {13, u"B5"}};

// A name without the broken character the print system leaves where it cut
// a long name inside a character, and without blanks at its ends.
QString WholeCharacters(QString name) {
  while (name.endsWith(QChar::ReplacementCharacter)) name.chop(1);
  return name.trimmed();
}

// A printer's paper as its description names it; its key where the
// description gives it no text.
QString DriverName(const QPageSize& size) {
  const QString name = WholeCharacters(size.name());
  return name.isEmpty() ? size.key() : name;
}

// "216 × 297 mm"
QString MillimetreText(const QPageSize& size) {
  const QSizeF mm = size.size(QPageSize::Millimeter);
  return QString::number(qRound(mm.width())) + u" × "_s + QString::number(qRound(mm.height())) + u" mm"_s;
}

}  // namespace

QString PaperName(const QPageSize& size) {
  if (!size.isValid()) return {};
  const int code = PaperCodeForPageSize(size);
  for (const NamedPaper& p : kOfficePapers)
    if (p.code == code) return QString::fromUtf16(p.name);
  return DriverName(size);
}

std::vector<OfferedPaper> PapersOffered(const QString& printerName) {
  std::vector<OfferedPaper> papers;
  if (printerName.isEmpty()) {
    for (const NamedPaper& p : kOfficePapers) papers.push_back({QString::fromUtf16(p.name), *PageSizeForPaperCode(p.code)});
    return papers;
  }
  auto first = [&papers](const QString& name) {
    return std::find_if(papers.begin(), papers.end(), [&](const OfferedPaper& p) { return p.name == name; });
  };
  auto taken = [&](const QString& name) { return first(name) != papers.end(); };
  for (const QPageSize& size : QPrinterInfo::printerInfo(printerName).supportedPageSizes()) {
    const QString name = DriverName(size);
    QString shown = name;
    if (const auto same = first(name); same != papers.end()) {
      // Two papers the description names alike (one of them borderless, a
      // tab size): the later one says what differs, its size where that
      // differs, else the driver's key.
      const QString bySize = name + u"（"_s + MillimetreText(size) + u"）"_s;
      const QString byKey = name + u"（"_s + size.key() + u"）"_s;
      shown = !SamePaper(same->size, size) && !taken(bySize) ? bySize : byKey;
      for (int n = 2; taken(shown); ++n) shown = byKey + u" "_s + QString::number(n);
    }
    papers.push_back({shown, size});
  }
  return papers;
}

bool SamePaper(const QPageSize& a, const QPageSize& b) {
  if (!a.isValid() || !b.isValid()) return false;
  const QSizeF x = a.size(QPageSize::Millimeter), y = b.size(QPageSize::Millimeter);
  return SameMm(x, y.width(), y.height()) || SameMm(x.transposed(), y.width(), y.height());
}

bool PrinterLacks(const QString& printerName, const QPageSize& size) {
  if (printerName.isEmpty() || !size.isValid()) return false;
  const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
  const QList<QPageSize> sizes = info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
  if (sizes.isEmpty()) return false;
  if (std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& s) { return SamePaper(s, size); })) return false;
  if (info.supportsCustomPageSizes()) {
    // A printer that takes any paper within its limits has this one too.
    const QSizeF low = info.minimumPhysicalPageSize().size(QPageSize::Millimeter);
    const QSizeF high = info.maximumPhysicalPageSize().size(QPageSize::Millimeter);
    auto within = [&](const QSizeF& mm) {
      return mm.width() > low.width() - 1 && mm.height() > low.height() - 1 && mm.width() < high.width() + 1 &&
             mm.height() < high.height() + 1;
    };
    const QSizeF mm = size.size(QPageSize::Millimeter);
    if (within(mm) || within(mm.transposed())) return false;
  }
  return true;
}

bool& SetUpChosePdf() {
  static bool chosen = false;
  return chosen;
}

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

void UseSystemPrinter(QPrinter& printer, const QString& name) {
  // The file's name goes first: a printer's name alone moves Qt's printer
  // to the system printer's engine with the PDF's file name still set, and
  // the pages would go to that file.
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(name);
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
