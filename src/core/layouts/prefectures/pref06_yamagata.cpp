// The form of Yamagata: the report 06-1, one page with the notifier, the
// office region, the half-year header with its marks, and three service
// regions 620 apart, each with its month rows, one-decimal ratio, top
// corporation and two of its offices side by side; the reason boxes are
// left for the office's hand.
#include "core/layouts/families/service_report.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// The regions of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockStep = 620;
constexpr int kMonthX = 1190;
constexpr int kMonthStep = 105;
constexpr int kTotalX = 1880;

constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  06-1 山形県  ", Face::P, 8),
    T(300, 100, "居宅介護支援における特定事業所集中減算報告書   （ 提出用  兼  保存用 ）", Face::P, 13),
    T(300, 200, "山形県知事 殿", Face::G, 12),
    T(1000, 350, "届出者", Face::G, 7),
};

// Rows 450-510, 510-570, 570-630; the office number in ten cells from 1470.
constexpr sheet::StaticRecord kOfficeFrame[] = {
    F(200, 450, 2025, 630, 4),
    F(200, 510, 2025, 570, 2),
    L(480, 450, 480, 630),
    L(1260, 450, 1260, 630),
    L(1470, 450, 1470, 630),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(230, 465, "事業所名", Face::P, 9),     T(230, 525, "事業所所在地", Face::G, 9),
    T(230, 585, "事業所管理者名", Face::G, 9), T(1280, 465, "事業所番号", Face::P, 9),
    T(1280, 525, "電話番号", Face::G, 9),    T(1280, 585, "FAX番号", Face::G, 9),
};

// 前期 row 650-691, 後期 row 691-734, a double rule, the plan-total row.
constexpr sheet::StaticRecord kPeriodFrame[] = {
    F(200, 650, 2025, 802, 4),
    F(200, 734, 2025, 740, 2),
    L(480, 650, 480, 734),
    L(1060, 650, 1060, 734),
    L(1060, 691, 1800, 691),
};
constexpr sheet::StaticRecord kPeriodCaptions[] = {
    T(270, 680, "判定期間", Face::P, 9),
    T(1890, 680, "計", Face::P, 9),
    T(1080, 660, "前期", Face::G, 9),
};

// The 訪問介護 region below its outer frame; the others are the same one
// region lower.
constexpr sheet::StaticRecord kBlockUpper[] = {
    L(270, 800, 270, 1420, 4),
    L(270, 855, 2025, 855),
};
constexpr sheet::StaticRecord kBlockLower[] = {
    F(270, 910, 2025, 1210, 4),
    L(340, 910, 340, 1420),
    L(540, 910, 540, 1210),
    L(340, 970, 2025, 970),
    L(340, 1030, 2025, 1030),
    L(340, 1090, 2025, 1090),
    L(340, 1150, 2025, 1150),
    L(1280, 1090, 1280, 1150),
    F(200, 800, 2025, 1420, 4),
    L(1500, 1150, 1500, 1210),
    F(1504, 1155, 2020, 1204, 2),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(370, 925, "法人名", Face::P, 9),
    T(370, 985, "所在地", Face::P, 9),
    T(370, 1045, "代表者名", Face::P, 9),
    T(370, 1105, "事業所名", Face::P, 9),
    T(370, 1165, "紹介率", Face::P, 9),
    T(550, 1105, "(1)", Face::G, 9),
    T(1290, 1105, "(2)", Face::G, 9),
};

struct BlockTexts {
  int outerBottom;  // the first outer frame's lower edge, in the 訪問介護 region
  const char* plans;
  const char* markPlans;
  const char* markTop;
  const char* formula;
  const char* name;  // down the left margin column
  int nameY;
};
// 福祉用具貸与's first frame ends 2 higher than the others'.
constexpr BlockTexts kBlocks[3] = {
    {1422, "「訪問介護」を位置付けた居宅サービス計画数", "①", "②", "②÷①×１００（小数点第２位以下四捨五入）", "訪問介護",
     1030},
    {1422, "「通所介護」を位置付けた居宅サービス計画数", "③", "④", "④÷③×１００（小数点第２位以下四捨五入）", "通所介護",
     1650},
    {1420, "「福祉用具貸与」を位置付けた居宅サービス計画数", "⑤", "⑥", "⑥÷⑤×１００（小数点第２位以下四捨五入）",
     "福祉用具貸与", 2230},
};

constexpr const char* kNotes[][2] = {
    {"注１", "この書類は、すべての居宅介護支援事業所が事業所ごとに作成し、判定期間後の算定期間が完結してから２年間保存してください。"},
    {"注２", "この書類は、事業所実地指導の際に確認する場合があります。"},
    {"注３", "欄内に書き切れない場合は、別の紙を利用して書き足してください。"},
    {"注４", "正当な理由がサービスの質が高い事業所の場合は、根拠となる書類を添付してください。"},
    {"注５", "紹介率最高法人が３事業所以上の事業所を開設している場合は、紹介数の多い上位２事業所を記載してください。"},
};

