// The forms of Okinawa: the report to the governor on two portrait pages,
// 47-1 (the notifier, the own office, the plans of all services and the
// 訪問介護 block) and 47-2 (the 通所介護 and 福祉用具貸与 blocks and the box
// for the office's reasons, left to the hand). A block holds the plans with
// the service and with its top corporation month by month, the share, the
// top corporation and up to six of its offices in two columns. (Its
// attachment and tie sheets are rows of the attachment family; the
// attachment goes on from the seventh office.)
#include <array>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/codec.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// Every box of the form is a white box, drawn before what lies in it.

// ---------------------------------------------------------------- shared pieces

// The office-number field at yb: its box and the rules of its two parts.
constexpr sheet::StaticRecord kNumberField[] = {
    W(1260, 0, 1970, 50),
    L(1500, 0, 1500, 50),
    L(1570, 0, 1570, 50, 1),
};
constexpr sheet::StaticRecord kNumberCaption[] = {T(1280, 10, "事業所番号", Face::P, 8)};

// The captions of a period header at y0 (its two rules belong to the frames).
void DrawPeriodHeader(sheet::SheetPage& page, int y0) {
  page.Text(220, y0 + 40, "判定期間", Face::P, 9);
  page.Text(1070, y0 + 10, "前期", Face::P, 9);
  page.Text(1070, y0 + 60, "後期", Face::P, 9);
  page.MonthCaptions(1190, 120, y0 + 10, true);
  page.MonthCaptions(1190, 120, y0 + 60, false);
  page.Text(1910, y0 + 30, "計", Face::P, 9);
}

// A service block's frame at y0; the 訪問介護 block draws its total cells as
// one box with a rule between them, the others as four heavy rules.
constexpr sheet::StaticRecord kBlockBoxes[] = {
    W(200, 0, 1970, 710),
    W(270, 100, 1970, 150),
    W(270, 250, 1970, 300, 1),
    W(270, 350, 1970, 450),
    W(270, 550, 1970, 650),
};
constexpr sheet::StaticRecord kFirstBlockTotalBox[] = {W(1880, 100, 1970, 200, 4)};
constexpr sheet::StaticRecord kRatioCell[] = {W(530, 650, 920, 710, 4)};
constexpr sheet::StaticRecord kFirstBlockTotalRule[] = {L(1880, 148, 1970, 148)};
constexpr sheet::StaticRecord kBlockHeadRules[] = {
    L(200, 100, 1970, 100),
    L(1040, 50, 1880, 50),
};
constexpr sheet::StaticRecord kTotalCellRules[] = {
    L(1880, 100, 1880, 200, 4),
    L(1970, 100, 1970, 200, 4),
    L(1880, 100, 1970, 100, 4),
    L(1880, 200, 1970, 200, 4),
};
constexpr sheet::StaticRecord kBlockRules[] = {
    L(370, 0, 370, 100),
    L(270, 200, 1970, 200),
    L(270, 100, 270, 710),
    L(650, 200, 650, 350),
    L(330, 350, 330, 650),
    L(530, 350, 530, 650),
    L(1110, 350, 1110, 650),
    L(1170, 350, 1170, 650),
    L(1370, 350, 1370, 650),
    L(600, 400, 600, 450, 1),
    L(600, 500, 600, 550, 1),
    L(600, 600, 600, 650, 1),
    L(1440, 400, 1440, 450, 1),
    L(1440, 500, 1440, 550, 1),
    L(1440, 600, 1440, 650, 1),
    L(1170, 400, 1970, 400, 1),
    L(330, 400, 1110, 400, 1),
    L(1170, 500, 1970, 500, 1),
    L(330, 500, 1110, 500, 1),
    L(1170, 600, 1970, 600, 1),
    L(330, 600, 1110, 600, 1),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(290, 210, "紹介率最高法人の名称", Face::P, 8),
    T(290, 260, "住所", Face::P, 8),
    T(290, 310, "代表者名", Face::P, 8),
    T(290, 380, "(1)", Face::P, 8),
    T(290, 480, "(3)", Face::P, 8),
    T(290, 580, "(5)", Face::P, 8),
    T(1130, 380, "(2)", Face::P, 8),
    T(1130, 480, "(4)", Face::P, 8),
    T(1130, 580, "(6)", Face::P, 8),
    T(340, 360, "事業所名", Face::P, 8),
    T(1180, 360, "事業所名", Face::P, 8),
    T(340, 460, "事業所名", Face::P, 8),
    T(1180, 460, "事業所名", Face::P, 8),
    T(340, 560, "事業所名", Face::P, 8),
    T(1180, 560, "事業所名", Face::P, 8),
    T(340, 410, "事業所番号", Face::P, 8),
    T(1180, 410, "事業所番号", Face::P, 8),
    T(340, 510, "事業所番号", Face::P, 8),
    T(1180, 510, "事業所番号", Face::P, 8),
    T(340, 610, "事業所番号", Face::P, 8),
    T(1180, 610, "事業所番号", Face::P, 8),
};

