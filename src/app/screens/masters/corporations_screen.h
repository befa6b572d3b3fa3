#pragma once
// The operating corporations: list and editor of Service_CompanyA.CSV. The
// program issues the corporation numbers itself and never issues one twice;
// the last one issued is kept in the settings line.
#include <string>
#include <unordered_set>

#include "app/controls/master_mode.h"
#include "core/store/masters.h"

class QFrame;
class QLineEdit;
class QMenu;
class QShowEvent;

namespace morivo {

class TfrmCompany : public TMasterListForm {
  Q_OBJECT
 public:
  explicit TfrmCompany(QWidget* owner = nullptr);
  ~TfrmCompany() override;

  // Loads the settings line, the corporations and the provider offices.
  virtual void FormShow();

  // The settings line as the screen holds it (field 2: last number issued).
  const store::TSettingsRecord& Settings() const { return settings_; }

  QFrame* Panel2;
  QLineEdit* Edit_Ban;
  QLineEdit* Edit2_2;
  QLineEdit* Edit2_3;
  QLineEdit* Edit2_4;
  QLineEdit* Edit2_5;
  QMenu* PopupMenu2;

  // --- MasterPort ---
  void ShowRow(int row) override;
  void PrintReport() override;
  Fields EditValues() const override;
  void ClearEdit() override;
  int SortColumn(int order) const override { return order == 0 ? 0 : order == 1 ? 1 : -1; }
  std::string NoRecordMessage() const override;
  std::string DeleteNoRowMessage() const override;
  std::string DeleteBlankRowMessage() const override;
  std::string DeleteQuestion(const grid::Row& row) const override;
  std::optional<std::string> DeleteGuard(const grid::Row& row) const override;
  std::string DeleteDoneMessage() const override;
  std::optional<master::FieldError> InputCheck(const Fields& values) const override;
  master::FieldError DuplicateError(const std::string& key) const override;
  store::IoResult WriteStore(const grid::GridTable& list, int addedRow) override;
  void BeforeAdd(bool singleBlank) override;
  std::string FirstAddField() const override { return "Edit2_2"; }
  std::string EditFocusField() const override { return "Edit2_2"; }

 protected:
  // The quick-add screen shares this one's controls and numbering.
  struct Hints {
    std::string name, address, tel;
  };
  TfrmCompany(QWidget* owner, const Hints& hints);
  void showEvent(QShowEvent* event) override;
  // Loads the settings line and the corporations; storeProblem_ is set when
  // either exists but must not be written.
  void LoadSettingsAndCompanies(bool* companiesExist);

  store::TSettingsRecord settings_;
  std::string storeProblem_;
  // The stores as they were read (the settings line, the corporations and
  // the provider offices the delete guard looks at): a save over any of
  // them changed elsewhere since is refused.
  store::StoreStamps stamps_;
  std::unordered_set<std::string> usedCompanyNos_;
  // Set when the provider-office master exists but cannot be read: which
  // corporations it uses is unknown, so none is deleted.
  std::string usedUnknown_;
  bool shown_ = false;

 private:
  void BuildForm(const Hints& hints);
};

}  // namespace morivo
