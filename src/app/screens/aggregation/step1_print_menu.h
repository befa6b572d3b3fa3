#pragma once
// The step-1 screen's print menu: the rows of one service type over the
// judgement period as a list report.
#include <QDialog>
#include <string>

class QPushButton;

namespace morivo {

class TfrmCheckList;

// The service type of the per-service list: "00" while the menu is shown,
// "11", "15", "17" or "99" once a button is pressed.
extern std::string KisoServiceCode;

class TfrmCheckList_Pr : public QDialog {
  Q_OBJECT
 public:
  TfrmCheckList_Pr(TfrmCheckList& screen, QWidget* owner);
  ~TfrmCheckList_Pr() override;

  // Prints the list of a service type ("11", "15", "17" or "99").
  void PrintService(const std::string& code);

  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TfrmCheckList& screen_;
};

// The step-1 period as the lists print it: both period labels of the screen.
std::string Step1PeriodText(const TfrmCheckList& screen);

}  // namespace morivo
