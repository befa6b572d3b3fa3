// Kyoto's notification (26-1, with the statement 26-2 on its back) and
// Osaka's check sheet (27-1, 27-2): the counts and shares of the three
// services, the half year, the top corporation's offices by its number, the
// texts fitted or wrapped by their length, and the reviewed scripts.
#include <gtest/gtest.h>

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

RecordingWriter Kyoto(const SheetData& d) {
  RecordingWriter w;
  PrintCheckSheet26(d, w);
  return w;
}

RecordingWriter Osaka(const SheetData& d) {
  RecordingWriter w;
  PrintCheckSheet27(d, w);
  return w;
}

// A service with `top` of `plans` plans in one month.
void OneMonth(SheetData& d, std::size_t s, int top, int plans) {
  d.M[s] = grid::GridTable(5, 1);
  d.M[s].AppendRow({"1", "202604", std::to_string(plans), "", ""});
  d.S[s] = grid::GridTable(5, 1);
  d.S[s].AppendRow({"1", "202604", "", "", std::to_string(top)});
}

// The top corporation "0001" of a service with offices named as given, a
// tied corporation's office first when `tie` is set.
void Offices(SheetData& d, std::size_t s, const std::vector<std::string>& names, bool tie = false) {
  d.TH[s] = grid::GridTable(sheet::kThColCount, 1);
  d.TH[s].AppendRow({"0001", "株式会社あおぞら介護", "", "", "", "9", std::to_string(names.size())});
  d.TJ[s] = grid::GridTable(sheet::kTjColCount, 1);
  if (tie) {
    d.TH[s].AppendRow({"0005", "株式会社同率", "", "", "", "9", "1"});
    d.TJ[s].AppendRow({"1370000000", "同率ヘルパー", "", "", "0005", "株式会社同率", "1"});
  }
  for (std::size_t k = 0; k < names.size(); ++k)
    d.TJ[s].AppendRow({"137010000" + std::to_string(k + 1), names[k], "", "", "0001", "", "1"});
}

std::vector<int> Ys(const RecordingWriter& w, const std::string& field) {
  std::vector<int> ys;
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Text && r.field == field) ys.push_back(r.y1);
  return ys;
}

// ---------------------------------------------------------------- Kyoto

TEST(KyotoNotification, TwoPagesWithTheMonthsAndTheOwnOffice) {
  const RecordingWriter w = Kyoto(test::TypicalSheet());
  ASSERT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.TextsAt(1600, 2870, 1), V{"Morivo Care  26-1 京都府  "});
  EXPECT_EQ(w.TextsAt(1600, 2880, 2), V{"Morivo Care  26-2 京都府  "});
  EXPECT_EQ(w.FieldTexts("months"), (V{"08年 03月", "08年 04月", "08年 05月", "08年 06月", "08年 07月", "08年 08月"}));
  EXPECT_EQ(w.FieldTexts("allPlans"), (V{" 40件", " 41件", " 42件", " 43件", " 44件", " 45件", "255件"}));
  EXPECT_EQ(w.FieldRecord("allPlans")->size, 11);
  EXPECT_EQ(w.FieldTexts("officeNo"), V{"１３７００００００１"});
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "B");
  EXPECT_EQ(w.FieldTexts("officeTel"), V{"０３－１２３４－９９９９"});
  EXPECT_EQ(w.FieldTexts("periodSentence"),
            V{"令和8年度（ 前期 ）について特定事業所集中減算に該当する判定を行いましたので、"});
  EXPECT_EQ(w.FieldTexts("backOfficeName", 2), V{"みどり会ケアプランセンター"});
  // Each column's A, B and share, 460 apart.
  EXPECT_EQ(w.FieldTexts("plans.2"), V{" 96件"});
  EXPECT_EQ(w.FieldTexts("top.2"), V{" 60件"});
  EXPECT_EQ(w.FieldTexts("ratio.2"), V{"62.5"});
  EXPECT_EQ(w.FieldRecord("ratio.3")->x1, 1620);
  EXPECT_EQ(w.FieldRecord("topName.2")->x1, 1000);
  EXPECT_EQ(w.FieldRecord("office1.3")->x1, 1490);

  // The stress case: counts grouped, the second half, the month after
  // December in the next year.
  const RecordingWriter stress = Kyoto(test::StressSheet());
  EXPECT_EQ(stress.FieldTexts("allPlans").front(), "1,234件");
  EXPECT_EQ(stress.FieldTexts("months")[4], "09年 01月");
  EXPECT_EQ(stress.FieldTexts("periodSentence")[0].substr(0, 19), "令和8年度（ 後期 ）");
  // Its long corporation on four lines, the tied corporation's office
  // (first in the table) left out, the long office cut at 38 bytes.
  EXPECT_EQ(Ys(stress, "topName.1"), (std::vector<int>{2005, 2035, 2065, 2095}));
  EXPECT_EQ(stress.FieldTexts("office1.1"), V{"とてもとてもとてもとてもとてもとてもと"});
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("corpName").size(), 2u);
}

