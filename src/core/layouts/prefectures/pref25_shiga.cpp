// The forms of Shiga: the report 25-1 (the reporting office, one verdict
// whether any service went to its top corporation in more than 90 % of its
// plans, and per service that corporation with its first office and the
// share), then the judgement form 25-2, a landscape page a service with the
// plan counts, the corporations' columns and the top corporation's strip.
#include <array>
#include <initializer_list>

#include "core/layouts/families/judge_form.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---- 25-1 ----

constexpr sheet::StaticRecord kHead1[] = {
    T(200, 2870, "Morivo Care  25-1 滋賀県  ", Face::P, 8),
    T(200, 220, "特定介護支援費にかかる特定事業所集中減算 報告書様式", Face::P, 12),
    T(300, 380, "報告事業所名", Face::G, 11),
    W(200, 450, 1800, 990),
    W(200, 520, 1800, 590),
    W(200, 660, 1800, 730),
    W(200, 800, 1800, 870),
    L(490, 450, 490, 870),
};
// The rule at 1090 carries the right edge of the tenth number box down into the next row, where
// 1090 to 1250 holds the caption of the representative. The telephone row uses the same two
// positions for its ＦＡＸ caption.
constexpr sheet::StaticRecord kOfficeRules1[] = {
    L(1090, 520, 1090, 590),
    L(1250, 520, 1250, 590),
    L(600, 800, 600, 870),
    L(1090, 800, 1090, 870),
    L(1250, 800, 1250, 870),
    L(550, 870, 550, 990),
};
// Both verdict texts, 超えない and 超えた, are always printed, and Fill25_1 circles one of them. The pair
// 有 and 無 gets no circle from Fill25_1, as the note below the table asks the office to mark it.
constexpr sheet::StaticRecord kOfficeCaptions1[] = {
    T(220, 470, "事業所番号", Face::P, 11),
    T(220, 540, "法人名", Face::G, 11),
    T(220, 610, "事業所名", Face::P, 11),
    T(220, 680, "事業所所在地", Face::G, 11),
    T(220, 750, "担当者名", Face::G, 11),
    T(220, 820, "連絡先", Face::G, 11),
    T(1100, 540, "代表者名", Face::P, 9),
    T(510, 820, "電話", Face::P, 9),
    T(1130, 820, "ＦＡＸ", Face::P, 9),
    T(220, 900, "紹介率最高法人を位置", Face::P, 9),
    T(220, 940, "付けた計画が９割を", Face::P, 9),
    T(600, 920, "超えない", Face::P, 10),
    T(750, 920, "・", Face::P, 10),
    T(790, 920, "超えた", Face::P, 10),
    T(950, 920, "⇒", Face::P, 10),
    T(1050, 920, "正当な理由の申し出", Face::P, 10),
    T(1400, 920, "有", Face::P, 10),
    T(1480, 920, "・", Face::P, 10),
    T(1550, 920, "無", Face::P, 10),
    // The printed form's own wording, slip included.
    T(220, 1000, "※ １種類でも紹介率最高法人を位置づけたけ画数数が全体の計画数の９割を超えている場合、正当な理由の申し出の有無に○してください。", Face::P, 7),
    T(220, 1050, "紹介率最高法人", Face::P, 12),
};

