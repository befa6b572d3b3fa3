/*
 * Joins the Qt controls of the master screens to the field rules of the master namespace.
 * FieldValidator checks the text of an edit, while MasterFields filters the events of its
 * registered controls and moves the focus as each control's spec says. TMasterListForm builds the
 * list screen and hands its actions to machine_; its other methods do the widget work of showing,
 * sorting, enabling and asking. The form keeps the selected table row in currentRow_, and inEdit_
 * mutes the grid's row signal while code changes the list.
 */
#include "app/controls/master_mode.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/help.h"
#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/dialogs.h"
#include "app/platform/no_maximize.h"
#include "app/platform/placement.h"
#include "app/platform/qtext.h"
#include "core/store/files.h"

namespace morivo {

// --- FieldValidator ---------------------------------------------------------------

FieldValidator::FieldValidator(master::FieldSpec field, QWidget* owner)
    : QValidator(owner), spec_(std::move(field)), owner_(owner) {}

// AdmitText decides: no result refuses the whole change and the edit keeps its old text, while a
// differing result replaces the input in place. Intermediate is not used, so whatever is admitted
// counts as complete.
QValidator::State FieldValidator::validate(QString& input, int& pos) const {
  const std::u16string proposed = input.toStdU16String();
  auto admitted = master::AdmitText(spec_, proposed);
  if (!admitted) {
    const std::string msg = master::UnstorableTextMessage(proposed);
    QWidget* owner = owner_;
    // The message waits for the event loop, because a modal box opened here would run inside the
    // edit's own input handling. With the owner as context, the call is dropped if the control is
    // destroyed first.
    QTimer::singleShot(0, owner, [owner, msg] { ShowMessage(owner->window(), msg); });
    return Invalid;
  }
  if (*admitted != proposed) {
    input = QString::fromStdU16String(*admitted);
    // The admitted text may be shorter than the proposed one, and the cursor must not stand behind
    // its end.
    pos = std::min<int>(pos, static_cast<int>(input.size()));
  }
  return Acceptable;
}

// --- MasterFields ----------------------------------------------------------------

MasterFields::MasterFields(QWidget* screen, TStatusBar* statusBar, bool beepOnRefusedPhone)
    : QObject(screen), screen_(screen), hints_(new FieldHints(statusBar, 1, this)),
      beepOnRefusedPhone_(beepOnRefusedPhone) {}

// The validator belongs to the edit and goes with it. An office digit is one centred character per
// box; the key handling in eventFilter relies on that when it replaces the text and moves on.
QLineEdit* MasterFields::MakeEdit(QWidget* parent, const master::FieldSpec& field) {
  auto* e = new QLineEdit(parent);
  e->setValidator(new FieldValidator(field, e));
  if (field.kind == master::FieldKind::OfficeDigit) {
    e->setMaxLength(1);
    e->setAlignment(Qt::AlignCenter);
  }
  Add(e, field);
  return e;
}

// Registers a control under its field name, which also becomes its object name. The filter acts
// only on controls found in specs_, and the specs name their neighbours by the same names, so a
// name must be unique on the screen.
void MasterFields::Add(QWidget* control, const master::FieldSpec& field) {
  control->setObjectName(QString::fromStdString(field.name));
  control->installEventFilter(this);
  specs_[control] = field;
  byName_[field.name] = control;
  hints_->Add(control, field.hint);
}

QWidget* MasterFields::Control(const std::string& name) const {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  // Controls that were not registered through Add are still found by object name, so a spec can
  // send the focus to them too.
  return screen_->findChild<QWidget*>(QString::fromStdString(name));
}

// A name that matches no control leaves the focus where it is.
void MasterFields::FocusControl(const std::string& name) const {
  QWidget* w = Control(name);
  if (!w) return;
  hints_->Focus(w);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
}

// Gives an empty string when there is no such edit, and also when its text cannot be converted, so
// a caller cannot tell these from an empty field.
std::string MasterFields::Text(const std::string& name) const {
  auto* e = qobject_cast<QLineEdit*>(Control(name));
  return e ? FromQString(e->text()).value_or(std::string()) : std::string();
}

void MasterFields::SetText(const std::string& name, const std::string& cp932) const {
  if (auto* e = qobject_cast<QLineEdit*>(Control(name))) e->setText(ToQString(cp932));
}

QMenu* MasterFields::AttachLegalForms(QLineEdit* edit) {
  auto* menu = new QMenu(edit);
  menu->setObjectName(QStringLiteral("PopupMenu2"));
  const auto& words = master::LegalFormWords();
  for (std::size_t i = 0; i < words.size(); ++i) {
    QAction* a = menu->addAction(ToQString(words[i]));
    // Numbering starts at N2 for the first word.
    a->setObjectName(QStringLiteral("N%1").arg(i + 2));
    const std::string word = words[i];
    connect(a, &QAction::triggered, edit, [edit, word] {
      // The word goes behind the whole text, wherever the cursor stood.
      edit->setText(edit->text() + ToQString(word));
      edit->setFocus(Qt::OtherFocusReason);
      edit->deselect();
      edit->setCursorPosition(static_cast<int>(edit->text().size()));
    });
  }
  // The edit's standard context menu no longer opens; this one takes its place.
  edit->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(edit, &QWidget::customContextMenuRequested, menu,
          [edit, menu](const QPoint& p) { menu->popup(edit->mapToGlobal(p)); });
  return menu;
}

// Returning true keeps the key from the control; false or a break lets the control handle it as
// usual.
bool MasterFields::eventFilter(QObject* watched, QEvent* event) {
  auto it = specs_.find(watched);
  if (it == specs_.end()) return QObject::eventFilter(watched, event);
  const master::FieldSpec& field = it->second;
  switch (event->type()) {
    case QEvent::FocusIn:
      if (auto* e = qobject_cast<QLineEdit*>(watched))
        QTimer::singleShot(0, e, [e] { if (e->hasFocus()) e->selectAll(); });
      break;
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      const bool choice = field.kind == master::FieldKind::Choice;
      // Reports whether the spec names a target, not whether the focus really moved.
      auto move = [&](const std::string& to) {
        if (!to.empty()) FocusControl(to);
        return !to.empty();
      };
      switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          // Enter is taken even without a target; passed on, it could reach the dialog and press
          // its default button.
          move(field.enter);
          return true;
        case Qt::Key_Up:
          // Without a target the key is left to an edit or a grid, which needs it to change rows.
          // A Choice field swallows it, so its value does not change by Up or Down.
          return move(field.up) || choice;
        case Qt::Key_Down:
          return move(field.down) || choice;
        case Qt::Key_Left:
        case Qt::Key_Right: {
          const bool left = ke->key() == Qt::Key_Left;
          if (move(left ? field.left : field.right)) return true;
          if (auto* c = qobject_cast<QComboBox*>(watched)) {
            // With no target a combo box steps through its entries and stops at the ends: Left on
            // entry 0 gives -1 and changes nothing, but the key is still taken.
            const int i = c->currentIndex() + (left ? -1 : 1);
            if (i >= 0 && i < c->count()) c->setCurrentIndex(i);
            return true;
          }
          break;
        }
        default:
          break;
      }
      // Combinations such as Ctrl+C and Ctrl+V go to the control; text pasted into an edit still
      // meets its validator.
      if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) break;
      const QString t = ke->text();
      char16_t ch = 0;
      // Backspace is put to the same test as typed characters, as code 8. Other control
      // characters, such as Tab, leave ch at 0 and pass through unchecked.
      if (ke->key() == Qt::Key_Backspace)
        ch = 8;
      else if (!t.isEmpty() && t.at(0).unicode() >= 0x20)
        ch = t.at(0).unicode();
      if (ch == 0) break;
      if (field.kind == master::FieldKind::OfficeDigit) {
        if (master::AcceptsTypedChar(field.kind, ch)) {
          // The typed digit replaces the old one, which a maximum length of 1 would otherwise
          // block, and the focus goes on to the next box. The edit itself does not see the key.
          if (auto* e = qobject_cast<QLineEdit*>(watched)) e->setText(QString(QChar(ch)));
          move(field.next);
        } else {
          QApplication::beep();
        }
        return true;
      }
      // A refused character is dropped silently, except that a phone field beeps if the screen
      // asked for it.
      if (!master::AcceptsTypedChar(field.kind, ch)) {
        if (field.kind == master::FieldKind::Phone && beepOnRefusedPhone_) QApplication::beep();
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// --- TMasterListForm --------------------------------------------------------------

TMasterListForm::TMasterListForm(QWidget* owner, const Design& d) : QDialog(owner) {
  setObjectName(QString::fromLatin1(d.objectName));
  setWindowTitle(ToQString(d.caption));
  setFont(ScreenFont(QStringLiteral("Tahoma"), 13));
  SetHelpContext(this, d.helpContext);
  RefuseMaximize(this);
  PlaceOnFirstShow(this);

  // The actions come before the buttons and the context menu, which both bind to them.
  Act1_Esc = MakeAction(this, "Act1_Esc", "終了Esc", QKeySequence(Qt::Key_Escape));
  Act1_F2 = MakeAction(this, "Act1_F2", "印刷F2", QKeySequence(Qt::Key_F2));
  Act1_F5 = MakeAction(this, "Act1_F5", "追加F5", QKeySequence(Qt::Key_F5));
  Act1_F6 = MakeAction(this, "Act1_F6", "編集F6", QKeySequence(Qt::Key_F6));
  Act1_F7 = MakeAction(this, "Act1_F7", "削除F7", QKeySequence(Qt::Key_F7));
  Act1_F8 = MakeAction(this, "Act1_F8", "中止F8", QKeySequence(Qt::Key_F8));
  Act1_F9 = MakeAction(this, "Act1_F9", "確定登録F9", QKeySequence(Qt::Key_F9));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F5, &QAction::triggered, this, [this] { machine_.Add(); });
  connect(Act1_F6, &QAction::triggered, this, [this] { machine_.Edit(); });
  connect(Act1_F7, &QAction::triggered, this, [this] { machine_.Delete(); });
  connect(Act1_F8, &QAction::triggered, this, [this] { machine_.Cancel(); });
  connect(Act1_F9, &QAction::triggered, this, [this] { machine_.Commit(); });
  // The machine receives the printing as a callback, so PrintReport runs only if the machine calls
  // it.
  connect(Act1_F2, &QAction::triggered, this, [this] { machine_.Print([this] { PrintReport(); }); });

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 0);

