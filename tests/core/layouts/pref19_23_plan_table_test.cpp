// Yamanashi (19-1 and its judgement pages 19-2) and Aichi (23-1 and 23-2),
// whose first pages share the plan-table design: the 90 % ring, the
// half-year texts, the wrapped corporation cells, the office lines, the
// ranking pages and their shares, asked for by field name; one reviewed
// script each.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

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
using test::AddCorporation;
using test::SetShare;

// The typical office with the ranking its print dialog builds.
SheetData Ranked() { return test::NameRankedSheet("合同会社かぜ"); }

// Both forms print from the same SheetData, which lets a test change one sheet and compare what
// each form makes of it.
RecordingWriter Print19(const SheetData& d) { return test::Print(PrintCheckSheet19, d); }
RecordingWriter Print23(const SheetData& d) { return test::Print(PrintCheckSheet23, d); }

// The box of the form's one ring.
std::vector<int> Ring(const RecordingWriter& w) {
  // Stops at the first ring named choice. A second one would go unnoticed here, which is why the
  // ring test first asserts that each form drew a single circle.
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Circle && r.field == "choice") return {r.x1, r.y1, r.x2, r.y2};
  return {};
}

TEST(PlanTableSheets, TypicalScripts) {
  test::ExpectGolden("19_typical", Print19(Ranked()).ScriptText());
  test::ExpectGolden("23_typical", Print23(Ranked()).ScriptText());
}

