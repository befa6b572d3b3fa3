// The per-service judgement forms of Kagawa (37-2), Kumamoto (43-1) and
// Shiga (25-2), with Shiga's report 25-1: shares and averages in each form's
// format, upright corporation names, the 90 % blocks and strips with the top
// corporation's offices by its number, continuation pages past seventeen
// corporations and Kumamoto's running total, asked for by field name; one
// reviewed script each.
#include <gtest/gtest.h>

#include <array>
#include <functional>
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

// The typical office with the ranking its print dialog builds.
SheetData Ranked() { return test::NameRankedSheet("社会福祉法人ながいながいなまえのケアサービスセンター"); }
using Writer = std::function<void(const SheetData&, sheet::PrintWriter&)>;

RecordingWriter Print(const Writer& form, const SheetData& d) {
  RecordingWriter w;
  form(d, w);
  return w;
}

TEST(JudgeForms, TypicalScripts) {
  test::ExpectGolden("37-2_typical", Print(&PrintJudgeForm37, Ranked()).ScriptText());
  test::ExpectGolden("43-1_typical", Print(&PrintJudgeForm43, Ranked()).ScriptText());
  test::ExpectGolden("25-1_typical", Print(&PrintCheckSheet25, Ranked()).ScriptText());
  test::ExpectGolden("25-2_typical", Print(&PrintJudgeForm25, Ranked()).ScriptText());
  test::ExpectGolden("32-1_typical", Print(&PrintCheckSheet32, Ranked()).ScriptText());
  test::ExpectGolden("32-2_typical", Print(&PrintJudgeForm32, Ranked()).ScriptText());
  test::ExpectGolden("42-1_typical", Print(&PrintCheckSheet42, Ranked()).ScriptText());
  test::ExpectGolden("42-2_typical", Print(&PrintJudgeForm42, Ranked()).ScriptText());
}


// 訪問介護 with one month of `plans` plans, `top` of them with its top
// corporation, and one corporation of total `b`.
SheetData OneService(int plans, int top, int b) {
  SheetData d = Ranked();
  d.M[0] = grid::GridTable(5, 1);
  d.M[0].AppendRow({"1", "202603", std::to_string(plans), "", ""});
  d.S[0] = grid::GridTable(5, 1);
  d.S[0].AppendRow({"1", "202603", "", "", std::to_string(top)});
  d.TJN[0] = test::Ranking();
  AddCorporation(d.TJN[0], "株式会社あおぞら介護", {b, 0, 0, 0, 0, 0});
  return d;
}

// The judgement forms, the share's rounding of each and how far its table
// lies below those at the top of the page.
enum class Share { HalfUp, Cut, Raised };
struct Form {
  const char* name;
  Writer write;
  Share share;
  int dy;
};
const Form kForms[] = {
    {"37-2", &PrintJudgeForm37, Share::HalfUp, 0}, {"43-1", &PrintJudgeForm43, Share::HalfUp, 0},
    {"25-2", &PrintJudgeForm25, Share::Cut, 0},    {"32-2", &PrintJudgeForm32, Share::HalfUp, 300},
    {"42-2", &PrintJudgeForm42, Share::Raised, 300},
};

TEST(JudgeForms, SharesAndAveragesInEachFormsFormat) {
  struct Case {
    int b, a;
    const char* halfUp;
    const char* cut;
    const char* raised;  // Nagasaki, as its note and its first page have it
  };
  const Case cases[] = {
      {1, 8, " 12.5", " 12.5", " 12.5"},
      {23, 80, " 28.8", " 28.7", " 28.8"},
      {2, 3, " 66.7", " 66.6", " 66.7"},
      {1, 3, " 33.3", " 33.3", " 33.4"},
      {1, 9, " 11.1", " 11.1", " 11.2"},
      {3, 3, "100.0", "100.0", "100.0"},
      {0, 0, "", "", ""},  // no plans: no share
  };
  for (const Form& f : kForms)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(f.name) + " " + std::to_string(c.b) + "/" + std::to_string(c.a));
      const RecordingWriter w = Print(f.write, OneService(c.a, 0, c.b));
      const char* expected = f.share == Share::Cut ? c.cut : f.share == Share::Raised ? c.raised : c.halfUp;
      EXPECT_EQ(w.FieldTexts("share.1.1"), V{expected});
      EXPECT_EQ(w.FieldTexts("planTotal.1"), V{sheet::CountText(c.a)});
    }
  // Averages over six months whatever the months with data: 61 / 6, 7 / 6.
  for (const Form& f : kForms) {
    SheetData d = OneService(61, 0, 0);
    d.All = d.M[0];
    d.M[1] = OneService(7, 0, 0).M[0];
    const RecordingWriter w = Print(f.write, d);
    EXPECT_EQ(w.FieldTexts("average.1"), V{" 10.2"}) << f.name;
    EXPECT_EQ(w.FieldTexts("allAverage.1"), V{" 10.2"}) << f.name;
    EXPECT_EQ(w.FieldTexts("average.2"), V{"  1.2"}) << f.name;
    EXPECT_EQ(w.FieldTexts("plans.1"), (V{" 61", "  0", "  0", "  0", "  0", "  0"})) << f.name;
    EXPECT_EQ(w.FieldRecord("average.1")->y1, 1160 + f.dy) << f.name;
  }
}

