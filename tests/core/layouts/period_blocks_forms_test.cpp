// The check sheets of the period-and-blocks design (Toyama 16-1, Ishikawa
// 17-1, Mie 24-1): their static records, half-year strikes, shares in each
// form's format, the texts that step down or go onto two lines, and the
// offices of the top corporation chosen by its number.
#include <gtest/gtest.h>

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
using Writer = void (*)(const SheetData&, sheet::PrintWriter&);

// One form under test. The id is also the stem of its golden script's name: "16-1" is compared
// with "16-1_typical".
struct Form {
  const char* id;
  Writer write;
};
// The forms that share one set of expectations. A form added here is at once held to
// TypicalCountsAndOffices and needs a golden script of its own.
const Form kForms[] = {
    {"16-1", &PrintCheckSheet16},
    {"17-1", &PrintCheckSheet17},
    {"24-1", &PrintCheckSheet24},
};

// A fresh recorder for each print, so page and record counts never run on from an earlier form or
// case.
RecordingWriter Print(Writer write, const SheetData& d) {
  RecordingWriter w;
  write(d, w);
  return w;
}

// The y of the strike rules a form drew, and their width.
std::vector<int> StrikeYs(const RecordingWriter& w, int* width) {
  std::vector<int> ys;
  // The half-year mark and its strike rules carry the same field name, so the kind has to be
  // tested too. The heights come back in drawing order, and width is written only when a rule is
  // found, keeping the last one's.
  for (const PrintRecord& r : w.Records())
    if (r.field == "halfYear" && r.kind == PrintRecord::Kind::Line) {
      ys.push_back(r.y1);
      *width = r.width;
    }
  return ys;
}

