// The check sheets of Tochigi (09-1), Ibaraki (08-1) and Iwate (03-1), which
// fill the standard design's fields at places of their own: their decisions
// through field queries, and one reviewed script each.
#include <gtest/gtest.h>

#include <string>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "core/sheet/sheet_texts.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using test::Form;
using test::Print;

// A text of n bytes as stored: full-width characters, and one half-width
// letter when n is odd.
std::string Bytes(int n) {
  std::string s;
  for (int i = 0; i < n / 2; ++i) s += "あ";
  if (n % 2) s += "A";
  return s;
}

struct Forms {
  const char* id;
  Form form;
} const kForms[] = {{"09-1", &PrintCheckSheet09}, {"08-1", &PrintCheckSheet08}, {"03-1", &PrintCheckSheet03}};

TEST(StandardDesignForms, GoldenScripts) {
  for (const Forms& f : kForms) {
    SCOPED_TRACE(f.id);
    test::ExpectGolden(std::string(f.id) + "_typical", Print(f.form, test::TypicalSheet()).ScriptText());
  }
}

// Where a text of a given length prints: size, y and face of its record.
struct Fit {
  int size, y;
  sheet::Face face = sheet::Face::P;
};

TEST(StandardDesignForms, FittingStepsOfEachForm) {
  enum Text { kOwnCorpName, kTopName, kTopAddress, kOffice };
  struct Case {
    Form form;
    const char* id;
    Text text;
    std::size_t service;  // for the top corporation's texts
    const char* field;
    int bytes;
    Fit want;
  } cases[] = {
      // Tochigi: the top corporation's texts step down at 63 bytes.
      {&PrintCheckSheet09, "09", kTopName, 0, "topName.1", 62, {10, 1040}},
      {&PrintCheckSheet09, "09", kTopName, 0, "topName.1", 63, {8, 1041}},
      {&PrintCheckSheet09, "09", kTopName, 1, "topName.2", 75, {7, 1562}},  // block pitch 520
      {&PrintCheckSheet09, "09", kOwnCorpName, 0, "corpName", 61, {7, 310}},
      // Ibaraki: the own name is fixed pitch below 59 bytes; the top name's
      // last step is 6 pt, the address's 7 pt.
      {&PrintCheckSheet08, "08", kOwnCorpName, 0, "corpName", 58, {9, 310, sheet::Face::G}},
      {&PrintCheckSheet08, "08", kOwnCorpName, 0, "corpName", 59, {8, 311}},
      {&PrintCheckSheet08, "08", kTopName, 0, "topName.1", 75, {6, 1042}},
      {&PrintCheckSheet08, "08", kTopAddress, 0, "topAddress.1", 75, {7, 1092}},
      // Iwate: office names of 63 bytes take 8 pt where the limit is 65 and
      // 6 pt where it is 63; the limits swap in 福祉用具貸与.
      {&PrintCheckSheet03, "03", kOffice, 0, "office1.1", 63, {8, 1191}},
      {&PrintCheckSheet03, "03", kOffice, 0, "office2.1", 63, {6, 1242}},
      {&PrintCheckSheet03, "03", kOffice, 2, "office1.3", 63, {6, 2192}},
      {&PrintCheckSheet03, "03", kOffice, 2, "office2.3", 63, {8, 2241}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.field + " " + std::to_string(c.bytes));
    SheetData d = test::TypicalSheet();
    const std::string text = Bytes(c.bytes);
    switch (c.text) {
      case kOwnCorpName: d.OwnCorpName = text; break;
      case kTopName: d.TH[c.service].SetCells(sheet::kThName, 1, text); break;
      case kTopAddress: d.TH[c.service].SetCells(sheet::kThAddress, 1, text); break;
      case kOffice:
        // Two offices of the top corporation, both with the long name.
        d.TJ[c.service] = grid::GridTable(sheet::kTjColCount, 1);
        for (const char* no : {"1370900001", "1370900002"})
          d.TJ[c.service].AppendRow({no, text, "", "", d.TH[c.service].Cells(sheet::kThCompanyNo, 1), "", "1"});
        break;
    }
    const RecordingWriter w = Print(c.form, d);
    const PrintRecord* r = w.FieldRecord(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.want.size);
    EXPECT_EQ(r->y1, c.want.y);
    EXPECT_EQ(r->font, c.want.face == sheet::Face::G ? "ＭＳ ゴシック" : "ＭＳ Ｐゴシック");
    EXPECT_EQ(r->text, text);  // printed whole
  }
}

TEST(StandardDesignForms, RatiosOfficesTiesAndAServiceWithoutPlans) {
  for (const Forms& f : kForms) {
    SCOPED_TRACE(f.id);
    const bool iwate = std::string(f.id) == "03-1";
    const RecordingWriter typical = Print(f.form, test::TypicalSheet());
    EXPECT_EQ(typical.FieldTexts("ratio.1"), V{iwate ? "  61.4" : " 61.36"});  // 81 of 132
    EXPECT_EQ(typical.FieldTexts("ratio.3"), V{iwate ? " 100.0" : "100.00"});
    // Office names alone, the second only of the same corporation.
    EXPECT_EQ(typical.FieldTexts("office1.2"), V{"さくらデイサービス"});
    EXPECT_EQ(typical.FieldTexts("office2.2"), V{"さくらデイ三田"});
    EXPECT_TRUE(typical.FieldTexts("office2.3").empty());
    EXPECT_EQ(typical.FieldTexts("officeNo").size(), 10u);
    EXPECT_EQ(typical.TextsAt(1097, 530), V{"７"});  // the third box, three units right

    // A tie whose office comes first: the top corporation's offices only.
    const RecordingWriter stress = Print(f.form, test::StressSheet());
    EXPECT_FALSE(stress.HasText("同率ヘルパー"));
    EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田"});
    EXPECT_EQ(stress.FieldTexts("halfYear"), V{"（ 後期 ）"});

    // A service without plans has no share.
    const RecordingWriter empty = Print(f.form, test::EmptyServiceSheet());
    EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
    EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
  }
}

TEST(StandardDesignForms, PeriodRulesAndTheSeal) {
  struct Case {
    Form form;
    const char* id;
    int width;
    bool seal;
  } cases[] = {{&PrintCheckSheet09, "09", 2, true}, {&PrintCheckSheet08, "08", 1, false}, {&PrintCheckSheet03, "03", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SheetData d = test::TypicalSheet();  // 前期: the 後期 row is struck at 860 and 870
    const RecordingWriter w = Print(c.form, d);
    int struck = 0;
    for (const PrintRecord& r : w.Records())
      if (r.field == "halfYear" && r.kind == PrintRecord::Kind::Line) {
        EXPECT_EQ(r.width, c.width);
        EXPECT_TRUE(r.y1 == 860 || r.y1 == 870);
        ++struck;
      }
    EXPECT_EQ(struck, 2);
    EXPECT_EQ(w.FieldTexts("seal"), c.seal ? V{"印"} : V{});
  }
}

}  // namespace
}  // namespace morivo::layouts
