#pragma once
// Writing a check-sheet page: records with the sheets' defaults (black texts
// on an opaque white cell, rules and frames in the chosen line colour), the
// static part of a form as a table of records, and the small pieces every
// form prints (footer identifier, period marks, office-number boxes, choice
// circles, month rows, fitted texts). Coordinates in 0.1 mm, sizes in points.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/sheet/cell_fit.h"
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_figures.h"
#include "core/sheet/sheet_texts.h"

namespace morivo::sheet {

// One static record of a form. Frames are unfilled boxes, white boxes are
// filled white and hide what was drawn in them before. Rule texts are
// captions printed in the line colour, as part of the ruling.
struct StaticRecord {
  enum class Kind { Text, Line, Frame, WhiteBox, Circle, RuleText };
  Kind kind = Kind::Text;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 2;  // lines, frames, boxes
  Face face = Face::P;
  int size = 9;  // texts
  const char* text = "";
  int penStyle = 0;
};

// Table rows, in the form's own words.
constexpr StaticRecord T(int x, int y, const char* text, Face face, int size) {
  return {StaticRecord::Kind::Text, x, y, 0, 0, 0, face, size, text, 0};
}
constexpr StaticRecord RT(int x, int y, const char* text, Face face, int size) {
  return {StaticRecord::Kind::RuleText, x, y, 0, 0, 0, face, size, text, 0};
}
constexpr StaticRecord L(int x1, int y1, int x2, int y2, int width = 2, int penStyle = 0) {
  return {StaticRecord::Kind::Line, x1, y1, x2, y2, width, Face::P, 0, "", penStyle};
}
constexpr StaticRecord F(int x1, int y1, int x2, int y2, int width = 2) {
  return {StaticRecord::Kind::Frame, x1, y1, x2, y2, width, Face::P, 0, "", 0};
}
constexpr StaticRecord W(int x1, int y1, int x2, int y2, int width = 2) {
  return {StaticRecord::Kind::WhiteBox, x1, y1, x2, y2, width, Face::P, 0, "", 0};
}

// A variable item of a form, as the form's description lists it: its name,
// where it prints, in which face and size, the fitting steps of a text that
// must fit its cell, and what the fill prints there (in the form's words).
// The fill hands values to fields by name; a name the table lacks is an
// error, so a misspelt field fails a test instead of printing nothing.
struct Field {
  const char* name = "";
  int x = 0, y = 0;
  Face face = Face::P;
  int size = 10;
  const FitSteps* fit = nullptr;
  const char* format = "";
};
using FieldTable = std::span<const Field>;

// The field of a name; throws std::invalid_argument for a name not in the table.
const Field& FindField(FieldTable fields, std::string_view name);

class SheetPage {
 public:
  SheetPage(PrintWriter& writer, const SheetData& data);
  SheetPage(PrintWriter& writer, std::string fontGothic, std::string fontPGothic, std::string lineColor);

  PrintWriter& Writer() { return writer_; }
  const std::string& FontName(Face face) const { return face == Face::G ? gothic_ : pgothic_; }
  const std::string& LineColor() const { return lineColor_; }

  // A figure (a count, total, average or share) that would end past its
  // cell prints whole at a smaller size (see cell_fit.h).
  void Text(int x, int y, std::string_view text, Face face, int size, std::string_view style = {});
  // A caption in the line colour, regular, on its opaque white cell.
  void RuleText(int x, int y, std::string_view text, Face face, int size);
  void Line(int x1, int y1, int x2, int y2, int width = 2, int penStyle = 0);
  void Frame(int x1, int y1, int x2, int y2, int width = 2);
  void WhiteBox(int x1, int y1, int x2, int y2, int width = 2);
  // A choice circle: the unfilled ellipse in the box, around a printed word.
  void ChoiceCircle(int x1, int y1, int x2, int y2, int width = 2);
  // A circle with a pen and a fill of its own, not the line colour: a
  // black ring on a white disc ("N", "W+", fill style 0) hides the caption
  // under it, so the form prints the circled word again on top.
  void Circle(int x1, int y1, int x2, int y2, int width, std::string_view pen, std::string_view fill,
              int fillStyle);
  // Ends the page; the records that follow are on the next one.
  void NewPage() { writer_.NewPage(); }

