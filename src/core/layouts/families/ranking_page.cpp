/*
 * Prints the page that ranks the corporations with the most referrals for three services, in the
 * layouts of two prefectures. A RankingPage value holds a form's texts, positions and byte limits,
 * so both forms run through the same code. DrawRankingPage lays down boxes, rules and captions;
 * FillRankingPage then adds the period, the office name, the struck month row and up to three
 * corporations a table. Both need the same RankingPage, since each works out its positions from
 * tableY by itself. The service index s picks the table, its captions and d.TJN[s] alike.
 */
#include "core/layouts/families/ranking_page.h"

#include <string>
#include <vector>

#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"
#include "core/text/strutil.h"

namespace morivo::layouts {

namespace {

// The first three entries stand in page coordinates; corp1, offices1 and months1 count y from a
// table's top, and FillRow adds tableY and 80 a row. The byte limits in the format texts only
// describe: the ones applied are officeNameOneLine9, name8 and their neighbours in the form's
// description, so a change there needs repeating here.
constexpr sheet::Field kMiyazakiFields[] = {
    {.name = "rankFiscalYear", .x = 550, .y = 420, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "rankHalfYear", .x = 770, .y = 420, .face = Face::P, .size = 10, .format = "（ 前期 ）"},
    {.name = "rankOfficeName", .x = 520, .y = 500, .face = Face::P, .size = 9,
     .format = "to 78 bytes 9 pt, to 90 8 pt, longer two full-width lines of 90 at 495 and 525"},
    {.name = "corp1", .x = 320, .y = 150, .face = Face::P, .size = 8,
     .format = "table top + 150; full-width, no blanks: to 40 bytes 8 pt, to 46 7 pt, longer two lines of 46"},
    {.name = "offices1", .x = 950, .y = 150, .face = Face::G, .size = 10, .format = "office count, width 3"},
    {.name = "months1", .x = 1070, .y = 150, .face = Face::G, .size = 10,
     .format = "six months 130 apart and the table's own total at 1860, width 3"},
};
// The names match the Miyazaki table because the filling code looks entries up by them. Two-line
// positions come from y here and the form's offsets: the office name goes to 360 - 15 = 345 and
// 360 + 15 = 375.
constexpr sheet::Field kKagoshimaFields[] = {
    {.name = "rankFiscalYear", .x = 500, .y = 280, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "rankHalfYear", .x = 720, .y = 280, .face = Face::P, .size = 10, .format = "（ 前期 ）"},
    {.name = "rankOfficeName", .x = 500, .y = 360, .face = Face::P, .size = 9,
     .format = "to 78 bytes 9 pt, to 84 8 pt, longer two full-width lines of 80 at 345 and 375"},
    {.name = "corp1", .x = 270, .y = 160, .face = Face::P, .size = 8,
     .format = "table top + 160; full-width, no blanks: to 42 bytes 8 pt, to 50 7 pt, longer two lines of 50"},
    {.name = "offices1", .x = 950, .y = 160, .face = Face::G, .size = 10, .format = "office count, width 3"},
    {.name = "months1", .x = 1070, .y = 160, .face = Face::G, .size = 10,
     .format = "six months 130 apart and the table's own total at 1860, width 3"},
};

}  // namespace

// A table is headRows + 400 high, here 520, and the tops lie 620 apart, which leaves 100 between
// tables for the heading 40 above the next top. The last table ends at 2080 + 520 = 2600.
const RankingPage kMiyazakiRankingPage = {
    .footer = "Morivo Care  45-3 宮崎県  ",
    .mark = {300, 80, "（様式②） "},
    .title = {700, 330, "居宅介護支援における特定事業所集中減算に係る判定表 "},
    .left = 300, .headTop = 400, .entryX = 500, .closeX = 1350, .captionX = 310,
    .notes = {"※ 本様式は、訪問介護、通所介護、福祉用具貸与の各サービスの「紹介率最高法人」を判定するためのものです。",
              "※ 県へ提出または事業所に保存する分については、紹介件数が多い上位３法人について記入してください。",
              "※ 本様式は別添①に添付し、判定期間後の算定期間が完結してから２年間保存してください。"},
    .notesY = 630,
    .tableY = {840, 1460, 2080},
    .headings = {"○訪問介護", "○通所介護", "○福祉用具貸与"},
    .rowCaptions = {"「訪問介護事業所」を開設している法人名", "「通所介護事業所」を開設している法人名",
                    "「福祉用具貸与事業所」を開設している法人名"},
    .headingX = 300, .tableCaptionX = 310,
    .headRows = 120, .monthDy = 50,
    .rowCaptionDy = 60, .officesCaptionDy = 50, .totalCaptionDy = 70,
    .strikeFirstHalfDy = 60, .strikeSecondHalfDy = 100,
    .fields = kMiyazakiFields,
    .officeNameOneLine9 = 78, .officeNameOneLine8 = 90,
    .officeNameLine = 90, .officeNameDy1 = -5, .officeNameDy2 = 25,
    .name8 = 40, .name7 = 46,
    .nameLine = 46, .nameDy1 = -15, .nameDy2 = 20,
};

// With a head of 130 a table is 530 high and the tops lie 650 apart, so 120 stays free between
// tables. The page's head fills 250 to 410, and the notes at 480, 520 and 560 clear the first
// heading at 660.
const RankingPage kKagoshimaRankingPage = {
    .footer = "Morivo Care  46-3 鹿児島県  ",
    .mark = {1850, 80, "（別添②） "},
    .title = {250, 180, "居宅介護支援における特定事業所集中減算に係る判定様式（紹介率最高法人算定用） "},
    .left = 250, .headTop = 250, .entryX = 450, .closeX = 1300, .captionX = 260,
    .notes = {"※ 本様式は、訪問介護、通所介護、福祉用具貸与の各サービスの「紹介率最高法人」を判定するためのものです。",
              "※ 紹介件数が多い上位３法人について記入してください。",
              "※ 本様式は別添①に添付し、判定期間後の算定期間が完結してから２年間保存してください。"},
    .notesY = 480,
    .tableY = {700, 1350, 2000},
    .headings = {"＜訪問介護＞", "＜通所介護＞", "＜福祉用具貸与＞"},
    .rowCaptions = {"「訪問介護事業所」を開設している法人", "「通所介護事業所」を開設している法人",
                    "「福祉用具貸与事業所」を開設している法人"},
    .headingX = 260, .tableCaptionX = 280,
    .headRows = 130, .monthDy = 60,
    .rowCaptionDy = 70, .officesCaptionDy = 60, .totalCaptionDy = 80,
    .strikeFirstHalfDy = 65, .strikeSecondHalfDy = 105,
    .fields = kKagoshimaFields,
    .officeNameOneLine9 = 78, .officeNameOneLine8 = 84,
    .officeNameLine = 80, .officeNameDy1 = -15, .officeNameDy2 = 15,
    .name8 = 42, .name7 = 50,
    .nameLine = 50, .nameDy1 = -15, .nameDy2 = 15,
};

namespace {

constexpr int kRight = 1950;

// The boxes come first and the rules are laid over them. The 400 below the head is five rows of
// 80, although FillRow is called for three at most.
void DrawTable(sheet::SheetPage& page, const RankingPage& f, std::size_t s) {
  const int y = f.tableY[s];
  const int bottom = y + f.headRows + 400;
  page.WhiteBox(f.left, y, kRight, bottom);
  page.WhiteBox(f.left, y + f.headRows, kRight, bottom, 4);
  // Lies 10 above the first month captions. The rule 40 lower parts the two month rows and stops
  // at 1810, which leaves the total's cell undivided.
  const int ruleY = y + f.monthDy - 10;
  page.Line(1030, ruleY, kRight, ruleY);
  page.Line(1030, ruleY + 40, 1810, ruleY + 40, 2, 2);
  // The rules of the five rows; the table's first row rule is the box's
  // own top where the head has three lines.
  const int firstRule = f.headRows == 120 ? y + 200 : y + f.headRows;
  // With a head of 120 the rules fall at y + 200, 280, 360, 440 and 520, the last on the box's
  // bottom. With 130 they fall at y + 130 to y + 450, the first on the inner box's top, and the
  // box closes the fifth row.
  for (int k = 0; k < 5; ++k) page.Line(f.left, firstRule + 80 * k, kRight, firstRule + 80 * k, 3);
  page.Line(900, y, 900, bottom);
  page.Line(1030, y, 1030, bottom);
  // Six rules from 1160 to 1160 + 5 * 130 = 1810. With the rule at 1030 they bound the six month
  // columns, and the last one opens the total column.
  page.VerticalRun(1160, 130, 6, ruleY, bottom);
}

void DrawTableCaptions(sheet::SheetPage& page, const RankingPage& f, std::size_t s) {
  const int y = f.tableY[s];
  page.Text(f.headingX, y - 40, f.headings[s], Face::P, 9);
  page.Text(1200, y + 10, "各法人を位置付けた居宅サービス計画数（件）", Face::P, 8);
  page.Text(f.tableCaptionX, y + 30, "居宅サービス計画に位置付けられた", Face::P, 8);
  page.Text(f.tableCaptionX, y + f.rowCaptionDy, f.rowCaptions[s], Face::P, 8);
  page.Text(910, y + f.officesCaptionDy, "事業所数", Face::P, 8);
  page.Text(1850, y + f.totalCaptionDy, "合計", Face::P, 9);
  // Captions start 40 right of the column's left rule and step with the columns by 130. Both
  // halves are captioned here; FillRankingPage strikes one of them.
  for (int k = 1; k <= 6; ++k) page.Text(1070 + 130 * (k - 1), y + f.monthDy, sheet::MonthCaption(k, true), Face::G, 8);
  for (int k = 1; k <= 6; ++k)
    page.Text(1070 + 130 * (k - 1), y + f.monthDy + 40, sheet::MonthCaption(k, false), Face::G, 8);
}

// Row and service both count from 1 in the result though s starts at 0: Tag("corp", 2, 0) gives
// "corp2.1".
std::string Tag(const char* name, int row, std::size_t s) {
  return std::string(name) + std::to_string(row) + "." + std::to_string(s + 1);
}

// Prints grid row r into line r of table s. The first line gets no row shift: for r = 2 and s = 1
// on the Miyazaki form dy is 1460 + 80 = 1540, and the name stands at 150 + 1540 = 1690.
void FillRow(sheet::SheetPage& page, const RankingPage& f, const grid::GridTable& tjn, int r, std::size_t s) {
  const int dy = f.tableY[s] + 80 * (r - 1);
  {
    const sheet::Field& c = sheet::FindField(f.fields, "corp1");
    const int y = c.y + dy;
    sheet::SheetPage::FieldScope scope(page, Tag("corp", r, s));
    // The length is taken after cleaning, in bytes and not in characters. With the Miyazaki limits
    // 40 bytes still print at 8 pt, 41 to 46 at 7 pt, and from 47 on the name is split.
    const std::string name = sheet::CleanCorporationName(tjn.Cells(sheet::kMrCompanyName, r));
    if (name.size() <= static_cast<std::size_t>(f.name8)) {
      page.Text(c.x, y, name, c.face, 8);
    } else if (name.size() <= static_cast<std::size_t>(f.name7)) {
      page.Text(c.x, y, name, c.face, 7);
    } else {
      // Both lines are read without a check, so LineTexts has to return two entries for the two
      // widths it gets. On the Miyazaki form the offsets turn the single line's 150 into 135 and
      // 170.
      const std::vector<std::string> lines = sheet::LineTexts(name, {f.nameLine, f.nameLine});
      page.Text(c.x, y + f.nameDy1, lines[0], c.face, 7);
      page.Text(c.x, y + f.nameDy2, lines[1], c.face, 7);
    }
  }
  auto count = [&](int col) { return ToIntDef(tjn.Cells(col, r), 0); };
  page.Put(f.fields, "offices1", sheet::CountText(count(sheet::kMrOffices)), 0, dy, Tag("offices", r, s));
  // The table's own total, as it stands.
  sheet::MonthRow months;
  // Adds k to kMrMonth1, so the six month columns have to stay next to each other in the grid.
  for (int k = 0; k < 6; ++k) months.slots[static_cast<std::size_t>(k)] = count(sheet::kMrMonth1 + k);
  months.total = count(sheet::kMrTotal);
  const sheet::Field& m = sheet::FindField(f.fields, "months1");
  sheet::SheetPage::FieldScope scope(page, Tag("months", r, s));
  page.MonthRowTexts(months, m.x, 130, 1860, m.y + dy, m.size);
}

}  // namespace

void DrawRankingPage(sheet::SheetPage& page, const RankingPage& f) {
  page.Footer(f.footer);
  page.Text(f.mark.x, f.mark.y, f.mark.text, Face::P, 9);
  page.Text(f.title.x, f.title.y, f.title.text, Face::P, 10);
  const int top = f.headTop;
  page.WhiteBox(f.left, top, kRight, top + 160);
  page.WhiteBox(f.entryX, top, kRight, top + 160, 4);
  page.Line(f.left, top + 80, kRight, top + 80);
  // Closes the period cell in the upper row only; the office name below keeps the whole width up
  // to kRight.
  page.Line(f.closeX, top, f.closeX, top + 80, 4);
  page.Text(f.captionX, top + 20, "判定期間", Face::P, 8);
  page.Text(f.captionX, top + 100, "事業所の名称", Face::P, 8);
  for (std::size_t k = 0; k < 3; ++k)
    page.Text(f.captionX, f.notesY + 40 * static_cast<int>(k), f.notes[k], Face::P, 8);
  for (std::size_t s = 0; s < 3; ++s) {
    DrawTable(page, f, s);
    DrawTableCaptions(page, f, s);
  }
}

void FillRankingPage(sheet::SheetPage& page, const sheet::SheetData& d, const RankingPage& f) {
  page.Put(f.fields, "rankFiscalYear", d.FiscalYearText);
  page.Put(f.fields, "rankHalfYear", sheet::HalfYearMark(d.JudgePeriodKind));
  {
    const sheet::Field& o = sheet::FindField(f.fields, "rankOfficeName");
    sheet::SheetPage::FieldScope scope(page, o.name);
    const std::string& name = d.OwnOfficeName;
    // The same three steps as for a corporation's name, but on the uncleaned text and with limits
    // of its own. On the Kagoshima form 84 bytes still fit one line at 8 pt, while 85 are split
    // into lines of 80.
    if (name.size() <= static_cast<std::size_t>(f.officeNameOneLine9)) {
      page.Text(o.x, o.y, name, o.face, 9);
    } else if (name.size() <= static_cast<std::size_t>(f.officeNameOneLine8)) {
      page.Text(o.x, o.y, name, o.face, 8);
    } else {
      const std::vector<std::string> lines = sheet::LineTexts(name, {f.officeNameLine, f.officeNameLine});
      page.Text(o.x, o.y + f.officeNameDy1, lines[0], o.face, 8);
      page.Text(o.x, o.y + f.officeNameDy2, lines[1], o.face, 8);
    }
  }
  for (std::size_t s = 0; s < 3; ++s) {
    const int y = f.tableY[s];
    {
      sheet::SheetPage::FieldScope scope(page, "strike." + std::to_string(s + 1));
      // Strikes the months of the half that is not judged. In a first half period on the Miyazaki
      // form the double line lies at y + 100 and y + 110, over the captions that start at y + 90.
      const int strikeY = y + (sheet::IsFirstHalf(d.JudgePeriodKind) ? f.strikeSecondHalfDy : f.strikeFirstHalfDy);
      page.Line(1040, strikeY, 1790, strikeY, 1);
      page.Line(1040, strikeY + 10, 1790, strikeY + 10, 1);
    }
    // The three corporations with the most referrals; a blank row (a
    // service without corporations) prints an empty name and zeros.
    const grid::GridTable& tjn = d.TJN[s];
    // Row 0 is passed over and RowCount may end the loop early: a grid with RowCount 3 fills two
    // lines.
    for (int r = 1; r <= 3 && r < tjn.RowCount(); ++r) FillRow(page, f, tjn, r, s);
  }
}

}  // namespace morivo::layouts
