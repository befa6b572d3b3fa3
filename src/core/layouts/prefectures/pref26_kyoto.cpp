// The forms of Kyoto: the notification 様式１ (26-1) with the own office, the
// plans of all services month by month and three service columns side by
// side (plans A and B, the share, the top corporation and five of its
// offices), and 様式２ (26-2), the statement of reasons printed on its back,
// which carries only the office's name. The あり・なし and 該当・非該当
// choices are left to the hand. The printed form's own wording stands,
// slips included. (Its attachment and tie sheets are rows of the attachment
// family; the attachment goes on from the sixth office.)
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// ---------------------------------------------------------------- 26-1

constexpr sheet::StaticRecord kHead1[] = {
    T(1600, 2870, "Morivo Care  26-1 京都府  ", Face::P, 8),
    T(300, 80, "（様式１）", Face::G, 9),
    T(550, 180, "居宅特定介護支事業所に係る特定事業所集中減算 届出書", Face::P, 12),
    T(250, 330, "京 都 府 知 事   様", Face::G, 10),
    T(350, 380, "広域振興局長", Face::G, 9),
    T(1000, 430, "所在地", Face::P, 8),
    T(1000, 480, "開設法人の名称", Face::P, 8),
    T(1000, 530, "代表者の職・氏名", Face::P, 8),
    T(1800, 550, "印", Face::G, 8),
    T(250, 680, "関係書類を添えて次のとおり届け出ます。", Face::G, 10),
    W(200, 750, 1900, 2610, 4),
    L(200, 1300, 1900, 1300, 4),
    L(200, 1950, 1900, 1950, 4),
    L(520, 750, 520, 2610),
    // The office's rows.
    L(200, 860, 1900, 860),
    L(200, 990, 1900, 990),
    L(200, 1040, 1900, 1040),
    L(200, 1090, 1900, 1090),
    L(200, 1140, 1900, 1140),
    L(520, 1190, 1900, 1190),
};
// The month cells and the total cell, then the service columns.
constexpr sheet::StaticRecord kFrame1[] = {
    L(200, 1350, 1900, 1350),
    L(200, 2000, 1900, 2000),
    L(980, 1300, 980, 2610),
    L(1440, 1300, 1440, 2610),
    // Telephone, FAX and contact cells.
    L(660, 990, 660, 1040),
    L(1240, 990, 1240, 1090),
    L(1410, 990, 1410, 1090),
    L(240, 1350, 240, 1950),
    L(240, 2000, 240, 2610),
    // Rows A, B, B / A and the reason.
    L(240, 1500, 1900, 1500),
    L(240, 1650, 1900, 1650),
    L(240, 1800, 1900, 1800),
    // The corporation's rows, then its offices ① to ⑤.
    L(240, 2130, 1900, 2130),
    L(240, 2260, 1900, 2260),
    L(240, 2360, 1900, 2360),
    L(520, 2410, 1900, 2410),
    L(520, 2460, 1900, 2460),
    L(520, 2510, 1900, 2510),
    L(520, 2560, 1900, 2560),
};
// The ％ and あり・なし captions repeat 460 apart (920, 1380, 1840 and 650, 1110, 1570), but the three
// service titles are placed one by one. kColumnStep moves only the filled fields, so a change of
// the column width also has to be made here, in the rules at 980 and 1440 of kFrame1 and in the x
// list of DrawLayout26_1.
constexpr sheet::StaticRecord kCaptions1[] = {
    T(235, 760, "居宅介護支援", Face::G, 11),
    T(235, 810, "事業所の名称", Face::G, 11),
    T(235, 900, "所   在   地", Face::G, 11),
    T(235, 995, "連   絡   先", Face::G, 11),
    T(230, 1050, "管 理 者 氏 名", Face::G, 10),
    T(220, 1100, "介護保険事業所番号", Face::P, 9),
    T(230, 1150, "判定期間におけ", Face::G, 10),
    T(230, 1200, "る居宅サービス", Face::G, 10),
    T(230, 1250, "計  画  総  数", Face::G, 10),
    T(530, 1000, "電話番号", Face::P, 9),
    T(1265, 1000, "ＦＡＸ番号", Face::P, 9),
    T(1250, 1050, "担当者氏名", Face::P, 9),
    T(1730, 1150, "合   計", Face::P, 9),
    T(670, 1310, "訪問介護", Face::P, 10),
    T(1150, 1310, "通所介護", Face::P, 10),
    T(1560, 1310, "福祉用具貸与", Face::P, 10),
    T(270, 1365, "各サービスを", Face::G, 10),
    T(270, 1410, "位置付けた計", Face::G, 10),
    T(270, 1455, "画数   （Ａ）", Face::G, 10),
    T(270, 1515, "うち紹介率最", Face::G, 10),
    T(270, 1560, "高法人の計画", Face::G, 10),
    T(270, 1605, "数    （Ｂ）", Face::G, 10),
    T(270, 1665, "紹介率最高法", Face::G, 10),
    T(270, 1710, "人が占める割", Face::G, 10),
    T(270, 1755, "合 （Ｂ／Ａ）", Face::G, 10),
    T(270, 1815, "90％を超える", Face::G, 10),
    T(270, 1860, "場合、正当な", Face::G, 10),
    T(270, 1905, "理由の有無", Face::G, 10),
    T(920, 1710, "％", Face::P, 10),
    T(1380, 1710, "％", Face::P, 10),
    T(1840, 1710, "％", Face::P, 10),
    T(650, 1860, "あり  ・  なし", Face::P, 10),
    T(1110, 1860, "あり  ・  なし", Face::P, 10),
    T(1570, 1860, "あり  ・  なし", Face::P, 10),
    T(240, 1960, "紹介率最高法人", Face::P, 9),
    T(290, 2050, "名        称", Face::G, 9),
    T(290, 2180, "所   在   地", Face::G, 9),
    T(280, 2295, "代表者の職・名", Face::P, 9),
    T(290, 2460, "事 業 所 名", Face::G, 9),
};
// The places ① to ⑤ of one service column at x.
constexpr sheet::StaticRecord kPlaceMarks[] = {
    T(0, 2370, "①", Face::P, 9), T(0, 2420, "②", Face::P, 9), T(0, 2470, "③", Face::P, 9),
    T(0, 2520, "④", Face::P, 9), T(0, 2570, "⑤", Face::P, 9),
};
// The note numbers are records of their own at x 210, so that each note's text starts at 280. Note
// ２ runs over two lines, 2670 and 2710, which is why ３ follows at 2750.
constexpr sheet::StaticRecord kNotes1[] = {
    T(210, 2630, "１", Face::G, 8),
    T(210, 2670, "２", Face::G, 8),
    T(210, 2750, "３", Face::G, 8),
    T(210, 2790, "４", Face::G, 8),
    T(280, 2630, "居宅介護支援事業所ごとに作成してください。", Face::G, 8),
    T(280, 2670, "いずれかのサービスで、利用者が１人であり、結果的に特定の事業所に１００％となる場合は、", Face::G, 8),
    T(280, 2710, "正当な理由「あり」としてください。（様式２不要）", Face::G, 8),
    T(280, 2750, "９０％を超えない場合も、２年間保存してください。", Face::G, 8),
    T(280, 2790, "虚偽の報告を行った場合は、「指定の取り消し」等を含む行政処分を行うことがあります。", Face::G, 8),
};

