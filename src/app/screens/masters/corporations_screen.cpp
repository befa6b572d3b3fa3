/*
 * Edits the corporation list on top of the shared master form, which calls the overrides here to
 * show, check, sort and save rows. FormShow loads the settings line, the corporations and the
 * numbers that provider offices use, and keeps a stamp of each file for later saves. An add starts
 * in BeforeAdd, which proposes a number, and ends in WriteStore, which saves the list together
 * with that number as the last one issued. The quick-add screen reuses the controls and the
 * loading with its own hints.
 */
#include "app/screens/masters/corporations_screen.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include "app/controls/form_widgets.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/screens/shell/list_report.h"
#include "core/store/file_set.h"
#include "core/store/numbering.h"

namespace morivo {

namespace {

TMasterListForm::Design CompanyDesign() {
  TMasterListForm::Design d;
  d.objectName = "frmCompany";
  d.caption = "サービス開設法人情報の登録";
  d.helpContext = 22;
  // The column order is also the field order of a record: ShowRow, EditValues, DeleteGuard and
  // WriteStore address these columns by index, with the number at 0 and the name at 1.
  d.columns = {{"法人№", 52}, {"法人名", 408}, {"代表者名", 216}, {"住所", 360}, {"電話番号", 130}};
  // The position in this list is the order number given to SortColumn: 0 sorts by column 0, 1 by
  // column 1.
  d.sortOrders = {"法人番号順", "法人名順"};
  d.sortHint = "整理番号（登録）順, 事業所番号順, 法人名順";
  d.printButtonName = "BitBtn7";
  return d;
}

}  // namespace

TfrmCompany::TfrmCompany(QWidget* owner)
    : TfrmCompany(owner,
                  {"＜入力必須＞　右クリックで法人形態を選択, フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                   "住所（所在地）を入力してください。フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                   "電話番号を入力してください。フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)"}) {}

TfrmCompany::TfrmCompany(QWidget* owner, const Hints& hints) : TMasterListForm(owner, CompanyDesign()) {
  BuildForm(hints);
  resize(632, 541);
}

TfrmCompany::~TfrmCompany() = default;

void TfrmCompany::BuildForm(const Hints& hints) {
  GBox1->setTitle(ToQString("サービス開設法人"));
  auto* g = new QGridLayout(GBox1);
  Panel2 = MakePanel(GBox1, "Panel2");
  // Disabled as a whole, since the number is issued by BeforeAdd and not typed.
  Panel2->setEnabled(false);
  auto* lp = new QHBoxLayout(Panel2);
  lp->setContentsMargins(0, 0, 0, 0);
  lp->addWidget(MakeLabel(Panel2, "Label3", "法人番号："));
  Edit_Ban = new QLineEdit(Panel2);
  Edit_Ban->setObjectName(QStringLiteral("Edit_Ban"));
  Edit_Ban->setFixedWidth(52);
  Edit_Ban->setReadOnly(true);
  SetBackground(Edit_Ban, QColor(255, 255, 202));
  Edit_Ban->setStyleSheet(QStringLiteral("background-color: rgb(255,255,202)"));
  lp->addWidget(Edit_Ban);
  auto* note = MakeLabel(Panel2, "Label8", "※自動採番");
  SetTextColor(note, QColor(0x80, 0x80, 0x80));
  lp->addWidget(note);
  lp->addStretch();
  g->addWidget(Panel2, 0, 0, 1, 2);

  using master::FieldKind;
  MasterFields* f = fields_;
  // The field names at the end of each description link the fields for moving the focus. They form
  // a ring: the phone field leads back to the name.
  Edit2_2 = f->MakeEdit(GBox1, {"Edit2_2", FieldKind::Text, 0, hints.name, "Edit2_3", "", "Edit2_3"});
  Edit2_3 = f->MakeEdit(GBox1, {"Edit2_3", FieldKind::Text, 0,
                                "代表者名を入力してください。フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                                "Edit2_4", "Edit2_2", "Edit2_4"});
  Edit2_4 = f->MakeEdit(GBox1, {"Edit2_4", FieldKind::Text, 0, hints.address, "Edit2_5", "Edit2_3", "Edit2_5"});
  Edit2_5 = f->MakeEdit(GBox1, {"Edit2_5", FieldKind::Phone, 20, hints.tel, "Edit2_2", "Edit2_4", "Edit2_2"});
  PopupMenu2 = f->AttachLegalForms(Edit2_2);
  Edit2_2->setFixedWidth(450);
  Edit2_3->setFixedWidth(274);
  Edit2_4->setFixedWidth(450);
  Edit2_5->setFixedWidth(274);
  const std::pair<const char*, QLineEdit*> rows[] = {
      {"法人名：", Edit2_2}, {"代表者名：", Edit2_3}, {"住所：", Edit2_4}, {"電話番号：", Edit2_5}};
  // Row 0 holds the number panel. The quick-add screen puts its own widget at row 2, column 1, so
  // the representative's field has to stay in that cell.
  int r = 1;
  for (auto [caption, edit] : rows) {
    auto* l = MakeLabel(GBox1, "", caption);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(l, r, 0);
    g->addWidget(edit, r++, 1, Qt::AlignLeft);
  }
  g->setColumnStretch(1, 1);
}

void TfrmCompany::showEvent(QShowEvent* event) {
  TMasterListForm::showEvent(event);
  // A restore of the window must not reload the files over an edit in progress, so the loading
  // runs on the first show by the program only.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void TfrmCompany::LoadSettingsAndCompanies(bool* companiesExist) {
  // The settings line is written with the corporations: an unreadable one
  // protects both, or its reserved fields would be lost.
  const store::LoadedStore settings = store::LoadMultiRecordStore(store::DataPath(store::kSettingsFile));
  // Without a settings record the screen starts from one made of no fields.
  settings_ = store::TSettingsRecord::FromFields(settings.records.empty() ? Fields{} : settings.records.front());
  const store::LoadedStore companies = store::LoadMultiRecordStore(store::DataPath(store::kCompanyFile));
  if (companies.exists) LoadList(companies.records);
  *companiesExist = companies.exists;
  // Either problem blocks saving, because an add writes both files; the one of the corporations is
  // reported first.
  storeProblem_ = companies.problem.empty() ? settings.problem : companies.problem;
  // WriteStore hands these stamps to the write, so they have to come from the same read that
  // filled the screen.
  stamps_[store::DataPath(store::kSettingsFile)] = settings.stamp;
  stamps_[store::DataPath(store::kCompanyFile)] = companies.stamp;
}

void TfrmCompany::FormShow() {
  bool exists = false;
  LoadSettingsAndCompanies(&exists);
  machine_.Open(exists, storeProblem_);
  if (exists) {
    SetSortOrder(0);
    machine_.ApplySort();
  }
  // Built anew on each call, so numbers from an earlier load do not keep a corporation from being
  // deleted.
  usedCompanyNos_.clear();
  const store::StoreFile offices = store::ReadStoreFile(store::DataPath(store::kProviderOfficeFile), false);
  // A problem text here makes DeleteGuard refuse every deletion, since the set below may then lack
  // numbers that are in use.
  usedUnknown_ = offices.problem;
  stamps_[store::DataPath(store::kProviderOfficeFile)] = offices.stamp;
  // Field 4 of an office record is the number of its corporation; offices with that field empty
  // are passed over.
  for (const Fields& office : store::ParseMultiRecordText(offices.text))
    if (const std::string& no = FieldAt(office, 4); !no.empty()) usedCompanyNos_.insert(no);
}

void TfrmCompany::PrintReport() {
  reports::ReportValues values = TodayReportValues();
  values.order = FromQString(CBox1->currentText()).value_or(std::string());
  PreviewListReport(this, reports::ReportKind::Corporations, values, SGridEx1->Table());
}

void TfrmCompany::ShowRow(int row) {
  const grid::GridTable& t = List();
  // In column order, as in EditValues, so that a row shown and read back keeps its fields in
  // place.
  QLineEdit* edits[] = {Edit_Ban, Edit2_2, Edit2_3, Edit2_4, Edit2_5};
  for (int c = 0; c < 5; ++c) edits[c]->setText(ToQString(t.Cells(c, row)));
}

Fields TfrmCompany::EditValues() const {
  Fields v;
  for (const QLineEdit* e : {Edit_Ban, Edit2_2, Edit2_3, Edit2_4, Edit2_5})
    v.push_back(FromQString(e->text()).value_or(std::string()));
  return v;
}

void TfrmCompany::ClearEdit() {
  // The number field is left alone; BeforeAdd sets it.
  for (QLineEdit* e : {Edit2_2, Edit2_3, Edit2_4, Edit2_5}) e->clear();
}

std::string TfrmCompany::NoRecordMessage() const { return "法人が登録されていません。"; }
std::string TfrmCompany::DeleteNoRowMessage() const { return "法人が登録されていません。"; }
std::string TfrmCompany::DeleteBlankRowMessage() const { return "この行に法人の登録はありません。"; }

std::string TfrmCompany::DeleteQuestion(const grid::Row& row) const {
  return "この法人を削除しますか？ \r" + std::string(42, '-') + "\r 法人番号：　" + FieldAt(row, 0) +
         "\r 法 人 名：　" + FieldAt(row, 1);
}

std::optional<std::string> TfrmCompany::DeleteGuard(const grid::Row& row) const {
  // Not knowing the users of a corporation counts as being used: deleting one could leave offices
  // pointing at a number that no longer exists.
  if (!usedUnknown_.empty())
    return usedUnknown_ + "\r法人がサービス提供事業所マスタで使用されているか確かめられないため、削除できません。";
  if (usedCompanyNos_.count(FieldAt(row, 0)))
    return "削除しようとしている法人は、サービス提供事業所マスタで使用されています。（削除できません）";
  return std::nullopt;
}

std::string TfrmCompany::DeleteDoneMessage() const {
  return "削除が終了しました。データの整合性を確保するため、削除した法人番号は使用することができません。";
}

std::optional<master::FieldError> TfrmCompany::InputCheck(const Fields& values) const {
  // Only the name is checked here; representative, address and phone may stay empty.
  if (FieldAt(values, 1).empty())
    return master::FieldError{"法人名が空欄です。事業所番号と法人名は必須項目です。", "Edit2_2"};
  return std::nullopt;
}

master::FieldError TfrmCompany::DuplicateError(const std::string&) const {
  return {"この法人番号は、既に登録されています。", ""};
}

store::IoResult TfrmCompany::WriteStore(const grid::GridTable& list, int addedRow) {
  const std::string storeText = store::FormatMultiRecordText(ListRecords());
  // A negative addedRow means no number was issued, so the corporations are written alone and the
  // settings line stays as it is.
  if (addedRow < 0) return store::WriteFileAtomic(store::DataPath(store::kCompanyFile), storeText, stamps_);
  // The number just issued becomes the last one issued; the store goes
  // first, and either both files change or neither does.
  store::TSettingsRecord next = settings_;
  // Works on a copy, so settings_ still holds the old number if the write fails.
  next.lastCompanyNo = list.Cells(0, addedRow);
  store::IoResult r = store::WriteFilesAtomic(
      {{store::DataPath(store::kCompanyFile), storeText},
       {store::DataPath(store::kSettingsFile), JoinCommaText(next.ToFields()) + "\r\n"}},
      stamps_);
  if (r) settings_ = next;
  return r;
}

void TfrmCompany::BeforeAdd(bool singleBlank) {
  long long highest = 0;
  // A list of one blank row has no numbers to look at, so highest stays 0.
  if (!singleBlank) {
    const int order = SortOrder();
    int row = CurrentRow();
    // With the list in name order, it is sorted by number, the numbers are collected, and it is
    // sorted by name again. Each sort moves the records, so the row it returns replaces the old
    // index before the selection is set.
    EditList([&](grid::GridTable& t) {
      row = master::SortKeepingKey(t, 0, row);
      std::vector<std::string> numbers;
      numbers.reserve(static_cast<std::size_t>(t.DataRowCount()));
      for (int r = t.FixedRows(); r < t.RowCount(); ++r) numbers.push_back(t.Cells(0, r));
      highest = store::HighestCompanyNo(numbers);
      if (order > 0) row = master::SortKeepingKey(t, SortColumn(order), row);
    });
    SetCurrentRow(row);
    ClearEdit();
  }
  // Both sources count: the last number issued covers corporations deleted since, the highest in
  // the list covers a settings line that lags behind. Nothing is stored yet, so a cancelled add
  // does not use up the number.
  Edit_Ban->setText(ToQString(store::NextCompanyNo(settings_.lastCompanyNo, highest)));
}

}  // namespace morivo
