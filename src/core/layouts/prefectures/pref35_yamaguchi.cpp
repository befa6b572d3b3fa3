// The forms of Yamaguchi, four pages headed "様式 １" and numbered n/4: the
// notification 35-1 (the notifying corporation, the own office, the three
// alternatives of the result, the period and the plans of all services),
// 35-2 with the 訪問介護 and 通所介護 blocks, 35-3 with the 福祉用具貸与 block
// and the justified reasons 1 to 3, and 35-4 with reasons 4 to 7, which
// takes no data. Only "１．なし" is ringed, when no service is over 90 %;
// the office marks ２ or ３ by hand. A block's corporation texts wrap into
// centred columns; four of its offices fit, the attachment sheet lists the
// rest. The printed texts stand as the form has them ("正当な利用",
// "上記用件", "平成１８年度").
#include "core/layouts/families/judged_blocks.h"
#include "core/layouts/families/notice_blocks.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// Prints the judgement notification as four pages in one pass: for each page the fixed rules and
// captions are drawn first, then the values of the sheet data are put into them. The fixed matter
// stands in static record tables, the values are placed through one table of named fields, and
// shared helpers do much of the filling. A service is known by its index 0 to 2 throughout; it
// picks the captions, the vertical offset and the figures, so a block must be drawn and filled
// with the same index on the same page. One page object serves the whole run and has to be moved
// on before the next layout is drawn.
constexpr sheet::StaticRecord kHead1[] = {
    T(750, 220, "特定事業所集中減算届出書 ", Face::P, 12),
    T(230, 350, "山口県知事 殿", Face::G, 10),
    T(800, 520, "届出者", Face::P, 8),
    T(790, 560, "（開設者）", Face::P, 8),
    T(930, 520, "法人所在地", Face::P, 8),
    T(930, 610, "法 人 名 称", Face::P, 8),
    T(930, 720, "代表者職・氏名", Face::P, 8),
    T(1850, 720, "印", Face::G, 8),
    T(270, 900, "特定事業所集中減算に係る算定結果は以下のとおりです。 ", Face::G, 9),
};

// The result box: office rows, the ten office-number boxes (dotted
// dividers), the writer's name and the three alternatives.
constexpr sheet::StaticRecord kResultFrame[] = {
    W(200, 950, 1950, 2050),
    L(300, 1050, 1950, 1050),
    L(300, 1230, 1950, 1230),
    L(200, 1350, 1950, 1350),
    L(200, 1490, 1950, 1490),
    L(200, 1590, 1950, 1590),
    L(300, 950, 300, 1350),
    L(480, 950, 480, 2050),
    L(700, 1230, 700, 1350),
    L(1200, 1230, 1200, 1350),
    L(1400, 1230, 1400, 1350),
    L(560, 1350, 560, 1490, 2, 2),
    L(640, 1350, 640, 1490, 2, 2),
    L(720, 1350, 720, 1490, 2, 2),
    L(800, 1350, 800, 1490, 2, 2),
    L(880, 1350, 880, 1490, 2, 2),
    L(960, 1350, 960, 1490, 2, 2),
    L(1040, 1350, 1040, 1490, 2, 2),
    L(1120, 1350, 1120, 1490, 2, 2),
    L(1200, 1350, 1200, 1490, 2, 2),
    L(1280, 1350, 1280, 1490),
    L(1520, 1350, 1520, 1490),
};

