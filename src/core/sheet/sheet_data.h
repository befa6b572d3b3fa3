#pragma once
// What every printed check sheet reads: the own office, the prefecture, the
// judgement period, the fonts and the rule colour, the tables of steps 1 and
// 2, and the hidden tables built from them (top corporations and their
// offices, monthly referral counts). Built once per press of a print button
// and handed to a layout as a read-only snapshot.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/benefit/referral_matrix.h"
#include "core/benefit/step2.h"
#include "core/grid/grid_table.h"
#include "core/sheet/monthly_tables.h"
#include "core/sheet/prefecture_table.h"
#include "core/store/masters.h"
#include "core/text/era.h"

namespace morivo::sheet {

// The period of a statutory half year: "yyyy/03/01".."yyyy/08/31" or
// "yyyy/09/01".."yyyy+1/02/28 or 29".
struct PeriodDates {
  std::string start, end;
};
PeriodDates HalfYearDates(const std::string& fiscalYear, bool firstHalf);

// The rule colour of the sheets from the setting: "B+" when it is empty.
std::string LineColorFromSetting(const std::string& setting);

// Everything a layout prints.
struct SheetData {
  // Own office and its corporation (InfoA.CSV).
  std::string OwnCorpName, OwnCorpAddress, OwnCorpTel, OwnRepTitle, OwnRepName;
  std::string OwnOfficeNo, OwnOfficeName, OwnOfficeAddress, OwnOfficeTel, OwnManagerName;
  std::string PrefCode = "13";
  std::string PrefLine;
  std::string PeriodStart, PeriodEnd;  // "yyyy/mm/dd"
  std::string FontGothic = "ＭＳ ゴシック";
  std::string FontPGothic = "ＭＳ Ｐゴシック";
  std::string LineColor = "B+";

  // The step-1 screen.
  std::string JudgePeriodKind = "00";
  std::string FiscalYear;      // CBox2_1
  bool FirstHalf = true;       // RBtn2_1
  std::string FiscalYearText;  // Label_Gengou
  Date ReportDate;             // DateTimePicker1
  std::array<grid::GridTable, 3> Step1;  // SGridEx1..3, ordered by corporation, then person

  // The step-2 screen.
  std::array<grid::GridTable, 3> M, T, S;  // SGridEx_M.., SGridEx_T.., SGridEx_S..
  grid::GridTable All;                     // SGridEx_All
  std::array<std::string, 3> Plans;        // Label_Kazu_T11/15/17
  benefit::ReferralTables Tables;          // SGridEx_MH1.. / SGridEx_MMH1..

  // The hidden tables of the print dialog.
  std::array<grid::GridTable, 3> TH, TJ, TJM, TJN, TJH;

  // The months of the half year ticked in the monthly-form dialog.
  std::array<bool, 6> PrintMonths = {true, true, true, true, true, true};

  // The name of every corporation of the per-month tables, by number, as
  // the corporation store held it when the snapshot was built; a number the
  // store lacks has no entry.
  std::map<std::string, std::string> CorporationNames;
};

// "ggee年mm月" of month n (1..6) of the half year that starts on PeriodStart.
std::string HalfYearMonthCaption(const std::string& periodStart, int n);

// Fills the own-office fields, the prefecture code and its line from the
// own-office record (exists = InfoA.CSV was there).
void SetOwnOffice(SheetData& d, const store::TOwnOfficeRecord& own, bool exists);

// Takes the second step's tables (M, T, S, All, the plan counts and the
// referral tables).
void SetStep2Result(SheetData& d, const benefit::Step2Result& r);

// Builds the hidden tables from Step1 and T, after PrefCode is set.
void BuildHiddenTables(SheetData& d);

// Fills CorporationNames for the corporations of the compact per-month
// tables from the corporation store, read once.
void FillCorporationNames(SheetData& d);

}  // namespace morivo::sheet
