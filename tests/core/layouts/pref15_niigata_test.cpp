// Niigata's notification (15-1, 15-2): the 有/無 circle and the office box
// at the 90 % line, the corporation columns with their shares and wrapped
// names, the own texts' steps, asked for by field name; one reviewed script.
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
using test::Repeat;
using test::SetShare;

// The typical office with the ranking its print dialog builds.
SheetData Ranked() { return test::NameRankedSheet(); }

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet15, d); }

// Gives the box as x1, y1, x2, y2 of the first circle recorded under that field, or an empty
// vector when there is none. An empty result makes a comparison of the whole box fail, whereas a
// test that takes element 0 relies on the circle having been drawn.
std::vector<int> CircleOf(const RecordingWriter& w, const std::string& field) {
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Circle && r.field == field) return {r.x1, r.y1, r.x2, r.y2};
  return {};
}

TEST(NiigataSheet, CircleAndOfficeBoxAtTheNinetyPercentLine) {
  // Exactly 90 % is still 無: 9 of 10 stays on that side, while 10 of 11 (90.9 %) and 91 of 101
  // (90.1 %) cross the line. With no plans at all, 0 of 0 counts as not over.
  struct Case {
    int part, whole;
    bool over;
  } cases[] = {{9, 10, false}, {10, 11, true}, {91, 101, true}, {0, 5, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.whole));
    SheetData d = Ranked();
    // Services count from 0 in the data and from 1 in the field names, so index 1 here answers to
    // circle.2 and office1.2.
    SetShare(d, 1, c.part, c.whole);  // 通所介護: its table is on 15-2
    const RecordingWriter w = Print(d);
    // 有 is the left box and 無 the right one, 100 further along at the same height.
    EXPECT_EQ(CircleOf(w, "circle.2"), c.over ? (std::vector<int>{595, 1245, 655, 1305})
                                              : (std::vector<int>{695, 1245, 755, 1305}));
    // Each of the three services keeps one circle whichever side it takes, so a case that moves
    // circle.2 must neither add nor drop one.
    EXPECT_EQ(w.Count(PrintRecord::Kind::Circle), 3);
    // V{} means that no such text was recorded at all, which differs from V{""}, an empty text
    // that was printed.
    EXPECT_EQ(w.FieldTexts("office1.2", 2), c.over ? V{"さくらデイサービス"} : V{});
    EXPECT_EQ(w.FieldTexts("office3.2", 2), c.over ? V{"さくらデイ高輪"} : V{});
    if (c.over) {
      // The position is asked for under the condition because below the line the field has no
      // record to read from.
      EXPECT_EQ(w.FieldRecord("office2.2")->y1, 250 + 890);
    }
  }
}

TEST(NiigataSheet, CorporationSharesOfThePlans) {
  // Shares are rounded to one decimal, so 2 of 3 gives 66.7 and not 66.6. The number is padded to
  // four characters, as in " 0.0％", and 100.0 simply runs one wider. Without plans the text is
  // empty instead of a division by zero.
  struct Case {
    int total, plans;
    std::string share;
  } cases[] = {{2, 3, "66.7％"}, {1, 8, "12.5％"}, {0, 5, " 0.0％"}, {5, 5, "100.0％"}, {3, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " of " + std::to_string(c.plans));
    SheetData d = Ranked();
    // SetShare supplies the plans, the divisor. The dividend is the total cell of the
    // corporation's own ranking row, set on the next line, which is why the part passed here can
    // stay 0.
    SetShare(d, 0, 0, c.plans);
    d.TJN[0].SetCells(sheet::kMrTotal, 1, std::to_string(c.total));
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("share.1.1"), V{c.share});
    // Counts are padded to three characters, hence two blanks before these one-digit totals.
    EXPECT_EQ(w.FieldTexts("total.1.1"), V{"  " + std::to_string(c.total) + "件"});
  }
}