// Then its captions, the bracket around the notes ① and ②, the period box
// and the table of all plans.
constexpr sheet::StaticRecord kResultCaptions[] = {
    T(230, 1060, "事", Face::G, 9),
    T(230, 1120, "業", Face::G, 9),
    T(230, 1180, "所", Face::G, 9),
    T(330, 990, "名    称", Face::G, 9),
    T(330, 1120, "所 在 地", Face::G, 9),
    T(330, 1280, "連 絡 先", Face::G, 9),
    T(530, 1280, "電話番号", Face::P, 9),
    T(1230, 1280, "ＦＡＸ番号", Face::P, 9),
    T(230, 1380, "介  護  保  険", Face::G, 9),
    T(230, 1430, "事 業 者 番 号", Face::G, 9),
    T(1320, 1380, "減 算 適 用", Face::P, 9),
    T(1320, 1430, "開始年月日", Face::G, 9),
    T(220, 1520, "記 載 職 員 氏 名", Face::P, 9),
    T(230, 1730, "特 定 事 業 所", Face::G, 9),
    T(230, 1780, "集  中  減  算", Face::G, 9),
    T(220, 1830, "（該当項目に○を", Face::P, 9),
    T(230, 1880, "すること）", Face::G, 9),
    T(550, 1640, "１．なし （９０％を超えていない）", Face::P, 11),
    T(550, 1720, "２．なし （９０％を超えているが正当な理由がある）", Face::P, 11),
    T(1500, 1720, "３．あり", Face::P, 11),
    T(580, 1830, "①", Face::P, 9),
    T(580, 1930, "②", Face::P, 9),
    T(630, 1830, "１の場合は、平成１８年度前期のみ、当該書類を県担当窓口へ９月１５日までに", Face::P, 9),
    T(630, 1870, "提出すること。（平成１８年度後期以降は県への提出は不要。）", Face::P, 9),
    T(630, 1930, "２及び３の場合は、前期の場合は９月１５日まで、後期の場合は３月１５日までに", Face::P, 9),
    T(630, 1970, "県担当窓口に提出すること。", Face::P, 9),
    T(220, 2060, "※減算適用開始年月日は、前期の場合は１０月１日、後期の場合は４月１日とすること。", Face::P, 8),
    T(220, 2100, "※資料は、可能な限り両面コピーにより提出すること。", Face::P, 8),
    L(550, 1840, 550, 1990),
    L(1750, 1840, 1750, 1990),
    L(550, 1840, 570, 1820),
    L(550, 1990, 570, 2010),
    L(1730, 1820, 1750, 1840),
    L(1730, 2010, 1750, 1990),
    W(200, 2230, 1950, 2320),
    L(950, 2230, 950, 2320),
    T(220, 2180, "１ 判定期間", Face::P, 12),
    W(200, 2470, 1950, 2670),
    L(200, 2570, 1950, 2570),
    L(750, 2470, 750, 2670),
    L(910, 2470, 910, 2670),
    L(1070, 2470, 1070, 2670),
    L(1230, 2470, 1230, 2670),
    L(1390, 2470, 1390, 2670),
    L(1550, 2470, 1550, 2670),
    L(1710, 2470, 1710, 2670),
    T(220, 2410, "２ 判定期間における居宅サービス計画の総数（介護予防サービス計画は含まない）", Face::P, 12),
    T(370, 2510, "判 定 期 間", Face::G, 9),
    T(290, 2610, "居宅サービス計画総数", Face::G, 9),
    T(1780, 2510, "合   計", Face::P, 9),
    T(220, 2700, "※判定期間には、前期の場合は３月～８月、後期の場合は９月～１２月を記入すること。", Face::P, 8),
};

// A service block from its offset: the month table, the share box, the
// corporation table with four office rows (dashed).
constexpr sheet::StaticRecord kBlockFrame[] = {
    W(200, 300, 1950, 750),
    W(1710, 751, 1950, 901, 4),
    W(200, 900, 1950, 1300),
    L(200, 400, 1950, 400),
    L(200, 575, 1950, 575),
    L(200, 980, 1950, 980),
    L(1390, 1060, 1950, 1060, 2, 1),
    L(1390, 1140, 1950, 1140, 2, 1),
    L(1390, 1220, 1950, 1220, 2, 1),
    L(750, 300, 750, 750),
    L(910, 300, 910, 750),
    L(1070, 300, 1070, 750),
    L(1230, 300, 1230, 750),
    L(1390, 300, 1390, 750),
    L(1550, 300, 1550, 750),
    L(1710, 300, 1710, 750),
    L(600, 900, 600, 1300),
    L(910, 900, 910, 1300),
    L(1390, 900, 1390, 1300),
};

// Split from kBlockCaptions2 so that DrawBlock can draw the service's own caption between the two
// and keep the records in the form's order.
constexpr sheet::StaticRecord kBlockCaptions1[] = {
    T(350, 330, "判  定  期  間", Face::P, 9),
    T(1780, 330, "合   計", Face::P, 9),
};

// The letters tie the table to the share box: （Ａ） marks the total cell of the plans row, 400 to
// 575, （Ｂ） that of the top corporation's row, 575 to 750, both just right of the rule at x 1710.
// The line at y 820 then names B / A × 100 for the ratio put beside it.
constexpr sheet::StaticRecord kBlockCaptions2[] = {
    T(220, 500, "居宅サービス計画数", Face::P, 9),
    T(220, 625, "紹介率最高法人を位置付けた", Face::P, 9),
    T(220, 675, "居宅サービス計画数", Face::P, 9),
    T(1720, 420, "（Ａ）", Face::P, 8),
    T(1720, 595, "（Ｂ）", Face::P, 8),
    T(1300, 820, "（Ｂ）／（Ａ）×１００ ⇒", Face::G, 9),
    T(1900, 820, "％", Face::G, 9),
    T(270, 925, "紹介率最高法人名", Face::P, 9),
    T(690, 925, "代表者名", Face::P, 9),
    T(1100, 925, "住所", Face::P, 9),
    T(1580, 925, "事業所名", Face::P, 9),
    T(220, 1310, "※紹介率最高法人の事業所名の欄が足りない場合は、行を追加するか、別紙一覧などを添付すること。", Face::P, 9),
};

