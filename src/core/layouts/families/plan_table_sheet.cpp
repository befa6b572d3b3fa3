/*
 * Draws and fills a table with one row for each of three services, showing the top corporation and
 * up to five of its offices, together with the plan counts and headings that go with it. The
 * static functions draw the frame, rules and captions at fixed positions. The functions that take
 * a field table place values where the calling form wants them, while the table rows use the field
 * list kept here. With a white box the table has to be drawn before its captions and values, or it
 * would cover them.
 */
#include "core/layouts/families/plan_table_sheet.h"

#include <string>
#include <vector>

#include "core/layouts/records.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {

namespace {

constexpr int kRowPitch = 260;  // the rows of 訪問介護, 通所介護 and 福祉用具貸与
// Five office lines of 52 fill one row of 260, so this value, kOfficePlaces and kRowPitch have to
// change together.
constexpr int kOfficePitch = 52;
constexpr int kOfficePlaces = 5;
constexpr int kLinePitch = 30;
// The middle of the first row, which runs from 1970 to 2230; texts of several lines are centred on
// it.
constexpr int kCentreY = 2100;

constexpr sheet::StaticRecord kTopTableRules[] = {
    L(200, 1970, 1950, 1970),
    L(200, 2230, 1950, 2230),
    L(200, 2490, 1950, 2490),
    L(450, 1850, 450, 2760),
    L(800, 1850, 800, 2760),
    L(1050, 1850, 1050, 2760),
    L(1450, 1850, 1450, 2760),
};

// Office names are fitted on their full-width form.
const sheet::FitSteps kOfficeFit = {{33, 8, 0}, {39, 7, 0}, {45, 6, 1}, {0, 6, 1, 44}};

// Each y is that of the first row; later rows add kRowPitch. The byte and line limits worded in
// the formats of the three centred texts are passed as numbers in PutTopCorporationRows, so a
// change must be made in both places.
const sheet::Field kRowFields[] = {
    {.name = "count", .x = 280, .y = 2090, .face = Face::G, .size = 10, .format = "referrals of the top corporation, 件"},
    {.name = "ratio", .x = 280, .y = 2150, .face = Face::G, .size = 10, .format = "share, 1 decimal, half up, width 4"},
    {.name = "topName", .x = 470, .y = kCentreY, .face = Face::G, .size = 8, .format = "lines of 20 bytes, at most 6"},
    {.name = "topRep", .x = 820, .y = kCentreY, .face = Face::G, .size = 8, .format = "lines of 14 bytes, at most 5"},
    {.name = "topAddress", .x = 1070, .y = kCentreY, .face = Face::G, .size = 8,
     .format = "lines of 24 bytes, at most 7; the seventh 40 below the sixth"},
    {.name = "office", .x = 1470, .y = 1986, .face = Face::P, .fit = &kOfficeFit, .format = "office name, full-width"},
};

std::string Tag(std::string_view name, std::size_t s) { return std::string(name) + "." + std::to_string(s + 1); }

void PutLines(sheet::SheetPage& page, const char* name, std::size_t s, std::string_view text, int bytes, int most) {
  const sheet::Field& f = sheet::FindField(kRowFields, name);
  const int dy = kRowPitch * static_cast<int>(s);
  // The centre moves with the row: for the second service it is 2100 + 260 = 2360, midway between
  // 2230 and 2490. Only the address allows seven lines, so the shift below concerns it alone, and
  // since it follows the centring the first six lines stay where they are.
  std::vector<sheet::PlacedLine> lines = sheet::CenteredLines(text, bytes, most, f.y + dy, kLinePitch);
  // The printed form leaves room under the sixth line of a long address.
  if (lines.size() == 7) lines[6].y += 10;
  sheet::SheetPage::FieldScope scope(page, Tag(name, s));
  for (const sheet::PlacedLine& l : lines) page.Text(f.x, l.y, l.text, f.face, f.size);
}

}  // namespace

void DrawTopCorporationTable(sheet::SheetPage& page, bool whiteBox) {
  if (whiteBox)
    page.WhiteBox(200, 1850, 1950, 2760);
  else
    page.Frame(200, 1850, 1950, 2760);
  page.Draw(kTopTableRules);
  for (int s = 0; s < 3; ++s)
    for (int j = 1; j < kOfficePlaces; ++j) {
      // j starts at 1 because the top of a row already has its rule or the heading's. For j = 2 in
      // the second row, y is 1970 + 104 + 260 = 2334.
      const int y = 1970 + kOfficePitch * j + kRowPitch * s;
      page.Line(1450, y, 1950, y);
    }
}

void DrawTopCorporationCaptions(sheet::SheetPage& page) {
  static constexpr sheet::StaticRecord kCaptions[] = {
      T(580, 1900, "法人名 ", Face::P, 9),
      T(840, 1900, "代表者名", Face::P, 9),
      T(1200, 1900, "住所", Face::P, 9),
      T(1620, 1900, "事業所名", Face::P, 9),
      T(260, 2000, "訪問介護", Face::P, 9),
      T(260, 2260, "通所介護", Face::P, 9),
      T(230, 2520, "福祉用具貸与", Face::P, 9),
  };
  page.Draw(kCaptions);
}

