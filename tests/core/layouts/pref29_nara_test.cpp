// Nara's report 29-1: the count rows of the half year with each share right
// after its numerator, the strikes of the other half, two offices of the top
// corporation chosen by its number, the fitted texts and the reviewed script.
#include <gtest/gtest.h>

#include <algorithm>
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
using test::Bytes;
using test::OneMonthTotalled;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet29, d); }

// The rules of the half-year mark: x2 and y of each.
std::vector<std::pair<int, int>> Strikes(const RecordingWriter& w) {
  std::vector<std::pair<int, int>> out;
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Line && r.field == "halfYear") out.emplace_back(r.x2, r.y1);
  return out;
}

TEST(NaraReport, CountRowsAndEachShareAfterItsNumerator) {
  const RecordingWriter w = Print(test::TypicalSheet());
  ASSERT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.TextsAt(1600, 2880), V{"Morivo Care  29-1 奈良県  "});
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("top.2"), (V{"  9", "  9", " 10", " 10", " 11", " 11", " 60"}));
  EXPECT_EQ(w.FieldRecord("top.3")->y1, 1600);
  EXPECT_EQ(w.FieldTexts("officeNo"), (V{"１", "３", "７", "０", "０", "０", "０", "０", "０", "１"}));
  // ① ② ③ ⑧ ④ ⑤ ⑨ ⑥ ⑦ ⑩: a share follows the row of its numerator.
  std::vector<std::string> order;
  for (const PrintRecord& r : w.Records())
    if (!r.field.empty() && (order.empty() || order.back() != r.field)) order.push_back(r.field);
  const V counts(std::find(order.begin(), order.end(), "allPlans"), std::find(order.begin(), order.end(), "topName.1"));
  EXPECT_EQ(counts, (V{"allPlans", "plans.1", "top.1", "ratio.1", "plans.2", "top.2", "ratio.2", "plans.3", "top.3",
                       "ratio.3"}));
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{"  61.4"});
  EXPECT_EQ(w.FieldRecord("ratio.3")->y1, 2710);

  // Counts of 1,000 or more grouped.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_EQ(stress.FieldTexts("allPlans"), (V{"1,234", "1,300", "999", "  7", "  0", "1,500", "5,040"}));
}

TEST(NaraReport, SharesRoundedToOneDecimal) {
  struct Case {
    int top, plans;
    const char* printed;
  } cases[] = {
      {2, 3, "  66.7"},
      {1, 8, "  12.5"},
      {3, 3, " 100.0"},
      {0, 4, "   0.0"},
      {0, 0, ""},  // a service without plans has no share
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " of " + std::to_string(c.plans));
    SheetData d = test::TypicalSheet();
    d.M[2] = OneMonthTotalled(c.plans, 2);
    d.S[2] = OneMonthTotalled(c.top, 4);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("ratio.3"), V{c.printed});
  }
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
}

TEST(NaraReport, TheOtherHalfIsStruck) {
  struct Case {
    const char* kind;
    const char* mark;
    std::vector<std::pair<int, int>> strikes;
  } cases[] = {
      {"11", "（ 前期 ）", {{1780, 1230}, {1780, 1240}}},  // the 後期 months
      {"12", "（ 後期 ）", {{1790, 1190}, {1790, 1200}}},  // the 前期 months
      {"00", "（ 後期 ）", {{1790, 1190}, {1790, 1200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SheetData d = test::TypicalSheet();
    d.JudgePeriodKind = c.kind;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("halfYear"), V{c.mark});
    EXPECT_EQ(Strikes(w), c.strikes);
  }
}

TEST(NaraReport, TwoOfficesOfTheTopCorporationByItsNumber) {
  // Three offices of 通所介護's top corporation: two print.
  RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイサービス"});
  EXPECT_EQ(w.FieldTexts("office2.2"), V{"さくらデイ三田"});
  EXPECT_FALSE(w.HasText("さくらデイ高輪"));
  EXPECT_EQ(w.FieldTexts("office2.3"), V{});

  // A tie whose office comes first: the top corporation's own offices take
  // both places, the tied one's none.
  w = Print(test::StressSheet());
  EXPECT_FALSE(w.HasText("同率ヘルパー"));
  EXPECT_EQ(w.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_FALSE(w.HasText("あおぞらヘルパー高輪"));
  // The top corporation's own texts print whole however long; a long office
  // name is cut to its first 48 full-width bytes.
  EXPECT_EQ(w.FieldTexts("topName.1"), V{test::StressSheet().TH[0].Cells(sheet::kThName, 1)});
  EXPECT_EQ(w.FieldTexts("office1.1"), V{"とてもとてもとてもとてもとてもとてもとてもとても"});
  EXPECT_EQ(w.FieldRecord("office1.1")->size, 8);
}

TEST(NaraReport, TextsFittedByTheirLength) {
  // An office's name: 10 pt, 8 pt, then its first 48 full-width bytes at
  // 8 pt; the second place's 8-pt texts stand 10 lower.
  struct OfficeCase {
    std::string name, printed;
    int size, secondY;
  } offices[] = {
      {Bytes(40), Bytes(40), 10, 2050},
      {Bytes(41), Bytes(41), 8, 2060},
      {Bytes(48), Bytes(48), 8, 2060},
      {Bytes(49), Bytes(48), 8, 2060},
      {"ﾞ" + Bytes(48), "ﾞ" + Bytes(46), 8, 2060},  // the cut keeps whole characters
  };
  for (const OfficeCase& c : offices) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::TypicalSheet();
    d.TJ[0].SetCells(sheet::kTjName, 1, c.name);
    d.TJ[0].SetCells(sheet::kTjName, 2, c.name);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("office1.1"), V{c.printed});
    EXPECT_EQ(w.FieldTexts("office2.1"), V{c.printed});
    EXPECT_EQ(w.FieldRecord("office1.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("office1.1")->y1, 2050);
    EXPECT_EQ(w.FieldRecord("office2.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("office2.1")->y1, c.secondY);
  }

  // The own corporation's address: 8 pt, 7 pt, then two lines of 60
  // full-width bytes; what lies beyond them is dropped.
  struct AddressCase {
    std::string address;
    V printed;
    int size;
  } address[] = {
      {Bytes(54), {Bytes(54)}, 8},
      {Bytes(55), {Bytes(55)}, 7},
      {Bytes(60), {Bytes(60)}, 7},
      {Bytes(61), {Bytes(60), "ａ"}, 7},
      {Bytes(130), {Bytes(60), Bytes(60)}, 7},
  };
  for (const AddressCase& c : address) {
    SCOPED_TRACE(c.address.size());
    SheetData d = test::TypicalSheet();
    d.OwnCorpAddress = c.address;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corpAddress"), c.printed);
    EXPECT_EQ(w.FieldRecord("corpAddress")->size, c.size);
  }
  SheetData d = test::TypicalSheet();
  d.OwnOfficeAddress = Bytes(65);
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("officeAddress"), (V{Bytes(64), "ａ"}));
  EXPECT_EQ(w.FieldRecord("officeAddress")->y1, 925);
}

TEST(NaraReport, GoldenScript) { test::ExpectGolden("29_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
