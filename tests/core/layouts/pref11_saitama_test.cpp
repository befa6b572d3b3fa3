// Saitama's calculation sheet 11-1 and its breakdown pages 11-2: the count
// test and its circles, the month labels, where each corporation goes on
// the breakdown pages and how they are numbered, and the reviewed script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/benefit/step2.h"
#include "core/layouts/prefectures/pref11_saitama.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "core/sheet/sheet_texts.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using grid::GridTable;
using saitama::BandPager;
using saitama::BandPiece;
using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet11, d); }

// A corporation of a service's ranking with its offices' six monthly counts.
struct Corp {
  std::string number, name;
  std::vector<std::vector<std::string>> offices;  // name, six counts
};

// The ranking (T) and the monthly referrals (TJM) of service s.
void SetRanking(SheetData& d, std::size_t s, const std::vector<Corp>& corps) {
  d.T[s] = GridTable(benefit::kShareColCount, 1);
  d.TJM[s] = GridTable(sheet::kMrTotal + 1, 1);
  int office = 1;
  for (const Corp& c : corps) {
    d.T[s].AppendRow({"", "", "", c.number, c.name});
    for (const auto& o : c.offices) {
      std::vector<std::string> row = {std::to_string(1370000000 + 100 * static_cast<int>(s) * 1000 + office++), o[0], "", "",
                                      c.number, c.name, "", ""};
      long long total = 0;
      for (int k = 1; k <= 6; ++k) {
        row.push_back(o[k]);
        total += std::atoll(o[k].c_str());
      }
      row.push_back(std::to_string(total));
      d.TJM[s].AppendRow(std::move(row));
    }
  }
  d.T[s].AppendRow({"", "", "", "", "合計"});
}

// Corporations of n offices each, one referral a month an office.
std::vector<Corp> CorpsOf(const std::vector<int>& offices) {
  std::vector<Corp> out;
  for (std::size_t i = 0; i < offices.size(); ++i) {
    Corp c{std::to_string(1001 + i), "法人" + std::to_string(i + 1), {}};
    for (int o = 0; o < offices[i]; ++o) c.offices.push_back({"事業所", "1", "1", "1", "1", "1", "1"});
    out.push_back(std::move(c));
  }
  return out;
}

// The typical office with the rankings its top corporations come from:
// 訪問介護 and 通所介護 under 90 %, 福祉用具貸与 all to one corporation.
SheetData SaitamaSheet() {
  SheetData d = test::TypicalSheet();
  d.PrefCode = "11";
  SetRanking(d, 0,
             {{"0001", "株式会社あおぞら介護",
               {{"あおぞらヘルパー芝", "6", "7", "7", "7", "7", "7"}, {"あおぞらヘルパー三田", "6", "6", "6", "7", "7", "8"}}},
              {"0004", "合同会社ふれあい訪問", {{"ふれあいヘルパー", "4", "4", "5", "4", "5", "5"}}},
              {"0005", "ＮＰＯ法人えがお", {{"えがお訪問介護", "4", "4", "4", "4", "4", "4"}}}});
  SetRanking(d, 1,
             {{"0002", "医療法人さくら会",
               {{"さくらデイサービス", "3", "3", "3", "3", "4", "4"},
                {"さくらデイ三田", "3", "3", "3", "4", "3", "4"},
                {"さくらデイ高輪", "3", "3", "4", "3", "4", "3"}}},
              {"0006", "株式会社ほほえみ", {{"ほほえみデイ", "6", "6", "6", "6", "6", "6"}}}});
  SetRanking(d, 2, {{"0003", "有限会社ひまわり福祉", {{"ひまわり用具センター", "10", "10", "11", "11", "12", "12"}}}});
  return d;
}

