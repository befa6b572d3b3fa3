/*
 * Runs the first aggregation step: it shows the stored benefit rows, takes a judgement period and
 * spreads the matching rows over four service grids, from which printing and step 2 go on. The
 * constructor builds the widgets and sets defaults; the store is loaded at the first show.
 * SetAggregated then switches between two states: before aggregation the inputs and F9 are open,
 * afterwards only F2, F3 and F8 are. The period kind and the report date are kept in globals, so
 * code outside the screen can read them.
 */
#include "app/screens/aggregation/step1_screen.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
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
#include "app/screens/aggregation/step1_print_menu.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/aggregation/unregistered_offices_dialog.h"
#include "core/benefit/step2.h"

namespace morivo {

// Holds a real kind only after a successful F9. SetAggregated(false) and a run that finds nothing
// in the period both set it back to kPeriodNone.
std::string JudgePeriodKind = benefit::kPeriodNone;
// Written when F9 succeeds. The date box is locked from then until F8, so the text and the box
// agree while results are shown; F8 does not clear it.
std::string ReportDateText;
TfrmCheckList* frmCheckList = nullptr;

namespace {

constexpr int kHelpContext = 40;
constexpr const char* kShareHint =
    "構成比は、サービス利用者に対する計画数の割合であるから、構成比合計が１００％を超える場合がある。";
const QColor kRed(0xFF, 0, 0);

QComboBox* MakeCombo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  // With a fixed list, setCurrentText only selects an entry that matches exactly and otherwise
  // changes nothing.
  c->setEditable(false);
  return c;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* text) {
  auto* r = new QRadioButton(ToQString(text), parent);
  r->setObjectName(QString::fromLatin1(name));
  return r;
}

// Text that FromQString cannot give back, like an empty combo, comes out as an empty string.
std::string Text(const QComboBox* c) { return FromQString(c->currentText()).value_or(std::string()); }

}  // namespace

TfrmCheckList::TfrmCheckList(QWidget* owner, const Date& today) : QDialog(owner) {
  frmCheckList = this;
  SetUpScreen(this, "frmCheckList", "特定事業所集中減算チェックシート作成：　第１段階（介護サービス別集計）", kHelpContext);
  // This must come before SetDefaults, which fills the combos and runs handlers that use the
  // labels and panels made here.
  BuildForm();
  SetDefaults(today);
  resize(845, 562);
}

TfrmCheckList::~TfrmCheckList() {
  // A newer screen may have put itself in the pointer by now; only the screen it still points to
  // clears it.
  if (frmCheckList == this) frmCheckList = nullptr;
}

