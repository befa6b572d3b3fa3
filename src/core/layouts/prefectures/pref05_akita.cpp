// The form of Akita: the report 05-1, one page with the submitter, the
// office box, the half-year header with its marks, and three service blocks
// 580 apart, each with its month rows, ratio, top corporation and two of its
// offices side by side; the reason areas are left for the office's hand.
#include "core/layouts/families/service_report.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// The blocks of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockStep = 580;
// The first month's count starts 25 right of the rule at 1110, and the sixth lands at 1135 + 5 ×
// 100 = 1635. The rules and captions in DrawLayout05_1 have their own starts, 1110 and 1130, so
// moving the columns means changing those as well.
constexpr int kMonthX = 1135;
constexpr int kMonthStep = 100;
// The total does not follow kMonthStep: its column is wider, from the last month rule at 1710 to
// the frame at 1950.
constexpr int kTotalX = 1810;

// Besides the title and the addressee this holds the sheet label at the foot of the page, y 2880.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  05-1 秋田県  ", Face::P, 8),
    T(780, 100, "特定事業所集中減算に係る報告書 ", Face::P, 13),
    T(300, 200, "秋田県知事 殿", Face::G, 12),
};

// Four rows of 55: name and number, address, service area, manager and
// telephones.
constexpr sheet::StaticRecord kOfficeBox[] = {
    F(150, 500, 1950, 720, 4),
    F(150, 555, 1950, 610, 2),
    L(150, 665, 1950, 665),
    L(520, 500, 520, 610),
    L(1210, 500, 1210, 555),
    L(1410, 500, 1410, 555),
};
// Each rule here crosses a single row, since the cells of the lower three rows do not line up; the
// rule at 710 only parts the service area's caption from its space.
constexpr sheet::StaticRecord kOfficeBoxLower[] = {
    L(810, 555, 810, 610),
    L(710, 610, 710, 665),
    L(520, 665, 520, 720),
    L(910, 665, 910, 720),
    L(1110, 665, 1110, 720),
    L(1460, 665, 1460, 720),
    L(1620, 665, 1620, 720),
};
// The first two captions stand above the box, beside the corporation's fields at y 330 to 430; the
// rest sit 10 below the top of their row.
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(1000, 380, "届出者", Face::G, 7),
    T(1900, 440, "印", Face::G, 7),
    T(190, 510, "事業所の名称", Face::P, 9),
    T(1220, 510, "事業所番号", Face::P, 9),
    T(190, 565, "事業所の所在地", Face::P, 9),
    T(530, 565, "〒", Face::P, 9),
    T(190, 620, "事業所の通常の事業の実施地域", Face::G, 9),
    T(190, 675, "事業所の管理者名", Face::G, 9),
    T(920, 675, "電話番号", Face::G, 9),
    T(1470, 675, "FAX番号", Face::G, 9),
};

// The rules at 830 and 835 form a double line that parts the period rows from the plan-total row.
// The rule at 790 stops at 1710, which leaves the total's caption one cell across both half-year
// rows.
constexpr sheet::StaticRecord kPeriodHeader[] = {
    F(150, 750, 1950, 892, 4),
    L(1010, 790, 1710, 790),
    L(150, 830, 1950, 830),
    L(150, 835, 1950, 835),
    L(420, 750, 420, 830),
    L(1010, 750, 1010, 830),
};
constexpr sheet::StaticRecord kPeriodCaptions[] = {
    T(210, 780, "判定期間", Face::P, 9),
    T(1820, 780, "計", Face::P, 9),
    T(1030, 755, "前期", Face::G, 9),
};

