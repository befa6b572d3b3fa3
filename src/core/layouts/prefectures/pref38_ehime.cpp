// The forms of Ehime: the check sheet 38-1, one page of the period-and-blocks
// design with the service blocks 580 apart, no verdict, each top office with
// its number in a column of its own; and its attachment sheet and tie sheet,
// on a frame of their own (the values from x 650, a column of office numbers
// at the right), both identified 38-2. Those share the attachment family's
// own-office block, paging and office selection.
#include "core/layouts/families/attach_sheet.h"
#include "core/layouts/families/period_blocks_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

// Prints the check sheet of a half year and the lists of offices that go with it. The check sheet
// is data for a shared printer: a design for the fixed parts, a field table and lists of the items
// to fill. The two office lists come from one function, where a flag selects the corporation's row
// and the number of the first office; it gathers the offices of the three services, sizes the page
// run by the longest list, then draws and fills page by page. Office numbering links the sheets:
// the check sheet captions its offices １ and ２, and the list for the same corporation goes on from
// there.
const AttachFrame kEhimeFrame = {.right = 1950,
                                 .whiteNameRow = true,
                                 .telRuleX = 1240,
                                 .telCaptionX = 1260,
                                 .valueRuleX = 650,
                                 .numberColumn = true,
                                 .labelX = 470,
                                 .addressCaption = "住所",
                                 .representativeCaption = "代表者名",
                                 .verticalDy = 50};

// Printed at the foot of both the attachment sheet and the tie sheet, as both run through
// PrintEhimeSheet.
constexpr char kIdentifier[] = "Morivo Care  38-2 愛媛県";
constexpr char kNote[] = "紹介率最高法人の事業所が届出書に記載しきれないためこの用紙を添付します。";

// Each step has an exclusive length limit, a point size, a shift down and, in the last step, a
// cut. A name of 70 bytes prints at 10 pt, one of 71 to 86 at 8 pt and one unit lower, and one of
// 87 or more at 8 pt cut to 86. The limit 0 marks the step that takes the rest, so it must come
// last.
const sheet::FitSteps kNameFit = {{71, 10, 0}, {87, 8, 1}, {0, 8, 1, 86}};
// The long address of 訪問介護 prints at 7 pt; of 福祉用具貸与 one unit lower.
const sheet::FitSteps kAddressFit1 = {{71, 10, 0}, {87, 8, 1}, {0, 7, 1, 86}};
// The three address tables agree up to 86 bytes and differ in the last step alone. Here a 90-byte
// address is cut to 86 and stays at 8 pt, one unit lower.
const sheet::FitSteps kAddressFit2 = {{71, 10, 0}, {87, 8, 1}, {0, 8, 1, 86}};
// Differs from kAddressFit2 in the shift of the last step, 2 instead of 1. Merging the two would
// move the long addresses of the third block.
const sheet::FitSteps kAddressFit3 = {{71, 10, 0}, {87, 8, 1}, {0, 8, 2, 86}};
// The limits are lower than for the corporation's name because the office number follows in the
// same row at x 1770: 10 pt to 60 bytes, 8 pt to 72, and the rest is cut to 72.
const sheet::FitSteps kOfficeFit = {{61, 10, 0}, {73, 8, 1}, {0, 8, 2, 72}};

// Block fields are those of the first block; the others lie 650 and 1300 lower.
const sheet::Field kFields[] = {
    {.name = "fiscalYear", .x = 400, .y = 510, .face = Face::G, .size = 9, .format = "era fiscal year"},
    {.name = "halfYear", .x = 620, .y = 510, .face = Face::P, .size = 9, .format = "（ 前期 ）"},
    {.name = "months", .x = 800, .y = 510, .face = Face::G, .size = 9, .format = "ggee年mm月～ggee年mm月"},
    {.name = "corpName", .x = 670, .y = 560, .fit = &kNameFit},
    {.name = "corpAddress.1", .x = 670, .y = 610, .fit = &kAddressFit1},
    {.name = "corpAddress.2", .x = 670, .y = 610, .fit = &kAddressFit2},
    {.name = "corpAddress.3", .x = 670, .y = 610, .fit = &kAddressFit3},
    {.name = "representative", .x = 670, .y = 660, .face = Face::P, .size = 10},
    {.name = "officeName", .x = 670, .y = 710, .fit = &kOfficeFit, .format = "office name alone, 50 apart"},
    {.name = "officeNo", .x = 1770, .y = 710, .face = Face::P, .size = 9, .format = "office number, 50 apart"},
};