TEST(KyotoNotification, SharesAtOneDecimal) {
  struct Case {
    int top, plans;
    const char* a;
    const char* ratio;
  } cases[] = {
      {2, 3, "  3件", "66.7"},
      {3, 3, "  3件", "100.0"},  // five bytes: nothing is cut
      {0, 5, "  5件", " 0.0"},
      {0, 0, "  0件", ""},  // no plans, no share
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.plans));
    SheetData d = test::TypicalSheet();
    OneMonth(d, 2, c.top, c.plans);
    const RecordingWriter w = Kyoto(d);
    EXPECT_EQ(w.FieldTexts("plans.3"), V{c.a});
    EXPECT_EQ(w.FieldTexts("ratio.3"), V{c.ratio});
  }
  // A service without plans or a corporation: zeros, no share, no corporation, an empty first office.
  const RecordingWriter empty = Kyoto(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("top.3"), V{"  0件"});
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("topName.3"), V{});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
}

TEST(KyotoNotification, CorporationTextsWrappedIntoCentredLines) {
  // 13 full-width characters a line, centred on the field's y, 30 apart; a
  // text longer than its lines prints those lines.
  struct Case {
    const char* field;
    int column;  // TH column
    std::string text;
    std::vector<int> ys;
  } cases[] = {
      {"topName.1", sheet::kThName, Bytes(26), {2050}},
      {"topName.1", sheet::kThName, Bytes(27), {2035, 2065}},  // "a" made full-width: 28 bytes
      {"topName.1", sheet::kThName, std::string(26, 'A'), {2035, 2065}},  // 52 bytes full-width
      {"topName.1", sheet::kThName, Bytes(104), {2005, 2035, 2065, 2095}},
      {"topName.1", sheet::kThName, Bytes(120), {2005, 2035, 2065, 2095}},
      {"topAddress.1", sheet::kThAddress, Bytes(120), {2120, 2150, 2180, 2210, 2240}},
      {"topAddress.1", sheet::kThAddress, Bytes(131), {2120, 2150, 2180, 2210, 2240}},
      {"topRep.1", sheet::kThRep, Bytes(53), {2265, 2295, 2325}},
      {"topRep.1", sheet::kThRep, Bytes(90), {2265, 2295, 2325}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.text.size()));
    SheetData d = test::TypicalSheet();
    d.TH[0].SetCells(c.column, 1, c.text);
    const RecordingWriter w = Kyoto(d);
    EXPECT_EQ(Ys(w, c.field), c.ys);
    for (const std::string& line : w.FieldTexts(c.field)) EXPECT_LE(line.size(), 26u);
  }
  // The lines hold the full-width text in order.
  SheetData d = test::TypicalSheet();
  d.TH[0].SetCells(sheet::kThName, 1, Bytes(26) + "a1");
  EXPECT_EQ(Kyoto(d).FieldTexts("topName.1"), (V{Bytes(26), "ａ１"}));
}

TEST(KyotoNotification, OfficeNamesFittedByTheirFullWidthLength) {
  // 24 bytes at 8 pt, to 32 at 7 pt one lower, to 38 at 6 pt and then cut
  // at 38, lower by 2 in the 訪問介護 column and by 1 in the others.
  struct Case {
    std::string name, printed;
    std::size_t service;
    int size, dy;
  } cases[] = {
      {Bytes(24), Bytes(24), 0, 8, 0},
      {Bytes(22) + "ab", Bytes(22) + "ａｂ", 0, 7, 1},  // 24 bytes as stored, 26 full-width
      {Bytes(32), Bytes(32), 1, 7, 1},
      {Bytes(33), Bytes(32) + "ａ", 0, 6, 2},
      {Bytes(38), Bytes(38), 1, 6, 1},
      {Bytes(39), Bytes(38), 0, 6, 2},
      {std::string(30, '1'), "１１１１１１１１１１１１１１１１１１１", 2, 6, 1},  // 60 bytes full-width, cut at 38
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.service) + " " + std::to_string(c.name.size()));
    SheetData d = test::TypicalSheet();
    d.TJ[c.service].SetCells(sheet::kTjName, 1, c.name);
    const RecordingWriter w = Kyoto(d);
    const std::string field = "office1." + std::to_string(c.service + 1);
    EXPECT_EQ(w.FieldTexts(field), V{c.printed});
    EXPECT_EQ(w.FieldRecord(field)->size, c.size);
    EXPECT_EQ(w.FieldRecord(field)->y1, 2370 + c.dy);
  }
}

