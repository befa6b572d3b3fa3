#pragma once
// The benefit-data screen's print menu: the read history, the rows of the
// file just read and the cumulative rows as list reports.
#include <QDialog>

class QPushButton;

namespace morivo {

class TfrmDataRead;

class TfrmDataRead_Pr : public QDialog {
  Q_OBJECT
 public:
  TfrmDataRead_Pr(TfrmDataRead& screen, QWidget* owner);
  ~TfrmDataRead_Pr() override;

  void BitBtn1Click();  // read history
  void BitBtn2Click();  // the file just read
  void BitBtn3Click();  // cumulative rows
  void BitBtn4Click();  // duplicate lists: printed from the check screens only

  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn6;
  QPushButton* BitBtn5;

 private:
  TfrmDataRead& screen_;
};

}  // namespace morivo
