// The list reports started from their screens, with the preview replaced by
// a recorder that keeps the script as it was when the preview opened.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>

#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/aggregation/step1_print_menu.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_print_menu.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/aggregation/unregistered_offices_dialog.h"
#include "app/screens/benefit/benefit_data_print_menu.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/benefit/duplicates_dialog.h"
#include "app/screens/benefit/same_month_service_dialog.h"
#include "app/screens/masters/corporations_screen.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "core/benefit/duplicates.h"
#include "core/sheet/print_tool.h"
#include "core/store/masters.h"
#include "core/text/codec.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

// Drives the list reports from their real screens and menus and checks the print script each one
// produces. SetUp puts a handler in place of the preview; when a report is printed, the handler
// reads the script from the test folder and appends it to scripts, along with the state of the
// calling screen and the cursor. Tests that need stored data write it before they build the
// screen, act on the screen inside WhileShown, and then search the scripts with Printed and At.
// Refused reports show up as messages in the scripted dialogs and must add no script.
class ListReports : public ::testing::Test {
 protected:
  void SetUp() override {
    preview.emplace([this](const sheet::PrintJob& job) {
      // Only the file name of the job's path is used, so the script has to lie in this test's
      // folder. It is read at once, and a later report cannot alter what was recorded.
      scripts.push_back(dir.Read(job.scriptPath.filename().string()));
      QWidget* caller = QApplication::activeModalWidget();
      // With no modal window open this records false, the same as for a disabled caller.
      callerEnabled.push_back(caller && caller->isEnabled());
      cursorBusy.push_back(QApplication::overrideCursor() != nullptr);
    });
  }
  // The handler captures this and fills vectors that are declared after preview and so destroyed
  // before it. Resetting it here removes the handler while they still exist.
  void TearDown() override { preview.reset(); }

  // Whether the last previewed script draws exactly this text.
  bool Printed(const std::string& text) const {
    // The semicolons on both sides make this a match on a whole field: a text that is only part of
    // a longer field is not found. With no script yet the answer is false.
    return !scripts.empty() && scripts.back().find(";" + text + ";") != std::string::npos;
  }
  // Position of a text in the last script (npos when not there).
  std::size_t At(const std::string& text) const { return scripts.back().find(";" + text + ";"); }

  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
  std::optional<sheet::ScopedPreviewHandler> preview;
  std::vector<std::string> scripts;
  std::vector<bool> callerEnabled, cursorBusy;
};

// Runs body once the dialog is shown modally, then closes it.
template <class Dialog>
void WhileShown(Dialog& d, const std::function<void()>& body) {
  // The timer is queued before exec() and fires in the dialog's own event loop, when the dialog is
  // already the active modal widget. Capturing by reference works because exec() does not return
  // before reject() has run. An ASSERT that fails in body leaves body alone, so the dialog is
  // still closed.
  QTimer::singleShot(0, [&] {
    body();
    d.reject();
  });
  d.exec();
}

TEST_F(ListReports, MasterListsPrintTheScreensRowsInTheirOrder) {
  // The names are stored in an order that differs from their name order (ゆり, あおい, かえで), so the
  // position checks below fail if the report follows the file and not the sorted screen.
  dir.Write(store::kCompanyFile, "\"0001\",\"ゆり会\",\"\",\"\",\"\"\r\n"
                                 "\"0002\",\"あおい会\",\"\",\"\",\"\"\r\n"
                                 "\"0003\",\"かえで会\",\"\",\"\",\"\"\r\n");
  TfrmCompany company;
  WhileShown(company, [&] {
    company.CBox1->setCurrentIndex(1);  // 法人名順
    company.Machine().ApplySort();
    company.Act1_F2->trigger();
  });
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_TRUE(Printed("法人名順"));
  EXPECT_TRUE(Printed(FormatShortDate(Today())));
  EXPECT_TRUE(Printed("0000000000"));  // no InfoA.CSV
  EXPECT_TRUE(Printed("登録なし"));
  EXPECT_LT(At("あおい会"), At("かえで会"));
  EXPECT_LT(At("かえで会"), At("ゆり会"));
  // Disabled and busy while laid out, the preview opens with the normal
  // cursor, the screen is enabled again afterwards.
  EXPECT_FALSE(callerEnabled.back());
  EXPECT_FALSE(cursorBusy.back());
  EXPECT_TRUE(company.isEnabled());

  // Written only after the first report, which had to print the zeros for a missing own office.
  // The second report finds this file and prints 1370000001.
  dir.Write(store::kOwnOfficeFile, "\"法人\",\"\",\"\",\"\",\"\",\"1370000001\",\"ケアプラン森\",\"\",\"\",\"\",\"12\"\r\n");
  dir.Write(store::kProviderOfficeFile, "\"1310000001\",\"ヘルパー森\",\"\",\"\",\"0001\",\"ゆり会\"\r\n");
  TfrmOffice2 offices;
  WhileShown(offices, [&] {
    // With no entry selected there is no order name to print, and the report falls back to 登録順.
    offices.CBox1->setCurrentIndex(-1);  // no order shown
    offices.Act1_F2->trigger();
  });
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_TRUE(Printed("サービス提供事業所一覧"));
  EXPECT_TRUE(Printed("登録順"));
  EXPECT_TRUE(Printed("1370000001"));
  EXPECT_TRUE(Printed("ヘルパー森"));
}

