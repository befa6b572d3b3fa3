// The calculation sheet in its two forms: the grid, the pagination of the
// clients, the corporation groups, the marks and totals, the dispatch, and
// one reviewed script per fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "calc_fixtures.h"
#include "core/layouts/families/calc_sheet.h"
#include "core/layouts/families/calc_sheet_grid.h"
#include "core/layouts/form_table.h"
#include "core/sheet/dispatch.h"
#include "core/sheet/recording_writer.h"
#include "core/store/files.h"
#include "support/temp_folder.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using test::ServicePlan;
using test::Spread;
using K = PrintRecord::Kind;
using V = std::vector<std::string>;
using Form = void (*)(const SheetData&, sheet::PrintWriter&);

RecordingWriter Print(Form form, const SheetData& d) {
  RecordingWriter w;
  form(d, w);
  return w;
}

std::string First(const V& texts) { return texts.empty() ? std::string("<none>") : texts.front(); }

// "   1/   2" or "   1-1": the page label of a page.
std::string Label(const RecordingWriter& w, int page) {
  return First(w.TextsAt(2650, 200, page)) + First(w.TextsAt(2720, 200, page)) + First(w.TextsAt(2740, 200, page));
}

int CountTexts(const RecordingWriter& w, int page, const std::function<bool(const PrintRecord&)>& pred) {
  int n = 0;
  for (const PrintRecord& r : w.RecordsOnPage(page))
    if (r.kind == K::Text && pred(r)) ++n;
  return n;
}
bool InClientRows(const PrintRecord& r) { return r.y1 >= 405 && r.y1 < 2000; }
int ClientRows(const RecordingWriter& w, int page) {
  return CountTexts(w, page, [](const PrintRecord& r) { return r.x1 == 120 && InClientRows(r); });
}
int MonthMarks(const RecordingWriter& w, int page) {
  return CountTexts(w, page, [](const PrintRecord& r) { return r.x1 >= 2565 && r.x1 < 2900 && InClientRows(r); });
}
// Corporation columns of a page: the number records of their first character.
int CorpColumns(const RecordingWriter& w, int page) {
  return CountTexts(w, page, [](const PrintRecord& r) { return r.y1 == 310 && r.size == 6; }) / 6;
}
int GroupTotals(const RecordingWriter& w, int page) {
  return CountTexts(w, page, [](const PrintRecord& r) { return r.y1 == 2010 && r.size == 6; }) / 6;
}
bool MonthTotals(const RecordingWriter& w, int page) { return w.TextsAt(2550, 2010, page).size() == 1; }

void ExpectPageEndsOnlyBetweenPages(const RecordingWriter& w) {
  if (w.Records().empty()) return;
  EXPECT_NE(w.Records().front().kind, K::PageEnd);
  EXPECT_NE(w.Records().back().kind, K::PageEnd);
}

TEST(CalcSheetGrid, RecordsAndTheLineColour) {
  for (const char* colour : {"N", "B", "R+", "B+"}) {
    SCOPED_TRACE(colour);
    RecordingWriter w;
    sheet::SheetPage page(w, "ＭＳ ゴシック", "ＭＳ Ｐゴシック", colour);
    DrawCalcSheetGrid(page);
    EXPECT_EQ(w.Records().size(), 97u);
    EXPECT_EQ(w.Count(K::Text), 15);
    EXPECT_EQ(w.Count(K::Line), 11);
    EXPECT_EQ(w.Count(K::Box), 71);
    EXPECT_EQ(w.PageCount(), 1);
    const int c = sheet::ColorIndex(colour);
    for (std::size_t i = 0; i < w.Records().size(); ++i) {
      const PrintRecord& r = w.Records()[i];
      EXPECT_EQ(r.colour, c) << i;
      if (r.kind == K::Text) {
        EXPECT_EQ(r.font, "ＭＳ ゴシック");
        EXPECT_EQ(r.size, 8);
        EXPECT_EQ(r.style, "");
      }
      if (r.kind == K::Box && i > 0) {
        EXPECT_EQ(r.fillColour, c) << i;
        EXPECT_EQ(r.fillStyle, 1) << i;
      }
    }
    // The main table is painted white whatever the colour.
    const PrintRecord& frame = w.Records().front();
    EXPECT_EQ(frame.kind, K::Box);
    EXPECT_EQ((std::array{frame.x1, frame.y1, frame.x2, frame.y2}), (std::array{100, 250, 2520, 2050}));
    EXPECT_EQ(frame.fillColour, 14);
    EXPECT_EQ(frame.fillStyle, 0);
  }
  RecordingWriter w;
  sheet::SheetPage page(w, "G", "P", "B+");
  DrawCalcSheetGrid(page);
  for (int x : {500, 870, 1240, 1610, 1980, 2350}) EXPECT_EQ(w.TextsAt(x, 270), V{"月"}) << x;
  for (int x : {2560, 2620, 2680, 2740, 2800, 2860}) EXPECT_EQ(w.TextsAt(x, 370), V{"月"}) << x;
}

