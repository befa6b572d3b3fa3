/*
 * Prints the pages that carry a corporation's office list on past the main check sheet, and the
 * pages for a tied corporation. Both print routines work alike: they collect each service's
 * offices, let the longest list fix the number of pages, then draw the frame, captions, own office
 * and period on each page before filling the three service blocks. The blocks share one layout,
 * shifted down 650 per service. The frame has to come first on a page, since its white box would
 * cover the texts of the own office.
 */
#include "core/layouts/families/attach_sheet.h"

#include <array>

#include "core/layouts/records.h"
#include "core/sheet/sheet_figures.h"
#include "core/sheet/sheet_job.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

std::string Two(int code) { return PadLeftZero(std::to_string(code), 2); }

// Prefectures that print the generic forms name the generic set.
std::string Identifier(const sheet::PrefectureRow& p, int formNo) {
  // A prefecture without forms of its own prints 00 whatever its code. A code below 10 is padded,
  // so code 1 with form 2 gives "01-2".
  return std::string("Morivo Care  ") + (p.ownForms ? Two(p.code) : "00") + "-" + std::to_string(formNo) + " " +
         (p.ownForms ? std::string(p.name) : std::string("汎用"));
}

// ---- The frame -------------------------------------------------------------

constexpr sheet::StaticRecord kOwnOfficeCaptions[] = {
    T(250, 260, "事業所番号", Face::P, 9),
    T(250, 315, "事業所名", Face::P, 9),
    T(250, 370, "事業所住所", Face::G, 9),
    T(250, 425, "事業所管理者名", Face::G, 9),
};

int BlockOffset(std::size_t s) { return kAttachBlockStep * static_cast<int>(s); }

// A service name written downwards at the left edge of its block. y is a place on the page, not an
// offset from the block's top: the third name stands 600 below the second, not 650, so BlockOffset
// must not be added to it.
struct ServiceCaption {
  const char* text;
  int y;
};
constexpr ServiceCaption kServiceCaptions[] = {{"訪問介護", 650}, {"通所介護", 1300}, {"福祉用具貸与", 1900}};

// ---- What the sheets print -------------------------------------------------

}  // namespace

// The size of the name goes by its length in bytes, both limits included. With limits of 80 and
// 90, a name of 80 bytes prints at 9 pt, one of 85 at 8 pt and one of 91 at 7 pt and 5 lower.
// normalProportional picks the face of the 9 pt case only.
void DrawAttachOwnOffice(sheet::SheetPage& page, const sheet::SheetData& d, const AttachOwnNameSteps& name) {
  const std::size_t n = d.OwnOfficeName.size();
  if (n > static_cast<std::size_t>(name.mediumMax))
    page.Text(520, 320, d.OwnOfficeName, Face::P, 7);
  else if (n > static_cast<std::size_t>(name.normalMax))
    page.Text(520, 315, d.OwnOfficeName, Face::P, 8);
  else
    page.Text(520, 315, d.OwnOfficeName, name.normalProportional ? Face::P : Face::G, 9);
  // A step holds for texts shorter than its first number, and the closing 0 takes the rest: 80
  // bytes print at 9 pt, 81 at 8 pt, 111 at 6 pt.
  page.FittedText(520, 370, d.OwnOfficeAddress, {{81, 9}, {91, 8}, {111, 7}, {0, 6}});
  page.Text(520, 425, d.OwnManagerName, Face::G, 9);
  page.Text(1420, 425, d.OwnOfficeTel, Face::P, 10);
  page.Text(520, 260, ToZenkaku(d.OwnOfficeNo), Face::G, 10, "B");
}

