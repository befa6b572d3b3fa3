// Fukushima's judgement form 07-1: the period as a range of era months,
// the captions of the judged half only, shares with "％", up to three
// office names never cut, and the own texts' steps.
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet07, d); }

TEST(Fukushima, SharesAndUpToThreeOffices) {
  const RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.36％"});
  EXPECT_EQ(w.FieldTexts("ratio.3"), V{"100.00％"});
  EXPECT_EQ(w.FieldTexts("officeNo"), V{"１３７００００００１"});
  // All three of 通所介護's offices, a line each.
  EXPECT_EQ(w.TextsAt(820, 1030 + 260), V{"さくらデイサービス"});
  EXPECT_EQ(w.TextsAt(820, 1030 + 290), V{"さくらデイ三田"});
  EXPECT_EQ(w.TextsAt(820, 1030 + 320), V{"さくらデイ高輪"});

  // A tie whose office comes first: the top corporation's three offices,
  // the long name whole.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office1.1"), V{"とてもとてもとてもとてもとてもとてもとてもとてもながいヘルパーステーションABC"});
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(stress.FieldTexts("office3.1"), V{"あおぞらヘルパー高輪"});

  // A service without plans: no share, an empty first office, no others.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
}

TEST(Fukushima, PeriodRangeAndTheJudgedHalfsMonths) {
  struct Case {
    const char* kind;
    const char* start;
    const char* end;
    const char* range;
    V months;
  } cases[] = {
      {"11", "2009/03/01", "2009/08/31", "平成21年03月～平成21年08月", {"３月", "４月", "５月", "６月", "７月", "８月"}},
      {"12", "2026/09/01", "2027/02/28", "令和08年09月～令和09年02月", {"９月", "10月", "11月", "12月", "１月", "２月"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SheetData d = test::TypicalSheet();
    d.JudgePeriodKind = c.kind;
    d.PeriodStart = c.start;
    d.PeriodEnd = c.end;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("period"), V{c.range});
    EXPECT_EQ(w.FieldTexts("months"), c.months);
    EXPECT_FALSE(w.HasText("（ 前期 ）") || w.HasText("（ 後期 ）"));  // no half-year marks
  }
}

TEST(Fukushima, OwnTextsStepDown) {
  struct Case {
    const char* field;
    int bytes;
    const char* face;
    int size;
    int x, y;
  } cases[] = {
      {"officeName", 72, "ＭＳ ゴシック", 10, 520, 210},
      {"officeName", 73, "ＭＳ Ｐゴシック", 10, 520, 210},
      {"officeName", 93, "ＭＳ Ｐゴシック", 7, 520, 213},
      {"corpAddress", 52, "ＭＳ Ｐゴシック", 10, 950, 2420},
      {"corpAddress", 53, "ＭＳ Ｐゴシック", 8, 940, 2421},
      {"corpAddress", 63, "ＭＳ Ｐゴシック", 7, 940, 2422},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    std::string text(static_cast<std::size_t>(c.bytes), 'a');  // never cut
    d.OwnOfficeName = d.OwnCorpAddress = text;
    const RecordingWriter w = Print(d);
    const PrintRecord* r = w.FieldRecord(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text, text);
    EXPECT_EQ(r->font, c.face);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->x1, c.x);
    EXPECT_EQ(r->y1, c.y);
  }
}

TEST(Fukushima, GoldenScript) { test::ExpectGolden("07-1_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