TEST(KyotoNotification, FiveOfficesOfTheTopCorporationByItsNumber) {
  // A tied corporation's office first in the table: never printed; six
  // offices: five places, the sixth for the attachment.
  SheetData d = test::TypicalSheet();
  Offices(d, 0, {"芝", "三田", "高輪", "麻布", "白金", "品川"}, true);
  Offices(d, 1, {"芝"});
  const RecordingWriter w = Kyoto(d);
  EXPECT_FALSE(w.HasText("同率ヘルパー"));
  const char* names[] = {"芝", "三田", "高輪", "麻布", "白金"};
  for (int k = 1; k <= 5; ++k) {
    const std::string field = "office" + std::to_string(k) + ".1";
    EXPECT_EQ(w.FieldTexts(field), V{names[k - 1]}) << field;
    EXPECT_EQ(w.FieldRecord(field)->y1, 2370 + 50 * (k - 1)) << field;
  }
  EXPECT_FALSE(w.HasText("品川"));
  // One office in the next column leaves its ② to ⑤ blank.
  EXPECT_EQ(w.FieldTexts("office1.2"), V{"芝"});
  EXPECT_EQ(w.FieldTexts("office2.2"), V{});
}

TEST(KyotoNotification, OwnTextsFittedByTheirLength) {
  // The corporation name, and the representative in its size: 48 bytes at
  // 9 pt, to 52 at 8 pt, from 53 on two lines that move the representative
  // down to 545.
  struct CorpCase {
    int bytes;
    V printed;
    std::vector<int> ys, addressYs;
    int size, repY;
  } corp[] = {
      {48, {Bytes(48)}, {480}, {430}, 9, 530},
      {49, {Bytes(49)}, {480}, {430}, 8, 530},
      {52, {Bytes(52)}, {480}, {430}, 8, 530},
      {53, {Bytes(52), "ａ"}, {475, 505}, {415, 445}, 8, 545},
  };
  for (const CorpCase& c : corp) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.OwnCorpName = Bytes(c.bytes);
    d.OwnCorpAddress = Bytes(c.bytes);
    const RecordingWriter w = Kyoto(d);
    EXPECT_EQ(w.FieldTexts("corpName"), c.printed);
    EXPECT_EQ(Ys(w, "corpName"), c.ys);
    EXPECT_EQ(w.FieldRecord("corpName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("representative")->size, c.size);
    EXPECT_EQ(w.FieldRecord("representative")->y1, c.repY);
    EXPECT_EQ(w.FieldTexts("corpAddress"), c.printed);
    EXPECT_EQ(Ys(w, "corpAddress"), c.addressYs);
  }

  // The office's name and address: 80 bytes at 9 pt, from 81 two 8 pt lines.
  struct OfficeCase {
    int bytes;
    std::vector<int> nameYs, addressYs;
    int size;
  } office[] = {{80, {790}, {900}, 9}, {81, {770, 810}, {900, 940}, 8}};
  for (const OfficeCase& c : office) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.OwnOfficeName = Bytes(c.bytes);
    d.OwnOfficeAddress = Bytes(c.bytes);
    const RecordingWriter w = Kyoto(d);
    EXPECT_EQ(Ys(w, "officeName"), c.nameYs);
    EXPECT_EQ(Ys(w, "officeAddress"), c.addressYs);
    EXPECT_EQ(w.FieldRecord("officeName")->size, c.size);
  }

  // The name on 26-2: 52 bytes at 8 pt, to 64 at 7 pt, then cut at 64.
  struct BackCase {
    std::string name, printed;
    int size;
  } back[] = {
      {Bytes(52), Bytes(52), 8},
      {Bytes(53), Bytes(53), 7},
      {Bytes(64), Bytes(64), 7},
      {Bytes(64) + "b", Bytes(64), 7},  // full-width 66 bytes
  };
  for (const BackCase& c : back) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::TypicalSheet();
    d.OwnOfficeName = c.name;
    const RecordingWriter w = Kyoto(d);
    EXPECT_EQ(w.FieldTexts("backOfficeName", 2), V{c.printed});
    EXPECT_EQ(w.FieldRecord("backOfficeName", 2)->size, c.size);
  }
}

