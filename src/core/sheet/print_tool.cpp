#include "core/sheet/print_tool.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text/codec.h"

namespace morivo::sheet {

namespace {

PreviewHandler& Handler() {
  static PreviewHandler handler;
  return handler;
}

void AppendNumber(std::string& out, int value) {
  out += std::to_string(value);
  out += ';';
}

void AppendText(std::string& out, std::string_view text) {
  out += text;
  out += ';';
}

std::filesystem::path ResolveInDataFolder(const std::filesystem::path& name) {
  return name.is_absolute() ? name : store::DataFolder() / name;
}

}  // namespace

int ColorIndex(std::string_view code) {
  // Letters name the components, so their order does not matter; "+" or "*"
  // last makes the colour bright.
  bool bright = false;
  if (!code.empty() && (code.back() == '+' || code.back() == '*')) {
    bright = true;
    code.remove_suffix(1);
  }
  std::string letters;
  for (char c : code) {
    letters += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  std::sort(letters.begin(), letters.end());
  struct Entry {
    std::string_view sorted;
    int plain, brightNo;
  };
  static constexpr std::array<Entry, 8> kTable{{{"N", 0, 7},
                                                {"R", 1, 9},
                                                {"G", 2, 10},
                                                {"GR", 3, 15},
                                                {"B", 4, 11},
                                                {"BR", 5, 12},
                                                {"BG", 6, 13},
                                                {"W", 8, 14}}};
  for (const Entry& e : kTable) {
    if (letters == e.sorted) return bright ? e.brightNo : e.plain;
  }
  return 0;
}

std::string SanitizeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Only a valid pair is stepped over whole: a lead byte before ";" or a
    // line end is a byte of its own, and the reader splits on bytes.
    if (IsSjisLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size() &&
        IsSjisTrailByte(static_cast<unsigned char>(text[i + 1]))) {
      out.append(text.substr(i, 2));
      ++i;
    } else if (c == ';') {
      out += "；";
    } else if (c == '\r' || c == '\n' || c == '\t') {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

PrintRecord MakeTextRecord(int x, int y, std::string_view text, std::string_view font, int size,
                           std::string_view style, std::string_view colour,
                           std::string_view background) {
  PrintRecord r;
  r.kind = PrintRecord::Kind::Text;
  r.x1 = x;
  r.y1 = y;
  r.text = SanitizeField(text);
  r.font = SanitizeField(font);
  r.size = size;
  r.style = SanitizeField(style);
  r.colour = ColorIndex(colour);
  r.background = SanitizeField(background);
  return r;
}

PrintRecord MakeLineRecord(int x1, int y1, int x2, int y2, int width, int penStyle,
                           std::string_view colour) {
  PrintRecord r;
  r.kind = PrintRecord::Kind::Line;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  r.width = width;
  r.penStyle = penStyle;
  r.colour = ColorIndex(colour);
  return r;
}

PrintRecord MakeBoxRecord(PrintRecord::Kind kind, int x1, int y1, int x2, int y2, int width,
                          int penStyle, std::string_view lineColour,
                          std::string_view fillColour, int fillStyle) {
  PrintRecord r = MakeLineRecord(x1, y1, x2, y2, width, penStyle, lineColour);
  r.kind = kind;
  r.fillColour = ColorIndex(fillColour);
  r.fillStyle = fillStyle;
  return r;
}

std::string FormatRecord(const PrintRecord& r) {
  using Kind = PrintRecord::Kind;
  if (r.kind == Kind::PageEnd) return "E\r\n";
  std::string line;
  switch (r.kind) {
    case Kind::Text:
      line = "T";
      AppendNumber(line, r.x1);
      AppendNumber(line, r.y1);
      AppendText(line, r.text);
      AppendText(line, r.font);
      AppendNumber(line, r.size);
      AppendText(line, r.style);
      AppendNumber(line, r.colour);
      AppendText(line, r.background);
      break;
    case Kind::Line:
      line = "L";
      for (int v : {r.x1, r.y1, r.x2, r.y2, r.width, r.penStyle, r.colour}) AppendNumber(line, v);
      break;
    case Kind::Box:
    case Kind::Circle:
      line = r.kind == Kind::Box ? "B" : "C";
      for (int v : {r.x1, r.y1, r.x2, r.y2, r.width, r.penStyle, r.colour, r.fillColour,
                    r.fillStyle}) {
        AppendNumber(line, v);
      }
      break;
    case Kind::PageEnd:
      break;
  }
  line += "\r\n\r\n";
  return line;
}

void SetPreviewHandler(PreviewHandler handler) { Handler() = std::move(handler); }

PreviewHandler CurrentPreviewHandler() { return Handler(); }

TPrintTool::~TPrintTool() {
  if (file_.is_open()) file_.close();
}

void TPrintTool::SetFileName(std::string_view name) {
  // File names on this system are UTF-8; the program's texts are cp932.
  job_.scriptPath = std::filesystem::path(Utf16ToUtf8(Cp932ToUtf16(name)));
}

std::optional<std::string> PathToCp932(const std::filesystem::path& path) {
  return Utf16ToCp932(Utf8ToUtf16(path.string()));
}

store::IoResult TPrintTool::OpenFile() {
  if (file_.is_open()) file_.close();
  job_.scriptPath = ResolveInDataFolder(job_.scriptPath);
  failed_ = false;
  file_.open(job_.scriptPath, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!file_) {
    failed_ = true;
    return store::IoResult::Fail("印刷データファイル「" + store::DisplayName(job_.scriptPath) +
                                 "」を作成できませんでした。");
  }
  return store::IoResult::Ok();
}

store::IoResult TPrintTool::CloseFile() {
  bool ok = !failed_;
  if (file_.is_open()) {
    file_.flush();
    ok = ok && static_cast<bool>(file_);
    file_.close();
    ok = ok && !file_.fail();
  }
  failed_ = false;
  if (ok) return store::IoResult::Ok();
  return store::IoResult::Fail("印刷データファイル「" + store::DisplayName(job_.scriptPath) +
                               "」を書き込めませんでした。");
}

void TPrintTool::Write(const PrintRecord& record) {
  if (!file_.is_open()) {
    failed_ = true;
    return;
  }
  const std::string bytes = FormatRecord(record);
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file_) failed_ = true;
}

void TPrintTool::TextOut(int x, int y, std::string_view text, std::string_view font, int size,
                         std::string_view style, std::string_view colour,
                         std::string_view background) {
  Write(MakeTextRecord(x, y, text, font, size, style, colour, background));
}

void TPrintTool::Line(int x1, int y1, int x2, int y2, int width, int penStyle,
                      std::string_view colour) {
  Write(MakeLineRecord(x1, y1, x2, y2, width, penStyle, colour));
}

void TPrintTool::Box(int x1, int y1, int x2, int y2, int width, int penStyle,
                     std::string_view lineColour, std::string_view fillColour, int fillStyle) {
  Write(MakeBoxRecord(PrintRecord::Kind::Box, x1, y1, x2, y2, width, penStyle, lineColour,
                      fillColour, fillStyle));
}

void TPrintTool::Circle(int x1, int y1, int x2, int y2, int width, int penStyle,
                        std::string_view lineColour, std::string_view fillColour,
                        int fillStyle) {
  Write(MakeBoxRecord(PrintRecord::Kind::Circle, x1, y1, x2, y2, width, penStyle, lineColour,
                      fillColour, fillStyle));
}

void TPrintTool::NewPage() {
  PrintRecord r;
  r.kind = PrintRecord::Kind::PageEnd;
  Write(r);
}

void TPrintTool::Preview() const {
  PrintJob job = job_;
  job.scriptPath = ResolveInDataFolder(job.scriptPath);
  if (Handler()) Handler()(job);
}

}  // namespace morivo::sheet
