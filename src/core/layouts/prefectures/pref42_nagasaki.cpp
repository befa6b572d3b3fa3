// The forms of Nagasaki: the notification 42-1 (the own corporation and
// office, the plans of every month, per service its plans, those with its
// top corporation and the share raised to one decimal, then per service
// that corporation with two of its offices), then the judgement form 42-2,
// the frame of Shimane's 32-2 with captions and notes of its own.
#include "core/layouts/families/judge_form.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"

namespace morivo::layouts {

namespace {

// ---- 42-1 ----

constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2870, "Morivo Care  42-1 長崎県  ", Face::P, 8),
    T(250, 100, "（様式１）", Face::G, 9),
    T(700, 140, "居宅介護支援における特定事業所集中減算に係る届出書", Face::P, 10),
    T(300, 250, "長崎県知事 殿", Face::G, 12),
    T(260, 410, "特定事業所集中減算に係る判定結果について、次のとおり届け出ます。", Face::P, 9),
};

// The own office: digit boxes from 600 to 1100, month columns of 150 from
// 750, the total column from 1650.
constexpr sheet::StaticRecord kOfficeFrame1[] = {
    W(250, 450, 1950, 930),
    L(400, 500, 1950, 500),
    L(400, 560, 1950, 560),
    L(400, 630, 1950, 630),
    L(250, 680, 1950, 680),
    L(250, 730, 1950, 730),
    L(250, 820, 1950, 820),
    L(250, 860, 1950, 860),
    L(400, 450, 400, 680),
    L(600, 450, 600, 820),
};
// The first three captions stand above the frame and share their y (290, 325, 360) with
// corpAddress, corpName and representative. TEL: is drawn here, so the number is printed without a
// prefix. FAX: and 担当者名: have no entry in kFields1, and their places stay blank.
constexpr sheet::StaticRecord kOfficeCaptions1[] = {
    T(1050, 290, "開設者所在地", Face::P, 8),
    T(1050, 325, "開設者名称", Face::P, 8),
    T(1050, 360, "代表者の職・氏名", Face::P, 8),
    T(260, 520, "居宅介護", Face::G, 9),
    T(260, 560, "支援事業", Face::G, 9),
    T(260, 600, "所", Face::G, 9),
    T(420, 460, "事業所番号", Face::P, 9),
    T(420, 520, "名  称", Face::G, 9),
    T(420, 580, "所在地", Face::G, 9),
    T(420, 640, "連絡先", Face::G, 9),
    T(380, 690, "判 定 期 間", Face::P, 9),
    T(610, 640, "TEL:", Face::P, 8),
    T(1050, 640, "FAX:", Face::P, 8),
    T(1410, 640, "担当者名:", Face::P, 8),
    T(260, 750, "居宅介護支援事業所の", Face::G, 8),
    T(260, 780, "通常の事業実施地域", Face::G, 8),
    T(400, 830, "判 定 期 間", Face::G, 8),
    T(260, 880, "居宅サービス計画数", Face::G, 8),
    T(1750, 830, "合    計", Face::G, 8),
};

// A service's counts at t = 0; Draw moves it to its top.
constexpr sheet::StaticRecord kServiceFrame1[] = {
    W(250, 0, 1950, 200),
    L(250, 70, 1950, 70),
    L(250, 140, 1950, 140),
    L(750, 0, 750, 200),
    L(1650, 0, 1650, 200),
};
// The texts that differ between the three service frames. marks[0] stands by the total of the
// plans and marks[1] by the total of the top corporation; the formula names the same two marks, so
// they change together.
struct ServiceTexts1 {
  const char* plans;
  const char* share;
  Face shareFace;
  const char* marks[2];
  const char* formula;
};
// Indexed by the same s as the counts and the tables TH and TJ, so the order of the rows decides
// which figures stand under which name. Row 1, for example, marks its totals ③ and ④ and divides ④
// by ③.
constexpr ServiceTexts1 kServiceTexts1[3] = {
    {"訪問介護を位置付けた", "訪問介護の紹介率最高法人の割合", Face::G, {"①", "②"}, "②／①×１００ （小数点第２位以下切り上げ）"},
    {"通所介護を位置付けた", "通所介護の紹介率最高法人の割合", Face::G, {"③", "④"}, "④／③×１００ （小数点第２位以下切り上げ）"},
    {"福祉用具貸与を位置付けた", "福祉用具貸与の紹介率最高法人の割合", Face::P, {"⑤", "⑥"}, "⑥／⑤×１００ （小数点第２位以下切り上げ）"},
};