// A service block at y0 = 0; Draw moves it to its place.
constexpr sheet::StaticRecord kBlockFrame1[] = {
    W(200, 0, 1800, 480),
    L(490, 0, 490, 480),
    L(200, 70, 1800, 70),
    L(200, 140, 1800, 140),
    L(200, 210, 1800, 210),
    L(200, 280, 1800, 280),
    L(200, 350, 1800, 350),
    L(1400, 0, 1400, 70),
    L(1550, 0, 1550, 70),
    L(600, 140, 600, 210),
    L(1090, 140, 1090, 210),
    L(1250, 140, 1250, 210),
    L(780, 350, 780, 480),
    L(1060, 350, 1060, 480),
    L(1260, 350, 1260, 480),
    L(1540, 350, 1540, 480),
    T(220, 20, "法人名", Face::P, 11),
    T(220, 90, "法人住所", Face::P, 11),
    T(220, 160, "連絡先", Face::P, 11),
    T(220, 230, "代表者名", Face::P, 11),
    T(220, 300, "事業所名", Face::P, 11),
    T(220, 390, "紹介率", Face::P, 11),
    T(510, 160, "電話", Face::P, 9),
    T(1130, 160, "ＦＡＸ", Face::P, 9),
};
// Separate from kBlockFrame1 so that DrawLayout25_1 can put the service's own plan caption between
// the two, which keeps the records in the order of the form. The y values are again relative to
// the top of the block.
constexpr sheet::StaticRecord kBlockCaptions1[] = {
    T(1280, 380, "紹介率最高法人を", Face::P, 9),
    T(1280, 420, "位置づけた計画数", Face::P, 9),
    T(1420, 10, "※１", Face::P, 6),
    T(1420, 40, "同一法人", Face::P, 8),
};
// The texts in which the three blocks differ. The plan caption comes in two pieces because its
// cell, 780 to 1060, is too narrow for one line.
struct Block1 {
  const char* label;
  const char* plans1;
  const char* plans2;
};
// The position in this array is the service index used for kBlockTops1, ServiceCountsOf, d.TH and
// d.TJ. Reordering the rows alone would print one service's figures under another's label.
constexpr Block1 kBlocks1[3] = {
    {"【訪問介護】", "訪問介護を位置づ", "けた計画総数"},
    {"【通所介護】", "通所介護を位置づ", "けた計画総数"},
    {"【福祉用具貸与】", "福祉用具貸与を位", "置づけた計画総数"},
};
// Tops are 560 apart and a block is 480 high, which leaves a gap of 80 for the next label. The
// last block ends at 2290 + 480 = 2770, just above the closing note at 2780.
constexpr int kBlockTops1[3] = {1170, 1730, 2290};

// Explains the ※１ mark that kBlockCaptions1 prints in the 同一法人 cell of each block.
constexpr sheet::StaticRecord kTail1[] = {
    T(290, 2780, "※１ 同一法人である場合、「○（丸）」を記入すること。", Face::P, 8),
};

// The own corporation: one line, smaller, then full-width on two lines of
// 46 bytes, the rest dropped (the form's room).
const sheet::FitSteps kOwnCorpFit = {{35, 9, 0, 0, Face::G}, {47, 7, 0, 0, Face::P}};
// Unlike the tables that end in 0, the last step has a real limit, because FittedOrLines reads it
// as the length from which the text splits. Here 80 bytes print at 9 pt, 81 to 86 at 8 pt, and 87
// goes onto two lines. The 87 is one more than the 86 bytes Fill25_1 passes for the first line, so
// change both together.
const sheet::FitSteps kOwnOfficeFit = {{81, 9, 0, 0, Face::G}, {87, 8, 0, 0, Face::P}};
// Same limits as kOwnOfficeFit, and the same tie to the 86 bytes in Fill25_1.
const sheet::FitSteps kOwnAddressFit = {{81, 9, 0, 0}, {87, 8, 0, 0}};
// Ends in 0 because the top corporation's fields go through Put and never split. The limit is
// lower than in kTopWideFit1 since the name's cell stops at the rule at 1400.
const sheet::FitSteps kTopNameFit1 = {{51, 10, 0, 0}, {0, 8, 1, 0}};
// Shared by the address and the first office, whose rows run through to 1800, so 70 bytes still
// fit at 10 pt.
const sheet::FitSteps kTopWideFit1 = {{71, 10, 0, 0}, {0, 8, 1, 0}};

