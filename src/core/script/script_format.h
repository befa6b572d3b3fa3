#pragma once
// The print script as its writer (sheet/print_tool.h) and its reader, the
// KESTRO32 library, both know it. A script is cp932 text, one record a line:
// the record's letter, then each of its fields ended by kFieldEnd.
// Coordinates and pen widths are in 0.1 mm on the page, font sizes in points.

namespace morivo::script {

// Ends every field of a record; a text that holds one could end its field
// early, so the writer never lets one through.
inline constexpr char kFieldEnd = ';';

// Letters of the records the writer writes; the reader takes them in either
// case.
inline constexpr char kTextRecord = 'T';
inline constexpr char kLineRecord = 'L';
inline constexpr char kBoxRecord = 'B';
inline constexpr char kEllipseRecord = 'C';  // the ellipse inscribed in its box
// A line whose first byte is this letter ends a page; what follows is on the
// next page.
inline constexpr char kPageEndRecord = 'E';

// The height of a size's em in 0.1 mm: a text record asks for a font whose
// em is size / 72 inch. The writer's cell fitting and the reader's text
// cells both measure a text by it.
constexpr double EmHeight(double points) { return points * 254.0 / 72.0; }

}  // namespace morivo::script
