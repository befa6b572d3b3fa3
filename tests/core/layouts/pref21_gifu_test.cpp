// Gifu's notification 21-1 and 21-2: the shares cut to one decimal, the top
// corporation's three office lines chosen by its number, the fitted texts of
// both pages and the reviewed script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "core/text/zenkaku.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using test::Bytes;
using test::OneMonthTotalled;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet21, d); }

TEST(GifuNotification, TwoPagesWithTheCountsOfEachService) {
  const RecordingWriter w = Print(test::TypicalSheet());
  ASSERT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.TextsAt(1600, 2880), (V{"Morivo Care  21-1 岐阜県  ", "Morivo Care  21-2 岐阜県  "}));
  EXPECT_EQ(w.TextsAt(1000, 2880), (V{"1/2", "2/2"}));
  EXPECT_EQ(w.FieldTexts("allPlans", 1), V{"255件"});
  EXPECT_EQ(w.FieldTexts("period", 1), V{"令和08年03月01日～令和08年08月31日"});
  EXPECT_EQ(w.FieldTexts("officeNo", 1), V{"１３７００００００１"});
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "B");
  EXPECT_EQ(w.FieldTexts("officeTel", 1), V{"０３－１２３４－９９９９"});
  // Block k lies 850 lower than block k-1.
  const char* plans[3] = {"132件", " 96件", " 66件"};
  const char* top[3] = {" 81件", " 60件", " 66件"};
  const char* ratios[3] = {"  61.3％", "  62.5％", " 100.0％"};
  for (std::size_t s = 0; s < 3; ++s) {
    const std::string n = std::to_string(s + 1);
    SCOPED_TRACE(n);
    EXPECT_EQ(w.FieldTexts("plans." + n, 2), V{plans[s]});
    EXPECT_EQ(w.FieldTexts("top." + n, 2), V{top[s]});
    EXPECT_EQ(w.FieldTexts("ratio." + n, 2), V{ratios[s]});
    EXPECT_EQ(w.FieldRecord("ratio." + n)->y1, 1040 + 850 * static_cast<int>(s));
  }
}

TEST(GifuNotification, SharesCutToOneDecimal) {
  struct Case {
    int top, plans;
    const char* printed;
  } cases[] = {
      {2, 3, "  66.6％"},   // 66.66... cut, never raised
      {85, 94, "  90.4％"},
      {0, 5, "   0.0％"},
      {3, 5, "  60.0％"},   // exactly on the boundary
      {0, 0, ""},           // a service without plans has no share
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + " of " + std::to_string(c.plans));
    SheetData d = test::TypicalSheet();
    d.M[1] = OneMonthTotalled(c.plans, 2);
    d.S[1] = OneMonthTotalled(c.top, 4);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("ratio.2"), V{c.printed});
  }

  // Without plans the counts print 0; a count of 1,000 or more is grouped.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("plans.3"), V{"  0件"});
  EXPECT_EQ(empty.FieldTexts("top.3"), V{"  0件"});
  EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("office2.3"), V{});
  const RecordingWriter stress = Print(test::StressSheet());
  EXPECT_EQ(stress.FieldTexts("allPlans"), V{"5,040件"});
  EXPECT_EQ(stress.FieldTexts("plans.1"), V{"6,015件"});
  EXPECT_EQ(stress.FieldTexts("ratio.1"), V{" 100.0％"});
}

