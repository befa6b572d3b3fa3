// The form of Fukuoka: the notification 40-1, one page with the own office
// (its number in ten boxes), its corporation, the period with both half
// years' month rows (the other one struck), and three service blocks with
// the top corporation and two of its offices. Nothing is judged: the reason
// rows stay for the office's hand.
#include "core/layouts/families/notice_blocks.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

constexpr int kMonthX = 1130;
constexpr int kMonthStep = 100;
constexpr int kTotalX = 1770;

// The footer keeps its one trailing blank, and the title its unfinished
// wording, as the printed form has them.
constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2870, "Morivo Care  40-1 福岡県 ", Face::P, 8),
    T(400, 200, "居宅介護支援における特定事業所集中", Face::P, 13),
    T(1300, 200, "（ 提出用  兼  保存用 ）", Face::G, 12),
    T(300, 300, "福岡県知事 殿", Face::G, 12),
};

// Four rows: the number in ten boxes of 100, the name, the address with the
// telephone number, the manager.
constexpr sheet::StaticRecord kOfficeBox[] = {
    W(200, 400, 1850, 650),
    L(200, 455, 1850, 455),
    L(200, 510, 1850, 510),
    L(200, 595, 1850, 595),
    L(600, 400, 600, 650),
};
constexpr sheet::StaticRecord kOfficeCaptions[] = {
    T(250, 410, "事業所番号", Face::P, 9),
    T(250, 465, "事業所名", Face::P, 9),
    T(250, 520, "事業所住所（郵便番号）", Face::G, 9),
    T(250, 555, "電話番号", Face::G, 9),
    T(250, 605, "事業所管理者名", Face::G, 9),
};

constexpr sheet::StaticRecord kCorpBox[] = {
    W(200, 670, 1850, 890),
    L(200, 725, 1850, 725),
    L(200, 805, 1850, 805),
    L(600, 670, 600, 890),
};
constexpr sheet::StaticRecord kCorpCaptions[] = {
    T(250, 680, "法人名", Face::G, 9),
    T(250, 735, "法人住所", Face::G, 9),
    T(250, 770, "電話番号", Face::G, 9),
    T(250, 815, "代表者の職種・氏名", Face::G, 9),
    T(250, 850, "法人代表者印", Face::G, 9),
    T(1750, 835, "印", Face::G, 8),
};

// The 前期 row over the 後期 row, then the all-plans row.
constexpr sheet::StaticRecord kPeriodBox[] = {
    W(200, 960, 1850, 1110),
    L(200, 1060, 1850, 1060),
    L(1000, 1010, 1700, 1010),
    L(1000, 960, 1000, 1060),
};
constexpr sheet::StaticRecord kPeriodCaptions[] = {
    T(210, 1000, "判定期間", Face::P, 9),
    T(1760, 1000, "計", Face::P, 9),
    T(1020, 975, "前期", Face::G, 9),
};

