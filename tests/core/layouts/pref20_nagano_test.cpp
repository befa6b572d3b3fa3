// Nagano's notification (20-1): the judgement and reduction periods, the
// half-year texts, the three ranked corporations, the formula line, the
// fitting steps and the top corporation's two offices, asked for by field
// name; one reviewed script.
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
using test::AddCorporation;
using test::Repeat;

// The typical office with the ranking its print dialog builds.
SheetData Ranked() { return test::NameRankedSheet(); }

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet20, d); }

// The reduction period starts after one free month and lasts six: a judgement ending 08/31 gives
// 10/01 to 03/31, one ending 02/28 gives 04/01 to 09/30.
TEST(NaganoSheet, PeriodsAndHalfYearTexts) {
  struct Case {
    const char* start;
    const char* end;
    const char* kind;
    std::string judge, reduction, title, firstMonth;
  } cases[] = {
      {"2021/03/01", "2021/08/31", "11", "判定期間：令和03年03月01日～令和03年08月31日",
       "減算期間：令和03年10月01日～令和04年03月31日", "（ 令和3年度 前期 ）", "３月"},
      {"2021/09/01", "2022/02/28", "12", "判定期間：令和03年09月01日～令和04年02月28日",
       "減算期間：令和04年04月01日～令和04年09月30日", "（ 令和3年度 後期 ）", "９月"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SheetData d = Ranked();
    // Dates and kind change together so that each case describes one half-year. The fiscal year
    // text stays the same for both, as the second half still belongs to 令和3 although it ends in
    // 令和4.
    d.PeriodStart = c.start;
    d.PeriodEnd = c.end;
    d.JudgePeriodKind = c.kind;
    d.FiscalYearText = "令和3年度";
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("judgePeriod"), V{c.judge});
    EXPECT_EQ(w.FieldTexts("reductionPeriod"), V{c.reduction});
    EXPECT_EQ(w.FieldTexts("halfYearTitle"), V{c.title});
    for (const char* field : {"months", "months.1", "months.2", "months.3"}) {
      // This has to stop the test on a wrong count, because front() on an empty vector in the next
      // check would be undefined.
      ASSERT_EQ(w.FieldTexts(field).size(), 6u) << field;
      EXPECT_EQ(w.FieldTexts(field).front(), c.firstMonth) << field;
    }
  }
}

// The percentage is rounded to one decimal and padded to five places: 2 of 3 is 66.66... and
// prints " 66.7", 1200 of 1300 is 92.307... and prints " 92.3". With no plans there is nothing to
// divide by, so only the sign remains.
TEST(NaganoSheet, FormulaLine) {
  struct Case {
    int part, whole;
    std::string line;
  } cases[] = {
      {2, 3, "紹介率最高法人の居宅サービス計画   2件 ÷ 訪問介護を位置付けた計画数   3件 ＝  66.7％"},
      {1, 1, "紹介率最高法人の居宅サービス計画   1件 ÷ 訪問介護を位置付けた計画数   1件 ＝ 100.0％"},
      {0, 0, "紹介率最高法人の居宅サービス計画   0件 ÷ 訪問介護を位置付けた計画数   0件 ＝ ％"},
      {1200, 1300, "紹介率最高法人の居宅サービス計画 1,200件 ÷ 訪問介護を位置付けた計画数 1,300件 ＝  92.3％"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SheetData d = Ranked();
    d.M[0] = grid::GridTable(5, 1);
    // The month's plans sit in column 2 of M and its referrals in column 4 of S, counted from
    // zero. In the 0 of 0 case M gets no row here, while S still gets one holding 0.
    if (c.whole > 0) d.M[0].AppendRow({"1", "202603", std::to_string(c.whole), "", ""});
    d.S[0] = grid::GridTable(5, 1);
    d.S[0].AppendRow({"1", "202603", "", "", std::to_string(c.part)});
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("formula.1"), V{c.line});
    EXPECT_EQ(w.FieldRecord("formula.1")->style, "B");
  }
}