// The frame of the 訪問介護 block below its outer box; the others are the
// same one block lower.
constexpr sheet::StaticRecord kBlockFrame[] = {
    F(220, 1000, 1950, 1280, 2),
    F(1455, 1224, 1945, 1275, 2),
    L(220, 890, 220, 1470),
    L(320, 1000, 320, 1470),
    L(520, 1000, 520, 1280),
    L(220, 945, 1950, 945),
};
// Rows are 55 high down to 1220, and the ratio row takes the remaining 60. The rule at 1230 parts
// the two offices; the one at 1450 parts the formula from the ratio's inner frame.
constexpr sheet::StaticRecord kBlockRows[] = {
    L(320, 1055, 1950, 1055),
    L(320, 1110, 1950, 1110),
    L(320, 1165, 1950, 1165),
    L(320, 1220, 1950, 1220),
    L(1230, 1165, 1230, 1220),
    L(1450, 1220, 1450, 1280),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(350, 1010, "法人名", Face::P, 9),
    T(350, 1065, "所在地", Face::P, 9),
    T(350, 1120, "代表者名", Face::P, 9),
    T(350, 1175, "事業所名", Face::P, 9),
    T(350, 1230, "紹介率", Face::P, 9),
    T(540, 1180, "(1)", Face::G, 8),
    T(1240, 1180, "(2)", Face::G, 8),
};

struct BlockTexts {
  int outerTop, outerBottom;  // the outer box, absolute
  const char* plans;
  const char* markPlans;
  const char* markTop;
  const char* formula;
  const char* name;  // down the first column
  // nameY is absolute like the outer box. Four characters at 100 and six at 60 both span about
  // 300, so a longer name needs a smaller step.
  int nameY, nameStep;
};
// The order sets each block's offset, 0, 580 or 1160. The first two boxes reach 2 past the next
// one's top, while the last ends at 2630, exactly where the inner rules end (1470 + 1160).
constexpr BlockTexts kBlocks[3] = {
    {890, 1472, "「訪問介護」を位置付けた居宅サービス計画数 ※１", "①", "②", "②÷①×１００", "訪問介護", 1020, 100},
    {1470, 2052, "「通所介護」を位置付けた居宅サービス計画数 ※１", "③", "④", "④÷③×１００", "通所介護", 1600, 100},
    {2050, 2630, "「福祉用具貸与」を位置付けた居宅サービス計画数 ※１", "⑤", "⑥", "⑥÷⑤×１００", "福祉用具貸与", 2180,
     60},
};

// "提出期限：" closes a bracket it never opened, as the printed form has it.
constexpr sheet::StaticRecord kFootnoteMarks[] = {
    T(220, 2650, "注１", Face::P, 8), T(220, 2683, "注２", Face::P, 8), T(220, 2716, "注３", Face::P, 8),
    T(220, 2782, "注４", Face::P, 8), T(220, 2815, "※１", Face::P, 8), T(220, 2848, "※２", Face::P, 8),
};
// Lines are 33 apart and share their y with kFootnoteMarks. The deadline at 2749 continues 注３ and
// so has no mark of its own; inserting a line means shifting both tables.
constexpr sheet::StaticRecord kFootnoteTexts[] = {
    T(290, 2650, "判定期間：前期とは、３月１日から８月末日。  後期とは、９月１日から２月末日。", Face::P, 8),
    T(290, 2683,
      "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。（事業所実地指導の際に確認する場合があります。）",
      Face::P, 8),
    T(290, 2716,
      "いずれかのサービスの割合が９０％を超えているときは、この書類を秋田県長寿社会課介護保険班に提出してください。",
      Face::P, 8),
    T(290, 2749, "       提出期限： 前期は９月１５日、後期は３月１５日）まで（厳守） ", Face::P, 8),
    T(290, 2782, "欄内に書き切れないときは、適宜別の紙を利用して書き足してください。", Face::P, 8),
    T(290, 2815,
      "利用者一人につき、計画数は毎月１となります。（一人の利用者が複数法人や複数事業所からサービスを受ける場合でも、計画数は１です。）",
      Face::P, 8),
    T(290, 2848,
      "法人ごとに計算します。一人の利用者が同一法人の複数事業を利用している場合でも。その法人を位置付けた計画数は１となります。",
      Face::P, 8),
};

