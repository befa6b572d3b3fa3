// Every form of every prefecture, printed for a small, a middling and a very
// large office and drawn as the renderer draws it: no count, total, average
// or share runs past its cell, into another text or off the paper, and no
// text's white cell cuts a rule. What the forms allow: digits whose ink
// reaches into a rule's pen but not past its line (the three-digit cells of
// the calculation sheet as they are laid out); a figure written into the
// blanks its caption leaves for it ("（         ％）").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "fixtures.h"
#include "core/layouts/form_table.h"
#include "core/sheet/cell_fit.h"
#include "core/sheet/prefecture_table.h"
#include "core/sheet/recording_writer.h"
#include "core/text/codec.h"
#include "ink_check.h"
#include "support/ipa_fonts.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

bool IsFigure(const QString& text) {
  const auto cp932 = Utf16ToCp932(text.toStdU16String());
  return cp932 && sheet::IsFigureText(*cp932);
}

// A routine a prefecture prints, with the prefecture it is printed for.
struct Routine {
  std::string name;
  std::string pref;  // code, "13"
  bool attachment;   // an attachment sheet, not the main sheet or its companions
};

// The routines the prefectures print, each once over all prefectures.
std::vector<Routine> RoutinesToPrint() {
  std::vector<Routine> out;
  std::set<std::string> seen;
  auto add = [&](const char* routine, int code, bool attachment) {
    if (!routine || !*routine || !seen.insert(routine).second) return;
    char pref[3];
    std::snprintf(pref, sizeof pref, "%02d", code);
    out.push_back({routine, pref, attachment});
  };
  for (const sheet::PrefectureRow& p : sheet::Prefectures()) {
    for (const sheet::PrefectureStep& s : p.mainSteps)
      if (s.text && !s.isMessage) add(s.text, p.code, false);
    add(p.attachRoutine, p.code, true);
    add(p.tieRoutine, p.code, true);
    if (p.monthlyFormDialog) add("PrintMonthlyJudgeForm", p.code, false);
  }
  add("PrintCalcSheet", 13, false);
  add("PrintCalcSheetSplit", 13, false);
  return out;
}

// The office sizes the sweep prints every form for.
constexpr int kOfficeSizes[] = {50, 400, 3000};

// A part of the sweep, run on its own so that the parts run side by side.
// Each part pays for starting the program and making its office, so a part
// holds more than one small form: for one office size, the main sheets of
// the prefectures of a region, or their attachment sheets; a form several
// prefectures share (the large ones among them) is a part of its own.
struct SweepCase {
  std::string name;  // KantoSheets, PrintMonthlyJudgeForm
  int clients;
  std::vector<Routine> routines;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name << "_" << c.clients << "Clients"; }

std::vector<SweepCase> SweepCases() {
  struct Region {
    const char* name;
    int first, last;  // prefecture codes
  };
  static constexpr Region kRegions[] = {{"HokkaidoTohoku", 1, 7}, {"Kanto", 8, 14},  {"Chubu", 15, 23},
                                        {"Kinki", 24, 30},        {"Chugoku", 31, 35}, {"Shikoku", 36, 39},
                                        {"KyushuOkinawa", 40, 47}};
  std::vector<SweepCase> out;
  for (const int clients : kOfficeSizes) {
    std::vector<SweepCase> regional;  // sheets, attachments, region by region
    for (const Region& r : kRegions)
      for (const char* kind : {"Sheets", "Attachments"}) regional.push_back({std::string(r.name) + kind, clients, {}});
    for (const Routine& routine : RoutinesToPrint()) {
      const int code = std::atoi(routine.pref.c_str());
      std::size_t region = std::size(kRegions);
      if (routine.name.ends_with(routine.pref))  // the prefecture's own form
        for (std::size_t i = 0; i < std::size(kRegions); ++i)
          if (code >= kRegions[i].first && code <= kRegions[i].last) region = i;
      if (region < std::size(kRegions))
        regional[2 * region + (routine.attachment ? 1 : 0)].routines.push_back(routine);
      else
        out.push_back({routine.name, clients, {routine}});
    }
    for (SweepCase& c : regional)
      if (!c.routines.empty()) out.push_back(std::move(c));
  }
  return out;
}

