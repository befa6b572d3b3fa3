// The forms of Hyogo: the judgement form 28-1 (one portrait page: the
// office, the plans of the period and, per service, the top corporation with
// up to five of its offices, Ａ plans with it, Ｂ plans with the service, the
// share Ａ÷Ｂ raised to a whole percent and the 90 % judgement), then, as a
// job of its own, the tally 28-2 on landscape pages: per service the four
// best corporations with every office's monthly counts, a 法人計 row each
// and the plans with the service (全体数) on the service's last page. Hyogo
// has no attachment sheet: the tally lists every office.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/codec.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

constexpr const char* kServiceNames[3] = {"訪問介護", "通所介護", "福祉用具貸与"};
constexpr char kPeriodPattern[] = "ggee年mm月dd日";

// ---------------------------------------------------------------- 28-1
// Every box is white and drawn before its rules and captions.

constexpr sheet::StaticRecord kHeader28_1[] = {
    T(1600, 2880, "Morivo Care  28-1 兵庫県  ", Face::P, 8),
    T(200, 140, "（別紙１０－３）特定事業所集中減算 判定票 ", Face::P, 13),
    W(200, 200, 1950, 500),
    L(200, 270, 1950, 270),
    L(200, 340, 1950, 340),
    L(200, 390, 1950, 390),
    L(200, 440, 1950, 440),
    L(600, 200, 600, 390),
    L(1400, 270, 1400, 340),
    L(1600, 270, 1600, 340),
    L(1400, 390, 1400, 440),
    L(1000, 440, 1000, 500),
    T(220, 220, "法人名・代表者職・氏名", Face::P, 9),
    T(220, 290, "事業所名", Face::P, 9),
    T(1410, 290, "事業所番号", Face::P, 9),
    T(220, 350, "判定期間", Face::P, 9),
    T(220, 400, "判定期間において給付実績のある居宅サービス計画の総数", Face::P, 9),
    T(400, 455, "特定事業所集中減算の有無", Face::P, 9),
    T(1850, 240, "印", Face::G, 8),
    T(1900, 400, "件", Face::P, 9),
    T(1400, 455, "有  ・  無", Face::G, 9),
};

// A service block at offset 0; the blocks lie 700 apart. The office table
// has five rows 42 high from 614, the count lines 45 high from 866.
constexpr sheet::StaticRecord kBlockRules[] = {
    W(200, 530, 1950, 1210),
    L(280, 530, 280, 1210),
    L(600, 530, 600, 866),
    L(700, 530, 700, 866),
    L(950, 614, 950, 866),
    L(1600, 614, 1600, 866),
    L(1400, 866, 1400, 1001),
    L(950, 1001, 950, 1210),
    L(600, 572, 1950, 572),
    L(600, 614, 1950, 614),
    L(700, 614, 1950, 614),
    L(700, 656, 1950, 656),
    L(700, 698, 1950, 698),
    L(700, 740, 1950, 740),
    L(700, 782, 1950, 782),
    L(700, 824, 1950, 824),
    L(280, 866, 1950, 866),
    L(280, 911, 1950, 911),
    L(280, 956, 1950, 956),
    L(280, 1001, 1950, 1001),
    L(280, 1046, 1950, 1046),
    L(280, 1128, 1950, 1128),
};
constexpr sheet::StaticRecord kBlockTable[] = {
    T(615, 538, "名称", Face::G, 8),
    T(615, 580, "住所", Face::G, 8),
    T(750, 624, "事業所番号", Face::G, 8),
    T(1250, 624, "名称", Face::G, 8),
    T(1700, 624, "代表者名", Face::G, 8),
    T(630, 670, "事", Face::G, 9),
    T(630, 710, "業", Face::G, 9),
    T(630, 750, "所", Face::G, 9),
};
constexpr sheet::StaticRecord kBlockJudgement[] = {
    T(1900, 875, "件", Face::P, 9),
    T(1900, 920, "件", Face::P, 9),
    T(1900, 965, "％", Face::P, 9),
    T(300, 1010, "判定（９０％超過）", Face::G, 8),
    T(1260, 1010, "９０％超過   ・   ９０％以下", Face::G, 8),
    T(300, 1055, "９０％を超えている場合、超えていることについ", Face::P, 8),
    T(300, 1090, "ての正当な理由の有無", Face::G, 8),
    T(1400, 1070, "有  ・  無", Face::G, 9),
    T(300, 1140, "正当な理由の要旨（詳細は別紙（書式任意）で", Face::P, 8),
    T(300, 1175, "報告すること", Face::G, 8),
};

