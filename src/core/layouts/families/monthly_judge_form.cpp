/*
 * Prints, for each service and chosen month, a grid of clients against corporations with a "1"
 * where the two meet. Run picks the tables worth printing, Block has MonthlyJudgePages split one
 * into pages, and each page gets its static layout and header before its client rows and, where
 * due, its totals. In a table, row 0 and column 0 hold the keys and the last row and column the
 * totals, so data indexes are shifted by one throughout. The page and the page sequence share one
 * writer, which ties drawing to the page last begun.
 */
#include "core/layouts/families/monthly_judge_form.h"

#include <algorithm>
#include <string>

#include "core/layouts/records.h"
#include "core/sheet/prefecture_table.h"
#include "core/sheet/sheet_job.h"
#include "core/text/codec.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

using benefit::TReferralMatrix;

namespace {

constexpr char kTitle[] = "居宅介護支援における特定事業所集中減算に係る判定様式";
// Used for prefecture code 32 alone; every other code gets the title above.
constexpr char kTitle32[] = "居宅介護支援における特定事業所集中減算に係る判定状況書１";

// What follows the title: the page-number captions and the three header
// boxes, painted white.
constexpr sheet::StaticRecord kHeader[] = {
    L(1640, 190, 1950, 190, 4),
    T(1750, 155, "枚中", Face::P, 8),
    T(1900, 155, "枚目", Face::P, 8),
    W(200, 260, 950, 380),
    L(200, 320, 950, 320),
    L(430, 260, 430, 380),
    T(220, 280, "サービス種類", Face::P, 8),
    T(220, 340, "サービス提供月", Face::P, 8),
    W(1100, 200, 1950, 250),
    L(1310, 200, 1310, 250),
    T(1120, 210, " 事業所番号", Face::P, 8),
    W(1100, 260, 1950, 380),
    L(1310, 260, 1310, 380),
    T(1120, 290, "居宅介護支援", Face::P, 8),
    T(1120, 330, "事  業  所  名", Face::P, 8),
    F(200, 400, 1950, 2750),
    L(200, 649, 1950, 649, 3),
    L(200, 729, 1950, 729, 3),
};

// Drawn after the row rules. The rule at y 2655 parts the client rows from the totals, and the one
// at x 650 the client columns from the corporation columns. The rule at x 470 divides only the
// heading, those at 300 and 550 only the part below it.
constexpr sheet::StaticRecord kTableTail[] = {
    L(200, 2655, 1950, 2655, 3),
    L(470, 400, 470, 649, 3),
    L(300, 649, 300, 2750),
    L(550, 649, 550, 2750),
    L(650, 400, 650, 2750, 3),
};

constexpr sheet::StaticRecord kCaptions[] = {
    T(310, 510, "区分", Face::P, 8),
    T(220, 680, "番号", Face::P, 8),
    T(240, 2690, "計", Face::P, 8),
};

// Drawn after the upright heading captions, while kCaptions goes before them.
constexpr sheet::StaticRecord kClientCaptions[] = {
    T(320, 660, "給付管理を行った", Face::P, 8),
    T(350, 690, "利用者（番号）", Face::P, 8),
    T(560, 665, "日常生", Face::P, 8),
    T(560, 695, "活圏域", Face::P, 8),
};

// The identifiers keep their trailing blanks; the notes of 21 and 42 are
// printed as the prefectures' forms have them.
constexpr MonthlyJudgePrefTexts kPrefTexts[] = {
    {15, "Morivo Care  15-0 新潟  ", "別紙 ２", 240, 210, 0,
     {"※ 訪問介護、通所介護、福祉用具貸与それぞれ別葉として、毎月作成すること。",
      "※ サービス事業所開設法人名には、事業所名ではなく、開設法人名を記入すること。"}},
    {16, "Morivo Care  16-0 富山  ", nullptr, 0, 0, 0,
     {"※ 訪問介護、通所介護、福祉用具貸与それぞれ別葉として、毎月作成すること。",
      "※ 計算に使った資料は、判定期間後の算定期間が完結してから２年間は保存してください。"}},
    {21, "Morivo Care  21-0 岐阜  ", nullptr, 0, 0, 0,
     {"※ 訪問介護、通所介護、福祉用具貸与ごとに、本書を毎月作成する。",
      "※ 利用者ごとに該当法人の対象サービスを居宅サービス計画に位置付けた場合、１を記入する。",
      "※ １枚で書ききれない場合は、本書を複数枚使用すると。",
      "※ 参考様式のため、他に算出根拠を示す書類等がある場合には、本書を作成する必要はない。"}},
    {25, "Morivo Care  25-0 滋賀  ", "作業様式", 240, 210, 430,
     {"※ 訪問介護、通所介護、福祉用具貸与それぞれを別葉とし、毎月作成すること。",
      "※ １枚で書ききれない場合は、複数枚使用し、最後のページに計の数値を記入すること。",
      "※ サービス事業所開設法人名には、事業所名ではなく、開設法人名を記入すること。",
      "※ この様式は、県へ提出する必要はないが、判定期間後の算定期間が完結してから２年間は保存すること。"}},
    {32, "Morivo Care  32-0 島根  ", "様式 １", 200, 100, 0,
     {"※ 訪問介護、通所介護、福祉用具貸与それぞれを別葉とし、毎月作成すること。",
      "※ 複数枚にわたる場合は、最後のページに計を記載すること。",
      "※ サービス事業所開設法人名には、事業所名ではなく、開設法人名を記入すること。",
      "※ この様式は、様式２とともに判定期間後が完結してから２年間は保存すること。"}},
    {37, "Morivo Care  37-1 香川  ", "様式 １", 240, 210, 360,
     {"※ 訪問介護、通所介護、福祉用具貸与それぞれを別葉とし、毎月作成すること。",
      "※ １枚で書ききれない場合は、複数枚使用し、最後のページに計の数値を記入すること。",
      "※ サービス事業所開設法人名には、事業所名ではなく、開設法人名を記入すること。",
      "※ この様式は、様式２に添付し、判定期間後の算定期間が完結してから２年間は保存すること。"}},
    {42, "Morivo Care  42-3 長崎 ", "様式 ３", 240, 210, 0,
     {"１ サービス種類ごとに、毎月作成すること。",
      "２ 「給付管理を行った利用者氏名」の欄はには当該利用者の氏名を５０音順に記入すること。",
      "３ １枚で書ききれない場合は、複数枚使用し、最後のページに計の数値を記入すること。",
      "４ 判定期間経過後の算定期間が完満了てから５年間保存すること。"}},
    {43, "Morivo Care  43-2 熊本 ", "様式 ２", 240, 210, 360,
     {"※ 訪問介護、通所介護、福祉用具貸与それぞれを別葉とし、毎月作成すること。",
      "※ １枚で書ききれない場合は、複数枚使用し、最後のページに計の数値を記入すること。",
      "※ サービス事業所開設法人名には、事業所名ではなく、開設法人名を記入すること。",
      "※ この様式は、様式１に添付し、判定期間後の算定期間が完結してから２年間は保存すること。"}},
};

// The own office's name: as stored in G 9 up to 38 bytes, in P 8 up to 42;
// a longer one goes full-width onto two P 8 lines (see OfficeName).
const sheet::FitSteps kOfficeNameFit = {{39, 9, 0, 0, Face::G}, {0, 8, 0, 0, Face::P}};
// Counted in bytes, and both the limit for a single line and the width of each of the two lines:
// 42 bytes are 21 full-width characters.
constexpr int kOfficeNameOneLine = 42;
// 20 above and 20 below the field's y of 310, level with the two lines of the caption beside them.
constexpr int kOfficeNameLine1Y = 290, kOfficeNameLine2Y = 330;

// A corporation heading: its upright name in up to three columns of seven
// characters, placed by how many it takes. A name is cut to what the three
// columns hold before its length is measured, so a very long name still
// shows its first 21 characters.
const sheet::SheetPage::VerticalNamePlaces kHeadingPlaces = {
    .limits = {.perColumn = 7, .columns = 3, .cutBytes = 42},
    .xs = {{40}, {20, 50}, {10, 40, 70}},
    .y0 = 420,
    .pitch = 30,
    .face = Face::G,
    .size = 8,
};

// Repeated fields hold the place of their first row or column; the writer adds the row pitch and
// column width. For "heading" only x is read from here when printing: its y comes from
// kHeadingPlaces, so the two values of 420 have to change together.
const sheet::Field kFields[] = {
    {.name = "service", .x = 450, .y = 280, .face = Face::G, .size = 9},
    {.name = "month", .x = 450, .y = 340, .face = Face::G, .size = 9, .format = "ggee年mm月"},
    {.name = "pageCount", .x = 1650, .y = 150, .face = Face::G, .size = 9, .format = "grouped, width 4"},
    {.name = "pageNumber", .x = 1820, .y = 150, .face = Face::G, .size = 9, .format = "grouped, width 4"},
    {.name = "officeNo", .x = 1320, .y = 210, .face = Face::G, .size = 9, .format = "full-width, bold"},
    {.name = "officeName", .x = 1320, .y = 310, .fit = &kOfficeNameFit,
     .format = "from 43 bytes full-width on two P 8 lines of 42 bytes at 290 and 330"},
    {.name = "heading", .x = monthly::kColumnLeft, .y = 420, .face = Face::G, .size = 8,
     .format = "upright name, 7 a column, up to 3 columns; heading.k for column k"},
    {.name = "clientNo", .x = 230, .y = monthly::kRowY, .face = Face::G, .size = 9, .format = "width 3"},
    {.name = "insuredNo", .x = 340, .y = monthly::kRowY, .face = Face::G, .size = 9,
     .format = "the key from its 10th character, 10 at most"},
    {.name = "mark", .x = 690, .y = monthly::kRowY, .face = Face::G, .size = 9, .format = "1"},
    {.name = "corpTotal", .x = 680, .y = 2700, .face = Face::G, .size = 9, .format = "as the table holds it, width 3"},
    {.name = "clientTotal", .x = 380, .y = 2700, .face = Face::G, .size = 9, .format = "width 5"},
};

// In the order of the service index of the tables, which Header uses to pick the name.
constexpr const char* kServiceNames[3] = {"訪問介護", "通所介護", "福祉用具貸与"};

// Pages needed for n items, rounded up: 35 items at 34 a page give (35 + 33) / 34 = 2. Nothing to
// place gives 0 pages, not one empty page.
int Ceil(int n, int per) { return n <= 0 ? 0 : (n + per - 1) / per; }

// Up to n characters of a text from character `from` on.
std::string Chars(std::string_view text, std::size_t from, std::size_t n) {
  // Steps by whole characters, since a character may take more than one byte. A text with no more
  // than `from` characters gives an empty string, a shorter rest is returned as it is.
  std::size_t pos = 0;
  for (std::size_t k = 0; k < from && pos < text.size(); ++k) pos += CharLengthAt(text, pos);
  std::size_t end = pos;
  for (std::size_t k = 0; k < n && end < text.size(); ++k) end += CharLengthAt(text, end);
  return std::string(text.substr(pos, end - pos));
}

// The grand total of a month's table, read from its bottom right cell; a cell that is not a number
// counts as 0.
long long MonthTotal(const TReferralMatrix& t) {
  return ToIntDef(t.Cells(t.ColCount() - 1, t.RowCount() - 1), 0);
}

// Writes the blocks, one page header a page, page ends only between pages.
class MonthlyJudgeWriter {
 public:
  MonthlyJudgeWriter(const sheet::SheetData& d, sheet::PrintWriter& writer)
      : d_(d), page_(writer, d), pages_(writer) {}