TEST(SaitamaSheet, TheTypicalSetAndItsScript) {
  const RecordingWriter w = Print(SaitamaSheet());
  ASSERT_EQ(w.PageCount(), 4);  // 11-1 and one breakdown page a service
  EXPECT_TRUE(w.HasText("Morivo Care  11-1 埼玉  ", 1));
  for (int p = 2; p <= 4; ++p) EXPECT_TRUE(w.HasText("Morivo Care  11-2 埼玉  ", p));
  EXPECT_EQ(w.FieldTexts("period"), V{"【令和8年度 前期】"});
  EXPECT_EQ(w.FieldTexts("month.1", 1), V{"R8･03"});
  EXPECT_EQ(w.FieldTexts("plans"), (V{" 40", " 41", " 42", " 43", " 44", " 45", "255"}));
  EXPECT_EQ(w.FieldTexts("average"), V{"42.50"});
  // ② from the referral table, ③ its nine tenths, ④ from the top
  // corporation's months; only 福祉用具貸与 (66 of 66) is over.
  EXPECT_EQ(w.FieldTexts("referrals.1"), V{"   132"});
  EXPECT_EQ(w.FieldTexts("ninety.1"), V{"   118"});
  EXPECT_EQ(w.FieldTexts("top.1"), V{"    81"});
  EXPECT_EQ(w.FieldTexts("over.1"), V{});
  EXPECT_EQ(w.FieldTexts("over.3"), V{"○"});
  EXPECT_EQ(w.FieldTexts("item5.circled"), V{"有"});
  EXPECT_EQ(w.FieldTexts("pageNo"), (V{"１", "２", "３"}));
  EXPECT_EQ(w.FieldTexts("corpTotal", 2), (V{" 81", " 27", " 24"}));
  EXPECT_EQ(w.FieldTexts("referrals", 3), V{" 96"});
  test::ExpectGolden("11_typical", w.ScriptText());
}

TEST(SaitamaSheet, NinetyPercentIsACountTestOnWholeNumbers) {
  struct Case {
    int referrals, top;  // ② and ④ of 訪問介護
    bool over;
  };
  for (const Case c : {Case{10, 9, false}, Case{10, 10, true}, Case{11, 10, true}, Case{20, 18, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.referrals) + " " + std::to_string(c.top));
    SheetData d = SaitamaSheet();
    d.S[2] = d.S[0] = GridTable(5, 1);  // no service over but the one under test
    d.S[0].AppendRow({"1", "202603", "", "", std::to_string(c.top)});
    SetRanking(d, 0, {{"0001", "甲", {{"甲事業所", std::to_string(c.referrals), "", "", "", "", ""}}}});
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("ninety.1"), V{sheet::CountText(c.referrals * 9 / 10, 6)});
    EXPECT_EQ(w.FieldTexts("over.1"), c.over ? V{"○"} : V{});
    EXPECT_EQ(w.FieldTexts("item5.circled"), V{c.over ? "有" : "無"});
    int ringX = 0;
    for (const PrintRecord& r : w.RecordsOnPage(1))
      if (r.kind == PrintRecord::Kind::Circle) ringX = r.x1;
    EXPECT_EQ(ringX, c.over ? 1182 : 1432);
  }
}

