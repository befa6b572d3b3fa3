#include "app/screens/benefit/same_month_service_dialog.h"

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
#include "app/screens/shell/list_report.h"

namespace morivo {

TfrmDataRead_Check2* frmDataRead_Check2 = nullptr;

namespace {
constexpr int kHelpContext = 30;
}  // namespace

TfrmDataRead_Check2::TfrmDataRead_Check2(const benefit::CumulativeRows& rows, QWidget* owner)
    : QDialog(owner), rows_(rows) {
  frmDataRead_Check2 = this;
  SetUpScreen(this, "frmDataRead_Check2", "累積・給付管理票データのチェック（その２）", kHelpContext);

  Act1_Esc = MakeAction(this, "Act1_Esc", "終了Esc", QKeySequence(Qt::Key_Escape));
  Act1_F2 = MakeAction(this, "Act1_F2", "印刷F2", QKeySequence(Qt::Key_F2));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F2, &QAction::triggered, this, [this] {
    if (ListIsEmpty()) {
      ShowMessage(this, "データはありません。");
      return;
    }
    reports::ReportValues values = TodayReportValues();
    values.count = reports::ListCountText(SGridEx4->Table());
    PreviewListReport(this, reports::ReportKind::SameMonthService, values, SGridEx4->Table());
  });

  auto* root = new QVBoxLayout(this);
  Panel3 = MakeLabel(this, "Panel3",
                     "   提供月・利用者(保険者№+被保険者№)・サービス種類が同じデータを表示します。"
                     "(必ずしも重複という訳ではありません。)");
  SetBackground(Panel3, QColor(0x40, 0x80, 0x80));
  SetTextColor(Panel3, Qt::white);
  Panel3->setMinimumHeight(28);
  root->addWidget(Panel3);
  SGridEx4 = new TStringGridEx(this);
  SGridEx4->setObjectName(QStringLiteral("SGridEx4"));
  SGridEx4->SetRowSelect(true);
  root->addWidget(SGridEx4, 1);
  Panel4 = MakeLabel(SGridEx4, "Panel4", "データはありません。");
  Panel4->setAlignment(Qt::AlignCenter);
  Panel4->setFrameShape(QFrame::Panel);
  SetBackground(Panel4, QColor(0xF0, 0xF0, 0xF0));

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(MakeActionButton(this, "bbtnEsc", "終了Esc", Act1_Esc));
  bottom->addWidget(MakeActionButton(this, "bbtnF2", "印刷F2", Act1_F2));
  bottom->addStretch();
  bottom->addWidget(MakeLabel(this, "Label1", "※利用者<提供月<サービス種類順"));
  root->addLayout(bottom);

  StatusBar1 = new TStatusBar({{60, Qt::AlignHCenter}, {150, Qt::AlignLeft}, {0, Qt::AlignLeft}}, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->SetPanelText(0, "検査結果");
  StatusBar1->SetPanelText(2, "サービス提供事業所を変更して再請求した場合の把握等に利用してください。");
  root->addWidget(StatusBar1);
  resize(821, 568);
}

TfrmDataRead_Check2::~TfrmDataRead_Check2() {
  if (frmDataRead_Check2 == this) frmDataRead_Check2 = nullptr;
}

void TfrmDataRead_Check2::FormShow() {
  const std::vector<const benefit::TCumulativeBenefitRecord*> list = benefit::FindSameMonthServiceRows(rows_);
  SGridEx4->SetTable(benefit::SameMonthServiceTable(list));
  SGridEx4->SetColWidths({30, 65, 53, 149, 21, 139, 83, 167, 50});
  const std::string result = benefit::SameMonthResultText(list.size());
  StatusBar1->SetPanelText(1, result);
  Panel4->setVisible(list.empty());
  if (!list.empty()) ShowMessage(this, result);
}

bool TfrmDataRead_Check2::ListIsEmpty() const {
  return Panel4->isVisibleTo(const_cast<TfrmDataRead_Check2*>(this));
}

void TfrmDataRead_Check2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Panel4->setGeometry(20, 30, std::max(200, SGridEx4->width() - 40), 40);
}

void TfrmDataRead_Check2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Panel4->setGeometry(20, 30, std::max(200, SGridEx4->width() - 40), 40);
  if (!shown_ && !event->spontaneous()) {
    shown_ = true;
    FormShow();
  }
  if (noticeShown_ || !ListIsEmpty()) return;
  noticeShown_ = true;
  QPointer<TfrmDataRead_Check2> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible())
      ShowMessage(self, "提供月・(保険者№+被保険者№)・サービス種類が同じデータはありません。");
  });
}

}  // namespace morivo
