#include "core/grid/comma_rows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/text/lines.h"

namespace morivo::grid {
namespace {

constexpr unsigned kMaxThreads = 8;

std::uint64_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

// One piece of the text, read on its own: its distinct texts by local
// number (0 the empty text) in the order they first appear, and its rows'
// fields as those numbers.
struct Piece {
  std::string_view text;
  LargeVector<std::string_view> texts{std::string_view{}};
  std::deque<std::string> owned;  // texts that held doubled quotes
  LargeVector<CellId> fields;
  LargeVector<std::uint32_t> widths;  // fields a row
  std::exception_ptr failure;

  void Read();

 private:
  CellId Intern(std::string_view field, std::uint64_t h);
  void Place(CellId id, std::uint64_t h);

  LargeVector<std::uint64_t> hashes_{HashOf({})};
  LargeVector<CellId> slots_ = LargeVector<CellId>(1024, 0);  // open addressing: number + 1
};

void Piece::Place(CellId id, std::uint64_t h) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = id + 1;
}

CellId Piece::Intern(std::string_view field, std::uint64_t h) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask; slots_[i] != 0; i = (i + 1) & mask) {
    const CellId id = slots_[i] - 1;
    if (hashes_[id] == h && texts[id] == field) return id;
  }
  const auto id = static_cast<CellId>(texts.size());
  // A field with doubled quotes lives in a scratch text: it is kept here.
  const bool inText = field.data() >= text.data() && field.data() + field.size() <= text.data() + text.size();
  texts.push_back(inText ? field : std::string_view(owned.emplace_back(field)));
  hashes_.push_back(h);
  if ((texts.size() + 1) * 2 > slots_.size()) {
    slots_.assign(slots_.size() * 2, 0);
    for (CellId k = 0; k < id; ++k) Place(k, hashes_[k]);
  }
  Place(id, h);
  return id;
}

void Piece::Read() {
  // Most columns hold few distinct texts (months, service codes, offices): a
  // small cache a column, indexed by the text's hash, answers them without a
  // look into the whole table.
  constexpr std::size_t kCacheSlots = 1024;
  std::vector<std::array<CellId, kCacheSlots>> cache;
  fields.reserve(text.size() / 8);
  ForEachLine(text, [&](std::string_view line, std::size_t) {
    const std::size_t first = fields.size();
    ForEachCommaField(line, [&](std::string_view field) {
      const std::size_t c = fields.size() - first;
      if (c >= cache.size()) cache.resize(c + 1, {});  // 0 (the empty text) in every slot
      const std::uint64_t h = HashOf(field);
      CellId& slot = cache[c][(h ^ (h >> 32)) & (kCacheSlots - 1)];
      if (texts[slot] != field) slot = Intern(field, h);
      fields.push_back(slot);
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
  {
    std::vector<std::thread> helpers;
    for (std::size_t k = 1; k < pieces.size(); ++k)
      helpers.emplace_back([&piece = pieces[k]] {
        try {
          piece.Read();
        } catch (...) {
          piece.failure = std::current_exception();
        }
      });
    try {
      if (!pieces.empty()) pieces[0].Read();
    } catch (...) {
      pieces[0].failure = std::current_exception();
    }
    for (std::thread& t : helpers) t.join();
  }
  std::size_t rows = 0, texts = 0, width = static_cast<std::size_t>(g.ColCount());
  for (const Piece& piece : pieces) {
    if (piece.failure) std::rethrow_exception(piece.failure);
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
    for (std::size_t i = 0; i < piece.texts.size(); ++i) local[i] = g.Intern(piece.texts[i]);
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
