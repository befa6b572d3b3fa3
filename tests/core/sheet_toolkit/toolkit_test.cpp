// The pieces every check sheet is made of: counts and shares in each
// rounding mode, era dates, cuts on character boundaries, month slots, the
// offices of a top corporation, and the job frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/sheet/monthly_tables.h"
#include "core/sheet/recording_writer.h"
#include "core/sheet/sheet_figures.h"
#include "core/sheet/sheet_job.h"
#include "core/sheet/sheet_page.h"
#include "core/sheet/sheet_texts.h"
#include "core/text/zenkaku.h"
#include "support/temp_folder.h"

namespace morivo::sheet {
namespace {

using grid::GridTable;

TEST(SheetTexts, SharesAreExactInEveryMode) {
  struct Case {
    std::int64_t part, whole;
    RatioFormat format;
    const char* expected;
  };
  const Case cases[] = {
      {1, 16, kRound1W6, "   6.3"},    // a double would print 6.2
      {23, 80, kRound1W6, "  28.8"},
      {11, 20, kCeil0W5, "   55"},     // 55 exactly, not raised to 56
      {3, 5, kCeil0W5, "   60"},
      {3, 5, kRound1W6, "  60.0"},     // an exact quotient is neither lowered nor raised
      {3, 5, kTrunc1W6, "  60.0"},
      {3, 5, RatioFormat{Rounding::Ceiling, 1, 6}, "  60.0"},
      {2, 3, RatioFormat{Rounding::Ceiling, 1, 6}, "  66.7"},
      {2, 3, kRound1W5, " 66.7"},
      {2, 3, kRound1W6, "  66.7"},
      {2, 3, kTrunc1W6, "  66.6"},
      {2, 3, kTrunc2W6, " 66.66"},
      {2, 3, kRound2W6, " 66.67"},
      {39, 50, kTrunc2W6, " 78.00"},
      {63, 125, kTrunc1W6, "  50.4"},
      {7, 7, kRound2W6, "100.00"},     // wider than the width: printed whole
      {7, 7, kRound1W4, "100.0"},
      {1, 3, kRound2W6, " 33.33"},
      {1, 4, RatioFormat{Rounding::HalfUp, 1, 0, "％"}, "25.0％"},
      {0, 0, kRound2W6, ""},           // no plans: no share
      {3, 0, kCeil0W5, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RatioText(c.part, c.whole, c.format), c.expected) << c.part << "/" << c.whole;
}

TEST(SheetTexts, The90PercentTestIsStrictAndNeverWithoutPlans) {
  EXPECT_FALSE(IsOver90(9, 10));
  EXPECT_TRUE(IsOver90(9004, 10000));  // prints 90.0 truncated, still over
  EXPECT_FALSE(IsOver90(0, 0));
}

TEST(SheetTexts, AveragesAreExactQuotientsOfTheTotal) {
  struct Case {
    std::int64_t total;
    RatioFormat format;
    int months;
    const char* expected;
  };
  const Case cases[] = {
      {100, kRound1W5, 6, " 16.7"},
      {1, kRound1W5, 6, "  0.2"},          // 0.1666.. half up
      {1, kTrunc1W6, 6, "   0.1"},
      {7, kCeil0W5, 6, "    2"},
      {45, kRound1W5, 6, "  7.5"},         // exact: no rounding step at all
      {7000002, kRound1W5, 6, "1,166,667.0"},  // grouped, wider than its width
      {10, RatioFormat{Rounding::HalfUp, 1, 0, "人"}, 4, "2.5人"},
      {10, kRound1W5, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AverageText(c.total, c.format, c.months), c.expected) << c.total;
}

// The four modes a form may name, each on an exact quotient: 29 of 100 is
// 29.0 whatever the mode, 9 of 10 raised stays 90.0.
TEST(SheetTexts, NamedModesRoundCutAndRaiseTheExactShare) {
  struct Case {
    std::int64_t part, whole;
    RatioFormat format;
    const char* expected;
  };
  const Case cases[] = {
      {1, 3, kRound2W6, " 33.33"},  {1, 3, kRound1W5, " 33.3"},   {1, 3, kTrunc1W5, " 33.3"},
      {1, 3, kCeil1W7, "   33.4"},  {29, 100, kTrunc1W5, " 29.0"}, {29, 100, kCeil1W7, "   29.0"},
      {1, 125, kTrunc1W5, "  0.8"}, {9, 10, kCeil1W7, "   90.0"}, {0, 0, kCeil1W7, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RatioText(c.part, c.whole, c.format), c.expected) << c.part << "/" << c.whole;
  // Six-month sums right-aligned to 5, grouped past it.
  EXPECT_EQ(CountText(12, 5), "   12");
  EXPECT_EQ(CountText(12345, 5), "12,345");
}

TEST(SheetTexts, CountsAreGroupedDigitsNeverExponents) {
  EXPECT_EQ(CountText(7), "  7");
  EXPECT_EQ(CountText(999), "999");
  EXPECT_EQ(CountText(1234), "1,234");
  EXPECT_EQ(CountText(12345678, 5, "件"), "12,345,678件");
}

TEST(SheetTexts, EraDatesComeFromTheEraTable) {
  const char* a = "gggee\"年\"mm\"月\"dd\"日\"";
  EXPECT_EQ(EraDateText({2019, 4, 30}, a), "平成31年04月30日");
  EXPECT_EQ(EraDateText({2019, 5, 1}, a), "令和01年05月01日");
  EXPECT_EQ(EraDateText({}, a), "");
  EXPECT_EQ(PeriodRangeText("2026/09/01", "2027/02/28", "ggee年mm月dd日"), "令和08年09月01日～令和09年02月28日");
  EXPECT_EQ(MonthHeading("2026/09/01", 5, "ee年 mm月"), "09年 01月");
  EXPECT_EQ(MonthCaption(3, false), "11月");
}

TEST(SheetTexts, EraMonthLabelsComeFromTheEraTable) {
  struct Case {
    const char* yyyymm;
    const char* expected;
  };
  const Case cases[] = {
      {"201504", "H27･04"},
      {"202104", "R3･04"},   // never H33
      {"201904", "H31･04"},  // the last month of 平成
      {"201905", "R1･05"},   // 令和 from its first day
      {"198901", "S64･01"},  // on the 1st, before 平成 began on the 8th
      {"202612", "R8･12"},
      {"ab0104", ""},        // no year: before every era
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yyyymm);
    EXPECT_EQ(EraMonthLabel(c.yyyymm), c.expected);
  }
}

TEST(SheetTexts, CutsNeverSplitADoubleByteCharacter) {
  struct Case {
    const char* text;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"あいう", 3, "あ"},       // the cut would fall inside い
      {"ab1", 4, "ａｂ"},        // half-width made full-width first
      {"ｶﾞｷ", 4, "ガキ"},        // voiced mark merged before the cut
      {"あ", 10, "あ"},
  };
  for (const Case& c : cases) EXPECT_EQ(CutText(c.text, c.n), c.expected) << c.text;
  EXPECT_EQ(SplitText("abcd", 4), (std::vector<std::string>{"ａｂ", "ｃｄ"}));
  EXPECT_EQ(SplitText("aあい", 5), (std::vector<std::string>{"ａあ", "い"}));  // the first line stops short
  EXPECT_EQ(LineTexts("abcdef", {4, 3, 4}), (std::vector<std::string>{"ａｂ", "ｃ", "ｄｅ"}));
}

TEST(SheetTexts, CutWithoutBlanksDropsEveryBlankBeforeTheCut) {
  struct Case {
    const char* text;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"あ　い　う", 4, "あい"},  // a plain cut keeps "あ　"
      {"ab c", 4, "ａｂ"},        // a half-width blank is made full-width, then dropped
      {"あい　う", 5, "あい"},    // still never inside a character
      {"　", 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutTextWithoutBlanks(c.text, c.n), c.expected) << c.text;
}

TEST(SheetTexts, FittedTextTakesTheNextStepAtItsThreshold) {
  const FitSteps steps = {{47, 10, 0, 0}, {63, 8, 1, 0}, {0, 7, 2, 74}};
  struct Case {
    std::size_t length;
    int size;
  };
  for (const Case c : {Case{46, 10}, Case{47, 8}, Case{62, 8}, Case{63, 7}})
    EXPECT_EQ(ChooseFit(std::string(c.length, 'a'), steps).size, c.size) << c.length;
  const FitStep& last = ChooseFit(std::string(63, 'a'), steps);
  EXPECT_EQ(OfficeLine(std::string(63, 'a'), "1310000001", last), CutText(std::string(37, 'a'), 74) + "(1310000001)");
}

TEST(SheetTexts, ASplitStepPrintsTwoLinesOnCharacterBoundaries) {
  const FitSteps steps = {{9, 10, 0, 0}, {0, 7, -10, 0, Face::G, 8, 20}};
  struct Case {
    std::string text;
    std::vector<int> ys;
    std::vector<std::string> lines;
    int size;
  } cases[] = {
      {"abcdefgh", {100}, {"abcdefgh"}, 10},
      {"abcdefghi", {90, 120}, {"ａｂｃｄ", "ｅｆｇｈｉ"}, 7},
      {"ﾞあいうえお", {90, 120}, {"ﾞあいう", "えお"}, 7},  // the stray one-byte mark shifts the cut
      {"あいうえ" + std::string(1, 'x'), {90, 120}, {"あいうえ", "ｘ"}, 7},
  };
  for (const Case& c : cases) {
    RecordingWriter w;
    SheetPage page(w, "G", "P", "B+");
    page.FittedText(50, 100, c.text, steps);
    std::vector<int> ys;
    for (const PrintRecord& r : w.Records()) {
      ys.push_back(r.y1);
      EXPECT_EQ(r.size, c.size);
    }
    EXPECT_EQ(ys, c.ys) << c.text;
    EXPECT_EQ(w.Texts(), c.lines) << c.text;
  }
}

TEST(SheetTexts, MonthsAfterAndTheDayBefore) {
  struct Case {
    Date date;
    int months;
    Date after, dayBefore;
  } cases[] = {
      {{2021, 3, 1}, 7, {2021, 10, 1}, {2021, 9, 30}},
      {{2021, 3, 1}, 13, {2022, 4, 1}, {2022, 3, 31}},
      {{2021, 9, 1}, 7, {2022, 4, 1}, {2022, 3, 31}},
      {{2021, 9, 1}, 13, {2022, 10, 1}, {2022, 9, 30}},
      {{2023, 8, 1}, 7, {2024, 3, 1}, {2024, 2, 29}},  // a leap February
      {{2021, 8, 31}, 6, {2022, 2, 28}, {2022, 2, 27}},  // a day the month lacks
      {{2026, 12, 1}, 1, {2027, 1, 1}, {2026, 12, 31}},
      {{}, 7, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatShortDate(c.date) + " + " + std::to_string(c.months));
    EXPECT_EQ(MonthsAfter(c.date, c.months), c.after);
    EXPECT_EQ(DayBefore(c.after), c.dayBefore);
  }
}

GridTable Monthly(const std::vector<std::pair<std::string, std::string>>& rows, int countCol) {
  GridTable g(5, 1);
  for (const auto& [month, count] : rows) {
    g.AppendRow({"", month, "", "", ""});
    g.SetCells(countCol, g.RowCount() - 1, count);
  }
  return g;
}

TEST(SheetTexts, CenteredLinesWrapOnCharactersAndPrintWhatFits) {
  struct Case {
    std::string text;
    int bytes, most;
    std::vector<int> ys;
    std::size_t lastBytes;
  };
  const std::string kana20(20, 'a');  // half-width: 40 bytes when made full-width
  const Case cases[] = {
      {"", 20, 6, {}, 0},
      {"ab", 20, 6, {2100}, 4},
      {std::string(10, 'a'), 20, 6, {2100}, 20},              // exactly one line
      {std::string(11, 'a'), 20, 6, {2085, 2115}, 2},        // one byte more: two
      {std::string(60, 'a'), 20, 6, {2025, 2055, 2085, 2115, 2145, 2175}, 20},
      {std::string(61, 'a'), 20, 6, {2025, 2055, 2085, 2115, 2145, 2175}, 20},  // too long: the first six
      {std::string(84, 'a'), 24, 7, {2010, 2040, 2070, 2100, 2130, 2160, 2190}, 24},
      {"a\x82\xa0" "b", 3, 6, {2070, 2100, 2130}, 2},  // no line ends inside a character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<PlacedLine> lines = CenteredLines(c.text, c.bytes, c.most, 2100, 30);
    std::vector<int> ys;
    for (const PlacedLine& l : lines) ys.push_back(l.y);
    EXPECT_EQ(ys, c.ys);
    if (!lines.empty()) {
      EXPECT_EQ(lines.back().text.size(), c.lastBytes);
    }
  }
  EXPECT_EQ(CenteredLines("abc", 2, 6, 100, 30)[1].text, "ｂ");
}

TEST(SheetTexts, CleanCorporationNamesLoseEveryBlank) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"ab c", "ａｂｃ"},
      {"社会福祉法人　さくら 会", "社会福祉法人さくら会"},
      {"ｻｸﾗ", "サクラ"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CleanCorporationName(in), out) << in;
}

// Each column of writing joined into one text; every column must hold
// exactly perColumn places, the empty ones past the end of the name.
std::vector<std::string> JoinedColumns(std::string_view name, const VerticalNameLimits& limits) {
  std::vector<std::string> joined;
  for (const auto& column : VerticalNameColumns(name, limits)) {
    EXPECT_EQ(static_cast<int>(column.size()), limits.perColumn) << name;
    std::string s;
    for (const std::string& piece : column) s += piece;
    joined.push_back(s);
  }
  return joined;
}

TEST(SheetTexts, UprightNamesTakeTheColumnsTheirPreparedLengthNeeds) {
  const VerticalNameLimits judge{10, 3, 60};
  const VerticalNameLimits monthly{7, 3, 0};  // cut at 21 characters
  struct Case {
    const char* name;
    VerticalNameLimits limits;
    std::vector<std::string> columns;
  };
  const Case cases[] = {
      {"有限会社ｹｱ-ﾈｯﾄ", judge, {"㈲ケア｜ネット"}},  // the hyphen goes full-width, then upright
      {"株式会社 ケアサービス", judge, {"㈱ケアサ｜ビス"}},  // the blank goes full-width, then away
      {"", judge, {}},
      {"　 ", judge, {}},  // nothing but blanks: no column at all
      {"あいうえおかきくけこ", judge, {"あいうえおかきくけこ"}},  // 20 bytes: one column
      {"あいうえおかきくけこさ", judge, {"あいうえおかきくけこ", "さ"}},
      {"株式会社あいうえおかきくけ", judge, {"㈱あいうえおかきくけ"}},  // 26 bytes stored, 20 prepared
      {"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむ", judge,
       {"あいうえおかきくけこ", "さしすせそたちつてと", "なにぬねのはひふへほ"}},  // cut after 30
      {"ﾞあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ", judge,  // 61 bytes
       {"ﾞあいうえおかきくけ", "こさしすせそたちつて", "となにぬねのはひふへ"}},  // a character is never split
      {"あいうえおかきくけこさしすせそ", monthly, {"あいうえおかき", "くけこさしすせ", "そ"}},
      {"あいうえおかきくけこさしすせそたちつてとなにぬね", monthly,
       {"あいうえおかき", "くけこさしすせ", "そたちつてとな"}},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinedColumns(c.name, c.limits), c.columns) << c.name;
}

TEST(SheetFigures, MonthRowsTakeTheLaterRowOfASlotAndSkipTotals) {
  const MonthRow r = MonthRowOf(
      Monthly({{"202603", "4"}, {"202609", "6"}, {"202604", "x"}, {"202702", "1,0"}, {"202608", "1234"},
               {"【合計】", "999"}, {"", "5"}},
              2),
      2);
  EXPECT_EQ(r.slots, (std::array<std::int64_t, 6>{6, 0, 0, 0, 0, 1234}));
  EXPECT_EQ(r.total, 1240);
  EXPECT_EQ(MonthSlot("202601"), 5);
  EXPECT_EQ(MonthSlot("202613"), 0);
}

TEST(SheetFigures, MonthTextsReferralSumsAndCorporationRows) {
  // The text of each slot comes from the row that filled it, the later one
  // of a slot; a total row and a slot without a row leave it empty.
  const auto texts = MonthTextsOf(
      Monthly({{"202603", "4"}, {"202609", "6"}, {"202702", "1"}, {"【合計】", "11"}, {"", "5"}}, 2));
  EXPECT_EQ(texts, (std::array<std::string, 6>{"202609", "", "", "", "", "202702"}));

  // Referral rows: month columns 8..13 summed over every row, whatever the
  // corporation; a cell that is no number adds nothing.
  GridTable tjm(kMrCompanyTotal + 1, 1), tjh(kMrCompanyTotal + 1, 1);
  auto row = [](GridTable& g, const char* place, std::array<const char*, 6> months) {
    g.AppendRow({});
    const int r = g.RowCount() - 1;
    for (int k = 0; k < 6; ++k)
      if (const char* m = months[static_cast<std::size_t>(k)]) g.SetCells(kMrMonth1 + k, r, m);
    g.SetCells(kMrRank, r, place);
  };
  row(tjm, "", {"1", "2", "", "4", "x", "1000"});
  row(tjm, "", {"3", "0", "5", "", "1", "2"});
  const MonthRow sums = MonthSumsOf(tjm);
  EXPECT_EQ(sums.slots, (std::array<std::int64_t, 6>{4, 2, 5, 4, 1, 1002}));
  EXPECT_EQ(sums.total, 1018);
  EXPECT_EQ(MonthSumsOf(GridTable(kMrCompanyTotal + 1, 1)).total, 0);

  // A corporation is the run of rows of one place; a place that is no number
  // reads as 0.
  for (const char* place : {"1", "1", "1", "2", "3", "3", "x"}) row(tjh, place, {});
  const std::vector<CorporationRows> corps = CorporationRowsOf(tjh);
  ASSERT_EQ(corps.size(), 4u);
  const int want[4][3] = {{1, 3, 1}, {4, 4, 2}, {5, 6, 3}, {7, 7, 0}};
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(corps[c].first, want[c][0]) << c;
    EXPECT_EQ(corps[c].last, want[c][1]) << c;
    EXPECT_EQ(corps[c].place, want[c][2]) << c;
  }
  EXPECT_TRUE(CorporationRowsOf(GridTable(kMrCompanyTotal + 1, 1)).empty());
}

