// The per-service judgement forms of Kagawa (37-2), Kumamoto (43-1) and
// Shiga (25-2), with Shiga's report 25-1: shares and averages in each form's
// format, upright corporation names, the 90 % blocks and strips with the top
// corporation's offices by its number, continuation pages past seventeen
// corporations and Kumamoto's running total, asked for by field name; one
// reviewed script each.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/monthly_tables.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using Writer = std::function<void(const SheetData&, sheet::PrintWriter&)>;

RecordingWriter Print(const Writer& form, const SheetData& d) {
  RecordingWriter w;
  form(d, w);
  return w;
}

// A ranking row of TJN: the corporation's name and its six months.
void AddCorporation(grid::GridTable& tjn, const std::string& name, std::array<int, 6> months) {
  const int r = tjn.RowCount();
  tjn.SetRowCount(r + 1);
  tjn.SetCells(sheet::kMrCompanyName, r, name);
  int total = 0;
  for (int m = 0; m < 6; ++m) {
    tjn.SetCells(sheet::kMrMonth1 + m, r, std::to_string(months[static_cast<std::size_t>(m)]));
    total += months[static_cast<std::size_t>(m)];
  }
  tjn.SetCells(sheet::kMrTotal, r, std::to_string(total));
}

grid::GridTable Ranking() { return grid::GridTable(sheet::kMrCompanyTotal + 1, 1); }

// The typical office with the ranking its print dialog builds: 訪問介護 four
// corporations (132 plans), 通所介護 two (96), 福祉用具貸与 one (66).
SheetData Ranked() {
  SheetData d = test::TypicalSheet();
  for (auto& t : d.TJN) t = Ranking();
  AddCorporation(d.TJN[0], "株式会社あおぞら介護", {12, 13, 13, 14, 14, 15});
  AddCorporation(d.TJN[0], "医療法人　ほし会", {5, 5, 5, 5, 5, 5});
  AddCorporation(d.TJN[0], "NPO法人 つき", {3, 2, 3, 2, 3, 2});
  AddCorporation(d.TJN[0], "社会福祉法人ながいながいなまえのケアサービスセンター", {1, 1, 1, 1, 1, 1});
  AddCorporation(d.TJN[1], "医療法人さくら会", {9, 9, 10, 10, 11, 11});
  AddCorporation(d.TJN[1], "社会福祉法人うみ", {6, 6, 6, 6, 6, 6});
  AddCorporation(d.TJN[2], "有限会社ひまわり福祉", {10, 10, 11, 11, 12, 12});
  return d;
}

TEST(JudgeForms, TypicalScripts) {
  test::ExpectGolden("37-2_typical", Print(&PrintJudgeForm37, Ranked()).ScriptText());
  test::ExpectGolden("43-1_typical", Print(&PrintJudgeForm43, Ranked()).ScriptText());
  test::ExpectGolden("25-1_typical", Print(&PrintCheckSheet25, Ranked()).ScriptText());
  test::ExpectGolden("25-2_typical", Print(&PrintJudgeForm25, Ranked()).ScriptText());
}

}  // namespace
}  // namespace morivo::layouts