struct BlockTexts {
  int y0;
  const char* title;
  const char* name;  // down the label column, from nameDy
  int nameDy;
  const char* plans;
  const char* top;
  const char* ratio;
  const char* formula;
  int ratioSize;
};
// Blocks 2 (訪問介護, on 47-1), 3 and 4 (通所介護, 福祉用具貸与, on 47-2).
constexpr BlockTexts kBlocks[3] = {
    {2030, "２． 「訪問介護」を位置づけた居宅サービス計画数", "訪問介護", 320,
     "「訪問介護」を位置付けた居宅サービス計画数‥①", "紹介率最高法人を位置付けた居宅サービス計画数‥②", "紹介率（Ａ）",
     "％  ‥‥（②÷①）×１００", 11},
    {300, "３． 「通所介護」を位置づけた居宅サービス計画数", "通所介護", 320,
     "「通所介護」を位置付けた居宅サービス計画数‥③", "紹介率最高法人を位置付けた居宅サービス計画数‥④", "紹介率（Ｂ）",
     "％  ‥‥（④÷③）×１００", 10},
    {1150, "４． 「福祉用具貸与」を位置づけた居宅サービス計画数", "福祉用具貸与", 270,
     "「福祉用具貸与」を位置付けた居宅サービス計画数‥⑤", "紹介率最高法人を位置付けた居宅サービス計画数‥⑥",
     "紹介率（Ｃ）", "％  ‥‥（⑥÷⑤）×１００", 10},
};

void DrawBlockFrame(sheet::SheetPage& page, std::size_t s) {
  const int y0 = kBlocks[s].y0;
  page.Draw(kBlockBoxes, 0, y0);
  if (s == 0) page.Draw(kFirstBlockTotalBox, 0, y0);
  page.Draw(kRatioCell, 0, y0);
  if (s == 0) page.Draw(kFirstBlockTotalRule, 0, y0);
  page.Draw(kBlockHeadRules, 0, y0);
  page.VerticalRun(1040, 120, 8, y0, y0 + 200);
  if (s != 0) page.Draw(kTotalCellRules, 0, y0);
  page.Draw(kBlockRules, 0, y0);
}

void DrawBlockCaptions(sheet::SheetPage& page, std::size_t s) {
  const BlockTexts& b = kBlocks[s];
  DrawPeriodHeader(page, b.y0);
  page.Text(200, b.y0 - 40, b.title, Face::P, 9);
  page.VerticalText(220, b.y0 + b.nameDy, 50, b.name, Face::P, 8);
  page.Text(290, b.y0 + 110, b.plans, Face::P, 8);
  page.Text(290, b.y0 + 160, b.top, Face::P, 8);
  page.Draw(kBlockCaptions, 0, b.y0);
  page.Text(320, b.y0 + 660, b.ratio, Face::P, 10);
  page.Text(930, b.y0 + 660, b.formula, Face::P, 10);
  page.Text(240, b.y0 + 720, "※ 紹介率最高法人：最も紹介件数の多い法人", Face::P, 8);
}

