// Shizuoka's notification 22-1 (with Kochi's 39-1 in the table of 90 %
// verdicts): one verdict for the office on the exact shares, the service
// rows by their totals alone, "name(number)" office lines
// fitted on the name, the own corporation's steps and cut, and the offices of
// the top corporation chosen by its number.
#include <gtest/gtest.h>

#include <array>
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
using test::SetShare;

RecordingWriter Print22(const SheetData& d) { return test::Print(PrintCheckSheet22, d); }

std::vector<int> Box(const PrintRecord& r) { return {r.x1, r.y1, r.x2, r.y2}; }

TEST(Shizuoka, StaticPageAndTotalsWithoutMonths) {
  const RecordingWriter w = Print22(test::TypicalSheet());
  int texts = 0, rules = 0, boxes = 0;
  for (const PrintRecord& r : w.Records()) {
    if (!r.field.empty()) continue;
    texts += r.kind == PrintRecord::Kind::Text;
    rules += r.kind == PrintRecord::Kind::Line;
    boxes += r.kind == PrintRecord::Kind::Box;
  }
  EXPECT_EQ(texts, 111);
  EXPECT_EQ(rules, 72);
  EXPECT_EQ(boxes, 7);
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  // A service prints its two totals, no month values.
  EXPECT_EQ(w.FieldTexts("plans.1").size(), 1u);
  EXPECT_EQ(w.FieldRecord("plans.2")->x1, 1800);
  EXPECT_EQ(w.FieldRecord("top.3")->y1, 1260 + 900);
}

// Shizuoka circles one verdict for the office, Kochi one for each service;
// both on the exact share, a service without plans never over.
TEST(ShizuokaAndKochi, VerdictsOnTheExactShares) {
  struct Case {
    const char* what;
    std::array<std::array<int, 2>, 3> shares;
    const char* ratio1;
    std::array<bool, 3> over;
  } cases[] = {
      {"9 of 10 everywhere", {{{9, 10}, {9, 10}, {9, 10}}}, " 90.00", {false, false, false}},
      {"90 of 100", {{{90, 100}, {1, 2}, {0, 3}}}, " 90.00", {false, false, false}},
      {"9001 of 10000 prints 90.01", {{{9001, 10000}, {1, 2}, {1, 2}}}, " 90.01", {true, false, false}},
      {"90.004 prints 90.00 yet is over", {{{1, 10}, {22501, 25000}, {10, 10}}}, " 10.00", {false, true, true}},
      {"no plans: no share, never over", {{{5, 0}, {0, 0}, {0, 0}}}, "", {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetData d = test::TypicalSheet();
    for (std::size_t s = 0; s < 3; ++s) SetShare(d, s, c.shares[s][0], c.shares[s][1]);

    const RecordingWriter shizuoka = Print22(d);
    EXPECT_EQ(shizuoka.FieldTexts("ratio.1"), V{c.ratio1});
    const bool any = c.over[0] || c.over[1] || c.over[2];
    ASSERT_EQ(shizuoka.Count(PrintRecord::Kind::Circle), 1);
    for (const PrintRecord& r : shizuoka.Records())
      if (r.kind == PrintRecord::Kind::Circle) {
        EXPECT_EQ(r.field, "verdict");
        EXPECT_EQ(Box(r), any ? std::vector<int>({650, 900, 870, 980}) : std::vector<int>({950, 900, 1190, 980}));
      }

    RecordingWriter kochi;
    PrintCheckSheet39(d, kochi);
    EXPECT_EQ(kochi.FieldTexts("ratio.1"), V{c.ratio1});
    ASSERT_EQ(kochi.Count(PrintRecord::Kind::Circle), 3);
    for (const PrintRecord& r : kochi.Records())
      if (r.kind == PrintRecord::Kind::Circle) {
        const std::size_t s = static_cast<std::size_t>(r.field.back() - '1');
        ASSERT_LT(s, 3u) << r.field;
        const int dy = 600 * static_cast<int>(s);
        EXPECT_EQ(Box(r), c.over[s] ? std::vector<int>({560, 1105 + dy, 680, 1170 + dy})
                                    : std::vector<int>({830, 1105 + dy, 980, 1170 + dy}))
            << r.field;
        EXPECT_EQ(r.fillStyle, 1);
      }
  }
}

TEST(Shizuoka, TextsStepDownByLength) {
  struct Case {
    const char* field;
    std::size_t bytes;
    int size, y;
    std::size_t lines;
  } cases[] = {
      {"office1.1", 54, 10, 1410, 1},
      {"office1.1", 55, 8, 1411, 1},
      {"office1.1", 65, 6, 1413, 1},
      {"corpAddress", 44, 8, 300, 1},
      {"corpAddress", 45, 7, 302, 1},
      {"corpAddress", 61, 7, 280, 2},
      {"corpName", 60, 7, 341, 1},
      {"officeName", 80, 9, 580, 1},
      {"officeName", 81, 9, 570, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    const std::string text(c.bytes, 'a');
    d.OwnCorpName = d.OwnCorpAddress = d.OwnOfficeName = text;
    d.TJ[0].SetCells(sheet::kTjName, 1, text);
    const RecordingWriter w = Print22(d);
    const PrintRecord* r = w.FieldRecord(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->y1, c.y);
    EXPECT_EQ(w.FieldTexts(c.field).size(), c.lines);
  }

  // The office line is never cut; a long corporation name keeps its first
  // 60 full-width bytes and never half a character.
  SheetData d = test::TypicalSheet();
  std::string z30;
  for (int i = 0; i < 30; ++i) z30 += "あ";
  d.OwnCorpName = "a" + z30;
  d.TJ[0].SetCells(sheet::kTjName, 1, std::string(90, 'b'));
  const RecordingWriter w = Print22(d);
  EXPECT_EQ(w.FieldTexts("corpName"), V{"ａ" + z30.substr(0, 58)});
  EXPECT_EQ(w.FieldTexts("office1.1").front().substr(0, 91), std::string(90, 'b') + "(");
}

TEST(Shizuoka, OfficesOfTheTopCorporationByItsNumber) {
  const RecordingWriter typical = Print22(test::TypicalSheet());
  EXPECT_EQ(typical.FieldTexts("office1.2").front().rfind("さくらデイサービス(", 0), 0u);
  EXPECT_EQ(typical.FieldTexts("office2.2").front().rfind("さくらデイ三田(", 0), 0u);

  // A tie whose office comes first: the top corporation's own offices.
  const RecordingWriter stress = Print22(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office2.1").front().rfind("あおぞらヘルパー三田(", 0), 0u);

  // A service without plans or referrals: zero totals, no share, "()" alone.
  const RecordingWriter empty = Print22(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("plans.3"), V{"  0"});
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{"()"});
  EXPECT_TRUE(empty.FieldTexts("office2.3").empty());
}

TEST(Shizuoka, GoldenScript) { test::ExpectGolden("22-1_typical", Print22(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
