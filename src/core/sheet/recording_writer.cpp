/*
 * Turns drawing calls into records held in call order, and answers questions about them by
 * scanning that list. Each drawing call and page end goes through Add, which stamps the record
 * with the current page and the open field, so BeginField has to come before the calls it names.
 * In the queries that use OnPage, page 0 stands for all pages.
 */
#include "core/sheet/recording_writer.h"

#include <utility>

namespace morivo::sheet {

namespace {
bool OnPage(const PrintRecord& r, int page) { return page == 0 || r.page == page; }
}  // namespace

// Page and field are set here, over whatever the record came with. Appending may move the vector's
// storage, so a pointer from FieldRecord holds only until the next record is added or the list is
// cleared.
void RecordingWriter::Add(PrintRecord record) {
  record.page = page_;
  record.field = field_;
  records_.push_back(std::move(record));
}

void RecordingWriter::TextOut(int x, int y, std::string_view text, std::string_view font,
                              double size, std::string_view style, std::string_view colour,
                              std::string_view background) {
  Add(MakeTextRecord(x, y, text, font, size, style, colour, background));
}

void RecordingWriter::Line(int x1, int y1, int x2, int y2, int width, int penStyle,
                           std::string_view colour) {
  Add(MakeLineRecord(x1, y1, x2, y2, width, penStyle, colour));
}

void RecordingWriter::Box(int x1, int y1, int x2, int y2, int width, int penStyle,
                          std::string_view lineColour, std::string_view fillColour,
                          int fillStyle) {
  Add(MakeBoxRecord(PrintRecord::Kind::Box, x1, y1, x2, y2, width, penStyle, lineColour,
                    fillColour, fillStyle));
}

void RecordingWriter::Circle(int x1, int y1, int x2, int y2, int width, int penStyle,
                             std::string_view lineColour, std::string_view fillColour,
                             int fillStyle) {
  Add(MakeBoxRecord(PrintRecord::Kind::Circle, x1, y1, x2, y2, width, penStyle, lineColour,
                    fillColour, fillStyle));
}

// Runs from NewPage. The record is added before the page number rises, so a page end belongs to
// the page it closes: after two page ends they carry 1 and 2, and page_ is 3 even with nothing
// drawn there.
void RecordingWriter::EndPage() {
  PrintRecord r;
  r.kind = PrintRecord::Kind::PageEnd;
  Add(std::move(r));
  ++page_;
}

std::vector<PrintRecord> RecordingWriter::RecordsOnPage(int page) const {
  std::vector<PrintRecord> out;
  for (const PrintRecord& r : records_) {
    // An exact match: unlike in the other queries, page 0 finds nothing here, since pages count
    // from 1.
    if (r.page == page && r.kind != PrintRecord::Kind::PageEnd) out.push_back(r);
  }
  return out;
}

std::vector<std::string> RecordingWriter::FieldTexts(std::string_view field, int page) const {
  std::vector<std::string> out;
  // An empty field name matches the texts written outside any field.
  for (const PrintRecord& r : records_)
    if (r.kind == PrintRecord::Kind::Text && r.field == field && OnPage(r, page)) out.push_back(r.text);
  return out;
}

const PrintRecord* RecordingWriter::FieldRecord(std::string_view field, int page) const {
  for (const PrintRecord& r : records_)
    if (r.kind == PrintRecord::Kind::Text && r.field == field && OnPage(r, page)) return &r;
  return nullptr;
}

std::vector<std::string> RecordingWriter::TextsAt(int x, int y, int page) const {
  std::vector<std::string> out;
  for (const PrintRecord& r : records_) {
    if (r.kind == PrintRecord::Kind::Text && r.x1 == x && r.y1 == y && OnPage(r, page)) {
      out.push_back(r.text);
    }
  }
  return out;
}

std::vector<std::string> RecordingWriter::Texts(int page) const {
  std::vector<std::string> out;
  for (const PrintRecord& r : records_) {
    if (r.kind == PrintRecord::Kind::Text && OnPage(r, page)) out.push_back(r.text);
  }
  return out;
}

bool RecordingWriter::HasText(std::string_view text, int page) const {
  for (const PrintRecord& r : records_) {
    // Compares whole texts in their stored, sanitised form, so one written with ";" is found by
    // its full-width form.
    if (r.kind == PrintRecord::Kind::Text && r.text == text && OnPage(r, page)) return true;
  }
  return false;
}

int RecordingWriter::Count(PrintRecord::Kind kind, int page) const {
  int n = 0;
  for (const PrintRecord& r : records_) {
    if (r.kind == kind && OnPage(r, page)) ++n;
  }
  return n;
}

std::string RecordingWriter::ScriptText() const {
  std::string out;
  for (const PrintRecord& r : records_) out += FormatRecord(r);
  return out;
}

void RecordingWriter::Clear() {
  records_.clear();
  page_ = 1;
}

}  // namespace morivo::sheet