TEST(PlanTableSheets, TheRingFollowsTheExactShareOnBothForms) {
  struct Share {
    int part, whole;
  };
  // One service over the line is enough to move the ring. 2251 of 2500 is 90.04 %: it prints as
  // 90.0 like the service at exactly 90 of 100, yet it counts as over, so the choice must come
  // from the counts and not from the printed text.
  struct Case {
    const char* what;
    std::array<Share, 3> shares;
    std::array<const char*, 3> ratios;  // 19-1, one decimal, width 4
    bool over;
  } cases[] = {
      {"85, 90 and 40 are not over", {{{85, 100}, {90, 100}, {40, 100}}}, {"85.0", "90.0", "40.0"}, false},
      {"2251 of 2500 prints 90.0 yet is over", {{{85, 100}, {2251, 2500}, {40, 100}}}, {"85.0", "90.0", "40.0"}, true},
      {"no plans: no share, never over", {{{85, 100}, {5, 0}, {0, 0}}}, {"85.0", "", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetData d = Ranked();
    // All three shares are set because the typical sheet's third service stands at 66 of 66; left
    // as it is, it would decide the ring in each case.
    for (std::size_t s = 0; s < 3; ++s) SetShare(d, s, c.shares[s].part, c.shares[s].whole);
    const RecordingWriter y = Print19(d);
    const RecordingWriter a = Print23(d);
    ASSERT_EQ(y.Count(PrintRecord::Kind::Circle), 1);
    ASSERT_EQ(a.Count(PrintRecord::Kind::Circle), 1);
    using B = std::vector<int>;
    // Over is the right-hand position on both forms, the reverse of Niigata's circle. The ring is
    // 100 across on 19-1 and 90 on 23-1.
    EXPECT_EQ(Ring(y), c.over ? B({790, 1070, 890, 1170}) : B({590, 1070, 690, 1170}));
    EXPECT_EQ(Ring(a), c.over ? B({995, 1150, 1085, 1240}) : B({765, 1150, 855, 1240}));
    for (std::size_t s = 0; s < 3; ++s)
      EXPECT_EQ(y.FieldTexts("ratio." + std::to_string(s + 1)), V{c.ratios[s]}) << s;
    // Aichi prints no share on its first page.
    EXPECT_TRUE(a.FieldTexts("ratio.1").empty());
  }
  // Without plans the ranking pages print no share either.
  SheetData d = Ranked();
  // The part of 5 is kept on purpose: a count without plans must still lead to an empty share and
  // not to a division by zero.
  SetShare(d, 1, 5, 0);
  EXPECT_EQ(Print19(d).FieldTexts("ratio.2.1"), V{""});
  EXPECT_EQ(Print23(d).FieldTexts("share.2.1"), V{""});
}

TEST(PlanTableSheets, TheHalfYearChoosesTheTexts) {
  // "11" selects the first half. "12" and the otherwise unused "00" both end up in the second, so
  // the form treats whatever is not "11" in this list alike.
  for (const char* kind : {"11", "12", "00"}) {
    SCOPED_TRACE(kind);
    SheetData d = Ranked();
    d.JudgePeriodKind = kind;
    const bool first = std::string(kind) == "11";
    const RecordingWriter y = Print19(d);
    EXPECT_EQ(y.FieldTexts("period"), V{first ? "（ 令和8年度 前期分 ）" : "（ 令和8年度 後期分 ）"});
    // The deadline is looked up inside a longer sentence, so just the date is compared: September
    // 15 for the half from March to August, March 15 for the one from September to February.
    EXPECT_NE(y.FieldTexts("deadline").front().find(first ? "９月１５日" : "３月１５日"), std::string::npos);
    const RecordingWriter a = Print23(d);
    EXPECT_EQ(a.FieldTexts("halfYear"), V{first ? "（ 前期分 ）" : "（ 後期分 ）"});
    EXPECT_NE(a.FieldTexts("deadline").front().find(first ? "９月１５日" : "３月１５日"), std::string::npos);
    EXPECT_EQ(a.FieldTexts("months.3").front(), first ? "３月" : "９月");
    EXPECT_EQ(a.FieldTexts("months.3").back(), first ? "８月" : "２月");
  }
}

TEST(PlanTableSheets, CorporationCellsAreCentredLinesAndTooLongPrintsWhatFits) {
  // Sixty あ are 120 bytes, which fill six lines of 20 exactly. One byte more does not fit.
  const std::string name120 = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "あ";
    return s;
  }();
  // Both lengths must print the same: for 121 bytes the extra character is dropped and no seventh
  // line appears.
  for (const std::string& name : {name120, name120 + "a"}) {
    SCOPED_TRACE(name.size());
    SheetData d = Ranked();
    d.TH[1].SetCells(sheet::kThName, 1, name);
    // The braced list holds both finished writers for the whole loop, so the records stay valid
    // while they are read.
    for (const RecordingWriter& w : {Print19(d), Print23(d)}) {
      std::vector<int> ys;
      for (const PrintRecord& r : w.Records())
        if (r.field == "topName.2") ys.push_back(r.y1);
      EXPECT_EQ(ys, (std::vector<int>{2285, 2315, 2345, 2375, 2405, 2435}));
      // A last line of 20 bytes is a full one, so the text was used up to the cell's capacity
      // before anything was dropped.
      EXPECT_EQ(w.FieldTexts("topName.2").back().size(), 20u);
    }
  }
  // A seven-line address: its last line 40 below the sixth.
  SheetData d = Ranked();
  d.TH[0].SetCells(sheet::kThAddress, 1, std::string(84, 'a'));
  std::vector<int> ys;
  // The writer gets a name because, before C++23, a temporary inside the range expression would be
  // destroyed before the loop reads its records.
  const RecordingWriter address = Print23(d);
  for (const PrintRecord& r : address.Records())
    if (r.field == "topAddress.1") ys.push_back(r.y1);
  EXPECT_EQ(ys, (std::vector<int>{2010, 2040, 2070, 2100, 2130, 2160, 2200}));
}

TEST(PlanTableSheets, OfficeLinesAndNamesTakeTheirStepAtTheirThresholds) {
  // Full-width lengths of the office line: one byte past each step.
  struct Office {
    int bytes, size, dy;
    std::size_t printed;
  } offices[] = {{32, 8, 0, 32}, {34, 7, 0, 34}, {38, 7, 0, 38}, {40, 6, 1, 40}, {44, 6, 1, 44}, {46, 6, 1, 44}};
  for (const Office& o : offices) {
    SCOPED_TRACE(o.bytes);
    SheetData d = Ranked();
    // Each half-width a prints as a two-byte character, so half as many are stored as the case
    // names: 16 of them for 32 bytes.
    d.TJ[0].SetCells(sheet::kTjName, 2, std::string(static_cast<std::size_t>(o.bytes / 2), 'a'));
    const RecordingWriter w = Print19(d);
    const PrintRecord* r = w.FieldRecord("office2.1");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, o.size);
    // The second office stands one row of 52 below the first at 1986, and the 6 pt step lowers the
    // text by 1 more.
    EXPECT_EQ(r->y1, 1986 + 52 + o.dy);
    // 44 bytes is the most a line takes; the case of 46 loses its last character.
    EXPECT_EQ(r->text.size(), o.printed);
  }
  // 23-2 names after their blanks are gone.
  struct Name {
    std::string name;
    std::vector<int> sizes, ys;
  } names[] = {
      {std::string(12, 'a'), {8}, {1450}},
      {std::string(12, 'a') + " ", {8}, {1450}},  // the blank is dropped
      {std::string(13, 'a'), {6}, {1451}},
      {std::string(18, 'a'), {6}, {1451}},
      {std::string(19, 'a'), {6, 6}, {1440, 1463}},
  };
  for (const Name& n : names) {
    SCOPED_TRACE(n.name);
    SheetData d = Ranked();
    d.TJN[0].SetCells(sheet::kMrCompanyName, 1, n.name);
    std::vector<int> sizes, ys;
    const RecordingWriter w = Print23(d);
    // One entry is added for each printed line, so comparing the vectors also checks whether the
    // name was broken.
    for (const PrintRecord& r : w.Records())
      if (r.field == "name.1.1") sizes.push_back(r.size), ys.push_back(r.y1);
    EXPECT_EQ(sizes, n.sizes);
    EXPECT_EQ(ys, n.ys);
  }
}

