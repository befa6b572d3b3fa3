/*
 * Draws the parts of a form through a PrintWriter while remembering where rules, boxes and texts
 * already lie on the page. Static records and field values end in the same few primitives, each of
 * which writes a record and then notes it in the cell edges. Text consults those edges to shrink a
 * figure that would overrun its cell, so the ruling around a figure has to be drawn before the
 * figure. Field functions look a name up in the form's table and tag what they print with a
 * FieldScope.
 */
#include "core/sheet/sheet_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "core/script/script_format.h"
#include "core/text/codec.h"
#include "core/text/zenkaku.h"

namespace morivo::sheet {

SheetPage::SheetPage(PrintWriter& writer, const SheetData& data)
    : SheetPage(writer, data.FontGothic, data.FontPGothic, data.LineColor) {}

// The fonts and colour are copied, but the writer is held by reference and must outlive the page.
// Taking the current count of page ends means that edge tracking starts with the page now being
// written, knowing nothing of what was drawn on it earlier.
SheetPage::SheetPage(PrintWriter& writer, std::string fontGothic, std::string fontPGothic,
                     std::string lineColor)
    : writer_(writer),
      gothic_(std::move(fontGothic)),
      pgothic_(std::move(fontPGothic)),
      lineColor_(std::move(lineColor)),
      edgesPage_(writer.PageEnds()) {}

CellEdges& SheetPage::Edges() {
  // Comparing counts also catches a page ended directly on the writer, as PageSequence does;
  // otherwise rules of the previous page would limit figures on this one.
  if (edgesPage_ != writer_.PageEnds()) {
    edges_.Clear();
    edgesPage_ = writer_.PageEnds();
  }
  return edges_;
}

// The size is a double because a fitted figure can need a size between whole points.
void SheetPage::Write(int x, int y, std::string_view text, Face face, double size, std::string_view style,
                      std::string_view colour) {
  writer_.TextOut(x, y, text, FontName(face), size, style, colour, "0");
  Edges().Text(x, y, size);
}

void SheetPage::Text(int x, int y, std::string_view text, Face face, int size, std::string_view style) {
  // Ordinary texts keep the size they were given; callers that need them to fit go through the
  // fitting steps instead.
  if (!IsFigureText(text)) {
    Write(x, y, text, face, size, style, "N");
    return;
  }
  const double em = script::EmHeight(size);
  const int bottom = y + static_cast<int>(std::lround(em));
  // The edges are asked before Write notes this text, so a figure is never limited by its own ink.
  // The band from y to bottom is the height at the requested size, even if the figure then prints
  // smaller.
  const FigurePlace at =
      FitFigure(x, y, text, FontName(face), size, Edges().RightEdge(x, y, bottom), Edges().LeftInk(x, y, bottom));
  Write(at.x, at.y, text, face, at.size, style, "N");
}

void SheetPage::RuleText(int x, int y, std::string_view text, Face face, int size) {
  Write(x, y, text, face, size, "", lineColor_);
}

void SheetPage::Line(int x1, int y1, int x2, int y2, int width, int penStyle) {
  writer_.Line(x1, y1, x2, y2, width, penStyle, lineColor_);
  Edges().Rule(x1, y1, x2, y2, width);
}

void SheetPage::Frame(int x1, int y1, int x2, int y2, int width) {
  writer_.Box(x1, y1, x2, y2, width, 0, lineColor_, lineColor_, 1);
  Edges().Box(x1, y1, x2, y2, width);
}

void SheetPage::WhiteBox(int x1, int y1, int x2, int y2, int width) {
  writer_.Box(x1, y1, x2, y2, width, 0, lineColor_, "W+", 0);
  Edges().Box(x1, y1, x2, y2, width);
}

// Choice circles ring a word; they bound no cell.
void SheetPage::ChoiceCircle(int x1, int y1, int x2, int y2, int width) {
  writer_.Circle(x1, y1, x2, y2, width, 0, lineColor_, lineColor_, 1);
  // Only the right-hand extent is noted, and max covers corners given in either order.
  Edges().Reach(std::max(x1, x2));
}

void SheetPage::Circle(int x1, int y1, int x2, int y2, int width, std::string_view pen, std::string_view fill,
                       int fillStyle) {
  writer_.Circle(x1, y1, x2, y2, width, 0, pen, fill, fillStyle);
  Edges().Reach(std::max(x1, x2));
}

const Field& FindField(FieldTable fields, std::string_view name) {
  for (const Field& f : fields)
    if (name == f.name) return f;
  throw std::invalid_argument("no field named " + std::string(name) + " in the form");
}

void SheetPage::Put(FieldTable fields, std::string_view name, std::string_view text, int dx, int dy,
                    std::string_view tag) {
  // Looked up before the scope opens, so an unknown name throws without beginning a field.
  const Field& f = FindField(fields, name);
  FieldScope scope(*this, tag.empty() ? name : tag);
  if (f.fit)
    FittedText(f.x + dx, f.y + dy, text, *f.fit, f.face);
  else
    Text(f.x + dx, f.y + dy, text, f.face, f.size);
}

bool SheetPage::PutLines(FieldTable fields, std::string_view name, std::string_view text, const FieldLines& lines,
                         int dy) {
  // The length is counted in stored bytes, not characters. The short case leaves before the scope
  // below is opened, because Put opens its own and the field would otherwise be tagged twice.
  if (static_cast<int>(text.size()) < lines.from) {
    Put(fields, name, text, 0, dy);
    return false;
  }
  const Field& f = FindField(fields, name);
  FieldScope scope(*this, name);
  const std::vector<std::string> two = LineTexts(text, {lines.first, lines.second});
  Text(f.x, lines.y1 + dy, two[0], lines.face, lines.size);
  Text(f.x, lines.y2 + dy, two[1], lines.face, lines.secondSize > 0 ? lines.secondSize : lines.size);
  return true;
}

void SheetPage::Draw(std::span<const StaticRecord> records, int dx, int dy) {
  using K = StaticRecord::Kind;
  // Table order is drawing order: a white box hides what came before it, so texts meant to show on
  // it must follow it in the table.
  for (const StaticRecord& r : records) {
    switch (r.kind) {
      // A form's own texts are laid out to fit; only figures are fitted.
      case K::Text: Write(r.x1 + dx, r.y1 + dy, r.text, r.face, r.size, {}, "N"); break;
      case K::Line: Line(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy, r.width, r.penStyle); break;
      case K::Frame: Frame(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy, r.width); break;
      case K::WhiteBox: WhiteBox(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy, r.width); break;
      case K::Circle: ChoiceCircle(r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy, r.width); break;
      case K::RuleText: RuleText(r.x1 + dx, r.y1 + dy, r.text, r.face, r.size); break;
    }
  }
}

void SheetPage::VerticalRun(int x0, int step, int count, int y1, int y2, int width) {
  for (int k = 0; k < count; ++k) Line(x0 + step * k, y1, x0 + step * k, y2, width);
}

void SheetPage::VerticalText(int x, int y0, int step, std::string_view text, Face face, int size) {
  int y = y0;
  for (std::size_t i = 0; i < text.size(); y += step) {
    // Advances by whole characters, since one can take more than one byte; cutting between its
    // bytes would print broken text. The y step is the same whatever the byte length.
    const std::size_t len = CharLengthAt(text, i);
    Text(x, y, text.substr(i, len), face, size);
    i += len;
  }
}

void SheetPage::VerticalName(int x0, std::string_view name, const VerticalNamePlaces& places) {
  const auto columns = VerticalNameColumns(name, places.limits);
  // The list is picked by the number of columns: a name in two columns uses xs[1], which needs at
  // least two offsets. A list that is missing or too short throws std::out_of_range.
  if (columns.empty()) return;
  // A missing x list is a fault of the form's table, not of the data.
  const std::vector<int>& xs = places.xs.at(columns.size() - 1);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    int y = places.y0;
    for (const std::string& piece : columns[c]) {
      Text(x0 + xs.at(c), y, piece, places.face, places.size);
      y += places.pitch;
    }
  }
}