  Panel_A = MakePanel(this, "Panel_A");
  auto* la = new QVBoxLayout(Panel_A);
  la->setContentsMargins(0, 0, 0, 0);
  SGridEx1 = new TStringGridEx(Panel_A);
  SGridEx1->setObjectName(QStringLiteral("SGridEx1"));
  SGridEx1->SetRowSelect(true);
  SGridEx1->verticalHeader()->setDefaultSectionSize(20);
  // The column count must be set before the captions and widths are given by column index.
  SGridEx1->EditTable([&](grid::GridTable& t) {
    t.SetColCount(static_cast<int>(d.columns.size()));
    for (std::size_t i = 0; i < d.columns.size(); ++i)
      t.Column(static_cast<int>(i)).SetCaption(d.columns[i].first);
  });
  for (std::size_t i = 0; i < d.columns.size(); ++i)
    SGridEx1->SetColWidth(static_cast<int>(i), d.columns[i].second);
  la->addWidget(SGridEx1);
  root->addWidget(Panel_A, 1);

  Panel_B = MakePanel(this, "Panel_B");
  auto* lb = new QHBoxLayout(Panel_B);
  lb->setContentsMargins(0, 0, 0, 0);
  lb->addWidget(MakeLabel(Panel_B, "Label1", "表示順序："));
  CBox1 = new QComboBox(Panel_B);
  CBox1->setObjectName(QStringLiteral("CBox1"));
  for (const std::string& o : d.sortOrders) CBox1->addItem(ToQString(o));
  // Adding the first entry to an empty combo box selects it; this clears the choice until
  // SetSortOrder makes one.
  CBox1->setCurrentIndex(-1);
  lb->addWidget(CBox1);
  lb->addSpacing(24);
  lb->addWidget(MakeLabel(Panel_B, "Label2", "登録数："));
  Label_Count = MakeLabel(Panel_B, "Label_Count", "0");
  lb->addWidget(Label_Count);
  lb->addStretch();
  root->addWidget(Panel_B);

