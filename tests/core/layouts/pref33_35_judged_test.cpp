// The notifications of Okayama (33), Hiroshima (34) and Yamaguchi (35): the
// result ring on the exact shares, the blocks' figures and top corporations
// by field name, each form's fitting thresholds and its pages.
#include <gtest/gtest.h>

#include <array>
#include <functional>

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
using test::Repeat;
using test::SetShare;
using Writer = std::function<void(const SheetData&, sheet::PrintWriter&)>;

RecordingWriter Print(const Writer& form, const SheetData& d) {
  RecordingWriter w;
  form(d, w);
  return w;
}
RecordingWriter Okayama(const SheetData& d) { return Print(PrintCheckSheet33, d); }
RecordingWriter Hiroshima(const SheetData& d) { return Print(PrintCheckSheet34, d); }
RecordingWriter Yamaguchi(const SheetData& d) { return Print(PrintCheckSheet35, d); }

// The box of the form's one ring, or nothing when it draws none.
std::vector<int> Ring(const RecordingWriter& w) {
  std::vector<int> box;
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Circle) {
      EXPECT_TRUE(box.empty()) << "a second ring";
      EXPECT_EQ(r.field, "result");
      EXPECT_EQ(r.fillStyle, 1);
      box = {r.x1, r.y1, r.x2, r.y2};
    }
  return box;
}

TEST(JudgedNotices, ResultRingOnTheExactShares) {
  struct Share {
    int part, whole;
  };
  struct Case {
    const char* what;
    std::array<Share, 3> shares;
    std::array<const char*, 3> ratios;  // as every form prints them
    bool over;
  } cases[] = {
      {"exactly 90 is not over", {{{9, 10}, {9, 10}, {9, 10}}}, {" 90.00", " 90.00", " 90.00"}, false},
      {"90.1 in 福祉用具貸与 alone", {{{9, 10}, {9, 10}, {901, 1000}}}, {" 90.00", " 90.00", " 90.10"}, true},
      {"90.004 prints 90.00 yet is over", {{{1, 2}, {22501, 25000}, {1, 2}}}, {" 50.00", " 90.00", " 50.00"}, true},
      {"90 after one over 90 in 訪問介護", {{{19, 20}, {18, 20}, {0, 5}}}, {" 95.00", " 90.00", "  0.00"}, true},
      {"no plans: no share, never over", {{{3, 0}, {9, 10}, {0, 0}}}, {"", " 90.00", ""}, false},
  };
  const std::vector<int> okayamaNone{810, 1210, 1080, 1330}, okayamaAny{1260, 1210, 1540, 1330};
  const std::vector<int> hiroshimaNone{810, 1020, 1080, 1100}, hiroshimaAny{1260, 1020, 1540, 1100};
  const std::vector<int> yamaguchiNone{590, 1625, 670, 1695}, noRing{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetData d = test::TypicalSheet();
    for (std::size_t s = 0; s < 3; ++s) SetShare(d, s, c.shares[s].part, c.shares[s].whole);
    const RecordingWriter o = Okayama(d), h = Hiroshima(d), y = Yamaguchi(d);
    for (const RecordingWriter* w : {&o, &h, &y})
      for (std::size_t s = 0; s < 3; ++s) {
        const std::string ratio = "ratio." + std::to_string(s + 1);
        EXPECT_EQ(w->FieldTexts(ratio), V{c.ratios[s]}) << ratio;
      }
    EXPECT_EQ(Ring(o), c.over ? okayamaAny : okayamaNone);
    EXPECT_EQ(Ring(h), c.over ? hiroshimaAny : hiroshimaNone);
    // Yamaguchi rings only １．なし; ２ and ３ are the office's to mark.
    EXPECT_EQ(Ring(y), c.over ? noRing : yamaguchiNone);
  }
}

TEST(JudgedNotices, PagesAndTheirHeads) {
  const SheetData d = test::TypicalSheet();
  EXPECT_EQ(Okayama(d).PageCount(), 2);
  EXPECT_EQ(Hiroshima(d).PageCount(), 2);
  const RecordingWriter y = Yamaguchi(d);
  ASSERT_EQ(y.PageCount(), 4);
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    const std::vector<PrintRecord> records = y.RecordsOnPage(page);
    ASSERT_GE(records.size(), 3u);
    const std::string n = std::to_string(page);
    EXPECT_EQ(records[0].text, "Morivo Care  35-" + n + " 山口県  ");
    EXPECT_EQ(records[1].text, n + "/4");
    EXPECT_EQ(records[2].text, "様式 １");
  }
  // The last page is the form alone: every record static, the same for any data.
  for (const PrintRecord& r : y.RecordsOnPage(4)) EXPECT_EQ(r.field, "") << r.text;
  EXPECT_EQ(Yamaguchi(test::StressSheet()).RecordsOnPage(4).size(), y.RecordsOnPage(4).size());
}