// ---------------------------------------------------------------- 47-1

constexpr sheet::StaticRecord kOwnOfficeFrame[] = {
    W(200, 1150, 1970, 1530),
    W(270, 1200, 1970, 1250),
    W(270, 1400, 1970, 1450),
    L(270, 1150, 270, 1530),
    L(530, 1150, 530, 1450),
    L(910, 1400, 910, 1450),
    L(1110, 1400, 1110, 1450),
    L(1500, 1400, 1500, 1450),
    L(1650, 1400, 1650, 1450),
    L(650, 1450, 650, 1530),
    // Section 1, the plans of all services.
    W(200, 1680, 1970, 1830),
    L(200, 1780, 1970, 1780),
    L(1040, 1730, 1880, 1730),
    L(1040, 1680, 1040, 1780),
};
constexpr sheet::StaticRecord kAllPlansFrameEnd[] = {
    L(370, 1680, 370, 1780),
    W(1880, 1780, 1970, 1830, 4),
};
constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2880, "Morivo Care  47-1 沖縄 ", Face::P, 8),
    T(500, 250, "居宅介護支援事業所における特定事業所集中減算に係る報告書", Face::G, 12),
    T(230, 460, "沖縄県知事 殿", Face::G, 12),
    T(230, 920, "特定事業所集中減算に係る算定の結果について、以下のとおり報告します。", Face::G, 10),
    T(1280, 1100, "事業所番号", Face::P, 8),
    T(220, 1290, "事", Face::P, 8),
    T(220, 1340, "業", Face::P, 8),
    T(220, 1390, "所", Face::P, 8),
    T(330, 1160, "フリガナ", Face::P, 8),
    T(330, 1210, "名称", Face::P, 8),
    T(330, 1300, "所在地", Face::P, 8),
    T(330, 1410, "管理者名", Face::P, 8),
    T(330, 1470, "通常の事業の実施地域", Face::P, 8),
    T(560, 1260, "（郵便番号         －               ）", Face::P, 8),
    T(960, 1410, "電話番号", Face::P, 8),
    T(1550, 1410, "ＦＡＸ", Face::P, 8),
    T(200, 1640, "１． 居宅サービス計画の総数", Face::P, 9),
};

// ---------------------------------------------------------------- 47-2

// Section 5, the reasons, written by hand; the printed form's own wording,
// slips included.
constexpr sheet::StaticRecord kReasons[] = {
    T(200, 1970, "５． 紹介率（Ａ）（Ｂ）（Ｃ）のうちどちらか１つでも９０％を超えた場合であって、「正当な理由」がある場合においては、",
      Face::P, 9),
    T(200, 2010, "       その理由を記載してください。", Face::P, 9),
    W(270, 2050, 1970, 2575),
    W(270, 2225, 1970, 2400),
    L(470, 2050, 470, 2575),
    T(300, 2130, "訪問介護", Face::G, 9),
    T(300, 2305, "通所介護", Face::G, 9),
    T(300, 2450, "福祉用具", Face::G, 9),
    T(300, 2500, "  貸与", Face::G, 9),
    T(270, 2600, "「正当な理由」については、根拠を示し、具体的に記入してください。", Face::P, 8),
    T(270, 2640,
      "例）特別地域居宅介護支援加算を受けている事業所である場合でも、即、そのことが正当な理由にあたるのでははく、当該地域",
      Face::P, 8),
    T(270, 2680, "      にある居宅サービス事業所の数についても考慮した上で総合的に判断することとなります。", Face::P, 8),
    T(270, 2720, "※ また、単なる利用者の希望による理由では、正当な理由にはあたりません。", Face::P, 8),
};

// ---------------------------------------------------------------- fields

