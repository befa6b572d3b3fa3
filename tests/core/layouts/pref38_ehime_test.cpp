// Ehime's check sheet 38-1: month rows and two-decimal shares, no verdict,
// the own texts' steps and cuts, and two offices of the top corporation,
// each with its number, chosen by the corporation's number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/monthly_tables.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;

RecordingWriter Print38(const SheetData& d) { return test::Print(PrintCheckSheet38, d); }

TEST(Ehime, CountsSharesAndHalfYearWithoutAVerdict) {
  SheetData d = test::TypicalSheet();
  d.JudgePeriodKind = "00";
  d.M[0] = grid::GridTable(5, 1);
  d.M[0].AppendRow({"1", "202603", "3", "", ""});
  d.S[0] = grid::GridTable(5, 1);
  d.S[0].AppendRow({"1", "202603", "", "", "2"});
  const RecordingWriter w = Print38(d);
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Circle), 0);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("plans.1"), (V{"  3", "  0", "  0", "  0", "  0", "  0", "  3"}));
  EXPECT_EQ(w.FieldRecord("top.3")->y1, 910 + 1160);
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 66.67"});
  EXPECT_EQ(w.FieldTexts("halfYear"), V{"（ 後期 ）"});
  std::vector<int> strikes;
  for (const PrintRecord& r : w.Records())
    if (r.field == "halfYear" && r.kind == PrintRecord::Kind::Line) strikes.push_back(r.y1);
  EXPECT_EQ(strikes, (std::vector<int>{725, 735}));
  // The office number one regular digit a box.
  EXPECT_EQ(w.FieldTexts("officeNo").front(), "１");
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "");
  EXPECT_EQ(w.FieldTexts("corpTel").front().rfind("TEL:", 0), 0u);
}

TEST(Ehime, OwnNamesStepDownAndAreCutNeverWrapped) {
  struct Case {
    const char* field;
    std::size_t bytes;
    int size, y;
    std::size_t printed;  // bytes
  } cases[] = {
      {"corpName", 70, 9, 210, 70},
      {"corpName", 71, 8, 210, 71},
      {"corpName", 81, 8, 210, 80},  // full-width, cut to 80 bytes
      {"officeName", 71, 8, 481, 71},
      {"topName.1", 84, 8, 962, 84},
      {"topName.1", 85, 8, 962, 84},
      {"office1.1", 61, 8, 1112, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    const std::string text(c.bytes, 'a');
    d.OwnCorpName = d.OwnOfficeName = text;
    d.TH[0].SetCells(sheet::kThName, 1, text);
    d.TJ[0].SetCells(sheet::kTjName, 1, text);
    const RecordingWriter w = Print38(d);
    const PrintRecord* r = w.FieldRecord(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->y1, c.y);
    ASSERT_EQ(w.FieldTexts(c.field).size(), 1u);
    EXPECT_EQ(w.FieldTexts(c.field).front().size(), c.printed);
  }
}

TEST(Ehime, TwoOfficesOfTheTopCorporationWithTheirNumbers) {
  const RecordingWriter typical = Print38(test::TypicalSheet());
  EXPECT_EQ(typical.FieldTexts("office2.2"), V{"さくらデイ三田"});
  EXPECT_EQ(typical.FieldTexts("officeNo2.2"), V{"1370200002"});

  // A tie whose office comes first: the second line is the top
  // corporation's own second office, number and all.
  const RecordingWriter stress = Print38(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(stress.FieldTexts("officeNo2.1").size(), 1u);
  EXPECT_NE(stress.FieldTexts("officeNo2.1").front(), stress.FieldTexts("officeNo1.1").front());

  // A service without plans or referrals: no share, empty first office.
  const RecordingWriter empty = Print38(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("officeNo1.3"), V{""});
  EXPECT_TRUE(empty.FieldTexts("office2.3").empty());
  EXPECT_TRUE(empty.FieldTexts("officeNo2.3").empty());
}

TEST(Ehime, GoldenScript) { test::ExpectGolden("38-1_typical", Print38(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
