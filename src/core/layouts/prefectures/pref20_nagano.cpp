// The form of Nagano: the notification 20-1, one page with the operator,
// the office, the judgement and reduction periods, the plans of all services
// by month, and a block per service: its plans by month, the three
// corporations with the most referrals, the formula line with the top
// corporation's share, and that corporation with two of its offices. The
// justification box and the receipt number stay for hand and office.
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// The blocks of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockStep = 520;
// Month slot k prints at kMonthX + kMonthStep * (k - 1), the total at kTotalX.
constexpr int kMonthX = 1270, kMonthStep = 100, kTotalX = 1890;
// Ranking rows a block lists, 45 apart.
constexpr int kRankedRows = 3;
constexpr int kRankStep = 45;
// Offices of the top corporation the block holds.
constexpr std::size_t kOfficePlaces = 2;

constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  20-1 長野県  ", Face::P, 8),
    T(600, 200, "特定事業所集中減算届出書 （居宅介護支援） ", Face::P, 12),
    T(300, 300, "長野県知事 殿", Face::G, 10),
    T(1150, 320, "開設者所在地", Face::P, 8),
    T(1150, 370, "開設者名称", Face::P, 8),
    T(1850, 440, "印", Face::G, 8),
    T(250, 450, "このことについて、関係書類を添えて以下のとおり届け出ます。", Face::G, 9),
};
constexpr sheet::StaticRecord kReceipt[] = {
    F(1300, 130, 1800, 170),
    L(1550, 130, 1550, 170),
    T(1380, 135, "受付番号", Face::G, 7),
};

// The office rows over the period band and table 1.
constexpr sheet::StaticRecord kOfficeFrame[] = {
    F(200, 500, 2000, 990),
    F(200, 820, 2000, 890),
    L(250, 500, 250, 820),
    L(550, 500, 550, 820),
    L(250, 580, 2000, 580),
    L(250, 660, 2000, 660),
    L(250, 740, 2000, 740),
    L(630, 580, 630, 660),
    L(1250, 580, 1250, 660),
    L(1420, 580, 1420, 660),
    L(1250, 940, 2000, 940),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(270, 530, "事業所の所在地", Face::P, 9),
    T(270, 610, "事業所の連絡先", Face::P, 9),
    T(270, 690, "事業所の名称", Face::G, 9),
    T(270, 770, "管理者の氏名", Face::G, 9),
    T(560, 590, "電話", Face::G, 8),
    T(560, 625, "ＦＡＸ", Face::P, 8),
    T(1270, 590, "介護保険", Face::G, 8),
    T(1260, 625, "事業所番号", Face::P, 8),
    T(220, 920, "１ 判定期間における居宅サービス計画総数", Face::G, 8),
    T(1885, 900, "合 計", Face::P, 9),
};

// A block from the 訪問介護 block's place: months, three ranked rows, the
// formula, the top corporation's cells (the offices under a dashed rule).
constexpr sheet::StaticRecord kBlockFrame[] = {
    F(200, 1020, 2000, 1540),
    L(200, 1065, 2000, 1065),
    L(200, 1155, 2000, 1155),
    L(200, 1290, 2000, 1290),
    L(200, 1360, 2000, 1360),
    L(200, 1430, 2000, 1430),
    L(1250, 1110, 2000, 1110),
};
constexpr sheet::StaticRecord kBlockCells[] = {
    L(250, 1155, 250, 1290),
    L(250, 1200, 2000, 1200),
    L(250, 1245, 2000, 1245),
    L(325, 1290, 325, 1360),
    L(430, 1360, 430, 1540),
    L(1300, 1360, 1300, 1540),
    L(1430, 1360, 1430, 1540),
    L(1430, 1485, 2000, 1485, 2, 2),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(215, 1165, "上", Face::G, 8),
    T(215, 1195, "位", Face::G, 8),
    T(215, 1225, "法", Face::G, 8),
    T(215, 1255, "人", Face::G, 8),
};
constexpr sheet::StaticRecord kBlockLowerCaptions[] = {
    T(220, 1310, "計算式", Face::P, 8),
    T(220, 1368, "紹介率最高法人 ", Face::P, 8),
    T(220, 1398, "の名称 ", Face::P, 8),
    T(1310, 1385, "代表者名", Face::P, 8),
    T(220, 1460, "紹介率最高法人 ", Face::P, 8),
    T(220, 1500, "の住所 ", Face::P, 8),
    T(1310, 1480, "事業所名", Face::P, 8),
    T(1885, 1075, "合 計", Face::P, 9),
};