TEST(JudgedNotices, BlockFiguresAndHalfYear) {
  const RecordingWriter o = Okayama(test::TypicalSheet());
  EXPECT_EQ(o.FieldTexts("allPlans"), (V{" 40件", " 41件", " 42件", " 43件", " 44件", " 45件", "255件"}));
  EXPECT_EQ(o.FieldTexts("plans.1"), (V{" 20", " 21", " 22", " 22", " 23", " 24", "132"}));
  EXPECT_EQ(o.FieldTexts("ratio.1"), V{" 61.36"});
  EXPECT_EQ(o.FieldTexts("allMonths").front(), "令和08年03月");
  // The second half: months from September, the era year turning with the
  // calendar; counts of 1,000 or more grouped.
  const SheetData stress = test::StressSheet();
  for (const RecordingWriter& w : {Okayama(stress), Hiroshima(stress), Yamaguchi(stress)}) {
    EXPECT_EQ(w.FieldTexts("months.2"), (V{"08年09月", "08年10月", "08年11月", "08年12月", "09年01月", "09年02月"}));
    EXPECT_EQ(w.FieldTexts("ratio.1"), V{"100.00"});
  }
  EXPECT_EQ(Hiroshima(stress).FieldTexts("allPlans"),
            (V{"1,234件", "1,300件", "999件", "  7件", "  0件", "1,500件", "5,040件"}));
  for (const RecordingWriter& w : {Hiroshima(stress), Yamaguchi(stress)}) {
    EXPECT_EQ(w.FieldTexts("halfYear"), V{"後期"});
    EXPECT_EQ(w.FieldTexts("period"), V{"（令和08年09月01日～令和09年02月28日）"});
  }
  EXPECT_EQ(Yamaguchi(test::TypicalSheet()).FieldTexts("fiscalYear"), V{"令和８年度"});
}

