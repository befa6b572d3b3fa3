// The form of Tottori: the notification of the calculated result on two
// portrait pages. 31-1 holds the notifier (its captions placed by the length
// of what they label), the office, the judgement period, the plans of all
// services and the 訪問介護 and 通所介護 parts; 31-2 the 福祉用具貸与 part,
// the table of reasons (left to the hand) and the notes. A part names the
// plans with the service, the top corporation with its first office, its
// plans and its share; the form judges nothing. (The attachment sheet goes
// on from the second office.)
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/service_blocks.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- 31-1

constexpr sheet::StaticRecord kFrames1[] = {
    W(300, 1150, 1800, 1460),
    L(300, 1210, 1800, 1210),
    L(300, 1330, 1800, 1330),
    L(600, 1390, 1800, 1390),
    L(600, 1150, 600, 1460),
    L(750, 1330, 750, 1460),
    W(300, 1650, 1800, 2630),
    L(300, 1730, 1800, 1730),
    L(300, 1790, 1800, 1790),
    L(300, 1850, 1800, 1850),
    L(950, 1910, 1800, 1910),
    L(950, 1970, 1800, 1970),
    L(950, 2030, 1800, 2030),
    L(400, 2090, 1800, 2090),
    L(400, 2150, 1800, 2150),
    L(300, 2210, 1800, 2210),
    L(300, 2270, 1800, 2270),
    L(950, 2330, 1800, 2330),
    L(950, 2390, 1800, 2390),
    L(950, 2450, 1800, 2450),
    L(400, 2510, 1800, 2510),
    L(400, 2570, 1800, 2570),
    L(950, 1650, 950, 2630),
    L(400, 1850, 400, 2210),
    L(400, 2270, 400, 2630),
    L(1100, 1850, 1100, 2090),
    L(1100, 2270, 1100, 2510),
};
// "特定集中減算" without 事業所 is the printed form's own wording.
constexpr sheet::StaticRecord kCaptions1[] = {
    T(1600, 2880, "Morivo Care  31-1 鳥取県  ", Face::P, 8),
    T(750, 240, "特定事業所集中減算届出書 ", Face::P, 12),
    T(280, 480, "東部総合事務所長 殿", Face::G, 10),
    T(900, 590, "届出者", Face::P, 8),
    T(280, 980, "居宅介護支援事業所における特定集中減算に係る算定結果を下記のとおり届け出ます。", Face::G, 9),
    T(260, 1100, "１", Face::G, 9),
    T(300, 1100, "事業所の状況", Face::G, 9),
    T(310, 1165, "介護保険事業者番号", Face::G, 8),
    T(310, 1220, "（ ふ り が な ）", Face::G, 8),
    T(310, 1280, "  事 業 所 名 称", Face::G, 8),
    T(310, 1370, "  担当者・連絡先", Face::G, 8),
    T(620, 1350, "氏    名", Face::G, 8),
    T(620, 1410, "電話番号", Face::G, 8),
    T(260, 1600, "２", Face::G, 9),
    T(300, 1600, "算定結果", Face::G, 9),
    T(310, 1675, "判定期間", Face::P, 9),
    T(310, 1745, "判定期間における居宅サービス計画総数", Face::P, 9),
    T(310, 1805, "うち訪問介護を位置づけた計画数 （①）", Face::P, 9),
    T(420, 1865, "紹介率最高法人名称等", Face::P, 9),
    T(960, 1865, "法人名称", Face::P, 9),
    T(960, 1925, "住所", Face::P, 9),
    T(960, 1985, "事業所名", Face::P, 9),
    T(960, 2045, "代表者名", Face::P, 9),
    T(420, 2105, "紹介率最高法人件数（②）", Face::P, 9),
    T(420, 2165, "紹介率最高法人割合（②÷①）", Face::P, 9),
    T(310, 2225, "うち通所介護を位置づけた計画数 （③）", Face::P, 9),
    T(420, 2285, "紹介率最高法人名称等", Face::P, 9),
    T(960, 2285, "法人名称", Face::P, 9),
    T(960, 2345, "住所", Face::P, 9),
    T(960, 2405, "事業所名", Face::P, 9),
    T(960, 2465, "代表者名", Face::P, 9),
    T(420, 2525, "紹介率最高法人件数（④）", Face::P, 9),
    T(420, 2585, "紹介率最高法人割合（④÷③）", Face::P, 9),
};

// ---------------------------------------------------------------- 31-2