// The texts of a block that name its service.
struct BlockTexts {
  int headingX;
  const char* heading;
  const char* countA;
  const char* countB;
  const char* share;
  int nameY;  // the service's name written downwards at x 230 from here
};
constexpr BlockTexts kBlocks[3] = {
    {330, "訪問介護に係る", "訪問介護に係る紹介率最高法人の居宅サービス計画数  Ａ", "訪問介護を位置付けた計画数  Ｂ",
     "訪問介護における紹介率最高法人の占める割合 Ａ÷Ｂ", 790},
    {330, "通所介護に係る", "通所介護に係る紹介率最高法人の居宅サービス計画数  Ａ", "通所介護を位置付けた計画数  Ｂ",
     "通所介護における紹介率最高法人の占める割合 Ａ÷Ｂ", 1490},
    {300, "福祉用具貸与に係る", "福祉用具貸与に係る紹介率最高法人の居宅サービス計画数  Ａ",
     "福祉用具貸与を位置付けた計画数  Ｂ", "福祉用具貸与における紹介率最高法人の占める割合 Ａ÷Ｂ", 2150},
};
constexpr int kBlockStep = 700;

// The notes under the blocks, 40 apart from 2630; all but the second,
// which goes on from the first, stand after a ※.
constexpr const char* kNotes[] = {
    "特定事業所集中減算に該当する場合は、必ずこの書類（判定票及び集計票）を判定期間終了月の翌月１５日までに",
    "所轄する県民局へ提出すること。（該当しない場合は事業所において２年間保存すること）",
    "サービスごとの特定事業所集中減算集計票を併せて提出すること。",
    "居宅サービス計画数は、給付実績のあるもののみを計上し、計画作成しても実績のないものは除くこと。",
    "各月ごとに作成される居宅サービス計画数を計画数１件の単位として計算すること。",
    "紹介率最高法人の占める割合 Ａ÷Ｂは、小数点以下を切り上げて記載すること。",
};

