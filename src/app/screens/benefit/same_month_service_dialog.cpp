/*
 * Lists the cumulative rows that share person, month and service type, whatever the office, and
 * reports how many there are. Unlike the first check, it searches for its rows itself when
 * FormShow runs, reading the caller's rows through a reference.
 */
#include "app/screens/benefit/same_month_service_dialog.h"

#include "app/platform/dialogs.h"

namespace morivo {

namespace {

// Status panel 1 gets no text here because FormShow writes the result there; panels 0 and 2 keep
// their fixed texts.
ListDialogForm SameMonthServiceForm() {
  return {
      .screen = {"frmDataRead_Check2", "累積・給付管理票データのチェック（その２）", 30, 821, 568},
      .title = {.name = "Panel3",
                .text = "   提供月・利用者(保険者№+被保険者№)・サービス種類が同じデータを表示します。"
                        "(必ずしも重複という訳ではありません。)",
                .background = QColor(0x40, 0x80, 0x80),
                .color = QColor(Qt::white)},
      .grid = {"SGridEx4", {30, 65, 53, 149, 21, 139, 83, 167, 50}},
      .notice = {"Panel4", "データはありません。",
                 "提供月・(保険者№+被保険者№)・サービス種類が同じデータはありません。"},
      .bottom = {{ListPart::Close, "bbtnEsc", "終了Esc"},
                 {ListPart::Print, "bbtnF2", "印刷F2"},
                 {ListPart::Stretch},
                 {ListPart::Note, "Label1", "※利用者<提供月<サービス種類順"}},
      .status = {{{60, Qt::AlignHCenter}, {210, Qt::AlignLeft}, {0, Qt::AlignLeft}},
                 {{0, "検査結果"}, {2, "サービス提供事業所を変更して再請求した場合の把握等に利用してください。"}}},
      .print = {reports::ReportKind::SameMonthService, true, "データはありません。"},
  };
}

}  // namespace

TfrmDataRead_Check2::TfrmDataRead_Check2(const benefit::CumulativeRows& rows, QWidget* owner)
    : TListDialog(SameMonthServiceForm(), owner),
      SGridEx4(Grid()),
      Panel3(TitleLabel()),
      Panel4(Notice()),
      StatusBar1(Status()),
      rows_(rows) {}

void TfrmDataRead_Check2::FormShow() {
  // The list holds pointers into rows_, so those rows must not move or change before the table is
  // built.
  const std::vector<const benefit::TCumulativeBenefitRecord*> list = benefit::FindSameMonthServiceRows(rows_);
  SetRows(benefit::SameMonthServiceTable(list), list.empty());
  const std::string result = benefit::SameMonthResultText(list.size());
  StatusBar1->SetPanelText(1, result);
  // A message appears only when rows were found; for an empty list the notice and the status bar
  // say enough.
  if (!list.empty()) ShowMessage(this, result);
}

}  // namespace morivo