struct BlockTexts {
  const char* title;
  const char* plans;
  const char* formulaWords;
};
constexpr BlockTexts kBlocks[3] = {
    {"２ 訪問介護サービスを計画している居宅サービス計画の状況", "訪問介護の位置付けられた計画総数 ",
     "訪問介護を位置付けた計画数 "},
    {"３ 通所介護サービスを計画している居宅サービス計画の状況", "通所介護の位置付けられた計画総数 ",
     "通所介護を位置付けた計画数 "},
    {"４ 福祉用具貸与を計画している居宅サービス計画の状況", "福祉用具貸与の位置付けられた計画総数 ",
     "福祉用具貸与を位置付けた計画数 "},
};

constexpr sheet::StaticRecord kFoot[] = {
    T(220, 2610, "正当な理由 ※必要書類を添付してください。", Face::P, 8),
    T(220, 2810, "各サービスごとに利用計画数の多い上位３法人について計画数の記録を掲載してください。", Face::P, 8),
    W(200, 2650, 2000, 2800),
};

// Fitting steps. Long texts go full-width on two lines; the representative
// takes the step the corporation name's length gives. A two-line top
// corporation name keeps both lines inside its cell.
const sheet::FitSteps kCorpAddressFit = {{45, 8}, {55, 7, 10}, {0, 7, 0, 0, {}, 54, 25}};
const sheet::FitSteps kCorpNameFit = {{45, 8}, {55, 7, 10}, {0, 7, 10, 0, {}, 54, 35}};
const sheet::FitSteps kRepresentativeFit = {{45, 8}, {55, 7, 10}, {0, 7, 35}};
const sheet::FitSteps kOwnFit = {{81, 10}, {89, 9, 1}, {97, 8, 3}, {0, 8, -20, 0, {}, 88, 10}};
const sheet::FitSteps kRankedNameFit = {{61, 8, 0, 0, Face::G}, {83, 7, 1, 0, Face::P}, {0, 7, 1, 82, Face::P}};
const sheet::FitSteps kTopNameFit = {{57, 8}, {69, 7, 1}, {0, 7, -10, 0, {}, 68, 20}};
const sheet::FitSteps kTopAddressFit = {{57, 8}, {69, 7}, {0, 7, -5, 0, {}, 68, 30}};
const sheet::FitSteps kTopRepFit = {{39, 8}, {0, 7, 1}};
const sheet::FitSteps kOfficeFit = {{39, 8}, {45, 7, 1}, {0, 7, 1, 44}};