// Section 4 on 35-3: the heading and the introduction, then the table of
// reasons 1 to 3.
constexpr sheet::StaticRecord kReasonsHead[] = {
    T(220, 1450, "４ 正当な理由の範囲（該当事業所のみ記入すること）", Face::P, 12),
    T(250, 1520, "  算定結果が９０％を超える事業所について、以下の項目に該当すると判断する事業者については、該当項目に○を記入し、", Face::P, 9),
    T(250, 1560, "各補足説明書類を添付すること。", Face::P, 9),
    T(250, 1600, "なお、正当な理由に該当の是非に対する県の判定結果は、記入事項、及び添付書類等を適正に審査し、後日個別に対象", Face::P, 9),
    T(250, 1640, "事業所へ通知します。", Face::P, 9),
    W(200, 1700, 1950, 2750),
    L(200, 1800, 1950, 1800),
    L(200, 2450, 1950, 2450),
    L(200, 2600, 1950, 2600),
    L(300, 1700, 300, 2750),
    L(1000, 1700, 1000, 2750),
    L(1780, 1700, 1780, 2750),
};

// Its texts; each bracket follows the texts it encloses.
constexpr sheet::StaticRecord kReasons1to3[] = {
    T(235, 1740, "№", Face::P, 9),
    T(550, 1740, "正当な利用", Face::P, 9),
    T(1300, 1740, "補足説明資料", Face::P, 9),
    T(1830, 1740, "該当", Face::P, 9),
    T(235, 2100, "１", Face::P, 9),
    T(1820, 2100, "有・無", Face::G, 9),
    T(320, 1820, "  居宅介護支援事業所の運営規定に定める", Face::G, 9),
    T(320, 1860, "通常の事業の実施地域に、特定事業所集中", Face::G, 9),
    T(320, 1900, "減算の対象となる居宅サービス事業所が、  ", Face::G, 9),
    T(320, 1940, "サービス種類ごとでみた場合に、５事業所  ", Face::G, 9),
    T(320, 1980, "未満である場合。 ", Face::G, 9),
    T(320, 2060, "① （訪問介護・通所介護・福祉用具貸与） ", Face::G, 9),
    T(320, 2100, "            ↑ 該当サービスに○をすること ", Face::G, 9),
    T(320, 2150, "② 通常の事業の実施地域 ", Face::G, 9),
    T(320, 2190, "  （                                    ） ", Face::G, 9),
    T(1020, 1820, "①運営規模の該当部分の写し", Face::G, 9),
    T(1100, 1900, "市区町村合併等により、通常の事業の", Face::G, 9),
    T(1100, 1940, "実施地域と運営規定の記載に乖離があ ", Face::G, 9),
    T(1100, 1980, "る場合は、実態に合わせた運営規定の ", Face::G, 9),
    T(1100, 2020, "変更届けを併せて提出し、変更前後の ", Face::G, 9),
    T(1100, 2060, "運営規定該当部分の写しを添付すること。 ", Face::P, 9),
    T(1100, 2100, " ", Face::G, 9),
    L(1070, 1890, 1070, 2100),
    L(1670, 1890, 1670, 2100),
    L(1070, 1890, 1090, 1890),
    L(1650, 1890, 1670, 1890),
    L(1070, 2100, 1090, 2100),
    L(1650, 2100, 1670, 2100),
    T(1020, 2200, "②通常の事業の実施地域における、当該サービス", Face::G, 9),
    T(1020, 2240, "  種別の事業所一覧", Face::G, 9),
    T(1100, 2320, "事業所の名称、所在地等の記載がある", Face::G, 9),
    T(1100, 2360, "もの", Face::G, 9),
    L(1070, 2310, 1070, 2400),
    L(1670, 2310, 1670, 2400),
    L(1070, 2310, 1090, 2310),
    L(1650, 2310, 1670, 2310),
    L(1070, 2400, 1090, 2400),
    L(1650, 2400, 1670, 2400),
    T(235, 2510, "２", Face::P, 9),
    T(1820, 2510, "有・無", Face::G, 9),
    T(320, 2470, "  特別地域居宅介護支援加算を受けている", Face::G, 9),
    T(320, 2510, "事業所である場合", Face::G, 9),
    T(1020, 2470, "なし", Face::G, 9),
    T(235, 2660, "３", Face::P, 9),
    T(1820, 2660, "有・無", Face::G, 9),
    T(320, 2620, "  判定期間の１月当たりの平均居宅サービス", Face::G, 9),
    T(320, 2660, "計画件数（給付管理を行った件数）が、", Face::G, 9),
    T(320, 2700, "２０件以下である場合  ", Face::G, 9),
    T(1020, 2620, "なし", Face::G, 9),
};