TEST(PlanTableSheets, OfficesAreTheTopCorporationsByItsNumber) {
  // A tie whose office comes first: only the top corporation's own offices.
  for (const RecordingWriter& w : {Print19(test::StressSheet()), Print23(test::StressSheet())}) {
    EXPECT_FALSE(w.HasText("同率ヘルパー"));
    EXPECT_EQ(w.FieldTexts("office1.1").front().substr(0, 12), "とてもとても");
    // The corporation has three offices in this service, and the row after them is written as an
    // empty text.
    EXPECT_EQ(w.FieldTexts("office4.1"), V{""});
    EXPECT_EQ(w.FieldTexts("office3.2"), V{"さくらデイ高輪"});
    // The long name is past the 38 bytes that 7 pt can take, so it gets the smallest size.
    EXPECT_EQ(w.FieldRecord("office1.1")->size, 6);
  }
  // A service without referrals: empty cells, one empty office line.
  const RecordingWriter empty = Print19(test::EmptyServiceSheet());
  // The corporation cells of such a service leave no record, whereas its office, count and ratio
  // do.
  EXPECT_TRUE(empty.FieldTexts("topName.3").empty());
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("count.3"), V{"  0件"});
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
}

TEST(PlanTableSheets, RankingPagesListEveryCorporationAndTheirShares) {
  const RecordingWriter y = Print19(Ranked());
  // One page 19-1 and one 19-2 for each of the three services.
  EXPECT_EQ(y.PageCount(), 4);
  EXPECT_EQ(y.FieldTexts("name.1.2"), V{"医療法人ほし会"});
  EXPECT_EQ(y.FieldTexts("name.1.3"), V{"ＮＰＯ法人つき"});
  // The ranking page prints two decimals, while the first page gives its shares with one.
  EXPECT_EQ(y.FieldTexts("ratio.1.1"), V{" 61.36"});  // 81 of 132
  EXPECT_EQ(y.FieldTexts("plans.1"), (V{" 20", " 21", " 22", " 22", " 23", " 24", "132"}));

  // Thirty corporations: 28 rows, then a further page with two and the plans.
  SheetData d = Ranked();
  // The ranking starts again from an empty table, so the thirty rows are the added ones and the
  // row numbers match the names.
  d.TJN[0] = test::Ranking();
  for (int i = 1; i <= 30; ++i) AddCorporation(d.TJN[0], "法人" + std::to_string(i), {1, 0, 0, 0, 0, 0});
  const RecordingWriter many = Print19(d);
  EXPECT_EQ(many.PageCount(), 5);
  EXPECT_EQ(many.FieldTexts("name.1.28", 2), V{"法人２８"});
  // Row numbers run on across the page break, so row 29 is asked for by that number although it is
  // the first on its page.
  EXPECT_EQ(many.FieldRecord("name.1.29")->page, 3);
  EXPECT_EQ(many.FieldRecord("name.1.29")->y1, 450);
  EXPECT_EQ(many.FieldTexts("name.1.30", 3), V{"法人３０"});
  // The plans close the service's list and are held back until its last page; a page that is
  // merely full does not carry them.
  EXPECT_TRUE(many.FieldTexts("plans.1", 2).empty());
  EXPECT_EQ(many.FieldTexts("plans.1", 3).back(), "132");

  // Aichi: the first three, truncated shares.
  SheetData a = Ranked();
  // Three plans are the divisor for each column. 2 of 3 is cut to 66.66, where Niigata and Fukui
  // round the same share up. The totals set below add up to 6, which does no harm as each share is
  // worked out by itself.
  SetShare(a, 0, 2, 3);
  a.TJN[0].SetCells(sheet::kMrTotal, 1, "2");
  a.TJN[0].SetCells(sheet::kMrTotal, 2, "1");
  a.TJN[0].SetCells(sheet::kMrTotal, 3, "3");
  const RecordingWriter w = Print23(a);
  EXPECT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.FieldTexts("share.1.1"), V{" 66.66"});
  EXPECT_EQ(w.FieldTexts("share.1.2"), V{" 33.33"});
  EXPECT_EQ(w.FieldTexts("share.1.3"), V{"100.00"});
  EXPECT_TRUE(w.FieldTexts("name.1.4").empty());
  EXPECT_TRUE(w.FieldTexts("name.2.3").empty());  // two corporations leave (ｃ) empty
}

