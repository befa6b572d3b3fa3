#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/reports/report_kinds.h"
#include "core/sheet/recording_writer.h"
#include "core/text/codec.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace morivo::reports {
namespace {

using grid::GridTable;
using sheet::PrintRecord;
using sheet::RecordingWriter;

// A grid of `cols` columns with one row per entry of rows.
GridTable Grid(int cols, const std::vector<std::vector<std::string>>& rows) {
  GridTable g(cols, 1);
  for (const auto& r : rows) g.AppendRow(r);
  return g;
}

// n numbered rows, the last one a total row.
GridTable Numbered(int n) {
  GridTable g(4, 1);
  for (int i = 1; i < n; ++i) g.AppendRow({std::to_string(i), "202604", "3", "2"});
  if (n > 0) g.AppendRow({"", "【合計】", "99", "77"});
  return g;
}

RecordingWriter Write(ReportKind kind, const ReportValues& v, const GridTable& rows) {
  RecordingWriter w;
  WriteReport(MakeLayout(kind, v), rows, w);
  return w;
}

// Page on which a text is drawn first (0 when nowhere).
int PageOf(const RecordingWriter& w, const std::string& text) {
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Text && r.text == text) return r.page;
  return 0;
}

TEST(ReportLayout, PagesFillUpAndBreakOnlyWhenFull) {
  const ReportLayout layout = MakeLayout(ReportKind::MonthlyTotals, {});
  const int per = RowsPerPage(layout);
  ASSERT_GT(per, 20);  // a portrait page of single lines holds a few dozen
  struct Case {
    int rows, pages;
  } cases[] = {{0, 1}, {1, 1}, {per, 1}, {per + 1, 2}, {2 * per, 2}, {2 * per + 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const RecordingWriter w = Write(ReportKind::MonthlyTotals, {}, Numbered(c.rows));
    EXPECT_EQ(w.PageCount(), c.pages);
    EXPECT_EQ(PageCount(layout, c.rows), c.pages);
    // Header and captions on every page, the total row on the last one.
    for (int p = 1; p <= c.pages; ++p) {
      EXPECT_TRUE(w.HasText("月別ケアプラン・紹介総数", p));
      EXPECT_TRUE(w.HasText("提供月", p));
    }
    if (c.rows > 0) {
      EXPECT_EQ(PageOf(w, "【合計】"), c.pages);
    }
  }
  // A page that ends exactly full: its last band sits right above the footer
  // and no empty page follows.
  const RecordingWriter full = Write(ReportKind::MonthlyTotals, {}, Numbered(per));
  const int firstTop = layout.marginTop + layout.pageHeader.height + layout.columnHeader.height;
  const int footerTop = layout.PageHeight() - layout.marginBottom - layout.pageFooter.height;
  for (const PrintRecord& r : full.Records())
    if (r.kind == PrintRecord::Kind::Text && r.text == "【合計】") {
      EXPECT_EQ(r.y1, firstTop + (per - 1) * layout.detail.height + 10);
      EXPECT_LE(firstTop + per * layout.detail.height, footerTop);
      EXPECT_GT(firstTop + (per + 1) * layout.detail.height, footerTop);
    }
}

TEST(ReportLayout, EveryRowOnceInGridOrderAndPagesNumbered) {
  const ReportLayout layout = MakeLayout(ReportKind::Cumulative, {});
  const int per = RowsPerPage(layout);
  GridTable g(10, 1);
  for (int i = 1; i <= 2 * per + 3; ++i) g.AppendRow({std::to_string(i), "", "", "", "", "", "", "", "", ""});
  RecordingWriter w;
  WriteReport(layout, g, w);
  ASSERT_EQ(w.PageCount(), 3);
  for (int i = 1; i <= 2 * per + 3; ++i) ASSERT_EQ(PageOf(w, std::to_string(i)), (i - 1) / per + 1) << i;
  for (int p = 1; p <= 3; ++p) EXPECT_TRUE(w.HasText("Page: " + std::to_string(p), p));
  // Detail lines run downwards within a page.
  int lastY = -1;
  for (const PrintRecord& r : w.RecordsOnPage(2))
    if (r.kind == PrintRecord::Kind::Text && r.text == std::to_string(per + 1)) lastY = r.y1;
  for (const PrintRecord& r : w.RecordsOnPage(2))
    if (r.kind == PrintRecord::Kind::Text && r.text == std::to_string(per + 2)) {
      EXPECT_GT(r.y1, lastY);
    }
}

TEST(ReportLayout, TextsAreCutToTheirWidthOnCharacterBoundaries) {
  // At 10 points a byte is 127/72*10 ~ 17.6 (0.1 mm) wide.
  struct Case {
    std::string text;
    int width;
    std::string shown;
  } cases[] = {
      {"ABCDEFGH", 8 * 18, "ABCDEFGH"},      // fits exactly
      {"ABCDEFGH", 5 * 18, "ABCDE"},         // half-width cut
      {"株式会社ケア", 5 * 18, "株式"},      // 5 bytes: the third character would be split
      {"株式会社ケア", 6 * 18, "株式会"},    // 6 bytes: three whole characters
      {"ｱｲｳ株式", 4 * 18, "ｱｲｳ"},            // half-width kana are one byte
      {"株式", 17, ""},                      // not even a byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FitToWidth(c.text, c.width, 10), c.shown);
    EXPECT_LE(TextWidth(FitToWidth(c.text, c.width, 10), 10), c.width);
  }
  // In a report: the office name of the per-service list (65.6 mm) is cut,
  // and right-aligned numbers end at the column's right edge.
  const std::string longName(60, '\0');
  std::string name;
  for (int i = 0; i < 30; ++i) name += "介";
  const RecordingWriter w = Write(ReportKind::ServiceDetail, {},
                                  Grid(10, {{"12", "202604", "k", "11", "訪問介護", "0001", "法人", "1310000001", name, "要介護１"}}));
  const ReportLayout l = MakeLayout(ReportKind::ServiceDetail, {});
  const std::string cut = FitToWidth(name, 656, 10);
  EXPECT_EQ(cut.size(), 36u);  // 65.6 mm hold 37 bytes: 18 whole characters
  EXPECT_TRUE(w.HasText(cut));
  EXPECT_FALSE(w.HasText(name));
  const auto no = w.TextsAt(l.marginLeft + 5 + 111 - TextWidth("12", 10), l.marginTop + l.pageHeader.height + l.columnHeader.height + 10);
  ASSERT_EQ(no.size(), 1u);
  EXPECT_EQ(no[0], "12");
}

// The number columns of every list take the largest numbers the largest
// office makes (a № of the 254,291 rows of a cumulative store, a file of
// 100,000 rows, five-digit read and office counts): printed whole, and a
// number without a width of its own stops before the next column.
TEST(ReportLayout, NumberColumnsHoldTheLargestOfficesNumbers) {
  struct Case {
    ReportKind kind;
    int column;
    const char* cell;
    const char* printed;  // grouped columns print with commas
  } const cases[] = {
      {ReportKind::Corporations, 0, "9999", "9999"},
      {ReportKind::ProviderOffices, 4, "9999", "9999"},
      {ReportKind::ReadHistory, 0, "99999", "99999"},
      {ReportKind::ReadHistory, 4, "999999", "999,999"},
      {ReportKind::ReadHistory, 5, "999999", "999,999"},
      {ReportKind::CurrentRead, 0, "999999", "999999"},
      {ReportKind::Cumulative, 0, "999999", "999999"},
      {ReportKind::Duplicates, 0, "999999", "999999"},
      {ReportKind::Duplicates, 1, "999999", "999999"},
      {ReportKind::Duplicates, 2, "999999", "999999"},
      {ReportKind::SameMonthService, 0, "999999", "999999"},
      {ReportKind::SameMonthService, 1, "999999", "999999"},
      {ReportKind::ServiceDetail, 0, "999999", "999999"},
      {ReportKind::ServiceDetail, 5, "9999", "9999"},
      {ReportKind::Shares, 0, "999999", "999999"},
      {ReportKind::Shares, 5, "999999", "999999"},
      {ReportKind::MonthlyTotals, 0, "999999", "999999"},
      {ReportKind::MonthlyTotals, 2, "999999", "999999"},
      {ReportKind::MonthlyTotals, 3, "999999", "999999"},
      {ReportKind::MonthlyTotalsAll, 2, "999999", "999999"},
      {ReportKind::TopMonthly, 0, "999999", "999999"},
      {ReportKind::TopMonthly, 2, "9999", "9999"},
      {ReportKind::TopMonthly, 4, "999999", "999999"},
      {ReportKind::Unregistered, 0, "99999", "99999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " column " + std::to_string(c.column));
    const ReportLayout l = MakeLayout(c.kind, {});
    GridTable rows(12, 1);
    rows.AppendRow({});
    rows.SetCells(c.column, 1, c.cell);
    const RecordingWriter w = Write(c.kind, {}, rows);
    EXPECT_TRUE(w.HasText(c.printed));
    const auto field = std::find_if(l.fields.begin(), l.fields.end(),
                                    [&](const DetailField& f) { return f.column == c.column; });
    ASSERT_NE(field, l.fields.end());
    if (field->width > 0) continue;  // cut to its width, so whole only when it fits: checked above
    int next = l.PageWidth();
    for (const DetailField& f : l.fields)
      if (f.x > field->x) next = std::min(next, f.x);
    EXPECT_LT(field->x + TextWidth(c.printed, field->size), next);
  }
}

TEST(ReportLayout, HeaderValuesDateCountsAndTotals) {
  ReportValues v;
  v.date = "2026/03/31";
  v.officeNo = "1370000001";
  v.officeName = "ケアプラン森";
  v.period = "令和7年9月～令和8年2月 (後期)";
  v.serviceCode = "99";
  v.denominators = {"1,234", "56", "0"};
  v.count = "3";
  v.order = "提供月順";

  const RecordingWriter detail = Write(ReportKind::ServiceDetail, v, Numbered(3));
  EXPECT_TRUE(detail.HasText("2026/03/31"));  // the step-1 report date, not today
  EXPECT_TRUE(detail.HasText("サービス種類：99.その他のサービス"));
  EXPECT_TRUE(detail.HasText("集計期間：令和7年9月～令和8年2月 (後期)"));
  EXPECT_TRUE(detail.HasText("1370000001"));

  const RecordingWriter shares = Write(ReportKind::Shares, v, Numbered(3));
  EXPECT_TRUE(shares.HasText(
      "分母：ケアプラン数（利用者延数） ＜訪問介護＞ 1,234  ＜通所介護＞ 56  ＜福祉用具貸与＞ 0"));
  EXPECT_FALSE(shares.HasText("Page: 1"));  // the step-2 lists carry no page number

  const RecordingWriter cumulative = Write(ReportKind::Cumulative, v, Numbered(3));
  EXPECT_TRUE(cumulative.HasText("データ数：3"));
  EXPECT_TRUE(cumulative.HasText("提供月順"));

  // The read history groups its counts; a count that is no number prints 0.
  const RecordingWriter history =
      Write(ReportKind::ReadHistory, v,
            Grid(8, {{"1", "2026/04/10", "a.csv", "202603", "1234", "x", "202602", "202602"}}));
  EXPECT_TRUE(history.HasText("1,234"));
  EXPECT_TRUE(history.HasText("0"));
  EXPECT_FALSE(history.HasText("x"));

  // Empty provider-office order prints 登録順.
  EXPECT_TRUE(Write(ReportKind::ProviderOffices, {}, Numbered(1)).HasText("登録順"));

  GridTable blank(9, 2);
  EXPECT_EQ(ListCountText(blank), "0");
  EXPECT_EQ(ListCountText(Numbered(4)), "4");
}

TEST(ReportLayout, OwnOfficeFromInfoAOrFallbacks) {
  test::TempDataFolder folder;
  ReportValues v = OwnOfficeValues(Date{2026, 4, 1});
  EXPECT_EQ(v.date, "2026/04/01");
  EXPECT_EQ(v.officeNo, "0000000000");
  EXPECT_EQ(v.officeName, "登録なし");
  folder.Write("InfoA.CSV", "\"old\",\"\",\"\",\"\",\"\",\"1\",\"古い\",\"\",\"\",\"\",\"0\"\r\n"
                            "\"法人\",\"\",\"\",\"\",\"\",\"1370000001\",\"ケアプラン森\",\"\",\"\",\"\",\"12\"\r\n");
  v = OwnOfficeValues(Date{2026, 4, 1});
  EXPECT_EQ(v.officeNo, "1370000001");
  EXPECT_EQ(v.officeName, "ケアプラン森");
  // A short last line reads as empty fields, not as an error.
  folder.Write("InfoA.CSV", "\"法人\",\"\"\r\n");
  v = OwnOfficeValues(Date{2026, 4, 1});
  EXPECT_EQ(v.officeNo, "");
}

// The period labels of the step-1 screen as the aggregation prints them:
// the longest a half year gives, and a span of months.
const std::string kHalfYear = "自：202509　至：202602 2025年度　後期（９～２月）";
const std::string kSpan = "自：202509　至：202602 ";

// Every header and caption of every list, with a real period, stands clear
// of the others and inside the rules under it; the lists are in a
// fixed-pitch face, so a text's box follows from its bytes.
TEST(ReportLayout, HeaderTextsStandApartAndWithinTheRules) {
  struct Box {
    std::string text;
    int left, top, right, bottom;
  };
  for (const std::string& period : {kHalfYear, kSpan}) {
    for (int k = 0; k <= static_cast<int>(ReportKind::Unregistered); ++k) {
      const auto kind = static_cast<ReportKind>(k);
      SCOPED_TRACE(testing::Message() << "kind " << k << ", period " << period.size() << " bytes");
      ReportValues v;
      v.date = "2026/03/31";
      v.officeNo = "1370000001";
      v.officeName = "居宅介護支援センター　ケアプラン森の里";
      v.period = period;
      v.serviceCode = "17";
      v.order = "法人名順";
      const ReportLayout l = MakeLayout(kind, v);
      RecordingWriter w;
      WriteReport(l, GridTable(10, 2), w);
      const int bodyTop = l.marginTop + l.pageHeader.height + l.columnHeader.height;
      std::vector<Box> boxes;
      int ruleEnd = 0;
      for (const PrintRecord& r : w.RecordsOnPage(1)) {
        if (r.kind == PrintRecord::Kind::Line) ruleEnd = std::max(ruleEnd, r.x2);
        if (r.kind == PrintRecord::Kind::Text && r.y1 < bodyTop)
          boxes.push_back({r.text, r.x1, r.y1, r.x1 + TextWidth(r.text, static_cast<int>(r.size)),
                           r.y1 + static_cast<int>(r.size) * 127 / 72});
      }
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_LE(boxes[i].right, ruleEnd) << boxes[i].text;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          const Box &a = boxes[i], &b = boxes[j];
          EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
              << a.text << " | " << b.text;
        }
      }
      EXPECT_LE(ruleEnd, l.PageWidth() - 50);  // what a printer prints
    }
  }
}