// 35-4: the table of reasons 4 to 7.
constexpr sheet::StaticRecord kReasonsTable[] = {
    W(200, 200, 1950, 2400),
    L(200, 300, 1950, 300),
    L(200, 500, 1950, 500),
    L(200, 850, 1950, 850),
    L(200, 1050, 1950, 1050),
    L(300, 200, 300, 2400),
    L(1000, 200, 1000, 2400),
    L(1780, 200, 1780, 2400),
};

// Its texts, each bracket after the texts it encloses, then the closing
// notes.
constexpr sheet::StaticRecord kReasons4to7[] = {
    T(235, 240, "№", Face::P, 9),
    T(550, 240, "正当な利用", Face::P, 9),
    T(1300, 240, "補足説明資料", Face::P, 9),
    T(1830, 240, "該当", Face::P, 9),
    T(235, 390, "４", Face::P, 9),
    T(1820, 390, "有・無", Face::G, 9),
    T(320, 320, "  判定期間の１月あたりの特定事業所集中", Face::G, 9),
    T(320, 360, "減算の対象となる居宅サービスを位置付け", Face::G, 9),
    T(320, 400, "た居宅サービス計画件数が、サービス種類", Face::G, 9),
    T(320, 440, "ごとでみた場合に、５件未満である場合。  ", Face::G, 9),
    T(1020, 320, "なし", Face::G, 9),
    T(235, 660, "５", Face::P, 9),
    T(1820, 660, "有・無", Face::G, 9),
    T(320, 520, "  減算対象となる紹介率最高法人の事業所", Face::G, 9),
    T(320, 560, "のうち、訪問介護の通院等乗降介助を行え ", Face::G, 9),
    T(320, 600, "る事業所が、当該居宅介護支援事業所の通 ", Face::G, 9),
    T(320, 640, "常の事業の実施地域内で、５事業所未満で ", Face::G, 9),
    T(320, 680, "あり、当該通院等乗降介助を位置付けた居 ", Face::G, 9),
    T(320, 720, "宅サービス計画数を除外して再計算すると、", Face::G, 9),
    T(320, 760, "９０％以下となる場合。 ", Face::G, 9),
    T(1020, 520, "①再計算書（様式３）", Face::G, 9),
    T(1020, 560, "②当該居宅介護支援事業所の通常の事業の実施", Face::G, 9),
    T(1020, 600, "  地域内の通院等乗降介助を行える事業所一覧", Face::G, 9),
    T(1020, 640, "  ", Face::G, 9),
    T(1100, 700, "事業所の名称、所在地等の記載がある", Face::G, 9),
    T(1100, 740, "もの", Face::G, 9),
    L(1070, 690, 1070, 780),
    L(1670, 690, 1670, 780),
    L(1070, 690, 1090, 690),
    L(1650, 690, 1670, 690),
    L(1070, 780, 1090, 780),
    L(1650, 780, 1670, 780),
    T(235, 930, "６", Face::P, 9),
    T(1820, 930, "有・無", Face::G, 9),
    T(320, 870, "  困難事例を受け入れたために、集中した", Face::G, 9),
    T(320, 910, "と認められる場合。（困難事例を除外する ", Face::G, 9),
    T(320, 950, "と９０％以下となる場合） ", Face::G, 9),
    T(1020, 870, "①再計算書（様式３）", Face::G, 9),
    T(1020, 910, "②各困難事例に係る利用者ごとの、当該居宅", Face::G, 9),
    T(1020, 950, "  サービス事業所を選択した経緯を証明する", Face::G, 9),
    T(1020, 990, "  個別具体的な記録", Face::G, 9),
    T(235, 1710, "７", Face::P, 9),
    T(1820, 1710, "有・無", Face::G, 9),
    T(320, 1070, "  サービスの質が高いことによる利用者の", Face::G, 9),
    T(320, 1110, "希望を勘案した場合などにより特定の事業 ", Face::G, 9),
    T(320, 1150, "者に集中していると認められる場合 ", Face::G, 9),
    T(1020, 1070, "①再計算書（様式３）", Face::G, 9),
    T(1020, 1110, "②居宅介護支援事業所の通常の事業の実施地域内", Face::G, 9),
    T(1020, 1150, "  の居宅サービス事業所一覧", Face::G, 9),
    T(1100, 1230, "サービスの内容、利用料等の情報が比較 ", Face::G, 9),
    T(1100, 1270, "できるもの。なお通常の事業の実施地域 ", Face::G, 9),
    T(1100, 1310, "内に指定居宅サービス事業所がない場合 ", Face::G, 9),
    T(1100, 1350, "は、日常生活圏域、市町区域、広域等の ", Face::P, 9),
    T(1100, 1390, "指定居宅サービス事業所一覧とする。 ", Face::G, 9),
    L(1070, 1220, 1070, 1430),
    L(1700, 1220, 1700, 1430),
    L(1070, 1220, 1090, 1220),
    L(1680, 1220, 1700, 1220),
    L(1070, 1430, 1090, 1430),
    L(1680, 1430, 1700, 1430),
    T(1020, 1470, "③利用者及びその家族が当該居宅サービス事業所", Face::G, 9),
    T(1020, 1510, "  を適切に選択したことが分かる、利用者ごとの", Face::G, 9),
    T(1020, 1550, "  個別具体的な経過記録（当該理由による案件に", Face::G, 9),
    T(1020, 1590, "  ついては、全ての利用者に下記プロセスを経て、", Face::G, 9),
    T(1020, 1630, "  記録を行うこと。ただし、当該報告では、90％", Face::G, 9),
    T(1020, 1670, "  を超えた利用者について提出することで可。", Face::G, 9),
    T(1020, 1710, "  後日実地指導等で報告分以外の案件について、", Face::G, 9),
    T(1020, 1750, "  記録等を確認することがあります。）", Face::G, 9),
    T(1100, 1860, "・適正なケアマネジメントの実施、利用", Face::G, 9),
    T(1100, 1900, "者のニーズ、解決すべき課題、課題の解", Face::G, 9),
    T(1100, 1940, "決のための援助ができる事業所として抽 ", Face::G, 9),
    T(1100, 1980, "出した結果記録（複数の事業所名の記録 ", Face::G, 9),
    T(1100, 2020, "があること。） ", Face::G, 9),
    T(1100, 2060, "・当該情報を利用者及びその家族に提供し ", Face::P, 9),
    T(1100, 2100, "たことを証する記録（具体的に情報提供", Face::G, 9),
    T(1100, 2140, "した事業所名の記録があること。）", Face::G, 9),
    T(1100, 2180, "・利用者が当該居宅サービス事業所を ", Face::G, 9),
    T(1100, 2220, "選択した理由の記録等 ", Face::G, 9),
    L(1070, 1850, 1070, 2260),
    L(1700, 1850, 1700, 2260),
    L(1070, 1850, 1090, 1850),
    L(1680, 1850, 1700, 1850),
    L(1070, 2260, 1090, 2260),
    L(1680, 2260, 1700, 2260),
    T(380, 1250, "居宅介護支援事業者が、利用者に ", Face::G, 9),
    T(380, 1290, "よるサービスの選択に資するよう、 ", Face::G, 9),
    T(380, 1330, "特定の居宅サービス事業者などに ", Face::G, 9),
    T(380, 1370, "不当に偏した情報を提供すること ", Face::G, 9),
    T(380, 1410, "なく、当該居宅介護支援事業所に ", Face::G, 9),
    T(380, 1450, "おける通常の事業の実施地域内の ", Face::G, 9),
    T(380, 1490, "居宅サービス事業所について、利 ", Face::G, 9),
    T(380, 1530, "用者及びその家族に対して適切に ", Face::G, 9),
    T(380, 1570, "十分な情報を提供し、その情報に ", Face::G, 9),
    T(380, 1610, "基づいて利用者が事業所を選択し ", Face::G, 9),
    T(380, 1650, "た結果と認められる場合に限る。 ", Face::G, 9),
    L(350, 1240, 350, 1690),
    L(890, 1240, 890, 1690),
    L(350, 1240, 370, 1240),
    L(870, 1240, 890, 1240),
    L(350, 1690, 370, 1690),
    L(870, 1690, 890, 1690),
    T(220, 2440, "１．", Face::P, 9),
    T(220, 2570, "２．", Face::P, 9),
    T(220, 2660, "３．", Face::P, 9),
    T(260, 2440, "特定事業所集中減算の適用を免れるため、利用者の意向に関係なく、契約居宅介護支援事業所を交互に変更する等、", Face::P, 9),
    T(260, 2480, "運営基準に違反することのないようにお願いします。", Face::P, 9),
    T(260, 2520, "このような不当な事実が確認された場合は、行政処分の対象となりますので、適切な運営をしてください。", Face::P, 9),
    T(260, 2570, "上記用件を形式的に満たした場合であっても、サービス提供の実態が、いわゆる「囲い込み」と判断される場合には、", Face::P, 9),
    T(260, 2610, "正当な理由としては取り扱わず減算の対象とします。 ", Face::P, 9),
    T(260, 2660, "提出された資料の内容によっては、資料の追加提出を求めたり、個別のヒアリング等を実施する場合があります。 ", Face::P, 9),
};

