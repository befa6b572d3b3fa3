#include "core/layouts/families/calc_sheet.h"

#include <algorithm>

#include "core/layouts/families/calc_sheet_grid.h"
#include "core/layouts/records.h"
#include "core/sheet/sheet_job.h"
#include "core/sheet/sheet_page.h"
#include "core/sheet/sheet_texts.h"
#include "core/text/codec.h"
#include "core/text/strutil.h"

namespace morivo::layouts {

using benefit::TReferralMatrix;

namespace {

constexpr const char* kServiceLines[3] = {"サービスの種類  訪問介護", "サービスの種類  通所介護",
                                          "サービスの種類  福祉用具貸与"};
constexpr int kMonths = 6;
// Where the month number stands before the "月" of each month block (the
// fifth is 10 further left than the rhythm of the others).
constexpr int kMonthNumberX[kMonths] = {450, 820, 1190, 1560, 1920, 2300};

using MonthTables = std::array<TReferralMatrix, 6>;

// Up to n characters of a text from character `from` on (both counted in
// characters, so no double-byte character is split).
std::string Chars(std::string_view text, std::size_t from, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < from && pos < text.size(); ++k) pos += CharLengthAt(text, pos);
  std::size_t end = pos;
  for (std::size_t k = 0; k < n && end < text.size(); ++k) end += CharLengthAt(text, end);
  return std::string(text.substr(pos, end - pos));
}

// A month's table shares its rows and columns with month 1; one that does
// not (never built) has no marks.
bool Marked(const TReferralMatrix& t, const TReferralMatrix& first, int person, int corp) {
  return t.RowCount() == first.RowCount() && t.ColCount() == first.ColCount() && t.Marked(person, corp);
}
bool Referred(const TReferralMatrix& t, const TReferralMatrix& first, int person) {
  return t.RowCount() == first.RowCount() && t.PersonReferred(person);
}

int ColumnX(int month, int column) {
  return calc::kBlockLeft + calc::kBlockWidth * month + calc::kColumnWidth * column;
}
int MarkX(int month) { return calc::kMarkLeft + calc::kMarkWidth * month; }

// Writes the sections of the sheet, one page header per page.
class CalcSheetWriter {
 public:
  CalcSheetWriter(const sheet::SheetData& d, sheet::PrintWriter& writer, bool split)
      : d_(d), page_(writer, d), pages_(writer), split_(split) {}

  void Run() {
    for (std::size_t s = 0; s < 3; ++s) {
      const MonthTables& t = d_.Tables.full[s];
      long long total = 0;
      for (const TReferralMatrix& m : t) total += m.PersonTotal();
      if (total > 0) Section(s, t);
    }
  }

 private:
  // The corporations (0-based columns) that one run of pages shows.
  struct Group {
    int number = 1;  // 1-based
    int first = 0, count = 0;
    bool last = true;
  };

  void Section(std::size_t service, const MonthTables& t) {
    const int clients = t[0].RowCount() - 2;
    const int corps = t[0].ColCount() - 2;
    if (clients <= 0) return;
    if (!split_) {
      Run(service, t, Group{1, 0, corps, true});
      return;
    }
    const int groups = (corps + calc::kCorporationsPerBlock - 1) / calc::kCorporationsPerBlock;
    for (int g = 1; g <= groups; ++g) {
      const int first = calc::kCorporationsPerBlock * (g - 1);
      Run(service, t, Group{g, first, std::min(calc::kCorporationsPerBlock, corps - first), g == groups});
    }
  }

  // All clients of a service against the group's corporations, forty a page,
  // and the totals after the last client.
  void Run(std::size_t service, const MonthTables& t, const Group& group) {
    const int clients = t[0].RowCount() - 2;
    const int pageCount = (clients + calc::kClientsPerPage - 1) / calc::kClientsPerPage;
    int page = 1, slot = 0;
    for (int i = 0; i < clients; ++i) {
      if (slot == 0) {
        pages_.Next();
        Header(service, t[0], group, page, pageCount);
      }
      ClientRow(t, group, i, calc::kRowTop + 5 + calc::kRowHeight * slot);
      if (++slot == calc::kClientsPerPage) {
        slot = 0;
        ++page;
      }
    }
    Totals(t, group);
  }

