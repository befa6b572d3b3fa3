// The forms of Hokkaido: the notification 01-1, one page with the judgement
// period as a range of dates, the six-month counts Ａ..Ｆ of the three
// services, the top corporation of each with one office line, and five
// justifications left for the office to mark by hand. (Its attachment and
// tie sheets are rows of the attachment family.)
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// The blocks of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockStep = 385;

constexpr sheet::StaticRecord kHead[] = {
    T(1600, 2880, "Morivo Care  01-1 北海道 ", Face::P, 8),
    T(700, 350, "特定事業所集中減算に関する届出書", Face::G, 13),
    T(350, 500, "北海道知事 殿", Face::G, 12),
    T(1200, 550, "住所", Face::G, 8),
    T(1000, 610, "届出者（代表者）", Face::G, 8),
    T(1200, 660, "氏名", Face::G, 8),
    T(1850, 660, "印", Face::P, 8),
    T(1200, 720, "（主たる事務所の所在地、名称及び代表者名）", Face::P, 8),
    T(320, 820, "指定居宅介護支援に要する費用の算定に関する基準（平成１２年厚生労働省告示２０号。平成１８年３月１４日",
      Face::P, 8),
    T(290, 870, "厚生労働省告示第１２４号により一部改正）別表イ注５に規定する特定事業所集中減算に関する事項について、",
      Face::P, 8),
    T(290, 920, "次のとおり（ １．減算になるので   ２．正当な理由があるので ）届け出ます", Face::P, 8),
};

// The whole table, the period row, the first and the last service block,
// and the rules of the office, period and block label columns.
constexpr sheet::StaticRecord kTable[] = {
    W(280, 960, 1820, 2650, 2),
    W(280, 1020, 1820, 1080, 2),
    W(280, 1140, 1820, 1525, 2),
    W(280, 1910, 1820, 2295, 2),
    L(540, 960, 540, 1080, 1),
    L(1230, 960, 1230, 1020, 2),
    L(1400, 960, 1400, 1020, 1),
    L(350, 1140, 350, 2650, 1),
    T(315, 980, "事業所名", Face::G, 8),
    T(1240, 980, "事業所番号", Face::G, 8),
    T(315, 1040, "判定期間", Face::G, 8),
    T(315, 1100, "判定期間における居宅サービス計画の総数", Face::P, 8),
    T(1690, 1100, "件", Face::P, 8),
};

// The 訪問介護 block: its first row is 5 higher than the others' and its
// count column rule starts at the plans-total row.
constexpr sheet::StaticRecord kFirstBlockRules[] = {
    W(350, 1200, 1820, 1255, 1),
    W(350, 1305, 1820, 1360, 1),
    W(350, 1415, 1820, 1470, 1),
    L(1270, 1080, 1270, 1305, 1),
    L(780, 1305, 780, 1525, 1),
};
// The 通所介護 block; 福祉用具貸与 is the same one block lower.
constexpr sheet::StaticRecord kBlockRules[] = {
    W(350, 1580, 1820, 1635, 1),
    W(350, 1690, 1820, 1745, 1),
    W(350, 1800, 1820, 1855, 1),
    L(1270, 1525, 1270, 1690, 1),
    L(780, 1690, 780, 1910, 1),
};

// The captions of the 訪問介護 block after its two count captions; the
// other blocks have the same one block lower.
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(1690, 1160, "件", Face::P, 8),
    T(1690, 1215, "件", Face::P, 8),
};
constexpr sheet::StaticRecord kBlockLowerCaptions[] = {
    T(1450, 1270, "％", Face::P, 8),
    T(1490, 1271, "（小数点以下第２位四捨五入）", Face::P, 6),
    T(390, 1325, "紹介率最高法人の名称", Face::P, 8),
    T(500, 1380, "〃", Face::P, 8),
    T(500, 1435, "〃", Face::P, 8),
    T(500, 1490, "〃", Face::P, 8),
    T(620, 1380, "住所", Face::P, 8),
    T(620, 1435, "事業所名", Face::P, 8),
    T(620, 1490, "代表者名", Face::P, 8),
};