// Turns the zero-based service index into a suffix counted from 1, so index 0 gives "corpName.1".
// For the address the result is itself a field name and has to match one of the "corpAddress"
// entries in kFields; elsewhere it serves as a tag.
std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

// "事業所名３" .. "事業所名９" with full-width digits, "事業所名10" on.
std::string OfficeCaption(int n) {
  const std::string digits = std::to_string(n);
  // A full-width digit is as wide as two half-width ones, so "９" and "10" take the same room and
  // the captions line up. ToZenkaku on 10 and above would make them wider.
  return "事業所名" + (n < 10 ? ToZenkaku(digits) : digits);
}

// One Ehime sheet: the top corporation's offices from the third (the check
// sheet has two), or with `tie` the tied corporation's from the first. Offices
// are chosen by the corporation's number and counted, so none falls between
// the two sheets; ten a page, further pages for more.
void PrintEhimeSheet(const sheet::SheetData& d, sheet::PrintWriter& writer, bool tie) {
  // Rows of the corporation table: 1 is the top corporation, 2 the one tied with it. The same row
  // is used for choosing the offices and for printing the name, address and representative, so the
  // two can't drift apart.
  const int thRow = tie ? 2 : 1;
  const int first = tie ? 1 : FirstOfficeNumber(sheet::PrefectureOf("38"));
  // A service that is skipped below keeps an empty list, and the page loop passes over it by its
  // size with no further test.
  std::array<std::vector<sheet::TopOffice>, 3> offices;
  // The greatest number of offices still to be listed among the three services. They share the
  // pages, so the longest list decides how many are needed.
  std::size_t longest = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    // Row 2 exists from three rows on. This test also covers the reads of that row in the page
    // loop, which are reached only for a list that is not empty.
    if (tie && d.TH[s].RowCount() < 3) continue;  // no tied corporation
    offices[s] = sheet::CorporationOffices(d.TH[s], thRow, d.TJ[s]);
    // The test must come before the subtraction, which is unsigned: with first = 3 and one office,
    // 1 - 2 would wrap to a huge count and a huge number of pages. With 14 offices and first = 3,
    // 12 are left to list.
    if (offices[s].size() >= static_cast<std::size_t>(first))
      longest = std::max(longest, offices[s].size() - static_cast<std::size_t>(first - 1));
  }
  const sheet::FieldTable f = kFields;
  sheet::PageSequence pages(writer);
  // When longest is 0 the page count is left to AttachPagesFor. A page printed in that case
  // carries the frame, the captions and the own office, while the three blocks stay without
  // values.
  for (std::size_t p = 0; p < AttachPagesFor(longest); ++p) {
    sheet::SheetPage page(pages.Next(), d);
    DrawAttachLayout38(page);
    page.Footer(kIdentifier, 1600, 2880, 9);
    page.Text(350, 150, kNote, Face::P, 10);
    // The number, counted from 1, of the office on the first line of this page. With first = 3 the
    // pages begin at 3, 13 and 23; on the tie sheet, with first = 1, at 1, 11 and 21.
    const int pageFirst = first + 10 * static_cast<int>(p);
    // Captions go on all ten lines of each block, whether or not an office follows, so a short
    // list leaves numbered blank lines. The numbers run on from page to page.
    for (std::size_t s = 0; s < 3; ++s)
      for (int k = 0; k < 10; ++k)
        page.Text(470, 710 + kAttachBlockStep * static_cast<int>(s) + 50 * k, OfficeCaption(pageFirst + k), Face::P, 9);
    DrawAttachOwnOffice(page, d, {80, 90, false});
    page.Put(f, "fiscalYear", d.FiscalYearText);
    page.Put(f, "halfYear", sheet::HalfYearMark(d.JudgePeriodKind));
    // The span is given by its first and sixth month, both counted from PeriodStart.
    page.Put(f, "months", sheet::HalfYearMonthCaption(d.PeriodStart, 1) + "～" + sheet::HalfYearMonthCaption(d.PeriodStart, 6));
    for (std::size_t s = 0; s < 3; ++s) {
      // Leaves the block blank once a service's list is used up, the corporation's name included.
      // With pageFirst = 13, a service with 12 offices is skipped and one with 13 prints its last
      // office here.
      if (offices[s].size() < static_cast<std::size_t>(pageFirst)) continue;
      const grid::GridTable& th = d.TH[s];
      const int b = kAttachBlockStep * static_cast<int>(s);
      page.Put(f, "corpName", th.Cells(sheet::kThName, thRow), 0, b, Tag("corpName", s));
      // The address takes its service suffix in the field name, as each service has its own fit
      // steps. The name and the representative share one field and get the suffix as a tag.
      page.Put(f, Tag("corpAddress", s), th.Cells(sheet::kThAddress, thRow), 0, b);
      page.Put(f, "representative", th.Cells(sheet::kThRep, thRow), 0, b, Tag("representative", s));
      for (std::size_t j = 0; j < 10; ++j) {
        // Back to a zero-based index: the line captioned with number n shows offices[n - 1]. On
        // the second page after first = 3 the index starts at 12, the thirteenth office, beside
        // caption 13.
        const std::size_t i = static_cast<std::size_t>(pageFirst - 1) + j;
        if (i >= offices[s].size()) break;
        // The step of 50 must equal the one used for the captions above, or the names and numbers
        // drift away from their labels further down the block.
        const int dy = b + 50 * static_cast<int>(j);
        page.Put(f, "officeName", offices[s][i].name, 0, dy, Tag("officeName", s));
        page.Put(f, "officeNo", offices[s][i].number, 0, dy, Tag("officeNo", s));
      }
    }
  }
}

}  // namespace

