// Hyogo's judgement form 28-1 and its tally 28-2: the share raised to a
// whole percent with its judgements, the top corporation's offices by its
// number, the tally's design by the most offices of a corporation, its pages
// and rows, and the reviewed scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/benefit/step1.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/monthly_tables.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"
#include "referral_fixture.h"

namespace morivo::layouts {
namespace {

using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;

RecordingWriter Judgement(const SheetData& d) {
  RecordingWriter w;
  PrintCheckSheet28(d, w);
  return w;
}

RecordingWriter Tally(const SheetData& d) {
  RecordingWriter w;
  PrintTallySheet28(d, w);
  return w;
}

// Ａ plans with the top corporation and Ｂ plans with the service, in March.
void OneMonth(SheetData& d, std::size_t s, long long a, long long b) {
  d.M[s] = grid::GridTable(5, 1);
  d.M[s].AppendRow({"1", "202603", std::to_string(b), "", ""});
  d.S[s] = grid::GridTable(5, 1);
  d.S[s].AppendRow({"1", "202603", "", "", std::to_string(a)});
}

std::string Bytes(int n) {
  std::string s;
  for (int i = 0; i < n / 2; ++i) s += "あ";
  return n % 2 ? "a" + s : s;
}

// The left edge of the choice circle a field drew (0 for none).
int CirclesX(const RecordingWriter& w, const std::string& field) {
  for (const sheet::PrintRecord& r : w.Records())
    if (r.field == field && r.kind == sheet::PrintRecord::Kind::Circle) return r.x1;
  return 0;
}
constexpr int kOver = 1389, kNotOver = 1514;        // 有 / 無
constexpr int kAbove = 1260, kAtMost = 1520;        // ９０％超過 / ９０％以下

TEST(HyogoJudgement, TheTypicalOffice) {
  const RecordingWriter w = Judgement(test::TypicalReferralSheet());
  ASSERT_EQ(w.PageCount(), 1);
  EXPECT_EQ(w.TextsAt(1600, 2880), V{"Morivo Care  28-1 兵庫県  "});
  EXPECT_EQ(w.FieldTexts("allPlans"), V{"　　２５５"});
  EXPECT_EQ(w.FieldTexts("officeNo"), V{"１３７００００００１"});
  EXPECT_EQ(w.FieldTexts("period"), V{"令和08年03月01日～令和08年08月31日"});
  // Ａ is the top corporation's, Ｂ the service's: 81 of 132 is 61.4 %.
  EXPECT_EQ((V{w.FieldTexts("a.1")[0], w.FieldTexts("b.1")[0], w.FieldTexts("share.1")[0]}),
            (V{"    81", "   132", "    62"}));
  EXPECT_EQ(w.FieldRecord("share.3")->y1, 965 + 1400);
  EXPECT_EQ(w.FieldTexts("share.3"), V{"   100"});
  EXPECT_EQ(CirclesX(w, "judgement.1"), kAtMost);
  EXPECT_EQ(CirclesX(w, "judgement.3"), kAbove);
  EXPECT_EQ(CirclesX(w, "overall"), kOver);
  EXPECT_EQ(w.FieldTexts("officeRow3.2"), V{"さくらデイ高輪"});
  EXPECT_EQ(w.FieldTexts("officeNumber1.1"), V{"1370100001"});
  EXPECT_EQ(w.FieldRecord("officeNumber2.1")->y1, 664 + 42);
  EXPECT_EQ(w.FieldTexts("topAddress.2"), V{"東京都港区三田二丁目２番２号"});
}

TEST(HyogoJudgement, ShareRaisedJudgedOnTheExactShare) {
  struct Case {
    long long a, b;
    const char* share;
    int judgement, overall;
  } cases[] = {
      {451, 500, "    91", kAbove, kOver},      // 90.2 %
      {893, 1000, "    90", kAtMost, kNotOver},  // 89.3 % prints 90, still 以下
      {450, 500, "    90", kAtMost, kNotOver},   // exactly 90 % is not over
      {0, 0, "", kAtMost, kNotOver},             // no plans: no share, not over
      {1234, 1234, "   100", kAbove, kOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " of " + std::to_string(c.b));
    SheetData d = test::TypicalReferralSheet();
    OneMonth(d, 2, 1, 10);  // 福祉用具貸与 not over
    OneMonth(d, 1, c.a, c.b);
    const RecordingWriter w = Judgement(d);
    EXPECT_EQ(w.FieldTexts("share.2"), V{c.share});
    EXPECT_EQ(CirclesX(w, "judgement.2"), c.judgement);
    EXPECT_EQ(CirclesX(w, "overall"), c.overall);
    if (c.a == 1234) {
      EXPECT_EQ(w.FieldTexts("a.2"), V{" 1,234"});
    }
  }
}

TEST(HyogoJudgement, OfficesOfTheTopCorporationByItsNumber) {
  // A tie: the tally's first place is the tied corporation 0001; the form
  // names 0002 (TH row 1) and lists only its offices, five of six.
  SheetData d = test::TypicalReferralSheet();
  d.TJH[1] = test::TallyRows({2, 6});
  d.TH[1].SetCells(sheet::kThCompanyNo, 1, "0002");
  const RecordingWriter w = Judgement(d);
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(w.FieldTexts("officeRow" + std::to_string(r) + ".2"), V{"事業所0002-" + std::to_string(r)});
  EXPECT_FALSE(w.HasText("事業所0002-6"));
  EXPECT_FALSE(w.HasText("事業所0001-1"));

  // A corporation of three offices leaves rows 4 and 5 empty, also when the
  // next corporation's offices follow.
  d.TJH[1] = test::TallyRows({3, 4});
  d.TH[1].SetCells(sheet::kThCompanyNo, 1, "0001");
  const RecordingWriter three = Judgement(d);
  EXPECT_EQ(three.FieldTexts("officeRow3.2"), V{"事業所0001-3"});
  EXPECT_EQ(three.FieldTexts("officeRow4.2"), V{});

  // Without referrals: one empty row.
  const RecordingWriter empty = Judgement(test::EmptyServiceSheet());
  EXPECT_EQ(empty.FieldTexts("officeRow1.3"), V{""});
  EXPECT_EQ(empty.FieldTexts("share.3"), V{""});
}

TEST(HyogoJudgement, TextsFittedByTheirLength) {
  // Office rows: 36 bytes 9 pt, 37 and 42 8 pt, from 43 the first 42 bytes
  // as stored, never half a character.
  struct Row {
    int bytes;
    std::string printed;
    int size;
  } rows[] = {{36, Bytes(36), 9}, {37, Bytes(37), 8}, {42, Bytes(42), 8}, {43, Bytes(43).substr(0, 41), 8},
              {44, Bytes(42), 8}};
  for (const Row& c : rows) {
    SCOPED_TRACE(c.bytes);
    SheetData d = test::TypicalReferralSheet();
    d.TJH[0].SetCells(sheet::kMrOfficeName, 2, Bytes(c.bytes));
    const RecordingWriter w = Judgement(d);
    EXPECT_EQ(w.FieldTexts("officeRow2.1"), V{c.printed});
    EXPECT_EQ(w.FieldRecord("officeRow2.1")->size, c.size);
  }
  // The own office's name: 48 bytes 9 pt, 49 and 58 7 pt, 59 on two lines
  // of 58 full-width bytes; what lies beyond 116 bytes is not printed.
  struct Name {
    std::string name;
    V printed;
    int size, y;
  } names[] = {{Bytes(48), {Bytes(48)}, 9, 290},
               {Bytes(58), {Bytes(58)}, 7, 290},
               {Bytes(59), {"ａ" + Bytes(56), "あ"}, 7, 280},
               {Bytes(120), {Bytes(58), Bytes(58)}, 7, 280}};
  for (const Name& c : names) {
    SCOPED_TRACE(c.name.size());
    SheetData d = test::TypicalReferralSheet();
    d.OwnOfficeName = c.name;
    const RecordingWriter w = Judgement(d);
    EXPECT_EQ(w.FieldTexts("officeName"), c.printed);
    EXPECT_EQ(w.FieldRecord("officeName")->size, c.size);
    EXPECT_EQ(w.FieldRecord("officeName")->y1, c.y);
  }
  // The corporation's name and address: 9 pt up to 76 bytes, then 8 pt, whole.
  SheetData d = test::TypicalReferralSheet();
  d.TH[0].SetCells(sheet::kThName, 1, Bytes(76));
  d.TH[0].SetCells(sheet::kThAddress, 1, Bytes(120));
  const RecordingWriter w = Judgement(d);
  EXPECT_EQ(w.FieldRecord("topName.1")->size, 9);
  EXPECT_EQ(w.FieldRecord("topAddress.1")->size, 8);
  EXPECT_EQ(w.FieldTexts("topAddress.1"), V{Bytes(120)});
}

// The tally of a snapshot whose 通所介護 has the given corporations; the
// other two services take one page each.
RecordingWriter TallyOf(const std::vector<int>& offices) {
  SheetData d = test::TypicalReferralSheet();
  d.TJH[1] = test::TallyRows(offices);
  return Tally(d);
}

TEST(HyogoTally, DesignAndPagesByTheMostOfficesOfACorporation) {
  struct Case {
    std::vector<int> offices;
    int totalsCaptions;  // "法 人 計" on a page: four blocks, two or one
    int pages;
  } cases[] = {
      {{4, 1}, 4, 1},          // m 4: one page, four blocks
      {{5, 1, 2}, 2, 2},       // m 5: two corporations a page
      {{9, 1}, 2, 1},
      {{10}, 1, 1},            // m 10: a page a corporation
      {{10, 3, 3, 2}, 1, 4},
      {{25, 2}, 1, 3},         // 19 offices a page, then on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offices[0]);
    const RecordingWriter w = TallyOf(c.offices);
    ASSERT_EQ(w.PageCount(), 2 + c.pages);
    int captions = 0;
    for (const std::string& t : w.Texts(2)) captions += t == "法 人 計";
    EXPECT_EQ(captions, c.totalsCaptions);
    for (int p = 2; p < 2 + c.pages; ++p) {
      SCOPED_TRACE(p);
      // The header on every page, the plans with the service on the last.
      EXPECT_EQ(w.FieldTexts("service", p), V{"通所介護 "});
      EXPECT_EQ(w.FieldTexts("topName", p), V{"法人0001"});
      EXPECT_EQ(w.FieldTexts("serviceTotal", p).size(), p == 1 + c.pages ? 7u : 0u);
    }
  }
  // No office counts at all (m 0) take the page of one corporation.
  SheetData d = test::TypicalReferralSheet();
  for (int r = 1; r < d.TJH[1].RowCount(); ++r) d.TJH[1].SetCells(sheet::kMrOffices, r, "");
  const RecordingWriter none = Tally(d);
  EXPECT_EQ(none.PageCount(), 2 + 3);
  EXPECT_EQ(none.TextsAt(1100, 1600, 2), V{"法 人 計"});
}

// A service without plans keeps one blank row in its tables; the tally
// gives it the page of one corporation and fills no block with zeros.
TEST(HyogoTally, AServiceWithoutPlansFillsNoBlock) {
  SheetData d = test::TypicalReferralSheet();
  const grid::GridTable none(benefit::kUseColCount, 1), ranking(6, 1);
  const sheet::MonthlyTables t = sheet::BuildMonthlyTables({&none, &none, &none}, {&ranking, &ranking, &ranking}, "28");
  d.TJM[2] = t.tjm[2];
  d.TJH[2] = t.tjh[2];
  ASSERT_EQ(d.TJH[2].RowCount(), 2);  // the blank row
  const RecordingWriter w = Tally(d);
  ASSERT_EQ(w.PageCount(), 3);
  EXPECT_EQ(w.TextsAt(1100, 1600, 3), V{"法 人 計"});
  EXPECT_EQ(w.TextsAt(1100, 850, 3), V{});
  EXPECT_EQ(w.FieldTexts("counts", 3), V{});
  EXPECT_EQ(w.FieldTexts("corpTotal", 3), V{});
  EXPECT_EQ(w.FieldTexts("serviceTotal", 3), V(7, "  0"));
  EXPECT_EQ(w.FieldTexts("service", 3), V{"福祉用具貸与 "});
}

TEST(HyogoTally, RowsOfTheCorporationsAndTheirTotals) {
  // Design B, three corporations: ranks 1 and 2 on the first page, rank 3
  // in the upper block of the second.
  const RecordingWriter b = TallyOf({5, 1, 2});
  EXPECT_EQ(b.FieldTexts("officeNumber", 2).size(), 6u);
  EXPECT_EQ(b.TextsAt(1440, 650 + 500, 2), V{"1300020001"});
  EXPECT_EQ(b.TextsAt(1440, 650, 3), V{"1300030001"});
  EXPECT_EQ(b.TextsAt(1440, 700, 3), V{"1300030002"});
  // 法人計: office o of corporation c refers c + o a month.
  EXPECT_EQ(b.FieldTexts("corpTotal", 3), (V{"  9", "  9", "  9", "  9", "  9", "  9", " 54"}));
  EXPECT_EQ(b.FieldRecord("corpTotal", 3)->y1, 1100);

  // Design C, 25 offices: 19 on the first page, 6 after with the name again
  // and 法人計 on the last of its pages.
  const RecordingWriter c = TallyOf({25});
  EXPECT_EQ(c.FieldTexts("officeNumber", 2).size(), 19u);
  EXPECT_EQ(c.FieldTexts("officeNumber", 3).size(), 6u);
  EXPECT_EQ(c.FieldTexts("corpName", 3), V{"法人０００１"});
  EXPECT_EQ(c.FieldTexts("corpTotal", 2), V{});
  EXPECT_EQ(c.FieldRecord("corpTotal", 3)->y1, 1600);
  EXPECT_EQ(c.FieldTexts("corpTotal", 3).back(), "2,100");  // (2 + ... + 26) x 6, grouped

  // Design A places a corporation by its rank; a rank outside 1-4 is skipped.
  SheetData d = test::TypicalReferralSheet();
  d.TJH[1] = test::TallyRows({1, 2, 1});
  d.TJH[1].SetCells(sheet::kMrRank, 4, "7");
  d.TJH[1].SetCells(sheet::kMrMonth1, 1, "0");
  d.TJH[1].SetCells(sheet::kMrMonth1 + 1, 1, "");
  const RecordingWriter a = Tally(d);
  EXPECT_EQ(a.TextsAt(1440, 650 + 250 + 50, 2), V{"1300020002"});
  EXPECT_FALSE(a.HasText("1300030001"));
  // A cell of 0 prints 0, an empty one nothing; the totals print all seven.
  EXPECT_EQ(a.TextsAt(1700, 650, 2), V{"  0"});
  EXPECT_EQ(a.TextsAt(1860, 650, 2), V{});
  EXPECT_EQ(a.FieldTexts("corpTotal", 2)[0], "  0");
  EXPECT_EQ(a.FieldTexts("corpTotal", 2).size(), 7u * 2);
}

TEST(HyogoTally, CorporationNamesMonthLabelsAndTheHeader) {
  // Lines of 22 full-width bytes by the length of the full-width name: one
  // line of P up to 22 bytes, two from 23, five up to 110, six (and no more)
  // from 111; half-width letters count twice, as they print.
  const std::string half22 = "ABCDEFGHIJKLMNOPQRSTUV";
  struct Name {
    std::string name;
    std::size_t lines;
    int y;
    sheet::Face face;
  } names[] = {{Bytes(22), 1, 700, sheet::Face::P},  {Bytes(23), 2, 680, sheet::Face::G},
               {Bytes(44), 2, 680, sheet::Face::G},  {Bytes(110), 5, 680, sheet::Face::G},
               {Bytes(111), 6, 650, sheet::Face::G}, {Bytes(140), 6, 650, sheet::Face::G},
               {half22, 2, 680, sheet::Face::G},     {half22 + half22 + Bytes(60), 6, 650, sheet::Face::G}};
  for (const Name& c : names) {
    SCOPED_TRACE(c.name);
    SheetData d = test::TypicalReferralSheet();
    d.TJH[1] = test::TallyRows({10});
    d.TJH[1].SetCells(sheet::kMrCompanyName, 1, c.name);
    const RecordingWriter w = Tally(d);
    const V lines = w.FieldTexts("corpName", 2);
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(w.FieldRecord("corpName", 2)->y1, c.y);
    EXPECT_EQ(w.FieldRecord("corpName", 2)->font, c.face == sheet::Face::G ? d.FontGothic : d.FontPGothic);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 22u);  // never over the office names
  }

