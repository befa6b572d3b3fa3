#include "core/layouts/families/standard_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"

namespace morivo::layouts {

using sheet::Face;
using sheet::F;
using sheet::L;
using sheet::T;
using sheet::W;

namespace {

constexpr sheet::StaticRecord kHeadAndOwnOffice[] = {
    T(1600, 2880, "Morivo Care  00-1 汎用 ", Face::P, 8),
    T(300, 100, "居宅介護支援における特定事業所集中減算チェックシート（ 提出用 兼 保存用 ）", Face::P, 13),
    W(200, 300, 1850, 740, 2),
    F(200, 355, 1850, 410, 2),
    F(200, 520, 1850, 575, 2),
    F(200, 630, 1850, 685, 2),
    L(630, 300, 630, 740, 2),
};

constexpr sheet::StaticRecord kOwnOfficeCaptions[] = {
    T(250, 310, "法人名", Face::G, 9),
    T(250, 365, "法人住所・電話番号", Face::G, 9),
    T(250, 430, "代表者の職種・氏名", Face::G, 9),
    T(250, 470, "法人代表者印", Face::G, 9),
    T(250, 530, "事業所番号", Face::P, 9),
    T(250, 585, "事業所名", Face::P, 9),
    T(250, 640, "事業所住所・電話番号", Face::G, 9),
    T(250, 695, "事業所管理者名", Face::G, 9),
};

constexpr sheet::StaticRecord kJudgementFrame[] = {
    F(200, 780, 1850, 2430, 2),
    F(200, 880, 1850, 930, 2),
    L(300, 930, 300, 2430, 2),
    L(1070, 780, 1070, 880, 2),
    L(1070, 830, 1750, 830, 2),
};

// The heavy frame of the ① total cell and of the first block's ②③ total and
// letter cells.
constexpr sheet::StaticRecord kFirstTotals[] = {
    L(1750, 780, 1750, 880, 2),
    L(1750, 880, 1850, 880, 4),
    L(1750, 930, 1900, 930, 4),
    L(1750, 980, 1900, 980, 4),
    L(1750, 1030, 1900, 1030, 4),
    L(1750, 880, 1750, 1030, 4),
    L(1850, 880, 1850, 930, 4),
    L(1900, 930, 1900, 1030, 4),
};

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

constexpr int kBlockTop = 930;

}  // namespace

void DrawLayout00_1(sheet::SheetPage& page) {
  page.Draw(kHeadAndOwnOffice);
  page.VerticalRun(730, 100, 10, 520, 575);
  page.Draw(kOwnOfficeCaptions);
  page.Draw(kJudgementFrame);
  page.VerticalRun(1168, 97, 6, 780, 1030);
  page.Draw(kFirstTotals);
  for (int s = 0; s < 3; ++s) DrawStandardBlockFrame(page, kBlockTop + 500 * s, s > 0);
  DrawStandardHeadCaptions(page, 780);
  for (std::size_t s = 0; s < 3; ++s) DrawStandardBlockCaptions(page, kBlockTop + 500 * static_cast<int>(s), s);
  page.Draw(kNotes);
}

void PrintCheckSheetGeneric(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout00_1(page);
  FillStandardSheet(page, d, {.reportDateX = 1570, .addressee = true, .officeAddressY = 645, .managerY = 695,
                              .periodY = 800, .strikeFirstHalfY = 800, .strikeSecondHalfY = 860,
                              .allPlansY = 890, .blockTop = kBlockTop});
}

}  // namespace morivo::layouts
