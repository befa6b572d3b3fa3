#include "core/grid/grid_sort.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <string>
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

// Ranks of distinct items from their texts.
Ranks RankDistinct(const std::vector<std::string>& keys) {
  Ranks out;
  out.of.resize(keys.size());
  std::vector<std::uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  std::uint32_t rank = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && keys[order[i]] != keys[order[i - 1]]) ++rank;
    out.of[order[i]] = rank;
  }
  out.count = keys.empty() ? 0 : rank + 1;
  return out;
}

unsigned BitsOf(const Ranks& r) {
  return r.count <= 1 ? 0 : static_cast<unsigned>(std::bit_width(r.count - 1));
}

}  // namespace

Ranks RanksOfTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> keys(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) keys[i] = FoldCaseKey(texts[i]);
  return RankDistinct(keys);
}

Ranks RanksOfColumn(const GridTable& grid, int col, int first, int n) {
  // The distinct texts by their numbers, through a list as long as the pool.
  // The list is kept between calls and only the entries a call set are put
  // back, so a small table that shares a large pool costs no more than its
  // own rows.
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  thread_local LargeVector<std::uint32_t> byId;
  if (byId.size() < grid.PoolSize()) byId.resize(grid.PoolSize(), kNone);
  std::vector<CellId> distinct;
  struct PutBack {  // also when a step below throws
    LargeVector<std::uint32_t>& list;
    const std::vector<CellId>& set;
    ~PutBack() {
      for (const CellId id : set) list[id] = kNone;
    }
  } putBack{byId, distinct};
  std::vector<std::string> keys;
  Ranks out;
  out.of.resize(static_cast<std::size_t>(std::max(n, 0)));
  for (int r = 0; r < n; ++r) {
    const CellId id = grid.IdAt(col, first + r);
    if (byId[id] == kNone) {
      distinct.push_back(id);
      byId[id] = static_cast<std::uint32_t>(keys.size());
      keys.push_back(FoldCaseKey(grid.TextOf(id)));
    }
    out.of[static_cast<std::size_t>(r)] = byId[id];
  }
  const Ranks ranked = RankDistinct(keys);
  for (std::uint32_t& k : out.of) k = ranked.of[k];
  out.count = ranked.count;
  return out;
}

void StableOrderByRanks(std::vector<std::size_t>& order, const std::vector<const Ranks*>& parts) {
  if (order.size() < 2 || parts.empty()) return;
  unsigned bits = 0;
  for (const Ranks* p : parts) bits += BitsOf(*p);
  if (bits <= 64) {
    // The usual case: the ranks packed into one number an item, sorted by a
    // stable sort, so items of equal keys keep the given order.
    struct Item {
      std::uint64_t key;
      std::size_t item;
    };
    LargeVector<Item> items(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      std::uint64_t key = 0;
      for (const Ranks* p : parts)
        if (const unsigned b = BitsOf(*p)) key = (key << b) | p->of[order[i]];
      items[i] = {key, order[i]};
    }
    if (items.size() < 4096) {
      std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) { return x.key < y.key; });
    } else {
      // A large table: least significant digit first, eleven bits a pass.
      // Each pass is stable, so items of equal keys keep the given order.
      LargeVector<Item> other(items.size());
      for (unsigned shift = 0; shift < bits; shift += 11) {
        std::vector<std::size_t> count(2049, 0);
        for (const Item& it : items) ++count[((it.key >> shift) & 2047) + 1];
        for (std::size_t d = 1; d < count.size(); ++d) count[d] += count[d - 1];
        for (const Item& it : items) other[count[(it.key >> shift) & 2047]++] = it;
        items.swap(other);
      }
    }
    for (std::size_t i = 0; i < items.size(); ++i) order[i] = items[i].item;
    return;
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    for (const Ranks* p : parts)
      if (p->of[a] != p->of[b]) return p->of[a] < p->of[b];
    return false;
  });
}

void SortGridByColChain(GridTable& grid, std::initializer_list<int> cols) {
  const int first = grid.FixedRows();
  const int n = grid.DataRowCount();
  if (n < 2 || cols.size() == 0) return;
  // The last column of the chain is the main key.
  std::vector<Ranks> ranks;
  ranks.reserve(cols.size());
  std::vector<const Ranks*> parts;
  for (auto it = std::rbegin(cols); it != std::rend(cols); ++it) {
    ranks.push_back(RanksOfColumn(grid, *it, first, n));
    parts.push_back(&ranks.back());
  }
  std::vector<std::size_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), std::size_t{0});
  StableOrderByRanks(order, parts);
  std::vector<int> rows(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) rows[i] = static_cast<int>(order[i]) + first;
  grid.PermuteDataRows(rows);
}

}  // namespace morivo::grid