TEST_F(ListReports, BenefitMenuRefusesWhatThereIsNotAndPrintsTheCumulativeRows) {
  // The folder is still empty here, so each of the buttons below has nothing to print and must
  // answer with its message.
  TfrmDataRead screen(nullptr, Date{2026, 4, 10});
  WhileShown(screen, [&] {
    TfrmDataRead_Pr menu(screen, &screen);
    menu.show();
    test::Screenshot(&menu, "data_read_pr");
    const std::pair<QPushButton*, const char*> refusals[] = {
        {menu.BitBtn1, "読込履歴はありません。"},
        {menu.BitBtn2, "読込中のデータはありません。"},
        {menu.BitBtn3, "蓄積データはありません。"},
        {menu.BitBtn4, "蓄積・給付管理票データの頁で、重複チェックをして印刷してください。"},
        {menu.BitBtn6, "蓄積・給付管理票データの頁で、重複チェックをして印刷してください。"}};
    for (auto [button, message] : refusals) {
      button->click();
      EXPECT_EQ(dialogs.Messages().back(), message);
    }
  });
  EXPECT_TRUE(scripts.empty());

  dir.Write(store::kCumulativeFile,
            "\"1\",\"202605\",\"202604\",\"P1\",\"11\",\"訪問介護\",\"1300000001\",\"所一\",\"f.csv\",\"21\"\r\n"
            "\"2\",\"202605\",\"202603\",\"P2\",\"15\",\"通所介護\",\"1300000001\",\"所一\",\"f.csv\",\"21\"\r\n");
  // A new screen is built because the first one was opened before the cumulative store existed.
  TfrmDataRead loaded(nullptr, Date{2026, 4, 10});
  WhileShown(loaded, [&] {
    TfrmDataRead_Pr menu(loaded, &loaded);
    menu.BitBtn3->click();
  });
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_TRUE(Printed("累積・給付管理票データの明細"));
  EXPECT_TRUE(Printed("データ数：2"));
  // The heading repeats the order currently chosen in the screen's combo box, whatever its text
  // is.
  EXPECT_TRUE(Printed(FromQString(loaded.CBox3->currentText()).value_or("")));
  EXPECT_TRUE(Printed("P1"));
  EXPECT_TRUE(Printed("P2"));
}

// Builds one cumulative row whose service month, the third field, is 202604, which falls in the
// period RunStep1 sets. The service name is deliberately artificial ("サービス11" for code 11), so a
// proper name such as 訪問介護 in a report cannot have come from the row.
std::string Row(int no, const std::string& person, const std::string& code, const std::string& office) {
  return "\"" + std::to_string(no) + "\",\"202605\",\"202604\",\"" + person + "\",\"" + code +
         "\",\"サービス" + code + "\",\"" + office + "\",\"\",\"f.csv\",\"21\"\r\n";
}