// Fitting steps. The own office name goes on two lines past its last step
// (kNameLines); the top corporation's texts print whole at 10 pt.
const sheet::FitSteps kCorpAddressFit = {{57, 9, 0, 0}, {61, 8, 1, 0}, {0, 7, 1, 0}};
const sheet::FitSteps kCorpNameFit = {{57, 9, 0, 0}, {61, 8, 0, 0}, {0, 7, 1, 0}};
// The face changes with the size: a 50-byte name is past both limits and prints in P at 7 pt. The
// last step serves names up to 54 bytes, because kNameLines takes over from 55.
const sheet::FitSteps kOfficeNameFit = {{41, 9, 0, 0, Face::G}, {47, 8, 5, 0, Face::P}, {0, 7, 5, 0, Face::P}};
// The limit 0 marks the closing step, which takes what the others leave: an 80-byte address prints
// at 7 pt, a 100-byte one at 6 pt.
const sheet::FitSteps kOfficeAddressFit = {{69, 9, 0, 0}, {91, 7, 2, 0}, {0, 6, 4, 64}};
const sheet::FitSteps kTopOfficeFit = {{35, 10, 0, 0}, {43, 8, 1, 0}, {61, 6, 3, 0}, {0, 6, 3, 60}};

// The variable items. Block fields are those of 訪問介護 and print
// kBlockStep lower a block, tagged with the block's number ("ratio.2").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1450, .y = 220, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1100, .y = 330, .fit = &kCorpAddressFit},
    {.name = "corpName", .x = 1100, .y = 380, .fit = &kCorpNameFit},
    {.name = "representative", .x = 1100, .y = 430, .face = Face::P, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 1420, .y = 510, .face = Face::G, .size = 10, .format = "a full-width digit a box, 54 apart"},
    {.name = "officeName", .x = 540, .y = 510, .face = Face::G, .fit = &kOfficeNameFit,
     .format = "from 55 bytes full-width on two lines at 508, 534, split at 54"},
    {.name = "officeAddress", .x = 830, .y = 570, .fit = &kOfficeAddressFit},
    {.name = "manager", .x = 540, .y = 675, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 1130, .y = 675, .face = Face::P, .size = 9, .format = "the number alone"},
    {.name = "fiscalYear", .x = 500, .y = 780, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 700, .y = 780, .face = Face::P, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = kMonthX, .y = 850, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1810"},
    {.name = "plans", .x = kMonthX, .y = 905, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1810"},
    {.name = "top", .x = kMonthX, .y = 960, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1810"},
    {.name = "ratio", .x = 1780, .y = 1235, .face = Face::P, .size = 10, .format = "share, 2 decimals, half up, width 6"},
    {.name = "topName", .x = 540, .y = 1010, .face = Face::P, .size = 10, .format = "whole"},
    {.name = "topAddress", .x = 540, .y = 1065, .face = Face::P, .size = 10, .format = "whole"},
    {.name = "topRep", .x = 540, .y = 1120, .face = Face::P, .size = 10},
    {.name = "office1", .x = 590, .y = 1175, .fit = &kTopOfficeFit, .format = "name only"},
    {.name = "office2", .x = 1290, .y = 1175, .fit = &kTopOfficeFit, .format = "name only"},
};
// The order is that of the cells (1) and (2), and the names must match entries of kFields.
constexpr const char* kOfficeFields[] = {"office1", "office2"};

// The own office name of 55 bytes or more: full-width, split after 54 bytes.
constexpr sheet::SheetPage::FieldLines kNameLines{55, 54, 0, 508, 534, 6};

void DrawLayout05_1(sheet::SheetPage& page) {
  page.Draw(kHead);

  page.Draw(kOfficeBox);
  // Nine rules make ten digit boxes: the first is 1464 = 1410 + 54 and the last 1896, leaving 54
  // to the frame at 1950. The step must equal officeNoStep in PrintCheckSheet05, or the digits
  // drift out of their boxes.
  page.VerticalRun(1464, 54, 9, 500, 555, 1);
  page.Draw(kOfficeBoxLower);
  page.Draw(kOfficeCaptions);

  page.Draw(kPeriodHeader);
  // Seven rules, 1110 to 1710, bound six month columns. The run is split in two so that nothing
  // crosses the double line between 830 and 835.
  page.VerticalRun(1110, kMonthStep, 7, 750, 830);
  page.VerticalRun(1110, kMonthStep, 7, 835, 890);
  page.Draw(kPeriodCaptions);
  // Captions of both halves are printed whatever period is judged; which half applies is shown
  // later by the fill step.
  page.MonthCaptions(1130, kMonthStep, 755, true);
  page.Text(1030, 795, "後期", Face::G, 9);
  page.MonthCaptions(1130, kMonthStep, 795, false);
  page.Text(180, 850, "居宅サービス計画の総数 ※１", Face::P, 9);

  for (std::size_t s = 0; s < 3; ++s) {
    // Every block coordinate below that is written for the first block needs dy, so the ratio's
    // "％" at 1240 comes to 1820 and 2400.
    const int dy = kBlockStep * static_cast<int>(s);
    const BlockTexts& b = kBlocks[s];
    // No dy here: the table's edges are already absolute, and adding it would shift the lower
    // boxes twice.
    page.Frame(150, b.outerTop, 1950, b.outerBottom, 4);
    page.Draw(kBlockFrame, 0, dy);
    // The month rules cross only the two count rows, 890 to 945 and 945 to 1000, and stop where
    // the corporation's frame begins.
    page.VerticalRun(1110, kMonthStep, 7, 890 + dy, 1000 + dy);
    page.Draw(kBlockRows, 0, dy);

    page.Text(250, 900 + dy, b.plans, Face::P, 9);
    page.Text(250, 955 + dy, "紹介率最高法人を位置付けた居宅サービス計画数 ※２", Face::P, 9);
    page.Text(1720, 900 + dy, b.markPlans, Face::P, 9);
    page.Text(1720, 955 + dy, b.markTop, Face::P, 9);
    // Seven characters 37 apart start at 1010 and end with one at 1232, inside the frame's 1000 to
    // 1280.
    page.VerticalText(250, 1010 + dy, 37, "紹介率最高法人", Face::P, 9);
    page.Draw(kBlockCaptions, 0, dy);
    page.Text(540, 1230 + dy, b.formula, Face::P, 9);
    page.Text(1880, 1240 + dy, "％", Face::P, 9);
    page.Text(330, 1290 + dy, "紹介率が９０％を超えたことについて、正当な理由がある場合は記入してください。", Face::P, 9);
    page.VerticalText(250, 1290 + dy, 34, "正当な理由", Face::P, 9);
    // nameY carries the block's offset already (1600 = 1020 + 580), so dy is left out.
    page.VerticalText(170, b.nameY, b.nameStep, b.name, Face::P, 10);
  }

  page.Draw(kFootnoteMarks);
  page.Draw(kFootnoteTexts);
}

}  // namespace

// The fixed form is drawn first and the values are then placed on it, both through one page object
// that joins the data to the writer.
void PrintCheckSheet05(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout05_1(page);

  // The first month's x comes from kFields, while the steps and the total's x are passed here. The
  // half-year marks lie 10 below the caption rows at 755 and 795 and must move with them. The
  // ratio rounds half up to two decimals: 19 of 21 plans is 90.476 and prints as 90.48.
  FillServiceReport(page, d,
                    {.fields = kFields,
                     .officeNoStep = 54,
                     .officeNameLines = kNameLines,
                     .halfYear = {.x1 = 1020, .x2 = 1695, .firstHalfY = 765, .secondHalfY = 805},
                     .places = {kBlockStep, kMonthStep, kTotalX, sheet::kRound2W6},
                     .officeFields = kOfficeFields});
}

}  // namespace morivo::layouts