// Draws the blank form; FillOwnOffice and FillServiceColumn write into it afterwards. kHead1 has
// to be first because it holds the white outer box from (200, 750) to (1900, 2610), which would
// hide rules and captions already drawn inside it.
void DrawLayout26_1(sheet::SheetPage& page) {
  page.Draw(kHead1);
  // Six rules 190 apart, from x 710 to 1660, cut the row from 520 to 1900 into six month cells of
  // 190 and a total cell of 240. FillOwnOffice steps its month texts by the same 190.
  page.VerticalRun(710, 190, 6, 1140, 1300);
  page.Draw(kFrame1);
  page.Draw(kCaptions1);
  // The marks are stored with x 0, so the offset is their whole x, 10 to the right of the column
  // edges 520, 980 and 1440.
  for (const int x : {530, 990, 1450}) page.Draw(kPlaceMarks, x);
  page.Draw(kNotes1);
}

// ---------------------------------------------------------------- 26-2

// The public care-office search page the first reason's list comes from.
constexpr char kOfficeSearchAddress[] = " https://www.kaigokensaku.mhlw.go.jp/";

// The page box comes first, then each recount table's box ahead of its own inner rules, as a box
// covers what was drawn before it. The rules at y 460, 880, 980, 1100, 1660 and 2280 bound the six
// reasons. When one of them moves, the reason's texts and its y in DrawLayout26_2 have to move
// too.
constexpr sheet::StaticRecord kFrame2[] = {
    T(1600, 2880, "Morivo Care  26-2 京都府  ", Face::P, 8),
    T(300, 80, "（様式２）", Face::G, 9),
    T(300, 120, "※様式１の裏面とすること", Face::G, 9),
    T(820, 150, "正当な理由に関する説明書", Face::G, 12),
    T(1120, 230, "事業所名", Face::P, 8),
    L(1100, 260, 2040, 260),
    W(200, 300, 2040, 2650, 4),
    L(200, 460, 2040, 460),
    L(200, 880, 2040, 880),
    L(200, 980, 2040, 980),
    L(200, 1100, 2040, 1100),
    L(200, 1660, 2040, 1660),
    L(200, 2280, 2040, 2280, 4),
    L(1650, 300, 1650, 2650, 4),
    L(1770, 460, 1770, 2650),
    L(1890, 300, 1890, 2650),
    // The recount table of ④.
    W(300, 1300, 1450, 1600),
    L(300, 1450, 1450, 1450),
    L(300, 1500, 1450, 1500),
    L(300, 1550, 1450, 1550),
    L(700, 1300, 700, 1600),
    L(1075, 1300, 1075, 1600),
    // The recount table of ⑤.
    W(300, 1950, 1450, 2200),
    L(300, 2100, 1450, 2100),
    L(300, 2150, 1450, 2150),
    L(700, 1950, 700, 2200),
    L(1075, 1950, 1075, 2200),
};
// 区分 stands over both choice columns (1650 to 1890), since the rule at 1770 that parts them starts
// only at 460, below this heading row.
constexpr sheet::StaticRecord kHeadings2[] = {
    T(650, 370, "正    当    な    理    由", Face::G, 12),
    T(1700, 330, "区  分", Face::G, 12),
    T(1700, 390, "該当項目", Face::G, 8),
    T(1700, 420, "に○印", Face::G, 8),
    T(1900, 330, "[該  当]", Face::G, 8),
    T(1900, 370, "サービス", Face::G, 8),
    T(1900, 410, "の種類", Face::G, 8),
};
// One row of the 該当・非該当 column at y.
constexpr sheet::StaticRecord kChoice[] = {T(1672, 0, "該 当", Face::G, 8), T(1783, 0, "非該当", Face::G, 8)};
// Reason ① alone, split from kReasons2 so that the address, which needs a style these records do
// not carry, is written between the two in reading order.
constexpr sheet::StaticRecord kReasonsBeforeAddress[] = {
    T(230, 520, "①", Face::P, 9),
    T(280, 520, "居宅介護支援事業所の通常の事業の実施地域（運営規定に定める地域）に、特定事業所", Face::P, 9),
    T(280, 560, "集中減算の対象となる指定居宅サービス（訪問介護、通所介護、福祉用具貸与）事業所が、", Face::P, 9),
    T(280, 600, "各サービスごとにみた場合に５事業所未満であること。", Face::P, 9),
    T(280, 700, "（添付書類）通常の事業の実施地域内の上記サービス事業所一覧", Face::P, 9),
    T(450, 740, "（ＷＡＭＮＥＴ トップページ「介護」の介護事業所情報「所在地で探す」）", Face::P, 9),
};
// Reasons ② to ⑥. The table under ④ has a row for each of the three services, the one under ⑤ only
// for 訪問介護 and 通所介護, as its conditions ア and イ name just these two. The cells for （Ｃ） and the
// recounted share stay empty: no field of kFields lies in them.
constexpr sheet::StaticRecord kReasons2[] = {
    T(230, 890, "②", Face::P, 9),
    T(280, 890, "特別地域居宅介護支援加算を受けている居宅介護支援事業所である場合", Face::P, 9),
    T(280, 930, "（加算の届出をしていなくても、その地域に所在する場合を含む）", Face::P, 9),
    T(230, 990, "③", Face::P, 9),
    T(280, 990, "判定期間の１ヶ月あたりの平均居宅サービス計画数（訪問介護、通所介護、福祉用具貸与", Face::P, 9),
    T(280, 1030, "の位置づけの有無を問わず給付を行った総プラン件数）が２０件以下である場合", Face::P, 9),
    T(230, 1110, "④", Face::P, 9),
    T(280, 1110, "市町村（地域包括支援センターを含む）等行政機関から、高齢者虐待などの困難ケースの", Face::P, 9),
    T(280, 1150, "計画作成の以来を受けたことにより特定の事業所に集中したが、それらを居宅サービス", Face::P, 9),
    T(280, 1190, "計画数（計算式の分子）から減じると９０％を超えない場合。", Face::P, 9),
    T(280, 1230, "ただし、行政機関からの依頼等、事業所の選択に至る経過が明確に記録されていること。", Face::P, 9),
    T(400, 1350, "区    分", Face::G, 9),
    T(780, 1350, "該当件数", Face::G, 9),
    T(820, 1390, "（Ｃ）", Face::G, 9),
    T(1100, 1350, "再計算後の割合", Face::G, 9),
    T(1100, 1390, "〔（Ｂ）－（Ｃ）〕／（Ａ）", Face::P, 8),
    T(380, 1460, "訪  問  介  護", Face::G, 9),
    T(380, 1510, "通  所  介  護", Face::G, 9),
    T(360, 1560, "福 祉 用 具 貸 与", Face::G, 9),
    T(230, 1670, "⑤", Face::P, 9),
    T(280, 1670, "利用者が、次の加算体制等を敷いていることを理由に事業所を選択したことにより、", Face::P, 9),
    T(280, 1710, "特定の事業所に集中したが、それらを居宅サービス計画数（計算式の分子）から減じる ", Face::P, 9),
    T(280, 1750, "と９０％を超えない場合。ただし、その経過等が明確に記録されていること。 ", Face::P, 9),
    T(280, 1790, "ア ", Face::P, 9),
    T(280, 1830, "イ ", Face::P, 9),
    T(320, 1790, "訪問介護事業所において、特定事業所加算の届出をしている。 ", Face::P, 9),
    T(320, 1830, "通所介護事業所において、若年性認知症ケア加算の届出をだしているか、又は ", Face::P, 9),
    T(320, 1870, "療養通所介護を実施している。 ", Face::P, 9),
    T(400, 2000, "区    分", Face::G, 9),
    T(780, 2000, "該当件数", Face::G, 9),
    T(820, 2040, "（Ｃ）", Face::G, 9),
    T(1100, 2000, "再計算後の割合", Face::G, 9),
    T(1100, 2040, "〔（Ｂ）－（Ｃ）〕／（Ａ）", Face::P, 8),
    T(380, 2110, "訪  問  介  護", Face::G, 9),
    T(380, 2160, "通  所  介  護", Face::G, 9),
    T(230, 2290, "⑥", Face::P, 9),
    T(280, 2290, "京都介護・福祉サービス第三者評価等支援機構による第三者評価を受診し、サービスの質の ", Face::P, 9),
    T(280, 2330, "向上に努めている事業所で、かつ、利用者の希望により特定の事業者に集中している場合。 ", Face::P, 9),
    T(280, 2370, "なお、第三者評価については、当該年度を含めて３年度以内に受診しているか、 ", Face::P, 9),
    T(280, 2410, "又は当該年度については、未受診であっても第三者評価を受診することが確実な場合。 ", Face::P, 9),
    T(280, 2490, "（添付書類） ", Face::P, 9),
    T(460, 2490, "当該事業所が受診済の場合は、受診結果表の写し（直近のもの） ", Face::P, 9),
    T(460, 2530, "未受診の場合は、受診申込書の写し ", Face::P, 9),
};

