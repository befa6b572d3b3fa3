#pragma once
// A PrintWriter that keeps the records in memory, so a test can ask what a
// layout wrote (which texts where, how many pages) without a file or a window.
#include <string>
#include <string_view>
#include <vector>

#include "core/sheet/print_tool.h"

namespace morivo::sheet {

class RecordingWriter : public PrintWriter {
 public:
  void TextOut(int x, int y, std::string_view text, std::string_view font, double size,
               std::string_view style, std::string_view colour,
               std::string_view background) override;
  void Line(int x1, int y1, int x2, int y2, int width, int penStyle,
            std::string_view colour) override;
  void Box(int x1, int y1, int x2, int y2, int width, int penStyle, std::string_view lineColour,
           std::string_view fillColour, int fillStyle) override;
  void Circle(int x1, int y1, int x2, int y2, int width, int penStyle,
              std::string_view lineColour, std::string_view fillColour, int fillStyle) override;
  void BeginField(std::string_view name) override { field_ = std::string(name); }
  void EndField() override { field_.clear(); }

  // Every record in call order, page ends included.
  const std::vector<PrintRecord>& Records() const { return records_; }
  // Pages of the script as the library counts them: page ends plus one.
  int PageCount() const { return page_; }

  // The drawing records of one page (page ends left out).
  std::vector<PrintRecord> RecordsOnPage(int page) const;
  // Texts written at exactly x, y (on any page when page is 0).
  std::vector<std::string> TextsAt(int x, int y, int page = 0) const;
  // All texts of a page (every page when 0), in call order.
  std::vector<std::string> Texts(int page = 0) const;
  // Whether some text record holds exactly this text (on a page, or any).
  bool HasText(std::string_view text, int page = 0) const;
  // The texts a named field printed (on a page, or any), in call order.
  std::vector<std::string> FieldTexts(std::string_view field, int page = 0) const;
  // The first text record of a named field, or nothing.
  const PrintRecord* FieldRecord(std::string_view field, int page = 0) const;
  // Number of records of one kind (on a page, or any).
  int Count(PrintRecord::Kind kind, int page = 0) const;

  // The script exactly as TPrintTool would write it, for golden files.
  std::string ScriptText() const;

  void Clear();

 protected:
  void EndPage() override;

 private:
  void Add(PrintRecord record);

  std::vector<PrintRecord> records_;
  int page_ = 1;
  std::string field_;
};

}  // namespace morivo::sheet
