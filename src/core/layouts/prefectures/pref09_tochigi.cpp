// The forms of Tochigi: the report 09-1 fills the standard design's fields,
// but its page is laid out differently: the notifier stands unframed above
// the own-office box, each service block is a box of its own 520 high, and
// the office names print alone. (Its attachment and tie sheets are rows of
// the attachment family.)
#include "core/layouts/families/standard_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"

namespace morivo::layouts {

namespace {

constexpr sheet::StaticRecord kFooter[] = {T(1600, 2880, "Morivo Care  09-1 栃木県  ", Face::P, 8)};

constexpr sheet::StaticRecord kTitle[] = {
    T(300, 100, "居宅介護支援における特定事業所集中減算報告書   （ 提出用  兼  保存用 ）", Face::P, 13),
};
constexpr sheet::StaticRecord kAddressee[] = {
    T(300, 200, "栃木県知事 殿", Face::G, 12),
    T(900, 280, "届出者", Face::P, 6),
};

// The own-office box holds the office alone; it is a frame, not a white box.
constexpr sheet::StaticRecord kOwnOfficeBox[] = {
    F(200, 520, 1850, 740, 2),
    F(200, 520, 1850, 575, 2),
    F(200, 630, 1850, 685, 2),
    L(875, 520, 875, 740, 2),
};

constexpr sheet::StaticRecord kHeadingBox[] = {
    F(200, 780, 1850, 930, 2),
    F(200, 880, 1850, 930, 2),
    L(1070, 780, 1070, 880, 2),
    L(1070, 830, 1750, 830, 2),
    L(1750, 780, 1750, 930, 2),
};

constexpr int kBlockTop = 930, kBlockPitch = 520;

// One service block from its top: its box and the column of the vertical
// name, the month rules of rows ② and ③, the row boxes, the heavy totals
// and letters, the caption rule and the heavy ratio cell.
constexpr sheet::StaticRecord kBlockBox[] = {
    F(200, 0, 1850, 520, 2),
    L(300, 0, 300, 520, 2),
};
constexpr sheet::StaticRecord kBlockRows[] = {
    F(300, 50, 1850, 100, 2),
    F(300, 150, 1850, 200, 1),
    F(300, 250, 1850, 300, 1),
    F(300, 350, 1850, 400, 2),
    L(1750, 0, 1900, 0, 4),
    L(1750, 50, 1900, 50, 4),
    L(1750, 100, 1900, 100, 4),
    L(1750, 0, 1750, 100, 4),
    L(1900, 0, 1900, 100, 4),
    L(730, 100, 730, 350, 2),
    L(1750, 350, 1850, 350, 4),
    L(1750, 400, 1850, 400, 4),
    L(1750, 350, 1750, 400, 4),
    L(1850, 350, 1850, 400, 4),
};

constexpr StandardBlockStyle kBlockStyle = {.labelX = 565,
                                            .office1 = "事業所名１",
                                            .office2 = "事業所名２",
                                            .reasonNote = nullptr,
                                            .numberCaption = false,
                                            .longNameDy = 90,
                                            .longNameStep = 60};

constexpr sheet::StaticRecord kNotes[] = {
    T(220, 2520, "※１", Face::P, 8),
    T(290, 2520, "前期とは、３月１日から８月末日まで  後期とは、９月１日から２月末日まで", Face::P, 8),
    T(220, 2560, "※２", Face::P, 8),
    T(290, 2560, "いずれかのサービスの割合が９０％を超えているときは、この書類を高齢対策課・各健康福祉センターに提出してください。",
      Face::P, 8),
    T(220, 2600, "※３", Face::P, 8),
    T(290, 2600, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。", Face::P, 8),
    T(220, 2640, "※４", Face::P, 8),
    T(290, 2640, "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。", Face::P, 8),
    T(220, 2680, "※５", Face::P, 8),
    T(290, 2680, "事業所ごとに作成してください。（法人単位ではありません。）", Face::P, 8),
    T(220, 2720, "※６", Face::P, 8),
    T(290, 2720, "記載された理由が正当な理由に該当するかどうかは、県が適正に判断します。", Face::P, 8),
};

const sheet::FitSteps kCorpNameFit = {{61, 9, 0}, {0, 7, 0}};
const sheet::FitSteps kAddressFit = {{47, 8, 0}, {65, 6, 1}, {0, 6, 1, 64}};
const sheet::FitSteps kOfficeNameFit = {{57, 9, 0}, {79, 7, 2}, {0, 6, 3}};
const sheet::FitSteps kTopFit = {{63, 10, 0}, {75, 8, 1}, {0, 7, 2}};

const sheet::Field kFields[] = {
    {.name = "reportDate", .x = 1600, .y = 160, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 900, .y = 310, .fit = &kCorpNameFit},
    {.name = "corpAddress", .x = 900, .y = 370, .fit = &kAddressFit},
    {.name = "corpTel", .x = 1600, .y = 410, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "representative", .x = 900, .y = 450, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "seal", .x = 1550, .y = 470, .face = Face::G, .size = 8, .format = "印"},
    {.name = "officeNo", .x = 900, .y = 530, .face = Face::G, .size = 10, .format = "a full-width character a box"},
    {.name = "officeName", .x = 900, .y = 585, .fit = &kOfficeNameFit},
    {.name = "officeAddress", .x = 900, .y = 645, .fit = &kAddressFit},
    {.name = "officeTel", .x = 1600, .y = 645, .face = Face::P, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 900, .y = 695, .face = Face::P, .size = 9},
    {.name = "topName", .x = 750, .y = 110, .fit = &kTopFit},
    {.name = "topAddress", .x = 750, .y = 160, .fit = &kTopFit},
    {.name = "topRep", .x = 750, .y = 210, .face = Face::P, .size = 10},
    {.name = "office1", .x = 750, .y = 260, .fit = &kTopFit, .format = "office name alone"},
    {.name = "office2", .x = 750, .y = 310, .fit = &kTopFit, .format = "office name alone"},
};

void DrawLayout09_1(sheet::SheetPage& page) {
  DrawStandardHead(page, {.footer = kFooter,
                          .head = kTitle,
                          .headExtra = kAddressee,
                          .ownOfficeBox = kOwnOfficeBox,
                          .officeRules = {972, 97, 9}});
  page.Draw(kHeadingBox);
  page.VerticalRun(1168, 97, 6, 780, 930);
  DrawStandardHeadCaptions(page, 780);
  for (std::size_t s = 0; s < 3; ++s) {
    const int t = kBlockTop + kBlockPitch * static_cast<int>(s);
    page.Draw(kBlockBox, 0, t);
    page.VerticalRun(1168, 97, 6, t, t + 100);
    page.Draw(kBlockRows, 0, t);
    DrawStandardBlockCaptions(page, t, s, kBlockStyle);
  }
  page.Draw(kNotes);
}

}  // namespace

void PrintCheckSheet09(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout09_1(page);
  FillStandardSheet(page, d, {.fields = kFields,
                              .officeBoxX = kOfficeBoxesFrom900,
                              .blockPitch = kBlockPitch,
                              .officeNameOnly = true,
                              .strikeWidth = 2});
}

}  // namespace morivo::layouts
