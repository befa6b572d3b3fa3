// The form of Oita: the notification 44-1, one page with the notifying
// corporation, the own office (its number as one full-width text), the
// half year ringed over the all-plans table, and three service blocks with
// the top corporation and its first office with the office's address. The
// judgement boxes at the foot stay empty for the office to tick.
#include "core/layouts/families/notice_blocks.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

constexpr int kMonthX = 1015;
constexpr int kMonthStep = 120;
constexpr int kTotalX = 1760;
constexpr int kCaptionX = 1010;

// The footer keeps its two trailing blanks, and "法人所住所" its stray
// character, as the printed form has them.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  44-1 大分県  ", Face::P, 8),
    T(550, 200, "居宅介護支援における特定事業所集中減算に係る届出書 ", Face::P, 12),
    T(250, 250, "大分県知事 殿", Face::G, 10),
    T(750, 350, "届出者", Face::P, 8),
    T(900, 350, "法人所住所", Face::P, 8),
    T(900, 420, "法人名称", Face::P, 8),
    T(900, 495, "代表者の職・氏名", Face::P, 8),
    T(1850, 495, "印", Face::G, 8),
    T(270, 555, "特定事業所集中減算に係る算定結果は以下のとおりです。 ", Face::G, 9),
};

// Four rows of 65: name, address and telephone number, number, manager.
constexpr sheet::StaticRecord kOfficeBox[] = {
    W(200, 600, 1850, 860),
    L(300, 665, 1850, 665),
    L(300, 730, 1850, 730),
    L(300, 795, 1850, 795),
    L(300, 600, 300, 860),
    L(650, 600, 650, 860),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(230, 660, "事", Face::G, 9),
    T(230, 720, "業", Face::G, 9),
    T(230, 780, "所", Face::G, 9),
    T(310, 620, "事業所名", Face::G, 9),
    T(310, 685, "事業所住所・電話番号", Face::P, 9),
    T(310, 750, "事業所番号", Face::G, 9),
    T(310, 815, "事業所管理者氏名", Face::P, 9),
};

constexpr sheet::StaticRecord kAllPlansBox[] = {
    W(200, 900, 1850, 1010),
    L(650, 950, 1850, 950),
};
constexpr sheet::StaticRecord kAllPlansCaptions[] = {
    T(220, 940, "居宅サービス計画の総数", Face::P, 9),
    T(1760, 910, "計", Face::P, 9),
    T(720, 910, "前期 ・ 後期", Face::G, 9),
    T(760, 965, "総数（ａ）", Face::G, 9),
};

// A block from its top edge: eight rows of 60, the ratio cell right of the
// sums over the first three.
constexpr sheet::StaticRecord kBlockBox[] = {
    W(200, 0, 1850, 480),
    L(300, 0, 300, 480),
    L(300, 60, 1850, 60),
    L(300, 120, 1850, 120),
    L(300, 180, 1850, 180),
    L(300, 240, 1850, 240),
    L(300, 300, 1850, 300),
    L(300, 360, 1850, 360),
    L(300, 420, 1850, 420),
};
constexpr sheet::StaticRecord kBlockRules[] = {
    L(650, 180, 650, 480),
};
constexpr sheet::StaticRecord kRatioCell[] = {
    W(1848, 0, 1970, 180),
    L(1850, 60, 1970, 60),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(1750, 20, "計", Face::P, 9),
    T(1870, 20, "率(d)", Face::P, 9),
    T(1920, 120, "％", Face::P, 7),
};
constexpr sheet::StaticRecord kBlockRowCaptions[] = {
    T(310, 145, "上記(ｂ)のうち、紹介率最高法人を位置付けた居宅サービス計画数（ｃ）", Face::P, 6),
    T(310, 195, "紹介率最高法人名", Face::P, 9),
    T(310, 255, "紹介率最高法人住所", Face::P, 9),
    T(310, 315, "法人代表者名", Face::P, 9),
    T(310, 375, "事業所名", Face::P, 9),
    T(310, 435, "事業所住所", Face::P, 9),
};

struct BlockTexts {
  int top;
  const char* plans;
  int plansSize;  // 福祉用具貸与's longer caption is a point smaller
  const char* name;  // down the first column
  int nameFrom;
};
constexpr BlockTexts kBlocks[3] = {
    {1050, "上記(ａ)のうち、訪問介護を位置付けた居宅サービス計画数（ｂ）", 7, "訪問介護", 160},
    {1550, "上記(ａ)のうち、通所介護を位置付けた居宅サービス計画数（ｂ）", 7, "通所介護", 160},
    {2050, "上記(ａ)のうち、福祉用具貸与を位置付けた居宅サービス計画数（ｂ）", 6, "福祉用具貸与", 120},
};

