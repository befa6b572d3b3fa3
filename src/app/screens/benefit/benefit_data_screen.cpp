/*
 * Reads a benefit file, moves its rows into the cumulative store, deletes or adds rows there,
 * checks them for duplicates and leads on to step 1. The state is in data_: the stores and the
 * file just read, with ReadLoadedFlag "1" while a read waits to be moved. Handlers ask the user,
 * call a step function of benefit, show its message and then refresh the grids through the Show
 * methods, which copy data_ into the widgets. The deletions take a grid row as an index into the
 * store, so the grid and the store must keep the same order. The stores are loaded when the screen
 * is first shown, not in the constructor.
 */
#include "app/screens/benefit/benefit_data_screen.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/help.h"
#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/dialogs.h"
#include "app/platform/no_maximize.h"
#include "app/platform/qtext.h"
#include "app/platform/settings.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/benefit/benefit_data_print_menu.h"
#include "app/screens/benefit/duplicates_dialog.h"
#include "app/screens/benefit/manual_add_dialog.h"
#include "core/benefit/data_read_tables.h"
#include "core/benefit/duplicates.h"

namespace morivo {

namespace {

constexpr int kHelpContext = 28;
// These must match the order of the addTab calls in BuildForm.
constexpr int kPageHistory = 0, kPageRead = 1, kPageCumulative = 2;

// A selected row of a whole-row grid, drawn over the cell's own colour.
void MarkSelectedRows(TStringGridEx* g) {
  g->OnDrawCell = [](QPainter& p, int, int, const QRect& rect, bool selected) {
    // The alpha 0x50 is 80 of 255, so about two thirds of the colour beneath still shows through
    // the mark.
    if (selected) p.fillRect(rect, QColor(0x33, 0x66, 0xCC, 0x50));
  };
}

TStringGridEx* MakeGrid(QWidget* parent, const char* name, bool rowSelect) {
  auto* g = new TStringGridEx(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->SetRowSelect(rowSelect);
  if (rowSelect) MarkSelectedRows(g);
  return g;
}

// The data-row index (0 for table row 1) of a grid's current row; the first
// row when nothing is selected, as a grid always has a row selected.
std::size_t SelectedIndex(const TStringGridEx* g) {
  // Table row 5 gives index 4; the header row 0 and a negative row both give 0. The result can lie
  // outside an empty store, so callers check it against the size.
  const int row = g->CurrentRow();
  return row >= 1 ? static_cast<std::size_t>(row - 1) : 0;
}

std::filesystem::path PathOf(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Where the benefit-file dialog opens: the folder of the last file read,
// while it is there; else the user's documents folder (the home folder where
// there is none). Never the current folder, which is the program's own with
// its stores.
QString ReadDialogFolder() {
  const QString last = settings::ReadString(settings::kSectionMain, settings::kReadDataFolder);
  // A relative path would be resolved against the current folder, so it is refused even if such a
  // folder exists.
  if (!last.isEmpty() && QDir::isAbsolutePath(last) && QFileInfo(last).isDir()) return last;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace

// Builds the widgets around an empty data_. Loading waits for showEvent, so its messages appear
// over a visible screen.
TfrmDataRead::TfrmDataRead(QWidget* owner, std::optional<Date> today) : QDialog(owner), today_(today) {
  SetUpScreen(this, "frmDataRead", "給付管理票データの読込と削除", kHelpContext);
  BuildForm();
  resize(819, 566);
}

TfrmDataRead::~TfrmDataRead() = default;

void TfrmDataRead::BuildForm() {
  // An empty key sequence leaves an action without a shortcut: these three are reached through
  // buttons and context menus.
  Act1_Read = MakeAction(this, "Act1_Read", "給付管理票データの新規読込", QKeySequence());
  Act1_Dele = MakeAction(this, "Act1_Dele", "蓄積データ削除", QKeySequence());
  Act1_Check = MakeAction(this, "Act1_Check", "データチェック", QKeySequence());
  Act1_Esc = MakeAction(this, "Act1_Esc", "終了Esc", QKeySequence(Qt::Key_Escape));
  Act1_F2 = MakeAction(this, "Act1_F2", "印刷F2", QKeySequence(Qt::Key_F2));
  Act1_F6 = MakeAction(this, "Act1_F6", "データ移動F6", QKeySequence(Qt::Key_F6));
  Act1_F8 = MakeAction(this, "Act1_F8", "読込解除F8", QKeySequence(Qt::Key_F8));
  Act1_F9 = MakeAction(this, "Act1_F9", "特定事業所集中減算チェックシート作成F9", QKeySequence(Qt::Key_F9));
  connect(Act1_Read, &QAction::triggered, this, &TfrmDataRead::Act1_ReadExecute);
  connect(Act1_Dele, &QAction::triggered, this, &TfrmDataRead::Act1_DeleExecute);
  connect(Act1_Check, &QAction::triggered, this, &TfrmDataRead::Act1_CheckExecute);
  connect(Act1_Esc, &QAction::triggered, this, &TfrmDataRead::reject);
  connect(Act1_F6, &QAction::triggered, this, &TfrmDataRead::Act1_F6Execute);
  connect(Act1_F8, &QAction::triggered, this, &TfrmDataRead::Act1_F8Execute);
  connect(Act1_F9, &QAction::triggered, this, &TfrmDataRead::Act1_F9Execute);
  connect(Act1_F2, &QAction::triggered, this, [this] {
    TfrmDataRead_Pr menu(*this, this);
    menu.exec();
  });

  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  root->addWidget(PageControl1, 1);

  // --- page 0: read history --------------------------------------------------
  auto* tab1 = new QWidget;
  tab1->setObjectName(QStringLiteral("TabS1"));
  PageControl1->addTab(tab1, ToQString("給付管理票データの読込履歴"));
  auto* v1 = new QVBoxLayout(tab1);
  SGridEx1 = MakeGrid(tab1, "SGridEx1", true);
  v1->addWidget(SGridEx1, 1);
  auto* b1 = new QHBoxLayout;
  b1->addWidget(MakeActionButton(tab1, "bbtnRead", "給付管理票データの新規読込", Act1_Read));
  b1->addWidget(MakeActionButton(tab1, "bbtnDele", "累積データの一括削除", Act1_Dele));
  b1->addStretch();
  v1->addLayout(b1);

  // The menu items get their own QActions but run the same handlers as the buttons, so checks and
  // questions belong in the handlers.
  PopupMenu1 = new QMenu(SGridEx1);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  R1 = PopupMenu1->addAction(ToQString("新規の給付管理票データを読込む(&R)"));
  R1->setObjectName(QStringLiteral("R1"));
  PopupMenu1->addSeparator();
  N3 = PopupMenu1->addAction(ToQString("このファイルから読込んだ累積データを一括削除する(&D)"));
  N3->setObjectName(QStringLiteral("N3"));
  connect(R1, &QAction::triggered, this, &TfrmDataRead::Act1_ReadExecute);
  connect(N3, &QAction::triggered, this, &TfrmDataRead::Act1_DeleExecute);
  SGridEx1->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this position in the coordinates of its viewport, so it is the viewport
  // that has to map it to the screen.
  connect(SGridEx1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(SGridEx1->viewport()->mapToGlobal(pos)); });

  // --- page 1: the read ------------------------------------------------------
  auto* tab2 = new QWidget;
  tab2->setObjectName(QStringLiteral("TabS2"));
  PageControl1->addTab(tab2, ToQString("今回読込・給付管理票データ"));
  auto* v2 = new QVBoxLayout(tab2);
  SGridEx2_T = MakeGrid(tab2, "SGridEx2_T", false);
  // The summary keeps a fixed height, which leaves the rest of the page to the detail grid below
  // it.
  SGridEx2_T->setFixedHeight(48);
  SGridEx2_T->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v2->addWidget(SGridEx2_T);
  auto* fileLine = new QHBoxLayout;
  fileLine->addWidget(MakeLabel(tab2, "Label1", "明細：      読込元ファイル名："));
  Label_FileName = MakeLabel(tab2, "Label_FileName", "");
  fileLine->addWidget(Label_FileName, 1);
  v2->addLayout(fileLine);
  SGridEx2 = MakeGrid(tab2, "SGridEx2", false);
  v2->addWidget(SGridEx2, 1);
  // Panel4 is put into no layout, because it has to lie over the grids and not beside them;
  // PlacePanel4 sets its geometry by hand.
  Panel4 = MakeLabel(tab2, "Panel4", benefit::NoReadNotice());
  Panel4->setAlignment(Qt::AlignCenter);
  Panel4->setFont(ScreenFont(QStringLiteral("Tahoma"), 17));
  Panel4->setFrameShape(QFrame::Panel);
  SetTextColor(Panel4, QColor(0, 0, 0xFF));
  SetBackground(Panel4, QColor(0xF0, 0xF0, 0xF0));
  // The page gets its size only when its tab is first shown, after the
  // screen's own resize: the notice follows the page's resizes.
  tab2->installEventFilter(this);

  // --- page 2: cumulative rows -----------------------------------------------
  auto* tab3 = new QWidget;
  tab3->setObjectName(QStringLiteral("TabS3"));
  PageControl1->addTab(tab3, ToQString("累積・給付管理票データ"));
  auto* v3 = new QVBoxLayout(tab3);
  auto* top3 = new QHBoxLayout;
  top3->addWidget(MakeLabel(tab3, "Label2", "データ数："));
  Label_Count = MakeLabel(tab3, "Label_Count", "0");
  SetTextColor(Label_Count, QColor(0xFF, 0, 0));
  top3->addWidget(Label_Count);
  top3->addSpacing(16);
  CBox3 = new QComboBox(tab3);
  CBox3->setObjectName(QStringLiteral("CBox3"));
  CBox3->setEditable(false);
  for (const std::string& name : benefit::CumulativeOrderNames()) CBox3->addItem(ToQString(name));
  // Connected after the entries are added: the first addItem moves the current index from -1 to 0,
  // and the signal would run CBox3Change before SGridEx3 exists.
  connect(CBox3, &QComboBox::currentIndexChanged, this, [this] { CBox3Change(); });
  top3->addWidget(CBox3);
  top3->addStretch();
  top3->addWidget(MakeActionButton(tab3, "bbtn_Check", "累積データの重複チェック", Act1_Check));
  auto* add = new QPushButton(ToQString("未請求分の個別追加"), tab3);
  add->setObjectName(QStringLiteral("BitBtn1"));
  // Push buttons in a QDialog are auto-default, so without this Enter could open the manual
  // addition.
  add->setAutoDefault(false);
  connect(add, &QPushButton::clicked, this, &TfrmDataRead::BitBtn1Click);
  top3->addWidget(add);
  v3->addLayout(top3);
  SGridEx3 = MakeGrid(tab3, "SGridEx3", true);
  v3->addWidget(SGridEx3, 1);

  PopupMenu3 = new QMenu(SGridEx3);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  N2 = PopupMenu3->addAction(ToQString("累積データの重複チェックをする(&C)"));
  N2->setObjectName(QStringLiteral("N2"));
  PopupMenu3->addSeparator();
  N1 = PopupMenu3->addAction(ToQString("累積データを一行削除する(&D)"));
  N1->setObjectName(QStringLiteral("N1"));
  connect(N2, &QAction::triggered, this, &TfrmDataRead::Act1_CheckExecute);
  connect(N1, &QAction::triggered, this, &TfrmDataRead::N1Click);
  SGridEx3->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SGridEx3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu3->popup(SGridEx3->viewport()->mapToGlobal(pos)); });

  // Hidden and in no layout; ShowMaster fills it with the offices of the stores.
  SGridEx_M = MakeGrid(this, "SGridEx_M", false);
  SGridEx_M->hide();

  // --- bottom ----------------------------------------------------------------
  auto* bottom = MakePanel(this, "Panel1");
  auto* hb = new QHBoxLayout(bottom);
  hb->setContentsMargins(0, 0, 0, 0);
  hb->addWidget(MakeActionButton(bottom, "bbtnEsc", "終了Esc", Act1_Esc));
  hb->addWidget(MakeActionButton(bottom, "bbtnF2", "印刷F2", Act1_F2));
  hb->addStretch();
  hb->addWidget(MakeActionButton(bottom, "bbtnF6", "データ移動F6", Act1_F6));
  hb->addWidget(MakeActionButton(bottom, "bbtnF8", "読込解除F8", Act1_F8));
  hb->addWidget(MakeActionButton(bottom, "bbtnF9", "特定事業所集中減算チェックシート作成F9", Act1_F9));
  root->addWidget(bottom);

  // The fixed hint is longer than the screen is wide: it wraps rather than
  // widening the screen.
  StatusBar1 = new TStatusBar({{60, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->SetPanelText(1, benefit::DataReadHint());
  root->addWidget(StatusBar1);

  // Fills the widgets from the still empty data_, so that headers, count and status text are in
  // place before the load. ShowRead also sets F6 and F8 to their first enabled state here.
  PageControl1->setCurrentIndex(kPageHistory);
  ShowHistory();
  ShowRead();
  ShowCumulative();
  ShowMaster();
}

void TfrmDataRead::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlacePanel4();
  // Spontaneous show events come from the window system, for example when a minimised window
  // returns, and must not load the stores again. shown_ is set before FormShow, as that can open
  // message boxes and let further events in.
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    FormShow();
  }
}

void TfrmDataRead::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlacePanel4();
}

bool TfrmDataRead::eventFilter(QObject* watched, QEvent* event) {
  // Compares with the page that holds Panel4, as the filter is installed on that page. The event
  // is passed on to the base class, so the page still handles its own resize.
  if (event->type() == QEvent::Resize && watched == Panel4->parentWidget()) PlacePanel4();
  return QDialog::eventFilter(watched, event);
}

void TfrmDataRead::PlacePanel4() {
  // Over the whole read page, so nothing of an old read shows through.
  if (QWidget* page = Panel4->parentWidget()) Panel4->setGeometry(page->rect());
  // The grids are siblings of the notice on the same page; raising it keeps it in front of them.
  Panel4->raise();
}

// Replaces the stores with what is on disk, drops a pending read and redraws the whole screen.
// SetOrderBox moves the box without sorting, so the rows appear in the order the load gave them.
// Messages come last, when the grids behind them already show the loaded data.
void TfrmDataRead::FormShow() {
  benefit::TLoadResult loaded = benefit::LoadBenefitStores();
  data_.stores = std::move(loaded.stores);
  benefit::ReadFileClear(data_);
  SetOrderBox(0);
  ShowHistory();
  ShowRead();
  ShowCumulative();
  ShowMaster();
  PageControl1->setCurrentIndex(kPageHistory);
  SGridEx1->setFocus();
  if (!data_.stores.loadError.empty()) ShowMessage(this, data_.stores.loadError);
  if (!loaded.problems.empty()) {
    std::string text = "累積・給付管理票データに、確認が必要な行があります。";
    // One problem per line below the heading: two problems make a message of three lines.
    for (const std::string& p : loaded.problems) text += "\r" + p;
    ShowMessage(this, text);
  }
}

// --- grids -------------------------------------------------------------------

void TfrmDataRead::ShowHistory() {
  SGridEx1->SetTable(benefit::HistoryTable(data_.stores.history));
  SGridEx1->SetColWidths({35, 76, 284, 60, 72, 75, 73, 75});
}

void TfrmDataRead::ShowRead() {
  // The flag decides the status text, the notice and whether F6 and F8 can be used. Code that
  // changes the read or the flag has to call ShowRead afterwards, or these fall out of step with
  // data_.
  const bool loaded = data_.ReadLoadedFlag == "1";
  SGridEx2->SetTable(benefit::ReadTable(data_.read));
  SGridEx2->SetColWidths({35, 53, 56, 149, 19, 154, 80, 270, 149, 56});
  SGridEx2_T->SetTable(benefit::SummaryTable(data_.read.summary));
  SGridEx2_T->SetColWidths({65, 67, 82, 82, 83, 81, 82, 90, 92});
  Label_FileName->setText(ToQString(data_.read.fileName));
  StatusBar1->SetPanelText(0, loaded ? "読込済" : "未読込");
  Panel4->setVisible(!loaded);
  Act1_F6->setEnabled(loaded);
  Act1_F8->setEnabled(loaded);
}

void TfrmDataRead::ShowCumulative() {
  SGridEx3->SetTable(benefit::CumulativeTable(data_.stores.cumulative));
  SGridEx3->SetColWidths({50, 53, 53, 149, 20, 159, 82, 250, 130, 51});
  // The print menu reads this label back for its count and its test for an empty store, so it has
  // to be refreshed together with the grid.
  Label_Count->setText(ToQString(benefit::CumulativeCountText(data_.stores)));
}

void TfrmDataRead::ShowMaster() { SGridEx_M->SetTable(benefit::OfficeTable(data_.stores.offices)); }

// --- orders ------------------------------------------------------------------

int TfrmDataRead::OrderEntry() const { return CBox3->currentIndex(); }

// Changes the box without sorting. setCurrentIndex emits its signal before it returns, so
// settingOrder_ is true for exactly as long as CBox3Change has to stay quiet.
void TfrmDataRead::SetOrderBox(int entry) {
  settingOrder_ = true;
  CBox3->setCurrentIndex(entry);
  settingOrder_ = false;
}

// Sorts store and grid by the same permutation, so that table row n + 1 still stands for rows[n];
// N1Click picks the row to delete that way.
void TfrmDataRead::ApplyOrder(int entry) {
  SetOrderBox(entry);
  // The rows and the grid's copy of them are moved, never copied, so a
  // large store changes its order quickly.
  const std::vector<std::size_t> order = benefit::CumulativeOrder(data_.stores.cumulative, entry);
  benefit::CumulativeRows& rows = data_.stores.cumulative;
  benefit::CumulativeRows moved;
  moved.reserve(rows.size());
  // order[k] is the old index of the row that goes to place k: {2, 0, 1} puts the third row first.
  // Each index may occur once, as a second use would take a row already moved out.
  for (std::size_t i : order) moved.push_back(std::move(rows[i]));
  rows.swap(moved);
  // The permutation fits when the grid has one data row for each stored row. With another number,
  // or with an empty store, the table is built anew.
  if (SGridEx3->Table().DataRowCount() != static_cast<int>(rows.size()) || rows.empty()) {
    ShowCumulative();
    return;
  }
  std::vector<int> tableOrder;
  tableOrder.reserve(order.size());
  // Table row 0 is the header, so the indices shift by one: {2, 0, 1} becomes {3, 1, 2}.
  for (std::size_t i : order) tableOrder.push_back(static_cast<int>(i) + 1);
  SGridEx3->EditTable([&](grid::GridTable& t) { t.PermuteDataRows(tableOrder); });
  SGridEx3->SetColWidths({50, 53, 53, 149, 20, 159, 82, 250, 130, 51});
}

void TfrmDataRead::CBox3Change() {
  // Changes made through SetOrderBox end here; without this, ApplyOrder would be entered again
  // from its own call to SetOrderBox.
  if (settingOrder_) return;
  ApplyOrder(OrderEntry());
}

// --- reading, moving, discarding -----------------------------------------------

void TfrmDataRead::Act1_ReadExecute() {
  // Asked when a read is still waiting to be moved. Nothing in data_ changes before ReadStep
  // below, so a refusal or a cancelled dialog up to there keeps the earlier read.
  if (data_.ReadLoadedFlag == "1" && !ConfirmYesCancel(this, benefit::ReadDiscardQuestion(data_.read.fileName)))
    return;
  if (!ConfirmYesCancel(this, benefit::ReadStartQuestion())) return;
  const QString chosen =
      Dialogs().OpenFileName(this, QString(), ReadDialogFolder(), ToQString("テキストファイル(カンマ区切)(*.csv)"),
                             QStringLiteral("*.csv"));
  if (chosen.isEmpty()) return;  // the dialog was cancelled
  const std::filesystem::path path = PathOf(chosen);
  // A name cp932 cannot hold is refused before a question shows it.
  if (std::string why = benefit::FileNameRefusal(path); !why.empty()) {
    ShowMessage(this, why);
    SGridEx1->setFocus();
    return;
  }
  if (!ConfirmYesCancel(this, benefit::ReadFileQuestion(path))) return;

  // ReadStep can put a question of its own in the middle of its work; the lambda lets it do so
  // without knowing the screen.
  benefit::TStepResult r =
      benefit::ReadStep(data_, path, [this](const std::string& question) { return ConfirmYesCancel(this, question); });
  if (!r.ok) {
    if (r.message.empty()) return;  // another office's file, and the user said no
    ShowMessage(this, r.message);
    SGridEx1->setFocus();
    return;
  }
  // Reached after a successful read: the page is filled before it is brought to the front, and the
  // folder is remembered further down, so a refused file does not change where the next dialog
  // opens.
  ShowRead();
  PageControl1->setCurrentIndex(kPageRead);
  ShowMessage(this, r.message);
  // Next month's file is most likely where this one was.
  settings::WriteString(settings::kSectionMain, settings::kReadDataFolder, QFileInfo(chosen).absolutePath());
}

void TfrmDataRead::Act1_F6Execute() {
  // The same condition by which ShowRead enables the action.
  if (data_.ReadLoadedFlag != "1") return;
  benefit::TStepResult r = benefit::MoveStep(data_, TodayDate());
  if (!r.ok) {
    if (!r.message.empty()) ShowMessage(this, r.message);
    return;
  }
  // The move touches history, read, cumulative rows and offices, so the four views are refreshed
  // together. The box goes to entry 0 without a sort; the rows appear as MoveStep left them.
  SetOrderBox(0);
  ShowHistory();
  ShowRead();
  ShowCumulative();
  ShowMaster();
  // Selects the last row: with the header and 10 data rows RowCount is 11, and row 10 is chosen.
  SGridEx3->SetCurrentCell(0, SGridEx3->RowCount() - 1);
  PageControl1->setCurrentIndex(kPageCumulative);
  ShowMessage(this, r.message);
  if (!r.notice.empty()) ShowMessage(this, r.notice);
}

void TfrmDataRead::Act1_F8Execute() {
  // Drops the read without a question, unlike reading another file or closing. ShowRead then
  // brings the notice and the actions in line with the flag.
  benefit::ReadFileClear(data_);
  ShowRead();
}

// Esc, the closing button and the window's own close box end up here, as QDialog routes a close
// through reject. Returning without the base call keeps the screen open and the read in place.
void TfrmDataRead::reject() {
  if (benefit::CloseNeedsQuestion(data_) &&
      !ConfirmYesCancel(this, benefit::CloseWithReadQuestion(data_.read.fileName)))
    return;
  QDialog::reject();
}

// --- deletions -----------------------------------------------------------------

void TfrmDataRead::Act1_DeleExecute() {
  if (data_.stores.history.empty()) {
    ShowMessage(this, "削除すべきファイルはありません。");
    return;
  }
  // Cuts the index down to the last file, in case the grid's row lies beyond the history. The
  // check for an empty history must come first, since size() - 1 would otherwise wrap round to a
  // huge number.
  const std::size_t index = std::min(SelectedIndex(SGridEx1), data_.stores.history.size() - 1);
  if (!ConfirmYesCancel(this, benefit::DeleteFileQuestion(data_.stores.history[index]))) {
    SGridEx1->setFocus();
    return;
  }
  // The history entry is addressed by its index, so the history must not be reordered between the
  // question and this call.
  benefit::TStepResult r = benefit::DeleteFileRowsStep(data_, index);
  if (!r.ok) {
    if (!r.message.empty()) ShowMessage(this, r.message);
    return;
  }
  SetOrderBox(0);
  ShowHistory();
  ShowCumulative();
  ShowMessage(this, r.message);
  SGridEx1->setFocus();
}

void TfrmDataRead::N1Click() {
  const std::size_t index = SelectedIndex(SGridEx3);
  const benefit::TCumulativeBenefitRecord blank;
  // A reference to the live store, not a copy: after DeleteRowStep it shows the remaining rows,
  // which the selection at the end relies on. row, in contrast, points at an element and must not
  // be used after the deletion.
  const auto& rows = data_.stores.cumulative;
  // An empty store offers its blank row; confirming it leaves the store empty.
  const benefit::TCumulativeBenefitRecord& row = index < rows.size() ? rows[index] : blank;
  if (!ConfirmYesCancel(this, benefit::DeleteRowQuestion(row))) return;
  benefit::TStepResult r = benefit::DeleteRowStep(data_, index, OrderEntry());
  if (!r.ok) {
    if (!r.message.empty()) ShowMessage(this, r.message);
    return;
  }
  ShowMessage(this, r.message);
  // The step gets the current order and returns the entry the box should show; the box is set
  // without another sort.
  SetOrderBox(r.orderEntry);
  ShowCumulative();
  // Keeps the selection near the deleted row. If index 4 of five rows goes, four remain, min(4, 3)
  // gives 3 and table row 4, the new last one, is selected.
  if (!rows.empty())
    SGridEx3->SetCurrentCell(0, static_cast<int>(std::min(index, rows.size() - 1)) + 1);
}

// --- duplicate check ---------------------------------------------------------

void TfrmDataRead::Act1_CheckExecute() {
  if (data_.stores.cumulative.empty()) {
    ShowMessage(this, benefit::NoCumulativeDataMessage());
    return;
  }
  // The check needs the rows in its own order, so the user's choice is kept here and put back at
  // the end. The message warns of the change when the box shows another entry.
  const int remembered = OrderEntry();
  if (remembered != benefit::kDuplicateCheckOrder) ShowMessage(this, benefit::DuplicateOrderChangeMessage());
  ApplyOrder(benefit::kDuplicateCheckOrder);
  {
    // The inner block ends the dialog's life before ApplyOrder moves the stored rows again. The
    // list is computed after the sort, so it fits the order now in the store. The dialog opens
    // even if no duplicates are found.
    TfrmDataRead_Check check(data_.stores.cumulative, this);
    const std::vector<benefit::TDuplicateRow> list = benefit::FindDuplicateRows(data_.stores.cumulative);
    check.SetList(list);
    if (!list.empty()) ShowMessage(this, benefit::DuplicateFoundMessage(list.size()));
    check.exec();
  }
  ApplyOrder(remembered);
}

// --- manual addition -----------------------------------------------------------

void TfrmDataRead::BitBtn1Click() {
  int added = 0;
  bool writeFailed = false;
  {
    TfrmDataRead_Add add(data_, this, TodayDate());
    add.exec();
    // Both results are fetched while the dialog object still exists; they are needed after the
    // block for FinishManualAddition.
    added = add.AddedCount();
    writeFailed = add.WriteFailed();
  }
  benefit::TStepResult r = benefit::FinishManualAddition(data_, added, writeFailed);
  // A failure, or what a write that went through still had to say.
  if (!r.message.empty()) ShowMessage(this, r.message);
  if (!r.notice.empty()) {
    ShowMessage(this, r.notice);
    // The registration leaves the rows in 整理番号 order; the box's order again.
    benefit::SortCumulative(data_.stores.cumulative, OrderEntry());
  }
  // Runs whatever the outcome, since the dialog works on data_ directly and rows or offices may
  // have changed.
  ShowCumulative();
  ShowMaster();
}

// --- gate to step 1 --------------------------------------------------------------

void TfrmDataRead::Act1_F9Execute() {
  // The gate has three outcomes: a read not yet moved shows its page and stops, an empty store
  // shows the cumulative page and stops, and otherwise the message is a question whose yes opens
  // step 1.
  const benefit::TGateDecision d = benefit::GateToStep1(data_);
  if (d.status == benefit::GateStatus::ReadNotMoved) {
    PageControl1->setCurrentIndex(kPageRead);
    ShowMessage(this, d.message);
    return;
  }
  PageControl1->setCurrentIndex(kPageCumulative);
  if (d.status == benefit::GateStatus::StoreEmpty) {
    ShowMessage(this, d.message);
    return;
  }
  if (!ConfirmYesCancel(this, d.message)) return;
  // Lives on the stack with this screen as owner, so this handler does not return until step 1 is
  // closed.
  TfrmCheckList screen(this);
  screen.exec();
}

}  // namespace morivo