  void Header(std::size_t service, const TReferralMatrix& first, const Group& group, int page, int pageCount) {
    DrawCalcSheetGrid(page_);
    page_.Text(200, 110, "特定事業所集中減算チェックシート", Face::G, 9);
    page_.Text(200, 150, "紹介率最高法人算出シート", Face::G, 9);
    page_.Text(1000, 150, d_.OwnOfficeName, Face::G, 9);
    page_.Text(650, 200, "（" + d_.FiscalYearText + (d_.FirstHalf ? "  前期 ）" : "  後期 ）"), Face::G, 9);
    page_.Text(200, 200, kServiceLines[service], Face::G, 9);
    page_.Text(2550, 150, "報告日：" + FormatShortDate(d_.ReportDate), Face::G, 9);
    page_.Text(2550, 200, "Page.", Face::G, 9);
    if (split_) {
      page_.Text(2650, 200, sheet::CountText(group.number, 4), Face::G, 9);
      page_.Text(2720, 200, "-", Face::G, 9);
      page_.Text(2740, 200, std::to_string(page), Face::G, 9);
    } else {
      page_.Text(2650, 200, sheet::CountText(page, 4), Face::G, 9);
      page_.Text(2720, 200, "/", Face::G, 9);
      page_.Text(2740, 200, sheet::CountText(pageCount, 4), Face::G, 9);
    }
    for (int m = 0; m < kMonths; ++m) {
      const std::string month = PadLeftSpace(std::to_string(sheet::HalfYearMonth(m + 1, d_.FirstHalf)), 2);
      page_.Text(kMonthNumberX[m], 260, month, Face::G, 9);
      page_.Text(MarkX(m) + 20, 320, month, Face::G, 9);
    }
    for (int k = 0; k < group.count; ++k) {
      const std::string number = Chars(first.Cells(group.first + k + 1, 0), 0, 4);
      for (int m = 0; m < kMonths; ++m) page_.VerticalText(ColumnX(m, k) + 15, 310, 20, number, Face::G, 6);
    }
  }

  void ClientRow(const MonthTables& t, const Group& group, int i, int y) {
    page_.Text(120, y, Chars(t[0].Cells(0, i + 1), 9, 10), Face::G, 9);
    for (int k = 0; k < group.count; ++k)
      for (int m = 0; m < kMonths; ++m) {
        if (!Marked(t[m], t[0], i, group.first + k)) continue;
        page_.Text(ColumnX(m, k) + 15, y, "1", Face::G, 7);
        // The unsplit sheet marks the month with every referral (the same
        // spot again for a second corporation).
        if (!split_) page_.Text(MarkX(m) + 25, y, "1", Face::G, 9);
      }
    if (split_ && group.last)
      for (int m = 0; m < kMonths; ++m)
        if (Referred(t[m], t[0], i)) page_.Text(MarkX(m) + 25, y, "1", Face::G, 9);
  }

  // The totals row as the tables hold it: clients per corporation and month,
  // then clients per month in the month-mark block.
  void Totals(const MonthTables& t, const Group& group) {
    const int last = t[0].RowCount() - 1;
    for (int k = 0; k < group.count; ++k)
      for (int m = 0; m < kMonths; ++m)
        page_.Text(ColumnX(m, k) + 5, calc::kTotalsY, PadLeftSpace(t[m].Cells(group.first + k + 1, last), 3),
                   Face::G, 6);
    for (int m = 0; m < kMonths; ++m)
      page_.Text(MarkX(m) + 10, calc::kTotalsY, PadLeftSpace(t[m].Cells(t[m].ColCount() - 1, t[m].RowCount() - 1), 3),
                 Face::G, 8);
  }

  const sheet::SheetData& d_;
  sheet::SheetPage page_;
  sheet::PageSequence pages_;
  bool split_;
};

}  // namespace

void PrintCalcSheet(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  CalcSheetWriter(d, writer, false).Run();
}

void PrintCalcSheetSplit(const sheet::SheetData& d, sheet::PrintWriter& writer) {
  CalcSheetWriter(d, writer, true).Run();
}
}  // namespace morivo::layouts
