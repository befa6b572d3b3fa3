#include "core/grid/grid_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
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

}  // namespace

namespace {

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

void SortGridByColChain(GridTable& grid, std::initializer_list<int> cols) {
  const int first = grid.FixedRows();
  const int n = grid.DataRowCount();
  if (n < 2 || cols.size() == 0) return;
  // One key per row, main key first, the parts joined by a NUL byte (which no
  // text holds, and which sorts before every other byte, so comparing the
  // joined keys compares part by part). The keys lie in one buffer, so a
  // large sort walks memory in order rather than chasing a string per cell.
  std::vector<int> keyCols(cols.begin(), cols.end());
  std::reverse(keyCols.begin(), keyCols.end());
  std::string buffer;
  std::vector<std::size_t> start(static_cast<std::size_t>(n) + 1);
  for (int r = 0; r < n; ++r) {
    start[static_cast<std::size_t>(r)] = buffer.size();
    for (std::size_t k = 0; k < keyCols.size(); ++k) {
      if (k) buffer += '\0';
      AppendFoldCaseKey(buffer, grid.Cells(keyCols[k], first + r));
    }
  }
  start[static_cast<std::size_t>(n)] = buffer.size();
  auto key = [&](std::size_t r) {
    return std::string_view(buffer).substr(start[r], start[r + 1] - start[r]);
  };
  // The first sixteen bytes of each key ride along with its row as two
  // big-endian numbers, so most comparisons are two integer compares in
  // order rather than a look into the buffer; ties fall back to the keys.
  struct Item {
    std::uint64_t hi, lo;
    std::uint32_t row;
  };
  std::vector<Item> items(static_cast<std::size_t>(n));
  for (std::size_t r = 0; r < items.size(); ++r) {
    const std::string_view k = key(r);
    std::uint64_t part[2] = {0, 0};
    for (std::size_t i = 0; i < 16 && i < k.size(); ++i)
      part[i / 8] |= std::uint64_t{static_cast<unsigned char>(k[i])} << (56 - 8 * (i % 8));
    items[r] = {part[0], part[1], static_cast<std::uint32_t>(r)};
  }
  std::stable_sort(items.begin(), items.end(), [&](const Item& x, const Item& y) {
    if (x.hi != y.hi) return x.hi < y.hi;
    if (x.lo != y.lo) return x.lo < y.lo;
    return key(x.row) < key(y.row);
  });
  std::vector<int> order(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) order[i] = static_cast<int>(items[i].row);
  for (int& o : order) o += first;
  grid.PermuteDataRows(order);
}

}  // namespace morivo::grid
