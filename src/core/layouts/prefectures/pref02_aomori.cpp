// The forms of Aomori, one job of portrait pages in a design of their own:
// the report 02-1 (the applicant, the plans of the half year and the
// 訪問介護 block), its continuation 02-2 (the 通所介護 and 福祉用具貸与
// blocks and the notes), and the report 02-3 that no service is over 90 %,
// printed only then. (Its attachment and tie sheets are rows of the
// attachment family; the attachment goes on from the fourth office.)
#include <array>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- 02-1
// White boxes come before the rules and captions drawn in them.

constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2880, "Morivo Care  02-1 青森 ", Face::P, 8),
    T(150, 150, "様式①", Face::G, 9),
    T(500, 250, "居宅介護支援事業所における特定事業所集中減算に係る報告書", Face::G, 12),
    T(200, 410, "青森県知事 殿", Face::G, 12),
    T(1170, 510, "開設法人名", Face::G, 8),
    T(1170, 580, "法人所在地", Face::G, 8),
    T(1170, 650, "代表者名", Face::G, 8),
};

// The office: a number row of ten cells 70 wide from 600 over the box of
// name, address and area.
constexpr sheet::StaticRecord kOfficeTable1[] = {
    L(200, 750, 1300, 750, 2),
    L(200, 750, 200, 810, 2),
    L(1300, 750, 1300, 810, 2),
    W(200, 810, 1950, 1100, 2),
    L(600, 750, 600, 1100, 2),
    L(200, 890, 1950, 890, 2),
    L(200, 1040, 1950, 1040, 2),
};
constexpr sheet::StaticRecord kOfficeCaptions1[] = {
    T(310, 760, "事業所番号", Face::P, 10),
    T(330, 830, "事業所名", Face::P, 10),
    T(240, 940, "事業所所在地・連絡先", Face::P, 10),
    T(220, 1050, "通常の事業の実施地域", Face::P, 10),
    T(640, 990, "ＴＥＬ", Face::P, 8),
    T(1250, 990, "ＦＡＸ", Face::P, 8),
};

// The plans of the half year: month columns 140 wide from 800, the total
// from 1640, the average of all services from 1818.
constexpr sheet::StaticRecord kPlansTable[] = {
    W(200, 1240, 1820, 1800, 2),
    W(200, 1240, 1950, 1500, 2),
    L(1818, 1240, 1818, 1500, 2),
    L(200, 1320, 1640, 1320, 2),
    L(200, 1400, 1950, 1400, 2),
    L(200, 1600, 1820, 1600, 2),
    L(200, 1700, 1820, 1700, 2),
};
constexpr sheet::StaticRecord kPlansTitle[] = {
    T(200, 1200, "【判定期間における居宅サービス計画数】", Face::P, 10),
};
constexpr sheet::StaticRecord kPlansCaptions[] = {
    T(1690, 1310, "合計", Face::P, 9),
    T(1850, 1310, "平均", Face::P, 9),
    T(210, 1410, "居宅サービス計画数", Face::P, 9),
    T(210, 1450, "（要介護１～５、経過的要介護を含む）", Face::P, 9),
    T(210, 1510, "「訪問介護」を位置づけた", Face::P, 9),
    T(210, 1550, "居宅サービス計画数     ・・・・・・ア", Face::P, 9),
    T(210, 1610, "「通所介護」を位置づけた", Face::P, 9),
    T(210, 1650, "居宅サービス計画数     ・・・・・・イ", Face::P, 9),
    T(210, 1710, "「福祉用具貸与」を位置づけた", Face::P, 9),
    T(210, 1750, "居宅サービス計画数     ・・・・・・ウ", Face::P, 9),
    T(1650, 1540, "①", Face::G, 9),
    T(1650, 1640, "②", Face::G, 9),
    T(1650, 1740, "③", Face::G, 9),
};

// ---------------------------------------------------------------- blocks
// One frame design per service, placed d lower than the 訪問介護 block of
// 02-1: 通所介護 and 福祉用具貸与 stand on 02-2.
constexpr std::array<int, 3> kBlockDy = {0, -1500, -450};

