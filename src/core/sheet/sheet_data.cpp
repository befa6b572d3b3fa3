#include "core/sheet/sheet_data.h"

#include <algorithm>
#include <unordered_map>

#include "core/benefit/referral_matrix.h"
#include "core/benefit/step1.h"
#include "core/grid/grid_sort.h"
#include "core/store/lookup.h"
#include "core/text/strutil.h"

namespace morivo::sheet {

using grid::GridTable;
using grid::SortGridByCol;
namespace b = morivo::benefit;

namespace {

long long Int0(const std::string& s) { return ToIntDef(s, 0); }

void SetCaptions(GridTable& g, const std::vector<std::string>& captions) {
  for (std::size_t c = 0; c < captions.size() && static_cast<int>(c) < g.ColCount(); ++c)
    g.SetCells(static_cast<int>(c), 0, captions[c]);
}

void FillTopRow(GridTable& th, int row, const GridTable& ranking, int rr) {
  const std::string& no = ranking.Cells(3, rr);
  th.SetCells(kThCompanyNo, row, no);
  th.SetCells(kThName, row, ranking.Cells(4, rr));
  th.SetCells(kThCount, row, ranking.Cells(5, rr));
  th.SetCells(kThAddress, row, GetCompanyItem(no, 4));
  th.SetCells(kThRep, row, GetCompanyItem(no, 3));
  th.SetCells(kThTel, row, GetCompanyItem(no, 5));
}

// The month column (8..13) of a 提供月; 0 when it names no month.
int MonthColumn(const std::string& serviceMonth) {
  int k = b::MonthPosition(serviceMonth);
  return k == 0 ? 0 : kMrMonth1 + k - 1;
}

const std::vector<std::string> kMrCaptions = {
    "事業所番号", "事業所名", "住所", "TEL", "法人№", "法人名", "保№", "月", "1", "2", "3",
    "4", "5", "6", "計", "index", "紹介数", "事業所数", "法人順位", "合計（法人）"};

enum class Family { TJM, TJN, TJH };

void ClearFlags(GridTable& g, int row) {
  for (int c = kMrMonth1; c <= kMrMonth6; ++c) g.SetCells(c, row, "");
}

long long FlagSum(const GridTable& g, int row) {
  long long sum = 0;
  for (int c = kMrMonth1; c <= kMrMonth6; ++c) sum += Int0(g.Cells(c, row));
  return sum;
}

// One table of a family from the step-1 rows and the ranking of a service,
// through a work table holding one row per step-1 row.
GridTable BuildPass(const GridTable& g, const GridTable& ranking, Family family) {
  GridTable w(17, std::max(g.RowCount(), 2));
  SetCaptions(w, kMrCaptions);
  w.SetFixedRows(1);
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::string& month = g.Cells(b::kUseServiceMonth, r);
    w.SetCells(kMrOfficeNo, r, g.Cells(b::kUseOfficeNo, r));
    w.SetCells(kMrOfficeName, r, g.Cells(b::kUseOfficeName, r));
    w.SetCells(kMrCompanyNo, r, g.Cells(b::kUseCompanyNo, r));
    w.SetCells(kMrCompanyName, r, g.Cells(b::kUseCompanyName, r));
    w.SetCells(kMrPerson, r, g.Cells(b::kUsePersonKey, r));
    w.SetCells(kMrMonth, r, month);
    if (int c = MonthColumn(month)) w.SetCells(c, r, "1");
    w.SetCells(kMrKey, r, month + "-" + g.Cells(b::kUseCompanyNo, r) + "-" + g.Cells(b::kUsePersonKey, r));
  }
  // The ranking's referral count of each row's corporation (the last ranking
  // row of a number wins, the total row included).
  std::unordered_map<std::string, std::string> referrals;
  for (int i = 1; i < ranking.RowCount(); ++i) referrals[ranking.Cells(3, i)] = ranking.Cells(5, i);
  for (int r = 1; r < w.RowCount(); ++r)
    if (auto it = referrals.find(w.Cells(kMrCompanyNo, r)); it != referrals.end())
      w.SetCells(kMrReferrals, r, it->second);

  // A client counts once per month and corporation: the row first in the
  // step-1 order keeps its flag.
  SortGridByCol(w, kMrKey);
  for (int r = 1; r + 1 < w.RowCount(); ++r)
    if (w.Cells(kMrKey, r) == w.Cells(kMrKey, r + 1)) ClearFlags(w, r + 1);

