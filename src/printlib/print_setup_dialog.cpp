#include "printlib/print_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "printlib/printer_paper.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {

// The papers a PDF file is offered on: the common office papers, each one
// the page geometry knows by its code, so a page lands on the PDF where the
// script puts it (a paper without such a code is taken as the printable
// area plus 10 mm each side, which a PDF does not have).
constexpr int kPdfPapers[] = {9, 8, 11, 12, 13};

// A paper as the screen names it: Qt's name for a paper Qt knows ("A4",
// "JIS B5"), whatever the printer's driver calls it; the driver's own name
// for one only the driver knows.
QString PaperName(const QPageSize& size) {
  if (size.id() != QPageSize::Custom) return QPageSize(size.id()).name();
  return size.name();
}

struct OfferedPaper {
  QString name;
  QPageSize size;
};

// The papers of a system printer, in the order its description gives them;
// the common papers for a PDF file (no printer name).
std::vector<OfferedPaper> PapersOf(const QString& printerName) {
  std::vector<OfferedPaper> papers;
  if (printerName.isEmpty()) {
    for (int code : kPdfPapers) {
      const QPageSize size = *PageSizeForPaperCode(code);
      papers.push_back({PaperName(size), size});
    }
    return papers;
  }
  for (const QPageSize& size : QPrinterInfo::printerInfo(printerName).supportedPageSizes()) {
    QString name = PaperName(size);
    // Two papers of one size (one of them borderless, say) keep apart by
    // the driver's names.
    const bool taken = std::any_of(papers.begin(), papers.end(), [&](const OfferedPaper& p) { return p.name == name; });
    if (taken) name = size.name();
    papers.push_back({name, size});
  }
  return papers;
}

bool SameSize(const QPageSize& a, const QPageSize& b) {
  const QSizeF x = a.size(QPageSize::Millimeter), y = b.size(QPageSize::Millimeter);
  return std::abs(x.width() - y.width()) < 1.0 && std::abs(x.height() - y.height()) < 1.0;
}

// Where wanted is among the papers: the one of its name, else the first of
// its size (within a millimetre); -1 when none.
int FindPaper(const std::vector<QPageSize>& papers, const QPageSize& wanted) {
  if (!wanted.isValid()) return -1;
  int sameSize = -1;
  for (int i = 0; i < static_cast<int>(papers.size()); ++i) {
    if (!papers[i].isValid() || !SameSize(papers[i], wanted)) continue;
    if (papers[i].key() == wanted.key()) return i;
    if (sameSize < 0) sameSize = i;
  }
  return sameSize;
}

}  // namespace

QString TPrintSetupDlg::PdfEntry() { return u"PDFﾌｧｲﾙ"_s; }

TPrintSetupDlg::TPrintSetupDlg(QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer), jobPaper_(printer.pageLayout().pageSize()) {
  setObjectName(u"PrintSetupDlg"_s);
  setWindowTitle(u"ﾌﾟﾘﾝﾀの設定"_s);
  auto* form = new QFormLayout;

  printerBox_ = new QComboBox(this);
  printerBox_->setObjectName(u"PrinterBox"_s);
  printerBox_->addItems(QPrinterInfo::availablePrinterNames());
  printerBox_->addItem(PdfEntry());
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    printerBox_->setCurrentIndex(printerBox_->count() - 1);
  } else {
    const int at = printerBox_->findText(printer.printerName());
    if (at >= 0) printerBox_->setCurrentIndex(at);
  }
  form->addRow(u"ﾌﾟﾘﾝﾀ名(&N)"_s, printerBox_);

  paperBox_ = new QComboBox(this);
  paperBox_->setObjectName(u"PaperBox"_s);
  paperBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  ListPapers(jobPaper_);
  // Another printer brings its own papers; the paper chosen so far stays
  // chosen where that printer has it.
  connect(printerBox_, &QComboBox::currentIndexChanged, this, [this] {
    const int at = paperBox_->currentIndex();
    ListPapers(at >= 0 ? papers_[static_cast<std::size_t>(at)] : QPageSize());
  });
  form->addRow(u"用紙ｻｲｽﾞ(&Z)"_s, paperBox_);

  auto* orientation = new QHBoxLayout;
  portrait_ = new QRadioButton(u"縦(&O)"_s, this);
  portrait_->setObjectName(u"Portrait"_s);
  landscape_ = new QRadioButton(u"横(&A)"_s, this);
  landscape_->setObjectName(u"Landscape"_s);
  orientation->addWidget(portrait_);
  orientation->addWidget(landscape_);
  (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape_ : portrait_)
      ->setChecked(true);
  form->addRow(u"印刷の向き"_s, orientation);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
  buttons->button(QDialogButtonBox::Cancel)->setText(u"ｷｬﾝｾﾙ"_s);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Apply();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addWidget(buttons);
}

bool TPrintSetupDlg::PdfChosen() const {
  return printerBox_->currentIndex() == printerBox_->count() - 1;
}

void TPrintSetupDlg::ListPapers(const QPageSize& preferred) {
  papers_.clear();
  paperBox_->clear();
  for (const OfferedPaper& paper : PapersOf(PdfChosen() ? QString() : printerBox_->currentText())) {
    paperBox_->addItem(paper.name);
    papers_.push_back(paper.size);
  }
  int at = FindPaper(papers_, preferred);
  if (at < 0) at = FindPaper(papers_, jobPaper_);
  if (at < 0) {
    // The job's paper (a form file's user paper, the A4 of a sheet on a
    // printer without A4) is not the printer's: it is shown as it is, and
    // stays unless the user chooses one of the printer's.
    paperBox_->insertItem(0, PaperName(jobPaper_));
    papers_.insert(papers_.begin(), QPageSize());
    at = 0;
  }
  paperBox_->setCurrentIndex(at);
}

bool TPrintSetupDlg::event(QEvent* event) {
  const bool done = QDialog::event(event);
  // Each printer names its papers, and the paper box takes the width of the
  // longest name a moment after the list changes: the dialog then widens so
  // the name chosen is read whole, and does not narrow again.
  if (event->type() == QEvent::LayoutRequest && isVisible() && width() < sizeHint().width())
    resize(sizeHint().width(), height());
  return done;
}

void TPrintSetupDlg::Apply() {
  if (PdfChosen()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    UseWholePaperForPdf(printer_);
  } else {
    // A PDF's file name left by an earlier job would send the pages to that
    // file still, and the print dialog would open on it: a printer chosen
    // here takes the jobs.
    printer_.setOutputFileName(QString());
    printer_.setPrinterName(printerBox_->currentText());
  }
  // A change of printer may bring the printer's own defaults: the paper and
  // orientation chosen here are set after it.
  const QPageSize chosen = papers_[static_cast<std::size_t>(paperBox_->currentIndex())];
  printer_.setPageSize(chosen.isValid() ? chosen : jobPaper_);
  printer_.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
  // The job's own entry keeps its code (the user paper's 256 among them);
  // a paper of the printer's brings its own.
  if (chosen.isValid()) SyncPaperCodeFromPrinter();
}

}  // namespace morivo::kestro