TEST(NiigataSheet, SixCorporationColumnsAtMost) {
  SheetData d = Ranked();
  // The ranking already holds three corporations for this service, so these five make eight rows,
  // two more than the form has columns.
  for (int i = 4; i <= 8; ++i) AddCorporation(d.TJN[0], "法人" + std::to_string(i), {i, 0, 0, 0, 0, 0});
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("name.1.6"), V{"法人６"});
  EXPECT_EQ(w.FieldRecord("name.1.6")->x1, 1765);
  EXPECT_EQ(w.FieldTexts("counts.1.6").front(), "  6件");
  EXPECT_TRUE(w.FieldTexts("name.1.7").empty());
  // Names print with full-width digits, so the search has to use ７ and ８; the half-width digits
  // stored above would never be found and the check would prove nothing.
  EXPECT_FALSE(w.HasText("法人７"));
  EXPECT_FALSE(w.HasText("法人８"));
  // Two corporations leave four columns empty.
  EXPECT_TRUE(w.FieldTexts("name.2.3").empty());
  EXPECT_EQ(w.FieldTexts("name.2.2"), (V{"社会福祉法", "人うみ"}));
}

// The name table: the cleaned name's length picks the lines and their size.
TEST(NiigataSheet, CorporationNamesInLines) {
  const std::string a = "あ";
  // Up to 60 bytes a name runs in 8 pt lines of 10 bytes, beyond that in 6 pt lines of 14. Thirty
  // あ and a b make 62 bytes once the b is full-width: four lines of 14 and one of 6. Up to six
  // lines stand 40 apart, seven 33 and eight 28, so that the block still fits the cell.
  struct Case {
    std::string name;
    int size;
    std::vector<int> ys;  // from the table's top edge
    std::size_t lastBytes;
  } cases[] = {
      {"あいう　えおかきく", 8, {100, 140}, 6},  // the blank dropped: 16 bytes, five and three characters
      {Repeat(a, 30), 8, {20, 60, 100, 140, 180, 220}, 10},
      {Repeat(a, 30) + "b", 6, {40, 80, 120, 160, 200}, 6},
      {Repeat(a, 45), 6, {21, 54, 87, 120, 153, 186, 219}, 6},
      {Repeat(a, 60), 6, {20, 48, 76, 104, 132, 160, 188, 216}, 14},  // bytes 113 on dropped
      {"", 6, {20, 48, 76, 104, 132, 160, 188, 216}, 0},  // eight empty lines, as the form writes them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetData d = Ranked();
    d.TJN[2].SetCells(sheet::kMrCompanyName, 1, c.name);
    const RecordingWriter w = Print(d);
    std::vector<int> ys;
    std::string joined;
    for (const PrintRecord& r : w.Records())
      if (r.field == "name.3.1") {
        // Taking off the table's top edge at 1350 leaves offsets that can be compared with the
        // case table.
        ys.push_back(r.y1 - 1350);
        EXPECT_EQ(r.size, c.size);
        joined += r.text;
      }
    EXPECT_EQ(ys, c.ys);
    EXPECT_EQ(w.FieldTexts("name.3.1").back().size(), c.lastBytes);
    // Eight lines of 14 bytes hold 112. A longer name loses its tail, so comparing the joined
    // lines with the whole cleaned name makes sense up to that length.
    if (c.name.size() <= 112) {
      EXPECT_EQ(joined, sheet::CleanCorporationName(c.name));
    }
  }
}