void SheetPage::Footer(std::string_view text, int x, int y, int size) { Text(x, y, text, Face::P, size); }

void SheetPage::OfficeNumberBoxes(std::string_view number, int x0, int step, int y, int size, Face face,
                                  std::string_view style) {
  // Works out ten evenly spaced positions and leaves the printing to the overload below; x0 = 500
  // with step 40 gives 500, 540 and so on up to 860.
  std::array<int, 10> xs{};
  for (int k = 0; k < 10; ++k) xs[static_cast<std::size_t>(k)] = x0 + step * k;
  OfficeNumberBoxes(number, xs, y, size, face, style);
}

void SheetPage::OfficeNumberBoxes(std::string_view number, std::span<const int> xs, int y, int size, Face face,
                                  std::string_view style) {
  std::size_t pos = 0;
  // The positions decide how many boxes are written, so characters beyond the last box are
  // dropped. When the number runs out, ch stays empty and the box still gets its record.
  for (const int x : xs) {
    std::string ch;
    if (pos < number.size()) {
      const std::size_t len = CharLengthAt(number, pos);
      ch = ToZenkaku(number.substr(pos, len));
      pos += len;
    }
    Text(x, y, ch, face, size, style);
  }
}

void SheetPage::MonthRowTexts(const MonthRow& row, int x0, int step, int totalX, int y, int size, int width) {
  for (std::size_t k = 0; k < 6; ++k)
    Text(x0 + step * static_cast<int>(k), y, CountText(row.slots[k], width), Face::G, size);
  Text(totalX, y, CountText(row.total, width), Face::G, size);
}