constexpr sheet::StaticRecord kFrames2[] = {
    W(300, 250, 1800, 670),
    L(300, 310, 1800, 310),
    L(950, 370, 1800, 370),
    L(950, 430, 1800, 430),
    L(950, 490, 1800, 490),
    L(400, 550, 1800, 550),
    L(400, 610, 1800, 610),
    L(950, 250, 950, 670),
    L(400, 310, 400, 670),
    L(1100, 310, 1100, 550),
    W(300, 1150, 1800, 2120),
    L(300, 1220, 1800, 1220),
    L(1020, 1400, 1800, 1400),
    L(1020, 1460, 1800, 1460),
    L(1020, 1520, 1800, 1520),
    L(300, 1580, 1800, 1580, 3),
    L(300, 1760, 1800, 1760, 3),
    L(300, 1940, 1800, 1940),
    L(300, 2120, 1800, 2120),
    L(900, 1150, 900, 2120),
    L(1020, 1150, 1020, 2120),
    L(1400, 1220, 1400, 1580),
};
constexpr sheet::StaticRecord kCaptions2[] = {
    T(1600, 2880, "Morivo Care  31-2 鳥取県  ", Face::P, 8),
    T(310, 265, "うち福祉用具貸与を位置づけた計画数（⑤）", Face::P, 9),
    T(420, 325, "紹介率最高法人名称等", Face::P, 9),
    T(960, 325, "法人名称", Face::P, 9),
    T(960, 385, "住所", Face::P, 9),
    T(960, 445, "事業所名", Face::P, 9),
    T(960, 505, "代表者名", Face::P, 9),
    T(420, 565, "紹介率最高法人件数（⑥）", Face::P, 9),
    T(420, 625, "紹介率最高法人割合（⑥÷⑤）", Face::P, 9),
    T(260, 700,
      "※訪問介護、通所介護又は福祉用具貸与のいずれかについて紹介率最高法人割合が９０％を超えた場合には、 ", Face::P,
      8),
    T(260, 740, "    減算適用期間の居宅介護支援のすべてについて減算を適用することになります。 ", Face::P, 8),
    T(260, 930, "３", Face::G, 9),
    T(300, 930, "正当な理由の申出", Face::G, 9),
    T(300, 980,
      "２の算定結果において紹介率最高法人割合が９０％を超える場合に、正当な理由がある場合は、該当欄に○を付け、 ",
      Face::P, 8),
    T(300, 1020, "具体的内容欄にその理由を詳細に記載してください。 ", Face::P, 8),
    T(300, 1100, "本届出書提出後、減算適用の可否について通知します。 ", Face::P, 9),
    T(320, 1170, "項目 ", Face::P, 9),
    T(920, 1170, "該当", Face::P, 9),
    T(1040, 1170, "具体的内容 ", Face::P, 9),
    T(320, 1240, "①", Face::P, 9),
    T(320, 1600, "②", Face::P, 9),
    T(320, 1780, "③", Face::P, 9),
    T(320, 1960, "④", Face::P, 9),
    T(360, 1240, "居宅介護支援事業所の通常の", Face::P, 9),
    T(360, 1280, "実施地域に訪問介護サービス等が", Face::P, 9),
    T(360, 1320, "各サービスごとでみた場合に", Face::P, 9),
    T(360, 1360, "５事業所未満である。", Face::P, 9),
    T(1040, 1295, "通常の実施地域", Face::P, 9),
    T(1040, 1415, "訪問介護事業者数", Face::P, 9),
    T(1040, 1475, "通所介護事業者数", Face::P, 9),
    T(1040, 1535, "福祉用具貸与事業者数", Face::P, 9),
    T(350, 1600, "特別地域居宅介護支援費を受けて", Face::P, 9),
    T(350, 1640, "いる事業所である。", Face::P, 9),
    T(350, 1780, "判定期間の１月当たりの平均居宅", Face::P, 9),
    T(350, 1820, "サービス計画件数が２０件以下で", Face::P, 9),
    T(350, 1860, "事業所が小規模である。", Face::P, 9),
    T(350, 1960, "サービスの質が高いことによる", Face::P, 9),
    T(350, 2000, "利用者の希望を勘案した結果、", Face::P, 9),
    T(350, 2040, "特定の事業所に集中した。", Face::P, 9),
    T(1040, 1960, "単に利用者の希望が多いのみでは認められません。", Face::P, 9),
    T(1040, 2000, "別紙（様式自由）において「サービスの質が高い」", Face::P, 9),
    T(1040, 2040, "内容を詳細に記載してください。", Face::P, 9),
    T(260, 2250, "４", Face::G, 9),
    T(300, 2250, "書類の保存等", Face::G, 9),
    T(300, 2300, "  当該書類は、全ての居宅介護支援事業者が作成する必要がありますが、２における算定の結果、", Face::P, 9),
    T(300, 2340, "減算しないこととなる事業者においては、福祉保険局への届出の必要はありません。  ", Face::P, 9),
    T(300, 2380, "  しかし、当該書類は、全ての事業者が２年間保存する必要があるとともに、実地指導の際に、  ", Face::P, 9),
    T(300, 2420, "当該書類を確認することとします。", Face::P, 9),
};