  if (family == Family::TJM) {
    // And for TJM once per month at all: for the corporation with the most
    // referrals of the half year, ties to the lower corporation number.
    for (int r = 1; r < w.RowCount(); ++r)
      w.SetCells(kMrKey, r, w.Cells(kMrMonth, r) + "-" + w.Cells(kMrPerson, r) + "-" +
                                std::to_string(10000 - Int0(w.Cells(kMrReferrals, r))));
    SortGridByCol(w, kMrKey);
    for (int r = 1; r < w.RowCount(); ++r)
      w.SetCells(kMrKey, r, w.Cells(kMrMonth, r) + "-" + w.Cells(kMrPerson, r));
    for (int r = 1; r + 1 < w.RowCount(); ++r)
      if (w.Cells(kMrKey, r) == w.Cells(kMrKey, r + 1) &&
          w.Cells(kMrCompanyNo, r) != w.Cells(kMrCompanyNo, r + 1))
        ClearFlags(w, r + 1);
  }

  for (int r = 1; r < w.RowCount(); ++r)
    w.SetCells(kMrKey, r,
               family == Family::TJN ? w.Cells(kMrCompanyNo, r)
                                     : w.Cells(kMrCompanyNo, r) + "-" + w.Cells(kMrOfficeNo, r));
  SortGridByCol(w, kMrKey);

  const int cols = family == Family::TJM ? 17 : family == Family::TJN ? 18 : 20;
  GridTable x(cols, 2);
  SetCaptions(x, kMrCaptions);
  x.SetRow(1, w.Rows(1));
  ClearFlags(x, 1);
  for (int r = 1; r < w.RowCount(); ++r) {
    const int last = x.RowCount() - 1;
    if (w.Cells(kMrKey, r) == x.Cells(kMrKey, last)) {
      for (int c = kMrMonth1; c <= kMrMonth6; ++c)
        x.SetCells(c, last, std::to_string(Int0(x.Cells(c, last)) + Int0(w.Cells(c, r))));
    } else {
      x.AppendRow(w.Rows(r));
    }
  }
  for (int r = 1; r < x.RowCount(); ++r) x.SetCells(kMrTotal, r, std::to_string(FlagSum(x, r)));
  if (family != Family::TJM)
    for (int r = 1; r < x.RowCount(); ++r)
      x.SetCells(kMrKey, r, std::to_string(10000 - Int0(x.Cells(kMrTotal, r))) + x.Cells(kMrCompanyNo, r));
  return x;
}

// Office counts, corporation totals and positions of a TJH table, and its
// order by corporation total, then office total.
void RankOffices(GridTable& x) {
  std::string prev;
  long long cnt = 0, sum = 0;
  for (int r = x.RowCount() - 1; r >= 1; --r) {
    if (x.Cells(kMrCompanyNo, r) != prev) {
      cnt = 1;
      sum = Int0(x.Cells(kMrTotal, r));
    } else {
      ++cnt;
      sum += Int0(x.Cells(kMrTotal, r));
    }
    x.SetCells(kMrOffices, r, std::to_string(cnt));
    x.SetCells(kMrCompanyTotal, r, std::to_string(sum));
    prev = x.Cells(kMrCompanyNo, r);
  }
  prev = x.Cells(kMrCompanyNo, 1);
  std::string offices = x.Cells(kMrOffices, 1);
  long long pos = 1, total = Int0(x.Cells(kMrCompanyTotal, 1));
  for (int r = 1; r < x.RowCount(); ++r) {
    if (x.Cells(kMrCompanyNo, r) != prev) {
      ++pos;
      prev = x.Cells(kMrCompanyNo, r);
      offices = x.Cells(kMrOffices, r);
      total = Int0(x.Cells(kMrCompanyTotal, r));
    }
    x.SetCells(kMrRank, r, std::to_string(pos));
    x.SetCells(kMrOffices, r, offices);
    x.SetCells(kMrCompanyTotal, r, std::to_string(total));
  }
  for (int r = 1; r < x.RowCount(); ++r)
    x.SetCells(kMrKey, r,
               std::to_string(99999 - Int0(x.Cells(kMrCompanyTotal, r))) + x.Cells(kMrCompanyNo, r) +
                   std::to_string(99999 - Int0(x.Cells(kMrTotal, r))) + x.Cells(kMrOfficeNo, r));
  SortGridByCol(x, kMrKey);
  prev = x.Cells(kMrCompanyNo, 1);
  pos = 1;
  for (int r = 1; r < x.RowCount(); ++r) {
    if (x.Cells(kMrCompanyNo, r) != prev) {
      ++pos;
      prev = x.Cells(kMrCompanyNo, r);
    }
    x.SetCells(kMrRank, r, std::to_string(pos));
  }
}

}  // namespace