// For each office size the parts together print every form of the build,
// each in one part only and for the prefecture the routines to print name:
// a routine left out of every part, or swept twice, shows here.
TEST(FormSweep, ThePartsOfEachOfficeSizePrintEveryFormOnce) {
  using Key = std::tuple<std::string, std::string, bool>;
  std::multiset<Key> toPrint;
  std::set<std::string> names;
  for (const Routine& r : RoutinesToPrint()) {
    toPrint.insert({r.name, r.pref, r.attachment});
    names.insert(r.name);
  }
  std::set<std::string> forms;
  for (const layouts::FormRow& f : layouts::Forms()) forms.insert(f.routine);
  EXPECT_EQ(names, forms) << "the routines the prefectures print are the forms of the build";
  EXPECT_EQ(names.size(), toPrint.size()) << "each routine is printed for one prefecture";

  std::map<int, std::multiset<Key>> swept;
  for (const SweepCase& c : SweepCases()) {
    EXPECT_FALSE(c.routines.empty()) << c.name << " for " << c.clients;
    for (const Routine& r : c.routines) swept[c.clients].insert({r.name, r.pref, r.attachment});
  }
  ASSERT_EQ(swept.size(), std::size(kOfficeSizes));
  for (const int clients : kOfficeSizes) EXPECT_EQ(swept[clients], toPrint) << clients << " clients";
}

// The office of a size, made once for every form printed for it.
const sheet::SheetData& Office(int clients) {
  static std::map<int, sheet::SheetData> made;
  auto it = made.find(clients);
  if (it == made.end()) it = made.emplace(clients, test::OfficeOfSize(clients)).first;
  return it->second;
}

class EveryFigureStaysInsideItsCell : public ::testing::TestWithParam<SweepCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(test::IpaFontsInstalled()); }
};

TEST_P(EveryFigureStaysInsideItsCell, ForAnOfficeOfThisSize) {
  const SweepCase& c = GetParam();
  for (const Routine& r : c.routines) {
    const std::string& routine = r.name;
    SCOPED_TRACE(routine + " for " + std::to_string(c.clients) + " clients");
    const layouts::FormRow* form = layouts::FindForm(routine);
    ASSERT_NE(form, nullptr);
    sheet::SheetData d = Office(c.clients);
    d.PrefCode = r.pref;
    sheet::BuildHiddenTables(d);
    sheet::RecordingWriter w;
    form->write(d, w);
    // MORIVO_SCRIPT_DIR keeps the scripts, to render them for a look.
    if (const char* dir = std::getenv("MORIVO_SCRIPT_DIR"))
      std::ofstream(std::filesystem::path(dir) / (routine + "_" + std::to_string(c.clients) + ".tmp"),
                    std::ios::binary)
          << w.ScriptText();
    std::vector<std::string> found;
    for (const InkFinding& f : InkFindings(ScriptDocument(w.ScriptText()))) {
      // No text's white cell cuts a rule, figure or not.
      if (f.what.starts_with("cuts")) {
        found.push_back(f.Line());
        continue;
      }
      if (!IsFigure(f.text) && !(IsFigure(f.other))) continue;
      if (f.what.starts_with("crosses") && f.pastLine <= 0)
        continue;
      if (f.what.starts_with("overprints") && (f.text.contains(u"   "_s) || f.other.contains(u"   "_s))) continue;
      found.push_back(f.Line());
    }
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
  }
}

// Listed by ctest under the printed name of each part
// (…ForAnOfficeOfThisSize/KantoSheets_3000Clients).
INSTANTIATE_TEST_SUITE_P(FormSweep, EveryFigureStaysInsideItsCell, ::testing::ValuesIn(SweepCases()));

}  // namespace
}  // namespace morivo::kestro
