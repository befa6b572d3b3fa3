// The form of Nara: the report 29-1, one portrait page with the notifying
// corporation, the own office, the plans of the half year month by month
// (all plans, then per service the plans with it and with its top
// corporation) and per service the top corporation with up to two of its
// offices and the share. (Its attachment and tie sheets are rows of the
// attachment family; the attachment goes on from the third office.)
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/service_blocks.h"

namespace morivo::layouts {

namespace {

// Every box of the form is a white box, drawn before what lies in it.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  29-1 奈良県  ", Face::P, 8),
    T(550, 180, "居宅介護支援における特定事業所集中減算報告書 ", Face::P, 12),
    T(300, 300, "奈良県知事 殿", Face::G, 10),
    T(900, 400, "届出者", Face::P, 8),
    T(1000, 480, "主たる事務所", Face::P, 8),
    T(1000, 520, "の所在地", Face::P, 8),
    T(1000, 590, "法人の名称", Face::P, 8),
    T(1000, 660, "代表者氏名", Face::P, 8),
    T(1800, 660, "印", Face::G, 8),
    T(270, 750, "特定事業所集中減算に係る算定については、次のとおりです。", Face::G, 9),
};

// The own office: the office-number row, then name, address and manager.
constexpr sheet::StaticRecord kOfficeBoxes[] = {
    W(250, 800, 1700, 852, 4),
    W(250, 850, 1950, 1070, 4),
    L(250, 910, 1950, 910),
    L(250, 990, 1950, 990),
    L(600, 800, 600, 1070),
    L(1450, 910, 1450, 1070),
    L(1600, 910, 1600, 1070),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(270, 810, "事業所番号", Face::G, 9),
    T(270, 860, "事業所名称", Face::G, 9),
    T(270, 930, "事業所所在地", Face::P, 9),
    T(270, 1010, "事業所管理者氏名", Face::G, 9),
    T(1460, 930, "電話番号", Face::P, 9),
    T(1460, 1010, "ＦＡＸ番号", Face::P, 9),
};

// Section 1, the plans of the half year: the header of both halves' months
// (1170-1250), a double rule, and the count rows ① to ⑦, 55 high from 1255.
constexpr sheet::StaticRecord kPlanTableHead[] = {
    W(250, 1170, 1950, 1642, 4),
    L(1100, 1210, 1800, 1210),
    L(250, 1250, 1950, 1250),
    L(250, 1255, 1950, 1255),
    L(500, 1170, 500, 1250),
    L(1100, 1170, 1100, 1250),
};
constexpr sheet::StaticRecord kPlanTableCaptions[] = {
    T(250, 1120, "１ 居宅サービス計画の状況", Face::P, 9),
    T(310, 1200, "判定期間", Face::P, 9),
    T(1850, 1200, "計", Face::P, 9),
};
constexpr sheet::StaticRecord kPlanRows[] = {
    T(310, 1270, "居宅サービス計画の総数（要介護１～５、経過的要介護を含む） ", Face::P, 9),
    T(310, 1325, "「訪問介護」を位置づけた居宅サービス計画数", Face::P, 9),
    T(310, 1380, "②のうち紹介率最高法人を位置づけた居宅サービス計画数", Face::P, 9),
    T(310, 1435, "「通所介護」を位置付けた居宅サービス計画数", Face::P, 9),
    T(310, 1490, "④のうち紹介率最高法人を位置づけた居宅サービス計画数", Face::P, 9),
    T(310, 1545, "「福祉用具貸与」を位置付けた居宅サービス計画数", Face::P, 9),
    T(310, 1600, "⑥のうち紹介率最高法人を位置づけた居宅サービス計画数", Face::P, 9),
    T(1810, 1325, "(A)", Face::P, 9),
    T(1810, 1380, "(B)", Face::P, 9),
    T(1810, 1435, "(C)", Face::P, 9),
    T(1810, 1490, "(D)", Face::P, 9),
    T(1810, 1545, "(E)", Face::P, 9),
    T(1810, 1600, "(F)", Face::P, 9),
    T(260, 1650,
      "☆１ 「居宅サービス計画数」･･･居宅介護支援事業所としてサービス提供月ごとの給付管理を行った利用者数（＝居宅サービス計画数）。   ",
      Face::P, 8),
    T(260, 1690, "☆２ 紹介率最高法人･･･各サービス毎において最も多く居宅サービス計画に位置づけられている法人。",
      Face::P, 8),
    T(250, 1800, "２ 紹介率最高法人", Face::P, 9),
};
constexpr const char* kRowMarks[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦"};

// Section 2: a block of five rows of 60 a service, 300 apart.
constexpr sheet::StaticRecord kCorporationBox[] = {
    W(250, 1850, 1950, 2750, 4),
    L(250, 2150, 1950, 2150, 4),
    L(250, 2450, 1950, 2450, 4),
    L(300, 1850, 300, 2750),
};
constexpr int kBlockStep = 300;

struct BlockTexts {
  const char* name;  // down the left edge
  int nameY, nameStep;
  const char* ratio;
};
constexpr BlockTexts kBlocks[3] = {
    {"訪問介護", 1890, 60, "⑧ 紹介率 （Ｂ）÷（Ａ）×100 "},
    {"通所介護", 2190, 60, "⑨ 紹介率 （Ｄ）÷（Ｃ）×100 "},
    {"福祉用具貸与", 2490, 40, "⑩ 紹介率 （Ｆ）÷（Ｅ）×100 "},
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(310, 1870, "法人名", Face::P, 9),
    T(310, 1930, "所在地", Face::P, 9),
    T(310, 1990, "代表者名", Face::P, 9),
    T(310, 2050, "事業所名", Face::P, 9),
};

void DrawLayout29_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kOfficeBoxes);
  page.VerticalRun(710, 110, 9, 800, 850, 1);
  page.Draw(kOfficeCaptions);