// A service's top corporation at u = 0.
constexpr sheet::StaticRecord kTopFrame1[] = {
    W(250, 0, 1950, 310),
    L(450, 70, 1950, 70),
    L(450, 160, 1950, 160),
    L(450, 220, 1950, 220),
    L(395, 0, 395, 310),
    L(450, 0, 450, 310),
    L(600, 0, 600, 310),
    L(1280, 220, 1280, 310),
};
// Offsets from the block's top. The two office captions start at 610 and 1290, the x of office1
// and office2, on either side of the divider at 1280; the names print 40 below them.
constexpr sheet::StaticRecord kTopCaptions1[] = {
    T(460, 20, "法人名", Face::G, 9),
    T(460, 100, "所在地", Face::G, 9),
    T(460, 180, "代表者名", Face::G, 9),
    T(460, 250, "事業所名", Face::G, 9),
    T(610, 230, "事業所１", Face::P, 8),
    T(1290, 230, "事業所２", Face::P, 8),
};

// Starts at 2460, exactly where the third corporation block ends (1530 + 3 × 310). Fill42_1 puts
// nothing here: the reason and the choice between 有 and 無 are left open on the printed page.
constexpr sheet::StaticRecord kTail1[] = {
    W(250, 2460, 1950, 2720),
    L(600, 2460, 600, 2720),
    T(260, 2550, "紹介率が90％を超えている", Face::P, 8),
    T(260, 2590, "正当な理由", Face::P, 8),
    T(630, 2480, "正当な理由の有無      有   ・   無", Face::P, 8),
    T(220, 2740, "備考", Face::P, 8),
    T(290, 2740, "判定期間経過後の算定期間が満了してから５年間保存すること。", Face::P, 8),
};

// Tops at 930, 1130 and 1330. The first is the lower edge of the office frame, and the step equals
// the height of kServiceFrame1, so the frames join without a gap.
constexpr int ServiceTop(std::size_t s) { return 930 + 200 * static_cast<int>(s); }
// Tops at 1530, 1840 and 2150. 1530 is where the third service frame ends; a change of height
// above has to be carried into this base and into kTail1.
constexpr int TopCorporationTop(std::size_t s) { return 1530 + 310 * static_cast<int>(s); }

// One size only: up to 50 bytes whole, from 51 cut to 50.
const sheet::FitSteps kOwnNameFit = {{51, 8, 0, 0}, {0, 8, 0, 50}};
// For the office's name and its address, which here has no second line: from 91 bytes it is cut to
// 90.
const sheet::FitSteps kOwnOfficeFit = {{91, 8, 0, 0}, {0, 8, 0, 90}};
const sheet::FitSteps kTopFit = {{75, 10, 0, 0}, {81, 9, 0, 0}, {0, 9, 0, 80}};
// Tighter than kTopFit because two offices share one row: up to 36 bytes at 10 pt, 37 to 40 at 9
// pt, from 41 cut to 40.
const sheet::FitSteps kOfficeFit = {{37, 10, 0, 0}, {41, 9, 0, 0}, {0, 9, 0, 40}};

