// The forms of Miyazaki: the notification on three portrait pages. 45-1
// holds the notifier, the own office, whether any service is over 90 %
// (a circle on あり or なし), the plans of all services and the 訪問介護
// block; 45-2 the 通所介護 and 福祉用具貸与 blocks; 45-3 the ranking page
// of the three corporations with the most referrals per service. A block
// holds the plans and the top corporation's referrals month by month, the
// share and the top corporation with its three busiest offices. (The
// attachment sheet goes on from the fourth busiest office.)
#include <string>
#include <vector>

#include "core/layouts/families/block_judgement_sheet.h"
#include "core/layouts/families/judged_blocks.h"
#include "core/layouts/families/ranking_page.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/service_blocks.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- 45-1

constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2880, "Morivo Care  45-1 宮崎県  ", Face::P, 8),
    T(300, 80, "（様式①） ", Face::P, 9),
    T(450, 150, "居宅介護支援事業所における特定事業所集中減算に係る届出書 ", Face::P, 12),
    T(320, 300, "宮崎県知事 殿", Face::G, 10),
    T(950, 400, "届出者", Face::P, 9),
};
constexpr sheet::StaticRecord kOfficeFrame[] = {
    W(300, 600, 1950, 1260),
    L(300, 680, 1950, 680),
    L(300, 760, 1950, 760),
    L(300, 840, 1950, 840),
    L(300, 920, 1950, 920),
    L(300, 1000, 1950, 1000),
    L(300, 1090, 1950, 1090),
    L(640, 600, 640, 1260),
    L(750, 760, 750, 840),
    L(1290, 760, 1290, 840),
    L(1400, 760, 1400, 840),
};
constexpr sheet::StaticRecord kOfficeFrameEnd[] = {
    L(1340, 840, 1340, 920),
    L(1550, 840, 1550, 920),
    L(1150, 920, 1150, 1000),
    L(1310, 920, 1310, 1000),
    L(940, 1090, 940, 1260),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(310, 625, "事業所名", Face::G, 9),
    T(310, 705, "事業所の所在地", Face::P, 9),
    T(310, 785, "連絡先", Face::G, 9),
    T(660, 785, "電話", Face::P, 9),
    T(1310, 780, "ＦＡＸ", Face::P, 9),
    T(310, 865, "介護保険事業所番号", Face::G, 9),
    T(1350, 865, "特別地域加算", Face::P, 9),
    T(1630, 865, "あり", Face::P, 9),
    T(1720, 865, "・", Face::P, 9),
    T(1800, 865, "なし", Face::P, 9),
    T(310, 945, "管理者名", Face::G, 9),
    T(1170, 945, "記入者名", Face::G, 9),
    T(310, 1010, "運営規定に定める", Face::P, 9),
    T(310, 1050, "通常の事業の実施地域", Face::P, 9),
    T(310, 1130, "いずれかのサービスで", Face::P, 9),
    T(310, 1170, "９０％を超えている状況", Face::P, 9),
    T(680, 1150, "あり", Face::P, 9),
    T(775, 1150, "・", Face::P, 9),
    T(830, 1150, "なし", Face::P, 9),
    T(980, 1130, "「あり」「なし」に関わらず、様式②とともに事業所にて２年間保存。", Face::P, 8),
    T(980, 1170, "「あり」の場合は、正当な理由の有無にかかわらず、前期は９月１５日まで、", Face::P, 8),
    T(980, 1210, "後期は３月１５日までに、様式②とともに県高齢者対策課へ提出。", Face::P, 8),
};
constexpr sheet::StaticRecord kPlansFrame[] = {
    W(300, 1450, 1950, 1650),
    L(880, 1500, 1700, 1500),
    L(300, 1550, 1950, 1550),
    L(880, 1450, 880, 1550),
    L(980, 1450, 980, 1650),
};
constexpr sheet::StaticRecord kPlansCaptions[] = {
    T(300, 1330, "＜居宅サービス計画の作成状況＞", Face::P, 10),
    T(310, 1410, "※事業所が作成した居宅サービス計画の総数", Face::P, 8),
    T(310, 1460, "判定期間", Face::P, 8),
    T(1780, 1480, "合 計", Face::P, 10),
    T(900, 1460, "前期", Face::G, 9),
    T(900, 1510, "後期", Face::G, 9),
    T(310, 1560, "居宅サービス計画の総数 ", Face::P, 9),
    T(310, 1610, "※要介護１～５、経過的要介護 ", Face::P, 9),
};

