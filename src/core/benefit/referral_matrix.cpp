#include "core/benefit/referral_matrix.h"

#include <algorithm>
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
  const std::size_t i = static_cast<std::size_t>(p) * corps_->size() + static_cast<std::size_t>(c);
  return (marks_[i >> 6] >> (i & 63) & 1) != 0;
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
    // Persons listed in the grid's order sorted by person, corporations in
    // its order sorted by person and then by corporation, where it is left.
    Places persons = Distinct(g, kUsePersonKey);
    grid::SortGridByColChain(g, {kUsePersonKey, kUseCompanyNo});
    Places corps = Distinct(g, kUseCompanyNo);
    const std::size_t corpCount = corps.texts->size();

    for (TReferralMatrix& t : full) {
      t.persons_ = persons.texts;
      t.corps_ = corps.texts;
      t.marks_.assign(TReferralMatrix::WordsFor(persons.texts->size() * corpCount), 0);
      t.referred_.assign(persons.texts->size(), 0);
      t.corpTotals_.assign(corpCount, 0);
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
    std::vector<std::pair<grid::CellId, int>> monthById;  // a few months; -1: no table
    const grid::CellId codeId = g.Intern(code);
    for (int r = 1; r < g.RowCount(); ++r) {
      if (g.IdAt(kUseServiceCode, r) != codeId) continue;
      const grid::CellId monthId = g.IdAt(kUseServiceMonth, r);
      auto m = std::find_if(monthById.begin(), monthById.end(), [&](const auto& e) { return e.first == monthId; });
      if (m == monthById.end()) {
        auto known = monthTable.find(g.TextOf(monthId));
        m = monthById.insert(monthById.end(), {monthId, known == monthTable.end() ? -1 : known->second});
      }
      const int p = persons.Of(g.IdAt(kUsePersonKey, r));
      const int c = corps.Of(g.IdAt(kUseCompanyNo, r));
      if (m->second < 0 || p < 0 || c < 0) continue;
      TReferralMatrix& t = full[static_cast<std::size_t>(m->second)];
      if (t.Marked(p, c)) continue;
      t.Mark(static_cast<std::size_t>(p), static_cast<std::size_t>(c));
      ++t.corpTotals_[static_cast<std::size_t>(c)];
      if (!t.referred_[static_cast<std::size_t>(p)]) {
        t.referred_[static_cast<std::size_t>(p)] = 1;
        ++t.personTotal_;
      }
    }
    for (std::size_t k = 0; k < 6; ++k) compact[k] = Compact(full[k]);
  }

 private:
  // The distinct texts of a column in the order the grid sort gives, and the
  // place of each text number in that list.
  struct Places {
    std::shared_ptr<std::vector<std::string>> texts = std::make_shared<std::vector<std::string>>();
    LargeVector<int> index;  // by text number; -1: no place
    int Of(grid::CellId id) const { return id < index.size() ? index[id] : -1; }
  };

  // Each value of a column once, as a walk over the rows sorted by it lists
  // them: a new entry wherever the text changes. Usually every rank holds
  // one text, and the list is the ranks' texts in order; texts that fold
  // alike but differ (they can stand in turns, and the last place of a text
  // wins) are walked row by row.
  static Places Distinct(const GridTable& g, int col) {
    Places out;
    out.index.assign(g.PoolSize(), -1);
    const int n = g.DataRowCount();
    const grid::Ranks ranks = grid::RanksOfColumn(g, col, 1, n);
    constexpr grid::CellId kNone = 0xFFFFFFFFu;
    std::vector<grid::CellId> idOfRank(ranks.count, kNone);
    bool oneTextARank = true;
    for (int r = 0; r < n && oneTextARank; ++r) {
      grid::CellId& id = idOfRank[ranks.of[static_cast<std::size_t>(r)]];
      const grid::CellId here = g.IdAt(col, r + 1);
      if (id == kNone) id = here;
      oneTextARank = id == here;
    }
    if (oneTextARank) {
      for (const grid::CellId id : idOfRank) {
        if (id == 0 && out.texts->empty()) continue;  // an empty text before any other has no place
        out.index[id] = static_cast<int>(out.texts->size());
        out.texts->push_back(g.TextOf(id));
      }
      return out;
    }
    std::vector<std::size_t> order(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    grid::StableOrderByRanks(order, {&ranks});
    std::string previous;
    for (const std::size_t i : order) {
      const grid::CellId id = g.IdAt(col, static_cast<int>(i) + 1);
      const std::string& v = g.TextOf(id);
      if (v != previous) {
        out.texts->push_back(v);
        previous = v;
      }
      if (!out.texts->empty() && out.texts->back() == v) out.index[id] = static_cast<int>(out.texts->size()) - 1;
    }
    return out;
  }

  // Only the persons referred this month and the corporations that received
  // one of them; the counts stay those of the full table.
  static TReferralMatrix Compact(const TReferralMatrix& f) {
    std::vector<std::size_t> keepP, keepC;
    for (std::size_t p = 0; p < f.persons_->size(); ++p)
      if (f.referred_[p]) keepP.push_back(p);
    for (std::size_t c = 0; c < f.corps_->size(); ++c)
      if (f.corpTotals_[c] > 0) keepC.push_back(c);
    // A month that kept everyone shares the full table's lists and marks.
    auto keep = [](const auto& all, const std::vector<std::size_t>& kept) {
      if (kept.size() == all->size()) return std::shared_ptr<const std::vector<std::string>>(all);
      auto some = std::make_shared<std::vector<std::string>>();
      some->reserve(kept.size());
      for (std::size_t i : kept) some->push_back((*all)[i]);
      return std::shared_ptr<const std::vector<std::string>>(std::move(some));
    };
    TReferralMatrix t;
    t.month_ = f.month_;
    t.persons_ = keep(f.persons_, keepP);
    t.corps_ = keep(f.corps_, keepC);
    if (t.persons_ == f.persons_ && t.corps_ == f.corps_) {
      t.marks_ = f.marks_;
    } else {
      t.marks_.assign(TReferralMatrix::WordsFor(keepP.size() * keepC.size()), 0);
      for (std::size_t i = 0; i < keepP.size(); ++i)
        for (std::size_t j = 0; j < keepC.size(); ++j)
          if (f.Marked(static_cast<int>(keepP[i]), static_cast<int>(keepC[j]))) t.Mark(i, j);
    }
    t.referred_.assign(keepP.size(), 1);
    for (std::size_t c : keepC) t.corpTotals_.push_back(f.corpTotals_[c]);
    t.personTotal_ = f.personTotal_;
    return t;
  }
};

ReferralTables BuildReferralTables(std::array<GridTable*, 3> g,
                                   const std::array<const GridTable*, 3>& monthly) {
  ReferralTables out;
  for (std::size_t s = 0; s < 3; ++s) BuildServiceReferralTables(*g[s], *monthly[s], s, out);
  return out;
}

void BuildServiceReferralTables(GridTable& g, const GridTable& monthly, std::size_t s, ReferralTables& out) {
  ReferralBuilder::Build(g, monthly, kCheckedServices[s], out.full[s], out.compact[s]);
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
