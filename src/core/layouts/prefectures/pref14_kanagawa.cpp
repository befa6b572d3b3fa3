// The forms of Kanagawa: one report of four portrait pages, the report 14-1
// (the reporting office, the judgement period and the plans of all services
// month by month), then one page 14-2 for each service in the order
// 訪問介護, 通所介護, 福祉用具貸与: its plans (Ａ), the plans with its top
// corporation (Ｂ) with that corporation and up to nine of its offices, and
// the share Ｃ raised to a whole percent. A service without plans still gets
// its page. (Its attachment and tie sheets are rows of the attachment family;
// the attachment goes on from the tenth office.)
#include <array>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- 14-1
// Every box of the form is a white box, drawn before what lies in it.

constexpr sheet::StaticRecord kReporter[] = {
    T(1600, 2880, "Morivo Care  14-1 神奈川 ", Face::P, 8),
    T(400, 160, "特定事業所集中減算の適用状況に係る報告書", Face::G, 14),
    W(300, 300, 1800, 600),
    L(800, 300, 800, 600),
    T(330, 320, "以下のとおり報告します", Face::G, 8),
    T(850, 320, "法人名", Face::G, 8),
    T(850, 450, "代表者職名・氏名", Face::G, 8),
    T(1650, 500, "印", Face::G, 8),
};

// The office box: the number row of ten cells 100 wide from 800 is ruled
// between kOfficeBox and kOfficeInnerRules.
constexpr sheet::StaticRecord kOfficeBox[] = {
    W(300, 700, 1800, 1450),
    L(370, 790, 1800, 790),
    L(370, 850, 1800, 850),
    L(370, 940, 1800, 940),
    L(370, 1110, 1800, 1110),
    L(370, 1170, 1800, 1170),
    L(300, 1300, 1800, 1300),
};
constexpr sheet::StaticRecord kOfficeInnerRules[] = {
    L(370, 700, 370, 1300),
    L(560, 790, 560, 1110),
    L(1080, 1110, 1080, 1300),
    L(680, 1300, 680, 1450),
    W(300, 1580, 1800, 1700),
    L(680, 1580, 680, 1700),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(400, 730, "介護保険事業所番号", Face::P, 10),
    T(320, 870, "事", Face::P, 10),
    T(320, 980, "業", Face::P, 10),
    T(320, 1090, "所", Face::P, 10),
    T(390, 810, "フリガナ", Face::G, 10),
    T(390, 870, "名    称", Face::G, 10),
    T(390, 1000, "住    所", Face::G, 10),
    T(430, 1130, "電話番号", Face::G, 10),
    T(1140, 1130, "ＦＡＸ番号", Face::G, 10),
    T(320, 1350, "記入担当者 職種・氏名", Face::P, 10),
};
// The plan table: month columns 160 wide from 640 (ruled after the boxes),
// the total from 1600.
constexpr sheet::StaticRecord kPlanBoxes[] = {
    W(300, 2030, 1800, 2280),
    W(1600, 2030, 1800, 2280, 4),
    L(300, 2100, 1800, 2100),
};
constexpr sheet::StaticRecord kPlanCaptions[] = {
    T(360, 1620, "判  定  期  間", Face::G, 10),
    T(350, 1880, "貴事業所において、下記により判定期間における居宅サービス計画の総数を記載してください。", Face::P, 9),
    T(350, 1940, "（居宅サービス計画数とは、毎月の給付管理を行った計画数を指します。）", Face::P, 9),
    T(1650, 2050, "合 計", Face::G, 12),
};
constexpr sheet::StaticRecord kPlanUnitCaptions[] = {
    T(1750, 2220, "件", Face::P, 9),
    T(350, 2120, "当該月に作成した", Face::P, 9),
    T(350, 2170, "居宅サービス", Face::P, 9),
    T(350, 2220, "計画数", Face::P, 9),
};

// ---------------------------------------------------------------- 14-2

// A count table of the service page: its box from y1 to y2, the header row
// down to yRule, the total's caption and the row of "件".
struct CountTable {
  int y1, y2, yRule;
  const char* total;
  int totalX, totalY, unitY;
};
constexpr CountTable kPlansTable{400, 650, 470, "合計（Ａ）", 1610, 420, 590};
constexpr CountTable kTopTable{1000, 1300, 1070, "合計（Ｂ）", 1620, 1020, 1260};

