/*
 * Keeps the cumulative benefit rows, the read history and the provider office master in step
 * between memory and their store files. Loading parses the files, then fills the rows' office
 * names from the master. The commands that change stored data first work out the new state beside
 * the old one, as index lists, copies and finished file text, then write the files, and touch
 * memory once the write has succeeded. A failed write therefore leaves the data in memory as it
 * was. Rows are mostly handled through index lists, which sorting reorders and Permute finally
 * applies. A file read by ReadStep waits in the current read until MoveStep appends it to the
 * stored rows.
 */
#include "core/benefit/benefit_store.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <thread>
#include <map>
#include <unordered_map>

#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "core/text/codec.h"
#include "core/text/lines.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace fs = std::filesystem;
namespace {

using Index = std::uint32_t;
using Indices = std::vector<Index>;

// Upper limit for month problems spelled out one by one; the rest become one closing count. With
// 130 problems the list holds 100 messages and one more that says 30.
constexpr std::size_t kMaxProblems = 100;

std::string Dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

// The grid sort compares texts without regard to the case of letters, of
// either width; the second byte of any other double-byte character is never
// folded.
int CompareText(std::string_view a, std::string_view b) {
  // Only the common length is walked; when no difference turns up in it, the lengths decide, so a
  // text sorts before its own extensions.
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    // A lead byte on either side is compared unfolded. When both are equal, the second bytes are
    // compared as a pair and both skipped, so a second byte that looks like an ASCII letter is
    // never taken for one.
    if (IsSjisLeadByte(ca) || IsSjisLeadByte(cb)) {
      if (ca != cb) return ca < cb ? -1 : 1;
      // A lead byte that ends the shorter text has no partner to compare, so the lengths decide.
      if (i + 1 >= n) break;
      unsigned char ta = static_cast<unsigned char>(a[i + 1]), tb = static_cast<unsigned char>(b[i + 1]);
      if (ca == 0x82) {  // full-width Ａ..Ｚ (0x8260..0x8279) as ａ..ｚ (0x8281..)
        if (ta >= 0x60 && ta <= 0x79) ta = static_cast<unsigned char>(ta + 0x21);
        if (tb >= 0x60 && tb <= 0x79) tb = static_cast<unsigned char>(tb + 0x21);
      }
      if (ta != tb) return ta < tb ? -1 : 1;
      i += 2;
      continue;
    }
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Ordering for maps keyed by text: keys that differ only in letter case or in the case of
// full-width letters count as the same key.
struct TextLess {
  bool operator()(const std::string& a, const std::string& b) const { return CompareText(a, b) < 0; }
};

// The columns of an order entry, main key first. A chain of stable sorts by
// one column each, the last sort giving the main key, is one stable sort by
// the chain's columns in reverse.
std::vector<std::size_t> OrderColumns(int entry) {
  // Entry numbers are positions in CumulativeOrderNames. Entry 2, for example, sorts by person
  // key, then service month, service code and office number. An entry outside 1 to 5 falls back to
  // the serial number.
  switch (entry) {
    case 1: return {2, 4, 6};
    case 2: return {3, 2, 4, 6};
    case 3: return {4, 2, 6};
    case 4: return {6, 2, 4};
    case 5: return {8};
    default: return {0};
  }
}

// The text CompareText compares, as bytes: letters folded to their small
// form. Byte order of two keys is CompareText's order of the texts.
void AppendFoldedKey(std::string& key, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A lead byte at the very end has no second byte; it falls through and is appended alone. As
    // an example of the folding, the bytes 82 60 42 become 82 81 62.
    if (IsSjisLeadByte(c) && i + 1 < s.size()) {
      unsigned char t = static_cast<unsigned char>(s[i + 1]);
      if (c == 0x82 && t >= 0x60 && t <= 0x79) t = static_cast<unsigned char>(t + 0x21);
      key += static_cast<char>(c);
      key += static_cast<char>(t);
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    key += static_cast<char>(c);
  }
}

// Sorts idx, not the rows. Rows with equal keys keep the order they have in idx, and DeleteRowStep
// relies on this when it sorts twice. The serial number is compared as text too, so its order is
// numeric only thanks to the leading zeros.
void SortIndices(const CumulativeRows& rows, Indices& idx, int entry) {
  const std::vector<std::size_t> cols = OrderColumns(entry);
  // One key per row, the columns joined by a byte below every text byte, so
  // comparing keys compares column by column.
  std::vector<std::string> keys(rows.size());
  // Keys are stored by row number, not by position in idx, so the comparison can look them up
  // directly; rows outside idx keep an unused empty key.
  for (Index i : idx) {
    std::string& key = keys[i];
    for (std::size_t c = 0; c < cols.size(); ++c) {
      if (c) key += '\0';
      AppendFoldedKey(key, rows[i].Column(cols[c]));
    }
  }
  // std::string compares its bytes as unsigned values, so double-byte text sorts after ASCII just
  // as in CompareText.
  std::stable_sort(idx.begin(), idx.end(), [&](Index x, Index y) { return keys[x] < keys[y]; });
}

// The starting list 0, 1, 2 and so on, which stands for the rows in their present order.
Indices AllIndices(std::size_t n) {
  Indices idx(n);
  for (std::size_t i = 0; i < n; ++i) idx[i] = static_cast<Index>(i);
  return idx;
}

// rows become the rows at idx, in that order (rows outside idx are dropped).
void Permute(CumulativeRows& rows, const Indices& idx) {
  // Records are moved out, so an index may occur only once in idx; a second use would pick up an
  // emptied record. Index lists made for the old order no longer fit afterwards.
  CumulativeRows out;
  out.reserve(idx.size());
  for (Index i : idx) out.push_back(std::move(rows[i]));
  rows.swap(out);
}

// Pads to six digits, 12 becoming "000012", so that text order equals number order up to 999999.
std::string SerialText(std::size_t n) { return PadLeftZero(std::to_string(n), 6); }

// Encloses the text in quotes and doubles each quote inside it: a"b becomes "a""b". Searching byte
// by byte works because the quote byte is never the second byte of a cp932 character.
void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  std::size_t q;
  while ((q = s.find('"')) != std::string_view::npos) {
    out.append(s.substr(0, q + 1));
    out += '"';
    s.remove_prefix(q + 1);
  }
  out.append(s);
  out += '"';
}

// The serial number and office name come as arguments rather than from the record, so a command
// can write new values to the file before it changes the record in memory.
void AppendCumulativeLine(std::string& out, const TCumulativeBenefitRecord& r, std::string_view serial,
                          std::string_view officeName) {
  // The order of these cells is the file format. It must match CumulativeFrom and the dest table
  // in AppendCumulativeRecords, which put the fields back.
  const std::string_view cells[] = {serial,        r.claimMonth, r.serviceMonth, r.personKey,
                                    r.serviceCode, r.serviceName, r.officeNo,    officeName,
                                    r.fileName,    r.careLevel};
  for (std::size_t i = 0; i < std::size(cells); ++i) {
    if (i) out += ',';
    AppendQuoted(out, cells[i]);
  }
  out += "\r\n";
}

// An empty store is written as one record of empty fields instead of an empty file; the cumulative
// and history readers drop such a record again.
std::string BlankLine(std::size_t fields) { return JoinQuotedFields(Fields(fields)) + "\r\n"; }

// Office number -> name of the last master row with that number.
class OfficeNames {
 public:
  // The map holds views into the given offices, so that vector must outlive this object and stay
  // unchanged while names are looked up.
  explicit OfficeNames(const OfficeRows& offices) : empty_(offices.empty()) {
    names_.reserve(offices.size());
    // A later row with the same number overwrites the earlier one, which makes the last master row
    // win.
    for (const store::TProviderOfficeRecord& o : offices) names_[o.officeNo] = o.officeName;
  }
  // The refreshed name of a row; a master without any record leaves it.
  std::string_view For(const TCumulativeBenefitRecord& r) const {
    // Two cases differ here: with an empty master the row keeps its name, but with a filled master
    // an unknown number yields an empty name.
    if (empty_) return r.officeName;
    auto it = names_.find(r.officeNo);
    return it == names_.end() ? std::string_view() : std::string_view(it->second);
  }

