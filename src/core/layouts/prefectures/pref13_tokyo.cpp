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
    T(1600, 2880, "Morivo Care  13-1 東京都  ", Face::P, 8),
    T(300, 100, "居宅介護支援における特定事業所集中減算チェックシート（ 提出用 兼 保存用 ）", Face::P, 13),
    T(300, 200, "東京都知事 殿", Face::G, 12),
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

constexpr sheet::StaticRecord kOwnOfficeCaptions[] = {
    T(250, 310, "法人名", Face::G, 9),
    T(250, 365, "法人住所・電話番号", Face::G, 9),
    T(250, 430, "代表者の職種・氏名", Face::G, 9),
    T(250, 470, "法人代表者印", Face::G, 9),
    T(250, 530, "事業所番号", Face::P, 9),
    T(250, 585, "事業所名", Face::P, 9),
    T(250, 640, "指定年月日", Face::P, 9),
    T(650, 640, "平成       年       月       日", Face::G, 9),
    T(250, 695, "休止年月日", Face::P, 9),
    T(510, 695, "平成      年      月      日", Face::G, 9),
    T(1020, 695, "廃止年月日", Face::P, 9),
    T(1280, 695, "平成      年      月      日", Face::G, 9),
    T(250, 750, "事業所住所・電話番号", Face::G, 9),
    T(250, 805, "事業所管理者名", Face::G, 9),
};

constexpr sheet::StaticRecord kJudgementFrame[] = {
    F(200, 880, 1850, 2530, 2),
    F(200, 980, 1850, 1030, 2),
    L(300, 1030, 300, 2530, 2),
    L(1070, 880, 1070, 980, 2),
    L(1070, 930, 1750, 930, 2),
    L(1750, 880, 1750, 980, 2),
};

// The heavy ① total cell and the first block's ②③ total and letter cells.
constexpr sheet::StaticRecord kFirstTotals[] = {
    L(1750, 980, 1850, 980, 4),
    L(1850, 980, 1850, 1030, 4),
    L(1750, 1030, 1900, 1030, 4),
    L(1750, 1080, 1900, 1080, 4),
    L(1750, 1130, 1900, 1130, 4),
    L(1900, 1030, 1900, 1130, 4),
    L(1750, 980, 1750, 1130, 4),
};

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

constexpr int kBlockTop = 1030;

}  // namespace

void DrawLayout13_1(sheet::SheetPage& page) {
  page.Draw(kHeadAndOwnOffice);
  page.VerticalRun(730, 100, 10, 520, 575);
  page.Draw(kOwnOfficeCaptions);
  // The table with the 訪問介護 block, then each further block with its captions.
  page.Draw(kJudgementFrame);
  page.VerticalRun(1168, 97, 6, 880, 1130);
  page.Draw(kFirstTotals);
  DrawStandardBlockFrame(page, kBlockTop, false);
  page.Frame(300, 1080, 1850, 1330, 2);
  DrawStandardHeadCaptions(page, 880);
  DrawStandardBlockCaptions(page, kBlockTop, 0);
  for (std::size_t s = 1; s < 3; ++s) {
    const int t = kBlockTop + 500 * static_cast<int>(s);
    DrawStandardBlockFrame(page, t, true);
    DrawStandardBlockCaptions(page, t, s);
  }
  page.Draw(kNotes);
}

void PrintCheckSheet13(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::SheetPage page(writer, d);
  DrawLayout13_1(page);
  FillStandardSheet(page, d, {.reportDateX = 1500, .addressee = false, .officeAddressY = 755, .managerY = 805,
                              .periodY = 900, .strikeFirstHalfY = 900, .strikeSecondHalfY = 960,
                              .allPlansY = 990, .blockTop = kBlockTop});
}

}  // namespace morivo::layouts