  GBox1 = new QGroupBox(this);
  GBox1->setObjectName(QStringLiteral("GBox1"));
  root->addWidget(GBox1);

  Panel_2 = MakePanel(this, "Panel_2");
  Panel_2->setFixedHeight(50);
  auto* l2 = new QHBoxLayout(Panel_2);
  BitBtn4 = MakeActionButton(Panel_2, "BitBtn4", "終了Esc", Act1_Esc);
  BitBtnPrint = MakeActionButton(Panel_2, d.printButtonName, "印刷F2", Act1_F2);
  BitBtn1 = MakeActionButton(Panel_2, "BitBtn1", "追加F5", Act1_F5);
  BitBtn3 = MakeActionButton(Panel_2, "BitBtn3", "編集F6", Act1_F6);
  BitBtn5 = MakeActionButton(Panel_2, "BitBtn5", "削除F7", Act1_F7);
  BitBtn6 = MakeActionButton(Panel_2, "BitBtn6", "中止F8", Act1_F8);
  BitBtn2 = MakeActionButton(Panel_2, "BitBtn2", "確定登録F9", Act1_F9);
  for (QPushButton* b : {BitBtn4, BitBtnPrint, BitBtn1, BitBtn3, BitBtn5, BitBtn6, BitBtn2}) {
    // A click on a button leaves the focus in the field being edited, so its hint and selection
    // stay.
    b->setFocusPolicy(Qt::NoFocus);
    l2->addWidget(b);
  }
  root->addWidget(Panel_2);

