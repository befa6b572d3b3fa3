// The forms of Aichi: the notification 23-1 on the plan-table design (no
// average and no shares: the office fills in neither), and the procedure
// page 23-2 with a table per service of its three corporations with the most
// referrals and their shares, truncated to two decimals. The pre-printed
// "平成" of the 適用開始 date is a caption for the hand, and the procedure's
// "…訪問介護事業所あ含まれた…" stands as the printed form has it.
#include <string>
#include <vector>

#include "core/layouts/families/plan_table_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// Prints two pages, each by drawing its fixed rules and captions first and then putting the values
// over them at the places named in a field table. The first page leaves the office number, the
// plan counts, the verdict circle and the top corporations to helpers shared with other plan-table
// forms. The second page is built here: one table is drawn three times, shifted down per service,
// and filled with the first rows of that service's corporation list. Its shares divide a
// corporation's total by the service's plan total.
constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2880, "Morivo Care  23-1 愛知県  ", Face::P, 8),
    T(650, 150, "特定事業所集中減算届出書 ", Face::P, 12),
    T(250, 300, "愛知県知事 殿", Face::G, 10),
    T(780, 350, "届出者", Face::P, 8),
    T(950, 350, "法人所在地", Face::P, 8),
    T(950, 420, "法人名称", Face::P, 8),
    T(950, 490, "代表者の職・名", Face::P, 8),
    T(1850, 500, "印", Face::G, 8),
    T(250, 550, "特定事業所集中減算に係る算定結果は以下のとおりです。", Face::G, 9),
    // The office frame; dotted rules divide the ten digit boxes.
    W(200, 600, 1950, 1410),
    W(290, 720, 1950, 860),
    W(200, 920, 1950, 1050),
    L(200, 1140, 1950, 1140),
    L(290, 600, 290, 920),
    L(480, 600, 480, 1410),
    L(700, 860, 700, 920),
    L(1170, 860, 1170, 920),
    L(1400, 860, 1400, 920),
    L(560, 920, 560, 1050, 2, 2),
    L(640, 920, 640, 1050, 2, 2),
    L(720, 920, 720, 1050, 2, 2),
    L(800, 920, 800, 1050, 2, 2),
    L(880, 920, 880, 1050, 2, 2),
    L(960, 920, 960, 1050, 2, 2),
    L(1040, 920, 1040, 1050, 2, 2),
    L(1120, 920, 1120, 1050, 2, 2),
    L(1200, 920, 1200, 1050, 2, 2),
    L(1280, 920, 1280, 1050),
    L(1460, 920, 1460, 1050),
    T(230, 670, "事", Face::G, 9),
    T(230, 730, "業", Face::G, 9),
    T(230, 790, "所", Face::G, 9),
    T(330, 620, "ふりがな", Face::G, 9),
    T(330, 680, "名  称", Face::G, 9),
    T(330, 780, "所在地", Face::P, 9),
    T(330, 875, "連絡先", Face::G, 9),
    T(510, 875, "電話番号", Face::G, 9),
    T(1200, 875, "ＦＡＸ番号", Face::P, 9),
    T(230, 945, "介  護  保  険", Face::G, 9),
    T(230, 1000, "事", Face::P, 9),
    T(277, 1000, "業", Face::P, 9),
    T(324, 1000, "所", Face::P, 9),
    T(371, 1000, "番", Face::P, 9),
    T(418, 1000, "号", Face::P, 9),
    T(1310, 945, "適用開始", Face::G, 9),
    T(1310, 1000, "年 月 日", Face::G, 9),
    T(1480, 970, "平成", Face::G, 10),
    T(1640, 970, "年", Face::G, 10),
    T(1770, 970, "月", Face::G, 10),
    T(1900, 970, "日", Face::G, 10),
    T(230, 1080, "記載担当者氏名", Face::G, 8),
    T(230, 1230, "特", Face::P, 9),
    T(277, 1230, "定", Face::P, 9),
    T(324, 1230, "事", Face::P, 9),
    T(371, 1230, "業", Face::P, 9),
    T(418, 1230, "所", Face::P, 9),
    T(230, 1290, "集  中  減  算", Face::G, 9),
    T(720, 1180, "１．なし", Face::P, 12),
    T(950, 1180, "２．あり", Face::P, 12),
    T(650, 1280, "「なし」の場合は、当書類を事業所で２年間保存する。", Face::G, 9),
    // Brackets around the two notes.
    L(600, 1270, 600, 1380),
    L(600, 1270, 620, 1270),
    L(600, 1380, 620, 1380),
    L(1600, 1270, 1600, 1380),
    L(1580, 1270, 1600, 1270),
    L(1580, 1380, 1600, 1380),
    // The plans of the half year: six month cells of 240 and the total.
    T(250, 1500, "〔判定期間におけるケアプラン数（介護予防ケアプランは含まない）〕", Face::G, 9),
    W(200, 1550, 1900, 1670),
    L(200, 1610, 1900, 1610),
    L(440, 1550, 440, 1670),
    L(680, 1550, 680, 1670),
    L(920, 1550, 920, 1670),
    L(1160, 1550, 1160, 1670),
    L(1400, 1550, 1400, 1670),
    L(1640, 1550, 1640, 1670),
    T(1720, 1565, "合  計", Face::P, 9),
};

