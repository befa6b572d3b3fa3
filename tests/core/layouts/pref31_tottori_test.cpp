// Tottori's notification 31-1 and 31-2: the notifier's captions placed by
// the length of what they label, the three parts with the top corporation's
// first office, the shares cut to two decimals, the fitted texts and the
// reviewed script.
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
using test::OneMonth;

RecordingWriter Print(const SheetData& d) { return test::Print(PrintCheckSheet31, d); }

TEST(TottoriNotification, TwoPagesOfThreeParts) {
  const RecordingWriter w = Print(test::TypicalSheet());
  ASSERT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.TextsAt(1600, 2880), (V{"Morivo Care  31-1 鳥取県  ", "Morivo Care  31-2 鳥取県  "}));
  EXPECT_EQ(w.FieldTexts("period"), V{"令和08年03月01日～令和08年08月31日"});
  EXPECT_EQ(w.FieldTexts("officeNo"), V{"１３７００００００１"});
  EXPECT_EQ(w.FieldRecord("officeNo")->style, "B");
  EXPECT_EQ(w.FieldTexts("officeTel"), V{"０３－１２３４－９９９９"});
  EXPECT_EQ(w.FieldTexts("allPlans"), V{"255件"});
  // The parts of 訪問介護 and 通所介護 on 31-1, 福祉用具貸与 on 31-2.
  const struct {
    const char* n;
    int page, y;
    const char* plans;
    const char* share;
    const char* office;
  } parts[] = {{"1", 1, 1850, "132件", " 61.36％", "あおぞらヘルパー芝"},
               {"2", 1, 2270, " 96件", " 62.50％", "さくらデイサービス"},
               {"3", 2, 310, " 66件", "100.00％", "ひまわり用具センター"}};
  for (const auto& p : parts) {
    SCOPED_TRACE(p.n);
    const std::string n = p.n;
    EXPECT_EQ(w.FieldTexts("plans." + n, p.page), V{p.plans});
    EXPECT_EQ(w.FieldTexts("share." + n, p.page), V{p.share});
    EXPECT_EQ(w.FieldTexts("office." + n, p.page), V{p.office});
    EXPECT_EQ(w.FieldRecord("plans." + n)->y1, p.y - 50);
    EXPECT_EQ(w.FieldRecord("topRep." + n)->y1, p.y + 195);
    EXPECT_EQ(w.FieldRecord("share." + n)->y1, p.y + 310);
  }
}

TEST(TottoriNotification, SharesCutToTwoDecimalsExactly) {
  const struct {
    long long part, whole;
    const char* share;
    const char* top;
  } cases[] = {{2, 3, " 66.66％", "  2件"},
               {0, 5, "  0.00％", "  0件"},
               {1, 1, "100.00％", "  1件"},
               {300000, 400000, " 75.00％", "300,000件"},  // past the 32-bit product
               {0, 0, "", "  0件"}};                        // no plans: no share
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share);
    SheetData d = test::TypicalSheet();
    d.M[2] = OneMonth(c.whole, 2);
    d.S[2] = OneMonth(c.part, 4);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("share.3"), V{c.share});
    EXPECT_EQ(w.FieldTexts("top.3"), V{c.top});
  }
  // A service without plans or a top corporation: an empty office line, the
  // job complete.
  const RecordingWriter empty = Print(test::EmptyServiceSheet());
  EXPECT_EQ(empty.PageCount(), 2);
  EXPECT_EQ(empty.FieldTexts("share.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("plans.3"), V{"  0件"});
  EXPECT_EQ(empty.FieldTexts("office.3"), V{""});
}

TEST(TottoriNotification, NotifierCaptionsFollowTheLengthOfTheirTexts) {
  const struct {
    int address, name;
    int addressY, repY, sealY;
    std::size_t addressLines, nameLines;
  } cases[] = {{56, 56, 650, 750, 800, 1, 1}, {57, 56, 635, 750, 800, 2, 1}, {56, 57, 650, 780, 850, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.address) + " " + std::to_string(c.name));
    SheetData d = test::TypicalSheet();
    d.OwnCorpAddress = Bytes(c.address);
    d.OwnCorpName = Bytes(c.name);
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.TextsAt(920, c.addressY), V{"法人所在地"});
    EXPECT_EQ(w.FieldRecord("corpAddress")->y1, c.addressY);
    EXPECT_EQ(w.FieldTexts("corpAddress").size(), c.addressLines);
    EXPECT_EQ(w.TextsAt(920, 700), V{"法人名称"});
    EXPECT_EQ(w.FieldTexts("corpName").size(), c.nameLines);
    EXPECT_EQ(w.TextsAt(920, c.repY), V{"代表者の職氏名"});
    EXPECT_EQ(w.TextsAt(1150, c.repY), V{"理事長 山田 太郎"});
    EXPECT_EQ(w.TextsAt(1650, c.sealY), V{"印"});
  }
  SheetData d = test::TypicalSheet();
  d.OwnCorpAddress = Bytes(56) + "ab";
  d.OwnCorpName = Bytes(57);
  const RecordingWriter w = Print(d);
  EXPECT_EQ(w.TextsAt(1150, 635), V{Bytes(56)});
  EXPECT_EQ(w.TextsAt(1150, 660), V{"ａｂ"});
  EXPECT_EQ(w.TextsAt(1150, 730), V{"ａ"});
}

