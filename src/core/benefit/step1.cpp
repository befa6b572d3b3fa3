#include "core/benefit/step1.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "core/grid/comma_rows.h"
#include "core/grid/grid_sort.h"
#include "core/store/files.h"
#include "core/store/masters.h"
#include "core/text/side_by_side.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace {

using grid::GridTable;

void SetCaptions(GridTable& g, const std::vector<std::string>& captions) {
  for (std::size_t c = 0; c < captions.size() && static_cast<int>(c) < g.ColCount(); ++c)
    g.SetCells(static_cast<int>(c), 0, captions[c]);
}

// A store file as a grid: captions, then one row per non-blank line; at least
// minCols columns, more when a line is wider. A missing or empty file leaves
// one blank data row. A store that is there but cannot be read (a pipe or a
// device in its place) names itself in problem, unless another store did.
GridTable LoadStoreGrid(const std::filesystem::path& path, int minCols,
                        const std::vector<std::string>& captions, bool* exists, std::string& problem) {
  const std::optional<LargeBytes> text = store::ReadLargeFile(path);
  if (exists) *exists = text.has_value();
  std::error_code ec;
  const bool there = std::filesystem::status(path, ec).type() != std::filesystem::file_type::not_found;
  if (!text && there && problem.empty())
    problem = store::UnreadableStoreMessage(path) + "\r集計はできません。";
  GridTable g(minCols, 2);
  SetCaptions(g, captions);
  if (!text) return g;
  g.SetRowCount(1);
  grid::AppendCommaRows(g, std::string_view(text->data(), text->size()));
  if (g.RowCount() == 1) {  // no record at all: the caption row and a blank row
    g.SetRowCount(2);
    g.SetFixedRows(1);
    return g;
  }
  FixCaptionRow(g);
  g.SetFixedCols(1);
  return g;
}

// A 提供月 as a number (blanks around it allowed); nothing when it is none.
std::optional<long long> MonthNumber(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  const long long v = ToIntDef(text, -1);
  if (v < 0) return std::nullopt;
  return v;
}

const std::vector<std::string> kUseCaptions = {
    "№", "提供月", "保険者№+被保険者№ ", "＊", "サービス種類", "法人№", "法人名",
    "事業所番号", "事業所名", "介護度", ""};

}  // namespace

void FixCaptionRow(GridTable& g) {
  if (g.RowCount() < 2) g.SetRowCount(2);
  g.SetFixedRows(1);
}

bool CareLevelCounts(const std::string& level) { return level == "11" || level >= "21"; }

Step1Source LoadStep1Source() {
  Step1Source s;
  s.org = LoadStoreGrid(store::DataPath(store::kCumulativeFile), kOrgColCount,
                        {"№ 　", "請求月", "提供月 ", "保険者№+被保険者№ ", "＊", "サービス種類",
                         "事業所番号", "事業所名", "読込ファイル名", "介護度", "法人№", "法人名"},
                        &s.storeExists, s.problem);
  s.countLabel = s.org.IsEmptyTable() ? "0" : std::to_string(s.org.DataRowCount());
  grid::SortGridByColChain(s.org, {kOrgOfficeNo, kOrgServiceMonth, kOrgServiceCode});
  const grid::CellId c11 = s.org.Intern("11"), c15 = s.org.Intern("15"), c17 = s.org.Intern("17");
  for (int r = 1; r < s.org.RowCount(); ++r) {
    const grid::CellId code = s.org.IdAt(kOrgServiceCode, r);
    if (code == c11) ++s.count11;
    if (code == c15) ++s.count15;
    if (code == c17) ++s.count17;
  }
  s.master = LoadStoreGrid(store::DataPath(store::kProviderOfficeFile), 6,
                           {"事業所番号", "事業所名", "住所", "電話番号", "法人№", "開設法人名"}, nullptr, s.problem);
  JoinMaster(s.org, s.master);
  return s;
}