// Only the top corporation's own offices, chosen by its number, however the
// offices of a tied corporation sort among them; a service without plans
// prints its empty places.
TEST(JudgedNotices, OfficesOfTheTopCorporation) {
  SheetData d = test::StressSheet();
  d.TJ[0].SetCells(sheet::kTjAddress, 2, "東京都港区芝一丁目");
  const RecordingWriter o = Okayama(d), h = Hiroshima(d), y = Yamaguchi(d);
  for (const RecordingWriter* w : {&o, &h, &y}) EXPECT_FALSE(w->HasText("同率ヘルパー"));
  // Okayama: the first office with its address, 90 bytes of each at most.
  EXPECT_EQ(o.FieldTexts("office1.1"), V{"とてもとてもとてもとてもとてもとてもとてもとてもながいヘルパーステーションＡＢＣ"});
  EXPECT_EQ(o.FieldTexts("officeAddress1.1"), V{"東京都港区芝一丁目"});
  EXPECT_EQ(o.FieldTexts("office1.2"), V{"さくらデイサービス"});
  EXPECT_FALSE(o.HasText("さくらデイ三田"));
  // Hiroshima ①-④ and Yamaguchi's slots: three offices, the fourth place empty.
  for (const RecordingWriter* w : {&h, &y}) {
    EXPECT_EQ(w->FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
    EXPECT_EQ(w->FieldTexts("office3.1"), V{"あおぞらヘルパー高輪"});
    EXPECT_EQ(w->FieldTexts("office4.1"), V{""});
    EXPECT_EQ(w->FieldTexts("office2.3"), V{""});
  }
  const SheetData empty = test::EmptyServiceSheet();
  for (const RecordingWriter& w : {Okayama(empty), Hiroshima(empty), Yamaguchi(empty)}) {
    EXPECT_EQ(w.FieldTexts("plans.3"), V(7, w.FieldTexts("plans.3").front()));
    EXPECT_EQ(w.FieldTexts("ratio.3"), V{""});
    EXPECT_EQ(w.FieldTexts("office1.3"), V{""});
  }
  EXPECT_EQ(Yamaguchi(empty).FieldTexts("topName.3"), V{});  // nothing to centre
}

// Threshold pairs of each form's texts: where a text goes, in which size,
// and what of it prints.
TEST(JudgedNotices, FittingThresholds) {
  struct Case {
    const char* form;
    std::string field;
    std::string text;
    std::vector<int> ys;
    int size;
    V printed;
  };
  const std::string a = "あ";
  const Case cases[] = {
      // Okayama's own office name: 80 bytes whole, 81 full-width on lines of 70.
      {"33", "officeName", Repeat(a, 40), {770}, 9, {Repeat(a, 40)}},
      {"33", "officeName", Repeat(a, 40) + "b", {745, 785}, 9, {Repeat(a, 35), Repeat(a, 5) + "ｂ"}},
      // A block's corporation name cut to 46 bytes, the half-width letter made full-width first.
      {"33", "topName.1", "b" + Repeat(a, 23), {600}, 8, {"ｂ" + Repeat(a, 22)}},
      // Hiroshima's block name: 50 bytes on one line, 51 on two around it.
      {"34", "topName.1", Repeat(a, 25), {2430}, 9, {Repeat(a, 25)}},
      {"34", "topName.1", Repeat(a, 25) + "b", {2415, 2450}, 9, {Repeat(a, 25), "ｂ"}},
      // Its address of 85 bytes: over 80, so two lines, the first taking 90.
      {"34", "topAddress.1", Repeat(a, 42) + "b", {2505, 2540}, 9, {Repeat(a, 42) + "ｂ", ""}},
      // Its offices: 38 bytes at 9 pt, 40 at 8 pt, 41 on two lines of 40.
      {"34", "office1.1", Repeat(a, 19), {2610}, 9, {Repeat(a, 19)}},
      {"34", "office1.1", Repeat(a, 20), {2610}, 8, {Repeat(a, 20)}},
      {"34", "office1.1", Repeat(a, 20) + "b", {2600, 2630}, 8, {Repeat(a, 20), "ｂ"}},
      // Yamaguchi's name column: 144 bytes on six lines, 145 still its first six.
      {"35", "topName.1", Repeat(a, 72), {1025, 1065, 1105, 1145, 1185, 1225}, 9, V(6, Repeat(a, 12))},
      {"35", "topName.1", Repeat(a, 72) + "b", {1025, 1065, 1105, 1145, 1185, 1225}, 9, V(6, Repeat(a, 12))},
      {"35", "topName.1", Repeat(a, 12) + "b", {1105, 1145}, 9, {Repeat(a, 12), "ｂ"}},
      // Its office slots: 32 bytes at 9 pt, 36 at 8 pt, then two lines of 36,
      // dropping what passes 72.
      {"35", "office2.1", Repeat(a, 16), {1090}, 9, {Repeat(a, 16)}},
      {"35", "office2.1", Repeat(a, 18), {1090}, 8, {Repeat(a, 18)}},
      {"35", "office2.1", Repeat(a, 19), {1070, 1105}, 8, {Repeat(a, 18), a}},
      {"35", "office2.1", Repeat(a, 40), {1070, 1105}, 8, {Repeat(a, 18), Repeat(a, 18)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.field + " " + std::to_string(c.text.size()) + " bytes");
    SheetData d = test::TypicalSheet();
    if (c.field == "officeName") d.OwnOfficeName = c.text;
    if (c.field == "topName.1") d.TH[0].SetCells(sheet::kThName, 1, c.text);
    if (c.field == "topAddress.1") d.TH[0].SetCells(sheet::kThAddress, 1, c.text);
    if (c.field == "office1.1") d.TJ[0].SetCells(sheet::kTjName, 1, c.text);
    if (c.field == "office2.1") d.TJ[0].SetCells(sheet::kTjName, 2, c.text);
    const std::string form = c.form;
    const RecordingWriter w = form == "33" ? Okayama(d) : form == "34" ? Hiroshima(d) : Yamaguchi(d);
    std::vector<int> ys;
    for (const PrintRecord& r : w.Records())
      if (r.kind == PrintRecord::Kind::Text && r.field == c.field) {
        ys.push_back(r.y1);
        EXPECT_EQ(r.size, c.size);
      }
    EXPECT_EQ(ys, c.ys);
    EXPECT_EQ(w.FieldTexts(c.field), c.printed);
  }
}

// The own corporation's texts turn full-width on two lines past a bound,
// moving what stands beside them.
TEST(JudgedNotices, OwnCorporationOnTwoLines) {
  const std::string a = "あ";
  for (int bytes : {50, 51, 60, 61}) {
    SCOPED_TRACE(bytes);
    SheetData d = test::TypicalSheet();
    d.OwnCorpName = Repeat(a, 25) + std::string(static_cast<std::size_t>(bytes - 50), 'b');
    const RecordingWriter h = Hiroshima(d), y = Yamaguchi(d);
    // Hiroshima from 61 bytes: the representative and its captions 30 lower.
    EXPECT_EQ(h.FieldTexts("corpName").size(), bytes > 60 ? 2u : 1u);
    EXPECT_EQ(h.FieldRecord("representative")->y1, bytes > 60 ? 470 : 440);
    EXPECT_EQ(h.TextsAt(800, bytes > 60 ? 470 : 440), V{"代表者の職・氏名"});
    // Yamaguchi from 51 bytes: the representative moves left to x 1050.
    EXPECT_EQ(y.FieldTexts("corpName").size(), bytes > 50 ? 2u : 1u);
    EXPECT_EQ(y.FieldRecord("representative")->x1, bytes > 50 ? 1050 : 1150);
  }
  SheetData d = test::TypicalSheet();
  d.OwnCorpAddress = Repeat(a, 30) + "1";
  EXPECT_EQ(Hiroshima(d).FieldTexts("corpAddress"), (V{Repeat(a, 30), "１"}));
  EXPECT_EQ(Hiroshima(d).TextsAt(800, 340), V{"法人所住所"});
  EXPECT_EQ(Okayama(d).FieldTexts("corpAddress"), (V{Repeat(a, 30), "１"}));
}

TEST(JudgedNotices, GoldenScripts) {
  test::ExpectGolden("33_typical", Okayama(test::TypicalSheet()).ScriptText());
  test::ExpectGolden("34_typical", Hiroshima(test::TypicalSheet()).ScriptText());
  test::ExpectGolden("35_typical", Yamaguchi(test::TypicalSheet()).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
