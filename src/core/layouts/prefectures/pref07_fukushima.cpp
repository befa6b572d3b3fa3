// The form of Fukushima: the judgement form 07-1, one page with the own
// office, the judgement period as a range of months with the captions of the
// judged half only, three service blocks 560 apart (the declaration box is
// drawn between the second and the third), each with its month rows, ratio
// with "％", top corporation and up to three of its offices, and two notes.
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// The blocks of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockTop = 470;
constexpr int kBlockStep = 560;
constexpr int kMonthX = 1180;
constexpr int kMonthStep = 100;
constexpr int kTotalX = 1820;
constexpr std::size_t kOfficePlaces = 3;

constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  07-1 福島県  ", Face::P, 8),
    T(750, 100, "特定事業所集中減算判定様式", Face::P, 13),
};

// Rows: name 200-254, address 254-308, number 308-362, period 362-416,
// all plans 416-470.
constexpr sheet::StaticRecord kHeaderFrame[] = {
    F(200, 200, 1900, 472),
    F(200, 254, 1900, 308),
    F(200, 362, 1900, 416),
    L(490, 200, 490, 362),
    L(490, 362, 490, 416),
};
constexpr sheet::StaticRecord kHeaderCaptions[] = {
    T(240, 210, "事業所の名称", Face::P, 9),
    T(240, 264, "事業所の所在地", Face::G, 9),
    T(240, 318, "事 業 所 番 号", Face::P, 9),
    T(280, 372, "判定期間", Face::G, 9),
    T(240, 426, "① 居宅サービス計画の総数", Face::P, 9),
    T(1810, 372, "計", Face::P, 9),
};

// A block at y0 = 0; Draw moves it to its place.
constexpr sheet::StaticRecord kBlockFrameUpper[] = {
    F(200, 0, 1900, 562),
    L(300, 0, 300, 560),
    F(300, 50, 1900, 100),
    F(300, 350, 1900, 400),
    F(470, 150, 1900, 200),
    L(470, 250, 1900, 250),
    L(470, 100, 470, 350),
    L(790, 100, 790, 400),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(320, 65, "③ 紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9),
    T(1770, 15, "A", Face::G, 9),
    T(1770, 65, "B", Face::G, 9),
    T(320, 180, "紹 介 率", Face::G, 9),
    T(320, 230, "最高法人", Face::P, 9),
    T(500, 115, "法人の名称", Face::P, 9),
    T(500, 165, "法人に住所", Face::P, 9),  // as the printed form has it
    T(500, 215, "代表者名", Face::P, 9),
    T(500, 265, "事業所名", Face::P, 9),
    T(495, 310, "（複数あれば全て記載すること）", Face::P, 6),
    T(320, 360, "④ 割合 （B÷A×１００）  ％", Face::P, 9),
    T(320, 410, "⑤ ９０％を超えた場合の正当な理由（具体的に記載すること）", Face::P, 9),
};

struct BlockTexts {
  const char* plans;
  const char* name;  // down the first column
  int nameStep;
};
constexpr BlockTexts kBlocks[3] = {
    {"② 訪問介護を位置付けた居宅サービス計画数", "訪問介護", 90},
    {"② 通所介護を位置付けた居宅サービス計画数", "通所介護", 90},
    {"② 福祉用具貸与を位置付けた居宅サービス計画数", "福祉用具貸与", 54},
};

constexpr sheet::StaticRecord kDeclaration[] = {
    F(200, 2150, 1900, 2600),
    T(300, 2170, "判定結果について上記のとおり相違ありません。", Face::P, 10),
    T(300, 2330, "福島県知事 殿", Face::P, 10),
    T(700, 2420, "開設者所在地", Face::G, 10),
    T(700, 2470, "開設者名称", Face::G, 10),
    T(700, 2530, "代 表 者 名", Face::G, 10),
    T(1700, 2530, "印", Face::G, 9),
};

constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2620, "備考", Face::P, 8),
    T(290, 2620, "１ 記載にあたっては「特定事業所集中減算の取り扱いについて」（別紙１）を参照してください。", Face::P, 8),
    T(290, 2660, "２ ⑤の理由について、書ききれない場合は別紙等により記載してください。", Face::P, 8),
};

