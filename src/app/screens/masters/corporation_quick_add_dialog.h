#pragma once
// The corporation quick-add screen: registers one missing corporation while
// a provider office is being entered and hands it back to that screen.
#include "app/screens/masters/corporations_screen.h"

class QPushButton;

namespace morivo {

class TfrmOffice2;

class TfrmCompany2 : public TfrmCompany {
  Q_OBJECT
 public:
  // office: the provider-office screen underneath, whose address and phone
  // the copy buttons take; may be null.
  explicit TfrmCompany2(TfrmOffice2* office = nullptr);
  ~TfrmCompany2() override;

  void FormShow() override;
  void SpeedButton1Click();  // 電話番号コピー
  void SpeedButton2Click();  // 住所コピー

  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;

  bool AfterAddCommitted(int row) override;
  bool CloseAfterCancelledAdd() const override { return true; }
  std::string CountTextOf(const grid::GridTable& list) const override;

 private:
  TfrmOffice2* office_;
};

}  // namespace morivo
