// The forms of Chiba: the calculation table 12-1, one portrait page of a
// design of its own. The notifier and the own office at the head, the half
// year with its month columns, per service the monthly plans, the referrals
// to the top corporation, their share and that corporation with its first
// office, and at the foot whether some service is over 90 %, circled.
// (Its attachment and tie sheets are rows of the attachment family; the
// attachment goes on from the second office.)
#include <array>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- static page
// Every box is white, so each region draws its boxes first, then its rules,
// then its captions: no box covers a rule or a caption of its own region.

constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  12-1 千葉県  ", Face::P, 8),
    T(770, 100, "特定事業所集中減算算定表", Face::G, 13),
    T(300, 200, "千葉県知事 殿", Face::G, 12),
};

// The own office: the number row (ten cells 70 wide from 450) over the box
// of name, address and telephone.
constexpr sheet::StaticRecord kOfficeFrame[] = {
    W(200, 550, 1900, 750, 2),
    W(270, 600, 1900, 650, 2),
    L(200, 500, 1150, 500, 2),
    L(450, 700, 1900, 700, 1),  // between the two address lines
    L(270, 550, 270, 750, 2),
    L(200, 500, 200, 550, 2),
    L(450, 500, 450, 550, 2),
};
constexpr sheet::StaticRecord kOfficeRules[] = {
    L(450, 550, 450, 750, 2),
    L(1350, 550, 1350, 650, 2),
    L(1480, 550, 1480, 650, 2),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(250, 510, "事業所番号", Face::P, 9),
    T(300, 560, "ふりがな", Face::P, 9),
    T(300, 610, "名  称", Face::G, 9),
    T(300, 680, "所在地", Face::G, 9),
    T(1370, 560, "電  話", Face::G, 9),
    T(1370, 610, "ＦＡＸ", Face::G, 9),
    T(220, 585, "事", Face::P, 9),
    T(220, 630, "業", Face::P, 9),
    T(220, 675, "所", Face::P, 9),
};

// The half year: 前期 row 800-850, 後期 row 850-900, the plans of all
// services 900-950; six month columns from 1180, the total from 1780.
constexpr sheet::StaticRecord kPeriodBox[] = {
    W(200, 800, 1900, 950, 2),
    L(200, 900, 1900, 900, 2),
    L(950, 850, 1780, 850, 2),
    L(450, 800, 450, 900, 2),
    L(800, 800, 800, 900, 2),
    L(950, 800, 950, 900, 2),
    L(1040, 800, 1040, 900, 2),
};
constexpr sheet::StaticRecord kPeriodCaptions[] = {
    T(250, 830, "判定期間", Face::P, 9),
    T(810, 815, "該当に", Face::P, 9),
    T(810, 860, "○をする", Face::P, 9),
    T(1830, 830, "計", Face::P, 9),
    T(1080, 810, "前期", Face::G, 9),
};
constexpr sheet::StaticRecord kPlansCaption[] = {
    T(220, 910, "判定期間における居宅サービス計画の総数", Face::P, 9),
};

