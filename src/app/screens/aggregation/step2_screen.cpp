/*
 * Shows a finished step-2 result on four tab pages and opens the two print dialogs that work from
 * it. The constructor takes over the result, builds the pages from copies of its tables and ends
 * with FormShow, which derives the hidden print grids and the tie notices. F2 opens the menu for
 * the base materials, which reads this screen's grids and labels; F3 opens the check sheet dialog,
 * which also needs the step-1 screen. Both get references to this screen, so it has to stay alive
 * while they run.
 */
#include "app/screens/aggregation/step2_screen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_print_menu.h"
#include "app/screens/sheets/check_sheet_print_dialog.h"

namespace morivo {

namespace {

constexpr int kHelpContext = 44;
const QColor kBlue(0, 0, 0xFF), kRed(0xFF, 0, 0), kLightYellow(255, 255, 202);
const char* kServiceTitles[3] = {"11.訪問介護", "15.通所介護", "17.福祉用具貸与"};

// Counts and shares right-aligned on light yellow.
void MarkNumberColumns(grid::GridTable& t, std::initializer_list<int> cols) {
  // Columns count from 0 and one past the end is skipped: in a table of 5 columns, 4 is marked and
  // 5 is passed over.
  for (int c : cols) {
    if (c >= t.ColCount()) continue;
    t.Column(c).alignment = grid::Alignment::Right;
    t.Column(c).color = 0xFFFFCA;
  }
}

}  // namespace

// The result is moved into result_ first, and everything below reads it from there, as the
// parameter is empty-handed after the move. The public widget pointers have no value until their
// page is built, so code that uses them must come after it.
TfrmChecKList2::TfrmChecKList2(benefit::Step2Result result, QWidget* owner)
    : QDialog(owner), result_(std::move(result)) {
  SetUpScreen(this, "frmChecKList2", "特定事業所集中減算チェックシート作成：　第２段階（開設法人別集計）", kHelpContext);

  Act1_Esc = MakeAction(this, "Act1_Esc", "閉じるEsc", QKeySequence(Qt::Key_Escape));
  Act1_F2 = MakeAction(this, "Act1_F2", "基礎資料の印刷F2", QKeySequence(Qt::Key_F2));
  Act1_F3 = MakeAction(this, "Act1_F3", "特定事業所集中減算チェックシートの印刷F3",
                       QKeySequence(Qt::Key_F3));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F3, &QAction::triggered, this, &TfrmChecKList2::Act1_F3Execute);
  connect(Act1_F2, &QAction::triggered, this, [this] {
    // The menu refers back to this screen. Since exec returns before menu leaves its scope, the
    // reference holds for the menu's whole life.
    TfrmCheckList2_Pr menu(*this, this);
    menu.exec();
  });

  auto* root = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  root->addWidget(PageControl1, 1);

