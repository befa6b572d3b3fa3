/*
 * Offers the print choices of the benefit-data screen as six buttons built from one table, where a
 * member function pointer says what a click does. The handlers for the read history, the current
 * read and the cumulative rows first check that there is something to print, and show a message if
 * not. Otherwise they pass the screen's live grid table to PreviewListReport, so the report
 * follows what the screen holds at the click. The two duplicate entries lead to a message instead.
 */
#include "app/screens/benefit/benefit_data_print_menu.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/help.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/shell/list_report.h"

namespace morivo {

TfrmDataRead_Pr::TfrmDataRead_Pr(TfrmDataRead& screen, QWidget* owner) : QDialog(owner), screen_(screen) {
  SetUpScreen(this, "frmDataRead_Pr", "給付管理票データの印刷", 36);
  auto* root = new QVBoxLayout(this);
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    // A null pointer marks the closing button, which the loop connects to reject. BitBtn4 and
    // BitBtn6 share one handler.
    void (TfrmDataRead_Pr::*click)();
  } buttons[] = {{&BitBtn1, "BitBtn1", "給付管理票データの読込履歴", &TfrmDataRead_Pr::BitBtn1Click},
                 {&BitBtn2, "BitBtn2", "今回読込・給付管理票データ", &TfrmDataRead_Pr::BitBtn2Click},
                 {&BitBtn3, "BitBtn3", "累積・給付管理票データ", &TfrmDataRead_Pr::BitBtn3Click},
                 {&BitBtn4, "BitBtn4", "重複の可能性のある累積・給付管理票データ", &TfrmDataRead_Pr::BitBtn4Click},
                 {&BitBtn6, "BitBtn6", "提供日・利用者・サービス種類が同じデータ", &TfrmDataRead_Pr::BitBtn4Click},
                 {&BitBtn5, "BitBtn5", "閉じる", nullptr}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(ToQString(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setFixedWidth(300);
    root->addWidget(button, 0, Qt::AlignHCenter);
    *b.button = button;
    if (b.click)
      connect(button, &QPushButton::clicked, this, b.click);
    else
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
  }
  setFixedSize(357, 317);
}

TfrmDataRead_Pr::~TfrmDataRead_Pr() = default;

void TfrmDataRead_Pr::BitBtn1Click() {
  const grid::GridTable& history = screen_.SGridEx1->Table();
  // A history without files may still have a blank row under the header: 2 rows with an empty cell
  // (1, 1) count as empty, 2 rows with text there as one file. The cell is not read when row 1
  // does not exist.
  if (history.RowCount() < 2 || (history.RowCount() == 2 && history.Cells(1, 1).empty())) {
    ShowMessage(this, "読込履歴はありません。");
    return;
  }
  PreviewListReport(this, reports::ReportKind::ReadHistory, TodayReportValues(), history);
}

void TfrmDataRead_Pr::BitBtn2Click() {
  if (screen_.ReadLoadedFlag() != "1") {
    ShowMessage(this, "読込中のデータはありません。");
    return;
  }
  reports::ReportValues values = TodayReportValues();
  // A pointer to the screen's own summary table, not a copy: the grid must keep that table while
  // values is in use.
  values.summary = &screen_.SGridEx2_T->Table();
  PreviewListReport(this, reports::ReportKind::CurrentRead, values, screen_.SGridEx2->Table());
}

void TfrmDataRead_Pr::BitBtn3Click() {
  // The count is taken from the label as text, so this test relies on the screen writing an empty
  // store as exactly "0".
  const std::string count = FromQString(screen_.Label_Count->text()).value_or(std::string());
  if (count == "0") {
    ShowMessage(this, "蓄積データはありません。");
    return;
  }
  reports::ReportValues values = TodayReportValues();
  values.count = count;
  // The order named on the report is the box's current entry; the rows come from the grid as it is
  // sorted now.
  values.order = FromQString(screen_.CBox3->currentText()).value_or(std::string());
  PreviewListReport(this, reports::ReportKind::Cumulative, values, screen_.SGridEx3->Table());
}

void TfrmDataRead_Pr::BitBtn4Click() {
  ShowMessage(this, "蓄積・給付管理票データの頁で、重複チェックをして印刷してください。");
}

}  // namespace morivo