const sheet::FitSteps kOfficeNameFit = {{49, 9, 0, 0}, {59, 7, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kCorpFit = {{77, 9, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kOfficeRowFit = {{37, 9, 0, 0}, {0, 8, 0, 0}};

constexpr int kOfficeRowStep = 42;
constexpr int kOfficeRows = 5;
// Past this many bytes an office name is cut, on a character boundary.
constexpr std::size_t kOfficeRowBytes = 42;

constexpr sheet::Field kFields28_1[] = {
    {.name = "corpName", .x = 620, .y = 210, .face = Face::P, .size = 8},
    {.name = "representative", .x = 620, .y = 240, .face = Face::P, .size = 8, .format = "title name"},
    {.name = "officeNo", .x = 1620, .y = 290, .face = Face::P, .size = 10, .format = "the number made full-width"},
    {.name = "officeName", .x = 620, .y = 290, .face = Face::P, .fit = &kOfficeNameFit,
     .format = "from 59 bytes two lines of 7 pt, 58 full-width bytes each, at 280 and 310"},
    {.name = "period", .x = 620, .y = 350, .face = Face::G, .size = 9, .format = "ggee年mm月dd日～ggee年mm月dd日"},
    {.name = "allPlans", .x = 1700, .y = 400, .face = Face::G, .size = 10,
     .format = "the total as a count of width 5, made full-width"},
    {.name = "a", .x = 1770, .y = 875, .face = Face::G, .size = 10,
     .format = "Ａ: plans with the top corporation, width 6; each block 700 lower, tagged a.<service>"},
    {.name = "b", .x = 1770, .y = 920, .face = Face::G, .size = 10,
     .format = "Ｂ: plans with the service, width 6; tagged b.<service>"},
    {.name = "share", .x = 1770, .y = 965, .face = Face::G, .size = 10,
     .format = "Ａ÷Ｂ raised to a whole percent, width 6; empty without plans; tagged share.<service>"},
    {.name = "topName", .x = 720, .y = 538, .face = Face::P, .fit = &kCorpFit, .format = "tagged topName.<service>"},
    {.name = "topAddress", .x = 720, .y = 580, .face = Face::P, .fit = &kCorpFit,
     .format = "tagged topAddress.<service>"},
    {.name = "officeNumber", .x = 740, .y = 664, .face = Face::P, .size = 9,
     .format = "office r 42 lower each, tagged officeNumber<r>.<service>"},
    {.name = "officeRow", .x = 970, .y = 664, .face = Face::P, .fit = &kOfficeRowFit,
     .format = "from 43 bytes the first 42 bytes as stored, cut on a character; tagged officeRow<r>.<service>"},
};
constexpr sheet::FieldTable kFieldTable28_1 = kFields28_1;

void DrawLayout28_1(sheet::SheetPage& page) {
  page.Draw(kHeader28_1);
  for (std::size_t s = 0; s < 3; ++s) {
    const int d = kBlockStep * static_cast<int>(s);
    const BlockTexts& b = kBlocks[s];
    page.Draw(kBlockRules, 0, d);
    page.Text(b.headingX, 650 + d, b.heading, Face::G, 9);
    page.Text(330, 700 + d, "紹介率最高法人", Face::G, 9);
    page.Draw(kBlockTable, 0, d);
    page.Text(300, 875 + d, b.countA, Face::P, 8);
    page.Text(300, 920 + d, b.countB, Face::P, 8);
    page.Text(300, 965 + d, b.share, Face::P, 8);
    page.Draw(kBlockJudgement, 0, d);
    page.VerticalText(230, b.nameY, 40, kServiceNames[s], Face::P, 9);
    // The notes stand between the first and the second block.
    if (s == 0)
      for (std::size_t i = 0; i < std::size(kNotes); ++i) {
        const int y = 2630 + 40 * static_cast<int>(i);
        if (i != 1) page.Text(250, y, "※", Face::G, 9);
        page.Text(300, y, kNotes[i], Face::G, 9);
      }
  }
}

void FillLayout28_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFieldTable28_1, "corpName", d.OwnCorpName);
  page.Put(kFieldTable28_1, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  page.Put(kFieldTable28_1, "officeNo", ToZenkaku(d.OwnOfficeNo));
  if (d.OwnOfficeName.size() < 59) {
    page.Put(kFieldTable28_1, "officeName", d.OwnOfficeName);
  } else {
    const sheet::Field& f = sheet::FindField(kFieldTable28_1, "officeName");
    sheet::SheetPage::FieldScope scope(page, f.name);
    const std::vector<std::string> lines = sheet::LineTexts(d.OwnOfficeName, {58, 58});
    page.Text(f.x, 280, lines[0], f.face, 7);
    page.Text(f.x, 310, lines[1], f.face, 7);
  }
  page.Put(kFieldTable28_1, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, kPeriodPattern));
  page.Put(kFieldTable28_1, "allPlans", ToZenkaku(sheet::CountText(sheet::AllPlansRow(d).total, 5)));

  // Ａ is the plans with the top corporation, Ｂ the plans with the service.
  // A service without plans has no share and is not over 90 %, in its block
  // and in the overall circle alike.
  std::int64_t a[3], b[3];
  bool over[3];
  for (std::size_t s = 0; s < 3; ++s) {
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    a[s] = c.top.total;
    b[s] = c.plans.total;
    over[s] = sheet::IsOver90(a[s], b[s]);
  }
  {
    sheet::SheetPage::FieldScope scope(page, "overall");
    if (over[0] || over[1] || over[2])
      page.ChoiceCircle(1389, 442, 1445, 498);
    else
      page.ChoiceCircle(1514, 442, 1570, 498);
  }
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const std::string n = "." + std::to_string(s + 1);
    page.Put(kFieldTable28_1, "a", sheet::CountText(a[s], 6), 0, dy, "a" + n);
    page.Put(kFieldTable28_1, "b", sheet::CountText(b[s], 6), 0, dy, "b" + n);
    page.Put(kFieldTable28_1, "share", sheet::RatioText(a[s], b[s], sheet::kCeil0W6), 0, dy, "share" + n);
    {
      sheet::SheetPage::FieldScope scope(page, "judgement" + n);
      if (over[s])
        page.ChoiceCircle(1260, 1010 + dy, 1420, 1045 + dy);
      else
        page.ChoiceCircle(1520, 1008 + dy, 1680, 1043 + dy);
    }
    const grid::GridTable& th = d.TH[s];
    page.Put(kFieldTable28_1, "topName", th.Cells(sheet::kThName, 1), 0, dy, "topName" + n);
    page.Put(kFieldTable28_1, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, "topAddress" + n);
    // The top corporation's own offices, by its number, in the tally's
    // order (the larger total first).
    const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJH[s]);
    for (int place = 0; place < kOfficeRows; ++place) {
      const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, static_cast<std::size_t>(place));
      if (!p.print) continue;
      const int y = dy + kOfficeRowStep * place;
      const std::string r = std::to_string(place + 1) + n;
      page.Put(kFieldTable28_1, "officeNumber", p.office.number, 0, y, "officeNumber" + r);
      const std::string name =
          p.office.name.size() > kOfficeRowBytes ? CutBytes(p.office.name, kOfficeRowBytes) : p.office.name;
      const sheet::Field& f = sheet::FindField(kFieldTable28_1, "officeRow");
      sheet::SheetPage::FieldScope scope(page, "officeRow" + r);
      page.Text(f.x, f.y + y, name, f.face, sheet::ChooseFit(p.office.name, *f.fit).size);
    }
  }
}

