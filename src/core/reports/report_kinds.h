#pragma once
// The program's list reports: the masters, the benefit data, the aggregation
// and the offices without a registered corporation. Each kind is a page
// layout over the grid of the screen that prints it.
#include <array>
#include <string>

#include "core/grid/grid_table.h"
#include "core/reports/report_layout.h"
#include "core/text/era.h"

namespace morivo::reports {

enum class ReportKind {
  Corporations,      // サービス開設法人一覧
  ProviderOffices,   // サービス提供事業所一覧
  ReadHistory,       // 給付管理データの読込履歴
  CurrentRead,       // 今回の読込・給付管理票データの明細
  Cumulative,        // 累積・給付管理票データの明細
  Duplicates,        // 重複している累積・給付管理票データの明細
  SameMonthService,  // 提供月・利用者・サービス種類が同じデータ
  ServiceDetail,     // 介護サービス別明細
  Shares,            // サービス提供事業者（開設法人単位）別紹介率
  MonthlyTotals,     // 月別ケアプラン・紹介総数
  TopMonthly,        // 紹介率トップ事業所（開設法人単位）への月別紹介数
  MonthlyTotalsAll,  // 月別ケアプラン・紹介総数(全介護サービス)
  Unregistered,      // 開設法人が登録されていないサービス提供事業所リスト
};

// What a report's header prints besides its own captions; each kind reads
// the values it has a place for.
struct ReportValues {
  std::string date;  // "yyyy/mm/dd"
  std::string officeNo = "0000000000";
  std::string officeName = "登録なし";
  std::string order;        // order label: master lists, cumulative rows
  std::string count;        // データ数: cumulative rows, duplicate lists
  std::string period;       // 集計期間: aggregation lists
  std::string serviceCode;  // per-service list: "11", "15", "17" or "99"
  std::array<std::string, 3> denominators;  // shares: plans of 11, 15 and 17
  const grid::GridTable* summary = nullptr;  // current read: captions in row 0, values in row 1
};

// The date and the own office of InfoA.CSV in the data folder (its last
// line; the fallbacks when the file is missing).
ReportValues OwnOfficeValues(const Date& date);

// The number of list rows as a header prints it: "0" for a list that is its
// single blank row.
std::string ListCountText(const grid::GridTable& list);

// "11.訪問介護" and so on; empty for an unknown code.
std::string ServiceHeading(const std::string& code);

ReportLayout MakeLayout(ReportKind kind, const ReportValues& values);

// Writes the report and shows it in the preview (see RunReport).
store::IoResult PrintReport(ReportKind kind, const ReportValues& values,
                            const grid::GridTable& rows,
                            const std::function<void()>& laidOut = {});

}  // namespace morivo::reports