constexpr sheet::StaticRecord kBlockFrame[] = {
    W(200, 1900, 1950, 2320, 2),
    W(200, 2500, 1950, 2850, 2),  // the reasons
    L(600, 1900, 600, 2320, 2),
    L(800, 1900, 800, 2320, 2),
    L(600, 1970, 1950, 1970, 2),
    L(600, 2040, 1950, 2040, 2),
    L(600, 2110, 1950, 2110, 2),
    L(200, 2320, 200, 2500, 2),
    L(1600, 2320, 1600, 2500, 2),
    L(1800, 2320, 1800, 2500, 2),
    L(800, 2180, 1950, 2180, 2),
    L(800, 2250, 1950, 2250, 2),
    L(200, 2410, 1800, 2410, 2),
    W(1605, 2415, 1795, 2495, 2),  // around the share
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(210, 2100, "サービス計画に位置づけ", Face::G, 9),
    T(210, 2150, "た法人", Face::G, 9),
    T(210, 2200, "（紹介率最高法人）", Face::G, 9),
    T(650, 1920, "法人名", Face::G, 9),
    T(610, 1990, "法人所在地", Face::G, 9),
    T(630, 2060, "代表者名", Face::G, 9),
    T(630, 2200, "事業所名", Face::G, 9),
};
struct BlockTexts {
  const char* name;
  const char* which;
  const char* top;
  const char* ratio;
  const char* topMark;
  const char* ratioMark;
};
constexpr BlockTexts kBlockTexts[3] = {
    {"【訪問介護】", "アのうち、最も多く居宅", "①のうち、紹介率最高法人を位置づけた居宅サービス計画数",
     "紹介率 （④÷①×１００＝）", "④", "Ａ"},
    {"【通所介護】", "イのうち、最も多く居宅", "②のうち、紹介率最高法人を位置づけた居宅サービス計画数",
     "紹介率 （⑤÷②×１００＝）", "⑤", "Ｂ"},
    {"【福祉用具貸与】", "ウのうち、最も多く居宅", "③のうち、紹介率最高法人を位置づけた居宅サービス計画数",
     "紹介率 （⑥÷③×１００＝）", "⑥", "Ｃ"},
};

// ---------------------------------------------------------------- 02-2

constexpr sheet::StaticRecord kHead2[] = {
    T(1600, 2880, "Morivo Care  02-2 青森 ", Face::P, 8),
    T(150, 150, "様式①", Face::G, 9),
};
// The printed form's own wording, slips included.
constexpr sheet::StaticRecord kNotes[] = {
    T(200, 2450, "※１ すべての居宅介護支援事業において作成すること。（県へに提出の要否は下記※３・４のとおり）", Face::G, 9),
    T(200, 2490, "※２ 様式②「紹介率最高法人算出シート」又は事業所の任意様式により算定した結果に基づき作成すること。", Face::G, 9),
    T(200, 2530, "※３ Ａ・Ｂ・Ｃ（紹介率最高法人の紹介率）のいずれか１つでも９０％を超えた場合は県に２部提出すること。", Face::G, 9),
    T(200, 2570, "※４ Ａ・Ｂ・Ｃがいずれも９０％以下の場合にはこの書類（様式①）の提出は不要。ただし、この書類（様式①）は", Face::G, 9),
    T(200, 2610, "     必ず作成し、２年間保管しておくこと。また、様式③「居宅介護支援事業における特定事業所集中減算に", Face::G, 9),
    T(200, 2650, "     該当しない旨の届出書」を提出すること。", Face::G, 9),
    T(200, 2690, "※５ 紹介率が９０％を超えるに至った「正当な理由」について、別途通知に記載されている例示にああてはまる", Face::G, 9),
    T(200, 2730, "     理由がある場合には、それぞれ該当するサービスの理由欄に記載すること。", Face::G, 9),
    T(200, 2770, "     なお、理由欄に書ききれない場合は、理由を記載した書面を別途添付すること。", Face::G, 9),
};

// ---------------------------------------------------------------- 02-3

