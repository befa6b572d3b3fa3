#pragma once
// The second duplicate check, opened from the first.
#include "app/screens/list_dialog.h"
#include "core/benefit/duplicates.h"

namespace morivo {

// The second check: every row of a person, month and service type that has
// more than one row, whatever the office.
class TfrmDataRead_Check2 : public TListDialog {
  Q_OBJECT
 public:
  explicit TfrmDataRead_Check2(const benefit::CumulativeRows& rows, QWidget* owner = nullptr);

  // Builds the list (the show routine).
  void FormShow();

  TStringGridEx* SGridEx4;
  QLabel* Panel3;
  QLabel* Panel4;  // "no data" notice, shown exactly when the list is empty
  TStatusBar* StatusBar1;

 protected:
  void FirstShow() override { FormShow(); }

 private:
  const benefit::CumulativeRows& rows_;
};

}  // namespace morivo