TEST(SaitamaSheet, BandsAndPagesOfTheRanking) {
  struct Piece {
    int corporation, page, band, firstRow, rows;
  };
  struct Case {
    const char* what;
    std::vector<int> offices;
    std::vector<Piece> pieces;
    int pages;
  };
  const Case cases[] = {
      {"4, 5, 8, 9, 17 offices take 1, 2, 2, 3, 5 bands; who does not fit starts a page",
       {4, 5, 8, 9, 17},
       {{0, 1, 1, 0, 4}, {1, 1, 2, 0, 5}, {2, 1, 4, 0, 8}, {3, 2, 1, 0, 9}, {4, 3, 1, 0, 17}},
       3},
      {"25 offices: six bands, then the rest on the next page",
       {25},
       {{0, 1, 1, 0, 24}, {0, 2, 1, 24, 1}},
       2},
      {"after a corporation, 25 offices start a page of their own and go on",
       {2, 25},
       {{0, 1, 1, 0, 2}, {1, 2, 1, 0, 24}, {1, 3, 1, 24, 1}},
       3},
      {"seven of one band: the seventh on a second page",
       {1, 1, 1, 1, 1, 1, 1},
       {{0, 1, 1, 0, 1}, {1, 1, 2, 0, 1}, {2, 1, 3, 0, 1}, {3, 1, 4, 0, 1}, {4, 1, 5, 0, 1}, {5, 1, 6, 0, 1}, {6, 2, 1, 0, 1}},
       2},
      {"six of one band end on band 6 and need no further page",
       {1, 1, 1, 1, 1, 1},
       {{0, 1, 1, 0, 1}, {1, 1, 2, 0, 1}, {2, 1, 3, 0, 1}, {3, 1, 4, 0, 1}, {4, 1, 5, 0, 1}, {5, 1, 6, 0, 1}},
       1},
      {"three bands from band 5 go to a new page",
       {1, 1, 1, 1, 9},
       {{0, 1, 1, 0, 1}, {1, 1, 2, 0, 1}, {2, 1, 3, 0, 1}, {3, 1, 4, 0, 1}, {4, 2, 1, 0, 9}},
       2},
      {"a corporation without offices still takes a band", {0, 4}, {{0, 1, 1, 0, 0}, {1, 1, 2, 0, 4}}, 1},
      {"no corporation: one page", {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BandPager pager(c.offices);
    EXPECT_EQ(pager.Pages(), c.pages);
    ASSERT_EQ(pager.Pieces().size(), c.pieces.size());
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      const BandPiece& got = pager.Pieces()[i];
      const Piece& want = c.pieces[i];
      EXPECT_EQ((std::vector<int>{got.corporation, got.page, got.band, got.firstRow, got.rows}),
                (std::vector<int>{want.corporation, want.page, want.band, want.firstRow, want.rows}))
          << "piece " << i;
      EXPECT_EQ(got.continued, want.firstRow > 0);
    }
  }
}

TEST(SaitamaSheet, BreakdownPagesNumberMarkAndTotal) {
  SheetData d = SaitamaSheet();
  SetRanking(d, 0, CorpsOf({1, 1, 1, 1, 1, 1, 1}));  // 訪問介護 on pages 2 and 3
  SetRanking(d, 2, CorpsOf({25, 3}));                // 福祉用具貸与 on pages 5 and 6
  d.TH[0].AppendRow({"1002", "法人2", "", "", "", "6", "1"});  // a tie
  const RecordingWriter w = Print(d);
  ASSERT_EQ(w.PageCount(), 6);
  EXPECT_EQ(w.FieldTexts("pageNo"), (V{"１", "２", "３", "４", "５"}));
  // The top corporation and the tied one, each beside its name.
  EXPECT_EQ(w.TextsAt(2700, 500, 2), V{"○"});
  EXPECT_EQ(w.TextsAt(2700, 720, 2), V{"○"});
  EXPECT_EQ(w.FieldTexts("mark", 3), V{});
  // 訪問介護's totals on its last page, 福祉用具貸与's on its first.
  EXPECT_EQ(w.FieldTexts("referrals", 2), V{});
  EXPECT_EQ(w.FieldTexts("referrals", 3), V{" 42"});
  EXPECT_EQ(w.FieldTexts("referrals", 5), V{"168"});
  EXPECT_EQ(w.FieldTexts("referrals", 6), V{});
  // The 25th office goes on with the name again, the next corporation
  // below it; the total prints once.
  EXPECT_EQ(w.FieldTexts("corpName", 6), (V{"法人1", "法人2"}));
  EXPECT_EQ(w.FieldTexts("rowNo", 6).size(), 4u);
  EXPECT_EQ(w.FieldTexts("corpTotal", 5), V{"150"});
  EXPECT_EQ(w.FieldTexts("corpTotal", 6), V{" 18"});
  EXPECT_EQ(w.FieldRecord("corpName", 6)->y1, 500);
  // No text below the last band: every office row lies above the totals row.
  for (const PrintRecord& r : w.Records())
    if (r.field == "rowNo" || r.field == "rowName" || r.field == "rowCounts") {
      EXPECT_LT(r.y1, 1725);
    }
}

TEST(SaitamaSheet, NamesLabelsAndCellsAsTheyCome) {
  SheetData d = SaitamaSheet();
  d.All = GridTable(5, 1);
  d.All.AppendRow({"1", "201504", "40", "", ""});
  d.All.AppendRow({"2", "201509", "x", "", ""});  // a count that is not one: 0
  d.All.AppendRow({"", "【合計】", "40", "", ""});
  d.JudgePeriodKind = "12";
  const std::string name121 = std::string(121, 'a');
  SetRanking(d, 1,
             {{"0002", name121,
               {{"ｱｲｳｴｵｱｲｳｴｵｱｲｳｴｵｱｲｳｴｵｱｲｳｴｵｱｲｳｴｵｱｲｳｴｵｱｲｳｴｵｱｲｳｴ", "3", "", "x", "0", "", ""}}}});
  d.TH[1].SetCells(sheet::kThName, 1, std::string(41, 'b'));
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("period"), V{"【令和8年度 後期】"});
  EXPECT_EQ(w.FieldTexts("month.2", 1), V{"H27･04"});
  EXPECT_EQ(w.FieldTexts("month.1", 1), V{"H27･09"});
  EXPECT_EQ(w.FieldTexts("month.3", 1), V{});  // no row, no label, plans 0
  EXPECT_EQ(w.FieldTexts("plans"), (V{"  0", " 40", "  0", "  0", "  0", "  0", " 40"}));
  EXPECT_EQ(w.FieldTexts("average"), V{" 6.67"});
  EXPECT_EQ(w.FieldTexts("month.2", 3), V{"H27･04"});
  // 41 bytes of a top corporation's name: two lines at 40 full-width bytes.
  const V top = w.FieldTexts("corpName.2");
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].size(), 40u);
  EXPECT_EQ(top[1].size(), 42u);  // the whole rest of the full-width name
  EXPECT_EQ(w.FieldRecord("corpName.2")->y1, 1300 - 5);
  // 121 bytes: five lines, the fifth with the rest; an empty cell prints
  // nothing, a non-number 0, "0" a count.
  const V lines = w.FieldTexts("corpName", 3);
  ASSERT_EQ(lines.size(), 5u);
  std::string rest;
  for (int i = 0; i < 61; ++i) rest += "ａ";
  EXPECT_EQ(lines[4], rest);
  EXPECT_EQ(w.FieldTexts("rowCounts", 3), (V{"  3", "  0", "  0"}));
  // An office name of 49 half-width bytes: two lines at 46 full-width bytes.
  EXPECT_EQ(w.FieldTexts("rowName", 3).size(), 2u);
  EXPECT_EQ(w.FieldTexts("referrals.2"), V{"     3"});
}

