#include "core/benefit/cumulative_order.h"

#include <algorithm>

#include "core/text/codec.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace {

// The grid sort compares texts without regard to the case of letters, of
// either width; the second byte of any other double-byte character is never
// folded.
int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n) {
    unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (IsSjisLeadByte(ca) || IsSjisLeadByte(cb)) {
      if (ca != cb) return ca < cb ? -1 : 1;
      if (i + 1 >= n) break;
      unsigned char ta = static_cast<unsigned char>(a[i + 1]), tb = static_cast<unsigned char>(b[i + 1]);
      if (ca == 0x82) {  // full-width Ａ..Ｚ (0x8260..0x8279) as ａ..ｚ (0x8281..)
        if (ta >= 0x60 && ta <= 0x79) ta = static_cast<unsigned char>(ta + 0x21);
        if (tb >= 0x60 && tb <= 0x79) tb = static_cast<unsigned char>(tb + 0x21);
      }
      if (ta != tb) return ta < tb ? -1 : 1;
      i += 2;
      continue;
    }
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca + 32);
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb + 32);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The columns of an order entry, main key first. A chain of stable sorts by
// one column each, the last sort giving the main key, is one stable sort by
// the chain's columns in reverse.
std::vector<std::size_t> OrderColumns(int entry) {
  switch (entry) {
    case 1: return {2, 4, 6};
    case 2: return {3, 2, 4, 6};
    case 3: return {4, 2, 6};
    case 4: return {6, 2, 4};
    case 5: return {8};
    default: return {0};
  }
}

// The text CompareText compares, as bytes: letters folded to their small
// form. Byte order of two keys is CompareText's order of the texts.
void AppendFoldedKey(std::string& key, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsSjisLeadByte(c) && i + 1 < s.size()) {
      unsigned char t = static_cast<unsigned char>(s[i + 1]);
      if (c == 0x82 && t >= 0x60 && t <= 0x79) t = static_cast<unsigned char>(t + 0x21);
      key += static_cast<char>(c);
      key += static_cast<char>(t);
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    key += static_cast<char>(c);
  }
}

}  // namespace

void SortRowIndices(const CumulativeRows& rows, RowIndices& idx, int orderEntry) {
  const std::vector<std::size_t> cols = OrderColumns(orderEntry);
  // One key per row, the columns joined by a byte below every text byte, so
  // comparing keys compares column by column.
  std::vector<std::string> keys(rows.size());
  for (RowIndex i : idx) {
    std::string& key = keys[i];
    for (std::size_t c = 0; c < cols.size(); ++c) {
      if (c) key += '\0';
      AppendFoldedKey(key, rows[i].Column(cols[c]));
    }
  }
  std::stable_sort(idx.begin(), idx.end(), [&](RowIndex x, RowIndex y) { return keys[x] < keys[y]; });
}

bool OrderTextLess::operator()(const std::string& a, const std::string& b) const {
  return CompareText(a, b) < 0;
}

RowIndices AllRowIndices(std::size_t n) {
  RowIndices idx(n);
  for (std::size_t i = 0; i < n; ++i) idx[i] = static_cast<RowIndex>(i);
  return idx;
}

void KeepRowsAt(CumulativeRows& rows, const RowIndices& idx) {
  CumulativeRows out;
  out.reserve(idx.size());
  for (RowIndex i : idx) out.push_back(std::move(rows[i]));
  rows.swap(out);
}

std::string SerialText(std::size_t n) { return PadLeftZero(std::to_string(n), 6); }

std::vector<std::string> CumulativeOrderNames() {
  return {"整理番号（登録）順", "提供月順", "利用者（保険者№+被保険者№）順", "サービス種類順",
          "事業所番号順", "読込ファイル名順"};
}

void SortCumulative(CumulativeRows& rows, int orderEntry) {
  RowIndices idx = AllRowIndices(rows.size());
  SortRowIndices(rows, idx, orderEntry);
  KeepRowsAt(rows, idx);
}

std::vector<std::size_t> CumulativeOrder(const CumulativeRows& rows, int orderEntry) {
  RowIndices idx = AllRowIndices(rows.size());
  SortRowIndices(rows, idx, orderEntry);
  return std::vector<std::size_t>(idx.begin(), idx.end());
}

void RenumberCumulative(CumulativeRows& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].serialNo = SerialText(i + 1);
}

}  // namespace morivo::benefit