// Service fields are given for the first service and print 200 lower a
// service; top-corporation fields for the first block, 310 lower a block.
const sheet::Field kFields1[] = {
    {.name = "reportDate", .x = 1650, .y = 180, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1280, .y = 290, .face = Face::P, .size = 8,
     .format = "below 51 bytes whole; else full-width 50 + 50 at 260 and 290"},
    {.name = "corpName", .x = 1280, .y = 325, .face = Face::P, .fit = &kOwnNameFit},
    {.name = "representative", .x = 1280, .y = 360, .face = Face::G, .size = 8, .format = "title name"},
    {.name = "officeNo", .x = 610, .y = 460, .face = Face::G, .size = 10, .format = "a full-width character a box, 50 apart"},
    {.name = "officeName", .x = 610, .y = 520, .face = Face::P, .fit = &kOwnOfficeFit},
    {.name = "officeAddress", .x = 610, .y = 580, .face = Face::P, .fit = &kOwnOfficeFit},
    {.name = "officeTel", .x = 680, .y = 640, .face = Face::P, .size = 8},
    {.name = "period", .x = 620, .y = 690, .face = Face::G, .size = 9, .format = "ggee年mm月dd日～ggee年mm月dd日"},
    {.name = "months", .x = 800, .y = 830, .face = Face::G, .size = 8, .format = "the half's month captions, 150 apart"},
    {.name = "allPlans", .x = 800, .y = 880, .face = Face::G, .size = 10, .format = "months width 3 150 apart, total width 5 at 1780"},
    {.name = "plans", .x = 800, .y = 950, .face = Face::G, .size = 10, .format = "as allPlans"},
    {.name = "top", .x = 800, .y = 1020, .face = Face::G, .size = 10, .format = "as allPlans"},
    {.name = "ratio", .x = 1780, .y = 1080, .face = Face::G, .size = 10, .format = "raised to one decimal, width 7"},
    {.name = "topName", .x = 610, .y = 1550, .face = Face::P, .fit = &kTopFit},
    {.name = "topAddress", .x = 610, .y = 1630, .face = Face::P, .fit = &kTopFit},
    {.name = "topRep", .x = 610, .y = 1710, .face = Face::P, .size = 10},
    {.name = "office1", .x = 610, .y = 1800, .face = Face::P, .fit = &kOfficeFit},
    {.name = "office2", .x = 1290, .y = 1800, .face = Face::P, .fit = &kOfficeFit},
};
// Inside the total column of 1650 to 1950; the ratio field uses the same x.
constexpr int kTotalX1 = 1780;
// Spaces both the column lines and the figures. Six months from 800 end at 1550, before the total
// column.
constexpr int kMonthStep1 = 150;

// Draws one service's frame with its captions. The five lines from 900 to 1500, with the frame's
// own at 750 and 1650, make six month columns; they stop at t + 140 so that the share row below
// stays undivided and has room for the formula. The marks at t + 20 and t + 90 stand level with
// the plans and top figures, whose fields are at 950 and 1020 for t = 930.
void DrawServiceFrame(sheet::SheetPage& page, std::size_t s) {
  const int t = ServiceTop(s);
  const ServiceTexts1& c = kServiceTexts1[s];
  page.Draw(kServiceFrame1, 0, t);
  page.VerticalRun(900, kMonthStep1, 5, t, t + 140);
  page.Text(260, t + 10, c.plans, Face::G, 8);
  page.Text(260, t + 40, "居宅サービス計画数", Face::G, 8);
  page.Text(260, t + 80, "上記のうち紹介率最高法人を位置", Face::G, 8);
  page.Text(260, t + 110, "付けた居宅サービス計画数", Face::G, 8);
  page.Text(260, t + 160, c.share, c.shareFace, 8);
  page.Text(1660, t + 20, c.marks[0], Face::P, 8);
  page.Text(1660, t + 90, c.marks[1], Face::P, 8);
  page.Text(760, t + 160, c.formula, Face::P, 8);
  page.Text(1910, t + 160, "％", Face::G, 8);
}

// Draws one corporation block. The service name has only the column from 250 to 395, so the longer
// third name is split over two lines. The seven characters of the upright caption run from u + 20
// to u + 260, within the block's 310.
void DrawTopFrame(sheet::SheetPage& page, std::size_t s) {
  const int u = TopCorporationTop(s);
  page.Draw(kTopFrame1, 0, u);
  if (s == 2) {
    page.Text(260, u + 120, "福祉用具", Face::G, 9);
    page.Text(260, u + 160, "貸与", Face::G, 9);
  } else {
    page.Text(260, u + 140, s == 0 ? "訪問介護" : "通所介護", Face::G, 9);
  }
  page.VerticalText(410, u + 20, 40, "紹介率最高法人", Face::G, 8);
  page.Draw(kTopCaptions1, 0, u);
}