// One service region, 550 apart (訪問介護 at 0).
constexpr int kServiceStep = 550;
constexpr sheet::StaticRecord kServiceBoxes[] = {
    W(200, 1000, 1900, 1500, 2),
    W(200, 1050, 1900, 1100, 2),  // the top corporation's plans
    W(200, 1150, 1900, 1350, 2),  // the top corporation
    W(580, 1200, 1900, 1250, 2),  // its address line
    L(580, 1300, 1900, 1300, 2),
    L(580, 1150, 580, 1350, 2),
    L(780, 1150, 780, 1350, 2),
};
constexpr sheet::StaticRecord kServiceRules[] = {
    L(1680, 1000, 1680, 1150, 2),  // the ratio cell and the ％ cell
    L(1780, 1000, 1780, 1150, 2),
};
constexpr sheet::StaticRecord kServiceCaptions[] = {
    T(1840, 1110, "％", Face::P, 9),
    T(240, 1230, "紹介率最高法人の", Face::P, 9),
    T(600, 1160, "名称", Face::P, 9),
    T(600, 1210, "住所", Face::P, 9),
    T(600, 1260, "代表者名", Face::P, 9),
    T(600, 1310, "事業所名", Face::P, 9),
};
constexpr sheet::StaticRecord kServiceReasonCaptions[] = {
    T(210, 1400, "該当の番号を記載し、必要に応じて添付書類を提出してください。", Face::P, 9),
    T(1450, 1460, "正当な理由の番号：", Face::P, 8),
};
struct ServiceCaptions {
  const char* name;
  const char* plans;
  const char* top;
  const char* ratio;
  const char* reason;
};
constexpr ServiceCaptions kServiceTexts[3] = {
    {"【訪 問 介 護】", "①訪問介護を位置付けた計画数", "②訪問介護に係る紹介率最高法人の居宅サービス計画数",
     "③割合 （②÷①×１００） ※小数第１位まで表示",
     "③の割合が９０％を超えている場合であって正当な理由がある場合には、裏面の留意事項を参照の上"},
    {"【通 所 介 護】", "④通所介護を位置付けた計画数", "⑤通所介護に係る紹介率最高法人の居宅サービス計画数",
     "⑥割合 （⑤÷④×１００） ※小数第１位まで表示",
     "⑥の割合が９０％を超えている場合であって正当な理由がある場合には、裏面の留意事項を参照の上"},
    {"【福祉用具貸与】", "⑦福祉用具貸与を位置付けた計画数", "⑧福祉用具貸与に係る紹介率最高法人の居宅サービス計画数",
     "⑨割合 （⑧÷⑦×１００） ※小数第１位まで表示",
     "⑨の割合が９０％を超えている場合であって正当な理由がある場合には、裏面の留意事項を参照の上"},
};

// The result in a double frame.
constexpr sheet::StaticRecord kResult[] = {
    W(200, 2640, 1700, 2740, 2),
    W(206, 2645, 1695, 2735, 2),
    T(230, 2670, "特定事業所集中減算の算定結果 ９０％を超えているサービスは ", Face::P, 10),
    T(1300, 2670, "Ａ．ない", Face::P, 10),
    T(1500, 2670, "Ｂ．ある", Face::P, 10),
    T(220, 2760, "「Ａ．ない」の場合は、本用紙を事務所で２年間保存する。", Face::P, 8),
    T(220, 2800, "「Ｂ．ある」の場合は、届出者の欄に記入・押印し、指定の期日までに県保険指導課に提出する。", Face::P, 8),
};

// ---------------------------------------------------------------- fields