// Kept apart from kHead1 because these captions are drawn after the top corporation table.
constexpr sheet::StaticRecord kTopCaptions1[] = {
    T(250, 1750, "〔紹介率最高法人〕 ", Face::P, 9),
    T(250, 1800, "次ページの算定手順による結果を記載する。", Face::P, 9),
    T(250, 2780, "行が不足したら、必要に応じ追加すること。", Face::P, 9),
    T(240, 1900, "サービス種類 ", Face::P, 9),
};

// Steps down in size but is never split: up to 22 bytes at 10 points, up to 52 at 8, and anything
// longer at 6.
const sheet::FitSteps kCorpAddressFit = {{23, 10}, {53, 8}, {0, 6}};
// The 8 point step serves single lines of 23 to 52 bytes only, as Fill23_1 splits longer names.
// The representative changes size at the same 23 bytes, so the two limits belong together.
const sheet::FitSteps kCorpNameFit = {{23, 10}, {0, 8}};
// Names of 61 to 66 bytes are the only ones to print as a single 8 point line; from 67 Fill23_1
// splits them.
const sheet::FitSteps kOfficeNameFit = {{61, 10, 0, 0, Face::G}, {0, 8}};
const sheet::FitSteps kOfficeAddressFit = {{0, 10}};

// The x values of the counts and headings are those of the first month cell; the step of 240
// passed in Fill23_1 must match the cell rules in kHead1. The total has its own entry because its
// cell is wider than the step.
const sheet::Field kFields1[] = {
    {.name = "reportDate", .x = 1500, .y = 220, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1150, .y = 350, .fit = &kCorpAddressFit, .format = "whole"},
    {.name = "corpName", .x = 1150, .y = 420, .fit = &kCorpNameFit, .format = "two 8 pt lines from 53 bytes"},
    {.name = "representative", .x = 1150, .y = 490, .face = Face::G, .size = 10,
     .format = "title name; 8 pt after a name over 22 bytes"},
    {.name = "officeName", .x = 500, .y = 680, .fit = &kOfficeNameFit, .format = "two 8 pt lines from 67 bytes"},
    {.name = "officeNo", .x = 500, .y = 970, .face = Face::G, .size = 12, .format = "a bold full-width character a box"},
    {.name = "officeAddress", .x = 500, .y = 780, .fit = &kOfficeAddressFit, .format = "two 8 pt lines from 81 bytes"},
    {.name = "manager", .x = 500, .y = 1080, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 720, .y = 870, .face = Face::P, .size = 10, .format = "full-width"},
    {.name = "monthHeadings", .x = 230, .y = 1570, .face = Face::G, .size = 9, .format = "ggee年mm月, 240 apart"},
    {.name = "halfYear", .x = 1200, .y = 150, .face = Face::P, .size = 12, .format = "（ 前期分 ）"},
    {.name = "deadline", .x = 650, .y = 1340, .face = Face::G, .size = 9, .format = "９月１５日 or ３月１５日 note"},
    {.name = "allPlans", .x = 310, .y = 1630, .face = Face::G, .size = 10, .format = "count with 件, 240 apart"},
    {.name = "planTotal", .x = 1760, .y = 1630, .face = Face::G, .size = 10, .format = "count with 件"},
};

