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
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "printlib/library_messages.h"
#include "printlib/printer_paper.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {

// Where wanted is among the papers: the one of its name, else the first of
// its size (within a millimetre); -1 when none.
int FindPaper(const std::vector<QPageSize>& papers, const QPageSize& wanted) {
  if (!wanted.isValid()) return -1;
  int sameSize = -1;
  for (int i = 0; i < static_cast<int>(papers.size()); ++i) {
    if (!SamePaper(papers[i], wanted)) continue;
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
  ListPrinters(printer.outputFormat() == QPrinter::PdfFormat ? PdfEntry() : printer.printerName());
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
    if (!PdfChosen() && QPrinterInfo::printerInfo(printerBox_->currentText()).isNull()) {
      // The printer went from the system while the screen was open (removed,
      // renamed): the jobs would go on to the printer chosen before. Said,
      // and the printers the system has now are offered.
      const QString gone = printerBox_->currentText();
      ShowLibraryMessage(u"プリンタ「"_s + gone + u"」が見つかりません。\r"_s +
                             u"プリンタの一覧を作り直しました。プリンタを選び直してください。"_s,
                         this);
      ListPrinters(gone);
      return;
    }
    Apply();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addWidget(buttons);
}

void TPrintSetupDlg::ListPrinters(const QString& wanted) {
  const int paper = paperBox_ ? paperBox_->currentIndex() : -1;
  const QPageSize chosen = paper >= 0 ? papers_[static_cast<std::size_t>(paper)] : QPageSize();
  {
    // One list of papers is made, for the printer chosen at the end.
    const QSignalBlocker quiet(printerBox_);
    printerBox_->clear();
    printerBox_->addItems(QPrinterInfo::availablePrinterNames());
    printerBox_->addItem(PdfEntry());
    int at = printerBox_->findText(wanted);
    if (at < 0) at = printerBox_->findText(QPrinterInfo::defaultPrinterName());
    printerBox_->setCurrentIndex(std::max(at, 0));
  }
  if (paperBox_) ListPapers(chosen);
}

bool TPrintSetupDlg::PdfChosen() const {
  return printerBox_->currentIndex() == printerBox_->count() - 1;
}

void TPrintSetupDlg::ListPapers(const QPageSize& preferred) {
  papers_.clear();
  paperBox_->clear();
  const QString printer = PdfChosen() ? QString() : printerBox_->currentText();
  for (const OfferedPaper& paper : PapersOffered(printer)) {
    paperBox_->addItem(paper.name);
    papers_.push_back(paper.size);
  }
  int at = FindPaper(papers_, preferred);
  if (at < 0) at = FindPaper(papers_, jobPaper_);
  if (at < 0) {
    // The job's paper (a form file's user paper, the A4 of a sheet on a
    // printer without A4) is not among the printer's: it stays unless the
    // user chooses one of the printer's, and reads as a paper the printer
    // lacks where it is one (a PDF takes every paper, and some printers any
    // paper within their limits).
    QString name = PaperName(jobPaper_);
    if (PrinterLacks(printer, jobPaper_)) name += u"（このプリンタにない用紙）"_s;
    paperBox_->insertItem(0, name);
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
  SetUpChosePdf() = PdfChosen();
  if (PdfChosen()) {
    // The next job goes to a PDF; its file is proposed under that job's
    // name when it starts.
    printer_.setOutputFormat(QPrinter::PdfFormat);
    UseWholePaperForPdf(printer_);
  } else {
    // A PDF's file name left by an earlier job would send the pages to that
    // file still, and the print dialog would open on it: a printer chosen
    // here takes the jobs.
    UseSystemPrinter(printer_, printerBox_->currentText());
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