const sheet::FitSteps kNotifierAddressFit = {{51, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kCorpNameFit = {{0, 8, 0, 0}};
// The first step prints in G, the smaller ones in P.
const sheet::FitSteps kOfficeNameFit = {{53, 9, 0, 0}, {61, 8, 1, 0}, {73, 7, 1, 0}, {0, 6, 2, 0}};
const sheet::FitSteps kOfficeAddressFit = {{0, 9, 0, 0}};
// The twelve texts of the three top corporations take one step, chosen by
// the longest of them, so the three blocks read alike.
const sheet::FitSteps kTopFit = {{61, 10, 0, 0}, {73, 8, 1, 0}, {0, 7, 2, 0}};

// Texts that take two lines from `from` bytes as stored: the first `first`
// bytes of the full-width form at y1, the whole rest at y2.
constexpr sheet::SheetPage::FieldLines kNotifierAddressLines{61, 60, 0, 300, 330, 7};
constexpr sheet::SheetPage::FieldLines kCorpNameLines{51, 50, 0, 370, 410, 8};
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{81, 80, 0, 660, 710, 9};

// The representative and the seal move down when the name takes two lines;
// the notifier label moves up when the address does.
constexpr int kNameSecondLine = 40;
constexpr int kAddressSecondLine = -20;

// The variable items; the service fields are those of 訪問介護, the other
// services 550 and 1100 lower, tagged ".2" and ".3".
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1550, .y = 180, .face = Face::G, .size = 10, .format = "ggg ee年 mm月 dd日"},
    {.name = "notifier", .x = 1170, .y = 280, .face = Face::P, .size = 7, .format = "届出者; 260 when the address takes two lines"},
    {.name = "corpAddress", .x = 1200, .y = 320, .face = Face::P, .fit = &kNotifierAddressFit,
     .format = "from 61 bytes two lines of 7: 60 full-width bytes at 300, the rest at 330"},
    {.name = "corpName", .x = 1200, .y = 370, .face = Face::P, .fit = &kCorpNameFit,
     .format = "from 51 bytes two lines of 8: 50 full-width bytes at 370, the rest at 410"},
    {.name = "representative", .x = 1200, .y = 410, .face = Face::P, .size = 9, .format = "title name; 40 lower under a two-line name"},
    {.name = "seal", .x = 1800, .y = 415, .face = Face::P, .size = 7, .format = "印; 40 lower under a two-line name"},
    {.name = "officeNo", .x = 470, .y = 510, .face = Face::G, .size = 10, .format = "a full-width digit a box, 70 apart"},
    {.name = "officeName", .x = 470, .y = 610, .face = Face::G, .fit = &kOfficeNameFit, .format = "G at 9, P below"},
    {.name = "officeAddress", .x = 470, .y = 660, .face = Face::P, .fit = &kOfficeAddressFit,
     .format = "from 81 bytes two lines of 9: 80 full-width bytes at 660, the rest at 710"},
    {.name = "officeTel", .x = 1500, .y = 560, .face = Face::P, .size = 9, .format = "the number as stored"},
    {.name = "fiscalYear", .x = 520, .y = 830, .face = Face::G, .size = 11, .format = "era fiscal year"},
    {.name = "halfYear", .x = 980, .y = 810, .face = Face::P, .size = 10,
     .format = "○ in the row of the half (860 for 後期); two rules through the other row"},
    {.name = "allPlans", .x = 1210, .y = 910, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "plans", .x = 1210, .y = 1010, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "top", .x = 1210, .y = 1060, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "ratio", .x = 1700, .y = 1110, .face = Face::P, .size = 10, .format = "share, 1 decimal, half up, width 5"},
    {.name = "topName", .x = 800, .y = 1160, .face = Face::P, .fit = &kTopFit, .format = "step of the longest of the twelve"},
    {.name = "topAddress", .x = 800, .y = 1210, .face = Face::P, .fit = &kTopFit, .format = "step of the longest of the twelve"},
    {.name = "topRep", .x = 800, .y = 1260, .face = Face::P, .fit = &kTopFit, .format = "step of the longest of the twelve"},
    {.name = "office1", .x = 800, .y = 1310, .face = Face::P, .fit = &kTopFit, .format = "the first office's name alone"},
    {.name = "result", .x = 1340, .y = 2650, .format = "a circle 80 square around Ａ．ない, or from 1540 around Ｂ．ある"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

void DrawLayout12_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kOfficeFrame);
  page.VerticalRun(520, 70, 10, 500, 550);
  page.Draw(kOfficeRules);
  page.Draw(kOfficeCaptions);

  page.Draw(kPeriodBox);
  page.VerticalRun(1180, 100, 7, 800, 950);
  page.Draw(kPeriodCaptions);
  page.MonthCaptions(1210, 100, 815, true);
  page.Text(1080, 860, "後期", Face::G, 9);
  page.MonthCaptions(1210, 100, 865, false);
  page.Draw(kPlansCaption);

  for (std::size_t s = 0; s < 3; ++s) {
    const int d = kServiceStep * static_cast<int>(s);
    const ServiceCaptions& c = kServiceTexts[s];
    page.Draw(kServiceBoxes, 0, d);
    page.VerticalRun(1180, 100, 5, 1000 + d, 1100 + d);
    page.Draw(kServiceRules, 0, d);
    page.Text(210, 965 + d, c.name, Face::P, 9);
    page.Text(210, 1010 + d, c.plans, Face::P, 9);
    page.Text(210, 1060 + d, c.top, Face::P, 9);
    page.Text(210, 1110 + d, c.ratio, Face::P, 9);
    page.Draw(kServiceCaptions, 0, d);
    page.Text(210, 1360 + d, c.reason, Face::P, 9);
    page.Draw(kServiceReasonCaptions, 0, d);
  }

  page.Draw(kResult);
}

void FillOwnOffice(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFieldTable, "reportDate", sheet::EraDateText(d.ReportDate, "ggg ee\"年 \"mm\"月 \"dd\"日\""));
  const bool addressTwoLines = d.OwnCorpAddress.size() >= kNotifierAddressLines.from;
  page.Put(kFieldTable, "notifier", "届出者", 0, addressTwoLines ? kAddressSecondLine : 0);
  page.PutLines(kFieldTable, "corpAddress", d.OwnCorpAddress, kNotifierAddressLines);
  const int below = page.PutLines(kFieldTable, "corpName", d.OwnCorpName, kCorpNameLines) ? kNameSecondLine : 0;
  page.Put(kFieldTable, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), 0, below);
  page.Put(kFieldTable, "seal", "印", 0, below);
  page.PutOfficeNumber(kFieldTable, "officeNo", d.OwnOfficeNo, 70);
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "officeName");
    const sheet::FitStep& step = sheet::ChooseFit(d.OwnOfficeName, *f.fit);
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y + step.dy, d.OwnOfficeName, &step == &f.fit->front() ? Face::G : Face::P, step.size);
  }
  page.PutLines(kFieldTable, "officeAddress", d.OwnOfficeAddress, kOfficeAddressLines);
  page.Put(kFieldTable, "officeTel", d.OwnOfficeTel);
}

