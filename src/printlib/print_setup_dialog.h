#pragma once
// The printer set-up dialog of the library: which printer (or a PDF file),
// which paper and which orientation, without printing anything.
#include <QDialog>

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

 private:
  QPrinter& printer_;
  QComboBox* printerBox_ = nullptr;
  QComboBox* paperBox_ = nullptr;
  QRadioButton *portrait_ = nullptr, *landscape_ = nullptr;
};

}  // namespace morivo::kestro
