// The form of Kagawa: the judgement form 37-2, a landscape page a service
// with the plan counts, the corporations' columns and, when the top
// corporation's share is over 90 %, that corporation with two of its
// offices; below it the reason box, left for the office to fill in.
#include "core/layouts/families/judge_form.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"

namespace morivo::layouts {

namespace {

constexpr sheet::StaticRecord kHead[] = {
    T(2300, 2020, "Morivo Care  37-2 香川県  ", Face::P, 8),
    T(210, 100, "居宅介護支援にかかる特定事業所集中減算に係る判定様式", Face::P, 10),
    W(200, 170, 360, 220),
    T(240, 180, "様式 ２", Face::P, 8),
};

constexpr sheet::StaticRecord kNotes[] = {
    T(210, 1210, "※１", Face::G, 8),
    T(280, 1210, "「計画件数（全体）」には、居宅介護支援事業所としてサービス提供月ごとの給付管理を行った利用者数（＝居宅ｻｰﾋﾞｽ計画件数）について記載すること。", Face::G, 8),
    T(210, 1245, "※２", Face::G, 8),
    T(280, 1245, "「サービスごとの計画件数」には、サービス種類ごとに、サービス提供月ごとの給付管理を行った利用者数（＝居宅ｻｰﾋﾞｽ計画件数）について記載すること。", Face::G, 8),
    T(210, 1280, "※３", Face::G, 8),
    T(280, 1280, "「サービス事業所開設法人ごとの件数」には、様式 １ において月ごとの計に記入された数値を記載すること。", Face::G, 8),
    T(210, 1315, "※４", Face::G, 8),
    T(280, 1315, "「紹介率（％）」は、サービス事業所開設法人ごとの件数の判定期間の計を、計画件数の計で除して得た割合とし、小数点第２位以下四捨五入する。", Face::G, 8),
};

// Two rows: the corporation, its address and representative; the share and
// two offices.
constexpr sheet::StaticRecord kOverBlock[] = {
    T(220, 1370, "紹介率が９０％を超える場合", Face::P, 9),
    F(200, 1410, 2750, 1530),
    L(200, 1470, 2750, 1470),
    L(500, 1410, 500, 1530),
    L(1150, 1410, 1150, 1470),
    L(1330, 1410, 1330, 1470),
    L(2000, 1410, 2000, 1470),
    L(2150, 1410, 2150, 1470),
    L(800, 1470, 800, 1530),
    L(1150, 1470, 1150, 1530),
    L(1950, 1470, 1950, 1530),
    T(220, 1425, "最高紹介率法人名", Face::P, 9),
    T(220, 1485, "占有率（％）", Face::G, 9),
    T(1160, 1425, "法人の住所", Face::P, 9),
    T(810, 1485, "占有にかかる事業所名", Face::P, 9),
    T(2010, 1425, "代表者名", Face::P, 9),
};

constexpr sheet::StaticRecord kTail[] = {
    W(200, 1550, 2750, 1850),
    L(590, 1550, 590, 1850),
    T(220, 1680, "９０％を超えた場合の理由", Face::P, 9),
    T(210, 1870, "※この様式は、訪問介護、通所介護、福祉用具貸与ごとに別様とし、判定期間ごとに作成し、判定期間後の算定期間が完結してから２年間は保存すること。", Face::P, 9),
};

// The 福祉用具貸与 page steps its corporation and office names otherwise.
const sheet::FitSteps kTopNameFit = {{43, 9, 0, 0}, {0, 8, 0, 42}};
const sheet::FitSteps kTopNameFit3 = {{37, 9, 5, 0}, {43, 8, 6, 0}, {0, 8, 6, 42}};
const sheet::FitSteps kAddressFit = {{41, 9, 0, 0}, {45, 8, 1, 0}, {0, 8, 1, 44}};
const sheet::FitSteps kRepFit = {{37, 9, 0, 0}, {41, 8, 1, 0}, {0, 8, 1, 40}};
// An office name over 48 bytes is cut to 40 on the first two pages, as
// the printed form has it.
const sheet::FitSteps kOfficeFit = {{49, 9, 0, 0}, {0, 8, 0, 40}};
const sheet::FitSteps kOfficeFit3 = {{49, 9, 0, 0}, {53, 8, 0, 0}, {0, 8, 0, 52}};

const sheet::Field kBlockFields[] = {
    {.name = "overShare", .x = 600, .y = 1485, .face = Face::G, .size = 11, .format = "T / A, one decimal, width 5, ％"},
    {.name = "topName", .x = 520, .y = 1420, .face = Face::P, .fit = &kTopNameFit},
    {.name = "topAddress", .x = 1350, .y = 1425, .face = Face::P, .fit = &kAddressFit},
    {.name = "topRep", .x = 2170, .y = 1425, .face = Face::P, .fit = &kRepFit},
    {.name = "office1", .x = 1170, .y = 1485, .face = Face::P, .fit = &kOfficeFit},
    {.name = "office2", .x = 1970, .y = 1485, .face = Face::P, .fit = &kOfficeFit},
};
const sheet::Field kBlockFields3[] = {
    {.name = "overShare", .x = 600, .y = 1485, .face = Face::G, .size = 11, .format = "T / A, one decimal, width 5, ％"},
    {.name = "topName", .x = 520, .y = 1420, .face = Face::P, .fit = &kTopNameFit3},
    {.name = "topAddress", .x = 1350, .y = 1425, .face = Face::P, .fit = &kAddressFit},
    {.name = "topRep", .x = 2170, .y = 1425, .face = Face::P, .fit = &kRepFit},
    {.name = "office1", .x = 1170, .y = 1485, .face = Face::P, .fit = &kOfficeFit3},
    {.name = "office2", .x = 1970, .y = 1485, .face = Face::P, .fit = &kOfficeFit3},
};

constexpr sheet::RatioFormat kOverShare{Rounding::HalfUp, 1, 5, "％"};

void DrawLayout37_2(sheet::SheetPage& page) {
  page.Draw(kHead);
  DrawStandardJudgeTables(page, 0);
  page.Draw(kNotes);
  page.Draw(kOverBlock);
  page.Draw(kTail);
}

// Only when the top corporation's share is over 90 %: the share, the
// corporation and its first two offices, chosen by its number so that a
// tied corporation's office never prints under its name.
void PutOverBlock(sheet::SheetPage& page, const sheet::SheetData& d, const JudgePage& p) {
  const std::size_t s = p.service;
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  if (!sheet::IsOver90(c.top.total, c.plans.total)) return;
  const sheet::FieldTable fields = s == 2 ? sheet::FieldTable(kBlockFields3) : sheet::FieldTable(kBlockFields);
  const grid::GridTable& th = d.TH[s];
  page.Put(fields, "overShare", sheet::RatioText(c.top.total, c.plans.total, kOverShare), 0, 0, JudgeTag("overShare", s));
  PutJudgeTopCorporation(page, d, fields, s);
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  for (std::size_t place = 0; place < 2; ++place) {
    const sheet::OfficePlace o = sheet::OfficePlaceOf(offices, place);
    const char* name = place == 0 ? "office1" : "office2";
    if (o.print) page.Put(fields, name, o.office.name, 0, 0, JudgeTag(name, s));
  }
}

const JudgeFormRow& Kagawa() {
  static const JudgeFormRow row{.dy = 0,
                                .share = sheet::kRound1W5,
                                .ownCorpY = 190,
                                .ownCorpLaterY = 210,
                                .cumulative = false,
                                .draw = &DrawLayout37_2,
                                .ownOffice = {},
                                .extra = &PutOverBlock};
  return row;
}

}  // namespace

void PrintJudgeForm37(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintJudgeForm(Kagawa(), d, writer); }

}  // namespace morivo::layouts