// The static part of 42-1. Ten lines from 650 to 1100, with the frame's line at 600, make the ten
// digit boxes; seven from 750 to 1650 bound the month columns. The two loops stay apart so that
// all service frames come before the corporation frames in the record order.
void DrawLayout42_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  page.Draw(kOfficeFrame1);
  page.VerticalRun(650, 50, 10, 450, 500);
  page.VerticalRun(750, kMonthStep1, 7, 820, 930);
  page.Draw(kOfficeCaptions1);
  for (std::size_t s = 0; s < 3; ++s) DrawServiceFrame(page, s);
  for (std::size_t s = 0; s < 3; ++s) DrawTopFrame(page, s);
  page.Draw(kTail1);
}

// Six months right-aligned to 3, their sum to 5.
void PutMonths(sheet::SheetPage& page, const char* name, const std::string& tag, const sheet::MonthRow& row, int dy) {
  // The name finds the position in kFields1, while the tag names what is printed, so one field
  // serves three services. A count of 7 becomes two blanks and 7, which keeps the digits aligned.
  const sheet::Field& f = sheet::FindField(kFields1, name);
  sheet::SheetPage::FieldScope scope(page, tag);
  for (std::size_t k = 0; k < 6; ++k)
    page.Text(f.x + kMonthStep1 * static_cast<int>(k), f.y + dy, sheet::CountText(row.slots[k], 3), f.face, f.size);
  // The sum is taken from row.total and not added up here.
  page.Text(kTotalX1, f.y + dy, sheet::CountText(row.total, 5), f.face, f.size);
}

// Puts the values of 42-1: the office's own items, then the counts by service, then the top
// corporations. Most go through Put; the address, the number, the month captions and the count
// rows need several texts under one tag and open a FieldScope for it.
void Fill42_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFields1, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  {
    const sheet::Field& f = sheet::FindField(kFields1, "corpAddress");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // Counted in bytes: 50 still fit on the caption's line at 290. From 51 the text is laid on two
    // lines, the first raised to 260 and the second on the caption's line. Both entries are read
    // by index, so LineTexts has to return one for each width given.
    if (d.OwnCorpAddress.size() < 51) {
      page.Text(f.x, f.y, d.OwnCorpAddress, f.face, f.size);
    } else {
      const std::vector<std::string> lines = sheet::LineTexts(d.OwnCorpAddress, {50, 50});
      page.Text(f.x, 260, lines[0], f.face, f.size);
      page.Text(f.x, 290, lines[1], f.face, f.size);
    }
  }
  page.Put(kFields1, "corpName", d.OwnCorpName);
  page.Put(kFields1, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  {
    const sheet::Field& f = sheet::FindField(kFields1, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // The step of 50 has to equal that of the digit boxes drawn in DrawLayout42_1.
    page.OfficeNumberBoxes(d.OwnOfficeNo, f.x, 50, f.y, f.size, f.face);
  }
  page.Put(kFields1, "officeName", d.OwnOfficeName);
  page.Put(kFields1, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFields1, "officeTel", d.OwnOfficeTel);
  page.Put(kFields1, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee年mm月dd日"));
  {
    const sheet::Field& f = sheet::FindField(kFields1, "months");
    sheet::SheetPage::FieldScope scope(page, f.name);
    const bool firstHalf = sheet::IsFirstHalf(d.JudgePeriodKind);
    // MonthCaption counts the months from 1, hence k - 1 for the column, whereas PutMonths counts
    // its slots from 0. Only the judged half's captions are printed, one row for both halves.
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + kMonthStep1 * (k - 1), f.y, sheet::MonthCaption(k, firstHalf), f.face, f.size);
  }
  PutMonths(page, "allPlans", "allPlans", sheet::AllPlansRow(d), 0);
  for (std::size_t s = 0; s < 3; ++s) {
    // The fields hold the first service's y, so the shift is 0, 200 or 400; the plans of the
    // second service print at 1150.
    const int dy = ServiceTop(s) - ServiceTop(0);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    PutMonths(page, "plans", JudgeTag("plans", s), c.plans, dy);
    PutMonths(page, "top", JudgeTag("top", s), c.top, dy);
    // Worked out from the two totals, not from monthly shares, and raised rather than rounded: 10
    // of 11 plans is 90.909… and prints as 91.0, where rounding would give 90.9.
    page.Put(kFields1, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kCeil1W7), 0, dy,
             JudgeTag("ratio", s));
  }
  // The top corporation's first two offices by its number: a tied
  // corporation's office never stands under its name, and the attachment
  // sheet goes on from the third.
  for (std::size_t s = 0; s < 3; ++s) {
    // Shifts of 0, 310 and 620 from the first corporation block.
    const int dy = TopCorporationTop(s) - TopCorporationTop(0);
    const grid::GridTable& th = d.TH[s];
    // Row 1 of the table is the top corporation here, and the same 1 goes to CorporationOffices
    // below, so that name, address, representative and offices belong together.
    page.Put(kFields1, "topName", th.Cells(sheet::kThName, 1), 0, dy, JudgeTag("topName", s));
    page.Put(kFields1, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, JudgeTag("topAddress", s));
    page.Put(kFields1, "topRep", th.Cells(sheet::kThRep, 1), 0, dy, JudgeTag("topRep", s));
    const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    page.Put(kFields1, "office1", sheet::OfficePlaceOf(offices, 0).office.name, 0, dy, JudgeTag("office1", s));
    const sheet::OfficePlace second = sheet::OfficePlaceOf(offices, 1);
    // The first place is put without a condition, the second only if its print flag is set;
    // otherwise no office2 item is written for this service.
    if (second.print) page.Put(kFields1, "office2", second.office.name, 0, dy, JudgeTag("office2", s));
  }
}