// The variable items. Block fields are those of 訪問介護 and print
// kBlockStep lower a block, tagged with the block's number ("formula.2");
// a ranked row also with its row ("ranked.2.3").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1700, .y = 250, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1350, .y = 310, .fit = &kCorpAddressFit},
    {.name = "corpName", .x = 1350, .y = 360, .fit = &kCorpNameFit},
    {.name = "representative", .x = 1350, .y = 400, .face = Face::G, .fit = &kRepresentativeFit,
     .format = "title name; the step by the corporation name's length"},
    {.name = "officeName", .x = 570, .y = 690, .fit = &kOwnFit},
    {.name = "officeNo", .x = 1450, .y = 600, .face = Face::G, .size = 11, .format = "full-width, bold"},
    {.name = "officeAddress", .x = 570, .y = 530, .fit = &kOwnFit},
    {.name = "manager", .x = 570, .y = 770, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 650, .y = 590, .face = Face::G, .size = 8, .format = "full-width"},
    {.name = "judgePeriod", .x = 250, .y = 840, .face = Face::P, .size = 10, .format = "判定期間：start～end"},
    {.name = "reductionPeriod", .x = 1150, .y = 840, .face = Face::P, .size = 10,
     .format = "減算期間：start + 7 months～start + 13 months - 1 day"},
    {.name = "halfYearTitle", .x = 880, .y = 920, .face = Face::P, .size = 8, .format = "（ fiscal year 前期 ）"},
    {.name = "months", .x = kMonthX, .y = 900, .face = Face::G, .size = 9, .format = "the half's months, 100 apart"},
    {.name = "blockMonths", .x = kMonthX, .y = 1075, .face = Face::G, .size = 9, .format = "the half's months, 100 apart"},
    {.name = "allPlans", .x = kMonthX, .y = 950, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1890"},
    {.name = "plans", .x = kMonthX, .y = 1120, .face = Face::G, .size = 10, .format = "six months 100 apart, A at 1890"},
    {.name = "rankedName", .x = 270, .y = 1165, .fit = &kRankedNameFit, .format = "cleaned name, 45 lower a row"},
    {.name = "ranked", .x = kMonthX, .y = 1165, .face = Face::G, .size = 10, .format = "six months and total, 45 lower a row"},
    {.name = "formula", .x = 350, .y = 1310, .face = Face::P, .size = 9, .format = "B件 ÷ words A件 ＝ R％, bold"},
    {.name = "topName", .x = 450, .y = 1380, .fit = &kTopNameFit},
    {.name = "topRep", .x = 1440, .y = 1380, .fit = &kTopRepFit},
    {.name = "topAddress", .x = 450, .y = 1455, .fit = &kTopAddressFit},
    {.name = "office1", .x = 1440, .y = 1445, .fit = &kOfficeFit, .format = "name only"},
    {.name = "office2", .x = 1440, .y = 1500, .fit = &kOfficeFit, .format = "name only"},
};
constexpr const char* kOfficeFields[kOfficePlaces] = {"office1", "office2"};

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }
std::string Tag(const char* name, std::size_t s, int row) { return Tag(name, s) + "." + std::to_string(row); }

void DrawBlock(sheet::SheetPage& page, std::size_t s) {
  const int dy = kBlockStep * static_cast<int>(s);
  page.Draw(kBlockFrame, 0, dy);
  page.VerticalRun(1250, 100, 7, 1065 + dy, 1290 + dy);
  page.Draw(kBlockCells, 0, dy);
  page.Draw(kBlockCaptions, 0, dy);
  page.Text(220, 1030 + dy, kBlocks[s].title, Face::G, 8);
  page.Text(220, 1100 + dy, kBlocks[s].plans, Face::P, 8);
  page.Draw(kBlockLowerCaptions, 0, dy);
}

void DrawLayout20_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kReceipt);
  page.Draw(kOfficeFrame);
  page.VerticalRun(1250, 100, 7, 890, 990);
  page.VerticalText(210, 550, 35, "事業所の状況", Face::G, 9);
  page.Draw(kOfficeCaptions);
  DrawBlock(page, 0);
  page.Draw(kFoot);
  DrawBlock(page, 1);
  DrawBlock(page, 2);
}

void PutMonthCaptions(sheet::SheetPage& page, const sheet::Field& f, bool firstHalf, int dy, std::string_view tag) {
  sheet::SheetPage::FieldScope scope(page, tag);
  for (int k = 1; k <= 6; ++k)
    page.Text(f.x + kMonthStep * (k - 1), f.y + dy, sheet::MonthCaption(k, firstHalf), f.face, f.size);
}

void PutMonthRow(sheet::SheetPage& page, const char* name, const sheet::MonthRow& row, int dy, std::string_view tag) {
  const sheet::Field& f = sheet::FindField(kFields, name);
  sheet::SheetPage::FieldScope scope(page, tag);
  page.MonthRowTexts(row, f.x, kMonthStep, kTotalX, f.y + dy, f.size);
}

