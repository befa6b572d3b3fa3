// Yamagata's report 06-1: one-decimal shares, the top corporation's first
// two offices by office number, and the steps of the office names and of
// the own texts that go to two lines.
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet06, d); }

TEST(Yamagata, SharesAndTheFirstTwoOfficesOfTheTopCorporation) {
  SheetData d = test::TypicalSheet();
  // 訪問介護: 2 of 3 plans in March, nothing in the other months.
  for (int r = 1; r <= 6; ++r) {
    d.M[0].SetCells(2, r, r == 1 ? "3" : "0");
    d.S[0].SetCells(4, r, r == 1 ? "2" : "0");
  }
  // 通所介護's second office belongs to another corporation.
  d.TJ[1].SetCells(sheet::kTjCompanyNo, 2, "0009");
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{"  66.7"});
  EXPECT_EQ(w.FieldTexts("ratio.2"), V{"  62.5"});
  EXPECT_EQ(w.FieldTexts("ratio.3"), V{" 100.0"});
  EXPECT_EQ(w.FieldTexts("plans.1"), (V{"  3", "  0", "  0", "  0", "  0", "  0", "  3"}));
  EXPECT_EQ(w.FieldTexts("office1.1"), V{"あおぞらヘルパー芝"});
  EXPECT_EQ(w.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  // The other corporation's office takes no cell; the top one's next
  // office by number fills (2).
  EXPECT_FALSE(w.HasText("さくらデイ三田"));
  EXPECT_EQ(w.FieldTexts("office2.2"), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldTexts("officeTel"), V{"03-1234-9999"});

  // A tie whose office comes first: never under the top corporation's name.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(stress.FieldTexts("ratio.1"), V{" 100.0"});

  // A service without plans: no share, an empty first office, no second.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
}

TEST(Yamagata, LongTextsStepDown) {
  struct Case {
    const char* field;
    int bytes;
    int size;
    std::vector<int> ys;  // one line, or two
    bool cut;             // office names past 60 bytes
  } cases[] = {
      {"office1.1", 34, 10, {1105}, false},
      {"office1.1", 35, 8, {1107}, false},
      {"office1.1", 42, 8, {1107}, false},
      {"office1.1", 43, 6, {1108}, false},
      {"office1.1", 60, 6, {1108}, false},
      {"office1.1", 61, 6, {1108}, true},
      {"office2.1", 61, 6, {1108}, true},
      {"officeName", 60, 8, {465}, false},
      {"officeName", 61, 7, {457, 486}, false},
      {"officeAddress", 61, 7, {517, 545}, false},
      {"corpName", 54, 9, {350}, false},
      {"corpName", 61, 7, {352}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    const std::string text = test::Bytes(c.bytes);
    d.TJ[0].SetCells(sheet::kTjName, 1, text);
    d.TJ[0].SetCells(sheet::kTjName, 2, text);
    d.OwnOfficeName = d.OwnOfficeAddress = d.OwnCorpName = text;
    const RecordingWriter w = Print(d);
    const test::PrintedField p = test::Printed(w, c.field);
    for (int size : p.sizes) EXPECT_EQ(size, c.size);
    EXPECT_EQ(p.ys, c.ys);
    const std::string& printed = p.text;
    if (c.cut)
      EXPECT_EQ(printed, test::Bytes(60));  // the full-width form's first 60 bytes
    else if (c.ys.size() == 2)
      EXPECT_EQ(printed, test::Bytes(c.bytes - 1) + "ａ");  // whole, made full-width
    else
      EXPECT_EQ(printed, text);
  }
}

TEST(Yamagata, GoldenScript) { test::ExpectGolden("06-1_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