// The two texts that differ between the service blocks. The plans text is the upper half of a
// two-line caption; its lower half, "居宅サービス計画数" at y 500, is the same for each service and stands
// in kBlockCaptions2.
struct BlockTexts {
  const char* heading;
  const char* plans;
};
// The order is that of the service index, which also selects the entry of kBlockDy and the figures
// in the sheet data. Moving a row here alone would print one service's heading over another's
// numbers.
constexpr BlockTexts kBlocks[3] = {
    {"３－１ 訪問介護の状況", "訪問介護を位置付けた"},
    {"３－２ 通所介護の状況", "通所介護を位置付けた"},
    {"３－３ 福祉用具貸与の状況", "福祉用具貸与を位置付けた"},
};
// 訪問介護 and 通所介護 share 35-2; 福祉用具貸与 heads 35-3.
constexpr std::array<int, 3> kBlockDy = {0, 1250, 0};

// The corporation's own texts go full-width on two lines of 60 past 50
// bytes, the office's on two lines of 80 past 80.
const sheet::FitSteps kOwnFit8 = {{0, 8, 0, 0}};
// A single step with limit 0 takes a text of whatever length, so this fixes the size at 9 pt and
// cuts nothing; long office texts are handled by the line tables below instead.
const sheet::FitSteps kOwnFit9 = {{0, 9, 0, 0}};
// In order: the length from which the text is split, the bytes of the first and second line, their
// two y positions and the point size. An address of 50 bytes stays on the one line of its field at
// y 520; one of 51 goes to the lines at 520 and 560.
constexpr sheet::SheetPage::FieldLines kCorpAddressLines{51, 60, 60, 520, 560, 8};
// The limit 51 is repeated as "size() > 50" in PrintCheckSheet35, which shifts the representative
// when this name takes two lines. Change both together.
constexpr sheet::SheetPage::FieldLines kCorpNameLines{51, 60, 60, 610, 650, 8};
// The two lines lie 20 above and 20 below the single-line position 990, so a split name stays
// centred in its row between the rules at 950 and 1050.
constexpr sheet::SheetPage::FieldLines kOfficeNameLines{81, 80, 80, 970, 1010, 9};
// Unlike the office name, the first line keeps the single-line position 1120 and the second goes
// below it; the row runs from 1050 to 1230 and has the room.
constexpr sheet::SheetPage::FieldLines kOfficeAddressLines{81, 80, 80, 1120, 1160, 9};
// An office slot, full-width: 9 pt to 32 bytes, 8 pt to 36, then two lines
// of 36 around its centre; what passes 72 bytes has no room on the form.
const LineSteps kOfficeLines = {{33, 9, {{0, 0}}}, {37, 8, {{0, 0}}}, {0, 8, {{-20, 36}, {15, 36}}}};
// These names serve for the tags of the four slots and for their count. The positions come from
// the one field "office1", so kFields has no entries for office2 to office4.
constexpr const char* kOfficeFields[] = {"office1", "office2", "office3", "office4"};
// Equals the distance of the dashed rules at 1060, 1140 and 1220 in kBlockFrame. The slots
// therefore start at 1010, 1090, 1170 and 1250, one in each row of the table between 980 and 1300.
constexpr int kOfficePitch = 80;

