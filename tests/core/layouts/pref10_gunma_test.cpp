// Gunma's calculation record 10-1: the plans with each service summed over
// the referral rows, the share raised to one decimal, the report sentence,
// month labels from the era table, the top corporation's offices by its
// number, the fitted texts and the reviewed script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"
#include "referral_fixture.h"

namespace morivo::layouts {
namespace {

using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using test::Bytes;

constexpr char kOver[] = "特定事業所集中減算に係る算定結果が９０％を超えたので報告します。";
constexpr char kNotOver[] = "特定事業所集中減算が係る算定結果は９０％を超えていません。";

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet10, d); }

// One March row of referrals (a) in TJM and of the top corporation (b) in S.
void OneMonth(SheetData& d, std::size_t s, long long a, long long b) {
  d.TJM[s] = grid::GridTable(sheet::kMrCompanyTotal + 1, 1);
  d.TJM[s].AppendRow({});
  d.TJM[s].SetCells(sheet::kMrMonth1, 1, std::to_string(a));
  d.S[s] = grid::GridTable(5, 1);
  d.S[s].AppendRow({"1", "202603", "", "", std::to_string(b)});
}

TEST(GunmaRecord, OnePageOfMonthsSharesAndTopCorporations) {
  const RecordingWriter w = Print(test::TypicalReferralSheet());
  ASSERT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.TextsAt(2500, 2000), V{"Morivo Care  10-1 群馬県  "});
  EXPECT_EQ(w.FieldTexts("months"), (V{"R8･03", "R8･04", "R8･05", "R8･06", "R8･07", "R8･08"}));
  EXPECT_EQ(w.FieldTexts("plans"), (V{" 40件", " 41件", " 42件", " 43件", " 44件", " 45件", "255件"}));
  // a sums the referral rows of every corporation: the plans with the service.
  EXPECT_EQ(w.FieldTexts("a.1"), (V{" 20件", " 21件", " 22件", " 22件", " 23件", " 24件", "132件"}));
  EXPECT_EQ(w.FieldTexts("b.2").back(), " 60件");
  EXPECT_EQ(w.FieldRecord("a.3")->y1, 1170);
  // 81 of 132, 60 of 96, 66 of 66: 福祉用具貸与 is over 90 %.
  EXPECT_EQ((V{w.FieldTexts("share.1")[0], w.FieldTexts("share.2")[0], w.FieldTexts("share.3")[0]}),
            (V{"  61.4％", "  62.5％", " 100.0％"}));
  EXPECT_EQ(w.FieldTexts("verdict"), V{kOver});
  EXPECT_EQ(w.FieldTexts("officeNo"), V{"１３７００００００１"});
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "B");
  EXPECT_EQ(w.FieldTexts("period"), V{"判定期間:令和8年度"});
  EXPECT_EQ(w.FieldTexts("halfYear"), V{"（ 前期 ）"});
  EXPECT_EQ(w.FieldTexts("topName.2"), V{"医療法人さくら会"});
  EXPECT_EQ(w.FieldRecord("topName.2")->x1, 1320);
  EXPECT_EQ(w.FieldTexts("office3.2"), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldTexts("office2.3"), V{});
}

TEST(GunmaRecord, SharesRaisedToOneDecimalAndTheSentence) {
  struct Case {
    long long b, a;
    const char* share;
  } cases[] = {{3, 5, "  60.0％"}, {2, 3, "  66.7％"}, {1, 1, " 100.0％"}, {0, 4, "   0.0％"},
               {9001, 10000, "  90.1％"}, {0, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.b) + " of " + std::to_string(c.a));
    SheetData d = test::TypicalReferralSheet();
    OneMonth(d, 0, c.a, c.b);
    EXPECT_EQ(Print(d).FieldTexts("share.1"), V{c.share});
  }
  // The sentence tests the exact share: 90 % is not over, 91 of 100 is;
  // a service without plans takes no part.
  struct Verdict {
    long long b[3], a[3];
    const char* sentence;
  } verdicts[] = {
      {{9, 9, 9}, {10, 10, 10}, kNotOver},
      {{9, 91, 9}, {10, 100, 10}, kOver},
      {{9, 9, 5}, {10, 10, 0}, kNotOver},
      {{9001, 0, 0}, {10000, 0, 0}, kOver},
  };
  for (const Verdict& v : verdicts) {
    SCOPED_TRACE(v.b[1]);
    SheetData d = test::TypicalReferralSheet();
    for (std::size_t s = 0; s < 3; ++s) OneMonth(d, s, v.a[s], v.b[s]);
    EXPECT_EQ(Print(d).FieldTexts("verdict"), V{v.sentence});
  }
}

TEST(GunmaRecord, MonthLabelsFromTheEraTableOverFilledSlotsOnly) {
  struct Case {
    std::vector<const char*> months;
    V labels;
    std::string secondCount;
  } cases[] = {
      {{"201903", "201904", "201905"}, {"H31･03", "H31･04", "R1･05"}, "  1件"},
      {{"202103", "202105"}, {"R3･03", "R3･05"}, "  0件"},  // no April row: no label, a count of 0
      {{"199809"}, {"H10･09"}, "  0件"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.months[0]);
    SheetData d = test::TypicalReferralSheet();
    d.All = grid::GridTable(5, 1);
    for (const char* m : c.months) d.All.AppendRow({"", m, "1", "", ""});
    d.All.AppendRow({"", "【合計】", "9", "", ""});
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("months"), c.labels);
    EXPECT_EQ(w.FieldTexts("plans")[1], c.secondCount);
  }
  const RecordingWriter w = Print([] {
    SheetData d = test::TypicalReferralSheet();
    d.All = grid::GridTable(5, 1);
    d.All.AppendRow({"", "202105", "1", "", ""});
    return d;
  }());
  EXPECT_EQ(w.FieldRecord("months")->x1, 1125 + 2 * 180);
}