// The head, the statement and the office table's frame (its number cells
// are drawn between this table and the next).
constexpr sheet::StaticRecord kHead3[] = {
    T(1600, 2880, "Morivo Care  02-3 青森 ", Face::P, 8),
    T(150, 150, "様式③", Face::G, 9),
    T(450, 350, "居宅介護支援事業所における特定事業所集中減算に該当しない旨の報告書", Face::P, 11),
    T(200, 480, "青森県知事 殿", Face::G, 11),
    T(1170, 580, "開設法人名", Face::G, 8),
    T(1170, 650, "法人所在地", Face::G, 8),
    T(1170, 720, "代表者名", Face::G, 8),
    T(200, 950, "  「特定事業所集中減算の取り扱いについて」（老企第３６号）に基づいて判定したところ、訪問介護、通所介護",
      Face::P, 10),
    T(200, 1000, "及び福祉用具貸与の全てについて紹介率９０％を超えませんでしたので報告します。", Face::P, 10),
    L(200, 1200, 1300, 1200, 2),
    L(200, 1200, 200, 1260, 2),
    L(1300, 1200, 1300, 1260, 2),
    W(200, 1260, 1950, 1490, 2),
    L(600, 1200, 600, 1490, 2),
    L(200, 1340, 1950, 1340, 2),
};
// The office table's captions, then the table of the three shares.
constexpr sheet::StaticRecord kOfficeAndShares3[] = {
    T(310, 1220, "事業所番号", Face::P, 10),
    T(330, 1290, "事業所名", Face::P, 10),
    T(240, 1390, "事業所所在地・連絡先", Face::P, 10),
    T(640, 1440, "ＴＥＬ", Face::P, 8),
    T(1250, 1440, "ＦＡＸ", Face::P, 8),
    W(600, 1530, 1350, 1750, 2),
    L(600, 1640, 1350, 1640, 2),
    L(750, 1530, 750, 1750, 2),
    L(950, 1530, 950, 1750, 2),
    L(1150, 1530, 1150, 1750, 2),
    T(790, 1570, "訪問介護", Face::P, 9),
    T(990, 1570, "通所介護", Face::P, 9),
    T(1160, 1570, "福祉用具貸与", Face::P, 8),
    T(620, 1680, "紹介率", Face::P, 10),
};

// ---------------------------------------------------------------- fields