TEST(PlanTableSheets, AichisStaticPages) {
  const RecordingWriter w = Print23(Ranked());
  // Records without a field name are the fixed design; those with one carry data. Counting the
  // former by kind notices a label, line or box lost or added, whatever the sheet holds, and a
  // deliberate change to the design has to change these numbers too.
  auto statics = [&](PrintRecord::Kind kind, int page) {
    int n = 0;
    for (const PrintRecord& r : w.RecordsOnPage(page)) n += r.kind == kind && r.field.empty();
    return n;
  };
  EXPECT_EQ(statics(PrintRecord::Kind::Text, 1), 53);
  EXPECT_EQ(statics(PrintRecord::Kind::Line, 1), 49);
  EXPECT_EQ(statics(PrintRecord::Kind::Box, 1), 5);
  EXPECT_EQ(statics(PrintRecord::Kind::Text, 2), 57);
  EXPECT_EQ(statics(PrintRecord::Kind::Line, 2), 33);
  EXPECT_EQ(statics(PrintRecord::Kind::Box, 2), 9);
}

}  // namespace
}  // namespace morivo::layouts

namespace morivo::layouts {
namespace {

// Own texts go onto two 8 pt lines from their threshold on: the full-width
// text cut after n bytes, then the rest.
TEST(PlanTableSheets, OwnTextsGoOntoTwoLinesAtTheirThresholds) {
  struct Case {
    const char* form;
    // A pointer to member lets one table say which own text is overwritten, through d.*c.text
    // below.
    std::string sheet::SheetData::*text;
    const char* field;
    int bytes;        // length as stored, in full-width characters of 2 bytes
    int y1, y2;       // 0: one line at the field
  } cases[] = {
      {"19", &sheet::SheetData::OwnCorpName, "corpName", 52, 0, 0},
      {"19", &sheet::SheetData::OwnCorpName, "corpName", 54, 370, 400},
      {"19", &sheet::SheetData::OwnOfficeName, "officeName", 90, 0, 0},
      {"19", &sheet::SheetData::OwnOfficeName, "officeName", 92, 557, 587},
      {"23", &sheet::SheetData::OwnCorpName, "corpName", 54, 410, 440},
      {"23", &sheet::SheetData::OwnOfficeName, "officeName", 66, 0, 0},
      {"23", &sheet::SheetData::OwnOfficeName, "officeName", 68, 660, 685},
      {"23", &sheet::SheetData::OwnOfficeAddress, "officeAddress", 82, 760, 795},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.field + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    std::string text;
    for (int i = 0; i < c.bytes / 2; ++i) text += "あ";
    d.*c.text = text;
    const RecordingWriter w = std::string(c.form) == "19" ? Print19(d) : Print23(d);
    // These point into the records of w, so w has to stay in place unchanged while they are used.
    std::vector<const PrintRecord*> lines;
    for (const PrintRecord& r : w.Records())
      if (r.kind == PrintRecord::Kind::Text && r.field == c.field && r.page == 1) lines.push_back(&r);
    // A y1 of 0 marks the last length that still fits one line; its neighbour two bytes longer
    // must break.
    if (c.y1 == 0) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0]->text, text);
      continue;
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->y1, c.y1);
    EXPECT_EQ(lines[1]->y1, c.y2);
    EXPECT_EQ(lines[0]->size, 8);
    EXPECT_EQ(lines[0]->text + lines[1]->text, text);  // nothing lost between the lines
    // One あ left over places the cut two bytes before the end: 54 bytes break after 52, 92 after
    // 90, 68 after 66 and 82 after 80.
    EXPECT_EQ(lines[1]->text, "あ");                   // the cut falls after n bytes
  }
}

}  // namespace
}  // namespace morivo::layouts
