/*
 * Edits the list of service provider offices on top of TMasterListForm, which calls back into the
 * overrides here to show a row, collect the fields, check them and write the store. FormShow loads
 * the office list and, beside it, the office numbers found in the cumulative benefit data;
 * DeleteGuard and EditKeyCheck consult those numbers before an office is removed or renumbered.
 * The corporation is picked in a combo box, but what gets saved comes from two hidden edits, so
 * code that moves the combo must keep those edits in step. File stamps taken while loading go
 * along with the save.
 */
#include "app/screens/masters/provider_offices_screen.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/screens/masters/corporation_quick_add_dialog.h"
#include "app/screens/shell/list_report.h"
#include "core/benefit/benefit_store.h"
#include "core/store/lookup.h"
#include "core/store/masters.h"

namespace morivo {

// Plain globals that carry the result out of the quick-add dialog. BitBtn7Click empties both
// before opening it, so a value left from an earlier call cannot pass for a new one.
std::string AddedCompanyNo;
std::string AddedCompanyName;
namespace {

constexpr char kUnregistered[] = "未登録（必ず登録してください。）";
constexpr char kProvisionalMark[] = "詳細未登録";

// The column positions are relied on by number elsewhere: 0 office number, 1 name, 2 address, 3
// telephone, 4 corporation number, 5 corporation name. ShowRow, EditValues, SortColumn,
// DeleteQuestion and the cell painter must change together with this order. The positions in
// sortOrders are likewise the cases of SortColumn.
TMasterListForm::Design OfficeDesign() {
  TMasterListForm::Design d;
  d.objectName = "frmOffice2";
  d.caption = "サービス提供事業所情報の登録";
  d.helpContext = 24;
  d.columns = {{"事業所番号", 82}, {"事業所名", 373}, {"住所", 396},
               {"電話番号", 169},  {"法人№", 51},    {"法人名", 332}};
  d.sortOrders = {"事業所番号順", "事業所名順", "開設法人番号順"};
  d.sortHint = "整理番号（登録）順, 事業所番号順, 法人名順";
  d.printButtonName = "BitBtn8";
  return d;
}

std::string BoxName(int k) { return "Edit2_1_" + std::to_string(k); }

}  // namespace

// Tests a prefix only, so text may follow the mark. The sizeof counts the literal's bytes
// including the final zero, hence the minus one. An empty or shorter name compares unequal and
// gives false.
bool IsProvisionalOffice(const std::string& officeName) {
  return officeName.compare(0, sizeof kProvisionalMark - 1, kProvisionalMark) == 0;
}

// BuildForm has to run first, because LoadCompanyChoices fills the combo box it creates.
TfrmOffice2::TfrmOffice2(QWidget* owner) : TMasterListForm(owner, OfficeDesign()) {
  BuildForm();
  LoadCompanyChoices();
  resize(632, 533);
}

TfrmOffice2::~TfrmOffice2() = default;

void TfrmOffice2::BuildForm() {
  using master::FieldKind;
  GBox1->setTitle(ToQString("サービス提供事業所"));
  auto* g = new QGridLayout(GBox1);
  MasterFields* f = fields_;

  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(2);
  QFont digitFont = ScreenFont(QStringLiteral("Tahoma"), 16);
  digitFont.setBold(true);
  // The office number is typed one digit to a box, and the boxes are chained by name. Box 3, for
  // example, leads on to Edit2_1_4 and back to Edit2_1_2; box 10 leads on to Edit2_2, the office
  // name. Names count from 1, the array from 0.
  for (int k = 1; k <= 10; ++k) {
    const std::string next = k < 10 ? BoxName(k + 1) : "Edit2_2";
    master::FieldSpec s{BoxName(k), FieldKind::OfficeDigit, 1,
                        k == 1 ? "＜入力必須＞　事業所番号を入力してください。フォーカスの移動(Enter, →↓)"
                               : "＜入力必須＞　事業所番号を入力してください。フォーカスの移動(Enter, ←→↓)",
                        next, "", "Edit2_2", k > 1 ? BoxName(k - 1) : "", next};
    s.next = next;
    QLineEdit* e = f->MakeEdit(GBox1, s);
    e->setFixedWidth(25);
    e->setFont(digitFont);
    Edit2_1[static_cast<std::size_t>(k - 1)] = e;
    boxes->addWidget(e);
  }
  boxes->addStretch();

  Edit2_2 = f->MakeEdit(GBox1, {"Edit2_2", FieldKind::Text, 0,
                                "＜入力必須＞　事業所名を入力してください。 フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                                "Edit2_3", "Edit2_1_1", "Edit2_3"});
  Edit2_3 = f->MakeEdit(GBox1, {"Edit2_3", FieldKind::Text, 0,
                                "住所（所在地）を入力してください。フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                                "Edit2_4", "Edit2_2", "Edit2_4"});
  Edit2_4 = f->MakeEdit(GBox1, {"Edit2_4", FieldKind::Phone, 20,
                                "電話番号を入力してください。フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                                "ComboBox1", "Edit2_3", "ComboBox1"});
  // Its forward target is Edit2_2, so moving on from the last field returns to the office name and
  // not to the number boxes.
  ComboBox1 = new QComboBox(GBox1);
  f->Add(ComboBox1, {"ComboBox1", FieldKind::Choice, 0,
                     "開設法人を選択してください。, 選択(クリック,番号,←→), 開設法人の登録がない場合は登録, 移動(Enter,↑↓)",
                     "Edit2_2", "Edit2_4", "Edit2_2"});
  // Edit2_5 and Edit2_6 are never shown. They hold the corporation number and name that EditValues
  // returns as columns 4 and 5, since the combo box itself only holds a joined text.
  Edit2_5 = new QLineEdit(GBox1);
  Edit2_5->setObjectName(QStringLiteral("Edit2_5"));
  Edit2_5->hide();
  Edit2_6 = new QLineEdit(GBox1);
  Edit2_6->setObjectName(QStringLiteral("Edit2_6"));
  Edit2_6->hide();
  BitBtn7 = new QPushButton(ToQString("開設法人の登録がない場合"), GBox1);
  BitBtn7->setObjectName(QStringLiteral("BitBtn7"));
  BitBtn7->setFocusPolicy(Qt::NoFocus);
  BitBtn7->setEnabled(false);

  auto label = [&](const char* text) {
    auto* l = MakeLabel(GBox1, "", text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  g->addWidget(label("事業所番号："), 0, 0);
  g->addLayout(boxes, 0, 1);
  g->addWidget(label("事業所名："), 1, 0);
  g->addWidget(Edit2_2, 1, 1);
  g->addWidget(label("住所："), 2, 0);
  g->addWidget(Edit2_3, 2, 1);
  g->addWidget(label("電話番号："), 3, 0);
  auto* telRow = new QHBoxLayout;
  Edit2_4->setFixedWidth(200);
  telRow->addWidget(Edit2_4);
  telRow->addStretch();
  g->addLayout(telRow, 3, 1);
  g->addWidget(label("開設法人："), 4, 0);
  auto* corpRow = new QHBoxLayout;
  corpRow->addWidget(ComboBox1, 1);
  corpRow->addWidget(BitBtn7);
  g->addLayout(corpRow, 4, 1);
  g->setColumnStretch(1, 1);

  // currentIndexChanged also fires when code changes the index, not just on a user's choice. That
  // is why the methods that fill or set the combo block its signals first.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, &TfrmOffice2::BitBtn7Click);

  // Offices the benefit-data move registered provisionally: number red on
  // yellow, so the user completes them.
  SGridEx1->OnDrawCell = [this](QPainter& p, int col, int row, const QRect& rect, bool) {
    if (col != 0) return;
    const grid::GridTable& t = List();
    if (row < t.FixedRows() || !IsProvisionalOffice(t.Cells(1, row))) return;
    p.save();
    p.fillRect(rect, QColor(0xFF, 0xFF, 0x00));
    p.setPen(QColor(0xFF, 0x00, 0x00));
    // The fill has covered the cell's content, so the number is drawn again on top of it.
    p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               ToQString(t.Cells(0, row)));
    p.restore();
  };
}

void TfrmOffice2::LoadCompanyChoices() {
  // Adding the first item to an empty combo box selects it, which would run ComboBox1Click and
  // overwrite the hidden corporation fields. Signals stay blocked until the index is back at -1.
  QSignalBlocker block(ComboBox1);
  ComboBox1->clear();
  const auto text = store::ReadWholeFile(store::DataPath(store::kCompanyFile));
  if (!text) return;
  for (const std::string& line : SplitLines(*text)) {
    if (line.size() <= 1) continue;
    const Fields f = SplitCommaText(line);
    if (f.size() < 2 || f[0].empty()) continue;
    // The item text is "number,name", for example "0012,ABC". ChooseCompany matches its first four
    // characters and ComboBox1Click splits it at the comma again, so both depend on this form.
    ComboBox1->addItem(ToQString(f[0] + "," + f[1]));
  }
  ComboBox1->setCurrentIndex(-1);
}

void TfrmOffice2::showEvent(QShowEvent* event) {
  TMasterListForm::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Loading again then would throw away the list being worked on.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void TfrmOffice2::FormShow() {
  SetSortOrder(0);
  const store::LoadedStore offices = store::LoadMultiRecordStore(store::DataPath(store::kProviderOfficeFile));
  // This assignment drops earlier stamps; the one for the cumulative store is added further down,
  // so the order of the two matters.
  stamps_ = {{store::DataPath(store::kProviderOfficeFile), offices.stamp}};
  if (offices.exists) {
    LoadList(offices.records);
    machine_.Open(true, offices.problem);
    machine_.ApplySort();
  } else {
    machine_.Open(false);
  }
  // Only the office numbers of the cumulative rows are kept: the delete and
  // renumber guards look every office up in them.
  usedOfficeNos_.clear();
  const store::StoreFile rows = store::ReadStoreFile(store::DataPath(store::kCumulativeFile), false);
  // A non-empty problem text means the set built below may be incomplete. The guards therefore
  // test usedUnknown_ before they trust a miss in the set.
  usedUnknown_ = rows.problem;
  stamps_[store::DataPath(store::kCumulativeFile)] = rows.stamp;
  for (const benefit::TCumulativeBenefitRecord& row : benefit::ParseCumulativeStoreText(rows.text).rows)
    if (!row.officeNo.empty()) usedOfficeNos_.insert(row.officeNo);
}

void TfrmOffice2::PrintReport() {
  reports::ReportValues values = TodayReportValues();
  values.order = FromQString(CBox1->currentText()).value_or(std::string());
  PreviewListReport(this, reports::ReportKind::ProviderOffices, values, SGridEx1->Table());
}

// Spreads the number over the boxes from the left and blanks the rest: "1370" fills boxes 1 to 4
// and empties 5 to 10. The corporation name shown to EditValues is the one stored in the row,
// because ChooseCompany moves the combo without triggering a fresh lookup.
void TfrmOffice2::ShowRow(int row) {
  const grid::GridTable& t = List();
  const std::string& no = t.Cells(0, row);
  for (std::size_t k = 0; k < 10; ++k)
    Edit2_1[k]->setText(k < no.size() ? QString(QLatin1Char(no[k])) : QString());
  Edit2_2->setText(ToQString(t.Cells(1, row)));
  Edit2_3->setText(ToQString(t.Cells(2, row)));
  Edit2_4->setText(ToQString(t.Cells(3, row)));
  Edit2_5->setText(ToQString(t.Cells(4, row)));
  Edit2_6->setText(ToQString(t.Cells(5, row)));
  ChooseCompany(t.Cells(4, row));
}

// Expects a corporation number of exactly four characters, as it is compared with the first four
// of the item text. If several items match, the last one wins. An empty or unknown number leaves
// nothing selected, which InputCheck then reports as a missing corporation.
void TfrmOffice2::ChooseCompany(const std::string& companyNo) {
  int found = -1;
  const QString key = ToQString(companyNo);
  if (!companyNo.empty())
    for (int i = 0; i < ComboBox1->count(); ++i)
      if (ComboBox1->itemText(i).left(4) == key) found = i;
  QSignalBlocker block(ComboBox1);
  ComboBox1->setCurrentIndex(found);
}

// Returns the values in column order. A blank digit box adds nothing, so the joined number simply
// comes out shorter and does not show where the gap was; InputCheck looks at the boxes themselves
// for that reason.
Fields TfrmOffice2::EditValues() const {
  std::string no;
  for (const QLineEdit* e : Edit2_1) no += FromQString(e->text()).value_or(std::string());
  Fields v{no};
  for (const QLineEdit* e : {Edit2_2, Edit2_3, Edit2_4, Edit2_5, Edit2_6})
    v.push_back(FromQString(e->text()).value_or(std::string()));
  return v;
}

void TfrmOffice2::ClearEdit() {
  for (QLineEdit* e : Edit2_1) e->clear();
  for (QLineEdit* e : {Edit2_2, Edit2_3, Edit2_4, Edit2_5}) e->clear();
  // The corporation name starts as the "not registered" notice and is replaced once a corporation
  // is chosen or added.
  Edit2_6->setText(ToQString(kUnregistered));
  QSignalBlocker block(ComboBox1);
  ComboBox1->setCurrentIndex(-1);
}

void TfrmOffice2::ApplyEnabling(const master::Enabling& e) {
  TMasterListForm::ApplyEnabling(e);
  BitBtn7->setEnabled(e.editGroup);
}

// Copies the choice into the hidden edits. The status bar counts from 1, so index 0 shows as 1.
// Only the number is taken from the item text; the name is looked up by that number. With no
// selection the hidden edits keep what they had.
void TfrmOffice2::ComboBox1Click() {
  const int i = ComboBox1->currentIndex();
  if (i < 0) return;
  StatusBar1->SetPanelText(1, std::to_string(i + 1));
  const Fields f = SplitCommaText(FromQString(ComboBox1->itemText(i)).value_or(std::string()));
  const std::string no = FieldAt(f, 0);
  Edit2_5->setText(ToQString(no));
  Edit2_6->setText(ToQString(GetCompanyItem(no, 2)));
}

void TfrmOffice2::BitBtn7Click() {
  AddedCompanyNo.clear();
  AddedCompanyName.clear();
  {
    TfrmCompany2 quick(this);
    quick.exec();
  }
  if (AddedCompanyNo.empty()) return;  // cancelled, or its save was refused
  // The choices as the store holds them now, the new corporation chosen.
  LoadCompanyChoices();
  ChooseCompany(AddedCompanyNo);
  // ChooseCompany blocks the combo's signal, so ComboBox1Click does not run and the hidden edits
  // must be set here.
  Edit2_5->setText(ToQString(AddedCompanyNo));
  Edit2_6->setText(ToQString(AddedCompanyName));
  Focus("Edit2_2");
}

int TfrmOffice2::SortColumn(int order) const {
  switch (order) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 4;
    default: return -1;
  }
}

std::string TfrmOffice2::NoRecordMessage() const { return "サービス提供事業所が登録されていません。"; }
std::string TfrmOffice2::DeleteNoRowMessage() const { return "サービス提供事業者の登録はありません。"; }
std::string TfrmOffice2::DeleteBlankRowMessage() const {
  return "この行にサービス提供事業者の登録はありません。";
}

std::string TfrmOffice2::DeleteQuestion(const grid::Row& row) const {
  return "このサービス提供事業者を削除しますか？ \r  事業所№：　" + FieldAt(row, 0) + "\r  事業所名：　" +
         FieldAt(row, 1) + "\r  法 人 名：　" + FieldAt(row, 5);
}

// A returned text refuses the deletion, nullopt lets it go on. The unreadable case comes first
// because a number absent from an incomplete set proves nothing.
std::optional<std::string> TfrmOffice2::DeleteGuard(const grid::Row& row) const {
  if (!usedUnknown_.empty())
    return usedUnknown_ + "\r事業所が累積給付管理票データで使用されているか確かめられないため、削除できません。";
  if (usedOfficeNos_.count(FieldAt(row, 0)))
    return "削除しようとしている事業所は、累積給付管理票データで使用されています。（削除できません）";
  return std::nullopt;
}

std::string TfrmOffice2::DeleteDoneMessage() const { return "削除が終了しました。"; }

// Reads the widgets instead of the passed values, so that the error can name the very box to
// correct: with the fourth digit missing it returns Edit2_1_4. Only the first problem is reported.
// Address and telephone may stay empty.
std::optional<master::FieldError> TfrmOffice2::InputCheck(const Fields&) const {
  constexpr char kTail[] = "事業所番号と事業所名、開設法人は必須項目です。";
  for (int k = 1; k <= 10; ++k)
    if (Edit2_1[static_cast<std::size_t>(k - 1)]->text().isEmpty())
      return master::FieldError{std::string("事業所番号に空欄があります。") + kTail, BoxName(k)};
  if (Edit2_2->text().isEmpty())
    return master::FieldError{std::string("事業所名が空欄です。") + kTail, "Edit2_2"};
  if (ComboBox1->currentIndex() < 0)
    return master::FieldError{std::string("開設法人が空欄です。") + kTail, "ComboBox1"};
  return std::nullopt;
}

master::FieldError TfrmOffice2::DuplicateError(const std::string& key) const {
  return {"事業所番号：" + key + " は、既に登録されています。", "Edit2_1_1"};
}

// Starts after the fixed heading rows, which hold captions and not offices.
bool TfrmOffice2::NumberInList(const std::string& no) const {
  const grid::GridTable& t = List();
  for (int r = t.FixedRows(); r < t.RowCount(); ++r)
    if (t.Cells(0, r) == no) return true;
  return false;
}

// An unchanged number passes at once, so the name, address or corporation of an office in use can
// still be edited. A changed number must be free in the list, and the old number must be known to
// be unused.
std::optional<master::FieldError> TfrmOffice2::EditKeyCheck(const grid::Row& oldRow,
                                                            const Fields& values) const {
  const std::string& oldNo = FieldAt(oldRow, 0);
  const std::string& newNo = FieldAt(values, 0);
  if (newNo == oldNo) return std::nullopt;
  if (NumberInList(newNo))
    return master::FieldError{"旧事業所番号：" + oldNo + "\r新事業所番号：" + newNo +
                                  "\r--------------------------------------------\r事業所番号：" + newNo +
                                  " は、既に登録されています。",
                              "Edit2_1_1"};
  // The cumulative rows name their office by number: a changed number
  // would leave them without their office.
  if (!usedUnknown_.empty())
    return master::FieldError{usedUnknown_ +
                                  "\r事業所が累積給付管理票データで使用されているか確かめられないため、"
                                  "事業所番号は変更できません。",
                              "Edit2_1_1"};
  if (usedOfficeNos_.count(oldNo))
    return master::FieldError{
        "事業所番号を変更しようとしている事業所は、累積給付管理票データで使用されています。（事業所番号は変更できません）",
        "Edit2_1_1"};
  return std::nullopt;
}

// Both parameters are ignored: the whole list is written each time, whether a row was added,
// changed or deleted.
store::IoResult TfrmOffice2::WriteStore(const grid::GridTable&, int) {
  return store::WriteMultiRecordStore(store::DataPath(store::kProviderOfficeFile), ListRecords(), stamps_);
}

}  // namespace morivo
