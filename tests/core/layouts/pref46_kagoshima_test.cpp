// Kagoshima's judgement form 46-1, 46-2 and its ranking page 46-3: the
// blocks of the three services with the top corporation's three busiest
// offices, the shares rounded to two decimals, the ranking rows and their
// name steps, and the reviewed script.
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
using test::Bytes;
using test::OneMonth;
using test::RuleYs;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet46, d); }

TEST(KagoshimaForm, ThreePagesSharesAndBusiestOffices) {
  const RecordingWriter w = Print(test::RankedSheet());
  ASSERT_EQ(w.PageCount(), 3);
  EXPECT_EQ(w.TextsAt(1600, 2880), (V{"Morivo Care  46-1 鹿児島県  ", "Morivo Care  46-2 鹿児島県  ",
                                      "Morivo Care  46-3 鹿児島県  "}));
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.36"});
  EXPECT_EQ(w.FieldTexts("office1.2", 2), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldTexts("corp2.1", 3), V{"医療法人ほし会"});
  EXPECT_EQ(w.FieldRecord("months1.2")->y1, 1350 + 160);
  EXPECT_EQ(w.TextsAt(1720, 1400), V{"Ｂ"});

  const struct {
    int part, whole;
    const char* printed;
  } shares[] = {{2, 3, " 66.67"}, {1, 1, "100.00"}, {0, 0, ""}};
  for (const auto& c : shares) {
    SCOPED_TRACE(c.printed);
    SheetData d = test::RankedSheet();
    d.M[2] = OneMonth(c.whole, 2);
    d.S[2] = OneMonth(c.part, 4);
    EXPECT_EQ(Print(d).FieldTexts("ratio.3"), V{c.printed});
  }

  // Four offices of the top corporation, TJH ranking a tied one first:
  // three lines of ours, busiest first.
  SheetData d = test::RankedSheet();
  d.TH[1].AppendRow({"0009", "株式会社同率"});
  d.TJ[1] = grid::GridTable(sheet::kTjColCount, 1);
  d.TJH[1] = grid::GridTable(sheet::kMrCompanyTotal + 1, 1);
  d.TJH[1].AppendRow({"1370900001", "同率デイ", "", "", "0009"});
  d.TJ[1].AppendRow({"1370900001", "同率デイ", "", "", "0009"});
  for (int k = 1; k <= 4; ++k) {
    d.TJ[1].AppendRow({"137020000" + std::to_string(k), "さくら" + std::to_string(k), "", "", "0002"});
    d.TJH[1].AppendRow({"137020000" + std::to_string(5 - k), "", "", "", "0002"});
  }
  const RecordingWriter four = Print(d);
  EXPECT_FALSE(four.HasText("同率デイ"));
  V lines;
  for (const char* k : {"office1.2", "office2.2", "office3.2"})
    for (const std::string& t : four.FieldTexts(k)) lines.push_back(t);
  EXPECT_EQ(lines, (V{"さくら4", "さくら3", "さくら2"}));
}

TEST(KagoshimaForm, RankingNamesAndHalfYearStrikes) {
  // A corporation's name on 46-3, counted made full-width without blanks:
  // to 42 bytes 8 pt, to 50 7 pt, longer two lines of 50.
  const struct {
    std::string name;
    V lines;
    int size, y;
  } ranked[] = {{Bytes(42), {Bytes(42)}, 8, 860},
                {"ﾞ" + Bytes(42), {"ﾞ" + Bytes(42)}, 7, 860},  // 43: a lone mark has no full-width form
                {Bytes(50), {Bytes(50)}, 7, 860},
                {"ﾞ" + Bytes(50), {"ﾞ" + Bytes(48), "あ"}, 7, 845},  // 51: cut on a character
                {"NPO " + Bytes(46), {"ＮＰＯ" + Bytes(44), "あ"}, 7, 845}};  // the blank dropped
  for (const auto& c : ranked) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::RankedSheet();
    d.TJN[0].SetCells(sheet::kMrCompanyName, 1, c.name);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corp1.1"), c.lines);
    EXPECT_EQ(w.FieldRecord("corp1.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("corp1.1")->y1, c.y);
  }
  const struct {
    const char* kind;
    std::vector<int> first, third;
  } halves[] = {{"11", {1205, 1215}, {805, 815, 1455, 1465, 2105, 2115}},
                {"12", {1165, 1175}, {765, 775, 1415, 1425, 2065, 2075}}};
  for (const auto& c : halves) {
    SCOPED_TRACE(c.kind);
    SheetData d = test::RankedSheet();
    d.JudgePeriodKind = c.kind;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(RuleYs(w, "halfYear"), c.first);
    std::vector<int> third;
    for (const char* s : {"strike.1", "strike.2", "strike.3"})
      for (int y : RuleYs(w, s)) third.push_back(y);
    EXPECT_EQ(third, c.third);
  }
}

TEST(KagoshimaForm, GoldenScript) { test::ExpectGolden("46_typical", Print(test::RankedSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
