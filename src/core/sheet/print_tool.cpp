#include "core/sheet/print_tool.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "core/disk/error_text.h"
#include "core/script/script_format.h"
#include "core/text/codec.h"

namespace morivo::sheet {

namespace {

PreviewHandler& Handler() {
  static PreviewHandler handler;
  return handler;
}

// Records are formatted straight into memory the caller has made room for:
// at most this many bytes for a number and its ";".
constexpr std::size_t kNumberRoom = 12;

char* PutNumber(char* p, int value) {
  p = std::to_chars(p, p + kNumberRoom, value).ptr;
  *p++ = script::kFieldEnd;
  return p;
}

// A font size: whole points as a whole number, a half point with its one
// decimal ("8.5").
char* PutSize(char* p, double size) {
  const long long tenths = std::llround(size * 10);
  if (tenths % 10 == 0) return PutNumber(p, static_cast<int>(tenths / 10));
  if (tenths < 0) *p++ = '-';
  const long long magnitude = tenths < 0 ? -tenths : tenths;
  p = std::to_chars(p, p + kNumberRoom, magnitude / 10).ptr;
  *p++ = '.';
  *p++ = static_cast<char>('0' + magnitude % 10);
  *p++ = script::kFieldEnd;
  return p;
}

// A cp932 trail byte is 0x40 or above, so ";", CR, LF and TAB are always
// characters of their own: replacing them byte by byte never touches half a
// pair, and whole pairs pass unchanged.
constexpr bool IsUnsafeByte(char c) { return c == script::kFieldEnd || c == '\r' || c == '\n' || c == '\t'; }

// The same as a table, for the scan over every text of a job.
constexpr std::array<bool, 256> kUnsafeBytes = [] {
  std::array<bool, 256> t{};
  for (int b = 0; b < 256; ++b) t[static_cast<std::size_t>(b)] = IsUnsafeByte(static_cast<char>(b));
  return t;
}();

// A field and its ";"; at most twice the text's bytes and one.
char* PutField(char* p, std::string_view text, bool sanitize) {
  bool unsafe = false;
  if (sanitize)
    for (char c : text) unsafe |= kUnsafeBytes[static_cast<unsigned char>(c)];
  if (!unsafe) {
    if (!text.empty()) std::memcpy(p, text.data(), text.size());
    p += text.size();
  } else {
    constexpr std::string_view kFullWidthSemicolon = "；";
    for (char c : text) {
      if (c == script::kFieldEnd) {
        std::memcpy(p, kFullWidthSemicolon.data(), kFullWidthSemicolon.size());
        p += kFullWidthSemicolon.size();
      } else {
        *p++ = IsUnsafeByte(c) ? ' ' : c;
      }
    }
  }
  *p++ = script::kFieldEnd;
  return p;
}

constexpr std::string_view kRecordEnd = "\r\n\r\n";
constexpr char kPageEndLine[] = {script::kPageEndRecord, '\r', '\n'};
constexpr std::string_view kPageEnd(kPageEndLine, sizeof kPageEndLine);

char* PutRecordEnd(char* p) {
  std::memcpy(p, kRecordEnd.data(), kRecordEnd.size());
  return p + kRecordEnd.size();
}

std::size_t TextRecordRoom(std::string_view text, std::string_view font, std::string_view style,
                           std::string_view background) {
  return 1 + 4 * kNumberRoom + 2 * (text.size() + font.size() + style.size() + background.size()) + 4 +
         kRecordEnd.size();
}

char* PutTextRecord(char* p, int x, int y, std::string_view text, std::string_view font, double size,
                    std::string_view style, int colour, std::string_view background, bool sanitize) {
  *p++ = script::kTextRecord;
  p = PutNumber(p, x);
  p = PutNumber(p, y);
  p = PutField(p, text, sanitize);
  p = PutField(p, font, sanitize);
  p = PutSize(p, size);
  p = PutField(p, style, sanitize);
  p = PutNumber(p, colour);
  p = PutField(p, background, sanitize);
  return PutRecordEnd(p);
}

constexpr std::size_t kShapeRecordRoom = 1 + 9 * kNumberRoom + kRecordEnd.size();

char* PutShapeRecord(char* p, char letter, std::initializer_list<int> values) {
  *p++ = letter;
  for (int v : values) p = PutNumber(p, v);
  return PutRecordEnd(p);
}

// The bytes of a record as FormatRecord gives them; out must have room for
// RecordRoom(r).
std::size_t RecordRoom(const PrintRecord& r) {
  return r.kind == PrintRecord::Kind::Text ? TextRecordRoom(r.text, r.font, r.style, r.background)
                                           : kShapeRecordRoom;
}

char* PutRecord(char* p, const PrintRecord& r) {
  using Kind = PrintRecord::Kind;
  switch (r.kind) {
    case Kind::PageEnd:
      std::memcpy(p, kPageEnd.data(), kPageEnd.size());
      return p + kPageEnd.size();
    case Kind::Text:
      // A record's texts went through SanitizeField when it was made.
      return PutTextRecord(p, r.x1, r.y1, r.text, r.font, r.size, r.style, r.colour, r.background, false);
    case Kind::Line:
      return PutShapeRecord(p, script::kLineRecord, {r.x1, r.y1, r.x2, r.y2, r.width, r.penStyle, r.colour});
    case Kind::Box:
    case Kind::Circle:
      return PutShapeRecord(p, r.kind == Kind::Box ? script::kBoxRecord : script::kEllipseRecord,
                            {r.x1, r.y1, r.x2, r.y2, r.width, r.penStyle, r.colour, r.fillColour, r.fillStyle});
  }
  return p;
}

// Records wait in memory until this much is gathered.
constexpr std::size_t kBufferBytes = 256 * 1024;

std::filesystem::path ResolveInDataFolder(const std::filesystem::path& name) {
  return name.is_absolute() ? name : store::DataFolder() / name;
}

// "印刷データファイル「…」を<failed>（reason）。" and what the user can do.
store::IoResult ScriptFailure(const std::filesystem::path& path, std::string_view failed, int error) {
  std::string message = "印刷データファイル「" + store::DisplayName(path) + "」を" + std::string(failed);
  if (error != 0) message += "（" + store::SystemErrorText(error) + "）";
  message +=
      "。\r印刷を中止しました。フォルダに書き込めるか、ディスクに空きがあるかを確かめてから、"
      "もう一度印刷してください。";
  return store::IoResult::Fail(std::move(message));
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
  // No colour is named by more than two letters.
  if (code.empty() || code.size() > 2) return 0;
  char letters[2];
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    letters[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (code.size() == 2 && letters[1] < letters[0]) std::swap(letters[0], letters[1]);
  const std::string_view sorted(letters, code.size());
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
    if (sorted == e.sorted) return bright ? e.brightNo : e.plain;
  }
  return 0;
}

std::string SanitizeField(std::string_view text) {
  std::string out(2 * text.size() + 1, '\0');
  out.resize(static_cast<std::size_t>(PutField(out.data(), text, true) - out.data()) - 1);  // without the ";"
  return out;
}

PrintRecord MakeTextRecord(int x, int y, std::string_view text, std::string_view font, double size,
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

void AppendRecord(std::string& out, const PrintRecord& r) {
  const std::size_t at = out.size();
  out.resize(at + RecordRoom(r));
  out.resize(static_cast<std::size_t>(PutRecord(out.data() + at, r) - out.data()));
}

std::string FormatRecord(const PrintRecord& r) {
  std::string line;
  AppendRecord(line, r);
  return line;
}

void SetPreviewHandler(PreviewHandler handler) { Handler() = std::move(handler); }

PreviewHandler CurrentPreviewHandler() { return Handler(); }

// A job never closed leaves the old script: its new file goes with it.
TPrintTool::~TPrintTool() = default;

void TPrintTool::SetFileName(std::string_view name) {
  // File names on this system are UTF-8; the program's texts are cp932.
  job_.scriptPath = std::filesystem::path(Utf16ToUtf8(Cp932ToUtf16(name)));
}

std::optional<std::string> PathToCp932(const std::filesystem::path& path) {
  return Utf16ToCp932(Utf8ToUtf16(path.string()));
}

store::IoResult TPrintTool::OpenFile() {
  file_.reset();
  job_.scriptPath = ResolveInDataFolder(job_.scriptPath);
  failed_ = false;
  error_ = 0;
  used_ = 0;
  // Scratch, handed to the previewer and gone with the program: it gets
  // what the umask gives, whatever file another user left at its name.
  file_ = std::make_unique<disk::TemporaryFile>(job_.scriptPath, disk::WorkKind::temporary, disk::NewRights::ofUmask);
  if (file_->failure() == disk::ReplaceFailure::ownerOnly) {
    // Another user's script, left by that user's print, in a folder where
    // only its owner may replace it: nothing is written, and the user is
    // told whose it is and when it goes.
    const unsigned owner = file_->replaced().st.st_uid;
    file_.reset();
    return store::IoResult::Fail(
        "印刷データファイル「" + store::DisplayName(job_.scriptPath) + "」は、" + disk::OwnerOnlyRuleText(owner) +
        "。そのため、印刷を中止しました。\r"
        "このプログラムが印刷のときに作るこのファイルは、印刷したユーザーがプログラムを終了すると削除されます。"
        "その後で、もう一度印刷してください。\r"
        "すぐに印刷が必要なときは、フォルダを管理している人に、このファイルを削除してもらうか、"
        "フォルダのスティッキービットを外してもらってください。");
  }
  if (!file_->ok()) {
    Fail(file_->error());
    file_.reset();
    return ScriptFailure(job_.scriptPath, "作成できませんでした", error_);
  }
  return store::IoResult::Ok();
}

store::IoResult TPrintTool::CloseFile() {
  std::string_view failed = "書き込めませんでした";
  if (file_) {
    Flush();
    // The script is scratch, written again at every print: no wait for the
    // disk.
    if (!failed_ && !file_->Finish(/*durable=*/false)) Fail(file_->error());
    if (!failed_ && !file_->RenameOverTarget(/*durable=*/false)) {
      Fail(file_->error());
      failed = "置き換えられませんでした";
    }
    file_.reset();  // removes the new file unless it was renamed
  }
  const bool ok = !failed_;
  const int error = error_;
  failed_ = false;
  error_ = 0;
  used_ = 0;
  if (ok) return store::IoResult::Ok();
  return ScriptFailure(job_.scriptPath, failed, error);
}

void TPrintTool::Fail(int error) {
  if (!failed_) error_ = error;
  failed_ = true;
}

char* TPrintTool::Room(std::size_t bytes) {
  if (!file_) {
    Fail(0);
    return nullptr;
  }
  if (used_ + bytes > capacity_) {
    Flush();
    if (bytes > capacity_) {
      capacity_ = std::max(bytes, kBufferBytes);
      buffer_ = std::make_unique<char[]>(capacity_);
    }
  }
  return buffer_.get() + used_;
}

void TPrintTool::Wrote(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

void TPrintTool::Flush() {
  if (used_ == 0) return;
  if (!failed_ && !file_->Write(std::string_view(buffer_.get(), used_))) Fail(file_->error());
  used_ = 0;
}

void TPrintTool::TextOut(int x, int y, std::string_view text, std::string_view font, double size,
                         std::string_view style, std::string_view colour,
                         std::string_view background) {
  // As MakeTextRecord and FormatRecord would write it, without the record.
  if (char* p = Room(TextRecordRoom(text, font, style, background)))
    Wrote(PutTextRecord(p, x, y, text, font, size, style, ColorIndex(colour), background, true));
}

void TPrintTool::Line(int x1, int y1, int x2, int y2, int width, int penStyle,
                      std::string_view colour) {
  if (char* p = Room(kShapeRecordRoom))
    Wrote(PutShapeRecord(p, script::kLineRecord, {x1, y1, x2, y2, width, penStyle, ColorIndex(colour)}));
}

void TPrintTool::Box(int x1, int y1, int x2, int y2, int width, int penStyle,
                     std::string_view lineColour, std::string_view fillColour, int fillStyle) {
  if (char* p = Room(kShapeRecordRoom))
    Wrote(PutShapeRecord(p, script::kBoxRecord, {x1, y1, x2, y2, width, penStyle, ColorIndex(lineColour),
                                                 ColorIndex(fillColour), fillStyle}));
}

void TPrintTool::Circle(int x1, int y1, int x2, int y2, int width, int penStyle,
                        std::string_view lineColour, std::string_view fillColour,
                        int fillStyle) {
  if (char* p = Room(kShapeRecordRoom))
    Wrote(PutShapeRecord(p, script::kEllipseRecord,
                         {x1, y1, x2, y2, width, penStyle, ColorIndex(lineColour), ColorIndex(fillColour),
                          fillStyle}));
}

void TPrintTool::EndPage() {
  if (char* p = Room(kPageEnd.size())) {
    std::memcpy(p, kPageEnd.data(), kPageEnd.size());
    Wrote(p + kPageEnd.size());
  }
}

void TPrintTool::Preview() const {
  PrintJob job = job_;
  job.scriptPath = ResolveInDataFolder(job.scriptPath);
  if (Handler()) Handler()(job);
}

}  // namespace morivo::sheet
