#pragma once
#include "support/golden.h"
// Snapshots for the attachment sheets: an own office, a judgement period and,
// per service, a top corporation with a chosen number of offices and perhaps
// a tied corporation whose offices stand among them in office-number order.
#include <string>

#include "core/sheet/sheet_data.h"

namespace morivo::test {

// Offices of the top corporation "0001" are 1370100001, 1370100003, ... (odd);
// those of the tied corporation "0005" are 1370100000, 1370100002, ... (even),
// so with a tie the two lists interleave and the tied one comes first. With
// tiedAfter the tied corporation's offices are numbered after all of the top
// corporation's instead.
struct ServiceOffices {
  int top = 0;
  int tied = -1;  // -1: no tie
  bool tiedAfter = false;
};

sheet::SheetData AttachSheetData(const std::string& prefCode);
void SetOffices(sheet::SheetData& d, std::size_t service, const ServiceOffices& offices);

// Office number and office-line text of office k (0-based) of the top or the
// tied corporation.
std::string TopOfficeNo(int k);
std::string TiedOfficeNo(int k, bool after = false);
// The place (0-based) of the top corporation's office k in the busiest-first
// order of TJH that SetOffices writes.
int BusiestPlace(int k, int top);


}  // namespace morivo::test
