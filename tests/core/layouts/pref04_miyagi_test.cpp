// Miyagi's notification 04-1: the monthly counts and shares, the six office
// cells of the top corporation, and the texts that step down in size.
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

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet04, d); }

// The texts of the six office cells of block s (1..3), "-" for a cell that
// printed nothing.
V Cells(const RecordingWriter& w, int s) {
  V out;
  for (int i = 1; i <= 6; ++i) {
    const V t = w.FieldTexts("office" + std::to_string(i) + "." + std::to_string(s));
    out.push_back(t.empty() ? "-" : t.front());
  }
  return out;
}

TEST(Miyagi, MonthlyCountsSharesAndOfficeNames) {
  const RecordingWriter w = Print(test::TypicalSheet());
  EXPECT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("top.1"), (V{" 12", " 13", " 13", " 14", " 14", " 15", " 81"}));
  EXPECT_EQ(w.FieldTexts("ratio.1"), V{" 61.4"});
  EXPECT_EQ(w.FieldTexts("ratio.3"), V{"100.0"});
  EXPECT_EQ(w.FieldTexts("corpTel"), V{"03-1234-5678"});  // the corporation's, not the office's
  EXPECT_EQ(w.FieldTexts("officeNo"), (V{"１", "３", "７", "０", "０", "０", "０", "０", "０", "１"}));
  EXPECT_EQ(Cells(w, 2), (V{"さくらデイサービス", "さくらデイ三田", "さくらデイ高輪", "-", "-", "-"}));
  EXPECT_EQ(w.TextsAt(1530, 1080 + 500), V{"さくらデイ高輪"});

  // A tie whose office comes first takes no cell; the long name drops to
  // 5 pt, cut to 44 bytes; 後期 strikes the 前期 month row.
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_EQ(Cells(stress, 1), (V{"とてもとてもとてもとてもとてもとてもとてもと", "あおぞらヘルパー三田",
                                 "あおぞらヘルパー高輪", "-", "-", "-"}));
  EXPECT_EQ(stress.FieldRecord("office1.1")->size, 5);
  EXPECT_EQ(stress.FieldTexts("allPlans").front(), "1,234");
  EXPECT_EQ(stress.FieldTexts("halfYear"), V{"（ 後期 ）"});
  int struck = 0;
  for (const PrintRecord& r : stress.Records())
    if (r.field == "halfYear" && r.kind == PrintRecord::Kind::Line) {
      EXPECT_EQ(r.y1, 725 + 10 * struck++);
      EXPECT_EQ(r.width, 2);
    }
  EXPECT_EQ(struck, 2);

  // A service without plans: no share, an empty first cell.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
  EXPECT_EQ(Cells(empty, 3), (V{"", "-", "-", "-", "-", "-"}));
}

TEST(Miyagi, RatioOfNineInTen) {
  SheetData d = test::TypicalSheet();
  d.M[0] = grid::GridTable(5, 1);
  d.M[0].AppendRow({"1", "202603", "10", "", ""});
  d.S[0] = grid::GridTable(5, 1);
  d.S[0].AppendRow({"1", "202603", "", "", "9"});
  EXPECT_EQ(Print(d).FieldTexts("ratio.1"), V{" 90.0"});
}

// Offices of the top corporation "0001" and of a tied "0005", in office-number order.
void SetOffices(SheetData& d, const std::vector<std::pair<std::string, std::string>>& offices) {
  grid::GridTable& tj = d.TJ[0];
  tj = grid::GridTable(sheet::kTjColCount, 1);
  for (const auto& [corp, name] : offices) {
    const std::string no = "13701" + std::to_string(10000 + tj.RowCount());
    tj.AppendRow({no, name, "", "", corp, "", "1"});
  }
}

TEST(Miyagi, SixCellsOfTheTopCorporationInTableOrder) {
  SheetData d = test::TypicalSheet();
  // A tied corporation's offices first and between: they take no cell, and
  // the top corporation's fill the cells in order.
  SetOffices(d, {{"0005", "同率1"}, {"0001", "上位1"}, {"0005", "同率2"}, {"0001", "上位2"}, {"0001", "上位3"}});
  EXPECT_EQ(Cells(Print(d), 1), (V{"上位1", "上位2", "上位3", "-", "-", "-"}));
  // Eight offices: six here, the seventh and eighth on the attachment.
  SetOffices(d, {{"0001", "上位1"}, {"0001", "上位2"}, {"0005", "同率1"}, {"0001", "上位3"}, {"0001", "上位4"},
                 {"0001", "上位5"}, {"0001", "上位6"}, {"0001", "上位7"}, {"0001", "上位8"}});
  const RecordingWriter w = Print(d);
  EXPECT_EQ(Cells(w, 1), (V{"上位1", "上位2", "上位3", "上位4", "上位5", "上位6"}));
  EXPECT_FALSE(w.HasText("上位7"));
  EXPECT_FALSE(w.HasText("同率1"));
}

TEST(Miyagi, LongTextsStepDown) {
  struct Case {
    const char* field;
    std::string text;
    int size, y;
    std::string printed;  // empty: the text as it stands
  };
  const std::string a38(38, 'a');
  std::string z19;  // nineteen full-width letters
  for (int i = 0; i < 19; ++i) z19 += "ａ";
  const Case cases[] = {
      {"corpName", std::string(90, 'a'), 9, 310, ""},
      {"corpName", std::string(91, 'a'), 8, 311, ""},
      {"corpAddress", std::string(100, 'a'), 8, 366, ""},
      {"corpAddress", std::string(101, 'a'), 7, 367, ""},
      {"topAddress.1", std::string(73, 'a'), 6, 1000, ""},
      {"office1.1", a38, 7, 1080, ""},
      {"office1.1", a38 + "b", 6, 1080, ""},
      {"office1.1", "あい　う" + std::string(36, 'a'), 6, 1080, ""},  // 44 bytes, its blank kept
      {"office1.1", "あい　う" + std::string(37, 'a'), 5, 1080, "あいう" + z19},  // blank dropped, then cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.text.size()));
    SheetData d = test::TypicalSheet();
    d.OwnCorpName = d.OwnCorpAddress = c.text;
    d.TH[0].SetCells(sheet::kThAddress, 1, c.text);
    d.TJ[0].SetCells(sheet::kTjName, 1, c.text);
    const RecordingWriter w = Print(d);
    const PrintRecord* r = w.FieldRecord(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->y1, c.y);
    EXPECT_EQ(r->text, c.printed.empty() ? c.text : c.printed);
  }
}

TEST(Miyagi, GoldenScript) { test::ExpectGolden("04-1_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