void FillBlock(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int dy = kBlockStep * static_cast<int>(s);
  const sheet::ServiceCounts counts = sheet::ServiceCountsOf(d, s);
  PutMonthRow(page, "plans", counts.plans, dy, Tag("plans", s));

  // The three corporations with the most referrals, as the ranking orders them.
  const grid::GridTable& tjn = d.TJN[s];
  for (int r = 1; r < tjn.RowCount() && r <= kRankedRows; ++r) {
    const int rowDy = dy + kRankStep * (r - 1);
    page.Put(kFields, "rankedName", sheet::CleanCorporationName(tjn.Cells(sheet::kMrCompanyName, r)), 0, rowDy,
             Tag("rankedName", s, r));
    sheet::MonthRow row;
    for (std::size_t m = 0; m < 6; ++m) row.slots[m] = ToIntDef(tjn.Cells(sheet::kMrMonth1 + static_cast<int>(m), r), 0);
    row.total = ToIntDef(tjn.Cells(sheet::kMrTotal, r), 0);
    PutMonthRow(page, "ranked", row, rowDy, Tag("ranked", s, r));
  }

  // B ÷ A with the share R; a service without plans has no R.
  {
    const sheet::Field& f = sheet::FindField(kFields, "formula");
    std::string line = "紹介率最高法人の居宅サービス計画 " + sheet::CountText(counts.top.total) + "件 ÷ ";
    line += kBlocks[s].formulaWords;
    line += sheet::CountText(counts.plans.total) + "件 ＝ ";
    line += sheet::RatioText(counts.top.total, counts.plans.total, sheet::kRound1W5) + "％";
    sheet::SheetPage::FieldScope scope(page, Tag(f.name, s));
    page.Text(f.x, f.y + dy, line, f.face, f.size, "B");
  }

  const grid::GridTable& th = d.TH[s];
  page.Put(kFields, "topName", th.Cells(sheet::kThName, 1), 0, dy, Tag("topName", s));
  page.Put(kFields, "topRep", th.Cells(sheet::kThRep, 1), 0, dy, Tag("topRep", s));
  page.Put(kFields, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, Tag("topAddress", s));

  // The top corporation's first two offices, chosen by its number, so a
  // tied corporation's office never prints under its name; the attachment
  // sheet goes on from the third.
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  for (std::size_t place = 0; place < kOfficePlaces; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
    if (p.print) page.Put(kFields, kOfficeFields[place], p.office.name, 0, dy, Tag(kOfficeFields[place], s));
  }
}

}  // namespace

void PrintCheckSheet20(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout20_1(page);

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(kFields, "corpAddress", d.OwnCorpAddress);
  page.Put(kFields, "corpName", d.OwnCorpName);
  {
    const sheet::Field& f = sheet::FindField(kFields, "representative");
    const sheet::FitStep& step = sheet::ChooseFit(d.OwnCorpName, *f.fit);
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y + step.dy, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), f.face, step.size);
  }

  page.Put(kFields, "officeName", d.OwnOfficeName);
  {
    const sheet::Field& f = sheet::FindField(kFields, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y, ToZenkaku(d.OwnOfficeNo), f.face, f.size, "B");
  }
  page.Put(kFields, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFields, "manager", d.OwnManagerName);
  page.Put(kFields, "officeTel", ToZenkaku(d.OwnOfficeTel));

  constexpr char kPattern[] = "ggee年mm月dd日";
  page.Put(kFields, "judgePeriod", "判定期間：" + sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, kPattern));
  const Date start = sheet::ParseShortDate(d.PeriodStart);
  page.Put(kFields, "reductionPeriod", "減算期間：" + sheet::EraDateText(sheet::MonthsAfter(start, 7), kPattern) + "～" +
                                           sheet::EraDateText(sheet::DayBefore(sheet::MonthsAfter(start, 13)), kPattern));

  const bool firstHalf = sheet::IsFirstHalf(d.JudgePeriodKind);
  page.Put(kFields, "halfYearTitle", "（ " + d.FiscalYearText + (firstHalf ? " 前期 ）" : " 後期 ）"));
  PutMonthCaptions(page, sheet::FindField(kFields, "months"), firstHalf, 0, "months");
  for (std::size_t s = 0; s < 3; ++s)
    PutMonthCaptions(page, sheet::FindField(kFields, "blockMonths"), firstHalf, kBlockStep * static_cast<int>(s),
                     Tag("months", s));

  PutMonthRow(page, "allPlans", sheet::AllPlansRow(d), 0, "allPlans");
  for (std::size_t s = 0; s < 3; ++s) FillBlock(page, d, s);
}

}  // namespace morivo::layouts
