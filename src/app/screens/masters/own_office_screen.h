#pragma once
// The own office: the one record of InfoA.CSV that names the home-care
// support office using the program, its corporation and the governor its
// report goes to. F9 saves and closes, Esc closes without saving.
#include <QDialog>
#include <array>
#include <string>

#include "core/store/files.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QShowEvent;

namespace morivo {

class MasterFields;
class TStatusBar;

class TfrmOffice1 : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmOffice1(QWidget* owner = nullptr);
  ~TfrmOffice1() override;

  // Fills the fields from InfoA.CSV.
  void FormShow();
  void Act1_F9Execute();
  void Edit2_3Exit();
  void SpeedButton1Click();  // 電話番号コピー
  void SpeedButton2Click();  // 住所コピー

  QGroupBox* GroupBox1;
  QGroupBox* GroupBox2;
  QLineEdit* Edit1_1;
  QLineEdit* Edit1_2;
  QLineEdit* Edit1_3;
  QLineEdit* Edit1_4;
  QLineEdit* Edit1_5;
  std::array<QLineEdit*, 10> Edit2_1;  // Edit2_1_1 .. Edit2_1_10
  QLineEdit* Edit2_2;
  QLineEdit* Edit2_3;
  QLineEdit* Edit2_4;
  QLineEdit* Edit2_5;
  QComboBox* CBox1;
  QPushButton* SpeedButton1;
  QPushButton* SpeedButton2;
  QPushButton* BitBtn4;
  QPushButton* BitBtn2;
  QMenu* PopupMenu2;
  TStatusBar* StatusBar1;
  QAction* Act1_Esc;
  QAction* Act1_F9;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  MasterFields* fields_;
  bool shown_ = false;
  // Set when InfoA.CSV exists but must not be written: nothing is saved.
  std::string storeProblem_;
  // InfoA.CSV as it was read: saving over a record changed elsewhere since
  // is refused.
  store::StoreStamps stamps_;
};

}  // namespace morivo
