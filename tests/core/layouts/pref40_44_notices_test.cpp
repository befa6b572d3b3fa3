// The notifications of Fukuoka (40-1) and Oita (44-1): their shares, half
// year marks, fitting steps and the top corporation's offices by field name.
#include <gtest/gtest.h>

#include <functional>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using test::Repeat;
using Writer = std::function<void(const SheetData&, sheet::PrintWriter&)>;

RecordingWriter Print(const Writer& form, const SheetData& d) {
  RecordingWriter w;
  form(d, w);
  return w;
}
RecordingWriter Fukuoka(const SheetData& d) { return Print(PrintCheckSheet40, d); }
RecordingWriter Oita(const SheetData& d) { return Print(PrintCheckSheet44, d); }

std::vector<const PrintRecord*> FieldRecords(const RecordingWriter& w, const std::string& field,
                                             PrintRecord::Kind kind = PrintRecord::Kind::Text) {
  std::vector<const PrintRecord*> out;
  for (const PrintRecord& r : w.Records())
    if (r.kind == kind && r.field == field) out.push_back(&r);
  return out;
}

// One month of plans and of the top corporation's plans in 訪問介護.
void SetFirstService(SheetData& d, int plans, int top) {
  d.M[0] = grid::GridTable(5, 1);
  d.S[0] = grid::GridTable(5, 1);
  if (plans > 0) d.M[0].AppendRow({"1", "202603", std::to_string(plans), "", ""});
  if (top > 0) d.S[0].AppendRow({"1", "202603", "", "", std::to_string(top)});
  d.M[0].AppendRow({"", "【合計】", "999", "", ""});  // never read
}

TEST(KyushuNotices, SharesOnBothForms) {
  struct Case {
    int plans, top;
    std::string ratio, march;
  } cases[] = {
      {8, 3, " 37.50", "  8"}, {160, 23, " 14.38", "160"}, {3, 2, " 66.67", "  3"}, {5, 5, "100.00", "  5"},
      {4, 0, "  0.00", "  4"},  // no top corporation
      {0, 0, "", "  0"},        // a service without plans: no share, the page still prints
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " of " + std::to_string(c.plans));
    SheetData d = test::TypicalSheet();
    SetFirstService(d, c.plans, c.top);
    for (const RecordingWriter& w : {Fukuoka(d), Oita(d)}) {
      EXPECT_EQ(w.FieldTexts("ratio.1"), V{c.ratio});
      EXPECT_EQ(w.FieldTexts("plans.1").front(), c.march);
      EXPECT_EQ(w.FieldTexts("plans.1").back(), c.march) << "the table's own total row is never read";
      EXPECT_EQ(w.PageCount(), 1);
    }
  }
}

TEST(KyushuNotices, TypicalAndStressFigures) {
  for (const RecordingWriter& w : {Fukuoka(test::TypicalSheet()), Oita(test::TypicalSheet())}) {
    EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
    EXPECT_EQ(w.FieldTexts("top.1"), (V{" 12", " 13", " 13", " 14", " 14", " 15", " 81"}));
    EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.36"});
    EXPECT_EQ(w.FieldTexts("ratio.3"), V{"100.00"});
    EXPECT_EQ(w.FieldTexts("topName.2"), V{"医療法人さくら会"});
    EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイサービス"});
    EXPECT_FALSE(w.HasText("さくらデイ高輪"));
  }
  // Counts of 1,000 or more print whole and grouped.
  for (const RecordingWriter& w : {Fukuoka(test::StressSheet()), Oita(test::StressSheet())}) {
    EXPECT_EQ(w.FieldTexts("allPlans"), (V{"1,234", "1,300", "999", "  7", "  0", "1,500", "5,040"}));
    EXPECT_EQ(w.FieldTexts("ratio.1"), V{"100.00"});
  }
  // A service without plans: zero counts, no share, an empty first office.
  for (const RecordingWriter& w : {Fukuoka(test::EmptyServiceSheet()), Oita(test::EmptyServiceSheet())}) {
    EXPECT_EQ(w.FieldTexts("plans.3"), V(7, "  0"));
    EXPECT_EQ(w.FieldTexts("ratio.3"), V{""});
    EXPECT_EQ(w.FieldTexts("topName.3"), V{""});
    EXPECT_EQ(w.FieldTexts("office1.3"), V{""});
    EXPECT_EQ(w.FieldTexts("office2.3"), V{});
  }
}