// The judgement box; its three check boxes follow their arrows and stay
// empty.
constexpr sheet::StaticRecord kJudgeBox[] = {
    W(200, 2550, 1850, 2770),
    L(300, 2550, 300, 2770),
    L(300, 2660, 1850, 2660),
};
constexpr sheet::StaticRecord kJudgeCaptions[] = {
    T(230, 2590, "判", Face::P, 9),
    T(230, 2630, "定", Face::P, 9),
    T(230, 2670, "結", Face::P, 9),
    T(230, 2710, "果", Face::P, 9),
    T(310, 2570, "紹介率最高法人を位置付けた割合（ｄ）がいず", Face::P, 8),
    T(310, 2615, "れかのサービスにおいて９０％を超えている。", Face::P, 8),
    T(950, 2580, "⇒", Face::P, 13),
    T(1050, 2570, "正当な理由がない", Face::P, 8),
    T(1050, 2615, "正当な理由がある", Face::P, 8),
    T(1350, 2560, "⇒", Face::P, 13),
    T(1350, 2605, "⇒", Face::P, 13),
    W(1540, 2558, 1580, 2598),
    W(1540, 2610, 1580, 2650),
    T(1600, 2570, "「減算する」", Face::P, 9),
    T(1600, 2611, "「別紙３を提出」", Face::P, 9),
    T(310, 2680, "紹介率最高法人を位置付けた割合（ｄ）が全て", Face::P, 8),
    T(310, 2720, "９０％以下である。", Face::P, 8),
    T(1130, 2680, "⇒", Face::G, 18),
    W(1540, 2690, 1580, 2730),
    T(1600, 2700, "「減算しない」", Face::P, 9),
    T(1100, 2780, "※該当するものの口にレ（チェックマーク）を記入する。", Face::P, 8),
};

// Fitting steps: the corporation's texts, the own office's, and the texts
// of a block's top corporation and its office.
const sheet::FitSteps kCorpFit = {{0, 8, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{71, 9, 0, 0, Face::G}, {81, 8, 1, 0, Face::P}, {0, 8, 1, 80, Face::P}};
const sheet::FitSteps kOfficeAddressFit = {{55, 9, 0, 0}, {61, 8, 1, 0}, {0, 8, 1, 60}};
const sheet::FitSteps kTopFit = {{67, 10, 0, 0}, {81, 8, 1, 0}, {0, 8, 1, 80}};
// The corporation's address and name of 55 bytes or more: full-width, 54
// bytes on each of two lines.
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{55, 54, 54, 350, 380, 8};
constexpr sheet::SheetPage::FieldLines kCorpNameLines{55, 54, 54, 420, 455, 8};

// The variable items. Block fields hold their y from the block's top edge
// and print tagged with the block's number ("ratio.2").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 260, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1150, .y = 350, .fit = &kCorpFit,
     .format = "from 55 bytes full-width on two lines at 350, 380: 54 bytes each"},
    {.name = "corpName", .x = 1150, .y = 420, .fit = &kCorpFit,
     .format = "from 55 bytes full-width on two lines at 420, 455: 54 bytes each"},
    {.name = "representative", .x = 1150, .y = 495, .face = Face::G, .size = 8, .format = "title name"},
    {.name = "officeNo", .x = 670, .y = 750, .face = Face::G, .size = 10, .format = "full-width, one text"},
    {.name = "officeName", .x = 670, .y = 620, .fit = &kOfficeNameFit},
    {.name = "officeAddress", .x = 670, .y = 685, .fit = &kOfficeAddressFit},
    {.name = "officeTel", .x = 1580, .y = 685, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 670, .y = 815, .face = Face::G, .size = 9},
    {.name = "halfYear", .x = 700, .y = 905, .format = "a ring around 前期 (700-800) or 後期 (830-930), 905-945"},
    {.name = "months", .x = kCaptionX, .y = 910, .face = Face::G, .size = 9, .format = "month names 120 apart"},
    {.name = "allPlans", .x = kMonthX, .y = 965, .face = Face::G, .size = 10, .format = "six months 120 apart, sum at 1760"},
    {.name = "blockMonths", .x = kCaptionX, .y = 20, .face = Face::G, .size = 9, .format = "month names 120 apart"},
    {.name = "plans", .x = kMonthX, .y = 75, .face = Face::G, .size = 10, .format = "six months 120 apart, sum at 1760"},
    {.name = "top", .x = kMonthX, .y = 135, .face = Face::G, .size = 10, .format = "six months 120 apart, sum at 1760"},
    {.name = "ratio", .x = 1860, .y = 75, .face = Face::P, .size = 10, .format = "share, 2 decimals, half up, width 6"},
    {.name = "topName", .x = 670, .y = 195, .fit = &kTopFit},
    {.name = "topAddress", .x = 670, .y = 255, .fit = &kTopFit},
    {.name = "topRep", .x = 670, .y = 315, .face = Face::P, .size = 10},
    {.name = "office1", .x = 670, .y = 375, .fit = &kTopFit, .format = "name only"},
    {.name = "officeAddress1", .x = 670, .y = 435, .fit = &kTopFit},
};