TEST(JudgeForms, TheNinetyPercentBlocksAreStrict) {
  struct Case {
    int top, plans;
    bool over;
  };
  for (const Case& c : {Case{9, 10, false}, Case{10, 11, true}, Case{0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.plans));
    const SheetData d = OneService(c.plans, c.top, c.top);
    const RecordingWriter kagawa = Print(&PrintJudgeForm37, d);
    const RecordingWriter kumamoto = Print(&PrintJudgeForm43, d);
    EXPECT_EQ(kagawa.FieldTexts("overShare.1"), c.over ? V{" 90.9％"} : V{});
    EXPECT_EQ(kagawa.FieldTexts("topName.1"), c.over ? V{"株式会社あおぞら介護"} : V{});
    EXPECT_EQ(kagawa.FieldTexts("office1.1"), c.over ? V{"あおぞらヘルパー芝"} : V{});
    EXPECT_EQ(kagawa.FieldTexts("office2.1"), c.over ? V{"あおぞらヘルパー三田"} : V{});
    EXPECT_EQ(kumamoto.FieldTexts("topName.1"), c.over ? V{"株式会社あおぞら介護"} : V{});
    EXPECT_EQ(kumamoto.FieldTexts("topRep.1"), c.over ? V{"青空 一郎"} : V{});
    EXPECT_EQ(kagawa.PageCount(), 3);
  }
}

// The texts of an upright name, its empty places dropped, and the x of its
// columns of writing.
std::string UprightName(const RecordingWriter& w, const std::string& field, int page = 0) {
  std::string s;
  for (const std::string& t : w.FieldTexts(field, page)) s += t;
  return s;
}

TEST(JudgeForms, CorporationNamesStandUprightInTheirColumns) {
  SheetData d = Ranked();
  d.TJN[0].SetCells(sheet::kMrCompanyName, 1, "有限会社ｹｱ-ﾈｯﾄ");
  d.TJN[0].SetCells(sheet::kMrCompanyName, 2, "");
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.name);
    const RecordingWriter w = Print(f.write, d);
    EXPECT_EQ(UprightName(w, "name.1.1"), "㈲ケア｜ネット");
    EXPECT_EQ(w.FieldTexts("name.1.1").size(), 10u);  // every place of its one column
    EXPECT_EQ(w.FieldRecord("name.1.1")->x1, 1080);
    EXPECT_EQ(w.FieldRecord("name.1.1")->y1, 400 + f.dy);
    // No name, no name records; its counts still print.
    EXPECT_TRUE(w.FieldTexts("name.1.2").empty());
    EXPECT_EQ(w.FieldTexts("counts.1.2"), (V{"  5", "  5", "  5", "  5", "  5", "  5", " 30"}));
    // Three columns of writing in the fourth corporation's column.
    EXPECT_EQ(w.FieldRecord("name.1.4")->x1, 1050 + 300 + 10);
    EXPECT_EQ(w.FieldTexts("name.1.4").size(), 30u);
  }
}

// `n` corporations in 訪問介護, corporation i with i referrals in its first month.
SheetData ManyCorporations(int n) {
  SheetData d = Ranked();
  d.TJN[0] = test::Ranking();
  for (int i = 1; i <= n; ++i) AddCorporation(d.TJN[0], "法人" + std::to_string(i), {i, 1, 0, 0, 0, 0});
  return d;
}

