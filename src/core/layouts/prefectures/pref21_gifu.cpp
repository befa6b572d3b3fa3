// The forms of Gifu: the notification of the judgement on two portrait
// pages, 21-1 (the notifying corporation, the own office, the period and the
// plans of all services) and 21-2 (per service the plans with it and with its
// top corporation, the share, and that corporation with up to three of its
// offices). (Its attachment and tie sheets are rows of the attachment
// family; the attachment goes on from the fourth office.)
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/service_blocks.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- 21-1

// The notes keep the printed form's wording, its slip in the last line
// included.
constexpr sheet::StaticRecord kPage1[] = {
    T(1600, 2880, "Morivo Care  21-1 岐阜県  ", Face::P, 8),
    T(1000, 2880, "1/2", Face::P, 8),
    T(400, 300, "（居宅介護支援事業所）特定事業所集中減算に係る判定様式（届出） ", Face::P, 12),
    T(250, 450, "岐阜県知事 殿", Face::G, 10),
    T(750, 600, "届出者", Face::P, 8),
    T(900, 600, "法人所在地", Face::P, 8),
    T(900, 670, "法人名称", Face::P, 8),
    T(900, 740, "代表者の職・名", Face::P, 8),
    T(1850, 740, "印", Face::G, 8),
    T(250, 850, "このことについて、関係書類を添えて以下のとおり届け出ます。", Face::G, 9),
    // The office table: caption column 250-700, values from 700.
    W(250, 900, 1900, 1520),
    W(250, 970, 1900, 1040),
    W(250, 1110, 1900, 1180),
    W(250, 1250, 1900, 1320),
    L(250, 1450, 1900, 1450),
    L(700, 900, 700, 1520),
    T(310, 920, "居宅介護支援事業所名", Face::G, 9),
    T(380, 990, "事業所所在地", Face::P, 9),
    T(395, 1060, "開設法人名", Face::G, 9),
    T(300, 1130, "居宅介護支援事業所番号", Face::G, 9),
    T(360, 1200, "連絡先電話番号", Face::P, 9),
    T(280, 1270, "当該届出に関する担当者名", Face::G, 9),
    T(310, 1350, "居宅介護支援事業所の", Face::G, 9),
    T(310, 1390, "通常の実施地域", Face::G, 9),
    T(410, 1470, "判定期間", Face::G, 9),
    // The plans of all services.
    W(250, 1550, 1900, 1700),
    L(250, 1600, 1900, 1600),
    L(700, 1550, 700, 1700),
    T(410, 1560, "全 体 数", Face::G, 9),
    T(1100, 1560, "判定期間における総数", Face::G, 9),
    T(260, 1620, "判定期間における居宅サービス", Face::P, 9),
    T(260, 1660, "計画の総数", Face::P, 9),
    T(200, 1750, "＜記載にあたっての留意事項＞", Face::G, 9),
    T(250, 1800, "●判定期間は前期は３月１日～８月末日（減算適用期間は１０月１日～３月３１日）、後期は９月１日～",
      Face::G, 9),
    T(250, 1840, "  ２月末日（減算適用期間は４月１～９月３０日）。", Face::G, 9),
    T(250, 1880, "●各項目の計画数は、判定期間中に給付実績のあった件数（利用者数）とすること。", Face::G, 9),
    T(250, 1920, "●紹介率最高法人とは、判定期間内に作成された居宅サービス計画に、当該法人の提供する対象サービスが",
      Face::G, 9),
    T(250, 1960,
      "  最も多く位置付けられている法人をいう。別に示す「参考様式」等を参考に、算定根拠を明確にしておくこと。",
      Face::G, 9),
    T(250, 2000,
      "●判定の結果９０％を超えた場合は、本書類を各振興局福祉課へ提出すること（前期の提出期限：９月１５日、  ",
      Face::G, 9),
    T(250, 2040,
      "  後期の提出期限：３月１５日）とし、９０％を超えなかった場合についても、本書類を２年間保存すること。  ",
      Face::G, 9),
    T(250, 2080, "●判定の結果９０％を超え正当な理由に該当する場合は、別紙「判定結果に係る正当な理由報告書」",
      Face::G, 9),
    T(250, 2120, "  及び添付書類をい提出すること。", Face::G, 9),
};