constexpr sheet::StaticRecord kJustifications[] = {
    T(305, 2350, "正", Face::P, 8),
    T(305, 2400, "当", Face::P, 8),
    T(305, 2450, "な", Face::P, 8),
    T(305, 2500, "理", Face::P, 8),
    T(305, 2550, "由", Face::P, 8),
    T(390, 2320, "  (※９０％を超えるサービスがあって、正当な理由がある場合は該当番号に○印を付すこと。）", Face::P, 8),
    T(390, 2370, "１", Face::P, 8),
    T(390, 2420, "２", Face::P, 8),
    T(390, 2470, "３", Face::P, 8),
    T(390, 2520, "４", Face::P, 8),
    T(390, 2570, "５", Face::P, 8),
    T(390, 2615, "※", Face::P, 8),
    T(440, 2370, "通常の事業の実施地域における事業所（訪問介護・通所介護・福祉用具貸与（該当に○））が５未満である。",
      Face::P, 8),
    T(440, 2420, "特別地域加算を受けている。", Face::P, 8),
    T(440, 2470, "判定期間の１か月当たりの平均サービス計画数が２０件以下である。", Face::P, 8),
    T(440, 2520, "サービスの質が高いことによる利用者の希望を勘案した場合などにより特定の事業所に集中している。", Face::P, 8),
    T(440, 2570, "その他（", Face::P, 8),
    T(1270, 2570, "）", Face::P, 8),
    T(1290, 2570, "（※具体的に記載し、記載しきれない時は別紙とすること）", Face::P, 6),
    T(440, 2615, "正当な理由の４、５については、それを証明する客観的資料を必ず添付のこと。", Face::P, 8),
};

struct BlockTexts {
  const char* name;  // down the label column
  int nameY;
  const char* plans;
  const char* top;
  const char* ratio;
};
// The second and third blocks' second caption begins with "Ａのうち" as the
// printed form has it.
constexpr BlockTexts kBlocks[3] = {
    {"訪問介護", 1200, "訪問介護が位置づけられた居宅サービス計画数（Ａ）",
     "Ａのうち紹介率最高法人が位置づけられた居宅サービス計画数（Ｂ）", "紹介率最高法人に係る紹介率（Ｂ÷Ａ）"},
    {"通所介護", 1590, "通所介護が位置づけられた居宅サービス計画数（Ｃ）",
     "Ａのうち紹介率最高法人が位置づけられた居宅サービス計画数（Ｄ）", "紹介率最高法人に係る紹介率（Ｄ÷Ｃ）"},
    {"福祉用具貸与", 1940, "福祉用具貸与が位置づけられた居宅サービス計画数（Ｅ）",
     "Ａのうち紹介率最高法人が位置づけられた居宅サービス計画数（Ｆ）", "紹介率最高法人に係る紹介率（Ｆ÷Ｅ）"},
};

// Fitting steps. The own texts go on two lines past their one-line steps
// (kTwoLines); the top corporation's texts are never cut.
const sheet::FitSteps kAddressFit = {{43, 8, 0, 0}, {0, 6, 0, 0}};
const sheet::FitSteps kCorpNameFit = {{41, 9, 0, 0}, {51, 7, 0, 0}, {0, 6, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{33, 9, 0, 0}, {45, 8, 0, 0}, {0, 6, 0, 0}};
const sheet::FitSteps kTopNameFit = {{51, 10, 0, 0}, {0, 8, 0, 0}};
const sheet::FitSteps kTopAddressFit = {{51, 10, 0, 0}, {71, 8, 0, 0}, {0, 6, 0, 0}};
const sheet::FitSteps kOfficeLineFit = {{45, 10, 0, 0}, {59, 8, 0, 0}, {0, 6, 0, 0}};

// The variable items. Block fields are those of 訪問介護 and print
// kBlockStep lower a block, tagged with the block's number ("ratio.2").
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 450, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1300, .y = 550, .fit = &kAddressFit, .format = "from 51 bytes two lines at 530, 555"},
    {.name = "corpName", .x = 1300, .y = 610, .fit = &kCorpNameFit, .format = "from 61 bytes two lines at 590, 620"},
    {.name = "representative", .x = 1300, .y = 660, .face = Face::P, .size = 9, .format = "title name"},
    {.name = "officeName", .x = 570, .y = 980, .fit = &kOfficeNameFit, .format = "from 61 bytes two lines at 965, 995"},
    {.name = "officeNo", .x = 1420, .y = 980, .face = Face::G, .size = 10, .format = "the number made full-width"},
    {.name = "period", .x = 570, .y = 1040, .face = Face::G, .size = 9, .format = "ggee年mm月dd日～ggee年mm月dd日"},
    {.name = "allPlans", .x = 1600, .y = 1100, .face = Face::G, .size = 10, .format = "six-month total"},
    {.name = "plans", .x = 1600, .y = 1155, .face = Face::G, .size = 10, .format = "six-month total Ａ, Ｃ, Ｅ"},
    {.name = "top", .x = 1600, .y = 1210, .face = Face::G, .size = 10, .format = "six-month total Ｂ, Ｄ, Ｆ"},
    {.name = "ratio", .x = 1340, .y = 1265, .face = Face::P, .size = 10, .format = "share, 1 decimal, half up, width 6"},
    {.name = "topName", .x = 800, .y = 1320, .fit = &kTopNameFit},
    {.name = "topAddress", .x = 800, .y = 1375, .fit = &kTopAddressFit},
    {.name = "office", .x = 800, .y = 1430, .fit = &kOfficeLineFit, .format = "name(number), sized by the name"},
    {.name = "topRep", .x = 800, .y = 1485, .face = Face::P, .size = 10},
};