void TfrmCheckList::BuildForm() {
  Act1_Esc = MakeAction(this, "Act1_Esc", "終了Esc", QKeySequence(Qt::Key_Escape));
  Act1_F2 = MakeAction(this, "Act1_F2", "介護サービス別明細の印刷F2", QKeySequence(Qt::Key_F2));
  Act1_F3 = MakeAction(this, "Act1_F3", "第２段階：開設法人別集計F3", QKeySequence(Qt::Key_F3));
  Act1_F8 = MakeAction(this, "Act1_F8", "集計解除F8", QKeySequence(Qt::Key_F8));
  Act1_F9 = MakeAction(this, "Act1_F9", "集計開始F9", QKeySequence(Qt::Key_F9));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F3, &QAction::triggered, this, &TfrmCheckList::Act1_F3Execute);
  connect(Act1_F8, &QAction::triggered, this, &TfrmCheckList::Act1_F8Execute);
  connect(Act1_F2, &QAction::triggered, this, [this] {
    TfrmCheckList_Pr menu(*this, this);
    menu.exec();
  });
  connect(Act1_F9, &QAction::triggered, this, &TfrmCheckList::Act1_F9Execute);

  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  root->addWidget(PageControl1, 1);

  // --- 集計条件 -------------------------------------------------------------
  auto* tab1 = new QWidget;
  tab1->setObjectName(QStringLiteral("TabS1"));
  PageControl1->addTab(tab1, ToQString("集計条件"));
  auto* t1 = new QGridLayout(tab1);

  GBox1 = new QGroupBox(ToQString("報告日"), tab1);
  GBox1->setObjectName(QStringLiteral("GBox1"));
  auto* g1 = new QHBoxLayout(GBox1);
  g1->addWidget(MakeLabel(GBox1, "Label_Date", "日付："));
  DateTimePicker1 = new QDateEdit(GBox1);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  // The quoted characters are printed as they stand, and M and d have no leading zero: 1 April
  // 2026 reads 2026年4月1日.
  DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy'\u5E74'M'\u6708'd'\u65E5'"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->installEventFilter(this);
  g1->addWidget(DateTimePicker1, 1);
  t1->addWidget(GBox1, 0, 0);

  auto* summary = new QGroupBox(ToQString("累積・給付管理票データの概要"), tab1);
  summary->setObjectName(QStringLiteral("GBox3"));
  auto* gs = new QGridLayout(summary);
  Label_Count = MakeLabel(summary, "Label_Count", "0");
  SetTextColor(Label_Count, kRed);
  LabelC_11 = MakeLabel(summary, "LabelC_11", "0");
  LabelC_15 = MakeLabel(summary, "LabelC_15", "0");
  LabelC_17 = MakeLabel(summary, "LabelC_17", "0");
  const std::pair<const char*, QLabel*> counts[] = {{"総データ数：", Label_Count},
                                                    {"11.訪問介護データ：", LabelC_11},
                                                    {"15.通所介護データ：", LabelC_15},
                                                    {"17.福祉用具貸与データ：", LabelC_17}};
  int row = 0;
  for (auto [caption, label] : counts) {
    auto* c = MakeLabel(summary, "", caption);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gs->addWidget(c, row, 0);
    gs->addWidget(label, row++, 1);
  }
  t1->addWidget(summary, 1, 0, 2, 1);

  GBox2 = new QGroupBox(ToQString("判定期間"), tab1);
  GBox2->setObjectName(QStringLiteral("GBox2"));
  auto* g2 = new QVBoxLayout(GBox2);
  auto* kinds = new QHBoxLayout;
  RBtn1_1 = MakeRadio(GBox2, "RBtn1_1", "法定報告期間");
  RBtn1_2 = MakeRadio(GBox2, "RBtn1_2", "任意期間指定");
  RBtn1_1->setChecked(true);
  kinds->addWidget(RBtn1_1);
  kinds->addWidget(RBtn1_2);
  g2->addLayout(kinds);
  // Connected after setChecked above, because the handler shows and hides Panel2_1 and Panel2_2,
  // which do not exist until further down. One connection is enough: choosing either button of the
  // pair toggles this one.
  connect(RBtn1_1, &QRadioButton::toggled, this, [this] { RBtn1_1Click(); });

  Panel2_1 = MakePanel(GBox2, "Panel2_1");
  auto* p1 = new QGridLayout(Panel2_1);
  CBox2_1 = MakeCombo(Panel2_1, "CBox2_1");
  Label_Gengou = MakeLabel(Panel2_1, "Label_Gengou", "平成20年度");
  // Radio buttons exclude each other within one parent. This pair belongs to Panel2_1 and the pair
  // above to GBox2, so choosing a half year leaves the kind of period alone.
  RBtn2_1 = MakeRadio(Panel2_1, "RBtn2_1", "前期(3月～8月)");
  RBtn2_2 = MakeRadio(Panel2_1, "RBtn2_2", "後期(9月～2月)");
  p1->addWidget(MakeLabel(Panel2_1, "", "西暦"), 0, 0);
  p1->addWidget(CBox2_1, 0, 1);
  p1->addWidget(MakeLabel(Panel2_1, "", "年度"), 0, 2);
  p1->addWidget(Label_Gengou, 0, 3);
  p1->addWidget(RBtn2_1, 1, 1, 1, 2);
  p1->addWidget(RBtn2_2, 1, 3);
  connect(CBox2_1, &QComboBox::currentTextChanged, this, [this] { CBox2_1Change(); });
  g2->addWidget(Panel2_1);

  Panel2_2 = MakePanel(GBox2, "Panel2_2");
  auto* p2 = new QGridLayout(Panel2_2);
  CBox2_2_1 = MakeCombo(Panel2_2, "CBox2_2_1");
  CBox2_2_2 = MakeCombo(Panel2_2, "CBox2_2_2");
  CBox2_2_3 = MakeCombo(Panel2_2, "CBox2_2_3");
  CBox2_2_4 = MakeCombo(Panel2_2, "CBox2_2_4");
  // Months are two-digit entries, "01" to "12". The default months must have the same form to be
  // found: "4" would not select "04".
  for (QComboBox* m : {CBox2_2_2, CBox2_2_4})
    for (int i = 1; i <= 12; ++i) m->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
  p2->addWidget(MakeLabel(Panel2_2, "", "自： 西暦"), 0, 0);
  p2->addWidget(CBox2_2_1, 0, 1);
  p2->addWidget(MakeLabel(Panel2_2, "", "年"), 0, 2);
  p2->addWidget(CBox2_2_2, 0, 3);
  p2->addWidget(MakeLabel(Panel2_2, "", "月"), 0, 4);
  p2->addWidget(MakeLabel(Panel2_2, "", "至： 西暦"), 1, 0);
  p2->addWidget(CBox2_2_3, 1, 1);
  p2->addWidget(MakeLabel(Panel2_2, "", "年"), 1, 2);
  p2->addWidget(CBox2_2_4, 1, 3);
  p2->addWidget(MakeLabel(Panel2_2, "", "月"), 1, 4);
  g2->addWidget(Panel2_2);
  for (QComboBox* c : {CBox2_1, CBox2_2_1, CBox2_2_2, CBox2_2_3, CBox2_2_4}) c->installEventFilter(this);
  t1->addWidget(GBox2, 0, 1, 2, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MakeActionButton(tab1, "bbtnF8", "集計解除F8", Act1_F8));
  buttons->addWidget(MakeActionButton(tab1, "bbtnF9", "集計開始F9", Act1_F9));
  t1->addLayout(buttons, 2, 1);

  auto* orgBox = new QGroupBox(
      ToQString("＜参考＞累積・給付管理票データ（サービス種類<提供月<事業所番号順）"), tab1);
  orgBox->setObjectName(QStringLiteral("GBox4"));
  auto* go = new QVBoxLayout(orgBox);
  SGridEx_Org = new TStringGridEx(orgBox);
  SGridEx_Org->setObjectName(QStringLiteral("SGridEx_Org"));
  SGridEx_Org->SetRowSelect(true);
  go->addWidget(SGridEx_Org);
  t1->addWidget(orgBox, 3, 0, 1, 2);
  t1->setRowStretch(3, 1);

  // --- the four service tabs ------------------------------------------------
  struct TabDef {
    const char* tab;
    const char* caption;
    const char* grid;
    const char* kikan;
    const char* kikan2;
    const char* notYet;
  };
  // The position here is the index used for SGridEx, Label_Kikan, Label_Kikan2 and PanelNotYet,
  // and by the print menu and step 2: 0 is service 11, 1 is 15, 2 is 17 and 3 the rest. The page
  // in PageControl1 is one higher, as the conditions tab comes first. Changing the order means
  // changing all of these.
  const TabDef tabs[4] = {
      {"TabS2", "11.訪問介護のデータ", "SGridEx1", "Label_Kikan_11", "Label_Kikan2_11", "Panel11"},
      {"TabS3", "15.通所介護のデータ", "SGridEx2", "Label_Kikan_15", "Label_Kikan2_15", "Panel15"},
      {"TabS4", "17.福祉用具貸与のデータ", "SGridEx3", "Label_Kikan_17", "Label_Kikan2_17", "Panel17"},
      {"TabS5", "その他の介護サービスのデータ（参考）", "SGridEx4", "Label_Kikan_99", "Label_Kikan2_99",
       "Panel99"},
  };
  for (int i = 0; i < 4; ++i) {
    auto* tab = new QWidget;
    tab->setObjectName(QString::fromLatin1(tabs[i].tab));
    PageControl1->addTab(tab, ToQString(tabs[i].caption));
    auto* v = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel(tab, "", "判定期間："));
    Label_Kikan[i] = MakeLabel(tab, tabs[i].kikan, "");
    Label_Kikan2[i] = MakeLabel(tab, tabs[i].kikan2, "");
    SetTextColor(Label_Kikan2[i], kRed);
    top->addWidget(Label_Kikan[i]);
    top->addSpacing(24);
    top->addWidget(Label_Kikan2[i]);
    top->addStretch();
    v->addLayout(top);
    auto* g = new TStringGridEx(tab);
    g->setObjectName(QString::fromLatin1(tabs[i].grid));
    g->SetRowSelect(true);
    g->SetTable(benefit::NewUseGrid(true));
    g->SetColWidths({35, 58, 148, 21, 137, 50, 233, 79, 233, 52, -1});
    // An office registered provisionally shows its number yellow on red.
    g->OnDrawCell = [g](QPainter& p, int col, int row, const QRect& rect, bool) {
      if (row < 1 || col != benefit::kUseOfficeNo) return;
      // Searching backwards from position 0 can only match at the start, so a name that holds
      // these words further on is not marked.
      if (g->Cells(benefit::kUseOfficeName, row).rfind("詳細未登録", 0) != 0) return;
      // The fill has to come first, since it covers the whole cell; the number is then drawn over
      // it in red.
      p.fillRect(rect, QColor(0xFF, 0xFF, 0));
      p.setPen(QColor(0xFF, 0, 0));
      p.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                 ToQString(g->Cells(col, row)));
    };
    v->addWidget(g, 1);
    SGridEx[i] = g;
    // The notice is a child of the grid and in no layout, so it lies over the cells at the fixed
    // place set below. SetAggregated hides it once there are results.
    PanelNotYet[i] = MakeLabel(g, tabs[i].notYet, "未集計");
    PanelNotYet[i]->setAlignment(Qt::AlignCenter);
    PanelNotYet[i]->setFrameShape(QFrame::Panel);
    SetBackground(PanelNotYet[i], QColor(0xF0, 0xF0, 0xF0));
    PanelNotYet[i]->setGeometry(40, 40, 160, 40);
  }
  // Connected once all pages are added, so building them does not call it. StatusBar1 is made
  // further down and must exist before page 1 is first opened. After that the hint stays when
  // another page is chosen.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1 && tabHint_) StatusBar1->SetPanelText(1, kShareHint);
  });

  // --- bottom ---------------------------------------------------------------
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(MakeActionButton(this, "BitBtn4", "終了Esc", Act1_Esc));
  bottom->addStretch();
  bottom->addWidget(MakeActionButton(this, "BitBtn1", "介護サービス別明細の印刷F2", Act1_F2));
  bottom->addWidget(MakeActionButton(this, "bbtnF4", "第２段階：開設法人別集計F3", Act1_F3));
  root->addLayout(bottom);

  // Two panels: the hint takes the rest of the bar, as a last panel does.
  StatusBar1 = new TStatusBar({{100, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->SetPanelText(1, "給付管理票データの読込は、＜メインメニュー＞＜給付管理票データの読込と削除＞");
  StatusBar1->ReserveText(1, kShareHint);  // a tab change shows it later
  root->addWidget(StatusBar1);
}

void TfrmCheckList::SetDefaults(const Date& today) {
  DateTimePicker1->setDate(QDate(today.year, today.month, today.day));
  const benefit::PeriodDefaults d = benefit::DefaultPeriod(today);
  (d.secondHalf ? RBtn2_2 : RBtn2_1)->setChecked(true);
  // All three combos get the same list of years, because the indexes set below are positions in
  // d.years. The items must be in before an index can be selected.
  for (QComboBox* c : {CBox2_1, CBox2_2_1, CBox2_2_3})
    for (const std::string& y : d.years) c->addItem(ToQString(y));
  CBox2_1->setCurrentIndex(d.fiscalYearIndex);
  CBox2_2_1->setCurrentIndex(d.spanFromYearIndex);
  CBox2_2_3->setCurrentIndex(d.spanToYearIndex);
  CBox2_2_2->setCurrentText(ToQString(d.spanFromMonth));
  CBox2_2_4->setCurrentText(ToQString(d.spanToMonth));
  // Both handlers are called directly because their signals report changes only. RBtn1_1 was
  // checked before it was connected, so without the second call both period panels would stay
  // visible.
  CBox2_1Change();
  RBtn1_1Click();
}

void TfrmCheckList::CBox2_1Change() {
  // The era comes from the calendar, so 2026 reads 令和8年度.
  const std::string label = benefit::FiscalYearLabel(Text(CBox2_1));
  // If no label can be made for the year, the last one stays, and FiscalYearText goes on returning
  // it.
  if (!label.empty()) Label_Gengou->setText(ToQString(label));
}

void TfrmCheckList::RBtn1_1Click() {
  const bool statutory = RBtn1_1->isChecked();
  Panel2_1->setVisible(statutory);
  Panel2_2->setVisible(!statutory);
  // SetDefaults also comes through here before the screen is shown, when the focus should not be
  // moved.
  if (isVisible()) (statutory ? CBox2_1 : CBox2_2_1)->setFocus();
}

void TfrmCheckList::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised window sends a spontaneous show event, and a hidden screen can be shown
  // again. Neither may load the store a second time, as that would throw away the aggregated
  // state.
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    FormShow();
  }
}

