#pragma once
// The step-2 screen: referral shares per operating corporation, the top
// corporation per month, plans and referrals per month. It holds every
// step-2 table while the print dialogs opened from it run.
#include <QDialog>
#include <array>

#include "core/benefit/step2.h"

class QAction;
class QLabel;
class QTabWidget;

namespace morivo {

class TStringGridEx;

class TfrmChecKList2 : public QDialog {
  Q_OBJECT
 public:
  TfrmChecKList2(benefit::Step2Result result, QWidget* owner = nullptr);
  ~TfrmChecKList2() override;

  const benefit::Step2Result& Result() const { return result_; }
  // The hidden print grids built when the screen is shown.
  const grid::GridTable& SGridEx_T00() const { return t00_; }
  const grid::GridTable& SGridEx_M00() const { return m00_; }
  const grid::GridTable& SGridEx_S00() const { return s00_; }

  void Act1_F3Execute();

  QTabWidget* PageControl1;
  std::array<TStringGridEx*, 3> SGridEx_T, SGridEx_S, SGridEx_M;
  TStringGridEx* SGridEx_All;
  std::array<QLabel*, 3> Label_Kazu_T;
  std::array<QLabel*, 3> Label_T;  // tie notices
  QAction* Act1_Esc;
  QAction* Act1_F2;
  QAction* Act1_F3;

 private:
  void FormShow();
  benefit::Step2Result result_;
  grid::GridTable t00_, m00_, s00_;
};

}  // namespace morivo