constexpr sheet::StaticRecord kCorporationBox[] = {
    W(400, 1400, 1700, 2200),
    L(400, 1500, 1700, 1500),
    L(400, 1620, 1700, 1620),
    L(400, 1740, 1700, 1740),
    L(400, 1800, 1700, 1800),
    L(800, 1400, 800, 1740),
    L(1450, 1740, 1450, 2200),
    T(450, 1440, "紹介率最高法人の名称", Face::P, 9),
    T(450, 1550, "法人住所", Face::P, 9),
    T(450, 1670, "法人代表者職・氏名", Face::P, 9),
    T(800, 1760, "事  業  所  名", Face::P, 9),
    T(1480, 1760, "事 業 所 番 号", Face::P, 9),
};
constexpr sheet::StaticRecord kShareLine[] = {
    T(320, 2270, "（３）", Face::P, 9),
    T(400, 2270, "下記により、紹介率最高法人のサービスごとに占める割合を算定してください。", Face::P, 10),
    T(400, 2320, "（小数点以下切り上げ）", Face::P, 10),
    W(330, 2370, 650, 2600),
    W(750, 2370, 1070, 2600),
    W(1350, 2370, 1700, 2600),
};

// The texts of one service's page; its label box reaches to labelRight.
struct ServiceTexts {
  int labelRight;
  const char* label;
  const char* paragraph1;
  int captionX;
  std::array<const char*, 3> caption1;
  std::array<const char*, 2> paragraph2;
  int paragraph2Line3Size;
  std::array<const char*, 4> caption2;
};
constexpr const char* kParagraph1Line2 = "を記載してください。";
constexpr const char* kParagraph2Line3 = "（２事業所以上ある場合は全ての事業所名等）";
constexpr ServiceTexts kServices[3] = {
    {550, "１ 訪問介護", "貴事業所において、下記により判定期間における訪問介護を位置付けた居宅サービス計画数", 350,
     {"当該月に訪問介護", "を位置付けた居宅", "サービス計画数"},
     {"貴事務所で訪問介護において、紹介率最高法人が位置付けられた居宅サービス計画数並びに",
      "紹介率最高法人の名称、住所、代表者職・氏名、事業所名及び事業所番号を記載してください。"},
     10, {"当該月に訪問介護で", "紹介率最高法人を", "位置付けた居宅", "サービス計画数"}},
    {550, "２ 通所介護", "貴事業所において、下記により判定期間における通所介護を位置付けた居宅サービス計画数", 350,
     {"当該月に通所介護", "を位置付けた居宅", "サービス計画数"},
     {"貴事務所で通所介護において、紹介率最高法人が位置付けられた居宅サービス計画数並びに",
      "紹介率最高法人の名称、住所、代表者職・氏名、事業所名及び事業所番号を記載してください。"},
     9, {"当該月に通所介護で", "紹介率最高法人を", "位置付けた居宅", "サービス計画数"}},
    {620, "３ 福祉用具貸与", "貴事業所において、下記により判定期間における福祉用具貸与を位置付けた居宅サービス計画数", 330,
     {"当該月に福祉用具貸", "与を位置付けた", "居宅サービス計画数"},
     {"貴事務所で福祉用具貸与において、紹介率最高法人が位置付けられた居宅サービス計画数並び",
      "に紹介率最高法人の名称、住所、代表者職・氏名、事業所名及び事業所番号を記載してください。"},
     10, {"当該月に福祉用具貸", "与で紹介率最高法人", "を位置付けた", "居宅サービス計画数"}},
};

// ---------------------------------------------------------------- fields

