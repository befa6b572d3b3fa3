// Kanagawa's report 14-1 with its three per-service pages 14-2: the share
// raised to a whole percent, the share line against the tables, the offices
// of the top corporation, the fitted texts and the reviewed script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet14, d); }

// A monthly table of one March row: `n` in the count column, then no total.
grid::GridTable OneMonth(long long n, int countCol) {
  grid::GridTable g(5, 1);
  if (n >= 0) {
    g.AppendRow({"1", "202603", "", "", ""});
    g.SetCells(countCol, 1, std::to_string(n));
  }
  return g;
}

// `n` offices of corporation 0001 after one of a tied corporation 0005 with
// a lower number.
void TiedOffices(SheetData& d, std::size_t s, int n) {
  d.TH[s] = grid::GridTable(sheet::kThColCount, 1);
  d.TH[s].AppendRow({"0001", "株式会社あおぞら", "", "", "", "12", std::to_string(n)});
  d.TH[s].AppendRow({"0005", "株式会社同率", "", "", "", "12", "1"});
  d.TJ[s] = grid::GridTable(sheet::kTjColCount, 1);
  d.TJ[s].AppendRow({"1300000001", "同率ケア", "", "", "0005", "株式会社同率", "1"});
  for (int k = 1; k <= n; ++k)
    d.TJ[s].AppendRow({"13001000" + std::string(k < 10 ? "0" : "") + std::to_string(k), "あおぞら" + std::to_string(k), "",
                       "", "0001", "株式会社あおぞら", "1"});
}

TEST(KanagawaReport, FourPagesAndTheShareOfEachService) {
  const RecordingWriter w = Print(test::TypicalSheet());
  ASSERT_EQ(w.PageCount(), 4);
  EXPECT_EQ(w.TextsAt(1600, 2880), (V{"Morivo Care  14-1 神奈川 ", "Morivo Care  14-2 神奈川 ",
                                      "Morivo Care  14-2 神奈川 ", "Morivo Care  14-2 神奈川 "}));
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldRecord("allPlans")->style, "B");
  EXPECT_EQ(w.FieldTexts("period"), V{"令和 08年 03月～令和 08年 08月"});
  EXPECT_EQ(w.FieldTexts("reportDate"), V{"令和 08年 09月 15日"});
  EXPECT_EQ(w.FieldTexts("officeNo").front(), "１");
  // The share line repeats each page's totals: 81 of 132 is 61.4 %, 60 of
  // 96 is 62.5 %, 66 of 66 is 100 %.
  const V shares[3] = {{" 81", "132", "   62"}, {" 60", " 96", "   63"}, {" 66", " 66", "  100"}};
  for (int p = 2; p <= 4; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(w.FieldTexts("shareB", p)[0], w.FieldTexts("top", p).back());
    EXPECT_EQ(w.FieldTexts("shareA", p)[0], w.FieldTexts("plans", p).back());
    EXPECT_EQ((V{w.FieldTexts("shareB", p)[0], w.FieldTexts("shareA", p)[0], w.FieldTexts("shareC", p)[0]}),
              shares[p - 2]);
    EXPECT_EQ(w.FieldRecord("shareC", p)->style, "B");
    EXPECT_EQ(w.FieldTexts("halfYear", p), (V{"（ 前期 ）", "（ 前期 ）"}));
  }
  EXPECT_EQ(w.FieldTexts("officeName3", 3), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldTexts("officeNo3", 3), V{"1370200003"});

  // C = B ÷ A raised to a whole percent, exactly; no share without plans.
  struct Case {
    long long b, a;
    const char* c;
  } cases[] = {{3, 5, "   60"}, {1, 3, "   34"}, {11, 20, "   55"}, {7, 7, "  100"}, {0, 7, "    0"}, {0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.b) + " of " + std::to_string(c.a));
    SheetData d = test::TypicalSheet();
    d.M[1] = OneMonth(c.a, 2);
    d.S[1] = OneMonth(c.b, 4);
    const RecordingWriter one = Print(d);
    EXPECT_EQ(one.FieldTexts("shareC", 3), V{c.c});
    EXPECT_EQ(one.FieldTexts("shareA", 3)[0], one.FieldTexts("plans", 3).back());
  }
}