TEST(JudgeForms, CorporationsPastTheSeventeenthGoOnAFurtherPage) {
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.name);
    const RecordingWriter seventeen = Print(f.write, ManyCorporations(17));
    EXPECT_EQ(seventeen.PageCount(), 3);
    EXPECT_EQ(seventeen.FieldRecord("name.1.17")->x1, 1050 + 1600 + 30);
    const RecordingWriter eighteen = Print(f.write, ManyCorporations(18));
    ASSERT_EQ(eighteen.PageCount(), 4);
    // The same frame and header, the eighteenth in the first column.
    const PrintRecord* r = eighteen.FieldRecord("name.1.18");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->page, 2);
    EXPECT_EQ(r->x1, 1080);
    EXPECT_EQ(eighteen.FieldTexts("counts.1.18"), (V{" 18", "  1", "  0", "  0", "  0", "  0", " 19"}));
    EXPECT_EQ(eighteen.FieldTexts("service.1", 2), V{"訪問介護"});
    EXPECT_EQ(eighteen.FieldTexts("service.2", 3), V{"通所介護"});
    EXPECT_EQ(eighteen.Texts(2).front(), eighteen.Texts(1).front());  // the footer
  }
}

TEST(JudgeForms, KumamotosRunningTotalCountsEveryCorporationSoFar) {
  const RecordingWriter seventeen = Print(&PrintJudgeForm43, ManyCorporations(17));
  // 1 + 2 + ... + 17 = 153 in the first month, 17 in the second.
  EXPECT_EQ(seventeen.FieldTexts("cumulative.1"), (V{"  153", "   17", "    0", "    0", "    0", "    0", "  170"}));
  const RecordingWriter twenty = Print(&PrintJudgeForm43, ManyCorporations(20));
  EXPECT_EQ(twenty.FieldTexts("cumulative.1", 1).front(), "  153");
  EXPECT_EQ(twenty.FieldTexts("cumulative.1", 2), (V{"  210", "   20", "    0", "    0", "    0", "    0", "  230"}));
  // Counts past 999 grouped, wider than the column when they must be.
  SheetData big = ManyCorporations(1);
  big.TJN[0].SetCells(sheet::kMrMonth1, 1, "12345");
  big.TJN[0].SetCells(sheet::kMrTotal, 1, "12346");
  const RecordingWriter w = Print(&PrintJudgeForm43, big);
  EXPECT_EQ(w.FieldTexts("cumulative.1").front(), "12,345");
  EXPECT_EQ(w.FieldTexts("counts.1.1").front(), "12,345");
}

TEST(JudgeForms, OwnCorporationNameByLengthAndPage) {
  SheetData d = Ranked();
  d.OwnCorpName = std::string(36, 'a');
  RecordingWriter w = Print(&PrintJudgeForm37, d);
  EXPECT_EQ(w.FieldRecord("ownCorp.1")->y1, 190);  // the job's first page
  EXPECT_EQ(w.FieldRecord("ownCorp.2")->y1, 210);  // as the printed form has it
  d.OwnCorpName += "b";
  w = Print(&PrintJudgeForm43, d);
  // 37 bytes: full-width on two lines of 36 bytes, the rest dropped.
  EXPECT_EQ(w.FieldTexts("ownCorp.1"), (V{"ａａａａａａａａａａａａａａａａａａ", "ａａａａａａａａａａａａａａａａａａ"}));
  EXPECT_EQ(w.FieldRecord("ownCorp.2")->y1, 175);
  // Shiga: one, two or three lines, the last one taking the whole rest.
  struct Case {
    int bytes;
    std::vector<int> ys;
  };
  for (const Case& c : {Case{38, {290}}, Case{39, {280, 310}}, Case{77, {260, 290, 320}}}) {
    d.OwnCorpName = std::string(static_cast<std::size_t>(c.bytes), 'a');
    const RecordingWriter s = Print(&PrintJudgeForm25, d);
    std::vector<int> ys;
    std::string all;
    for (const PrintRecord& r : s.Records())
      if (r.field == "ownCorp.1") ys.push_back(r.y1), all += r.text;
    EXPECT_EQ(ys, c.ys) << c.bytes;
    EXPECT_EQ(all.size(), c.bytes == 38 ? 38u : 2u * c.bytes) << c.bytes;
  }
}

