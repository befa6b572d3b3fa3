// The forms that decide whether a service is over 90 %: Chiba circles Ａ or
// Ｂ, Aomori adds the report that no service is over. One table of shares
// through both, on the exact quotient, asked for by field name.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using test::SetShare;

struct Share {
  int part, whole;
};

TEST(Over90Verdicts, ChibaCirclesAndAomoriReportsOnTheExactShare) {
  struct Case {
    const char* what;
    std::array<Share, 3> shares;
    std::array<const char*, 3> ratios;  // as both forms print them
    bool over;
  } cases[] = {
      {"exactly 90 is not over", {{{9, 10}, {9, 10}, {9, 10}}}, {" 90.0", " 90.0", " 90.0"}, false},
      {"90.1 is over", {{{901, 1000}, {1, 2}, {0, 3}}}, {" 90.1", " 50.0", "  0.0"}, true},
      {"90.04 prints 90.0 yet is over", {{{1, 2}, {2251, 2500}, {1, 2}}}, {" 50.0", " 90.0", " 50.0"}, true},
      {"no plans: no share, never over", {{{5, 0}, {1, 2}, {0, 0}}}, {"", " 50.0", ""}, false},
      {"over in 福祉用具貸与 alone", {{{9, 10}, {9, 10}, {10, 10}}}, {" 90.0", " 90.0", "100.0"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetData d = test::TypicalSheet();
    for (std::size_t s = 0; s < 3; ++s) SetShare(d, s, c.shares[s].part, c.shares[s].whole);

    RecordingWriter chiba;
    PrintCheckSheet12(d, chiba);
    RecordingWriter aomori;
    PrintCheckSheet02(d, aomori);
    for (std::size_t s = 0; s < 3; ++s) {
      const std::string ratio = "ratio." + std::to_string(s + 1);
      EXPECT_EQ(chiba.FieldTexts(ratio), V{c.ratios[s]}) << ratio;
      EXPECT_EQ(aomori.FieldTexts(ratio), V{c.ratios[s]}) << ratio;
    }

    // Chiba: one circle, around Ｂ．ある or Ａ．ない.
    ASSERT_EQ(chiba.Count(PrintRecord::Kind::Circle), 1);
    for (const PrintRecord& r : chiba.Records())
      if (r.kind == PrintRecord::Kind::Circle) {
        EXPECT_EQ(r.field, "result");
        EXPECT_EQ(std::vector<int>({r.x1, r.y1, r.x2, r.y2}),
                  c.over ? std::vector<int>({1540, 2650, 1620, 2730}) : std::vector<int>({1340, 2650, 1420, 2730}));
        EXPECT_EQ(r.width, 4);
        EXPECT_EQ(r.fillStyle, 1);
      }

    // Aomori: the report that none is over only when none is, with its
    // shares followed by ％ (a service without plans prints none).
    EXPECT_EQ(aomori.PageCount(), c.over ? 2 : 3);
    EXPECT_EQ(aomori.Count(PrintRecord::Kind::PageEnd), c.over ? 1 : 2);
    for (std::size_t s = 0; s < 3; ++s) {
      const std::string ratio = "reportRatio." + std::to_string(s + 1);
      const std::string want = *c.ratios[s] ? std::string(c.ratios[s]) + "％" : "";
      EXPECT_EQ(aomori.FieldTexts(ratio), c.over ? V{} : V{want}) << ratio;
    }
  }
}

}  // namespace
}  // namespace morivo::layouts
