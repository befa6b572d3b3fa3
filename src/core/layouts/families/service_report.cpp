#include "core/layouts/families/service_report.h"

#include "core/sheet/sheet_texts.h"

namespace morivo::layouts {

void FillServiceReport(sheet::SheetPage& page, const sheet::SheetData& d, const ServiceReportFill& fill) {
  const sheet::FieldTable f = fill.fields;
  page.Put(f, "reportDate", sheet::EraDateText(d.ReportDate, "gggee\"年\"mm\"月\"dd\"日\""));
  page.Put(f, "corpAddress", d.OwnCorpAddress);
  page.Put(f, "corpName", d.OwnCorpName);
  page.Put(f, "representative", sheet::RepresentativeText(d.OwnRepTitle, d.OwnRepName));
  page.PutOfficeNumber(f, "officeNo", d.OwnOfficeNo, fill.officeNoStep);
  page.PutLines(f, "officeName", d.OwnOfficeName, fill.officeNameLines);
  if (fill.officeAddressLines)
    page.PutLines(f, "officeAddress", d.OwnOfficeAddress, *fill.officeAddressLines);
  else
    page.Put(f, "officeAddress", d.OwnOfficeAddress);
  page.Put(f, "manager", d.OwnManagerName);
  page.Put(f, "officeTel", d.OwnOfficeTel);

  page.Put(f, "fiscalYear", d.FiscalYearText);
  page.PutPeriodMarks(f, "halfYear", d.JudgePeriodKind, fill.halfYear);

  sheet::PutServiceCounts(page, f, d, fill.places);

  // The top corporation of each service and its first offices, chosen by
  // the corporation's number: a tied corporation's office never prints
  // under its name, and the attachment sheet goes on after the last place.
  for (std::size_t s = 0; s < 3; ++s) {
    sheet::PutTopCorporation(page, f, d, s, fill.places);
    sheet::PutOfficeNames(page, f, d, s, fill.places, fill.officeFields);
  }
}

}  // namespace morivo::layouts