// The month names of both halves in their six columns, the second row 50
// lower.
void MonthCaptions(sheet::SheetPage& page, int y) {
  for (int k = 1; k <= 6; ++k) page.Text(1010 + 120 * (k - 1), y, sheet::MonthCaption(k, true), Face::G, 9);
  for (int k = 1; k <= 6; ++k) page.Text(1010 + 120 * (k - 1), y + 50, sheet::MonthCaption(k, false), Face::G, 9);
}

// ---------------------------------------------------------------- service blocks

constexpr sheet::StaticRecord kBlockFrame[] = {
    W(300, 0, 1950, 950),
    L(880, 50, 1700, 50),
    L(300, 100, 1950, 100),
    L(370, 180, 1950, 180),
    L(370, 260, 1950, 260),
    L(370, 340, 1950, 340),
    L(460, 400, 1950, 400),
    L(460, 460, 1950, 460),
    L(460, 520, 1950, 520),
    L(460, 580, 1950, 580),
    L(460, 640, 1950, 640),
    L(370, 700, 1950, 700),
    L(370, 100, 370, 950),
    L(460, 340, 460, 700),
    L(640, 340, 640, 700),
    L(880, 0, 880, 100),
};
constexpr sheet::StaticRecord kBlockFrameEnd[] = {L(1700, 0, 1700, 340)};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(310, 10, "判定期間", Face::P, 8),
    T(1780, 30, "合 計", Face::P, 10),
    T(900, 10, "前期", Face::G, 9),
    T(900, 60, "後期", Face::G, 9),
};
constexpr sheet::StaticRecord kBlockRowCaptions[] = {
    T(380, 205, "紹介率最高法人を位置付けた計画数", Face::P, 9),
};
constexpr sheet::StaticRecord kBlockCorporationCaptions[] = {
    T(470, 355, "法人名称", Face::P, 9),
    T(470, 415, "法人住所", Face::P, 9),
    T(470, 475, "代表者名", Face::P, 9),
    T(470, 535, "事業所名１", Face::P, 9),
    T(470, 595, "事業所名２", Face::P, 9),
    T(470, 655, "事業所名３", Face::P, 9),
    T(380, 710, "※９０％を超えている場合、正当な理由がある場合は、その理由", Face::P, 9),
    T(300, 970, "※記載欄が不足する場合は、適宜別紙（様式自由）を追加して記入してください。", Face::P, 10),
};

struct BlockTexts {
  int y0;
  const char* heading;
  const char* plans;
  const char* planLetter;
  const char* countLetter;
  const char* ratio;
  const char* name;  // downwards at x 320 from y0 + 360
  int nameStep;
};
constexpr BlockTexts kBlocks[3] = {
    {1750, "１ 訪問介護", "訪問介護を位置付けた計画数", "ａ", "ｂ", "紹介率最高法人の割合（ ｂ ÷ ａ ）", "訪問介護", 110},
    {350, "２ 通所介護", "通所介護を位置付けた計画数", "ｃ", "ｄ", "紹介率最高法人の割合（ ｄ ÷ ｃ ）", "通所介護", 110},
    {1550, "３ 福祉用具貸与", "福祉用具貸与を位置付けた計画数", "ｅ", "ｆ", "紹介率最高法人の割合（ ｆ ÷ ｅ ）",
     "福祉用具貸与", 66},
};

void DrawBlock(sheet::SheetPage& page, std::size_t s) {
  const BlockTexts& b = kBlocks[s];
  const int y0 = b.y0;
  page.Draw(kBlockFrame, 0, y0);
  page.VerticalRun(980, 120, 6, y0, y0 + 260);
  page.Draw(kBlockFrameEnd, 0, y0);
  page.Text(320, y0 - 50, b.heading, Face::P, 9);
  page.Draw(kBlockCaptions, 0, y0);
  MonthCaptions(page, y0 + 10);
  page.Text(380, y0 + 125, b.plans, Face::P, 9);
  page.Draw(kBlockRowCaptions, 0, y0);
  page.Text(1710, y0 + 125, b.planLetter, Face::P, 9);
  page.Text(1710, y0 + 205, b.countLetter, Face::P, 9);
  page.Text(380, y0 + 285, b.ratio, Face::P, 9);
  page.VerticalText(320, y0 + 360, b.nameStep, b.name, Face::P, 9);
  page.VerticalText(400, y0 + 360, 40, "紹介率最高法人の", Face::G, 9);
  page.Draw(kBlockCorporationCaptions, 0, y0);
}

// ---------------------------------------------------------------- fields

