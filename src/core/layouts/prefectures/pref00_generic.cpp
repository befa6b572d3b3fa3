// The generic forms, for every prefecture without forms of its own: the
// check sheet 00-1 of the standard design. (Its attachment and tie sheets are
// rows of the attachment family.)
#include "core/layouts/families/standard_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

constexpr sheet::StaticRecord kFooter[] = {T(1600, 2880, "Morivo Care  00-1 汎用 ", Face::P, 8)};

// The rows are 55 high, except the one from 410 to 520, which is 110. The last record runs from
// 300 to 740 like the outer box, so a new top or bottom must be changed in both.
constexpr sheet::StaticRecord kOwnOfficeBox[] = {
    W(200, 300, 1850, 740, 2),
    F(200, 355, 1850, 410, 2),
    F(200, 520, 1850, 575, 2),
    F(200, 630, 1850, 685, 2),
    L(630, 300, 630, 740, 2),
};

// The marks stand at x 220 and their texts at 290, 40 apart from 2460 down to 2700, well above the
// form identifier at 2880.
constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2460, "※１", Face::P, 8), T(290, 2460, "前期とは、３月１日から８月末日まで", Face::P, 8),
    T(220, 2500, "※２", Face::P, 8), T(290, 2500, "後期とは、９月１日から２月末日まで", Face::P, 8),
    T(220, 2540, "※３", Face::P, 8),
    T(290, 2540, "いずれかのサービスの割合が９０％を超えているときは、この書類の提出が必要です。", Face::P, 8),
    T(220, 2580, "※４", Face::P, 8),
    T(290, 2580, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。", Face::P, 8),
    T(220, 2620, "※５", Face::P, 8),
    T(290, 2620, "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。", Face::P, 8),
    T(220, 2660, "※６", Face::P, 8),
    T(290, 2660, "欄内に書き切れないときは、別の紙を利用して書き足してください。", Face::P, 8),
    T(220, 2700, "※７", Face::P, 8),
    T(290, 2700, "事業所ごとに作成してください。法人単位ではありません。", Face::P, 8),
};

}  // namespace

void PrintCheckSheetGeneric(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawStandardSheet(page, {.footer = kFooter,
                           .head = kGenericTitle,
                           .ownOfficeBox = kOwnOfficeBox,
                           .corpCaptions = kGenericCorpCaptions,
                           .order = JudgementOrder::FramesFirst,
                           .notes = kNotes});
  // Runs after the layout on the same page. The vertical offsets stay 0 here as in the design
  // above; if one changes, the other must follow, or the values leave their boxes.
  FillStandardSheet(page, d, {.addressee = true});
}

}  // namespace morivo::layouts
