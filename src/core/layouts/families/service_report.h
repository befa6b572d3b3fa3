#pragma once
// The reports of Akita and Yamagata: a notifier and an own-office box, a
// half-year header with its marks, and three service blocks one step apart,
// each with its month rows, share, top corporation and two of its offices
// side by side. Each form keeps its static tables, field table and drawing;
// this family fills them alike, in one order.
#include <optional>
#include <span>

#include "core/sheet/service_blocks.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

struct ServiceReportFill {
  sheet::FieldTable fields = {};
  int officeNoStep = 0;  // between the own office number's boxes
  // The own office name, and the address where the form gives it two lines
  // too (else it takes its field's steps).
  sheet::SheetPage::FieldLines officeNameLines{};
  std::optional<sheet::SheetPage::FieldLines> officeAddressLines{};
  sheet::SheetPage::Strikes halfYear{};
  sheet::ServiceBlockPlaces places{};
  std::span<const char* const> officeFields = {};  // "office1", "office2"
};

// The notifier, the own office and the period, then every service's counts
// and share, then each service's top corporation and its offices.
void FillServiceReport(sheet::SheetPage& page, const sheet::SheetData& d, const ServiceReportFill& fill);

}  // namespace morivo::layouts