// --- golden scripts, one per report kind --------------------------------------

ReportValues Typical() {
  ReportValues v;
  v.date = "2026/03/31";
  v.officeNo = "1370000001";
  v.officeName = "居宅介護支援センター　ケアプラン森の里";
  v.order = "法人名順";
  v.count = "3";
  v.period = kHalfYear;
  v.serviceCode = "11";
  v.denominators = {"120", "45", "30"};
  return v;
}

TEST(ReportGolden, OnePerKind) {
  const std::string longName = "社会福祉法人　とても長い名前のサービス開設法人ケアサポートセンター東京北";
  GridTable summary = Grid(9, {{"202603", "42", "118", "60", "30", "20", "5", "3", "0"}});
  const std::vector<std::string> sumCaps = {"提出月", "利用者数", "データ数", "訪問介護", "通所介護", "福祉用具", "短期入所", "その他", "要支援"};
  for (int c = 0; c < 9; ++c) summary.SetCells(c, 0, sumCaps[static_cast<std::size_t>(c)]);
  ReportValues current = Typical();
  current.summary = &summary;
  const std::vector<std::string> benefitRow = {"1", "202603", "202602", "13101234560001234567", "11", "訪問介護", "1310000001", "ヘルパーステーション森", "202603.csv", "要介護３"};
  struct Row {
    const char* name;  // shows which report it is
    ReportKind kind;
    ReportValues values;
    GridTable rows;
  } table[] = {
      {"corporations", ReportKind::Corporations, Typical(),
       Grid(5, {{"0001", "株式会社ケア森", "代表取締役　森太郎", "東京都北区王子1-2-3", "03-1234-5678"},
                {"0002", longName, "理事長　山田花子", "東京都板橋区", "03-9999-0000"}})},
      {"provider_offices", ReportKind::ProviderOffices, [] { auto v = Typical(); v.order = ""; return v; }(),
       Grid(6, {{"1310000001", "ヘルパーステーション森", "東京都北区", "03-1111-2222", "0001", "株式会社ケア森"},
                {"1310000002", "デイサービス森", "東京都北区", "03-1111-3333", "0002", longName}})},
      {"read_history", ReportKind::ReadHistory, Typical(),
       Grid(8, {{"1", "2026/03/10", "kyufu_202603.csv", "202603", "1234", "5678", "202602", "202602"},
                {"2", "2026/04/10", "kyufu_202604.csv", "202604", "12", "30", "202603", "202603"}})},
      {"current_read", ReportKind::CurrentRead, current, Grid(10, {benefitRow})},
      {"cumulative", ReportKind::Cumulative, [] { auto v = Typical(); v.order = "提供月順"; return v; }(),
       Grid(10, {benefitRow, benefitRow})},
      {"duplicates", ReportKind::Duplicates, Typical(),
       Grid(9, {{"1", "12", "15", "202602", "13101234560001234567", "11", "1310000001", "kyufu_202603.csv", "要介護３"}})},
      {"same_month_service", ReportKind::SameMonthService, Typical(),
       Grid(9, {{"1", "12", "202602", "13101234560001234567", "11", "訪問介護", "1310000001", "kyufu_202603.csv", "要介護３"}})},
      {"service_detail", ReportKind::ServiceDetail, Typical(),
       Grid(10, {{"1", "202509", "13101234560001234567", "11", "訪問介護", "0001", longName, "1310000001", "ヘルパーステーション森", "要介護１"}})},
      {"shares", ReportKind::Shares, Typical(),
       Grid(7, {{"1", "11", "訪問介護", "0001", "株式会社ケア森", "100", "83.33"},
                {"2", "11", "訪問介護", "0002", longName, "20", "16.67"}})},
      {"monthly_totals", ReportKind::MonthlyTotals, Typical(),
       Grid(4, {{"", "11.訪問介護", "", ""}, {"1", "202509", "20", "18"}, {"", "【合計】", "120", "100"}})},
      {"top_monthly", ReportKind::TopMonthly, Typical(),
       Grid(5, {{"1", "202509", "0001", "株式会社ケア森", "18"}, {"", "【合計】", "", "", "100"}})},
      {"monthly_totals_all", ReportKind::MonthlyTotalsAll, Typical(),
       Grid(4, {{"1", "202509", "40", "52"}, {"", "【合計】", "40", "52"}})},
      {"unregistered", ReportKind::Unregistered, Typical(),
       Grid(5, {{"1", "1310000009", "15", "通所介護", "1"}, {"2", "1310000010", "17", "福祉用具貸与", "1"}})},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.name);
    RecordingWriter w;
    WriteReport(MakeLayout(r.kind, r.values), r.rows, w);
    test::ExpectGolden(std::string("report_") + r.name, w.ScriptText());
  }
}

}  // namespace
}  // namespace morivo::reports
