/*
 * Converts the cumulative, history and office stores between quoted comma-separated text and
 * record rows, and loads them together. The cumulative text is cut at line ends, its pieces are
 * parsed on several threads and joined again in file order, with line numbers corrected to the
 * whole file. Lines in the plain form that AppendCumulativeLine writes take a quick path, others
 * the general comma-text split. LoadBenefitStores keeps the first problem that blocks changes,
 * while months in a wrong form are only listed.
 */
#include "core/benefit/store_text.h"

#include <algorithm>
#include <thread>

#include "core/store/masters.h"
#include "core/text/codec.h"
#include "core/text/lines.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace fs = std::filesystem;
namespace {

// Caps the month messages: 103 problems give 100 messages and one more that says 3 remain.
constexpr std::size_t kMaxProblems = 100;

// Doubles inner quotes by copying up to and including a quote and then adding one more: a"b
// becomes "a""b".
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

// An empty store is written as one line of empty fields, which the parsers drop again as a blank
// record.
std::string BlankLine(std::size_t fields) { return JoinQuotedFields(Fields(fields)) + "\r\n"; }

// Walks lines of a store file, skipping blank ones, with their line numbers.
template <class Fn>
void ForEachStoreRecord(std::string_view text, Fn fn) {
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    Fields f = SplitCommaText(line);
    if (!f.empty()) fn(std::move(f), number);
  });
}

// Short lines are padded with empty fields and surplus fields are dropped, so that the indexes
// below exist.
TCumulativeBenefitRecord CumulativeFrom(Fields&& f) {
  f.resize(TCumulativeBenefitRecord::kFieldCount);
  return {std::move(f[0]), std::move(f[1]), std::move(f[2]), std::move(f[3]), std::move(f[4]),
          std::move(f[5]), std::move(f[6]), std::move(f[7]), std::move(f[8]), std::move(f[9])};
}

// The fields of a line written by the store's own writer: every field in
// quotes, no doubled quote, a comma between fields. Such a line splits the
// same under the comma-text rules; anything else is left to them (false).
bool SplitPlainQuotedLine(std::string_view line, std::string_view (&cells)[10], std::size_t& count) {
  const std::size_t n = line.size();
  if (n == 0 || line[0] != '"') return false;
  count = 0;
  std::size_t p = 0;
  while (true) {
    if (p >= n || line[p] != '"') return false;
    std::size_t q = p + 1;
    while (q < n) {
      unsigned char c = static_cast<unsigned char>(line[q]);
      if (c == '"') break;
      if (c == 0) return false;
      if (!IsSjisLeadByte(c)) {
        ++q;
        continue;
      }
      // A lead byte without its second byte is no line of the writer's.
      if (q + 1 >= n || !IsSjisTrailByte(static_cast<unsigned char>(line[q + 1]))) return false;
      // Steps over both bytes of a character. A quote is no trail byte, so a lead byte right
      // before the closing quote has already failed.
      q += 2;
    }
    if (q >= n) return false;                         // open quote
    if (q + 1 < n && line[q + 1] == '"') return false;  // doubled quote
    // Cells past the tenth are counted but not kept, so the caller must cap the index. The views
    // point into line, and after a false return they may be partly filled.
    if (count < 10) cells[count] = line.substr(p + 1, q - p - 1);
    ++count;
    p = q + 1;
    if (p == n) return true;
    if (line[p] != ',' || p + 1 == n) return false;
    ++p;
  }
}

// Appends the records of a cumulative store file to rows, skipping blank
// lines and records without any field; check sees each kept record with its
// line number, broken the number of each line that does not come back whole.
template <class Check, class Broken>
void AppendCumulativeRecords(std::string_view text, CumulativeRows& rows, Check check, Broken broken) {
  std::string_view cells[10];
  std::size_t count = 0;
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    if (SplitPlainQuotedLine(line, cells, count)) {
      TCumulativeBenefitRecord& r = rows.emplace_back();
      // The order must match CumulativeFrom and AppendCumulativeLine, or the two reading paths and
      // the writer would disagree on the columns. Fields that a short line lacks stay empty.
      std::string* dest[] = {&r.serialNo,    &r.claimMonth, &r.serviceMonth, &r.personKey,
                             &r.serviceCode, &r.serviceName, &r.officeNo,    &r.officeName,
                             &r.fileName,    &r.careLevel};
      for (std::size_t i = 0; i < count && i < 10; ++i) dest[i]->assign(cells[i]);
    } else {
      // Only lines the writer did not write come here, so only they are
      // looked at byte by byte.
      if (FirstBrokenByte(line) != std::string_view::npos) broken(number);
      Fields f = SplitCommaText(line);
      // Leaves before rows.back() is used, which would otherwise be an earlier record or none.
      if (f.empty()) return;
      rows.push_back(CumulativeFrom(std::move(f)));
    }
    if (rows.back().IsBlank())
      rows.pop_back();
    else
      check(rows.back(), number);
  });
}