const sheet::FitSteps kCorpFit = {{41, 10, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{85, 9, 0, 0, Face::G}, {0, 8, 0, 0, Face::P}};
const sheet::FitSteps kOfficeAddressFit = {{85, 9, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kTopFit = {{73, 10, 0, 0}, {0, 8, 1, 0}};
// An office's name in its place; from 37 bytes see TopOfficeName.
const sheet::FitSteps kPlaceNameFit = {{33, 10, 0, 0}, {37, 8, 1, 0}, {0, 7, 2, 0}};

// The fields of 47-1 and of the 訪問介護 block; the blocks of 47-2 are the
// same fields at their own y0, tagged with the service (".1" .. ".3"), as
// the period data of section 1 and of each block is (".0" for section 1).
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1500, .y = 350, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1250, .y = 600, .face = Face::P, .fit = &kCorpFit,
     .format = "from 51 bytes two lines of P 8: 50 full-width bytes at 600, the rest at 640"},
    {.name = "corpName", .x = 1250, .y = 700, .face = Face::P, .fit = &kCorpFit,
     .format = "from 51 bytes two lines of P 8: 50 full-width bytes at 700, the rest at 740"},
    {.name = "representative", .x = 1250, .y = 750, .face = Face::G, .size = 10,
     .format = "title name; at 790 when the corporation name takes two lines"},
    {.name = "officeNo", .x = 1500, .y = 1100, .face = Face::G, .size = 10,
     .format = "characters 1-2 made full-width, 3-10 at 1590"},
    {.name = "officeName", .x = 550, .y = 1210, .face = Face::G, .fit = &kOfficeNameFit, .format = "never cut"},
    {.name = "officeAddress", .x = 550, .y = 1310, .face = Face::P, .fit = &kOfficeAddressFit,
     .format = "from 91 bytes two lines of P 8: 90 full-width bytes at 1310, the rest at 1345"},
    {.name = "manager", .x = 550, .y = 1410, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 1150, .y = 1410, .face = Face::P, .size = 9, .format = "as stored"},
    {.name = "allPlans", .x = 1180, .y = 1790, .face = Face::G, .size = 10, .format = "six months 120 apart, total at 1900"},

    {.name = "fiscalYear", .x = 380, .y = 40, .face = Face::G, .size = 10, .format = "era fiscal year, y0 + 40"},
    {.name = "halfYear", .x = 600, .y = 40, .face = Face::P, .size = 10,
     .format = "y0 + 40; two rules from 1050 to 1860 through the other half's months"},
    {.name = "plans", .x = 1180, .y = 110, .face = Face::G, .size = 10, .format = "y0 + 110, six months 120 apart, total at 1900"},
    {.name = "top", .x = 1180, .y = 160, .face = Face::G, .size = 10, .format = "y0 + 160, six months 120 apart, total at 1900"},
    {.name = "ratio", .x = 750, .y = 660, .face = Face::P, .size = 11,
     .format = "y0 + 660; share, 2 decimals, half up, width 6; 10 pt in blocks 3 and 4"},
    {.name = "topName", .x = 670, .y = 210, .face = Face::P, .fit = &kTopFit, .format = "y0 + 210, never cut"},
    {.name = "topAddress", .x = 670, .y = 260, .face = Face::P, .fit = &kTopFit, .format = "y0 + 260, never cut"},
    {.name = "topRep", .x = 670, .y = 310, .face = Face::P, .size = 10, .format = "y0 + 310"},
    {.name = "officeName1", .x = 550, .y = 360, .face = Face::P, .fit = &kPlaceNameFit,
     .format = "y0 + 360; odd places at 550, even at 1390, 100 lower a pair; tagged officeName<k>.<service>"},
    {.name = "officeNo1", .x = 550, .y = 410, .face = Face::P, .size = 10,
     .format = "as stored, characters 1-2 and 3-10 at x + 60; tagged officeNo<k>.<service>"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

std::string Tag(const std::string& name, std::size_t s) { return name + "." + std::to_string(s + 1); }

// `count` characters of a text from character `first` (0-based), never
// splitting one.
std::string Chars(std::string_view text, std::size_t first, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < first && pos < text.size(); ++i) pos += CharLengthAt(text, pos);
  std::size_t end = pos;
  for (std::size_t i = 0; i < count && end < text.size(); ++i) end += CharLengthAt(text, end);
  return std::string(text.substr(pos, end - pos));
}

// A text of more than `over` bytes takes two lines of P 8: the first `over`
// bytes of its full-width form at the field's y, the whole rest dy2 lower.
void PutLines(sheet::SheetPage& page, const char* name, std::string_view text, std::size_t over, int dy2) {
  if (text.size() <= over) {
    page.Put(kFieldTable, name, text);
    return;
  }
  const sheet::Field& f = sheet::FindField(kFieldTable, name);
  sheet::SheetPage::FieldScope scope(page, name);
  const std::vector<std::string> lines = sheet::SplitText(text, static_cast<int>(over));
  page.Text(f.x, f.y, lines[0], Face::P, 8);
  page.Text(f.x, f.y + dy2, lines[1], Face::P, 8);
}

// The fiscal year and the half-year marks of a period header at y0.
void FillPeriod(sheet::SheetPage& page, const sheet::SheetData& d, int y0, const std::string& tagSuffix) {
  page.Put(kFieldTable, "fiscalYear", d.FiscalYearText, 0, y0, "fiscalYear" + tagSuffix);
  page.PutPeriodMarks(kFieldTable, "halfYear", d.JudgePeriodKind,
                      {.x1 = 1050, .x2 = 1860, .firstHalfY = 20, .secondHalfY = 70}, y0, "halfYear" + tagSuffix);
}

void PutMonthRow(sheet::SheetPage& page, const char* name, const std::string& tag, const sheet::MonthRow& row, int y0) {
  const sheet::Field& f = sheet::FindField(kFieldTable, name);
  sheet::SheetPage::FieldScope scope(page, tag);
  page.MonthRowTexts(row, f.x, 120, 1900, y0 + f.y, f.size);
}

// The office's name at its place: over 36 bytes in P 7, as stored while its
// full-width form fits 46 bytes, else that form cut at 46.
std::string PlaceName(std::string_view name) {
  if (name.size() > 36 && ToZenkaku(name).size() > 46) return sheet::CutText(name, 46);
  return std::string(name);
}

void FillBlock(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const BlockTexts& b = kBlocks[s];
  const int y0 = b.y0;
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  FillPeriod(page, d, y0, "." + std::to_string(s + 1));
  PutMonthRow(page, "plans", Tag("plans", s), c.plans, y0);
  PutMonthRow(page, "top", Tag("top", s), c.top, y0);
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "ratio");
    sheet::SheetPage::FieldScope scope(page, Tag("ratio", s));
    page.Text(f.x, y0 + f.y, sheet::RatioText(c.top.total, c.plans.total, sheet::kRound2W6), f.face, b.ratioSize);
  }
  const grid::GridTable& th = d.TH[s];
  page.Put(kFieldTable, "topName", th.Cells(sheet::kThName, 1), 0, y0, Tag("topName", s));
  page.Put(kFieldTable, "topAddress", th.Cells(sheet::kThAddress, 1), 0, y0, Tag("topAddress", s));
  page.Put(kFieldTable, "topRep", th.Cells(sheet::kThRep, 1), 0, y0, Tag("topRep", s));

  // The top corporation's own offices by its number, six places in two
  // columns; the attachment sheet goes on from the seventh.
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  const sheet::Field& nameField = sheet::FindField(kFieldTable, "officeName1");
  const sheet::Field& noField = sheet::FindField(kFieldTable, "officeNo1");
  for (std::size_t place = 0; place < 6; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
    if (!p.print) continue;
    const int x = place % 2 == 0 ? 550 : 1390;
    const int dy = y0 + 100 * static_cast<int>(place / 2);
    const std::string k = std::to_string(place + 1);
    {
      sheet::SheetPage::FieldScope scope(page, Tag("officeName" + k, s));
      const sheet::FitStep& step = sheet::ChooseFit(p.office.name, *nameField.fit);
      page.Text(x, nameField.y + dy + step.dy, PlaceName(p.office.name), nameField.face, step.size);
    }
    sheet::SheetPage::FieldScope scope(page, Tag("officeNo" + k, s));
    page.Text(x, noField.y + dy, Chars(p.office.number, 0, 2), noField.face, noField.size);
    page.Text(x + 60, noField.y + dy, Chars(p.office.number, 2, 8), noField.face, noField.size);
  }
}