// Draws the blank back page. The frame goes first, because its white boxes would cover headings
// and reasons drawn earlier.
void DrawLayout26_2(sheet::SheetPage& page) {
  page.Draw(kFrame2);
  page.Draw(kHeadings2);
  // One pair of choices for each of the reasons ① to ⑥, inside that reason's row: ② lies between
  // 880 and 980 and gets 910. The list is not derived from the rules, so it has to follow when a
  // rule in kFrame2 moves.
  for (const int y : {650, 910, 1020, 1300, 1860, 2420}) page.Draw(kChoice, 0, y);
  page.Draw(kReasonsBeforeAddress);
  page.Text(450, 780, kOfficeSearchAddress, Face::G, 10, "B");
  page.Draw(kReasons2);
}

// ---------------------------------------------------------------- fields

const sheet::FitSteps kOwnCorpFit = {{49, 9, 0}, {0, 8, 0}};
// A step holds the byte count the text must stay below, the size and a shift downward, then, where
// given, the length to cut to; a limit of 0 marks the last step, which takes all longer texts.
// Here up to 80 bytes print in size 9. The limit of 81 is also the one from which kOfficeNameLines
// and kOfficeAddressLines break the text into two lines, so these belong together.
const sheet::FitSteps kOwnOfficeFit = {{81, 9, 0}, {0, 8, 0}};
// An office's name, measured made full-width: the smaller sizes sit lower
// in the 訪問介護 column than in the other two.
const sheet::FitSteps kPlaceFitFirst = {{25, 8, 0}, {33, 7, 1}, {39, 6, 2}, {0, 6, 2, 38}};
// A name of 35 bytes gets size 6 from both tables, but shifted by 1 here and by 2 in
// kPlaceFitFirst. From 39 bytes on it is cut to 38.
const sheet::FitSteps kPlaceFitOther = {{25, 8, 0}, {33, 7, 1}, {39, 6, 1}, {0, 6, 1, 38}};
// Below 53 bytes size 8, from 53 to 64 size 7, and from 65 on size 7 with the text cut to 64
// bytes.
const sheet::FitSteps kBackNameFit = {{53, 8, 0}, {65, 7, 0}, {0, 7, 0, 64}};

