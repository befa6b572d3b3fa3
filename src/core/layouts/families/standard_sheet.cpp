#include "core/layouts/families/standard_sheet.h"

#include "core/text/strutil.h"

namespace morivo::layouts {

using sheet::Face;

const sheet::FitSteps kOwnNameFit = {{67, 10, 0, 0}, {81, 8, 1, 0}, {0, 7, 2, 96}};
const sheet::FitSteps kOwnAddressFit = {{55, 10, 0, 0}, {65, 8, 2, 0}, {0, 8, 2, 64}};
const sheet::FitSteps kTopCorpFit = {{59, 10, 0, 0}, {71, 8, 1, 0}, {0, 7, 2, 86}};
const sheet::FitSteps kOfficeLineFit = {{47, 10, 0, 0}, {63, 8, 1, 0}, {0, 7, 2, 74}};

void DrawStandardHeadCaptions(sheet::SheetPage& page, int headTop) {
  const int y = headTop;
  page.Text(210, y + 20, "判定期間", Face::P, 9);
  page.Text(1780, y + 40, "計", Face::P, 9);
  page.Text(1085, y + 15, "前期", Face::G, 9);
  for (int k = 1; k <= 6; ++k) page.Text(1185 + 97 * (k - 1), y + 15, sheet::MonthCaption(k, true), Face::G, 9);
  page.Text(1085, y + 65, "後期", Face::G, 9);
  for (int k = 1; k <= 6; ++k) page.Text(1185 + 97 * (k - 1), y + 65, sheet::MonthCaption(k, false), Face::G, 9);
  page.Text(210, y + 110, "①居宅サービス計画の総数", Face::P, 9);
}

void DrawStandardBlockFrame(sheet::SheetPage& page, int t, bool monthCells) {
  if (monthCells) {
    page.VerticalRun(1168, 97, 6, t, t + 100);
    for (int y : {t, t + 50, t + 100}) page.Line(1750, y, 1900, y, 4);
    page.Line(1750, t, 1750, t + 100, 4);
    page.Line(1900, t, 1900, t + 100, 4);
  }
  static constexpr sheet::StaticRecord kFrame[] = {
      sheet::F(300, 50, 1850, 100, 2),   // ③
      sheet::F(300, 150, 1850, 200, 1),  // thin rules of 住所 .. 事業所名１
      sheet::F(300, 250, 1850, 300, 1),
      sheet::F(300, 350, 1850, 400, 2),  // ④
      sheet::L(780, 100, 780, 350, 2),   // caption | value
      sheet::L(200, 500, 1850, 500, 2),  // the block's bottom
      // heavy ratio and ⑤ number cells
      sheet::L(1750, 350, 1850, 350, 4),
      sheet::L(1750, 400, 1850, 400, 4),
      sheet::L(1750, 500, 1850, 500, 4),
      sheet::L(1750, 350, 1750, 500, 4),
      sheet::L(1850, 350, 1850, 500, 4),
  };
  page.Draw(kFrame, 0, t);
}

void DrawStandardBlockCaptions(sheet::SheetPage& page, int t, std::size_t s) {
  static const char* const kPlans[3] = {"②訪問介護を位置付けた居宅サービス計画数",
                                        "②通所介護を位置付けた居宅サービス計画数",
                                        "②福祉用具貸与を位置付けた居宅サービス計画数"};
  static const char* const kLetterA[3] = {"Ａ", "Ｃ", "Ｅ"};
  static const char* const kLetterB[3] = {"Ｂ", "Ｄ", "Ｆ"};
  static const char* const kRatio[3] = {"④割合 （Ｂ÷Ａ×１００）", "④割合 （Ｄ÷Ｃ×１００）",
                                        "④割合 （Ｆ÷Ｅ×１００）"};
  page.Text(310, t + 10, kPlans[s], Face::P, 9);
  page.Text(310, t + 60, "③紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9);
  page.Text(1860, t + 10, kLetterA[s], Face::P, 9);
  page.Text(1860, t + 60, kLetterB[s], Face::P, 9);
  static constexpr sheet::StaticRecord kCaptions[] = {
      sheet::T(310, 110, "紹介率最高法人の名称", Face::P, 9),
      sheet::T(420, 160, "住所", Face::P, 9),
      sheet::T(420, 210, "代表者名", Face::P, 9),
      sheet::T(420, 260, "事業所名１（事業所番号）", Face::P, 9),
      sheet::T(420, 310, "事業所名２（事業所番号）", Face::P, 9),
  };
  page.Draw(kCaptions, 0, t);
  page.Text(310, t + 360, kRatio[s], Face::P, 9);
  static constexpr sheet::StaticRecord kReason[] = {
      sheet::T(1630, 360, "単位：％", Face::P, 9),
      sheet::T(310, 410, "⑤９０％を超えている場合の理由", Face::P, 9),
      sheet::T(800, 410, "（「正当な理由」の判断基準に基づき、該当番号を記入すること）", Face::P, 7),
      sheet::T(1770, 410, "番号", Face::P, 8),
  };
  page.Draw(kReason, 0, t);
  if (s < 2)
    page.VerticalText(230, t + 90, 100, s == 0 ? "訪問介護" : "通所介護", Face::P, 10);
  else
    page.VerticalText(230, t + 110, 50, "福祉用具貸与", Face::P, 10);
}

void FillStandardSheet(sheet::SheetPage& page, const sheet::SheetData& d, const StandardSheetPlaces& at) {
  // Head and own office.
  page.Text(at.reportDateX, 160, sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""), Face::G, 10);
  if (at.addressee) page.Text(300, 200, sheet::PrefectureName(d.PrefCode) + "知事 殿", Face::G, 12);
  page.FittedText(650, 310, d.OwnCorpName, kOwnNameFit);
  page.FittedText(650, 370, d.OwnCorpAddress, kOwnAddressFit);
  page.Text(1600, 370, sheet::TelephoneText(d.OwnCorpTel), Face::P, 8);
  page.Text(650, 450, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), Face::G, 9);
  page.OfficeNumberBoxes(d.OwnOfficeNo, 660, 100, 530, 10);
  page.FittedText(650, 585, d.OwnOfficeName, kOwnNameFit);
  page.FittedText(650, at.officeAddressY, d.OwnOfficeAddress, kOwnAddressFit);
  page.Text(1600, at.officeAddressY, sheet::TelephoneText(d.OwnOfficeTel), Face::P, 8);
  page.Text(650, at.managerY, d.OwnManagerName, Face::G, 9);
  page.Text(400, at.periodY, d.FiscalYearText, Face::G, 10);
  page.PeriodMarks(d.JudgePeriodKind, {.textX = 620, .textY = at.periodY, .ruleX1 = 1090, .ruleX2 = 1740,
                                       .strikeFirstHalfY = at.strikeFirstHalfY,
                                       .strikeSecondHalfY = at.strikeSecondHalfY});

