#pragma once
// The benefit-data screen: the user reads a benefit-management file, moves
// it into the cumulative store, looks at the read history and the
// cumulative rows in six orders, deletes a file's rows or a single row, adds
// rows by hand, checks for duplicates and starts the aggregation (F9). The
// core (benefit_store, data_read_tables, duplicates) decides; this screen
// asks, shows and keeps the grids in step with what it holds.
#include <QDialog>
#include <optional>
#include <string>

#include "core/benefit/benefit_store.h"
#include "core/text/era.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTabWidget;

namespace morivo {

class TStatusBar;
class TStringGridEx;

class TfrmDataRead : public QDialog {
  Q_OBJECT
 public:
  // today: the date moves and hand additions use; the calendar's when not given.
  explicit TfrmDataRead(QWidget* owner = nullptr, std::optional<Date> today = std::nullopt);
  ~TfrmDataRead() override;

  // What the screen holds: the stores, the read on the screen and the flag
  // ("1" while a read that was not moved is on the screen).
  const benefit::TBenefitData& Data() const { return data_; }
  const std::string& ReadLoadedFlag() const { return data_.ReadLoadedFlag; }

  // Loads the stores into the grids (the show routine).
  void FormShow();

  void Act1_ReadExecute();   // read a file
  void Act1_DeleExecute();   // delete the rows of the selected history row's file
  void Act1_CheckExecute();  // duplicate check
  void Act1_F6Execute();     // move the read into the store
  void Act1_F8Execute();     // discard the read
  void Act1_F9Execute();     // gate to step 1
  void N1Click();            // delete the selected cumulative row
  void BitBtn1Click();       // manual addition
  void CBox3Change();        // apply the chosen order

  QTabWidget* PageControl1;
  TStringGridEx* SGridEx1;    // read history
  TStringGridEx* SGridEx2_T;  // summary of the read
  TStringGridEx* SGridEx2;    // rows of the read
  TStringGridEx* SGridEx3;    // cumulative rows
  TStringGridEx* SGridEx_M;   // provider-office master (hidden)
  QLabel* Label_FileName;
  QLabel* Label_Count;
  QLabel* Panel4;             // "nothing read" notice over the read page
  QComboBox* CBox3;
  QMenu* PopupMenu1;          // history grid
  QMenu* PopupMenu3;          // cumulative grid
  TStatusBar* StatusBar1;
  QAction* Act1_Read;
  QAction* Act1_Dele;
  QAction* Act1_Check;
  QAction* Act1_Esc;
  QAction* Act1_F2;
  QAction* Act1_F6;
  QAction* Act1_F8;
  QAction* Act1_F9;
  QAction* R1;
  QAction* N1;
  QAction* N2;
  QAction* N3;

 public Q_SLOTS:
  // Closing asks first while a read with rows is on the screen.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void ShowHistory();
  void ShowRead();
  void ShowCumulative();
  void ShowMaster();
  // Sets the order box without sorting (the rows already stand so).
  void SetOrderBox(int entry);
  int OrderEntry() const;
  void ApplyOrder(int entry);
  void PlacePanel4();

  benefit::TBenefitData data_;
  Date TodayDate() const { return today_ ? *today_ : Today(); }

  std::optional<Date> today_;
  bool shown_ = false;
  bool settingOrder_ = false;
};

}  // namespace morivo
