// The generic sheet 00-1 and the Tokyo sheet 13-1: what they decide, and one
// reviewed script per shared snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/families/standard_sheet.h"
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
using test::Form;
using test::Print;

// The forms of the standard design; the tests ask for their fields by name.
struct FormPlaces {
  const char* name;
  Form form;
};
const FormPlaces kForms[] = {
    {"00-1", &PrintCheckSheetGeneric},
    {"13-1", &PrintCheckSheet13},
};

TEST(StandardSheets, CountsSharesAndTheTopCorporationsOffices) {
  for (const FormPlaces& f : kForms) {
    SCOPED_TRACE(f.name);
    const RecordingWriter typical = Print(f.form, test::TypicalSheet());
    EXPECT_EQ(typical.PageCount(), 1);
    EXPECT_EQ(typical.FieldTexts("plans.1").back(), "132");      // Ａ over six months
    EXPECT_EQ(typical.FieldTexts("ratio.1"), V{" 61.36"});      // 81 of 132
    EXPECT_EQ(typical.FieldTexts("ratio.3"), V{"100.00"});      // 66 of 66, no blank
    EXPECT_EQ(typical.FieldTexts("office1.2"), V{"さくらデイサービス(1370200001)"});
    EXPECT_EQ(typical.FieldTexts("office2.2"), V{"さくらデイ三田(1370200002)"});
    EXPECT_FALSE(typical.HasText("さくらデイ高輪(1370200003)"));  // the third goes to the attachment
    EXPECT_TRUE(typical.FieldTexts("office2.3").empty());        // 福祉用具貸与 has one office

    // A tie whose office comes first: the top corporation's offices only.
    const RecordingWriter stress = Print(f.form, test::StressSheet());
    EXPECT_FALSE(stress.HasText("同率ヘルパー(1370000005)"));
    const PrintRecord* office1 = stress.FieldRecord("office1.1");
    ASSERT_NE(office1, nullptr);
    EXPECT_EQ(office1->size, 7);
    EXPECT_TRUE(office1->text.ends_with("(1370100001)"));
    EXPECT_EQ(office1->text.size(), 74u + 12u);
    EXPECT_EQ(stress.FieldTexts("office2.1"), V{"あおぞらヘルパー三田(1370100002)"});
    EXPECT_EQ(stress.FieldTexts("allPlans").front(), "1,234");
    EXPECT_EQ(stress.FieldTexts("ratio.1"), V{"100.00"});
    // 後期: the 前期 row is struck.
    EXPECT_EQ(stress.FieldTexts("halfYear"), V{"（ 後期 ）"});
    EXPECT_EQ(stress.Count(PrintRecord::Kind::Line) - typical.Count(PrintRecord::Kind::Line), 0);

    // A service without plans: no share, an empty first office.
    const RecordingWriter empty = Print(f.form, test::EmptyServiceSheet());
    EXPECT_EQ(empty.FieldTexts("ratio.3"), V{""});
    EXPECT_EQ(empty.FieldTexts("plans.3").back(), "  0");
    EXPECT_EQ(empty.FieldTexts("office1.3"), V{"()"});
  }
}

TEST(StandardSheets, OwnTextsFitTheirCells) {
  for (const FormPlaces& f : kForms) {
    SCOPED_TRACE(f.name);
    const RecordingWriter w = Print(f.form, test::StressSheet());
    const PrintRecord* name = w.FieldRecord("corpName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->size, 7);
    EXPECT_EQ(name->text.size(), 96u);
    EXPECT_TRUE(name->text.starts_with("社会福祉法人ＡＢＣみどり会；"));
    // The eleventh character of the office number is not printed.
    EXPECT_EQ(w.FieldTexts("officeNo").back(), "１");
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
    EXPECT_EQ(Print(&PrintCheckSheetGeneric, d).FieldTexts("addressee"), V{c.line});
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

TEST(StandardSheets, AFieldNameTheFormLacksIsAnError) {
  RecordingWriter w;
  sheet::SheetPage page(w, test::TypicalSheet());
  EXPECT_THROW(page.Put(kStandardSheetFields, "topRep4", "1"), std::invalid_argument);
  page.Put(kStandardSheetFields, "topRep", "1", 0, 1030, "topRep.1");
  EXPECT_EQ(w.FieldTexts("topRep.1"), V{"1"});
}

TEST(StandardSheets, RegisteredForTheDispatch) {
  EXPECT_TRUE(AllFormsExist(sheet::MainSheetSteps("13")));
  EXPECT_TRUE(AllFormsExist(sheet::MainSheetSteps("x")));
  EXPECT_TRUE(AllFormsExist(sheet::MainSheetSteps("41")));
  // A code whose sheet has no form of this build.
  sheet::PrefectureRow unbuilt = sheet::PrefectureOf("13");
  unbuilt.code = 98;
  unbuilt.mainSteps = {{{false, "PrintTestSheet98"}}};
  const sheet::ScopedPrefectureTable table({&unbuilt, 1});
  EXPECT_FALSE(AllFormsExist(sheet::MainSheetSteps("98")));
}

}  // namespace
}  // namespace morivo::layouts

namespace morivo::layouts {
namespace {

// The shared ground of the forms to come: the many-offices fixture goes
// through step 2 and the hidden tables as the print dialog does.
TEST(SheetFixtures, ManyOfficesGoThroughTheHiddenTables) {
  const SheetData d = test::ManyOfficesSheet();
  EXPECT_GE(d.T[0].RowCount() - 1, 30);  // corporations ranked
  EXPECT_EQ(d.TH[0].Cells(sheet::kThCompanyNo, 1), "0001");
  EXPECT_EQ(d.TH[0].Cells(sheet::kThOffices, 1), "21");
  EXPECT_EQ(d.TH[1].Cells(sheet::kThOffices, 1), "10");
  EXPECT_EQ(d.TJ[0].RowCount() - 1, 21);
  EXPECT_EQ(d.TJN[0].RowCount() - 1, 30);  // one row a corporation
  EXPECT_GE(d.TJH[0].RowCount() - 1, 21);  // the first four corporations with all their offices
  EXPECT_EQ(d.TJM[2].RowCount() - 1, 1);
  // The standard sheet lists two of the 21 offices, the attachment the rest.
  RecordingWriter w;
  PrintCheckSheet13(d, w);
  EXPECT_EQ(w.FieldTexts("office2.1").size(), 1u);
}

}  // namespace
}  // namespace morivo::layouts