const sheet::FitSteps kCorpAddressFit = {{45, 8, 0, 0}, {0, 7, 10, 0}};
const sheet::FitSteps kCorpNameFit = {{45, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kOfficeNameFit = {{67, 10, 0, 0}, {81, 8, 1, 0}, {0, 7, 2, 0}};
const sheet::FitSteps kOfficeAddressFit = {{67, 10, 0, 0}, {81, 8, 1, 0}, {0, 7, 2, 0}};
const sheet::FitSteps kOpeningCorpFit = {{67, 10, 0, 0}, {0, 8, 1, 0}};
// From 55 bytes the own corporation's address and name, from 97 the
// office's address, take two lines of P 7: the full-width text cut after a
// whole character, the whole rest below.
constexpr sheet::SheetPage::TwoLines kCorpAddressLines{.from = 55, .first = 54, .dy1 = -15, .dy2 = 20};
constexpr sheet::SheetPage::TwoLines kCorpNameLines{.from = 55, .first = 54, .dy1 = 0, .dy2 = 30};
constexpr sheet::SheetPage::TwoLines kOfficeAddressLines{.from = 97, .first = 88, .dy1 = -10, .dy2 = 20};

const sheet::Field kFields1[] = {
    {.name = "reportDate", .x = 1600, .y = 400, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1100, .y = 600, .fit = &kCorpAddressFit,
     .format = "from 55 bytes two lines of P 7: 54 full-width bytes at 585, the rest at 620"},
    {.name = "corpName", .x = 1100, .y = 660, .fit = &kCorpNameFit,
     .format = "from 55 bytes two lines of P 7: 54 full-width bytes at 660, the rest at 690"},
    {.name = "representative", .x = 1100, .y = 740, .face = Face::G, .size = 8,
     .format = "title name; 7 pt when the corporation name has 45 bytes or more"},
    {.name = "officeName", .x = 720, .y = 920, .fit = &kOfficeNameFit, .format = "never cut"},
    {.name = "officeAddress", .x = 720, .y = 990, .fit = &kOfficeAddressFit,
     .format = "from 97 bytes two lines of P 7: 88 full-width bytes at 980, the rest at 1010"},
    {.name = "openingCorp", .x = 720, .y = 1060, .fit = &kOpeningCorpFit, .format = "the own corporation, never cut"},
    {.name = "officeNo", .x = 720, .y = 1130, .face = Face::G, .size = 11, .format = "full-width, bold"},
    {.name = "officeTel", .x = 720, .y = 1200, .face = Face::G, .size = 8, .format = "full-width"},
    {.name = "period", .x = 1000, .y = 1470, .face = Face::P, .size = 10, .format = "ggee年mm月dd日～ggee年mm月dd日"},
    {.name = "allPlans", .x = 1200, .y = 1630, .face = Face::G, .size = 16, .format = "total, width 3, 件"},
};

void DrawLayout21_1(sheet::SheetPage& page) { page.Draw(kPage1); }

void FillPage1(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFields1, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  {
    const sheet::Field& f = sheet::FindField(kFields1, "corpAddress");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.TwoLineText(f.x, f.y, d.OwnCorpAddress, *f.fit, kCorpAddressLines);
  }
  {
    const sheet::Field& f = sheet::FindField(kFields1, "corpName");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.TwoLineText(f.x, f.y, d.OwnCorpName, *f.fit, kCorpNameLines);
  }
  {
    // The representative follows the size of the corporation's name.
    const sheet::Field& f = sheet::FindField(kFields1, "representative");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), f.face,
              sheet::ChooseFit(d.OwnCorpName, kCorpNameFit).size);
  }
  page.Put(kFields1, "officeName", d.OwnOfficeName);
  {
    const sheet::Field& f = sheet::FindField(kFields1, "officeAddress");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.TwoLineText(f.x, f.y, d.OwnOfficeAddress, *f.fit, kOfficeAddressLines);
  }
  page.Put(kFields1, "openingCorp", d.OwnCorpName);
  {
    const sheet::Field& f = sheet::FindField(kFields1, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.Text(f.x, f.y, ToZenkaku(d.OwnOfficeNo), f.face, f.size, "B");
  }
  page.Put(kFields1, "officeTel", ToZenkaku(d.OwnOfficeTel));
  page.Put(kFields1, "period", sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee年mm月dd日"));
  page.Put(kFields1, "allPlans", sheet::CountText(sheet::AllPlansRow(d).total, 3, "件"));
}

// ---------------------------------------------------------------- 21-2

// The blocks of 訪問介護, 通所介護 and 福祉用具貸与 lie this far apart.
constexpr int kBlockStep = 850;
// Offices of the top corporation the page holds.
constexpr std::size_t kOfficePlaces = 3;

constexpr sheet::StaticRecord kPage2Head[] = {
    T(1600, 2880, "Morivo Care  21-2 岐阜県  ", Face::P, 8),
    T(1750, 150, "岐阜県", Face::G, 10),
    T(1000, 2880, "2/2", Face::P, 8),
};
// A block from the 訪問介護 block's place, after its box: the double rule
// under the header, the column rule in two pieces and the row rules.
constexpr sheet::StaticRecord kBlockRules[] = {
    L(250, 405, 1900, 405),
    L(250, 410, 1900, 410),
    L(730, 350, 730, 406),
    L(730, 410, 730, 1100),
    L(250, 500, 1900, 500),
    L(250, 590, 1900, 590),
    L(250, 680, 1900, 680),
    L(250, 770, 1900, 770),
    L(250, 920, 1900, 920),
    L(250, 1010, 1900, 1010),
};
constexpr sheet::StaticRecord kBlockCaptions[] = {
    T(360, 360, "判定に係る事項", Face::G, 9),
    T(1100, 360, "判定期間における総数", Face::G, 9),
};
constexpr sheet::StaticRecord kBlockRowCaptions[] = {
    T(270, 630, "紹介率最高法人の名称", Face::P, 8),
    T(270, 720, "紹介率最高法人の住所", Face::P, 8),
    T(270, 810, "計画に位置付けられた紹介率最高", Face::P, 8),
    T(270, 850, "法人が行う事業所名（複数）", Face::P, 8),
    T(270, 960, "紹介率最高法人の代表者名", Face::P, 8),
    T(270, 1025, "紹介率最高法人の割合 ②／① (%)", Face::P, 8),
    T(270, 1065, "（小数点第２位以下切捨て）", Face::P, 8),
};

struct BlockTexts {
  const char* title;
  const char* plans;
  const char* top;
};
constexpr BlockTexts kBlocks[3] = {
    {"＜訪問介護＞", "訪問介護が位置付けられた", "訪問介護の紹介率最高法人が"},
    {"＜通所介護＞", "通所介護が位置付けられた", "通所介護の紹介率最高法人が"},
    {"＜福祉用具貸与＞", "福祉用具貸与が位置付けられた", "福祉用具貸与の紹介率最高法人が"},
};

void DrawLayout21_2(sheet::SheetPage& page) {
  page.Draw(kPage2Head);
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const BlockTexts& b = kBlocks[s];
    // Only the first block is painted white; the others are outlines.
    if (s == 0)
      page.WhiteBox(250, 350 + dy, 1900, 1100 + dy);
    else
      page.Frame(250, 350 + dy, 1900, 1100 + dy);
    page.Draw(kBlockRules, 0, dy);
    page.Text(200, 300 + dy, b.title, Face::P, 9);
    page.Draw(kBlockCaptions, 0, dy);
    page.Text(270, 425 + dy, b.plans, Face::P, 8);
    page.Text(270, 465 + dy, "居宅サービス計画数 ", Face::P, 8);
    page.Text(750, 450 + dy, "①", Face::P, 10);
    page.Text(270, 515 + dy, b.top, Face::P, 8);
    page.Text(270, 555 + dy, "位置付けられた居宅サービス計画数", Face::P, 8);
    page.Text(750, 540 + dy, "②", Face::P, 10);
    page.Draw(kBlockRowCaptions, 0, dy);
  }
}

// The share cut to one decimal, as the form's caption says, right-aligned
// to 6 and followed by "％".
constexpr sheet::RatioFormat kShare{Rounding::Truncate, 1, 6, "％"};

const sheet::FitSteps kTopNameFit = {{71, 8, 0, 0}, {0, 7, 0, 0}};
const sheet::FitSteps kTopTextFit = {{71, 8, 0, 0}, {0, 7, 1, 0}};

// The fields of the 訪問介護 block; the others print kBlockStep lower a
// block, tagged with the block's number ("ratio.2", "office3.3").
const sheet::Field kFields2[] = {
    {.name = "plans", .x = 900, .y = 440, .face = Face::G, .size = 12, .format = "total, width 3, 件"},
    {.name = "top", .x = 900, .y = 530, .face = Face::G, .size = 12, .format = "total, width 3, 件"},
    {.name = "ratio", .x = 900, .y = 1040, .face = Face::G, .size = 12,
     .format = "share, 1 decimal, cut, width 6, ％; empty without plans"},
    {.name = "topName", .x = 750, .y = 630, .fit = &kTopNameFit, .format = "never cut"},
    {.name = "topRep", .x = 750, .y = 950, .fit = &kTopTextFit, .format = "never cut"},
    {.name = "topAddress", .x = 750, .y = 720, .fit = &kTopTextFit, .format = "never cut"},
    {.name = "office1", .x = 750, .y = 800, .fit = &kTopTextFit, .format = "name only, never cut"},
    {.name = "office2", .x = 750, .y = 840, .fit = &kTopTextFit, .format = "name only, never cut"},
    {.name = "office3", .x = 750, .y = 880, .fit = &kTopTextFit, .format = "name only, never cut"},
};
constexpr const char* kOfficeFields[kOfficePlaces] = {"office1", "office2", "office3"};

void FillPage2(sheet::SheetPage& page, const sheet::SheetData& d) {
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kBlockStep * static_cast<int>(s);
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    page.Put(kFields2, "plans", sheet::CountText(c.plans.total, 3, "件"), 0, dy, sheet::BlockTag("plans", s));
    page.Put(kFields2, "top", sheet::CountText(c.top.total, 3, "件"), 0, dy, sheet::BlockTag("top", s));
    page.Put(kFields2, "ratio", sheet::RatioText(c.top.total, c.plans.total, kShare), 0, dy,
             sheet::BlockTag("ratio", s));
    const grid::GridTable& th = d.TH[s];
    page.Put(kFields2, "topName", th.Cells(sheet::kThName, 1), 0, dy, sheet::BlockTag("topName", s));
    page.Put(kFields2, "topRep", th.Cells(sheet::kThRep, 1), 0, dy, sheet::BlockTag("topRep", s));
    page.Put(kFields2, "topAddress", th.Cells(sheet::kThAddress, 1), 0, dy, sheet::BlockTag("topAddress", s));
    // The top corporation's own offices, chosen by its number: a tied
    // corporation's office never takes a line, and the attachment sheet goes
    // on from the fourth.
    const sheet::ServiceBlockPlaces places{.blockStep = kBlockStep};
    sheet::PutOfficeNames(page, kFields2, d, s, places, kOfficeFields);
  }
}

}  // namespace

void PrintCheckSheet21(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  pages.Next();
  DrawLayout21_1(page);
  FillPage1(page, d);
  pages.Next();
  DrawLayout21_2(page);
  FillPage2(page, d);
}

}  // namespace morivo::layouts