TEST(NaganoSheet, ThreeRankedCorporations) {
  SheetData d = Ranked();
  // These two rank behind the corporations already in the table, and the form has three lines, so
  // neither name may appear anywhere on the page.
  AddCorporation(d.TJN[0], "法人四", {1, 0, 0, 0, 0, 0});
  AddCorporation(d.TJN[0], "法人五", {1, 0, 0, 0, 0, 0});
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("rankedName.1.2"), V{"医療法人ほし会"});
  EXPECT_EQ(w.FieldTexts("rankedName.1.3"), V{"ＮＰＯ法人つき"});  // both blanks gone, letters full-width
  // Six months, then their total: 3+2+3+2+3+2 = 15, each padded to three places.
  EXPECT_EQ(w.FieldTexts("ranked.1.3"), (V{"  3", "  2", "  3", "  2", "  3", "  2", " 15"}));
  EXPECT_EQ(w.FieldRecord("ranked.1.3")->y1, 1255);
  EXPECT_FALSE(w.HasText("法人四"));
  EXPECT_FALSE(w.HasText("法人五"));
  // Two corporations leave the third line empty; a blank ranking prints its
  // line with an empty name and zeros.
  EXPECT_TRUE(w.FieldTexts("rankedName.2.3").empty());
  SheetData blank = Ranked();
  blank.TJN[2] = grid::GridTable(sheet::kMrCompanyTotal + 1, 2);
  const RecordingWriter b = Print(blank);
  EXPECT_EQ(b.FieldTexts("rankedName.3.1"), V{""});
  // Six months and the total make seven zeros. V{""} above means one record with an empty text,
  // unlike empty(), which means that nothing was printed for the field.
  EXPECT_EQ(b.FieldTexts("ranked.3.1"), V(7, "  0"));
}

// One threshold pair per step table.
TEST(NaganoSheet, FittingSteps) {
  // Each あ counts as two bytes, so 22 of them are 44 bytes, the last length at the larger size,
  // and the added "b" makes 45 and moves the text to the next step.
  const std::string a = "あ";
  struct Case {
    std::string field;
    std::string text;
    int size;
    // One y for each printed line, so two values mean that the text was split over two lines.
    std::vector<int> ys;
    std::string face = "ＭＳ Ｐゴシック";
  } cases[] = {
      {"corpAddress", Repeat(a, 22), 8, {310}},
      {"corpAddress", Repeat(a, 22) + "b", 7, {320}},
      {"corpAddress", Repeat(a, 27) + "b", 7, {310, 335}},
      {"corpName", Repeat(a, 27), 7, {370}},
      {"corpName", Repeat(a, 27) + "b", 7, {370, 395}},
      {"officeName", Repeat(a, 40), 10, {690}},
      {"officeName", Repeat(a, 40) + "b", 9, {691}},
      {"officeName", Repeat(a, 44) + "b", 8, {693}},
      {"officeAddress", Repeat(a, 48) + "b", 8, {510, 540}},
      {"rankedName.1.1", Repeat(a, 30), 8, {1165}, "ＭＳ ゴシック"},
      {"rankedName.1.1", Repeat(a, 31), 7, {1166}},
      {"rankedName.1.1", Repeat(a, 42), 7, {1166}},
      {"topName.2", Repeat(a, 28), 8, {1900}},
      {"topName.2", Repeat(a, 28) + "b", 7, {1901}},
      {"topName.2", Repeat(a, 34) + "b", 7, {1890, 1920}},
      {"topAddress.2", Repeat(a, 34) + "b", 7, {1970, 2005}},
      {"topRep.2", Repeat(a, 19) + "b", 7, {1901}},
      {"office1.2", Repeat(a, 19), 8, {1965}},
      {"office1.2", Repeat(a, 19) + "b", 7, {1966}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + std::to_string(c.text.size()));
    SheetData d = Ranked();
    // Only the field under test is replaced; the other texts keep their typical values. The field
    // suffix counts services from 1 and the tables from 0, so ".2" belongs to index 1.
    if (c.field == "corpAddress") d.OwnCorpAddress = c.text;
    if (c.field == "corpName") d.OwnCorpName = c.text;
    if (c.field == "officeName") d.OwnOfficeName = c.text;
    if (c.field == "officeAddress") d.OwnOfficeAddress = c.text;
    if (c.field == "rankedName.1.1") d.TJN[0].SetCells(sheet::kMrCompanyName, 1, c.text);
    if (c.field == "topName.2") d.TH[1].SetCells(sheet::kThName, 1, c.text);
    if (c.field == "topAddress.2") d.TH[1].SetCells(sheet::kThAddress, 1, c.text);
    if (c.field == "topRep.2") d.TH[1].SetCells(sheet::kThRep, 1, c.text);
    if (c.field == "office1.2") d.TJ[1].SetCells(sheet::kTjName, 1, c.text);
    const RecordingWriter w = Print(d);
    std::vector<int> ys;
    for (const PrintRecord& r : w.Records())
      if (r.field == c.field) {
        ys.push_back(r.y1);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.font, c.face);
      }
    // Comparing the whole list also catches a missing field or an extra line, which the checks
    // inside the loop would pass over.
    EXPECT_EQ(ys, c.ys);
  }
  // A ranked name over 82 bytes keeps its first 41 characters.
  SheetData d = Ranked();
  // 42 characters are 84 bytes, two over the limit. The table above checks only size and place at
  // this length, so the cut itself is checked here.
  d.TJN[0].SetCells(sheet::kMrCompanyName, 1, Repeat(a, 42));
  EXPECT_EQ(Print(d).FieldTexts("rankedName.1.1"), V{Repeat(a, 41)});
  // A long operator name moves the representative down and to 7 pt.
  struct Rep {
    int bytes, size, y;
  } reps[] = {{44, 8, 400}, {45, 7, 410}, {55, 7, 435}};
  for (const Rep& r : reps) {
    d.OwnCorpName = std::string(static_cast<std::size_t>(r.bytes), 'x');
    const RecordingWriter w = Print(d);
    const PrintRecord* rec = w.FieldRecord("representative");
    EXPECT_EQ(rec->size, r.size) << r.bytes;
    EXPECT_EQ(rec->y1, r.y) << r.bytes;
  }
}

