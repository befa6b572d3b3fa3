// Fukui's notification (18-1): the count table with each service's 集中率,
// the half-year mark, the fitting steps and the one office a service, asked
// for by field name; one reviewed script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using test::Repeat;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet18, d); }

TEST(FukuiSheet, ConcentrationRatios) {
  // Two decimals, rounded, in a width of six: 85 of 94 is 90.4255 and prints " 90.43". A whole of
  // 0 has no ratio, so the text is empty while the plans still print as 0.
  struct Case {
    int part, whole;
    std::string ratio, plans;
  } cases[] = {{85, 94, " 90.43", " 94"}, {94, 94, "100.00", " 94"}, {2, 3, " 66.67", "  3"},
               {1, 8, " 12.50", "  8"},   {0, 0, "", "  0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.whole));
    SheetData d = test::TypicalSheet();
    // Service 2 gets a fresh plan table whose one month is April, the second column of a half-year
    // that starts in March. With 0 plans even that row is left out and just the total row remains.
    d.M[1] = grid::GridTable(5, 1);
    if (c.whole > 0) d.M[1].AppendRow({"1", "202604", std::to_string(c.whole), "", ""});
    d.M[1].AppendRow({"", "【合計】", "999", "", ""});  // never read
    d.S[1] = grid::GridTable(5, 1);
    // The top corporation's count sits in the fifth column, two to the right of where the plans
    // stand in M.
    d.S[1].AppendRow({"1", "202604", "", "", std::to_string(c.part)});
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("ratio.2"), V{c.ratio});
    EXPECT_EQ(w.FieldRecord("ratio.2")->y1, 1550);
    // Six months, then the total. The last text equals the April count and not 999, which shows
    // that the form adds up the months itself.
    EXPECT_EQ(w.FieldTexts("plans.2"), (V{"  0", c.plans, "  0", "  0", "  0", "  0", c.plans}));
  }
}

TEST(FukuiSheet, TypicalStressAndEmptyService) {
  const RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.36"});
  EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイサービス"});
  EXPECT_FALSE(w.HasText("さくらデイ三田"));

  // The second half: its months in their columns, the 前期 row struck.
  const RecordingWriter s = Print(test::StressSheet());
  EXPECT_EQ(s.FieldTexts("halfYear"), V{"（ 後期 ）"});
  std::vector<int> strikes;
  // The text and the strike share the field name halfYear, so the kind has to be checked as well.
  // The strike is a double line, 10 apart.
  for (const PrintRecord& r : s.Records())
    if (r.kind == PrintRecord::Kind::Line && r.field == "halfYear") strikes.push_back(r.y1);
  EXPECT_EQ(strikes, (std::vector<int>{1230, 1240}));
  EXPECT_EQ(s.FieldTexts("allPlans"), (V{"1,234", "1,300", "999", "  7", "  0", "1,500", "5,040"}));
  EXPECT_EQ(s.FieldTexts("ratio.1"), V{"100.00"});
  // A tie whose office comes first: the top corporation's own office prints.
  EXPECT_EQ(s.FieldTexts("office1.1"),
            (V{"とてもとてもとてもとてもとてもとてもとてもとても", "ながいヘルパーステーションＡＢＣ"}));
  EXPECT_FALSE(s.HasText("同率ヘルパー"));

  const RecordingWriter e = Print(test::EmptyServiceSheet());
  // Unlike a field that is left out, the ratio and the office are recorded here as empty texts.
  EXPECT_EQ(e.FieldTexts("plans.3"), V(7, "  0"));
  EXPECT_EQ(e.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(e.FieldTexts("office1.3"), V{""});
}

// One threshold pair per step table.
TEST(FukuiSheet, FittingSteps) {
  const std::string a = "あ";
  // Lengths count two bytes for あ and one for b. The office name shows the full ladder: 54 bytes
  // at 9 pt, 55 at 8, 61 at 7, and from 73 on two lines at 7 pt, 15 above and 15 below the single
  // line at 770.
  struct Case {
    std::string field;
    std::string text;
    int size;
    std::vector<int> ys;
  } cases[] = {
      {"corpAddress", Repeat(a, 24), 8, {481}},
      {"corpAddress", Repeat(a, 24) + "b", 7, {460, 488}},
      {"corpName", Repeat(a, 22), 9, {530}},
      {"corpName", Repeat(a, 22) + "b", 8, {531}},
      {"officeName", Repeat(a, 27), 9, {770}},
      {"officeName", Repeat(a, 27) + "b", 8, {770}},
      {"officeName", Repeat(a, 30) + "b", 7, {770}},
      {"officeName", Repeat(a, 36) + "b", 7, {755, 785}},
      {"officeAddress", Repeat(a, 27) + "b", 8, {835}},  // with the office name above it
      {"officeAddress", Repeat(a, 36) + "b", 7, {820, 850}},
      {"topName.2", Repeat(a, 18), 9, {2170}},
      {"topName.2", Repeat(a, 18) + "b", 8, {2170}},
      {"topName.2", Repeat(a, 20) + "b", 7, {2170}},
      {"topName.2", Repeat(a, 24) + "b", 7, {2155, 2185}},
      {"topRep.2", Repeat(a, 18) + "b", 8, {2235}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + std::to_string(c.text.size()));
    SheetData d = test::TypicalSheet();
    if (c.field == "corpAddress") d.OwnCorpAddress = c.text;
    if (c.field == "corpName") d.OwnCorpName = c.text;
    if (c.field == "officeName") d.OwnOfficeName = c.text;
    if (c.field == "officeAddress") d.OwnOfficeAddress = c.text;
    // Index 1 is the second service, matching the suffix .2, and row 1 holds its top corporation.
    if (c.field == "topName.2") d.TH[1].SetCells(sheet::kThName, 1, c.text);
    if (c.field == "topRep.2") d.TH[1].SetCells(sheet::kThRep, 1, c.text);
    const RecordingWriter w = Print(d);
    // Positions are gathered in the order of recording, so the comparison checks the number of
    // lines and their order as well as their heights.
    std::vector<int> ys;
    for (const PrintRecord& r : w.Records())
      if (r.field == c.field) {
        ys.push_back(r.y1);
        EXPECT_EQ(r.size, c.size);
      }
    EXPECT_EQ(ys, c.ys);
    if (c.ys.size() == 2) {
      const V lines = w.FieldTexts(c.field);
      // The limit of 1000 bytes is far above the longest case, so CutText cuts nothing here and
      // just gives the full-width form to compare with.
      EXPECT_EQ(lines[0] + lines[1], sheet::CutText(c.text, 1000));  // full-width, nothing lost
    }
  }
}

// Compares the whole script, so a shifted rule or label that no field test asks for shows up here.
TEST(FukuiSheet, GoldenScript) { test::ExpectGolden("18-1_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