const sheet::FitSteps kOwnCorpFit = {{41, 10, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kOwnOfficeFit = {{0, 9, 0, 0}};
const sheet::FitSteps kTopFit = {{61, 10, 0, 0}, {75, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kTopRepFit = {{61, 10, 0, 0}, {0, 8, 0, 0}};

// Texts that take two lines of P 8 from `from` bytes as stored: the first
// `first` bytes of the full-width form, then the whole rest.
constexpr sheet::SheetPage::FieldLines kCorpNameLines{45, 44, 0, 490, 525};
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{45, 44, 0, 575, 605};
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{81, 80, 0, 825, 855};
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{81, 80, 0, 915, 945};

// The variable items at their places on 02-1 and in the 訪問介護 block; the
// applicant of 02-3 is the same fields lower (ApplicantDy), the blocks of the
// other services kBlockDy away, tagged ".2" and ".3".
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 350, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 1350, .y = 510, .face = Face::P, .fit = &kOwnCorpFit,
     .format = "from 45 bytes two lines of P 8: 44 full-width bytes at 490, the rest at 525"},
    {.name = "corpAddress", .x = 1350, .y = 580, .face = Face::P, .fit = &kOwnCorpFit,
     .format = "from 45 bytes two lines of P 8: 44 full-width bytes at 575, the rest at 605"},
    {.name = "representative", .x = 1350, .y = 650, .face = Face::G, .size = 10, .format = "title name"},
    {.name = "officeNo", .x = 620, .y = 765, .face = Face::G, .size = 10, .format = "a full-width digit a box, 70 apart"},
    {.name = "officeName", .x = 630, .y = 830, .face = Face::G, .fit = &kOwnOfficeFit,
     .format = "from 81 bytes two lines of P 8: 80 full-width bytes at 825, the rest at 855"},
    {.name = "officeAddress", .x = 630, .y = 920, .face = Face::P, .fit = &kOwnOfficeFit,
     .format = "from 81 bytes two lines of P 8: 80 full-width bytes at 915, the rest at 945"},
    {.name = "officeTel", .x = 730, .y = 990, .face = Face::P, .size = 9, .format = "the number as stored"},
    {.name = "fiscalYear", .x = 350, .y = 1270, .face = Face::G, .size = 10, .format = "era fiscal year; 1350 in 後期"},
    {.name = "halfYear", .x = 550, .y = 1270, .face = Face::P, .size = 10,
     .format = "（ 前期 ）; 1350 in 後期; two rules through the other row"},
    {.name = "allPlans", .x = 840, .y = 1440, .face = Face::G, .size = 10, .format = "six months 140 apart, total at 1720"},
    {.name = "average", .x = 1830, .y = 1440, .face = Face::G, .size = 10, .format = "total ÷ 6, 1 decimal, half up, width 5"},
    {.name = "plans", .x = 840, .y = 1540, .face = Face::G, .size = 10,
     .format = "six months 140 apart, total at 1720; a service 100 lower"},
    {.name = "topTotal", .x = 1670, .y = 2350, .face = Face::G, .size = 11, .format = "six-month total of the top corporation"},
    {.name = "ratio", .x = 1670, .y = 2440, .face = Face::G, .size = 11, .format = "share, 1 decimal, half up, width 5"},
    {.name = "topName", .x = 830, .y = 1920, .face = Face::P, .fit = &kTopFit},
    {.name = "topAddress", .x = 830, .y = 1990, .face = Face::P, .fit = &kTopFit},
    {.name = "topRep", .x = 830, .y = 2060, .face = Face::P, .fit = &kTopRepFit},
    {.name = "office1", .x = 830, .y = 2130, .face = Face::P, .fit = &kTopFit, .format = "the office's name alone"},
    {.name = "office2", .x = 830, .y = 2200, .face = Face::P, .fit = &kTopFit, .format = "the office's name alone"},
    {.name = "office3", .x = 830, .y = 2270, .face = Face::P, .fit = &kTopFit, .format = "the office's name alone"},
    {.name = "reportRatio", .x = 780, .y = 1680, .face = Face::G, .size = 11,
     .format = "02-3: share and ％, 1 decimal, half up, width 5; a service 200 right"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

// The shares of 02-3 as on the blocks, followed by ％.
constexpr sheet::RatioFormat kWithPercent{Rounding::HalfUp, 1, 5, "％"};

// How much lower the applicant's parts print on a page.
struct ApplicantDy {
  int date = 0, corp = 0, officeNo = 0, office = 0;
};
constexpr ApplicantDy kApplicant1{};
constexpr ApplicantDy kApplicant3{100, 70, 455, 450};

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

void FillApplicant(sheet::SheetPage& page, const sheet::SheetData& d, const ApplicantDy& dy) {
  page.Put(kFieldTable, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""), 0, dy.date);
  page.PutLines(kFieldTable, "corpName", d.OwnCorpName, kCorpNameLines, dy.corp);
  page.PutLines(kFieldTable, "corpAddress", d.OwnCorpAddress, kCorpAddressLines, dy.corp);
  page.Put(kFieldTable, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), 0, dy.corp);
  page.PutOfficeNumber(kFieldTable, "officeNo", d.OwnOfficeNo, 70, {}, dy.officeNo);
  page.PutLines(kFieldTable, "officeName", d.OwnOfficeName, kOfficeNameLines, dy.office);
  page.PutLines(kFieldTable, "officeAddress", d.OwnOfficeAddress, kOfficeAddressLines, dy.office);
  page.Put(kFieldTable, "officeTel", d.OwnOfficeTel, 0, dy.office);
}

void DrawBlockCaptions(sheet::SheetPage& page, std::size_t s) {
  const int d = kBlockDy[s];
  const BlockTexts& t = kBlockTexts[s];
  page.Text(200, 1850 + d, t.name, Face::P, 10);
  page.Text(210, 2050 + d, t.which, Face::G, 9);
  page.Draw(kBlockCaptions, 0, d);
  page.Text(210, 2350 + d, t.top, Face::P, 9);
  page.Text(210, 2440 + d, t.ratio, Face::P, 9);
  page.Text(1100, 2440 + d, "四捨五入して小数点１桁まで→", Face::P, 9);
  page.Text(1610, 2350 + d, t.topMark, Face::G, 9);
  page.Text(210, 2510 + d, "紹介率が９０％を超えたことについて、正当な理由がある場合にはその理由を記載すること。", Face::P, 9);
  page.Text(1610, 2440 + d, t.ratioMark, Face::G, 9);
  page.Text(1810, 2440 + d, "％", Face::P, 9);
}

void DrawLayout02_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  page.Draw(kOfficeTable1);
  page.VerticalRun(670, 70, 9, 750, 810, 1);
  page.Draw(kOfficeCaptions1);
  page.Draw(kPlansTable);
  page.VerticalRun(800, 140, 7, 1240, 1800);
  page.Draw(kPlansTitle);
  page.Draw(kBlockFrame, 0, kBlockDy[0]);
  page.MonthCaptions(840, 140, 1270, true);
  page.MonthCaptions(840, 140, 1350, false);
  page.Draw(kPlansCaptions);
  DrawBlockCaptions(page, 0);
}

void DrawLayout02_2(sheet::SheetPage& page) {
  page.Draw(kHead2);
  for (std::size_t s = 1; s < 3; ++s) {
    page.Draw(kBlockFrame, 0, kBlockDy[s]);
    DrawBlockCaptions(page, s);
  }
  page.Draw(kNotes);
}

void DrawLayout02_3(sheet::SheetPage& page) {
  page.Draw(kHead3);
  page.VerticalRun(670, 70, 9, 1200, 1260, 1);
  page.Draw(kOfficeAndShares3);
}

// The half year, all plans with their monthly average, and the plans of
// each service.
void FillPlans(sheet::SheetPage& page, const sheet::SheetData& d, const std::array<sheet::ServiceCounts, 3>& counts) {
  const bool first = sheet::IsFirstHalf(d.JudgePeriodKind);
  const int rowY = first ? 1270 : 1350;
  const sheet::Field& fy = sheet::FindField(kFieldTable, "fiscalYear");
  page.Put(kFieldTable, "fiscalYear", d.FiscalYearText, 0, rowY - fy.y);
  {
    const sheet::Field& half = sheet::FindField(kFieldTable, "halfYear");
    sheet::SheetPage::FieldScope scope(page, half.name);
    page.PeriodMarks(d.JudgePeriodKind, {.textX = half.x, .textY = rowY, .ruleX1 = 820, .ruleX2 = 1630,
                                         .strikeFirstHalfY = 1275, .strikeSecondHalfY = 1355, .ruleWidth = 2,
                                         .face = half.face, .size = half.size});
  }
  auto monthRow = [&](const char* name, const std::string& tag, const sheet::MonthRow& row, int dy) {
    const sheet::Field& m = sheet::FindField(kFieldTable, name);
    sheet::SheetPage::FieldScope scope(page, tag);
    page.MonthRowTexts(row, m.x, 140, 1720, m.y + dy);
  };
  const sheet::MonthRow all = sheet::AllPlansRow(d);
  monthRow("allPlans", "allPlans", all, 0);
  page.Put(kFieldTable, "average", sheet::AverageText(all.total, sheet::kRound1W5));
  for (std::size_t s = 0; s < 3; ++s) monthRow("plans", Tag("plans", s), counts[s].plans, 100 * static_cast<int>(s));
}

void FillBlock(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s, const sheet::ServiceCounts& c) {
  const int dy = kBlockDy[s];
  page.Put(kFieldTable, "topTotal", sheet::CountText(c.top.total), 0, dy, Tag("topTotal", s));
  page.Put(kFieldTable, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound1W5), 0, dy,
           Tag("ratio", s));
  const grid::GridTable& th = d.TH[s];
  page.Put(kFieldTable, "topName", th.Cells(sheet::kThName, 1), 0, dy, Tag("topName", s));
  page.Put(kFieldTable, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, Tag("topAddress", s));
  page.Put(kFieldTable, "topRep", th.Cells(sheet::kThRep, 1), 0, dy, Tag("topRep", s));
  // The top corporation's own offices by its number, three places; the
  // attachment sheet goes on from the fourth.
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  static constexpr const char* kOffice[3] = {"office1", "office2", "office3"};
  for (std::size_t place = 0; place < 3; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
    if (p.print) page.Put(kFieldTable, kOffice[place], p.office.name, 0, dy, Tag(kOffice[place], s));
  }
}

}  // namespace

void PrintCheckSheet02(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  std::array<sheet::ServiceCounts, 3> counts;
  for (std::size_t s = 0; s < 3; ++s) counts[s] = sheet::ServiceCountsOf(d, s);

  pages.Next();
  DrawLayout02_1(page);
  FillApplicant(page, d, kApplicant1);
  FillPlans(page, d, counts);
  FillBlock(page, d, 0, counts[0]);

  pages.Next();
  DrawLayout02_2(page);
  FillBlock(page, d, 1, counts[1]);
  FillBlock(page, d, 2, counts[2]);

  // The report that no service is over 90 %, on the exact shares; a service
  // without plans has no share and is never over.
  for (const sheet::ServiceCounts& c : counts)
    if (sheet::IsOver90(c.top.total, c.plans.total)) return;
  pages.Next();
  DrawLayout02_3(page);
  FillApplicant(page, d, kApplicant3);
  for (std::size_t s = 0; s < 3; ++s) {
    page.Put(kFieldTable, "reportRatio", sheet::RatioText(counts[s].top.total, counts[s].plans.total, kWithPercent),
             200 * static_cast<int>(s), 0, Tag("reportRatio", s));
  }
}

}  // namespace morivo::layouts