TEST(JudgeForms, StressAndServiceWithoutPlans) {
  // Long names, twenty corporations, a tie whose office comes first.
  SheetData d = test::StressSheet();
  for (auto& t : d.TJN) t = test::Ranking();
  for (int i = 1; i <= 20; ++i)
    AddCorporation(d.TJN[0], "株式会社とてもとてもながいながい名前の介護サービス事業所" + std::to_string(i), {i, 0, 0, 0, 0, 0});
  const RecordingWriter kagawa = Print(&PrintJudgeForm37, d);
  EXPECT_EQ(kagawa.PageCount(), 4);
  EXPECT_EQ(kagawa.FieldTexts("allPlans.1").front(), "1,234");
  EXPECT_EQ(kagawa.FieldTexts("planTotal.1", 1), V{"6,015"});
  EXPECT_EQ(kagawa.FieldTexts("name.1.20", 2).size(), 30u);  // cut after 30 characters
  // 100 %: the block on both pages of 訪問介護, the top corporation's own
  // offices, never the tied one's; a long office name cut to 40 bytes.
  EXPECT_EQ(kagawa.FieldTexts("overShare.1", 1), V{"100.0％"});
  EXPECT_EQ(kagawa.FieldTexts("office1.1", 2), V{"とてもとてもとてもとてもとてもとてもとて"});
  EXPECT_EQ(kagawa.FieldTexts("office2.1", 2), V{"あおぞらヘルパー三田"});
  EXPECT_FALSE(kagawa.HasText("同率ヘルパー"));
  const RecordingWriter shiga = Print(&PrintJudgeForm25, d);
  EXPECT_FALSE(shiga.HasText("同率ヘルパー"));
  EXPECT_EQ(shiga.FieldTexts("office2.1", 1), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(shiga.FieldTexts("topName.1", 1).front().size(), 42u);

  // 福祉用具貸与 without plans: empty shares, no block, every page printed.
  SheetData empty = Ranked();
  const SheetData blank = test::EmptyServiceSheet();
  empty.M[2] = blank.M[2];
  empty.S[2] = blank.S[2];
  empty.TH[2] = blank.TH[2];
  empty.TJ[2] = blank.TJ[2];
  empty.TJN[2] = test::Ranking();
  empty.TJN[2].SetRowCount(2);  // the one blank row the print dialog leaves
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.name);
    const RecordingWriter w = Print(f.write, empty);
    EXPECT_EQ(w.PageCount(), 3);
    EXPECT_EQ(w.FieldTexts("share.3.1"), V{""});
    EXPECT_EQ(w.FieldTexts("counts.3.1").back(), "  0");
    EXPECT_EQ(w.FieldTexts("average.3"), V{"  0.0"});
    EXPECT_TRUE(w.FieldTexts("name.3.1").empty());
    EXPECT_TRUE(w.FieldTexts("overShare.3").empty());
  }
  EXPECT_TRUE(Print(&PrintJudgeForm43, empty).FieldTexts("topName.3").empty());
  EXPECT_EQ(Print(&PrintJudgeForm25, empty).FieldTexts("office1.3"), V{""});
}

TEST(JudgeForms, ShigasStaticPageHoldsItsRecords) {
  RecordingWriter w;
  sheet::SheetData d;
  d.TJN = {};
  PrintJudgeForm25(d, w);
  // Without any data a page's records are its layout's and the texts the
  // fill always writes; count the layout's of the first page.
  int texts = 0, lines = 0, boxes = 0;
  for (const PrintRecord& r : w.RecordsOnPage(1)) {
    if (!r.field.empty()) continue;
    texts += r.kind == PrintRecord::Kind::Text;
    lines += r.kind == PrintRecord::Kind::Line;
    boxes += r.kind == PrintRecord::Kind::Box;
  }
  EXPECT_EQ(texts, 47);
  EXPECT_EQ(lines, 46);
  EXPECT_EQ(boxes, 8);
}

TEST(ShigaReport, OneVerdictForTheThreeServices) {
  struct Case {
    std::array<std::array<int, 2>, 3> shares;  // top and plans of each service
    bool over;
  };
  const Case cases[] = {
      {{{{9, 10}, {90, 100}, {0, 0}}}, false},      // exactly 90 %, no plans: never over
      {{{{9, 10}, {9004, 10000}, {1, 2}}}, true},   // prints 90.0％ but is over
      {{{{0, 0}, {0, 0}, {11, 12}}}, true},
  };
  for (const Case& c : cases) {
    SheetData d = Ranked();
    for (std::size_t s = 0; s < 3; ++s) {
      d.M[s] = grid::GridTable(5, 1);
      d.S[s] = grid::GridTable(5, 1);
      d.M[s].AppendRow({"1", "202603", std::to_string(c.shares[s][1]), "", ""});
      d.S[s].AppendRow({"1", "202603", "", "", std::to_string(c.shares[s][0])});
    }
    const RecordingWriter w = Print(&PrintCheckSheet25, d);
    std::vector<int> rings;
    for (const PrintRecord& r : w.Records())
      if (r.kind == PrintRecord::Kind::Circle && r.field == "choice") rings.push_back(r.x1);
    EXPECT_EQ(rings, std::vector<int>{c.over ? 770 : 580});
    if (c.shares[1][1] == 10000) {
      EXPECT_EQ(w.FieldTexts("ratio.2"), V{"  90.0％"});
    }
    if (c.shares[2][1] == 0) {
      EXPECT_EQ(w.FieldTexts("ratio.3"), V{""});
    }
  }
}

