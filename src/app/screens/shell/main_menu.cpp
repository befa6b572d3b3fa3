/*
 * Runs the main window: it shows the own office, offers each command as a key and mostly also as a
 * button, and prepares the data files. The constructor stores the commands before BuildForm, which
 * needs them to decide which actions are enabled. A key or button triggers an action, its handler
 * calls RunCommand, and that runs the stored function with this window as owner. FormShow loads
 * the office labels when the window is shown and again after commands that may change them; other
 * code reads the office back from those labels.
 */
#include "app/screens/shell/main_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/controls/action_button.h"
#include "app/controls/fonts.h"
#include "app/controls/help.h"
#include "app/controls/status_bar.h"
#include "app/platform/app_title.h"
#include "app/platform/dialogs.h"
#include "app/platform/no_maximize.h"
#include "app/platform/placement.h"
#include "app/platform/qtext.h"
#include "core/sheet/print_tool.h"
#include "core/store/files.h"
#include "core/store/masters.h"

namespace morivo {

// Set by the constructor and cleared by the destructor.
TfrmMain* frmMain = nullptr;

namespace {

constexpr int kHelpContextMainMenu = 16;
// These texts go into the labels when no usable own-office record is found, so OwnOfficeNo() and
// OwnOfficeName() return them too.
constexpr char kNoOfficeNo[] = "0000000000";
constexpr char kNoOfficeName[] = "登録はありません";

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, const QRect& geometry,
                  Qt::Alignment align = Qt::AlignLeft) {
  auto* l = new QLabel(ToQString(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(geometry);
  l->setAlignment(align | Qt::AlignVCenter);
  // Plain text keeps an office name containing markup characters from being rendered as rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(name));
  p->setGeometry(geometry);
  return p;
}

QString MemoText() {
  // The parentheses matter: with braces, 56 and '-' would be taken as two characters, giving "8-"
  // instead of a line of 56 dashes.
  const std::string rule(56, '-');
  const std::string lines[] = {
      "重要",
      "********************************",
      "特定事業所集中減算チェックシートを、国保連に",
      "提出する給付管理票データから作成します。",
      "給付管理票のCVSファイルを読み込んで、処理を",
      "してください。",
      rule,
      "再請求等によって給付管理票データが重複する",
      "場合があります。この場合は、累積・給付管理票",
      "データの重複チェックをおこなって、重複しているデ",
      "ータを削除してください。",
      rule,
      "再請求によって、提供月・（保険者№＋被保険",
      "者№）・サービス種類・サービス提供事業所のひと",
      "つでも変更があった場合は、このシステムでは重複",
      "チェックができません。",
      "この場合は、備忘記録等によって元のデータを把",
      "握し、累積・給付管理票データから個別に削除し",
      "てください。",
      "※提供月・（保険者№＋被保険者№）・サービ",
      "ス種類が同じデータをリストアップすることができま",
      "す。",
      rule,
      "月遅れで介護報酬を請求しても、サービス提供",
      "月で判定します。既にケアプランを作成したにもか",
      "かわらず、未請求の介護報酬がある場合は、累",
      "積データの個別追加をしてください。",
      rule,
      "要介護及び経過的要介護のみを対象とします。",
  };
  QStringList out;
  for (const std::string& l : lines) out << ToQString(l);
  return out.join(QLatin1Char('\n'));
}

}  // namespace

TfrmMain::TfrmMain(const std::filesystem::path& programFolder, MainMenuCommands commands,
                   QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder), commands_(std::move(commands)) {
  frmMain = this;
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(ApplicationTitle());
  setFont(ScreenFont(QStringLiteral("Tahoma"), 13));
  SetHelpContext(this, kHelpContextMainMenu);
  RefuseMaximize(this);
  PlaceOnFirstShow(this);
  BuildForm();
  // FormCreate: the help file of the whole program sits beside it.
  HTMLHelp1 = new THTMLHelp(this);
  // The help path is set after the actions are built, which is early enough because the F1 handler
  // reads it only when triggered.
  HTMLHelp1->HelpFile =
      QString::fromStdString((programFolder_ / kHelpFileName).string());
}

TfrmMain::~TfrmMain() {
  // The check keeps a window being destroyed from clearing a pointer that has since been set to
  // another one.
  if (frmMain == this) frmMain = nullptr;
}

// Creates one action, wires it to its handler and enables it only if there is something to run.
// The command is just tested here; the handler later calls the one stored in commands_.
QAction* TfrmMain::MakeAction(const char* name, const QKeySequence& key,
                              const MainMenuCommand& command, void (TfrmMain::*handler)()) {
  auto* a = new QAction(this);
  a->setObjectName(QString::fromLatin1(name));
  a->setShortcut(key);
  a->setShortcutContext(Qt::WindowShortcut);
  // A command whose screen is not part of this build is shown disabled.
  a->setEnabled(command != nullptr || handler == &TfrmMain::Act1_EscExecute ||
                handler == &TfrmMain::Act1_F1Execute);
  connect(a, &QAction::triggered, this, handler);
  // A shortcut works only when its action belongs to a widget. Restore has no button in the menu,
  // so this line is what makes Ctrl+F12 respond.
  addAction(a);
  return a;
}

void TfrmMain::BuildForm() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(client);

  // Escape and F1 pass no command because their handlers do the work themselves; MakeAction
  // enables these two regardless.
  Act1_Esc = MakeAction("Act1_Esc", QKeySequence(Qt::Key_Escape), nullptr, &TfrmMain::Act1_EscExecute);
  Act1_F1 = MakeAction("Act1_F1", QKeySequence(Qt::Key_F1), nullptr, &TfrmMain::Act1_F1Execute);
  Act1_F3 = MakeAction("Act1_F3", QKeySequence(Qt::Key_F3), commands_.ownOffice, &TfrmMain::Act1_F3Execute);
  Act1_F4 = MakeAction("Act1_F4", QKeySequence(Qt::Key_F4), commands_.corporations, &TfrmMain::Act1_F4Execute);
  Act1_F5 = MakeAction("Act1_F5", QKeySequence(Qt::Key_F5), commands_.providerOffices, &TfrmMain::Act1_F5Execute);
  Act1_F8 = MakeAction("Act1_F8", QKeySequence(Qt::Key_F8), commands_.benefitData, &TfrmMain::Act1_F8Execute);
  Act1_F9 = MakeAction("Act1_F9", QKeySequence(Qt::Key_F9), commands_.aggregation, &TfrmMain::Act1_F9Execute);
  Act1_F10 = MakeAction("Act1_F10", QKeySequence(Qt::Key_F10), commands_.backup, &TfrmMain::Act1_F10Execute);
  Act1_F12 = MakeAction("Act1_F12", QKeySequence(Qt::CTRL | Qt::Key_F12), commands_.restore,
                        &TfrmMain::Act1_F12Execute);

  // Banner.
  QFrame* panel1 = MakePanel(client, "Panel1", QRect(0, 0, 616, 56));
  panel1->setAutoFillBackground(true);
  QPalette pal = panel1->palette();
  pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0xFF));
  panel1->setPalette(pal);
  MakeLabel(panel1, "Label1", "介護報酬請求時に、国保連に提出する給付管理票データから、",
            QRect(16, 8, 590, 20));
  MakeLabel(panel1, "Label2", "居宅介護支援における特定事業所集中減算チェックシートを作成します。",
            QRect(16, 30, 590, 20));

  QFrame* panel2 = MakePanel(client, "Panel2", QRect(0, 56, 616, 389));
  QFrame* panel3 = MakePanel(panel2, "Panel3", QRect(0, 0, 616, 56));
  panel3->setFrameShape(QFrame::StyledPanel);
  panel3->setFrameShadow(QFrame::Raised);
  MakeLabel(panel3, "Label4", "事業所番号：", QRect(8, 6, 168, 20), Qt::AlignRight);
  Label7 = MakeLabel(panel3, "Label7", "", QRect(180, 6, 420, 20));
  MakeLabel(panel3, "Label6", "居宅介護支援事業所名：", QRect(8, 30, 168, 20), Qt::AlignRight);
  Label5 = MakeLabel(panel3, "Label5", "", QRect(180, 30, 420, 20));

  struct Button {
    const char* name;
    const char* caption;
    QAction* action;
    QRect geometry;
  };
  // The table copies the action pointers, so every MakeAction call above must have run first;
  // until then the members hold no valid pointer.
  const Button buttons[] = {
      {"BitBtn1", "居宅介護支援事業所情報の登録F3", Act1_F3, {12, 68, 300, 34}},
      {"BitBtn7", "サービス開設法人の登録F4", Act1_F4, {12, 108, 300, 34}},
      {"BitBtn2", "サービス提供事業所情報の登録F5", Act1_F5, {12, 148, 300, 34}},
      {"BitBtn6", "給付管理票データの読込と削除・追加F8", Act1_F8, {12, 204, 300, 34}},
      {"BitBtn5", "特定事業所集中減算チェックシートF9", Act1_F9, {12, 244, 300, 34}},
      {"BitBtn3", "ヘ  ル  プF1", Act1_F1, {12, 300, 146, 34}},
      {"BitBtn8", "バックアップF10", Act1_F10, {166, 300, 146, 34}},
      {"BitBtn4", "終　　了Esc", Act1_Esc, {12, 342, 300, 34}},
  };
  for (const Button& b : buttons) {
    auto* btn = new QPushButton(ToQString(b.caption), panel2);
    btn->setObjectName(QString::fromLatin1(b.name));
    btn->setGeometry(b.geometry);
    // With tab focus only, a mouse click does not move the keyboard focus to the button.
    btn->setFocusPolicy(Qt::TabFocus);
    BindButton(btn, b.action);
  }

  QFrame* panel4 = MakePanel(panel2, "Panel4", QRect(12, 192, 300, 2));
  panel4->setFrameShape(QFrame::HLine);
  panel4->setFrameShadow(QFrame::Sunken);

  QFrame* panel5 = MakePanel(panel2, "Panel5", QRect(324, 64, 284, 316));
  Memo1 = new QPlainTextEdit(panel5);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(0, 0, 284, 316);
  Memo1->setReadOnly(true);
  Memo1->setFont(ScreenFont(QStringLiteral("Tahoma"), 12));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setPlainText(MemoText());

  // The first panel holds the screen's name on one line; the last takes the
  // rest of the bar, as a status bar's last panel does; the hint is wider
  // than that in the fonts drawn here, so it goes on a second line rather
  // than being cut.
  StatusBar1 = new TStatusBar({{100, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->SetPanelText(0, "メインメニュー");
  StatusBar1->SetPanelText(
      1, "平成18年4月以降の給付管理票が対象です。 選択（クリック,ファンクションキー）, <F1>でヘルプを表示します。");
  setStatusBar(StatusBar1);

  // 445 is the 56 of the banner plus the 389 of Panel2. The window height of 464 leaves 19 more
  // for the status bar.
  client->setMinimumSize(616, 445);
  resize(616, 464);
}

void TfrmMain::FormShow() {
  // Comes first because the store calls below are given no folder of their own.
  store::SetDataFolder(programFolder_);
  if (store::NoDataFilesExist()) {
    // Made, the files are said only where they are not known to be on the
    // disk: nothing else at this start tells of them.
    if (auto r = store::NewCSVCreate(); !r)
      ShowMessage(this, "データファイルを作成できませんでした。\r" + r.message);
    else if (!r.message.empty())
      ShowMessage(this, store::WithWriteNote("データファイルを作成しました。", r));
  }
  bool exists = false;
  const Fields f = store::ReadLastLineRecord(store::DataPath(store::kOwnOfficeFile), &exists);
  // The number is field 5 and the name field 6, counted from 0, so at least seven fields are
  // needed. A record of six would have a number but no name, and both labels then get the fallback
  // texts.
  if (exists && f.size() >= 7) {
    Label7->setText(ToQString(f[5]));
    Label5->setText(ToQString(f[6]));
  } else {
    // A missing file, or one too short to name the office.
    Label7->setText(ToQString(kNoOfficeNo));
    Label5->setText(ToQString(kNoOfficeName));
  }
  // Relative paths resolve against the program folder again after each refresh.
  QDir::setCurrent(QString::fromStdString(programFolder_.string()));
}

// Returns what the label shows, which is only as fresh as the last FormShow. Text that cannot be
// converted back gives an empty string.
std::string TfrmMain::OwnOfficeNo() const { return FromQString(Label7->text()).value_or(std::string()); }
std::string TfrmMain::OwnOfficeName() const {
  return FromQString(Label5->text()).value_or(std::string());
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored; they do not reload the data.
  if (!event->spontaneous()) FormShow();
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // The print script is only a hand-over to the previewer; it never
  // outlives the program. A missing file or a failed delete does not stop
  // the close.
  std::error_code ec;
  // This overload reports failure through ec instead of throwing, so no file error can escape from
  // the event handler.
  std::filesystem::remove(programFolder_ / std::string(sheet::kPrintScriptFileName), ec);
  event->accept();
}

// Runs a command and returns once it has finished, so a refresh sees what the command saved. The
// empty check is needed because calling an empty std::function throws.
void TfrmMain::RunCommand(const MainMenuCommand& command, bool refreshAfter) {
  if (!command) return;
  command(*this);
  if (refreshAfter) FormShow();
}

// Goes through closeEvent, so the print script is removed on this way out too.
void TfrmMain::Act1_EscExecute() { close(); }
void TfrmMain::Act1_F1Execute() { OpenHelpFile(this, HTMLHelp1->HelpFile); }
void TfrmMain::Act1_F3Execute() { RunCommand(commands_.ownOffice, true); }
void TfrmMain::Act1_F4Execute() { RunCommand(commands_.corporations, false); }
void TfrmMain::Act1_F5Execute() { RunCommand(commands_.providerOffices, false); }
void TfrmMain::Act1_F8Execute() { RunCommand(commands_.benefitData, false); }
void TfrmMain::Act1_F9Execute() { RunCommand(commands_.aggregation, false); }
void TfrmMain::Act1_F10Execute() { RunCommand(commands_.backup, false); }
// RestoreData already refreshes the labels before its closing message. This second refresh also
// runs when the restore was cancelled or failed, and then simply reads the current files again.
void TfrmMain::Act1_F12Execute() { RunCommand(commands_.restore, true); }

}  // namespace morivo
