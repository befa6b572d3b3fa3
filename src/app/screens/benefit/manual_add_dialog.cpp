/*
 * Takes one benefit row at a time from six input fields, has it checked and writes it to the store
 * before the next can be typed. F9 drives this: the inputs are gathered, a failed check sends the
 * focus back to the field at fault, and a saved row leads to the question whether to go on.
 * Keyboard movement, hints and the event filter all work from the one table that Steps returns.
 * The data belongs to the caller and is changed in place, so it must outlive the dialog.
 */
#include "app/screens/benefit/manual_add_dialog.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/help.h"
#include "app/controls/status_bar.h"
#include "app/platform/dialogs.h"
#include "app/platform/no_maximize.h"
#include "app/platform/qtext.h"

namespace morivo {

namespace {

constexpr int kHelpContext = 34;

// The input method is switched off so that digits arrive directly. The filter compares with ASCII
// 0 to 9, so full-width digits are dropped as well.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  e->setAttribute(Qt::WA_InputMethodEnabled, false);
  // Digits only: anything else is dropped with a beep (pasted text too).
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& text) {
    QString kept;
    for (QChar c : text)
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) kept += c;
    if (kept != text) {
      QApplication::beep();
      // setText does not emit textEdited, so this correction cannot call the filter again. For
      // example, 2009/1 becomes 20091 with one beep.
      e->setText(kept);
    }
  });
  return e;
}

QComboBox* MakeChoice(QWidget* parent, const char* name, const std::vector<std::string>& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(false);
  c->setAttribute(Qt::WA_InputMethodEnabled, false);
  for (const std::string& item : items) c->addItem(ToQString(item));
  return c;
}

// Text that cannot be converted counts as empty input.
std::string Text(const QLineEdit* e) { return FromQString(e->text()).value_or(std::string()); }

}  // namespace

TfrmDataRead_Add::TfrmDataRead_Add(benefit::TBenefitData& data, QWidget* owner, const Date& today)
    : QDialog(owner), data_(data), today_(today) {
  SetUpScreen(this, "frmDataRead_Add", "給付管理票データの個別追加", kHelpContext);
  BuildForm();
  resize(556, 438);
}

TfrmDataRead_Add::~TfrmDataRead_Add() = default;

