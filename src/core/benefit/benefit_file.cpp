#include "core/benefit/benefit_file.h"

#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <unordered_map>

#include "core/store/files.h"
#include "core/text/codec.h"
#include "core/text/lines.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace fs = std::filesystem;
namespace {

constexpr char kBenefitDataKind[] = "821";
constexpr char kUnusedRecordMark[] = "99";
// Record kind (field 0) of the end record, the last line of a whole file.
constexpr char kEndRecordKind[] = "3";
// Field 2 of the summary record that names the submitting office in field 4,
// as field 7 of the control record does.
constexpr char kOfficeRecordKind[] = "8211";
constexpr std::size_t kControlOfficeField = 7;
constexpr std::size_t kOfficeRecordOfficeField = 4;
// A file names one office; a few different ones are plenty to show that it
// is not the registered office's.
constexpr std::size_t kMaxFileOffices = 4;
// A control record is about a hundred bytes; a file whose first line does not
// end within this many bytes is not a benefit-management file, and is not
// read any further.
constexpr std::size_t kHeadBytes = 64 * 1024;

bool IsBlankByte(unsigned char c) { return c <= 32; }

bool IsBlankLine(std::string_view s) {
  for (char c : s)
    if (!IsBlankByte(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string_view TrimView(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlankByte(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && IsBlankByte(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

struct Line {
  std::string_view text;
  std::size_t number;  // 1-based line number in the file, for messages
};

// The lines of a text that hold something, ended by CR LF, LF or CR. Blank
// lines (a trailing empty line, a DOS end-of-file mark) carry no record.
std::vector<Line> NonBlankLines(std::string_view text) {
  std::vector<Line> lines;
  ForEachLine(text, [&](std::string_view l, std::size_t number) {
    if (!IsBlankLine(l)) lines.push_back({l, number});
  });
  return lines;
}

// Up to n bytes of fd from offset at; fewer only at the file's end, -1 on a
// read error.
ssize_t ReadAt(int fd, char* p, std::size_t n, std::uintmax_t at) {
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, p + got, n - got, static_cast<off_t>(at + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

// Calls fn(line, number) for every line of the file from its start, as
// ForEachLine would for the whole text, holding only a piece of the text at
// a time in buffer. bytes is the length of the text. False when the file
// could not be read.
template <class Fn>
bool ForEachFileLine(int fd, std::string& buffer, std::uintmax_t& bytes, Fn&& fn) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  if (buffer.size() < kPiece) buffer.resize(kPiece);
  bytes = 0;
  std::size_t number = 1;
  std::size_t kept = 0;  // an unfinished line at the buffer's front
  while (true) {
    if (kept == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than a piece
    const std::size_t room = buffer.size() - kept;
    const ssize_t read = ReadAt(fd, buffer.data() + kept, room, bytes);
    if (read < 0) return false;
    const std::size_t got = kept + static_cast<std::size_t>(read);
    bytes += static_cast<std::uintmax_t>(read);
    const bool last = static_cast<std::size_t>(read) < room;
    const std::string_view text(buffer.data(), got);
    // Only lines whose end is in the buffer; a CR last may be the first half
    // of a CR LF.
    std::size_t stop = got;
    if (!last) {
      std::size_t limit = got;
      if (limit > 0 && text[limit - 1] == '\r') --limit;
      const std::size_t end = limit == 0 ? std::string_view::npos : text.find_last_of("\r\n", limit - 1);
      stop = end == std::string_view::npos ? 0 : end + 1;
    }
    std::size_t lines = 0;
    ForEachLine(text.substr(0, stop), [&](std::string_view line, std::size_t n) {
      fn(line, number + n - 1);
      lines = n;
    });
    number += lines;
    if (last) return true;
    kept = got - stop;
    std::memmove(buffer.data(), buffer.data() + stop, kept);
  }
}

// A file descriptor closed when it goes out of scope.
struct OpenedFile {
  int fd = -1;
  ~OpenedFile() {
    if (fd >= 0) ::close(fd);
  }
};

std::string Dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

std::string NotBenefitDataMessage() {
  return "このデータは、給付管理票データではありません。処理を中止します。";
}

std::string ShortRecordMessage(const std::string& name, std::size_t line, std::size_t fields) {
  return "ファイル「" + name + "」の" + std::to_string(line) + "行目は項目が足りません（" +
         std::to_string(fields) + "項目）。\r給付管理票データが途中で切れているか、壊れています。" +
         "処理を中止します。";
}

std::string BrokenLineMessage(const std::string& name, std::size_t line) {
  return "ファイル「" + name + "」の" + std::to_string(line) +
         "行目に、読めない文字があります。\r給付管理票データが壊れています。処理を中止します。";
}

std::string CutShortMessage(const std::string& name) {
  return "ファイル「" + name +
         "」は、途中で切れているようです（最後の行が終了レコードではありません）。\r"
         "コピーやダウンロードが途中で止まった可能性があります。\r"
         "元の場所からファイルをもう一度取り直して、読み込んでください。\r"
         "処理を中止します。";
}

// True when the line is an end record: record kind "3" in its first field.
bool IsEndRecord(std::string_view line) {
  const std::string_view first = line.substr(0, line.find(','));
  if (first.find('"') == std::string_view::npos) return TrimView(first) == kEndRecordKind;
  const Fields f = SplitBenefitLine(line);  // a quoted first field may hold a comma
  return !f.empty() && f.front() == kEndRecordKind;
}

std::string UnreadableMessage(const std::string& name) {
  return "ファイル「" + name + "」を読み込めませんでした。処理を中止します。";
}

TReadResult Refuse(std::string message) {
  TReadResult r;
  r.message = std::move(message);
  return r;
}

}  // namespace

void SplitBenefitLine(std::string_view line, Fields& out) {
  out.clear();
  if (line.empty()) return;
  const std::size_t n = line.size();
  std::size_t p = 0;
  // cp932 trail bytes are 0x40 and above, so a comma or a quote byte is
  // always a character of its own.
  while (true) {
    std::size_t q = p;
    while (q < n && IsBlankByte(static_cast<unsigned char>(line[q]))) ++q;
    std::string& field = out.emplace_back();
    if (q < n && line[q] == '"') {
      ++q;
      while (q < n) {
        std::size_t close = line.find('"', q);
        if (close == std::string_view::npos) {  // an open quote takes the rest
          field.append(line.substr(q));
          q = n;
          break;
        }
        field.append(line.substr(q, close - q));
        if (close + 1 < n && line[close + 1] == '"') {
          field += '"';
          q = close + 2;
          continue;
        }
        q = close + 1;
        break;
      }
      // Anything between the closing quote and the comma belongs to the field.
      std::size_t comma = line.find(',', q);
      std::size_t end = comma == std::string_view::npos ? n : comma;
      field.append(TrimView(line.substr(q, end - q)));
      p = end;
    } else {
      std::size_t comma = line.find(',', p);
      std::size_t end = comma == std::string_view::npos ? n : comma;
      field.assign(TrimView(line.substr(p, end - p)));
      p = end;
    }
    if (p >= n) break;
    ++p;  // past the comma; a comma at the very end gives a last empty field
  }
}

Fields SplitBenefitLine(std::string_view line) {
  Fields f;
  SplitBenefitLine(line, f);
  return f;
}

namespace {

// The fields of a line as SplitBenefitLine gives them, as views: into the
// line itself when it holds no quote (every field is then the trimmed text
// between two commas), else into store.
void SplitBenefitLineViews(std::string_view line, Fields& store, std::vector<std::string_view>& out) {
  out.clear();
  if (line.find('"') != std::string_view::npos) {
    SplitBenefitLine(line, store);
    out.assign(store.begin(), store.end());
    return;
  }
  if (line.empty()) return;
  std::size_t p = 0;
  while (true) {
    const std::size_t comma = line.find(',', p);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    out.push_back(TrimView(line.substr(p, end - p)));
    if (end >= line.size()) break;
    p = end + 1;
  }
}

}  // namespace

std::optional<std::array<std::string, 5>> PreviousMonthLabels(std::string_view s) {
  if (s.size() != 6) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  int year = static_cast<int>(ToIntDef(s.substr(0, 4), 0));
  int month = static_cast<int>(ToIntDef(s.substr(4, 2), 0));
  if (month < 1 || month > 12) return std::nullopt;
  std::array<std::string, 5> labels;
  for (int k = 1; k <= 5; ++k) {
    int y = year, m = month - k;
    if (m < 1) {
      y -= 1;
      m += 12;
    }
    labels[static_cast<std::size_t>(k - 1)] =
        PadLeftZero(std::to_string(y), 4) + PadLeftZero(std::to_string(m), 2);
  }
  return labels;
}

Fields TReadSummary::CaptionRow() const {
  Fields row = {"提出月", "利用者数", "データ数 　", "", "", "", "", "", ""};
  if (!submissionMonth.empty()) {
    for (std::size_t k = 0; k < 5; ++k) row[3 + k] = monthLabels[k];
    row[8] = "範囲外";
  }
  return row;
}

Fields TReadSummary::DataRow() const {
  if (submissionMonth.empty()) return Fields(9);
  Fields row = {submissionMonth, std::to_string(clientCount), std::to_string(dataCount)};
  for (int c : monthCounts) row.push_back(std::to_string(c));
  row.push_back(std::to_string(outOfRange));
  return row;
}

TReadSummary SummarizeRead(const std::string& submissionMonth,
                           const std::array<std::string, 5>& monthLabels, const CumulativeRows& rows) {
  TReadSummary s;
  s.submissionMonth = submissionMonth;
  s.monthLabels = monthLabels;
  s.dataCount = static_cast<int>(rows.size());
  std::string_view lastKey;
  for (const TCumulativeBenefitRecord& r : rows) {
    // A person's rows interrupted by another person's count as two runs.
    if (r.personKey != lastKey) {
      ++s.clientCount;
      lastKey = r.personKey;
    }
    bool counted = false;
    for (std::size_t k = 0; k < 5 && !counted; ++k) {
      if (r.serviceMonth == monthLabels[k]) {
        ++s.monthCounts[k];
        counted = true;
      }
    }
    if (!counted) ++s.outOfRange;
  }
  return s;
}

std::string FileNameText(const fs::path& path) { return store::DisplayName(path); }

std::string PathText(const fs::path& path) {
  auto cp = Utf16ToCp932(Utf8ToUtf16(path.string()));
  return cp ? *cp : path.string();
}

std::string FileNameRefusal(const fs::path& path) {
  const std::optional<std::string> name = Utf16ToCp932(Utf8ToUtf16(path.filename().string()));
  if (name && FirstBrokenByte(*name) == std::string::npos) return {};
  return "ファイル名に、使えない文字が含まれています。\r"
         "ファイル名を変えてから、もう一度読み込んでください。";
}

TReadResult ReadBenefitFile(const fs::path& path, const HistoryRows& history,
                            const OfficeRows& offices) {
  if (path.empty() || path.filename().empty()) return Refuse(NoFileChosenMessage());
  // Opened once, without waiting: a FIFO or a device would block the read for
  // ever. What is read is what was opened and looked at, whatever is put at
  // the name afterwards.
  OpenedFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  const int openError = errno;
  struct stat st {};
  if (file.fd < 0 && openError != ENOENT && openError != ENOTDIR && openError != EISDIR)
    return Refuse(UnreadableMessage(FileNameText(path)));
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || S_ISDIR(st.st_mode))
    return Refuse("このフォルダに指定されたファイルは存在しません。処理を中止します。");
  if (!S_ISREG(st.st_mode))
    return Refuse("指定されたファイルは、普通のファイルではありません。処理を中止します。");
  ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  if (std::string why = FileNameRefusal(path); !why.empty()) return Refuse(std::move(why));
  const std::string name = FileNameText(path);
  if (name.starts_with("SE"))
    return Refuse(
        "このファイルは、請求データファイルだと思います。\r"
        "給付管理票データファイルを指定してください。\r"
        "処理を中止します。");
  for (const TReadHistoryRecord& h : history)
    if (h.fileName == name)
      return Refuse(name +
                    "は、既に読み込まれています。\r"
                    "再度読み込みの必要がある場合は、読込済データを削除してから行ってください。");

  // The head first: a large file chosen by mistake is refused without being
  // read whole.
  std::string text(kHeadBytes, '\0');
  const ssize_t headBytes = ReadAt(file.fd, text.data(), text.size(), 0);
  if (headBytes < 0) return Refuse(UnreadableMessage(name));
  const bool whole = static_cast<std::size_t>(headBytes) < text.size();
  text.resize(static_cast<std::size_t>(headBytes));
  {
    std::vector<Line> head = NonBlankLines(text);
    if (head.empty()) return Refuse(NotBenefitDataMessage());
    // A first line that runs to the end of the head may be cut short.
    std::size_t end = static_cast<std::size_t>(head.front().text.data() - text.data()) +
                      head.front().text.size();
    if (!whole && end >= text.size()) return Refuse(NotBenefitDataMessage());
    Fields control = SplitBenefitLine(head.front().text);
    if (control.size() < 5 || control[4] != kBenefitDataKind) return Refuse(NotBenefitDataMessage());
  }
  // The whole file is walked twice, a piece at a time: first for the lines
  // that hold something (the first is the control record, the last the end
  // record, those between the summary and the rows), then for the rows.
  std::string piece;
  std::size_t filled = 0;
  std::string firstLine;
  std::size_t firstNumber = 0;
  std::size_t broken = 0;
  bool endsWithEndRecord = false;
  std::uintmax_t bytes = 0;
  const bool readWhole = ForEachFileLine(file.fd, piece, bytes, [&](std::string_view l, std::size_t number) {
    if (IsBlankLine(l)) return;
    if (broken == 0 && FirstBrokenByte(l) != std::string_view::npos) broken = number;
    if (filled++ == 0) {
      firstLine = l;
      firstNumber = number;
    } else {
      endsWithEndRecord = IsEndRecord(l);
    }
  });
  if (!readWhole) return Refuse(UnreadableMessage(name));
  // A copy or a download that stopped loses the end record, and with it the
  // last clients: such a file would read as a smaller month without a word.
  // Blank lines after the end record carry nothing and are no cut.
  if (!endsWithEndRecord) return Refuse(CutShortMessage(name));
  if (broken != 0) return Refuse(BrokenLineMessage(name, broken));
  Fields f;
  SplitBenefitLine(firstLine, f);
  if (f.size() < 11) return Refuse(ShortRecordMessage(name, firstNumber, f.size()));
  const std::string submissionMonth = f[10];
  auto labels = PreviousMonthLabels(submissionMonth);
  if (!labels)
    return Refuse("ファイル「" + name + "」の" + std::to_string(firstNumber) +
                  "行目の提出月「" + CutBytes(submissionMonth, 20) +
                  "」が年月(YYYYMM)ではありません。処理を中止します。");

  TReadResult result;
  // The offices the file names as the one that submits it, each once.
  auto noteOffice = [&](std::string_view number) {
    if (number.empty() || result.fileOffices.size() >= kMaxFileOffices) return;
    std::string no = CutBytes(number, 20);
    for (const std::string& known : result.fileOffices)
      if (known == no) return;
    result.fileOffices.push_back(std::move(no));
  };
  noteOffice(f[kControlOfficeField]);
  TCurrentRead& read = result.read;
  read.fileName = name;
  if (filled > 3) read.rows.reserve(filled - 3);
  // Line 1 (the summary record) and the last line (the end record) are not
  // rows.
  std::size_t index = 0;
  std::optional<TReadResult> refusal;
  std::vector<std::string_view> v;
  std::uintmax_t bytesAgain = 0;
  const bool readAgain = ForEachFileLine(file.fd, piece, bytesAgain, [&](std::string_view l, std::size_t number) {
    if (IsBlankLine(l)) return;
    const std::size_t i = index++;
    if (refusal || i == 0 || i + 1 >= filled) return;
    SplitBenefitLineViews(l, f, v);
    if (v.size() > kOfficeRecordOfficeField && v[2] == kOfficeRecordKind) noteOffice(v[kOfficeRecordOfficeField]);
    if (i < 2) return;
    if (v.size() < 10) {
      refusal = Refuse(ShortRecordMessage(name, number, v.size()));
      return;
    }
    if (v[9] == kUnusedRecordMark) return;
    if (v.size() < 21) {
      refusal = Refuse(ShortRecordMessage(name, number, v.size()));
      return;
    }
    TCumulativeBenefitRecord& r = read.rows.emplace_back();
    r.serialNo = std::to_string(read.rows.size());
    r.claimMonth = submissionMonth;
    r.serviceMonth = v[3];
    r.personKey.reserve(v[4].size() + 1 + v[10].size());
    r.personKey.append(v[4]).append("-").append(v[10]);
    r.serviceCode = v[20];
    r.serviceName = ServiceTypeName(v[20]);
    r.officeNo = v[18];
    r.fileName = name;
    r.careLevel = v[13];
  });
  // A file that changed between the two walks is not the file that was checked.
  if (!readAgain || bytesAgain != bytes || index != filled) return Refuse(UnreadableMessage(name));

  if (refusal) return std::move(*refusal);

  if (!read.rows.empty() && !offices.empty()) {
    std::unordered_map<std::string_view, std::string_view> names;
    names.reserve(offices.size());
    for (const store::TProviderOfficeRecord& o : offices) names[o.officeNo] = o.officeName;
    for (TCumulativeBenefitRecord& r : read.rows)
      if (auto it = names.find(r.officeNo); it != names.end()) r.officeName = it->second;
  }

  read.summary = SummarizeRead(submissionMonth, *labels, read.rows);
  result.ok = true;
  result.message = ReadFinishedMessage(name);
  return result;
}

std::string ReadDiscardQuestion(std::string_view currentFileName) {
  return std::string(currentFileName) + "読込・表示中" + "（累積データに移動未）\r" + Dashes(60) +
         "\r読込中のデータを破棄して、新しい給付管理票データ(*.CSV)を読み込みますか？\r" +
         " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

std::string ReadStartQuestion() {
  return "給付管理票データ(*.csv)の読込を行います。\r" + Dashes(37) + "\r 　 開始＜はい＞　中止＜ｷｬﾝｾﾙ＞";
}

std::string ReadFileQuestion(const fs::path& path) {
  return "ファイル名：" + PathText(path) + "\r" + Dashes(61) +
         "\rこのＣＳＶファイルを読込みます。給付管理票データに間違いはありませんね？";
}

std::string NoFileChosenMessage() { return "ＣＳＶファイルが選択されていません。"; }

std::string ReadFinishedMessage(std::string_view fileName) {
  return std::string(fileName) + "の読み込みが終了しました。\r" + Dashes(50) +
         "\r内容を確認して、累積・給付管理票データに移動してください。\r" +
         "      累積データに移動(F6)  読込解除(F8)";
}

std::vector<std::string> OtherOffices(const std::vector<std::string>& fileOffices, std::string_view ownOfficeNo) {
  const std::string_view own = TrimView(ownOfficeNo);
  std::vector<std::string> others;
  if (own.empty()) return others;
  for (const std::string& no : fileOffices)
    if (no != own) others.push_back(no);
  return others;
}

std::string OtherOfficeQuestion(std::string_view fileName, const store::TOwnOfficeRecord& own,
                                const std::vector<std::string>& others) {
  std::string registered(TrimView(own.officeNo));
  if (!TrimView(own.officeName).empty()) registered += "　" + own.officeName;
  std::string named;
  for (const std::string& no : others) named += (named.empty() ? "" : "、") + no;
  return std::string(fileName) + "は、登録されている事業所とは別の事業所の給付管理票データです。\r" + Dashes(60) +
         "\r登録されている事業所：　" + registered + "\rこのファイルの事業所：　" + named +
         "\r\r別の事業所のデータが累積データに混ざると、チェックシートが正しく作成できません。\r"
         "このまま読み込みますか？\r"
         " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

}  // namespace morivo::benefit
