// The forms of Wakayama: the judgement form on three portrait pages. 30-1
// holds the notifier, the own office, the plans of the half year month by
// month and the block (ア) of 訪問介護; 30-2 the blocks (イ) of 通所介護 and
// (ウ) of 福祉用具貸与 and a box for how the office introduces service offices;
// 30-3 the three corporations with the most referrals of each service, month
// by month. A block names the top corporation, its three busiest offices,
// its plans and its share; the form judges nothing, the reasons are left to
// the hand. 30-1 and 30-2 are of the block judgement design, which Kagoshima
// shares. (The attachment sheet goes on from the fourth busiest office.)
#include <array>
#include <string>
#include <vector>

#include "core/layouts/families/block_judgement_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/service_blocks.h"
#include "core/sheet/sheet_job.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// 30-1 and 30-2 on the block judgement design.
const BlockJudgementForm kWakayama = {
    .prefCode = "30",
    .footer1 = "Morivo Care  30-1 和歌山県  ",
    .footer2 = "Morivo Care  30-2 和歌山県  ",
    .mark = "（別添②） ",
    .titleX = 550,
    .addressee = "和歌山県知事 殿",
    .verticalX = 262,
    .totalCaption = "合 計",
    .letters = {"①", "②", "③"},
    .blocks = {{{"＜訪問介護＞", "（ア）", "①のうち、最も多く居宅",
                 "①のうち、上記（ア）の法人（※「紹介率最高法人」）を位置付けた居宅サービス計画数", " ④ ",
                 "紹介率 （ ④÷①×100＝ ） "},
                {"＜通所介護＞", "（イ）", "②のうち、最も多く居宅",
                 "②のうち、上記（イ）の法人（※「紹介率最高法人」）を位置付けた居宅サービス計画数", " ⑤ ",
                 "紹介率 （ ⑤÷②×100＝ ） "},
                {"＜福祉用具貸与＞", "（ウ）", "③のうち、最も多く居宅",
                 "③のうち、上記（ウ）の法人（※「紹介率最高法人」）を位置付けた居宅サービス計画数", " ⑥ ",
                 "紹介率 （ ⑥÷③×100＝ ） "}}},
    .methodText = "利用者に対する居宅サービス事業所の紹介方法を具体的に記載（※挙証資料を添付）してください。",
    .methodBoxWhite = false,
    .extraNote = nullptr,
    .ratio = sheet::kTrunc1W6,
    .countsFirst = false,
};

// ---------------------------------------------------------------- 30-3

constexpr sheet::StaticRecord kHead3[] = {
    T(1600, 2880, "Morivo Care  30-3 和歌山県  ", Face::P, 8),
    T(1850, 80, "（別添③） ", Face::P, 9),
    T(550, 180, "居宅介護支援における特定事業所集中減算に係る判定様式 ", Face::P, 10),
    W(250, 250, 1950, 410),
    W(450, 250, 1950, 410, 4),
    L(250, 330, 1950, 330),
    L(1300, 250, 1300, 330, 4),
    T(260, 280, "判定期間", Face::P, 8),
    T(260, 360, "事業所の名称", Face::P, 8),
    T(260, 480, "※ 本様式は、訪問介護、通所介護、福祉用具貸与の各サービスの「紹介率最高法人」を判定するためのものです。",
      Face::P, 8),
    T(260, 520, "※ 紹介件数が多い上位３法人について記入してください。", Face::P, 8),
    T(260, 560, "※ 本様式は別添②に添付し、判定期間後の算定期間が完結してから２年間保存してください。", Face::P, 8),
};

// One ranking table below its offset d from the 訪問介護 table.
constexpr sheet::StaticRecord kTableFrame[] = {
    W(250, 700, 1950, 1230),
    W(250, 830, 1950, 1230, 4),
    L(1030, 750, 1950, 750),
    L(1030, 790, 1810, 790, 2, 2),
    L(250, 830, 1950, 830, 3),
    L(250, 910, 1950, 910, 3),
    L(250, 990, 1950, 990, 3),
    L(250, 1070, 1950, 1070, 3),
    L(250, 1150, 1950, 1150, 3),
    L(900, 700, 900, 1230),
    L(1030, 700, 1030, 1230),
};
constexpr sheet::StaticRecord kTableCaptions[] = {
    T(1200, 710, "各法人を位置付けた居宅サービス計画数（件）", Face::P, 8),
    T(280, 730, "居宅サービス計画に位置付けられた", Face::P, 8),
};
constexpr sheet::StaticRecord kTableCaptionsAfterService[] = {
    T(910, 760, "事業所数", Face::P, 8),
    T(1850, 780, "合 計", Face::P, 9),
};
struct TableTexts {
  const char* heading;
  const char* service;
};
constexpr TableTexts kTables[3] = {
    {"＜訪問介護＞", "「訪問介護事業所」を開設している法人"},
    {"＜通所介護＞", "「通所介護事業所」を開設している法人"},
    {"＜福祉用具貸与＞", "「福祉用具貸与事業所」を開設している法人"},
};
constexpr int kTableStep = 650;

