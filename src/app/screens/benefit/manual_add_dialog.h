#pragma once
// The dialog that adds benefit rows by hand: one row at a time, checked and
// appended at once to the cumulative store the benefit-data screen holds.
#include <QDialog>
#include <vector>

#include "core/benefit/manual_add.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace morivo {

class FieldHints;
class TStatusBar;

class TfrmDataRead_Add : public QDialog {
  Q_OBJECT
 public:
  // data: the benefit-data screen's; every accepted row is appended to its
  // cumulative rows and written to the store before the next is typed.
  TfrmDataRead_Add(benefit::TBenefitData& data, QWidget* owner = nullptr, const Date& today = Today());
  ~TfrmDataRead_Add() override;

  // Empties the inputs and puts the focus on the service month.
  void FormShow();
  void Act1_F9Execute();
  // The inputs as the checks see them.
  benefit::TManualAddInput Input() const;
  // The number of rows added since the dialog opened.
  int AddedCount() const { return added_; }
  // The last write failed (the store changed elsewhere, or could not be
  // written): its message was shown, after the offices of the rows saved
  // before it were registered, and what follows the dialog writes nothing
  // more. A row saved after it (the refused one tried again) clears it.
  bool WriteFailed() const { return writeFailed_; }

  QPlainTextEdit* Memo1;
  QLineEdit* Edit1;    // 提供月
  QLineEdit* Edit2_1;  // 保険者番号
  QLineEdit* Edit2;    // 被保険者番号
  QComboBox* CBox1;    // サービス種類
  QLineEdit* Edit3;    // 事業所番号
  QLineEdit* Edit4;    // office name, shown only
  QComboBox* CBox2;    // 介護度
  TStatusBar* StatusBar1;
  QAction* Act1_Esc;
  QAction* Act1_F9;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void Edit3Change();
  QWidget* FieldWidget(benefit::ManualAddField field) const;
  // The focus moves and the hint of each field, in the order of the form.
  struct Step {
    QWidget* self;
    QWidget* up;    // nullptr: ↑ does nothing
    QWidget* next;  // Enter and ↓
    const char* hint;
  };
  std::vector<Step> Steps() const;

  benefit::TBenefitData& data_;
  Date today_;
  FieldHints* hints_;
  int added_ = 0;
  bool writeFailed_ = false;
  bool shown_ = false;
};

}  // namespace morivo