// ---------------------------------------------------------------- Osaka

// Where each block lies: d and its page.
struct Block {
  const char* tag;
  int d, page;
};
constexpr Block kOsakaBlocks[] = {{".1", 0, 1}, {".2", 950, 1}, {".3", -550, 2}};

TEST(OsakaCheckSheet, TheHalfsRowInEachBlock) {
  // 前期 ("11"): ○ and A in the 前期 count row, B under ３月 to ８月; any
  // other kind ("12", "00") the 後期 row and ９月 to ２月.
  struct Case {
    const char* kind;
    int rowY;
    const char* half;
    const char* firstMonth;
  } cases[] = {{"11", 905, "前期", "３月"}, {"12", 995, "後期", "９月"}, {"00", 995, "後期", "９月"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SheetData d = test::TypicalSheet();
    d.JudgePeriodKind = c.kind;
    const RecordingWriter w = Osaka(d);
    ASSERT_EQ(w.PageCount(), 2);
    EXPECT_EQ(w.FieldTexts("halfYear"), V{std::string("（ ") + c.half + " ）"});
    for (const Block& b : kOsakaBlocks) {
      SCOPED_TRACE(b.tag);
      const std::string t = b.tag;
      EXPECT_EQ(w.FieldTexts("halfMark" + t, b.page), V{"○"});
      EXPECT_EQ(w.FieldRecord("halfMark" + t)->y1, c.rowY + b.d);
      EXPECT_EQ(Ys(w, "plans" + t), std::vector<int>(7, c.rowY + b.d));
      EXPECT_EQ(w.FieldTexts("topHalf" + t), V{c.half});
      EXPECT_EQ(w.FieldTexts("topMonths" + t).front(), c.firstMonth);
      EXPECT_EQ(w.FieldRecord("top" + t)->y1, 1370 + b.d);
    }
  }
  const RecordingWriter w = Osaka(test::TypicalSheet());
  EXPECT_EQ(w.FieldTexts("plans.1"), (V{" 20", " 21", " 22", " 22", " 23", " 24", "132"}));
  EXPECT_EQ(w.FieldTexts("top.3", 2), (V{" 10", " 10", " 11", " 11", " 12", " 12", " 66"}));
  EXPECT_EQ(w.FieldTexts("officeNo"),
            (V{"１", "３", "７", "０", "０", "０", "０", "０", "０", "１"}));
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "B");
  EXPECT_EQ(w.TextsAt(590 + 140 * 9, 560), V{"１"});
  // More than 999 is grouped and printed whole.
  EXPECT_EQ(Osaka(test::StressSheet()).FieldTexts("plans.1").back(), "6,015");
}

TEST(OsakaCheckSheet, SharesAtTwoDecimals) {
  struct Case {
    std::size_t service;
    int top, plans;
    const char* ratio;
  } cases[] = {
      {0, 2, 3, " 66.67"},
      {2, 2, 3, " 66.67"},
      {1, 3, 3, "100.00"},
      {0, 0, 3, "  0.00"},
      {2, 0, 0, ""},  // no plans, no share
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.service) + " " + std::to_string(c.top) + "/" + std::to_string(c.plans));
    SheetData d = test::TypicalSheet();
    OneMonth(d, c.service, c.top, c.plans);
    const RecordingWriter w = Osaka(d);
    const Block& b = kOsakaBlocks[c.service];
    EXPECT_EQ(w.FieldTexts(std::string("ratio") + b.tag, b.page), V{c.ratio});
    EXPECT_EQ(w.FieldRecord(std::string("ratio") + b.tag)->y1, 1440 + b.d);
  }
  // A service without plans or a corporation: zeros, no share, line 1 "()".
  const RecordingWriter empty = Osaka(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{"()"});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
}

