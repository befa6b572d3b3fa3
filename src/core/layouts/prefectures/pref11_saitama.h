#pragma once
// Saitama's breakdown pages 11-2 list every corporation of a service's
// ranking with its offices, four office rows to a band and six bands to a
// page. Where each corporation goes is decided here, apart from the drawing,
// so the pagination can be checked on its own.
#include <vector>

namespace morivo::layouts::saitama {

inline constexpr int kBandsPerPage = 6;
inline constexpr int kRowsPerBand = 4;

// One run of a corporation's office rows on one page. A corporation that
// needs more bands than a page has goes on over further pages, one piece a
// page, its name printed again with each.
struct BandPiece {
  int corporation = 0;  // 0-based place in the ranking
  int page = 1;         // 1-based page of the service
  int band = 1;         // 1..6, where the piece begins
  int firstRow = 0;     // 0-based office row of the corporation it begins with
  int rows = 0;         // office rows in the piece
  bool continued = false;  // a later piece of a corporation begun on an earlier page
};

class BandPager {
 public:
  // The office-row counts of the ranked corporations, in ranking order.
  explicit BandPager(const std::vector<int>& officeRows);

  const std::vector<BandPiece>& Pieces() const { return pieces_; }
  // Pages of the service: one even without a corporation.
  int Pages() const { return pages_; }
  // Bands a run of office rows takes: one for up to four rows (none too),
  // then one more for every further four.
  static int BandsOf(int rows);

 private:
  std::vector<BandPiece> pieces_;
  int pages_ = 1;
};

}  // namespace morivo::layouts::saitama