TopTables BuildTopTables(const GridTable& ranking, const GridTable& step1) {
  TopTables out{GridTable(kThColCount, 2), GridTable(kTjColCount, 1)};
  SetCaptions(out.th, {"法人番号", "法人名", "住所", "代表者", "電話", "紹介数", ""});
  SetCaptions(out.tj, {"事業所番号", "事業所名", "住所", "電話番号", "法人番号", "法人名", ""});
  GridTable& th = out.th;
  GridTable& tj = out.tj;
  if (!ranking.Cells(3, 1).empty()) {
    FillTopRow(th, 1, ranking, 1);
    if (ranking.RowCount() > 2 && !ranking.Cells(3, 2).empty() &&
        ranking.Cells(5, 2) == th.Cells(kThCount, 1)) {
      th.SetRowCount(3);
      FillTopRow(th, 2, ranking, 2);
    }
    // One row per step-1 row of the corporations, the tied one first.
    for (int row : {2, 1}) {
      if (row >= th.RowCount()) continue;
      const std::string& corp = th.Cells(kThCompanyNo, row);
      for (int r = 1; r < step1.RowCount(); ++r)
        if (step1.Cells(b::kUseCompanyNo, r) == corp)
          tj.AppendRow({step1.Cells(b::kUseOfficeNo, r), step1.Cells(b::kUseOfficeName, r), "", "",
                        corp, step1.Cells(b::kUseCompanyName, r)});
    }
    if (tj.RowCount() > 1) {
      tj.SetFixedRows(1);
      SortGridByCol(tj, kTjCompanyNo);
      SortGridByCol(tj, kTjOfficeNo);
      // Each office once: its first row stays.
      std::string prev;
      for (int r = 1; r < tj.RowCount(); ++r) {
        const std::string& no = tj.Cells(kTjOfficeNo, r);
        tj.SetCells(kTjMark, r, no != prev && !no.empty() ? "1" : "9");
        prev = no;
      }
      int kept = 0;
      for (int r = 1; r < tj.RowCount(); ++r) {
        if (tj.Cells(kTjMark, r) != "1") continue;
        ++kept;
        tj.SetCells(kTjAddress, r, GetOfficeItem(tj.Cells(kTjOfficeNo, r), 3));
        tj.SetCells(kTjTel, r, GetOfficeItem(tj.Cells(kTjOfficeNo, r), 4));
      }
      SortGridByCol(tj, kTjMark);
      tj.SetRowCount(kept + 1);
    }
  }
  for (int row = 1; row < th.RowCount(); ++row) {
    const std::string& corp = th.Cells(kThCompanyNo, row);
    int n = 0;
    if (!corp.empty())
      for (int r = 1; r < tj.RowCount(); ++r) n += tj.Cells(kTjCompanyNo, r) == corp;
    th.SetCells(kThOffices, row, std::to_string(n));
  }
  return out;
}

bool RanksByTotal(const std::string& prefCode) {
  static const char* kCodes[] = {"30", "25", "37", "19", "20", "15", "45", "46", "23", "32", "42", "43"};
  return std::find(std::begin(kCodes), std::end(kCodes), prefCode) != std::end(kCodes);
}

MonthlyTables BuildMonthlyTables(const std::array<const GridTable*, 3>& step1,
                                 const std::array<const GridTable*, 3>& ranking,
                                 const std::string& prefCode) {
  MonthlyTables out;
  for (std::size_t s = 0; s < 3; ++s) {
    out.tjm[s] = BuildPass(*step1[s], *ranking[s], Family::TJM);
    out.tjn[s] = BuildPass(*step1[s], *ranking[s], Family::TJN);
    out.tjh[s] = BuildPass(*step1[s], *ranking[s], Family::TJH);
    RankOffices(out.tjh[s]);
    GridTable& tjn = out.tjn[s];
    const GridTable& tjh = out.tjh[s];
    for (int h = 1; h < tjh.RowCount(); ++h)
      for (int r = 1; r < tjn.RowCount(); ++r)
        if (tjn.Cells(kMrCompanyNo, r) == tjh.Cells(kMrCompanyNo, h))
          tjn.SetCells(kMrOffices, r, tjh.Cells(kMrOffices, h));
    // Only the corporations in positions 1 to 4, with all their offices.
    int last = 1;
    for (int r = 1; r < tjh.RowCount(); ++r)
      if (Int0(tjh.Cells(kMrRank, r)) < 5) last = r;
    out.tjh[s].SetRowCount(last + 1);
    if (RanksByTotal(prefCode)) {
      for (int r = 1; r < tjn.RowCount(); ++r)
        tjn.SetCells(kMrKey, r, std::to_string(99999 - Int0(tjn.Cells(kMrTotal, r))) + tjn.Cells(kMrCompanyNo, r));
      SortGridByCol(tjn, kMrKey);
    }
  }
  return out;
}

