#pragma once
// Chooses between the calculation sheet and the monthly judgement forms, and
// which months of the half year to print.
#include <QDialog>
#include <array>

#include "core/sheet/sheet_data.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;

namespace morivo {

class TfrmCheckList4_Pr : public QDialog {
  Q_OBJECT
 public:
  TfrmCheckList4_Pr(const sheet::SheetData& data, QWidget* owner = nullptr);
  ~TfrmCheckList4_Pr() override;

  void BitBtn1Click();

  QRadioButton* RBtn_1;
  QRadioButton* RBtn_2;
  QFrame* Panel2;
  std::array<QCheckBox*, 6> ChkB;
  QPushButton* BitBtn1;
  QPushButton* BitBtn5;

 private:
  const sheet::SheetData& data_;
};

}  // namespace morivo