TEST(GunmaRecord, OfficesOfTheTopCorporationByItsNumber) {
  // The stress office's tied corporation has the lowest office number.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(stress.FieldTexts("office3.1"), V{"あおぞらヘルパー高輪"});
  EXPECT_EQ(stress.FieldTexts("halfYear"), V{"（ 後期 ）"});
  // Counts of four digits, grouped, keep the right edge of their cells.
  EXPECT_EQ(stress.FieldTexts("plans"), (V{"1,234件", "1,300件", "999件", "  7件", "  0件", "1,500件", "5,040件"}));
  EXPECT_EQ(stress.FieldRecord("plans")->x1, 1160 - 2 * 21);
  EXPECT_EQ(stress.TextsAt(1160 + 2 * 180, 870), V{"999件"});

  // Five offices: the first three; the others are the attachment's.
  SheetData d = test::TypicalReferralSheet();
  for (int k = 4; k <= 5; ++k)
    d.TJ[1].AppendRow({"137020000" + std::to_string(k), "さくら" + std::to_string(k), "", "", "0002", "", "1"});
  const RecordingWriter five = Print(d);
  EXPECT_EQ(five.FieldTexts("office3.2"), V{"さくらデイ高輪"});
  EXPECT_FALSE(five.HasText("さくら4"));

  // A service without plans: counts of 0, no share, a blank column.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("a.3"), V(7, "  0件"));
  EXPECT_EQ(empty.FieldTexts("share.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("topName.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
}

TEST(GunmaRecord, TextsFittedByTheirLength) {
  // Own corporation's address and name: 60 bytes on one line at 8 pt, 61 on
  // two lines, the second holding the full-width rest from byte 61.
  struct Own {
    int bytes;
    V texts;
    int size, y;
  } own[] = {{50, {Bytes(50)}, 10, 400}, {60, {Bytes(60)}, 8, 400}, {61, {Bytes(60), "ａ"}, 8, 400}};
  for (const Own& c : own) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalReferralSheet();
    d.OwnCorpAddress = Bytes(c.bytes);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corpAddress"), c.texts);
    EXPECT_EQ(w.FieldRecord("corpAddress")->size, c.size);
    EXPECT_EQ(w.FieldRecord("corpAddress")->y1, c.y);
  }
  // The own office's name: 40 bytes at 10 pt, 48 at 8 pt one lower, 49 on
  // two lines at 710 and 740.
  struct Name {
    int bytes;
    std::size_t lines;
    int size, y;
  } names[] = {{40, 1, 10, 720}, {48, 1, 8, 721}, {49, 2, 8, 710}};
  for (const Name& c : names) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalReferralSheet();
    d.OwnOfficeName = Bytes(c.bytes);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("officeName").size(), c.lines);
    EXPECT_EQ(w.FieldRecord("officeName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeName")->y1, c.y);
  }
  // The lower table: 38 bytes at 10 pt, 39 and 46 at 8 pt, 47 and 56 at 7 pt,
  // 57 on two lines; a representative of 57 bytes once at 7 pt; the third
  // 福祉用具貸与 office's second line 5 lower than the others'.
  struct Lower {
    int bytes;
    std::size_t lines;
    int size, y;
  } lower[] = {{38, 1, 10, 1570}, {39, 1, 8, 1572}, {46, 1, 8, 1572},
               {47, 1, 7, 1573},  {56, 1, 7, 1573}, {57, 2, 7, 1567}};
  for (const Lower& c : lower) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalReferralSheet();
    for (std::size_t s = 0; s < 3; ++s) {
      d.TH[s].SetCells(sheet::kThName, 1, Bytes(c.bytes));
      d.TH[s].SetCells(sheet::kThRep, 1, Bytes(c.bytes));
    }
    const RecordingWriter w = Print(d);
    for (const char* f : {"topName.1", "topName.3"}) {
      EXPECT_EQ(w.FieldTexts(f).size(), c.lines);
      EXPECT_EQ(w.FieldRecord(f)->size, c.size);
      EXPECT_EQ(w.FieldRecord(f)->y1, c.y);
    }
    EXPECT_EQ(w.FieldTexts("topRep.2"), V{Bytes(c.bytes)});
    EXPECT_EQ(w.FieldRecord("topRep.2")->size, c.size);
  }
  SheetData d = test::TypicalReferralSheet();
  for (int k = 2; k <= 3; ++k)
    d.TJ[2].AppendRow({"137030000" + std::to_string(k), Bytes(57), "", "", "0003", "", "1"});
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("office3.3"), (V{Bytes(56), "ａ"}));
  const auto second = [&](const char* f) {
    int y = 0;
    for (const sheet::PrintRecord& r : w.Records())
      if (r.field == f) y = r.y1;
    return y;
  };
  EXPECT_EQ(second("office2.3"), 1810 + 22);
  EXPECT_EQ(second("office3.3"), 1870 + 27);
}

TEST(GunmaRecord, GoldenScript) {
  test::ExpectGolden("10-1_typical", Print(test::TypicalReferralSheet()).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