void SheetPage::FittedText(int x, int y, std::string_view text, const FitSteps& steps, Face face) {
  // A step can bring its own face, which then replaces the caller's. With a split, the two pieces
  // print at dy and dy2 as they are, without going through FitText.
  const FitStep& s = ChooseFit(text, steps);
  if (s.split > 0) {
    const std::vector<std::string> lines = SplitText(text, s.split);
    Text(x, y + s.dy, lines[0], s.face.value_or(face), s.size);
    Text(x, y + s.dy2, lines[1], s.face.value_or(face), s.size);
    return;
  }
  Text(x, y + s.dy, FitText(text, s), s.face.value_or(face), s.size);
}

void SheetPage::FittedOfficeLine(int x, int y, const TopOffice& office, const FitSteps& steps, Face face) {
  // The step is chosen by the name alone; the number is joined on afterwards, so the steps must
  // leave room for it.
  const FitStep& s = ChooseFit(office.name, steps);
  Text(x, y + s.dy, OfficeLine(office.name, office.number, s), s.face.value_or(face), s.size);
}

void SheetPage::TwoLineText(int x, int y, std::string_view text, const FitSteps& steps, const TwoLines& lines,
                            Face face) {
  // From this byte length on, the steps are ignored: both lines take the caller's face and the one
  // size in lines.
  if (static_cast<int>(text.size()) < lines.from) {
    FittedText(x, y, text, steps, face);
    return;
  }
  const std::vector<std::string> two = LineTexts(text, {lines.first, lines.second});
  Text(x, y + lines.dy1, two[0], face, lines.size);
  Text(x, y + lines.dy2, two[1], face, lines.size);
}

void SheetPage::MonthCaptions(int x0, int step, int y, bool firstHalf, Face face, int size) {
  for (int k = 1; k <= 6; ++k) Text(x0 + step * (k - 1), y, MonthCaption(k, firstHalf), face, size);
}

void SheetPage::PutOfficeNumber(FieldTable fields, std::string_view name, std::string_view number, int step,
                                std::string_view style, int dy) {
  const Field& f = FindField(fields, name);
  FieldScope scope(*this, name);
  // The scope spans all the boxes, so the separate character records belong to one field.
  OfficeNumberBoxes(number, f.x, step, f.y + dy, f.size, f.face, style);
}

void SheetPage::PutOfficeNumber(FieldTable fields, std::string_view name, std::string_view number,
                                std::span<const int> xs) {
  const Field& f = FindField(fields, name);
  FieldScope scope(*this, name);
  // Only y, size and face come from the field here; its x is not used, as the boxes bring their
  // own.
  OfficeNumberBoxes(number, xs, f.y, f.size, f.face);
}

void SheetPage::PutPeriodMarks(FieldTable fields, std::string_view name, std::string_view judgePeriodKind,
                               const Strikes& strikes, int dy, std::string_view tag) {
  const Field& f = FindField(fields, name);
  FieldScope scope(*this, tag.empty() ? name : tag);
  // Both strike heights move by dy together with the mark, so a repeated block keeps its rules on
  // its own month rows. The horizontal places do not move.
  PeriodMarks(judgePeriodKind, {.textX = f.x, .textY = f.y + dy, .ruleX1 = strikes.x1, .ruleX2 = strikes.x2,
                                .strikeFirstHalfY = strikes.firstHalfY + dy,
                                .strikeSecondHalfY = strikes.secondHalfY + dy, .ruleWidth = strikes.width,
                                .face = f.face, .size = f.size});
}

void SheetPage::PeriodMarks(std::string_view judgePeriodKind, const PeriodMarkPlaces& p) {
  Text(p.textX, p.textY, HalfYearMark(judgePeriodKind), p.face, p.size);
  // The half that does not apply is struck out: a first-half period rules through the second-half
  // row. The second rule lies 10 units, or 1 mm, below the first.
  const int y = IsFirstHalf(judgePeriodKind) ? p.strikeSecondHalfY : p.strikeFirstHalfY;
  Line(p.ruleX1, y, p.ruleX2, y, p.ruleWidth);
  Line(p.ruleX1, y + 10, p.ruleX2, y + 10, p.ruleWidth);
}

}  // namespace morivo::sheet