// Forty clients a page; the totals on a section's last page, also when its
// clients fill that page exactly.
TEST(CalcSheet, ClientsFortyAPage) {
  const struct {
    int clients;
    std::vector<int> rows;  // client rows per page
  } cases[] = {{39, {39}}, {40, {40}}, {41, {40, 1}}, {80, {40, 40}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clients);
    const RecordingWriter w = Print(&PrintCalcSheet, test::CalcSheetData({Spread(c.clients, 7), {}, {}}));
    const int pages = static_cast<int>(c.rows.size());
    ASSERT_EQ(w.PageCount(), pages);
    ExpectPageEndsOnlyBetweenPages(w);
    for (int p = 1; p <= pages; ++p) {
      EXPECT_EQ(ClientRows(w, p), c.rows[static_cast<std::size_t>(p - 1)]) << p;
      EXPECT_EQ(Label(w, p), "   " + std::to_string(p) + "/   " + std::to_string(pages));
      EXPECT_EQ(w.Count(K::Box, p), 71);  // the grid once a page
      EXPECT_EQ(MonthTotals(w, p), p == pages) << p;
      EXPECT_EQ(GroupTotals(w, p), p == pages ? 7 : 0) << p;
    }
    // The first client of a following page stands in its first row.
    if (pages == 2) {
      EXPECT_EQ(w.TextsAt(120, 405, 2), V{test::ClientKey(40).substr(9)});
    }
  }
}