TEST(ShigaReport, CorporationNameOnOneOrTwoLines) {
  struct Case {
    int bytes;
    std::vector<int> ys, sizes;
    std::size_t printed;
  };
  const Case cases[] = {
      {34, {540}, {9}, 34},
      {35, {540}, {7}, 35},
      {46, {540}, {7}, 46},
      {47, {530, 560}, {7, 7}, 92},  // full-width: 46 and 46 bytes
      {60, {530, 560}, {7, 7}, 92},  // bytes past 92 dropped
  };
  for (const Case& c : cases) {
    SheetData d = Ranked();
    d.OwnCorpName = std::string(static_cast<std::size_t>(c.bytes), 'a');
    const RecordingWriter w = Print(&PrintCheckSheet25, d);
    std::vector<int> ys, sizes;
    std::size_t printed = 0;
    for (const PrintRecord& r : w.Records())
      if (r.field == "ownCorp") ys.push_back(r.y1), sizes.push_back(r.size), printed += r.text.size();
    EXPECT_EQ(ys, c.ys) << c.bytes;
    EXPECT_EQ(sizes, c.sizes) << c.bytes;
    EXPECT_EQ(printed, c.printed) << c.bytes;
  }
  // The offices of the top corporation by its number, counts grouped.
  const RecordingWriter stress = Print(&PrintCheckSheet25, test::StressSheet());
  EXPECT_FALSE(stress.HasText("同率ヘルパー"));
  EXPECT_EQ(stress.FieldTexts("plans.1"), V{"6,015件"});
  EXPECT_EQ(stress.FieldTexts("period"), V{"（ 判定期間：令和8年度 後期 ）"});
  EXPECT_EQ(stress.FieldRecord("period")->style, "U");
}

TEST(JudgeForms, NagasakisOwnCorporationStandsLowerAfterTheFirstPage) {
  SheetData d = Ranked();
  d.OwnCorpName = std::string(36, 'a');
  const RecordingWriter nagasaki = Print(&PrintJudgeForm42, d);
  EXPECT_EQ(nagasaki.FieldRecord("ownCorp.1")->y1, 490);
  EXPECT_EQ(nagasaki.FieldRecord("ownCorp.3")->y1, 510);
  const RecordingWriter shimane = Print(&PrintJudgeForm32, d);
  EXPECT_EQ(shimane.FieldRecord("ownCorp.3")->y1, 490);
  d.OwnCorpName += "a";
  for (const RecordingWriter& w : {Print(&PrintJudgeForm42, d), Print(&PrintJudgeForm32, d)}) {
    std::vector<int> ys;
    for (const PrintRecord& r : w.Records())
      if (r.field == "ownCorp.2") ys.push_back(r.y1);
    EXPECT_EQ(ys, (std::vector<int>{475, 510}));
  }
}

// One service's plans and its top corporation's, in one month.
SheetData Shares(int top, int plans) {
  SheetData d = Ranked();
  d.M[0] = grid::GridTable(5, 1);
  d.M[0].AppendRow({"1", "202603", std::to_string(plans), "", ""});
  d.S[0] = grid::GridTable(5, 1);
  d.S[0].AppendRow({"1", "202603", "", "", std::to_string(top)});
  return d;
}

