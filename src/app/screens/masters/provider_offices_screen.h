#pragma once
// The provider offices: list and editor of Service_OfficeA.CSV, each office
// with its operating corporation. Offices the benefit-data move registered
// provisionally are shown highlighted until the user completes them.
#include <array>
#include <string>
#include <unordered_set>

#include "app/controls/master_mode.h"
#include "core/store/files.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace morivo {

// Handed back by the corporation quick-add screen: the new corporation's
// number and name. The provider-office screen empties them before opening
// the quick-add screen and takes a number as "one was added" (a count of
// choices would not tell: the store may have changed elsewhere meanwhile).
extern std::string AddedCompanyNo;
extern std::string AddedCompanyName;

class TfrmOffice2 : public TMasterListForm {
  Q_OBJECT
 public:
  explicit TfrmOffice2(QWidget* owner = nullptr);
  ~TfrmOffice2() override;

  // Loads the provider offices and the office numbers the cumulative
  // benefit data uses.
  void FormShow();
  // Registers a missing corporation through the quick-add screen.
  void BitBtn7Click();

  std::array<QLineEdit*, 10> Edit2_1;  // Edit2_1_1 .. Edit2_1_10
  QLineEdit* Edit2_2;
  QLineEdit* Edit2_3;
  QLineEdit* Edit2_4;
  QComboBox* ComboBox1;
  QLineEdit* Edit2_5;  // hidden: corporation number
  QLineEdit* Edit2_6;  // hidden: corporation name
  QPushButton* BitBtn7;

  // --- MasterPort ---
  void ShowRow(int row) override;
  void PrintReport() override;
  Fields EditValues() const override;
  void ClearEdit() override;
  void ApplyEnabling(const master::Enabling& e) override;
  int SortColumn(int order) const override;
  std::string NoRecordMessage() const override;
  std::string DeleteNoRowMessage() const override;
  std::string DeleteBlankRowMessage() const override;
  std::string DeleteQuestion(const grid::Row& row) const override;
  std::optional<std::string> DeleteGuard(const grid::Row& row) const override;
  std::string DeleteDoneMessage() const override;
  std::optional<master::FieldError> InputCheck(const Fields& values) const override;
  master::FieldError DuplicateError(const std::string& key) const override;
  std::optional<master::FieldError> EditKeyCheck(const grid::Row& oldRow, const Fields& values) const override;
  store::IoResult WriteStore(const grid::GridTable& list, int addedRow) override;
  std::string FirstAddField() const override { return "Edit2_1_1"; }
  std::string EditFocusField() const override { return "Edit2_2"; }
  std::string CancelRefusedFocus() const override { return "Edit2_1_1"; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildForm();
  void LoadCompanyChoices();
  void ComboBox1Click();
  void ChooseCompany(const std::string& companyNo);
  bool NumberInList(const std::string& no) const;

  std::unordered_set<std::string> usedOfficeNos_;
  // Set when the cumulative store exists but cannot be read: which offices
  // it uses is unknown, so none is deleted or renumbered.
  std::string usedUnknown_;
  // The master and the cumulative store as they were read (the guards look
  // at the latter): a save over either changed elsewhere since is refused.
  store::StoreStamps stamps_;
  bool shown_ = false;
};

// True when a provider office's name marks it as registered provisionally.
bool IsProvisionalOffice(const std::string& officeName);

}  // namespace morivo