// Fukuoka two offices, Oita one with its address; with a tie whose office
// comes first, only the top corporation's own offices print under its name.
TEST(KyushuNotices, OfficesByTheTopCorporationsNumber) {
  SheetData d = test::TypicalSheet();
  d.TJ[1].SetCells(sheet::kTjAddress, 1, "東京都港区三田一丁目");
  RecordingWriter f = Fukuoka(d), o = Oita(d);
  EXPECT_EQ(f.FieldTexts("office2.2"), V{"さくらデイ三田"});
  EXPECT_EQ(o.FieldTexts("office1.2"), V{"さくらデイサービス"});
  EXPECT_EQ(o.FieldTexts("officeAddress1.2"), V{"東京都港区三田一丁目"});
  EXPECT_FALSE(o.HasText("さくらデイ三田"));

  const SheetData stress = test::StressSheet();
  f = Fukuoka(stress);
  o = Oita(stress);
  for (const RecordingWriter* w : {&f, &o}) EXPECT_FALSE(w->HasText("同率ヘルパー"));
  EXPECT_EQ(f.FieldTexts("office1.1"), V{"とてもとてもとてもとてもとてもとてもとてもとてもながいヘルパーステーションABC"});
  EXPECT_EQ(f.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(o.FieldTexts("office1.1"), f.FieldTexts("office1.1"));
  EXPECT_EQ(o.FieldRecord("office1.1")->y1, 1050 + 376);  // 77 bytes: one unit lower, 8 pt
}

TEST(KyushuNotices, HalfYearMarks) {
  for (const char* kind : {"11", "12"}) {
    SCOPED_TRACE(kind);
    const bool first = std::string(kind) == "11";
    SheetData d = test::TypicalSheet();
    d.JudgePeriodKind = kind;
    const RecordingWriter f = Fukuoka(d), o = Oita(d);
    // Fukuoka: the mark and a pair of strikes through the other half's row.
    EXPECT_EQ(f.FieldTexts("halfYear"), V{first ? "（ 前期 ）" : "（ 後期 ）"});
    std::vector<int> ys;
    for (const PrintRecord* r : FieldRecords(f, "halfYear", PrintRecord::Kind::Line)) ys.push_back(r->y1);
    EXPECT_EQ(ys, first ? (std::vector<int>{1035, 1045}) : (std::vector<int>{985, 995}));
    // Oita: a ring around 前期 or 後期 and the half's month names over all
    // four tables.
    const std::vector<const PrintRecord*> ring = FieldRecords(o, "halfYear", PrintRecord::Kind::Circle);
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_EQ(ring[0]->x1, first ? 700 : 830);
    const V months = first ? V{"３月", "４月", "５月", "６月", "７月", "８月"}
                           : V{"９月", "10月", "11月", "12月", "１月", "２月"};
    for (const char* field : {"months", "months.1", "months.3"}) EXPECT_EQ(o.FieldTexts(field), months) << field;
  }
}

// One threshold pair per step table: the text, its byte length decides.
TEST(KyushuNotices, FittingSteps) {
  struct Case {
    const char* form;
    std::string field;
    std::string text;
    int size;
    std::string face;
    std::vector<int> ys;
    V printed;
  };
  const std::string a = "あ";
  const std::string g = "ＭＳ ゴシック", p = "ＭＳ Ｐゴシック";
  const Case cases[] = {
      // Fukuoka's own office name: 76, 77, 85 bytes.
      {"40", "officeName", Repeat(a, 38), 9, g, {470}, {Repeat(a, 38)}},
      {"40", "officeName", Repeat(a, 38) + "b", 8, p, {471}, {Repeat(a, 38) + "b"}},
      {"40", "officeName", Repeat(a, 42) + "b", 8, p, {471}, {Repeat(a, 42)}},
      // Its corporation's address of 85 bytes, 102 full-width: 84 bytes on
      // the address line, the rest on the telephone line.
      {"40", "corpAddress", Repeat(a, 34) + "12345678901234567", 8, p, {736, 770},
       {Repeat(a, 34) + "１２３４５６７８", "９０１２３４５６７"}},
      // A block's corporation name: 68, 69, 81 bytes.
      {"40", "topName.1", Repeat(a, 34), 10, p, {1110 + 110}, {Repeat(a, 34)}},
      {"40", "topName.1", Repeat(a, 34) + "b", 8, p, {1110 + 111}, {Repeat(a, 34) + "b"}},
      {"40", "topName.1", Repeat(a, 40) + "b", 8, p, {1110 + 111}, {Repeat(a, 40)}},
      // Oita's corporation address: 54 bytes on one line, 55 on two.
      {"44", "corpAddress", Repeat(a, 27), 8, p, {350}, {Repeat(a, 27)}},
      {"44", "corpAddress", Repeat(a, 27) + "b", 8, p, {350, 380}, {Repeat(a, 27), "ｂ"}},
      // A stray half-width voiced mark stays one byte: the line ends before
      // the character it would halve.
      {"44", "corpName", "ﾞ" + Repeat(a, 27), 8, p, {420, 455}, {"ﾞ" + Repeat(a, 26), a}},
      // Oita's own office name (70, 71, 81) and a block's office (66, 67).
      {"44", "officeName", Repeat(a, 35), 9, g, {620}, {Repeat(a, 35)}},
      {"44", "officeName", Repeat(a, 35) + "b", 8, p, {621}, {Repeat(a, 35) + "b"}},
      {"44", "officeName", Repeat(a, 40) + "b", 8, p, {621}, {Repeat(a, 40)}},
      {"44", "officeAddress", Repeat(a, 30) + "b", 8, p, {686}, {Repeat(a, 30)}},
      {"44", "office1.1", Repeat(a, 33), 10, p, {1050 + 375}, {Repeat(a, 33)}},
      {"44", "office1.1", Repeat(a, 33) + "b", 8, p, {1050 + 376}, {Repeat(a, 33) + "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.field + " " + std::to_string(c.text.size()) + " bytes");
    SheetData d = test::TypicalSheet();
    if (c.field == "officeName") d.OwnOfficeName = c.text;
    if (c.field == "officeAddress") d.OwnOfficeAddress = c.text;
    if (c.field == "corpAddress") d.OwnCorpAddress = c.text;
    if (c.field == "corpName") d.OwnCorpName = c.text;
    if (c.field == "topName.1") d.TH[0].SetCells(sheet::kThName, 1, c.text);
    if (c.field == "office1.1") d.TJ[0].SetCells(sheet::kTjName, 1, c.text);
    const RecordingWriter w = std::string(c.form) == "40" ? Fukuoka(d) : Oita(d);
    std::vector<int> ys;
    for (const PrintRecord* r : FieldRecords(w, c.field)) {
      EXPECT_EQ(r->size, c.size);
      EXPECT_EQ(r->font, c.face);
      ys.push_back(r->y1);
    }
    EXPECT_EQ(ys, c.ys);
    EXPECT_EQ(w.FieldTexts(c.field), c.printed);
  }
}

TEST(KyushuNotices, OfficeNumber) {
  SheetData d = test::TypicalSheet();
  d.OwnOfficeNo = "4012345";
  EXPECT_EQ(Fukuoka(d).FieldTexts("officeNo"), (V{"４", "０", "１", "２", "３", "４", "５", "", "", ""}));
  EXPECT_EQ(Oita(d).FieldTexts("officeNo"), V{"４０１２３４５"});
  EXPECT_EQ(Fukuoka(test::StressSheet()).FieldTexts("officeNo").back(), "１");  // the eleventh is not printed
}

TEST(KyushuNotices, GoldenScripts) {
  test::ExpectGolden("40-1_typical", Fukuoka(test::TypicalSheet()).ScriptText());
  test::ExpectGolden("44-1_typical", Oita(test::TypicalSheet()).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