// Block fields are given for y0 = 0 and print at their block's y0, tagged
// with the block's number ("ratio.2").
const sheet::Field kFields1[] = {
    {.name = "reportDate", .x = 1400, .y = 2820, .face = Face::G, .size = 10, .format = "提出日：gggee年mm月dd日"},
    {.name = "officeNo", .x = 500, .y = 470, .face = Face::G, .size = 10, .format = "a bold full-width character a box, 60 apart"},
    {.name = "ownCorp", .x = 510, .y = 540, .face = Face::P, .fit = &kOwnCorpFit,
     .format = "47 bytes on: full-width 46 + 46 at 530 and 560, 7 pt"},
    {.name = "ownRep", .x = 1260, .y = 540, .face = Face::P, .size = 9},
    {.name = "ownOffice", .x = 510, .y = 620, .face = Face::P, .fit = &kOwnOfficeFit,
     .format = "87 bytes on: full-width 86 and the rest at 600 and 630, 8 pt"},
    {.name = "ownAddress", .x = 510, .y = 680, .face = Face::P, .fit = &kOwnAddressFit,
     .format = "87 bytes on: full-width 86 and the rest at 670 and 700, 8 pt"},
    {.name = "ownTel", .x = 620, .y = 820, .face = Face::P, .size = 8, .format = "full-width"},
    {.name = "manager", .x = 510, .y = 750, .face = Face::G, .size = 9},
    {.name = "period", .x = 1200, .y = 300, .face = Face::G, .size = 11, .format = "underlined"},
    {.name = "ratio", .x = 600, .y = 400, .face = Face::P, .size = 10, .format = "cut to one decimal, width 6, ％"},
    {.name = "plans", .x = 1130, .y = 400, .face = Face::G, .size = 10, .format = "A, count width 3, 件"},
    {.name = "top", .x = 1650, .y = 400, .face = Face::G, .size = 10, .format = "B, count width 3, 件"},
    {.name = "topName", .x = 510, .y = 20, .face = Face::P, .fit = &kTopNameFit1},
    {.name = "topAddress", .x = 510, .y = 90, .face = Face::P, .fit = &kTopWideFit1},
    {.name = "topTel", .x = 620, .y = 160, .face = Face::P, .size = 10},
    {.name = "topRep", .x = 510, .y = 230, .face = Face::P, .size = 10},
    {.name = "office1", .x = 510, .y = 300, .face = Face::P, .fit = &kTopWideFit1},
};

// Cuts instead of rounding: 19 of 21 plans is 90.476 %, printed as 90.4 where rounding would give
// 90.5. The verdict must not be taken from this text, since 901 of 1001 prints as 90.0 although it
// is over 90 %.
constexpr sheet::RatioFormat kRatio1{Rounding::Truncate, 1, 6, "％"};

// Prints the fixed part of the form and reads no sheet data. Draw shifts a whole table by y0,
// while Text takes page coordinates, so y0 is added by hand in the Text calls.
void DrawLayout25_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  // Ten rules 60 apart, from 550 to 1090. With the rule at 490 from kHead1 they close ten boxes,
  // and the digits Fill25_1 sets from x 500 at the same step stand 10 right of each box's left
  // edge.
  page.VerticalRun(550, 60, 10, 450, 520);
  page.Draw(kOfficeRules1);
  page.Draw(kOfficeCaptions1);
  for (std::size_t s = 0; s < 3; ++s) {
    const int y0 = kBlockTops1[s];
    const Block1& b = kBlocks1[s];
    // The label goes above the frame, into the gap between blocks: for the second one at 1730 - 50
    // = 1680, 30 below the first block's bottom at 1650.
    page.Text(240, y0 - 50, b.label, Face::P, 10);
    page.Draw(kBlockFrame1, 0, y0);
    page.Text(800, y0 + 380, b.plans1, Face::P, 9);
    page.Text(800, y0 + 420, b.plans2, Face::P, 9);
    page.Draw(kBlockCaptions1, 0, y0);
  }
  page.Draw(kTail1);
}