// Pins how many fixed texts, rules and boxes each form draws, so a dropped or doubled one shows up
// even where no field test looks.
TEST(PeriodBlocksForms, StaticRecordsByKind) {
  struct Case {
    Writer write;
    int texts, rules, boxes;
    int fillStyle;  // of every box: 1 outline, 0 white
  } cases[] = {
      {&PrintCheckSheet16, 131, 74, 12, 1},
      {&PrintCheckSheet17, 104, 45, 25, 1},
      {&PrintCheckSheet24, 91, 96, 8, 0},
  };
  for (const Case& c : cases) {
    const RecordingWriter w = Print(c.write, test::TypicalSheet());
    int texts = 0, rules = 0, boxes = 0;
    for (const PrintRecord& r : w.Records()) {
      // A record with a field name depends on the sheet's data. Skipping it keeps the half-year
      // strikes, for one, out of the rule count.
      if (!r.field.empty()) continue;
      if (r.kind == PrintRecord::Kind::Text) ++texts;
      if (r.kind == PrintRecord::Kind::Line) ++rules;
      if (r.kind == PrintRecord::Kind::Box) {
        ++boxes;
        EXPECT_EQ(r.fillStyle, c.fillStyle);
      }
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(rules, c.rules);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(w.PageCount(), 1);
  }
}

// Each strike is two rules 10 units apart, and the kind decides which row they cross: on 16-1,
// "11" marks 前期 and strikes at 755 and 765, while "12" marks 後期 and strikes at 720 and 730.
TEST(PeriodBlocksForms, HalfYearMarkStrikesTheOtherHalf) {
  struct Case {
    Writer write;
    const char* kind;
    const char* mark;
    std::vector<int> ys;
    int width;
  } cases[] = {
      {&PrintCheckSheet16, "11", "（ 前期 ）", {755, 765}, 1},
      {&PrintCheckSheet16, "12", "（ 後期 ）", {720, 730}, 1},
      {&PrintCheckSheet17, "11", "（ 前期 ）", {1050, 1060}, 1},
      {&PrintCheckSheet17, "12", "（ 後期 ）", {1000, 1010}, 1},
      {&PrintCheckSheet24, "11", "（ 前期 ）", {1060, 1070}, 2},
      {&PrintCheckSheet24, "12", "（ 後期 ）", {1000, 1010}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SheetData d = test::TypicalSheet();
    d.JudgePeriodKind = c.kind;
    const RecordingWriter w = Print(c.write, d);
    EXPECT_EQ(w.FieldTexts("halfYear"), V{c.mark});
    // Starts at 0, a width no case expects, so a form that draws no strike cannot pass.
    int width = 0;
    EXPECT_EQ(StrikeYs(w, &width), c.ys);
    EXPECT_EQ(width, c.width);
  }
  SheetData d = test::TypicalSheet();
  d.JudgePeriodKind = "12";
  EXPECT_EQ(Print(&PrintCheckSheet17, d).FieldTexts("halfYearTitle"), V{"（ 令和8年度  後期 ）"});
}

// 訪問介護 with `top` of `plans` plans in one month.
SheetData OneMonth(int top, int plans) {
  // Replacing both tables of the first service leaves a single month, so the share over the whole
  // period is exactly top / plans. The other services keep their typical figures.
  SheetData d = test::TypicalSheet();
  d.M[0] = grid::GridTable(5, 1);
  d.M[0].AppendRow({"1", "202603", std::to_string(plans), "", ""});
  d.S[0] = grid::GridTable(5, 1);
  d.S[0].AppendRow({"1", "202603", "", "", std::to_string(top)});
  return d;
}

// 2 of 3 is 66.666…: one decimal rounds it to 66.7, the two decimals of 17-1 to 66.67. The leading
// blanks are part of the format: 16-1 and 17-1 pad to six characters, 24-1 to five.
TEST(PeriodBlocksForms, SharesInEachFormsFormat) {
  struct Case {
    Writer write;
    int top, plans;
    const char* ratio;
  } cases[] = {
      {&PrintCheckSheet16, 2, 3, "  66.7"},
      {&PrintCheckSheet16, 3, 3, " 100.0"},
      {&PrintCheckSheet16, 0, 0, ""},  // no plans, no share
      {&PrintCheckSheet17, 2, 3, " 66.67"},
      {&PrintCheckSheet17, 3, 3, "100.00"},
      {&PrintCheckSheet24, 2, 3, " 66.7"},
      {&PrintCheckSheet24, 3, 3, "100.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.plans));
    EXPECT_EQ(Print(c.write, OneMonth(c.top, c.plans)).FieldTexts("ratio.1"), V{c.ratio});
  }
}

TEST(PeriodBlocksForms, TypicalCountsAndOffices) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.id);
    const RecordingWriter w = Print(f.write, test::TypicalSheet());
    // Six months and then their total: 40 + 41 + 42 + 43 + 44 + 45 = 255, each padded to three
    // characters.
    EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
    EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイサービス"});
    EXPECT_EQ(w.FieldTexts("office2.2"), V{"さくらデイ三田"});

    // Counts over 999 grouped; a tie whose office comes first: the top
    // corporation's own two offices.
    const RecordingWriter stress = Print(f.write, test::StressSheet());
    EXPECT_EQ(stress.FieldTexts("allPlans").front(), "1,234");
    EXPECT_FALSE(stress.HasText("同率ヘルパー"));
    EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});

    // A service without plans or referrals: zeros, no share, an empty office.
    const RecordingWriter empty = Print(f.write, test::EmptyServiceSheet());
    EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
    EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
    // The first office still prints a record with an empty text, whereas the second prints no
    // record at all. The two checks differ for that reason.
    EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
    EXPECT_TRUE(empty.FieldTexts("office2.3").empty());
  }
}

// Texts by length: size, y and the printed lines of a field.
struct Fit {
  Writer write;
  const char* field;
  std::size_t bytes;
  int size, y;
  std::size_t lines;
};

// Puts one text into every field the cases below look at, so a case needs only a field name and a
// length.
void SetAll(SheetData& d, const std::string& text) {
  d.OwnCorpName = d.OwnCorpAddress = d.OwnOfficeName = d.OwnOfficeAddress = text;
  for (std::size_t s = 0; s < 3; ++s) {
    d.TH[s].SetCells(sheet::kThName, 1, text);
    d.TH[s].SetCells(sheet::kThAddress, 1, text);
    d.TJ[s].SetCells(sheet::kTjName, 1, text);
  }
}