 private:
  bool empty_;
  std::unordered_map<std::string_view, std::string_view> names_;
};

// Walks lines of a store file, skipping blank ones, with their line numbers.
template <class Fn>
void ForEachStoreRecord(std::string_view text, Fn fn) {
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    Fields f = SplitCommaText(line);
    if (!f.empty()) fn(std::move(f), number);
  });
}

TCumulativeBenefitRecord CumulativeFrom(Fields&& f) {
  // Short records are filled up with empty fields and surplus fields are cut off, so the ten moves
  // below always have a source.
  f.resize(TCumulativeBenefitRecord::kFieldCount);
  return {std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3]), std::move(f[4]),
          std::move(f[5]), std::move(f[6]), std::move(f[7]), std::move(f[8]), std::move(f[9])};
}

// The fields of a line written by the store's own writer: every field in
// quotes, no doubled quote, a comma between fields. Such a line splits the
// same under the comma-text rules; anything else is left to them (false).
bool SplitPlainQuotedLine(std::string_view line, std::string_view (&cells)[10], std::size_t& count) {
  const std::size_t n = line.size();
  // A line holding a NUL byte is left to SplitCommaText as well. On success the cells are views
  // into line, so they must be copied before the text goes away.
  if (n == 0 || line[0] != '"' || line.find('\0') != std::string_view::npos) return false;
  count = 0;
  std::size_t p = 0;
  while (true) {
    if (p >= n || line[p] != '"') return false;
    std::size_t q = p + 1;
    while (q < n) {
      unsigned char c = static_cast<unsigned char>(line[q]);
      if (c == '"') break;
      // A double-byte character is stepped over as a whole, so its second byte is not tested as a
      // closing quote. If the step runs past the end, the line counts as unclosed.
      q += c < 0x81 ? 1 : IsSjisLeadByte(c) ? 2 : 1;
    }
    if (q >= n) return false;                         // open quote
    if (q + 1 < n && line[q + 1] == '"') return false;  // doubled quote
    // Fields after the tenth are counted but not stored, which is why the caller must bound its
    // loop by ten as well as by count.
    if (count < 10) cells[count] = line.substr(p + 1, q - p - 1);
    ++count;
    p = q + 1;
    if (p == n) return true;
    // Anything but a comma after the closing quote, and also a comma that ends the line, is handed
    // to the general rules.
    if (line[p] != ',' || p + 1 == n) return false;
    ++p;
  }
}

