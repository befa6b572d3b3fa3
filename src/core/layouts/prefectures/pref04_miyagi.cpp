// The forms of Miyagi: the notification 04-1, one page with the applicant
// corporation and office, the monthly plans of the half year, and per
// service the monthly counts ａ..ｆ, the top corporation with up to six of its
// offices by name, the share and a recalculation area left for the office
// to fill in by hand. (Its attachment and tie sheets are rows of the
// attachment family; the attachment goes on from the seventh office.)
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/service_blocks.h"

namespace morivo::layouts {

namespace {

// The blocks of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockStep = 500;
// Month slot k prints at kMonthX + kMonthStep * (k - 1), the total at kTotalX.
constexpr int kMonthX = 1190, kMonthStep = 120, kTotalX = 1910;
// Offices of the top corporation the page holds.
constexpr std::size_t kOfficePlaces = 6;

constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  04-1 宮城県  ", Face::P, 8),
    T(300, 100, "居宅介護支援における特定事業所集中減算届出書（兼事業所保存用紙 ）", Face::P, 13),
    T(300, 200, "宮城県知事 殿", Face::G, 12),
};

// The applicant's corporation and office; the office-number boxes are drawn
// apart. "電話番具" stands as the printed form has it.
constexpr sheet::StaticRecord kApplicantBoxes[] = {
    W(200, 300, 2000, 685, 2),
    W(270, 355, 2000, 410, 2),
    W(270, 520, 2000, 575, 2),
    L(270, 300, 270, 630, 2),
    L(450, 300, 450, 685, 2),
};
constexpr sheet::StaticRecord kApplicantRules[] = {
    L(1410, 465, 1410, 520, 2),
    L(200, 465, 2000, 465, 2),
    L(200, 630, 2000, 630, 2),
    T(220, 340, "法", Face::G, 9),
    T(220, 400, "人", Face::G, 9),
    T(220, 500, "事", Face::G, 9),
    T(220, 540, "業", Face::G, 9),
    T(220, 580, "所", Face::G, 9),
    T(300, 310, "名  称", Face::G, 9),
    T(300, 365, "所在地", Face::G, 9),
    T(280, 425, "代表者職・氏名", Face::P, 7),
    T(280, 475, "事業所番号", Face::P, 9),
    T(1230, 475, "電話番具", Face::P, 9),
    T(300, 530, "事業所名", Face::P, 9),
    T(310, 585, "所在地", Face::G, 9),
    T(220, 640, "担当者職氏名", Face::G, 9),
};

// The judgement period with the month captions of both halves; the month
// rules are drawn apart.
constexpr sheet::StaticRecord kPeriodBox[] = {
    W(200, 700, 2000, 850, 2),
    L(450, 700, 450, 800, 2),
    L(1100, 700, 1100, 800, 2),
};
constexpr sheet::StaticRecord kPeriodRules[] = {
    L(1100, 750, 1880, 750, 2),
    L(200, 800, 2000, 800, 2),
    T(250, 740, "判定期間", Face::P, 9),
    T(1900, 740, "合計", Face::P, 9),
    T(1105, 717, "前期", Face::P, 7),
    T(1105, 767, "後期", Face::P, 7),
};
constexpr sheet::StaticRecord kPeriodPlansCaption[] = {
    T(450, 810, "判定期間における総居宅サービス計画数", Face::P, 9),
};

// One service block from the 訪問介護 block's place; the others are the same
// one and two blocks lower. The month rules are drawn apart.
constexpr sheet::StaticRecord kBlockFrame[] = {
    W(200, 850, 2000, 1350, 4),
    L(270, 850, 270, 1350, 4),
    L(270, 900, 2000, 900, 2),
    L(270, 950, 2000, 950, 2),
    L(810, 990, 2000, 990, 2),
    L(810, 1030, 2000, 1030, 2),
    L(810, 950, 810, 1070, 2),
    L(1100, 950, 1100, 1150, 2),
    L(270, 1070, 2000, 1070, 2),
    L(670, 1110, 2000, 1110, 2),
    L(670, 1070, 670, 1150, 2),
    L(1520, 1070, 1520, 1150, 2),
    L(270, 1150, 2000, 1150, 2),
    L(810, 1150, 810, 1200, 2),
};
// The recalculation area; its month rules are drawn apart.
constexpr sheet::StaticRecord kRecalcBox[] = {
    W(270, 1200, 2000, 1350, 4),
    L(450, 1200, 450, 1350, 2),
    L(1160, 1200, 1160, 1350, 2),
};
constexpr sheet::StaticRecord kRecalcRules[] = {
    L(1880, 1150, 1880, 1350, 2),
    L(450, 1250, 2000, 1250, 2),
    L(450, 1310, 2000, 1310, 2),
};

struct BlockTexts {
  const char* name;  // down the left edge
  int nameY;
  const char* plans;
  const char* letterPlans;
  const char* letterTop;
  const char* ratio;
  const char* recalcFirst;
  const char* recalcRatio;
  const char* letterRecalc;
};
// The third block's first recalculation caption reads "ｆ’のうち" as the
// printed form has it.
constexpr BlockTexts kBlocks[3] = {
    {"訪問介護", 1020, "訪問介護を位置付けた居宅サービス計画数", "ａ", "ｂ", "ｂ÷ａ×１００",
     "ｂのうち正当な理由４に該当する利用者の居宅サービス計画", "ｂ’÷ａ×１００", "ｂ’"},
    {"通所介護", 1520, "通所介護を位置付けた居宅サービス計画数", "ｃ", "ｄ", "ｄ÷ｃ×１００",
     "ｄのうち正当な理由４に該当する利用者の居宅サービス計画", "ｄ’÷ｃ×１００", "ｄ’"},
    {"福祉用具貸与", 1980, "福祉用具貸与を位置付けた居宅サービス計画数", "ｅ", "ｆ", "ｆ÷ｅ×１００",
     "ｆ’のうち正当な理由４に該当する利用者の居宅サービス計画", "ｆ’÷ｅ×１００", "ｆ’"},
};

// The block captions the three blocks share, between their own ones.
constexpr sheet::StaticRecord kBlockTopCaptions[] = {
    T(440, 1000, "紹介率最高法人", Face::P, 9),
    T(910, 960, "名  称", Face::G, 8),
    T(910, 1000, "所在地", Face::G, 8),
    T(900, 1040, "代表者名", Face::P, 8),
    T(350, 1100, "事業所名", Face::G, 9),
    T(310, 1160, "紹介率", Face::G, 9),
};
constexpr sheet::StaticRecord kRecalcCaptions[] = {
    T(2010, 1160, "％", Face::P, 8),
    T(280, 1220, "再計算結果", Face::P, 8),
    T(280, 1250, "（正当な理由", Face::P, 8),
    T(280, 1280, "４に該当する", Face::P, 8),
    T(280, 1310, "場合）", Face::P, 8),
    T(750, 1215, "判定期間", Face::G, 9),
    T(1190, 1215, "  月", Face::G, 9),
    T(1310, 1215, "  月", Face::G, 9),
    T(1430, 1215, "  月", Face::G, 9),
    T(1550, 1215, "  月", Face::G, 9),
    T(1670, 1215, "  月", Face::G, 9),
    T(1790, 1215, "  月", Face::G, 9),
};

// "保険福祉事務所" and "９月１～２月末日" stand as the printed form has them.
constexpr sheet::StaticRecord kFootnotes[] = {
    T(220, 2400, "〔記載に当たっての注意事項〕", Face::P, 8),
    T(220, 2440, "１", Face::P, 8),
    T(220, 2520, "２", Face::P, 8),
    T(220, 2560, "３", Face::P, 8),
    T(220, 2680, "４", Face::P, 8),
    T(220, 2720, "５", Face::P, 8),
    T(270, 2440,
      "様式１で訪問介護、通所介護及び福祉用具貸与のいずれかで紹介率が９０％を超えた場合は、特定事業所集中減算の対象となるので、",
      Face::P, 8),
    T(270, 2480,
      "この届出書を仙台市内の事業所については、県介護保険室あて、それ以外の事業所については、所轄の保険福祉事務所に提出。",
      Face::P, 8),
    T(270, 2520, "判定期間 前期：３月１日～８月末日、後期：９月１～２月末日", Face::P, 8),
    T(270, 2560,
      "「紹介率最高法人」とは、事業所ごとに、判定期間に作成された居宅サービス計画のうち、訪問介護、通所介護又は福祉用具貸与 ",
      Face::P, 8),
    T(270, 2600,
      "が位置付けられた居宅サービス計画の数をそれぞれ算出し、訪問介護、通所介護又は福祉用具貸与それぞれについて、最もその",
      Face::P, 8),
    T(270, 2640, "紹介件数の多い法人を言う。", Face::P, 8),
    T(270, 2680, "「事業所名」欄には、紹介率最高法人の事業所名をすべて記載すること。", Face::P, 8),
    T(270, 2720,
      "「正当な理由」がある場合には、別紙様式３に記載すること。また、「正当な理由」であることを示す資料が必要な場合には、",
      Face::P, 8),
    T(270, 2760, "別紙「居宅介護支援費の算定に係る「特定事業所集中減算」の取扱いについて」に従い添付すること。", Face::P, 8),
};

// Fitting steps; no text of the page is cut but the office names at their
// last step, which drop their blanks before the cut.
const sheet::FitSteps kOwnNameFit = {{91, 9, 0, 0}, {0, 8, 1, 0}};
const sheet::FitSteps kOwnAddressFit = {{91, 9, 0, 0}, {101, 8, 1, 0}, {0, 7, 2, 0}};
const sheet::FitSteps kTopNameFit = {{61, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kTopAddressFit = {{61, 8, 0, 0}, {73, 7, 0, 0}, {0, 6, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{39, 7, 0, 0}, {45, 6, 0, 0}, {0, 5, 0, 44}};

// The variable items. Block fields are those of 訪問介護 and print
// kBlockStep lower a block, tagged with the block's number ("ratio.2",
// "office4.3").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1650, .y = 160, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 470, .y = 310, .fit = &kOwnNameFit},
    {.name = "corpAddress", .x = 470, .y = 365, .fit = &kOwnAddressFit},
    {.name = "representative", .x = 470, .y = 420, .face = Face::P, .size = 9, .format = "title name"},
    {.name = "corpTel", .x = 1450, .y = 475, .face = Face::P, .size = 9, .format = "the corporation's number"},
    {.name = "officeNo", .x = 470, .y = 475, .face = Face::G, .size = 10, .format = "a full-width digit a box, 72 apart"},
    {.name = "officeName", .x = 470, .y = 530, .fit = &kOwnNameFit},
    {.name = "officeAddress", .x = 470, .y = 585, .fit = &kOwnAddressFit},
    {.name = "manager", .x = 470, .y = 640, .face = Face::P, .size = 9},
    {.name = "fiscalYear", .x = 550, .y = 740, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 800, .y = 740, .face = Face::P, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = kMonthX, .y = 810, .face = Face::G, .size = 10, .format = "six months 120 apart, total at 1910"},
    {.name = "plans", .x = kMonthX, .y = 860, .face = Face::G, .size = 10, .format = "six months 120 apart, total at 1910"},
    {.name = "top", .x = kMonthX, .y = 910, .face = Face::G, .size = 10, .format = "six months 120 apart, total at 1910"},
    {.name = "ratio", .x = 1910, .y = 1160, .face = Face::P, .size = 10, .format = "share, 1 decimal, half up, width 5"},
    {.name = "topName", .x = 1110, .y = 960, .fit = &kTopNameFit},
    {.name = "topAddress", .x = 1110, .y = 1000, .fit = &kTopAddressFit},
    {.name = "topRep", .x = 1110, .y = 1040, .face = Face::P, .size = 8},
    {.name = "office1", .x = 690, .y = 1080, .fit = &kOfficeNameFit, .format = "name only"},
    {.name = "office2", .x = 1110, .y = 1080, .fit = &kOfficeNameFit, .format = "name only"},
    {.name = "office3", .x = 1530, .y = 1080, .fit = &kOfficeNameFit, .format = "name only"},
    {.name = "office4", .x = 690, .y = 1120, .fit = &kOfficeNameFit, .format = "name only"},
    {.name = "office5", .x = 1110, .y = 1120, .fit = &kOfficeNameFit, .format = "name only"},
    {.name = "office6", .x = 1530, .y = 1120, .fit = &kOfficeNameFit, .format = "name only"},
};
constexpr const char* kOfficeFields[kOfficePlaces] = {"office1", "office2", "office3",
                                                       "office4", "office5", "office6"};

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

void DrawLayout04_1(sheet::SheetPage& page) {
  page.Draw(kHead);

  page.Draw(kApplicantBoxes);
  page.VerticalRun(522, 72, 10, 465, 520);
  page.Draw(kApplicantRules);

  page.Draw(kPeriodBox);
  page.VerticalRun(1160, kMonthStep, 7, 700, 850);
  page.Draw(kPeriodRules);
  page.MonthCaptions(kMonthX, kMonthStep, 715, true);
  page.MonthCaptions(kMonthX, kMonthStep, 765, false);
  page.Draw(kPeriodPlansCaption);

  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const BlockTexts& b = kBlocks[s];
    page.Draw(kBlockFrame, 0, dy);
    page.VerticalRun(1160, kMonthStep, 7, 850 + dy, 950 + dy);
    page.Draw(kRecalcBox, 0, dy);
    page.VerticalRun(1280, kMonthStep, 5, 1200 + dy, 1310 + dy);
    page.Draw(kRecalcRules, 0, dy);

    page.Text(450, 860 + dy, b.plans, Face::P, 9);
    page.Text(400, 910 + dy, "紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9);
    page.Text(2010, 860 + dy, b.letterPlans, Face::P, 8);
    page.Text(2010, 910 + dy, b.letterTop, Face::P, 8);
    page.Draw(kBlockTopCaptions, 0, dy);
    page.Text(1310, 1160 + dy, b.ratio, Face::G, 9);
    page.Draw(kRecalcCaptions, 0, dy);
    page.Text(470, 1255 + dy, b.recalcFirst, Face::P, 7);
    page.Text(470, 1280 + dy, "を除いた居宅サービス計画数", Face::P, 7);
    page.Text(680, 1315 + dy, "再計算後の紹介率", Face::P, 7);
    page.Text(1450, 1315 + dy, b.recalcRatio, Face::G, 7);
    page.Text(2010, 1315 + dy, "％", Face::P, 8);
    page.Text(2010, 1270 + dy, b.letterRecalc, Face::P, 8);
    page.VerticalText(220, b.nameY, 40, b.name, Face::P, 9);
  }

  page.Draw(kFootnotes);
}

}  // namespace

void PrintCheckSheet04(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout04_1(page);
  auto at = [](const char* name) -> const sheet::Field& { return sheet::FindField(kFields, name); };

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(kFields, "corpName", d.OwnCorpName);
  page.Put(kFields, "corpAddress", d.OwnCorpAddress);
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  page.Put(kFields, "corpTel", d.OwnCorpTel);
  page.PutOfficeNumber(kFields, "officeNo", d.OwnOfficeNo, 72);
  page.Put(kFields, "officeName", d.OwnOfficeName);
  page.Put(kFields, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFields, "manager", d.OwnManagerName);

  page.Put(kFields, "fiscalYear", d.FiscalYearText);
  page.PutPeriodMarks(kFields, "halfYear", d.JudgePeriodKind,
                      {.x1 = 1100, .x2 = 1870, .firstHalfY = 725, .secondHalfY = 775, .width = 2});

  const sheet::ServiceBlockPlaces places = {kBlockStep, kMonthStep, kTotalX, sheet::kRound1W5};
  sheet::PutServiceCounts(page, kFields, d, places);

  // The top corporation of each service and its first six offices, chosen by
  // the corporation's number: a tied corporation's offices take no cell, and
  // the top one's print in TJ order from the first cell on.
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const grid::GridTable& th = d.TH[s];
    sheet::PutTopCorporation(page, kFields, d, s, places);
    const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    for (std::size_t place = 0; place < kOfficePlaces; ++place) {
      const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
      if (!p.print) continue;
      const sheet::Field& o = at(kOfficeFields[place]);
      const sheet::FitStep& step = sheet::ChooseFit(p.office.name, *o.fit);
      sheet::SheetPage::FieldScope scope(page, Tag(o.name, s));
      page.Text(o.x, o.y + dy + step.dy,
                step.cut > 0 ? sheet::CutTextWithoutBlanks(p.office.name, step.cut) : p.office.name, o.face,
                step.size);
    }
  }
}

}  // namespace morivo::layouts
