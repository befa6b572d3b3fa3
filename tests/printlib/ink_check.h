#pragma once
// A print script drawn as the preview and the printer draw it (the
// renderer's faces, sizes and positions, measured with its own text layout
// at 600 dpi), checked for what makes a text unreadable or a form broken:
// a text's ink that crosses a vertical rule within its line, overprints
// another text or runs past the paper, and a white text cell that cuts a
// rule drawn before it.
#include <QPoint>
#include <QString>
#include <string>
#include <vector>

#include "printlib/script_reader.h"

namespace morivo::kestro {

struct InkFinding {
  int page = 0;
  QPoint at;      // the text record's position, 0.1 mm
  QString text;
  std::string what;  // "crosses the rule at x 1850", "overprints 10,20 \"x\"", "cuts the rule at y 740" ...
  QString other{};   // the other text of an overprint
  // A crossing: how far the ink reaches past the rule's line, in 0.1 mm;
  // 0 or less when it only reaches into the rule's pen.
  double pastLine = 0;
  // "page 1: 1191,890 \"1,234\" crosses the rule at x 1265"
  std::string Line() const;
};

std::vector<InkFinding> InkFindings(const ScriptDocument& doc);
// The same as lines, sorted.
std::vector<std::string> Findings(const ScriptDocument& doc);

}  // namespace morivo::kestro