// ---- 42-2 ----

constexpr int kDy2 = 300;

// Positions for a page wider than it is high: the footer stands at 2300, 2020, against 1600, 2870
// on 42-1.
constexpr sheet::StaticRecord kHead2[] = {
    T(2300, 2020, "Morivo Care  42-2 長崎県  ", Face::P, 8),
    T(210, 400, "居宅介護支援にかかる特定事業所集中減算に係る判定状況書２", Face::P, 10),
    T(200, 100, "様式 ２", Face::P, 8),
};
// Final page positions, drawn without kDy2. The shared frames do take kDy2, so changing it would
// move the frames away from these captions, the upright ones and the notes.
constexpr sheet::StaticRecord kPlanCaptions2[] = {
    T(320, 800, "区分", Face::P, 10),
    T(240, 970, "判定期間年月", Face::P, 10),
    T(300, 1400, "計（件数） Ａ", Face::P, 10),
    T(260, 1450, "月平均件数", Face::P, 10),
};
// The total and the share stand at 1400 and 1450, level with the total Ａ and the monthly average
// in the plan captions.
constexpr sheet::StaticRecord kCorporationCaptions2[] = {
    T(880, 1400, "計  Ｂ", Face::G, 9),
    T(860, 1450, "紹介率（％）", Face::P, 8),
    T(890, 1476, "Ｂ／Ａ", Face::P, 7),
};
// Captions written one character under the other, 40 apart; the long
// vowel mark stands upright as "｜".
struct Upright {
  // Position of the first character; the others follow below it.
  int x, y;
  const char* text;
};
// Columns of one caption follow each other from left to right. At 40 a character, the seven of
// 当該サ｜ビスを reach from 720 to 960.
constexpr Upright kPlanUpright2[] = {
    {540, 720, "居宅サ｜ビス"}, {585, 720, "計画総数"}, {665, 720, "当該サ｜ビスを"},
    {705, 720, "位置づけた居宅"}, {745, 720, "サ｜ビス計画数"},
};
// Two captions one over the other: the corporation's name from 720 and its counts from 1070, the
// latter ending at 1310, above the total row.
constexpr Upright kCorporationUpright2[] = {
    {900, 720, "サ｜ビス事業所"}, {940, 720, "開設法人名"}, {880, 1070, "サ｜ビス事業所"},
    {920, 1070, "開設法人ごとの"}, {960, 1070, "サ｜ビス件数"},
};
constexpr sheet::StaticRecord kNotes2[] = {
    T(210, 1510, "備考", Face::G, 8),
    T(310, 1510, "１", Face::G, 8),
    T(360, 1510, "サービス種類ごとに、毎月作成すること。", Face::G, 8),
    T(310, 1545, "２", Face::G, 8),
    T(360, 1545, "「居宅サービス計画総数」欄には、居宅介護支援事業所としてサービス提供月ごとの給付管理を行った居宅サービス計画総数（利用者数）について記入すること。", Face::G, 8),
    T(310, 1580, "３", Face::G, 8),
    T(360, 1580, "「当該サービスを位置づけ居宅サービス計画数（Ａ）」欄には、サービス提供月ごとの給付管理を行った当該サービスの居宅サービス計画件数（利用者数）", Face::G, 8),
    T(360, 1615, "について記入すること。（サービス事業所開設法人ごとの件数（Ｂ）の月計とは、必ずしも一致しない。）", Face::G, 8),
    T(310, 1650, "４", Face::G, 8),
    T(360, 1650, "「サービス事業所開設法人ごとの件数（Ｂ）」欄には、様式３において月ごとの「計」欄に記入された数値を記入すること。", Face::G, 8),
    T(310, 1685, "５", Face::G, 8),
    T(360, 1685, "「紹介率（％）」は、判定期間のサービス事業所開設法人ごとの件数（Ｂ）計を、当該サービスを位置付けた居宅サービス計画数（Ａ）計で除して得た割合とし、", Face::G, 8),
    T(360, 1720, "小数点第２位以下を切り上げて記入すること。", Face::G, 8),
    T(310, 1755, "６", Face::G, 8),
    T(360, 1755, "判定期間経過後の算定期間が満了してから５年間保存すること。", Face::G, 8),
};