// ---------------------------------------------------------------- 28-2

// The three designs of the tally page. They differ only in how the table
// between 640 and 1640 is cut into corporation blocks: four blocks of four
// office rows (A), two of nine (B) or one of nineteen (C).
enum class Tally { A, B, C };
struct TallyDesign {
  int blocks;       // corporations a page
  int rows;         // office rows a corporation
  int pitch;        // from one block's top to the next
  int totalDy;      // the 法人計 row below the block's top
};
constexpr TallyDesign DesignOf(Tally v) {
  switch (v) {
    case Tally::A: return {4, 4, 250, 200};
    case Tally::B: return {2, 9, 500, 450};
    case Tally::C: break;
  }
  return {1, 19, 0, 950};
}

// The design of a service by the most offices a corporation of it has.
Tally TallyFor(int mostOffices) {
  if (mostOffices >= 1 && mostOffices <= 4) return Tally::A;
  if (mostOffices >= 5 && mostOffices <= 9) return Tally::B;
  return Tally::C;
}

constexpr sheet::StaticRecord kTallyTop[] = {
    T(2500, 1960, "Morivo Care  28-2 兵庫県  ", Face::P, 8),
    T(300, 200, "特定事業所集中減算 集計票 ", Face::P, 13),
    W(1500, 200, 2800, 380, 3),
    L(1500, 260, 2800, 260),
    L(1500, 320, 2800, 320),
    L(1800, 200, 1800, 380),
    T(1560, 220, "事業所番号", Face::P, 9),
    T(1580, 280, "事業所名", Face::P, 9),
    T(1580, 340, "判定期間", Face::P, 9),
    W(300, 300, 1300, 440, 3),
    L(300, 370, 1300, 370),
    L(700, 300, 700, 440),
    T(400, 320, "サービス種類", Face::P, 9),
    T(380, 390, "紹介率最高法人", Face::P, 9),
    W(300, 490, 2800, 1640, 3),
    L(700, 490, 700, 1640),
    L(1640, 540, 2800, 540),
};
constexpr sheet::StaticRecord kTallyCaptions[] = {
    T(1900, 500, "居宅サービス計画に位置付けた計画数", Face::G, 9),
    T(450, 570, "法人名", Face::G, 9),
    T(1000, 570, "事業所名", Face::G, 9),
    T(1445, 570, "事業所番号", Face::G, 9),
    T(2650, 570, "総  計", Face::G, 9),
};
constexpr sheet::StaticRecord kTallyFoot[] = {
    W(300, 1670, 2800, 1750, 3),
    L(1640, 1670, 1640, 1750),
    L(1800, 1670, 1800, 1750),
    L(1960, 1670, 1960, 1750),
    L(2120, 1670, 2120, 1750),
    L(2280, 1670, 2280, 1750),
    L(2440, 1670, 2440, 1750),
    L(2600, 1670, 2600, 1750),
    L(2605, 1670, 2605, 1750),
    T(550, 1690, "対象となるサービスを位置付けた計画数（全体数）", Face::P, 9),
    T(300, 1800, "※ 訪問介護、通所介護、福祉用具貸与の各サービスごとに集計票を作成して下さい。", Face::G, 8),
    T(300, 1840, "※ 紹介率の高い法人について、上位４法人を記入してください。", Face::G, 8),
    T(300, 1880, "※ 欄が足りない場合は、追加してください。", Face::G, 8),
    T(300, 1920,
      "※ 「居宅サービス計画に位置付けた計画数」とは、各月において事業所で作成された居宅サービス計画のうち、判定対象となるサービスを位置付けた計画数です。",
      Face::P, 8),
};