TEST(OsakaCheckSheet, FourOfficeLinesOfTheTopCorporationByItsNumber) {
  // Six offices, a tied corporation's office first in the table: its office
  // never prints, the top corporation's first four fill lines 1 to 4.
  SheetData d = test::TypicalSheet();
  Offices(d, 1, {"芝", "三田", "高輪", "麻布", "白金", "品川"}, true);
  const RecordingWriter w = Osaka(d);
  EXPECT_FALSE(w.HasText("同率ヘルパー(1370000000)"));
  const char* names[] = {"芝", "三田", "高輪", "麻布"};
  for (int k = 1; k <= 4; ++k) {
    const std::string field = "office" + std::to_string(k) + ".2";
    EXPECT_EQ(w.FieldTexts(field), V{std::string(names[k - 1]) + "(137010000" + std::to_string(k) + ")"}) << field;
    EXPECT_EQ(w.FieldRecord(field)->y1, 1130 + 45 * (k - 1) + 950) << field;
  }
  EXPECT_FALSE(w.HasText("白金(1370100005)"));
  // Two offices leave lines 3 and 4 empty.
  EXPECT_EQ(w.FieldTexts("office2.1"), V{"あおぞらヘルパー三田(1370100002)"});
  EXPECT_EQ(w.FieldTexts("office3.1"), V{});

  // The stress case's tie: the long office on line 1, cut, and line 2 not
  // left empty.
  const RecordingWriter stress = Osaka(test::StressSheet());
  EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田(1370100002)"});
  EXPECT_EQ(stress.FieldTexts("office3.1"), V{"あおぞらヘルパー高輪(1370100003)"});
}

TEST(OsakaCheckSheet, TextsFittedByTheirLength) {
  // Office names: 56 bytes at 9 pt; 57 and 58 at 8 pt (line 1 one lower);
  // from 59 line 1 prints its first 58 full-width bytes, lines 2 to 4 the
  // name whole.
  struct NameCase {
    std::string name, first, second;
    int size, firstDy;
  } names[] = {
      {Bytes(56), Bytes(56), Bytes(56), 9, 0},
      {Bytes(57), Bytes(57), Bytes(57), 8, 1},
      {Bytes(58), Bytes(58), Bytes(58), 8, 1},
      {Bytes(59), Bytes(58), Bytes(59), 8, 1},
      {Bytes(56) + "abc", Bytes(56) + "ａ", Bytes(56) + "abc", 8, 1},  // full-width 62
  };
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::TypicalSheet();
    d.TJ[0].SetCells(sheet::kTjName, 1, c.name);
    d.TJ[0].SetCells(sheet::kTjName, 2, c.name);
    const RecordingWriter w = Osaka(d);
    EXPECT_EQ(w.FieldTexts("office1.1"), V{c.first + "(1370100001)"});
    EXPECT_EQ(w.FieldTexts("office2.1"), V{c.second + "(1370100002)"});
    EXPECT_EQ(w.FieldRecord("office1.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("office2.1")->size, c.size);
    EXPECT_EQ(w.FieldRecord("office1.1")->y1, 1130 + c.firstDy);
    EXPECT_EQ(w.FieldRecord("office2.1")->y1, 1175);
  }

  // The corporation's name and address, never cut: 66 bytes at 9 pt, to 74
  // at 8 pt, then 7 pt; the own office's address: 80 at 9 pt, to 92 at 8,
  // to 112 at 7, then cut at 112.
  struct FitCase {
    int bytes;
    int size, dy;
    std::size_t printed;
  } top[] = {{66, 9, 0, 66}, {67, 8, 1, 67}, {74, 8, 1, 74}, {75, 7, 1, 75}, {120, 7, 1, 120}},
    address[] = {{80, 9, 0, 80}, {81, 8, 1, 81}, {92, 8, 1, 92}, {93, 7, 1, 93}, {112, 7, 1, 112}, {113, 7, 1, 112}};
  for (const FitCase& c : top) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.TH[2].SetCells(sheet::kThName, 1, Bytes(c.bytes));
    const RecordingWriter w = Osaka(d);
    EXPECT_EQ(w.FieldTexts("topName.3", 2).at(0).size(), c.printed);
    EXPECT_EQ(w.FieldRecord("topName.3")->size, c.size);
    EXPECT_EQ(w.FieldRecord("topName.3")->y1, 1040 - 550 + c.dy);
  }
  for (const FitCase& c : address) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.OwnOfficeAddress = Bytes(c.bytes);
    const RecordingWriter w = Osaka(d);
    EXPECT_EQ(w.FieldTexts("officeAddress"), V{Bytes(static_cast<int>(c.printed))});
    EXPECT_EQ(w.FieldRecord("officeAddress")->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeAddress")->y1, 660 + c.dy);
  }
  // The own office's name in G up to 80 bytes, then P 8, cut at 112.
  SheetData d = test::TypicalSheet();
  d.OwnOfficeName = Bytes(112) + "a";
  const RecordingWriter w = Osaka(d);
  EXPECT_EQ(w.FieldTexts("officeName"), V{Bytes(112)});
  EXPECT_EQ(w.FieldRecord("officeName")->font, "ＭＳ Ｐゴシック");
}

}  // namespace
}  // namespace morivo::layouts
