#pragma once
// The library's printer set-up dialog: which printer (or a PDF file), which
// of its papers and which orientation, without printing anything.
#include <QDialog>
#include <QPageSize>
#include <vector>

#include "printlib/kestro32_export.h"

class QComboBox;
class QPrinter;
class QRadioButton;

namespace morivo::kestro {

class KESTRO32_EXPORT TPrintSetupDlg : public QDialog {
  Q_OBJECT
 public:
  // The entry of the printer list that sends jobs to a PDF file.
  static QString PdfEntry();

  explicit TPrintSetupDlg(QPrinter& printer, QWidget* parent = nullptr);
  // Puts the choices into the printer (called on OK).
  void Apply();

 protected:
  bool event(QEvent* event) override;

 private:
  bool PdfChosen() const;
  // Lists the system's printers and the PDF entry, with wanted chosen where
  // it is among them, else the system's default printer; then the papers.
  void ListPrinters(const QString& wanted);
  // Lists the papers of the printer now chosen, with preferred selected when
  // that printer has it, else the job's paper.
  void ListPapers(const QPageSize& preferred);

  QPrinter& printer_;
  // The job's paper when the dialog opened. Offered as its own entry when
  // the chosen printer lacks it, so nothing changes unless the user chooses.
  QPageSize jobPaper_;
  QComboBox* printerBox_ = nullptr;
  QComboBox* paperBox_ = nullptr;
  // The paper of each entry of paperBox_; an invalid size is the job's own
  // entry.
  std::vector<QPageSize> papers_;
  QRadioButton *portrait_ = nullptr, *landscape_ = nullptr;
};

}  // namespace morivo::kestro