// A block from its top edge: eight rows of 50 and the reason row; the sums
// and the ratio in bold cells, the sums' letters outside the box.
constexpr sheet::StaticRecord kBlockFrame[] = {
    W(200, 0, 1850, 510),
    L(300, 0, 300, 510),
    L(300, 50, 1850, 50),
    L(300, 100, 1850, 100),
    L(300, 150, 1850, 150),
    L(300, 200, 1850, 200),
    L(300, 250, 1850, 250),
    L(300, 300, 1850, 300),
    L(300, 350, 1850, 350),
    L(300, 400, 1850, 400),
    L(640, 100, 640, 350),
    L(1700, 0, 1900, 0, 4),
    L(1700, 50, 1900, 50, 4),
    L(1700, 100, 1900, 100, 4),
    L(1700, 0, 1700, 100, 4),
    L(1850, 0, 1850, 100, 4),
    L(1900, 0, 1900, 100, 4),
    L(1700, 350, 1850, 350, 4),
    L(1700, 400, 1850, 400, 4),
    L(1700, 350, 1700, 400, 4),
    L(1850, 350, 1850, 400, 4),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(310, 60, "③紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9),
    T(310, 110, "紹介率最高法人の名称", Face::P, 9),
    T(470, 160, "住所", Face::P, 9),
    T(470, 210, "代表者名", Face::P, 9),
    T(470, 260, "事業所名１", Face::P, 9),
    T(470, 310, "事業所名２", Face::P, 9),
};

struct BlockTexts {
  int top;
  const char* plans;
  const char* upperLetter;
  const char* lowerLetter;
  const char* ratio;
  const char* name;  // down the first column
  int nameStep;
};
constexpr BlockTexts kBlocks[3] = {
    {1110, "②訪問介護を位置付けた居宅サービス計画数", "Ａ", "Ｂ", "④割合 （Ｂ÷Ａ×１００）", "訪問介護", 100},
    {1620, "②通所介護を位置付けた居宅サービス計画数", "Ｃ", "Ｄ", "④割合 （Ｄ÷Ｃ×１００）", "通所介護", 100},
    {2130, "②福祉用具貸与を位置付けた居宅サービス計画数", "Ｅ", "Ｆ", "④割合 （Ｆ÷Ｅ×１００）", "福祉用具貸与", 60},
};

// Fitting steps: the own office's and corporation's texts, and the texts
// of a block's top corporation.
const sheet::FitSteps kOwnNameFit = {{77, 9, 0, 0, Face::G}, {85, 8, 1, 0, Face::P}, {0, 8, 1, 84, Face::P}};
const sheet::FitSteps kCorpNameFit = {{77, 9, 0, 0}, {85, 8, 1, 0}, {0, 8, 1, 84}};
const sheet::FitSteps kAddressFit = {{77, 9, 0, 0}, {0, 8, 1, 0}};
const sheet::FitSteps kTopFit = {{69, 10, 0, 0}, {81, 8, 1, 0}, {0, 8, 1, 80}};
// An address of 85 bytes or more: full-width, 84 bytes on its line and the
// next 64 on the telephone line, left of the number.
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{85, 84, 64, 521, 560, 8};
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{85, 84, 64, 736, 770, 8};

// The variable items. Block fields hold their y from the block's top edge
// and print tagged with the block's number ("ratio.2").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1550, .y = 270, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "officeNo", .x = 630, .y = 410, .face = Face::G, .size = 10, .format = "a full-width character a box, 100 apart"},
    {.name = "officeName", .x = 620, .y = 470, .fit = &kOwnNameFit},
    {.name = "officeAddress", .x = 620, .y = 520, .fit = &kAddressFit,
     .format = "from 85 bytes full-width on two lines at 521, 560: 84 and 64 bytes"},
    {.name = "officeTel", .x = 1550, .y = 560, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 620, .y = 605, .face = Face::G, .size = 9},
    {.name = "corpName", .x = 620, .y = 680, .fit = &kCorpNameFit},
    {.name = "corpAddress", .x = 620, .y = 735, .fit = &kAddressFit,
     .format = "from 85 bytes full-width on two lines at 736, 770: 84 and 64 bytes"},
    {.name = "corpTel", .x = 1550, .y = 770, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "representative", .x = 620, .y = 835, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "fiscalYear", .x = 400, .y = 1000, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 620, .y = 1000, .face = Face::P, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = kMonthX, .y = 1070, .face = Face::G, .size = 10, .format = "six months 100 apart, sum at 1770"},
    {.name = "plans", .x = kMonthX, .y = 10, .face = Face::G, .size = 10, .format = "six months 100 apart, sum at 1770"},
    {.name = "top", .x = kMonthX, .y = 60, .face = Face::G, .size = 10, .format = "six months 100 apart, sum at 1770"},
    {.name = "ratio", .x = 1750, .y = 360, .face = Face::P, .size = 10, .format = "share, 2 decimals, half up, width 6"},
    {.name = "topName", .x = 650, .y = 110, .fit = &kTopFit},
    {.name = "topAddress", .x = 650, .y = 160, .fit = &kTopFit},
    {.name = "topRep", .x = 650, .y = 210, .face = Face::P, .size = 10},
    {.name = "office1", .x = 650, .y = 260, .fit = &kTopFit, .format = "name only"},
    {.name = "office2", .x = 650, .y = 310, .fit = &kTopFit, .format = "name only, the same corporation's"},
};

