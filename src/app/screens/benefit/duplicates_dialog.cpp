/*
 * Shows repeated cumulative rows in a list screen, filled from a list the caller has already
 * built. The form description goes to TListDialog first, and SetList then hands the rows to the
 * grid and writes the outcome to the status bar. A command button opens the second check on the
 * same cumulative rows.
 */
#include "app/screens/benefit/duplicates_dialog.h"

#include <QLabel>

#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "app/screens/benefit/same_month_service_dialog.h"

namespace morivo {

namespace {

constexpr const char* kSecondCheck = "念の為に、提供月・利用者・サービス種類が同じデータをチェックするF9";

// The command holds a reference to rows, not a copy, so the second check works on the caller's
// rows as they stand when it is opened.
ListDialogForm DuplicatesForm(const benefit::CumulativeRows& rows) {
  return {
      .screen = {"frmDataRead_Check", "重複の可能性のある累積・給付管理票データ", 30, 821, 568},
      .title = {.name = "Panel3",
                .text = "        提供月・利用者(保険者№+被保険者№)・サービス種類・サービス提供事業所が同じデータを表示します。",
                .background = QColor(0xFF, 0x80, 0x40)},
      .grid = {"SGridEx4", {30, 64, 65, 54, 157, 51, 79, 202, 55}},
      .notice = {"Panel4", "重複データはありません。",
                 "提供月・利用者(保険者№+被保険者№)・サービス種類・事業所が重複しているデータはありません。"},
      .bottom = {{ListPart::Close, "bbtnEsc", "終了Esc"},
                 {ListPart::Print, "bbtnF2", "印刷F2"},
                 {ListPart::Result, "Panel2"},
                 {ListPart::Command, "BitBtn1", kSecondCheck}},
      .status = {{{60, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, {{0, "検査結果"}}},
      .print = {reports::ReportKind::Duplicates, true, "重複している累積・給付管理票データはありません。"},
      .command =
          [&rows](QWidget* owner) {
            ShowMessage(owner, benefit::SecondCheckIntroMessage());
            TfrmDataRead_Check2 second(rows, owner);
            second.exec();
          },
  };
}

}  // namespace

TfrmDataRead_Check::TfrmDataRead_Check(const benefit::CumulativeRows& rows, QWidget* owner)
    : TListDialog(DuplicatesForm(rows), owner),
      SGridEx4(Grid()),
      Panel2(ResultLabel()),
      Panel3(TitleLabel()),
      Panel4(Notice()),
      StatusBar1(Status()) {
  // Starts in the empty state, so grid, notice and result text agree before the first real list
  // arrives.
  SetList({});
}

void TfrmDataRead_Check::SetList(const std::vector<benefit::TDuplicateRow>& list) {
  const bool empty = list.empty();
  SetRows(benefit::DuplicateListTable(list), empty);
  const std::string result = empty ? benefit::NoDuplicateResultText() : benefit::DuplicateResultText(list.size());
  StatusBar1->SetPanelText(1, result);
  // Panel2 carries the result for an empty list only; otherwise it is blanked, which also removes
  // the text of an earlier call.
  Panel2->setText(empty ? ToQString(result) : QString());
}

}  // namespace morivo
