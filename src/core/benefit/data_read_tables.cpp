/*
 * Turns the benefit data held in memory into display grids and decides whether the user may go on
 * to step 1. The row tables share one path: captions and a lambda that turns a record into fields
 * go to TableOf, which fills the grid and bars editing. SummaryTable builds its own grid, with
 * colour and alignment set by column. The stores come in as const references and are not changed
 * here.
 */
#include "core/benefit/data_read_tables.h"

#include "core/benefit/step1.h"

namespace morivo::benefit {
namespace {

using grid::GridTable;

constexpr grid::Color kCountTint = 0xCECEFF;  // RGB 206, 206, 255
constexpr grid::Color kMonthTint = 0xFFFFCA;  // RGB 255, 255, 202

GridTable WithCaptions(const Fields& captions) {
  GridTable g(static_cast<int>(captions.size()), 2);
  g.SetRow(0, captions);
  return g;
}

// Rows appended after the caption row; one blank row when there are none.
template <class Rows, class ToFields>
GridTable TableOf(const Fields& captions, const Rows& rows, ToFields toFields) {
  GridTable g = WithCaptions(captions);
  if (!rows.empty()) {
    // Cuts the grid back to the caption row, dropping the blank row it was created with. Without
    // this the first record would land below an empty line.
    g.SetRowCount(1);
    for (const auto& r : rows) g.AppendRow(toFields(r));
  }
  FixCaptionRow(g);
  g.SetFixedCols(1);
  for (grid::TGridColumn& c : g.GridColumns()) c.canEdit = false;
  return g;
}

std::string Dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

}  // namespace

GridTable HistoryTable(const HistoryRows& rows) {
  return TableOf(ReadHistoryCaptions(), rows, [](const TReadHistoryRecord& r) { return r.ToFields(); });
}

GridTable ReadTable(const TCurrentRead& read) {
  return TableOf(ReadRowCaptions(), read.rows, [](const TCumulativeBenefitRecord& r) { return r.ToFields(); });
}

GridTable CumulativeTable(const CumulativeRows& rows) {
  return TableOf(CumulativeCaptions(), rows, [](const TCumulativeBenefitRecord& r) { return r.ToFields(); });
}

GridTable OfficeTable(const OfficeRows& rows) {
  const Fields captions = {"事業所番号", "事業所名", "住所", "電話番号", "法人№", "開設法人名"};
  return TableOf(captions, rows, [](const store::TProviderOfficeRecord& r) { return r.ToFields(); });
}

GridTable SummaryTable(const TReadSummary& summary) {
  GridTable g(9, 2);
  g.SetRow(0, summary.CaptionRow());
  g.SetRow(1, summary.DataRow());
  for (int c = 0; c < g.ColCount(); ++c) {
    grid::TGridColumn& def = g.Column(c);
    def.canEdit = false;
    // Column 0 keeps the grid's default colour and alignment; the counts and months to its right
    // are tinted and right-aligned.
    if (c == 1 || c == 2) def.color = kCountTint;
    if (c >= 3) def.color = kMonthTint;
    if (c >= 1) def.alignment = grid::Alignment::Right;
  }
  return g;
}

TGateDecision GateToStep1(const TBenefitData& data) {
  TGateDecision d;
  // A pending read is tested before the empty store, so when both hold, the user is told to move
  // the read rather than to read files again.
  if (data.ReadLoadedFlag == "1") {
    d.status = GateStatus::ReadNotMoved;
    d.message =
        "今回の読込データが、累積・給付管理票データに移動されていません。\r"
        "データ移動後に行ってください。";
  } else if (CumulativeCountText(data.stores) == "0") {
    d.status = GateStatus::StoreEmpty;
    d.message =
        "累積・給付管理票データがありません。\r"
        "給付管理票データ(*.CSV)の読込・移動後に行ってください。";
  } else {
    d.status = GateStatus::Ask;
    d.message = "現在の累積データに基づいて、特定事業所集中減算チェックシートを作成します。\r" + Dashes(63) +
                "\r累積データの重複チェックはしていますね？\r"
                " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
  }
  return d;
}

std::string NoReadNotice() { return "現在、給付管理票データ(*.CSV)は、読み込まれていません。"; }

std::string DataReadHint() {
  return "＜ここでの作業の流れ＞給付管理票データの読込　→累積データへ移動　→累積データの重複チェック"
         "（必要に応じて、累積データの削除・個別追加, 印刷） ";
}

}  // namespace morivo::benefit
