// Miyazaki's notification 45-1, 45-2 and its ranking page 45-3: the circle
// on あり or なし for a share over 90 %, the blocks of the three services with
// the top corporation's three busiest offices, the fitted texts, the ranking
// rows and the reviewed script.
#include <gtest/gtest.h>

#include <array>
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet45, d); }

// Gives the first circle in print order, or null when the form drew none. The pointer refers to a
// record of the writer, so the caller keeps that writer in a named variable while using it.
// Further circles go unseen here, hence the separate count in the test below.
const PrintRecord* Circle(const RecordingWriter& w) {
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Circle) return &r;
  return nullptr;
}

TEST(MiyazakiNotification, ThreePagesOfBlocksAndRankings) {
  const RecordingWriter w = Print(test::RankedSheet());
  ASSERT_EQ(w.PageCount(), 3);
  // Without a page argument TextsAt gathers from the whole print, so one position yields the three
  // footers in page order. The two trailing blanks are part of the text.
  EXPECT_EQ(w.TextsAt(1600, 2880), (V{"Morivo Care  45-1 宮崎県  ", "Morivo Care  45-2 宮崎県  ",
                                      "Morivo Care  45-3 宮崎県  "}));
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("officeNo")[9], "１");
  // y0 is the top of a service's block, and the heights below are measured from it: block 1 has
  // its share at 1750 + 300 = 2050 and its first plan count at 1750 + 130 = 1880.
  const struct {
    const char* n;
    int page, y0;
    const char* ratio;
    V offices;
  } blocks[] = {{"1", 1, 1750, " 61.36", {"あおぞらヘルパー三田", "あおぞらヘルパー芝"}},
                {"2", 2, 350, " 62.50", {"さくらデイ高輪", "さくらデイサービス", "さくらデイ三田"}},
                {"3", 2, 1550, "100.00", {"ひまわり用具センター"}}};
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.n);
    const std::string n = b.n;
    EXPECT_EQ(w.FieldTexts("ratio." + n, b.page), V{b.ratio});
    EXPECT_EQ(w.FieldRecord("ratio." + n)->y1, b.y0 + 300);
    EXPECT_EQ(w.FieldRecord("plans." + n)->y1, b.y0 + 130);
    V offices;
    // An office line that was not printed adds nothing, so the joined list checks the order and
    // the number of offices at once: two for service 1, one for service 3.
    for (const char* k : {"1", "2", "3"})
      for (const std::string& t : w.FieldTexts("office" + std::string(k) + "." + n)) offices.push_back(t);
    EXPECT_EQ(offices, b.offices);
  }
  EXPECT_EQ(w.FieldTexts("top.2"), (V{"  9", "  9", " 10", " 10", " 11", " 11", " 60"}));
  // 45-3: three corporations a service, their own totals, a name cleaned.
  EXPECT_EQ(w.FieldTexts("corp3.1", 3), V{"ＮＰＯ法人つき"});
  // No text at all, as opposed to one empty text: a rank without a corporation leaves no record
  // behind.
  EXPECT_EQ(w.FieldTexts("corp4.1"), V{});
  EXPECT_EQ(w.FieldTexts("offices1.2"), V{"  3"});
  EXPECT_EQ(w.FieldTexts("months1.3").back(), " 66");
  // The table starts at 840, its first rank lies 150 below that and the next rank 80 further down,
  // at 1070.
  EXPECT_EQ(w.FieldRecord("months2.1")->y1, 840 + 150 + 80);
  EXPECT_EQ(w.FieldRecord("corp1.3")->y1, 2080 + 150);
}