const NoticeBlocks kNoticeBlocks{
    .tops = {kBlocks[0].top, kBlocks[1].top, kBlocks[2].top},
    .fields = kFields,
    .monthStep = kMonthStep,
    .totalX = kTotalX,
    .officePlaces = 1,
    .officeAddress = true,
};

void DrawLayout44_1(sheet::SheetPage& page) {
  page.Draw(kHead);

  page.Draw(kOfficeBox);
  page.Draw(kOfficeCaptions);

  page.Draw(kAllPlansBox);
  page.Line(650, 900, 650, 1010);
  page.VerticalRun(980, 120, 7, 900, 1010);
  page.Draw(kAllPlansCaptions);

  for (const BlockTexts& b : kBlocks) {
    page.Draw(kBlockBox, 0, b.top);
    page.VerticalRun(980, 120, 7, b.top, b.top + 180);
    page.Draw(kBlockRules, 0, b.top);
    page.Draw(kRatioCell, 0, b.top);
    page.Draw(kBlockCaptions, 0, b.top);
    page.Text(310, b.top + 80, b.plans, Face::P, b.plansSize);
    page.Draw(kBlockRowCaptions, 0, b.top);
    page.VerticalText(230, b.top + b.nameFrom, 40, b.name, Face::P, 9);
  }

  page.Draw(kJudgeBox);
  page.Draw(kJudgeCaptions);
}

// The half year's month names at x from the field, 120 apart.
void MonthNames(sheet::SheetPage& page, const sheet::Field& f, std::string_view tag, bool firstHalf, int dy) {
  sheet::SheetPage::FieldScope scope(page, tag);
  for (int k = 1; k <= 6; ++k)
    page.Text(f.x + kMonthStep * (k - 1), f.y + dy, sheet::MonthCaption(k, firstHalf), f.face, f.size);
}

}  // namespace

void PrintCheckSheet44(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout44_1(page);
  auto at = [](const char* name) -> const sheet::Field& { return sheet::FindField(kFields, name); };
  const bool firstHalf = sheet::IsFirstHalf(d.JudgePeriodKind);

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.PutLines(kFields, "corpAddress", d.OwnCorpAddress, kCorpAddressLines);
  page.PutLines(kFields, "corpName", d.OwnCorpName, kCorpNameLines);
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  page.Put(kFields, "officeNo", morivo::ToZenkaku(d.OwnOfficeNo));
  page.Put(kFields, "officeName", d.OwnOfficeName);
  page.Put(kFields, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFields, "officeTel", sheet::TelephoneText(d.OwnOfficeTel));
  page.Put(kFields, "manager", d.OwnManagerName);

  {
    const sheet::Field& half = at("halfYear");
    sheet::SheetPage::FieldScope scope(page, half.name);
    if (firstHalf)
      page.ChoiceCircle(700, 905, 800, 945);
    else
      page.ChoiceCircle(830, 905, 930, 945);
  }
  MonthNames(page, at("months"), "months", firstHalf, 0);
  {
    const sheet::Field& all = at("allPlans");
    sheet::SheetPage::FieldScope scope(page, all.name);
    page.MonthRowTexts(sheet::AllPlansRow(d), all.x, kMonthStep, kTotalX, all.y, all.size);
  }
  for (std::size_t s = 0; s < 3; ++s)
    MonthNames(page, at("blockMonths"), BlockTag("months", s), firstHalf, kBlocks[s].top);
  PutBlockCounts(page, d, kNoticeBlocks);
  PutBlockCorporations(page, d, kNoticeBlocks);
}

}  // namespace morivo::layouts
