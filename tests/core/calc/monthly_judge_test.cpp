// The monthly judgement form: its static page, the prefecture texts, the
// page plan of a block, the blocks of a job, what a page prints, and one
// reviewed script.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "calc_fixtures.h"
#include "core/layouts/families/monthly_judge_form.h"
#include "core/layouts/form_table.h"
#include "core/sheet/prefecture_table.h"
#include "core/sheet/recording_writer.h"
#include "core/text/zenkaku.h"
#include "support/temp_folder.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using test::ServicePlan;
using K = PrintRecord::Kind;
using V = std::vector<std::string>;

// Each client every month to corporation (p + m) mod corps, so a month
// of at least as many clients as corporations names every corporation.
ServicePlan Cycle(int clients, int corps) {
  // Each list holds one corporation index, counted from 0: with 14 corporations, client 35 in
  // month 0 goes to 35 % 14 = 7. corps is captured by value because the function outlives this
  // call, and it must not be 0, as the remainder is taken by it.
  return {clients, corps, [corps](int p, int m) { return std::vector<int>{(p + m) % corps}; }};
}

// The calculation sheet's snapshot under a prefecture of the form, with an
// own office and a name for every corporation.
SheetData FormData(const std::array<ServicePlan, 3>& plans, const char* code = "15") {
  SheetData d = test::CalcSheetData(plans);
  d.PrefCode = code;
  d.OwnOfficeNo = "1570000123";
  // The names number from 1 while the keys count from 0, so CorpNo(0) is 法人1. Sixty names cover
  // more than the plans passed in here use (14 corporations at most), so a test that wants a
  // corporation without a name has to erase it, as CorporationHeadings does.
  for (int c = 0; c < 60; ++c) d.CorporationNames[test::CorpNo(c)] = "法人" + std::to_string(c + 1);
  return d;
}

RecordingWriter Print(const SheetData& d) {
  RecordingWriter w;
  PrintMonthlyJudgeForm(d, w);
  return w;
}

std::string First(const V& texts) { return texts.empty() ? std::string("<none>") : texts.front(); }
// "   1/   2": the page's number and the block's page count.
std::string PageLabel(const RecordingWriter& w, int page) {
  return First(w.FieldTexts("pageNumber", page)) + "/" + First(w.FieldTexts("pageCount", page));
}

// A page end separates pages and neither opens nor closes the job: three pages hold two ends. The
// max keeps a job of no pages at 0 instead of -1.
void ExpectPageEndsOnlyBetweenPages(const RecordingWriter& w) {
  int ends = 0;
  for (const PrintRecord& r : w.Records()) ends += r.kind == K::PageEnd;
  EXPECT_EQ(ends, std::max(0, w.PageCount() - 1));
  if (w.Records().empty()) return;
  EXPECT_NE(w.Records().front().kind, K::PageEnd);
  EXPECT_NE(w.Records().back().kind, K::PageEnd);
}