// Fitting steps; no text of this page is cut.
const sheet::FitSteps kOperatorFit = {{53, 10, 0, 0}, {63, 8, 1, 0}, {0, 7, 2, 0}};
const sheet::FitSteps kOperatorNameFit = {{53, 10, 0, 0}, {63, 8, 1, 0}, {0, 7, 1, 0}};
const sheet::FitSteps kOfficeNameFit = {{73, 10, 0, 0, Face::G}, {77, 10, 0, 0, Face::P}, {85, 9, 1, 0, Face::P},
                                        {93, 8, 2, 0, Face::P}, {0, 7, 3, 0, Face::P}};
const sheet::FitSteps kOfficeAddressFit = {{77, 10, 0, 0}, {85, 9, 1, 0}, {93, 8, 2, 0}, {0, 6, 3, 0}};
const sheet::FitSteps kTopFit = {{61, 10, 0, 0}, {73, 8, 0, 0}, {0, 6, 0, 0}};

// The operator's address moves 10 to the left once it is shrunk.
constexpr int kOperatorAddressX = 950;

// The variable items. Block fields are given for y0 = 0 and print at their
// block's y0, tagged with the block's number ("ratio.2").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 300, .y = 2260, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 940, .y = 2420, .fit = &kOperatorFit, .format = "at x 950 while it is 10 pt"},
    {.name = "corpName", .x = 940, .y = 2470, .fit = &kOperatorNameFit},
    {.name = "representative", .x = 940, .y = 2530, .face = Face::P, .size = 10, .format = "title name"},
    {.name = "officeName", .x = 520, .y = 210, .face = Face::G, .fit = &kOfficeNameFit},
    {.name = "officeAddress", .x = 520, .y = 264, .fit = &kOfficeAddressFit},
    {.name = "officeNo", .x = 520, .y = 318, .face = Face::G, .size = 10, .format = "the number made full-width"},
    {.name = "period", .x = 520, .y = 375, .face = Face::G, .size = 9, .format = "ggee年mm月～ggee年mm月"},
    {.name = "months", .x = 1175, .y = 375, .face = Face::G, .size = 9, .format = "the judged half's months, 100 apart"},
    {.name = "allPlans", .x = kMonthX, .y = 430, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "plans", .x = kMonthX, .y = 10, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "top", .x = kMonthX, .y = 60, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "ratio", .x = 1700, .y = 360, .face = Face::P, .size = 10, .format = "share, 2 decimals, half up, width 6, ％"},
    {.name = "topName", .x = 820, .y = 110, .fit = &kTopFit},
    {.name = "topAddress", .x = 820, .y = 160, .fit = &kTopFit},
    {.name = "topRep", .x = 820, .y = 210, .face = Face::P, .size = 10},
    {.name = "office1", .x = 820, .y = 260, .face = Face::P, .size = 7, .format = "name only, whole"},
    {.name = "office2", .x = 820, .y = 290, .face = Face::P, .size = 7, .format = "name only, whole"},
    {.name = "office3", .x = 820, .y = 320, .face = Face::P, .size = 7, .format = "name only, whole"},
};
constexpr const char* kOfficeFields[kOfficePlaces] = {"office1", "office2", "office3"};

constexpr sheet::RatioFormat kRatioFormat{Rounding::HalfUp, 2, 6, "％"};

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }
int BlockY(std::size_t s) { return kBlockTop + kBlockStep * static_cast<int>(s); }

