#include "core/reports/report_layout.h"

#include <algorithm>

#include "core/sheet/sheet_job.h"
#include "core/text/codec.h"
#include "core/text/ratio.h"
#include "core/text/strutil.h"

namespace morivo::reports {
namespace {

// A byte of text is half an em wide: size points * 25.4 mm / 72 / 2, in
// 0.1 mm that is size * 127 / 72.
int BytesWidth(std::size_t bytes, int size) {
  return static_cast<int>((static_cast<long long>(bytes) * size * 127 + 36) / 72);
}

// The longest head of the text that fits the width, cut on a character
// boundary.
std::string_view FittingHead(std::string_view text, int width, int size) {
  if (TextWidth(text, size) <= width) return text;
  std::size_t bytes = 0;
  while (bytes < text.size()) {
    const std::size_t next = bytes + CharLengthAt(text, bytes);
    if (BytesWidth(next, size) > width) break;
    bytes = next;
  }
  return text.substr(0, bytes);
}

// A text without a width of its own takes the width of its text, but stops
// 1 mm before the paper's edge (given here as the room right of the band's
// left edge).
void DrawText(sheet::PrintWriter& out, int left, int top, int room, std::string_view text, int x,
              int y, int width, Align align, int size, bool bold) {
  if (text.empty()) return;
  const std::string_view shown = FittingHead(text, width > 0 ? width : std::max(0, room - x), size);
  int at = left + x;
  if (align == Align::Right && width > 0) at += width - TextWidth(shown, size);
  // Transparent, so a band's ground shows through.
  out.TextOut(at, top + y, shown, kReportFace, size, bold ? "B" : "", "N", "1");
}

void DrawBand(sheet::PrintWriter& out, const Band& band, int left, int top, int width, int room) {
  if (!band.fill.empty())
    out.Box(left, top, left + width, top + band.height, 0, 5, "N", band.fill, 0);
  for (const BandRule& r : band.rules)
    out.Line(left + r.x1, top + r.y, left + r.x2, top + r.y, r.width, r.penStyle, r.colour);
  for (const BandText& t : band.texts)
    DrawText(out, left, top, room, t.text, t.x, t.y, t.width, t.align, t.size, t.bold);
}

// A grouped number is formatted into scratch; any other cell is printed as
// it stands.
std::string_view FieldText(const DetailField& f, const grid::GridTable& rows, int row, std::string& scratch) {
  const std::string& cell = rows.Cells(f.column, row);
  if (!f.grouped) return cell;
  scratch = FormatCount(ToIntDef(TrimBlanks(cell), 0), true);
  return scratch;
}

}  // namespace

int TextWidth(std::string_view text, int size) { return BytesWidth(text.size(), size); }

std::string FitToWidth(std::string_view text, int width, int size) {
  return std::string(FittingHead(text, width, size));
}

int RowsPerPage(const ReportLayout& l) {
  const int room = l.PageHeight() - l.marginTop - l.marginBottom - l.pageHeader.height -
                   l.columnHeader.height - l.pageFooter.height;
  return std::max(1, l.detail.height > 0 ? room / l.detail.height : 1);
}

int PageCount(const ReportLayout& l, int dataRows) {
  const int per = RowsPerPage(l);
  return std::max(1, (dataRows + per - 1) / per);
}

void WriteReport(const ReportLayout& l, const grid::GridTable& rows, sheet::PrintWriter& out) {
  const int dataRows = std::max(0, rows.RowCount() - 1);
  const int per = RowsPerPage(l);
  const int pages = PageCount(l, dataRows);
  const int left = l.marginLeft;
  const int width = l.RuledWidth();
  const int footerTop = l.PageHeight() - l.marginBottom - l.pageFooter.height;
  const int room = l.PageWidth() - l.marginLeft - 10;
  sheet::PageSequence sequence(out);
  std::string scratch;
  int row = 1;
  for (int page = 1; page <= pages; ++page) {
    sheet::PrintWriter& w = sequence.Next();
    int top = l.marginTop;
    DrawBand(w, l.pageHeader, left, top, width, room);
    top += l.pageHeader.height;
    DrawBand(w, l.columnHeader, left, top, width, room);
    top += l.columnHeader.height;
    for (int n = 0; n < per && row <= dataRows; ++n, ++row) {
      DrawBand(w, l.detail, left, top, width, room);
      for (const DetailField& f : l.fields)
        DrawText(w, left, top, room, FieldText(f, rows, row, scratch), f.x, f.y, f.width, f.align,
                 f.size, false);
      top += l.detail.height;
    }
    DrawBand(w, l.pageFooter, left, footerTop, width, room);
    if (l.pageNumberRight >= 0) {
      const std::string number = "Page: " + std::to_string(page);
      DrawText(w, left, footerTop, room, number, 0, l.pageNumberY, l.pageNumberRight,
               Align::Right, l.pageNumberSize, false);
    }
  }
}

store::IoResult RunReport(const ReportLayout& layout, const grid::GridTable& rows,
                          const std::function<void()>& laidOut) {
  return sheet::RunSheetJob({layout.title, layout.orientation}, [&](sheet::PrintWriter& w) {
    WriteReport(layout, rows, w);
    if (laidOut) laidOut();
  });
}

}  // namespace morivo::reports
