#pragma once
// The per-service judgement forms: one landscape page a service (訪問介護,
// 通所介護, 福祉用具貸与) with the own office, the plan counts of the half
// year over all services and with the service (their monthly averages and
// the sum A), and a column a corporation the office referred clients of the
// service to: its name upright, its six monthly counts, its total B and its
// share B/A. A page holds 17 corporations; a service with more goes on to a
// page of its own with the same frame and header, so no corporation is lost.
// Each form is a row of parameters: where its table lies, its static page,
// the share's format, and what it prints of its own (the 90 % block, the
// top-corporation strip, a running total column).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// Corporation columns a page holds.
inline constexpr int kJudgeColumns = 17;

// One page of a judgement form as its fill sees it.
struct JudgePage {
  std::size_t service = 0;  // 0..2
  bool firstOfJob = false;  // the job's first page
  int firstRow = 1;         // the TJN row of its first corporation column
  int rows = 0;             // corporation columns on the page
};

struct JudgeFormRow {
  // How far the form's header and tables lie below those of the forms at
  // the top of the page (a title above them).
  int dy = 0;
  sheet::RatioFormat share;
  // y of a one-line own corporation name on the job's first page and on
  // every other page, before dy.
  int ownCorpY = 190, ownCorpLaterY = 210;
  // A running total column of the corporations' counts.
  bool cumulative = false;
  // The static page.
  std::function<void(sheet::SheetPage&)> draw;
  // The own office's texts, when the form has a header of its own; the
  // standard header's otherwise.
  std::function<void(sheet::SheetPage&, const sheet::SheetData&, const JudgePage&)> ownOffice;
  // What the form prints of its own on each page, after the columns.
  std::function<void(sheet::SheetPage&, const sheet::SheetData&, const JudgePage&)> extra;
};

// "name.k" (service k = 1..3) and "name.k.r" (TJN row r of service k).
std::string JudgeTag(std::string_view name, std::size_t service);
std::string JudgeTag(std::string_view name, std::size_t service, int row);

// The pages of every service, in order, each after its static page.
void PrintJudgeForm(const JudgeFormRow& form, const sheet::SheetData& d, sheet::PrintWriter& writer);

// The standard frame, moved down by dy: the service and period box, the box
// of the person in charge and the office box with their rules and captions.
void DrawJudgeHeader(sheet::SheetPage& page, int dy);
// The plan-count table (an outline or a white box) and the corporation
// table, their boxes and rules.
void DrawPlanTableFrame(sheet::SheetPage& page, int dy, bool whiteBox);
void DrawCorporationTableFrame(sheet::SheetPage& page, int dy);
// Their horizontal captions, as most of the forms print them.
void DrawPlanTableCaptions(sheet::SheetPage& page, int dy);
void DrawCorporationTableCaptions(sheet::SheetPage& page, int dy);
// The header and both tables with those captions, as a form without tables
// of its own draws them.
void DrawStandardJudgeTables(sheet::SheetPage& page, int dy);

// The top corporation of a service (TH row 1) as the forms with a block for
// a share over 90 % print it: its name, address and representative in the
// fields "topName", "topAddress" and "topRep", tagged for the service.
void PutJudgeTopCorporation(sheet::SheetPage& page, const sheet::SheetData& d, sheet::FieldTable fields,
                            std::size_t service);

}  // namespace morivo::layouts
