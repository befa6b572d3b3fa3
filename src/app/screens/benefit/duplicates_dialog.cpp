#include "app/screens/benefit/duplicates_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/help.h"
#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/dialogs.h"
#include "app/platform/no_maximize.h"
#include "app/platform/qtext.h"
#include "app/screens/benefit/same_month_service_dialog.h"
#include "app/screens/shell/list_report.h"

namespace morivo {

TfrmDataRead_Check* frmDataRead_Check = nullptr;

namespace {
constexpr int kHelpContext = 30;
}  // namespace

TfrmDataRead_Check::TfrmDataRead_Check(const benefit::CumulativeRows& rows, QWidget* owner)
    : QDialog(owner), rows_(rows) {
  frmDataRead_Check = this;
  SetUpScreen(this, "frmDataRead_Check", "重複の可能性のある累積・給付管理票データ", kHelpContext);

  Act1_Esc = MakeAction(this, "Act1_Esc", "終了Esc", QKeySequence(Qt::Key_Escape));
  Act1_F2 = MakeAction(this, "Act1_F2", "印刷F2", QKeySequence(Qt::Key_F2));
  Act1_F9 = MakeAction(this, "Act1_F9", "念の為に、提供月・利用者・サービス種類が同じデータをチェックするF9",
                       QKeySequence(Qt::Key_F9));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F9, &QAction::triggered, this, &TfrmDataRead_Check::Act1_F9Execute);
  connect(Act1_F2, &QAction::triggered, this, [this] {
    if (ListIsEmpty()) {
      ShowMessage(this, "重複している累積・給付管理票データはありません。");
      return;
    }
    reports::ReportValues values = TodayReportValues();
    values.count = reports::ListCountText(SGridEx4->Table());
    PreviewListReport(this, reports::ReportKind::Duplicates, values, SGridEx4->Table());
  });

  auto* root = new QVBoxLayout(this);
  Panel3 = MakeLabel(this, "Panel3",
                     "        提供月・利用者(保険者№+被保険者№)・サービス種類・サービス提供事業所が同じデータを表示します。");
  SetBackground(Panel3, QColor(0xFF, 0x80, 0x40));
  Panel3->setMinimumHeight(28);
  root->addWidget(Panel3);
  SGridEx4 = new TStringGridEx(this);
  SGridEx4->setObjectName(QStringLiteral("SGridEx4"));
  SGridEx4->SetRowSelect(true);
  root->addWidget(SGridEx4, 1);
  Panel4 = MakeLabel(SGridEx4, "Panel4", "重複データはありません。");
  Panel4->setAlignment(Qt::AlignCenter);
  Panel4->setFrameShape(QFrame::Panel);
  SetBackground(Panel4, QColor(0xF0, 0xF0, 0xF0));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(MakeActionButton(this, "bbtnEsc", "終了Esc", Act1_Esc));
  bottom->addWidget(MakeActionButton(this, "bbtnF2", "印刷F2", Act1_F2));
  Panel2 = MakeLabel(this, "Panel2", "");
  bottom->addWidget(Panel2, 1);
  bottom->addWidget(MakeActionButton(
      this, "BitBtn1", "念の為に、提供月・利用者・サービス種類が同じデータをチェックするF9", Act1_F9));
  root->addLayout(bottom);

  StatusBar1 = new TStatusBar({{60, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->SetPanelText(0, "検査結果");
  root->addWidget(StatusBar1);

  SetList({});
  resize(821, 568);
}

TfrmDataRead_Check::~TfrmDataRead_Check() {
  if (frmDataRead_Check == this) frmDataRead_Check = nullptr;
}

void TfrmDataRead_Check::SetList(const std::vector<benefit::TDuplicateRow>& list) {
  SGridEx4->SetTable(benefit::DuplicateListTable(list));
  SGridEx4->SetColWidths({30, 64, 65, 54, 157, 51, 79, 202, 55});
  const bool empty = list.empty();
  Panel4->setVisible(empty);
  const std::string result = empty ? benefit::NoDuplicateResultText() : benefit::DuplicateResultText(list.size());
  StatusBar1->SetPanelText(1, result);
  Panel2->setText(empty ? ToQString(result) : QString());
}

bool TfrmDataRead_Check::ListIsEmpty() const { return Panel4->isVisibleTo(const_cast<TfrmDataRead_Check*>(this)); }

void TfrmDataRead_Check::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Panel4->setGeometry(20, 30, std::max(200, SGridEx4->width() - 40), 40);
}

void TfrmDataRead_Check::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Panel4->setGeometry(20, 30, std::max(200, SGridEx4->width() - 40), 40);
  if (noticeShown_ || !ListIsEmpty()) return;
  noticeShown_ = true;
  // Once the screen is up, as the notice of an activated screen.
  QPointer<TfrmDataRead_Check> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible())
      ShowMessage(self, "提供月・利用者(保険者№+被保険者№)・サービス種類・事業所が重複しているデータはありません。");
  });
}

void TfrmDataRead_Check::Act1_F9Execute() {
  ShowMessage(this, benefit::SecondCheckIntroMessage());
  TfrmDataRead_Check2 second(rows_, this);
  second.exec();
}

}  // namespace morivo