  // Month labels from the era table over the filled slots; a month text that
  // is no number gives no label, and the job goes on.
  struct Months {
    std::vector<const char*> months;
    V labels;
  } months[] = {{{"201903", "201904"}, {"H31･03", "H31･04"}},
                {{"202103"}, {"R3･03"}},
                {{"abcd03", "202004"}, {"R2･04"}}};
  for (const Months& c : months) {
    SCOPED_TRACE(c.months[0]);
    SheetData d = test::TypicalReferralSheet();
    d.All = grid::GridTable(5, 1);
    for (const char* m : c.months) d.All.AppendRow({"", m, "1", "", ""});
    const RecordingWriter w = Tally(d);
    EXPECT_EQ(w.FieldTexts("months", 3), c.labels);
  }

  // The header's own office name, cut to 62 full-width bytes from 63 bytes.
  SheetData d = test::TypicalReferralSheet();
  d.OwnOfficeName = Bytes(70);
  const RecordingWriter w = Tally(d);
  EXPECT_EQ(w.FieldTexts("officeName", 1), V{Bytes(62)});
  EXPECT_EQ(w.FieldRecord("officeName", 1)->size, 8);
}

TEST(HyogoTally, AnOfficeWithManyCorporationsAndLongTexts) {
  // Built as the print dialog builds it: 訪問介護's top corporation has 21
  // offices, so its service takes design C with a continuation page (five
  // pages for the four best corporations); 通所介護's has 10 (four pages),
  // 福祉用具貸与 one corporation of one office (one page).
  const SheetData d = test::ManyOfficesSheet();
  const RecordingWriter w = Tally(d);
  ASSERT_EQ(w.PageCount(), 5 + 4 + 1);
  EXPECT_EQ(w.FieldTexts("officeNumber", 1).size(), 19u);
  EXPECT_EQ(w.FieldTexts("officeNumber", 2).size(), 2u);
  EXPECT_EQ(w.FieldTexts("corpTotal", 1), V{});
  EXPECT_EQ(w.FieldTexts("corpTotal", 2).back(), "252");  // 42 persons, six months
  EXPECT_EQ(w.FieldTexts("serviceTotal", 5).back(), "720");
  EXPECT_EQ(w.FieldTexts("serviceTotal", 4), V{});
  EXPECT_EQ(w.FieldTexts("service", 9), V{"通所介護 "});
  EXPECT_EQ(w.TextsAt(1100, 850, 10), V{"法 人 計"});  // design A for one office

  // The judgement form lists five of the 21 offices, all of the top one.
  const RecordingWriter j = Judgement(d);
  for (int r = 1; r <= 5; ++r)
    EXPECT_EQ(j.FieldTexts("officeNumber" + std::to_string(r) + ".1")[0].substr(0, 8), "13110001") << r;

  // Every long own text at its last step: two lines of the office's name on
  // the form, its first 62 full-width bytes in the tally's header.
  const SheetData stress = test::StressSheet();
  const RecordingWriter s = Judgement(stress);
  EXPECT_EQ(s.FieldTexts("officeName").size(), 2u);
  EXPECT_EQ(s.FieldTexts("allPlans"), V{"５，０４０"});
  EXPECT_EQ(s.FieldTexts("period"), V{"令和08年09月01日～令和09年02月28日"});
  const RecordingWriter t = Tally(stress);
  EXPECT_EQ(t.FieldTexts("officeName", 1)[0].size(), 62u);
  EXPECT_EQ(t.FieldTexts("months", 1), (V{"R8･09", "R8･10", "R8･11", "R8･12", "R9･01", "R9･02"}));

  // A service without referrals still has its page: the header, no
  // corporation, and 全体数 of zeros.
  SheetData none = test::TypicalReferralSheet();
  none.TJH[2] = grid::GridTable(sheet::kMrCompanyTotal + 1, 1);
  none.TJM[2] = none.TJH[2];
  const RecordingWriter e = Tally(none);
  ASSERT_EQ(e.PageCount(), 3);
  EXPECT_EQ(e.FieldTexts("service", 3), V{"福祉用具貸与 "});
  EXPECT_EQ(e.FieldTexts("officeNumber", 3), V{});
  EXPECT_EQ(e.FieldTexts("serviceTotal", 3), V(7, "  0"));
}

TEST(HyogoJudgement, GoldenScript) {
  test::ExpectGolden("28-1_typical", Judgement(test::TypicalReferralSheet()).ScriptText());
}

TEST(HyogoTally, GoldenScript) {
  test::ExpectGolden("28-2_typical", Tally(test::TypicalReferralSheet()).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
