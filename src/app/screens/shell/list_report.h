#pragma once
// Runs a list report from a screen: while the pages are laid out the calling
// screen is disabled and the cursor is the hourglass; then the library's
// preview shows them (zoom, pages and printing happen there). The caller is
// enabled again in every case, also when the script could not be written.
#include "core/reports/report_kinds.h"

class QWidget;

namespace morivo {

void PreviewListReport(QWidget* caller, reports::ReportKind kind, const reports::ReportValues& values,
                       const grid::GridTable& rows);

// The header values of the master and benefit-data lists: today and the own
// office.
reports::ReportValues TodayReportValues();

}  // namespace morivo
