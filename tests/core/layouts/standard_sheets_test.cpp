// The generic sheet 00-1 and the Tokyo sheet 13-1: what they decide, and one
// reviewed script per shared snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/form_table.h"
#include "core/sheet/dispatch.h"
#include "core/sheet/recording_writer.h"
#include "fixtures.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using V = std::vector<std::string>;
using Form = void (*)(const SheetData&, sheet::PrintWriter&);

RecordingWriter Print(Form form, const SheetData& d) {
  RecordingWriter w;
  form(d, w);
  return w;
}

// Where the two forms put the fields the tests look at: the first service
// block's top and the y of the head's period line.
struct FormPlaces {
  const char* name;
  Form form;
  int blockTop, periodY;
};
const FormPlaces kForms[] = {
    {"00-1", &PrintCheckSheetGeneric, 930, 800},
    {"13-1", &PrintCheckSheet13, 1030, 900},
};

const PrintRecord* TextRecordAt(const RecordingWriter& w, int x, int y) {
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Text && r.x1 == x && r.y1 == y) return &r;
  return nullptr;
}

TEST(StandardSheets, CountsSharesAndTheTopCorporationsOffices) {
  for (const FormPlaces& f : kForms) {
    SCOPED_TRACE(f.name);
    const int t = f.blockTop;
    const RecordingWriter typical = Print(f.form, test::TypicalSheet());
    EXPECT_EQ(typical.PageCount(), 1);
    EXPECT_EQ(typical.TextsAt(1773, t + 10), V{"132"});          // Ａ over six months
    EXPECT_EQ(typical.TextsAt(1750, t + 360), V{" 61.36"});      // 81 of 132
    EXPECT_EQ(typical.TextsAt(1750, t + 1360), V{"100.00"});     // 66 of 66, no blank
    EXPECT_EQ(typical.TextsAt(800, t + 760), V{"さくらデイサービス(1370200001)"});
    EXPECT_EQ(typical.TextsAt(800, t + 810), V{"さくらデイ三田(1370200002)"});
    EXPECT_FALSE(typical.HasText("さくらデイ高輪(1370200003)"));  // the third goes to the attachment
    EXPECT_TRUE(typical.TextsAt(800, t + 1310).empty());         // 福祉用具貸与 has one office

    // A tie whose office comes first: the top corporation's offices only.
    const RecordingWriter stress = Print(f.form, test::StressSheet());
    EXPECT_FALSE(stress.HasText("同率ヘルパー(1370000005)"));
    const PrintRecord* office1 = TextRecordAt(stress, 800, t + 262);
    ASSERT_NE(office1, nullptr);
    EXPECT_EQ(office1->size, 7);
    EXPECT_TRUE(office1->text.ends_with("(1370100001)"));
    EXPECT_EQ(office1->text.size(), 74u + 12u);
    EXPECT_EQ(stress.TextsAt(800, t + 310), V{"あおぞらヘルパー三田(1370100002)"});
    EXPECT_EQ(stress.TextsAt(1191, f.blockTop - 40), V{"1,234"});
    EXPECT_EQ(stress.TextsAt(1750, t + 360), V{"100.00"});
    // 後期: the 前期 row is struck.
    EXPECT_EQ(stress.TextsAt(620, f.periodY), V{"（ 後期 ）"});
    EXPECT_EQ(stress.Count(PrintRecord::Kind::Line) - typical.Count(PrintRecord::Kind::Line), 0);

    // A service without plans: no share, an empty first office.
    const RecordingWriter empty = Print(f.form, test::EmptyServiceSheet());
    EXPECT_EQ(empty.TextsAt(1750, t + 1360), V{""});
    EXPECT_EQ(empty.TextsAt(1773, t + 1010), V{"  0"});
    EXPECT_EQ(empty.TextsAt(800, t + 1260), V{"()"});
  }
}

TEST(StandardSheets, OwnTextsFitTheirCells) {
  for (const FormPlaces& f : kForms) {
    SCOPED_TRACE(f.name);
    const RecordingWriter w = Print(f.form, test::StressSheet());
    const PrintRecord* name = TextRecordAt(w, 650, 312);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->size, 7);
    EXPECT_EQ(name->text.size(), 96u);
    EXPECT_TRUE(name->text.starts_with("社会福祉法人ＡＢＣみどり会；"));
    // The eleventh character of the office number is not printed.
    EXPECT_EQ(w.TextsAt(1560, 530), V{"１"});
  }
}

TEST(StandardSheets, GenericAddresseeNamesThePrefecture) {
  struct Case {
    const char* code;
    const char* line;
  };
  for (const Case c : {Case{"00", "不明知事 殿"}, Case{"41", "佐賀県知事 殿"}, Case{"36", "徳島県知事 殿"}}) {
    SheetData d = test::TypicalSheet();
    d.PrefCode = c.code;
    EXPECT_EQ(Print(&PrintCheckSheetGeneric, d).TextsAt(300, 200), V{c.line});
  }
}

TEST(StandardSheets, GoldenScripts) {
  const struct {
    const char* fixture;
    std::function<SheetData()> make;
  } fixtures[] = {{"typical", test::TypicalSheet}, {"stress", test::StressSheet}, {"empty_service", test::EmptyServiceSheet}};
  for (const FormPlaces& f : kForms)
    for (const auto& fx : fixtures) {
      SCOPED_TRACE(std::string(f.name) + " " + fx.fixture);
      test::ExpectGolden(std::string(f.name) + "_" + fx.fixture, Print(f.form, fx.make()).ScriptText());
    }
}

TEST(StandardSheets, RegisteredForTheDispatch) {
  EXPECT_TRUE(AllFormsExist(sheet::MainSheetSteps("13")));
  EXPECT_TRUE(AllFormsExist(sheet::MainSheetSteps("x")));
  EXPECT_TRUE(AllFormsExist(sheet::MainSheetSteps("41")));
  EXPECT_FALSE(AllFormsExist(sheet::MainSheetSteps("21")));
}

}  // namespace
}  // namespace morivo::layouts