// A fitted text whose last step goes full-width onto lines of the given
// byte counts (0: the whole rest) at the given ys.
void FittedOrLines(sheet::SheetPage& page, sheet::FieldTable fields, const char* name, const std::string& text,
                   int size, std::initializer_list<int> bytes, std::initializer_list<int> ys) {
  const sheet::Field& f = sheet::FindField(fields, name);
  // The table is used without a test, so this helper is only for fields that have a .fit; the
  // three it is called with do.
  const sheet::FitSteps& steps = *f.fit;
  // The limit is exclusive and counts the bytes of the text as stored. For ownCorp 46 bytes still
  // go through Put and 47 are split. A table ending in 0 would send even short texts to the split,
  // as no length is below 0.
  if (static_cast<int>(text.size()) < steps.back().below) {
    page.Put(fields, name, text);
    return;
  }
  // Text carries no field name, so the scope ties the lines that follow to the field, which Put
  // does by itself in the branch above.
  sheet::SheetPage::FieldScope scope(page, name);
  const std::vector<std::string> lines = sheet::LineTexts(text, bytes);
  auto y = ys.begin();
  // Only x comes from the field; the heights come from ys, so moving the field's y does not move
  // the split lines. ys is advanced once a line without a check and must hold at least as many
  // entries as there are lines.
  for (const std::string& line : lines) page.Text(f.x, *y++, line, Face::P, size);
}

