#pragma once
// Step 1 of the aggregation: the judgement period, and the rows of the
// cumulative store that fall into it, split by service type.
#include <string>
#include <vector>

#include "core/grid/grid_table.h"
#include "core/text/era.h"

namespace morivo::benefit {

// Columns of the cumulative grid joined with the master (SGridEx_Org).
enum OrgCol {
  kOrgNo = 0, kOrgClaimMonth, kOrgServiceMonth, kOrgPersonKey, kOrgServiceCode,
  kOrgServiceName, kOrgOfficeNo, kOrgOfficeName, kOrgFileName, kOrgCareLevel,
  kOrgCompanyNo, kOrgCompanyName, kOrgColCount
};

// Columns of a step-1 row (TServiceUseRow).
enum UseCol {
  kUseNo = 0, kUseServiceMonth, kUsePersonKey, kUseServiceCode, kUseServiceName,
  kUseCompanyNo, kUseCompanyName, kUseOfficeNo, kUseOfficeName, kUseCareLevel,
  kUseCountFlag, kUseColCount
};

// The judgement-period kinds.
inline constexpr char kPeriodNone[] = "00";
inline constexpr char kPeriodFirstHalf[] = "11";   // 前期, March to August
inline constexpr char kPeriodSecondHalf[] = "12";  // 後期, September to February
inline constexpr char kPeriodSpan[] = "21";        // any span of months

// What the aggregation screen shows when it opens.
struct Step1Source {
  grid::GridTable org;     // the cumulative store, master names joined, ordered
  grid::GridTable master;  // the provider-office master
  bool storeExists = false;
  // A store that is there but cannot be read (a pipe or a device in its
  // place): the message that names it; nothing may be aggregated then.
  std::string problem;
  std::string countLabel = "0";  // 総データ数
  int count11 = 0, count15 = 0, count17 = 0;
};

// Loads DataTotalA.csv and Service_OfficeA.CSV from the data folder, orders
// the store by service code, 提供月, 事業所番号 and joins the master.
Step1Source LoadStep1Source();

// 事業所名, 法人№ and 法人名 of every store row from the last master row of
// its office number; empty when the master has none.
void JoinMaster(grid::GridTable& org, const grid::GridTable& master);

// The period controls' defaults for a day.
struct PeriodDefaults {
  std::vector<std::string> years;  // the items of the three year lists
  int fiscalYearIndex = -1;        // CBox2_1
  int spanFromYearIndex = -1;      // CBox2_2_1
  int spanToYearIndex = -1;        // CBox2_2_3
  std::string spanFromMonth, spanToMonth;  // "01".."12"
  bool secondHalf = false;                 // 後期 preselected
};
PeriodDefaults DefaultPeriod(const Date& today);

// The era fiscal-year text shown beside the fiscal year ("令和8年度"); empty
// when the text is not a year.
std::string FiscalYearLabel(const std::string& fiscalYear);

// The period as the user chose it.
struct PeriodChoice {
  bool span = false;        // 任意期間指定
  bool secondHalf = false;  // 後期 (statutory period only)
  std::string fiscalYear;
  std::string fromYear, fromMonth, toYear, toMonth;
};

struct JudgePeriod {
  std::string kind = kPeriodNone;
  std::string from, to;          // YYYYMM
  std::string rangeLabel;        // 自：YYYYMM　至：YYYYMM
  std::string halfLabel;         // 2011年度　後期（９～２月）
};

enum class Step1Status { Ok, NoStore, BadPeriod, NothingInPeriod, BadRow };

struct Step1Result {
  Step1Status status = Step1Status::Ok;
  std::string message;  // the message to show, cp932, lines joined by "\r"
  JudgePeriod period;   // set from BadPeriod on (kept when nothing was taken)
  // The rows of the period by service type (SGridEx1..SGridEx4), each in the
  // order 提供月, service code, person, then store order. (No grid of all
  // rows is kept beside them: on a large store it would double the memory,
  // and step 2 counts all services from these four.)
  grid::GridTable g11, g15, g17, other;
};

// An empty step-1 grid: captions and one blank data row.
grid::GridTable NewUseGrid(bool withFlag);

// After the data rows of a grid were rebuilt from nothing (which lowers the
// fixed rows, as setting a grid to its caption row does): one blank data row
// at least, and the caption row fixed again.
void FixCaptionRow(grid::GridTable& g);

// Runs step 1 on the loaded source.
Step1Result RunStep1(const Step1Source& source, const PeriodChoice& choice);
// The same on the store grid alone (a screen that shows the grid keeps no
// second copy of it).
Step1Result RunStep1(const grid::GridTable& org, bool storeExists, const PeriodChoice& choice);

// The message step 1 shows when it succeeds.
std::string Step1DoneMessage();

// Whether a care level counts: "11", or "21" and above as text.
bool CareLevelCounts(const std::string& level);

}  // namespace morivo::benefit