// A referral row keeps its total cell as the table stores it (the forms
// print that, not a fresh sum), and a cell that is no number counts 0.
TEST(SheetFigures, AReferralRowIsReadAsStored) {
  GridTable tjn(kMrCompanyTotal + 1, 2);
  const char* cells[] = {"3", "", "x", "12", "0", "1,2"};
  for (int m = 0; m < 6; ++m) tjn.SetCells(kMrMonth1 + m, 1, cells[m]);
  tjn.SetCells(kMrTotal, 1, "20");
  const MonthRow r = ReferralMonthRow(tjn, 1);
  EXPECT_EQ(r.slots, (std::array<std::int64_t, 6>{3, 0, 0, 12, 0, 0}));
  EXPECT_EQ(r.total, 20);
  EXPECT_EQ(ReferralMonthRow(tjn, 0).total, 0);  // the caption row
}

TEST(SheetFigures, OfficesAreChosenByTheCorporationsNumber) {
  GridTable th(kThColCount, 1), tj(kTjColCount, 1);
  th.AppendRow({"0002", "法人二"});
  th.AppendRow({"0001", "法人一"});  // tied
  tj.AppendRow({"1300000001", "所一", "", "", "0001"});
  tj.AppendRow({"1300000002", "所二", "", "", "0002"});
  tj.AppendRow({"1300000003", "所三", "", "", "0001"});
  tj.AppendRow({"1300000004", "所四", "", "", "0002"});
  const auto top = CorporationOffices(th, 1, tj);
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0].name, "所二");
  EXPECT_EQ(top[1].name, "所四");
  EXPECT_EQ(CorporationOffices(th, 2, tj)[1].number, "1300000003");
  // A service without referral still prints an empty first office.
  const GridTable blank(kThColCount, 2);
  EXPECT_TRUE(OfficePlaceOf(CorporationOffices(blank, 1, tj), 0).print);
  EXPECT_FALSE(OfficePlaceOf(CorporationOffices(blank, 1, tj), 1).print);
}