// Gives all upright captions of 42-2 one step, face and size.
void DrawUpright(sheet::SheetPage& page, std::span<const Upright> captions) {
  for (const Upright& c : captions) page.VerticalText(c.x, c.y, 40, c.text, Face::G, 9);
}

// Not called directly: Nagasaki() hands it to PrintJudgeForm as the draw step. The shared frames
// take the shift of 300, and this form's own captions and notes are laid over them.
void DrawLayout42_2(sheet::SheetPage& page) {
  page.Draw(kHead2);
  DrawJudgeHeader(page, kDy2);
  DrawPlanTableFrame(page, kDy2, false);
  page.Draw(kPlanCaptions2);
  DrawUpright(page, kPlanUpright2);
  DrawCorporationTableFrame(page, kDy2);
  DrawUpright(page, kCorporationUpright2);
  page.Draw(kCorporationCaptions2);
  page.Draw(kNotes2);
}

// The share is raised at the second decimal, as the form's own note 5 says
// and as 42-1 prints it, so the two pages handed in together agree.
constexpr sheet::RatioFormat kShare2{Rounding::Ceiling, 1, 5};

// The settings by which the shared judgement form becomes 42-2: its shift, share format, the y
// positions of the own corporation and the layout function. The row is built on the first call and
// kept, so the returned reference stays valid for later calls.
const JudgeFormRow& Nagasaki() {
  static const JudgeFormRow row{.dy = kDy2,
                                .share = kShare2,
                                .ownCorpY = 190,
                                .ownCorpLaterY = 210,
                                .cumulative = false,
                                .draw = &DrawLayout42_2,
                                .ownOffice = {},
                                .extra = {}};
  return row;
}

}  // namespace

// Draws the whole layout before any value, so the static records come first in the output.
void PrintCheckSheet42(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout42_1(page);
  Fill42_1(page, d);
}

// A separate entry point, so 42-2 is printed by its own call and not along with 42-1.
void PrintJudgeForm42(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintJudgeForm(Nagasaki(), d, writer); }

}  // namespace morivo::layouts
