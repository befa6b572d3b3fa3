/*
 * Builds the sheets and step-1 tables that the layout tests print, and picks fields and rules out
 * of what a RecordingWriter took down. One family starts from Base, which fills in the office's
 * own details, and TypicalSheet, which adds hand-written tables; the stress, empty and name-ranked
 * sheets change a copy of it. Figures there are not computed from one another, so a changed month
 * must be carried into the totals by hand. The other family makes step-1 rows by rule and sends
 * them through SheetOfStep1, where the real second step works out the tables.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/benefit/step1.h"
#include "core/benefit/step2.h"
#include "core/text/codec.h"
#include "core/text/strutil.h"

namespace morivo::test {
namespace {

using grid::GridTable;

// A monthly table: 提供月 and a count in countCol per row, then its total row.
GridTable Monthly(const std::vector<std::pair<std::string, int>>& rows, int countCol) {
  // countCol is 2 for the tables All and M and 4 for S; the total's label goes in the column just
  // left of it. The total row is added even when there are no months, and then reads 0.
  GridTable g(5, 1);
  long long sum = 0;
  int no = 1;
  for (const auto& [month, n] : rows) {
    g.AppendRow({std::to_string(no++), month, "", "", ""});
    g.SetCells(countCol, g.RowCount() - 1, std::to_string(n));
    sum += n;
  }
  g.AppendRow({"", countCol == 4 ? "" : "【合計】", "", countCol == 4 ? "【合計】" : "", ""});
  g.SetCells(countCol, g.RowCount() - 1, std::to_string(sum));
  return g;
}

// Counts fall on successive months from first on, over the year's end if need be: six counts from
// month 9 of 2026 run from 202609 to 202702.
std::vector<std::pair<std::string, int>> Months(const std::string& year, int first, std::initializer_list<int> counts) {
  std::vector<std::pair<std::string, int>> out;
  int m = first, y = std::stoi(year);
  for (int n : counts) {
    // Room for any int year, so no build warns of a cut.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d%02d", y, m);
    out.emplace_back(buf, n);
    // The comma keeps both steps under the if: after month 12 comes month 1 of the next year.
    if (++m == 13) m = 1, ++y;
  }
  return out;
}

// Replaces both tables of service s, so nothing of an earlier fixture stays in them. Each row must
// follow the column order of its table.
void Top(sheet::SheetData& d, std::size_t s, const std::vector<std::vector<std::string>>& th,
         const std::vector<std::vector<std::string>>& tj) {
  d.TH[s] = GridTable(sheet::kThColCount, 1);
  for (const auto& r : th) d.TH[s].AppendRow(r);
  // With no corporation TH still has one blank data row below its first row, while TJ is left with
  // its first row alone.
  if (th.empty()) d.TH[s].SetRowCount(2);
  d.TJ[s] = GridTable(sheet::kTjColCount, 1);
  for (const auto& r : tj) d.TJ[s].AppendRow(r);
}

// Holds no table rows: callers add those, with months that fit the period March to August 2026 set
// here.
sheet::SheetData Base() {
  sheet::SheetData d;
  d.OwnCorpName = "社会福祉法人　みどり会";
  d.OwnCorpAddress = "東京都港区芝公園一丁目２番３号";
  d.OwnCorpTel = "03-1234-5678";
  d.OwnRepTitle = "理事長";
  d.OwnRepName = "山田 太郎";
  d.OwnOfficeNo = "1370000001";
  d.OwnOfficeName = "みどり会ケアプランセンター";
  d.OwnOfficeAddress = "東京都港区芝公園一丁目２番３号";
  d.OwnOfficeTel = "03-1234-9999";
  d.OwnManagerName = "鈴木 花子";
  d.PrefCode = "13";
  d.PeriodStart = "2026/03/01";
  d.PeriodEnd = "2026/08/31";
  d.JudgePeriodKind = "11";
  d.FiscalYear = "2026";
  d.FiscalYearText = "令和8年度";
  d.ReportDate = {2026, 9, 15};
  return d;
}

}  // namespace

// For each service the top corporation's six months add up to the total written in its TH row:
// 12+13+13+14+14+15 = 81, then 60 and 66. The office count at the end of that row is the number of
// TJ rows beside it. Change one and the others must follow.
sheet::SheetData TypicalSheet() {
  sheet::SheetData d = Base();
  d.All = Monthly(Months("2026", 3, {40, 41, 42, 43, 44, 45}), 2);
  // Plans per service and month, then those that go to the top corporation. The sums are 81 of
  // 132, 60 of 96 and 66 of 66, so the third service stands at 100 %.
  const int plans[3][6] = {{20, 21, 22, 22, 23, 24}, {15, 15, 16, 16, 17, 17}, {10, 10, 11, 11, 12, 12}};
  const int top[3][6] = {{12, 13, 13, 14, 14, 15}, {9, 9, 10, 10, 11, 11}, {10, 10, 11, 11, 12, 12}};
  for (std::size_t s = 0; s < 3; ++s) {
    const int* p = plans[s];
    const int* t = top[s];
    d.M[s] = Monthly(Months("2026", 3, {p[0], p[1], p[2], p[3], p[4], p[5]}), 2);
    d.S[s] = Monthly(Months("2026", 3, {t[0], t[1], t[2], t[3], t[4], t[5]}), 4);
  }
  Top(d, 0, {{"0001", "株式会社あおぞら介護", "東京都港区芝一丁目１番１号", "青空 一郎", "03-1111-1111", "81", "2"}},
      {{"1370100001", "あおぞらヘルパー芝", "", "", "0001", "株式会社あおぞら介護", "1"},
       {"1370100002", "あおぞらヘルパー三田", "", "", "0001", "株式会社あおぞら介護", "1"}});
  Top(d, 1, {{"0002", "医療法人さくら会", "東京都港区三田二丁目２番２号", "桜 次郎", "03-2222-2222", "60", "3"}},
      {{"1370200001", "さくらデイサービス", "", "", "0002", "医療法人さくら会", "1"},
       {"1370200002", "さくらデイ三田", "", "", "0002", "医療法人さくら会", "1"},
       {"1370200003", "さくらデイ高輪", "", "", "0002", "医療法人さくら会", "1"}});
  Top(d, 2, {{"0003", "有限会社ひまわり福祉", "東京都港区高輪三丁目３番３号", "向日 三郎", "03-3333-3333", "66", "1"}},
      {{"1370300001", "ひまわり用具センター", "", "", "0003", "有限会社ひまわり福祉", "1"}});
  return d;
}

// Puts long texts, large counts and a tie into one sheet for the half year from September, which
// runs over the year's end. Only All and the first service's tables are replaced; the other two
// services stay as TypicalSheet made them.
sheet::SheetData StressSheet() {
  sheet::SheetData d = TypicalSheet();
  d.PrefCode = "41";
  d.JudgePeriodKind = "12";
  d.PeriodStart = "2026/09/01";
  d.PeriodEnd = "2027/02/28";
  d.ReportDate = {2027, 3, 10};
  // Every own text over its last step, half-width letters made full-width
  // before the cut, and a ";" that must not end a field.
  d.OwnCorpName = "社会福祉法人ABCみどり会;" + std::string("ながいながいながいながいながいながいながいながいながいながいながい名前");
  d.OwnCorpAddress = "東京都港区芝公園一丁目２番３号 みどりビルディング十階北側 1001号室";
  // Built from the corporation's name, so it is longer still and carries the same ";" and
  // half-width letters.
  d.OwnOfficeName = d.OwnCorpName + "ケアプランセンター";
  d.OwnOfficeAddress = d.OwnCorpAddress;
  d.OwnOfficeNo = "13700000019";  // eleven characters: the tenth is the last printed
  // Months of one to four digits, a zero among them, with a total of 5040: widths on both sides of
  // a thousand are printed in one column.
  d.All = Monthly(Months("2026", 9, {1234, 1300, 999, 7, 0, 1500}), 2);
  d.M[0] = Monthly(Months("2026", 9, {1000, 1001, 1002, 1003, 1004, 1005}), 2);
  d.S[0] = Monthly(Months("2026", 9, {1000, 1001, 1002, 1003, 1004, 1005}), 4);  // 100 %
  const std::string longName = "株式会社とてもとてもとてもとてもとてもとてもとてもとてもながいABC介護サービス";
  const std::string longOffice = "とてもとてもとてもとてもとてもとてもとてもとてもながいヘルパーステーションABC";
  // A tie: the tied corporation's office has the lower number and comes first.
  Top(d, 0,
      {{"0001", longName, longName + "の住所", "青空 一郎", "", "81", "2"},
       {"0005", "株式会社同率", "", "", "", "81", "1"}},
      {{"1370000005", "同率ヘルパー", "", "", "0005", "株式会社同率", "1"},
       {"1370100001", longOffice, "", "", "0001", longName, "1"},
       {"1370100002", "あおぞらヘルパー三田", "", "", "0001", longName, "1"},
       {"1370100003", "あおぞらヘルパー高輪", "", "", "0001", longName, "1"}});
  return d;
}

// The third service has no months, so its M and S hold just a total row of 0, and Top leaves no
// corporation and no office. The other services and All keep their figures.
sheet::SheetData EmptyServiceSheet() {
  sheet::SheetData d = TypicalSheet();
  d.M[2] = Monthly({}, 2);
  d.S[2] = Monthly({}, 4);
  Top(d, 2, {}, {});
  return d;
}

// Takes the sheet by value and fills in only TJN, the ranking of corporations, and TJH, that of
// offices; the caller's sheet and the other tables stay as they are.
sheet::SheetData RankedSheet(sheet::SheetData d) {
  struct Corp {
    const char* no;
    const char* name;
    std::array<int, 6> months;
    int offices;
  };
  // Listed by falling total, since rows are appended in this order and not sorted here. The first
  // of each service has the months TypicalSheet gives its top corporation.
  const std::vector<Corp> corps[3] = {
      {{"0001", "株式会社あおぞら介護", {12, 13, 13, 14, 14, 15}, 2},
       {"0004", "医療法人　ほし会", {5, 5, 5, 5, 5, 5}, 1},
       {"0006", "NPO法人 つき", {3, 2, 3, 2, 3, 2}, 3},
       {"0007", "合同会社かぜ", {1, 1, 1, 1, 1, 1}, 1}},
      {{"0002", "医療法人さくら会", {9, 9, 10, 10, 11, 11}, 3}, {"0008", "社会福祉法人うみ", {6, 6, 6, 6, 6, 6}, 2}},
      {{"0003", "有限会社ひまわり福祉", {10, 10, 11, 11, 12, 12}, 1}},
  };
  struct Office {
    const char* no;
    const char* name;
    const char* corp;
    int total;
  };
  // Written totals, which must add up to the corporation's own: 45 + 36 = 81 for 0001 and 25 + 20
  // + 15 = 60 for 0002. Offices stand together by corporation, so 36 may follow 15.
  const std::vector<Office> offices[3] = {
      {{"1370100002", "あおぞらヘルパー三田", "0001", 45}, {"1370100001", "あおぞらヘルパー芝", "0001", 36},
       {"1370400001", "ほしヘルパー", "0004", 30}},
      {{"1370200003", "さくらデイ高輪", "0002", 25}, {"1370200001", "さくらデイサービス", "0002", 20},
       {"1370200002", "さくらデイ三田", "0002", 15}, {"1370800001", "うみデイ", "0008", 36}},
      {{"1370300001", "ひまわり用具センター", "0003", 66}},
  };
  for (std::size_t s = 0; s < 3; ++s) {
    GridTable tjn(sheet::kMrOffices + 1, 1);
    for (const Corp& c : corps[s]) {
      // Indexing a vector is not checked, so kMrOffices has to be the highest column written
      // below; a column beyond it would write past the row's end.
      std::vector<std::string> row(sheet::kMrOffices + 1);
      row[sheet::kMrCompanyNo] = c.no;
      row[sheet::kMrCompanyName] = c.name;
      int total = 0;
      for (std::size_t k = 0; k < 6; ++k) {
        row[sheet::kMrMonth1 + k] = std::to_string(c.months[k]);
        total += c.months[k];
      }
      row[sheet::kMrTotal] = std::to_string(total);
      row[sheet::kMrOffices] = std::to_string(c.offices);
      tjn.AppendRow(row);
    }
    d.TJN[s] = tjn;
    GridTable tjh(sheet::kMrCompanyTotal + 1, 1);
    for (const Office& o : offices[s]) {
      // As wide as the table. The last column, kMrCompanyTotal, is left empty here.
      std::vector<std::string> row(sheet::kMrCompanyTotal + 1);
      row[sheet::kMrOfficeNo] = o.no;
      row[sheet::kMrOfficeName] = o.name;
      row[sheet::kMrCompanyNo] = o.corp;
      row[sheet::kMrTotal] = std::to_string(o.total);
      tjh.AppendRow(row);
    }
    d.TJH[s] = tjh;
  }
  return d;
}

// The sheet of the base office over these step-1 grids, through the real
// second step.
static sheet::SheetData SheetOfStep1(std::array<GridTable, 3> g) {
  // RunStep2 gets pointers into g, which lives until the return. The hidden tables are built last,
  // when the sheet holds both the second step's result and the step-1 grids.
  sheet::SheetData d = Base();
  const GridTable other(benefit::kUseColCount, 1);
  sheet::SetStep2Result(d, benefit::RunStep2({&g[0], &g[1], &g[2]}, other));
  for (std::size_t s = 0; s < 3; ++s) d.Step1[s] = g[s];
  sheet::BuildHiddenTables(d);
  return d;
}

// Each client gives one row for each of six months, so the three grids have 720, 360 and 48 data
// rows. Everything follows from the client's index, with no chance in it, so each call gives the
// same rows.
std::array<GridTable, 3> ManyOfficesStep1() {
  namespace b = benefit;
  struct Service {
    const char* code;
    const char* name;
    int corporations, topOffices, clients;
  };
  const Service services[3] = {{"11", "訪問介護", 30, 21, 120}, {"15", "通所介護", 12, 10, 60}, {"17", "福祉用具貸与", 1, 1, 8}};
  std::array<GridTable, 3> out;
  for (std::size_t s = 0; s < 3; ++s) {
    const Service& sv = services[s];
    GridTable g(b::kUseColCount, 1);
    int no = 1;
    // The first clients, two an office, use the top corporation (0001); the
    // others go round the further corporations; every month of the half year.
    const int topClients = 2 * sv.topOffices;
    for (int c = 0; c < sv.clients; ++c) {
      // For the first service clients 0 to 41 go to corporation 1; client 42 starts the round at
      // 2, client 70 reaches 30 and client 71 is back at 2. The test for a single corporation also
      // keeps the remainder from dividing by zero, as the third service has eight clients and only
      // two under topClients.
      const int corp = c < topClients || sv.corporations == 1 ? 1 : 2 + (c - topClients) % (sv.corporations - 1);
      const int office = corp == 1 ? c % sv.topOffices + 1 : 1;
      const std::string corpNo = PadLeftZero(std::to_string(corp), 4);
      // Corporation and office share the last six digits, so numbers differ as long as a
      // corporation has fewer than 100 offices: corporation 1, office 21 of service 11 gives
      // 1311000121.
      const std::string officeNo = "13" + std::string(sv.code) + PadLeftZero(std::to_string(corp * 100 + office), 6);
      for (int m = 0; m < 6; ++m) {
        const std::string month = "2026" + PadLeftZero(std::to_string(3 + m), 2);
        g.AppendRow({std::to_string(no++), month, "P" + PadLeftZero(std::to_string(c + 1), 5), sv.code, sv.name, corpNo,
                     "法人" + corpNo, officeNo, "事業所" + officeNo.substr(4), "21", ""});
      }
    }
    out[s] = std::move(g);
  }
  return out;
}

// Runs one form over the sheet with a fresh writer, so the records are of this print alone.
sheet::RecordingWriter Print(Form form, const sheet::SheetData& d) {
  sheet::RecordingWriter w;
  form(d, w);
  return w;
}

// A text n bytes long where "あ" counts as two, as in CP932: 5 gives two of them and an "a". In
// UTF-8 the string itself is longer, so its size() is not n.
std::string Bytes(int n) {
  std::string s;
  for (int i = 0; i < n / 2; ++i) s += "あ";
  if (n % 2) s += "a";
  return s;
}

GridTable Ranking() { return GridTable(sheet::kMrCompanyTotal + 1, 1); }

// Sets the name, the months and their sum; the corporation's number and office count stay blank.
// Rank is the order of the calls, as nothing is sorted here.
void AddCorporation(GridTable& tjn, const std::string& name, std::array<int, 6> months) {
  const int r = tjn.RowCount();
  // The row has to be there first: SetCells throws for a cell outside the table.
  tjn.SetRowCount(r + 1);
  tjn.SetCells(sheet::kMrCompanyName, r, name);
  int total = 0;
  for (std::size_t m = 0; m < 6; ++m) {
    tjn.SetCells(sheet::kMrMonth1 + static_cast<int>(m), r, std::to_string(months[m]));
    total += months[m];
  }
  tjn.SetCells(sheet::kMrTotal, r, std::to_string(total));
}

// The first service ranks three corporations, or four when a name is given; null means no fourth.
// Only TJN is filled, so the names there have no numbers to go by.
sheet::SheetData NameRankedSheet(const char* fourth) {
  sheet::SheetData d = TypicalSheet();
  for (auto& t : d.TJN) t = Ranking();
  AddCorporation(d.TJN[0], "株式会社あおぞら介護", {12, 13, 13, 14, 14, 15});
  AddCorporation(d.TJN[0], "医療法人　ほし会", {5, 5, 5, 5, 5, 5});
  AddCorporation(d.TJN[0], "NPO法人 つき", {3, 2, 3, 2, 3, 2});
  // The check must come before the call, which makes a std::string of the pointer, and a null one
  // may not be used for that.
  if (fourth) AddCorporation(d.TJN[0], fourth, {1, 1, 1, 1, 1, 1});
  AddCorporation(d.TJN[1], "医療法人さくら会", {9, 9, 10, 10, 11, 11});
  AddCorporation(d.TJN[1], "社会福祉法人うみ", {6, 6, 6, 6, 6, 6});
  AddCorporation(d.TJN[2], "有限会社ひまわり福祉", {10, 10, 11, 11, 12, 12});
  return d;
}

// One month and no total row: part goes to S, whole to M. With a whole of 0 or less, M has no data
// row at all, which is not the same as a row that reads 0.
void SetShare(sheet::SheetData& d, std::size_t s, int part, int whole) {
  d.M[s] = GridTable(5, 1);
  if (whole > 0) d.M[s].AppendRow({"1", "202603", std::to_string(whole), "", ""});
  d.S[s] = GridTable(5, 1);
  d.S[s].AppendRow({"1", "202603", "", "", std::to_string(part)});
}

// The total row carries its label but no figure. Labels stand in columns 1 and 3, so the table
// serves for a count in column 2 as well as in 4.
GridTable OneMonth(long long n, int col) {
  GridTable g(5, 1);
  g.AppendRow({"1", "202604", "", "", ""});
  g.SetCells(col, 1, std::to_string(n));
  g.AppendRow({"", "【合計】", "", "【合計】", ""});
  return g;
}

// Unlike OneMonth, the total row repeats the count, and the label stands in column 3 only.
GridTable OneMonthTotalled(long long n, int col) {
  GridTable g(5, 1);
  g.AppendRow({"1", "202604", "", "", ""});
  g.SetCells(col, 1, std::to_string(n));
  g.AppendRow({"", "", "", "【合計】", ""});
  g.SetCells(col, 2, std::to_string(n));
  return g;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Heights come in the order the lines were drawn, repeats included; page 0 takes the lines of all
// pages.
std::vector<int> RuleYs(const sheet::RecordingWriter& w, const std::string& field, int page) {
  std::vector<int> ys;
  for (const sheet::PrintRecord& r : w.Records())
    if (r.kind == sheet::PrintRecord::Kind::Line && r.field == field && (page == 0 || r.page == page)) ys.push_back(r.y1);
  return ys;
}

// Gathers records of any kind and page under this name. The texts are joined with nothing between
// them, so a field printed in several pieces reads as one, while ys and sizes keep an entry for
// each piece. A field never printed gives empty lists.
PrintedField Printed(const sheet::RecordingWriter& w, std::string_view field) {
  PrintedField p;
  for (const sheet::PrintRecord& r : w.Records())
    if (r.field == field) {
      p.ys.push_back(r.y1);
      p.sizes.push_back(r.size);
      p.text += r.text;
    }
  return p;
}

// Makes an office of any number of clients by a fixed rule. A client keeps its number through all
// three services, so one client can use several of them.
sheet::SheetData OfficeOfSize(int clients) {
  namespace b = benefit;
  struct Service {
    const char* code;
    const char* name;
    int percent;  // of the clients who use it
    int corporations, topOffices;
  };
  const Service services[3] = {{"11", "訪問介護", 63, 8, 3}, {"15", "通所介護", 40, 5, 2}, {"17", "福祉用具貸与", 50, 3, 1}};
  std::array<GridTable, 3> g;
  for (std::size_t s = 0; s < 3; ++s) {
    const Service& sv = services[s];
    g[s] = GridTable(b::kUseColCount, 1);
    int no = 1, k = 0;
    for (int c = 0; c < clients; ++c) {
      // Since 7 and 100 share no factor, a hundred successive clients hit each remainder once, and
      // exactly percent of them use the service; a smaller number comes only near it. The shift by
      // 31 gives each service other clients.
      if ((c * 7 + static_cast<int>(s) * 31) % 100 >= sv.percent) continue;
      // Six of ten users go to the top corporation (0001), among its offices
      // in turn; the others round the further corporations.
      const int corp = k % 10 < 6 ? 1 : 2 + k % (sv.corporations - 1);
      // k counts users, not clients: those passed over above do not move it, so the six of ten
      // hold among users. In the first service k = 6 goes to corporation 8 and k = 7 to 2. The
      // rule needs at least two corporations, or the remainder would divide by zero.
      const int office = corp == 1 ? k % sv.topOffices + 1 : 1;
      ++k;
      const std::string corpNo = PadLeftZero(std::to_string(corp), 4);
      const std::string officeNo = "13" + std::string(sv.code) + PadLeftZero(std::to_string(corp * 100 + office), 6);
      for (int m = 0; m < 6; ++m) {
        const std::string month = "2026" + PadLeftZero(std::to_string(3 + m), 2);
        g[s].AppendRow({std::to_string(no++), month, "P" + PadLeftZero(std::to_string(c + 1), 5), sv.code, sv.name,
                        corpNo, "法人" + corpNo, officeNo, "事業所" + officeNo.substr(4), "21", ""});
      }
    }
  }
  return SheetOfStep1(g);
}

sheet::SheetData ManyOfficesSheet() { return SheetOfStep1(ManyOfficesStep1()); }

}  // namespace morivo::test