// Positions on page one are absolute, those of the service blocks are for offset 0 and get
// kBlockDy added: the months of 通所介護 land at 330 + 1250 = 1580. Names are looked up as strings by
// the Put calls, so a renamed field must be renamed there too. Some positions are stated a second
// time elsewhere, such as the ring of "result" in PrintCheckSheet35 and the figure columns in
// kJudgedBlocks.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 220, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpAddress", .x = 1150, .y = 520, .fit = &kOwnFit8,
     .format = "from 51 bytes full-width on two lines at 520, 560: 60 bytes each"},
    {.name = "corpName", .x = 1150, .y = 610, .fit = &kOwnFit8,
     .format = "from 51 bytes full-width on two lines at 610, 650: 60 bytes each"},
    {.name = "representative", .x = 1150, .y = 720, .face = Face::G, .size = 8,
     .format = "title name; at x 1050 beside a name of two lines"},
    {.name = "officeName", .x = 500, .y = 990, .fit = &kOwnFit9,
     .format = "from 81 bytes full-width on two lines at 970, 1010: 80 bytes each"},
    {.name = "officeAddress", .x = 500, .y = 1120, .fit = &kOwnFit9,
     .format = "from 81 bytes full-width on two lines at 1120, 1160: 80 bytes each"},
    {.name = "officeTel", .x = 750, .y = 1280, .face = Face::P, .size = 10, .format = "full-width"},
    {.name = "officeNo", .x = 500, .y = 1400, .face = Face::G, .size = 12, .format = "ten boxes 80 apart"},
    {.name = "result", .x = 590, .y = 1625, .format = "a ring (590, 1625)-(670, 1695) around １．なし when no service is over 90 %"},
    {.name = "fiscalYear", .x = 450, .y = 2260, .face = Face::G, .size = 12, .format = "full-width"},
    {.name = "halfYear", .x = 1050, .y = 2260, .face = Face::P, .size = 12, .format = "前期 or 後期"},
    {.name = "period", .x = 1200, .y = 2260, .face = Face::G, .size = 10, .format = "（ggee年mm月dd日～ggee年mm月dd日）"},
    {.name = "allMonths", .x = 770, .y = 2520, .face = Face::G, .size = 9, .format = "ee年mm月, 160 apart"},
    {.name = "allPlans", .x = 780, .y = 2600, .face = Face::G, .size = 11, .format = "count 件, 160 apart, sum at 1800"},
    // The blocks, from their offsets.
    {.name = "months", .x = 770, .y = 330, .face = Face::G, .size = 9, .format = "ee年mm月, 160 apart"},
    {.name = "plans", .x = 780, .y = 480, .face = Face::G, .size = 11, .format = "count 件, 160 apart, sum at 1800"},
    {.name = "top", .x = 780, .y = 660, .face = Face::G, .size = 11, .format = "count 件, 160 apart, sum at 1800"},
    {.name = "ratio", .x = 1780, .y = 810, .face = Face::P, .size = 12, .format = "share cut to 2 decimals, width 6"},
    {.name = "topName", .x = 210, .y = 1125, .face = Face::G, .size = 9,
     .format = "full-width, lines of 24 bytes centred on y, 40 apart, six at most"},
    {.name = "topRep", .x = 610, .y = 1125, .face = Face::G, .size = 9,
     .format = "full-width, lines of 18 bytes centred on y, 40 apart, six at most"},
    {.name = "topAddress", .x = 920, .y = 1125, .face = Face::G, .size = 9,
     .format = "full-width, lines of 28 bytes centred on y, 40 apart, six at most"},
    {.name = "office1", .x = 1410, .y = 1010, .face = Face::P, .size = 9,
     .format = "full-width; 8 pt from 33 bytes, two lines of 36 from 37; slots 80 apart"},
};