  void Run() {
    for (std::size_t s = 0; s < 3; ++s) {
      long long serviceTotal = 0;
      // Sums all six months, including those not chosen for printing; the choice is applied only
      // in the loop below.
      for (const TReferralMatrix& t : d_.Tables.compact[s]) serviceTotal += MonthTotal(t);
      if (serviceTotal == 0) continue;
      for (std::size_t j = 0; j < 6; ++j) {
        const TReferralMatrix& t = d_.Tables.compact[s][j];
        // A month needs both to be chosen and to have a positive total, so a month without
        // referrals prints no page. The table index j counts from 0, the month passed on from 1.
        if (d_.PrintMonths[j] && MonthTotal(t) > 0) Block(s, static_cast<int>(j) + 1, t);
      }
    }
  }

 private:
  void Block(std::size_t service, int month, const TReferralMatrix& t) {
    // Less the key row and the totals row: a table of 40 rows has 38 clients. The columns are
    // reduced in the same way for the corporations.
    const int clients = t.RowCount() - 2;
    for (const MonthlyJudgePage& p : MonthlyJudgePages(clients, t.ColCount() - 2)) {
      // Has to come before anything is drawn for the page, or the header would land on the page
      // before. The sequence runs on across blocks, so a new month or service also starts on a new
      // page.
      pages_.Next();
      Header(service, month, t, p);
      for (int i = 0; i < p.clients; ++i) ClientRow(t, p, p.firstClient + i, i);
      // Given the clients of the whole table, not those of this page.
      if (p.totals) Totals(t, p, clients);
    }
  }