// ---------------------------------------------------------------- fields

// The share cut to two decimals with its percent sign.
constexpr sheet::RatioFormat kShare{Rounding::Truncate, 2, 6, "％"};

// The top corporation's name, address and office: to 44 bytes 8 pt, to 52
// 7 pt one lower, longer full-width and cut at 52; its representative is
// never cut.
const sheet::FitSteps kItemFit = {{45, 8, 0}, {53, 7, 1}, {0, 7, 1, 52}};
const sheet::FitSteps kRepFit = {{45, 8, 0}, {0, 7, 1}};
// The own office's name: to 64 bytes 10 pt, to 80 8 pt, longer on two lines.
const sheet::FitSteps kOfficeNameFit = {{65, 10}, {81, 8}};

// Fields of a part are those of 訪問介護, printed from each part's own top
// (the first row of the corporation's items) and tagged with the service
// ("share.2").
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 300, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddressCaption", .x = 920, .y = 650, .face = Face::P, .size = 8,
     .format = "法人所在地; at 635 when the address takes two lines"},
    {.name = "corpAddress", .x = 1150, .y = 650, .face = Face::P, .size = 8,
     .format = "from 57 bytes full-width on two lines of 56 bytes at 635 and 660"},
    {.name = "corpNameCaption", .x = 920, .y = 700, .face = Face::P, .size = 8, .format = "法人名称"},
    {.name = "corpName", .x = 1150, .y = 700, .face = Face::P, .size = 8,
     .format = "from 57 bytes full-width on two lines of 56 bytes at 700 and 730"},
    {.name = "representativeCaption", .x = 920, .y = 750, .face = Face::P, .size = 8,
     .format = "代表者の職氏名; at 780 when the name takes two lines"},
    {.name = "representative", .x = 1150, .y = 750, .face = Face::G, .size = 8,
     .format = "title name; at 780 when the name takes two lines"},
    {.name = "seal", .x = 1650, .y = 800, .face = Face::G, .size = 8, .format = "印; at 850 when the name takes two lines"},
    {.name = "officeNo", .x = 620, .y = 1160, .face = Face::G, .size = 11, .format = "full-width, bold"},
    {.name = "officeName", .x = 620, .y = 1280, .face = Face::P, .fit = &kOfficeNameFit,
     .format = "from 81 bytes full-width: 80 bytes at 1260, the whole rest at 1290, 8 pt"},
    {.name = "manager", .x = 770, .y = 1350, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 770, .y = 1410, .face = Face::G, .size = 8, .format = "full-width"},
    {.name = "period", .x = 970, .y = 1670, .face = Face::P, .size = 12, .format = "ggee年mm月dd日～ggee年mm月dd日"},
    {.name = "allPlans", .x = 1000, .y = 1740, .face = Face::G, .size = 12, .format = "six-month total, width 3, 件"},

    {.name = "plans", .x = 1000, .y = -50, .face = Face::G, .size = 12, .format = "part y - 50; width 3, 件"},
    {.name = "topName", .x = 1120, .y = 15, .fit = &kItemFit, .format = "part y + 15"},
    {.name = "topAddress", .x = 1120, .y = 75, .fit = &kItemFit, .format = "part y + 75"},
    {.name = "office", .x = 1120, .y = 135, .fit = &kItemFit, .format = "part y + 135; the first by number"},
    {.name = "topRep", .x = 1120, .y = 195, .fit = &kRepFit, .format = "part y + 195; never cut"},
    {.name = "top", .x = 1000, .y = 250, .face = Face::G, .size = 12, .format = "part y + 250; width 3, 件"},
    {.name = "share", .x = 1000, .y = 310, .face = Face::G, .size = 12,
     .format = "part y + 310; cut to two decimals, width 6, ％; empty without plans"},
};
constexpr sheet::FieldTable kFieldTable = kFields;

const sheet::Field& At(const char* name) { return sheet::FindField(kFieldTable, name); }

// The top of each part: the row of the corporation's name.
constexpr int kPartY[3] = {1850, 2270, 310};