TEST(KanagawaReport, AServiceWithoutPlansAndTheSecondHalf) {
  // The service still gets its page: zeros, an empty share, an empty office.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  ASSERT_EQ(empty.PageCount(), 4);
  EXPECT_EQ(empty.FieldTexts("plans", 4), V(7, "  0"));
  EXPECT_EQ(empty.FieldTexts("shareC", 4), V{""});
  EXPECT_EQ(empty.FieldTexts("officeName1", 4), V{""});
  EXPECT_EQ(empty.FieldTexts("officeName2", 4), V{});

  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_EQ(stress.FieldTexts("months"), (V{"９月", "10月", "11月", "12月", "１月", "２月"}));
  EXPECT_EQ(stress.FieldTexts("topMonths", 2), stress.FieldTexts("months"));
  EXPECT_EQ(stress.FieldTexts("halfYear", 4), (V{"（ 後期 ）", "（ 後期 ）"}));
  EXPECT_EQ(stress.FieldTexts("allPlans").back(), "5,040");
  EXPECT_EQ(stress.FieldTexts("shareC", 2), V{"  100"});
  EXPECT_EQ(stress.FieldTexts("officeNo"), (V{"１", "３", "７", "０", "０", "０", "０", "０", "０", "１"}));
}

TEST(KanagawaReport, NineOfficesOfTheTopCorporationByItsNumber) {
  SheetData d = test::TypicalSheet();
  TiedOffices(d, 0, 12);
  const RecordingWriter w = Print(d);
  EXPECT_FALSE(w.HasText("同率ケア"));
  for (int r = 1; r <= 9; ++r) {
    SCOPED_TRACE(r);
    const std::string n = std::to_string(r);
    EXPECT_EQ(w.FieldTexts("officeName" + n, 2), V{"あおぞら" + n});
    EXPECT_EQ(w.FieldRecord("officeName" + n, 2)->y1, 1810 + 40 * (r - 1));
    EXPECT_EQ(w.FieldRecord("officeNo" + n, 2)->y1, 1810 + 40 * (r - 1));
  }
  EXPECT_EQ(w.FieldTexts("officeNo9", 2), V{"1300100009"});
  EXPECT_FALSE(w.HasText("あおぞら10"));
}

TEST(KanagawaReport, TextsFittedByTheirLength) {
  const std::string a(1, 'a');
  auto bytes = [](int n) {
    std::string s;
    for (int i = 0; i < n / 2; ++i) s += "あ";
    return n % 2 ? s + "a" : s;
  };
  // The corporation name decides its own size and the representative's.
  struct CorpCase {
    int bytes;
    std::size_t lines;
    int size, y1;
  } corp[] = {{44, 1, 11, 380}, {45, 1, 8, 380}, {60, 1, 8, 380}, {61, 2, 8, 360}};
  for (const CorpCase& c : corp) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.OwnCorpName = bytes(c.bytes);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corpName").size(), c.lines);
    EXPECT_EQ(w.FieldRecord("corpName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("corpName")->y1, c.y1);
    EXPECT_EQ(w.FieldRecord("representative")->size, c.size);
    if (c.lines == 2) {
      EXPECT_EQ(w.FieldTexts("corpName"), (V{bytes(60), "ａ"}));
    }
  }
  // An office line: 60 bytes at 9 pt, 61 at 7 pt, 81 cut to 80 bytes of its
  // full-width form 2 lower, never through a character.
  struct OfficeCase {
    std::string name, printed;
    int size, dy;
  } office[] = {{bytes(60), bytes(60), 9, 0},
                {bytes(61), bytes(61), 7, 0},
                {bytes(81), bytes(80), 7, 2},
                {a + bytes(80), "ａ" + bytes(78), 7, 2},
                {"ﾞ" + bytes(80), "ﾞ" + bytes(78), 7, 2}};  // a stray mark stays one byte
  for (const OfficeCase& c : office) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::TypicalSheet();
    d.TJ[2].SetCells(sheet::kTjName, 1, c.name);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("officeName1", 4), V{c.printed});
    EXPECT_EQ(w.FieldRecord("officeName1", 4)->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeName1", 4)->y1, 1810 + c.dy);
  }
  // The top corporation's name on two lines from 51 bytes.
  SheetData d = test::TypicalSheet();
  d.TH[0].SetCells(sheet::kThName, 1, bytes(51));
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("topName", 2), (V{bytes(50), "ａ"}));
  EXPECT_EQ(w.FieldRecord("topName", 2)->y1, 1420);
}

TEST(KanagawaReport, GoldenScript) { test::ExpectGolden("14_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
