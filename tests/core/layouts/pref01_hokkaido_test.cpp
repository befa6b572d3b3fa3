// Hokkaido's notification 01-1: the period as a range of era dates, the
// six-month counts and shares, the top corporation's one office line, and
// the own texts that step down to two lines.
#include <gtest/gtest.h>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet01, d); }

TEST(Hokkaido, SixMonthTotalsSharesAndTheFirstOffice) {
  const RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("allPlans"), V{"255"});
  EXPECT_EQ(w.FieldTexts("plans.1"), V{"132"});
  EXPECT_EQ(w.FieldTexts("top.1"), V{" 81"});
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{"  61.4"});  // 81 of 132 = 61.36
  EXPECT_EQ(w.FieldTexts("ratio.2"), V{"  62.5"});  // 60 of 96
  EXPECT_EQ(w.FieldTexts("ratio.3"), V{" 100.0"});
  EXPECT_EQ(w.FieldTexts("officeNo"), V{"１３７００００００１"});
  EXPECT_EQ(w.FieldTexts("period"), V{"令和08年03月01日～令和08年08月31日"});
  // One office a service; the second of 通所介護 goes to the attachment.
  EXPECT_EQ(w.FieldTexts("office.2"), V{"さくらデイサービス(1370200001)"});
  EXPECT_FALSE(w.HasText("さくらデイ三田(1370200002)"));
  EXPECT_EQ(w.TextsAt(800, 1430 + 385), V{"さくらデイサービス(1370200001)"});

  // A tie whose office comes first: the top corporation's own office, its
  // long name whole at the last step.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー(1370000005)"));
  const PrintRecord* office = stress.FieldRecord("office.1");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->size, 6);
  EXPECT_EQ(office->text, "とてもとてもとてもとてもとてもとてもとてもとてもながいヘルパーステーションABC(1370100001)");
  EXPECT_EQ(stress.FieldTexts("allPlans"), V{"5,040"});
  EXPECT_EQ(stress.FieldTexts("ratio.1"), V{" 100.0"});

  // A service without plans: no share, an empty office line.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("plans.3"), V{"  0"});
  EXPECT_EQ(empty.FieldTexts("office.3"), V{"()"});
}

TEST(Hokkaido, PeriodAsARangeOfEraDates) {
  struct Case {
    const char* start;
    const char* end;
    const char* range;
  } cases[] = {
      {"2015/03/01", "2015/08/31", "平成27年03月01日～平成27年08月31日"},
      {"2027/09/01", "2028/02/29", "令和09年09月01日～令和10年02月29日"},  // a leap year's February
      {"2019/03/01", "2019/08/31", "平成31年03月01日～令和01年08月31日"},  // the era changes within
      {"2026/13/01", "2026/08/31", "～令和08年08月31日"},                 // unreadable: empty, the page goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    SheetData d = test::TypicalSheet();
    d.PeriodStart = c.start;
    d.PeriodEnd = c.end;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("period"), V{c.range});
    EXPECT_EQ(w.FieldTexts("ratio.1"), V{"  61.4"});
  }
}

TEST(Hokkaido, LongTextsStepDown) {
  struct Case {
    const char* field;
    int bytes;
    int size;
    std::vector<int> ys;  // one line, or two
  } cases[] = {
      {"office.1", 44, 10, {1430}},
      {"office.1", 45, 8, {1430}},
      {"office.1", 59, 6, {1430}},
      {"corpAddress", 42, 8, {550}},
      {"corpAddress", 50, 6, {550}},
      {"corpAddress", 51, 6, {530, 555}},
      {"corpName", 60, 6, {610}},
      {"corpName", 61, 6, {590, 620}},
      {"officeName", 45, 6, {980}},
      {"officeName", 61, 6, {965, 995}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    const std::string text = test::Bytes(c.bytes);
    d.TJ[0].SetCells(sheet::kTjName, 1, text);
    d.OwnCorpAddress = d.OwnCorpName = d.OwnOfficeName = text;
    const RecordingWriter w = Print(d);
    const test::PrintedField p = test::Printed(w, c.field);
    for (int size : p.sizes) EXPECT_EQ(size, c.size);
    EXPECT_EQ(p.ys, c.ys);
    const std::string& printed = p.text;
    // Never cut: an office line keeps its whole name, two lines hold the
    // whole text made full-width.
    if (c.ys.size() == 2)
      EXPECT_EQ(printed, test::Bytes(c.bytes - 1) + "ａ");
    else
      EXPECT_TRUE(printed.starts_with(text));
  }
}

TEST(Hokkaido, GoldenScript) { test::ExpectGolden("01-1_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