void TfrmCheckList::FormShow() {
  source_ = benefit::LoadStep1Source();
  // The grid holds the store from here on; a large store is not kept twice.
  SGridEx_Org->SetTable(std::move(source_.org));
  SGridEx_Org->SetColWidths({50, 53, 53, 149, 20, 159, 82, 250, 130, 51, -1, -1});
  Label_Count->setText(ToQString(source_.countLabel));
  LabelC_11->setText(QString::number(source_.count11));
  LabelC_15->setText(QString::number(source_.count15));
  LabelC_17->setText(QString::number(source_.count17));
  PageControl1->setCurrentIndex(0);
  DateTimePicker1->setFocus();
  RBtn1_1Click();
  SetAggregated(false);
  // The message comes last, when the screen is already filled and set to its unaggregated state.
  // F9 stays enabled, but it repeats this message and stops there.
  if (!source_.problem.empty()) ShowMessage(this, source_.problem);
}

void TfrmCheckList::SetAggregated(bool done) {
  // The report date and period are locked while results are shown, so that the grids, the period
  // labels and ReportDateText keep matching what was chosen. F8 opens them again.
  GBox1->setEnabled(!done);
  GBox2->setEnabled(!done);
  Act1_F2->setEnabled(done);
  Act1_F3->setEnabled(done);
  Act1_F8->setEnabled(done);
  Act1_F9->setEnabled(!done);
  for (QLabel* p : PanelNotYet) p->setVisible(!done);
  StatusBar1->SetPanelText(0, done ? "集計済" : "未集計");
  // Going back clears the period kind and the labels but not the service grids; Act1_F8Execute
  // empties those itself. With done set, nothing is cleared, so F9 can fill in kind and labels
  // before it calls this.
  if (!done) {
    JudgePeriodKind = benefit::kPeriodNone;
    for (int i = 0; i < 4; ++i) {
      Label_Kikan[i]->clear();
      Label_Kikan2[i]->clear();
    }
  }
}