  // A field's hint may be longer than the screen is wide: it goes on a
  // second line instead of being cut; the bar keeps room for every field's
  // hint (MasterFields::Add), so nothing moves as the focus moves.
  StatusBar1 = new TStatusBar({{d.modePanelWidth, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  root->addWidget(StatusBar1);

  fields_ = new MasterFields(this, StatusBar1, false);
  // Registered under kListControl, the grid can be given the focus by name like a field, and it
  // shows its own hint.
  fields_->Add(SGridEx1, {master::kListControl, master::FieldKind::Text, 0,
                          "終了(Esc), 追加（新規登録）(F5), 編集(F6), 削除(F7), 移動(↑↓) "});
  // The kind is Text, not Choice, so Up and Down without a target still reach the box.
  fields_->Add(CBox1, {"CBox1", master::FieldKind::Text, 0, d.sortHint});

  PopupMenu1 = new QMenu(SGridEx1);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  const std::pair<const char*, QAction*> items[] = {
      {"追加(新規登録)", Act1_F5}, {"編集", Act1_F6}, {nullptr, nullptr}, {"削除", Act1_F7}};
  for (auto [text, action] : items) {
    if (!text) {
      PopupMenu1->addSeparator();
      continue;
    }
    // The menu has its own entries, so they can carry other captions than the actions. Entry and
    // action both start enabled, so following the changed signal is enough to keep them alike.
    QAction* item = PopupMenu1->addAction(ToQString(text));
    QAction* target = action;
    connect(item, &QAction::triggered, target, &QAction::trigger);
    connect(target, &QAction::changed, item, [item, target] { item->setEnabled(target->isEnabled()); });
  }
  SGridEx1->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports the position relative to its viewport, so it is mapped from there and
  // not from the grid's frame.
  connect(SGridEx1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(SGridEx1->viewport()->mapToGlobal(p)); });

  connect(SGridEx1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& cur) {
            // The model counts rows differently from the table, so the row is translated before it
            // is stored or shown.
            if (cur.isValid()) OnGridRowChanged(SGridEx1->Model()->TableRow(cur.row()));
          });
  // The activated signal comes from the user's choice only; setting the index in code does not
  // sort.
  connect(CBox1, &QComboBox::activated, this, [this] { machine_.ApplySort(); });
}

TMasterListForm::~TMasterListForm() = default;

const grid::GridTable& TMasterListForm::List() const { return SGridEx1->Table(); }

// Changes the table with the row signal muted, then puts the selection back on a valid row. The
// fields are not refreshed here; SetCurrentRow does that.
void TMasterListForm::EditList(const std::function<void(grid::GridTable&)>& change) {
  inEdit_ = true;
  SGridEx1->EditTable(change);
  const grid::GridTable& t = SGridEx1->Table();
  // With one fixed row and 4 rows in all, a current row of 7 becomes 3. With the caption row alone
  // the lower bound is min(1, 0) = 0, which keeps it from exceeding the upper bound, as std::clamp
  // requires.
  currentRow_ = std::clamp(currentRow_, std::min(t.FixedRows(), t.RowCount() - 1), t.RowCount() - 1);
  SGridEx1->SetCurrentCell(0, currentRow_);
  inEdit_ = false;
}

// Selects a row from code and shows it once. ShowRow is called directly because the grid sends no
// signal when the row was already current, and the signal is muted in any case. A caption row is
// selected but not shown.
void TMasterListForm::SetCurrentRow(int row) {
  const grid::GridTable& t = SGridEx1->Table();
  currentRow_ = std::clamp(row, std::min(t.FixedRows(), t.RowCount() - 1), t.RowCount() - 1);
  inEdit_ = true;
  SGridEx1->SetCurrentCell(0, currentRow_);
  SGridEx1->scrollTo(SGridEx1->currentIndex());
  inEdit_ = false;
  if (currentRow_ >= t.FixedRows()) ShowRow(currentRow_);
}

void TMasterListForm::OnGridRowChanged(int row) {
  // Moves made by EditList and SetCurrentRow also arrive here and must not show a row halfway
  // through a change.
  if (inEdit_) return;
  currentRow_ = row;
  ShowRow(row);
}

int TMasterListForm::SortOrder() const { return CBox1->currentIndex(); }
void TMasterListForm::SetSortOrder(int order) {
  QSignalBlocker block(CBox1);
  CBox1->setCurrentIndex(order);
}

void TMasterListForm::SetModeCaption(const std::string& caption) { StatusBar1->SetPanelText(0, caption); }

// Setting the actions is enough for the buttons and menu entries, which follow them. Act1_Esc is
// left alone, so this does not block closing.
void TMasterListForm::ApplyEnabling(const master::Enabling& e) {
  Panel_A->setEnabled(e.lists);
  Panel_B->setEnabled(e.lists);
  GBox1->setEnabled(e.editGroup);
  Act1_F2->setEnabled(e.print);
  Act1_F5->setEnabled(e.add);
  Act1_F6->setEnabled(e.edit);
  Act1_F7->setEnabled(e.del);
  Act1_F8->setEnabled(e.cancel);
  Act1_F9->setEnabled(e.commit);
}

void TMasterListForm::SetCountText(const std::string& text) { Label_Count->setText(ToQString(text)); }

void TMasterListForm::Focus(const std::string& control) {
  fields_->FocusControl(control);
}

void TMasterListForm::Message(const std::string& text) { ShowMessage(this, text); }
bool TMasterListForm::Ask(const std::string& question) { return ConfirmYesNo(this, question); }

void TMasterListForm::CloseScreen() {
  // Set before reject(), so that code running during the close can already see it.
  closing_ = true;
  reject();
}

void TMasterListForm::closeEvent(QCloseEvent* event) {
  // The working directory belongs to the whole process; from here on relative file names resolve
  // in the data folder.
  QDir::setCurrent(QString::fromStdString(store::DataFolder().string()));
  QDialog::closeEvent(event);
}

// Record i goes to table row i + 1 below the captions: 3 records make 4 rows, and an empty list
// leaves the caption row alone.
void TMasterListForm::LoadList(const store::Records& records) {
  EditList([&](grid::GridTable& t) {
    const int n = static_cast<int>(records.size());
    t.SetRowCount(n + 1);
    // The caption row is fixed only once a data row stands below it.
    if (n > 0 && t.FixedRows() == 0) t.SetFixedRows(1);
    for (int i = 0; i < n; ++i) t.SetRow(i + 1, records[static_cast<std::size_t>(i)]);
  });
}

// Reads back what LoadList wrote, in the order now shown and without the fixed rows.
store::Records TMasterListForm::ListRecords() const {
  const grid::GridTable& t = SGridEx1->Table();
  store::Records out;
  // A negative count cast to size_t would ask for an enormous reserve, so it is raised to 0 first.
  out.reserve(static_cast<std::size_t>(std::max(0, t.DataRowCount())));
  for (int r = t.FixedRows(); r < t.RowCount(); ++r) out.push_back(t.Rows(r));
  return out;
}

}  // namespace morivo
