#include "app/screens/aggregation/unregistered_offices_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "app/screens/shell/list_report.h"

namespace morivo {

TfrmCheckList_Check* frmCheckList_Check = nullptr;

TfrmCheckList_Check::TfrmCheckList_Check(grid::GridTable list, QWidget* owner) : QDialog(owner) {
  frmCheckList_Check = this;
  SetUpScreen(this, "frmCheckList_Check", "確認", 0);
  Act1_Esc = MakeAction(this, "Act1_Esc", "閉じるEsc", QKeySequence(Qt::Key_Escape));
  Act1_F2 = MakeAction(this, "Act1_F2", "印刷F2", QKeySequence(Qt::Key_F2));
  connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  connect(Act1_F2, &QAction::triggered, this, [this] {
    const grid::GridTable& t = SGridEx_Check->Table();
    if (t.RowCount() < 2 || (t.RowCount() == 2 && t.Cells(1, 1).empty())) {
      ShowMessage(this, "データがありません。");
      return;
    }
    PreviewListReport(this, reports::ReportKind::Unregistered, TodayReportValues(), t);
  });

  auto* root = new QVBoxLayout(this);
  QLabel* title = MakeLabel(this, "Panel1", "開設法人が未登録のデータ");
  title->setAlignment(Qt::AlignCenter);
  SetBackground(title, QColor(255, 0, 128));
  SetTextColor(title, QColor(0xFF, 0xFF, 0xE0));
  title->setMinimumHeight(28);
  root->addWidget(title);

  SGridEx_Check = new TStringGridEx(this);
  SGridEx_Check->setObjectName(QStringLiteral("SGridEx_Check"));
  SGridEx_Check->SetRowSelect(true);
  list.Column(0).alignment = grid::Alignment::Right;
  SGridEx_Check->SetTable(std::move(list));
  SGridEx_Check->SetColWidths({35, 82, 20, 151, -1});
  root->addWidget(SGridEx_Check, 1);

  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setReadOnly(true);
  memo->setEnabled(false);
  memo->setPlainText(MessageLines({"上記の事業所の開設法人が登録されていません。", std::string(75, '-'),
                                   "開設法人単位で集計するためには、必ず開設法人を登録しな",
                                   "ければなりません。なお、減算対象外の介護サービス事業所につ",
                                   "いては、必須ではありません。",
                                   "＜メインメニュー＞＜サービス提供事業所情報の登録F5＞で、",
                                   "マスタを編集してください。"}));
  memo->setFixedHeight(130);
  root->addWidget(memo);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeActionButton(this, "BitBtn1", "閉じるEsc", Act1_Esc));
  buttons->addStretch();
  buttons->addWidget(MakeActionButton(this, "BitBtn2", "印刷F2", Act1_F2));
  root->addLayout(buttons);

  auto* status = new TStatusBar({{90, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  status->SetPanelText(0, "事業所番号順");
  status->SetPanelText(1, "訪問介護、通所介護、福祉用具貸与のみ");
  root->addWidget(status);
  resize(353, 477);
}

TfrmCheckList_Check::~TfrmCheckList_Check() {
  if (frmCheckList_Check == this) frmCheckList_Check = nullptr;
}

}  // namespace morivo