// Draws the static page alone under four codes and colours. Of these codes only 32 takes the title
// ending in １; "3 2", with a blank inside, gets the common one. The counts of texts, lines and
// boxes do not change with the code.
TEST(MonthlyJudgeLayout, RecordsTitleAndLineColour) {
  const struct {
    const char* code;
    const char* colour;
    const char* title;
  } cases[] = {
      {"32", "B+", "居宅介護支援における特定事業所集中減算に係る判定状況書１"},
      {"15", "N", "居宅介護支援における特定事業所集中減算に係る判定様式"},
      {"00", "R+", "居宅介護支援における特定事業所集中減算に係る判定様式"},
      {"3 2", "B", "居宅介護支援における特定事業所集中減算に係る判定様式"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    RecordingWriter w;
    sheet::SheetPage page(w, "G", "P", c.colour);
    DrawMonthlyJudgeLayout(page, c.code);
    EXPECT_EQ(w.Count(K::Text), 27);
    EXPECT_EQ(w.Count(K::Line), 58);
    EXPECT_EQ(w.Count(K::Box), 4);
    EXPECT_EQ(w.Count(K::PageEnd), 0);
    EXPECT_EQ(w.TextsAt(200, 150), V{c.title});
    const int colour = sheet::ColorIndex(c.colour);
    int white = 0;
    for (const PrintRecord& r : w.Records()) {
      if (r.kind == K::Text) {
        EXPECT_EQ(r.colour, 0) << r.text;
        EXPECT_EQ(r.background, "0");
        continue;
      }
      EXPECT_EQ(r.colour, colour);
      EXPECT_EQ(r.penStyle, 0);
      if (r.kind == K::Box) {
        // The three header boxes white, the table's frame unpainted.
        const bool isWhite = r.fillColour == 14 && r.fillStyle == 0;
        // Adding the bool counts the white boxes. A box that is not white has to match the frame's
        // pair of fill colour and style, so three white boxes and one frame are the sole mix that
        // passes.
        white += isWhite;
        if (!isWhite) {
          EXPECT_EQ((std::array{r.fillColour, r.fillStyle}), (std::array{colour, 1}));
        }
      }
    }
    EXPECT_EQ(white, 3);
  }
  // The rows of the table: 34 thin rules between the 35 client rows.
  RecordingWriter w;
  sheet::SheetPage page(w, "G", "P", "B+");
  DrawMonthlyJudgeLayout(page, "15");
  std::vector<int> thin;
  // Keeps the horizontal lines inside the table; the strict bound leaves out the lower edge at
  // 2655. Rows are 55 high, so the 34 rules run from 785 to 785 + 33 * 55 = 2600.
  for (const PrintRecord& r : w.Records())
    if (r.kind == K::Line && r.y1 == r.y2 && r.y1 > 729 && r.y1 < 2655) thin.push_back(r.y1);
  ASSERT_EQ(thin.size(), 34u);
  EXPECT_EQ(thin.front(), 785);
  EXPECT_EQ(thin.back(), 2600);
}

// Both tables are reduced to sets of codes and compared whole, so a row of texts without a dialog
// fails just as a dialog without texts does.
TEST(MonthlyJudgePrefTexts, OnlyForTheCodesWhoseDialogOffersTheForm) {
  std::set<int> dialog, texts;
  for (const sheet::PrefectureRow& p : sheet::BuiltInPrefectures())
    if (p.monthlyFormDialog) dialog.insert(p.code);
  for (const MonthlyJudgePrefTexts& t : MonthlyJudgePrefTextTable()) texts.insert(t.code);
  EXPECT_EQ(texts, dialog);
  // The codes are spelled out as well, since the two tables could otherwise change together and
  // still agree.
  EXPECT_EQ(texts, (std::set<int>{15, 16, 21, 25, 32, 37, 42, 43}));
}

TEST(MonthlyJudgePrefTexts, RecordsPerCode) {
  struct Case {
    const char* code;
    const char* identifier;  // nullptr: nothing at all
    std::array<int, 3> box;  // right edge, 0 without one
    const char* title;
    std::array<int, 2> titleAt;
    std::vector<int> noteYs;
  } cases[] = {
      {"15", "Morivo Care  15-0 新潟  ", {0}, "別紙 ２", {240, 210}, {2800, 2840}},
      {"16", "Morivo Care  16-0 富山  ", {0}, nullptr, {}, {2800, 2840}},
      {"21", "Morivo Care  21-0 岐阜  ", {0}, nullptr, {}, {2780, 2815, 2850, 2885}},
      {"25", "Morivo Care  25-0 滋賀  ", {430}, "作業様式", {240, 210}, {2780, 2815, 2850, 2885}},
      {"32", "Morivo Care  32-0 島根  ", {0}, "様式 １", {200, 100}, {2780, 2815, 2850, 2885}},
      {"37", "Morivo Care  37-1 香川  ", {360}, "様式 １", {240, 210}, {2780, 2815, 2850, 2885}},
      {"42", "Morivo Care  42-3 長崎 ", {0}, "様式 ３", {240, 210}, {2780, 2815, 2850, 2885}},
      {"43", "Morivo Care  43-2 熊本 ", {360}, "様式 ２", {240, 210}, {2780, 2815, 2850, 2885}},
      {"00", nullptr, {}, nullptr, {}, {}},
      {"13", nullptr, {}, nullptr, {}, {}},
      {"17", nullptr, {}, nullptr, {}, {}},
      {"36", nullptr, {}, nullptr, {}, {}},
      {"47", nullptr, {}, nullptr, {}, {}},
      {"x5", nullptr, {}, nullptr, {}, {}},  // no number: 13
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    RecordingWriter w;
    sheet::SheetPage page(w, "G", "P", "N");
    DrawMonthlyJudgePrefTexts(page, c.code);
    if (!c.identifier) {
      EXPECT_TRUE(w.Records().empty());
      continue;
    }
    const std::vector<PrintRecord>& r = w.Records();
    // Each condition counts as 0 or 1. Code 25 has a box, a title and four notes: 1 + 1 + 1 + 4 =
    // 7 records. Code 16 has neither box nor title: 1 + 0 + 0 + 2 = 3.
    const std::size_t expected = 1 + (c.box[0] > 0) + (c.title != nullptr) + c.noteYs.size();
    // Has to stop the test on a mismatch, because the index below walks the records without
    // checking for their end.
    ASSERT_EQ(r.size(), expected);
    for (const PrintRecord& t : r)
      if (t.kind == K::Text) {
        EXPECT_EQ((std::array{t.font, t.style, t.background}), (std::array<std::string, 3>{"P", "", "0"}));
        EXPECT_EQ(t.size, 8);
      }
    // Identifier, box, title, notes: in that order.
    EXPECT_EQ((std::array{r[0].x1, r[0].y1}), (std::array{1600, 2880}));
    EXPECT_EQ(r[0].text, c.identifier);
    std::size_t i = 1;
    if (c.box[0] > 0) {
      EXPECT_EQ(r[i].kind, K::Box);
      EXPECT_EQ((std::array{r[i].x1, r[i].y1, r[i].x2, r[i].y2}), (std::array{200, 200, c.box[0], 240}));
      EXPECT_EQ((std::array{r[i].fillColour, r[i].fillStyle}), (std::array{14, 0}));
      ++i;
    }
    if (c.title) {
      EXPECT_EQ(r[i].text, c.title);
      EXPECT_EQ((std::array{r[i].x1, r[i].y1}), c.titleAt);
      ++i;
    }
    for (int y : c.noteYs) {
      EXPECT_EQ((std::array{r[i].x1, r[i].y1}), (std::array{210, y}));
      ++i;
    }
  }
  // On every page of a job, right after the layout and before the contents.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // 36 clients overrun the 35 rows by one, so each of the two ticked months takes two pages: 2 *
    // 2 = 4. Two corporations fit on one corporation page.
    SheetData d = FormData({Cycle(36, 2), {}, {}}, c.code);
    d.PrintMonths = {true, false, true, false, false, false};
    const RecordingWriter job = Print(d);
    ASSERT_EQ(job.PageCount(), 4);
    RecordingWriter alone;
    sheet::SheetPage page(alone, d);
    DrawMonthlyJudgeLayout(page, c.code);
    DrawMonthlyJudgePrefTexts(page, c.code);
    const std::vector<PrintRecord>& head = alone.Records();
    for (int p = 1; p <= 4; ++p) {
      const std::vector<PrintRecord> records = job.RecordsOnPage(p);
      ASSERT_GT(records.size(), head.size());
      for (std::size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ((std::array{records[i].text, std::to_string(records[i].x1), std::to_string(records[i].y1)}),
                  (std::array{head[i].text, std::to_string(head[i].x1), std::to_string(head[i].y1)}))
            << p << " " << i;
      EXPECT_EQ(records[head.size()].field, "service") << p;
    }
  }
  // The identifiers keep their trailing blanks.
  EXPECT_EQ(std::string(MonthlyJudgePrefTextsOf("15")->identifier).size(), 24u);
  // One byte shorter than the identifier above because it ends in one blank, not two.
  EXPECT_EQ(std::string(MonthlyJudgePrefTextsOf("42")->identifier).size(), 23u);
}

// A block is cut into 13 corporations by 35 clients. The client pages of the first corporations
// all come before those of the next: 40 clients and 20 corporations make 2 * 2 = 4 pages, and
// totals is set on pages 2 and 4, the last client page of each group. Page numbers count from 1,
// the first corporation and first client from 0.
TEST(MonthlyJudgePages, PlanOfABlock) {
  using P = MonthlyJudgePage;
  const struct {
    // Either count at 0 gives an empty plan, not one blank page.
    int clients, corps;
    std::vector<P> pages;
  } cases[] = {
      {35, 13, {P{1, 1, 0, 13, 0, 35, true}}},
      {36, 13, {P{1, 2, 0, 13, 0, 35, false}, P{2, 2, 0, 13, 35, 1, true}}},
      {35, 14, {P{1, 2, 0, 13, 0, 35, true}, P{2, 2, 13, 1, 0, 35, true}}},
      {40, 20,
       {P{1, 4, 0, 13, 0, 35, false}, P{2, 4, 0, 13, 35, 5, true}, P{3, 4, 13, 7, 0, 35, false},
        P{4, 4, 13, 7, 35, 5, true}}},
      {1, 1, {P{1, 1, 0, 1, 0, 1, true}}},
      {0, 5, {}},
      {5, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clients) + " x " + std::to_string(c.corps));
    const std::vector<P> pages = MonthlyJudgePages(c.clients, c.corps);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      const P& a = pages[i];
      const P& e = c.pages[i];
      EXPECT_EQ((std::array{a.number, a.count, a.firstCorp, a.corps, a.firstClient, a.clients, int{a.totals}}),
                (std::array{e.number, e.count, e.firstCorp, e.corps, e.firstClient, e.clients, int{e.totals}}))
          << i;
    }
  }
}