  // The table comes in by value, so alignment and colour go onto a copy and result_, from which
  // the print grids are built, stays unmarked. The marking has to come before the move into the
  // grid.
  auto makeGrid = [](QWidget* parent, const std::string& name, grid::GridTable table,
                     std::initializer_list<int> numberCols, std::initializer_list<int> widths) {
    auto* g = new TStringGridEx(parent);
    g->setObjectName(ToQString(name));
    g->SetRowSelect(true);
    MarkNumberColumns(table, numberCols);
    g->SetTable(std::move(table));
    g->SetColWidths(widths);
    return g;
  };
  // Lays a blue title bar for service s on a page. With a non-null right it also puts an empty
  // label at the bar's right end and hands it back; the monthly page passes nullptr and gets the
  // title alone.
  auto band = [](QWidget* page, QVBoxLayout* v, int s, QLabel** right) {
    auto* bar = MakePanel(page, "");
    SetBackground(bar, kBlue);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);
    QLabel* title = MakeLabel(bar, "", std::string("　　　　") + kServiceTitles[s]);
    SetTextColor(title, Qt::white);
    h->addWidget(title);
    h->addStretch();
    if (right) h->addWidget(*right = new QLabel(bar));
    v->addWidget(bar);
  };

  static const char* tNames[3] = {"SGridEx_T11", "SGridEx_T15", "SGridEx_T17"};
  static const char* sNames[3] = {"SGridEx_S11", "SGridEx_S15", "SGridEx_S17"};
  static const char* mNames[3] = {"SGridEx_M11", "SGridEx_M15", "SGridEx_M17"};
  static const char* kazuNames[3] = {"Label_Kazu_T11", "Label_Kazu_T15", "Label_Kazu_T17"};
  static const char* tieNames[3] = {"Label_T11", "Label_T15", "Label_T17"};

  auto* tab1 = new QWidget;
  tab1->setObjectName(QStringLiteral("TabS1"));
  PageControl1->addTab(tab1, ToQString("サービス提供事業所（法人）別紹介率"));
  auto* v1 = new QVBoxLayout(tab1);
  for (int s = 0; s < 3; ++s) {
    QLabel* right = nullptr;
    // The label handed back serves here as a way to reach its bar: the caption and the plan count
    // are appended to that bar's layout, and the label itself is hidden.
    band(tab1, v1, s, &right);
    auto* caption = MakeLabel(right->parentWidget(), "", "ケアプラン数（利用者延数)：");
    SetTextColor(caption, Qt::white);
    right->parentWidget()->layout()->addWidget(caption);
    // The print menu reads this text back as the report's denominator, so a change to how the
    // count is written here also reaches the printed list.
    Label_Kazu_T[s] = MakeLabel(right->parentWidget(), kazuNames[s], result_.plans[s]);
    Label_Kazu_T[s]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_Kazu_T[s]->setMinimumWidth(60);
    SetBackground(Label_Kazu_T[s], Qt::white);
    SetTextColor(Label_Kazu_T[s], kRed);
    right->parentWidget()->layout()->addWidget(Label_Kazu_T[s]);
    right->hide();
    SGridEx_T[s] = makeGrid(tab1, tNames[s], result_.t[s], {5, 6}, {35, 18, 117, 64, 407, 62, 68, -1, -1, -1});
    v1->addWidget(SGridEx_T[s], 1);
  }

  // Page positions follow the addTab calls, not the names: TabS3 is the second page and TabS2 the
  // third.
  auto* tab3 = new QWidget;
  tab3->setObjectName(QStringLiteral("TabS3"));
  PageControl1->addTab(tab3, ToQString("紹介率トップ事業所（法人）の月別紹介数"));
  auto* v3 = new QVBoxLayout(tab3);
  for (int s = 0; s < 3; ++s) {
    QLabel* tie = nullptr;
    band(tab3, v3, s, &tie);
    tie->setObjectName(QString::fromLatin1(tieNames[s]));
    SetTextColor(tie, kRed);
    SetBackground(tie, Qt::white);
    // Still without text; FormShow fills in the tie notices once the three labels exist.
    Label_T[s] = tie;
    SGridEx_S[s] = makeGrid(tab3, sNames[s], result_.s[s], {4}, {35, 73, 64, 486, 115});
    v3->addWidget(SGridEx_S[s], 1);
  }

  auto* tab2 = new QWidget;
  tab2->setObjectName(QStringLiteral("TabS2"));
  PageControl1->addTab(tab2, ToQString("月別ケアプラン・紹介総数"));
  auto* v2 = new QVBoxLayout(tab2);
  for (int s = 0; s < 3; ++s) {
    band(tab2, v2, s, nullptr);
    SGridEx_M[s] = makeGrid(tab2, mNames[s], result_.m[s], {2, 3}, {35, 73, 225, 297});
    v2->addWidget(SGridEx_M[s], 1);
  }

  auto* tab4 = new QWidget;
  tab4->setObjectName(QStringLiteral("TabS4"));
  PageControl1->addTab(tab4, ToQString("全サービス"));
  auto* v4 = new QVBoxLayout(tab4);
  // No print grid is prepared for this table: the print menu prints it straight from this grid.
  SGridEx_All = makeGrid(tab4, "SGridEx_All", result_.all, {2, 3}, {35, 73, 225, 297});
  v4->addWidget(SGridEx_All);

  for (const char* note : {"※埼玉県では、紹介率の合計が100％になるように調整されます。",
                           "※ここでは調整しておりませんが、特定事業所集中減算チェックシートの印刷時に反映させます。"}) {
    QLabel* l = MakeLabel(this, "", note);
    SetTextColor(l, kRed);
    root->addWidget(l);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeActionButton(this, "BitBtn1", "閉じるEsc", Act1_Esc));
  buttons->addStretch();
  buttons->addWidget(MakeActionButton(this, "BitBtn2", "基礎資料の印刷F2", Act1_F2));
  buttons->addWidget(MakeActionButton(this, "BitBtn3", "特定事業所集中減算チェックシートの印刷F3", Act1_F3));
  root->addLayout(buttons);
  // No text ever shows here: one line.
  auto* status = new TStatusBar({{0, Qt::AlignLeft}}, this, 1);
  status->setObjectName(QStringLiteral("StatusBar1"));
  root->addWidget(status);
  resize(845, 581);
  FormShow();
}

TfrmChecKList2::~TfrmChecKList2() = default;

// Runs once, at the end of the constructor, because it needs the pages and the tie labels. The
// print grids are computed here from result_ and do not follow later changes to the visible grids.
void TfrmChecKList2::FormShow() {
  PageControl1->setCurrentIndex(0);
  t00_ = benefit::BuildRankingPrintGrid(result_);
  m00_ = benefit::BuildMonthlyPrintGrid(result_);
  s00_ = benefit::BuildTopMonthPrintGrid(result_);
  for (int s = 0; s < 3; ++s) Label_T[s]->setText(ToQString(benefit::TieNotice(result_.t[s])));
}

// A span as the period is refused with a message, as the check sheet is made for the statutory
// reporting period. With no step-1 screen nothing opens, since the print dialog takes both
// screens.
void TfrmChecKList2::Act1_F3Execute() {
  if (frmCheckList && frmCheckList->SpanChosen()) {
    ShowMessage(this, "特定事業所集中減算チェックシートは、判定期間を法定報告期間とした場合に表示・印刷できます。");
    return;
  }
  if (frmCheckList) OpenCheckSheetPrintDialog(*frmCheckList, *this, this);
}

}  // namespace morivo