void JoinMaster(GridTable& org, const GridTable& master) {
  // The last master row of a number wins; an index keeps this linear, and
  // the store's rows of one office mostly stand together, so the master's
  // texts are looked up once a run of rows.
  std::unordered_map<std::string, int> last;
  for (int r = 1; r < master.RowCount(); ++r) last[master.Cells(0, r)] = r;
  grid::CellId name = 0, companyNo = 0, companyName = 0;
  for (int r = 1; r < org.RowCount(); ++r) {
    const grid::CellId office = org.IdAt(kOrgOfficeNo, r);
    if (r == 1 || office != org.IdAt(kOrgOfficeNo, r - 1)) {
      auto it = last.find(org.TextOf(office));
      const int m = it == last.end() ? -1 : it->second;
      name = m < 0 ? 0 : org.Intern(master.Cells(1, m));
      companyNo = m < 0 ? 0 : org.Intern(master.Cells(4, m));
      companyName = m < 0 ? 0 : org.Intern(master.Cells(5, m));
    }
    org.SetId(kOrgOfficeName, r, name);
    org.SetId(kOrgCompanyNo, r, companyNo);
    org.SetId(kOrgCompanyName, r, companyName);
  }
}

PeriodDefaults DefaultPeriod(const Date& today) {
  PeriodDefaults d;
  const int y = today.year, m = today.month;
  d.secondHalf = m < 4 || m > 9;
  if (y >= 2006) {
    int first = y >= 2010 ? y - 4 : 2006;
    for (int v = first; v <= y; ++v) d.years.push_back(std::to_string(v));
    const int last = static_cast<int>(d.years.size()) - 1;
    d.fiscalYearIndex = (y >= 2009 && m <= 3) ? last - 1 : last;
    d.spanToYearIndex = d.spanFromYearIndex = last;
    if (m == 1) {
      d.spanToYearIndex = d.spanFromYearIndex = std::max(last - 1, 0);
    } else if (m <= 6) {
      d.spanFromYearIndex = std::max(last - 1, 0);
    }
  }
  auto two = [](int v) { return PadLeftZero(std::to_string(v), 2); };
  d.spanToMonth = two(m == 1 ? 12 : m - 1);
  d.spanFromMonth = two(m - 6 >= 1 ? m - 6 : m + 6);
  return d;
}

std::string FiscalYearLabel(const std::string& fiscalYear) {
  long long y = ToIntDef(fiscalYear, 0);
  if (y < 1900 || y > 9999) return {};
  return EraFiscalYearText(static_cast<int>(y));
}

GridTable NewUseGrid(bool withFlag) {
  GridTable g(withFlag ? kUseColCount : kUseColCount - 1, 2);
  SetCaptions(g, kUseCaptions);
  g.SetFixedCols(1);
  return g;
}

std::string Step1DoneMessage() {
  return "特定事業所集中減算チェックシート作成の第１段階として、介護サービス別集計が終了しました。\r"
         "集計内容を確認してから、＜第２段階：開設法人別集計＞をしてください。";
}

Step1Result RunStep1(const Step1Source& source, const PeriodChoice& choice) {
  return RunStep1(source.org, source.storeExists, choice);
}