void FillOfficeNumber(sheet::SheetPage& page, const sheet::SheetData& d, int dy) {
  const sheet::Field& f = sheet::FindField(kFieldTable, "officeNo");
  sheet::SheetPage::FieldScope scope(page, f.name);
  page.Text(f.x, f.y + dy, ToZenkaku(Chars(d.OwnOfficeNo, 0, 2)), f.face, f.size);
  page.Text(1590, f.y + dy, ToZenkaku(Chars(d.OwnOfficeNo, 2, 8)), f.face, f.size);
}

void DrawLayout47_1(sheet::SheetPage& page) {
  page.Draw(kNumberField, 0, 1090);
  page.Draw(kOwnOfficeFrame);
  page.VerticalRun(1160, 120, 7, 1680, 1830);
  page.Draw(kAllPlansFrameEnd);
  DrawBlockFrame(page, 0);
  page.Draw(kHead1);
  DrawPeriodHeader(page, 1680);
  page.Text(220, 1790, "居宅サービス計画の総数", Face::P, 9);
  DrawBlockCaptions(page, 0);
}

void DrawLayout47_2(sheet::SheetPage& page) {
  page.Footer("Morivo Care  47-2 沖縄 ");
  page.Draw(kNumberField, 0, 190);
  page.Draw(kNumberCaption, 0, 190);
  for (std::size_t s = 1; s < 3; ++s) {
    DrawBlockFrame(page, s);
    DrawBlockCaptions(page, s);
  }
  page.Draw(kReasons);
  page.Text(270, 2760, "注） 当該理由について確認することができる資料を必ず添付してください。", Face::P, 8, "BU");
}

