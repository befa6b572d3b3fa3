#include "core/grid/grid_sort.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/text/codec.h"

namespace morivo::grid {
namespace {

// The small form of a double-byte capital letter, or the code itself.
unsigned FoldDoubleByte(unsigned code) {
  if (code >= 0x8260 && code <= 0x8279) return code + 0x21;  // Ａ-Ｚ -> ａ-ｚ
  if (code >= 0x839F && code <= 0x83B6) return code + 0x20;  // Α-Ω -> α-ω
  if (code >= 0x8440 && code <= 0x8460) {                    // А-Я -> а-я
    unsigned low = code + 0x30;
    return low >= 0x847F ? low + 1 : low;  // 0x847F is not a character
  }
  return code;
}

void AppendFoldCaseKey(std::string& key, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (IsSjisLeadByte(b) && i + 1 < text.size()) {
      unsigned code = FoldDoubleByte(b << 8 | static_cast<unsigned char>(text[i + 1]));
      key += static_cast<char>(code >> 8);
      key += static_cast<char>(code & 0xFF);
      i += 2;
    } else {
      key += (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 0x20) : static_cast<char>(b);
      ++i;
    }
  }
}

}  // namespace

std::string FoldCaseKey(std::string_view text) {
  std::string key;
  key.reserve(text.size());
  AppendFoldCaseKey(key, text);
  return key;
}

int CompareTextNoCase(std::string_view a, std::string_view b) {
  // Byte order of the folded texts is character-code order: equal prefixes
  // parse into the same characters, so the first difference is either two
  // character starts or two trail bytes after the same lead byte.
  const int c = FoldCaseKey(a).compare(FoldCaseKey(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void SortGridByCol(GridTable& grid, int col) { SortGridByColChain(grid, {col}); }

namespace {

// The rank of each text of a column in the order of its folded form, by the
// text's number: texts that fold alike share a rank. Only the distinct texts
// of the column are folded and compared, however many rows hold them.
class ColumnRanks {
 public:
  ColumnRanks(const GridTable& grid, int col, int first, int n) {
    // A table that shares a large pool with others is looked up through a map
    // rather than a list as long as the pool.
    const std::size_t pool = grid.PoolSize();
    dense_ = pool <= 4 * static_cast<std::size_t>(n) + 64;
    std::vector<CellId> distinct;
    if (dense_) byId_.assign(pool, kNone);
    for (int r = first; r < first + n; ++r) {
      const CellId id = grid.IdAt(col, r);
      if (dense_) {
        if (byId_[id] == kNone) {
          byId_[id] = 0;
          distinct.push_back(id);
        }
      } else if (sparse_.emplace(id, 0).second) {
        distinct.push_back(id);
      }
    }
    std::vector<std::string> keys(distinct.size());
    for (std::size_t i = 0; i < distinct.size(); ++i) keys[i] = FoldCaseKey(grid.TextOf(distinct[i]));
    std::vector<std::uint32_t> order(distinct.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (i > 0 && keys[order[i]] != keys[order[i - 1]]) ++rank;
      Set(distinct[order[i]], rank);
    }
    count_ = distinct.empty() ? 0 : rank + 1;
  }

  std::uint32_t Of(CellId id) const { return dense_ ? byId_[id] : sparse_.at(id); }
  // Bits a rank needs.
  unsigned Bits() const { return count_ <= 1 ? 0 : static_cast<unsigned>(std::bit_width(count_ - 1)); }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  void Set(CellId id, std::uint32_t rank) {
    if (dense_)
      byId_[id] = rank;
    else
      sparse_[id] = rank;
  }

  bool dense_ = true;
  std::vector<std::uint32_t> byId_;
  std::unordered_map<CellId, std::uint32_t> sparse_;
  std::uint32_t count_ = 0;
};

}  // namespace

void SortGridByColChain(GridTable& grid, std::initializer_list<int> cols) {
  const int first = grid.FixedRows();
  const int n = grid.DataRowCount();
  if (n < 2 || cols.size() == 0) return;
  // The last column of the chain is the main key. Each row's key is the ranks
  // of its texts, main key first; rows of equal keys keep their order, as the
  // row number is the last part of what is compared.
  std::vector<ColumnRanks> ranks;
  std::vector<int> keyCols(cols.begin(), cols.end());
  std::reverse(keyCols.begin(), keyCols.end());
  unsigned bits = 0;
  for (int col : keyCols) {
    ranks.emplace_back(grid, col, first, n);
    bits += ranks.back().Bits();
  }
  std::vector<int> order(static_cast<std::size_t>(n));
  if (bits <= 64) {
    // The usual case: the ranks packed into one number per row.
    struct Item {
      std::uint64_t key;
      std::uint32_t row;
    };
    std::vector<Item> items(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
      std::uint64_t key = 0;
      for (std::size_t k = 0; k < keyCols.size(); ++k) {
        const unsigned b = ranks[k].Bits();
        if (b) key = (key << b) | ranks[k].Of(grid.IdAt(keyCols[k], first + r));
      }
      items[static_cast<std::size_t>(r)] = {key, static_cast<std::uint32_t>(r)};
    }
    std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
      return x.key != y.key ? x.key < y.key : x.row < y.row;
    });
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = static_cast<int>(items[i].row) + first;
  } else {
    const std::size_t k = keyCols.size();
    std::vector<std::uint32_t> keys(static_cast<std::size_t>(n) * k);
    for (int r = 0; r < n; ++r)
      for (std::size_t c = 0; c < k; ++c)
        keys[static_cast<std::size_t>(r) * k + c] = ranks[c].Of(grid.IdAt(keyCols[c], first + r));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
      const auto* x = &keys[static_cast<std::size_t>(a) * k];
      const auto* y = &keys[static_cast<std::size_t>(b) * k];
      for (std::size_t c = 0; c < k; ++c)
        if (x[c] != y[c]) return x[c] < y[c];
      return a < b;
    });
    for (int& o : order) o += first;
  }
  grid.PermuteDataRows(order);
}

}  // namespace morivo::grid