// Texts of varying length, by their stored bytes: the notifier's address
// and name take two full-width lines of 60 from 61 bytes; the own office's
// name and address two of 80 from 87; the top corporation's texts are cut
// to 86 full-width bytes from 87.
const sheet::FitSteps kCorpAddressFit = {{61, 9}};
const sheet::FitSteps kCorpNameFit = {{57, 9}, {61, 8}};
const sheet::FitSteps kOwnFit = {{81, 9}, {87, 8}};
const sheet::FitSteps kTopFit = {{81, 9}, {87, 8}, {0, 8, 0, 86}};


// The fields of 45-1; a block's fields are those of 訪問介護 (Y0 1750),
// printed from each block's Y0 and tagged with the service ("ratio.2").
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1500, .y = 220, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1100, .y = 400, .fit = &kCorpAddressFit,
     .format = "from 61 bytes full-width on two lines of 60 bytes at y - 10 and y + 20, 8 pt"},
    {.name = "corpName", .x = 1100, .y = 470, .fit = &kCorpNameFit,
     .format = "from 61 bytes full-width on two lines of 60 bytes at y - 10 and y + 20, 8 pt"},
    {.name = "representative", .x = 1100, .y = 550, .face = Face::P, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 650, .y = 860, .face = Face::G, .size = 10, .format = "a full-width digit a box, 70 apart, bold"},
    {.name = "officeName", .x = 650, .y = 625, .fit = &kOwnFit,
     .format = "from 87 bytes full-width on two lines of 80 bytes at y - 10 and y + 20, 8 pt"},
    {.name = "officeAddress", .x = 650, .y = 710, .fit = &kOwnFit,
     .format = "from 87 bytes full-width on two lines of 80 bytes at y - 10 and y + 20, 8 pt"},
    {.name = "manager", .x = 650, .y = 950, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 770, .y = 785, .face = Face::P, .size = 9, .format = "full-width"},
    {.name = "fiscalYear", .x = 450, .y = 1490, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 660, .y = 1490, .face = Face::P, .size = 10,
     .format = "（ 前期 ）; the other half's months struck from 890 to 1680, width 1"},
    {.name = "allPlans", .x = 1010, .y = 1600, .face = Face::G, .size = 10, .format = "six months 120 apart, total at 1850"},
    {.name = "over90", .x = 660, .y = 1140, .format = "circle on あり (660-750) when a share is over 90 %, else on なし (810-900)"},

    {.name = "blockFiscalYear", .x = 450, .y = 40, .face = Face::G, .size = 10, .format = "Y0 + 40"},
    {.name = "blockHalfYear", .x = 660, .y = 40, .face = Face::P, .size = 10,
     .format = "Y0 + 40; the other half's months struck at Y0 + 20 or Y0 + 70"},
    {.name = "plans", .x = 1010, .y = 130, .face = Face::G, .size = 10, .format = "Y0 + 130, six months 120 apart, total at 1850"},
    {.name = "top", .x = 1010, .y = 210, .face = Face::G, .size = 10, .format = "Y0 + 210, six months 120 apart, total at 1850"},
    {.name = "ratio", .x = 1800, .y = 300, .face = Face::G, .size = 10,
     .format = "Y0 + 300; share rounded to 2 decimals, width 6; empty without plans"},
    {.name = "topName", .x = 650, .y = 355, .fit = &kTopFit, .format = "Y0 + 355"},
    {.name = "topAddress", .x = 650, .y = 415, .fit = &kTopFit, .format = "Y0 + 415"},
    {.name = "topRep", .x = 650, .y = 475, .face = Face::P, .size = 9, .format = "Y0 + 475, as stored"},
    {.name = "office1", .x = 650, .y = 535, .fit = &kTopFit, .format = "the busiest office; printed even when empty"},
    {.name = "office2", .x = 650, .y = 595, .fit = &kTopFit, .format = "the next busiest"},
    {.name = "office3", .x = 650, .y = 655, .fit = &kTopFit, .format = "the third busiest"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

const sheet::Field& At(const char* name) { return sheet::FindField(kFieldTable, name); }

// Long own texts go full-width on two lines, 10 above and 20 below the
// field's y, at 8 pt: the corporation's from 61 bytes in lines of 60, the
// office's from 87 bytes in lines of 80.
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{61, 60, 60, 390, 420, 8};
constexpr sheet::SheetPage::FieldLines kCorpNameLines{61, 60, 60, 460, 490, 8};
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{87, 80, 80, 615, 645, 8};
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{87, 80, 80, 700, 730, 8};

// The era fiscal year, the half-year mark and the strike through the other
// half's month row, whose first row's captions stand at monthsY.
void PutPeriod(sheet::SheetPage& page, const sheet::SheetData& d, const char* year, const char* half, int dy,
               int monthsY, const std::string& tagSuffix) {
  page.Put(kFieldTable, year, d.FiscalYearText, 0, dy, year + tagSuffix);
  const sheet::Field& f = At(half);
  sheet::SheetPage::FieldScope scope(page, half + tagSuffix);
  page.PeriodMarks(d.JudgePeriodKind, {.textX = f.x, .textY = f.y + dy, .ruleX1 = 890, .ruleX2 = 1680,
                                       .strikeFirstHalfY = monthsY + 10, .strikeSecondHalfY = monthsY + 60,
                                       .ruleWidth = 1, .face = f.face, .size = f.size});
}

void PutMonthRow(sheet::SheetPage& page, const char* name, const std::string& tag, const sheet::MonthRow& row, int dy) {
  const sheet::Field& f = At(name);
  sheet::SheetPage::FieldScope scope(page, tag);
  page.MonthRowTexts(row, f.x, 120, 1850, f.y + dy, f.size);
}

void FillBlock(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int y0 = kBlocks[s].y0;
  auto tag = [s](const char* name) { return sheet::BlockTag(name, s); };
  PutPeriod(page, d, "blockFiscalYear", "blockHalfYear", y0, y0 + 10, "." + std::to_string(s + 1));
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  PutMonthRow(page, "plans", tag("plans"), c.plans, y0);
  PutMonthRow(page, "top", tag("top"), c.top, y0);
  page.Put(kFieldTable, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound2W6), 0, y0, tag("ratio"));
  const grid::GridTable& th = d.TH[s];
  page.Put(kFieldTable, "topName", th.Cells(sheet::kThName, 1), 0, y0, tag("topName"));
  page.Put(kFieldTable, "topAddress", th.Cells(sheet::kThAddress, 1), 0, y0, tag("topAddress"));
  page.Put(kFieldTable, "topRep", th.Cells(sheet::kThRep, 1), 0, y0, tag("topRep"));
  // The top corporation's own three busiest offices, chosen by its number in
  // the order the attachment sheet goes on in: in a tie TJH may rank the
  // other corporation first, whose offices never print under this name.
  const std::vector<sheet::TopOffice> offices =
      sheet::TopCorporationOffices(d, s, sheet::PrefectureOf("45").officeOrder);
  constexpr const char* kPlaces[] = {"office1", "office2", "office3"};
  for (std::size_t place = 0; place < 3; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
    if (p.print) page.Put(kFieldTable, kPlaces[place], p.office.name, 0, y0, tag(kPlaces[place]));
  }
}

