#include "core/grid/comma_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/text/lines.h"
#include "core/text/side_by_side.h"

namespace morivo::grid {
namespace {

constexpr unsigned kMaxThreads = 8;

// The texts met in one column of a piece: open addressing over their
// hashes and local numbers. A table a column keeps the few texts of a
// column like the service code apart from the many of the row numbers, so
// that looking one up stays in the cache; a slot holds where its text is,
// so a comparison reads the text and nothing else.
struct ColumnTexts {
  struct Slot {
    std::uint32_t hash = 0;
    CellId number1 = 0;  // local number + 1; 0 for a free slot
    std::uint32_t size = 0;
    const char* data = nullptr;
  };
  LargeVector<Slot> slots = LargeVector<Slot>(16);
  std::size_t used = 0;
  // A column whose texts hardly repeat (the row numbers) is not looked up
  // at all: each field takes a new local number, and the merge, which looks
  // every text up anyway, finds the rare repeat there.
  bool unique = false;
  std::size_t looked = 0, found = 0;
};

// One piece of the text, read on its own: its texts by local number (0 the
// empty text), and its rows' fields as those numbers. A text can have more
// than one local number (met in two columns, or in a column not looked up);
// the merge gives them all the same number of the grid, and since local
// numbers run in the order the texts are met, the grid numbers its texts
// in the order one pass would.
struct Piece {
  std::string_view text;
  LargeVector<std::string_view> texts{std::string_view{}};
  std::deque<std::string> owned;  // texts that held doubled quotes
  LargeVector<CellId> fields;
  LargeVector<std::uint32_t> widths;  // fields a row

  void Read();

 private:
  CellId Intern(ColumnTexts& column, std::string_view field);
  CellId Add(std::string_view field);
};

CellId Piece::Add(std::string_view field) {
  const auto id = static_cast<CellId>(texts.size());
  // A field with doubled quotes lives in a scratch text: it is kept here.
  const bool inText = field.data() >= text.data() && field.data() + field.size() <= text.data() + text.size();
  texts.push_back(inText ? field : std::string_view(owned.emplace_back(field)));
  return id;
}

CellId Piece::Intern(ColumnTexts& column, std::string_view field) {
  if (field.empty()) return 0;
  if (column.unique) return Add(field);
  constexpr std::size_t kTrial = 4096;
  if (++column.looked == kTrial && column.found < kTrial / 16) {
    column.unique = true;
    column.slots = {};
  }
  const std::uint64_t h64 = std::hash<std::string_view>{}(field);
  const auto h = static_cast<std::uint32_t>(h64 ^ (h64 >> 32));
  std::size_t mask = column.slots.size() - 1;
  std::size_t i = h & mask;
  for (; !column.unique && column.slots[i].number1 != 0; i = (i + 1) & mask) {
    const ColumnTexts::Slot& s = column.slots[i];
    if (s.hash == h && s.size == field.size() && std::memcmp(s.data, field.data(), field.size()) == 0) {
      ++column.found;
      return s.number1 - 1;
    }
  }
  const CellId id = Add(field);
  if (column.unique) return id;
  if (++column.used * 2 > column.slots.size()) {
    LargeVector<ColumnTexts::Slot> old(column.slots.size() * 2);
    old.swap(column.slots);
    mask = column.slots.size() - 1;
    for (const ColumnTexts::Slot& s : old) {
      if (s.number1 == 0) continue;
      std::size_t k = s.hash & mask;
      while (column.slots[k].number1 != 0) k = (k + 1) & mask;
      column.slots[k] = s;
    }
    i = h & mask;
    while (column.slots[i].number1 != 0) i = (i + 1) & mask;
  }
  column.slots[i] = {h, id + 1, static_cast<std::uint32_t>(field.size()), texts[id].data()};
  return id;
}

void Piece::Read() {
  std::vector<ColumnTexts> columns;
  fields.reserve(text.size() / 8);
  ForEachLine(text, [&](std::string_view line, std::size_t) {
    const std::size_t first = fields.size();
    ForEachCommaField(line, [&](std::string_view field) {
      const std::size_t c = fields.size() - first;
      if (c >= columns.size()) columns.resize(c + 1);
      fields.push_back(Intern(columns[c], field));
    });
    if (fields.size() > first) widths.push_back(static_cast<std::uint32_t>(fields.size() - first));
  });
}

// The text cut into pieces of whole lines: a cut falls after a line feed,
// which no line runs across.
std::vector<Piece> Cut(std::string_view text, std::size_t pieceBytes) {
  // At least two threads where the text is long enough, so the merging of
  // pieces is the same work on every machine.
  const unsigned threads = std::min(std::max(std::thread::hardware_concurrency(), 2u), kMaxThreads);
  const std::size_t count = std::max<std::size_t>(1, std::min<std::size_t>(threads, text.size() / std::max<std::size_t>(pieceBytes, 1)));
  std::vector<Piece> pieces;
  std::size_t start = 0;
  for (std::size_t k = 1; k <= count && start < text.size(); ++k) {
    std::size_t end = k == count ? text.size() : std::max(start, text.size() * k / count);
    if (end < text.size()) {
      const std::size_t lf = text.find('\n', end);
      end = lf == std::string_view::npos ? text.size() : lf + 1;
    }
    pieces.emplace_back().text = text.substr(start, end - start);
    start = end;
  }
  return pieces;
}

}  // namespace

void AppendCommaRows(GridTable& g, std::string_view text, std::size_t pieceBytes) {
  std::vector<Piece> pieces = Cut(text, pieceBytes);
  std::vector<std::function<void()>> reads;
  for (Piece& piece : pieces) reads.push_back([&piece] { piece.Read(); });
  RunSideBySide(reads);
  std::size_t rows = 0, texts = 0, width = static_cast<std::size_t>(g.ColCount());
  for (const Piece& piece : pieces) {
    rows += piece.widths.size();
    texts += piece.texts.size();
    for (const std::uint32_t w : piece.widths) width = std::max<std::size_t>(width, w);
  }
  if (width > static_cast<std::size_t>(g.ColCount())) g.SetColCount(static_cast<int>(width));
  g.ReserveRows(g.RowCount() + static_cast<int>(rows));
  g.ReserveTexts(g.PoolSize() + texts);
  // Pieces in order, each piece's texts in the order they first appear in
  // it: the pool numbers them exactly as one pass would.
  std::vector<CellId> local, row(width, 0);
  for (Piece& piece : pieces) {
    local.resize(piece.texts.size());
    g.InternAll(piece.texts.data(), piece.texts.size(), local.data());
    const CellId* f = piece.fields.data();
    for (const std::uint32_t w : piece.widths) {
      for (std::uint32_t c = 0; c < w; ++c) row[c] = local[f[c]];
      g.AppendIds(row.data(), w);
      f += w;
    }
    piece = Piece{};  // its memory back before the next is merged
  }
}

}  // namespace morivo::grid