TEST(FirstPages, SharesOfShimaneAndNagasaki) {
  struct Case {
    const Writer write;
    int top, plans;
    const char* share;
  };
  const Case cases[] = {
      {&PrintCheckSheet42, 3, 7, "   42.9"},  {&PrintCheckSheet42, 1, 3, "   33.4"},
      {&PrintCheckSheet42, 29, 100, "   29.0"}, {&PrintCheckSheet42, 0, 0, ""},
      {&PrintCheckSheet32, 1, 16, " 6.3"},      {&PrintCheckSheet32, 3, 3, "100.0"},
      {&PrintCheckSheet32, 0, 5, " 0.0"},       {&PrintCheckSheet32, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const RecordingWriter w = Print(c.write, Shares(c.top, c.plans));
    EXPECT_EQ(w.FieldTexts("ratio.1"), V{c.share}) << c.top << "/" << c.plans;
  }
  // Counts past 999 grouped: Shimane's at width 4, Nagasaki's sums at 5.
  const RecordingWriter shimane = Print(&PrintCheckSheet32, Shares(1234, 12345));
  EXPECT_EQ(shimane.FieldTexts("plans.1"), V{"12,345"});
  EXPECT_EQ(shimane.FieldTexts("top.1"), V{"1,234"});
  const RecordingWriter nagasaki = Print(&PrintCheckSheet42, Shares(1234, 12345));
  EXPECT_EQ(nagasaki.FieldTexts("plans.1").back(), "12,345");
  EXPECT_EQ(nagasaki.FieldTexts("top.1"), (V{"1,234", "  0", "  0", "  0", "  0", "  0", "1,234"}));
}

TEST(FirstPages, ShimanesCorporationTextsWrapOnCentredLines) {
  struct Case {
    int bytes;  // after the text is made full-width
    std::vector<int> ys;
    std::size_t printed;
  };
  const Case cases[] = {
      {26, {1860}, 26},
      {27, {1845, 1875}, 27},
      {52, {1845, 1875}, 52},
      {53, {1830, 1860, 1890}, 53},
      {201, {1830, 1860, 1890}, 78},  // what fits, not nothing
  };
  for (const Case& c : cases) {
    SheetData d = Ranked();
    // Half-width letters double when made full-width; a lone voiced mark
    // stays one byte and makes the count odd.
    std::string name(static_cast<std::size_t>(c.bytes / 2), 'a');
    if (c.bytes % 2) name += "ﾞ";
    d.TH[0].SetCells(sheet::kThName, 1, name);
    const RecordingWriter w = Print(&PrintCheckSheet32, d);
    std::vector<int> ys;
    std::size_t printed = 0;
    for (const PrintRecord& r : w.Records())
      if (r.field == "topName.1") {
        ys.push_back(r.y1);
        printed += r.text.size();
        EXPECT_EQ(r.x1, 600);
      }
    EXPECT_EQ(ys, c.ys) << c.bytes;
    EXPECT_EQ(printed, c.printed) << c.bytes;
  }
  // No name, no line.
  SheetData d = Ranked();
  d.TH[1].SetCells(sheet::kThName, 1, "");
  EXPECT_TRUE(Print(&PrintCheckSheet32, d).FieldTexts("topName.2").empty());
}

TEST(FirstPages, OfficesOfTheTopCorporationByItsNumber) {
  // A tie whose office comes first: only the top corporation's own.
  const RecordingWriter shimane = Print(&PrintCheckSheet32, test::StressSheet());
  EXPECT_FALSE(shimane.HasText("同率ヘルパー"));
  EXPECT_EQ(shimane.FieldTexts("office1.1").front().substr(0, 12), "とてもとても");
  const RecordingWriter nagasaki = Print(&PrintCheckSheet42, test::StressSheet());
  EXPECT_FALSE(nagasaki.HasText("同率ヘルパー"));
  EXPECT_EQ(nagasaki.FieldTexts("office1.1"), V{"とてもとてもとてもとてもとてもとてもとて"});  // cut to 40
  EXPECT_EQ(nagasaki.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
  EXPECT_EQ(nagasaki.FieldTexts("office2.3"), V{});  // one office only
  EXPECT_EQ(nagasaki.FieldTexts("months"), (V{"９月", "10月", "11月", "12月", "１月", "２月"}));

  // A service without plans: an empty share and no corporation; the page
  // is whole.
  const SheetData empty = test::EmptyServiceSheet();
  for (const Writer& write : {Writer(&PrintCheckSheet32), Writer(&PrintCheckSheet42)}) {
    const RecordingWriter w = Print(write, empty);
    EXPECT_EQ(w.FieldTexts("ratio.3"), V{""});
    EXPECT_EQ(w.PageCount(), 1);
  }
  EXPECT_TRUE(Print(&PrintCheckSheet32, empty).FieldTexts("topName.3").empty());
  EXPECT_EQ(Print(&PrintCheckSheet42, empty).FieldTexts("office1.3"), V{""});
}

}  // namespace
}  // namespace morivo::layouts
