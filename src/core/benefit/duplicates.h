#pragma once
// The duplicate checks of the cumulative rows. The first lists the rows that
// repeat an earlier row in 提供月, person key, service type and office: the
// same benefit counted twice. The second lists every row of a person, month
// and service type that has more than one row whatever the office: not
// necessarily a duplicate, but a claim sent again under another office shows
// up there.
#include <string>
#include <vector>

#include "core/benefit/records.h"
#include "core/grid/grid_table.h"

namespace morivo::benefit {

// The order entry of the cumulative rows the first check walks
// (利用者（保険者№+被保険者№）順).
inline constexpr int kDuplicateCheckOrder = 2;

// One row of the first list.
struct TDuplicateRow {
  std::string firstSerial;  // 整理番号 of the first row of the group
  const TCumulativeBenefitRecord* row = nullptr;  // the repeating row
};

// Walks rows in the order they stand (the screen puts them in order entry 2
// first). A group is a run of consecutive rows equal as text in 提供月,
// person key, service type code and office number; every row of a group but
// its first is listed against the first. The pointers point into rows.
std::vector<TDuplicateRow> FindDuplicateRows(const CumulativeRows& rows);

// The rows of each 提供月, person key and service type code (compared as
// text, office ignored) that has two rows or more; every member is listed,
// ordered by person key, then 提供月, then service type code, the members of
// one group in the order the rows stand. The pointers point into rows.
std::vector<const TCumulativeBenefitRecord*> FindSameMonthServiceRows(const CumulativeRows& rows);

// The two lists as the check screens show them (SGridEx4, nine columns,
// numbered from 1; one blank row when empty).
grid::GridTable DuplicateListTable(const std::vector<TDuplicateRow>& list);
grid::GridTable SameMonthServiceTable(const std::vector<const TCumulativeBenefitRecord*>& list);

// --- texts of the checks --------------------------------------------------

std::string NoCumulativeDataMessage();       // the store is empty
std::string DuplicateOrderChangeMessage();   // the order box is switched first
std::string DuplicateResultText(std::size_t count);    // status bar of the first list
std::string DuplicateFoundMessage(std::size_t count);  // its information box
std::string NoDuplicateResultText();         // status bar / panel of an empty first list
std::string SameMonthResultText(std::size_t count);    // status bar and box of the second
std::string SecondCheckIntroMessage();       // before the second check opens

}  // namespace morivo::benefit