// Appends the records of a cumulative store file to rows, skipping blank
// lines and records without any field; check sees each kept record with its
// line number.
template <class Check>
void AppendCumulativeRecords(std::string_view text, CumulativeRows& rows, Check check) {
  // Shared by all lines to avoid setting them up anew. After a shorter line the later cells still
  // hold views from an earlier one, so only the first count entries may be read.
  std::string_view cells[10];
  std::size_t count = 0;
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    if (SplitPlainQuotedLine(line, cells, count)) {
      // The record is built in place at the end of rows and taken off again below if it turns out
      // blank, which spares a move per row.
      TCumulativeBenefitRecord& r = rows.emplace_back();
      std::string* dest[] = {&r.serialNo,    &r.claimMonth, &r.serviceMonth, &r.personKey,
                             &r.serviceCode, &r.serviceName, &r.officeNo,    &r.officeName,
                             &r.fileName,    &r.careLevel};
      for (std::size_t i = 0; i < count && i < 10; ++i) dest[i]->assign(cells[i]);
    } else if (Fields f = SplitCommaText(line); !f.empty()) {
      rows.push_back(CumulativeFrom(std::move(f)));
    } else {
      return;
    }
    if (rows.back().IsBlank())
      rows.pop_back();
    else
      check(rows.back(), number);
  });
}