void FillFirstPage(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFieldTable, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Text(950, 600, "届出者", Face::G, 8);
  page.Text(1050, 600, "所在地", Face::G, 8);
  PutLines(page, "corpAddress", d.OwnCorpAddress, 50, 40);
  page.Text(1050, 700, "法人の名称", Face::G, 8);
  // A corporation name on two lines moves the representative's row down.
  const int repDy = d.OwnCorpName.size() > 50 ? 40 : 0;
  page.Text(1050, 750 + repDy, "代表者名", Face::G, 8);
  page.Text(1930, 750 + repDy, "印", Face::P, 8);
  PutLines(page, "corpName", d.OwnCorpName, 50, 40);
  page.Put(kFieldTable, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), 0, repDy);
  FillOfficeNumber(page, d, 0);
  page.Put(kFieldTable, "officeName", d.OwnOfficeName);
  PutLines(page, "officeAddress", d.OwnOfficeAddress, 90, 35);
  page.Put(kFieldTable, "manager", d.OwnManagerName);
  page.Put(kFieldTable, "officeTel", d.OwnOfficeTel);
  FillPeriod(page, d, 1680, ".0");
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "allPlans");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.MonthRowTexts(sheet::AllPlansRow(d), f.x, 120, 1900, f.y, f.size);
  }
  FillBlock(page, d, 0);
}

}  // namespace

void PrintCheckSheet47(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  pages.Next();
  DrawLayout47_1(page);
  FillFirstPage(page, d);
  pages.Next();
  DrawLayout47_2(page);
  FillOfficeNumber(page, d, 200 - 1100);
  FillBlock(page, d, 1);
  FillBlock(page, d, 2);
}

}  // namespace morivo::layouts