// Stands outside the unnamed namespace and is called above before this definition, so it relies on
// a declaration from the included headers. It draws the bare frame; the footer, note and line
// captions are added in PrintEhimeSheet.
void DrawAttachLayout38(sheet::SheetPage& page) { DrawAttachLayout(page, kEhimeFrame); }

void PrintAttachSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintEhimeSheet(d, writer, false); }

// Without a tied corporation in any service the three lists stay empty, and the outcome is that of
// a longest list of 0 in PrintEhimeSheet.
void PrintTieAttachSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintEhimeSheet(d, writer, true); }

namespace {

// The office number's ten cells are each 100 wide, from the rule at x 700 to the one at 1700; the
// rest of that row up to 1900 stays blank. In the period table the column from 1050 to 1150 holds
// the name of the half year, the six after it the months and the last one the total.
constexpr sheet::StaticRecord kCheckHead[] = {
    T(1600, 2870, "Morivo Care  38-1 愛媛県  ", Face::P, 8),
    T(300, 60, "居宅介護支援費の算定に係る特定事業所集中減算チェックシート（ 提出用 兼 保存用 ）", Face::P, 12),
    T(300, 150, "愛媛県知事 殿", Face::G, 12),
    // The own corporation and office; ten cells for the office number.
    W(200, 200, 1900, 690),
    L(200, 255, 1900, 255),
    L(200, 310, 1900, 310),
    L(200, 415, 1900, 415),
    L(200, 470, 1900, 470),
    L(200, 525, 1900, 525),
    L(200, 580, 1900, 580),
    L(200, 635, 1900, 635),
    L(700, 200, 700, 690),
    L(800, 415, 800, 470),
    L(900, 415, 900, 470),
    L(1000, 415, 1000, 470),
    L(1100, 415, 1100, 470),
    L(1200, 415, 1200, 470),
    L(1300, 415, 1300, 470),
    L(1400, 415, 1400, 470),
    L(1500, 415, 1500, 470),
    L(1600, 415, 1600, 470),
    L(1700, 415, 1700, 470),
    T(250, 210, "法人名", Face::G, 9),
    T(250, 265, "法人住所・電話番号", Face::G, 9),
    T(250, 330, "代表者の職種・氏名", Face::G, 9),
    T(250, 370, "法人代表者印", Face::G, 9),
    T(250, 425, "事業所番号", Face::P, 9),
    T(250, 480, "事業所名", Face::P, 9),
    T(250, 535, "事業所住所・電話番号", Face::G, 9),
    T(250, 590, "連絡用メールアドレス", Face::G, 9),
    T(250, 645, "事業所管理者名", Face::G, 9),
    T(1800, 350, "印", Face::G, 9),
    // The period, its month header split into a 前期 and a 後期 row.
    F(200, 700, 1900, 850),
    L(200, 800, 1900, 800),
    L(1050, 750, 1750, 750),
    L(1050, 700, 1050, 800),
    L(1150, 700, 1150, 850),
    L(1250, 700, 1250, 850),
    L(1350, 700, 1350, 850),
    L(1450, 700, 1450, 850),
    L(1550, 700, 1550, 850),
    L(1650, 700, 1650, 850),
    L(1750, 700, 1750, 850),
    T(210, 740, "判定期間", Face::P, 9),
    T(1800, 740, "計", Face::P, 9),
};

// Labels the row from 800 to 850 under the month header, where the field "allPlans" puts its
// figures at the same y.
constexpr sheet::StaticRecord kCheckPeriodTail[] = {
    T(210, 810, "①居宅サービス計画の総数", Face::P, 9),
};

// The 訪問介護 block; the others lie 580 and 1160 lower.
constexpr sheet::StaticRecord kCheckBlockFrame[] = {
    L(300, 850, 300, 1430),
    L(300, 900, 1900, 900),
    L(300, 950, 1900, 950),
    L(300, 1000, 1900, 1000),
    L(300, 1050, 1900, 1050),
    L(300, 1100, 1900, 1100),
    L(300, 1150, 1900, 1150),
    L(300, 1200, 1900, 1200),
    L(300, 1250, 1900, 1250),
    L(640, 950, 640, 1250),
    L(1550, 1100, 1550, 1200),
    L(1650, 1100, 1650, 1200),
    L(1750, 1200, 1750, 1250),
    L(1150, 850, 1150, 950),
    L(1250, 850, 1250, 950),
    L(1350, 850, 1350, 950),
    L(1450, 850, 1450, 950),
    L(1550, 850, 1550, 950),
    L(1650, 850, 1650, 950),
    L(1750, 850, 1750, 950),
    // The total cells with their letters, and the ratio cell.
    L(1750, 850, 1950, 850, 4),
    L(1750, 900, 1950, 900, 4),
    L(1750, 950, 1950, 950, 4),
    L(1750, 850, 1750, 950, 4),
    L(1900, 850, 1900, 950, 4),
    L(1950, 850, 1950, 950, 4),
    L(1750, 1200, 1900, 1200, 4),
    L(1750, 1250, 1900, 1250, 4),
    L(1750, 1200, 1750, 1250, 4),
    L(1900, 1200, 1900, 1250, 4),
};

// The texts in braces are the ones that vary by service: {0} labels the plans row, {1} and {2} are
// the letters in the narrow cells right of the totals, and {3} labels the ratio row. Their numbers
// refer to the texts of a service, so keep the two in step when adding one.
constexpr sheet::StaticRecord kCheckBlockCaptions[] = {
    T(310, 860, "{0}", Face::P, 9),
    T(310, 910, "③紹介率最高法人を位置付けた居宅サービス計画数", Face::P, 9),
    T(1910, 860, "{1}", Face::P, 9),
    T(1910, 910, "{2}", Face::P, 9),
    T(310, 960, "紹介率最高法人の名称", Face::P, 9),
    T(480, 1010, "住所", Face::P, 9),
    T(480, 1060, "代表者名", Face::P, 9),
    T(480, 1110, "事業所名１", Face::P, 9),
    T(480, 1160, "事業所名２", Face::P, 9),
    T(1560, 1113, "事業所№", Face::P, 6),
    T(1560, 1163, "事業所№", Face::P, 6),
    T(310, 1210, "{3}", Face::P, 9),
    T(1560, 1210, "単位：％", Face::G, 9),
    T(310, 1260, "⑤９０％を超えている場合の理由", Face::P, 9),
};

// The space is tight: the third block ends at 1430 + 1160 = 2590, the notes begin at 2600 and run
// in steps of 35 to 2845, and the form's identifier follows at 2870.
constexpr sheet::StaticRecord kCheckNotes[] = {
    T(220, 2600, "※１", Face::P, 8),
    T(220, 2635, "※２", Face::P, 8),
    T(220, 2670, "※３", Face::P, 8),
    T(220, 2705, "※４", Face::P, 8),
    T(220, 2740, "※５", Face::P, 8),
    T(220, 2775, "※６", Face::P, 8),
    T(220, 2810, "※７", Face::P, 8),
    T(220, 2845, "※８", Face::P, 8),
    T(290, 2600, "前期とは、３月１日から８月末日まで", Face::P, 8),
    T(290, 2635, "後期とは、９月１日から２月末日まで", Face::P, 8),
    T(290, 2670,
      "いずれかのサービスの割合が９０％を超えているときは、この書類を愛媛県（各地方局地域福祉課）に提出してください。",
      Face::P, 8),
    T(290, 2705, "提出期限（前期は９月１５日、後期は３月１５日）までに提出してください。", Face::P, 8),
    T(290, 2740, "この書類はすべての居宅介護支援事業所が作成し、２年間保存する必要があります。", Face::P, 8),
    T(290, 2775, "欄内に書き切れないときは、別の紙を利用して書き足してください。", Face::P, 8),
    T(290, 2810, "事業所ごとに作成してください。法人単位ではありません。", Face::P, 8),
    T(290, 2845, "⑤に記載された理由が正当な理由に該当するかどうかは、愛媛県において適正に判断します。", Face::P, 8),
};

// The pitch of 580 equals the height of the block box, 850 to 1430, so the blocks join without a
// gap: 850 to 1430, 1430 to 2010, 2010 to 2590. The same 580 is given to LetteredServices and
// again in PrintCheckSheet38. The two month rows at 715 and 765 lie on either side of the rule at
// 750.
const PeriodBlocksDesign kCheckDesign = {
    .head = kCheckHead,
    .halfX = 1070,
    .firstY = 715,
    .secondY = 765,
    .firstMonthX = MonthColumns(1170),
    .secondMonthX = MonthColumns(1170),
    .periodTail = kCheckPeriodTail,
    .blockPitch = 580,
    .blockBox = F(200, 850, 1900, 1430),
    .blockFrame = kCheckBlockFrame,
    .blockCaptions = kCheckBlockCaptions,
    .services = LetteredServices(960, 580),
    .nameX = 230,
    .nameSize = 10,
    .notes = kCheckNotes,
};

// Every long text steps down and is cut at its last step, never wrapped.
const sheet::FitSteps kOwnNameFit = {{71, 9, 0}, {81, 8, 0, 0, Face::P}, {0, 8, 0, 80, Face::P}};
const sheet::FitSteps kOwnOfficeNameFit = {{71, 9, 0}, {81, 8, 1, 0, Face::P}, {0, 8, 1, 80, Face::P}};
// The limits are lower than for the names because the telephone number stands in the same row at x
// 1650. An address of 65 bytes prints at 8 pt, cut to 60.
const sheet::FitSteps kCorpAddressFit = {{51, 9, 0}, {61, 8, 1}, {0, 8, 1, 60}};
const sheet::FitSteps kOfficeAddressFit = {{51, 9, 0}, {61, 8, 0}, {0, 8, 0, 60}};
// Serves both the name and the address of the top corporation, which have the row up to the frame
// to themselves. The offices below need kTopOfficeFit, as their number column begins at x 1550.
const sheet::FitSteps kTopCorpFit = {{71, 10, 0}, {85, 8, 2}, {0, 8, 2, 84}};
const sheet::FitSteps kTopOfficeFit = {{51, 10, 0}, {61, 8, 2}, {0, 8, 2, 60}};

// The entries from "plans" on are placed for the first block; the others add 580 a service, so the
// ratio at 1210 goes to 1790 and 2370. The y values sit about 10 below the row rules of
// kCheckBlockFrame and move with them.
const sheet::Field kCheckFields[] = {
    {.name = "reportDate", .x = 1550, .y = 120, .face = Face::G, .size = 10, .format = "gggee年mm月dd日"},
    {.name = "corpName", .x = 720, .y = 210, .face = Face::G, .fit = &kOwnNameFit},
    {.name = "corpAddress", .x = 720, .y = 270, .fit = &kCorpAddressFit},
    {.name = "corpTel", .x = 1650, .y = 270, .size = 8, .format = "TEL:number"},
    {.name = "representative", .x = 720, .y = 350, .face = Face::G, .size = 9, .format = "title name"},
    {.name = "officeNo", .x = 730, .y = 425, .face = Face::G, .size = 10, .format = "a full-width digit a box"},
    {.name = "officeName", .x = 720, .y = 480, .face = Face::G, .fit = &kOwnOfficeNameFit},
    {.name = "officeAddress", .x = 720, .y = 535, .fit = &kOfficeAddressFit},
    {.name = "officeTel", .x = 1650, .y = 535, .size = 8, .format = "TEL:number"},
    {.name = "manager", .x = 720, .y = 650, .face = Face::G, .size = 9},
    {.name = "fiscalYear", .x = 400, .y = 740, .face = Face::G, .size = 10, .format = "era fiscal year"},
    {.name = "halfYear", .x = 620, .y = 740, .size = 10, .format = "（ 前期 ）; the other half struck"},
    {.name = "allPlans", .x = 1170, .y = 810, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "plans", .x = 1170, .y = 860, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "top", .x = 1170, .y = 910, .face = Face::G, .size = 10, .format = "six months 100 apart, total at 1820"},
    {.name = "ratio", .x = 1800, .y = 1210, .size = 10, .format = "share, 2 decimals, half up, width 6"},
    {.name = "topName", .x = 650, .y = 960, .fit = &kTopCorpFit},
    {.name = "topAddress", .x = 650, .y = 1010, .fit = &kTopCorpFit},
    {.name = "topRep", .x = 650, .y = 1060, .size = 10},
    {.name = "office1", .x = 650, .y = 1110, .fit = &kTopOfficeFit, .format = "office name alone"},
    {.name = "officeNo1", .x = 1680, .y = 1110, .size = 10, .format = "as stored"},
    {.name = "office2", .x = 650, .y = 1160, .fit = &kTopOfficeFit, .format = "office name alone"},
    {.name = "officeNo2", .x = 1680, .y = 1160, .size = 10, .format = "as stored"},
};

// Names of fields in kCheckFields, which must match letter for letter. The month figures and the
// ratio stand in neither this list nor the next.
constexpr const char* kCheckOwnItems[] = {"reportDate", "corpName",  "corpAddress",   "corpTel",
                                          "representative", "officeNo", "officeName", "officeAddress",
                                          "officeTel",  "manager",   "fiscalYear",    "halfYear"};
// The items repeated for each service's top corporation. It ends with the second office, since the
// block has two office rows; PrintAttachSheet38 lists those that follow.
constexpr const char* kCheckCorpItems[] = {"topName", "topAddress", "topRep",   "office1",
                                           "officeNo1", "office2",  "officeNo2"};

}  // namespace

// Adds to the design what concerns the values. The strike line runs from x 1060 to 1730, inside
// the month header, at y 725 in the 前期 row or 775 in the 後期 row, to cross out the half not judged.
// The total at 1820 falls in the 計 column between 1750 and 1900. The pitch has to stay equal to
// that of kCheckDesign, or the values of the second and third block leave their frames.
void PrintCheckSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  PrintPeriodBlocksSheet(kCheckDesign,
                         {.fields = kCheckFields,
                          .ownItems = kCheckOwnItems,
                          .corpItems = kCheckCorpItems,
                          .blockPitch = 580,
                          .totalX = 1820,
                          .ratio = sheet::kRound2W6,
                          .strikeX1 = 1060,
                          .strikeX2 = 1730,
                          .strikeFirstHalfY = 725,
                          .strikeSecondHalfY = 775,
                          .strikeWidth = 1,
                          .telLines = true,
                          .officeNoBoxes = true,
                          .officeNoStyle = ""},
                         d, writer);
}

}  // namespace morivo::layouts