// The whole file in one read; nothing when it cannot be read.
std::optional<std::string> ReadFileFast(const fs::path& p) {
  // Opened at the end so that tellg gives the size, then read from the start in one call.
  std::ifstream in(p, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(text.data(), size);
  // Fewer bytes than the measured size count as a failure; otherwise a partly read store could be
  // taken for the whole and later written back with rows missing.
  if (in.gcount() != size) return std::nullopt;
  return text;
}

// The number of lines of a text as the store readers count them.
std::size_t CountLines(std::string_view text) {
  // Takes the number of the last line seen, so blank lines count too and the offsets for later
  // chunks agree with the line numbers in problem messages.
  std::size_t lines = 0;
  ForEachLine(text, [&](std::string_view, std::size_t number) { lines = number; });
  return lines;
}

// Checks six digits and a month from 01 to 12; the year is not limited. "202512" passes, while
// "202513", "202600" and an empty text do not.
bool IsYearMonth(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  int month = (s[4] - '0') * 10 + (s[5] - '0');
  return month >= 1 && month <= 12;
}

// A month that failed the check. The value is copied because its record may move on, while what
// points to a string literal.
struct MonthProblem {
  std::size_t line;
  const char* what;
  std::string value;
};

// The result of one thread. Each thread fills its own chunk, so no lock is needed.
struct ParsedChunk {
  CumulativeRows rows;
  std::vector<MonthProblem> problems;  // lines counted from the chunk's start
  std::size_t lines = 0;
};

void ParseChunk(std::string_view text, ParsedChunk& out) {
  // The newline count is only an estimate for the reservation; the vector still grows if lines end
  // in a bare CR.
  out.rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  AppendCumulativeRecords(text, out.rows, [&](const TCumulativeBenefitRecord& r, std::size_t line) {
    // The service month must be present and valid, whereas an empty claim month is accepted. A row
    // with a bad month is reported but stays in the rows.
    if (!IsYearMonth(r.serviceMonth)) out.problems.push_back({line, "提供月", r.serviceMonth});
    if (!r.claimMonth.empty() && !IsYearMonth(r.claimMonth))
      out.problems.push_back({line, "請求月", r.claimMonth});
  });
  out.lines = CountLines(text);
}

// The rows of the cumulative store file and the months that are not YYYYMM,
// in file order. A large store is split at line ends and parsed on several
// threads; the result is the same as parsing it in one piece.
CumulativeRows ParseCumulativeStore(std::string_view text, std::vector<MonthProblem>& problems,
                                    std::size_t bytesPerThread) {
  // hardware_concurrency may return 0, hence the lower bound of one; eight is the upper bound.
  std::size_t parts = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
  // Each part should have at least bytesPerThread bytes. With 10,000,000 bytes of text, 4,000,000
  // per thread and eight cores this gives two parts. A bytesPerThread of 0 counts as 1 to avoid
  // dividing by zero.
  parts = std::max<std::size_t>(1, std::min(parts, text.size() / std::max<std::size_t>(1, bytesPerThread)));

  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  for (std::size_t k = 1; k < parts; ++k) {
    // A very long line can push begin beyond the next even split point, so the search never starts
    // before begin.
    std::size_t pos = std::max(begin, text.size() * k / parts);
    std::size_t e = text.find_first_of("\r\n", pos);
    if (e == std::string_view::npos) break;
    // CR and LF stay in the same piece. Split between them, the LF would start the next piece as a
    // line of its own and shift all later line numbers.
    std::size_t end = (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ? e + 2 : e + 1;
    pieces.push_back(text.substr(begin, end - begin));
    begin = end;
  }
  // The remainder is added even when it is empty, so there is at least one piece for the calling
  // thread.
  pieces.push_back(text.substr(begin));

  // Sized before the threads start, because they hold references to the elements and a growing
  // vector would move them.
  std::vector<ParsedChunk> chunks(pieces.size());
  {
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < pieces.size(); ++k)
      threads.emplace_back(ParseChunk, pieces[k], std::ref(chunks[k]));
    // The calling thread parses the first piece itself, so a text in one piece starts no thread.
    ParseChunk(pieces[0], chunks[0]);
    for (std::thread& t : threads) t.join();
  }
  if (chunks.size() == 1) {
    problems = std::move(chunks[0].problems);
    return std::move(chunks[0].rows);
  }
  std::size_t total = 0;
  for (const ParsedChunk& c : chunks) total += c.rows.size();
  CumulativeRows rows;
  rows.reserve(total);
  std::size_t lineOffset = 0;
  for (ParsedChunk& c : chunks) {
    rows.insert(rows.end(), std::make_move_iterator(c.rows.begin()), std::make_move_iterator(c.rows.end()));
    for (MonthProblem& p : c.problems) {
      p.line += lineOffset;
      problems.push_back(std::move(p));
    }
    lineOffset += c.lines;
  }
  return rows;
}

// --- provisional registration ----------------------------------------------

struct Registration {
  bool ran = false;      // some row had no office name
  OfficeRows offices;    // the master afterwards
};

// rows in the order they stand when the registration starts. Walking them
// sorted (stably) by office number, the first row of each number decides:
// without a name, its number is registered once.
Registration PlanRegistration(const std::vector<const TCumulativeBenefitRecord*>& rows,
                              const OfficeRows& offices, bool fillBlankMaster) {
  // Works on a copy of the master, so the caller can discard the plan if the write fails.
  Registration reg;
  reg.offices = offices;
  std::map<std::string, bool, TextLess> firstUnnamed;  // number -> its first row has no name
  for (const TCumulativeBenefitRecord* r : rows) {
    bool unnamed = TrimBlanks(r->officeName).empty();
    // One unnamed row anywhere sets ran, even if no office gets registered. With rows A named, A
    // unnamed and B unnamed, ran is true but only B is added.
    reg.ran = reg.ran || unnamed;
    // try_emplace leaves an existing entry alone, so the first row of a number decides.
    firstUnnamed.try_emplace(r->officeNo, unnamed);
  }
  if (!reg.ran) return reg;
  for (const auto& [number, unnamed] : firstUnnamed) {
    // An empty office number is not registered, though its unnamed row has already set ran.
    if (!unnamed || number.empty()) continue;
    store::TProviderOfficeRecord office;
    office.officeNo = number;
    office.officeName = ProvisionalOfficeName(number);
    // A master consisting of a single row without a number is a placeholder; the first new office
    // replaces it and any others are appended. Once replaced, the row has a number, so the test
    // fails for the next office.
    if (fillBlankMaster && reg.offices.size() == 1 && reg.offices[0].officeNo.empty())
      reg.offices[0] = office;
    else
      reg.offices.push_back(office);
  }
  return reg;
}

std::string ProvisionalMessageOfMove() {
  return "サービス提供事業所情報がないデータが読み込まれました。\r" + Dashes(51) +
         "\rとりあえず、サービス提供事業所マスタに、事業所番号のみを\r"
         "登録しておきました。\r"
         "集中減算チェックシートを作成する前に、必ず\r"
         "サービス提供事業所、及び開設法人情報を登録してください。";
}

std::string ProvisionalMessageOfAddition() {
  return "サービス提供事業所情報がないデータが読み込まれました。\r" + Dashes(51) +
         "\r事業所番号のみを暫定登録しました。\r"
         "\r"
         "集中減算チェックシートを作成する前に、\r"
         "サービス提供事業所、及び開設法人情報を登録してください。";
}

// Shown after each successful move, so it speaks of missing offices conditionally; the notice that
// some were really registered is sent separately.
std::string MoveFinishedMessage() {
  return "累積・給付管理票データに移動しました。\r"
         "同時に、給付管理票データの読込履歴を更新しました。\r" +
         Dashes(51) +
         "\rサービス事業所情報がないデータがある場合は、\r"
         "サービス提供事業所マスタに、事業所番号のみを登録しておきます。\r"
         "特定事業所集中減算チェックシートを作成する前に、必ず\r"
         "サービス提供事業所、及び開設法人情報を登録してください。";
}

// Sets the message and leaves the other members at their defaults.
TStepResult Fail(std::string message) {
  TStepResult r;
  r.message = std::move(message);
  return r;
}

store::PendingFile Pending(const char* name, std::string bytes) {
  return {store::DataPath(name), std::move(bytes)};
}

}  // namespace

