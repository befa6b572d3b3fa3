#pragma once
// The aggregation screen, step 1: the user chooses the judgement period and
// the report date, and the rows of the cumulative store that fall into the
// period are split by service type. Step 2 starts from here (F3).
#include <QDialog>
#include <array>
#include <string>

#include "core/benefit/step1.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QFrame;

namespace morivo {

class TStatusBar;
class TStringGridEx;

// Kept after the screen closes, as the sheets read them.
extern std::string JudgePeriodKind;  // "00", "11", "12", "21"
extern std::string ReportDateText;   // "yyyy/mm/dd" of the last successful step 1

class TfrmCheckList : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmCheckList(QWidget* owner = nullptr, const Date& today = Today());
  ~TfrmCheckList() override;

  // Loads the store and the master (the show routine).
  void FormShow();

  void Act1_F3Execute();  // step 2
  void Act1_F8Execute();  // undo step 1
  void Act1_F9Execute();  // step 1

  // The period as the controls hold it.
  benefit::PeriodChoice Choice() const;
  Date ReportDate() const;
  bool FirstHalfChosen() const;
  std::string FiscalYear() const;
  std::string FiscalYearText() const;  // Label_Gengou
  bool SpanChosen() const;

  QTabWidget* PageControl1;
  QDateEdit* DateTimePicker1;
  QGroupBox* GBox1;
  QGroupBox* GBox2;
  QRadioButton* RBtn1_1;
  QRadioButton* RBtn1_2;
  QRadioButton* RBtn2_1;
  QRadioButton* RBtn2_2;
  QFrame* Panel2_1;
  QFrame* Panel2_2;
  QComboBox* CBox2_1;
  QComboBox* CBox2_2_1;
  QComboBox* CBox2_2_2;
  QComboBox* CBox2_2_3;
  QComboBox* CBox2_2_4;
  QLabel* Label_Gengou;
  QLabel* Label_Count;
  QLabel* LabelC_11;
  QLabel* LabelC_15;
  QLabel* LabelC_17;
  TStringGridEx* SGridEx_Org;
  std::array<TStringGridEx*, 4> SGridEx;  // SGridEx1..SGridEx4
  std::array<QLabel*, 4> Label_Kikan;
  std::array<QLabel*, 4> Label_Kikan2;
  std::array<QLabel*, 4> PanelNotYet;  // Panel11, Panel15, Panel17, Panel99
  TStatusBar* StatusBar1;
  QAction* Act1_Esc;
  QAction* Act1_F2;
  QAction* Act1_F3;
  QAction* Act1_F8;
  QAction* Act1_F9;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void SetDefaults(const Date& today);
  void CBox2_1Change();
  void RBtn1_1Click();
  void SetAggregated(bool done);
  void SetPeriodLabels(const benefit::JudgePeriod& p);

  benefit::Step1Source source_;
  bool shown_ = false;
  bool tabHint_ = true;
};

extern TfrmCheckList* frmCheckList;

}  // namespace morivo
