#pragma once
// The cumulative benefit store (DataTotalA.csv), the read history
// (DataRead_HistoryA.csv) and what the benefit-data screen does with them:
// loading with the office names refreshed, reading a file, moving it into the
// store, the deletions and the orders of the cumulative rows. Every command
// returns a plain result and its cp932 messages; the screen only shows them.
#include <string>
#include <vector>

#include "core/benefit/benefit_file.h"
#include "core/benefit/records.h"
#include "core/store/files.h"
#include "core/text/era.h"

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
};

struct TLoadResult {
  TBenefitStores stores;
  // Rows the user should look at (a month that is not YYYYMM), each naming
  // the file and its line.
  std::vector<std::string> problems;
};

// Loads the history, the cumulative store and the provider-office master
// from the data folder and refreshes the office names. Missing files are
// empty stores; blank lines and records without any field are skipped.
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
// Each rewrites one store in the data folder whole and atomically, from rows
// in the order given (after a hand addition, for instance).
store::IoResult WriteCumulativeStore(const CumulativeRows& rows);
store::IoResult WriteReadHistory(const HistoryRows& rows);
store::IoResult WriteProviderOffices(const OfficeRows& rows);

// The rows of a store file; lines of nothing but blanks and records without
// any field are skipped.
CumulativeRows ParseCumulativeText(std::string_view text);
// The same with the rows whose 提供月 or 請求月 is not YYYYMM, each named by
// its line. A large text is parsed on several threads, each taking at least
// bytesPerThread bytes; the result does not depend on it.
struct TCumulativeParse {
  CumulativeRows rows;
  std::vector<std::string> problems;
};
inline constexpr std::size_t kParseBytesPerThread = std::size_t{4} << 20;
TCumulativeParse ParseCumulativeStoreText(std::string_view text,
                                          std::size_t bytesPerThread = kParseBytesPerThread);
HistoryRows ParseHistoryText(std::string_view text);

// --- orders of the cumulative rows ----------------------------------------

inline constexpr int kCumulativeOrderCount = 6;
// The six entries of the order box, entry 0 first.
std::vector<std::string> CumulativeOrderNames();
// Puts the rows in the order of an entry; ties keep their present order.
// Texts compare as the grid sort compares them (letters without case). Any
// entry outside 0..5 is entry 0 (整理番号 order).
void SortCumulative(CumulativeRows& rows, int orderEntry);
// The same order as positions: the row at position k of the ordered rows is
// rows[order[k]]. A screen holding a copy of the rows puts both in order.
std::vector<std::size_t> CumulativeOrder(const CumulativeRows& rows, int orderEntry);
// 整理番号 1, 2, ... as six digits, in the present order.
void RenumberCumulative(CumulativeRows& rows);

// --- the screen's state and its commands ----------------------------------

// What the benefit-data screen holds besides its widgets.
struct TBenefitData {
  TBenefitStores stores;
  TCurrentRead read;                 // the read on the screen, not yet moved
  std::string ReadLoadedFlag = "0";  // "1" while a read is on the screen
};

// The outcome of a command. message is the information box to show (the
// refusal or the error when ok is false; empty when there is nothing to
// say); notice is a second box to show after it.
struct TStepResult {
  bool ok = false;
  std::string message;
  std::string notice;
  // The order entry the cumulative rows now stand in (the order box follows).
  int orderEntry = 0;
};

// Discards the read on the screen.
void ReadFileClear(TBenefitData& data);

// Reads a chosen file (the questions before it are the screen's). On success
// the read replaces the one on the screen and ReadLoadedFlag becomes "1";
// a refused read changes nothing.
TStepResult ReadStep(TBenefitData& data, const std::filesystem::path& path);

// Moves the read into the store: the cumulative rows in 整理番号 order with
// the read's rows after them, all renumbered; a history row for the file;
// offices the master lacks registered provisionally. The files are replaced
// together (the master, then the cumulative store, then the history); when
// any write fails, no file and nothing in data changes and the message says
// so. notice carries the provisional registration's message when there was
// one.
TStepResult MoveStep(TBenefitData& data, const Date& today);

// After hand-added rows: registers the offices the master lacks, always
// appending to the master, and writes the master and the cumulative store.
// ok with an empty message when there was nothing to register.
TStepResult RegisterProvisionalOfficesAfterAddition(TBenefitData& data);

// Deleting every row read from the file of history row historyIndex, and the
// history row itself. Asks nothing; DeleteFileQuestion is the question.
TStepResult DeleteFileRowsStep(TBenefitData& data, std::size_t historyIndex);
std::string DeleteFileQuestion(const TReadHistoryRecord& row);

// Deleting cumulative row rowIndex (in the order the rows stand now, which is
// order entry orderEntry). The rows are renumbered in 整理番号 order and put
// back in orderEntry.
TStepResult DeleteRowStep(TBenefitData& data, std::size_t rowIndex, int orderEntry);
std::string DeleteRowQuestion(const TCumulativeBenefitRecord& row);

// True when closing the screen must ask first: a read with rows is on it.
bool CloseNeedsQuestion(const TBenefitData& data);
// The question before closing the screen with a read that was not moved.
std::string CloseWithReadQuestion(std::string_view currentFileName);

}  // namespace morivo::benefit