// --- loading and file forms ------------------------------------------------

TCumulativeParse ParseCumulativeStoreText(std::string_view text, std::size_t bytesPerThread) {
  TCumulativeParse result;
  std::vector<MonthProblem> problems;
  result.rows = ParseCumulativeStore(text, problems, bytesPerThread);
  // The value is cut to 20 bytes so that a damaged field cannot swell the message.
  for (std::size_t k = 0; k < problems.size() && k < kMaxProblems; ++k)
    result.problems.push_back(std::string(store::kCumulativeFile) + "の" + std::to_string(problems[k].line) +
                              "行目：" + problems[k].what + "「" + CutBytes(problems[k].value, 20) +
                              "」が年月(YYYYMM)ではありません。");
  if (problems.size() > kMaxProblems)
    result.problems.push_back("ほかに" + std::to_string(problems.size() - kMaxProblems) + "件あります。");
  return result;
}

// For callers that want the rows alone; the month problems are dropped.
CumulativeRows ParseCumulativeText(std::string_view text) {
  return ParseCumulativeStoreText(text).rows;
}

HistoryRows ParseHistoryText(std::string_view text) {
  HistoryRows rows;
  ForEachStoreRecord(text, [&](Fields&& f, std::size_t) {
    TReadHistoryRecord r = TReadHistoryRecord::FromFields(f);
    if (!r.IsBlank()) rows.push_back(std::move(r));
  });
  return rows;
}

// Writes the rows in the order given and with the serial numbers they carry; it neither sorts nor
// renumbers.
std::string FormatCumulativeText(const CumulativeRows& rows) {
  if (rows.empty()) return BlankLine(TCumulativeBenefitRecord::kFieldCount);
  std::string out;
  // An estimated size per row that only saves reallocations; longer rows are still written in
  // full.
  out.reserve(rows.size() * 140);
  for (const TCumulativeBenefitRecord& r : rows) AppendCumulativeLine(out, r, r.serialNo, r.officeName);
  return out;
}

std::string FormatHistoryText(const HistoryRows& rows) {
  if (rows.empty()) return BlankLine(TReadHistoryRecord::kFieldCount);
  std::string out;
  for (const TReadHistoryRecord& r : rows) out += JoinQuotedFields(r.ToFields()) + "\r\n";
  return out;
}

std::string FormatOfficeText(const OfficeRows& rows) {
  if (rows.empty()) return BlankLine(6);
  std::string out;
  for (const store::TProviderOfficeRecord& r : rows) out += JoinQuotedFields(r.ToFields()) + "\r\n";
  return out;
}

store::IoResult WriteCumulativeStore(const CumulativeRows& rows) {
  return store::WriteFileAtomic(store::DataPath(store::kCumulativeFile), FormatCumulativeText(rows));
}

store::IoResult WriteReadHistory(const HistoryRows& rows) {
  return store::WriteFileAtomic(store::DataPath(store::kReadHistoryFile), FormatHistoryText(rows));
}

store::IoResult WriteProviderOffices(const OfficeRows& rows) {
  return store::WriteFileAtomic(store::DataPath(store::kProviderOfficeFile), FormatOfficeText(rows));
}

TLoadResult LoadBenefitStores() {
  TLoadResult result;
  TBenefitStores& st = result.stores;
  // A file that does not exist reads as an empty store. One that exists but cannot be read sets
  // loadError, and the commands that write stores refuse to run while it is set, so the unread
  // data is not overwritten. The first error is the one kept.
  auto read = [&](const char* name) -> std::string {
    fs::path p = store::DataPath(name);
    std::error_code ec;
    if (!fs::exists(p, ec)) return {};
    auto text = fs::is_regular_file(p, ec) ? ReadFileFast(p) : std::nullopt;
    if (!text) {
      if (st.loadError.empty())
        st.loadError = std::string("ファイル「") + name +
                       "」を読み込めませんでした。\r"
                       "データを守るため、データの移動と削除はできません。";
      return {};
    }
    return std::move(*text);
  };

  st.history = ParseHistoryText(read(store::kReadHistoryFile));

  TCumulativeParse cumulative = ParseCumulativeStoreText(read(store::kCumulativeFile));
  st.cumulative = std::move(cumulative.rows);
  result.problems = std::move(cumulative.problems);

  for (Fields& f : store::ParseMultiRecordText(read(store::kProviderOfficeFile)))
    st.offices.push_back(store::TProviderOfficeRecord::FromFields(f));

  // Has to come after both the rows and the master are loaded, since it overwrites the names
  // stored with the rows.
  RefreshOfficeNames(st.cumulative, st.offices);
  return result;
}