// The forms that print the top corporation's office with its address take
// both from the same TJ row, so a tied corporation's address never follows
// the top one's office.
TEST(SheetFigures, AnOfficeCarriesItsOwnAddress) {
  GridTable th(kThColCount, 1), tj(kTjColCount, 1);
  th.AppendRow({"0001", "法人一"});
  tj.AppendRow({"1300000009", "同率所", "同率の住所", "", "0002"});
  tj.AppendRow({"1300000001", "所一", "所一の住所", "", "0001"});
  tj.AppendRow({"1300000002", "所二", "", "", "0001"});
  const auto offices = CorporationOffices(th, 1, tj);
  ASSERT_EQ(offices.size(), 2u);
  EXPECT_EQ(offices[0].address, "所一の住所");
  EXPECT_EQ(offices[1].address, "");
  EXPECT_EQ(OfficePlaceOf(CorporationOffices(GridTable(kThColCount, 2), 1, tj), 0).office.address, "");
}

TEST(SheetFigures, BusiestFirstTakesTheOrderOfTjhForTheTopCorporationsOwnOffices) {
  SheetData d;
  d.TH[0] = GridTable(kThColCount, 1);
  d.TH[0].AppendRow({"0002", "法人二"});
  d.TJ[0] = GridTable(kTjColCount, 1);
  for (const char* no : {"1300000001", "1300000002", "1300000003", "1300000004"})
    d.TJ[0].AppendRow({no, std::string("所") + no[9], "", "", no[9] == '3' ? "0001" : "0002"});
  const GridTable noTjh(kMrCompanyTotal + 1, 1);
  GridTable tjh = noTjh;
  // A tied corporation's office first (with the number of one of ours), then
  // ours busiest first; office 1 missing from TJH.
  tjh.AppendRow({"1300000004", "", "", "", "0001"});
  tjh.AppendRow({"1300000003", "", "", "", "0001"});
  tjh.AppendRow({"1300000004", "", "", "", "0002"});
  tjh.AppendRow({"1300000002", "", "", "", "0002"});
  auto numbers = [](const std::vector<TopOffice>& offices) {
    std::vector<std::string> out;
    for (const TopOffice& o : offices) out.push_back(o.number.substr(9));
    return out;
  };
  using V = std::vector<std::string>;
  const struct {
    const GridTable* tjh;
    OfficeOrder order;
    V expected;
  } cases[] = {
      {&tjh, OfficeOrder::ByNumber, {"1", "2", "4"}},
      {&tjh, OfficeOrder::Busiest, {"4", "2", "1"}},    // an office TJH lacks comes last
      {&noTjh, OfficeOrder::Busiest, {"1", "2", "4"}},  // TJH lacks the corporation: TJ order
  };
  for (const auto& c : cases) {
    d.TJH[0] = *c.tjh;
    EXPECT_EQ(numbers(TopCorporationOffices(d, 0, c.order)), c.expected);
  }
}

