// The forms of Ehime: its attachment sheet and tie sheet, on a frame of its
// own (the values from x 650, a column of office numbers at the right), both
// identified 38-2. They share the attachment family's own-office block,
// paging and office selection.
#include "core/layouts/families/attach_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"
#include "core/sheet/sheet_job.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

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

constexpr char kIdentifier[] = "Morivo Care  38-2 愛媛県";
constexpr char kNote[] = "紹介率最高法人の事業所が届出書に記載しきれないためこの用紙を添付します。";

const sheet::FitSteps kNameFit = {{71, 10, 0}, {87, 8, 1}, {0, 8, 1, 86}};
// The long address of 訪問介護 prints at 7 pt; of 福祉用具貸与 one unit lower.
const sheet::FitSteps kAddressFit1 = {{71, 10, 0}, {87, 8, 1}, {0, 7, 1, 86}};
const sheet::FitSteps kAddressFit2 = {{71, 10, 0}, {87, 8, 1}, {0, 8, 1, 86}};
const sheet::FitSteps kAddressFit3 = {{71, 10, 0}, {87, 8, 1}, {0, 8, 2, 86}};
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

std::string Tag(const char* name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

// "事業所名３" .. "事業所名９" with full-width digits, "事業所名10" on.
std::string OfficeCaption(int n) {
  const std::string digits = std::to_string(n);
  return "事業所名" + (n < 10 ? ToZenkaku(digits) : digits);
}

// One Ehime sheet: the top corporation's offices from the third (the check
// sheet has two), or with `tie` the tied corporation's from the first. Offices
// are chosen by the corporation's number and counted, so none falls between
// the two sheets; ten a page, further pages for more.
void PrintEhimeSheet(const sheet::SheetData& d, sheet::PrintWriter& writer, bool tie) {
  const int thRow = tie ? 2 : 1;
  const int first = tie ? 1 : FirstOfficeNumber(sheet::PrefectureOf("38"));
  std::array<std::vector<sheet::TopOffice>, 3> offices;
  std::size_t longest = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    if (tie && d.TH[s].RowCount() < 3) continue;  // no tied corporation
    offices[s] = sheet::CorporationOffices(d.TH[s], thRow, d.TJ[s]);
    if (offices[s].size() >= static_cast<std::size_t>(first))
      longest = std::max(longest, offices[s].size() - static_cast<std::size_t>(first - 1));
  }
  const sheet::FieldTable f = kFields;
  sheet::PageSequence pages(writer);
  for (std::size_t p = 0; p < AttachPagesFor(longest); ++p) {
    sheet::SheetPage page(pages.Next(), d);
    DrawAttachLayout38(page);
    page.Footer(kIdentifier, 1600, 2880, 9);
    page.Text(350, 150, kNote, Face::P, 10);
    const int pageFirst = first + 10 * static_cast<int>(p);
    for (std::size_t s = 0; s < 3; ++s)
      for (int k = 0; k < 10; ++k)
        page.Text(470, 710 + kAttachBlockStep * static_cast<int>(s) + 50 * k, OfficeCaption(pageFirst + k), Face::P, 9);
    DrawAttachOwnOffice(page, d, {80, 90, false});
    page.Put(f, "fiscalYear", d.FiscalYearText);
    page.Put(f, "halfYear", sheet::HalfYearMark(d.JudgePeriodKind));
    page.Put(f, "months", sheet::HalfYearMonthCaption(d.PeriodStart, 1) + "～" + sheet::HalfYearMonthCaption(d.PeriodStart, 6));
    for (std::size_t s = 0; s < 3; ++s) {
      if (offices[s].size() < static_cast<std::size_t>(pageFirst)) continue;
      const grid::GridTable& th = d.TH[s];
      const int b = kAttachBlockStep * static_cast<int>(s);
      page.Put(f, "corpName", th.Cells(sheet::kThName, thRow), 0, b, Tag("corpName", s));
      page.Put(f, Tag("corpAddress", s), th.Cells(sheet::kThAddress, thRow), 0, b);
      page.Put(f, "representative", th.Cells(sheet::kThRep, thRow), 0, b, Tag("representative", s));
      for (std::size_t j = 0; j < 10; ++j) {
        const std::size_t i = static_cast<std::size_t>(pageFirst - 1) + j;
        if (i >= offices[s].size()) break;
        const int dy = b + 50 * static_cast<int>(j);
        page.Put(f, "officeName", offices[s][i].name, 0, dy, Tag("officeName", s));
        page.Put(f, "officeNo", offices[s][i].number, 0, dy, Tag("officeNo", s));
      }
    }
  }
}

}  // namespace

void DrawAttachLayout38(sheet::SheetPage& page) { DrawAttachLayout(page, kEhimeFrame); }

void PrintAttachSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintEhimeSheet(d, writer, false); }

void PrintTieAttachSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer) { PrintEhimeSheet(d, writer, true); }

}  // namespace morivo::layouts
