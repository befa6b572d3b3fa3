/*
 * Edits the single record of the user's own office: BuildForm creates the fields, the first show
 * loads the record through FormShow, and F9 checks the input, writes it and closes the dialog. Ten
 * one-digit boxes together hold the office number, which is split on loading and joined on saving.
 * Leaving the office address may choose the addressee from the address. The problem text and the
 * stamp from loading are kept, as saving depends on both.
 */
#include "app/screens/masters/own_office_screen.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/help.h"
#include "app/controls/master_mode.h"
#include "app/controls/status_bar.h"
#include "app/platform/dialogs.h"
#include "app/platform/no_maximize.h"
#include "app/platform/qtext.h"
#include "core/master/own_office.h"
#include "core/store/masters.h"

namespace morivo {

namespace {
constexpr int kHelpContext = 20;
// Position in the addressee list that is chosen while no stored record says otherwise.
constexpr int kTokyo = 12;
// The names count from 1, the Edit2_1 array from 0: box "Edit2_1_1" is Edit2_1[0].
std::string BoxName(int k) { return "Edit2_1_" + std::to_string(k); }
std::string Text(const QLineEdit* e) { return FromQString(e->text()).value_or(std::string()); }
}  // namespace

TfrmOffice1::TfrmOffice1(QWidget* owner) : QDialog(owner) {
  SetUpScreen(this, "frmOffice1", "居宅介護支援事業所情報の登録", kHelpContext);
  BuildForm();
  resize(632, 492);
}

TfrmOffice1::~TfrmOffice1() = default;

void TfrmOffice1::BuildForm() {
  using master::FieldKind;
  Act1_Esc = MakeAction(this, "Act1_Esc", "終了Esc", QKeySequence(Qt::Key_Escape));
  Act1_F9 = MakeAction(this, "Act1_F9", "確定登録F9", QKeySequence(Qt::Key_F9));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F9, &QAction::triggered, this, &TfrmOffice1::Act1_F9Execute);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 0);
  // Created before the fields because MasterFields takes it; it joins the layout last and so sits
  // at the bottom.
  StatusBar1 = new TStatusBar({{70, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->SetPanelText(0, "編集");
  fields_ = new MasterFields(this, StatusBar1, true);
  MasterFields* f = fields_;
  auto label = [](QWidget* parent, const char* text) {
    auto* l = MakeLabel(parent, "", text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };

  GroupBox1 = new QGroupBox(ToQString("法人情報"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* g1 = new QGridLayout(GroupBox1);
  // The names closing each description link the fields for moving the focus. The chain runs from
  // the corporation through the digit boxes and the office to the addressee, then back to here, so
  // a renamed field has to be changed in its neighbours too.
  Edit1_1 = f->MakeEdit(GroupBox1, {"Edit1_1", FieldKind::Text, 80,
                                    "法人名：右クリックで法人形態選択, フォーカスの移動(Enter, ↓)", "Edit1_2", "",
                                    "Edit1_2"});
  Edit1_2 = f->MakeEdit(GroupBox1, {"Edit1_2", FieldKind::Text, 80,
                                    "法人の所在地を入力してください。フォーカスの移動(Enter, ↓↑)", "Edit1_3",
                                    "Edit1_1", "Edit1_3"});
  Edit1_3 = f->MakeEdit(GroupBox1, {"Edit1_3", FieldKind::Phone, 20,
                                    "法人の電話番号を入力してください。フォーカスの移動(Enter, ↓↑)", "Edit1_4",
                                    "Edit1_2", "Edit1_4"});
  Edit1_4 = f->MakeEdit(GroupBox1, {"Edit1_4", FieldKind::Text, 0,
                                    "法人の代表者の職種を入力してください。（例：代表取締役）フォーカスの移動(Enter, ↓↑)",
                                    "Edit1_5", "Edit1_3", "Edit1_5"});
  Edit1_5 = f->MakeEdit(GroupBox1, {"Edit1_5", FieldKind::Text, 0,
                                    "法人の代表者名を入力してください。フォーカスの移動(Enter, ↓↑)", BoxName(1),
                                    "Edit1_4", BoxName(1)});
  PopupMenu2 = f->AttachLegalForms(Edit1_1);
  const std::pair<const char*, QLineEdit*> rows1[] = {{"法人名：", Edit1_1},
                                                      {"住所：", Edit1_2},
                                                      {"電話番号：", Edit1_3},
                                                      {"代表者の職種：", Edit1_4},
                                                      {"代表者名：", Edit1_5}};
  int r = 0;
  for (auto [caption, edit] : rows1) {
    edit->setFixedWidth(edit == Edit1_1 || edit == Edit1_2 ? 450 : 268);
    g1->addWidget(label(GroupBox1, caption), r, 0);
    g1->addWidget(edit, r++, 1, Qt::AlignLeft);
  }
  g1->setColumnStretch(1, 1);
  root->addWidget(GroupBox1);

  GroupBox2 = new QGroupBox(ToQString("事業所情報"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* g2 = new QGridLayout(GroupBox2);
  auto* boxes = new QHBoxLayout;
  boxes->setSpacing(2);
  QFont digitFont = ScreenFont(QStringLiteral("Tahoma"), 16);
  digitFont.setBold(true);
  // Box 4, for example, leads on to box 5 and back to box 3. The ends join the neighbouring
  // fields: box 1 goes back to Edit1_5, box 10 goes on to Edit2_2.
  for (int k = 1; k <= 10; ++k) {
    const std::string next = k < 10 ? BoxName(k + 1) : "Edit2_2";
    master::FieldSpec s{BoxName(k), FieldKind::OfficeDigit, 1,
                        k == 1 ? "事業所番号を入力してください。フォーカスの移動(Enter, ←→↑↓)"
                               : "事業所番号を入力してください。フォーカスの移動(Enter, ←→↓)",
                        next, k == 1 ? "Edit1_5" : "", "Edit2_2", k == 1 ? "Edit1_5" : BoxName(k - 1), next};
    s.next = next;
    QLineEdit* e = f->MakeEdit(GroupBox2, s);
    e->setFixedWidth(25);
    e->setFont(digitFont);
    Edit2_1[static_cast<std::size_t>(k - 1)] = e;
    boxes->addWidget(e);
  }
  boxes->addStretch();
  Edit2_2 = f->MakeEdit(GroupBox2, {"Edit2_2", FieldKind::Text, 80,
                                    "事業所名を入力してください。フォーカスの移動(Enter, ↓↑)", "Edit2_3",
                                    BoxName(1), "Edit2_3"});
  Edit2_3 = f->MakeEdit(GroupBox2, {"Edit2_3", FieldKind::Text, 80,
                                    "事業所の所在地を入力してください。<住所コピー>で法人住所代入, フォーカスの移動(Enter, ↓↑)",
                                    "Edit2_4", "Edit2_2", "Edit2_4"});
  Edit2_4 = f->MakeEdit(GroupBox2, {"Edit2_4", FieldKind::Phone, 20,
                                    "事業所の電話番号を入力してください。<電話番号コピー>で法人電話番号代入, フォーカスの移動(Enter, ↓↑)",
                                    "Edit2_5", "Edit2_3", "Edit2_5"});
  Edit2_5 = f->MakeEdit(GroupBox2, {"Edit2_5", FieldKind::Text, 0,
                                    "事業所の管理者名を入力してください。フォーカスの移動(Enter, ↓↑)", "CBox1",
                                    "Edit2_4", "CBox1"});
  CBox1 = new QComboBox(GroupBox2);
  for (const std::string& item : master::AddresseeItems()) CBox1->addItem(ToQString(item));
  // Set before any record is loaded; FormShow replaces it only when the file exists.
  CBox1->setCurrentIndex(kTokyo);
  CBox1->setFixedWidth(187);
  f->Add(CBox1, {"CBox1", FieldKind::Choice, 0,
                 "提出先を入力してください。選択(クリック,番号,←→) フォーカスの移動(Enter,↑↓)", "Edit1_1",
                 "Edit2_5", "Edit1_1"});
  // The dialog watches the address field so that eventFilter can react when it loses the focus.
  Edit2_3->installEventFilter(this);

  SpeedButton1 = new QPushButton(ToQString("電話番号コピー"), GroupBox2);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2 = new QPushButton(ToQString("住所コピー"), GroupBox2);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  // A click on a copy button does not take the focus from the field being edited; the click
  // handlers decide where it goes.
  for (QPushButton* b : {SpeedButton1, SpeedButton2}) b->setFocusPolicy(Qt::NoFocus);
  connect(SpeedButton1, &QPushButton::clicked, this, &TfrmOffice1::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TfrmOffice1::SpeedButton2Click);

  g2->addWidget(label(GroupBox2, "事業所番号："), 0, 0);
  g2->addLayout(boxes, 0, 1);
  g2->addWidget(label(GroupBox2, "事業所名："), 1, 0);
  g2->addWidget(Edit2_2, 1, 1, Qt::AlignLeft);
  g2->addWidget(label(GroupBox2, "住所："), 2, 0);
  g2->addWidget(Edit2_3, 2, 1, Qt::AlignLeft);
  g2->addWidget(label(GroupBox2, "電話番号："), 3, 0);
  auto* telRow = new QHBoxLayout;
  telRow->addWidget(Edit2_4);
  telRow->addWidget(SpeedButton1);
  telRow->addWidget(SpeedButton2);
  telRow->addStretch();
  g2->addLayout(telRow, 3, 1);
  g2->addWidget(label(GroupBox2, "管理者名："), 4, 0);
  g2->addWidget(Edit2_5, 4, 1, Qt::AlignLeft);
  g2->addWidget(label(GroupBox2, "提出先："), 5, 0);
  g2->addWidget(CBox1, 5, 1, Qt::AlignLeft);
  for (QLineEdit* e : {Edit2_2, Edit2_3}) e->setFixedWidth(450);
  for (QLineEdit* e : {Edit2_4, Edit2_5}) e->setFixedWidth(268);
  g2->setColumnStretch(1, 1);
  root->addWidget(GroupBox2);
  root->addStretch();

  auto* panel = MakePanel(this, "Panel1");
  auto* lp = new QHBoxLayout(panel);
  BitBtn4 = MakeActionButton(panel, "BitBtn4", "終了Esc", Act1_Esc);
  BitBtn2 = MakeActionButton(panel, "BitBtn2", "確定登録F9", Act1_F9);
  lp->addStretch();
  lp->addWidget(BitBtn4);
  lp->addWidget(BitBtn2);
  root->addWidget(panel);
  root->addWidget(StatusBar1);
}

void TfrmOffice1::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Loading again would overwrite what the user has typed, so a restored window or a second show
  // leaves the fields alone.
  if (shown_ || event->spontaneous()) return;
  shown_ = true;
  FormShow();
}

void TfrmOffice1::FormShow() {
  const store::LoadedStore loaded = store::LoadLastLineRecord(store::DataPath(store::kOwnOfficeFile));
  // A file may exist and yet give no record; the fields are then filled from an empty one.
  const Fields f = loaded.records.empty() ? Fields{} : loaded.records.front();
  // Without a file the form stays as built: empty fields and the default addressee.
  if (loaded.exists) {
    // A short line fills what it has; the rest stays empty.
    const store::TOwnOfficeRecord rec = store::TOwnOfficeRecord::FromFields(f);
    Edit1_1->setText(ToQString(rec.corpName));
    Edit1_2->setText(ToQString(rec.corpAddress));
    Edit1_3->setText(ToQString(rec.corpTel));
    Edit1_4->setText(ToQString(rec.repTitle));
    Edit1_5->setText(ToQString(rec.repName));
    // One character goes to each box. A stored number of seven characters fills boxes 1 to 7 and
    // empties 8 to 10; characters past the tenth are not shown.
    for (std::size_t k = 0; k < 10; ++k)
      Edit2_1[k]->setText(k < rec.officeNo.size()
                              ? QString(QLatin1Char(rec.officeNo[k]))
                              : QString());
    Edit2_2->setText(ToQString(rec.officeName));
    Edit2_3->setText(ToQString(rec.officeAddress));
    Edit2_4->setText(ToQString(rec.officeTel));
    Edit2_5->setText(ToQString(rec.managerName));
    // An index outside the list leaves no choice; saving then asks for one.
    CBox1->setCurrentIndex(master::AddresseeIndex(rec.addresseeIndex));
  }
  fields_->FocusControl("Edit1_1");
  // This changes the current directory of the whole process, so relative paths used anywhere
  // afterwards start from the data folder.
  QDir::setCurrent(QString::fromStdString(store::DataFolder().string()));
  storeProblem_ = loaded.problem;
  // Replaces any earlier stamps; the save passes this one on to tell which state of the file the
  // user has been editing.
  stamps_ = {{store::DataPath(store::kOwnOfficeFile), loaded.stamp}};
  // The record stays readable, but saving is switched off for key and button alike, since both use
  // this action.
  if (!storeProblem_.empty()) {
    Act1_F9->setEnabled(false);
    ShowMessage(this, master::ProtectedStoreMessage(storeProblem_));
  }
}

bool TfrmOffice1::eventFilter(QObject* watched, QEvent* event) {
  // Only looks at the event: it still goes to the base class, so the field handles its loss of
  // focus as usual.
  if (watched == Edit2_3 && event->type() == QEvent::FocusOut) Edit2_3Exit();
  return QDialog::eventFilter(watched, event);
}

void TfrmOffice1::Edit2_3Exit() {
  const int i = master::AddresseeFromAddress(Text(Edit2_3));
  // A negative result means the address names no addressee, and the present choice stays. A match
  // replaces the choice, even one made by hand.
  if (i >= 0) CBox1->setCurrentIndex(i);
}

void TfrmOffice1::SpeedButton1Click() {
  // An empty source leaves the office's phone as it is instead of clearing it.
  if (Edit1_3->text().isEmpty()) return;
  Edit2_4->setText(Edit1_3->text());
  fields_->FocusControl("Edit2_4");
}

void TfrmOffice1::SpeedButton2Click() {
  if (Edit1_2->text().isEmpty()) return;
  Edit2_3->setText(Edit1_2->text());
  // Setting the text does not choose the addressee. With the focus placed here, the choice follows
  // when the user leaves the field and Edit2_3Exit runs.
  fields_->FocusControl("Edit2_3");
}

void TfrmOffice1::Act1_F9Execute() {
  // Repeats the bar set in FormShow, so a direct call cannot write over the file either.
  if (!storeProblem_.empty()) {
    ShowMessage(this, master::ProtectedStoreMessage(storeProblem_));
    return;
  }
  struct Check {
    QLineEdit* edit;
    const char* message;
  };
  // The checks run in screen order and stop at the first empty field, so the user gets one message
  // at a time, with the focus on the field it concerns.
  std::vector<Check> checks = {{Edit1_1, "法人名が入力されていません。"},
                               {Edit1_2, "法人の住所が入力されていません。"},
                               {Edit1_3, "法人の電話番号が入力されていません。"},
                               {Edit1_4, "法人の代表者の職種が入力されていません。"},
                               {Edit1_5, "法人の代表者名が入力されていません。"}};
  // Every box has to be filled because the joined number keeps no gaps: 1, 2, blank, 4 would be
  // stored as 124, and the 4 would come back in box 3.
  for (QLineEdit* box : Edit2_1) checks.push_back({box, "事業所番号が入力されていません。"});
  checks.insert(checks.end(), {{Edit2_2, "事業所名が入力されていません。"},
                               {Edit2_3, "事業所の住所が入力されていません。"},
                               {Edit2_4, "事業所の電話番号が入力されていません。"},
                               {Edit2_5, "事業所の管理者名が入力されていません。"}});
  for (const Check& c : checks) {
    if (c.edit->text().isEmpty()) {
      ShowMessage(this, c.message);
      // The object name doubles as the key of the field, so the two must stay the same.
      fields_->FocusControl(c.edit->objectName().toStdString());
      return;
    }
  }
  // The index is -1 when nothing is chosen, as after loading a record whose addressee is not in
  // the list.
  if (CBox1->currentIndex() < 0) {
    ShowMessage(this, "提出先が選択されていません。");
    fields_->FocusControl("CBox1");
    return;
  }
  store::TOwnOfficeRecord rec;
  rec.corpName = Text(Edit1_1);
  rec.corpAddress = Text(Edit1_2);
  rec.corpTel = Text(Edit1_3);
  rec.repTitle = Text(Edit1_4);
  rec.repName = Text(Edit1_5);
  for (const QLineEdit* box : Edit2_1) rec.officeNo += Text(box);
  rec.officeName = Text(Edit2_2);
  rec.officeAddress = Text(Edit2_3);
  rec.officeTel = Text(Edit2_4);
  rec.managerName = Text(Edit2_5);
  // The position is stored, not the text, so changing the order of AddresseeItems would change
  // what existing records mean.
  rec.addresseeIndex = std::to_string(CBox1->currentIndex());
  const store::IoResult r = store::WriteOwnOffice(rec, stamps_);
  // On failure the dialog stays open with the input intact, so the user can try again.
  if (!r) {
    ShowMessage(this, r.message);
    return;
  }
  // A save says nothing when all went well, but what the write had to say.
  if (!r.message.empty()) ShowMessage(this, r.message);
  QDir::setCurrent(QString::fromStdString(store::DataFolder().string()));
  // Ends the exec call of the menu handler; only a successful write gets here.
  accept();
}

}  // namespace morivo