// Most lengths sit next to a limit. On 16-1 a corporation name of 44 bytes keeps size 9, 45 bytes
// drop to 8, and 49 take two lines at 7.
TEST(PeriodBlocksForms, LongTextsStepDownOrGoOntoTwoLines) {
  const Fit cases[] = {
      {&PrintCheckSheet16, "corpName", 44, 9, 320, 1},
      {&PrintCheckSheet16, "corpName", 45, 8, 321, 1},
      {&PrintCheckSheet16, "corpName", 49, 7, 320, 2},
      {&PrintCheckSheet16, "office1.1", 61, 6, 1133, 1},
      {&PrintCheckSheet17, "topName.1", 70, 9, 1240, 1},
      {&PrintCheckSheet17, "topName.1", 71, 8, 1240, 1},
      {&PrintCheckSheet17, "topName.1", 81, 7, 1240, 1},
      {&PrintCheckSheet17, "officeAddress", 81, 9, 700, 2},
      {&PrintCheckSheet24, "officeName", 80, 8, 740, 1},
      {&PrintCheckSheet24, "officeName", 81, 8, 720, 2},
      {&PrintCheckSheet24, "office1.1", 81, 6, 1343, 1},
  };
  for (const Fit& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    // A half-width letter is one byte, so the count is the text's length in bytes.
    SetAll(d, std::string(c.bytes, 'a'));
    const RecordingWriter w = Print(c.write, d);
    const PrintRecord* r = w.FieldRecord(c.field);
    // Stops the test before a missing record is dereferenced. The cases after it are then not run.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->y1, c.y);
    // Each printed line is a record of its own, while size and y above are those of the first
    // line.
    EXPECT_EQ(w.FieldTexts(c.field).size(), c.lines);
  }
}

TEST(PeriodBlocksForms, ToyamaCutsTopOfficesAndSplitsOwnNamesByCharacter) {
  SheetData d = test::TypicalSheet();
  // 31 full-width characters and one half-width letter: the office cell
  // holds 60 bytes of the full-width text, and the own name's second line
  // starts at the 31st character.
  std::string z30;
  // Each あ counts two bytes, so z30 has 60 and substr(0, 58) keeps 29 characters. The own name
  // widens to 32 characters: ａ and 29 あ fill the first line, あい the second.
  for (int i = 0; i < 30; ++i) z30 += "あ";
  d.TJ[0].SetCells(sheet::kTjName, 1, z30 + "いa");
  d.OwnCorpName = "a" + z30 + "い";
  const RecordingWriter w = Print(&PrintCheckSheet16, d);
  EXPECT_EQ(w.FieldTexts("office1.1"), V{z30});
  EXPECT_EQ(w.FieldTexts("corpName"), (V{"ａ" + z30.substr(0, 58), "あい"}));
}

TEST(PeriodBlocksForms, MieBoldNumberBoxesAndLongOfficeName) {
  SheetData d = test::TypicalSheet();
  d.OwnOfficeNo = "13700001";
  d.OwnOfficeName = std::string(81, 'a');
  const RecordingWriter w = Print(&PrintCheckSheet24, d);
  // Ten boxes, filled from the left with full-width digits. An eight-digit number leaves the last
  // two as empty texts, not as missing records.
  EXPECT_EQ(w.FieldTexts("officeNo"), (V{"１", "３", "７", "０", "０", "０", "０", "１", "", ""}));
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "B");
  std::vector<int> sizes;
  for (const PrintRecord& r : w.Records())
    if (r.field == "officeName") sizes.push_back(r.size);
  EXPECT_EQ(sizes, (std::vector<int>{8, 9}));  // the second line larger, as printed
  // The 81 letters widen to 162 bytes. The first line takes 80 of them, which leaves 82, or 41
  // characters.
  EXPECT_EQ(w.FieldTexts("officeName")[1].size(), 82u);  // full-width bytes 81 to 162
}

TEST(PeriodBlocksForms, GoldenScripts) {
  // Compares the whole recorded script, so a shift in a position or size that no test above names
  // still fails.
  for (const Form& f : kForms)
    test::ExpectGolden(std::string(f.id) + "_typical", Print(f.write, test::TypicalSheet()).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