void TfrmCheckList::SetPeriodLabels(const benefit::JudgePeriod& p) {
  // Every tab gets the same two texts; Step1PeriodText relies on that and reads tab 0 only.
  for (int i = 0; i < 4; ++i) {
    Label_Kikan[i]->setText(ToQString(p.rangeLabel));
    Label_Kikan2[i]->setText(ToQString(p.halfLabel));
  }
}

benefit::PeriodChoice TfrmCheckList::Choice() const {
  benefit::PeriodChoice c;
  // The fields of both panels are filled in whichever is visible; span tells which kind of period
  // the user chose.
  c.span = RBtn1_2->isChecked();
  c.secondHalf = RBtn2_2->isChecked();
  c.fiscalYear = Text(CBox2_1);
  c.fromYear = Text(CBox2_2_1);
  c.fromMonth = Text(CBox2_2_2);
  c.toYear = Text(CBox2_2_3);
  c.toMonth = Text(CBox2_2_4);
  return c;
}

Date TfrmCheckList::ReportDate() const {
  const QDate d = DateTimePicker1->date();
  return Date{d.year(), d.month(), d.day()};
}

bool TfrmCheckList::FirstHalfChosen() const { return RBtn2_1->isChecked(); }
std::string TfrmCheckList::FiscalYear() const { return Text(CBox2_1); }
std::string TfrmCheckList::FiscalYearText() const {
  return FromQString(Label_Gengou->text()).value_or(std::string());
}
bool TfrmCheckList::SpanChosen() const { return RBtn1_2->isChecked(); }