// Fitting steps. The own office name and address go on two lines past
// their last step (kNameLines, kAddressLines); the top corporation's texts
// print whole.
const sheet::FitSteps kNotifierAddressFit = {{55, 9, 0, 0}, {61, 8, 1, 0}, {0, 7, 2, 0}};
const sheet::FitSteps kOfficeNameFit = {{47, 9, 0, 0, Face::G}, {0, 8, 0, 0, Face::P}};
const sheet::FitSteps kOfficeAddressFit = {{47, 9, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kTopOfficeFit = {{35, 10, 0, 0}, {43, 8, 2, 0}, {61, 6, 3, 0}, {0, 6, 3, 60}};

// The variable items. Region fields are those of 訪問介護 and print
// kBlockStep lower a region, tagged with the region's number ("ratio.2").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1700, .y = 200, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1100, .y = 300, .fit = &kNotifierAddressFit},
    {.name = "corpName", .x = 1100, .y = 350, .fit = &kNotifierAddressFit},
    {.name = "representative", .x = 1100, .y = 400, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 1480, .y = 465, .face = Face::G, .size = 10, .format = "a full-width digit a box, 55 apart"},
    {.name = "officeName", .x = 500, .y = 465, .face = Face::G, .fit = &kOfficeNameFit,
     .format = "from 61 bytes full-width on two lines at 457, 486 in P 7, split at 60"},
    {.name = "officeAddress", .x = 500, .y = 525, .fit = &kOfficeAddressFit,
     .format = "from 61 bytes full-width on two lines at 517, 545 in P 7, split at 60"},
    {.name = "manager", .x = 500, .y = 585, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 1500, .y = 525, .face = Face::P, .size = 9, .format = "the number alone"},
    {.name = "fiscalYear", .x = 550, .y = 680, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 750, .y = 680, .face = Face::P, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = kMonthX, .y = 750, .face = Face::G, .size = 10, .format = "six months 105 apart, total at 1880"},
    {.name = "plans", .x = kMonthX, .y = 810, .face = Face::G, .size = 10, .format = "six months 105 apart, total at 1880"},
    {.name = "top", .x = kMonthX, .y = 865, .face = Face::G, .size = 10, .format = "six months 105 apart, total at 1880"},
    {.name = "ratio", .x = 1840, .y = 1165, .face = Face::P, .size = 10, .format = "share, 1 decimal, half up, width 6"},
    {.name = "topName", .x = 550, .y = 925, .face = Face::P, .size = 10, .format = "whole"},
    {.name = "topAddress", .x = 550, .y = 985, .face = Face::P, .size = 10, .format = "whole"},
    {.name = "topRep", .x = 550, .y = 1045, .face = Face::P, .size = 10, .format = "whole"},
    {.name = "office1", .x = 600, .y = 1105, .fit = &kTopOfficeFit, .format = "name only"},
    {.name = "office2", .x = 1340, .y = 1105, .fit = &kTopOfficeFit, .format = "name only"},
};
constexpr const char* kOfficeFields[] = {"office1", "office2"};

// A text of 61 bytes or more goes on two lines: its full-width form split
// at 60 bytes, in P 7.
constexpr sheet::SheetPage::FieldLines kNameLines{61, 60, 0, 457, 486, 7};
constexpr sheet::SheetPage::FieldLines kAddressLines{61, 60, 0, 517, 545, 7};

void DrawLayout06_1(sheet::SheetPage& page) {
  page.Draw(kHead);

  page.Draw(kOfficeFrame);
  page.VerticalRun(1525, 55, 9, 450, 510);
  page.Draw(kOfficeCaptions);

  page.Draw(kPeriodFrame);
  page.VerticalRun(1170, kMonthStep, 7, 650, 734);
  page.VerticalRun(1170, kMonthStep, 7, 740, 800);
  page.Draw(kPeriodCaptions);
  page.MonthCaptions(1190, kMonthStep, 660, true);
  page.Text(1080, 702, "後期", Face::G, 9);
  page.MonthCaptions(1190, kMonthStep, 702, false);
  page.Text(230, 755, "居宅サービス計画の総数（要介護１～５、経過的要介護を含む）", Face::P, 9);

  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const BlockTexts& b = kBlocks[s];
    page.Frame(200, 800 + dy, 2025, b.outerBottom + dy, 4);
    page.Draw(kBlockUpper, 0, dy);
    page.VerticalRun(1170, kMonthStep, 7, 800 + dy, 910 + dy);
    page.Draw(kBlockLower, 0, dy);

    page.Text(300, 815 + dy, b.plans, Face::P, 9);
    page.Text(300, 870 + dy, "紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9);
    page.Text(1810, 815 + dy, b.markPlans, Face::P, 9);
    page.Text(1810, 870 + dy, b.markTop, Face::P, 9);
    page.VerticalText(290, 930 + dy, 37, "紹介率最高法人", Face::P, 9);
    page.Draw(kBlockCaptions, 0, dy);
    page.Text(550, 1165 + dy, b.formula, Face::P, 9);
    page.Text(1960, 1165 + dy, "％", Face::P, 9);
    page.Text(370, 1215 + dy, "紹介率が９０％を超えたことについて、正当な理由がある場合は記入してください。", Face::P, 9);
    page.VerticalText(290, 1220 + dy, 40, "正当な理由", Face::P, 9);
    page.VerticalText(220, b.nameY, 40, b.name, Face::P, 10);
  }

  for (int k = 0; k < 5; ++k) {
    page.Text(220, 2670 + 33 * k, kNotes[k][0], Face::P, 8);
    page.Text(290, 2670 + 33 * k, kNotes[k][1], Face::P, 8);
  }
}

}  // namespace

void PrintCheckSheet06(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout06_1(page);

  FillServiceReport(page, d,
                    {.fields = kFields,
                     .officeNoStep = 55,
                     .officeNameLines = kNameLines,
                     .officeAddressLines = kAddressLines,
                     .halfYear = {.x1 = 1070, .x2 = 1780, .firstHalfY = 670, .secondHalfY = 710},
                     .places = {kBlockStep, kMonthStep, kTotalX, sheet::kRound1W6},
                     .officeFields = kOfficeFields});
}

}  // namespace morivo::layouts
