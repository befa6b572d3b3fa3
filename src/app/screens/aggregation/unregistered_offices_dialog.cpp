/*
 * Describes a list dialog as plain data and hands it to TListDialog, which takes the rows together
 * with a flag that says whether the list is empty.
 */
#include "app/screens/aggregation/unregistered_offices_dialog.h"

namespace morivo {

namespace {

// Designated initialisers must keep the order in which ListDialogForm declares its members. In the
// memo, two neighbouring literals without a comma between them join into one entry, so the list
// has four entries, not five.
ListDialogForm UnregisteredOfficesForm() {
  return {
      .screen = {"frmCheckList_Check", "確認", 0, 353, 477},
      .title = {"Panel1", "開設法人が未登録のデータ", QColor(255, 0, 128), QColor(0xFF, 0xFF, 0xE0), true},
      .grid = {"SGridEx_Check", {35, 82, 20, 151, -1}},
      .memo = {"Memo1",
               {"上記の事業所の開設法人が登録されていません。", "-",
                "開設法人単位で集計するためには、必ず開設法人を登録しなければなりません。"
                "なお、減算対象外の介護サービス事業所については、必須ではありません。",
                "＜メインメニュー＞＜サービス提供事業所情報の登録F5＞で、マスタを編集してください。"}},
      .bottom = {{ListPart::Close, "BitBtn1", "閉じるEsc"}, {ListPart::Stretch}, {ListPart::Print, "BitBtn2", "印刷F2"}},
      .status = {{{90, Qt::AlignHCenter}, {0, Qt::AlignLeft}}, {{0, "事業所番号順"}, {1, "訪問介護、通所介護、福祉用具貸与のみ"}}},
      .print = {.report = reports::ReportKind::Unregistered, .nothingToPrint = "データがありません。"},
  };
}

}  // namespace

// The base class is built before the member, so Grid() can already be called for SGridEx_Check.
TfrmCheckList_Check::TfrmCheckList_Check(grid::GridTable list, QWidget* owner)
    : TListDialog(UnregisteredOfficesForm(), owner), SGridEx_Check(Grid()) {
  // A list of one blank row is what the builder gives for no office.
  const bool empty = list.RowCount() < 2 || (list.RowCount() == 2 && list.Cells(1, 1).empty());
  // The alignment, like the test for emptiness, has to come before the move, which gives the table
  // away.
  list.Column(0).alignment = grid::Alignment::Right;
  SetRows(std::move(list), empty);
}

}  // namespace morivo