void TfrmDataRead_Add::BuildForm() {
  Act1_Esc = MakeAction(this, "Act1_Esc", "終了Esc", QKeySequence(Qt::Key_Escape));
  Act1_F9 = MakeAction(this, "Act1_F9", "確定登録F9", QKeySequence(Qt::Key_F9));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F9, &QAction::triggered, this, &TfrmDataRead_Add::Act1_F9Execute);

  auto* root = new QVBoxLayout(this);
  auto* panel2 = MakePanel(this, "Panel2");
  auto* pv = new QVBoxLayout(panel2);
  pv->setContentsMargins(0, 0, 0, 0);
  Memo1 = new QPlainTextEdit(panel2);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  // Without wrapping and scroll bars, the explanation has to fit the fixed height of 130 pixels;
  // lines beyond that would be cut off.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines;
  for (const std::string& l : benefit::ManualAddExplanation()) lines << ToQString(l);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
  QPalette pal = Memo1->palette();
  pal.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
  Memo1->setPalette(pal);
  Memo1->setFixedHeight(130);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pv->addWidget(Memo1);
  root->addWidget(panel2);

  auto* group = new QGroupBox(ToQString("追加する給付管理票データ"), this);
  group->setObjectName(QStringLiteral("GroupBox1"));
  auto* form = new QFormLayout(group);
  Edit1 = MakeEdit(group, "Edit1", 6);
  auto* monthLine = new QHBoxLayout;
  monthLine->addWidget(Edit1);
  monthLine->addWidget(MakeLabel(group, "Label7", "入力例：2009年1月の場合→200901"));
  monthLine->addStretch();
  form->addRow(ToQString("提供月："), monthLine);
  Edit2_1 = MakeEdit(group, "Edit2_1", benefit::kInsurerNoWidth);
  form->addRow(ToQString("保険者番号："), Edit2_1);
  Edit2 = MakeEdit(group, "Edit2", benefit::kInsuredNoWidth);
  form->addRow(ToQString("被保険者番号："), Edit2);
  CBox1 = MakeChoice(group, "CBox1", benefit::ManualServiceItems());
  form->addRow(ToQString("サービス種類："), CBox1);
  Edit3 = MakeEdit(group, "Edit3", benefit::kOfficeNoWidth);
  Edit4 = new QLineEdit(group);
  Edit4->setObjectName(QStringLiteral("Edit4"));
  Edit4->setReadOnly(true);
  Edit4->setFocusPolicy(Qt::NoFocus);
  QPalette yellow = Edit4->palette();
  yellow.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xCA));
  Edit4->setPalette(yellow);
  auto* officeLine = new QHBoxLayout;
  officeLine->addWidget(Edit3);
  officeLine->addWidget(Edit4, 1);
  form->addRow(ToQString("事業所番号："), officeLine);
  // textChanged, unlike textEdited, also fires when the program sets or clears the number, so the
  // office name follows in those cases too. Edit4 must exist before this can run.
  connect(Edit3, &QLineEdit::textChanged, this, [this] { Edit3Change(); });
  CBox2 = MakeChoice(group, "CBox2", benefit::ManualCareLevelItems());
  form->addRow(ToQString("介護度："), CBox2);
  root->addWidget(group, 1);

  auto* bottom = MakePanel(this, "Panel1");
  auto* hb = new QHBoxLayout(bottom);
  hb->setContentsMargins(0, 0, 0, 0);
  hb->addWidget(MakeActionButton(bottom, "BitBtn4", "終了Esc", Act1_Esc));
  hb->addStretch();
  hb->addWidget(MakeActionButton(bottom, "BitBtn2", "確定登録F9", Act1_F9));
  root->addWidget(bottom);

  // The hint takes the rest of the bar and wraps where it is longer; the bar
  // keeps room for the longest hint, so nothing moves as the focus moves.
  StatusBar1 = new TStatusBar({{100, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->SetPanelText(0, "個別追加");
  root->addWidget(StatusBar1);

  hints_ = new FieldHints(StatusBar1, 1, this);
  // Runs only after all six fields exist, because Steps copies their pointers. The filter goes on
  // the fields themselves, since key presses and focus changes are delivered there.
  for (const Step& s : Steps()) {
    s.self->installEventFilter(this);
    hints_->Add(s.self, s.hint);
  }
  // Tab follows the same order as the next links in Steps; a field added to one must be added to
  // the other.
  setTabOrder(Edit1, Edit2_1);
  setTabOrder(Edit2_1, Edit2);
  setTabOrder(Edit2, CBox1);
  setTabOrder(CBox1, Edit3);
  setTabOrder(Edit3, CBox2);
}

void TfrmDataRead_Add::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for instance on restoring a minimized window.
  // Resetting only on the first show of the program's own making keeps typed inputs from being
  // wiped.
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    FormShow();
  }
}

// Also runs between two additions, so it leaves added_ and writeFailed_ alone: they describe the
// whole session, not one row. Index -1 leaves both boxes without a choice, so nothing is carried
// over from the previous row.
void TfrmDataRead_Add::FormShow() {
  for (QLineEdit* e : {Edit1, Edit2_1, Edit2, Edit3, Edit4}) e->clear();
  CBox1->setCurrentIndex(-1);
  CBox2->setCurrentIndex(-1);
  Edit4->clear();
  hints_->Focus(Edit1);
}

void TfrmDataRead_Add::Edit3Change() {
  Edit4->setText(ToQString(benefit::OfficeNameForInput(Text(Edit3), data_.stores.offices)));
}

benefit::TManualAddInput TfrmDataRead_Add::Input() const {
  benefit::TManualAddInput in;
  in.serviceMonth = Text(Edit1);
  in.insurerNo = Text(Edit2_1);
  in.insuredNo = Text(Edit2);
  // An untouched box gives -1, which goes to the check as it is.
  in.serviceIndex = CBox1->currentIndex();
  in.officeNo = Text(Edit3);
  in.careLevelIndex = CBox2->currentIndex();
  return in;
}

QWidget* TfrmDataRead_Add::FieldWidget(benefit::ManualAddField field) const {
  switch (field) {
    case benefit::ManualAddField::ServiceMonth: return Edit1;
    case benefit::ManualAddField::InsurerNo: return Edit2_1;
    case benefit::ManualAddField::InsuredNo: return Edit2;
    case benefit::ManualAddField::Service: return CBox1;
    case benefit::ManualAddField::OfficeNo: return Edit3;
    case benefit::ManualAddField::CareLevel: return CBox2;
  }
  // Reached only for a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new field is not handled.
  return Edit1;
}

