#pragma once
// The standard check-sheet design that the generic sheet and several
// prefectures share: the own-office box, the half year, the monthly counts,
// the shares and the top corporation with two offices per service. A form
// of the design is its own head, own-office box and notes, a few records
// more, how far its parts lie below those of the generic sheet, and a field
// table where its values print elsewhere.
#include <array>
#include <span>

#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// Fitting steps of the design.
extern const sheet::FitSteps kOwnNameFit;      // own corporation and office names
extern const sheet::FitSteps kOwnAddressFit;   // own corporation and office addresses
extern const sheet::FitSteps kTopCorpFit;      // top corporation's name and address
extern const sheet::FitSteps kOfficeLineFit;   // office lines, by the office name

// The variable items of the design, named as the tests ask for them: the
// fields of service block s print under the name and s + 1 ("ratio.1" for
// 訪問介護, "office2.3" for the second office of 福祉用具貸与).
extern const sheet::FieldTable kStandardSheetFields;

// The x of the ten office-number boxes on the forms whose value column
// starts at 900 (the third box three units right of the others).
extern const std::array<int, 10> kOfficeBoxesFrom900;

// What the generic sheet's head and corporation rows read; the Tokyo sheet
// shares them.
extern const std::span<const sheet::StaticRecord> kGenericTitle;
extern const std::span<const sheet::StaticRecord> kGenericCorpCaptions;
// The white own-office box whose captions end at x 875 (its office-number
// boxes are ruled by { 972, 97, 9 }).
extern const std::span<const sheet::StaticRecord> kOwnOfficeBoxFrom875;

// How the captions and rules of a service block differ between forms.
struct StandardBlockStyle {
  int labelX = 420;       // 住所, 代表者名 and the office captions
  int labelRuleX = 780;   // the rule between the captions and the values
  const char* office1 = "事業所名１（事業所番号）";
  const char* office2 = "事業所名２（事業所番号）";
  const char* reason = "⑤９０％を超えている場合の理由";
  const char* reasonNote = "（「正当な理由」の判断基準に基づき、該当番号を記入すること）";  // nullptr: none
  bool numberCaption = true;     // "番号" over the reason-number cell
  bool numberCellSplit = false;  // a rule under "番号"
  int longNameDy = 110, longNameStep = 50;  // 福祉用具貸与 written vertically
};

// In which order the judgement table is drawn: all block frames and then all
// captions (the generic sheet), or block by block with the rules of the
// first totals in the order of the Tokyo design, or block by block with
// them in the generic order.
enum class JudgementOrder { FramesFirst, TokyoBlockByBlock, GenericBlockByBlock };

// The static page of a form of the design.
struct StandardSheetDesign {
  std::span<const sheet::StaticRecord> footer = {};     // the form identifier, drawn first
  std::span<const sheet::StaticRecord> head = {};       // the title
  std::span<const sheet::StaticRecord> headExtra = {};  // the addressee and the like
  std::span<const sheet::StaticRecord> ownOfficeBox = {};
  struct Rules {
    int x0 = 730, step = 100, count = 10;
  };
  Rules officeRules = {};                                 // between the office-number boxes
  std::span<const sheet::StaticRecord> corpCaptions = {};  // 法人名 ..
  std::span<const sheet::StaticRecord> ownOfficeExtra = {};
  int lowerDy = 0;      // the office address and manager rows lie this much lower
  int judgementDy = 0;  // the judgement table lies this much lower
  JudgementOrder order = JudgementOrder::FramesFirst;
  StandardBlockStyle block = {};
  std::span<const sheet::StaticRecord> judgementExtra = {};  // after the first block's frame
  std::span<const sheet::StaticRecord> notes = {};
};

// What a form of the design prints and where.
struct StandardSheetFill {
  sheet::FieldTable fields = kStandardSheetFields;
  int lowerDy = 0, judgementDy = 0;  // as in the design
  int reportDateX = 0;               // 0: the field's own x
  bool addressee = false;            // the prefecture's name and "知事 殿" as data
  std::span<const int> officeBoxX = {};  // empty: 100 apart from the field's x
  int blockPitch = 500;
  bool officeNameOnly = false;  // the office name alone, not "name(number)"
  sheet::RatioFormat ratio = sheet::kRound2W6;
  int strikeWidth = 1;  // the rules of the period marks
};

// Static pieces of the design, for a judgement table whose period header
// starts at headTop and whose service block s starts at blockTop + 500 s.
// The captions of the period header and of row ① (判定期間, 計, the two month
// rows, ①).
void DrawStandardHeadCaptions(sheet::SheetPage& page, int headTop);
// The frame of one service block from its top t: with `monthCells` also its
// month rules and the heavy total and letter cells of rows ② and ③ (the
// first block has them from the header).
void DrawStandardBlockFrame(sheet::SheetPage& page, int t, bool monthCells, const StandardBlockStyle& style);
// The captions of service block s (0, 1, 2) from its top t, the vertical
// service name last.
void DrawStandardBlockCaptions(sheet::SheetPage& page, int t, std::size_t s, const StandardBlockStyle& style);

// The static page of a form of the design: its head and own-office box,
// then its judgement table and notes.
void DrawStandardHead(sheet::SheetPage& page, const StandardSheetDesign& form);
void DrawStandardJudgement(sheet::SheetPage& page, const StandardSheetDesign& form);
void DrawStandardSheet(sheet::SheetPage& page, const StandardSheetDesign& form);
// Its data records, after the page's layout.
void FillStandardSheet(sheet::SheetPage& page, const sheet::SheetData& d, const StandardSheetFill& form);
// The page, then its data.
void PrintStandardSheet(const StandardSheetDesign& design, const StandardSheetFill& fill, const sheet::SheetData& d,
                        sheet::PrintWriter& writer);

}  // namespace morivo::layouts
