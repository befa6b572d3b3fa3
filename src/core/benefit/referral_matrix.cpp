#include "core/benefit/referral_matrix.h"

#include <unordered_map>

#include "core/benefit/step1.h"
#include "core/benefit/step2.h"
#include "core/grid/grid_sort.h"
#include "core/text/strutil.h"

namespace morivo::benefit {

using grid::GridTable;

namespace {
const auto kNoNames = std::make_shared<const std::vector<std::string>>();
}

TReferralMatrix::TReferralMatrix() : persons_(kNoNames), corps_(kNoNames) {}

bool TReferralMatrix::Marked(int p, int c) const {
  return marks_[static_cast<std::size_t>(p) * corps_->size() + static_cast<std::size_t>(c)] != 0;
}

std::string TReferralMatrix::Cells(int col, int row) const {
  const int u = static_cast<int>(persons_->size()), c = static_cast<int>(corps_->size());
  if (col < 0 || row < 0 || col > c + 1 || row > u + 1) return {};
  if (row == 0) {
    if (col == 0) return month_;
    return col <= c ? (*corps_)[static_cast<std::size_t>(col - 1)] : std::string();
  }
  if (col == 0) return row <= u ? (*persons_)[static_cast<std::size_t>(row - 1)] : std::string();
  if (row == u + 1) {
    if (col == c + 1) return std::to_string(personTotal_);
    int n = CorporationTotal(col - 1);
    return n > 0 ? std::to_string(n) : std::string();
  }
  if (col == c + 1) return PersonReferred(row - 1) ? "1" : "";
  return Marked(row - 1, col - 1) ? "1" : "";
}

GridTable TReferralMatrix::ToGrid() const {
  GridTable g(ColCount(), RowCount());
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) g.SetCells(c, r, Cells(c, r));
  return g;
}

int MonthPosition(std::string_view serviceMonth) {
  long long m = serviceMonth.size() >= 6 ? ToIntDef(serviceMonth.substr(4, 2), 0) : 0;
  if (m < 1 || m > 12) return 0;
  return static_cast<int>((m + 9) % 6) + 1;  // 3,9 -> 1 ... 8,2 -> 6
}

// Builds the tables of one service.
class ReferralBuilder {
 public:
  static void Build(GridTable& g, const GridTable& monthly, const std::string& code,
                    std::array<TReferralMatrix, 6>& full, std::array<TReferralMatrix, 6>& compact) {
    // Persons and corporations by their texts' numbers in the grid: equal
    // texts have equal numbers, so a row is placed without a text compared.
    std::unordered_map<grid::CellId, int> personIndex, corpIndex;
    auto persons = std::make_shared<std::vector<std::string>>(Distinct(g, kUsePersonKey, personIndex));
    auto corps = std::make_shared<std::vector<std::string>>(Distinct(g, kUseCompanyNo, corpIndex));

    for (TReferralMatrix& t : full) {
      t.persons_ = persons;
      t.corps_ = corps;
      t.marks_.assign(persons->size() * corps->size(), 0);
      t.referred_.assign(persons->size(), 0);
      t.corpTotals_.assign(corps->size(), 0);
    }
    // The months of the monthly grid and their tables. Two months of one
    // position (a long span) share a table; the later month names it.
    std::unordered_map<std::string, int> monthTable;
    for (int mr = 1; mr < monthly.RowCount(); ++mr) {
      const std::string& month = monthly.Cells(1, mr);
      const int k = MonthPosition(month);
      if (k == 0) continue;
      full[static_cast<std::size_t>(k - 1)].month_ = month;
      monthTable[month] = k - 1;
    }
    std::unordered_map<grid::CellId, int> monthById;  // -1: no table
    for (int r = 1; r < g.RowCount(); ++r) {
      if (g.Cells(kUseServiceCode, r) != code) continue;
      const grid::CellId monthId = g.IdAt(kUseServiceMonth, r);
      auto m = monthById.find(monthId);
      if (m == monthById.end()) {
        auto known = monthTable.find(g.TextOf(monthId));
        m = monthById.emplace(monthId, known == monthTable.end() ? -1 : known->second).first;
      }
      auto p = personIndex.find(g.IdAt(kUsePersonKey, r));
      auto c = corpIndex.find(g.IdAt(kUseCompanyNo, r));
      if (m->second < 0 || p == personIndex.end() || c == corpIndex.end()) continue;
      TReferralMatrix& t = full[static_cast<std::size_t>(m->second)];
      t.marks_[static_cast<std::size_t>(p->second) * corps->size() +
               static_cast<std::size_t>(c->second)] = 1;
      t.referred_[static_cast<std::size_t>(p->second)] = 1;
    }
    for (TReferralMatrix& t : full) Totals(t);
    for (std::size_t k = 0; k < 6; ++k) compact[k] = Compact(full[k]);
  }