  void Header(std::size_t service, int month, const TReferralMatrix& t, const MonthlyJudgePage& p) {
    // The static layout goes first because its header boxes are painted white and would cover
    // values printed before them.
    DrawMonthlyJudgeLayout(page_, d_.PrefCode);
    DrawMonthlyJudgePrefTexts(page_, d_.PrefCode);
    page_.Put(kFields, "service", kServiceNames[service]);
    page_.Put(kFields, "month", sheet::MonthHeading(d_.PeriodStart, month, "ggee年mm月"));
    // The count and number cover this service and month only and start again at 1 with the next
    // block.
    page_.Put(kFields, "pageCount", sheet::CountText(p.count, 4));
    page_.Put(kFields, "pageNumber", sheet::CountText(p.number, 4));
    {
      const sheet::Field& f = sheet::FindField(kFields, "officeNo");
      sheet::SheetPage::FieldScope scope(page_, f.name);
      // Drawn with Text, not Put, to pass the bold style.
      page_.Text(f.x, f.y, ToZenkaku(d_.OwnOfficeNo), f.face, f.size, "B");
    }
    OfficeName();
    Headings(t, p);
  }

  // The names of the page's corporations as the snapshot carries them; a
  // corporation the store lacks keeps an empty heading.
  void Headings(const TReferralMatrix& t, const MonthlyJudgePage& p) {
    const sheet::Field& f = sheet::FindField(kFields, "heading");
    for (int k = 0; k < p.corps; ++k) {
      // Row 0 holds the corporation's key; the 1 skips the column of client keys. With firstCorp
      // 13 and k 2 this reads column 16 and prints in the third column of the page.
      const auto name = d_.CorporationNames.find(t.Cells(p.firstCorp + k + 1, 0));
      // Only the name is left out; the marks and the total of that column still print.
      if (name == d_.CorporationNames.end()) continue;
      // Numbered by the column on the page, so the tags start at 1 again on every page.
      sheet::SheetPage::FieldScope scope(page_, std::string(f.name) + "." + std::to_string(k + 1));
      page_.VerticalName(f.x + monthly::kColumnWidth * k, name->second, kHeadingPlaces);
    }
  }

