#pragma once
// The period-and-blocks design that several check sheets share: a head with
// the own corporation and office, a period block with a 前期 and a 後期 month
// row (the other half struck), the all-plans row, three service blocks one
// pitch apart with the plans of the service and of its top corporation, the
// top corporation with up to two of its offices, and the share. A form of
// the design is its static tables, its field table, its pitch, its fitting
// steps and its ratio format; the fill is one for all of them.
#include <array>
#include <span>

#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// The texts of one service block: {0}..{4} in the block's caption records
// stand for texts[0..4]; the service's name is written down the left edge,
// one character a record, from nameY (absolute) nameStep apart, where the
// captions hold kServiceNameMark, or after the last caption. A design whose
// month captions stand in every block puts kMonthsMark among the captions:
// they are drawn there, at firstY and secondY moved with the block.
inline constexpr char kServiceNameMark[] = "{N}";
inline constexpr char kMonthsMark[] = "{M}";
struct PeriodBlockTexts {
  std::array<const char*, 5> texts{};
  const char* name = "";
  int nameY = 0, nameStep = 100;
};

// The blocks as most forms of the design caption them: each service's plans
// ("②訪問介護を位置付けた居宅サービス計画数"), its letters (Ａ Ｂ, Ｃ Ｄ, Ｅ Ｆ) and
// its share ("④割合 （Ｂ÷Ａ×１００）"); the name down the edge from nameY, one
// pitch lower a block (福祉用具貸与's characters 60 apart, the others' 100).
// A form that words the plans of 福祉用具貸与 otherwise passes its own text.
constexpr std::array<PeriodBlockTexts, 3> LetteredServices(
    int nameY, int pitch, const char* rentalPlans = "②福祉用具貸与を位置付けた居宅サービス計画数") {
  return {{
      {{"②訪問介護を位置付けた居宅サービス計画数", "Ａ", "Ｂ", "④割合 （Ｂ÷Ａ×１００）"}, "訪問介護", nameY, 100},
      {{"②通所介護を位置付けた居宅サービス計画数", "Ｃ", "Ｄ", "④割合 （Ｄ÷Ｃ×１００）"}, "通所介護", nameY + pitch, 100},
      {{rentalPlans, "Ｅ", "Ｆ", "④割合 （Ｆ÷Ｅ×１００）"}, "福祉用具貸与", nameY + 2 * pitch, 60},
  }};
}

// Six month captions `step` apart from x0.
constexpr std::array<int, 6> MonthColumns(int x0, int step = 100) {
  return {x0, x0 + step, x0 + 2 * step, x0 + 3 * step, x0 + 4 * step, x0 + 5 * step};
}

// The static page, in drawing order.
struct PeriodBlocksDesign {
  std::span<const sheet::StaticRecord> head = {};  // title, own office and the period frame
  // The two half-year rows of month captions, 9 G: the row's name at halfX,
  // then the six months at their x.
  int halfX = 0, firstY = 0, secondY = 0;
  std::array<int, 6> firstMonthX{}, secondMonthX{};
  std::span<const sheet::StaticRecord> periodTail = {};  // after the month captions
  int blockPitch = 500;
  sheet::StaticRecord blockBox{};  // the block's outer box, first of its frame
  int lastBlockBottom = 0;         // the third block's box ends here (0: as the others)
  std::span<const sheet::StaticRecord> blockFrame = {};
  std::span<const sheet::StaticRecord> firstBlockExtra = {};  // after the first block's frame
  std::span<const sheet::StaticRecord> blockCaptions = {};
  std::array<PeriodBlockTexts, 3> services{};
  int nameX = 0, nameSize = 10;
  sheet::Face nameFace = sheet::Face::P;
  std::span<const sheet::StaticRecord> notes = {};
};

// A text that goes onto two lines from `from` bytes on (as stored): the first
// n bytes of its full-width form at y1 in size1, the rest at y2 in size2, P,
// at its field's x. Shorter texts take the field's fitting steps. With n2
// the second line holds n2 bytes at most and the rest is dropped.
struct TwoLinePlace {
  const char* field = "";
  int from = 0;
  int n = 0;
  int y1 = 0, y2 = 0;
  int size1 = 0, size2 = 0;
  int n2 = 0;
};

// What a form of the design prints and where. Own-office items and the
// corporation items print in the order their lists give; the counts and
// shares of all three services come before any corporation text.
struct PeriodBlocksFill {
  sheet::FieldTable fields = {};
  std::span<const TwoLinePlace> twoLines = {};
  // Of "reportDate", "corpAddress", "corpName", "corpTel", "representative",
  // "officeNo", "officeName", "officeAddress", "manager", "officeTel",
  // "fiscalYear", "halfYear" (the mark and its strikes), "halfYearTitle"
  // ("（ " + fiscal year + "  前期 ）"), "periodSentence" (fiscal year,
  // " 前期 " or " 後期 ", then sentenceTail: the half named in a sentence,
  // nothing struck), "fixed1", "fixed2"... (fixedTexts[0], [1]...).
  std::span<const char* const> ownItems = {};
  // Of "topName", "topAddress", "topRep", "office1", "office2", "officeNo1",
  // "officeNo2" (an office's number as stored, in a column of its own);
  // tagged with the block's number ("office2.3").
  std::span<const char* const> corpItems = {};
  int blockPitch = 500;
  int monthStep = 100;
  int totalX = 0;
  bool totalsAfterBothRows = false;  // both rows' months, then both totals
  sheet::RatioFormat ratio = sheet::kRound1W6;
  int strikeX1 = 0, strikeX2 = 0, strikeFirstHalfY = 0, strikeSecondHalfY = 0, strikeWidth = 1;
  bool telLines = false;       // telephones as "TEL:number", not full-width
  bool officeNoBoxes = false;  // a full-width digit a box, 100 apart
  const char* officeNoStyle = "B";  // of the digits in the boxes
  bool telAsStored = false;    // telephones exactly as stored (over telLines)
  bool serviceMonths = true;   // false: a service's rows print their totals alone
  bool officeLines = false;    // offices as "name(number)", fitted on the name
  // One verdict for the office ("verdict"), written after the all-plans row:
  // the circle `over` when any service is over 90 %, else `notOver`.
  bool officeVerdict = false;
  sheet::StaticRecord over{}, notOver{};
  // A verdict for each service instead ("verdict.2"), after its share, the
  // circles moved with the block.
  bool serviceVerdicts = false;
  bool allPlansRow = true;  // false: the form has no all-plans row
  const char* sentenceTail = "";
  std::span<const sheet::StaticRecord> fixedTexts = {};
};

void DrawPeriodBlocksSheet(sheet::SheetPage& page, const PeriodBlocksDesign& design);
void FillPeriodBlocksSheet(sheet::SheetPage& page, const sheet::SheetData& d, const PeriodBlocksFill& fill);
void PrintPeriodBlocksSheet(const PeriodBlocksDesign& design, const PeriodBlocksFill& fill,
                            const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