// The fields of 26-1 and of its 訪問介護 column; the other two columns are
// the same fields kColumnStep to the right, tagged with the service (".1"
// .. ".3"). "backOfficeName" is the one field of 26-2.
constexpr int kColumnStep = 460;
// Rows are found by their name string, so a renamed row needs the same change in the fill
// functions. A row gives either .size or .fit, the latter where the size depends on the length of
// the text. The two-line positions in .format are repeated as numbers in the FieldLines constants
// below, and those are what PutLines is given.
constexpr sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1550, .y = 260, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "periodSentence", .x = 250, .y = 630, .face = Face::G, .size = 10,
     .format = "era fiscal year, （ 前期 ） or （ 後期 ）, the sentence"},
    {.name = "corpAddress", .x = 1230, .y = 430, .face = Face::P, .fit = &kOwnCorpFit,
     .format = "from 53 bytes two lines of P 8: 52 full-width bytes at 415, the rest at 445"},
    {.name = "corpName", .x = 1230, .y = 480, .face = Face::P, .fit = &kOwnCorpFit,
     .format = "from 53 bytes two lines of P 8: 52 full-width bytes at 475, the rest at 505"},
    {.name = "representative", .x = 1230, .y = 530, .face = Face::G, .size = 9,
     .format = "title name, in the corporation name's size; at 545 when it takes two lines"},
    {.name = "officeName", .x = 540, .y = 790, .face = Face::P, .fit = &kOwnOfficeFit,
     .format = "from 81 bytes two lines of P 8: 80 full-width bytes at 770, the rest at 810"},
    {.name = "officeAddress", .x = 540, .y = 900, .face = Face::P, .fit = &kOwnOfficeFit,
     .format = "from 81 bytes two lines of P 8: 80 full-width bytes at 900, the rest at 940"},
    {.name = "officeNo", .x = 540, .y = 1100, .face = Face::G, .size = 10, .format = "full-width, bold, one text"},
    {.name = "manager", .x = 540, .y = 1050, .face = Face::G, .size = 9},
    {.name = "officeTel", .x = 680, .y = 1000, .face = Face::P, .size = 10, .format = "full-width"},
    {.name = "months", .x = 550, .y = 1150, .face = Face::G, .size = 9, .format = "ee年 mm月, six 190 apart"},
    {.name = "allPlans", .x = 570, .y = 1230, .face = Face::G, .size = 11,
     .format = "count width 3 and 件, six 190 apart, total at 1740"},

    {.name = "plans", .x = 700, .y = 1410, .face = Face::G, .size = 12, .format = "A: count width 3 and 件"},
    {.name = "top", .x = 700, .y = 1560, .face = Face::G, .size = 12, .format = "B: count width 3 and 件"},
    {.name = "ratio", .x = 700, .y = 1710, .face = Face::G, .size = 12,
     .format = "B / A, 1 decimal, half up, width 4; empty without plans"},
    {.name = "topName", .x = 540, .y = 2050, .face = Face::G, .size = 8,
     .format = "full-width lines of 26 bytes, at most 4, 30 apart, centred on y"},
    {.name = "topAddress", .x = 540, .y = 2180, .face = Face::G, .size = 8,
     .format = "full-width lines of 26 bytes, at most 5, 30 apart, centred on y"},
    {.name = "topRep", .x = 540, .y = 2295, .face = Face::G, .size = 8,
     .format = "full-width lines of 26 bytes, at most 3, 30 apart, centred on y"},
    {.name = "office1", .x = 570, .y = 2370, .face = Face::P, .fit = &kPlaceFitFirst,
     .format = "full-width name; places ① to ⑤ 50 apart, tagged office<k>.<service>"},

    {.name = "backOfficeName", .x = 1250, .y = 230, .face = Face::P, .fit = &kBackNameFit},
};
constexpr sheet::FieldTable kFieldTable = kFields;