void DrawLayout23_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  DrawTopCorporationTable(page, true);
  page.Draw(kTopCaptions1);
  DrawTopCorporationCaptions(page);
}

// The half year decides both the heading and the deadline, so both read the same flag. Each
// PutLines call gives the length from which the text splits, the first line's room and the two
// heights: a corporation name of 52 bytes stays at 420, one of 53 goes to 410 and 440.
void Fill23_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  const bool first = sheet::IsFirstHalf(d.JudgePeriodKind);
  page.Put(kFields1, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(kFields1, "corpAddress", d.OwnCorpAddress);
  page.PutLines(kFields1, "corpName", d.OwnCorpName, {53, 52, 0, 410, 440});
  PutRepresentative(page, kFields1, d);
  page.PutLines(kFields1, "officeName", d.OwnOfficeName, {67, 66, 0, 660, 685});
  PutOfficeNumber(page, kFields1, d);
  page.PutLines(kFields1, "officeAddress", d.OwnOfficeAddress, {81, 80, 0, 760, 795});
  page.Put(kFields1, "manager", d.OwnManagerName);
  page.Put(kFields1, "officeTel", ToZenkaku(d.OwnOfficeTel));
  PutPlanHeadings(page, kFields1, d, 240);
  page.Put(kFields1, "halfYear", first ? "（ 前期分 ）" : "（ 後期分 ）");
  // Completes the bracketed pair of notes in kHead1: the fixed 「なし」 line stands at 1280, this one
  // at 1340.
  page.Put(kFields1, "deadline",
           std::string("「あり」の場合は、") + (first ? "９月１５日" : "３月１５日") + "までに県高齢福祉課に提出する。");
  // The average stays off because kFields1 has no place for one.
  PutPlanCounts(page, kFields1, d, {.step = 240, .average = false});
  // Each circle starts 45 right of its caption in kHead1 (720 and 950) and is 90 wide, so a moved
  // caption needs its circle moved too.
  PutChoiceCircle(page, d, {.none = {765, 1150, 855, 1240}, .over = {995, 1150, 1085, 1240}});
  PutTopCorporationRows(page, d, false);
}

// 23-2: the procedure and a table per service, 530 apart.
constexpr int kTablePitch = 530;

constexpr sheet::StaticRecord kSteps2[] = {
    T(210, 250, "①", Face::G, 10),
    T(210, 500, "②", Face::G, 10),
    T(210, 700, "③", Face::G, 10),
    T(210, 950, "④", Face::G, 10),
    T(210, 1080, "⑤", Face::G, 10),
    T(280, 250, "法人ごとに、該当法人が有する訪問介護事業所あ含まれたケアプラン数を算定する。", Face::G, 10),
    T(280, 310, "・下表の「法人名」欄に、上位３法人までの紹介数が多い法人名を記入し、該当するケアプラン数", Face::G, 10),
    T(280, 370, "を記入する", Face::G, 10),
    T(280, 500, "訪問介護を位置付けたケアプラン数を記入する。", Face::G, 10),
    T(280, 560, "・下表の「訪問介護ケアプラン数」の行に、訪問介護を位置づけたケアプラン数を記入する。", Face::G, 10),
    T(280, 700, "紹介率最高法人の確認および占有率の確認", Face::G, 10),
    T(280, 760, "・法人ごとにケアプランの合計数を訪問介護ケアプランの合計数で割り、その算定結果が一番", Face::G, 10),
    T(280, 820, "  高い法人が紹介率最高法人となる。", Face::G, 10),
    T(280, 950, "通所介護、福祉用具貸与についても、訪問介護と同じ手順で算定すること。 ", Face::G, 10),
    T(280, 1080, "訪問介護、通所介護、福祉用具貸与の算定結果のいずれかで９０％を超えた場合は、特定事業所 ", Face::G, 10),
    T(280, 1140, "集中減算の対象となる。（ただし、次ページ「正当な理由の範囲」を確認すること。）", Face::G, 10),
};