TEST(TottoriNotification, TextsFittedByTheirLength) {
  // The own office's name: to 64 bytes 10 pt, to 80 8 pt, longer full-width
  // on two lines, the second holding the whole rest.
  const struct {
    std::string name;
    V lines;
    int size, y;
  } own[] = {{Bytes(64), {Bytes(64)}, 10, 1280},
             {Bytes(65), {Bytes(65)}, 8, 1280},
             {Bytes(80), {Bytes(80)}, 8, 1280}};
  for (const auto& c : own) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::TypicalSheet();
    d.OwnOfficeName = c.name;
    const RecordingWriter w = Print(d);
    EXPECT_EQ(w.FieldTexts("officeName"), c.lines);
    EXPECT_EQ(w.FieldRecord("officeName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeName")->y1, c.y);
  }
  SheetData d = test::TypicalSheet();
  d.OwnOfficeName = Bytes(80) + std::string(30, 'a');
  RecordingWriter w = Print(d);
  std::string rest;
  for (int i = 0; i < 30; ++i) rest += "ａ";
  EXPECT_EQ(w.FieldTexts("officeName"), (V{Bytes(80), rest}));
  EXPECT_EQ(w.FieldRecord("officeName")->y1, 1260);
  EXPECT_EQ(w.TextsAt(620, 1290), V{rest});

  // The top corporation's items: to 44 bytes 8 pt on the row line, to 52
  // 7 pt one lower, longer full-width and cut at 52; the representative is
  // never cut.
  const struct {
    std::string text, printed;
    int size, dy;
  } items[] = {{Bytes(44), Bytes(44), 8, 0},
               {Bytes(45), Bytes(45), 7, 1},
               {Bytes(52), Bytes(52), 7, 1},
               {Bytes(53), Bytes(52), 7, 1},
               {"ﾞ" + Bytes(52), "ﾞ" + Bytes(50), 7, 1}};
  for (const auto& c : items) {
    SCOPED_TRACE(c.text.size());
    SheetData r = test::TypicalSheet();
    r.TH[1].SetCells(sheet::kThName, 1, c.text);
    r.TH[1].SetCells(sheet::kThRep, 1, c.text);
    r.TJ[1].SetCells(sheet::kTjName, 1, c.text);
    w = Print(r);
    EXPECT_EQ(w.FieldTexts("topName.2"), V{c.printed});
    EXPECT_EQ(w.FieldRecord("topName.2")->size, c.size);
    EXPECT_EQ(w.FieldRecord("topName.2")->y1, 2285 + c.dy);
    EXPECT_EQ(w.FieldTexts("office.2"), V{c.printed});
    EXPECT_EQ(w.FieldTexts("topRep.2"), V{c.text});
    EXPECT_EQ(w.FieldRecord("topRep.2")->size, c.size);
  }

  // The stress office: a tied corporation's office comes first by number;
  // the top corporation's own first office prints, its long name cut.
  w = Print(test::StressSheet());
  EXPECT_FALSE(w.HasText("同率ヘルパー"));
  EXPECT_EQ(w.FieldTexts("office.1")[0].size(), 52u);
  EXPECT_EQ(w.FieldTexts("allPlans"), V{"5,040件"});
  EXPECT_EQ(w.FieldTexts("corpName").size(), 2u);
  EXPECT_EQ(w.FieldTexts("officeName").size(), 2u);
}

TEST(TottoriNotification, GoldenScript) { test::ExpectGolden("31_typical", Print(test::TypicalSheet()).ScriptText()); }

}  // namespace
}  // namespace morivo::layouts