// Rows whose number is not in a non-empty master lose their name. That empty name is what
// PlanRegistration later takes as the sign of an unregistered office.
void RefreshOfficeNames(CumulativeRows& rows, const OfficeRows& offices) {
  if (offices.empty()) return;
  OfficeNames names(offices);
  for (TCumulativeBenefitRecord& r : rows) {
    std::string_view name = names.For(r);
    if (name != r.officeName) r.officeName.assign(name);
  }
}

// Looks at the first row only: a read whose first row has no service month raises no question.
bool CloseNeedsQuestion(const TBenefitData& data) {
  return !data.read.rows.empty() && !data.read.rows.front().serviceMonth.empty();
}

std::string CumulativeCountText(const TBenefitStores& stores) {
  return std::to_string(stores.cumulative.size());
}

// --- orders ----------------------------------------------------------------

std::vector<std::string> CumulativeOrderNames() {
  return {"整理番号（登録）順", "提供月順", "利用者（保険者№+被保険者№）順", "サービス種類順",
          "事業所番号順", "読込ファイル名順"};
}

// Reorders the rows themselves, while CumulativeOrder leaves them in place and returns the order
// alone.
void SortCumulative(CumulativeRows& rows, int orderEntry) {
  Indices idx = AllIndices(rows.size());
  SortIndices(rows, idx, orderEntry);
  Permute(rows, idx);
}

// Element k is the index of the row to show at position k. Serial numbers 000003, 000001, 000002
// under entry 0 give 1, 2, 0.
std::vector<std::size_t> CumulativeOrder(const CumulativeRows& rows, int orderEntry) {
  Indices idx = AllIndices(rows.size());
  SortIndices(rows, idx, orderEntry);
  return std::vector<std::size_t>(idx.begin(), idx.end());
}

// Numbers by position, so the rows must already stand in the order the new numbers are to follow.
void RenumberCumulative(CumulativeRows& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].serialNo = SerialText(i + 1);
}

// --- commands --------------------------------------------------------------

void ReadFileClear(TBenefitData& data) {
  // The read and its flag are reset together, because MoveStep goes by the flag alone to decide
  // whether there is something to move.
  data.read = TCurrentRead{};
  data.ReadLoadedFlag = "0";
}

TStepResult ReadStep(TBenefitData& data, const fs::path& path) {
  TReadResult r = ReadBenefitFile(path, data.stores.history, data.stores.offices);
  TStepResult res;
  res.ok = r.ok;
  res.message = std::move(r.message);
  // A refused file leaves an earlier read and its flag untouched; only the message is passed on.
  if (r.ok) {
    data.read = std::move(r.read);
    data.ReadLoadedFlag = "1";
  }
  return res;
}

// Appends the current read to the stored rows and enters its file in the history. The first half
// plans and writes without changing data; the second half, reached only after a successful write,
// repeats the same result in memory.
TStepResult MoveStep(TBenefitData& data, const Date& today) {
  // Without a loaded read the result is empty, with no message.
  if (data.ReadLoadedFlag != "1") return {};
  TBenefitStores& st = data.stores;
  if (!st.loadError.empty()) return Fail(st.loadError);
  const TCurrentRead& read = data.read;

  // The history row of the file.
  HistoryRows history = st.history;
  TReadHistoryRecord& h = history.emplace_back();
  // The new row is already in the vector, so its size is the row's number: after four existing
  // entries it becomes "5".
  h.no = std::to_string(history.size());
  h.readDate = FormatShortDate(today);
  h.fileName = read.fileName;
  const Fields summary = read.summary.DataRow();
  h.claimMonth = summary[0];
  h.clientCount = summary[1];
  h.dataCount = summary[2];
  for (const TCumulativeBenefitRecord& r : read.rows) {
    // YYYYMM texts compare in calendar order, 202512 before 202601, so plain text comparison finds
    // the earliest and latest month.
    if (h.firstServiceMonth.empty() || r.serviceMonth < h.firstServiceMonth)
      h.firstServiceMonth = r.serviceMonth;
    if (h.lastServiceMonth.empty() || r.serviceMonth > h.lastServiceMonth)
      h.lastServiceMonth = r.serviceMonth;
  }

  // The stored rows in 整理番号 order, then the read's rows in read order.
  Indices order = AllIndices(st.cumulative.size());
  SortIndices(st.cumulative, order, 0);
  // Holds pointers into both row vectors, so neither may be changed until the text has been built.
  std::vector<const TCumulativeBenefitRecord*> sequence;
  sequence.reserve(order.size() + read.rows.size());
  for (Index i : order) sequence.push_back(&st.cumulative[i]);
  for (const TCumulativeBenefitRecord& r : read.rows) sequence.push_back(&r);

  Registration reg = PlanRegistration(sequence, st.offices, /*fillBlankMaster=*/true);
  const OfficeNames names(reg.offices);

  std::string text;
  text.reserve(sequence.size() * 140);
  for (std::size_t k = 0; k < sequence.size(); ++k) {
    const TCumulativeBenefitRecord& r = *sequence[k];
    // Serial numbers are given anew from the position in the sequence. Names are taken from the
    // planned master only if the registration ran; otherwise each row keeps its own.
    AppendCumulativeLine(text, r, SerialText(k + 1), reg.ran ? names.For(r) : r.officeName);
  }
  if (sequence.empty()) text = FormatCumulativeText({});

  // The master first (extra provisional offices harm nothing), then the rows,
  // then the history: cut short, a write never leaves a file marked as read
  // whose rows are missing.
  std::vector<store::PendingFile> files;
  if (reg.ran) files.push_back(Pending(store::kProviderOfficeFile, FormatOfficeText(reg.offices)));
  files.push_back(Pending(store::kCumulativeFile, std::move(text)));
  files.push_back(Pending(store::kReadHistoryFile, FormatHistoryText(history)));
  if (store::IoResult io = store::WriteFilesAtomic(files); !io)
    return Fail(io.message + "\r累積データへの移動を中止しました。読込中のデータはそのまま残っています。");

  // Sort, append and renumber lead to the same numbers as in the written text: with three stored
  // rows, two read rows become 000004 and 000005.
  Permute(st.cumulative, order);
  st.cumulative.reserve(st.cumulative.size() + read.rows.size());
  for (TCumulativeBenefitRecord& r : data.read.rows) st.cumulative.push_back(std::move(r));
  RenumberCumulative(st.cumulative);
  if (reg.ran) {
    // Must precede the next line, which moves the planned master away.
    RefreshOfficeNames(st.cumulative, reg.offices);
    st.offices = std::move(reg.offices);
  }
  st.history = std::move(history);
  ReadFileClear(data);

  TStepResult res;
  res.ok = true;
  res.message = MoveFinishedMessage();
  if (reg.ran) res.notice = ProvisionalMessageOfMove();
  return res;
}

