// Okinawa's report 47-1 and 47-2: the blocks of the three services, six
// offices of the top corporation in two columns, the fitted texts and the
// reviewed script.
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
using test::RuleYs;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet47, d); }

using test::Bytes;

TEST(OkinawaReport, TwoPagesOfThreeBlocks) {
  const RecordingWriter w = Print(test::TypicalSheet());
  ASSERT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.TextsAt(1600, 2880), (V{"Morivo Care  47-1 沖縄 ", "Morivo Care  47-2 沖縄 "}));
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("officeNo", 1), (V{"１３", "７００００００１"}));
  EXPECT_EQ(w.FieldTexts("officeNo", 2), w.FieldTexts("officeNo", 1));
  EXPECT_EQ(w.FieldRecord("officeNo", 2)->y1, 200);
  // The share of each block at two decimals, 11 pt on the first page.
  const char* ratios[3] = {" 61.36", " 62.50", "100.00"};
  const int sizes[3] = {11, 10, 10};
  const int pages[3] = {1, 2, 2};
  for (std::size_t s = 0; s < 3; ++s) {
    const std::string n = std::to_string(s + 1);
    EXPECT_EQ(w.FieldTexts("ratio." + n, pages[s]), V{ratios[s]});
    EXPECT_EQ(w.FieldRecord("ratio." + n)->size, sizes[s]);
  }
  EXPECT_EQ(w.FieldRecord("ratio.3")->y1, 1150 + 660);
  EXPECT_EQ(w.FieldTexts("top.2").back(), " 60");
  // Offices in two columns, each number as stored, split 2 + 8.
  EXPECT_EQ(w.FieldTexts("officeName2.2"), V{"さくらデイ三田"});
  EXPECT_EQ(w.FieldRecord("officeName2.2")->x1, 1390);
  EXPECT_EQ(w.FieldRecord("officeName3.2")->x1, 550);
  EXPECT_EQ(w.FieldRecord("officeName3.2")->y1, 300 + 460);
  EXPECT_EQ(w.FieldTexts("officeNo3.2"), (V{"13", "70200003"}));
  // 前期: every period header strikes the 後期 months.
  for (const char* half : {"halfYear.0", "halfYear.1", "halfYear.2", "halfYear.3"}) {
    SCOPED_TRACE(half);
    EXPECT_EQ(w.FieldTexts(half), V{"（ 前期 ）"});
    const int y0 = w.FieldRecord(half)->y1 - 40;
    EXPECT_EQ(RuleYs(w, half), (std::vector<int>{y0 + 70, y0 + 80}));
  }

  // 後期 strikes the 前期 months; a service without plans has no share.
  SheetData d = test::EmptyServiceSheet();
  d.JudgePeriodKind = "12";
  const RecordingWriter empty = Print(d);
  EXPECT_EQ(empty.FieldTexts("halfYear.3"), V{"（ 後期 ）"});
  EXPECT_EQ(RuleYs(empty, "halfYear.3"), (std::vector<int>{1170, 1180}));
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
  EXPECT_EQ(empty.FieldTexts("officeName1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("officeNo1.3"), (V{"", ""}));
  EXPECT_EQ(empty.FieldTexts("officeName2.3"), V{});
}

TEST(OkinawaReport, SixOfficesOfTheTopCorporationByItsNumber) {
  SheetData d = test::TypicalSheet();
  d.TH[1] = grid::GridTable(sheet::kThColCount, 1);
  d.TH[1].AppendRow({"0002", "医療法人さくら会", "", "", "", "12", "8"});
  d.TH[1].AppendRow({"0007", "株式会社同率", "", "", "", "12", "1"});
  d.TJ[1] = grid::GridTable(sheet::kTjColCount, 1);
  for (int k = 1; k <= 8; ++k) {
    d.TJ[1].AppendRow({"470200000" + std::to_string(k), "さくら" + std::to_string(k), "", "", "0002", "", "1"});
    if (k == 1) d.TJ[1].AppendRow({"4702000011", "同率ケア", "", "", "0007", "", "1"});
  }
  const RecordingWriter w = Print(d);
  EXPECT_FALSE(w.HasText("同率ケア"));
  for (int k = 1; k <= 6; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(w.FieldTexts("officeName" + n + ".2"), V{"さくら" + n});
  }
  EXPECT_FALSE(w.HasText("さくら7"));
  EXPECT_EQ(w.FieldRecord("officeNo6.2")->y1, 300 + 610);
  EXPECT_EQ(w.FieldRecord("officeNo6.2")->x1, 1390);
}

TEST(OkinawaReport, TextsFittedByTheirLength) {
  // An office's name: 32 bytes at 10 pt, 33 to 36 at 8 pt, from 37 at 7 pt,
  // as stored while its full-width form fits 46 bytes, else that form cut.
  const std::string a6(6, 'a');
  struct NameCase {
    std::string name, printed;
    int size, dy;
  } names[] = {{Bytes(32), Bytes(32), 10, 0},
               {Bytes(33), Bytes(33), 8, 1},
               {Bytes(36), Bytes(36), 8, 1},
               {Bytes(37), Bytes(37), 7, 2},  // full-width 38 bytes
               {Bytes(34) + "aaa", Bytes(34) + "aaa", 7, 2},  // full-width 40
               {Bytes(40) + a6, Bytes(40) + "ａａａ", 7, 2},  // full-width 52: cut
               {Bytes(46), Bytes(46), 7, 2},
               {Bytes(46) + "a", Bytes(46), 7, 2},  // full-width 48: cut at 46
               {"ﾞ" + Bytes(46), "ﾞ" + Bytes(44), 7, 2}};  // full-width 47: the cut keeps whole characters
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::TypicalSheet();
    d.TJ[0].SetCells(sheet::kTjName, 2, c.name);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("officeName2.1"), V{c.printed});
    EXPECT_EQ(w.FieldRecord("officeName2.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeName2.1")->y1, 2030 + 360 + c.dy);
  }

  // The corporation name: 40 bytes at 10 pt, 50 at 8 pt, 51 on two lines,
  // which move the representative's row to 790.
  struct CorpCase {
    int bytes;
    std::size_t lines;
    int size, repY;
  } corp[] = {{40, 1, 10, 750}, {41, 1, 8, 750}, {50, 1, 8, 750}, {51, 2, 8, 790}};
  for (const CorpCase& c : corp) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.OwnCorpName = Bytes(c.bytes);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corpName").size(), c.lines);
    EXPECT_EQ(w.FieldRecord("corpName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("representative")->y1, c.repY);
    EXPECT_EQ(w.TextsAt(1050, c.repY), V{"代表者名"});
    if (c.lines == 2) {
      EXPECT_EQ(w.FieldTexts("corpName"), (V{Bytes(50), "ａ"}));
    }
  }

  // The own office: its name never cut; its address on two lines from 91.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_EQ(stress.FieldTexts("officeName").size(), 1u);
  EXPECT_GT(stress.FieldTexts("officeName")[0].size(), 100u);
  EXPECT_EQ(stress.FieldRecord("officeName")->font, "ＭＳ Ｐゴシック");
  EXPECT_EQ(stress.FieldRecord("officeName")->size, 8);
  SheetData d = test::TypicalSheet();
  d.OwnOfficeAddress = Bytes(91);
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("officeAddress"), (V{Bytes(90), "ａ"}));
  EXPECT_EQ(w.FieldRecord("officeAddress")->y1, 1310);
}

TEST(OkinawaReport, GoldenScript) { test::ExpectGolden("47_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
