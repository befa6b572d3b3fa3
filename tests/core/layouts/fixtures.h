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

}  // namespace morivo::test