class AggregationReports : public ListReports {
 protected:
  void SetUp() override {
    // The base SetUp must run too, since it installs the recorder. The second office below has no
    // corporation, the first belongs to 法人一.
    ListReports::SetUp();
    dir.Write(store::kProviderOfficeFile,
              "\"1300000001\",\"所一\",\"\",\"\",\"0001\",\"法人一\"\r\n"
              "\"1300000002\",\"所二\",\"\",\"\",\"\",\"\"\r\n");
  }
  // Step 1 over April 2026 with the report date 2026/03/31.
  void RunStep1(TfrmCheckList& s) {
    s.RBtn1_2->setChecked(true);
    s.CBox2_2_1->setCurrentText(QStringLiteral("2026"));
    s.CBox2_2_2->setCurrentText(QStringLiteral("04"));
    s.CBox2_2_3->setCurrentText(QStringLiteral("2026"));
    s.CBox2_2_4->setCurrentText(QStringLiteral("04"));
    s.Act1_F9->trigger();
    // The report date comes from the date the screen was constructed with, so callers must pass
    // 2026-03-31. A failed ASSERT here ends this helper, not the calling test.
    ASSERT_EQ(ReportDateText, "2026/03/31");
  }
};

TEST_F(AggregationReports, PerServiceListsPrintTheStepOneRowsWithTheReportDate) {
  // Two rows of service 11 and one of service 13: the list for 11 must hold P1 and P3, the list of
  // other services P2 alone.
  dir.Write(store::kCumulativeFile, Row(1, "P1", "11", "1300000001") + Row(2, "P2", "13", "1300000001") +
                                        Row(3, "P3", "11", "1300000001"));
  TfrmCheckList s(nullptr, Date{2026, 3, 31});
  WhileShown(s, [&] {
    RunStep1(s);
    ASSERT_TRUE(s.Act1_F2->isEnabled());
    TfrmCheckList_Pr menu(s, &s);
    menu.show();
    test::Screenshot(&menu, "check_list_pr");
    menu.BitBtn4->click();  // 99: the other services
    EXPECT_EQ(KisoServiceCode, "99");
    menu.BitBtn1->click();  // 11
  });
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_NE(scripts[0].find(";サービス種類：99.その他のサービス;"), std::string::npos);
  EXPECT_NE(scripts[0].find(";P2;"), std::string::npos);
  EXPECT_EQ(scripts[0].find(";P1;"), std::string::npos);
  EXPECT_NE(scripts[0].find(";2026/03/31;"), std::string::npos);  // not today
  EXPECT_TRUE(Printed("サービス種類：11.訪問介護"));
  // The trailing space belongs to the field. Without it Printed would not find the closing
  // semicolon directly after the text.
  EXPECT_TRUE(Printed("集計期間：自：202604　至：202604 "));
  EXPECT_TRUE(Printed("P1"));
  EXPECT_TRUE(Printed("P3"));
}

TEST_F(AggregationReports, StepTwoChooserPrintsTheBaseMaterialsInItsOrder) {
  dir.Write(store::kCumulativeFile, Row(1, "P1", "11", "1300000001") + Row(2, "P2", "15", "1300000001"));
  TfrmCheckList s(nullptr, Date{2026, 3, 31});
  std::vector<std::string> order;
  std::string kazu;
  WhileShown(s, [&] {
    RunStep1(s);
    // Act1_F3 opens step 2 modally and blocks until it closes, so this timer has to be queued
    // before the trigger. It runs inside step 2's event loop and must end with reject(), or the
    // trigger would not return.
    QTimer::singleShot(0, [&] {
      auto* step2 = qobject_cast<TfrmChecKList2*>(QApplication::activeModalWidget());
      ASSERT_NE(step2, nullptr);
      TfrmCheckList2_Pr menu(*step2, step2);
      menu.show();
      test::Screenshot(&menu, "check_list2_pr");
      auto* layout = qobject_cast<QVBoxLayout*>(menu.layout());
      for (int i = 0; i < layout->count(); ++i)
        order.push_back(layout->itemAt(i)->widget()->objectName().toStdString());
      // Copied now because step 2 is closed by the time the scripts are checked.
      kazu = FromQString(step2->Label_Kazu_T[0]->text()).value_or("");
      // Clicked in the order of the layout, not by number, so that scripts[i] belongs to titles[i]
      // below.
      for (QPushButton* b : {menu.BitBtn1, menu.BitBtn3, menu.BitBtn2, menu.BitBtn4}) b->click();
      step2->reject();
    });
    s.Act1_F3->trigger();
  });
  EXPECT_EQ(order, (std::vector<std::string>{"BitBtn1", "BitBtn3", "BitBtn2", "BitBtn4", "BitBtn5"}));
  ASSERT_EQ(scripts.size(), 4u);
  const char* titles[] = {"サービス提供事業者（開設法人単位）別紹介率", "紹介率トップ事業所（開設法人単位）への月別紹介数",
                          "月別ケアプラン・紹介総数", "月別ケアプラン・紹介総数(全介護サービス)"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NE(scripts[i].find(std::string(";") + titles[i] + ";"), std::string::npos) << i;
    EXPECT_NE(scripts[i].find(";2026/03/31;"), std::string::npos) << i;
  }
  EXPECT_NE(scripts[0].find("＜訪問介護＞ " + kazu + "  ＜通所介護＞ "), std::string::npos);
  EXPECT_NE(scripts[0].find(";法人一;"), std::string::npos);
}

