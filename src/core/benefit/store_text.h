#pragma once
// The text of the stores the benefit-data screen keeps: the cumulative
// benefit store (DataTotalA.csv), the read history (DataRead_HistoryA.csv)
// and the provider-office master as the move writes it. Loading, parsing
// and formatting them, and refreshing the office names of the rows.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/benefit/benefit_file.h"
#include "core/benefit/records.h"
#include "core/store/files.h"

namespace morivo::benefit {

// The three stores as the screen holds them. An empty history or cumulative
// store has no record here (the screen shows one blank row for it, and its
// file holds one line of empty fields); the provider-office master is kept
// exactly as read, a blank record included.
struct TBenefitStores {
  HistoryRows history;
  CumulativeRows cumulative;
  OfficeRows offices;
  // Set when a store exists but could not be read: nothing may be written
  // then, or its rows would be lost.
  std::string loadError;
  // The three files as they were read: a command writes only while they
  // are still so, or it would undo what another program wrote since.
  store::StoreStamps stamps;
};

struct TLoadResult {
  TBenefitStores stores;
  // Rows the user should look at (a month that is not YYYYMM), each naming
  // the file and its line.
  std::vector<std::string> problems;
};

// Loads the history, the cumulative store and the provider-office master
// from the data folder and refreshes the office names. Missing files are
// empty stores; blank lines and records without any field are skipped. A
// store that exists but cannot be read, or holds a line that does not come
// back whole, sets loadError naming the file (and the line).
TLoadResult LoadBenefitStores();

// 事業所名 of every row from the last master row of its 事業所番号, or empty
// when there is none. A master without any record leaves the names alone.
void RefreshOfficeNames(CumulativeRows& rows, const OfficeRows& offices);

// The number of cumulative rows as the screen shows it (Label_Count).
std::string CumulativeCountText(const TBenefitStores& stores);

// --- file forms ------------------------------------------------------------

// Every field quoted, CR LF per line; an empty store is one line of empty
// fields.
std::string FormatCumulativeText(const CumulativeRows& rows);
std::string FormatHistoryText(const HistoryRows& rows);
std::string FormatOfficeText(const OfficeRows& rows);
// Rewrites the cumulative store in the data folder whole and atomically, from
// rows in the order given (after a hand addition, for instance), only while
// the stores the guard's stamps name are as they were read.
store::IoResult WriteCumulativeStore(const CumulativeRows& rows, store::WriteGuard guard);

// The rows of a store file; lines of nothing but blanks and records without
// any field are skipped.
CumulativeRows ParseCumulativeText(std::string_view text);
// The same with the rows whose 提供月 or 請求月 is not YYYYMM, each named by
// its line. A large text is parsed on several threads, each taking at least
// bytesPerThread bytes; the result does not depend on it.
struct TCumulativeParse {
  CumulativeRows rows;
  std::vector<std::string> problems;
  // The first line that does not come back whole (see store::FirstBrokenLine;
  // its row is parsed as well as it goes), or 0.
  std::size_t brokenLine = 0;
};
inline constexpr std::size_t kParseBytesPerThread = std::size_t{4} << 20;
TCumulativeParse ParseCumulativeStoreText(std::string_view text,
                                          std::size_t bytesPerThread = kParseBytesPerThread);
HistoryRows ParseHistoryText(std::string_view text);

// One line of the cumulative store, CR LF ended, with the 整理番号 and the
// office name given (a command writes rows renumbered or renamed before it
// changes them).
void AppendCumulativeLine(std::string& out, const TCumulativeBenefitRecord& r, std::string_view serial,
                          std::string_view officeName);

// Office number -> name of the last master row with that number.
class OfficeNames {
 public:
  explicit OfficeNames(const OfficeRows& offices) : empty_(offices.empty()) {
    names_.reserve(offices.size());
    for (const store::TProviderOfficeRecord& o : offices) names_[o.officeNo] = o.officeName;
  }
  // The refreshed name of a row; a master without any record leaves it.
  std::string_view For(const TCumulativeBenefitRecord& r) const {
    if (empty_) return r.officeName;
    auto it = names_.find(r.officeNo);
    return it == names_.end() ? std::string_view() : std::string_view(it->second);
  }

 private:
  bool empty_;
  std::unordered_map<std::string_view, std::string_view> names_;
};

}  // namespace morivo::benefit
