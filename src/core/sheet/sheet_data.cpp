/*
 * Prepares the values a sheet prints: period dates and captions, the own office, the step 2
 * results and the tables derived from them. Order matters: BuildHiddenTables reads T, Step1 and
 * PrefCode, so SetStep2Result and SetOwnOffice come first and Step1 must be filled by then.
 * FillCorporationNames needs the Tables that SetStep2Result copies.
 */
#include "core/sheet/sheet_data.h"

#include <set>

#include "core/store/lookup.h"
#include "core/text/strutil.h"

namespace morivo::sheet {

PeriodDates HalfYearDates(const std::string& fiscalYear, bool firstHalf) {
  PeriodDates d;
  d.start = fiscalYear + (firstHalf ? "/03/01" : "/09/01");
  const int y = static_cast<int>(ToIntDef(fiscalYear, 0));
  // The second half ends in February of the next year, whose length depends on leap years: 2023
  // gives 2024/02/29 as the end date.
  Date end = firstHalf ? Date{y, 8, 31} : Date{y + 1, 2, DaysInMonth(y + 1, 2)};
  d.end = FormatShortDate(end);
  return d;
}

std::string HalfYearMonthCaption(const std::string& periodStart, int n) {
  const int y = static_cast<int>(ToIntDef(periodStart.substr(0, 4), 0));
  // n counts from 1, and the month may pass 12 until the next line wraps it: a start of 2023/09/01
  // with n = 6 gives 14, which becomes February 2024.
  const int m = static_cast<int>(ToIntDef(periodStart.substr(5, 2), 1)) + n - 1;
  return FormatEraDate(Date{y + (m - 1) / 12, (m - 1) % 12 + 1, 1}, "ggee年mm月");
}

std::string LineColorFromSetting(const std::string& setting) {
  return setting.empty() ? "B+" : setting;
}

// Without a record, own is not read and the texts are blanked, so nothing of an office set earlier
// stays. PrefLine is built after both branches because it needs the final PrefCode.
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

void SetStep2Result(SheetData& d, const benefit::Step2Result& r) {
  d.M = r.m;
  d.T = r.t;
  d.S = r.s;
  d.All = r.all;
  d.Plans = r.plans;
  d.Tables = r.tables;
}

void BuildHiddenTables(SheetData& d) {
  for (std::size_t s = 0; s < 3; ++s) {
    TopTables top = BuildTopTables(d.T[s], d.Step1[s]);
    d.TH[s] = std::move(top.th);
    d.TJ[s] = std::move(top.tj);
  }
  // One call takes all three services together, by pointer into d.
  MonthlyTables m = BuildMonthlyTables({&d.Step1[0], &d.Step1[1], &d.Step1[2]},
                                       {&d.T[0], &d.T[1], &d.T[2]}, d.PrefCode);
  d.TJM = std::move(m.tjm);
  d.TJN = std::move(m.tjn);
  d.TJH = std::move(m.tjh);
}

void FillCorporationNames(SheetData& d) {
  // The set drops repeated numbers, so each corporation is looked up once, in a single call.
  std::set<std::string> numbers;
  for (const auto& service : d.Tables.compact)
    for (const benefit::TReferralMatrix& t : service)
      for (const std::string& no : t.Corporations()) numbers.insert(no);
  const std::vector<std::string> list(numbers.begin(), numbers.end());
  const std::vector<std::optional<std::string>> names = GetCompanyItems(list, 2);
  d.CorporationNames.clear();
  // names runs parallel to list. A number without a name gets no entry, rather than an empty one.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (names[i]) d.CorporationNames[list[i]] = *names[i];
}

}  // namespace morivo::sheet
