#pragma once
// The tables the benefit-data screen shows, built from what it holds
// (TBenefitData), and the decisions of its commands that are not store
// changes: the gate to step 1 and the texts it asks and tells.
#include <string>

#include "core/benefit/benefit_store.h"
#include "core/grid/grid_table.h"

namespace morivo::benefit {

// The read history (SGridEx1): 8 columns, captions in row 0; one blank data
// row when the history is empty.
grid::GridTable HistoryTable(const HistoryRows& rows);
// The rows of the read on the screen (SGridEx2); one blank data row when
// nothing is read.
grid::GridTable ReadTable(const TCurrentRead& read);
// The summary of the read (SGridEx2_T): caption row and one data row, the
// counts tinted; month captions and data emptied when nothing is read.
grid::GridTable SummaryTable(const TReadSummary& summary);
// The cumulative rows (SGridEx3) in the order given; one blank data row for
// an empty store.
grid::GridTable CumulativeTable(const CumulativeRows& rows);
// The provider-office master as the screen keeps it (SGridEx_M).
grid::GridTable OfficeTable(const OfficeRows& rows);

// The gate from the benefit-data screen to step 1.
enum class GateStatus {
  ReadNotMoved,  // a read is still on the screen: show page 1 and message
  StoreEmpty,    // nothing to aggregate: show page 2 and message
  Ask,           // show page 2 and ask question; Yes opens step 1
};
struct TGateDecision {
  GateStatus status = GateStatus::Ask;
  std::string message;  // the refusal, or the question for Ask
};
TGateDecision GateToStep1(const TBenefitData& data);

// The notice laid over the read page while nothing is read.
std::string NoReadNotice();
// The fixed hint of the screen's status bar.
std::string DataReadHint();

}  // namespace morivo::benefit
