// The prefecture table and the form table together: every routine a
// prefecture names is a form of this build or one known not to be built
// yet, and the print dialog's buttons follow from the two.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/layouts/form_table.h"
#include "core/sheet/dispatch.h"
#include "core/sheet/prefecture_table.h"
#include "core/text/strutil.h"

namespace morivo::layouts {
namespace {

using sheet::PrefectureRow;

// The forms the prefectures name that later work will build. A form that is
// built leaves this list; a misspelt name in either table fails below.
const std::set<std::string> kNotBuiltYet = {};

std::set<std::string> RoutinesNamed() {
  std::set<std::string> names = {"PrintCalcSheet", "PrintCalcSheetSplit", "PrintMonthlyJudgeForm"};
  for (const PrefectureRow& p : sheet::Prefectures()) {
    for (const sheet::PrefectureStep& s : p.mainSteps)
      if (s.text && !s.isMessage) names.insert(s.text);
    names.insert(p.attachRoutine);
    names.insert(p.tieRoutine);
  }
  return names;
}

TEST(FormTable, EveryRoutineOfThePrefecturesIsAFormOrNotBuiltYet) {
  ASSERT_EQ(sheet::Prefectures().size(), 48u);
  for (int c = 0; c < 48; ++c) EXPECT_EQ(sheet::Prefectures()[static_cast<std::size_t>(c)].code, c);
  const std::set<std::string> named = RoutinesNamed();
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    EXPECT_NE(FindForm(name) != nullptr, kNotBuiltYet.count(name) == 1);
  }
  // No form nobody prints, and nothing listed that nobody names.
  for (const FormRow& f : Forms()) EXPECT_EQ(named.count(f.routine), 1u) << f.routine;
  for (const std::string& name : kNotBuiltYet) EXPECT_EQ(named.count(name), 1u) << name;
  // Each form once.
  for (const FormRow& f : Forms())
    EXPECT_EQ(std::count_if(Forms().begin(), Forms().end(), [&](const FormRow& g) { return g.routine == f.routine; }),
              1) << f.routine;
}

TEST(FormTable, AStepWithoutAFormIsNotBuiltUntilItHasARow) {
  PrefectureRow row = sheet::PrefectureOf("13");
  row.code = 98;
  row.mainSteps = {{{false, "PrintTestSheet98"}, {true, "message"}, {false, "PrintCheckSheet13"}}};
  const sheet::ScopedPrefectureTable table({&row, 1});
  EXPECT_EQ(sheet::PrefectureOf("98").code, 98);
  EXPECT_FALSE(AllFormsExist(sheet::MainSheetSteps("98")));
  {
    const ScopedForms forms({{"PrintTestSheet98", [](const sheet::SheetData&, sheet::PrintWriter&) {}, "test"}});
    EXPECT_TRUE(AllFormsExist(sheet::MainSheetSteps("98")));
  }
  EXPECT_FALSE(AllFormsExist(sheet::MainSheetSteps("98")));
}

TEST(FormTable, ButtonsOfThePrintDialog) {
  // A code of the test's own whose forms are none of this build's.
  PrefectureRow unbuilt = sheet::PrefectureOf("13");
  unbuilt.code = 97;
  unbuilt.mainSteps = {{{false, "PrintTestSheet97"}}};
  unbuilt.attachRoutine = "PrintTestAttach97";
  unbuilt.tieRoutine = "PrintTestTie97";
  const PrefectureRow rows[] = {sheet::PrefectureOf("00"), sheet::PrefectureOf("13"), sheet::PrefectureOf("36"),
                                sheet::PrefectureOf("41"), unbuilt};
  const sheet::ScopedPrefectureTable table(rows);

  // Three offices of the top corporation and a tie in the first service.
  sheet::SheetData d;
  d.TH[0] = grid::GridTable(sheet::kThColCount, 3);
  d.TH[0].SetCells(sheet::kThOffices, 1, "3");
  const char* const missing = kFormNotBuilt;
  struct Case {
    const char* code;
    bool calc, main, attach, tie;
    const char* tip;  // on main, attach and tie
  } cases[] = {
      {"00", true, true, true, true, ""},
      {"13", true, true, true, true, ""},
      {"36", true, true, true, true, ""},
      {"41", true, true, true, true, ""},
      {"97", true, false, false, false, missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    d.PrefCode = c.code;
    const CheckSheetButtons b = CheckSheetButtonsFor(d);
    EXPECT_EQ(b.calc.enabled, c.calc);
    EXPECT_EQ(b.main.enabled, c.main);
    EXPECT_EQ(b.attach.enabled, c.attach);
    EXPECT_EQ(b.tie.enabled, c.tie);
    for (const ButtonState* s : {&b.main, &b.attach, &b.tie}) EXPECT_EQ(s->tooltip, c.tip);
  }
  // Ehime: its check sheet, attachment and tie sheets are all of its own.
  {
    const sheet::ScopedPrefectureTable real(sheet::BuiltInPrefectures());
    d.PrefCode = "38";
    const CheckSheetButtons b = CheckSheetButtonsFor(d);
    EXPECT_TRUE(b.main.enabled);
    EXPECT_EQ(b.main.tooltip, "");
    EXPECT_TRUE(b.attach.enabled);
    EXPECT_TRUE(b.tie.enabled);
    EXPECT_EQ(b.attach.tooltip, "");
  }
  // Two offices fit the main sheet: no attachment; no tie without a third row.
  d.PrefCode = "13";
  d.TH[0].SetCells(sheet::kThOffices, 1, "2");
  d.TH[0].SetRowCount(2);
  EXPECT_FALSE(CheckSheetButtonsFor(d).attach.enabled);
  EXPECT_FALSE(CheckSheetButtonsFor(d).tie.enabled);
}

TEST(PrefectureName, ReadsTheFirstTwoBytes) {
  struct Case {
    const char* code;
    const char* want;
  } cases[] = {{"01", "北海道"}, {"13", "東京都"}, {"13-2", "東京都"}, {"47", "沖縄県"},
               {"48", "不明"},   {"", "不明"},     {"00", "不明"},     {"-1", "不明"},
               {"x1", "不明"},   {"7", "福島県"}};
  for (const Case& c : cases) EXPECT_EQ(sheet::PrefectureName(c.code), c.want) << c.code;
}

}  // namespace
}  // namespace morivo::layouts