// Here the rows are checked in their present order rather than in serial order, and a blank master
// row stays where it is. Serial numbers are kept as they are.
TStepResult RegisterProvisionalOfficesAfterAddition(TBenefitData& data) {
  TBenefitStores& st = data.stores;
  std::vector<const TCumulativeBenefitRecord*> sequence;
  sequence.reserve(st.cumulative.size());
  for (const TCumulativeBenefitRecord& r : st.cumulative) sequence.push_back(&r);
  Registration reg = PlanRegistration(sequence, st.offices, /*fillBlankMaster=*/false);
  TStepResult res;
  res.ok = true;
  // Nothing needs writing in this case, so it succeeds even when a store could not be loaded.
  if (!reg.ran) return res;
  if (!st.loadError.empty()) return Fail(st.loadError);

  Indices order = AllIndices(st.cumulative.size());
  SortIndices(st.cumulative, order, 0);
  const OfficeNames names(reg.offices);
  std::string text;
  for (Index i : order) {
    const TCumulativeBenefitRecord& r = st.cumulative[i];
    AppendCumulativeLine(text, r, r.serialNo, names.For(r));
  }
  if (order.empty()) text = FormatCumulativeText({});
  if (store::IoResult io = store::WriteFilesAtomic(
          {Pending(store::kProviderOfficeFile, FormatOfficeText(reg.offices)),
           Pending(store::kCumulativeFile, std::move(text))});
      !io)
    return Fail(io.message);

  // Afterwards the rows in memory stand in serial order like the file, whatever order they had
  // before.
  Permute(st.cumulative, order);
  RefreshOfficeNames(st.cumulative, reg.offices);
  st.offices = std::move(reg.offices);
  res.notice = ProvisionalMessageOfAddition();
  return res;
}

// Removes the history entry at historyIndex together with each row that carries its file name,
// then renumbers both lists without gaps.
TStepResult DeleteFileRowsStep(TBenefitData& data, std::size_t historyIndex) {
  TBenefitStores& st = data.stores;
  if (st.history.empty()) return Fail("削除すべきファイルはありません。");
  if (historyIndex >= st.history.size()) return {};
  if (!st.loadError.empty()) return Fail(st.loadError);
  // A copy, because the history is replaced below while the closing message still needs the name.
  const std::string name = st.history[historyIndex].fileName;

  Indices kept;
  kept.reserve(st.cumulative.size());
  for (std::size_t i = 0; i < st.cumulative.size(); ++i)
    if (st.cumulative[i].fileName != name) kept.push_back(static_cast<Index>(i));
  // The remaining rows are sorted by their old numbers first, so renumbering closes the gaps
  // without changing their sequence.
  SortIndices(st.cumulative, kept, 0);

  HistoryRows history = st.history;
  history.erase(history.begin() + static_cast<std::ptrdiff_t>(historyIndex));
  for (std::size_t i = 0; i < history.size(); ++i) history[i].no = std::to_string(i + 1);

  std::string text;
  text.reserve(kept.size() * 140);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const TCumulativeBenefitRecord& r = st.cumulative[kept[k]];
    AppendCumulativeLine(text, r, SerialText(k + 1), r.officeName);
  }
  if (kept.empty()) text = FormatCumulativeText({});
  // The history first: cut short, the rows stay while the file is no longer
  // marked as read, never the other way round.
  if (store::IoResult io =
          store::WriteFilesAtomic({Pending(store::kReadHistoryFile, FormatHistoryText(history)),
                                   Pending(store::kCumulativeFile, std::move(text))});
      !io)
    return Fail(io.message + "\r削除を中止しました。");

  // The deleted rows vanish here because their indices are not in kept; the renumbering that
  // follows matches the numbers written above.
  Permute(st.cumulative, kept);
  RenumberCumulative(st.cumulative);
  st.history = std::move(history);
  TStepResult res;
  res.ok = true;
  res.message = name +
                "ファイルのデータを、累積・給付管理票データから削除しました。\r"
                "読込履歴からも削除し、データ管理番号も更新しました。";
  return res;
}