const sheet::FitSteps kCorpFit = {{45, 11, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kOfficeTextFit = {{59, 11, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kTopTextFit = {{0, 9, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{61, 9, 0, 0}, {81, 7, 0, 0}, {0, 7, 2, 80}};

// The nine office lines of a service page lie this far apart.
constexpr int kOfficeStep = 40;
constexpr int kOfficePlaces = 9;

// 14-1's fields, then a service page's (the same on each of the three).
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 350, .y = 380, .face = Face::G, .size = 10, .format = "ggg ee年 mm月 dd日"},
    {.name = "corpName", .x = 900, .y = 380, .face = Face::P, .fit = &kCorpFit,
     .format = "from 61 bytes two lines of P 8: 60 full-width bytes at 360, the rest at 400"},
    {.name = "representative", .x = 900, .y = 500, .face = Face::P, .size = 11,
     .format = "title name; 8 pt when the corporation name has 45 bytes or more"},
    {.name = "officeNo", .x = 830, .y = 730, .face = Face::G, .size = 12, .format = "a full-width digit a box, 100 apart, bold"},
    {.name = "officeName", .x = 600, .y = 880, .face = Face::P, .fit = &kOfficeTextFit,
     .format = "from 81 bytes two lines of P 8: 80 full-width bytes at 860, the rest at 900"},
    {.name = "officeAddress", .x = 600, .y = 970, .face = Face::P, .fit = &kOfficeTextFit,
     .format = "from 81 bytes two lines of P 8: 80 full-width bytes at 970, the rest at 1010"},
    {.name = "officeTel", .x = 430, .y = 1210, .face = Face::P, .size = 12, .format = "the number made full-width"},
    {.name = "manager", .x = 720, .y = 1350, .face = Face::P, .size = 11},
    {.name = "period", .x = 800, .y = 1620, .face = Face::G, .size = 12, .format = "ggg ee年 mm月～ggg ee年 mm月"},
    {.name = "months", .x = 680, .y = 2050, .face = Face::G, .size = 12, .format = "month names 160 apart"},
    {.name = "allPlans", .x = 680, .y = 2150, .face = Face::G, .size = 12,
     .format = "six months 160 apart, total at 1660, bold"},

    {.name = "fiscalYear", .x = 320, .y = 420, .face = Face::G, .size = 9, .format = "era fiscal year; table 2 at 1020"},
    {.name = "halfYear", .x = 500, .y = 420, .face = Face::P, .size = 9, .format = "（ 前期 ） or （ 後期 ）; table 2 at 1020"},
    {.name = "plansMonths", .x = 680, .y = 420, .face = Face::G, .size = 12, .format = "month names 160 apart"},
    {.name = "topMonths", .x = 680, .y = 1020, .face = Face::G, .size = 12, .format = "month names 160 apart"},
    {.name = "plans", .x = 680, .y = 520, .face = Face::G, .size = 12, .format = "six months 160 apart, total Ａ at 1660, bold"},
    {.name = "top", .x = 680, .y = 1150, .face = Face::G, .size = 12, .format = "six months 160 apart, total Ｂ at 1660, bold"},
    {.name = "shareB", .x = 450, .y = 2450, .face = Face::G, .size = 16, .format = "total Ｂ, bold"},
    {.name = "shareA", .x = 850, .y = 2450, .face = Face::G, .size = 16, .format = "total Ａ, bold"},
    {.name = "shareC", .x = 1450, .y = 2450, .face = Face::P, .size = 16,
     .format = "Ｂ ÷ Ａ × 100 raised to a whole percent, width 5, bold; empty without plans"},
    {.name = "topName", .x = 850, .y = 1440, .face = Face::P, .fit = &kTopTextFit,
     .format = "from 51 bytes two lines: 50 full-width bytes at 1420, the rest at 1460"},
    {.name = "topAddress", .x = 850, .y = 1550, .face = Face::P, .fit = &kTopTextFit,
     .format = "from 51 bytes two lines: 50 full-width bytes at 1530, the rest at 1570"},
    {.name = "topRep", .x = 850, .y = 1670, .face = Face::P, .size = 9},
    {.name = "officeName1", .x = 450, .y = 1810, .face = Face::P, .fit = &kOfficeNameFit,
     .format = "name of office r at 1810 + 40 (r - 1), tagged officeName<r>"},
    {.name = "officeNo1", .x = 1500, .y = 1810, .face = Face::G, .size = 9,
     .format = "number as stored of office r at 1810 + 40 (r - 1), tagged officeNo<r>"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

// A text of `from` bytes or more takes two lines: the first `first` bytes
// of its full-width form at y1, the whole rest at y2.
constexpr sheet::SheetPage::FieldLines kCorpLines{61, 60, 0, 360, 400, 8};
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{81, 80, 0, 860, 900, 8};
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{81, 80, 0, 970, 1010, 8};
constexpr sheet::SheetPage::FieldLines kTopNameLines{51, 50, 0, 1420, 1460, 9};
constexpr sheet::SheetPage::FieldLines kTopAddressLines{51, 50, 0, 1530, 1570, 9};

// Six counts 160 apart and their total at 1660, bold: the forms' value rows.
void CountRow(sheet::SheetPage& page, const char* name, const sheet::MonthRow& row) {
  const sheet::Field& f = sheet::FindField(kFieldTable, name);
  sheet::SheetPage::FieldScope scope(page, name);
  for (std::size_t k = 0; k < 6; ++k)
    page.Text(f.x + 160 * static_cast<int>(k), f.y, sheet::CountText(row.slots[k]), f.face, f.size, "B");
  page.Text(1660, f.y, sheet::CountText(row.total), f.face, f.size, "B");
}

// The six month names of the half year, 160 apart.
void MonthNames(sheet::SheetPage& page, const char* name, int y, bool firstHalf) {
  const sheet::Field& f = sheet::FindField(kFieldTable, name);
  sheet::SheetPage::FieldScope scope(page, name);
  for (int k = 1; k <= 6; ++k) page.Text(f.x + 160 * (k - 1), y, sheet::MonthCaption(k, firstHalf), f.face, f.size);
}

void DrawLayout14_1(sheet::SheetPage& page) {
  page.Draw(kReporter);
  page.Draw(kOfficeBox);
  page.VerticalRun(800, 100, 10, 700, 790);
  page.Draw(kOfficeInnerRules);
  page.Draw(kOfficeCaptions);
  page.Draw(kPlanBoxes);
  page.VerticalRun(640, 160, 7, 2030, 2280);
  page.Draw(kPlanCaptions);
  for (int k = 0; k < 6; ++k) page.Text(750 + 160 * k, 2220, "件", Face::P, 9);
  page.Draw(kPlanUnitCaptions);
}

void DrawCountTable(sheet::SheetPage& page, const CountTable& t) {
  page.WhiteBox(300, t.y1, 1800, t.y2);
  page.WhiteBox(1600, t.y1, 1800, t.y2, 4);
  page.Line(300, t.yRule, 1800, t.yRule);
  page.VerticalRun(640, 160, 7, t.y1, t.y2);
  page.Text(t.totalX, t.totalY, t.total, Face::G, 10);
  for (int k = 0; k < 6; ++k) page.Text(750 + 160 * k, t.unitY, "件", Face::P, 9);
  page.Text(1750, t.unitY, "件", Face::P, 9);
}

void DrawLayout14_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  14-2 神奈川 ");
  DrawCountTable(page, kPlansTable);
  DrawCountTable(page, kTopTable);
  page.Draw(kCorporationBox);
  page.Draw(kShareLine);
  page.Text(350, 2390, "Ｂ", Face::P, 10, "B");
  page.Text(770, 2390, "Ａ", Face::P, 10, "B");
  page.Text(1370, 2390, "Ｃ", Face::P, 12, "BU");
  page.Text(680, 2440, "÷", Face::P, 10, "B");
  page.Text(1100, 2440, "×１００＝", Face::P, 10, "B");
}

// The service's own label, paragraphs and row captions, over the page.
void DrawServiceTexts(sheet::SheetPage& page, const ServiceTexts& t) {
  page.WhiteBox(300, 140, t.labelRight, 200);
  page.Text(320, 150, t.label, Face::G, 10);
  page.Text(320, 250, "（１）", Face::P, 9);
  page.Text(400, 250, t.paragraph1, Face::P, 10);
  page.Text(400, 300, kParagraph1Line2, Face::P, 10);
  for (std::size_t i = 0; i < 3; ++i) page.Text(t.captionX, 490 + 50 * static_cast<int>(i), t.caption1[i], Face::P, 9);
  page.Text(320, 800, "（２）", Face::P, 9);
  page.Text(400, 800, t.paragraph2[0], Face::P, 10);
  page.Text(400, 850, t.paragraph2[1], Face::P, 10);
  page.Text(400, 900, kParagraph2Line3, Face::P, t.paragraph2Line3Size);
  for (std::size_t i = 0; i < 4; ++i) page.Text(t.captionX, 1100 + 40 * static_cast<int>(i), t.caption2[i], Face::P, 9);
}

void FillReport(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFieldTable, "reportDate", sheet::EraDateText(d.ReportDate, "ggg ee\"年 \"mm\"月 \"dd\"日\""));
  page.PutLines(kFieldTable, "corpName", d.OwnCorpName, kCorpLines);
  {
    // The representative takes the size of the corporation name's first step.
    const sheet::Field& f = sheet::FindField(kFieldTable, "representative");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), f.face,
              sheet::ChooseFit(d.OwnCorpName, kCorpFit).size);
  }
  page.PutOfficeNumber(kFieldTable, "officeNo", d.OwnOfficeNo, 100, "B");
  page.PutLines(kFieldTable, "officeName", d.OwnOfficeName, kOfficeNameLines);
  page.PutLines(kFieldTable, "officeAddress", d.OwnOfficeAddress, kOfficeAddressLines);
  page.Put(kFieldTable, "officeTel", ToZenkaku(d.OwnOfficeTel));
  page.Put(kFieldTable, "manager", d.OwnManagerName);
  page.Put(kFieldTable, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggg ee\"年 \"mm\"月\""));
  MonthNames(page, "months", 2050, sheet::IsFirstHalf(d.JudgePeriodKind));
  CountRow(page, "allPlans", sheet::AllPlansRow(d));
}

