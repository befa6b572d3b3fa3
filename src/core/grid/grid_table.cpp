#include "core/grid/grid_table.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "core/grid/cell_format.h"

namespace morivo::grid {
namespace {

const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

void TGridColumn::SetCaption(std::string_view caption) {
  caption_ = caption.empty() ? std::string(" ") : std::string(caption);
}

// The distinct texts of one or more tables. Texts stay where they are once
// added (a block is never grown past the room it was given), so a reference
// to a cell's text stays valid while the pool lives, whatever is added after
// it.
class TextPool {
 public:
  TextPool() {
    byId_.push_back(Store({}));
    hashes_.push_back(Hash({}));
    slots_.assign(16, 0);
    Place(0);
  }

  CellId Intern(std::string_view text) { return Intern(text, Hash(text)); }

  // Many texts at once: a text's slot is asked for from memory a few texts
  // ahead of its look-up, so that a large pool's look-ups wait on memory
  // side by side rather than one after another.
  void InternAll(const std::string_view* texts, std::size_t n, CellId* out) {
    constexpr std::size_t kAhead = 16;
    std::uint32_t ahead[kAhead];
    for (std::size_t i = 0; i < std::min(n, kAhead); ++i) {
      ahead[i] = Hash(texts[i]);
      __builtin_prefetch(&slots_[ahead[i] & (slots_.size() - 1)]);
    }
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t h = ahead[i % kAhead];
      if (i + kAhead < n) {
        const std::uint32_t next = Hash(texts[i + kAhead]);
        ahead[i % kAhead] = next;
        __builtin_prefetch(&slots_[next & (slots_.size() - 1)]);
      }
      out[i] = Intern(texts[i], h);
    }
  }

  CellId Intern(std::string_view text, std::uint32_t h) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) break;
      const CellId id = slot - 1;
      if (hashes_[id] == h && *byId_[id] == text) return id;
    }
    if (byId_.size() >= 0xFFFFFFF0u) throw std::length_error("too many distinct texts in one table");
    const auto id = static_cast<CellId>(byId_.size());
    byId_.push_back(Store(text));
    hashes_.push_back(h);
    if ((byId_.size() + 1) * 2 > slots_.size())
      Replace(slots_.size() * 2);
    else
      Place(id);
    return id;
  }

  // Room for n texts in all: the numbers and the slots are not grown again
  // on the way there.
  void Reserve(std::size_t n) {
    byId_.reserve(n);
    hashes_.reserve(n);
    std::size_t slots = slots_.size();
    while ((n + 1) * 2 > slots) slots *= 2;
    if (slots != slots_.size()) Replace(slots);
  }

  const std::string& Text(CellId id) const {
    if (id >= byId_.size()) throw std::out_of_range("text number outside the pool");
    return *byId_[id];
  }
  std::size_t Size() const { return byId_.size(); }

 private:
  static std::uint32_t Hash(std::string_view text) {
    const std::size_t h = std::hash<std::string_view>{}(text);
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  void Place(CellId id) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hashes_[id] & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = id + 1;
  }
  // Every text placed again in a table of this many slots.
  void Replace(std::size_t slots) {
    slots_.assign(slots, 0);
    for (CellId k = 0; k < byId_.size(); ++k) Place(k);
  }

  const std::string* Store(std::string_view text) {
    // Blocks of 16, 32, ... texts, then of 65,536 each.
    constexpr std::size_t kGrowingBlocks = 12;
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity())
      blocks_.emplace_back().reserve(std::size_t{16} << std::min(blocks_.size(), kGrowingBlocks));
    return &blocks_.back().emplace_back(text);
  }

  std::vector<LargeVector<std::string>> blocks_;  // each filled up to its room, no further
  LargeVector<const std::string*> byId_;  // each text by number
  LargeVector<std::uint32_t> hashes_;  // of each text, by number
  LargeVector<std::uint32_t> slots_;   // open addressing: number + 1, 0 for free
};

GridTable::GridTable() : GridTable(4, 2) {}

GridTable::GridTable(int colCount, int rowCount) : pool_(std::make_shared<TextPool>()) {
  SetColCount(colCount);
  SetRowCount(rowCount);
}

void GridTable::SetRowCount(int rows) {
  rows = std::max(rows, 1);
  cells_.resize(static_cast<std::size_t>(rows) * Width(), 0);
  rowCount_ = rows;
  if (fixedRows_ >= rows) fixedRows_ = rows - 1;
}