// rowIndex counts in the order the rows have in memory now, not by serial number. An index out of
// range gives an empty result.
TStepResult DeleteRowStep(TBenefitData& data, std::size_t rowIndex, int orderEntry) {
  TBenefitStores& st = data.stores;
  if (rowIndex >= st.cumulative.size()) return {};
  if (!st.loadError.empty()) return Fail(st.loadError);

  Indices order;
  order.reserve(st.cumulative.size());
  for (std::size_t i = 0; i < st.cumulative.size(); ++i)
    if (i != rowIndex) order.push_back(static_cast<Index>(i));
  SortIndices(st.cumulative, order, 0);
  // New numbers in 整理番号 order, then the rows back in the order shown.
  std::vector<std::string> serial(st.cumulative.size());
  for (std::size_t k = 0; k < order.size(); ++k) serial[order[k]] = SerialText(k + 1);
  // Since the sort is stable, rows equal under the shown order stay in serial order. Entry 0 or an
  // unknown entry needs no second sort.
  if (orderEntry >= 1 && orderEntry < kCumulativeOrderCount) SortIndices(st.cumulative, order, orderEntry);

  std::string text;
  text.reserve(order.size() * 140);
  // The file takes the shown order here, not serial order; MoveStep and the other commands sort by
  // number again before they write.
  for (Index i : order) AppendCumulativeLine(text, st.cumulative[i], serial[i], st.cumulative[i].officeName);
  if (order.empty()) text = FormatCumulativeText({});
  if (store::IoResult io = store::WriteFilesAtomic({Pending(store::kCumulativeFile, std::move(text))}); !io)
    return Fail(io.message + "\r削除を中止しました。");

  // Must come before Permute, because serial is indexed by the old positions.
  for (Index i : order) st.cumulative[i].serialNo = std::move(serial[i]);
  Permute(st.cumulative, order);
  TStepResult res;
  res.ok = true;
  res.orderEntry = (orderEntry >= 1 && orderEntry < kCumulativeOrderCount) ? orderEntry : 0;
  res.message =
      "削除が終了しました。一旦、整理番号順にソートして新しい整理番号を付与し、累積データを更新します。";
  return res;
}

// Shows the history entry as stored, so the user can recognise the file before its rows go.
std::string DeleteFileQuestion(const TReadHistoryRecord& row) {
  return "ファイル名：　" + row.fileName + "\r" + Dashes(55) + "\r読込日：　" + row.readDate +
         "\r請求月：　" + row.claimMonth + "\r総人数：　" + row.clientCount + "\r総計画：　" +
         row.dataCount + "\r提供自：　" + row.firstServiceMonth + "\r提供至：　" +
         row.lastServiceMonth +
         "\r\rこのファイルのデータを、累積データから削除しますが、よろしいですか？\r"
         " 　　　　 削除開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

// The serial number shown is the one before deletion; DeleteRowStep then gives the remaining rows
// new numbers.
std::string DeleteRowQuestion(const TCumulativeBenefitRecord& row) {
  return "整理№：　" + row.serialNo + " を削除しますが、よろしいですか？\r" + Dashes(46) +
         "\r請求月：　" + row.claimMonth + "\r提供月：　" + row.serviceMonth + "\r被保険者№：　" +
         row.personKey + "\rサービス名：　" + row.serviceCode + " " + row.serviceName +
         "\r事業所名：　" + row.officeNo + " " + row.officeName + "\rファイル名：　" + row.fileName +
         "\r\r介護状態：　" + row.careLevel +
         "\r\r＜注意＞　削除すると、元には戻せません。\r"
         " 　　　　 削除開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

// Fits the state that CloseNeedsQuestion reports: the read lives in memory only, so closing loses
// it while the stored rows remain.
std::string CloseWithReadQuestion(std::string_view currentFileName) {
  return std::string(currentFileName) + "の給付管理票データを読込中です。\r" + Dashes(60) +
         "\rまだ累積・給付管理票データに移動していません。\r"
         "このまま終了すると、読込中のデータを破棄しますが、よろしいですか？\r"
         " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞";
}

}  // namespace morivo::benefit