  page.Draw(kPlanTableHead);
  page.VerticalRun(1200, 100, 7, 1170, 1250);
  for (int y = 1310; y <= 1585; y += 55) page.Line(250, y, 1950, y);
  page.Line(300, 1310, 300, 1640);
  page.VerticalRun(1200, 100, 7, 1255, 1640);
  page.Draw(kPlanTableCaptions);
  page.Text(1120, 1180, "前期", Face::G, 8);
  for (int k = 1; k <= 6; ++k) page.Text(1220 + 100 * (k - 1), 1180, sheet::MonthCaption(k, true), Face::G, 8);
  page.Text(1120, 1220, "後期", Face::G, 8);
  for (int k = 1; k <= 6; ++k) page.Text(1220 + 100 * (k - 1), 1220, sheet::MonthCaption(k, false), Face::G, 8);
  for (int r = 0; r < 7; ++r) page.Text(260, 1270 + 55 * r, kRowMarks[r], Face::P, 9);
  page.Draw(kPlanRows);

  page.Draw(kCorporationBox);
  for (int s = 0; s < 3; ++s) page.Line(1200, 2030 + kBlockStep * s, 1200, 2090 + kBlockStep * s);
  for (int s = 0; s < 3; ++s) page.Line(450, 1850 + kBlockStep * s, 450, 2090 + kBlockStep * s);
  for (int s = 0; s < 3; ++s)
    for (int y : {1910, 1970, 2030, 2090}) page.Line(300, y + kBlockStep * s, 1950, y + kBlockStep * s);
  for (const BlockTexts& b : kBlocks) page.VerticalText(260, b.nameY, b.nameStep, b.name, Face::P, 9);
  for (int s = 0; s < 3; ++s) {
    const int dy = kBlockStep * s;
    page.Draw(kBlockCaptions, 0, dy);
    page.Text(310, 2110 + dy, kBlocks[s].ratio, Face::P, 9);
    page.Text(1400, 2110 + dy, "％  （小数点第２位以下四捨五入）", Face::P, 9);
  }
}

