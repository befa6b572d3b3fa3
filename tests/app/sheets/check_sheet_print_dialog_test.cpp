// The check-sheet print dialog over the aggregation screens: the snapshot it
// builds and what it offers.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QButtonGroup>
#include <QLabel>
#include <QAction>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/sheets/check_sheet_print_dialog.h"
#include "app/screens/sheets/monthly_form_dialog.h"
#include "core/layouts/form_table.h"
#include "core/sheet/prefecture_table.h"
#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

class PrintDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write(store::kOwnOfficeFile, "法人,住所,03,理事長,山田,1370000001,ケアプラン中央,港区,03,鈴木,20\r\n");
    dir.Write(store::kProviderOfficeFile, "\"1300000001\",\"所一\",\"\",\"\",\"0001\",\"法人一\"\r\n");
    dir.Write(store::kCompanyFile, "\"0001\",\"法人一\",\"代表\",\"住所\",\"03\"\r\n");
    dir.Write(store::kCumulativeFile,
              "\"1\",\"202605\",\"202604\",\"P1\",\"11\",\"訪問介護\",\"1300000001\",\"\",\"f\",\"21\"\r\n");
    step1 = std::make_unique<TfrmCheckList>(nullptr, Date{2026, 12, 17});
    step1->show();
    step1->RBtn2_1->setChecked(true);  // 前期 of 2026
    step1->Act1_F9->trigger();
    grid::GridTable g[3] = {step1->SGridEx[0]->Table(), step1->SGridEx[1]->Table(), step1->SGridEx[2]->Table()};
    step2 = std::make_unique<TfrmChecKList2>(benefit::RunStep2({&g[0], &g[1], &g[2]}, step1->SGridEx[3]->Table()));
    for (int i = 0; i < 3; ++i) step1->SGridEx[i]->SetTable(g[i]);
  }

  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfrmCheckList> step1;
  std::unique_ptr<TfrmChecKList2> step2;
};

TEST_F(PrintDialog, BuildsTheSnapshotOnceAndOffersOnlyWhatExists) {
  TfrmCheckList3_Pr dlg(*step1, *step2);
  const sheet::SheetData& d = dlg.Data();
  EXPECT_EQ(d.PrefCode, "21");
  EXPECT_EQ(d.PeriodStart, "2026/03/01");
  EXPECT_EQ(d.PeriodEnd, "2026/08/31");
  EXPECT_EQ(d.OwnOfficeName, "ケアプラン中央");
  EXPECT_EQ(d.FiscalYearText, "令和8年度");
  EXPECT_EQ(d.TH[0].Cells(sheet::kThName, 1), "法人一");
  EXPECT_EQ(d.TH[0].Cells(sheet::kThOffices, 1), "1");
  EXPECT_EQ(dlg.Panel1->text(), ToQString("（岐阜県提出様式）"));

  // A prefecture of the test's own whose main form is not built: its button
  // stays grey with the reason, and is offered once the form exists.
  sheet::PrefectureRow row = sheet::PrefectureOf("21");
  row.mainSteps = {{{false, "PrintTestSheet"}}};
  const sheet::ScopedPrefectureTable table({&row, 1});
  TfrmCheckList3_Pr notBuilt(*step1, *step2);
  EXPECT_FALSE(notBuilt.BitBtn2->isEnabled());
  EXPECT_EQ(notBuilt.BitBtn2->toolTip(), ToQString("この様式は、まだ用意されていません。"));

  sheet::SheetData printed;
  const layouts::ScopedForms forms(
      {{"PrintTestSheet", [&](const sheet::SheetData& data, sheet::PrintWriter&) { printed = data; }, "test"}});
  const sheet::ScopedPreviewHandler preview([](const sheet::PrintJob&) {});
  TfrmCheckList3_Pr again(*step1, *step2);
  ASSERT_TRUE(again.BitBtn2->isEnabled());
  again.BitBtn2->click();
  EXPECT_EQ(printed.OwnOfficeNo, "1370000001");
}

TEST_F(PrintDialog, TheColourChoiceIsStored) {
  TfrmCheckList3_Pr dlg(*step1, *step2);
  dlg.Act_ColorSetExecute();
  dlg.RadioGroup1->button(2)->setChecked(true);
  dlg.Button1Click();
  EXPECT_EQ(dlg.Data().LineColor, "N");
  TfrmCheckList3_Pr next(*step1, *step2);
  EXPECT_EQ(next.Data().LineColor, "N");
  next.RadioGroup1->button(0)->setChecked(true);
  next.Button1Click();
}

TEST_F(PrintDialog, MonthlyFormDialogTicksOnlyMonthsWithReferrals) {
  TfrmCheckList3_Pr dlg(*step1, *step2);
  TfrmCheckList4_Pr monthly(dlg.Data());
  EXPECT_EQ(monthly.ChkB[0]->text(), ToQString("令和08年03月"));
  EXPECT_FALSE(monthly.ChkB[0]->isEnabled());  // nobody in March
  EXPECT_TRUE(monthly.ChkB[1]->isChecked());   // April
  monthly.ChkB[1]->setChecked(false);
  monthly.BitBtn1Click();
  EXPECT_EQ(dialogs.Messages().back(), "印刷対象月が選択されていません。\r印刷月を指定してください。");
}

}  // namespace
}  // namespace morivo
