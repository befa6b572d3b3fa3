// Ehime's attachment and tie sheets on its own frame: the frame, the
// fitting steps by field name, the paging of many offices with a tie among
// them, and one reviewed script per sheet.
#include <gtest/gtest.h>

#include "attach_fixture.h"
#include "core/layouts/families/attach_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/recording_writer.h"
#include "core/sheet/sheet_texts.h"
#include "core/text/zenkaku.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;

RecordingWriter Print(void (*sheet)(const SheetData&, sheet::PrintWriter&), const SheetData& d) {
  RecordingWriter w;
  sheet(d, w);
  return w;
}

std::string Bytes(int n) {
  std::string s;
  for (int i = 0; i < n / 2; ++i) s += "あ";
  if (n % 2) s += "A";
  return s;
}

TEST(EhimeAttachSheets, FrameOfItsOwn) {
  RecordingWriter w;
  sheet::SheetPage page(w, "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "B+");
  DrawAttachLayout38(page);
  EXPECT_EQ(w.Records().size(), 65u);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Text), 33);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Line), 10);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Box), 22);
  EXPECT_EQ(w.PageCount(), 1);
  for (const PrintRecord& r : w.Records()) {
    if (r.kind == PrintRecord::Kind::Box) {
      EXPECT_EQ(r.x2, 1950);
    }
  }
  EXPECT_EQ(w.TextsAt(1770, 1310), V{"事業所番号"});  // the number column of 通所介護
}

TEST(EhimeAttachSheets, GoldenScripts) {
  SheetData d = test::AttachSheetData("38");
  test::SetOffices(d, 0, {.top = 14, .tied = 3});
  test::SetOffices(d, 1, {.top = 3});
  test::ExpectGolden("attach_38", Print(&PrintAttachSheet38, d).ScriptText());
  test::ExpectGolden("attach_tie_38", Print(&PrintTieAttachSheet38, d).ScriptText());
}

TEST(EhimeAttachSheets, FittingStepsByFieldName) {
  struct Case {
    const char* field;
    int bytes;
    int size, y;
    bool cut;
  } cases[] = {
      {"corpName.1", 70, 10, 560, false}, {"corpName.1", 71, 8, 561, false},
      {"corpName.1", 86, 8, 561, false},  {"corpName.1", 87, 8, 561, true},
      {"officeName.1", 72, 8, 711, false}, {"officeName.1", 73, 8, 712, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.bytes));
    SheetData d = test::AttachSheetData("38");
    test::SetOffices(d, 0, {.top = 3});
    const std::string text = Bytes(c.bytes);
    if (std::string(c.field).starts_with("corpName"))
      d.TH[0].SetCells(sheet::kThName, 1, text);
    else
      for (int r = 1; r < d.TJ[0].RowCount(); ++r) d.TJ[0].SetCells(sheet::kTjName, r, text);
    const RecordingWriter w = Print(&PrintAttachSheet38, d);
    const PrintRecord* r = w.FieldRecord(c.field);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->y1, c.y);
    EXPECT_EQ(r->text, c.cut ? sheet::CutText(text, c.bytes > 80 ? 86 : 72) : text);
  }
  // The long address of 福祉用具貸与 lies one unit lower than the others'.
  SheetData d = test::AttachSheetData("38");
  for (std::size_t s = 0; s < 3; ++s) {
    test::SetOffices(d, s, {.top = 3});
    d.TH[s].SetCells(sheet::kThAddress, 1, Bytes(87));
  }
  const RecordingWriter w = Print(&PrintAttachSheet38, d);
  EXPECT_EQ(w.FieldRecord("corpAddress.1")->size, 7);
  EXPECT_EQ(w.FieldRecord("corpAddress.2")->y1, 1261);
  EXPECT_EQ(w.FieldRecord("corpAddress.3")->y1, 1912);
}

TEST(EhimeAttachSheets, OfficesByTheirCorporationOverFurtherPages) {
  // Fourteen offices of the top corporation with three tied ones among them.
  SheetData d = test::AttachSheetData("38");
  test::SetOffices(d, 0, {.top = 14, .tied = 3});
  const RecordingWriter attach = Print(&PrintAttachSheet38, d);
  ASSERT_EQ(attach.PageCount(), 2);  // offices 3-12, then 13-14
  V numbers = attach.FieldTexts("officeNo.1", 1);
  ASSERT_EQ(numbers.size(), 10u);
  EXPECT_EQ(numbers.front(), test::TopOfficeNo(2));
  EXPECT_EQ(numbers.back(), test::TopOfficeNo(11));
  EXPECT_EQ(attach.FieldTexts("officeNo.1", 2), (V{test::TopOfficeNo(12), test::TopOfficeNo(13)}));
  EXPECT_EQ(attach.TextsAt(470, 710, 2), V{"事業所名13"});
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(attach.HasText(test::TiedOfficeNo(k)));

  const RecordingWriter tie = Print(&PrintTieAttachSheet38, d);
  EXPECT_EQ(tie.PageCount(), 1);
  EXPECT_EQ(tie.FieldTexts("officeNo.1"), (V{test::TiedOfficeNo(0), test::TiedOfficeNo(1), test::TiedOfficeNo(2)}));
  EXPECT_EQ(tie.TextsAt(470, 710), V{"事業所名１"});
  EXPECT_EQ(tie.TextsAt(470, 1160), V{"事業所名10"});
  EXPECT_TRUE(tie.FieldTexts("corpName.2").empty());  // no tie in 通所介護
  EXPECT_EQ(tie.FieldTexts("months"), V{"令和08年03月～令和08年08月"});
}

// Every office of the top corporation on exactly one sheet: the first two
// on the check sheet, each with its number, the rest on the attachment; a
// tied corporation's offices on neither.
TEST(EhimeAttachSheets, EveryOfficeOnTheCheckSheetOrTheAttachment) {
  auto count = [](const RecordingWriter& w, const std::string& no) {
    int n = 0;
    for (const std::string& t : w.Texts()) n += t == no;
    return n;
  };
  for (int top : {2, 3, 16})
    for (int tied : {-1, 4}) {
      SCOPED_TRACE(std::to_string(top) + " offices, tied " + std::to_string(tied));
      SheetData d = test::AttachSheetData("38");
      test::SetOffices(d, 0, {.top = top, .tied = tied});
      const RecordingWriter main = Print(&PrintCheckSheet38, d);
      const RecordingWriter attach = Print(&PrintAttachSheet38, d);
      for (int k = 0; k < top; ++k) {
        const std::string no = test::TopOfficeNo(k);
        EXPECT_EQ(count(main, no), k < 2 ? 1 : 0) << no;
        EXPECT_EQ(count(main, no) + count(attach, no), 1) << no;
      }
      for (int k = 0; k < tied; ++k) EXPECT_EQ(count(main, test::TiedOfficeNo(k)), 0);
    }
}

}  // namespace
}  // namespace morivo::layouts
