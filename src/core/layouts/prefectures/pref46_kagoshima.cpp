// The forms of Kagoshima: the judgement form on three portrait pages. 46-1
// holds the notifier, the own office, the plans of the half year month by
// month and the block (ア) of 訪問介護; 46-2 the blocks (イ) of 通所介護 and
// (ウ) of 福祉用具貸与 and a box for how the office introduces service offices;
// 46-3 the ranking page of the three corporations with the most referrals
// per service. A block names the top corporation, its three busiest offices,
// its plans and its share; the form judges nothing. 46-1 and 46-2 are of the
// block judgement design Wakayama shares. (The attachment sheet goes on from
// the fourth busiest office.)
#include "core/layouts/families/block_judgement_sheet.h"
#include "core/layouts/families/ranking_page.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/sheet_job.h"

namespace morivo::layouts {

namespace {

const BlockJudgementForm kKagoshima = {
    .prefCode = "46",
    .footer1 = "Morivo Care  46-1 鹿児島県  ",
    .footer2 = "Morivo Care  46-2 鹿児島県  ",
    .mark = "（別添①） ",
    .titleX = 250,
    .addressee = "鹿児島県知事 殿",
    .verticalX = 265,
    .totalCaption = "合計",
    .letters = {"Ａ", "Ｂ", "Ｃ"},
    .blocks = {{{"＜訪問介護＞", "（ア）", "Ａのうち、最も多く居宅",
                 "Ａのうち、上記（ア）の法人（※「紹介率最高法人」）を位置付けた居宅サービス計画数", " Ｄ ",
                 "紹介率 （ Ｄ÷Ａ×100＝ ） "},
                {"＜通所介護＞", "（イ）", "Ｂのうち、最も多く居宅",
                 "Ｂのうち、上記（イ）の法人（※「紹介率最高法人」）を位置付けた居宅サービス計画数", " Ｅ ",
                 "紹介率 （ Ｅ÷Ｂ×100＝ ） "},
                {"＜福祉用具貸与＞", "（ウ）", "Ｃのうち、最も多く居宅",
                 "Ｃのうち、上記（ウ）の法人（※「紹介率最高法人」）を位置付けた居宅サービス計画数", " Ｆ ",
                 "紹介率 （ Ｆ÷Ｃ×100＝ ） "}}},
    .methodText = "利用者に対する居宅サービス事業所の紹介方法を具体的に記載してください。",
    .methodBoxWhite = true,
    .extraNote = "※ 「同一の事業者」とは、同一法人格を有する法人単位とする。",
    .ratio = sheet::kRound2W6,
    .countsFirst = true,
};

}  // namespace

void PrintCheckSheet46(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  sheet::PageSequence pages(writer);
  sheet::SheetPage page(writer, d);
  PrintBlockJudgementPages(kKagoshima, d, pages, page);
  pages.Next();
  DrawRankingPage(page, kKagoshimaRankingPage);
  FillRankingPage(page, d, kKagoshimaRankingPage);
}

}  // namespace morivo::layouts
