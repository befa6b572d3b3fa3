// The forms of Ibaraki: the check sheet 08-1, the generic design with the
// own-office captions ending at x 875, the value column at 900, the office
// names alone and a split reason-number cell. (Its attachment and tie sheets
// are rows of the attachment family.)
#include "core/layouts/families/standard_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

// Prints a single check-sheet page in two passes over the same SheetPage. PrintCheckSheet08 first
// hands the fixed captions, notes and block measures to DrawStandardSheet, then has
// FillStandardSheet put the office's data at the positions of kFields. The two passes meet only in
// their coordinates, so moving a column means changing the drawn rules and the value positions
// together.
constexpr sheet::StaticRecord kFooter[] = {T(1600, 2880, "Morivo Care  08-1 茨城県  ", Face::P, 8)};

constexpr sheet::StaticRecord kHead[] = {
    T(300, 100, "居宅介護支援における特定事業所集中減算チェックシート（  提出用  兼  保存用  ）", Face::P, 12),
    T(300, 200, "茨城県知事 殿", Face::G, 12),
};

// The last record is no caption of the left column: the seal mark stands 850 right of the
// representative's value at x 900 and 30 below it.
constexpr sheet::StaticRecord kCorpCaptions[] = {
    T(250, 310, "法人名", Face::G, 9),
    T(250, 365, "法人の主たる事業所の所在地・電話番号", Face::G, 9),
    T(250, 420, "代表者の職種・氏名・法人代表者印", Face::G, 9),
    T(1750, 480, "印", Face::G, 9),
};

// The marks first, then the texts; the fifth note runs over two lines.
constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2460, "※１", Face::P, 8),
    T(220, 2500, "※２", Face::P, 8),
    T(220, 2540, "※３", Face::P, 8),
    T(220, 2580, "※４", Face::P, 8),
    T(220, 2620, "※５", Face::P, 8),
    T(220, 2700, "※６", Face::P, 8),
    T(220, 2740, "※７", Face::P, 8),
    T(290, 2460, "前期とは、３月１日から８月末日まで", Face::P, 8),
    T(290, 2500, "後期とは、９月１日から２月末日まで", Face::P, 8),
    T(290, 2540, "いずれかのサービスの割合が９０％を超えおり、正当な理由があると考える場合には、この書類を県に提出してください。",
      Face::P, 8),
    T(290, 2580, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。", Face::P, 8),
    T(290, 2620, "欄内に書き切れないときは、別葉としてください。また、正当な理由の根拠となる資料（別添「特定事業所集中減算を適用されない",
      Face::P, 8),
    T(290, 2660, "居宅介護支援事業所に係る基準及び必要書類」参照）もあわせて添付してください。", Face::P, 8),
    T(290, 2700, "事業所ごとに作成してください。（法人単位ではありません。）", Face::P, 8),
    T(290, 2740, "⑤に記載された理由が正当な理由に該当するかどうかは、県が適正に判断します。", Face::P, 8),
};

// The own names: fixed pitch while short, then proportional and smaller.
const sheet::FitSteps kOwnNameFit = {{59, 9, 0, 0, Face::G}, {67, 8, 1}, {0, 6, 2}};
// The address shares its line with the telephone at x 1600, which leaves it 700 from its start at
// 900; a longer one steps down from 8 to 6 pt. The closing 0 stands for "no limit", so it has to
// stay last.
const sheet::FitSteps kOwnAddressFit = {{47, 8, 0}, {65, 6, 1}, {0, 6, 1, 64}};
// Serves topName and both office names, which start at the same x 750; a change here shows in all
// three.
const sheet::FitSteps kTopNameFit = {{63, 10, 0}, {75, 8, 1}, {0, 6, 2}};
const sheet::FitSteps kTopAddressFit = {{63, 10, 0}, {75, 8, 1}, {0, 7, 2}};

// Two origins meet in this table. The items at x 900 and 1600 count y from the top of the page,
// while topName to office2 count it from the top of a service block: corpName and office2 both
// have y 310 and still do not collide.
const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 160, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 900, .y = 310, .fit = &kOwnNameFit},
    {.name = "corpAddress", .x = 900, .y = 370, .fit = &kOwnAddressFit},
    {.name = "corpTel", .x = 1600, .y = 370, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "representative", .x = 900, .y = 450, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 900, .y = 530, .face = Face::G, .size = 10, .format = "a full-width character a box"},
    {.name = "officeName", .x = 900, .y = 585, .fit = &kOwnNameFit},
    {.name = "officeAddress", .x = 900, .y = 645, .fit = &kOwnAddressFit},
    {.name = "officeTel", .x = 1600, .y = 645, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 900, .y = 695, .face = Face::G, .size = 9},
    {.name = "topName", .x = 750, .y = 110, .fit = &kTopNameFit},
    {.name = "topAddress", .x = 750, .y = 160, .fit = &kTopAddressFit},
    {.name = "topRep", .x = 750, .y = 210, .face = Face::P, .size = 10},
    {.name = "office1", .x = 750, .y = 260, .fit = &kTopNameFit, .format = "office name alone"},
    {.name = "office2", .x = 750, .y = 310, .fit = &kTopNameFit, .format = "office name alone"},
};

}  // namespace

void PrintCheckSheet08(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  // The nine rules of the number row start one box of 97 right of the caption edge, 875 + 97 =
  // 972, and end at 972 + 8 × 97 = 1748, which parts the row into ten boxes. The label rule at 730
  // leaves 20 before the block values at 750.
  DrawStandardSheet(page, {.footer = kFooter,
                           .head = kHead,
                           .ownOfficeBox = kOwnOfficeBoxFrom875,
                           .officeRules = {972, 97, 9},
                           .corpCaptions = kCorpCaptions,
                           .order = JudgementOrder::GenericBlockByBlock,
                           .block = {.labelX = 565,
                                     .labelRuleX = 730,
                                     .office1 = "事業所名１",
                                     .office2 = "事業所名２",
                                     .reason = "⑤９０％を超えている場合の理由の番号（（１）から（１０）までのいずれかを記載）",
                                     .reasonNote = nullptr,
                                     .numberCellSplit = true},
                           .notes = kNotes});
  // The box positions from 900 must agree with the rules drawn from 972, or the digits of the
  // office number leave their boxes.
  FillStandardSheet(page, d, {.fields = kFields, .officeBoxX = kOfficeBoxesFrom900, .officeNameOnly = true});
}

}  // namespace morivo::layouts
