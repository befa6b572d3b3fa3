// Wakayama's judgement form 30-1, 30-2 and its ranking page 30-3: the three
// service blocks with the top corporation's busiest offices, the shares cut
// to one decimal, the three corporations of each service with the most
// referrals, the fitted texts and the reviewed script.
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet30, d); }

TEST(WakayamaForm, ThreePagesOfBlocksAndRankings) {
  const RecordingWriter w = Print(test::RankedSheet());
  ASSERT_EQ(w.PageCount(), 3);
  EXPECT_EQ(w.TextsAt(1600, 2880), (V{"Morivo Care  30-1 和歌山県  ", "Morivo Care  30-2 和歌山県  ",
                                      "Morivo Care  30-3 和歌山県  "}));
  EXPECT_EQ(w.FieldTexts("officeNo"), (V{"１", "３", "７", "０", "０", "０", "０", "０", "０", "１"}));
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "B");
  EXPECT_EQ(w.FieldTexts("plans2"), (V{" 15", " 15", " 16", " 16", " 17", " 17", " 96"}));
  // (ア) on 30-1, (イ) and (ウ) on 30-2, each from its own top.
  const struct {
    const char* n;
    int page, y;
    const char* top;
    const char* ratio;
  } blocks[] = {{"1", 1, 1750, " 81", "  61.3"}, {"2", 2, 150, " 60", "  62.5"}, {"3", 2, 1200, " 66", " 100.0"}};
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.n);
    EXPECT_EQ(w.FieldTexts(std::string("top.") + b.n, b.page), V{b.top});
    EXPECT_EQ(w.FieldTexts(std::string("ratio.") + b.n, b.page), V{b.ratio});
    EXPECT_EQ(w.FieldRecord(std::string("ratio.") + b.n)->y1, b.y + 550);
    EXPECT_EQ(w.FieldRecord(std::string("topName.") + b.n)->y1, b.y + 30);
  }
  // The busiest offices first, as TJH orders them.
  EXPECT_EQ(w.FieldTexts("office1.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(w.FieldTexts("office2.1"), V{"あおぞらヘルパー芝"});
  EXPECT_EQ(w.FieldTexts("office3.1"), V{});
  EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldTexts("office3.2"), V{"さくらデイ三田"});
  // 30-3: three of the four corporations, each row with its own office count,
  // months and total; names full-width without blanks.
  EXPECT_EQ(w.FieldTexts("corp1.1", 3), V{"株式会社あおぞら介護"});
  EXPECT_EQ(w.FieldTexts("corp2.1", 3), V{"医療法人ほし会"});
  EXPECT_EQ(w.FieldTexts("corp3.1", 3), V{"ＮＰＯ法人つき"});
  EXPECT_EQ(w.FieldTexts("corp4.1"), V{});
  EXPECT_EQ(w.FieldTexts("offices3.1"), V{"  3"});
  EXPECT_EQ(w.FieldTexts("months3.1"), (V{"  3", "  2", "  3", "  2", "  3", "  2", " 15"}));
  EXPECT_EQ(w.FieldRecord("months2.2")->y1, 860 + 80 + 650);
  EXPECT_EQ(w.FieldTexts("corp2.2"), V{"社会福祉法人うみ"});
  EXPECT_EQ(w.FieldTexts("corp2.3"), V{});
}