// Fitting steps. The own corporation's address and name take two lines of
// 60 full-width bytes from 61 bytes (what lies beyond is dropped), the
// office's address two of 64 from 65; an office of the top corporation is
// cut to 48 full-width bytes from 49, and the second office's 8-pt texts
// stand 10 lower than its 10-pt one.
const sheet::FitSteps kCorpFit = {{55, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{91, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kOfficeAddressFit = {{55, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kFirstOfficeFit = {{41, 10, 0, 0}, {49, 8, 0, 0}, {0, 8, 0, 48}};
const sheet::FitSteps kSecondOfficeFit = {{41, 10, 0, 0}, {49, 8, 10, 0}, {0, 8, 10, 48}};
constexpr sheet::SheetPage::TwoLines kCorpAddressLines{.from = 61, .first = 60, .second = 60, .dy1 = 0, .dy2 = 35};
constexpr sheet::SheetPage::TwoLines kCorpNameLines{.from = 61, .first = 60, .second = 60, .dy1 = 0, .dy2 = 30};
constexpr sheet::SheetPage::TwoLines kOfficeAddressLines{.from = 65, .first = 64, .second = 64, .dy1 = -5, .dy2 = 25};

// The variable items. Block fields are those of 訪問介護, tagged with the
// block's number ("plans.2", "office2.3"); the month rows of a service lie
// 110 lower a block, its corporation block 300.
constexpr int kRowStep = 110;
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1650, .y = 250, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1200, .y = 480, .fit = &kCorpFit,
     .format = "from 61 bytes two lines of P 7, 60 full-width bytes each, at 480 and 515"},
    {.name = "corpName", .x = 1200, .y = 590, .fit = &kCorpFit,
     .format = "from 61 bytes two lines of P 7, 60 full-width bytes each, at 590 and 620"},
    {.name = "representative", .x = 1200, .y = 660, .face = Face::P, .size = 8, .format = "title name"},
    {.name = "officeNo", .x = 630, .y = 810, .face = Face::G, .size = 10, .format = "a full-width digit a box, 110 apart"},
    {.name = "officeName", .x = 620, .y = 860, .fit = &kOfficeNameFit, .format = "never cut"},
    {.name = "officeAddress", .x = 620, .y = 930, .fit = &kOfficeAddressFit,
     .format = "from 65 bytes two lines of P 7, 64 full-width bytes each, at 925 and 955"},
    {.name = "officeTel", .x = 1620, .y = 930, .face = Face::P, .size = 8, .format = "as stored"},
    {.name = "manager", .x = 620, .y = 1010, .face = Face::P, .size = 10},
    {.name = "fiscalYear", .x = 520, .y = 1200, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 740, .y = 1200, .face = Face::P, .size = 10,
     .format = "（ 前期 ）; the other half's months struck, to 1780 under 前期, to 1790 under 後期"},
    {.name = "allPlans", .x = 1220, .y = 1270, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1870"},
    {.name = "plans", .x = 1220, .y = 1325, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1870"},
    {.name = "top", .x = 1220, .y = 1380, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1870"},
    {.name = "ratio", .x = 1220, .y = 2110, .face = Face::P, .size = 10,
     .format = "share, 1 decimal, half up, width 6; empty without plans"},
    {.name = "topName", .x = 470, .y = 1870, .face = Face::P, .size = 10, .format = "never cut"},
    {.name = "topAddress", .x = 470, .y = 1930, .face = Face::P, .size = 10, .format = "never cut"},
    {.name = "topRep", .x = 470, .y = 1990, .face = Face::P, .size = 10, .format = "never cut"},
    {.name = "office1", .x = 470, .y = 2050, .fit = &kFirstOfficeFit, .format = "name only"},
    {.name = "office2", .x = 1220, .y = 2050, .fit = &kSecondOfficeFit, .format = "name only"},
};
constexpr const char* kOfficeFields[] = {"office1", "office2"};

void PutMonthRow(sheet::SheetPage& page, const char* name, const std::string& tag, const sheet::MonthRow& row,
                 int dy) {
  const sheet::Field& f = sheet::FindField(kFields, name);
  sheet::SheetPage::FieldScope scope(page, tag);
  page.MonthRowTexts(row, f.x, 100, 1870, f.y + dy, f.size);
}

void PutTwoLines(sheet::SheetPage& page, const char* name, std::string_view text,
                 const sheet::SheetPage::TwoLines& lines) {
  const sheet::Field& f = sheet::FindField(kFields, name);
  sheet::SheetPage::FieldScope scope(page, f.name);
  page.TwoLineText(f.x, f.y, text, *f.fit, lines);
}

}  // namespace

void PrintCheckSheet29(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout29_1(page);

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  PutTwoLines(page, "corpAddress", d.OwnCorpAddress, kCorpAddressLines);
  PutTwoLines(page, "corpName", d.OwnCorpName, kCorpNameLines);
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  {
    const sheet::Field& no = sheet::FindField(kFields, "officeNo");
    sheet::SheetPage::FieldScope scope(page, no.name);
    page.OfficeNumberBoxes(d.OwnOfficeNo, no.x, 110, no.y, no.size);
  }
  page.Put(kFields, "officeName", d.OwnOfficeName);
  PutTwoLines(page, "officeAddress", d.OwnOfficeAddress, kOfficeAddressLines);
  page.Put(kFields, "officeTel", d.OwnOfficeTel);
  page.Put(kFields, "manager", d.OwnManagerName);

  page.Put(kFields, "fiscalYear", d.FiscalYearText);
  {
    // The printed form's strikes are not of one length: the 後期 row's end
    // at 1780, the 前期 row's at 1790.
    const sheet::Field& half = sheet::FindField(kFields, "halfYear");
    sheet::SheetPage::FieldScope scope(page, half.name);
    page.PeriodMarks(d.JudgePeriodKind,
                     {.textX = half.x, .textY = half.y, .ruleX1 = 1100,
                      .ruleX2 = sheet::IsFirstHalf(d.JudgePeriodKind) ? 1780 : 1790, .strikeFirstHalfY = 1190,
                      .strikeSecondHalfY = 1230, .ruleWidth = 2, .face = half.face, .size = half.size});
  }

  // The count rows ① to ⑦; each share right after the row of its numerator.
  PutMonthRow(page, "allPlans", "allPlans", sheet::AllPlansRow(d), 0);
  for (std::size_t s = 0; s < 3; ++s) {
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    const int dy = kRowStep * static_cast<int>(s);
    PutMonthRow(page, "plans", sheet::BlockTag("plans", s), c.plans, dy);
    PutMonthRow(page, "top", sheet::BlockTag("top", s), c.top, dy);
    page.Put(kFields, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound1W6), 0,
             kBlockStep * static_cast<int>(s), sheet::BlockTag("ratio", s));
  }

  // The top corporation of each service, whole, and two of its own offices
  // chosen by its number: a tied corporation's office never takes the second
  // place, and the attachment sheet goes on from the third.
  const sheet::ServiceBlockPlaces places{.blockStep = kBlockStep};
  for (std::size_t s = 0; s < 3; ++s) {
    sheet::PutTopCorporation(page, kFields, d, s, places);
    sheet::PutOfficeNames(page, kFields, d, s, places, kOfficeFields);
  }
}

}  // namespace morivo::layouts