const NoticeBlocks kNoticeBlocks{
    .tops = {kBlocks[0].top, kBlocks[1].top, kBlocks[2].top},
    .fields = kFields,
    .monthStep = kMonthStep,
    .totalX = kTotalX,
    .officePlaces = 2,
};

void DrawLayout40_1(sheet::SheetPage& page) {
  page.Draw(kHead);

  page.Draw(kOfficeBox);
  page.VerticalRun(700, 100, 10, 400, 455);
  page.Draw(kOfficeCaptions);

  page.Draw(kCorpBox);
  page.Draw(kCorpCaptions);

  page.Draw(kPeriodBox);
  page.VerticalRun(1100, 100, 7, 960, 1110);
  page.Draw(kPeriodCaptions);
  page.MonthCaptions(1120, 100, 975, true);
  page.Text(1020, 1025, "後期", Face::G, 9);
  page.MonthCaptions(1120, 100, 1025, false);
  page.Text(210, 1070, "①居宅サービス計画の総数", Face::P, 9);

  for (const BlockTexts& b : kBlocks) {
    page.Draw(kBlockFrame, 0, b.top);
    page.VerticalRun(1100, 100, 6, b.top, b.top + 100);
    page.Text(310, b.top + 10, b.plans, Face::P, 9);
    page.Draw(kBlockCaptions, 0, b.top);
    page.Text(1860, b.top + 10, b.upperLetter, Face::P, 9);
    page.Text(1860, b.top + 60, b.lowerLetter, Face::P, 9);
    page.Text(310, b.top + 360, b.ratio, Face::P, 9);
    page.Text(1580, b.top + 360, "単位：％", Face::P, 9);
    page.Text(310, b.top + 410, "⑤９０％を超えている場合の理由", Face::P, 9);
    page.VerticalText(230, b.top + 80, b.nameStep, b.name, Face::P, 10);
  }
}

}  // namespace

void PrintCheckSheet40(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout40_1(page);
  auto at = [](const char* name) -> const sheet::Field& { return sheet::FindField(kFields, name); };

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.PutOfficeNumber(kFields, "officeNo", d.OwnOfficeNo, 100);
  page.Put(kFields, "officeName", d.OwnOfficeName);
  page.PutLines(kFields, "officeAddress", d.OwnOfficeAddress, kOfficeAddressLines);
  page.Put(kFields, "officeTel", sheet::TelephoneText(d.OwnOfficeTel));
  page.Put(kFields, "manager", d.OwnManagerName);
  page.Put(kFields, "corpName", d.OwnCorpName);
  page.PutLines(kFields, "corpAddress", d.OwnCorpAddress, kCorpAddressLines);
  page.Put(kFields, "corpTel", sheet::TelephoneText(d.OwnCorpTel));
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));

  page.Put(kFields, "fiscalYear", d.FiscalYearText);
  page.PutPeriodMarks(kFields, "halfYear", d.JudgePeriodKind,
                      {.x1 = 1010, .x2 = 1690, .firstHalfY = 985, .secondHalfY = 1035});
  {
    const sheet::Field& all = at("allPlans");
    sheet::SheetPage::FieldScope scope(page, all.name);
    page.MonthRowTexts(sheet::AllPlansRow(d), all.x, kMonthStep, kTotalX, all.y, all.size);
  }
  PutBlockCounts(page, d, kNoticeBlocks);
  PutBlockCorporations(page, d, kNoticeBlocks);
}

}  // namespace morivo::layouts