void FillService(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  const bool firstHalf = sheet::IsFirstHalf(d.JudgePeriodKind);
  // The headers of both tables: the fiscal year, the half year, the months.
  for (const int y : {420, 1020}) {
    const int dy = y - 420;
    page.Put(kFieldTable, "fiscalYear", d.FiscalYearText, 0, dy);
    page.Put(kFieldTable, "halfYear", sheet::HalfYearMark(d.JudgePeriodKind), 0, dy);
    MonthNames(page, y == 420 ? "plansMonths" : "topMonths", y, firstHalf);
  }
  CountRow(page, "plans", c.plans);
  CountRow(page, "top", c.top);
  // The share line repeats the totals of the two tables.
  {
    const sheet::Field& b = sheet::FindField(kFieldTable, "shareB");
    const sheet::Field& a = sheet::FindField(kFieldTable, "shareA");
    const sheet::Field& ratio = sheet::FindField(kFieldTable, "shareC");
    {
      sheet::SheetPage::FieldScope scope(page, b.name);
      page.Text(b.x, b.y, sheet::CountText(c.top.total), b.face, b.size, "B");
    }
    {
      sheet::SheetPage::FieldScope scope(page, a.name);
      page.Text(a.x, a.y, sheet::CountText(c.plans.total), a.face, a.size, "B");
    }
    sheet::SheetPage::FieldScope scope(page, ratio.name);
    page.Text(ratio.x, ratio.y, sheet::RatioText(c.top.total, c.plans.total, sheet::kCeil0W5), ratio.face, ratio.size,
              "B");
  }
  const grid::GridTable& th = d.TH[s];
  page.PutLines(kFieldTable, "topName", th.Cells(sheet::kThName, 1), kTopNameLines);
  page.PutLines(kFieldTable, "topAddress", th.Cells(sheet::kThAddress, 1), kTopAddressLines);
  page.Put(kFieldTable, "topRep", th.Cells(sheet::kThRep, 1));

  // The top corporation's own offices by its number, nine places; the
  // attachment sheet goes on from the tenth.
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  for (int place = 0; place < kOfficePlaces; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, static_cast<std::size_t>(place));
    if (!p.print) continue;
    const int dy = kOfficeStep * place;
    const std::string r = std::to_string(place + 1);
    page.Put(kFieldTable, "officeName1", p.office.name, 0, dy, "officeName" + r);
    page.Put(kFieldTable, "officeNo1", p.office.number, 0, dy, "officeNo" + r);
  }
}

}  // namespace

void PrintCheckSheet14(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  pages.Next();
  DrawLayout14_1(page);
  FillReport(page, d);
  for (std::size_t s = 0; s < 3; ++s) {
    pages.Next();
    DrawLayout14_2(page);
    DrawServiceTexts(page, kServices[s]);
    FillService(page, d, s);
  }
}

}  // namespace morivo::layouts