void FillPart(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int y = kPartY[s];
  auto tag = [s](const char* name) { return sheet::BlockTag(name, s); };
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  page.Put(kFieldTable, "plans", sheet::CountText(c.plans.total, 3, "件"), 0, y, tag("plans"));
  page.Put(kFieldTable, "top", sheet::CountText(c.top.total, 3, "件"), 0, y, tag("top"));
  // Exact on 64 bits: the form's 32-bit product would overflow above
  // 214,748 plans.
  page.Put(kFieldTable, "share", sheet::RatioText(c.top.total, c.plans.total, kShare), 0, y, tag("share"));
  const grid::GridTable& th = d.TH[s];
  page.Put(kFieldTable, "topName", th.Cells(sheet::kThName, 1), 0, y, tag("topName"));
  page.Put(kFieldTable, "topAddress", th.Cells(sheet::kThAddress, 1), 0, y, tag("topAddress"));
  // The top corporation's own first office by number, never a tied one's.
  const sheet::OfficePlace first = sheet::OfficePlaceOf(sheet::CorporationOffices(th, 1, d.TJ[s]), 0);
  page.Put(kFieldTable, "office", first.office.name, 0, y, tag("office"));
  page.Put(kFieldTable, "topRep", th.Cells(sheet::kThRep, 1), 0, y, tag("topRep"));
}

// A text of more than 56 bytes: its full-width form on two lines of 56
// bytes, dy2 apart.
void PutNotifierText(sheet::SheetPage& page, const char* name, std::string_view text, int dy1, int dy2) {
  const sheet::Field& f = At(name);
  sheet::SheetPage::FieldScope scope(page, name);
  if (text.size() <= 56) {
    page.Text(f.x, f.y, text, f.face, f.size);
    return;
  }
  const std::vector<std::string> lines = sheet::LineTexts(text, {56, 56});
  page.Text(f.x, f.y + dy1, lines[0], f.face, f.size);
  page.Text(f.x, f.y + dy2, lines[1], f.face, f.size);
}

// The notifier: each caption stands on the first line of what it labels, and
// a name on two lines moves the representative's row and the seal down.
void FillNotifier(sheet::SheetPage& page, const sheet::SheetData& d) {
  const bool longAddress = d.OwnCorpAddress.size() > 56;
  const bool longName = d.OwnCorpName.size() > 56;
  page.Put(kFieldTable, "corpAddressCaption", "法人所在地", 0, longAddress ? -15 : 0);
  PutNotifierText(page, "corpAddress", d.OwnCorpAddress, -15, 10);
  page.Put(kFieldTable, "corpNameCaption", "法人名称");
  PutNotifierText(page, "corpName", d.OwnCorpName, 0, 30);
  const int repDy = longName ? 30 : 0;
  page.Put(kFieldTable, "representativeCaption", "代表者の職氏名", 0, repDy);
  page.Put(kFieldTable, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), 0, repDy);
  page.Put(kFieldTable, "seal", "印", 0, longName ? 50 : 0);
}

void FillOfficeName(sheet::SheetPage& page, const sheet::SheetData& d) {
  if (d.OwnOfficeName.size() <= 80) {
    page.Put(kFieldTable, "officeName", d.OwnOfficeName);
    return;
  }
  const sheet::Field& f = At("officeName");
  sheet::SheetPage::FieldScope scope(page, f.name);
  const std::vector<std::string> lines = sheet::SplitText(d.OwnOfficeName, 80);
  page.Text(f.x, 1260, lines[0], Face::P, 8);
  page.Text(f.x, 1290, lines[1], Face::P, 8);
}

void DrawLayout31_1(sheet::SheetPage& page) {
  page.Draw(kFrames1);
  page.Draw(kCaptions1);
}

void DrawLayout31_2(sheet::SheetPage& page) {
  page.Draw(kFrames2);
  page.Draw(kCaptions2);
}

}  // namespace

void PrintCheckSheet31(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  sheet::SheetPage page(pages.Next(), d);
  DrawLayout31_1(page);
  page.Put(kFieldTable, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  FillNotifier(page, d);
  {
    const sheet::Field& no = At("officeNo");
    sheet::SheetPage::FieldScope scope(page, no.name);
    page.Text(no.x, no.y, ToZenkaku(d.OwnOfficeNo), no.face, no.size, "B");
  }
  FillOfficeName(page, d);
  page.Put(kFieldTable, "manager", d.OwnManagerName);
  page.Put(kFieldTable, "officeTel", ToZenkaku(d.OwnOfficeTel));
  page.Put(kFieldTable, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee年mm月dd日"));
  page.Put(kFieldTable, "allPlans", sheet::CountText(sheet::AllPlansRow(d).total, 3, "件"));
  FillPart(page, d, 0);
  FillPart(page, d, 1);
  pages.Next();
  DrawLayout31_2(page);
  FillPart(page, d, 2);
}

}  // namespace morivo::layouts