  void OfficeName() {
    const std::string& name = d_.OwnOfficeName;
    // The length is that of the name as stored, in bytes.
    if (static_cast<int>(name.size()) <= kOfficeNameOneLine) {
      page_.Put(kFields, "officeName", name);
      return;
    }
    const sheet::Field& f = sheet::FindField(kFields, "officeName");
    sheet::SheetPage::FieldScope scope(page_, f.name);
    // Both entries are read by index, one for each width given. A full-width name of 50 bytes puts
    // 42 bytes (21 characters) on the first line and 8 (4 characters) on the second; what exceeds
    // both lines is not printed.
    const std::vector<std::string> lines = sheet::LineTexts(name, {kOfficeNameOneLine, kOfficeNameOneLine});
    page_.Text(f.x, kOfficeNameLine1Y, lines[0], Face::P, 8);
    page_.Text(f.x, kOfficeNameLine2Y, lines[1], Face::P, 8);
  }

  // Client u (0-based row of the table) in row slot `slot`; it is numbered
  // u + 1 on every corporation page, so a client keeps its number.
  void ClientRow(const TReferralMatrix& t, const MonthlyJudgePage& p, int u, int slot) {
    // The slot alone sets the height on the page, while u picks the table row; on a second page of
    // clients the two differ.
    const int dy = monthly::kRowPitch * slot;
    page_.Put(kFields, "clientNo", PadLeftSpace(std::to_string(u + 1), 3), 0, dy);
    // Skips the first nine characters of the client's key and prints up to ten of the rest.
    page_.Put(kFields, "insuredNo", Chars(t.Cells(0, u + 1), 9, 10), 0, dy);
    // Only a cell that holds exactly "1" is marked; other contents leave the square blank.
    for (int k = 0; k < p.corps; ++k)
      if (t.Cells(p.firstCorp + k + 1, u + 1) == "1")
        page_.Put(kFields, "mark", "1", monthly::kColumnWidth * k, dy);
  }