// Services count from 0 in the code and from 1 in the tags: Tag("ratio", 0) gives "ratio.1", and
// the third office of 通所介護 becomes "office3.2".
std::string Tag(const std::string& name, std::size_t s) { return name + "." + std::to_string(s + 1); }

// The own texts from 53 (the corporation's) or 81 bytes (the office's): the
// first 52 or 80 bytes of their full-width form, then the whole rest.
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{53, 52, 0, 415, 445, 8};
// In order: the byte count from which two lines are used, the length of the first line, 0 for a
// second line without a cut, the y of both lines and their size. The limit of 53 is written again
// in FillOwnOffice, where the representative moves down to make room for the second line at 505.
constexpr sheet::SheetPage::FieldLines kCorpNameLines{53, 52, 0, 475, 505, 8};
// The lines at 770 and 810 lie evenly about the single line's 790, inside the row from 750 to 860.
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{81, 80, 0, 770, 810, 8};
// Here the first line keeps the single line's y of 900 and the second goes below it, as the row
// reaches down to 990.
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{81, 80, 0, 900, 940, 8};

// Wraps a text into lines of 26 bytes around the field's y, moved by dx to the service column. The
// limit most belongs to the row's height: 4 lines span 90 from the first to the last and 5 span
// 120, in rows 130 high, while 3 span 60 in the representative's row of 100.
void PutCenteredLines(sheet::SheetPage& page, const char* name, std::string_view text, int most, int dx,
                      const std::string& tag) {
  const sheet::Field& f = sheet::FindField(kFieldTable, name);
  // One scope spans the loop, so all the wrapped lines carry the same tag.
  sheet::SheetPage::FieldScope scope(page, tag);
  for (const sheet::PlacedLine& line : sheet::CenteredLines(text, 26, most, f.y, 30))
    page.Text(f.x + dx, line.y, line.text, f.face, f.size);
}