// Writes the values over the finished layout: the office's own data, then the verdict, then the
// figures of all three services, and last the names. The verdict needs every service's counts, so
// these are collected before anything in the blocks is written.
void Fill25_1(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFields1, "reportDate", "提出日：" + sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  {
    // The number is set one character a box and not as one text, so the place is looked up here
    // and passed on with the box step of 60, which must equal the step of the VerticalRun in
    // DrawLayout25_1.
    const sheet::Field& f = sheet::FindField(kFields1, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    page.OfficeNumberBoxes(d.OwnOfficeNo, f.x, 60, f.y, f.size, f.face, "B");
  }
  FittedOrLines(page, kFields1, "ownCorp", d.OwnCorpName, 7, {46, 46}, {530, 560});
  page.Put(kFields1, "ownRep", d.OwnRepName);
  FittedOrLines(page, kFields1, "ownOffice", d.OwnOfficeName, 8, {86, 0}, {600, 630});
  FittedOrLines(page, kFields1, "ownAddress", d.OwnOfficeAddress, 8, {86, 0}, {670, 700});
  // Converted here because Put is given the text as it should appear, and the form wants this
  // number full-width.
  page.Put(kFields1, "ownTel", ToZenkaku(d.OwnOfficeTel));
  page.Put(kFields1, "manager", d.OwnManagerName);
  {
    const sheet::Field& f = sheet::FindField(kFields1, "period");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // The inner parentheses are needed: + binds tighter than ?:, so without them the joined text
    // would become the condition. The U asks for the underline.
    page.Text(f.x, f.y,
              "（ 判定期間：" + d.FiscalYearText + (sheet::IsFirstHalf(d.JudgePeriodKind) ? " 前期 ）" : " 後期 ）"),
              f.face, f.size, "U");
  }

  // One verdict for the three services, on the exact shares; a service
  // without plans is never over.
  std::array<sheet::ServiceCounts, 3> counts;
  // Starts as not over, and a single service above the limit is enough to turn it.
  bool over = false;
  // The counts are stored before the test, so all three are there for the printing loop even
  // though || skips the test once one service is over. The limit itself does not count as over: 18
  // of 20 is not, 19 of 21 is.
  for (std::size_t s = 0; s < 3; ++s) {
    counts[s] = sheet::ServiceCountsOf(d, s);
    over = over || sheet::IsOver90(counts[s].top.total, counts[s].plans.total);
  }
  {
    sheet::SheetPage::FieldScope scope(page, "choice");
    // Each circle encloses one printed caption: 770 to 900 goes round 超えた at x 790, 580 to 750
    // round 超えない at x 600. Moving those captions in kOfficeCaptions1 means moving these numbers
    // too.
    if (over)
      page.ChoiceCircle(770, 910, 900, 970);
    else
      page.ChoiceCircle(580, 910, 750, 970);
  }
  for (std::size_t s = 0; s < 3; ++s) {
    const int y0 = kBlockTops1[s];
    const sheet::ServiceCounts& c = counts[s];
    // The block's y0 is added to the field's own y, so the count of the second service lands at
    // 1730 + 400 = 2130. The tag keeps the three prints of one field apart.
    page.Put(kFields1, "plans", sheet::CountText(c.plans.total, 3, "件"), 0, y0, JudgeTag("plans", s));
    page.Put(kFields1, "top", sheet::CountText(c.top.total, 3, "件"), 0, y0, JudgeTag("top", s));
    page.Put(kFields1, "ratio", sheet::RatioText(c.top.total, c.plans.total, kRatio1), 0, y0, JudgeTag("ratio", s));
  }
  // The first office of the top corporation by its number: a tied
  // corporation's office never prints under its name.
  for (std::size_t s = 0; s < 3; ++s) {
    const int y0 = kBlockTops1[s];
    const grid::GridTable& th = d.TH[s];
    // Row 1 of the service's table is the top corporation; its name, address, telephone and
    // representative come from that same row, so they cannot be mixed between corporations.
    page.Put(kFields1, "topName", th.Cells(sheet::kThName, 1), 0, y0, JudgeTag("topName", s));
    page.Put(kFields1, "topAddress", th.Cells(sheet::kThAddress, 1), 0, y0, JudgeTag("topAddress", s));
    page.Put(kFields1, "topTel", th.Cells(sheet::kThTel, 1), 0, y0, JudgeTag("topTel", s));
    page.Put(kFields1, "topRep", th.Cells(sheet::kThRep, 1), 0, y0, JudgeTag("topRep", s));
    const sheet::OfficePlace o = sheet::OfficePlaceOf(sheet::CorporationOffices(th, 1, d.TJ[s]), 0);
    // Written without looking at o.print, so the field has its record in each block; PutStrip2
    // treats its first office the same way.
    page.Put(kFields1, "office1", o.office.name, 0, y0, JudgeTag("office1", s));
  }
}

// ---- 25-2 ----

constexpr sheet::StaticRecord kHead2[] = {
    T(2300, 2020, "Morivo Care  25-2 滋賀県  ", Face::P, 8),
    T(210, 150, "居宅介護支援にかかる特定事業所集中減算届出書に係る判定様式", Face::P, 10),
    W(200, 250, 1250, 360),
    L(200, 300, 1250, 300),
    L(400, 250, 400, 360),
    T(220, 265, "サービス種類", Face::P, 8),
    T(240, 320, "判定期間", Face::P, 8),
    W(1300, 250, 2750, 360),
    L(1500, 250, 1500, 360),
    L(2000, 250, 2000, 360),
    L(2150, 250, 2150, 360),
    T(1310, 275, "居宅介護支援", Face::P, 8),
    T(1310, 310, "事業所名", Face::G, 8),
    T(2015, 290, "開設法人", Face::G, 8),
};

// The fourth note tells the reader that the share is cut below the first decimal, which is why
// Shiga() uses a truncating format. A change to one needs the other.
constexpr sheet::StaticRecord kNotes2[] = {
    T(210, 1210, "※１", Face::G, 8),
    T(210, 1245, "※２", Face::G, 8),
    T(210, 1280, "※３", Face::G, 8),
    T(210, 1315, "※４", Face::G, 8),
    T(280, 1210, "「計画件数（全体）」には、居宅介護支援事業所としてサービス提供月ごとの給付管理を行った利用者数（＝居宅ｻｰﾋﾞｽ計画件数）について記載すること。", Face::G, 8),
    T(280, 1245, "「サービスごとの計画件数」には、サービス種類ごとに、サービス提供月ごとの給付管理を行った利用者数（＝居宅ｻｰﾋﾞｽ計画件数）について記載すること。", Face::G, 8),
    T(280, 1280, "「サービス事業所開設法人ごとの件数」には、作業シートにおいて月ごとの計に記入された数値を記載すること。", Face::G, 8),
    T(280, 1315, "「紹介率（％）」は、サービス事業所開設法人ごとの件数の判定期間の計を、計画件数の計で除して得た割合とし、小数点第２位以下切り捨てる。", Face::G, 8),
};

// Two captions and three value cells: the corporation from 500 to 1150, then two offices split by
// the rule at 2080. PutStrip2 accordingly writes two offices at most.
constexpr sheet::StaticRecord kStrip2[] = {
    W(200, 1380, 2750, 1430),
    L(500, 1380, 500, 1430),
    L(1150, 1380, 1150, 1430),
    L(1460, 1380, 1460, 1430),
    L(2080, 1380, 2080, 1430),
    T(220, 1390, "最高紹介率法人名", Face::P, 9),
    T(1170, 1390, "紹介された事業所名", Face::P, 9),
    T(1490, 1440, "※ケアプランに位置付けられた紹介率最高法人の事業所が複数あれば、すべて記載すること。", Face::P, 7),
};

// The box for the reasons carries captions only; no entry of kFields2 lies in it.
constexpr sheet::StaticRecord kReasons2[] = {
    W(200, 1500, 2750, 1980),
    W(200, 1500, 450, 1580),
    W(250, 1820, 2700, 1950),
    T(210, 1460, "紹介率が９０％を超える場合", Face::P, 9),
    T(240, 1530, "正当な理由", Face::P, 9),
    T(230, 1620, "①", Face::G, 8),
    T(230, 1660, "②", Face::G, 8),
    T(230, 1700, "③", Face::G, 8),
    T(230, 1740, "④", Face::G, 8),
    T(280, 1620, "通常の事業実施地域に当該サービスを提供している事業所が５事業所未満である。  （事業所名： ", Face::G, 8),
    T(280, 1660, "特別地域居宅介護支援加算を受けている事業所である。", Face::G, 8),
    T(280, 1700, "事業所が小規模である。", Face::G, 8),
    T(280, 1740, "その他", Face::G, 8),
};

// Both steps print at 8 pt, so the size does not shrink with length. The second applies from 43
// bytes and carries 42, one less than that limit; keep the two numbers in step.
const sheet::FitSteps kStripNameFit = {{43, 8, 0, 0}, {0, 8, 0, 42}};
// The same pattern for the narrower office cells, with 41 and 40, used by both offices.
const sheet::FitSteps kStripOfficeFit = {{41, 8, 0, 0}, {0, 8, 0, 40}};

// ownCorp and ownOffice have no .fit because PutHeaderName picks their lines by length. It takes
// only x from here and has its heights written in, so a new y in these two rows would not move the
// print.
const sheet::Field kFields2[] = {
    {.name = "ownCorp", .x = 2180, .y = 290, .face = Face::P, .size = 8,
     .format = "up to 38 bytes at 290; to 76 full-width 38 and the rest at 280, 310; else 38, 38, the rest at 260, 290, 320"},
    {.name = "ownOffice", .x = 1520, .y = 290, .face = Face::G, .size = 8,
     .format = "up to 32 bytes G at 290; to 64 P full-width 32 and the rest at 280, 310; else 32, 32, the rest at 260, 290, 320"},
    {.name = "topName", .x = 520, .y = 1390, .face = Face::P, .fit = &kStripNameFit},
    {.name = "office1", .x = 1480, .y = 1390, .face = Face::P, .fit = &kStripOfficeFit},
    {.name = "office2", .x = 2100, .y = 1390, .face = Face::P, .fit = &kStripOfficeFit},
};

// The plan and corporation tables come from the shared judgement family, and only the header,
// notes, strip and reasons are this form's own. The 0 passed to the shared calls goes with dy = 0
// in Shiga().
void DrawLayout25_2(sheet::SheetPage& page) {
  page.Draw(kHead2);
  DrawPlanTableFrame(page, 0, true);
  DrawPlanTableCaptions(page, 0);
  DrawCorporationTableFrame(page, 0);
  DrawCorporationTableCaptions(page, 0);
  page.Draw(kNotes2);
  page.Draw(kStrip2);
  page.Draw(kReasons2);
}

// A header name on one to three lines by its stored length; the last line
// takes the whole rest.
void PutHeaderName(sheet::SheetPage& page, const char* name, std::size_t service, const std::string& text, int one,
                   Face shortFace) {
  const sheet::Field& f = sheet::FindField(kFields2, name);
  sheet::SheetPage::FieldScope scope(page, JudgeTag(name, service));
  const int n = static_cast<int>(text.size());
  // With a limit of 38, 38 bytes stay on one line, 39 to 76 take two and 77 or more take three.
  // Only the single line uses shortFace; split names are set in Face::P.
  if (n <= one) {
    page.Text(f.x, 290, text, shortFace, 8);
  } else if (n <= 2 * one) {
    const std::vector<std::string> lines = sheet::LineTexts(text, {one, 0});
    page.Text(f.x, 280, lines[0], Face::P, 8);
    page.Text(f.x, 310, lines[1], Face::P, 8);
  } else {
    const std::vector<std::string> lines = sheet::LineTexts(text, {one, one, 0});
    page.Text(f.x, 260, lines[0], Face::P, 8);
    page.Text(f.x, 290, lines[1], Face::P, 8);
    page.Text(f.x, 320, lines[2], Face::P, 8);
  }
}

// The limits follow the cells: the corporation has 2150 to 2750, the office only 1500 to 2000,
// hence 38 bytes against 32. They must agree with the lengths described in kFields2.
void PutOwnOffice2(sheet::SheetPage& page, const sheet::SheetData& d, const JudgePage& p) {
  PutHeaderName(page, "ownCorp", p.service, d.OwnCorpName, 38, Face::P);
  PutHeaderName(page, "ownOffice", p.service, d.OwnOfficeName, 32, Face::G);
}

// The top corporation and its first two offices, chosen by its number,
// written on every page even when empty.
void PutStrip2(sheet::SheetPage& page, const sheet::SheetData& d, const JudgePage& p) {
  const std::size_t s = p.service;
  const grid::GridTable& th = d.TH[s];
  page.Put(kFields2, "topName", th.Cells(sheet::kThName, 1), 0, 0, JudgeTag("topName", s));
  // Kept in a variable because both office cells read from the same list, at places 0 and 1.
  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  page.Put(kFields2, "office1", sheet::OfficePlaceOf(offices, 0).office.name, 0, 0, JudgeTag("office1", s));
  const sheet::OfficePlace second = sheet::OfficePlaceOf(offices, 1);
  // Unlike the first office, the second gets a record only when the list has one to print.
  if (second.print) page.Put(kFields2, "office2", second.office.name, 0, 0, JudgeTag("office2", s));
}

// The settings by which the shared form printer produces this prefecture's page, with the three
// functions above as its hooks. The row is a function-local static, built on the first call, so
// the returned reference stays valid afterwards.
const JudgeFormRow& Shiga() {
  static const JudgeFormRow row{.dy = 0,
                                .share = sheet::kTrunc1W5,
                                .ownCorpY = 290,
                                .ownCorpLaterY = 290,
                                .cumulative = false,
                                .draw = &DrawLayout25_2,
                                .ownOffice = &PutOwnOffice2,
                                .extra = &PutStrip2};
  return row;
}

}  // namespace

// One page object serves both steps, and the layout goes first so that the frame's records precede
// the values and the circle.
void PrintCheckSheet25(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout25_1(page);
  Fill25_1(page, d);
}

// Only picks the row for Shiga; the pages themselves, one a service, are run by the shared
// PrintJudgeForm.
void PrintJudgeForm25(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintJudgeForm(Shiga(), d, writer); }

}  // namespace morivo::layouts