void PutRepresentative(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d) {
  const sheet::Field& f = sheet::FindField(fields, "representative");
  sheet::SheetPage::FieldScope scope(page, f.name);
  // The size depends on the stored byte length of the corporation's name, not on the text printed
  // here: 22 bytes still give 10, 23 give 8. The field's own size is not used.
  page.Text(f.x, f.y, sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName), f.face,
            d.OwnCorpName.size() <= 22 ? 10 : 8);
}

void PutOfficeNumber(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d) {
  page.PutOfficeNumber(fields, "officeNo", d.OwnOfficeNo, 80, "B");
}

void PutPlanHeadings(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d, int step) {
  const sheet::Field& f = sheet::FindField(fields, "monthHeadings");
  sheet::SheetPage::FieldScope scope(page, f.name);
  // Headings stand step apart from the field's x. The counts use options.step, so a form must pass
  // the same step to both for the columns to line up.
  for (int k = 1; k <= 6; ++k)
    page.Text(f.x + step * (k - 1), f.y, sheet::MonthHeading(d.PeriodStart, k, "ggee年mm月"), f.face, f.size);
}

void PutPlanCounts(sheet::SheetPage& page, sheet::FieldTable fields, const sheet::SheetData& d,
                   const PlanTableOptions& options) {
  // Months, total and average are all taken from this one row, so they agree with each other.
  const sheet::MonthRow all = sheet::AllPlansRow(d);
  {
    // The inner block ends the "allPlans" scope before the total is put under its own field.
    const sheet::Field& f = sheet::FindField(fields, "allPlans");
    sheet::SheetPage::FieldScope scope(page, f.name);
    for (int k = 1; k <= 6; ++k)
      page.Text(f.x + options.step * (k - 1), f.y, sheet::CountText(all.slots[static_cast<std::size_t>(k - 1)], 3, "件"),
                f.face, f.size);
  }
  page.Put(fields, "planTotal", sheet::CountText(all.total, 3, "件"));
  if (options.average)
    page.Put(fields, "average", sheet::AverageText(all.total, {Rounding::HalfUp, 0, 3, "件"}));
}

void PutChoiceCircle(sheet::SheetPage& page, const sheet::SheetData& d, const ChoiceBoxes& boxes) {
  // One service over the limit is enough for the "over" box. Exactly one of the two boxes is
  // circled, also when no service has reached it.
  bool over = false;
  for (std::size_t s = 0; s < 3 && !over; ++s) {
    const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
    over = sheet::IsOver90(c.top.total, c.plans.total);
  }
  const std::array<int, 4>& b = over ? boxes.over : boxes.none;
  sheet::SheetPage::FieldScope scope(page, "choice");
  page.ChoiceCircle(b[0], b[1], b[2], b[3]);
}

void PutTopCorporationRows(sheet::SheetPage& page, const sheet::SheetData& d, bool shares) {
  for (std::size_t s = 0; s < 3; ++s) {
    const int dy = kRowPitch * static_cast<int>(s);
    // Without shares only the count and ratio are left out; the corporation and its offices are
    // printed either way.
    if (shares) {
      const sheet::ServiceCounts c = sheet::ServiceCountsOf(d, s);
      page.Put(kRowFields, "count", sheet::CountText(c.top.total, 3, "件"), 0, dy, Tag("count", s));
      page.Put(kRowFields, "ratio", sheet::RatioText(c.top.total, c.plans.total, sheet::kRound1W4), 0, dy,
               Tag("ratio", s));
    }
    const grid::GridTable& th = d.TH[s];
    PutLines(page, "topName", s, th.Cells(sheet::kThName, 1), 20, 6);
    PutLines(page, "topRep", s, th.Cells(sheet::kThRep, 1), 14, 5);
    PutLines(page, "topAddress", s, th.Cells(sheet::kThAddress, 1), 24, 7);
    // Chosen by the corporation's number: a tied corporation's office never
    // prints under this name, and the attachment sheet goes on from the sixth.
    const std::vector<sheet::TopOffice> offices = sheet::CorporationOffices(th, 1, d.TJ[s]);
    for (int j = 0; j < kOfficePlaces; ++j) {
      const sheet::OfficePlace p = sheet::OfficePlaceOf(offices, static_cast<std::size_t>(j));
      // All five places are put, with an empty text where there is no office. The fourth office of
      // the second service lands at 1986 + 260 + 3 * 52 = 2402 and is tagged "office4.2".
      page.Put(kRowFields, "office", ToZenkaku(p.print ? p.office.name : std::string()), 0, dy + kOfficePitch * j,
               Tag("office" + std::to_string(j + 1), s));
    }
  }
}

}  // namespace morivo::layouts