// Put and PutLines serve the fields that can be written straight from the table. The blocks in
// braces handle those that need several texts, a style or a size taken from another field, and
// they set the tag themselves; each brace ends its scope before the next field is written.
void FillOwnOffice(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Put(kFieldTable, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  // The sentence ends with a comma because the printed line of kHead1 at y 680 continues it.
  page.Put(kFieldTable, "periodSentence",
           d.FiscalYearText + sheet::HalfYearMark(d.JudgePeriodKind) +
               "について特定事業所集中減算に該当する判定を行いましたので、");
  page.PutLines(kFieldTable, "corpAddress", d.OwnCorpAddress, kCorpAddressLines);
  page.PutLines(kFieldTable, "corpName", d.OwnCorpName, kCorpNameLines);
  {
    // The representative follows the corporation name's size, and its
    // second line.
    const sheet::Field& f = sheet::FindField(kFieldTable, "representative");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // The byte count of the corporation name decides both y and size: below 49 bytes size 9 at
    // 530, from 49 to 52 size 8 still at 530, from 53 size 8 at 545. The limits repeat those of
    // kOwnCorpFit and kCorpNameLines and have to change with them.
    const std::size_t n = d.OwnCorpName.size();
    page.Text(f.x, n < 53 ? f.y : 545, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), f.face,
              n < 49 ? 9 : 8);
  }
  page.PutLines(kFieldTable, "officeName", d.OwnOfficeName, kOfficeNameLines);
  page.PutLines(kFieldTable, "officeAddress", d.OwnOfficeAddress, kOfficeAddressLines);
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "officeNo");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // Text is called directly to pass the bold style, which the Put calls here do not take.
    page.Text(f.x, f.y, ToZenkaku(d.OwnOfficeNo), f.face, f.size, "B");
  }
  page.Put(kFieldTable, "manager", d.OwnManagerName);
  page.Put(kFieldTable, "officeTel", ToZenkaku(d.OwnOfficeTel));
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "months");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // MonthHeading gets k from 1 to 6, so the x uses k - 1: 550, 740, up to 1500.
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + 190 * (k - 1), f.y, sheet::MonthHeading(d.PeriodStart, k, "ee年 mm月"), f.face, f.size);
  }
  {
    const sheet::Field& f = sheet::FindField(kFieldTable, "allPlans");
    sheet::SheetPage::FieldScope scope(page, f.name);
    // The slots count from 0, unlike the headings above: slot 0 stands under the heading for k =
    // 1.
    const sheet::MonthRow all = sheet::AllPlansRow(d);
    for (std::size_t k = 0; k < 6; ++k)
      page.Text(f.x + 190 * static_cast<int>(k), f.y, sheet::CountText(all.slots[k], 3, "件"), f.face, f.size);
    // The total cell is wider than a month cell, so its x is fixed; a further step of 190 would
    // give 1710.
    page.Text(1740, f.y, sheet::CountText(all.total, 3, "件"), f.face, f.size);
  }
}