TEST(NaganoSheet, TwoOfficesOfTheTopCorporation) {
  const RecordingWriter w = Print(Ranked());
  EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイサービス"});
  EXPECT_EQ(w.FieldTexts("office2.2"), V{"さくらデイ三田"});
  // The corporation has a third office, but the form has only two office lines.
  EXPECT_FALSE(w.HasText("さくらデイ高輪"));
  EXPECT_EQ(w.FieldTexts("office1.3"), V{"ひまわり用具センター"});
  EXPECT_TRUE(w.FieldTexts("office2.3").empty());

  SheetData stress = test::StressSheet();
  // The stress sheet keeps its own counts and offices and borrows only the ranking from Ranked().
  stress.TJN = Ranked().TJN;
  const RecordingWriter s = Print(stress);
  // This tied office comes first in the list, so the test fails if offices are taken by position
  // instead of by the top corporation's number.
  EXPECT_FALSE(s.HasText("同率ヘルパー"));
  EXPECT_EQ(s.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  // The total is the sum of the six months, 5,040. Counts from 1,000 are grouped and may exceed
  // the three places that smaller ones are padded to.
  EXPECT_EQ(s.FieldTexts("allPlans"), (V{"1,234", "1,300", "999", "  7", "  0", "1,500", "5,040"}));

  SheetData empty = test::EmptyServiceSheet();
  empty.TJN = Ranked().TJN;
  const RecordingWriter e = Print(empty);
  EXPECT_EQ(e.FieldTexts("plans.3"), V(7, "  0"));
  EXPECT_EQ(e.FieldTexts("topName.3"), V{""});
  EXPECT_EQ(e.FieldTexts("office1.3"), V{""});
  // The first office line is printed even when empty, but the second is left out altogether, so it
  // has no record.
  EXPECT_TRUE(e.FieldTexts("office2.3").empty());
}

// The script comparison covers output that the tests above do not ask for by field name.
TEST(NaganoSheet, GoldenScript) { test::ExpectGolden("20-1_typical", Print(Ranked()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