void DrawBlock(sheet::SheetPage& page, std::size_t s) {
  const int y0 = BlockY(s);
  const BlockTexts& b = kBlocks[s];
  page.Draw(kBlockFrameUpper, 0, y0);
  page.VerticalRun(1160, kMonthStep, 7, y0, y0 + 100);
  page.Text(320, y0 + 15, b.plans, Face::P, 9);
  page.Draw(kBlockCaptions, 0, y0);
  page.VerticalText(230, y0 + 130, b.nameStep, b.name, Face::P, 10);
}

void DrawLayout07_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kHeaderFrame);
  page.VerticalRun(1160, kMonthStep, 7, 362, 470);
  page.Draw(kHeaderCaptions);
  DrawBlock(page, 0);
  DrawBlock(page, 1);
  page.Draw(kDeclaration);
  DrawBlock(page, 2);
  page.Draw(kNotes);
}

}  // namespace

void PrintCheckSheet07(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout07_1(page);
  auto at = [](const char* name) -> const sheet::Field& { return sheet::FindField(kFields, name); };

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  {
    const sheet::Field& f = at("corpAddress");
    const bool first = &sheet::ChooseFit(d.OwnCorpAddress, *f.fit) == &f.fit->front();
    page.Put(kFields, f.name, d.OwnCorpAddress, first ? kOperatorAddressX - f.x : 0);
  }
  page.Put(kFields, "corpName", d.OwnCorpName);
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  page.Put(kFields, "officeName", d.OwnOfficeName);
  page.Put(kFields, "officeAddress", d.OwnOfficeAddress);
  page.Put(kFields, "officeNo", ToZenkaku(d.OwnOfficeNo));
  page.Put(kFields, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee年mm月"));
  {
    // Only the judged half has captions; the layout leaves the row empty.
    const sheet::Field& m = at("months");
    sheet::SheetPage::FieldScope scope(page, m.name);
    const bool firstHalf = sheet::IsFirstHalf(d.JudgePeriodKind);
    for (int k = 1; k <= 6; ++k)
      page.Text(m.x + kMonthStep * (k - 1), m.y, sheet::MonthCaption(k, firstHalf), m.face, m.size);
  }

  auto monthRow = [&](const char* name, const std::string& tag, const sheet::MonthRow& row, int dy) {
    const sheet::Field& m = at(name);
    sheet::SheetPage::FieldScope scope(page, tag);
    page.MonthRowTexts(row, m.x, kMonthStep, kTotalX, m.y + dy, m.size);
  };
  monthRow("allPlans", "allPlans", sheet::AllPlansRow(d), 0);
  for (std::size_t s = 0; s < 3; ++s) {
    const int y0 = BlockY(s);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    monthRow("plans", Tag("plans", s), c.plans, y0);
    monthRow("top", Tag("top", s), c.top, y0);
    page.Put(kFields, "ratio", sheet::RatioText(c.top.total, c.plans.total, kRatioFormat), 0, y0, Tag("ratio", s));
  }

  // The top corporation of each service and its first three offices, chosen
  // by the corporation's number: a tied corporation's office leaves its line
  // to the top one's next, and the attachment sheet goes on from the fourth.
  for (std::size_t s = 0; s < 3; ++s) {
    const int y0 = BlockY(s);
    const grid::GridTable& th = d.TH[s];
    page.Put(kFields, "topName", th.Cells(sheet::kThName, 1), 0, y0, Tag("topName", s));
    page.Put(kFields, "topAddress", th.Cells(sheet::kThAddress, 1), 0, y0, Tag("topAddress", s));
    page.Put(kFields, "topRep", th.Cells(sheet::kThRep, 1), 0, y0, Tag("topRep", s));
    const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    for (std::size_t place = 0; place < kOfficePlaces; ++place) {
      const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
      if (p.print) page.Put(kFields, kOfficeFields[place], p.office.name, 0, y0, Tag(kOfficeFields[place], s));
    }
  }
}

}  // namespace morivo::layouts
