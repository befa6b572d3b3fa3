// Chiba's calculation table 12-1: what it fits, which offices it names and
// its reviewed script. (Its 90 % verdict is in over90_verdicts_test.cpp.)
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet12, d); }

std::string Bytes(std::size_t n) { return std::string(n, 'a'); }

TEST(ChibaSheet, CountsSharesAndTheFirstOfficeByName) {
  const RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.4"});  // 81 of 132
  EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイサービス"});  // the name alone, one office
  EXPECT_EQ(w.FieldTexts("fiscalYear"), V{"令和8年度"});
  EXPECT_EQ(w.FieldTexts("reportDate"), V{"令和 08年 09月 15日"});
  EXPECT_EQ(w.FieldTexts("halfYear"), V{"○"});
  EXPECT_EQ(w.FieldRecord("halfYear")->y1, 810);

  // A tie whose office comes first: the top corporation's own first office;
  // one text of 73 bytes or more sets all twelve at 7 pt, 2 lower; 後期.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_TRUE(stress.FieldTexts("office1.1").front().starts_with("とてもとても"));
  for (const char* f : {"topName.1", "office1.1", "topRep.2", "office1.3"}) {
    SCOPED_TRACE(f);
    const PrintRecord* r = stress.FieldRecord(f);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, 7);
  }
  EXPECT_EQ(stress.FieldRecord("topRep.2")->y1, 1810 + 2);
  EXPECT_EQ(stress.FieldRecord("halfYear")->y1, 860);
  EXPECT_EQ(stress.FieldTexts("allPlans").front(), "1,234");

  // A service without referrals: an empty block, no share.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("topName.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
}

TEST(ChibaSheet, TheTwelveTopTextsTakeTheStepOfTheLongest) {
  struct Case {
    std::size_t bytes;  // the 福祉用具貸与 address
    int size, dy;
  };
  for (const Case c : {Case{60, 10, 0}, Case{61, 8, 1}, Case{72, 8, 1}, Case{73, 7, 2}}) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.TH[2].SetCells(sheet::kThAddress, 1, Bytes(c.bytes));
    const RecordingWriter w = Print(d);
    const PrintRecord* first = w.FieldRecord("topName.1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size, c.size);
    EXPECT_EQ(first->y1, 1160 + c.dy);
    EXPECT_EQ(w.FieldTexts("topAddress.3"), V{Bytes(c.bytes)});  // never cut
  }
}

TEST(ChibaSheet, OwnTextsAtTheirThresholds) {
  struct Text {
    int x, y, size;
    std::string font, text;
  };
  auto texts = [](const RecordingWriter& w, const char* field) {
    std::vector<Text> out;
    for (const PrintRecord& r : w.Records())
      if (r.field == field) out.push_back({r.x1, r.y1, static_cast<int>(r.size), r.font, r.text});
    return out;
  };
  const std::string g = "ＭＳ ゴシック", p = "ＭＳ Ｐゴシック";
  SheetData d = test::TypicalSheet();

  // The notifier's address: 60 bytes on one line, 61 on two, the label up.
  d.OwnCorpAddress = Bytes(60);
  RecordingWriter w = Print(d);
  EXPECT_EQ(texts(w, "corpAddress").size(), 1u);
  EXPECT_EQ(texts(w, "corpAddress")[0].size, 7);
  EXPECT_EQ(w.FieldRecord("notifier")->y1, 280);
  // A stray half-width voiced mark stays one byte: the 60-byte cut would
  // fall inside the thirtieth あ and stops before it.
  std::string kana;
  for (int i = 0; i < 30; ++i) kana += "あ";
  d.OwnCorpAddress = "ﾞ" + kana;
  w = Print(d);
  const std::vector<Text> two = texts(w, "corpAddress");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].text, "ﾞ" + kana.substr(0, 58));
  EXPECT_EQ(two[1].text, "あ");
  EXPECT_EQ(std::vector<int>({two[0].y, two[1].y, two[0].size}), std::vector<int>({300, 330, 7}));
  EXPECT_EQ(w.FieldRecord("notifier")->y1, 260);

  // The corporation name: 50 bytes on one line, 51 on two, the
  // representative and the seal 40 lower.
  d.OwnCorpName = Bytes(51);
  w = Print(d);
  EXPECT_EQ(texts(w, "corpName").size(), 2u);
  EXPECT_EQ(w.FieldRecord("representative")->y1, 450);
  EXPECT_EQ(w.FieldRecord("seal")->y1, 455);

  // The office name: G 9 up to 52 bytes, then P 8, 7 and 6.
  struct Step {
    std::size_t bytes;
    int size, y;
    bool gothic;
  };
  for (const Step s : {Step{52, 9, 610, true}, Step{53, 8, 611, false}, Step{72, 7, 611, false}, Step{73, 6, 612, false}}) {
    SCOPED_TRACE(s.bytes);
    d.OwnOfficeName = Bytes(s.bytes);
    const RecordingWriter steps = Print(d);
    const PrintRecord* r = steps.FieldRecord("officeName");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, s.size);
    EXPECT_EQ(r->y1, s.y);
    EXPECT_EQ(r->font, s.gothic ? g : p);
  }
}

TEST(ChibaSheet, GoldenScript) { test::ExpectGolden("12-1_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