  // Counts and shares.
  constexpr int kSlotX = 1191, kSlotStep = 97, kTotalX = 1773;
  page.MonthRowTexts(sheet::AllPlansRow(d), kSlotX, kSlotStep, kTotalX, at.allPlansY);
  for (std::size_t s = 0; s < 3; ++s) {
    const int t = at.blockTop + 500 * static_cast<int>(s);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    page.MonthRowTexts(c.plans, kSlotX, kSlotStep, kTotalX, t + 10);
    page.MonthRowTexts(c.top, kSlotX, kSlotStep, kTotalX, t + 60);
    page.Text(1750, t + 360, sheet::RatioText(c.top.total, c.plans.total, sheet::kRound2W6), Face::P, 10);
  }

  // The top corporation of each service and two of its offices.
  for (std::size_t s = 0; s < 3; ++s) {
    const int t = at.blockTop + 500 * static_cast<int>(s);
    const grid::GridTable& th = d.TH[s];
    page.FittedText(800, t + 110, th.Cells(sheet::kThName, 1), kTopCorpFit);
    page.FittedText(800, t + 160, th.Cells(sheet::kThAddress, 1), kTopCorpFit);
    page.Text(800, t + 210, th.Cells(sheet::kThRep, 1), Face::P, 10);
    const auto offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    for (std::size_t place = 0; place < 2; ++place) {
      const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
      if (p.print) page.FittedOfficeLine(800, t + 260 + 50 * static_cast<int>(place), p.office, kOfficeLineFit);
    }
  }
}

}  // namespace morivo::layouts
