#pragma once
// Reader of print scripts and form files: one record per line, the record
// letter first, fields each ended by ";" (core/script/script_format.h).
// Pure C++, no Qt.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printlib/kestro32_export.h"

namespace morivo::kestro {

// Takes a record line apart field by field. The cursor is 1-based and starts
// at the second character, just after the record letter.
class FieldReader {
 public:
  explicit FieldReader(std::string_view line) : line_(line) {}
  // The text up to the next ";" (or the line's end), while the cursor stands
  // before the line's last character; otherwise an empty field.
  std::string_view Next();
  // The next field as a number, or fallback when it is not one.
  int NextInt(int fallback);

 private:
  std::string_view line_;
  std::size_t pos_ = 2;
};

// An optionally signed decimal integer after optional leading blanks, or hex
// digits after "$", "x" or "0x"; nothing may follow the last digit. A number
// out of the 32-bit range is not a number.
KESTRO32_EXPORT std::optional<int> ParseScriptInt(std::string_view field);
// A font size: a number as ParseScriptInt reads it, or decimal digits with a
// fraction ("8.5": a figure fitted to its cell takes half points).
std::optional<double> ParseScriptSize(std::string_view field);

struct FontStyle {
  bool bold = false, italic = false, underline = false, strikeOut = false;
  bool operator==(const FontStyle&) const = default;
};
// One of the eleven codes (B, I, U, S, BI, BU, BS, IU, IS, BIU, BIS) in any
// case; any other text is regular.
FontStyle ParseFontStyle(std::string_view code);

// The face a text gets when its record names none.
inline constexpr std::string_view kDefaultFace = "ＭＳ 明朝";

enum class RecordKind { None, Text, Line, Box, Ellipse, RoundBox, Fill, Image, PageEnd };

// A drawing record with every default applied.
struct DrawRecord {
  RecordKind kind = RecordKind::None;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Text: x1, y1 is the top-left of its cell
  std::string text;                      // Text: the text; Image: the bitmap's path
  std::string face;                      // Text
  double size = 12;                      // Text, points; negative keeps the previous height
  FontStyle style;                       // Text
  int colour = 0;                        // Text colour, or pen colour, or F's colour
  bool opaque = true;                    // Text: on a white cell
  int penWidth = 0, penStyle = 0;        // 0.1 mm; Line, Box, Ellipse, RoundBox
  int fillColour = 0, fillStyle = 0;     // Box, Ellipse, RoundBox
  int cornerWidth = 0, cornerHeight = 0; // RoundBox, 0.1 mm
};

// The upper-cased first byte of a line, or 0 for an empty line.
KESTRO32_EXPORT char RecordLetter(std::string_view line);
// A line of a script or form file; kind None for empty lines, header records
// and unknown letters, which draw nothing.
KESTRO32_EXPORT DrawRecord ParseDrawingLine(std::string_view line);

// Header records of a form file: the first P, M and D line each.
struct FormHeader {
  std::optional<std::pair<int, int>> paper;   // width, height, 0.1 mm
  std::optional<std::pair<int, int>> margin;  // top, left, 0.1 mm
  std::optional<std::pair<int, int>> shift;   // dx, dy, device units
};

// A script or form file with the offsets where its pages start, so drawing
// any page never reads the lines before it. A file is scanned once for its
// page ends when it is opened, a piece at a time, and then read a page at a
// time as its pages are asked for; only the page read last is held.
class KESTRO32_EXPORT ScriptDocument {
 public:
  ScriptDocument() : ScriptDocument(std::string()) {}
  // A document held whole in memory.
  explicit ScriptDocument(std::string bytes);

  // Nothing when the path is not an existing regular file or cannot be read.
  static std::optional<ScriptDocument> Load(const std::filesystem::path& path);

  // Page ends plus one: a page end as the last line adds an empty page.
  int PageCount() const { return static_cast<int>(pageStart_.size()); }
  // The lines of a page without its page end; empty beyond the last page.
  // The views stay valid until the next call on this document, which may
  // read another page in their place. A file changed since it was scanned
  // is scanned again, and its pages are then those it holds now.
  std::vector<std::string_view> PageLines(int page) const;
  // Whether the page runs to the end of the file rather than to a page end.
  bool PageEndsFile(int page) const { return page >= PageCount(); }
  // Page of this file under page `page` of a job when its pages repeat (a form
  // file): the end of the file counts as a page end, so a page end as the last
  // line adds no empty page to the cycle. Nothing for an empty file past page 1.
  std::optional<int> RepeatedPage(int page) const;

  FormHeader ReadHeader() const;

 private:
  struct OpenFile;

  // Finds the page starts of the open file as it is now; false when it
  // cannot be read.
  bool ScanFile() const;
  // Whether the open file is still as it was when it was last scanned, and
  // was not written to while it was scanned.
  bool FileUnchanged() const;
  // Reads page `page` of the open file into pageBytes_; false when the file
  // no longer holds that page where the scan found it.
  bool ReadPage(int page) const;
  std::uint64_t PageEnd(int page) const;

  std::string bytes_;                             // the whole text of a document held in memory
  mutable std::vector<std::uint64_t> pageStart_;  // byte offset of each page's first line
  mutable std::uint64_t size_ = 0;
  std::shared_ptr<OpenFile> file_;       // set when the pages are read from a file
  mutable std::string pageBytes_;        // the page read last, with its page end
  mutable int pageRead_ = 0;
};

// Page count of a job shown with a form file under its pages: the form's
// count when it is not smaller, else the script's count rounded up to whole
// repetitions of the form.
KESTRO32_EXPORT int PreviewPageTotal(int formPages, int scriptPages);

// Paper of a Windows paper code in whole millimetres, portrait; code 256 is
// the user paper of the form file's P record. Nothing for an unknown paper.
KESTRO32_EXPORT std::optional<std::pair<int, int>> PaperSizeMM(int code, int userWidth, int userHeight);

// Halves to the even neighbour, as every conversion to device units rounds.
KESTRO32_EXPORT int RoundHalfEven(double value);
// a * b / c rounded halves away from zero (font heights).
KESTRO32_EXPORT int MulDivRound(int a, int b, int c);

// What decides where a page's origin lies on the printable area.
struct PageSetup {
  int paperCode = 9;
  bool landscape = false;
  double printableWidthMm = 210, printableHeightMm = 297;
  int callerTop = 0, callerLeft = 0;      // 0.1 mm
  std::optional<std::pair<int, int>> formMargin;  // top, left from the form file
  int userPaperWidth = 0, userPaperHeight = 0;    // 0.1 mm
};

struct PageGeometry {
  bool knownPaper = true;
  double paperWidthMm = 0, paperHeightMm = 0;
  int originX = 0, originY = 0;  // 0.1 mm from the printable area's top-left
};

KESTRO32_EXPORT PageGeometry ComputePageGeometry(const PageSetup& setup);

}  // namespace morivo::kestro