 private:
  // Each value of a column once, in the order the grid sort gives, and the
  // place of each text number in that list.
  static std::vector<std::string> Distinct(GridTable& g, int col, std::unordered_map<grid::CellId, int>& index) {
    grid::SortGridByCol(g, col);
    std::vector<std::string> out;
    std::string previous;
    for (int r = 1; r < g.RowCount(); ++r) {
      const std::string& v = g.Cells(col, r);
      if (v != previous) {
        out.push_back(v);
        previous = v;
      }
      // The last place of a text wins (texts that fold alike can stand in
      // turns); an empty text before any other has none.
      if (!out.empty() && out.back() == v) index[g.IdAt(col, r)] = static_cast<int>(out.size()) - 1;
    }
    return out;
  }

  static void Totals(TReferralMatrix& t) {
    const std::size_t u = t.persons_->size(), c = t.corps_->size();
    t.personTotal_ = 0;
    for (std::size_t p = 0; p < u; ++p) {
      t.personTotal_ += t.referred_[p];
      for (std::size_t j = 0; j < c; ++j) t.corpTotals_[j] += t.marks_[p * c + j];
    }
  }

  // Only the persons referred this month and the corporations that received
  // one of them; the counts stay those of the full table.
  static TReferralMatrix Compact(const TReferralMatrix& f) {
    std::vector<std::size_t> keepP, keepC;
    for (std::size_t p = 0; p < f.persons_->size(); ++p)
      if (f.referred_[p]) keepP.push_back(p);
    for (std::size_t c = 0; c < f.corps_->size(); ++c)
      if (f.corpTotals_[c] > 0) keepC.push_back(c);
    auto persons = std::make_shared<std::vector<std::string>>();
    auto corps = std::make_shared<std::vector<std::string>>();
    for (std::size_t p : keepP) persons->push_back((*f.persons_)[p]);
    for (std::size_t c : keepC) corps->push_back((*f.corps_)[c]);
    TReferralMatrix t;
    t.month_ = f.month_;
    t.persons_ = persons;
    t.corps_ = corps;
    t.marks_.resize(keepP.size() * keepC.size());
    for (std::size_t i = 0; i < keepP.size(); ++i)
      for (std::size_t j = 0; j < keepC.size(); ++j)
        t.marks_[i * keepC.size() + j] = f.marks_[keepP[i] * f.corps_->size() + keepC[j]];
    t.referred_.assign(keepP.size(), 1);
    for (std::size_t c : keepC) t.corpTotals_.push_back(f.corpTotals_[c]);
    t.personTotal_ = f.personTotal_;
    return t;
  }
};

ReferralTables BuildReferralTables(std::array<GridTable*, 3> g,
                                   const std::array<const GridTable*, 3>& monthly) {
  ReferralTables out;
  for (std::size_t s = 0; s < 3; ++s)
    ReferralBuilder::Build(*g[s], *monthly[s], kCheckedServices[s], out.full[s], out.compact[s]);
  return out;
}

int ColPos(const TReferralMatrix& table, std::string_view companyNo) {
  const auto& corps = table.Corporations();
  for (std::size_t i = corps.size(); i-- > 0;)
    if (corps[i] == companyNo) return static_cast<int>(i) + 1;
  return 0;
}

int RowPos(const TReferralMatrix& table, std::string_view personKey) {
  const auto& persons = table.Persons();
  for (std::size_t i = persons.size(); i-- > 0;)
    if (persons[i] == personKey) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace morivo::benefit