// The 訪問介護 table; the others lie 530 and 1060 lower. Rows (ａ) to (ｃ)
// for the corporations, (Ａ) for the plans under a double rule.
constexpr sheet::StaticRecord kTable2[] = {
    F(200, 1300, 1950, 1700, 4),
    F(200, 1430, 1950, 1610, 4),
    F(200, 1490, 1950, 1550, 2),
    L(200, 1617, 1950, 1617, 4),
    L(200, 1300, 600, 1430),
    L(600, 1300, 600, 1700, 4),
    L(750, 1300, 750, 1700),
    L(900, 1300, 900, 1700),
    L(1050, 1300, 1050, 1700),
    L(1200, 1300, 1200, 1700),
    L(1350, 1300, 1350, 1700),
    L(1500, 1300, 1500, 1700, 4),
    L(1700, 1300, 1700, 1700, 4),
    L(1700, 1617, 1950, 1700),
    T(450, 1320, "判定期間", Face::P, 8),
    T(220, 1380, "法人名", Face::P, 8),
    T(1560, 1350, "合  計", Face::P, 9),
    T(1720, 1350, "算定結果（％）", Face::P, 9),
    T(1640, 1450, "（ａ）", Face::G, 6),
    T(1640, 1510, "（ｂ）", Face::G, 6),
    T(1640, 1570, "（ｃ）", Face::G, 6),
    T(1640, 1650, "（Ａ）", Face::G, 6),
    T(1850, 1450, "（ａ/Ａ）", Face::G, 6),
    T(1850, 1510, "（ｂ/Ａ）", Face::G, 6),
    T(1850, 1570, "（ｃ/Ａ）", Face::G, 6),
};

// Carries its own x because the longest caption has to start further left, at 225, to fit the cell
// that ends at 600. The entries follow the service order used as index for the counts.
struct PlanCaption {
  int x;
  const char* text;
};
constexpr PlanCaption kPlanCaptions2[] = {
    {250, "訪問介護ケアプラン数"}, {250, "通所介護ケアプラン数"}, {225, "福祉用具貸与ケアプラン数"}};

// These heights already include the 530 between tables, so the records are drawn once and without
// an offset.
constexpr sheet::StaticRecord kHeadings2[] = {
    T(220, 1250, "【訪問介護】", Face::P, 9),
    T(220, 1780, "【通所介護】", Face::P, 9),
    T(220, 2310, "【福祉用具貸与】", Face::P, 9),
};

// Corporation names up to 24 bytes at 8 pt, then 6 pt one unit lower, and
// from 37 bytes two 6 pt lines of 36.
const sheet::FitSteps kNameFit = {{25, 8}, {0, 6, 1}};

const sheet::Field kFields2[] = {
    {.name = "eraYears", .x = 615, .y = 1330, .face = Face::G, .size = 9, .format = "ggee年, 150 apart"},
    {.name = "months", .x = 650, .y = 1380, .face = Face::G, .size = 9, .format = "the half's month names, 150 apart"},
    {.name = "plans", .x = 650, .y = 1640, .face = Face::G, .size = 10, .format = "six months 150 apart, total at 1570"},
    {.name = "name", .x = 220, .y = 1450, .fit = &kNameFit,
     .format = "blanks removed; from 37 bytes two 6 pt lines of 36 at -10 and +13"},
    {.name = "counts", .x = 650, .y = 1450, .face = Face::G, .size = 10, .format = "six months 150 apart, total at 1570"},
    {.name = "share", .x = 1740, .y = 1450, .face = Face::G, .size = 10, .format = "share, 2 decimals, truncated, width 6"},
};

// Service numbers are counted from 1 in the tags while s starts at 0; the row r already starts at
// 1. The third corporation of the second service gets "name.2.3".
std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }
std::string RowTag(const char* name, std::size_t s, int r) { return Tag(name, s) + "." + std::to_string(r); }

void DrawLayout23_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  23-2 愛知県  ");
  page.Text(240, 190, "〔特定事業所集中減算の算定手続〕 ", Face::P, 10, "B");
  page.Draw(kSteps2);
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kTablePitch * static_cast<int>(s);
    page.Draw(kTable2, 0, dy);
    page.Text(kPlanCaptions2[s].x, 1640 + dy, kPlanCaptions2[s].text, Face::P, 9);
    // Drawing this on every pass would print all three headings three times.
    if (s == 0) page.Draw(kHeadings2);
  }
}