TEST(SheetPageTest, OfficeNumberBoxesAndRecordDefaults) {
  RecordingWriter w;
  SheetPage page(w, "G", "P", "R+");
  page.OfficeNumberBoxes("123456789", 660, 100, 530, 10);
  page.OfficeNumberBoxes("12345678901", 0, 10, 0, 10);
  EXPECT_EQ(w.TextsAt(660, 530), std::vector<std::string>{"１"});
  EXPECT_EQ(w.TextsAt(1560, 530), std::vector<std::string>{""});
  EXPECT_EQ(w.TextsAt(90, 0), std::vector<std::string>{"０"});
  EXPECT_EQ(w.Count(PrintRecord::Kind::Text), 20);
  page.Frame(0, 0, 10, 10);
  page.WhiteBox(0, 0, 10, 10);
  const PrintRecord& frame = w.Records()[20];
  const PrintRecord& white = w.Records()[21];
  EXPECT_EQ(frame.fillStyle, 1);
  EXPECT_EQ(frame.fillColour, ColorIndex("R+"));
  EXPECT_EQ(white.fillStyle, 0);
  EXPECT_EQ(white.fillColour, ColorIndex("W+"));
  EXPECT_EQ(w.Records()[0].background, "0");
  EXPECT_EQ(w.Records()[0].font, "G");
}