void GridTable::Restride(std::size_t cols) {
  const std::size_t old = Width();
  if (cols == old) return;
  LargeVector<CellId> cells(static_cast<std::size_t>(rowCount_) * cols, 0);
  const std::size_t keep = std::min(old, cols);
  for (std::size_t r = 0; r < static_cast<std::size_t>(rowCount_); ++r)
    std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(r * old), keep,
                cells.begin() + static_cast<std::ptrdiff_t>(r * cols));
  cells_ = std::move(cells);
}

void GridTable::SetColCount(int cols) {
  cols = std::max(cols, 1);
  const auto n = static_cast<std::size_t>(cols);
  Restride(n);
  if (n < columns_.size()) {
    columns_.resize(n);
  } else {
    while (columns_.size() < n) columns_.push_back(DefaultColumn());
  }
  if (fixedCols_ >= cols) fixedCols_ = cols - 1;
}

void GridTable::SetFixedRows(int n) {
  if (n < 0 || n >= RowCount()) throw std::out_of_range("fixed rows must be less than the row count");
  fixedRows_ = n;
}

void GridTable::SetFixedCols(int n) {
  if (n < 0 || n >= ColCount())
    throw std::out_of_range("fixed columns must be less than the column count");
  fixedCols_ = n;
}

const std::string& GridTable::Cells(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return EmptyText();
  return pool_->Text(RowIds(row)[col]);
}

void GridTable::SetCells(int col, int row, std::string text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
    throw std::out_of_range("cell outside the grid");
  RowIds(row)[col] = pool_->Intern(text);
}

Row GridTable::Rows(int row) const {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("row outside the grid");
  Row out;
  out.reserve(Width());
  for (std::size_t c = 0; c < Width(); ++c) out.push_back(pool_->Text(RowIds(row)[c]));
  return out;
}

void GridTable::SetRow(int row, const Fields& fields) {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("row outside the grid");
  CellId* ids = RowIds(row);
  for (std::size_t c = 0; c < Width(); ++c) ids[c] = c < fields.size() ? pool_->Intern(fields[c]) : 0;
}

void GridTable::AppendRow(const Fields& fields) {
  SetRowCount(RowCount() + 1);
  SetRow(RowCount() - 1, fields);
}

void GridTable::AppendRow(Fields&& fields) { AppendRow(static_cast<const Fields&>(fields)); }

void GridTable::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("row outside the grid");
  const auto at = cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * Width());
  cells_.erase(at, at + static_cast<std::ptrdiff_t>(Width()));
  --rowCount_;
  if (rowCount_ == 0) SetRowCount(1);
  if (fixedRows_ >= RowCount()) fixedRows_ = RowCount() - 1;
}

namespace {
// From this many rows on, a permutation copies the rows rather than moving
// them in place.
constexpr std::size_t kGatherRows = 1 << 16;
}  // namespace

void GridTable::PermuteDataRows(const std::vector<int>& order) {
  const auto first = static_cast<std::size_t>(fixedRows_);
  const std::size_t n = static_cast<std::size_t>(rowCount_) - first;
  if (order.size() != n) throw std::invalid_argument("order must name every data row");
  std::vector<bool> named(n);
  for (const int old : order) {
    if (old < static_cast<int>(first) || old >= rowCount_) throw std::out_of_range("row outside the grid");
    if (named[static_cast<std::size_t>(old) - first]) throw std::invalid_argument("a row named twice");
    named[static_cast<std::size_t>(old) - first] = true;
  }
  const std::size_t w = Width();
  if (n >= kGatherRows) {
    // A large table is gathered into a new block, row after row: each row is
    // read independently of the one before, so that memory is asked for many
    // rows at a time, where following the cycles waits on every row in turn.
    constexpr std::size_t kAhead = 8;
    LargeVector<CellId> cells;
    cells.reserve(cells_.size());
    cells.insert(cells.end(), cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(first * w));
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) __builtin_prefetch(RowIds(order[i + kAhead]));
      const CellId* row = RowIds(order[i]);
      cells.insert(cells.end(), row, row + w);
    }
    cells_.swap(cells);
    return;
  }
  // A smaller one in place, cycle by cycle.
  std::vector<CellId> held(w);
  std::vector<bool> placed(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (placed[i]) continue;
    placed[i] = true;
    if (static_cast<std::size_t>(order[i]) - first == i) continue;
    CellId* start = RowIds(static_cast<int>(first + i));
    std::copy_n(start, w, held.begin());
    std::size_t j = i;
    for (;;) {
      const std::size_t from = static_cast<std::size_t>(order[j]) - first;
      CellId* to = RowIds(static_cast<int>(first + j));
      if (from == i) {
        std::copy_n(held.begin(), w, to);
        break;
      }
      std::copy_n(RowIds(static_cast<int>(first + from)), w, to);
      placed[from] = true;
      j = from;
    }
  }
}

