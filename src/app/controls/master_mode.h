#pragma once
// The widgets of the master screens around the machine of
// core/master/master_mode.h: the edit fields with their key filters, byte
// limits, focus moves and hints (MasterFields), and the list screen that
// every list master derives from (TMasterListForm), so that each screen only
// declares its fields and its rules.
#include <QDialog>
#include <QValidator>
#include <map>
#include <string>
#include <vector>

#include "core/master/master_mode.h"
#include "core/store/masters.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace morivo {

class FieldHints;
class TStatusBar;
class TStringGridEx;

// What a field takes, typed or pasted: the field's characters only, at most
// its byte limit in cp932, and no text cp932 cannot store (refused with a
// message).
class FieldValidator : public QValidator {
  Q_OBJECT
 public:
  FieldValidator(master::FieldSpec field, QWidget* owner);
  State validate(QString& input, int& pos) const override;

 private:
  master::FieldSpec spec_;
  QWidget* owner_;
};

// The edit fields of one screen: each control is registered with its description;
// one event filter moves the focus and filters typed characters, and the
// hints follow the focus (FieldHints).
class MasterFields : public QObject {
  Q_OBJECT
 public:
  // beepOnRefusedPhone: the own-office screen beeps on a refused character
  // in a phone field; the list screens drop it silently.
  MasterFields(QWidget* screen, TStatusBar* statusBar, bool beepOnRefusedPhone);

  // A line edit named field.name under parent, with its filter and limit.
  QLineEdit* MakeEdit(QWidget* parent, const master::FieldSpec& field);
  // Registers another control (a combo box) under its field.
  void Add(QWidget* control, const master::FieldSpec& field);
  QWidget* Control(const std::string& name) const;
  // Gives a control the focus (a line edit selects its text) and shows its
  // hint, also in a window a box has just left inactive.
  void FocusControl(const std::string& name) const;
  // Text of a registered line edit as cp932.
  std::string Text(const std::string& name) const;
  void SetText(const std::string& name, const std::string& cp932) const;

  // PopupMenu2 of a corporation-name field: N2..N6 append a legal form.
  QMenu* AttachLegalForms(QLineEdit* edit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* screen_;
  FieldHints* hints_;
  bool beepOnRefusedPhone_;
  std::map<const QObject*, master::FieldSpec> specs_;
  std::map<std::string, QWidget*> byName_;
};

// A list master screen: the list SGridEx1 in Panel_A, the sort combo CBox1
// and Label_Count in Panel_B, the edit group GBox1, the command buttons in
// Panel_2 and the two-panel StatusBar1, run by one MasterMachine.
class TMasterListForm : public QDialog, public master::MasterPort {
  Q_OBJECT
 public:
  struct Design {
    const char* objectName;
    std::string caption;
    int helpContext;
    std::vector<std::pair<std::string, int>> columns;  // caption, width
    std::vector<std::string> sortOrders;
    int modePanelWidth = 100;
    std::string sortHint;
    const char* printButtonName = "BitBtn7";
  };
  TMasterListForm(QWidget* owner, const Design& design);
  ~TMasterListForm() override;

  master::MasterMachine& Machine() { return machine_; }
  std::string EditMode() const { return machine_.EditMode(); }

  QFrame* Panel_A;
  TStringGridEx* SGridEx1;
  QFrame* Panel_B;
  QComboBox* CBox1;
  QLabel* Label_Count;
  QGroupBox* GBox1;
  QFrame* Panel_2;
  TStatusBar* StatusBar1;
  QMenu* PopupMenu1;
  QAction* Act1_Esc;
  QAction* Act1_F2;
  QAction* Act1_F5;
  QAction* Act1_F6;
  QAction* Act1_F7;
  QAction* Act1_F8;
  QAction* Act1_F9;
  QPushButton* BitBtn4;  // 終了Esc
  QPushButton* BitBtnPrint;
  QPushButton* BitBtn1;  // 追加F5
  QPushButton* BitBtn3;  // 編集F6
  QPushButton* BitBtn5;  // 削除F7
  QPushButton* BitBtn6;  // 中止F8
  QPushButton* BitBtn2;  // 確定登録F9

  // --- MasterPort: the widgets ---
  const grid::GridTable& List() const override;
  void EditList(const std::function<void(grid::GridTable&)>& change) override;
  int CurrentRow() const override { return currentRow_; }
  void SetCurrentRow(int row) override;
  int SortOrder() const override;
  void SetSortOrder(int order) override;
  void SetModeCaption(const std::string& caption) override;
  void ApplyEnabling(const master::Enabling& e) override;
  void SetCountText(const std::string& text) override;
  void Focus(const std::string& control) override;
  void Message(const std::string& text) override;
  bool Ask(const std::string& question) override;
  void CloseScreen() override;

  // Shows a data row in the edit group (SGridEx1SelectCell).
  virtual void ShowRow(int row) = 0;
  // Previews the screen's list report (F2, once the machine let it pass).
  virtual void PrintReport() {}

 protected:
  // The edit group's layout, filled by the screen.
  void closeEvent(QCloseEvent* event) override;
  // Loads rows into the list by the master-store loading rule.
  void LoadList(const store::Records& records);
  // The list as store records (data rows in the order shown).
  store::Records ListRecords() const;

  master::MasterMachine machine_{*this};
  MasterFields* fields_;
  bool closing_ = false;

 private:
  void OnGridRowChanged(int row);
  int currentRow_ = 1;
  bool inEdit_ = false;
};

}  // namespace morivo
