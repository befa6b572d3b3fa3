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

// A text of n bytes: full-width あ, and a half-width "a" for an odd n.
std::string Bytes(int n) {
  std::string s;
  for (int i = 0; i < n / 2; ++i) s += "あ";
  return n % 2 ? s + "a" : s;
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

}  // namespace
}  // namespace morivo::layouts