// Which blocks a job prints, in which order, and their page labels.
TEST(MonthlyJudgeForm, BlocksOfTheTickedMonths) {
  // Client 0 of day care is referred in months 1-3 only: month 5 has none.
  const ServicePlan earlyDayCare{3, 2, [](int p, int m) {
                                   // m counts from 0, so the ticked sixth month is m = 5. Client 0
                                   // has nothing there, but clients 1 and 2 still go to
                                   // corporations 0 and 1, so day care keeps its page for that
                                   // month.
                                   return p == 0 && m > 2 ? std::vector<int>{} : std::vector<int>{(p + m) % 2};
                                 }};
  const ServicePlan onlyMonth1{2, 2, [](int p, int m) { return m == 0 ? std::vector<int>{p} : std::vector<int>{}; }};
  struct Page {
    const char* service;
    const char* month;
    // Number and count run within one block and start again with the next, so the first case, with
    // six blocks of one page, shows 1/1 six times.
    const char* label;
  };
  const struct {
    const char* name;
    std::array<ServicePlan, 3> plans;
    std::array<bool, 6> months;
    std::vector<Page> pages;
  } cases[] = {
      {"months 2 and 5, all services",
       {Cycle(3, 2), Cycle(2, 2), Cycle(1, 1)},
       {false, true, false, false, true, false},
       {{"訪問介護", "令和08年04月", "   1/   1"},
        {"訪問介護", "令和08年07月", "   1/   1"},
        {"通所介護", "令和08年04月", "   1/   1"},
        {"通所介護", "令和08年07月", "   1/   1"},
        {"福祉用具貸与", "令和08年04月", "   1/   1"},
        {"福祉用具貸与", "令和08年07月", "   1/   1"}}},
      {"a ticked month without day care: no page for it",
       {Cycle(36, 2), earlyDayCare, ServicePlan{}},
       {false, false, false, false, false, true},
       {{"訪問介護", "令和08年08月", "   1/   2"},
        {"訪問介護", "令和08年08月", "   2/   2"},
        {"通所介護", "令和08年08月", "   1/   1"}}},
      {"the last service has nothing in the ticked month",
       {Cycle(2, 2), ServicePlan{}, onlyMonth1},
       {false, true, false, false, false, false},
       {{"訪問介護", "令和08年04月", "   1/   1"}}},
      {"a month with clients but not ticked", {Cycle(2, 2), {}, {}}, {true, false, false, false, false, false},
       {{"訪問介護", "令和08年03月", "   1/   1"}}},
      {"nothing ticked", {Cycle(2, 2), {}, {}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SheetData d = FormData(c.plans);
    d.PrintMonths = c.months;
    const RecordingWriter w = Print(d);
    // Called before the empty case leaves the loop, so a job with nothing ticked is checked for
    // stray page ends too.
    ExpectPageEndsOnlyBetweenPages(w);
    if (c.pages.empty()) {
      EXPECT_TRUE(w.Records().empty());
      continue;
    }
    ASSERT_EQ(w.PageCount(), static_cast<int>(c.pages.size()));
    for (int p = 1; p <= w.PageCount(); ++p) {
      SCOPED_TRACE(p);
      const Page& e = c.pages[static_cast<std::size_t>(p - 1)];
      EXPECT_EQ(w.FieldTexts("service", p), V{e.service});
      EXPECT_EQ(w.FieldTexts("month", p), V{e.month});
      EXPECT_EQ(PageLabel(w, p), e.label);
      EXPECT_EQ(w.TextsAt(1600, 2880, p), V{"Morivo Care  15-0 新潟  "});
      // Code 15 brings no box of its own, so four boxes mean the layout was drawn once; drawn
      // twice it would give eight.
      EXPECT_EQ(w.Count(K::Box, p), 4);  // the layout once a page
    }
  }
}

// 36 clients and 14 corporations in one month: four pages, clients
// numbered from 1 on each corporation page, the totals on the last client
// page of each.
TEST(MonthlyJudgeForm, ClientsAndCorporationsOverPages) {
  SheetData d = FormData({Cycle(36, 14), {}, {}});
  d.PrintMonths = {true, false, false, false, false, false};
  const RecordingWriter w = Print(d);
  ASSERT_EQ(w.PageCount(), 4);
  const struct {
    int clients;
    const char* first;  // number of the page's first client
    // Client 36 goes to 35 % 14 = 7, the eighth column, and makes the one mark of page 2.
    // Corporation 14 gets p = 13 and 27, both on page 3, which leaves page 4 with none.
    int marks;          // corporation columns that hold a mark
    int totals;         // corporation totals (0: no totals row)
  } pages[] = {{35, "  1", 13, 0}, {1, " 36", 1, 13}, {35, "  1", 1, 0}, {1, " 36", 0, 1}};
  for (int p = 1; p <= 4; ++p) {
    SCOPED_TRACE(p);
    const auto& e = pages[p - 1];
    const V numbers = w.FieldTexts("clientNo", p);
    ASSERT_EQ(static_cast<int>(numbers.size()), e.clients);
    EXPECT_EQ(numbers.front(), e.first);
    // Rows start again at the top of each page: client 36 stands at y 745 like client 1.
    EXPECT_EQ(w.TextsAt(230, 745, p), V{e.first});  // slot 0
    std::set<int> columns;
    // A set of x positions, since clients of the same corporation put their marks in one column:
    // page 3 has two marks but one column.
    for (const PrintRecord& r : w.RecordsOnPage(p))
      if (r.field == "mark") columns.insert(r.x1);
    EXPECT_EQ(static_cast<int>(columns.size()), e.marks);
    EXPECT_EQ(static_cast<int>(w.FieldTexts("corpTotal", p).size()), e.totals);
    // The total counts the clients of the whole block, 36, although the page that carries it lists
    // a single client.
    EXPECT_EQ(w.FieldTexts("clientTotal", p), e.totals ? V{"   36"} : V{});
  }
  // Client 14 (p 13) goes to corporation 14, alone on page 3, in its
  // first column; on page 1 its row has no mark.
  EXPECT_EQ(w.TextsAt(690, 745 + 55 * 13, 3), V{"1"});
  for (int k = 0; k < 13; ++k) EXPECT_TRUE(w.TextsAt(690 + 100 * k, 745 + 55 * 13, 1).empty()) << k;
  // Totals as the table holds them: corporation 1 has clients 1, 15 and
  // 29, corporations 13 and 14 two each.
  EXPECT_EQ(w.TextsAt(680, 2700, 2), V{"  3"});
  // The total of column 13 stands at 680 + 1200 = 1880. Its clients are p = 12 and 26; the next
  // would be 40, past the last one at 35.
  EXPECT_EQ(w.TextsAt(680 + 100 * 12, 2700, 2), V{"  2"});
  EXPECT_EQ(w.TextsAt(680, 2700, 4), V{"  2"});
  EXPECT_EQ(w.FieldTexts("insuredNo", 2), V{test::ClientKey(35).substr(9)});
}

// The length of the name in bytes picks its form: up to 38 one line at size 9, from 39 to 42 one
// line in the proportional font at size 8, from 43 two lines. The cases stand on both sides of
// each limit.
TEST(MonthlyJudgeForm, OwnOffice) {
  const std::string a38(38, 'a');
  const struct {
    std::string name;
    V texts;
    std::vector<int> ys;
    const char* font;
    int size;
  } cases[] = {
      {a38, {a38}, {310}, "ＭＳ ゴシック", 9},
      {a38 + "b", {a38 + "b"}, {310}, "ＭＳ Ｐゴシック", 8},
      {a38 + "bcde", {a38 + "bcde"}, {310}, "ＭＳ Ｐゴシック", 8},
      // 43 bytes and more: full-width, 21 characters a line, the rest dropped.
      {std::string(43, 'c'), {std::string(21, 'c'), std::string(21, 'c')}, {290, 330}, "ＭＳ Ｐゴシック", 8},
      {"", {""}, {310}, "ＭＳ ゴシック", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    SheetData d = FormData({Cycle(1, 1), {}, {}});
    d.OwnOfficeName = c.name;
    const RecordingWriter w = Print(d);
    V expected;
    for (const std::string& t : c.texts) expected.push_back(c.name.size() > 42 ? ToZenkaku(t) : t);
    // An empty name still leaves one record with an empty text, unlike an empty corporation name,
    // which leaves no heading records.
    EXPECT_EQ(w.FieldTexts("officeName", 1), expected);
    std::vector<int> ys;
    for (const PrintRecord& r : w.RecordsOnPage(1))
      if (r.field == "officeName") {
        ys.push_back(r.y1);
        EXPECT_EQ(r.font, c.font);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.x1, 1320);
      }
    EXPECT_EQ(ys, c.ys);
  }
  const RecordingWriter w = Print(FormData({Cycle(1, 1), {}, {}}));
  const PrintRecord* no = w.FieldRecord("officeNo", 1);
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(no->text, "１５７００００１２３");
  EXPECT_EQ(no->style, "B");
}

// The x and text of every record of a corporation column's heading.
std::vector<std::pair<int, std::string>> Heading(const RecordingWriter& w, int page, int column) {
  std::vector<std::pair<int, std::string>> pieces;
  for (const PrintRecord& r : w.RecordsOnPage(page))
    if (r.field == "heading." + std::to_string(column)) pieces.push_back({r.x1, r.text});
  return pieces;
}

// Pieces of a column of writing: seven places at x, the text's characters
// first and empty places after them.
std::vector<std::pair<int, std::string>> Column(int x, std::initializer_list<const char*> chars) {
  // Empty places are added up to the next multiple of seven: one character gets six of them, seven
  // characters get none, and an empty list stays empty because 0 % 7 is 0.
  std::vector<std::pair<int, std::string>> pieces;
  for (const char* c : chars) pieces.push_back({x, c});
  while (pieces.size() % 7 != 0) pieces.push_back({x, ""});
  return pieces;
}

std::vector<std::pair<int, std::string>> Join(std::initializer_list<std::vector<std::pair<int, std::string>>> parts) {
  std::vector<std::pair<int, std::string>> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The number of characters after conversion picks the columns: 7 stand at x 40, 8 to 14 at 20 and
// 50, and 21 at 10, 40 and 70. 株式会社 shrinks to one character, so with 13 more it makes 14 and
// still fits two columns.
TEST(MonthlyJudgeForm, CorporationHeadings) {
  // Three whole characters are added at a time, so the length passes 200 bytes without cutting a
  // character in two, and the expected columns repeat the same three.
  std::string long201;
  while (long201.size() <= 200) long201 += "アイウ";
  const struct {
    const char* name;
    std::optional<std::string> stored;  // nothing: not in the store
    std::vector<std::pair<int, std::string>> pieces;  // x relative to the column's left edge
  } cases[] = {
      {"7 characters: one column", "あいうえおかき", Column(40, {"あ", "い", "う", "え", "お", "か", "き"})},
      {"8 characters: two",
       "あいうえおかきく",
       Join({Column(20, {"あ", "い", "う", "え", "お", "か", "き"}), Column(50, {"く"})})},
      {"株式会社 and 13 more: 14 characters",
       "株式会社いろはにほへとちりぬるをわ",
       Join({Column(20, {"㈱", "い", "ろ", "は", "に", "ほ", "へ"}), Column(50, {"と", "ち", "り", "ぬ", "る", "を", "わ"})})},
      {"half-width letters made full-width", "ABCDEFG", Column(40, {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ"})},
      {"bars, no blanks, ㈲", "有限会社ケアー　ネ－ト", Column(40, {"㈲", "ケ", "ア", "｜", "ネ", "｜", "ト"})},
      {"over 200 bytes: the first 21 characters",
       long201,
       Join({Column(10, {"ア", "イ", "ウ", "ア", "イ", "ウ", "ア"}), Column(40, {"イ", "ウ", "ア", "イ", "ウ", "ア", "イ"}),
             Column(70, {"ウ", "ア", "イ", "ウ", "ア", "イ", "ウ"})})},
      {"not in the store", std::nullopt, {}},
      {"empty", std::string(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Corporation 2 in the page's second column, beside an ordinary one.
    SheetData d = FormData({Cycle(2, 2), {}, {}});
    d.PrintMonths = {true, false, false, false, false, false};
    // FormData has already stored a name for this corporation, so it is removed first; otherwise
    // the case with nothing stored would still show 法人2.
    d.CorporationNames.erase(test::CorpNo(1));
    if (c.stored) d.CorporationNames[test::CorpNo(1)] = *c.stored;
    const RecordingWriter w = Print(d);
    auto expected = c.pieces;
    // The second column has its left edge at 750, so an offset of 40 becomes x 790.
    for (auto& p : expected) p.first += 750;
    EXPECT_EQ(Heading(w, 1, 2), expected);
    for (const PrintRecord& r : w.RecordsOnPage(1))
      if (r.field == "heading.2") {
        // Seven places 30 apart fill the range exactly: 420 + 6 * 30 = 600.
        EXPECT_EQ(r.y1 % 30, 0);
        EXPECT_GE(r.y1, 420);
        EXPECT_LE(r.y1, 600);
        EXPECT_EQ(r.size, 8);
        EXPECT_EQ(r.font, "ＭＳ ゴシック");
      }
    // The neighbour keeps its heading at 650 + 40 = 690 whatever the second column holds, and its
    // digit comes out full-width as well.
    EXPECT_EQ(Heading(w, 1, 1), Join({Column(690, {"法", "人", "１"})}));
  }
}

// Goes through the form table instead of calling the print function directly: the row is found by
// name, the job printed, the preview handed the job, and the script read back from a file in the
// test folder.
TEST(MonthlyJudgeForm, RegisteredJobShowsItsScript) {
  test::TempDataFolder dir;
  const FormRow* form = FindForm("PrintMonthlyJudgeForm");
  ASSERT_NE(form, nullptr);
  for (bool anything : {true, false}) {
    SCOPED_TRACE(anything);
    SheetData d = FormData({Cycle(3, 2), {}, {}});
    if (!anything) d.PrintMonths = {};
    // Declared before the handler, which holds a reference to it, so that it is destroyed after
    // the handler.
    std::vector<sheet::PrintJob> shown;
    sheet::ScopedPreviewHandler preview([&](const sheet::PrintJob& j) { shown.push_back(j); });
    PrintForm(*form, d);
    // With nothing to print the preview opens all the same, empty.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "特定事業所集中減算に係る判定様式");
    EXPECT_EQ(shown[0].orientation, 0);
    // The same data printed once more into a recording writer gives the expected text, so this
    // checks the way to the file; what the script should contain is left to the other tests.
    EXPECT_EQ(dir.Read("PrnDemo.tmp"), Print(d).ScriptText());
  }
}

TEST(MonthlyJudgeForm, GoldenScript) {
  // Shimane, whose title differs: home care over two pages, day care on
  // one, no rental; corporation names of one, two and three columns.
  SheetData d = FormData({Cycle(38, 9), Cycle(6, 4), {}}, "32");
  // One ticked month keeps the job to three pages: 38 clients need two client pages, 6 need one,
  // and 9 or 4 corporations fit one corporation page.
  d.PrintMonths = {true, false, false, false, false, false};
  d.OwnOfficeNo = "3270000123";
  const char* names[] = {"株式会社みどりケアサービス", "有限会社さくら介護", "社会福祉法人　青空福祉会",
                         "医療法人社団ひかりクリニック・在宅ケア事業部", "ケアネット", "ＮＰＯ法人つばさ",
                         "株式会社ライフサポートしまね", "合同会社ほっと", "出雲ホームヘルプ協同組合"};
  // Replaces the first nine of FormData's names, which are all that the two plans use.
  for (int c = 0; c < 9; ++c) d.CorporationNames[test::CorpNo(c)] = names[c];
  test::ExpectGolden("32-0_monthly_typical", Print(d).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