void DrawLayout28_2(sheet::SheetPage& page, Tally v) {
  page.Draw(kTallyTop);
  // The block separators; a block that runs on over a separator's place
  // leaves the corporation's column open there.
  page.Line(300, 640, 2800, 640, 3);
  page.Line(v == Tally::A ? 300 : 700, 890, 2800, 890, 3);
  page.Line(v == Tally::C ? 700 : 300, 1140, 2800, 1140, 3);
  page.Line(v == Tally::A ? 300 : 700, 1390, 2800, 1390, 3);
  for (int block = 0; block < 4; ++block)
    for (int k = 0; k < 4; ++k) page.Line(700, 690 + 250 * block + 50 * k, 2800, 690 + 250 * block + 50 * k);
  switch (v) {
    case Tally::A:
      page.Line(1400, 490, 1400, 840);
      page.Line(1400, 890, 1400, 1090);
      page.Line(1400, 1140, 1400, 1340);
      page.Line(1400, 1390, 1400, 1590);
      break;
    case Tally::B:
      page.Line(1400, 490, 1400, 1090);
      page.Line(1400, 1140, 1400, 1590);
      break;
    case Tally::C: page.Line(1400, 490, 1400, 1590); break;
  }
  page.Line(1640, 490, 1640, 1640);
  for (const int x : {1800, 1960, 2120, 2280, 2440, 2600, 2605}) page.Line(x, 540, x, 1640);
  page.Draw(kTallyCaptions);
  const TallyDesign design = DesignOf(v);
  for (int block = 0; block < design.blocks; ++block)
    page.Text(1100, 650 + design.pitch * block + design.totalDy, "法 人 計", Face::G, 9);
  page.Draw(kTallyFoot);
}

const sheet::FitSteps kTallyOfficeNameFit = {{55, 10, 0, 0}, {63, 8, 1, 0}, {0, 8, 1, 62}};
const sheet::FitSteps kTallyTopFit = {{31, 10, 0, 0}, {41, 8, 0, 0}, {0, 8, 0, 40}};
const sheet::FitSteps kTallyRowFit = {{41, 9, 0, 0}, {55, 7, 0, 0}, {0, 7, 0, 54}};

// Month j (1..6) prints at 1700 + 160 (j - 1), the total at 2700.
constexpr int kMonthX = 1700;
constexpr int kMonthStep = 160;
constexpr int kTotalX = 2700;

constexpr sheet::Field kFields28_2[] = {
    {.name = "service", .x = 730, .y = 320, .face = Face::P, .size = 10, .format = "the service's name and a blank"},
    {.name = "period", .x = 1850, .y = 340, .face = Face::G, .size = 9, .format = "ggee年mm月dd日～ggee年mm月dd日"},
    {.name = "officeNo", .x = 1850, .y = 220, .face = Face::P, .size = 10, .format = "the number made full-width"},
    {.name = "officeName", .x = 1850, .y = 280, .face = Face::P, .fit = &kTallyOfficeNameFit},
    {.name = "months", .x = 1660, .y = 580, .face = Face::G, .size = 11,
     .format = "era month labels 160 apart, over the slots the all-plans table filled"},
    {.name = "topName", .x = 730, .y = 390, .face = Face::P, .fit = &kTallyTopFit,
     .format = "the corporation of the tally's first row"},
    {.name = "corpName", .x = 320, .y = 650, .face = Face::G, .size = 9,
     .format = "lines of 22 full-width bytes 40 apart, by its length; one line of P 9 up to 22 bytes"},
    {.name = "officeNumber", .x = 1440, .y = 650, .face = Face::G, .size = 9, .format = "office row i 50 lower each"},
    {.name = "officeRow", .x = 720, .y = 650, .face = Face::P, .fit = &kTallyRowFit,
     .format = "the office's name, row i 50 lower each"},
    {.name = "counts", .x = kMonthX, .y = 650, .face = Face::G, .size = 10,
     .format = "the six months 160 apart and the total at 2700, where the cell holds a number"},
    {.name = "corpTotal", .x = kMonthX, .y = 850, .face = Face::G, .size = 10,
     .format = "the 法人計 row: the corporation's sums, zeros too"},
    {.name = "serviceTotal", .x = kMonthX, .y = 1690, .face = Face::G, .size = 10,
     .format = "the plans with the service (全体数), on the service's last page"},
};
constexpr sheet::FieldTable kFieldTable28_2 = kFields28_2;