void TfrmDataRead_Add::Act1_F9Execute() {
  // Check and save use this one copy of the inputs, so both see the same values.
  const benefit::TManualAddInput in = Input();
  if (benefit::TManualAddCheck check = benefit::CheckManualAdd(in, today_); !check.ok) {
    ShowMessage(this, check.message);
    hints_->Focus(FieldWidget(check.field));
    return;
  }
  benefit::TStepResult r = benefit::AddManualRowStep(data_, in, today_);
  if (!r.ok) {
    // The rows added before this one stay saved, and their offices are
    // registered as the end of the addition would have: the message must
    // not read as if they were gone with it. The inputs stay, to be copied
    // or cancelled.
    writeFailed_ = true;
    // added_ counts saved rows only. If two rows were saved and the third fails, it is still 2,
    // and the offices of those two are registered before the message appears; with 0 there is
    // nothing to register.
    ShowMessage(this, r.message + (added_ > 0 ? benefit::RegisterOfficesOfSavedRows(data_, added_) : std::string()));
    return;
  }
  // Saved through the guard: the stores are as this screen holds them
  // again, so what follows the dialog registers the offices of every row it
  // added, those a failure before could not register among them.
  writeFailed_ = false;
  // Counted before the question, so the row is included however the user answers or leaves the
  // dialog.
  ++added_;
  if (ConfirmYesNo(this, benefit::ContinueAddingQuestion(r.message)))
    FormShow();
  else
    accept();
}

// Each entry is field, target of ↑, target of Enter and ↓, and hint. The last field leads back to
// the first, while the first has no ↑ target.
std::vector<TfrmDataRead_Add::Step> TfrmDataRead_Add::Steps() const {
  return {
      {Edit1, nullptr, Edit2_1, "提供月を入力してください。フォーカスの移動(Enter, ↓)"},
      {Edit2_1, Edit1, Edit2, "保険者番号を入力してください。（先頭の０省略可）, フォーカスの移動(Enter, ↓)"},
      {Edit2, Edit2_1, CBox1, "被保険者番号を入力してください。（先頭の０省略可）,　フォーカスの移動(Enter, ↓)"},
      {CBox1, Edit2, Edit3,
       "サービス種類を選択してください。選択(クリック,番号,←→) フォーカスの移動(Enter,↑↓)"},
      {Edit3, CBox1, CBox2, "サービス提供事業所番号を入力してください。フォーカスの移動(Enter, ↓)"},
      {CBox2, Edit3, Edit1, "利用者の介護度を選択してください。選択(クリック,番号,←→) フォーカスの移動(Enter,↑↓)"},
  };
}

// Only the entry of the watched field is handled. Cases that do not return true end at the base
// class, so the field still receives its FocusOut and ordinary typing.
bool TfrmDataRead_Add::eventFilter(QObject* watched, QEvent* event) {
  for (const Step& s : Steps()) {
    if (watched != s.self) continue;
    switch (event->type()) {
      case QEvent::FocusOut:
        // Leading zeros may be left out; leaving the field puts them in.
        if (s.self == Edit2_1)
          Edit2_1->setText(ToQString(benefit::ZeroFillNumber(Text(Edit2_1), benefit::kInsurerNoWidth)));
        if (s.self == Edit2)
          Edit2->setText(ToQString(benefit::ZeroFillNumber(Text(Edit2), benefit::kInsuredNoWidth)));
        break;
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool choice = qobject_cast<QComboBox*>(s.self) != nullptr;
        switch (key->key()) {
          case Qt::Key_Return:
          case Qt::Key_Enter:
          case Qt::Key_Down:
            // Returning true consumes the key. Otherwise Enter could go on to the dialog and press
            // a default button, and ↓ would change the choice in a combo box.
            hints_->Focus(s.next);
            return true;
          case Qt::Key_Up:
            // ↑ is consumed even without a target, so in a combo box it moves the focus and never
            // the choice.
            if (s.up) hints_->Focus(s.up);
            return true;
          case Qt::Key_Left:
          case Qt::Key_Right:
            if (choice) {  // ← and → step through the choices
              auto* c = static_cast<QComboBox*>(s.self);
              const int step = key->key() == Qt::Key_Left ? -1 : 1;
              // The clamp stops at both ends instead of wrapping. With nothing chosen the index is
              // -1: → gives 0, and ← gives -2, which is raised to 0, so either key selects the
              // first entry.
              c->setCurrentIndex(std::clamp(c->currentIndex() + step, 0, c->count() - 1));
              return true;
            }
            // In a text field ← and → are left to the editor, which moves the cursor.
            break;
          default:
            break;
        }
        break;
      }
      default:
        break;
    }
    break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace morivo
