/*
 * Builds the in-memory snapshots that the attachment sheet tests print. AttachSheetData fills in
 * the own office and period, then runs SetOffices for the three services with no offices. A test
 * calls SetOffices again for a service it wants to populate, which rebuilds that service's TH and
 * TJ. Office numbers come from TopOfficeNo and TiedOfficeNo, so tests can work out the expected
 * texts from the same functions.
 */
#include "attach_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text/codec.h"

namespace morivo::test {

using grid::GridTable;

std::string TopOfficeNo(int k) { return std::to_string(1370100000LL + 2 * k + 1); }
std::string TiedOfficeNo(int k, bool after) {
  // The "after" numbers run consecutively and stay above the top corporation's for k below 45000.
  return std::to_string(after ? 1370190000LL + k : 1370100000LL + 2 * k);
}

sheet::SheetData AttachSheetData(const std::string& prefCode) {
  sheet::SheetData d;
  d.OwnOfficeNo = "1370000001";
  d.OwnOfficeName = "みどり会ケアプランセンター";
  d.OwnOfficeAddress = "東京都港区芝公園一丁目２番３号";
  d.OwnOfficeTel = "03-1234-9999";
  d.OwnManagerName = "鈴木 花子";
  d.PrefCode = prefCode;
  d.PeriodStart = "2026/03/01";
  d.PeriodEnd = "2026/08/31";
  d.JudgePeriodKind = "11";
  d.FiscalYear = "2026";
  d.FiscalYearText = "令和8年度";
  for (std::size_t s = 0; s < 3; ++s) SetOffices(d, s, {});
  return d;
}

void SetOffices(sheet::SheetData& d, std::size_t s, const ServiceOffices& o) {
  const std::string svc = std::to_string(s + 1);
  GridTable& th = d.TH[s];
  // Row 0 is kept as the heading row, so data starts at row 1.
  th = GridTable(sheet::kThColCount, 1);
  GridTable& tj = d.TJ[s];
  tj = GridTable(sheet::kTjColCount, 1);
  if (o.top == 0 && o.tied < 0) {  // no referral: an empty top row with its count
    th.SetRowCount(2);
    th.SetCells(sheet::kThOffices, 1, "0");
    return;
  }
  th.AppendRow({"0001", "株式会社あおぞら介護" + svc, "東京都港区芝一丁目１番１号", "青空 一郎", "03-1111-1111",
                "81", std::to_string(o.top)});
  // A tied count of 0 still adds the corporation row, just without offices; only a negative one
  // leaves it out.
  if (o.tied >= 0)
    th.AppendRow({"0005", "株式会社同率介護" + svc, "東京都港区三田五丁目５番５号", "同率 五郎", "03-5555-5555", "81",
                  std::to_string(o.tied)});
  std::vector<Fields> rows;
  for (int k = 0; k < o.top; ++k)
    rows.push_back({TopOfficeNo(k), "あおぞらヘルパー" + std::to_string(k + 1), "", "", "0001", "株式会社あおぞら介護", "1"});
  for (int k = 0; k < o.tied; ++k)
    rows.push_back({TiedOfficeNo(k, o.tiedAfter), "同率ケア" + std::to_string(k + 1), "", "", "0005", "株式会社同率介護", "1"});
  // TJH lists the busiest first: here the tied corporation, then the top
  // corporation's offices from its last-numbered one down.
  GridTable& tjh = d.TJH[s];
  tjh = GridTable(sheet::kMrCompanyTotal + 1, 1);
  for (int k = 0; k < o.tied; ++k)
    tjh.AppendRow({TiedOfficeNo(k, o.tiedAfter), "同率ケア" + std::to_string(k + 1), "", "", "0005", "株式会社同率介護"});
  for (int k = o.top - 1; k >= 0; --k)
    tjh.AppendRow({TopOfficeNo(k), "あおぞらヘルパー" + std::to_string(k + 1), "", "", "0001", "株式会社あおぞら介護"});
  // Comparing as strings gives numeric order because every number has ten digits. With top 1 and
  // tied 2, the rows end in 0 (tied), 1 (top), 2 (tied).
  std::sort(rows.begin(), rows.end(), [](const Fields& a, const Fields& b) { return a[0] < b[0]; });
  for (const Fields& r : rows) tj.AppendRow(r);
}

// Mirrors the descending TJH loop and leaves out the tied rows before it: with top 3, office 2 is
// at place 0.
int BusiestPlace(int k, int top) { return top - 1 - k; }

}  // namespace morivo::test