TEST(CalcSheet, SectionsOnlyForServicesWithReferrals) {
  const struct {
    const char* name;
    std::array<ServicePlan, 3> plans;
    V services;  // the service line of each page
    V labels;
  } cases[] = {
      {"home care only", {Spread(5, 3), {}, {}}, {"サービスの種類  訪問介護"}, {"   1/   1"}},
      {"day care and rental",
       {ServicePlan{}, Spread(45, 4), Spread(3, 2)},
       {"サービスの種類  通所介護", "サービスの種類  通所介護", "サービスの種類  福祉用具貸与"},
       {"   1/   2", "   2/   2", "   1/   1"}},
      {"home care and day care",
       {Spread(45, 4), Spread(3, 2), {}},
       {"サービスの種類  訪問介護", "サービスの種類  訪問介護", "サービスの種類  通所介護"},
       {"   1/   2", "   2/   2", "   1/   1"}},
      {"nothing", {ServicePlan{}, {}, {}}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (Form form : {Form{&PrintCalcSheet}, Form{&PrintCalcSheetSplit}}) {
      const RecordingWriter w = Print(form, test::CalcSheetData(c.plans));
      ExpectPageEndsOnlyBetweenPages(w);
      if (c.services.empty()) {
        EXPECT_TRUE(w.Records().empty());
        continue;
      }
      ASSERT_EQ(w.PageCount(), static_cast<int>(c.services.size()));
      for (int p = 1; p <= w.PageCount(); ++p) {
        EXPECT_EQ(w.TextsAt(200, 200, p), V{c.services[static_cast<std::size_t>(p - 1)]});
        if (form == Form{&PrintCalcSheet}) {
          EXPECT_EQ(Label(w, p), c.labels[static_cast<std::size_t>(p - 1)]);
        }
      }
    }
  }
}

// Client 0 referred in month 3 to corporations 1 and 3 (0-based 0 and 2)
// and to nobody in the other months; client 1 every month to corporation 2.
test::ServicePlan TwoInOneMonth() {
  return {2, 3, [](int p, int m) {
            if (p == 0) return m == 2 ? std::vector<int>{0, 2} : std::vector<int>{};
            return std::vector<int>{1};
          }};
}

TEST(CalcSheet, MarksHeaderAndTotals) {
  const RecordingWriter w = Print(&PrintCalcSheet, test::CalcSheetData({TwoInOneMonth(), {}, {}}));
  ASSERT_EQ(w.PageCount(), 1);
  // Month block 3 starts at 1040: the marks of corporations 1 and 3.
  EXPECT_EQ(w.TextsAt(1055, 405), V{"1"});
  EXPECT_TRUE(w.TextsAt(1092, 405).empty());
  EXPECT_EQ(w.TextsAt(1129, 405), V{"1"});
  EXPECT_EQ(w.TextsAt(315, 405).size(), 0u);
  // The month mark of month 3 once a referral: the same spot twice.
  EXPECT_EQ(w.TextsAt(2685, 405), (V{"1", "1"}));
  EXPECT_TRUE(w.TextsAt(2565, 405).empty());
  for (int m = 0; m < 6; ++m) EXPECT_EQ(w.TextsAt(2565 + 60 * m, 445), V{"1"}) << m;
  // The key from its tenth character; the corporation numbers one
  // character a record down the column of every month block.
  EXPECT_EQ(w.TextsAt(120, 405), V{"00100001"});
  for (int m = 0; m < 6; ++m) {
    const int x = 315 + 370 * m + 37 * 2;
    EXPECT_EQ(w.TextsAt(x, 310), V{"0"});
    EXPECT_EQ(w.TextsAt(x, 350), V{"0"});
    EXPECT_EQ(w.TextsAt(x, 370), V{"3"});
  }
  // Totals: corporation 1 has a client only in month 3, an empty total
  // elsewhere; the month totals of the month-mark block.
  EXPECT_EQ(w.TextsAt(305, 2010), V{"   "});
  EXPECT_EQ(w.TextsAt(305 + 370 * 2, 2010), V{"  1"});
  EXPECT_EQ(w.TextsAt(342, 2010), V{"  1"});
  EXPECT_EQ(w.TextsAt(2550, 2010), V{"  1"});
  EXPECT_EQ(w.TextsAt(2670, 2010), V{"  2"});
  // The first half's month numbers, the period and the report date.
  EXPECT_EQ(w.TextsAt(450, 260), V{" 3"});
  EXPECT_EQ(w.TextsAt(1920, 260), V{" 7"});
  EXPECT_EQ(w.TextsAt(2860, 320), V{" 8"});
  EXPECT_EQ(w.TextsAt(650, 200), V{"（令和8年度  前期 ）"});
  EXPECT_EQ(w.TextsAt(2550, 150), V{"報告日：2026/09/15"});
  EXPECT_EQ(w.TextsAt(1000, 150), V{"みどり会ケアプランセンター"});

  const RecordingWriter late = Print(&PrintCalcSheet, test::CalcSheetData({TwoInOneMonth(), {}, {}}, false));
  EXPECT_EQ(late.TextsAt(650, 200), V{"（令和8年度  後期 ）"});
  const int x[] = {450, 820, 1190, 1560, 1920, 2300};
  const char* months[] = {" 9", "10", "11", "12", " 1", " 2"};
  for (int m = 0; m < 6; ++m) {
    EXPECT_EQ(late.TextsAt(x[m], 260), V{months[m]});
    EXPECT_EQ(late.TextsAt(2560 + 60 * m, 320), V{months[m]});
  }
}

// The split form: groups of ten corporations, each listing every client.
TEST(CalcSheetSplit, CorporationGroups) {
  const struct {
    const char* name;
    std::array<ServicePlan, 3> plans;
    V labels;
    std::vector<int> corps;  // corporation columns a page
    std::vector<int> totals;  // pages with the group and month totals (1-based)
    std::vector<int> marks;   // pages with month-mark marks
  } cases[] = {
      {"11 corporations, 5 clients", {Spread(5, 11), {}, {}}, {"   1-1", "   2-1"}, {10, 1}, {1, 2}, {2}},
      {"10 corporations beside a service of 11",
       {Spread(5, 10), Spread(2, 11), {}},
       {"   1-1", "   1-1", "   2-1"}, {10, 10, 1}, {1, 2, 3}, {1, 3}},
      {"25 corporations, 95 clients",
       {Spread(95, 25), {}, {}},
       {"   1-1", "   1-2", "   1-3", "   2-1", "   2-2", "   2-3", "   3-1", "   3-2", "   3-3"},
       {10, 10, 10, 10, 10, 10, 5, 5, 5}, {3, 6, 9}, {7, 8, 9}},
      {"12 corporations, 80 clients", {Spread(80, 12), {}, {}}, {"   1-1", "   1-2", "   2-1", "   2-2"},
       {10, 10, 2, 2}, {2, 4}, {3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetData d = test::CalcSheetData(c.plans);
    EXPECT_EQ(sheet::CalcSheetRoutine(d), "PrintCalcSheetSplit");
    const RecordingWriter w = Print(&PrintCalcSheetSplit, d);
    ExpectPageEndsOnlyBetweenPages(w);
    ASSERT_EQ(w.PageCount(), static_cast<int>(c.labels.size()));
    for (int p = 1; p <= w.PageCount(); ++p) {
      SCOPED_TRACE(p);
      const auto i = static_cast<std::size_t>(p - 1);
      EXPECT_EQ(Label(w, p), c.labels[i]);
      EXPECT_EQ(CorpColumns(w, p), c.corps[i]);
      const bool totals = std::find(c.totals.begin(), c.totals.end(), p) != c.totals.end();
      EXPECT_EQ(GroupTotals(w, p), totals ? c.corps[i] : 0);
      EXPECT_EQ(MonthTotals(w, p), totals);
      const bool marks = std::find(c.marks.begin(), c.marks.end(), p) != c.marks.end();
      EXPECT_EQ(MonthMarks(w, p) > 0, marks);
      EXPECT_GT(ClientRows(w, p), 0);
    }
  }
}

TEST(CalcSheetSplit, LastGroupMarksEveryMonthOfAReferral) {
  // Client 0 referred in month 1 only, to corporation 1 (group 1); the
  // others spread over 11 corporations.
  test::ServicePlan plan{5, 11, [](int p, int m) {
                           if (p == 0) return m == 0 ? std::vector<int>{0} : std::vector<int>{};
                           return std::vector<int>{(6 * p + m) % 11};
                         }};
  const RecordingWriter w = Print(&PrintCalcSheetSplit, test::CalcSheetData({plan, {}, {}}));
  ASSERT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.TextsAt(315, 405, 1), V{"1"});
  EXPECT_TRUE(w.TextsAt(315, 405, 2).empty());
  EXPECT_EQ(w.TextsAt(2565, 405, 2), V{"1"});  // once, from the month's last column
  for (int m = 1; m < 6; ++m) EXPECT_TRUE(w.TextsAt(2565 + 60 * m, 405, 2).empty());
  // Corporation 11 in the first column of every block on group 2's page.
  EXPECT_EQ(w.TextsAt(315 + 370 * 3, 350, 2), V{"1"});
  EXPECT_EQ(w.TextsAt(315 + 370 * 3, 370, 2), V{"1"});
  EXPECT_TRUE(w.TextsAt(352, 310, 2).empty());
}

TEST(CalcSheet, RegisteredJobsWriteTheScriptAndShowIt) {
  test::TempDataFolder dir;
  for (int corps : {10, 11}) {
    SCOPED_TRACE(corps);
    const SheetData d = test::CalcSheetData({Spread(12, corps), Spread(3, 2), {}});
    const std::string name = sheet::CalcSheetRoutine(d);
    EXPECT_EQ(name, corps == 10 ? "PrintCalcSheet" : "PrintCalcSheetSplit");
    const FormRow* routine = FindForm(name);
    ASSERT_NE(routine, nullptr);
    std::vector<sheet::PrintJob> shown;
    sheet::ScopedPreviewHandler preview([&](const sheet::PrintJob& j) { shown.push_back(j); });
    PrintForm(*routine, d);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "紹介率最高法人 算出シート");
    EXPECT_EQ(shown[0].orientation, 1);
    EXPECT_EQ(shown[0].paperSize, 9);
    EXPECT_EQ(shown[0].scriptPath, dir / "PrnDemo.tmp");
    const RecordingWriter w = Print(corps == 10 ? Form{&PrintCalcSheet} : Form{&PrintCalcSheetSplit}, d);
    EXPECT_EQ(dir.Read("PrnDemo.tmp"), w.ScriptText());
  }
  // Nothing to print: an empty script, still shown.
  int previews = 0;
  sheet::ScopedPreviewHandler preview([&](const sheet::PrintJob&) { ++previews; });
  PrintForm(*FindForm("PrintCalcSheet"), test::CalcSheetData({ServicePlan{}, {}, {}}));
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(dir.Read("PrnDemo.tmp"), "");
}

TEST(CalcSheet, GoldenScripts) {
  // Two pages of home care with a double referral, one of day care, no
  // rental; the split form with 25, 8 and no corporations, second half.
  test::ServicePlan home{45, 9, [](int p, int m) {
                           std::vector<int> c{(6 * p + m) % 9};
                           if (p % 7 == 0 && m == 2) c.push_back((c[0] + 4) % 9);
                           if (p % 5 == 3 && m == 4) c.clear();
                           return c;
                         }};
  test::ExpectGolden("calc_typical", Print(&PrintCalcSheet, test::CalcSheetData({home, Spread(6, 4), {}})).ScriptText());
  test::ExpectGolden("calc_split",
                     Print(&PrintCalcSheetSplit, test::CalcSheetData({Spread(45, 25), Spread(4, 8), {}}, false)).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