// The styles, pens and box steps the prefectures' own forms name: bold and
// underlined texts, dashed and dotted rules of widths 1 to 4, office-number
// boxes at every step from 60 to 140, and the whole number as one text.
TEST(SheetPageTest, StylesPensAndOfficeNumberSteps) {
  RecordingWriter w;
  SheetPage page(w, "G", "P", "R+");
  for (const char* style : {"", "B", "U"}) page.Text(0, 0, "x", Face::P, 9, style);
  for (int pen = 0; pen <= 2; ++pen)
    for (int width = 1; width <= 4; ++width) page.Line(0, 0, 10, 0, width, pen);
  ASSERT_EQ(w.Records().size(), 15u);
  EXPECT_EQ(w.Records()[1].style, "B");
  EXPECT_EQ(w.Records()[2].style, "U");
  for (std::size_t k = 3; k < 15; ++k) {
    EXPECT_EQ(w.Records()[k].penStyle, static_cast<int>(k - 3) / 4);
    EXPECT_EQ(w.Records()[k].width, static_cast<int>(k - 3) % 4 + 1);
  }
  for (int step : {60, 70, 80, 100, 110, 140}) {
    SCOPED_TRACE(step);
    RecordingWriter boxes;
    SheetPage(boxes, "G", "P", "R+").OfficeNumberBoxes("1370000001", 300, step, 500, 12, Face::G, "B");
    EXPECT_EQ(boxes.TextsAt(300 + 9 * step, 500), std::vector<std::string>{"１"});
    EXPECT_EQ(boxes.Records()[9].size, 12);
    EXPECT_EQ(boxes.Records()[9].style, "B");
  }
  EXPECT_EQ(ToZenkaku("1370000001"), "１３７００００００１");  // the whole-number variant
  EXPECT_EQ(HalfYearMark("00"), "（ 後期 ）");
}

