#pragma once
// The judgement form of two portrait pages with one block a service: the
// first page holds the notifier, the own office, the plans of the half year
// month by month (all services and each service) and the 訪問介護 block; the
// second the 通所介護 and 福祉用具貸与 blocks and a box for how the office
// introduces service offices. A block names the top corporation with its
// three busiest offices, its plans and its share; the form judges nothing.
// The forms of this design differ in their texts, their share's format and
// the order of a block's records; each is a description.
#include <array>

#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_job.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

struct BlockJudgementForm {
  const char* prefCode;  // the prefecture whose office order the blocks keep
  const char* footer1;
  const char* footer2;
  const char* mark;  // at (1850, 80)
  int titleX;        // the title at titleX, 180
  const char* addressee;
  int verticalX;  // 開設者 and 事業所, one character a record
  const char* totalCaption;
  std::array<const char*, 3> letters;  // the plan rows' marks, at 260 and 1720
  struct Block {
    const char* heading;
    const char* label;
    const char* firstLine;
    const char* count;
    const char* countMark;
    const char* share;
  };
  std::array<Block, 3> blocks;
  const char* methodText;
  bool methodBoxWhite;
  const char* extraNote;  // below the method box; nullptr: none
  sheet::RatioFormat ratio;
  bool countsFirst;  // a block writes its count and share before the corporation
};

// The two pages, each page's static records before its data.
void PrintBlockJudgementPages(const BlockJudgementForm& form, const sheet::SheetData& d,
                              sheet::PageSequence& pages, sheet::SheetPage& page);

// The notifier and the own office as the block sheets (and Miyazaki's,
// drawn alike) print them, in this order: the report date, the
// corporation's address and name on their two-line fields, its
// representative, the office number a bold full-width digit a box 70 apart,
// the office's name and address on their two-line fields, the manager and
// the telephone.
struct BlockSheetOwnLines {
  sheet::SheetPage::FieldLines corpAddress, corpName, officeName, officeAddress;
};
void PutBlockSheetOwnTexts(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields,
                           const BlockSheetOwnLines& lines);

}  // namespace morivo::layouts
