#include "printlib/print_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "printlib/printer_paper.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {
// The papers offered, by Windows paper code.
constexpr int kOfferedPapers[] = {9, 8, 11, 12, 13, 16, 17, 44, 45, 46, 90, 287, 288, 290, 301};
}  // namespace

QString TPrintSetupDlg::PdfEntry() { return u"PDFﾌｧｲﾙ"_s; }

TPrintSetupDlg::TPrintSetupDlg(QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer) {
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
  const int current = PrinterPaperCode();
  bool listed = false;
  for (int code : kOfferedPapers) {
    paperBox_->addItem(PageSizeForPaperCode(code)->name(), code);
    listed = listed || code == current;
  }
  if (!listed) {
    // A paper the table lacks (or the form file's user paper) stays selectable.
    paperBox_->insertItem(0, printer.pageLayout().pageSize().name(), current);
  }
  paperBox_->setCurrentIndex(paperBox_->findData(current));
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

void TPrintSetupDlg::Apply() {
  const QString chosen = printerBox_->currentText();
  if (chosen == PdfEntry() && printerBox_->currentIndex() == printerBox_->count() - 1) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    UseWholePaperForPdf(printer_);
  } else {
    printer_.setPrinterName(chosen);
  }
  // A change of printer may bring the printer's own defaults: the paper and
  // orientation chosen here are set after it.
  const int code = paperBox_->currentData().toInt();
  if (PageSizeForPaperCode(code)) SetPrinterPaperCode(code);
  printer_.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
  SyncPaperCodeFromPrinter();
}

}  // namespace morivo::kestro
