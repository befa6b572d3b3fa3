// The forms of Tokyo: the check sheet 13-1 is the standard design 100
// lower, with the addressee printed, the designation, suspension and
// abolition dates of the office under its number, and notes of its own.
// (Its attachment and tie sheets are rows of the attachment family.)
#include "core/layouts/families/standard_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

constexpr sheet::StaticRecord kFooter[] = {T(1600, 2880, "Morivo Care  13-1 東京都  ", Face::P, 8)};
constexpr sheet::StaticRecord kAddressee[] = {T(300, 200, "東京都知事 殿", Face::G, 12)};

constexpr sheet::StaticRecord kOwnOfficeBox[] = {
    W(200, 300, 1850, 850, 2),
    F(200, 355, 1850, 410, 2),
    F(200, 520, 1850, 575, 2),
    F(200, 630, 1850, 685, 4),
    F(200, 740, 1850, 795, 2),
    L(490, 685, 490, 740, 2),
    L(980, 685, 980, 740, 2),
    L(1260, 685, 1260, 740, 2),
    L(630, 300, 630, 630, 2),
    L(630, 630, 630, 685, 4),
    L(630, 740, 630, 850, 2),
};

// The two rows of dates under the office number.
constexpr sheet::StaticRecord kDateRows[] = {
    T(250, 640, "指定年月日", Face::P, 9),
    T(650, 640, "平成       年       月       日", Face::G, 9),
    T(250, 695, "休止年月日", Face::P, 9),
    T(510, 695, "平成      年      月      日", Face::G, 9),
    T(1020, 695, "廃止年月日", Face::P, 9),
    T(1280, 695, "平成      年      月      日", Face::G, 9),
};

// The first block's rows ② to ④ framed once more.
constexpr sheet::StaticRecord kBlockFrame[] = {F(300, 1080, 1850, 1330, 2)};

constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2560, "※１", Face::P, 8),
    T(220, 2600, "※２", Face::P, 8),
    T(220, 2640, "※３", Face::P, 8),
    T(220, 2680, "※４", Face::P, 8),
    T(220, 2720, "※５", Face::P, 8),
    T(220, 2760, "※６", Face::P, 8),
    T(220, 2800, "※７", Face::P, 8),
    T(220, 2840, "※８", Face::P, 8),
    T(290, 2560, "前期とは、３月１日から８月末日まで", Face::P, 8),
    T(290, 2600, "後期とは、９月１日から２月末日まで", Face::P, 8),
    T(290, 2640, "いずれかのサービスの割合が９０％を超えているときは、この書類を東京都に提出してください。", Face::P, 8),
    T(290, 2680, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。", Face::P, 8),
    T(290, 2720, "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。", Face::P, 8),
    T(290, 2760, "欄内に書き切れないときは、別の紙を利用して書き足してください。", Face::P, 8),
    T(290, 2800, "事業所ごとに作成してください。法人単位ではありません。", Face::P, 8),
    T(290, 2840, "⑤に記載された理由が正当な理由に該当するかどうかは、東京都が適正に判断します。", Face::P, 8),
};

}  // namespace

void PrintCheckSheet13(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawStandardSheet(page, {.footer = kFooter,
                           .head = kGenericTitle,
                           .headExtra = kAddressee,
                           .ownOfficeBox = kOwnOfficeBox,
                           .corpCaptions = kGenericCorpCaptions,
                           .ownOfficeExtra = kDateRows,
                           .lowerDy = 110,
                           .judgementDy = 100,
                           .order = JudgementOrder::TokyoBlockByBlock,
                           .judgementExtra = kBlockFrame,
                           .notes = kNotes});
  FillStandardSheet(page, d, {.lowerDy = 110, .judgementDy = 100, .reportDateX = 1500});
}

}  // namespace morivo::layouts