// A text of `from` bytes or more goes on two lines: its full-width form
// split at 50 bytes, at y1 and y2, in P 6.
constexpr sheet::SheetPage::FieldLines kAddressLines{51, 50, 0, 530, 555, 6};
constexpr sheet::SheetPage::FieldLines kCorpNameLines{61, 50, 0, 590, 620, 6};
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{61, 50, 0, 965, 995, 6};

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

void DrawLayout01_1(sheet::SheetPage& page) {
  page.Draw(kHead);
  page.Draw(kTable);
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    if (s == 0)
      page.Draw(kFirstBlockRules);
    else
      page.Draw(kBlockRules, 0, dy - kBlockStep);
    const BlockTexts& b = kBlocks[s];
    page.VerticalText(305, b.nameY, 50, b.name, Face::P, 8);
    page.Text(390, 1160 + dy, b.plans, Face::P, 8);
    page.Text(390, 1215 + dy, b.top, Face::P, 8);
    page.Draw(kBlockCaptions, 0, dy);
    page.Text(390, 1270 + dy, b.ratio, Face::P, 8);
    page.Draw(kBlockLowerCaptions, 0, dy);
  }
  page.Draw(kJustifications);
}

}  // namespace

void PrintCheckSheet01(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout01_1(page);

  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.PutLines(kFields, "corpAddress", d.OwnCorpAddress, kAddressLines);
  page.PutLines(kFields, "corpName", d.OwnCorpName, kCorpNameLines);
  page.Put(kFields, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  page.PutLines(kFields, "officeName", d.OwnOfficeName, kOfficeNameLines);
  page.Put(kFields, "officeNo", ToZenkaku(d.OwnOfficeNo));
  page.Put(kFields, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee年mm月dd日"));
  page.Put(kFields, "allPlans", sheet::CountText(sheet::AllPlansRow(d).total));

  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    page.Put(kFields, "plans", sheet::CountText(c.plans.total), 0, dy, Tag("plans", s));
    page.Put(kFields, "top", sheet::CountText(c.top.total), 0, dy, Tag("top", s));
    page.Put(kFields, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound1W6), 0, dy,
             Tag("ratio", s));
  }

  // The top corporation of each service and its first office, chosen by the
  // corporation's number so that a tied corporation's office never prints
  // under its name.
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const grid::GridTable& th = d.TH[s];
    page.Put(kFields, "topName", th.Cells(sheet::kThName, 1), 0, dy, Tag("topName", s));
    page.Put(kFields, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, Tag("topAddress", s));
    const sheet::OfficePlace first = sheet::OfficePlaceOf(sheet::CorporationOffices(th, 1, d.TJ[s]), 0);
    {
      const sheet::Field& o = sheet::FindField(kFields, "office");
      sheet::SheetPage::FieldScope scope(page, Tag("office", s));
      page.FittedOfficeLine(o.x, o.y + dy, first.office, *o.fit);
    }
    page.Put(kFields, "topRep", th.Cells(sheet::kThRep, 1), 0, dy, Tag("topRep", s));
  }
}

}  // namespace morivo::layouts