TEST(SheetPageTest, ACircleKeepsItsOwnPenAndFill) {
  RecordingWriter w;
  SheetPage page(w, "G", "P", "R+");
  page.Circle(1182, 1693, 1282, 1793, 2, "N", "W+", 0);
  page.ChoiceCircle(0, 0, 10, 10);
  struct Case {
    std::size_t record;
    const char* pen;
    const char* fill;
    int fillStyle;
  };
  for (const Case c : {Case{0, "N", "W+", 0}, Case{1, "R+", "R+", 1}}) {
    SCOPED_TRACE(c.record);
    const PrintRecord& r = w.Records()[c.record];
    EXPECT_EQ(r.kind, PrintRecord::Kind::Circle);
    EXPECT_EQ(r.colour, ColorIndex(c.pen));
    EXPECT_EQ(r.fillColour, ColorIndex(c.fill));
    EXPECT_EQ(r.fillStyle, c.fillStyle);
  }
  EXPECT_EQ(w.Records()[0].x2, 1282);
  EXPECT_EQ(w.Records()[0].width, 2);
}

TEST(SheetPageTest, PeriodMarksStrikeTheOtherHalf) {
  for (const auto& [kind, mark, y] : {std::tuple{"11", "（ 前期 ）", 960}, std::tuple{"12", "（ 後期 ）", 900},
                                      std::tuple{"00", "（ 後期 ）", 900}}) {
    RecordingWriter w;
    SheetPage(w, "G", "P", "B+").PeriodMarks(kind, {.textX = 620, .textY = 900, .ruleX1 = 1090, .ruleX2 = 1740,
                                                    .strikeFirstHalfY = 900, .strikeSecondHalfY = 960});
    EXPECT_EQ(w.TextsAt(620, 900), std::vector<std::string>{mark});
    ASSERT_EQ(w.Count(PrintRecord::Kind::Line), 2);
    EXPECT_EQ(w.Records()[1].y1, y);
    EXPECT_EQ(w.Records()[2].y1, y + 10);
  }
}