// What heads every page of a service.
void PutTallyHeader(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s,
                    const std::array<std::string, 6>& months) {
  page.Put(kFieldTable28_2, "service", std::string(kServiceNames[s]) + " ");
  page.Put(kFieldTable28_2, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, kPeriodPattern));
  page.Put(kFieldTable28_2, "officeNo", ToZenkaku(d.OwnOfficeNo));
  page.Put(kFieldTable28_2, "officeName", d.OwnOfficeName);
  {
    const sheet::Field& f = sheet::FindField(kFieldTable28_2, "months");
    sheet::SheetPage::FieldScope scope(page, f.name);
    for (std::size_t j = 0; j < 6; ++j)
      if (const std::string label = sheet::EraMonthLabel(months[j]); !label.empty())
        page.Text(f.x + kMonthStep * static_cast<int>(j), f.y, label, f.face, f.size);
  }
  page.Put(kFieldTable28_2, "topName", d.TJH[s].Cells(sheet::kMrCompanyName, 1));
}

// A corporation's name in its column, on one to six lines by its length.
// The length is that of the full-width text the lines print: for a name of
// full-width characters it is the stored length, and a name with half-width
// characters, twice as long once converted, takes the lines it needs instead
// of running over the office names.
void PutCorporationName(sheet::SheetPage& page, std::string_view name, int top) {
  const sheet::Field& f = sheet::FindField(kFieldTable28_2, "corpName");
  sheet::SheetPage::FieldScope scope(page, f.name);
  const std::string z = ToZenkaku(name);
  const std::size_t n = z.size();
  if (n <= 22) {
    page.Text(f.x, top + 50, z, Face::P, 9);
    return;
  }
  const int lines = n > 110 ? 6 : n >= 89 ? 5 : n >= 67 ? 4 : n >= 45 ? 3 : 2;
  // Up to five lines the last takes the whole rest; six lines stop at 132
  // bytes.
  const int first = lines == 6 ? top : top + 30;
  std::string_view rest = z;
  for (int i = 0; i < lines; ++i) {
    const std::string line = (i == lines - 1 && lines < 6) ? std::string(rest) : CutBytes(rest, 22);
    rest.remove_prefix(line.size());
    page.Text(f.x, first + 40 * i, line, f.face, f.size);
  }
}

// A row of six month values and a total, as count texts of width 3.
void PutMonthValues(sheet::SheetPage& page, const char* name, const std::array<std::string, 7>& values, int y) {
  const sheet::Field& f = sheet::FindField(kFieldTable28_2, name);
  sheet::SheetPage::FieldScope scope(page, f.name);
  for (std::size_t j = 0; j < 7; ++j) {
    if (values[j].empty()) continue;
    const int x = j < 6 ? kMonthX + kMonthStep * static_cast<int>(j) : kTotalX;
    page.Text(x, y, values[j], f.face, f.size);
  }
}

std::array<std::string, 7> SumTexts(const sheet::MonthRow& row) {
  std::array<std::string, 7> out;
  for (std::size_t j = 0; j < 6; ++j) out[j] = sheet::CountText(row.slots[j]);
  out[6] = sheet::CountText(row.total);
  return out;
}

// A count cell's number, or nothing for an empty or unreadable cell (the
// two fallbacks differ only when the text is no number).
std::optional<long long> CountOf(const std::string& cell) {
  const long long n = ToIntDef(cell, 0);
  if (n != ToIntDef(cell, 1)) return std::nullopt;
  return n;
}