// One service column: A, B and the share, the top corporation in wrapped
// lines, and its own offices ① to ⑤ by its number.
void FillServiceColumn(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  // The offsets are 0, 460 and 920: the share at x 700 in the first column lands at 1160 and 1620
  // in the others.
  const int dx = kColumnStep * static_cast<int>(s);
  const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
  page.Put(kFieldTable, "plans", sheet::CountText(c.plans.total, 3, "件"), dx, 0, Tag("plans", s));
  page.Put(kFieldTable, "top", sheet::CountText(c.top.total, 3, "件"), dx, 0, Tag("top", s));
  // With A = 80 and B = 73 the share is 91.25 and prints as 91.3. Without plans the text is empty
  // and only the printed ％ remains.
  page.Put(kFieldTable, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound1W4), dx, 0,
           Tag("ratio", s));
  const grid::GridTable& th = d.TH[s];
  // The 1 passed to Cells here and to CorporationOffices below has to stay the same, so that name,
  // address, representative and offices belong to one corporation.
  PutCenteredLines(page, "topName", th.Cells(sheet::kThName, 1), 4, dx, Tag("topName", s));
  PutCenteredLines(page, "topAddress", th.Cells(sheet::kThAddress, 1), 5, dx, Tag("topAddress", s));
  PutCenteredLines(page, "topRep", th.Cells(sheet::kThRep, 1), 3, dx, Tag("topRep", s));

  const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
  const sheet::Field& f = sheet::FindField(kFieldTable, "office1");
  const sheet::FitSteps& fit = s == 0 ? kPlaceFitFirst : kPlaceFitOther;
  for (std::size_t place = 0; place < 5; ++place) {
    const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, place);
    // A place that is not to be printed is skipped without ending the loop; its mark is part of
    // the layout and stays.
    if (!p.print) continue;
    sheet::SheetPage::FieldScope scope(page, Tag("office" + std::to_string(place + 1), s));
    // The name is made full-width before it is fitted, since the limits of both tables count
    // full-width bytes. The y steps by 50 like kPlaceMarks, from 2370 to 2570.
    page.FittedText(f.x + dx, f.y + 50 * static_cast<int>(place), ToZenkaku(p.office.name), fit, f.face);
  }
}

}  // namespace

// Prints front and back through one SheetPage. On each page Next comes first, then the layout,
// then the fields, since the layout's white boxes would hide fields written before them.
void PrintCheckSheet26(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  sheet::PageSequence pages(writer);
  pages.Next();
  DrawLayout26_1(page);
  FillOwnOffice(page, d);
  for (std::size_t s = 0; s < 3; ++s) FillServiceColumn(page, d, s);
  pages.Next();
  DrawLayout26_2(page);
  // The back shrinks and cuts the name by kBackNameFit instead of breaking it into two lines as
  // the front does.
  page.Put(kFieldTable, "backOfficeName", d.OwnOfficeName);
}

}  // namespace morivo::layouts