// The number of lines of a text as the store readers count them.
std::size_t CountLines(std::string_view text) {
  // Taken from the same walk that numbers the problems, so the offsets added per chunk fit; 0 for
  // an empty text.
  std::size_t lines = 0;
  ForEachLine(text, [&](std::string_view, std::size_t number) { lines = number; });
  return lines;
}

// Six digits with a month of 01 to 12; the year is not limited. "202612" passes, "202613" and
// "202600" do not.
bool IsYearMonth(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  int month = (s[4] - '0') * 10 + (s[5] - '0');
  return month >= 1 && month <= 12;
}

struct MonthProblem {
  std::size_t line;
  const char* what;
  std::string value;
};

// Filled by a single thread and read by the joining code only after that thread has ended.
struct ParsedChunk {
  CumulativeRows rows;
  std::vector<MonthProblem> problems;  // lines counted from the chunk's start
  std::size_t brokenLine = 0;          // the same; 0 for none
  std::size_t lines = 0;
};

void ParseChunk(std::string_view text, ParsedChunk& out) {
  out.rows.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  AppendCumulativeRecords(text, out.rows, [&](const TCumulativeBenefitRecord& r, std::size_t line) {
    // An empty service month is reported, while an empty claim month is accepted. Rows with a
    // reported month stay in the result.
    if (!IsYearMonth(r.serviceMonth)) out.problems.push_back({line, "提供月", r.serviceMonth});
    if (!r.claimMonth.empty() && !IsYearMonth(r.claimMonth))
      out.problems.push_back({line, "請求月", r.claimMonth});
  }, [&](std::size_t line) {
    if (out.brokenLine == 0) out.brokenLine = line;
  });
  out.lines = CountLines(text);
}

// The rows of the cumulative store file and the months that are not YYYYMM,
// in file order. A large store is split at line ends and parsed on several
// threads; the result is the same as parsing it in one piece.
CumulativeRows ParseCumulativeStore(std::string_view text, std::vector<MonthProblem>& problems,
                                    std::size_t& brokenLine, std::size_t bytesPerThread) {
  // hardware_concurrency may return 0 when the number is unknown, hence at least 1; more than 8
  // parts are not made.
  std::size_t parts = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
  // Small texts are not split further than bytesPerThread allows: a text of 3.5 times that size
  // gives 3 parts at most. The inner max keeps a size of 0 from dividing by zero.
  parts = std::max<std::size_t>(1, std::min(parts, text.size() / std::max<std::size_t>(1, bytesPerThread)));

  std::vector<std::string_view> pieces;
  std::size_t begin = 0;
  for (std::size_t k = 1; k < parts; ++k) {
    // A long line can carry the last cut beyond this target; starting from begin keeps the pieces
    // from overlapping.
    std::size_t pos = std::max(begin, text.size() * k / parts);
    std::size_t e = text.find_first_of("\r\n", pos);
    if (e == std::string_view::npos) break;
    // CR LF stays together, since a piece beginning with the lone LF could count a line too many.
    std::size_t end = (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ? e + 2 : e + 1;
    pieces.push_back(text.substr(begin, end - begin));
    begin = end;
  }
  // Takes what is left, also when the loop stopped early. It may be empty, and then adds no rows.
  pieces.push_back(text.substr(begin));

  // Sized before the threads start, because they hold references to the elements.
  std::vector<ParsedChunk> chunks(pieces.size());
  {
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < pieces.size(); ++k)
      threads.emplace_back(ParseChunk, pieces[k], std::ref(chunks[k]));
    ParseChunk(pieces[0], chunks[0]);
    for (std::thread& t : threads) t.join();
  }
  if (chunks.size() == 1) {
    problems = std::move(chunks[0].problems);
    brokenLine = chunks[0].brokenLine;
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
    // Chunks are taken in file order, so the first hit is the lowest line; brokenLine must come in
    // as 0.
    if (brokenLine == 0 && c.brokenLine != 0) brokenLine = lineOffset + c.brokenLine;
    lineOffset += c.lines;
  }
  return rows;
}

}  // namespace