  // A field's value: a text, or a fitted text when the field has steps;
  // moved by dx, dy. `tag` names the printed field when one table entry
  // serves several (the blocks of the three services: "ratio.2").
  void Put(FieldTable fields, std::string_view name, std::string_view text, int dx = 0, int dy = 0,
           std::string_view tag = {});
  // A field's text as Put prints it while it is shorter than `from` bytes
  // as stored; from there on its full-width form on two lines at the field's
  // x: the first `first` bytes at y1, the next `second` bytes (0: the whole
  // rest) at y2, in `face`. Moved by dy like Put; true when it took two lines.
  struct FieldLines {
    int from = 0;
    int first = 0, second = 0;
    int y1 = 0, y2 = 0;
    int size = 8;
    int secondSize = 0;  // 0: as the first line
    Face face = Face::P;
  };
  bool PutLines(FieldTable fields, std::string_view name, std::string_view text, const FieldLines& lines,
                int dy = 0);
  // Tags the records written while it lives as the named field of a form,
  // for the composite fields (month rows, number boxes, office lines).
  class FieldScope {
   public:
    FieldScope(SheetPage& page, std::string_view name) : writer_(page.Writer()) { writer_.BeginField(name); }
    ~FieldScope() { writer_.EndField(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    PrintWriter& writer_;
  };

  // Static records moved by dx, dy, in table order.
  void Draw(std::span<const StaticRecord> records, int dx = 0, int dy = 0);
  // count rules x = x0 + step * k (k = 0..count-1) from y1 to y2.
  void VerticalRun(int x0, int step, int count, int y1, int y2, int width = 2);
  // One character a record, y rising by step: a caption written vertically.
  void VerticalText(int x, int y0, int step, std::string_view text, Face face, int size);
  // An upright corporation name in a corporation column: its columns of
  // writing (see VerticalNameColumns) from the left, each from the top down,
  // every place written. `xs[n - 1]` holds the x offsets from the column's
  // left edge x0 when the name takes n columns of writing.
  struct VerticalNamePlaces {
    VerticalNameLimits limits;
    std::vector<std::vector<int>> xs;
    int y0 = 0, pitch = 30;
    Face face = Face::G;
    int size = 8;
  };
  void VerticalName(int x0, std::string_view name, const VerticalNamePlaces& places);

  // The form identifier at the foot of the page, in P.
  void Footer(std::string_view text, int x = 1600, int y = 2880, int size = 8);

  // The office number one character a box: character k (1..10), made
  // full-width, at x0 + step * (k - 1); missing characters print empty.
  void OfficeNumberBoxes(std::string_view number, int x0, int step, int y, int size,
                         Face face = Face::G, std::string_view style = {});
  // The same with the x of each of the ten boxes, for forms whose boxes are
  // not evenly spaced.
  void OfficeNumberBoxes(std::string_view number, std::span<const int> xs, int y, int size,
                         Face face = Face::G, std::string_view style = {});

  // The office number in the boxes of its field: from the field's x `step`
  // apart (or at the boxes' own xs), at its y moved by dy, in its face and
  // size, tagged with the field's name.
  void PutOfficeNumber(FieldTable fields, std::string_view name, std::string_view number, int step,
                       std::string_view style = {}, int dy = 0);
  void PutOfficeNumber(FieldTable fields, std::string_view name, std::string_view number, std::span<const int> xs);

  // The six month captions of a half year (３月..８月 for the first, ９月..２月
  // for the second), `step` apart from x0, at y.
  void MonthCaptions(int x0, int step, int y, bool firstHalf, Face face = Face::G, int size = 9);

  // A month row as count texts: slot k at x0 + step * (k - 1), the total at
  // totalX, all at y in G.
  void MonthRowTexts(const MonthRow& row, int x0, int step, int totalX, int y, int size = 10,
                     int width = 3);

  // A fitted text at x, base y (the step adds its dy; a step with a split
  // prints its two lines at dy and dy2).
  void FittedText(int x, int y, std::string_view text, const FitSteps& steps, Face face = Face::P);
  // An office line fitted on the office name.
  void FittedOfficeLine(int x, int y, const TopOffice& office, const FitSteps& steps, Face face = Face::P);
  // A fitted text whose last step takes two lines: a text of `from` bytes or
  // more (as stored) is made full-width and printed as its first `first`
  // bytes at y + dy1 and the next `second` bytes (0: the whole rest) at
  // y + dy2, in `size`; a shorter text takes the steps.
  struct TwoLines {
    int from = 0, first = 0, second = 0;
    int dy1 = 0, dy2 = 0;
    int size = 7;
  };
  void TwoLineText(int x, int y, std::string_view text, const FitSteps& steps, const TwoLines& lines,
                   Face face = Face::P);

  // The half-year mark: "（ 前期 ）" or "（ 後期 ）" at textX, textY, then two
  // rules from ruleX1 to ruleX2 through the month row of the other half (at
  // y and y + 10): strikeFirstHalfY when the period is the second half,
  // strikeSecondHalfY when it is the first.
  struct PeriodMarkPlaces {
    int textX = 0, textY = 0;
    int ruleX1 = 0, ruleX2 = 0;
    int strikeFirstHalfY = 0, strikeSecondHalfY = 0;
    int ruleWidth = 1;
    Face face = Face::P;
    int size = 10;
  };
  void PeriodMarks(std::string_view judgePeriodKind, const PeriodMarkPlaces& places);
  // The same at a field: the mark at its place in its face and size, the
  // strikes from x1 to x2 at firstHalfY or secondHalfY, all moved by dy and
  // tagged with `tag` (the field's name when empty).
  struct Strikes {
    int x1 = 0, x2 = 0;
    int firstHalfY = 0, secondHalfY = 0;
    int width = 1;
  };
  void PutPeriodMarks(FieldTable fields, std::string_view name, std::string_view judgePeriodKind,
                      const Strikes& strikes, int dy = 0, std::string_view tag = {});

 private:
  void Write(int x, int y, std::string_view text, Face face, double size, std::string_view style,
             std::string_view colour);

  PrintWriter& writer_;
  std::string gothic_, pgothic_, lineColor_;
  // What the page holds so far, where the figures' cells end; forgotten
  // when the writer's page ends, whoever ended it.
  CellEdges& Edges();
  CellEdges edges_;
  int edgesPage_ = 0;
};

}  // namespace morivo::sheet