Step1Result RunStep1(const GridTable& org, bool storeExists, const PeriodChoice& choice) {
  Step1Result res;
  res.g11 = res.g15 = res.g17 = res.other = NewUseGrid(true);
  auto fail = [&](Step1Status st, std::string msg) {
    for (GridTable* g : {&res.g11, &res.g15, &res.g17, &res.other}) *g = NewUseGrid(true);
    res.status = st;
    res.message = std::move(msg);
    return res;
  };

  if (!storeExists || org.IsEmptyTable())
    return fail(Step1Status::NoStore, "累積・給付管理票データがありません。\r"
                                      "給付管理票データ(*.CSV)の読込・移動後に行ってください。");

  JudgePeriod p;
  if (!choice.span) {
    p.kind = choice.secondHalf ? kPeriodSecondHalf : kPeriodFirstHalf;
    long long fy = ToIntDef(choice.fiscalYear, -1);
    if (fy < 0) return fail(Step1Status::BadPeriod, "期間の指定が適切ではありません。");
    p.from = choice.fiscalYear + (choice.secondHalf ? "09" : "03");
    p.to = choice.secondHalf ? std::to_string(fy + 1) + "02" : choice.fiscalYear + "08";
  } else {
    p.kind = kPeriodSpan;
    p.from = choice.fromYear + choice.fromMonth;
    p.to = choice.toYear + choice.toMonth;
  }
  auto from = MonthNumber(p.from), to = MonthNumber(p.to);
  if (!from || !to || *from > *to) return fail(Step1Status::BadPeriod, "期間の指定が適切ではありません。");
  p.rangeLabel = "自：" + p.from + "　至：" + p.to;
  if (p.kind == kPeriodFirstHalf) p.halfLabel = choice.fiscalYear + "年度" + "　前期（３～８月）";
  if (p.kind == kPeriodSecondHalf) p.halfLabel = choice.fiscalYear + "年度" + "　後期（９～２月）";
  res.period = p;

  // The result grids share the store's texts: a selected row is copied as
  // its numbers, and what a text decides is worked out once a text.
  for (GridTable* g : {&res.g11, &res.g15, &res.g17, &res.other}) {
    g->SetRowCount(1);
    g->ShareTextsOf(org);
  }
  const grid::CellId c11 = res.g11.Intern("11"), c15 = res.g11.Intern("15"), c17 = res.g11.Intern("17");
  auto target = [&](grid::CellId code) -> GridTable& {
    if (code == c11) return res.g11;
    if (code == c15) return res.g15;
    if (code == c17) return res.g17;
    return res.other;
  };
  // Per text number: 0 not yet known, 1 yes, 2 no; months: -2 not yet known,
  // -1 not a month.
  LargeVector<signed char> counts(org.PoolSize(), 0);
  LargeVector<long long> months(org.PoolSize(), -2);

  // Selection, in the store's order, straight into the grid of its service.
  bool any = false;
  for (int r = 1; r < org.RowCount(); ++r) {
    const grid::CellId monthId = org.IdAt(kOrgServiceMonth, r);
    if (months[monthId] == -2) months[monthId] = MonthNumber(org.TextOf(monthId)).value_or(-1);
    if (months[monthId] < 0) {
      const std::string& monthText = org.TextOf(monthId);
      return fail(Step1Status::BadRow,
                  "累積・給付管理票データ（整理番号 " + org.Cells(kOrgNo, r) + "）の提供月「" +
                      monthText + "」が年月になっていません。\r" +
                      "＜給付管理票データの読込と削除・追加＞で、このデータを削除してください。");
    }
    if (months[monthId] < *from || months[monthId] > *to) continue;
    const grid::CellId level = org.IdAt(kOrgCareLevel, r);
    if (counts[level] == 0) counts[level] = CareLevelCounts(org.TextOf(level)) ? 1 : 2;
    if (counts[level] != 1) continue;
    any = true;
    const grid::CellId row[] = {0,
                                monthId,
                                org.IdAt(kOrgPersonKey, r),
                                org.IdAt(kOrgServiceCode, r),
                                org.IdAt(kOrgServiceName, r),
                                org.IdAt(kOrgCompanyNo, r),
                                org.IdAt(kOrgCompanyName, r),
                                org.IdAt(kOrgOfficeNo, r),
                                org.IdAt(kOrgOfficeName, r),
                                level};
    target(org.IdAt(kOrgServiceCode, r)).AppendIds(row, std::size(row));
  }
  if (!any) return fail(Step1Status::NothingInPeriod, "該当するデータはありません。");

  // By 提供月, service code, person; each grid numbers its own rows. A grid
  // that received nothing keeps one blank row.
  // The grids share one pool: a row number's text is made once for all, and
  // before the four are sorted side by side, so that the pool is only read
  // while they are.
  std::vector<grid::CellId> numbers;
  std::vector<std::function<void()>> sorts;
  for (GridTable* g : {&res.g11, &res.g15, &res.g17, &res.other}) {
    FixCaptionRow(*g);
    while (numbers.size() < static_cast<std::size_t>(g->RowCount()))
      numbers.push_back(g->Intern(std::to_string(numbers.size())));
    sorts.push_back([g, &numbers] {
      grid::SortGridByColChain(*g, {kUsePersonKey, kUseServiceCode, kUseServiceMonth});
      if (!g->IsEmptyTable())
        for (int r = 1; r < g->RowCount(); ++r) g->SetId(kUseNo, r, numbers[static_cast<std::size_t>(r)]);
    });
  }
  RunSideBySide(sorts);
  res.message = Step1DoneMessage();
  return res;
}

}  // namespace morivo::benefit