TEST(GifuNotification, ThreeOfficesOfTheTopCorporationByItsNumber) {
  // Four offices: three lines, the fourth goes to the attachment sheet.
  SheetData d = test::TypicalSheet();
  d.TJ[1].AppendRow({"1370200004", "さくらデイ白金", "", "", "0002", "医療法人さくら会", "1"});
  RecordingWriter w = Print(d);
  EXPECT_EQ(w.FieldTexts("office1.2"), V{"さくらデイサービス"});
  EXPECT_EQ(w.FieldTexts("office2.2"), V{"さくらデイ三田"});
  EXPECT_EQ(w.FieldTexts("office3.2"), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldRecord("office3.2")->y1, 880 + 850);
  EXPECT_FALSE(w.HasText("さくらデイ白金"));

  // A tie whose office comes first: the top corporation's three offices
  // fill the lines from the first, the tied one's takes none.
  w = Print(test::StressSheet());
  EXPECT_FALSE(w.HasText("同率ヘルパー"));
  EXPECT_EQ(w.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(w.FieldTexts("office3.1"), V{"あおぞらヘルパー高輪"});
  EXPECT_EQ(w.FieldRecord("topName.1")->size, 7);
  EXPECT_EQ(w.FieldRecord("office1.1")->size, 7);
  EXPECT_EQ(w.FieldRecord("office1.1")->y1, 801);
  EXPECT_EQ(w.FieldRecord("office2.1")->size, 8);
}

TEST(GifuNotification, TextsFittedByTheirLength) {
  // The own corporation's name, on 21-1 twice: its place in the notifier
  // (with the representative's size) and the opening corporation's row.
  // The corporation's address takes the same steps at its own places.
  struct CorpCase {
    int bytes;
    V name;
    int nameSize, repSize;
    int openingSize, openingY;
    int addressY;
  } corp[] = {
      {44, {Bytes(44)}, 8, 8, 10, 1060, 600},
      {45, {Bytes(45)}, 7, 7, 10, 1060, 610},
      {54, {Bytes(54)}, 7, 7, 10, 1060, 610},
      {55, {Bytes(54), "ａ"}, 7, 7, 10, 1060, 585},  // cut after byte 54 of the full-width text
      {66, {Bytes(54), Bytes(12)}, 7, 7, 10, 1060, 585},
      {67, {Bytes(54), Bytes(12) + "ａ"}, 7, 7, 8, 1061, 585},
  };
  for (const CorpCase& c : corp) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalSheet();
    d.OwnCorpName = Bytes(c.bytes);
    d.OwnCorpAddress = Bytes(c.bytes);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("corpName"), c.name);
    EXPECT_EQ(w.FieldTexts("corpAddress"), c.name);
    EXPECT_EQ(w.FieldRecord("corpName")->size, c.nameSize);
    EXPECT_EQ(w.FieldRecord("corpName")->y1, 660);
    EXPECT_EQ(w.FieldRecord("corpAddress")->y1, c.addressY);
    EXPECT_EQ(w.FieldRecord("representative")->size, c.repSize);
    EXPECT_EQ(w.FieldRecord("openingCorp")->size, c.openingSize);
    EXPECT_EQ(w.FieldRecord("openingCorp")->y1, c.openingY);
  }

  // The stress snapshot's names: half-width letters made full-width before
  // the cut, nothing lost between the two lines; the office's name whole.
  const SheetData stress = test::StressSheet();
  const RecordingWriter s = Print(stress);
  const V name = s.FieldTexts("corpName");
  ASSERT_EQ(name.size(), 2u);
  EXPECT_EQ(name[0].size(), 54u);
  EXPECT_EQ(name[0] + name[1], ToZenkaku(stress.OwnCorpName));
  std::string officeName = stress.OwnOfficeName;
  officeName.replace(officeName.find(';'), 1, "；");  // the writer's own replacement
  EXPECT_EQ(s.FieldTexts("officeName"), V{officeName});
  EXPECT_EQ(s.FieldRecord("officeName")->size, 7);
  EXPECT_EQ(s.FieldRecord("officeName")->y1, 922);

  // The office's address: three sizes, then two lines from 97 bytes.
  struct AddressCase {
    std::string address;
    V printed;
    int size, y;
  } address[] = {
      {Bytes(66), {Bytes(66)}, 10, 990},
      {Bytes(80), {Bytes(80)}, 8, 991},
      {Bytes(96), {Bytes(96)}, 7, 992},
      {Bytes(97), {Bytes(88), Bytes(8) + "ａ"}, 7, 980},
      // A lone sound mark stays one byte, so byte 88 ends inside a
      // character: the cut stops before it.
      {"ﾞ" + Bytes(96), {"ﾞ" + Bytes(86), Bytes(10)}, 7, 980},
  };
  for (const AddressCase& c : address) {
    SCOPED_TRACE(c.address.size());
    SheetData d = test::TypicalSheet();
    d.OwnOfficeAddress = c.address;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("officeAddress"), c.printed);
    EXPECT_EQ(w.FieldRecord("officeAddress")->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeAddress")->y1, c.y);
  }

  // The top corporation's texts: 70 bytes at 8 pt, 71 at 7 pt, never cut;
  // the name keeps its y, the others move one lower.
  for (int bytes : {70, 71}) {
    SCOPED_TRACE(bytes);
    SheetData d = test::TypicalSheet();
    d.TH[2].SetCells(sheet::kThName, 1, Bytes(bytes));
    d.TH[2].SetCells(sheet::kThAddress, 1, Bytes(bytes));
    const RecordingWriter w = Print(d);
    const int size = bytes < 71 ? 8 : 7;
    EXPECT_EQ(w.FieldTexts("topAddress.3"), V{Bytes(bytes)});
    EXPECT_EQ(w.FieldRecord("topName.3")->size, size);
    EXPECT_EQ(w.FieldRecord("topName.3")->y1, 630 + 1700);
    EXPECT_EQ(w.FieldRecord("topAddress.3")->size, size);
    EXPECT_EQ(w.FieldRecord("topAddress.3")->y1, 720 + 1700 + (8 - size));
  }
}

TEST(GifuNotification, GoldenScript) { test::ExpectGolden("21_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