TEST(WakayamaForm, SharesCutToOneDecimalAndNoneWithoutPlans) {
  const struct {
    int part, whole;
    const char* printed;
  } cases[] = {{2, 3, "  66.6"}, {1, 3, "  33.3"}, {1, 1, " 100.0"}, {0, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    SheetData d = test::RankedSheet();
    d.M[1] = OneMonth(c.whole, 2);
    d.S[1] = OneMonth(c.part, 4);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("ratio.2"), V{c.printed});
    EXPECT_EQ(w.FieldTexts("top.2"), V{"  " + std::to_string(c.part)});
  }
  // A service without plans or referrals: the job completes, the block
  // prints an empty office and the ranking table no row.
  SheetData d = test::EmptyServiceSheet();
  d.TJN[2] = grid::GridTable(sheet::kMrOffices + 1, 1);
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.PageCount(), 3);
  EXPECT_EQ(w.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(w.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(w.FieldTexts("corp1.3"), V{});
}

TEST(WakayamaForm, TheTopCorporationsOwnBusiestThreeByItsNumber) {
  // Five offices of the top corporation and a tied corporation whose office
  // TJH lists first: the first three of ours, busiest first.
  SheetData d = test::RankedSheet();
  d.TH[0].AppendRow({"0009", "株式会社同率"});
  d.TJ[0] = grid::GridTable(sheet::kTjColCount, 1);
  d.TJH[0] = grid::GridTable(sheet::kMrCompanyTotal + 1, 1);
  d.TJH[0].AppendRow({"1370900001", "同率ケア", "", "", "0009"});
  for (int k = 1; k <= 5; ++k) {
    const std::string no = "137010000" + std::to_string(k);
    d.TJ[0].AppendRow({no, "あおぞら" + std::to_string(k), "", "", "0001"});
    d.TJH[0].AppendRow({"137010000" + std::to_string(6 - k), "", "", "", "0001"});
  }
  d.TJ[0].AppendRow({"1370900001", "同率ケア", "", "", "0009"});
  const RecordingWriter w = Print(d);
  EXPECT_FALSE(w.HasText("同率ケア", 1));
  EXPECT_EQ(w.FieldTexts("office1.1"), V{"あおぞら5"});
  EXPECT_EQ(w.FieldTexts("office2.1"), V{"あおぞら4"});
  EXPECT_EQ(w.FieldTexts("office3.1"), V{"あおぞら3"});
  EXPECT_EQ(w.FieldRecord("office3.1")->y1, 1750 + 380);
  EXPECT_FALSE(w.HasText("あおぞら2"));

  // The stress office: a tie whose office has the lowest number, long names
  // cut on characters, an office TJH lacks after those it ranks.
  const RecordingWriter stress = Print(test::RankedSheet(test::StressSheet()));
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office1.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(stress.FieldTexts("office2.1")[0].size(), 64u);
  EXPECT_EQ(stress.FieldTexts("office3.1"), V{"あおぞらヘルパー高輪"});
  EXPECT_EQ(stress.FieldTexts("topName.1")[0].size(), 64u);
  EXPECT_EQ(stress.FieldTexts("corpName").size(), 2u);
  EXPECT_EQ(stress.FieldTexts("officeName").size(), 2u);
  EXPECT_EQ(stress.FieldTexts("allPlans").back(), "5,040");
  EXPECT_EQ(stress.FieldTexts("ratio.1"), V{" 100.0"});

  // Six corporations in TJN: only the first three print.
  SheetData six = test::RankedSheet();
  six.TJN[0].AppendRow({"", "", "", "", "0010", "法人五"});
  six.TJN[0].AppendRow({"", "", "", "", "0011", "法人六"});
  ASSERT_EQ(six.TJN[0].RowCount(), 7);
  const RecordingWriter r = Print(six);
  EXPECT_EQ(r.FieldTexts("corp3.1"), V{"ＮＰＯ法人つき"});
  EXPECT_EQ(r.FieldTexts("corp4.1"), V{});
  for (const char* name : {"合同会社かぜ", "法人五", "法人六"}) EXPECT_FALSE(r.HasText(name)) << name;
}

TEST(WakayamaForm, HalfYearStrikesOnPagesOneAndThree) {
  const struct {
    const char* kind;
    const char* mark;
    std::vector<int> first, third;
  } cases[] = {{"11", "（ 前期 ）", {1205, 1215}, {805, 815}},
               {"12", "（ 後期 ）", {1165, 1175}, {765, 775}},
               {"00", "（ 後期 ）", {1165, 1175}, {765, 775}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SheetData d = test::RankedSheet();
    d.JudgePeriodKind = c.kind;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("halfYear"), V{c.mark});
    EXPECT_EQ(RuleYs(w, "halfYear"), c.first);
    EXPECT_EQ(w.FieldTexts("rankHalfYear"), V{c.mark});
    EXPECT_EQ(RuleYs(w, "rankHalfYear"), std::vector<int>{});  // the header strikes nothing
    for (std::size_t s = 0; s < 3; ++s) {
      const int d0 = 650 * static_cast<int>(s);
      EXPECT_EQ(RuleYs(w, "strike." + std::to_string(s + 1)), (std::vector<int>{c.third[0] + d0, c.third[1] + d0}));
    }
    for (const PrintRecord& r : w.Records()) {
      if (r.kind == PrintRecord::Kind::Line && (r.field == "halfYear" || r.field == "strike.1")) {
        EXPECT_EQ(r.width, 1);
      }
    }
  }
}

TEST(WakayamaForm, TextsFittedByTheirLength) {
  // The top corporation's texts and offices: to 60 bytes 9 pt, to 64 8 pt,
  // longer full-width and cut at 64.
  const struct {
    std::string name, printed;
    int size;
  } top[] = {{Bytes(60), Bytes(60), 9},
             {Bytes(61), Bytes(61), 8},
             {Bytes(64), Bytes(64), 8},
             {Bytes(65), Bytes(64), 8},
             {"ﾞ" + Bytes(64), "ﾞ" + Bytes(62), 8}};  // the cut keeps whole characters
  for (const auto& c : top) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::RankedSheet();
    d.TH[0].SetCells(sheet::kThName, 1, c.name);
    d.TJ[0].SetCells(sheet::kTjName, 2, c.name);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("topName.1"), V{c.printed});
    EXPECT_EQ(w.FieldRecord("topName.1")->size, c.size);
    EXPECT_EQ(w.FieldTexts("office1.1"), V{c.printed});  // 三田 is office 2 by number, the busiest
  }

  // The own office's name on 30-1 and 30-3: to 78 bytes 9 pt, to 84 8 pt,
  // longer full-width on two lines of 80, 15 above and below.
  const struct {
    std::string name;
    V lines;
    int size, y;
  } own[] = {{Bytes(78), {Bytes(78)}, 9, 710},
             {Bytes(80), {Bytes(80)}, 8, 710},
             {Bytes(84), {Bytes(84)}, 8, 710},
             {Bytes(85), {Bytes(80), Bytes(4) + "ａ"}, 8, 695}};
  for (const auto& c : own) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::RankedSheet();
    d.OwnOfficeName = c.name;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("officeName"), c.lines);
    EXPECT_EQ(w.FieldRecord("officeName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeName")->y1, c.y);
    EXPECT_EQ(w.FieldTexts("rankOfficeName"), c.lines);
    EXPECT_EQ(w.FieldRecord("rankOfficeName")->y1, c.y - 350);
  }

  // The notifier's name: to 78 bytes one line, longer two lines 35 apart.
  SheetData d = test::RankedSheet();
  d.OwnCorpName = Bytes(79);
  RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("corpName"), (V{Bytes(78), "ａ"}));
  EXPECT_EQ(w.FieldRecord("corpName")->size, 9);
  EXPECT_EQ(w.TextsAt(620, 505), V{"ａ"});

  // A corporation's name on 30-3, counted after it is made full-width and
  // its blanks dropped: to 42 bytes 8 pt, to 50 7 pt, longer two lines.
  const struct {
    std::string name;
    V lines;
    int size, y;
  } ranked[] = {{Bytes(42), {Bytes(42)}, 8, 860},
                {Bytes(20) + " a", {Bytes(20) + "ａ"}, 8, 860},  // 23 bytes stored, 22 printed
                {Bytes(43), {Bytes(42) + "ａ"}, 7, 860},      // 44 bytes full-width
                {Bytes(50), {Bytes(50)}, 7, 860},
                {Bytes(51), {Bytes(50), "ａ"}, 7, 845}};
  for (const auto& c : ranked) {
    SCOPED_TRACE(c.name.size());
    SheetData r = test::RankedSheet();
    r.TJN[0].SetCells(sheet::kMrCompanyName, 1, c.name);
    w = Print(r);
    EXPECT_EQ(w.FieldTexts("corp1.1"), c.lines);
    EXPECT_EQ(w.FieldRecord("corp1.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("corp1.1")->y1, c.y);
    if (c.lines.size() == 2) {
      EXPECT_EQ(w.TextsAt(270, 875, 3), V{c.lines[1]});
    }
  }
}

TEST(WakayamaForm, GoldenScript) { test::ExpectGolden("30_typical", Print(test::RankedSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