void PrintTallyService(sheet::SheetPage& page, sheet::PageSequence& pages, const sheet::SheetData& d,
                       std::size_t s, const std::array<std::string, 6>& months, const sheet::MonthRow& serviceTotal) {
  const grid::GridTable& tjh = d.TJH[s];
  // A service without plans leaves one blank row in its table, with neither
  // an office nor a corporation: it is no office, so the service prints the
  // page of one corporation with no block filled, not a row of zeros.
  auto holdsAnOffice = [&](int r) {
    return !tjh.Cells(sheet::kMrOfficeNo, r).empty() || !tjh.Cells(sheet::kMrCompanyNo, r).empty();
  };
  int most = 0;
  for (int r = 1; r < tjh.RowCount(); ++r)
    if (holdsAnOffice(r)) most = std::max(most, static_cast<int>(ToIntDef(tjh.Cells(sheet::kMrOffices, r), 0)));
  const Tally v = TallyFor(most);
  const TallyDesign design = DesignOf(v);
  auto startPage = [&] {
    pages.Next();
    DrawLayout28_2(page, v);
    PutTallyHeader(page, d, s, months);
  };
  startPage();

  const std::vector<sheet::CorporationRows> corps = sheet::CorporationRowsOf(tjh);
  int slot = 0;  // the block of the page the last corporation took
  for (std::size_t k = 0; k < corps.size(); ++k) {
    const sheet::CorporationRows& c = corps[k];
    if (c.first == c.last && !holdsAnOffice(c.first)) continue;
    int top = 0;
    if (v == Tally::A) {
      // The block of its place; a place outside the four has none.
      if (c.place < 1 || c.place > 4) continue;
      top = 650 + design.pitch * (c.place - 1);
    } else {
      if (slot == design.blocks) {
        startPage();
        slot = 0;
      }
      top = 650 + design.pitch * slot++;
    }
    const std::string& name = tjh.Cells(sheet::kMrCompanyName, c.first);
    sheet::MonthRow sums;
    int i = 0;
    for (int r = c.first; r <= c.last; ++r) {
      if (i == design.rows) {
        // A corporation with more offices than a page holds goes on on
        // further pages of its own; the other designs never run over, as
        // the design was chosen for the most offices.
        if (v != Tally::C) break;
        startPage();
        i = 0;
      }
      if (i == 0) PutCorporationName(page, name, top);
      const int y = top + 50 * i;
      {
        const sheet::Field& f = sheet::FindField(kFieldTable28_2, "officeNumber");
        sheet::SheetPage::FieldScope scope(page, f.name);
        page.Text(f.x, y, tjh.Cells(sheet::kMrOfficeNo, r), f.face, f.size);
      }
      page.Put(kFieldTable28_2, "officeRow", tjh.Cells(sheet::kMrOfficeName, r), 0, y - 650);
      std::array<std::string, 7> values;
      for (std::size_t j = 0; j < 7; ++j) {
        // An empty or unreadable cell prints nothing and adds nothing.
        const std::optional<long long> n = CountOf(tjh.Cells(sheet::kMrMonth1 + static_cast<int>(j), r));
        if (!n) continue;
        values[j] = sheet::CountText(*n);
        if (j < 6)
          sums.slots[j] += *n;
        else
          sums.total += *n;
      }
      PutMonthValues(page, "counts", values, y);
      ++i;
    }
    PutMonthValues(page, "corpTotal", SumTexts(sums), top + design.totalDy);
  }
  PutMonthValues(page, "serviceTotal", SumTexts(serviceTotal), 1690);
}

}  // namespace

void PrintCheckSheet28(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  pages.Next();
  DrawLayout28_1(page);
  FillLayout28_1(page, d);
}

void PrintTallySheet28(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  const std::array<std::string, 6> months = sheet::MonthTextsOf(d.All);
  sheet::MonthRow totals[3];
  for (std::size_t s = 0; s < 3; ++s) totals[s] = sheet::MonthSumsOf(d.TJM[s]);
  for (std::size_t s = 0; s < 3; ++s) PrintTallyService(page, pages, d, s, months, totals[s]);
}

}  // namespace morivo::layouts