TEST(NiigataSheet, OwnTextsTakeTheirSteps) {
  // Each あ is two bytes and the closing b one, so a case with b sits one byte past a step: 22
  // bytes of corporation name stay at 10 pt and 23 drop to 8. At 53 bytes the name breaks into two
  // lines, while the corporation address of the same length stays on one at 6 pt.
  struct Case {
    std::string field;
    std::string text;
    int size;
    std::vector<int> ys;
  } cases[] = {
      {"corpName", Repeat("あ", 11), 10, {620}},
      {"corpName", Repeat("あ", 11) + "b", 8, {620}},
      {"corpName", Repeat("あ", 26) + "b", 8, {610, 640}},
      {"officeName", Repeat("あ", 30), 10, {860}},
      {"officeName", Repeat("あ", 30) + "b", 8, {860}},
      {"officeName", Repeat("あ", 33) + "b", 8, {840, 875}},
      {"officeAddress", Repeat("あ", 40), 10, {960}},
      {"officeAddress", Repeat("あ", 40) + "b", 8, {940, 975}},
      {"corpAddress", Repeat("あ", 26) + "b", 6, {560}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + " " + std::to_string(c.text.size()));
    SheetData d = Ranked();
    // The field name picks the text to replace. A case for another field needs its own line here,
    // or the sheet would print unchanged.
    if (c.field == "corpName") d.OwnCorpName = c.text;
    if (c.field == "officeName") d.OwnOfficeName = c.text;
    if (c.field == "officeAddress") d.OwnOfficeAddress = c.text;
    if (c.field == "corpAddress") d.OwnCorpAddress = c.text;
    const RecordingWriter w = Print(d);
    std::vector<int> ys;
    for (const PrintRecord& r : w.Records())
      if (r.field == c.field) {
        ys.push_back(r.y1);
        EXPECT_EQ(r.size, c.size);
      }
    EXPECT_EQ(ys, c.ys);
    if (c.field == "corpName") {
      // The representative has no step of its own here; it follows the size chosen for the
      // corporation name.
      EXPECT_EQ(w.FieldRecord("representative")->size, c.size);
    }
    if (c.ys.size() == 2) {
      // A lone second character shows that the first line was filled exactly to its limit, and
      // that the half-width b was printed full-width.
      EXPECT_EQ(w.FieldTexts(c.field)[1], "ｂ");
    }
  }
}

TEST(NiigataSheet, StressAndEmptyService) {
  SheetData stress = test::StressSheet();
  // The ranking is borrowed from the typical office, so nothing is asked below about this sheet's
  // corporation columns.
  stress.TJN = Ranked().TJN;
  const RecordingWriter w = Print(stress);
  EXPECT_EQ(w.PageCount(), 2);
  // Two pages give one page end: it is recorded between pages, not after the last.
  EXPECT_EQ(w.Count(PrintRecord::Kind::PageEnd), 1);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{"1,234", "1,300", "999", "  7", "  0", "1,500", "5,040"}));
  EXPECT_EQ(w.FieldTexts("allMonths").front(), "令和08年09月");
  EXPECT_EQ(w.FieldTexts("planTotal.1"), V{"6,015件"});
  // 6,015 over six months is 1,002.5, and the half goes up.
  EXPECT_EQ(w.FieldTexts("average.1"), V{"1,003件"});
  // 100 %: 有, and the top corporation's own offices, never the tied one's.
  EXPECT_EQ(CircleOf(w, "circle.1")[0], 595);
  // Twelve bytes are six two-byte characters, so the cut does not split one.
  EXPECT_EQ(w.FieldTexts("office1.1").front().substr(0, 12), "とてもとても");
  EXPECT_EQ(w.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(w.FieldTexts("office3.1"), V{"あおぞらヘルパー高輪"});
  EXPECT_FALSE(w.HasText("同率ヘルパー"));

  SheetData empty = test::EmptyServiceSheet();
  empty.TJN = Ranked().TJN;
  const RecordingWriter e = Print(empty);
  EXPECT_EQ(CircleOf(e, "circle.3")[0], 695);
  // Zero plans still print a total and an average of 0, but the share is an empty text and the
  // office box is not written at all.
  EXPECT_EQ(e.FieldTexts("planTotal.3"), V{"  0件"});
  EXPECT_EQ(e.FieldTexts("average.3"), V{"  0件"});
  EXPECT_EQ(e.FieldTexts("share.3.1"), V{""});
  EXPECT_TRUE(e.FieldTexts("office1.3").empty());
}

TEST(NiigataSheet, GoldenScript) { test::ExpectGolden("15_typical", Print(Ranked()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