namespace {

void HalfYearPeriod(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Text(400, 510, d.FiscalYearText, Face::G, 10);
  page.Text(620, 510, sheet::HalfYearMark(d.JudgePeriodKind), Face::P, 10);
}

void DateRangePeriod(sheet::SheetPage& page, const sheet::SheetData& d) {
  page.Text(400, 510, sheet::PeriodRangeText(d.PeriodStart, d.PeriodEnd, "ggee年mm月dd日"), Face::G, 9);
}

// Ten office captions per block, numbered from `first`: "事業所名３（事業所番号）"
// after eleven blanks; the first seven of a block end with one more blank.
void OfficeCaptions(sheet::SheetPage& page, int first, bool tenthHalfWidth) {
  for (std::size_t s = 0; s < 3; ++s)
    for (int k = 0; k < 10; ++k) {
      const std::string digits = std::to_string(first + k);
      // Only the number 10 itself is affected, wherever it falls: with `first` 4 it is the seventh
      // caption of each block, while 9 and 11 stay full-width.
      const std::string number = (tenthHalfWidth && first + k == 10) ? digits : ToZenkaku(digits);
      page.Text(300, 710 + BlockOffset(s) + 50 * k,
                "           事業所名" + number + "（事業所番号）" + (k < 7 ? " " : ""), Face::P, 9);
    }
}

// The third number of a step moves the smaller type down, by 1 at 8 pt and by 2 at 7 pt.
const sheet::FitSteps kOfficeFit = {{49, 10, 0}, {61, 8, 1}, {0, 7, 2}};

// Ten offices of a block from its first office row on.
void OfficeLines(sheet::SheetPage& page, std::size_t s, const std::vector<sheet::TopOffice>& offices,
                 std::size_t from) {
  // `from` counts from 0; a start at or past the end of the list prints nothing.
  for (std::size_t j = 0; j < 10 && from + j < offices.size(); ++j)
    page.FittedOfficeLine(800, 710 + BlockOffset(s) + 50 * static_cast<int>(j), offices[from + j], kOfficeFit);
}

}  // namespace

// A row whose attachment form number is not above 0 is passed over even if its routine name
// matches; without a match the result is nullptr.
const sheet::PrefectureRow* FindAttachSheet(std::string_view routine) {
  for (const sheet::PrefectureRow& p : sheet::BuiltInPrefectures())
    if (p.attach.formNo > 0 && p.attachRoutine == routine) return &p;
  return nullptr;
}

std::string AttachIdentifier(const sheet::PrefectureRow& p) { return Identifier(p, p.attach.formNo); }

// A capacity of 0 stands for two offices, so the list starts at 3; a capacity of 5 starts it at 6.
int FirstOfficeNumber(const sheet::PrefectureRow& p) {
  if (p.capacity < 0) return 1;  // Kumamoto's main sheet lists no office
  return (p.capacity == 0 ? 2 : p.capacity) + 1;
}

const AttachFrame kStandardAttachFrame{};