// Tells PutBlockFigures where a block's numbers go. The step of 160 is the width of the month
// columns ruled at 750, 910 and on to 1710 in kBlockFrame; starting at 780 keeps each count 30
// inside its column, and 1800 falls in the total column after 1710. If the rules move, these
// numbers and the fields "months", "plans" and "top" have to move with them.
const JudgedBlocks kJudgedBlocks{
    .dy = kBlockDy,
    .fields = kFields,
    .monthPattern = "ee\"年\"mm\"月\"",
    .monthStep = 160,
    .plansXs = EvenSlots(780, 160),
    .topXs = EvenSlots(780, 160),
    .totalX = 1800,
    .unit = "件",
};

// Marks a page with its form number and its place in the set. The total of four is fixed in the
// text, so a page added or dropped changes the "/4" here as well as the numbers passed by the
// DrawLayout functions.
void DrawPageHead(sheet::SheetPage& page, int n) {
  page.Footer("Morivo Care  35-" + std::to_string(n) + " 山口県  ");
  page.Text(1000, 2880, std::to_string(n) + "/4", Face::P, 8);
  page.Text(200, 100, "様式 １", Face::P, 9);
}

// Draws the empty block of service s, which must be 0 to 2 since it indexes both tables unchecked.
// With s = 1 the offset is 1250: the heading goes to 1500 and the frame runs from 1550 to 2550,
// clear of the first block, whose last note stands at 1310.
void DrawBlock(sheet::SheetPage& page, std::size_t s) {
  const int dy = kBlockDy[s];
  page.Text(220, 250 + dy, kBlocks[s].heading, Face::P, 12);
  page.Draw(kBlockFrame, 0, dy);
  page.Draw(kBlockCaptions1, 0, dy);
  // Sits 50 above the fixed lower half of the caption, so the two read as one label in the plans
  // row. It is a plain text because it varies by service, hence the offset is added by hand here
  // while Draw takes it as an argument.
  page.Text(220, 450 + dy, kBlocks[s].plans, Face::P, 9);
  page.Draw(kBlockCaptions2, 0, dy);
}

// The fixed part of page one. The period box and the table of all plans belong to kResultCaptions,
// not to kResultFrame, so their rules are to be looked for there.
void DrawLayout35_1(sheet::SheetPage& page) {
  DrawPageHead(page, 1);
  page.Draw(kHead1);
  page.Draw(kResultFrame);
  page.Draw(kResultCaptions);
}

// Service indexes 0 and 1 share this page; their offsets 0 and 1250 in kBlockDy keep them apart.
// PutBlock must be called with the same two indexes while this page is current.
void DrawLayout35_2(sheet::SheetPage& page) {
  DrawPageHead(page, 2);
  DrawBlock(page, 0);
  DrawBlock(page, 1);
}

