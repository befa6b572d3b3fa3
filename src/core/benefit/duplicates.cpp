/*
 * Finds cumulative rows that may be counted twice and lays the results out as grids with their
 * messages. Both checks find groups as runs of neighbouring rows: FindDuplicateRows relies on the
 * caller having ordered the rows, while FindSameMonthServiceRows sorts pointers of its own. The
 * results point into the caller's rows and the table builders read through them, so the rows must
 * stay alive and unmoved until the table is built.
 */
#include "core/benefit/duplicates.h"

#include <algorithm>

#include "core/grid/grid_sort.h"
#include "core/benefit/step1.h"

namespace morivo::benefit {
namespace {

// Defines a group for both checks, with the office as the only difference. Texts must match
// exactly, so "11" and "011" are different.
bool SameGroup(const TCumulativeBenefitRecord& a, const TCumulativeBenefitRecord& b, bool withOffice) {
  return a.serviceMonth == b.serviceMonth && a.personKey == b.personKey && a.serviceCode == b.serviceCode &&
         (!withOffice || a.officeNo == b.officeNo);
}

// Compares two rows by columns, main key first, as the grid sort compares.
bool LessBy(const TCumulativeBenefitRecord& a, const TCumulativeBenefitRecord& b,
            std::initializer_list<std::size_t> cols) {
  // The first column that differs decides. Rows equal in all the columns give false both ways,
  // which std::stable_sort needs to treat them as ties.
  for (std::size_t c : cols) {
    int r = grid::CompareTextNoCase(a.Column(c), b.Column(c));
    if (r != 0) return r < 0;
  }
  return false;
}

grid::GridTable ListTable(const Fields& captions, std::size_t count) {
  grid::GridTable g(static_cast<int>(captions.size()), 2);
  g.SetRow(0, captions);
  // An empty list keeps the blank second row from the constructor; otherwise the caption adds one,
  // so 3 entries make 4 rows.
  if (count > 0) g.SetRowCount(static_cast<int>(count) + 1);
  FixCaptionRow(g);
  g.SetFixedCols(1);
  for (grid::TGridColumn& c : g.GridColumns()) {
    c.canEdit = false;
    c.color = grid::clWindow;
  }
  g.Column(0).alignment = grid::Alignment::Right;
  return g;
}

}  // namespace

std::vector<TDuplicateRow> FindDuplicateRows(const CumulativeRows& rows) {
  std::vector<TDuplicateRow> list;
  const TCumulativeBenefitRecord* first = nullptr;
  for (const TCumulativeBenefitRecord& r : rows) {
    // Compares with the first row of the group, not the previous row: equal rows 000004, 000005
    // and 000006 give the entries (000004, row 000005) and (000004, row 000006). Equal rows with a
    // different one between them are not matched.
    if (first && SameGroup(*first, r, /*withOffice=*/true))
      list.push_back({first->serialNo, &r});
    else
      first = &r;
  }
  return list;
}

std::vector<const TCumulativeBenefitRecord*> FindSameMonthServiceRows(const CumulativeRows& rows) {
  // Rows in 提供月, person, service order (stable), so a group is a run.
  std::vector<const TCumulativeBenefitRecord*> sorted;
  sorted.reserve(rows.size());
  for (const TCumulativeBenefitRecord& r : rows) sorted.push_back(&r);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto* a, const auto* b) { return LessBy(*a, *b, {2, 3, 4}); });

  std::vector<const TCumulativeBenefitRecord*> list;
  for (std::size_t i = 0; i < sorted.size();) {
    // j stops one past the group, so j - i is its size. For keys A, A, B the first pass lists both
    // A rows; the second, at i = 2, finds a run of one and lists nothing.
    std::size_t j = i + 1;
    while (j < sorted.size() && SameGroup(*sorted[i], *sorted[j], /*withOffice=*/false)) ++j;
    if (j - i > 1) list.insert(list.end(), sorted.begin() + static_cast<std::ptrdiff_t>(i),
                               sorted.begin() + static_cast<std::ptrdiff_t>(j));
    i = j;
  }
  // Groups were found in month order but are shown by person first. Because this sort is stable
  // too, the members of a group stay in the order they had in rows.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto* a, const auto* b) { return LessBy(*a, *b, {3, 2, 4}); });
  return list;
}

grid::GridTable DuplicateListTable(const std::vector<TDuplicateRow>& list) {
  grid::GridTable g = ListTable({"№", "整理№", "重複№", "提供月", "保険者№+被保険者№ ", "サービス", "事業所番号",
                                 "重複データのファイル名", "介護度"},
                                list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TCumulativeBenefitRecord& r = *list[i].row;
    g.SetRow(static_cast<int>(i) + 1, {std::to_string(i + 1), list[i].firstSerial, r.serialNo, r.serviceMonth,
                                       r.personKey, r.serviceCode, r.officeNo, r.fileName, r.careLevel});
  }
  return g;
}

grid::GridTable SameMonthServiceTable(const std::vector<const TCumulativeBenefitRecord*>& list) {
  grid::GridTable g = ListTable(
      {"№", "整理№", "提供月", "保険者№+被保険者№ ", "＊", "サービス種類", "事業所番号", "読込ファイル名", "介護度"},
      list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TCumulativeBenefitRecord& r = *list[i];
    g.SetRow(static_cast<int>(i) + 1, {std::to_string(i + 1), r.serialNo, r.serviceMonth, r.personKey,
                                       r.serviceCode, r.serviceName, r.officeNo, r.fileName, r.careLevel});
  }
  return g;
}

std::string NoCumulativeDataMessage() { return "累積データはありません。"; }

std::string DuplicateOrderChangeMessage() {
  return "重複チェックをするために、表示順を利用者(保険者№+被保険者№)順にします。";
}

std::string DuplicateResultText(std::size_t count) {
  return std::to_string(count) +
         "件のデータに重複の可能性があります。確認してください。重複データを削除しないと、正しい処理ができません。";
}

std::string DuplicateFoundMessage(std::size_t count) {
  return std::to_string(count) + "件のデータに、重複の可能性があります。";
}

std::string NoDuplicateResultText() { return "累積データに、重複はないと思われます。"; }

std::string SameMonthResultText(std::size_t count) {
  return count == 0 ? std::string("データはありません。") : std::to_string(count) + "件のデータがあります。";
}

std::string SecondCheckIntroMessage() {
  return "提供月・利用者(保険者№+被保険者№)・サービス種類が同じデータをチェックします。\r" +
         std::string(68, '-') +
         "\r利用者が、同じ月に、同一サービスで複数事業所を利用しているデータを表示します。\r"
         "必ずしもデータが重複しているというものではありませんが、\r"
         "サービス提供事業所を変更して再請求した場合の把握等に利用してください。";
}

}  // namespace morivo::benefit