// Works in two passes: the year and month headings of all tables first, then per service the plans
// and the corporation rows.
void Fill23_2(sheet::SheetPage& page, const sheet::SheetData& d) {
  const bool first = sheet::IsFirstHalf(d.JudgePeriodKind);
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kTablePitch * static_cast<int>(s);
    {
      const sheet::Field& f = sheet::FindField(kFields2, "eraYears");
      sheet::SheetPage::FieldScope scope(page, Tag("eraYears", s));
      // The year is worked out for each month, since a half that starts in September reaches the
      // next year at k = 5. The surrounding block closes this scope before the one for the months
      // opens, so each text keeps its own tag.
      for (int k = 1; k <= 6; ++k)
        page.Text(f.x + 150 * (k - 1), f.y + dy, sheet::MonthHeading(d.PeriodStart, k, "ggee年"), f.face, f.size);
    }
    // The month names come from the half year alone, the years above them from PeriodStart. They
    // agree only if PeriodStart is the first month of that half.
    const sheet::Field& f = sheet::FindField(kFields2, "months");
    sheet::SheetPage::FieldScope scope(page, Tag("months", s));
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + 150 * (k - 1), f.y + dy, sheet::MonthCaption(k, first), f.face, f.size);
  }
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kTablePitch * static_cast<int>(s);
    // This is row (Ａ), and its total is the divisor of all three shares below.
    const sheet::MonthRow plans = sheet::ServiceCountsOf(d, s).plans;
    {
      const sheet::Field& f = sheet::FindField(kFields2, "plans");
      sheet::SheetPage::FieldScope scope(page, Tag("plans", s));
      page.MonthRowTexts(plans, f.x, 150, 1570, f.y + dy, f.size);
    }
    const grid::GridTable& tjn = d.TJN[s];
    // Row 0 is not printed. The rows are taken in the order they stand, without sorting, so the
    // table must arrive with the largest corporations first. With a RowCount of 3 only (ａ) and (ｂ)
    // are filled and (ｃ) stays blank.
    for (int r = 1; r <= 3 && r < tjn.RowCount(); ++r) {
      // Rows are 60 high, like the rules in kTable2. For the second service's third row this gives
      // 530 + 120 = 650, so the name prints at 2100.
      const int ry = dy + 60 * (r - 1);
      const std::string name = sheet::CleanCorporationName(tjn.Cells(sheet::kMrCompanyName, r));
      // Measured after the cleaning, so removed blanks do not count. Up to 36 bytes kNameFit
      // chooses the size; the limit must stay one above the line width of 36 below.
      if (name.size() < 37) {
        page.Put(kFields2, "name", name, 0, ry, RowTag("name", s, r));
      } else {
        const sheet::Field& n = sheet::FindField(kFields2, "name");
        sheet::SheetPage::FieldScope scope(page, RowTag("name", s, r));
        const std::vector<std::string> lines = sheet::LineTexts(name, {36, 36});
        // The two lines straddle the normal height to stay within one row: in the first table's
        // first row they fall at 1440 and 1463, between the rules at 1430 and 1490. No third line
        // is printed.
        page.Text(n.x, n.y + ry - 10, lines[0], Face::P, 6);
        page.Text(n.x, n.y + ry + 13, lines[1], Face::P, 6);
      }
      const sheet::MonthRow row = sheet::ReferralMonthRow(tjn, r);
      {
        const sheet::Field& c = sheet::FindField(kFields2, "counts");
        sheet::SheetPage::FieldScope scope(page, RowTag("counts", s, r));
        page.MonthRowTexts(row, c.x, 150, 1570, c.y + ry, c.size);
      }
      // Truncated, not rounded: 8 of 9 plans give 88.88, so a share just under a limit is never
      // lifted onto it.
      page.Put(kFields2, "share", sheet::RatioText(row.total, plans.total, sheet::kTrunc2W6), 0, ry,
               RowTag("share", s, r));
    }
  }
}

}  // namespace

void PrintCheckSheet23(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  {
    // The block ends the first SheetPage before the next call of pages.Next(), so the two page
    // objects never exist together.
    sheet::SheetPage page(pages.Next(), d);
    DrawLayout23_1(page);
    Fill23_1(page, d);
  }
  sheet::SheetPage page(pages.Next(), d);
  DrawLayout23_2(page);
  Fill23_2(page, d);
}

}  // namespace morivo::layouts