// The third block has offset 0 again because it opens a new page. It ends with the note at y 1310,
// and the reasons start at 1450, so a taller block would run into them.
void DrawLayout35_3(sheet::SheetPage& page) {
  DrawPageHead(page, 3);
  DrawBlock(page, 2);
  page.Draw(kReasonsHead);
  page.Draw(kReasons1to3);
}

// Nothing is put on this page after the layout, so its texts and boxes are complete as drawn here.
void DrawLayout35_4(sheet::SheetPage& page) {
  DrawPageHead(page, 4);
  page.Draw(kReasonsTable);
  page.Draw(kReasons4to7);
}

// Fills the block that DrawBlock drew for the same s: first the counts, months and share, then the
// top corporation with up to four offices. It has to run while that block's page is current, as
// the offset says where on a page the block lies but not on which page.
void PutBlock(sheet::SheetPage& page, const sheet::SheetData& d, std::size_t s) {
  const int dy = kBlockDy[s];
  // Takes no dy, since kJudgedBlocks carries the offsets and s picks one; adding it here too would
  // shift the figures twice.
  PutBlockFigures(page, d, kJudgedBlocks, s);
  // The count passed is the number of slots on the form. The loop below reads one entry of
  // c.offices for each slot, so the two must stay equal; both use the size of kOfficeFields for
  // that reason.
  const BlockCorporation c = BlockCorporationOf(d, s, std::size(kOfficeFields));
  // The line lengths follow the widths of the columns: 24 bytes for the 400 units from x 200 to
  // 600, 18 for the 310 up to 910 and 28 for the 480 up to 1390. Moving a rule in kBlockFrame
  // calls for a new length here.
  PutCentredColumn(page, kFields, "topName", c.name, 24, dy, BlockTag("topName", s));
  PutCentredColumn(page, kFields, "topRep", c.representative, 18, dy, BlockTag("topRep", s));
  PutCentredColumn(page, kFields, "topAddress", c.address, 28, dy, BlockTag("topAddress", s));
  // Each slot reuses the position of "office1" and is moved down by its number; the tag keeps the
  // slots apart. For s = 1 and k = 3 the text goes to 1010 + 1250 + 240 = 2500, inside the last
  // row, which there runs from 2470 to 2550.
  for (std::size_t k = 0; k < std::size(kOfficeFields); ++k)
    PutLines(page, kFields, "office1", c.offices[k], kOfficeLines, dy + kOfficePitch * static_cast<int>(k),
             BlockTag(kOfficeFields[k], s));
}

}  // namespace

// Prints the whole set from one SheetData. Each page goes through the same order: start the page,
// draw its layout, put its values. Every Draw and Put goes to the page that is current, so a call
// moved across a NewPage prints on the wrong form.
void PrintCheckSheet35(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  // The page object starts with page one ready, which is why NewPage is called three times for
  // four pages.
  sheet::SheetPage page(writer, d);
  DrawLayout35_1(page);
  page.Put(kFields, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  // A corporation name over 50 bytes takes two lines, and the representative then starts 100
  // further left, at x 1050 instead of 1150. The test has to agree with the limit 51 in
  // kCorpNameLines: 50 bytes give one line and no shift, 51 give two lines and the shift.
  const int repDx = d.OwnCorpName.size() > 50 ? -100 : 0;
  // The four line tables are taken by position: corporation address, corporation name, office
  // name, office address. Swapping two would still compile, as they share one type, but would send
  // a long text to the other's row.
  PutOwnTexts(page, d, kFields, {kCorpAddressLines, kCorpNameLines, kOfficeNameLines, kOfficeAddressLines}, repDx);
  PutOfficeTelAndNumber(page, d, kFields);
  PutJudgePeriod(page, d, kFields);
  // The table on page one has the same column rules as the blocks, x 750 to 1710, so the step, the
  // place of the sum and the month mask repeat those of kJudgedBlocks.
  PutAllPlans(page, d, kFields, 160, 1800, "ee\"年\"mm\"月\"");
  // The ring is given by its corners, 80 wide and 70 high. The empty last argument leaves out a
  // second ring, since whether a reason justifies a share over 90 % can't be told from the counts.
  PutResultRing(page, d, Ring{590, 1625, 670, 1695}, std::nullopt);

  page.NewPage();
  DrawLayout35_2(page);
  PutBlock(page, d, 0);
  PutBlock(page, d, 1);

  // Of this page just the block is filled from data. The "有・無" cells and the service choice in
  // reason 1 stay as printed, for the office to mark.
  page.NewPage();
  DrawLayout35_3(page);
  PutBlock(page, d, 2);

  page.NewPage();
  DrawLayout35_4(page);
}

}  // namespace morivo::layouts
