#pragma once
// Per-month tables of insured persons against operating corporations, for
// each checked service type and each month of the half year: who was
// referred to which corporation in that month, with the number of persons
// per corporation and in all.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid/grid_table.h"

namespace morivo::benefit {

// One table. Seen as a grid: (0,0) the 提供月 of the month; row 0 the
// corporation numbers, column 0 the person keys; "1" where a person was
// referred to a corporation; the last column marks the persons referred at
// all, the last row counts persons per corporation, and the corner counts
// the referred persons ("0" when none). Held sparsely: a half year of 20,000
// persons and 60 corporations must not become millions of strings.
class TReferralMatrix {
 public:
  TReferralMatrix();

  int RowCount() const { return static_cast<int>(persons_->size()) + 2; }
  int ColCount() const { return static_cast<int>(corps_->size()) + 2; }
  // The text of a cell as the grid shows it; the empty text outside.
  std::string Cells(int col, int row) const;

  const std::string& Month() const { return month_; }
  const std::vector<std::string>& Persons() const { return *persons_; }
  const std::vector<std::string>& Corporations() const { return *corps_; }
  // Person p (0-based) referred to corporation c (0-based) this month.
  bool Marked(int p, int c) const;
  bool PersonReferred(int p) const { return referred_[static_cast<std::size_t>(p)] != 0; }
  int CorporationTotal(int c) const { return corpTotals_[static_cast<std::size_t>(c)]; }
  int PersonTotal() const { return personTotal_; }

  // A copy as a grid table, for lists and tests.
  grid::GridTable ToGrid() const;

 private:
  friend class ReferralBuilder;
  std::string month_;
  std::shared_ptr<const std::vector<std::string>> persons_, corps_;
  // A bit a person and corporation, row by row: a half year of 20,000
  // persons and 60 corporations is 150 KB a month, not 1.2 MB.
  void Mark(std::size_t p, std::size_t c) {
    const std::size_t i = p * corps_->size() + c;
    marks_[i >> 6] |= std::uint64_t{1} << (i & 63);
  }
  static std::size_t WordsFor(std::size_t bits) { return (bits + 63) / 64; }
  std::vector<std::uint64_t> marks_;    // persons x corporations
  std::vector<std::uint8_t> referred_;  // per person
  std::vector<int> corpTotals_;
  int personTotal_ = 0;
};

// The 36 tables: full[s][k] and compact[s][k] for service s (0, 1, 2 for 11,
// 15, 17) and month position k (0..5 for March/September .. August/February).
// full = SGridEx_MH1..6, MT1..6, MY1..6; compact = SGridEx_MMH1.. MMY6.
struct ReferralTables {
  std::array<std::array<TReferralMatrix, 6>, 3> full;
  std::array<std::array<TReferralMatrix, 6>, 3> compact;
};

// Month position 1..6 of a 提供月 (3 or 9 -> 1 ... 8 or 2 -> 6); 0 when the
// fifth and sixth characters are no month.
int MonthPosition(std::string_view serviceMonth);

// Builds the tables from the step-1 grids of 11, 15, 17 and the monthly
// grids of step 2. Leaves the step-1 grids ordered by corporation number,
// then person.
ReferralTables BuildReferralTables(std::array<grid::GridTable*, 3> g,
                                   const std::array<const grid::GridTable*, 3>& monthly);
// The same for service s alone, into out.full[s] and out.compact[s]. It
// looks up the service code among g's texts: that text must be there
// already when grids sharing g's texts are worked on at the same time.
void BuildServiceReferralTables(grid::GridTable& g, const grid::GridTable& monthly, std::size_t s,
                                ReferralTables& out);

// Column of a corporation number / row of a person key in a service's
// tables; 0 when absent.
int ColPos(const TReferralMatrix& table, std::string_view companyNo);
int RowPos(const TReferralMatrix& table, std::string_view personKey);

}  // namespace morivo::benefit