void DrawRankingTable(sheet::SheetPage& page, std::size_t s) {
  const int d = kTableStep * static_cast<int>(s);
  page.Text(260, 660 + d, kTables[s].heading, Face::P, 9);
  page.Draw(kTableFrame, 0, d);
  page.VerticalRun(1160, 130, 6, 750 + d, 1230 + d);
  page.Draw(kTableCaptions, 0, d);
  page.Text(280, 770 + d, kTables[s].service, Face::P, 8);
  page.Draw(kTableCaptionsAfterService, 0, d);
  for (int k = 1; k <= 6; ++k) page.Text(1070 + 130 * (k - 1), 760 + d, sheet::MonthCaption(k, true), Face::G, 8);
  for (int k = 1; k <= 6; ++k) page.Text(1070 + 130 * (k - 1), 800 + d, sheet::MonthCaption(k, false), Face::G, 8);
}

// ---------------------------------------------------------------- fields

// The own office's name: to 78 bytes 9 pt, to 84 8 pt, longer on two lines.
const sheet::FitSteps kOwnFit = {{79, 9}, {85, 8}, {0, 8}};

constexpr sheet::Field kFields[] = {
    {.name = "rankFiscalYear", .x = 500, .y = 280, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "rankHalfYear", .x = 720, .y = 280, .face = Face::P, .size = 10, .format = "（ 前期 ）, nothing struck"},
    {.name = "rankOfficeName", .x = 500, .y = 360, .fit = &kOwnFit,
     .format = "from 85 bytes full-width on two lines of 80 bytes, 15 above and below"},
    {.name = "strike", .x = 1040, .y = 805,
     .format = "two rules of width 1 to 1790 over the other half's months: 805 and 815, or 765 and 775"},
    {.name = "corp1", .x = 270, .y = 860, .face = Face::P, .size = 8,
     .format = "full-width, no blanks: to 42 bytes 8 pt, to 50 7 pt, longer two lines of 50 at y - 15 and y + 15"},
    {.name = "offices1", .x = 950, .y = 860, .face = Face::G, .size = 10, .format = "office count, width 3"},
    {.name = "months1", .x = 1070, .y = 860, .face = Face::G, .size = 10,
     .format = "six months 130 apart and the total at 1860, width 3"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

const sheet::Field& At(const char* name) { return sheet::FindField(kFieldTable, name); }

// The own office's name from 85 bytes: its full-width form in two lines of
// 80 bytes, 15 above and below the field's y.
constexpr sheet::SheetPage::FieldLines kOwnLines{85, 80, 80, 345, 375, 8};

void DrawLayout30_3(sheet::SheetPage& page) {
  page.Draw(kHead3);
  for (std::size_t s = 0; s < 3; ++s) DrawRankingTable(page, s);
}

// One row of a ranking table: the corporation's name without blanks, its
// office count, its six months and its total.
void FillRankingRow(sheet::SheetPage& page, const grid::GridTable& tjn, int r, std::size_t s) {
  const int dy = kTableStep * static_cast<int>(s) + 80 * (r - 1);
  const std::string tag = std::to_string(r) + "." + std::to_string(s + 1);
  {
    const sheet::Field& f = At("corp1");
    sheet::SheetPage::FieldScope scope(page, "corp" + tag);
    const std::string name = sheet::CleanCorporationName(tjn.Cells(sheet::kMrCompanyName, r));
    const int y = f.y + dy;
    if (name.size() <= 42) {
      page.Text(f.x, y, name, f.face, 8);
    } else if (name.size() <= 50) {
      page.Text(f.x, y, name, f.face, 7);
    } else {
      const std::vector<std::string> lines = sheet::LineTexts(name, {50, 50});
      page.Text(f.x, y - 15, lines[0], f.face, 7);
      page.Text(f.x, y + 15, lines[1], f.face, 7);
    }
  }
  auto count = [&](int col) { return ToIntDef(tjn.Cells(col, r), 0); };
  page.Put(kFieldTable, "offices1", sheet::CountText(count(sheet::kMrOffices)), 0, dy, "offices" + tag);
  sheet::MonthRow months;
  for (int k = 0; k < 6; ++k) months.slots[static_cast<std::size_t>(k)] = count(sheet::kMrMonth1 + k);
  months.total = count(sheet::kMrTotal);  // the table's own total
  const sheet::Field& m = At("months1");
  sheet::SheetPage::FieldScope scope(page, "months" + tag);
  page.MonthRowTexts(months, m.x, 130, 1860, m.y + dy, m.size);
}

void FillThirdPage(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFieldTable, "rankFiscalYear", d.FiscalYearText);
  page.Put(kFieldTable, "rankHalfYear", sheet::HalfYearMark(d.JudgePeriodKind));
  page.PutLines(kFieldTable, "rankOfficeName", d.OwnOfficeName, kOwnLines);
  const sheet::Field& strike = At("strike");
  for (std::size_t s = 0; s < 3; ++s) {
    const int d0 = kTableStep * static_cast<int>(s);
    {
      sheet::SheetPage::FieldScope scope(page, sheet::BlockTag("strike", s));
      const int y = (sheet::IsFirstHalf(d.JudgePeriodKind) ? strike.y : strike.y - 40) + d0;
      page.Line(strike.x, y, 1790, y, 1);
      page.Line(strike.x, y + 10, 1790, y + 10, 1);
    }
    // The three corporations with the most referrals: TJN is ranked by
    // total for this prefecture.
    const grid::GridTable& tjn = d.TJN[s];
    for (int r = 1; r <= 3 && r < tjn.RowCount(); ++r) FillRankingRow(page, tjn, r, s);
  }
}

}  // namespace

void PrintCheckSheet30(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  sheet::SheetPage page(writer, d);
  PrintBlockJudgementPages(kWakayama, d, pages, page);
  pages.Next();
  DrawLayout30_3(page);
  FillThirdPage(page, d);
}

}  // namespace morivo::layouts
