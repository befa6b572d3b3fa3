/*
 * Builds referral tables for layout tests from literal lists of corporations, their offices and
 * six monthly counts. Both public functions pass such lists through ReferralRows, which flattens
 * them to one row per office and works out the totals. One lays the result over the typical sheet
 * for three services; the other generates names and counts from office numbers alone.
 */
#include "referral_fixture.h"

#include <array>
#include <string>
#include <vector>

#include "core/text/strutil.h"
#include "fixtures.h"

namespace morivo::test {
namespace {

using grid::GridTable;

struct Office {
  std::string number, name;
  std::array<int, 6> months;
};
struct Corporation {
  std::string number, name;
  std::vector<Office> offices;
};

// Rows of corporations in place order, as the print dialog builds them.
GridTable ReferralRows(const std::vector<Corporation>& corps) {
  // The table starts with one row, so office rows begin at row 1.
  GridTable g(sheet::kMrCompanyTotal + 1, 1);
  int place = 0;
  for (const Corporation& c : corps) {
    // Places follow list order and are not worked out from totals. A corporation without offices
    // uses up a place but adds no row: office counts {2, 0, 1} give places 1, 1, 3.
    ++place;
    // Summed before any row is built, because each office row repeats it: 42 + 39 = 81 for 0001.
    long long corpTotal = 0;
    for (const Office& o : c.offices)
      for (int n : o.months) corpTotal += n;
    for (const Office& o : c.offices) {
      std::vector<std::string> row(sheet::kMrCompanyTotal + 1);
      row[sheet::kMrOfficeNo] = o.number;
      row[sheet::kMrOfficeName] = o.name;
      row[sheet::kMrCompanyNo] = c.number;
      row[sheet::kMrCompanyName] = c.name;
      long long total = 0;
      for (std::size_t k = 0; k < 6; ++k) {
        // Relies on the six month columns being consecutive.
        row[sheet::kMrMonth1 + k] = std::to_string(o.months[k]);
        total += o.months[k];
      }
      row[sheet::kMrTotal] = std::to_string(total);
      row[sheet::kMrOffices] = std::to_string(c.offices.size());
      row[sheet::kMrRank] = std::to_string(place);
      row[sheet::kMrCompanyTotal] = std::to_string(corpTotal);
      g.AppendRow(std::move(row));
    }
  }
  return g;
}

}  // namespace

sheet::SheetData TypicalReferralSheet() {
  sheet::SheetData d = TypicalSheet();
  const std::vector<Corporation> services[3] = {
      {{"0001", "株式会社あおぞら介護",
        {{"1370100001", "あおぞらヘルパー芝", {6, 7, 7, 7, 7, 8}},
         {"1370100002", "あおぞらヘルパー三田", {6, 6, 6, 7, 7, 7}}}},
       {"0009", "合同会社はなみずき", {{"1370900001", "はなみずき訪問介護", {8, 8, 9, 8, 9, 9}}}}},
      {{"0002", "医療法人さくら会",
        {{"1370200001", "さくらデイサービス", {3, 3, 4, 4, 4, 4}},
         {"1370200002", "さくらデイ三田", {3, 3, 3, 3, 4, 4}},
         {"1370200003", "さくらデイ高輪", {3, 3, 3, 3, 3, 3}}}},
       {"0010", "株式会社もみじ", {{"1371000001", "もみじデイ", {4, 4, 4, 3, 4, 4}}}},
       {"0011", "社会福祉法人かえで会",
        {{"1371100001", "かえでデイ芝浦", {1, 1, 1, 2, 1, 1}}, {"1371100002", "かえでデイ白金", {1, 1, 1, 1, 1, 1}}}}},
      {{"0003", "有限会社ひまわり福祉", {{"1370300001", "ひまわり用具センター", {10, 10, 11, 11, 12, 12}}}}},
  };
  for (std::size_t s = 0; s < 3; ++s) {
    d.TJH[s] = ReferralRows(services[s]);
    d.TJM[s] = d.TJH[s];
  }
  return d;
}

GridTable TallyRows(const std::vector<int>& officesPerCorporation) {
  std::vector<Corporation> corps;
  int c = 0;
  for (int offices : officesPerCorporation) {
    const std::string no = PadLeftZero(std::to_string(++c), 4);
    Corporation corp{no, "法人" + no, {}};
    for (int o = 1; o <= offices; ++o) {
      // c was already raised above, so both count from 1: office 3 of corporation 2 gets 5 a
      // month, 30 in total.
      const int n = c + o;
      corp.offices.push_back({"13" + no + PadLeftZero(std::to_string(o), 4), "事業所" + no + "-" + std::to_string(o),
                              {n, n, n, n, n, n}});
    }
    corps.push_back(std::move(corp));
  }
  return ReferralRows(corps);
}

}  // namespace morivo::test