TEST(SheetPageTest, AnUprightNameWritesEveryPlaceOfItsColumns) {
  const SheetPage::VerticalNamePlaces places{{10, 3, 60}, {{30}, {20, 50}, {10, 40, 70}}, 400, 30};
  RecordingWriter w;
  SheetPage page(w, "G", "P", "N");
  page.VerticalName(1150, "あいうえおかきくけこさ", places);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Text), 20);
  EXPECT_EQ(w.TextsAt(1170, 400), std::vector<std::string>{"あ"});
  EXPECT_EQ(w.TextsAt(1170, 670), std::vector<std::string>{"こ"});
  EXPECT_EQ(w.TextsAt(1200, 400), std::vector<std::string>{"さ"});
  EXPECT_EQ(w.TextsAt(1200, 670), std::vector<std::string>{""});
  EXPECT_EQ(w.Records().front().font, "G");
  EXPECT_EQ(w.Records().front().size, 8);
  w.Clear();
  page.VerticalName(1150, "", places);
  EXPECT_TRUE(w.Records().empty());
}

// At a field, the mark and the number boxes take the field's place, face and
// size; dy moves the mark and its strikes together, and a tag names a
// repeated header.
TEST(SheetPageTest, MarksAndBoxesAtAFieldMoveWithIt) {
  const Field fields[] = {{.name = "halfYear", .x = 600, .y = 40, .face = Face::G, .size = 12},
                          {.name = "officeNo", .x = 300, .y = 500, .face = Face::P, .size = 11}};
  RecordingWriter w;
  SheetPage page(w, "G", "P", "R+");
  page.PutPeriodMarks(fields, "halfYear", "11", {.x1 = 1050, .x2 = 1860, .firstHalfY = 20, .secondHalfY = 70}, 1000,
                      "halfYear.2");
  page.PutOfficeNumber(fields, "officeNo", "1370000001", 80, "B", 5);
  ASSERT_EQ(w.Records().size(), 13u);
  EXPECT_EQ(w.FieldTexts("halfYear.2"), std::vector<std::string>{"（ 前期 ）"});
  EXPECT_EQ(w.Records()[0].y1, 1040);
  EXPECT_EQ(w.Records()[0].font, "G");
  EXPECT_EQ(w.Records()[0].size, 12);
  EXPECT_EQ(w.Records()[1].y1, 1070);  // the 後期 row struck
  EXPECT_EQ(w.Records()[2].y1, 1080);
  EXPECT_EQ(w.TextsAt(300 + 9 * 80, 505), std::vector<std::string>{"１"});
  EXPECT_EQ(w.Records()[12].font, "P");
  EXPECT_EQ(w.Records()[12].style, "B");
  EXPECT_EQ(w.FieldTexts("officeNo").size(), 10u);
}