// Serial number and office name come as arguments, so a caller can write other values than the
// record holds without changing it.
void AppendCumulativeLine(std::string& out, const TCumulativeBenefitRecord& r, std::string_view serial,
                          std::string_view officeName) {
  const std::string_view cells[] = {serial,        r.claimMonth, r.serviceMonth, r.personKey,
                                    r.serviceCode, r.serviceName, r.officeNo,    officeName,
                                    r.fileName,    r.careLevel};
  for (std::size_t i = 0; i < std::size(cells); ++i) {
    if (i) out += ',';
    AppendQuoted(out, cells[i]);
  }
  out += "\r\n";
}

// Month problems and a broken line do not stop the parse: the rows are returned along with them,
// and the caller decides.
TCumulativeParse ParseCumulativeStoreText(std::string_view text, std::size_t bytesPerThread) {
  TCumulativeParse result;
  std::vector<MonthProblem> problems;
  result.rows = ParseCumulativeStore(text, problems, result.brokenLine, bytesPerThread);
  for (std::size_t k = 0; k < problems.size() && k < kMaxProblems; ++k)
    result.problems.push_back(std::string(store::kCumulativeFile) + "の" + std::to_string(problems[k].line) +
                              "行目：" + problems[k].what + "「" + CutBytes(problems[k].value, 20) +
                              "」が年月(YYYYMM)ではありません。");
  if (problems.size() > kMaxProblems)
    result.problems.push_back("ほかに" + std::to_string(problems.size() - kMaxProblems) + "件あります。");
  return result;
}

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

std::string FormatCumulativeText(const CumulativeRows& rows) {
  if (rows.empty()) return BlankLine(TCumulativeBenefitRecord::kFieldCount);
  std::string out;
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

store::IoResult WriteCumulativeStore(const CumulativeRows& rows, store::WriteGuard guard) {
  return store::WriteFileAtomic(store::DataPath(store::kCumulativeFile), FormatCumulativeText(rows), guard);
}

TLoadResult LoadBenefitStores() {
  TLoadResult result;
  TBenefitStores& st = result.stores;
  auto refuse = [&](const std::string& problem) {
    if (st.loadError.empty() && !problem.empty())
      st.loadError = problem + "\rデータを守るため、データの移動と削除はできません。";
  };
  auto read = [&](const char* name, bool checkLines = true) -> std::string {
    store::StoreFile f = store::ReadStoreFile(store::DataPath(name), checkLines);
    refuse(f.problem);
    st.stamps[store::DataPath(name)] = f.stamp;
    return std::move(f.text);
  };

  st.history = ParseHistoryText(read(store::kReadHistoryFile));

  // The cumulative store is large: its lines are looked at while parsed.
  TCumulativeParse cumulative = ParseCumulativeStoreText(read(store::kCumulativeFile, false));
  st.cumulative = std::move(cumulative.rows);
  result.problems = std::move(cumulative.problems);
  // The line check was switched off when this file was read, so what the parser found is reported
  // here.
  if (cumulative.brokenLine)
    refuse(store::UnreadableStoreMessage(store::DataPath(store::kCumulativeFile), cumulative.brokenLine));

  for (Fields& f : store::ParseMultiRecordText(read(store::kProviderOfficeFile)))
    st.offices.push_back(store::TProviderOfficeRecord::FromFields(f));

  RefreshOfficeNames(st.cumulative, st.offices);
  return result;
}

void RefreshOfficeNames(CumulativeRows& rows, const OfficeRows& offices) {
  // Without offices the names saved in the store stay as they are, instead of being looked up in
  // an empty list.
  if (offices.empty()) return;
  OfficeNames names(offices);
  for (TCumulativeBenefitRecord& r : rows) {
    std::string_view name = names.For(r);
    if (name != r.officeName) r.officeName.assign(name);
  }
}

std::string CumulativeCountText(const TBenefitStores& stores) {
  return std::to_string(stores.cumulative.size());
}

}  // namespace morivo::benefit
