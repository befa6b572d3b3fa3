#pragma once
// The step-2 screen's print menu: the base materials of step 2 as list
// reports.
#include <QDialog>

class QPushButton;

namespace morivo {

class TfrmChecKList2;

class TfrmCheckList2_Pr : public QDialog {
  Q_OBJECT
 public:
  TfrmCheckList2_Pr(TfrmChecKList2& screen, QWidget* owner);
  ~TfrmCheckList2_Pr() override;

  QPushButton* BitBtn1;  // shares per corporation
  QPushButton* BitBtn3;  // monthly referrals to the top corporation
  QPushButton* BitBtn2;  // monthly totals of the three services
  QPushButton* BitBtn4;  // monthly totals of all services
  QPushButton* BitBtn5;  // close

 private:
  TfrmChecKList2& screen_;
};

}  // namespace morivo