// A field's text stays on its one line up to the byte before `from`, then
// takes two full-width lines at the field's x, moved by dy, the second cut
// where the form gives it a length.
TEST(SheetPageTest, AFieldTakesTwoLinesFromItsThreshold) {
  const Field fields[] = {{.name = "name", .x = 500, .y = 600, .face = Face::G, .size = 9}};
  struct Case {
    const char* text;
    SheetPage::FieldLines lines;
    int dy;
    std::vector<std::string> printed;  // the field's texts, in order
    std::vector<int> ys, sizes;
  };
  const Case cases[] = {
      {"abcd", {.from = 5, .first = 2}, 0, {"abcd"}, {600}, {9}},
      {"abcde", {.from = 5, .first = 4, .y1 = 590, .y2 = 620, .size = 7}, 0, {"ａｂ", "ｃｄｅ"}, {590, 620}, {7, 7}},
      {"abcde", {.from = 5, .first = 4, .second = 2, .y1 = 590, .y2 = 620, .size = 8, .secondSize = 9}, 100,
       {"ａｂ", "ｃ"}, {690, 720}, {8, 9}},
      {"あいう", {.from = 5, .first = 3, .y1 = 0, .y2 = 30}, 0, {"あ", "いう"}, {0, 30}, {8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingWriter w;
    SheetPage page(w, "G", "P", "R+");
    const bool two = page.PutLines(fields, "name", c.text, c.lines, c.dy);
    EXPECT_EQ(two, c.printed.size() == 2);
    EXPECT_EQ(w.FieldTexts("name"), c.printed);
    ASSERT_EQ(w.Records().size(), c.printed.size());
    for (std::size_t k = 0; k < c.printed.size(); ++k) {
      EXPECT_EQ(w.Records()[k].x1, 500);
      EXPECT_EQ(w.Records()[k].y1, c.ys[k]);
      EXPECT_EQ(w.Records()[k].size, c.sizes[k]);
      EXPECT_EQ(w.Records()[k].font, two ? "P" : "G");
    }
  }
}

TEST(SheetJobTest, PageEndsOnlyBetweenPagesAndThePreviewSeesTheJob) {
  test::TempDataFolder dir;
  std::vector<PrintJob> shown;
  ScopedPreviewHandler preview([&](const PrintJob& j) { shown.push_back(j); });
  const store::IoResult r = RunSheetJob({"キャプション", 1}, [](PrintWriter& w) {
    PageSequence pages(w);
    for (int i = 0; i < 3; ++i) pages.Next().TextOut(0, 0, "x", "G", 9, "", "N", "0");
  });
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "キャプション");
  EXPECT_EQ(shown[0].orientation, 1);
  EXPECT_EQ(shown[0].paperSize, 9);
  EXPECT_EQ(shown[0].scriptPath, dir / "PrnDemo.tmp");
  const std::string script = dir.Read("PrnDemo.tmp");
  int ends = 0;
  for (std::size_t p = script.find("\nE\r\n"); p != std::string::npos; p = script.find("\nE\r\n", p + 1)) ++ends;
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(script.ends_with("E\r\n"));
}

TEST(SheetJobTest, AScriptThatCannotBeWrittenShowsNoPreview) {
  test::TempDataFolder dir;
  store::SetDataFolder(dir / "missing");
  int previews = 0;
  std::string error;
  ScopedPreviewHandler preview([&](const PrintJob&) { ++previews; });
  ScopedJobErrorHandler jobErrors([&](const std::string& m) { error = m; });
  const store::IoResult r = RunSheetJob({"c", 0}, [](PrintWriter& w) { w.NewPage(); });
  store::SetDataFolder(dir.path());
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(error, r.message);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace morivo::sheet