// The ○ in the row of the half year and two rules through the other row.
void FillHalfYear(sheet::SheetPage& page, const sheet::SheetData& d) {
  const sheet::Field& f = sheet::FindField(kFieldTable, "halfYear");
  const bool first = sheet::IsFirstHalf(d.JudgePeriodKind);
  sheet::SheetPage::FieldScope scope(page, f.name);
  page.Text(f.x, first ? 810 : 860, "○", f.face, f.size);
  const int y = first ? 875 : 825;
  page.Line(1190, y, 1770, y, 2);
  page.Line(1190, y + 10, 1770, y + 10, 2);
}

void FillCounts(sheet::SheetPage& page, const sheet::SheetData& d) {
  auto monthRow = [&](const char* name, const std::string& tag, const sheet::MonthRow& row, int dy) {
    const sheet::Field& m = sheet::FindField(kFieldTable, name);
    sheet::SheetPage::FieldScope scope(page, tag);
    page.MonthRowTexts(row, m.x, 100, 1820, m.y + dy);
  };
  monthRow("allPlans", "allPlans", sheet::AllPlansRow(d), 0);
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kServiceStep * static_cast<int>(s);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    monthRow("plans", Tag("plans", s), c.plans, dy);
    monthRow("top", Tag("top", s), c.top, dy);
    page.Put(kFieldTable, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound1W5), 0, dy,
             Tag("ratio", s));
  }
}

void FillTopCorporations(sheet::SheetPage& page, const sheet::SheetData& d) {
  static constexpr const char* kNames[4] = {"topName", "topAddress", "topRep", "office1"};
  std::array<std::array<std::string, 4>, 3> texts;
  std::string longest;
  for (std::size_t s = 0; s < 3; ++s) {
    const grid::GridTable& th = d.TH[s];
    const sheet::OfficePlace first = sheet::OfficePlaceOf(sheet::CorporationOffices(th, 1, d.TJ[s]), 0);
    texts[s] = {th.Cells(sheet::kThName, 1), th.Cells(sheet::kThAddress, 1), th.Cells(sheet::kThRep, 1),
                first.office.name};
    for (const std::string& t : texts[s])
      if (t.size() > longest.size()) longest = t;
  }
  const sheet::FitStep& step = sheet::ChooseFit(longest, kTopFit);
  for (std::size_t s = 0; s < 3; ++s)
    for (std::size_t i = 0; i < 4; ++i) {
      const sheet::Field& f = sheet::FindField(kFieldTable, kNames[i]);
      sheet::SheetPage::FieldScope scope(page, Tag(kNames[i], s));
      page.Text(f.x, f.y + kServiceStep * static_cast<int>(s) + step.dy, texts[s][i], f.face, step.size);
    }
}

// Ｂ when the first service in the order of the form is over 90 % on its
// exact share (a service without plans never is), Ａ otherwise: one circle.
void FillResult(sheet::SheetPage& page, const sheet::SheetData& d) {
  bool over = false;
  for (std::size_t s = 0; s < 3 && !over; ++s) {
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    over = sheet::IsOver90(c.top.total, c.plans.total);
  }
  const sheet::Field& f = sheet::FindField(kFieldTable, "result");
  const int x = over ? 1540 : f.x;
  sheet::SheetPage::FieldScope scope(page, f.name);
  page.ChoiceCircle(x, f.y, x + 80, f.y + 80, 4);
}

}  // namespace

void PrintCheckSheet12(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout12_1(page);
  FillOwnOffice(page, d);
  page.Put(kFieldTable, "fiscalYear", d.FiscalYearText);
  FillHalfYear(page, d);
  FillCounts(page, d);
  FillTopCorporations(page, d);
  FillResult(page, d);
}

}  // namespace morivo::layouts
