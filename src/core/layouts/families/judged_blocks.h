#pragma once
// The notifications of Okayama, Hiroshima and Yamaguchi: a 届出書 whose
// result row asks whether any service is over 90 %, and one block per
// service with its months, the plans with the service (A) and those with its
// top corporation (B), the share cut to two decimals, and the top
// corporation with its offices. Each form draws its own blocks and names its
// own fields; a block's fields hold their y for the first block, and each
// service's block lies at its own offset. This family fills them alike.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/sheet/sheet_figures.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// A form's service blocks: fields "months" (the headings, monthStep apart),
// "plans" and "top" (counts at their slots' x, the total at totalX) and
// "ratio", printed for block k at the offset dy[k] and tagged "name.k".
struct JudgedBlocks {
  std::array<int, 3> dy{};
  sheet::FieldTable fields;
  std::string_view monthPattern;
  int monthStep = 0;
  std::array<int, 6> plansXs{}, topXs{};
  int totalX = 0;
  std::string_view unit;  // after every count ("件"), or none
};

// The captions of a service block that name the service and its counts:
// the heading, the plans' caption, the marks of (A) and (B) and the share's
// formula.
struct JudgedBlockTexts {
  const char* heading;
  const char* plans;
  const char* a;
  const char* b;
  const char* ratio;
};

// Six slots step apart from x0.
constexpr std::array<int, 6> EvenSlots(int x0, int step) {
  return {x0, x0 + step, x0 + 2 * step, x0 + 3 * step, x0 + 4 * step, x0 + 5 * step};
}

// Whether any service's top corporation holds more than 90 % of its plans,
// on the exact share; a service without plans is never over.
bool AnyServiceOver90(const sheet::SheetData& d);

// The ring of the result row: around "none" when no service is over 90 %,
// around "any" when one is; a form without a ring for one case draws nothing
// then. Tagged "result".
struct Ring {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
void PutResultRing(sheet::SheetPage& page, const sheet::SheetData& d, std::optional<Ring> none,
                   std::optional<Ring> any);

// The notifying corporation's and office's own texts as Okayama and
// Yamaguchi print them, in this order: the address and the name of the
// corporation on their two-line fields, its representative (moved repDx),
// then the office's name and address on theirs.
struct OwnTextLines {
  sheet::SheetPage::FieldLines corpAddress, corpName, officeName, officeAddress;
};
void PutOwnTexts(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields,
                 const OwnTextLines& lines, int repDx = 0);

// The office's telephone, full-width, in "officeTel", then its number in
// ten boxes 80 apart in "officeNo".
void PutOfficeTelAndNumber(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields);

// The judgement period row: "fiscalYear" full-width, "halfYear" 前期 or
// 後期, and "period" as （ggee年mm月dd日～ggee年mm月dd日）.
void PutJudgePeriod(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields);

// The plans of all services: the month headings in the field "allMonths"
// and the counts with "件" in "allPlans", both `step` apart, the sum at totalX.
void PutAllPlans(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields, int step, int totalX,
                 std::string_view monthPattern);

// Block k's month headings, its two count rows and its share (truncated to
// two decimals, width 6; empty for a service without plans).
void PutBlockFigures(sheet::SheetPage& page, const sheet::SheetData& d, const JudgedBlocks& blocks,
                     std::size_t service);

// The top corporation of a service as the blocks print it, every text made
// full-width: name, representative and address of TH row 1, and the names
// of its first `places` offices chosen by its number (a place without an
// office is empty), with the first office's address.
struct BlockCorporation {
  std::string name, representative, address;
  std::vector<std::string> offices;
  std::string firstOfficeAddress;
};
BlockCorporation BlockCorporationOf(const sheet::SheetData& d, std::size_t service, std::size_t places);

// A block text by its length in bytes: the first step whose bound it stays
// under (the last step takes the rest) gives the size and its lines, each at
// dy from the field's y with a byte count (0: the whole text). The text is
// full-width already, so a cut never halves a character.
struct LineStep {
  int below = 0;
  int size = 9;
  std::vector<std::pair<int, int>> lines;  // {dy, bytes}
};
using LineSteps = std::vector<LineStep>;
void PutLines(sheet::SheetPage& page, sheet::FieldTable fields, std::string_view name, std::string_view text,
              const LineSteps& steps, int dy, std::string_view tag);

// A block text wrapped every `bytes` bytes on up to six lines 40 apart,
// centred on the field's y; a longer text prints its first six lines, an
// empty one nothing.
void PutCentredColumn(sheet::SheetPage& page, sheet::FieldTable fields, std::string_view name,
                      std::string_view text, int bytes, int dy, std::string_view tag);

}  // namespace morivo::layouts