// Each block is 13 rows of 50, three for the corporation and ten for offices, which fills its 650:
// the blocks run from 550 to 1200, 1200 to 1850 and 1850 to 2500.
void DrawAttachLayout(sheet::SheetPage& page, const AttachFrame& f) {
  const int r = f.right;
  page.Text(350, 100, "居宅介護支援における特定事業所集中減算届出書  別紙", Face::P, 12);
  page.WhiteBox(200, 250, r, 470, 4);
  // Either form of this box has to follow the large white one, which would paint over it.
  if (f.whiteNameRow)
    page.WhiteBox(200, 305, r, 360, 2);
  else
    page.Frame(200, 305, r, 360, 2);
  page.Line(200, 415, r, 415, 2);
  page.Line(500, 250, 500, 470, 4);
  page.Line(f.telRuleX, 415, f.telRuleX, 470, 2);
  page.Line(1400, 415, 1400, 470, 2);
  page.Draw(kOwnOfficeCaptions);
  page.Text(f.telCaptionX, 425, "電話番号", Face::G, 9);
  page.Frame(200, 500, r, 2500, 4);
  page.Line(200, 550, r, 550, 4);
  page.Line(f.valueRuleX, 550, f.valueRuleX, 2500, 4);
  // The rule starts at the third corporation row, so the name and address rows keep their full
  // width.
  if (f.numberColumn)
    for (std::size_t s = 0; s < 3; ++s) page.Line(1750, 650 + BlockOffset(s), 1750, 1200 + BlockOffset(s), 2);
  // The thick box round the middle block also closes the first block below and the third above.
  page.Frame(200, 1200, r, 1850, 4);
  page.Line(300, 550, 300, 2500, 2);
  // Boxing every second row draws all twelve rules between the 13 rows: in the first block 600 to
  // 650, 700 to 750 and so on to 1100 to 1150.
  for (std::size_t s = 0; s < 3; ++s)
    for (int k = 0; k < 6; ++k) {
      const int y = 600 + BlockOffset(s) + 100 * k;
      page.Frame(300, y, r, y + 50, 2);
    }
  page.Text(210, 510, "判定期間 ", Face::P, 9);
  for (std::size_t s = 0; s < 3; ++s) {
    const int b = BlockOffset(s);
    page.Text(310, 560 + b, "紹介率最高法人の名称", Face::P, 9);
    page.Text(f.labelX, 610 + b, f.addressCaption, Face::P, 9);
    page.Text(f.labelX, 660 + b, f.representativeCaption, Face::P, 9);
    if (f.numberColumn) page.Text(1770, 660 + b, "事業所番号", Face::P, 9);
    // verticalDy leaves the third service name where it is.
    const int y = s < 2 ? kServiceCaptions[s].y + f.verticalDy : kServiceCaptions[s].y;
    page.VerticalText(230, y, 100, kServiceCaptions[s].text, Face::P, 10);
  }
}


// Rounding up alone would give no page for an empty list, so lengths up to 10 are settled first;
// 20 gives 2 pages and 21 gives 3.
std::size_t AttachPagesFor(std::size_t longest) { return longest <= 10 ? 1 : (longest + 9) / 10; }

void PrintAttachSheet(const sheet::PrefectureRow& v, const sheet::SheetData& d, sheet::PrintWriter& writer) {
  const int first = FirstOfficeNumber(v);
  // The top corporation's offices chosen by its number: with a tie the other
  // corporation's offices neither take a line nor push one of the top
  // corporation's offices off the sheet, and the split against the main
  // sheet is by the corporation's own office count, in the main sheet's own
  // order, so no office prints on both sheets or on neither.
  std::array<std::vector<sheet::TopOffice>, 3> offices;
  std::size_t longest = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    offices[s] = sheet::TopCorporationOffices(d, s, v.officeOrder);
    // The test keeps the unsigned subtraction from wrapping when the list is shorter than the main
    // sheet's share. With `first` 4, a list of 15 leaves 12 offices: 4 to 13 on one page, 14 and
    // 15 on the next.
    if (offices[s].size() >= static_cast<std::size_t>(first))
      longest = std::max(longest, offices[s].size() - static_cast<std::size_t>(first - 1));
  }
  // A sheet holds ten offices a service; a corporation with more goes on
  // over further pages, so none of its offices is left off both sheets.
  sheet::PageSequence pages(writer);
  for (std::size_t p = 0; p < AttachPagesFor(longest); ++p) {
    sheet::SheetPage page(pages.Next(), d);
    DrawAttachLayout(page, kStandardAttachFrame);
    page.Footer(AttachIdentifier(v), 1600, 2880, 9);
    page.Text(350, 150, "紹介率最高法人の事業所が届出書に記載しきれないためこの用紙を添付します。", Face::P, 10);
    const int pageFirst = first + 10 * static_cast<int>(p);
    OfficeCaptions(page, pageFirst, v.attach.tenthHalfWidth);
    DrawAttachOwnOffice(page, d, {80, 90, v.attach.ownNameProportional});
    switch (v.attach.period) {
      case sheet::AttachPeriod::HalfYear: HalfYearPeriod(page, d); break;
      case sheet::AttachPeriod::DateRange: DateRangePeriod(page, d); break;
      case sheet::AttachPeriod::None: break;
    }
    for (std::size_t s = 0; s < 3; ++s) {
      // A service with no office left for this page keeps its whole block blank, corporation rows
      // included. pageFirst counts from 1, so the list index handed to OfficeLines is one less.
      if (offices[s].size() < static_cast<std::size_t>(pageFirst)) continue;
      const grid::GridTable& th = d.TH[s];
      const int b = BlockOffset(s);
      page.FittedText(800, 560 + b, th.Cells(sheet::kThName, 1), {{61, 10, 0}, {0, 8, 1}});
      const int longDy = s == 2 ? 2 : 1;
      page.FittedText(800, 610 + b, th.Cells(sheet::kThAddress, 1), {{61, 10, 0}, {73, 8, 1}, {0, 7, longDy}});
      page.Text(800, 660 + b, th.Cells(sheet::kThRep, 1), Face::P, 10);
      OfficeLines(page, s, offices[s], static_cast<std::size_t>(pageFirst - 1));
    }
  }
}

