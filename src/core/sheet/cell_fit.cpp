#include "core/sheet/cell_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/script/script_format.h"
#include "core/text/codec.h"

namespace morivo::sheet {

namespace {

constexpr std::string_view kBlank = "　";
constexpr std::array<std::string_view, 3> kUnits = {"件", "％", "%"};

bool IsHalfDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// Full-width ０..９ (0x824F..0x8258).
int FullDigit(std::string_view c) {
  if (c.size() != 2 || static_cast<unsigned char>(c[0]) != 0x82) return -1;
  const int d = static_cast<unsigned char>(c[1]) - 0x4F;
  return d >= 0 && d <= 9 ? d : -1;
}

bool IsFigureMark(std::string_view c) { return c == "," || c == "." || c == "，" || c == "．"; }

std::string_view TrimBlanks(std::string_view t) {
  for (;;) {
    if (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    else if (t.starts_with(kBlank)) t.remove_prefix(kBlank.size());
    else break;
  }
  for (;;) {
    // A trailing "　" is two bytes; its second byte is no lead byte, so the
    // text ends on it only when it really is one.
    if (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    else if (t.ends_with(kBlank) && IsCharBoundary(t, t.size() - kBlank.size())) t.remove_suffix(kBlank.size());
    else break;
  }
  return t;
}

// The characters of a text, each a view of its bytes.
template <class F>
void ForEachChar(std::string_view text, F&& f) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = CharLengthAt(text, i);
    f(text.substr(i, len));
    i += len;
  }
}

bool IsFixedPitch(std::string_view face) { return face == "ＭＳ ゴシック" || face == "ＭＳ 明朝"; }

// Advance widths of the proportional face (the renderer's IPAPGothic), in
// em / 2048, for the characters a figure is made of and the blanks.
struct Advance {
  std::string_view c;
  int units;
};
constexpr std::array<Advance, 17> kProportional = {{
    {" ", 553},    {",", 541},    {".", 541},    {"%", 1741},   {"％", 2007},  {"，", 1024},
    {"．", 1024},  {"０", 1393},  {"１", 1004},  {"２", 1352},  {"３", 1311},  {"４", 1393},
    {"５", 1352},  {"６", 1352},  {"７", 1249},  {"８", 1393},  {"９", 1352},
}};

int ProportionalUnits(std::string_view c) {
  if (IsHalfDigit(c)) return kEmUnits / 2;  // drawn with the fixed-pitch twin's digits
  for (const Advance& a : kProportional)
    if (a.c == c) return a.units;
  // Kanji and the full-width blank are an em; a half-width character the
  // table lacks is taken at half an em.
  return c.size() == 1 ? kEmUnits / 2 : kEmUnits;
}

}  // namespace

bool IsFigureText(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  for (std::string_view unit : kUnits) {
    if (t.ends_with(unit) && IsCharBoundary(t, t.size() - unit.size())) {
      t = TrimBlanks(t.substr(0, t.size() - unit.size()));
      break;
    }
  }
  if (t.empty()) return false;
  const bool bare = t.size() == text.size();
  int half = 0, full = 0, marks = 0;
  bool other = false;
  ForEachChar(t, [&](std::string_view c) {
    if (IsHalfDigit(c)) ++half;
    else if (FullDigit(c) >= 0) ++full;
    else if (IsFigureMark(c)) ++marks;
    else other = true;
  });
  if (other || half + full == 0) return false;
  // Digits alone, with no blank, mark or unit: an identifier when they are
  // full-width or many.
  if (bare && marks == 0 && (full > 0 || half + full >= 8)) return false;
  return true;
}

int TextWidthUnits(std::string_view text, std::string_view face) {
  const bool fixed = IsFixedPitch(face);
  int units = 0;
  ForEachChar(text, [&](std::string_view c) {
    units += fixed ? (c.size() == 1 ? kEmUnits / 2 : kEmUnits) : ProportionalUnits(c);
  });
  return units;
}

FigurePlace FitFigure(int x, int y, std::string_view text, std::string_view face, double size, CellEdge edge,
                      std::optional<double> leftInk) {
  const double ems = static_cast<double>(TextWidthUnits(text, face)) / kEmUnits;
  // A hair of room for the rounding of the sums; no size step is that close.
  auto ends = [&](double s, double at) { return x + ems * script::EmHeight(s) <= at + 1e-6; };
  if (ends(size, edge.line)) return {size, x, y};
  double s = std::floor(size / kFigureSizeStep) * kFigureSizeStep;
  if (s == size) s -= kFigureSizeStep;
  while (s > kSmallestFigureSize && !ends(s, edge.ink)) s -= kFigureSizeStep;
  s = std::max(s, kSmallestFigureSize);
  const int shift = static_cast<int>(std::lround((script::EmHeight(size) - script::EmHeight(s)) / 2));
  int at = x;
  // Still too wide at the smallest size: the room left of it in its own
  // cell is used before the figure runs into the next one.
  if (!ends(s, edge.ink) && leftInk) {
    const int room = static_cast<int>(std::ceil(*leftInk - 1e-6));
    const int clear = static_cast<int>(std::floor(edge.ink - ems * script::EmHeight(s) + 1e-6));
    at = std::clamp(clear, std::min(room, x), x);
  }
  return {s, at, y + shift};
}

void CellEdges::Add(int x, double halfPen, int y1, int y2) {
  stops_.push_back({x, halfPen, std::min(y1, y2), std::max(y1, y2)});
}

void CellEdges::Reach(int x) { farthest_ = std::max(farthest_, x); }

void CellEdges::Rule(int x1, int y1, int x2, int y2, int width) {
  Reach(std::max(x1, x2));
  if (x1 == x2) Add(x1, std::max(width, 1) / 2.0, y1, y2);
}

void CellEdges::Box(int x1, int y1, int x2, int y2, int width) {
  Rule(x1, y1, x1, y2, width);
  Rule(x2, y1, x2, y2, width);
}

void CellEdges::Text(int x, int y, double size) {
  Reach(x);
  Add(x, 0, y, y + static_cast<int>(std::lround(script::EmHeight(size))));
}

void CellEdges::Clear() {
  stops_.clear();
  farthest_ = 0;
}

std::optional<double> CellEdges::LeftInk(int x, int top, int bottom) const {
  std::optional<double> ink;
  for (const Stop& s : stops_)
    if (s.halfPen > 0 && s.x <= x && s.top < bottom && s.bottom > top && (!ink || s.x + s.halfPen > *ink))
      ink = s.x + s.halfPen;
  return ink;
}

CellEdge CellEdges::RightEdge(int x, int top, int bottom) const {
  const double paper = farthest_ > 2100 ? 2970 : 2100;
  CellEdge edge{paper, paper};
  for (const Stop& s : stops_)
    if (s.x > x && s.top < bottom && s.bottom > top &&
        (s.x < edge.line || (s.x == edge.line && s.x - s.halfPen < edge.ink)))
      edge = {double(s.x), s.x - s.halfPen};
  return edge;
}

}  // namespace morivo::sheet