void GridTable::ClearData() {
  // The texts of the fixed rows go into a pool of their own, so a table that
  // is filled and cleared again and again does not keep every text it held.
  auto pool = std::make_shared<TextPool>();
  for (int r = 0; r < fixedRows_; ++r)
    for (std::size_t c = 0; c < Width(); ++c) RowIds(r)[c] = pool->Intern(pool_->Text(RowIds(r)[c]));
  pool_ = std::move(pool);
  SetRowCount(fixedRows_ + 1);
  std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(fixedRows_) * Width()),
            cells_.end(), 0);
}

bool GridTable::IsEmptyTable() const { return DataRowCount() == 1 && Cells(1, fixedRows_).empty(); }

CellId GridTable::Intern(std::string_view text) { return pool_->Intern(text); }

void GridTable::InternAll(const std::string_view* texts, std::size_t n, CellId* out) {
  pool_->InternAll(texts, n, out);
}

CellId GridTable::IdAt(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return 0;
  return RowIds(row)[col];
}

const std::string& GridTable::TextOf(CellId id) const { return pool_->Text(id); }

std::size_t GridTable::PoolSize() const { return pool_->Size(); }

void GridTable::SetId(int col, int row, CellId id) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount())
    throw std::out_of_range("cell outside the grid");
  if (id >= pool_->Size()) throw std::out_of_range("text number outside the pool");
  RowIds(row)[col] = id;
}

void GridTable::AppendIds(const CellId* ids, std::size_t n) {
  const std::size_t w = Width();
  const std::size_t size = pool_->Size();
  n = std::min(n, w);
  for (std::size_t c = 0; c < n; ++c)
    if (ids[c] >= size) throw std::out_of_range("text number outside the pool");
  cells_.insert(cells_.end(), ids, ids + n);
  cells_.resize(cells_.size() + (w - n), 0);
  ++rowCount_;
}

void GridTable::ReserveTexts(std::size_t texts) { pool_->Reserve(texts); }

void GridTable::ReserveRows(int rows) { cells_.reserve(static_cast<std::size_t>(std::max(rows, 0)) * Width()); }

void GridTable::ShareTextsOf(const GridTable& other) {
  if (pool_ == other.pool_) return;
  for (CellId& id : cells_) id = other.pool_->Intern(pool_->Text(id));
  pool_ = other.pool_;
}

TGridColumn& GridTable::Column(int col) { return columns_.at(static_cast<std::size_t>(col)); }
const TGridColumn& GridTable::Column(int col) const {
  return columns_.at(static_cast<std::size_t>(col));
}

TGridColumn& GridTable::AddColumn() {
  SetColCount(ColCount() + 1);
  return columns_.back();
}

void GridTable::DeleteColumn(int col) {
  if (col < 0 || col >= ColCount() || ColCount() == 1) throw std::out_of_range("column outside the grid");
  columns_.erase(columns_.begin() + col);
  const std::size_t w = Width() + 1;  // the definition is gone already
  LargeVector<CellId> cells;
  cells.reserve(static_cast<std::size_t>(rowCount_) * (w - 1));
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (i % w != static_cast<std::size_t>(col)) cells.push_back(cells_[i]);
  cells_ = std::move(cells);
  if (fixedCols_ >= ColCount()) fixedCols_ = ColCount() - 1;
}

TGridColumn GridTable::DefaultColumn() const {
  TGridColumn c;
  c.color = color;
  c.font = font;
  c.fixCellFont = font;
  return c;
}

Color GridTable::CellColor(int col, int row) const {
  if (gridStyle == TGridStyle::gsStriped) return row % 2 == 0 ? stripeColor : color;
  if (col < 0 || col >= ColCount()) return color;
  return Column(col).color;
}

std::string GridTable::DisplayText(int col, int row) const {
  if (col < 0 || col >= ColCount()) return {};
  const std::string& text = Cells(col, row);
  if (IsFixedCell(col, row)) return (row == 0 && text.empty()) ? Column(col).Caption() : text;
  return FormatCellText(text, Column(col).displayMask);
}

}  // namespace morivo::grid
