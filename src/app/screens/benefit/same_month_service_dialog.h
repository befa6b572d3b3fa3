#pragma once
// The second duplicate check, opened from the first.
#include <QDialog>

#include "core/benefit/duplicates.h"

class QAction;
class QLabel;

namespace morivo {

class TStatusBar;
class TStringGridEx;

// The second check: every row of a person, month and service type that has
// more than one row, whatever the office.
class TfrmDataRead_Check2 : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDataRead_Check2(const benefit::CumulativeRows& rows, QWidget* owner = nullptr);
  ~TfrmDataRead_Check2() override;

  // Builds the list (the show routine).
  void FormShow();
  bool ListIsEmpty() const;

  TStringGridEx* SGridEx4;
  QLabel* Panel3;
  QLabel* Panel4;  // "no data" notice, shown exactly when the list is empty
  TStatusBar* StatusBar1;
  QAction* Act1_Esc;
  QAction* Act1_F2;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const benefit::CumulativeRows& rows_;
  bool shown_ = false;
  bool noticeShown_ = false;
};

extern TfrmDataRead_Check2* frmDataRead_Check2;

}  // namespace morivo
