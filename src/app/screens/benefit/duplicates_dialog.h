#pragma once
// The first duplicate check: the cumulative rows that repeat an earlier row
// in 提供月, person, service type and office. The benefit-data screen builds
// the list and shows this screen; its F9 opens the second check.
#include <vector>

#include "app/screens/list_dialog.h"
#include "core/benefit/duplicates.h"

namespace morivo {

class TfrmDataRead_Check : public TListDialog {
  Q_OBJECT
 public:
  // rows: the benefit-data screen's cumulative rows, in the order it shows
  // them; they must outlive the screen.
  explicit TfrmDataRead_Check(const benefit::CumulativeRows& rows, QWidget* owner = nullptr);

  // Shows the list (before the screen is shown).
  void SetList(const std::vector<benefit::TDuplicateRow>& list);

  TStringGridEx* SGridEx4;
  QLabel* Panel2;
  QLabel* Panel3;
  QLabel* Panel4;  // "no duplicates" notice, shown exactly when the list is empty
  TStatusBar* StatusBar1;
};

}  // namespace morivo
