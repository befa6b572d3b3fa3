#include "core/grid/comma_rows.h"

#include <gtest/gtest.h>

#include <string>

namespace morivo::grid {
namespace {

// Lines of every kind a store can hold, repeated so that a small piece size
// cuts the text into several pieces, with cuts between a CR and its LF's
// neighbours and inside runs of lone CRs.
std::string Text() {
  std::string t;
  for (int i = 0; i < 60; ++i) {
    const std::string n = std::to_string(i);
    t += "\"" + n + "\",\"202604\",\"A\"\"B\"\"\",事業所" + std::to_string(i % 7) + "\r\n";
    t += "\r\n";                                  // blank: no row
    t += "   \n";                                 // blanks only: no row
    t += n + ",x,y,z,w" + (i % 9 == 0 ? ",wide,wider" : "") + "\r";  // a lone CR ends it
    t += "\"open quote," + n + "\n";
  }
  t += "last,line";  // no line end
  return t;
}

TEST(AppendCommaRows, PiecesGiveTheRowsAndNumbersOfOnePass) {
  const std::string text = Text();
  GridTable whole(3, 1), cut(3, 1);
  AppendCommaRows(whole, text);
  AppendCommaRows(cut, text, 64);
  ASSERT_EQ(whole.RowCount(), 1 + 60 * 3 + 1);
  EXPECT_EQ(whole.ColCount(), 7);
  ASSERT_EQ(cut.RowCount(), whole.RowCount());
  ASSERT_EQ(cut.ColCount(), whole.ColCount());
  EXPECT_EQ(cut.PoolSize(), whole.PoolSize());
  for (int r = 0; r < whole.RowCount(); ++r)
    for (int c = 0; c < whole.ColCount(); ++c) ASSERT_EQ(cut.IdAt(c, r), whole.IdAt(c, r)) << c << "," << r;
  for (CellId id = 0; id < whole.PoolSize(); ++id) ASSERT_EQ(cut.TextOf(id), whole.TextOf(id));

  EXPECT_EQ(cut.Rows(1), (Row{"0", "202604", "A\"B\"", "事業所0", "", "", ""}));
  EXPECT_EQ(cut.Rows(2), (Row{"0", "x", "y", "z", "w", "wide", "wider"}));
  EXPECT_EQ(cut.Rows(3), (Row{"open quote,0", "", "", "", "", "", ""}));
  EXPECT_EQ(cut.Rows(cut.RowCount() - 1), (Row{"last", "line", "", "", "", "", ""}));
}

// A column whose texts hardly repeat is no longer looked up while read;
// a text that comes back in it still has one number.
TEST(AppendCommaRows, EachTextHasOneNumberInAColumnOfUniqueTexts) {
  std::string text;
  for (int i = 0; i < 6000; ++i) text += std::to_string(i < 5000 ? i : i - 5000) + ",s" + std::to_string(i % 3) + "\n";
  for (const std::size_t piece : {kCommaPieceBytes, std::size_t{4096}}) {
    GridTable g(2, 1);
    AppendCommaRows(g, text, piece);
    ASSERT_EQ(g.RowCount(), 6001);
    EXPECT_EQ(g.PoolSize(), 1u + 5000u + 3u);
    for (int r = 5001; r <= 6000; ++r) {
      ASSERT_EQ(g.Cells(0, r), std::to_string(r - 5001));
      ASSERT_EQ(g.IdAt(0, r), g.IdAt(0, r - 5000));
    }
  }
}

TEST(AppendCommaRows, AnEmptyTextAddsNothing) {
  GridTable g(3, 1);
  AppendCommaRows(g, "", 1);
  AppendCommaRows(g, "\r\n\r\n", 1);
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.ColCount(), 3);
}

}  // namespace
}  // namespace morivo::grid