  // The totals as the table holds them, and the clients of the whole block.
  void Totals(const TReferralMatrix& t, const MonthlyJudgePage& p, int clients) {
    // The last row covers every client of the table, so on the last of several client pages the
    // figures also include the clients of the earlier ones. They are printed as stored and not
    // added up again here.
    const int last = t.RowCount() - 1;
    for (int k = 0; k < p.corps; ++k)
      page_.Put(kFields, "corpTotal", PadLeftSpace(t.Cells(p.firstCorp + k + 1, last), 3),
                monthly::kColumnWidth * k);
    page_.Put(kFields, "clientTotal", PadLeftSpace(std::to_string(clients), 5));
  }

  // Held by reference, so the data, like the writer, must outlive this object.
  const sheet::SheetData& d_;
  sheet::SheetPage page_;
  sheet::PageSequence pages_;
};

}  // namespace

void DrawMonthlyJudgeLayout(sheet::SheetPage& page, std::string_view prefCode) {
  page.Text(200, 150, prefCode == "32" ? kTitle32 : kTitle, Face::P, 9);
  page.Draw(kHeader);
  // The 34 rules divide the space between the heading at y 729 and the totals rule at y 2655 into
  // 35 client rows. Their pitch is that of ClientRow, which keeps the printed rows between the
  // rules.
  for (int k = 0; k < 34; ++k) {
    const int y = 785 + monthly::kRowPitch * k;
    page.Line(200, y, 1950, y);
  }
  page.Draw(kTableTail);
  // Twelve rules from x 750 make thirteen corporation columns between 650 and 1950. They use the
  // column width that places headings, marks and totals, so changing it moves rules and figures
  // together.
  page.VerticalRun(750, monthly::kColumnWidth, 12, 400, 2750);
  page.Draw(kCaptions);
  // Two upright captions side by side between the rules at x 470 and 650; the second starts 30
  // lower, one character step.
  page.VerticalText(530, 420, 30, "サ｜ビス事業所", Face::G, 8);
  page.VerticalText(560, 450, 30, "開設法人名", Face::G, 8);
  page.Draw(kClientCaptions);
}

