// Akita's report 05-1: the month rows and two-decimal shares, the top
// corporation's first two offices side by side, and the own office name
// that steps down to two lines.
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet05, d); }

std::vector<const PrintRecord*> FieldRecords(const RecordingWriter& w, const std::string& field) {
  std::vector<const PrintRecord*> out;
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Text && r.field == field) out.push_back(&r);
  return out;
}

TEST(Akita, MonthRowsSharesAndTwoOfficesSideBySide) {
  const RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("top.1"), (V{" 12", " 13", " 13", " 14", " 14", " 15", " 81"}));
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.36"});  // 81 of 132
  EXPECT_EQ(w.FieldTexts("ratio.2"), V{" 62.50"});
  EXPECT_EQ(w.FieldTexts("ratio.3"), V{"100.00"});
  EXPECT_EQ(w.FieldTexts("officeTel"), V{"03-1234-9999"});  // no "TEL:"
  EXPECT_EQ(w.FieldTexts("halfYear"), V{"（ 前期 ）"});
  // Two of 通所介護's three offices; the third goes to the attachment sheet.
  EXPECT_EQ(w.TextsAt(590, 1175 + 580), V{"さくらデイサービス"});
  EXPECT_EQ(w.TextsAt(1290, 1175 + 580), V{"さくらデイ三田"});
  EXPECT_FALSE(w.HasText("さくらデイ高輪"));

  // A tie whose office comes first: the top corporation's own two offices,
  // the long name cut to 60 bytes of its full-width form.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office1.1"), V{"とてもとてもとてもとてもとてもとてもとてもとてもながいヘルパ"});
  EXPECT_EQ(stress.FieldRecord("office1.1")->size, 6);
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_FALSE(stress.HasText("あおぞらヘルパー高輪"));
  EXPECT_EQ(stress.FieldTexts("allPlans").back(), "5,040");
  EXPECT_EQ(stress.FieldTexts("halfYear"), V{"（ 後期 ）"});

  // A service without plans: no share, an empty first office, no second.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
}

TEST(Akita, OwnOfficeNameStepsDownToTwoLines) {
  const std::string a = "あ";
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    std::string name;
    std::string face;
    int size;
    std::vector<int> ys;
    V lines;
  } cases[] = {
      {repeat(a, 20), "ＭＳ ゴシック", 9, {510}, {repeat(a, 20)}},
      {repeat(a, 20) + "b", "ＭＳ Ｐゴシック", 8, {515}, {repeat(a, 20) + "b"}},
      {repeat(a, 27), "ＭＳ Ｐゴシック", 7, {515}, {repeat(a, 27)}},
      // 55 bytes: full-width, split after 54.
      {repeat(a, 27) + "b", "ＭＳ Ｐゴシック", 6, {508, 534}, {repeat(a, 27), "ｂ"}},
      // A stray half-width voiced mark stays one byte: the split moves back
      // to the character boundary instead of halving a character.
      {"ﾞ" + repeat(a, 27), "ＭＳ Ｐゴシック", 6, {508, 534}, {"ﾞ" + repeat(a, 26), a}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.name.size()) + " bytes");
    SheetData d = test::TypicalSheet();
    d.OwnOfficeName = c.name;
    const RecordingWriter w = Print(d);
    std::vector<int> ys;
    for (const PrintRecord* r : FieldRecords(w, "officeName")) {
      EXPECT_EQ(r->font, c.face);
      EXPECT_EQ(r->size, c.size);
      EXPECT_EQ(r->x1, 540);
      ys.push_back(r->y1);
    }
    EXPECT_EQ(ys, c.ys);
    EXPECT_EQ(w.FieldTexts("officeName"), c.lines);
  }
}

TEST(Akita, GoldenScript) { test::ExpectGolden("05-1_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
