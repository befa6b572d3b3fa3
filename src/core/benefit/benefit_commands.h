#pragma once
// What the benefit-data screen does with its stores: reading a file, moving
// it into the cumulative store, the provisional registration of offices the
// master lacks, and the deletions. Every command returns a plain result and
// its cp932 messages; the screen only shows them.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/benefit/benefit_file.h"
#include "core/benefit/store_text.h"
#include "core/text/era.h"

namespace morivo::benefit {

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

// Asks a question of the user; true for Yes.
using ConfirmFn = std::function<bool(const std::string& question)>;

// Reads a chosen file (the questions before it are the screen's). On success
// the read replaces the one on the screen and ReadLoadedFlag becomes "1";
// a refused read changes nothing. When an own office is registered and the
// file names another, confirmOtherOffice is asked before the read is taken;
// anything but Yes ends with nothing changed and no message. Without
// confirmOtherOffice the file is taken whatever office it names.
TStepResult ReadStep(TBenefitData& data, const std::filesystem::path& path,
                     const ConfirmFn& confirmOtherOffice = {});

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
// ok with an empty message when there was nothing to register. A failure's
// message says that the added rows are saved all the same.
TStepResult RegisterProvisionalOfficesAfterAddition(TBenefitData& data);
// The sentence that says so, for every failure after a row was added.
std::string AddedRowsSavedNote();

// A write of a hand addition failed after the last `added` rows of the
// cumulative rows were saved, each as it was added (the store changed
// elsewhere, or could not be written). The offices of those rows that the
// master lacks are registered provisionally all the same, in the master
// alone: the cumulative store is not written again, and need not be, as its
// rows take their office names from the master wherever they are read. The
// master is written only while it is as it was read, and without waiting for
// another program's write (one that held the lock was waited for already).
// Returns what follows the failure's message: that the rows are saved, and
// that their offices were registered (with what the master's write still
// had to say), or when they will be.
std::string RegisterOfficesOfSavedRows(TBenefitData& data, int added);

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
