// Kochi's notification 39-1: the half year named in a sentence with no month
// row struck, month rows a block with no all-plans row, the own texts' steps,
// cuts and second lines, and the top corporation's offices by its number.
// (Its circles are in the table of 90 % verdicts with Shizuoka's.)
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

RecordingWriter Print39(const SheetData& d) { return test::Print(PrintCheckSheet39, d); }

TEST(Kochi, PeriodSentenceAndBlocksWithoutStrikes) {
  for (const auto& [kind, half] : {std::pair{"11", " 前期 "}, std::pair{"12", " 後期 "}, std::pair{"00", " 後期 "}}) {
    SCOPED_TRACE(kind);
    SheetData d = test::TypicalSheet();
    d.JudgePeriodKind = kind;
    const RecordingWriter w = Print39(d);
    EXPECT_EQ(w.FieldTexts("periodSentence"),
              V{"令和8年度" + std::string(half) +
                "における特定事業所集中減算に係る算定結果は以下のとおりとなりましたので報告します。"});
    EXPECT_EQ(w.FieldTexts("halfYear"), V{});
    EXPECT_EQ(w.FieldTexts("allPlans"), V{});
  }
  const RecordingWriter w = Print39(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("plans.3").size(), 7u);
  EXPECT_EQ(w.FieldRecord("plans.3")->y1, 1186 + 1200);
  EXPECT_EQ(w.FieldRecord("top.2")->y1, 1230 + 600);
  EXPECT_EQ(w.FieldTexts("officeNo").front(), "１");
  EXPECT_EQ(w.FieldTexts("fixed1"), V{"（ 提出用 兼 保存用 ）"});
  EXPECT_EQ(w.FieldTexts("fixed2"), V{"印"});
  // The month captions of each block: 12 month names and 2 half names.
  EXPECT_EQ(w.TextsAt(1170, 1100 + 1200), V{"３月"});
  EXPECT_EQ(w.TextsAt(1670, 1144 + 600), V{"２月"});
}

TEST(Kochi, OwnTextsStepDownCutOrGoOntoTwoLines) {
  struct Case {
    const char* field;
    std::size_t bytes;
    int size, y;
    std::vector<std::size_t> lines;  // bytes a line
  } cases[] = {
      {"officeName", 76, 9, 560, {76}},
      {"officeName", 77, 8, 562, {77}},
      {"officeName", 87, 8, 562, {86}},  // full-width, cut
      {"officeAddress", 84, 8, 660, {84}},
      {"officeAddress", 85, 8, 650, {84, 84}},  // the rest is dropped
      {"corpAddress", 60, 8, 240, {60}},
      {"corpAddress", 61, 8, 220, {60, 60}},
      {"corpName", 61, 8, 290, {60, 60}},
      {"topName.1", 62, 8, 880, {62}},
      {"topName.1", 63, 8, 880, {62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    const std::string text(c.bytes, 'a');
    d.OwnCorpName = d.OwnCorpAddress = d.OwnOfficeName = d.OwnOfficeAddress = text;
    d.TH[0].SetCells(sheet::kThName, 1, text);
    const RecordingWriter w = Print39(d);
    const PrintRecord* r = w.FieldRecord(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->y1, c.y);
    std::vector<std::size_t> lines;
    for (const std::string& t : w.FieldTexts(c.field)) lines.push_back(t.size());
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(Kochi, OfficesOfTheTopCorporationByItsNumber) {
  const RecordingWriter typical = Print39(test::TypicalSheet());
  EXPECT_EQ(typical.FieldTexts("office2.2"), V{"さくらデイ三田"});

  const RecordingWriter stress = Print39(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});

  const RecordingWriter empty = Print39(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_TRUE(empty.FieldTexts("office2.3").empty());
}

TEST(Kochi, GoldenScript) { test::ExpectGolden("39-1_typical", Print39(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