void TfrmCheckList::Act1_F9Execute() {
  if (!source_.problem.empty()) {
    ShowMessage(this, source_.problem);
    return;
  }
  // The rows come from the grid, not from source_, whose table was moved there by FormShow. The
  // early returns below leave the service grids and the enabled actions as they were.
  benefit::Step1Result r = benefit::RunStep1(SGridEx_Org->Table(), source_.storeExists, Choice());
  switch (r.status) {
    case benefit::Step1Status::NoStore:
    case benefit::Step1Status::BadRow:
      ShowMessage(this, r.message);
      return;
    case benefit::Step1Status::BadPeriod:
      ShowMessage(this, r.message);
      CBox2_2_1->setFocus();
      return;
    case benefit::Step1Status::NothingInPeriod:
      // Nothing was aggregated: the sheets must not see a period kind.
      JudgePeriodKind = benefit::kPeriodNone;
      // The labels show the period that was tried, although the screen stays unaggregated and its
      // inputs stay open for another choice.
      SetPeriodLabels(r.period);
      ShowMessage(this, r.message);
      return;
    case benefit::Step1Status::Ok:
      break;
  }
  JudgePeriodKind = r.period.kind;
  SetPeriodLabels(r.period);
  // The tables are moved rather than copied, so r must not be asked for them afterwards; its
  // message is still used below.
  SGridEx[0]->SetTable(std::move(r.g11));
  SGridEx[1]->SetTable(std::move(r.g15));
  SGridEx[2]->SetTable(std::move(r.g17));
  SGridEx[3]->SetTable(std::move(r.other));
  ReportDateText = FormatShortDate(ReportDate());
  SetAggregated(true);
  tabHint_ = false;  // the hint follows the user's own tab changes only
  PageControl1->setCurrentIndex(1);
  tabHint_ = true;
  ShowMessage(this, r.message);
}