// The two duplicate checks print their own list with its row count in the
// header, and refuse an empty list with their own message.
TEST_F(ListReports, DuplicateChecksPrintTheirListWithItsCountOrRefuseWhenEmpty) {
  const benefit::TCumulativeBenefitRecord row{"000001",     "202606", "202605", "1-1",   "11",
                                              "訪問介護", "1310000001", "",     "a.csv", "23"};
  // All three rows share month, person and service. Rows 0 and 1 also share the office and differ
  // just in serial number, while row 2 has another office. The first check therefore lists 1 row
  // and the second lists 3.
  benefit::CumulativeRows rows(3, row);
  rows[1].serialNo = "000002";
  rows[2].serialNo = "000003";
  rows[2].officeNo = "1310000002";  // the same month and service under another office
  const benefit::CumulativeRows none;

  TfrmDataRead_Check first(rows);
  // This dialog is handed its finished list, whereas TfrmDataRead_Check2 below gets nothing beyond
  // the rows.
  first.SetList(benefit::FindDuplicateRows(rows));
  WhileShown(first, [&] { first.Act1_F2->trigger(); });
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_TRUE(Printed("重複している累積・給付管理票データの明細"));
  EXPECT_TRUE(Printed("データ数：1"));

  TfrmDataRead_Check2 second(rows);
  WhileShown(second, [&] { second.Act1_F2->trigger(); });
  ASSERT_EQ(scripts.size(), 2u);
  EXPECT_TRUE(Printed("提供月・利用者・サービス種類が同じデータ"));
  EXPECT_TRUE(Printed("データ数：3"));

  TfrmDataRead_Check emptyFirst(none);
  WhileShown(emptyFirst, [&] { emptyFirst.Act1_F2->trigger(); });
  TfrmDataRead_Check2 emptySecond(none);
  WhileShown(emptySecond, [&] { emptySecond.Act1_F2->trigger(); });
  EXPECT_EQ(scripts.size(), 2u);
  const std::vector<std::string> m = dialogs.Messages();
  for (const char* refusal : {"重複している累積・給付管理票データはありません。", "データはありません。"})
    EXPECT_NE(std::find(m.begin(), m.end(), refusal), m.end()) << refusal;
}

TEST_F(ListReports, UnregisteredOfficesPrintOrAreRefusedWhenNone) {
  // The table has a second row but nothing filled in, and it still counts as empty. The filled
  // table further down starts with one row and gets its data through AppendRow.
  TfrmCheckList_Check empty(grid::GridTable(5, 2));
  WhileShown(empty, [&] { empty.Act1_F2->trigger(); });
  EXPECT_EQ(dialogs.Messages().back(), "データがありません。");
  EXPECT_TRUE(scripts.empty());

  grid::GridTable list(5, 1);
  list.AppendRow({"1", "1300000002", "15", "通所介護", "1"});
  TfrmCheckList_Check check(list);
  WhileShown(check, [&] { check.Act1_F2->trigger(); });
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_TRUE(Printed("開設法人が登録されていないサービス提供事業所リスト"));
  EXPECT_TRUE(Printed("事業所番号順"));
  EXPECT_TRUE(Printed("1300000002"));
  EXPECT_TRUE(check.isEnabled());
}

}  // namespace
}  // namespace morivo