PeriodDates HalfYearDates(const std::string& fiscalYear, bool firstHalf) {
  PeriodDates d;
  d.start = fiscalYear + (firstHalf ? "/03/01" : "/09/01");
  const int y = static_cast<int>(ToIntDef(fiscalYear, 0));
  Date end = firstHalf ? Date{y, 8, 31} : Date{y + 1, 2, DaysInMonth(y + 1, 2)};
  d.end = FormatShortDate(end);
  return d;
}

std::string HalfYearMonthCaption(const std::string& periodStart, int n) {
  const int y = static_cast<int>(ToIntDef(periodStart.substr(0, 4), 0));
  const int m = static_cast<int>(ToIntDef(periodStart.substr(5, 2), 1)) + n - 1;
  return FormatEraDate(Date{y + (m - 1) / 12, (m - 1) % 12 + 1, 1}, "ggee年mm月");
}

std::string PrefectureLine(const std::string& prefCode, bool ownOfficeExists) {
  if (!ownOfficeExists) return "参考（13.東京都知事提出様式）";
  if (prefCode == "00") return "（都道府県が選択されていません。";
  long long c = ToIntDef(prefCode, -1);
  if (c >= 1 && c <= 47 && c != 36 && c != 41) return "（" + PrefectureName(prefCode) + "提出様式）";
  return "（" + PrefectureName(prefCode) + " ＜汎用様式＞）";
}

int MainSheetCapacity(const std::string& prefCode) {
  switch (ToIntDef(prefCode, 0)) {
    case 1: case 12: case 18: case 31: case 32: case 33: case 44: return 1;
    case 2: case 7: case 10: case 15: case 21: case 30: case 45: case 46: return 3;
    case 27: case 34: case 35: return 4;
    case 19: case 23: case 26: return 5;
    case 4: case 47: return 6;
    case 14: return 9;
    case 11: case 28: return 0;
    case 43: return -1;
    default: return 2;
  }
}

std::string LineColorFromSetting(const std::string& setting) {
  return setting.empty() ? "B+" : setting;
}

void SetOwnOffice(SheetData& d, const store::TOwnOfficeRecord& own, bool exists) {
  if (!exists) {
    d.OwnCorpName = d.OwnCorpAddress = d.OwnCorpTel = d.OwnRepTitle = d.OwnRepName = "";
    d.OwnOfficeNo = d.OwnOfficeName = d.OwnOfficeAddress = d.OwnOfficeTel = d.OwnManagerName = "";
    d.PrefCode = "13";
  } else {
    d.OwnCorpName = own.corpName;
    d.OwnCorpAddress = own.corpAddress;
    d.OwnCorpTel = own.corpTel;
    d.OwnRepTitle = own.repTitle;
    d.OwnRepName = own.repName;
    d.OwnOfficeNo = own.officeNo;
    d.OwnOfficeName = own.officeName;
    d.OwnOfficeAddress = own.officeAddress;
    d.OwnOfficeTel = own.officeTel;
    d.OwnManagerName = own.managerName;
    d.PrefCode = own.PrefCode();
  }
  d.PrefLine = PrefectureLine(d.PrefCode, exists);
}

void BuildHiddenTables(SheetData& d) {
  for (std::size_t s = 0; s < 3; ++s) {
    TopTables top = BuildTopTables(d.T[s], d.Step1[s]);
    d.TH[s] = std::move(top.th);
    d.TJ[s] = std::move(top.tj);
  }
  MonthlyTables m = BuildMonthlyTables({&d.Step1[0], &d.Step1[1], &d.Step1[2]},
                                       {&d.T[0], &d.T[1], &d.T[2]}, d.PrefCode);
  d.TJM = std::move(m.tjm);
  d.TJN = std::move(m.tjn);
  d.TJH = std::move(m.tjh);
}

}  // namespace morivo::sheet