// A view of a constant table, valid for the whole run of the program.
std::span<const MonthlyJudgePrefTexts> MonthlyJudgePrefTextTable() { return kPrefTexts; }

// Looks the code up by its number from DispatchCode. The result points into the constant table, or
// is null for a prefecture without an entry, which callers must test.
const MonthlyJudgePrefTexts* MonthlyJudgePrefTextsOf(std::string_view prefCode) {
  const int code = sheet::DispatchCode(prefCode);
  for (const MonthlyJudgePrefTexts& t : kPrefTexts)
    if (t.code == code) return &t;
  return nullptr;
}

void DrawMonthlyJudgePrefTexts(sheet::SheetPage& page, std::string_view prefCode) {
  const MonthlyJudgePrefTexts* t = MonthlyJudgePrefTextsOf(prefCode);
  // A prefecture without an entry keeps the plain layout, with no footer, form label or notes.
  if (!t) return;
  page.Footer(t->identifier);
  // The box goes before the label, which lies inside it and would otherwise be painted over. The
  // two are independent: code 15 has a label but no box.
  if (t->boxRight > 0) page.WhiteBox(200, 200, t->boxRight, 240);
  if (t->title) page.Text(t->titleX, t->titleY, t->title, Face::P, 8);
  // Unused places of the array are null. The loop below reads as many entries from the front as
  // are counted here, so an entry must list its notes without gaps.
  const int notes = static_cast<int>(std::count_if(t->notes.begin(), t->notes.end(), [](const char* n) { return n; }));
  // Two notes stand further apart than four.
  const int y0 = notes == 2 ? 2800 : 2780, pitch = notes == 2 ? 40 : 35;
  // Two notes lie at y 2800 and 2840, four at 2780, 2815, 2850 and 2885.
  for (int i = 0; i < notes; ++i) page.Text(210, y0 + pitch * i, t->notes[static_cast<std::size_t>(i)], Face::P, 8);
}

// Splits a table both ways: all client pages of the first group of corporations, then those of the
// next. If a page held 35 clients and 13 corporations, 40 clients and 20 corporations would give 2
// * 2 = 4 pages; page 3 would show clients 1 to 35 for the last 7 corporations, page 4 the other 5
// clients and the totals. No clients or no corporations means no pages.
std::vector<MonthlyJudgePage> MonthlyJudgePages(int clients, int corps) {
  const int rowPages = Ceil(clients, monthly::kClientsPerPage);
  const int colPages = Ceil(corps, monthly::kCorporationsPerPage);
  std::vector<MonthlyJudgePage> pages;
  for (int c = 0; c < colPages; ++c)
    for (int r = 0; r < rowPages; ++r) {
      MonthlyJudgePage p;
      p.number = c * rowPages + r + 1;
      p.count = rowPages * colPages;
      p.firstCorp = monthly::kCorporationsPerPage * c;
      // The last group takes only what is left, so the loops over p.corps and p.clients stay
      // within the table's data cells.
      p.corps = std::min(monthly::kCorporationsPerPage, corps - p.firstCorp);
      p.firstClient = monthly::kClientsPerPage * r;
      p.clients = std::min(monthly::kClientsPerPage, clients - p.firstClient);
      // True once in each group of corporations, on its last client page, so every corporation
      // gets its total exactly once.
      p.totals = r == rowPages - 1;
      pages.push_back(p);
    }
  return pages;
}

// Each call builds its own writer object and so begins a new page sequence; if no month qualifies,
// no page is printed.
void PrintMonthlyJudgeForm(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  MonthlyJudgeWriter(d, writer).Run();
}

}  // namespace morivo::layouts