TEST(SaitamaSheet, AServiceWithoutCorporationsAndTheStressCase) {
  SheetData empty = SaitamaSheet();
  SetRanking(empty, 2, {});
  empty.TH[2] = GridTable(sheet::kThColCount, 2);
  const RecordingWriter e = Print(empty);
  ASSERT_EQ(e.PageCount(), 4);
  EXPECT_EQ(e.FieldTexts("service", 4), V{"３）福祉用具貸与 "});
  EXPECT_EQ(e.FieldTexts("mark", 4), V{});
  EXPECT_EQ(e.FieldTexts("referrals", 4), V{"  0"});
  EXPECT_EQ(e.FieldTexts("over.3"), V{"○"});  // ④ 66 > ③ 0: the counts come from two tables

  SheetData stress = test::StressSheet();
  SetRanking(stress, 0, CorpsOf({4, 5, 8, 9, 17}));
  const RecordingWriter s = Print(stress);
  EXPECT_EQ(s.PageCount(), 1 + 3 + 1 + 1);
  EXPECT_EQ(s.FieldTexts("plans").back(), "5,040");
  EXPECT_EQ(s.FieldTexts("officeName", 1).size(), 2u);  // past 60 bytes: two lines
  EXPECT_EQ(s.FieldRecord("officeName", 2)->size, 8);   // past 80 bytes
  EXPECT_EQ(s.FieldTexts("mark", 2).size(), 2u);        // the tie

  // Rankings and referral tables as the print dialog builds them: 訪問介護's
  // top corporation of 21 offices fills a page, its 29 others take five
  // more; 通所介護 three pages, 福祉用具貸与 one.
  const RecordingWriter many = Print(test::ManyOfficesSheet());
  EXPECT_EQ(many.PageCount(), 1 + 6 + 3 + 1);
  EXPECT_EQ(many.FieldTexts("rowNo", 2).size(), 21u);
  EXPECT_EQ(many.FieldTexts("corpName", 2), V{"法人0001"});
  EXPECT_EQ(many.FieldTexts("pageNo", 11), V{"１０"});
}

}  // namespace
}  // namespace morivo::layouts
