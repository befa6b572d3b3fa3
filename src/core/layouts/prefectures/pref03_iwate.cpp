// The forms of Iwate: the check sheet 03-1 is the Tokyo design on the
// geometry of the generic sheet (its judgement table 100 higher, the
// own-office captions ending at x 875), with the value column at 900, the
// office names alone and the ratio to one decimal. (Its attachment and tie
// sheets are rows of the attachment family.)
#include "core/layouts/families/standard_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

constexpr sheet::StaticRecord kFooter[] = {T(1600, 2880, "Morivo Care  03-1 岩手県  ", Face::P, 8)};
constexpr sheet::StaticRecord kAddressee[] = {T(300, 200, "岩手県知事 殿", Face::G, 12)};

constexpr sheet::StaticRecord kCorpCaptions[] = {
    T(250, 310, "法人名", Face::G, 9),
    T(250, 365, "法人住所・電話番号", Face::G, 9),
    T(250, 420, "代表者の職種・氏名・法人代表者印", Face::G, 9),
};

constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2460, "※１", Face::P, 8),
    T(220, 2500, "※２", Face::P, 8),
    T(220, 2540, "※３", Face::P, 8),
    T(220, 2580, "※４", Face::P, 8),
    T(220, 2620, "※５", Face::P, 8),
    T(220, 2660, "※６", Face::P, 8),
    T(220, 2700, "※７", Face::P, 8),
    T(220, 2740, "※８", Face::P, 8),
    T(290, 2460, "前期とは、３月１日から８月末日まで", Face::P, 8),
    T(290, 2500, "後期とは、９月１日から２月末日まで", Face::P, 8),
    T(290, 2540, "いずれかのサービスの割合が９０％を超えているときは、この書類を各振興局介護保険担当課に提出してください。",
      Face::P, 8),
    T(290, 2580, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。", Face::P, 8),
    T(290, 2620, "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。", Face::P, 8),
    T(290, 2660, "欄内に書き切れないときは、別の紙を利用して書き足してください。", Face::P, 8),
    T(290, 2700, "事業所ごとに作成してください。法人単位ではありません。", Face::P, 8),
    T(290, 2740, "⑤に記載された理由が正当な理由に該当するかどうかは、岩手県が適正に判断します。", Face::P, 8),
};

// Names step down to 8 and 6 points and print whole; only the own
// addresses are made full-width and cut.
const sheet::FitSteps kNameFit = {{53, 10, 0}, {65, 8, 1}, {0, 6, 2}};
const sheet::FitSteps kOwnAddressFit = {{47, 8, 0}, {65, 6, 2}, {0, 6, 2, 64}};
// Office names whose 6-point step starts at 63 bytes.
const sheet::FitSteps kShortOfficeFit = {{53, 10, 0}, {63, 8, 1}, {0, 6, 2}};

const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1400, .y = 160, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 900, .y = 310, .fit = &kNameFit},
    {.name = "corpAddress", .x = 900, .y = 370, .fit = &kOwnAddressFit},
    {.name = "corpTel", .x = 1600, .y = 370, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "representative", .x = 900, .y = 450, .face = Face::P, .size = 10, .format = "title name"},
    {.name = "officeNo", .x = 900, .y = 530, .face = Face::G, .size = 10, .format = "a full-width character a box"},
    {.name = "officeName", .x = 900, .y = 585, .fit = &kNameFit},
    {.name = "officeAddress", .x = 900, .y = 645, .fit = &kOwnAddressFit},
    {.name = "officeTel", .x = 1600, .y = 645, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 900, .y = 695, .face = Face::P, .size = 10},
    {.name = "topName", .x = 900, .y = 110, .fit = &kNameFit},
    {.name = "topAddress", .x = 900, .y = 160, .fit = &kNameFit},
    {.name = "topRep", .x = 900, .y = 210, .face = Face::P, .size = 10},
    {.name = "office1", .x = 900, .y = 260, .fit = &kNameFit, .format = "office name alone"},
    {.name = "office2", .x = 900, .y = 310, .fit = &kShortOfficeFit, .format = "office name alone"},
    // 福祉用具貸与 has the two limits the other way round.
    {.name = "office1.3", .x = 900, .y = 260, .fit = &kShortOfficeFit, .format = "office name alone"},
    {.name = "office2.3", .x = 900, .y = 310, .fit = &kNameFit, .format = "office name alone"},
};

}  // namespace

void PrintCheckSheet03(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawStandardSheet(page, {.footer = kFooter,
                           .head = kGenericTitle,
                           .headExtra = kAddressee,
                           .ownOfficeBox = kOwnOfficeBoxFrom875,
                           .officeRules = {972, 97, 9},
                           .corpCaptions = kCorpCaptions,
                           .order = JudgementOrder::TokyoBlockByBlock,
                           .block = {.labelX = 560, .labelRuleX = 885, .office1 = "事業所名１", .office2 = "事業所名２"},
                           .notes = kNotes});
  FillStandardSheet(page, d, {.fields = kFields,
                              .officeBoxX = kOfficeBoxesFrom900,
                              .officeNameOnly = true,
                              .ratio = sheet::kRound1W6});
}

}  // namespace morivo::layouts