TEST(MiyazakiNotification, CircleOnAnyShareOverNinetyPercent) {
  struct Counts {
    int part, whole;
  };
  // Each pair is the top corporation's plans out of the service's plans. The limit is strict and
  // taken before rounding: 180 of 200 is exactly 90 % and stays under, while 1801 of 2001 is about
  // 90.005 % and counts as over although it prints 90.00. One service over the limit is enough,
  // and a service with 0 plans neither divides by zero nor counts as over.
  const struct {
    const char* name;
    std::array<Counts, 3> services;
    bool over;
  } cases[] = {
      {"three of exactly 90 %", {{{90, 100}, {9, 10}, {180, 200}}}, false},
      {"181 of 200 in 福祉用具貸与 alone", {{{1, 2}, {1, 2}, {181, 200}}}, true},
      {"1801 of 2001 prints 90.00 and is over", {{{1801, 2001}, {0, 5}, {0, 5}}}, true},
      {"a service without plans", {{{0, 0}, {90, 100}, {1, 2}}}, false},
      {"a service without plans and one over", {{{0, 0}, {91, 100}, {1, 2}}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetData d = test::RankedSheet();
    for (std::size_t s = 0; s < 3; ++s) {
      // Plans go in column 2 of M and the top corporation's plans in column 4 of S; with a single
      // month in each, the pair above is also the half year's total.
      d.M[s] = OneMonth(c.services[s].whole, 2);
      d.S[s] = OneMonth(c.services[s].part, 4);
    }
    const RecordingWriter w = Print(d);
    const PrintRecord* circle = Circle(w);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->field, "over90");
    EXPECT_EQ(circle->x1, c.over ? 660 : 810);
    EXPECT_EQ(circle->x2, c.over ? 750 : 900);
    EXPECT_EQ(circle->y1, 1140);
    EXPECT_EQ(circle->fillStyle, 1);
    // Circle() stops at the first one, so this count is what proves that あり and なし are not both
    // marked.
    EXPECT_EQ(w.Count(PrintRecord::Kind::Circle), 1);
    if (c.services[0].part == 1801) {
      EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 90.00"});
    }
    if (c.services[0].whole == 0) {
      EXPECT_EQ(w.FieldTexts("ratio.1"), V{""});
    }
  }
}

TEST(MiyazakiNotification, HalfYearStrikesEveryMonthHeader) {
  // first, second and third are the three pages, not halves of the year. Each pair of heights is a
  // double strike, 10 units apart, through the month header of the half not reported: for "11"
  // block 1 is struck at 1750 + 70 = 1820 and 1830, for "12" at 1750 + 20 = 1770 and 1780.
  const struct {
    const char* kind;
    const char* mark;
    std::vector<int> first, second, third;
  } cases[] = {{"11", "（ 前期 ）", {1520, 1530, 1820, 1830}, {420, 430, 1620, 1630}, {940, 950, 1560, 1570, 2180, 2190}},
               {"12", "（ 後期 ）", {1470, 1480, 1770, 1780}, {370, 380, 1570, 1580}, {900, 910, 1520, 1530, 2140, 2150}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SheetData d = test::RankedSheet();
    d.JudgePeriodKind = c.kind;
    const RecordingWriter w = Print(d);
    // The heights are joined field by field, the page's own header before the block's, and the
    // expected lists depend on that order.
    std::vector<int> first = RuleYs(w, "halfYear");
    for (int y : RuleYs(w, "blockHalfYear.1")) first.push_back(y);
    EXPECT_EQ(first, c.first);
    std::vector<int> second = RuleYs(w, "blockHalfYear.2");
    for (int y : RuleYs(w, "blockHalfYear.3")) second.push_back(y);
    EXPECT_EQ(second, c.second);
    std::vector<int> third;
    for (const char* s : {"strike.1", "strike.2", "strike.3"})
      for (int y : RuleYs(w, s)) third.push_back(y);
    EXPECT_EQ(third, c.third);
    EXPECT_EQ(w.FieldTexts("halfYear"), V{c.mark});
    EXPECT_EQ(w.FieldTexts("blockHalfYear.3"), V{c.mark});
    EXPECT_EQ(w.FieldTexts("rankHalfYear"), V{c.mark});
  }
}

TEST(MiyazakiNotification, TheTopCorporationsOwnBusiestThreeByItsNumber) {
  // Four offices of the top corporation; TJH ranks a tied corporation first.
  SheetData d = test::RankedSheet();
  d.TH[0].AppendRow({"0009", "株式会社同率"});
  d.TJ[0] = grid::GridTable(sheet::kTjColCount, 1);
  d.TJH[0] = grid::GridTable(sheet::kMrCompanyTotal + 1, 1);
  d.TJH[0].AppendRow({"1370900001", "同率ケア", "", "", "0009"});
  d.TJ[0].AppendRow({"1370900001", "同率ケア", "", "", "0009"});
  for (int k = 1; k <= 4; ++k) {
    d.TJ[0].AppendRow({"137010000" + std::to_string(k), "あおぞら" + std::to_string(k), "", "", "0001"});
    // TJH gets the offices in the opposite order to TJ, 4 down to 1, and without names. The form
    // must therefore take the ranking from TJH and look each name up in TJ by office number: 4, 3
    // and 2 print, and 1 falls out as the fourth.
    d.TJH[0].AppendRow({"137010000" + std::to_string(5 - k), "", "", "", "0001"});
  }
  const RecordingWriter w = Print(d);
  EXPECT_FALSE(w.HasText("同率ケア"));
  EXPECT_EQ(w.FieldTexts("office1.1"), V{"あおぞら4"});
  EXPECT_EQ(w.FieldTexts("office3.1"), V{"あおぞら2"});
  EXPECT_FALSE(w.HasText("あおぞら1"));

  // A service without plans or corporations: an empty first office, an empty
  // share, and a blank TJN row printing an empty name and zeros.
  SheetData e = test::RankedSheet(test::EmptyServiceSheet());
  // Two rows are the heading and one blank data row. That row still prints as rank 1, with an
  // empty name and seven zeros, while rank 2 has no row and prints nothing.
  e.TJN[2] = grid::GridTable(sheet::kMrOffices + 1, 2);
  const RecordingWriter empty = Print(e);
  EXPECT_EQ(empty.PageCount(), 3);
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
  EXPECT_EQ(empty.FieldTexts("corp1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("months1.3"), (V{"  0", "  0", "  0", "  0", "  0", "  0", "  0"}));
  EXPECT_EQ(empty.FieldTexts("corp2.3"), V{});
}

TEST(MiyazakiNotification, TextsFittedByTheirLength) {
  // A corporation's name on 45-3, counted made full-width without blanks:
  // to 40 bytes 8 pt, to 46 7 pt, longer two lines of 46.
  const struct {
    std::string name;
    V lines;
    int size, y;
  } ranked[] = {{Bytes(40), {Bytes(40)}, 8, 990},
                {Bytes(38) + "a", {Bytes(38) + "ａ"}, 8, 990},   // 40 bytes once made full-width
                {"ﾞ" + Bytes(40), {"ﾞ" + Bytes(40)}, 7, 990},  // 41: a lone mark has no full-width form
                {Bytes(46), {Bytes(46)}, 7, 990},
                {"ﾞ" + Bytes(46), {"ﾞ" + Bytes(44), "あ"}, 7, 975},  // 47: the cut keeps whole characters
                {Bytes(20) + " " + Bytes(26) + "a", {Bytes(46), "ａ"}, 7, 975}};  // the blank dropped
  for (const auto& c : ranked) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::RankedSheet();
    d.TJN[0].SetCells(sheet::kMrCompanyName, 1, c.name);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corp1.1"), c.lines);
    EXPECT_EQ(w.FieldRecord("corp1.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("corp1.1")->y1, c.y);
    if (c.lines.size() == 2) {
      EXPECT_EQ(w.TextsAt(320, 1010, 3), V{c.lines[1]});
    }
  }

  // The top corporation's texts: to 80 bytes 9 pt, to 86 8 pt, longer cut
  // to 86 full-width bytes; the notifier's name two lines from 61 bytes.
  const struct {
    std::string text, printed;
    int size;
  } top[] = {{Bytes(80), Bytes(80), 9}, {Bytes(86), Bytes(86), 8}, {Bytes(87), Bytes(86), 8}};
  for (const auto& c : top) {
    SCOPED_TRACE(c.text.size());
    SheetData d = test::RankedSheet();
    d.TH[1].SetCells(sheet::kThAddress, 1, c.text);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("topAddress.2"), V{c.printed});
    EXPECT_EQ(w.FieldRecord("topAddress.2")->size, c.size);
  }
  // The size drops after 56 bytes and the line splits after 60; a split name starts 10 units
  // higher, at 460.
  const struct {
    int bytes;
    std::size_t lines;
    int size, y;
  } corp[] = {{56, 1, 9, 470}, {57, 1, 8, 470}, {60, 1, 8, 470}, {61, 2, 8, 460}};
  for (const auto& c : corp) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::RankedSheet();
    d.OwnCorpName = Bytes(c.bytes);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corpName").size(), c.lines);
    EXPECT_EQ(w.FieldRecord("corpName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("corpName")->y1, c.y);
  }

  // The stress office: long own texts on two lines, counts grouped.
  const RecordingWriter stress = Print(test::RankedSheet(test::StressSheet()));
  EXPECT_EQ(stress.FieldTexts("officeName").size(), 2u);
  EXPECT_EQ(stress.FieldTexts("corpAddress").size(), 2u);
  EXPECT_EQ(stress.FieldTexts("allPlans").back(), "5,040");
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  // Fukuoka's form prints this office second for the stress sheet; here the ranking puts it first.
  EXPECT_EQ(stress.FieldTexts("office1.1"), V{"あおぞらヘルパー三田"});
}

// The script comes from the ranked sheet, so the rows of 45-3 are covered as well as the blocks.
TEST(MiyazakiNotification, GoldenScript) { test::ExpectGolden("45_typical", Print(test::RankedSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