void TfrmCheckList::Act1_F8Execute() {
  if (!ConfirmYesCancel(this, "集計結果をクリアしますが、よろしいですか？\r 　　 クリア＜はい＞　中止＜ｷｬﾝｾﾙ＞"))
    return;
  SetAggregated(false);
  // Each grid gets a fresh table, so no rows of the old period remain under the notice that
  // SetAggregated has just shown.
  for (TStringGridEx* g : SGridEx) g->SetTable(benefit::NewUseGrid(true));
}

void TfrmCheckList::Act1_F3Execute() {
  // Only the grids for 11, 15 and 17 are checked for unregistered offices; rows in the fourth grid
  // do not hold up step 2.
  const std::array<const grid::GridTable*, 3> tables = {&SGridEx[0]->Table(), &SGridEx[1]->Table(),
                                                         &SGridEx[2]->Table()};
  // One such row is enough to stop here: the list is shown and step 2 does not run. The step-1
  // results stay, and F3 can be pressed again.
  if (!benefit::FindUnregisteredRows(tables).empty()) {
    TfrmCheckList_Check check(benefit::UnregisteredOfficeList(tables), this);
    check.exec();
    return;
  }
  ShowMessage(this, benefit::Step2Notice());
  // Step 2 runs on the grids themselves (no copies of a large period): it
  // writes their count flags and, while the step-2 screen is open, leaves
  // them in the order the per-month tables need; the sheets read them so.
  benefit::Step2Result result;
  // The calls are nested so that all three tables are open for change at the same time, as
  // RunStep2 needs them together. The fourth grid is only read. The references are meant for use
  // inside the callbacks, so nothing keeps them.
  SGridEx[0]->EditTable([&](grid::GridTable& g11) {
    SGridEx[1]->EditTable([&](grid::GridTable& g15) {
      SGridEx[2]->EditTable([&](grid::GridTable& g17) {
        result = benefit::RunStep2({&g11, &g15, &g17}, SGridEx[3]->Table());
      });
    });
  });
  {
    // The result is moved into the step-2 screen. The block ends that screen's life before the
    // grids below are put back in order, so it never sees them change.
    TfrmChecKList2 step2(std::move(result), this);
    step2.exec();
  }
  // Once step 2 is closed the rows return to their step-1 order, which the grids show and the F2
  // lists print. The fourth grid was not changed and needs no restoring.
  for (TStringGridEx* grid : {SGridEx[0], SGridEx[1], SGridEx[2]})
    grid->EditTable([](grid::GridTable& t) { benefit::RestoreStep1Order(t); });
}

bool TfrmCheckList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      QWidget* next = nullptr;
      // Enter goes through the period span from year to month, then to the report date, and from
      // there to the first combo of whichever panel is visible. CBox2_1 has no successor: Enter
      // there is swallowed and the focus stays.
      if (watched == CBox2_2_1) next = CBox2_2_2;
      else if (watched == CBox2_2_2) next = CBox2_2_3;
      else if (watched == CBox2_2_3) next = CBox2_2_4;
      else if (watched == CBox2_2_4) next = DateTimePicker1;
      else if (watched == DateTimePicker1) next = Panel2_1->isVisible() ? CBox2_1 : CBox2_2_1;
      if (next) next->setFocus();
      return true;  // Enter never closes the screen
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace morivo
