// Aomori's report set 02-1, 02-2 and 02-3: what it prints where, which
// offices it names and its reviewed scripts. (Its 90 % verdict is in
// over90_verdicts_test.cpp.)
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet02, d); }

// The typical office with 福祉用具貸与 at 59 of 66 (89.4 %): no service is
// over, so the third page prints.
SheetData NoneOver() {
  SheetData d = test::TypicalSheet();
  d.S[2].SetCells(4, 6, "5");  // August 12 -> 5
  return d;
}

TEST(AomoriSheet, PlansBlocksAndTheTopCorporationsOffices) {
  const RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("average"), V{" 42.5"});
  EXPECT_EQ(w.FieldTexts("plans.3").back(), " 66");
  EXPECT_EQ(w.FieldTexts("topTotal.1"), V{" 81"});
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.4"});
  // Three places, the names alone; blocks 2 and 3 on the second page.
  EXPECT_EQ(w.FieldTexts("office1.2", 2), V{"さくらデイサービス"});
  EXPECT_EQ(w.FieldTexts("office3.2", 2), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldRecord("office3.2")->y1, 2270 - 1500);
  EXPECT_EQ(w.FieldTexts("office2.3"), V{});
  EXPECT_EQ(w.FieldTexts("halfYear"), V{"（ 前期 ）"});
  EXPECT_EQ(w.FieldRecord("fiscalYear")->y1, 1270);

  // A tie whose office comes first: the top corporation's three offices
  // fill the three places; 後期 prints in the second month row.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_TRUE(stress.FieldTexts("office1.1").front().starts_with("とてもとても"));
  EXPECT_EQ(stress.FieldRecord("office1.1")->size, 7);  // 77 bytes, never cut
  EXPECT_EQ(stress.FieldTexts("office3.1"), V{"あおぞらヘルパー高輪"});
  EXPECT_EQ(stress.FieldRecord("fiscalYear")->y1, 1350);
  EXPECT_EQ(stress.FieldRecord("halfYear")->y1, 1350);
  EXPECT_EQ(stress.FieldTexts("average"), V{"840.0"});  // 5,040 over six months

  // A service without referrals: an empty first office, no share.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("topTotal.3"), V{"  0"});
}

TEST(AomoriSheet, TheApplicantOnTheFirstAndTheThirdPage) {
  SheetData d = NoneOver();
  struct Case {
    std::string name;
    std::size_t lines;
    int size, y1;  // the first line, on the first page
  };
  std::string at44;
  for (int i = 0; i < 22; ++i) at44 += "あ";
  const Case cases[] = {{std::string(40, 'a'), 1, 10, 510}, {std::string(41, 'a'), 1, 8, 510},
                        {at44, 1, 8, 510}, {at44 + "a", 2, 8, 490}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    d.OwnCorpName = c.name;
    const RecordingWriter w = Print(d);
    ASSERT_EQ(w.PageCount(), 3);
    const V first = w.FieldTexts("corpName", 1);
    EXPECT_EQ(first.size(), c.lines);
    EXPECT_EQ(w.FieldRecord("corpName", 1)->size, c.size);
    EXPECT_EQ(w.FieldRecord("corpName", 1)->y1, c.y1);
    EXPECT_EQ(w.FieldRecord("corpName", 3)->y1, c.y1 + 70);
    EXPECT_EQ(w.FieldTexts("corpName", 3), first);
    if (c.lines == 2) {
      EXPECT_EQ(first, (V{at44, "ａ"}));  // 44 bytes of the full-width text, then the rest
    }
  }
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldRecord("officeNo", 3)->y1, 1220);
  EXPECT_EQ(w.FieldRecord("officeTel", 3)->y1, 1440);
  EXPECT_EQ(w.FieldTexts("reportRatio.3", 3), V{" 89.4％"});
}

TEST(AomoriSheet, GoldenScripts) {
  test::ExpectGolden("02_typical", Print(test::TypicalSheet()).ScriptText());
  // The third page alone: the report that no service is over 90 %.
  std::string page3;
  for (const PrintRecord& r : Print(NoneOver()).RecordsOnPage(3)) page3 += sheet::FormatRecord(r);
  test::ExpectGolden("02-3_typical", page3);
}

}  // namespace
}  // namespace morivo::layouts
