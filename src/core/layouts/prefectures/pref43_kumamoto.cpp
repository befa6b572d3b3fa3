// The form of Kumamoto: the judgement form 43-1, a landscape page a service
// with the plan counts, the corporations' columns and a running total
// (累計) beside them, and, when the top corporation's share is over 90 %,
// its name, address and representative; the reason cells are left for the
// office to fill in.
#include "core/layouts/families/judge_form.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"

namespace morivo::layouts {

namespace {

// Fixed texts and lines stand in record tables that DrawLayout43_1 puts on the page, while
// PutOverBlock adds the variable texts of the block at the foot. Both reach the shared
// PrintJudgeForm as function pointers in the row from Kumamoto().
constexpr sheet::StaticRecord kHead[] = {
    T(2300, 2020, "Morivo Care  43-1 熊本県  ", Face::P, 8),
    T(210, 100, "居宅介護支援にかかる特定事業所集中減算に係る判定様式", Face::P, 10),
    W(200, 170, 360, 220),
    T(240, 180, "様式 １", Face::P, 8),
};

// Only the frame and the heading 累計; no figures. The rules from 720 to 1140 are 60 apart.
constexpr sheet::StaticRecord kCumulative[] = {
    W(2760, 380, 2850, 1200),
    L(2760, 720, 2850, 720, 3),
    L(2760, 780, 2850, 780),
    L(2760, 840, 2850, 840),
    L(2760, 900, 2850, 900),
    L(2760, 960, 2850, 960),
    L(2760, 1020, 2850, 1020),
    L(2760, 1080, 2850, 1080, 3),
    L(2760, 1140, 2850, 1140, 3),
    T(2790, 520, "累", Face::G, 8),
    T(2790, 580, "計", Face::G, 8),
};

// Each mark at x 210 shares its y with a text at x 280, 35 to a note, so a moved note needs both
// records changed.
constexpr sheet::StaticRecord kNotes[] = {
    T(210, 1210, "※１", Face::G, 8),
    T(210, 1245, "※２", Face::G, 8),
    T(210, 1280, "※３", Face::G, 8),
    T(210, 1315, "※４", Face::G, 8),
    T(280, 1210, "「計画件数（全体）」には、居宅介護支援事業所としてサービス提供月ごとの給付管理を行った利用者数（＝居宅ｻｰﾋﾞｽ計画件数）について記載すること。", Face::G, 8),
    T(280, 1245, "「サービスごとの計画件数」には、サービス種類ごとに、サービス提供月ごとの給付管理を行った利用者数（＝居宅ｻｰﾋﾞｽ計画件数）について記載すること。", Face::G, 8),
    T(280, 1280, "「サービス事業所開設法人ごとの件数」には、様式２ において月ごとの計に記入された数値を記載すること。", Face::G, 8),
    T(280, 1315, "「紹介率（％）」は、サービス事業所開設法人ごとの件数の判定期間の計を、計画件数の計で除して得た割合とし、小数点第２位以下四捨五入する。", Face::G, 8),
};

// The corporation's row, then the reason field beside the number of the
// justified reason.
constexpr sheet::StaticRecord kOverBlock[] = {
    T(220, 1400, "紹介率が９０％を超える場合", Face::P, 9),
    F(200, 1450, 2750, 1720),
    L(200, 1510, 2750, 1510),
    L(500, 1450, 500, 1510),
    L(1150, 1450, 1150, 1510),
    L(1330, 1450, 1330, 1510),
    L(2000, 1450, 2000, 1510),
    L(2150, 1450, 2150, 1510),
    L(800, 1510, 800, 1720),
    L(200, 1620, 800, 1620),
    L(650, 1620, 650, 1720),
    T(220, 1465, "最高紹介率法人名", Face::P, 9),
    T(1160, 1465, "法人の住所", Face::P, 9),
    T(2010, 1465, "代表者名", Face::P, 9),
    T(220, 1550, "９０％を超えた場合の理由", Face::P, 9),
    T(210, 1760, "※この様式は、訪問介護、通所介護、福祉用具貸与ごとに別様とし、判定期間ごとに作成し、判定期間後の算定期間が完結してから２年間は保存すること。", Face::P, 9),
    T(300, 1640, "正当な理由の範囲", Face::P, 9),
    T(250, 1680, "（①～⑤の該当番号を記入）", Face::P, 9),
};

// Steps go by byte length, the first number being the exclusive limit and 0 the catch-all: 36
// bytes print at 9 pt, 37 to 42 at 8 pt, and from 43 the text is cut to 42.
const sheet::FitSteps kNameFit = {{37, 9, 0, 0}, {43, 8, 1, 0}, {0, 8, 1, 42}};
const sheet::FitSteps kAddressFit = {{41, 9, 0, 0}, {45, 8, 1, 0}, {0, 8, 1, 44}};
const sheet::FitSteps kRepFit = {{37, 9, 0, 0}, {41, 8, 1, 0}, {0, 8, 1, 40}};

// Each x is 20 right of its cell's left rule in kOverBlock (500, 1330, 2150), and y is that of the
// captions; move them together.
const sheet::Field kBlockFields[] = {
    {.name = "topName", .x = 520, .y = 1465, .face = Face::P, .fit = &kNameFit},
    {.name = "topAddress", .x = 1350, .y = 1465, .face = Face::P, .fit = &kAddressFit},
    {.name = "topRep", .x = 2170, .y = 1465, .face = Face::P, .fit = &kRepFit},
};

void DrawLayout43_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  // The other tables hold absolute positions, so a shift other than 0 would part these tables from
  // the 累計 column and the notes.
  DrawStandardJudgeTables(page, 0);
  page.Draw(kCumulative);
  page.Draw(kNotes);
  page.Draw(kOverBlock);
}

// Only when the top corporation's share is over 90 %.
void PutOverBlock(sheet::SheetPage& page, const sheet::SheetData& d, const JudgePage& p) {
  const std::size_t s = p.service;
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  // Takes the raw totals, not the rounded share: 901 of 1001 is about 90.01 % and counts as over,
  // 9 of 10 does not. The frame and captions are already drawn either way.
  if (!sheet::IsOver90(c.top.total, c.plans.total)) return;
  PutJudgeTopCorporation(page, d, kBlockFields, s);
}

const JudgeFormRow& Kumamoto() {
  // Static, so the returned reference stays valid after the call.
  static const JudgeFormRow row{.dy = 0,
                                .share = sheet::kRound1W5,
                                .ownCorpY = 190,
                                .ownCorpLaterY = 210,
                                .cumulative = true,
                                .draw = &DrawLayout43_1,
                                .ownOffice = {},
                                .extra = &PutOverBlock};
  return row;
}

}  // namespace

void PrintJudgeForm43(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintJudgeForm(Kumamoto(), d, writer); }

}  // namespace morivo::layouts