std::string TieIdentifier(const std::string& prefCode) {
  const sheet::PrefectureRow& p = sheet::PrefectureOf(prefCode);
  return p.tieFormNo > 0 ? Identifier(p, p.tieFormNo) : std::string();
}

// Unlike PrintAttachSheet, this numbers the offices from 1, with no share held back for a main
// sheet.
void PrintTieAttachSheet(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  // The tied corporation's offices, chosen by its number wherever they stand
  // among the top corporation's; ten a page, further pages for more.
  std::array<std::vector<sheet::TopOffice>, 3> offices;
  std::size_t longest = 0;
  for (std::size_t s = 0; s < 3; ++s) {
    if (d.TH[s].RowCount() < 3) continue;  // no tied corporation
    // Row 0 holds the captions and row 1 the top corporation, so the tied one is row 2.
    offices[s] = sheet::CorporationOffices(d.TH[s], 2, d.TJ[s]);
    longest = std::max(longest, offices[s].size());
  }
  sheet::PageSequence pages(writer);
  for (std::size_t p = 0; p < AttachPagesFor(longest); ++p) {
    sheet::SheetPage page(pages.Next(), d);
    DrawAttachLayout(page, kStandardAttachFrame);
    if (const std::string id = TieIdentifier(d.PrefCode); !id.empty()) page.Footer(id, 1600, 2880, 9);
    page.Text(350, 150, "紹介率最高法人が同率で複数存在するのでこの用紙を添付します。", Face::P, 10);
    OfficeCaptions(page, 1 + 10 * static_cast<int>(p), false);
    DrawAttachOwnOffice(page, d, {56, 64, false});
    // Every setting but DateRange prints the half-year here, None included.
    if (sheet::PrefectureOf(d.PrefCode).tiePeriod == sheet::AttachPeriod::DateRange)
      DateRangePeriod(page, d);
    else
      HalfYearPeriod(page, d);
    for (std::size_t s = 0; s < 3; ++s) {
      const grid::GridTable& th = d.TH[s];
      // On the first page a tied corporation prints its name rows even without an office. Later
      // pages need an office left over: 10 offices leave the block of page 2 blank, 11 fill one
      // line of it.
      if (th.RowCount() < 3 || (p > 0 && offices[s].size() <= 10 * p)) continue;
      const int b = BlockOffset(s);
      page.FittedText(800, 560 + b, th.Cells(sheet::kThName, 2), {{61, 10, 0}, {0, 8, 1}});
      page.FittedText(800, 610 + b, th.Cells(sheet::kThAddress, 2), {{61, 10, 0}, {0, 8, 1}});
      page.Text(s == 0 ? 930 : 800, 660 + b, th.Cells(sheet::kThRep, 2), Face::P, 10);
      OfficeLines(page, s, offices[s], 10 * p);
    }
  }
}

}  // namespace morivo::layouts
