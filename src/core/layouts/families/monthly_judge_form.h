#pragma once
// The monthly judgement form (A4 portrait): for each service and each
// ticked month of the half year, the clients of that month against the
// corporations they were referred to, 35 clients and 13 corporations a page,
// under the title, identifier and notes of the office's prefecture. One
// design for every prefecture that prints it; only the prefecture texts
// differ.
#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

namespace monthly {
inline constexpr int kClientsPerPage = 35;
inline constexpr int kCorporationsPerPage = 13;
// The first client row and the pitch of the rows, in 0.1 mm.
inline constexpr int kRowY = 745, kRowPitch = 55;
// Corporation column k (0-based) begins at kColumnLeft + kColumnWidth * k.
inline constexpr int kColumnLeft = 650, kColumnWidth = 100;
}  // namespace monthly

// The static page: title (判定状況書１ for code 32), the captions of the
// page numbers, the service, office-number and office-name boxes painted
// white, and the table of 35 client rows against 13 corporation columns with
// its captions and totals row. 27 texts, 58 lines and 4 boxes, no page end;
// it is the first thing on a page, since its white boxes hide what lies
// under them.
void DrawMonthlyJudgeLayout(sheet::SheetPage& page, std::string_view prefCode);

// The texts of a prefecture that prints the form: the identifier at the
// foot, an optional title (with an optional white box behind it) and two or
// four notes under the table.
struct MonthlyJudgePrefTexts {
  int code = 0;
  const char* identifier = "";
  const char* title = nullptr;  // nullptr: no title
  int titleX = 0, titleY = 0;
  int boxRight = 0;             // 0: no box; else (200, 200) to (boxRight, 240)
  std::array<const char*, 4> notes{};  // two or four; nullptr after the last
};
// Every prefecture that prints the form, in code order.
std::span<const MonthlyJudgePrefTexts> MonthlyJudgePrefTextTable();
// The texts of a stored code (13 when it is no number), or nothing.
const MonthlyJudgePrefTexts* MonthlyJudgePrefTextsOf(std::string_view prefCode);
// Draws them on the page just laid out; a code without texts draws nothing.
void DrawMonthlyJudgePrefTexts(sheet::SheetPage& page, std::string_view prefCode);

// One page of a block: its number and the block's page count, the
// corporations (0-based grid columns less one) and clients (0-based) it
// shows, and whether the totals row stands on it. Corporation pages follow
// one another, each with all its client pages.
struct MonthlyJudgePage {
  int number = 1, count = 1;
  int firstCorp = 0, corps = 0;
  int firstClient = 0, clients = 0;
  bool totals = false;
};
// The pages of a block of so many clients and corporations; none when
// either is 0.
std::vector<MonthlyJudgePage> MonthlyJudgePages(int clients, int corps);

// The form: the ticked months of 訪問介護, 通所介護 and 福祉用具貸与 in that
// order, from the compact per-month tables; a block that has nothing to
// print leaves no page.
void PrintMonthlyJudgeForm(const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
