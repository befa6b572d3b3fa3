#pragma once
#include "support/golden.h"
// The shared snapshots every check sheet is printed from: a typical office,
// a stress case (every text over its last threshold, counts over 999, a tie
// whose office comes first) and a service without plans.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/sheet/recording_writer.h"
#include "core/sheet/sheet_data.h"

namespace morivo::test {

sheet::SheetData TypicalSheet();
sheet::SheetData StressSheet();
sheet::SheetData EmptyServiceSheet();
// The typical office with the tables a ranking form reads, as the print
// dialog builds them for a prefecture that ranks by total: TJN, one row per
// corporation, largest total first (訪問介護 four corporations, names with
// blanks among them), and TJH, the offices busiest first, so that the top
// corporation's busiest office is not its lowest-numbered one.
sheet::SheetData RankedSheet(sheet::SheetData d = TypicalSheet());

// An office with more of everything than any form lists on one page, built
// the way the print dialog builds it: step-1 rows of six months through step
// 2 and the hidden tables (TH, TJ, TJM, TJN, TJH). 訪問介護 has 30
// corporations, the top one (0001) with 21 offices; 通所介護 12 corporations,
// the top one with 10 offices; 福祉用具貸与 one corporation with one office.
sheet::SheetData ManyOfficesSheet();
// The step-1 rows of that office's three services.
std::array<grid::GridTable, 3> ManyOfficesStep1();
// An office of `clients` clients who each have a plan every month of the
// first half year, built through step 2 as the print dialog builds it: 63 %
// of them with 訪問介護 (eight corporations, the top one with three
// offices), 40 % with 通所介護 (five, two), 50 % with 福祉用具貸与 (three,
// one); six users in ten go to the top corporation. 3,000 clients make month
// counts near 1,900 and half-year totals over 10,000.
sheet::SheetData OfficeOfSize(int clients);

// A form's writer, and what it wrote for a snapshot.
using Form = void (*)(const sheet::SheetData&, sheet::PrintWriter&);
sheet::RecordingWriter Print(Form form, const sheet::SheetData& d);

// A text of n bytes: full-width characters, one half-width letter ("a") when
// n is odd, so a cut or a two-line split shows where it fell.
std::string Bytes(int n);

// What one field wrote, in call order: each record's y and size, and all its
// texts joined (one text, or the lines of a split one).
struct PrintedField {
  std::vector<int> ys, sizes;
  std::string text;
};
PrintedField Printed(const sheet::RecordingWriter& w, std::string_view field);

// An empty TJN, a ranking without rows.
grid::GridTable Ranking();
// A ranking row of TJN: the corporation's name and its six months.
void AddCorporation(grid::GridTable& tjn, const std::string& name, std::array<int, 6> months);
// The typical office with the name-only ranking a form's own dialog builds:
// 訪問介護 three corporations (and `fourth`, one plan a month, when given),
// 通所介護 two, 福祉用具貸与 one.
sheet::SheetData NameRankedSheet(const char* fourth = nullptr);
// One month of `whole` plans with service s, `part` naming its top one.
void SetShare(sheet::SheetData& d, std::size_t s, int part, int whole);
// A monthly table of one month's count in column col, then a total row
// without a count; OneMonthTotalled's total row repeats the count.
grid::GridTable OneMonth(long long n, int col);
grid::GridTable OneMonthTotalled(long long n, int col);

// s written n times.
std::string Repeat(const std::string& s, int n);
// The y of every rule a field drew, on one page or (0) all.
std::vector<int> RuleYs(const sheet::RecordingWriter& w, const std::string& field, int page = 0);

}  // namespace morivo::test
