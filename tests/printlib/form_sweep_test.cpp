// Every form of every prefecture, printed for a small, a middling and a very
// large office and drawn as the renderer draws it: no count, total, average
// or share runs past its cell, into another text or off the paper, and no
// figure's white cell wipes out a rule. What the forms allow: a figure at
// the smallest size, where none fits; digits whose ink reaches into a rule's
// pen but not past its line (the three-digit cells of the calculation sheet
// as they are laid out); a figure written into the blanks its caption
// leaves for it ("（         ％）").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "core/layouts/form_table.h"
#include "core/sheet/cell_fit.h"
#include "core/sheet/prefecture_table.h"
#include "core/sheet/recording_writer.h"
#include "core/text/codec.h"
#include "ink_check.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

bool IsFigure(const QString& text) {
  const auto cp932 = Utf16ToCp932(text.toStdU16String());
  return cp932 && sheet::IsFigureText(*cp932);
}

// The size of the text record a finding is about.
double SizeAt(const sheet::RecordingWriter& w, const InkFinding& f) {
  const auto text = Utf16ToCp932(f.text.toStdU16String());
  for (const sheet::PrintRecord& r : w.Records())
    if (r.kind == sheet::PrintRecord::Kind::Text && r.page == f.page && r.x1 == f.at.x() && r.y1 == f.at.y() &&
        text && r.text == *text)
      return r.size;
  return 0;
}

// The routines a prefecture prints, each once over all prefectures.
std::vector<std::pair<std::string, std::string>> RoutinesToPrint() {
  std::vector<std::pair<std::string, std::string>> out;  // routine, prefecture code
  std::set<std::string> seen;
  auto add = [&](const char* routine, int code) {
    if (!routine || !*routine || !seen.insert(routine).second) return;
    char pref[3];
    std::snprintf(pref, sizeof pref, "%02d", code);
    out.emplace_back(routine, pref);
  };
  for (const sheet::PrefectureRow& p : sheet::Prefectures()) {
    for (const sheet::PrefectureStep& s : p.mainSteps)
      if (s.text && !s.isMessage) add(s.text, p.code);
    add(p.attachRoutine, p.code);
    add(p.tieRoutine, p.code);
    if (p.monthlyFormDialog) add("PrintMonthlyJudgeForm", p.code);
  }
  add("PrintCalcSheet", 13);
  add("PrintCalcSheetSplit", 13);
  return out;
}

TEST(FormSweep, EveryFigureStaysInsideItsCellForOfficesOfEverySize) {
  const auto routines = RoutinesToPrint();
  ASSERT_GT(routines.size(), 40u);
  for (const int clients : {50, 400, 3000}) {
    const sheet::SheetData office = test::OfficeOfSize(clients);
    for (const auto& [routine, pref] : routines) {
      SCOPED_TRACE(routine + " for " + std::to_string(clients) + " clients");
      const layouts::FormRow* form = layouts::FindForm(routine);
      ASSERT_NE(form, nullptr);
      sheet::SheetData d = office;
      d.PrefCode = pref;
      sheet::BuildHiddenTables(d);
      sheet::RecordingWriter w;
      form->write(d, w);
      // MORIVO_SCRIPT_DIR keeps the scripts, to render them for a look.
      if (const char* dir = std::getenv("MORIVO_SCRIPT_DIR"))
        std::ofstream(std::filesystem::path(dir) / (routine + "_" + std::to_string(clients) + ".tmp"), std::ios::binary)
            << w.ScriptText();
      std::vector<std::string> found;
      for (const InkFinding& f : InkFindings(ScriptDocument(w.ScriptText()))) {
        if (!IsFigure(f.text) && !(IsFigure(f.other))) continue;
        if (f.what.starts_with("crosses") && (f.pastLine <= 0 || SizeAt(w, f) == sheet::kSmallestFigureSize))
          continue;
        if (f.what.starts_with("overprints") && (f.text.contains(u"   "_s) || f.other.contains(u"   "_s))) continue;
        found.push_back(f.Line());
      }
      EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    }
  }
}

}  // namespace
}  // namespace morivo::kestro