// あり when any service's share is over 90 % on the exact quotient; a
// service without plans never is.
void DrawLayout45_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  page.Draw(kOfficeFrame);
  page.VerticalRun(710, 70, 9, 840, 920);
  page.Draw(kOfficeFrameEnd);
  page.Draw(kOfficeCaptions);
  page.Draw(kPlansFrame);
  page.VerticalRun(1100, 120, 6, 1450, 1650);
  page.Draw(kPlansCaptions);
  MonthCaptions(page, 1460);
  DrawBlock(page, 0);
}

void DrawLayout45_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  45-2 宮崎県  ");
  page.Text(300, 80, "（様式①） ", Face::P, 9);
  DrawBlock(page, 1);
  DrawBlock(page, 2);
}

void FillFirstPage(sheet::SheetPage& page, const sheet::SheetData& d) {
  PutBlockSheetOwnTexts(page, d, kFieldTable,
                        {kCorpAddressLines, kCorpNameLines, kOfficeNameLines, kOfficeAddressLines});
  PutPeriod(page, d, "fiscalYear", "halfYear", 0, 1460, "");
  PutMonthRow(page, "allPlans", "allPlans", sheet::AllPlansRow(d), 0);
  {
    sheet::SheetPage::FieldScope scope(page, "over90");
    if (AnyServiceOver90(d))
      page.ChoiceCircle(660, 1140, 750, 1210);
    else
      page.ChoiceCircle(810, 1140, 900, 1210);
  }
  FillBlock(page, d, 0);
}

}  // namespace

void PrintCheckSheet45(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  sheet::SheetPage page(pages.Next(), d);
  DrawLayout45_1(page);
  FillFirstPage(page, d);
  pages.Next();
  DrawLayout45_2(page);
  FillBlock(page, d, 1);
  FillBlock(page, d, 2);
  pages.Next();
  DrawRankingPage(page, kMiyazakiRankingPage);
  FillRankingPage(page, d, kMiyazakiRankingPage);
}

}  // namespace morivo::layouts
