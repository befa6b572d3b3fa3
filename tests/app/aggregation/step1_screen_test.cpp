// The aggregation screens driven as a user would: period, step 1, step 2,
// the unregistered-corporation stop.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QApplication>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/aggregation/unregistered_offices_dialog.h"
#include "core/store/masters.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

// Builds one store line of ten quoted fields, ended by CRLF. The month argument fills the third
// field while the second stays 202605, and the service name is the same whatever the code. Nothing
// is escaped, so an argument must not hold a quote.
std::string Row(int no, const std::string& month, const std::string& person, const std::string& code,
                const std::string& office) {
  return "\"" + std::to_string(no) + "\",\"202605\",\"" + month + "\",\"" + person + "\",\"" + code +
         "\",\"訪問介護\",\"" + office + "\",\"\",\"f.csv\",\"21\"\r\n";
}

class CheckListScreen : public ::testing::Test {
 protected:
  // The second office has empty corporation fields; a row naming it is what makes step 2 stop.
  void SetUp() override {
    dir.Write(store::kProviderOfficeFile,
              "\"1300000001\",\"所一\",\"\",\"\",\"0001\",\"法人一\"\r\n"
              "\"1300000002\",\"詳細未登録（事業所№:1300000002）\",\"\",\"\",\"\",\"\"\r\n");
  }
  // Closes whatever modal dialog opens next, after recording it.
  void CloseNextModal() {
    // Has to be queued before the action is triggered: a modal dialog holds the trigger in its own
    // event loop, and the timer fires inside that loop. With no modal dialog open, modalName stays
    // empty and the caller's comparison fails.
    QTimer::singleShot(0, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        modalName = w->objectName().toStdString();
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      }
    });
  }

  void ChooseSpan(TfrmCheckList& s, const char* fromYear, const char* fromMonth, const char* toYear,
                  const char* toMonth) {
    // The span radio button goes on first, then the four boxes. On a box that is not editable,
    // setCurrentText picks a listed entry and ignores other text, so months are passed with two
    // digits, as in "03".
    s.RBtn1_2->setChecked(true);
    s.CBox2_2_1->setCurrentText(QString::fromLatin1(fromYear));
    s.CBox2_2_2->setCurrentText(QString::fromLatin1(fromMonth));
    s.CBox2_2_3->setCurrentText(QString::fromLatin1(toYear));
    s.CBox2_2_4->setCurrentText(QString::fromLatin1(toMonth));
  }

  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
  std::string modalName;
};

TEST_F(CheckListScreen, StepOneSplitsTheRowsAndStepTwoShowsTheRanking) {
  // Rows 1 and 2 lie within 202603 to 202608 and part by code, 11 to the first grid and 15 to the
  // second. Row 3, of 202501, falls outside, which leaves one row in each grid.
  dir.Write(store::kCumulativeFile, Row(1, "202604", "P1", "11", "1300000001") +
                                        Row(2, "202605", "P2", "15", "1300000001") +
                                        Row(3, "202501", "P3", "11", "1300000001"));
  TfrmCheckList s(nullptr, Date{2026, 12, 17});
  s.show();
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("3"));
  EXPECT_EQ(s.Label_Gengou->text(), ToQString("令和8年度"));
  EXPECT_FALSE(s.Act1_F3->isEnabled());

  ChooseSpan(s, "2026", "03", "2026", "08");
  s.Act1_F9->trigger();
  // Not a member of the screen, so the value outlives it; F8 below has to bring it back to "00".
  EXPECT_EQ(JudgePeriodKind, "21");
  EXPECT_EQ(ReportDateText, "2026/12/17");
  EXPECT_EQ(s.StatusBar1->PanelText(0), "集計済");
  EXPECT_EQ(s.SGridEx[0]->Table().DataRowCount(), 1);
  EXPECT_EQ(s.SGridEx[1]->Table().DataRowCount(), 1);
  EXPECT_EQ(s.Label_Kikan[0]->text(), ToQString("自：202603　至：202608"));
  EXPECT_FALSE(s.GBox2->isEnabled());
  EXPECT_EQ(dialogs.Messages().back().rfind("特定事業所集中減算チェックシート作成の第１段階", 0), 0u);

  test::Screenshot(&s, "step1");
  // Queued ahead of the closing timer, so the pictures have their turn while step 2 is still open.
  QTimer::singleShot(0, [] {
    if (auto* w = qobject_cast<TfrmChecKList2*>(QApplication::activeModalWidget())) {
      test::Screenshot(w, "step2");
      w->PageControl1->setCurrentIndex(1);
      test::Screenshot(w, "step2_top");
    }
  });
  CloseNextModal();
  s.Act1_F3->trigger();
  EXPECT_EQ(modalName, "frmChecKList2");
  // The step-1 grids are back in their order afterwards.
  EXPECT_EQ(s.SGridEx[0]->Cells(1, 1), "202604");

  dialogs.answers.push_back(Answer::Yes);
  s.Act1_F8->trigger();
  EXPECT_EQ(JudgePeriodKind, "00");
  EXPECT_TRUE(s.Act1_F9->isEnabled());
  EXPECT_TRUE(s.SGridEx[0]->Table().IsEmptyTable());
}

TEST_F(CheckListScreen, AnUnregisteredCorporationStopsStepTwo) {
  // This is the office without a corporation. The span below starts and ends in 202604, so the row
  // counts only if both ends are included.
  dir.Write(store::kCumulativeFile, Row(1, "202604", "P1", "11", "1300000002"));
  TfrmCheckList s(nullptr, Date{2026, 12, 17});
  s.show();
  ChooseSpan(s, "2026", "04", "2026", "04");
  s.Act1_F9->trigger();
  // trigger() does nothing on a disabled action, so the rest would prove nothing.
  ASSERT_TRUE(s.Act1_F3->isEnabled());
  std::size_t messages = dialogs.asked.size();
  QTimer::singleShot(0, [this] {
    auto* check = qobject_cast<TfrmCheckList_Check*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves this lambda, not the test.
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->SGridEx_Check->Cells(1, 1), "1300000002");
    EXPECT_TRUE(check->Act1_F2->isEnabled());
    check->reject();
  });
  s.Act1_F3->trigger();
  EXPECT_EQ(dialogs.asked.size(), messages);  // no notice: step 2 did not run
}

TEST_F(CheckListScreen, MessagesForNoDataAndAReversedSpan) {
  TfrmCheckList s(nullptr, Date{2026, 12, 17});
  s.show();
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(),
            "累積・給付管理票データがありません。\r給付管理票データ(*.CSV)の読込・移動後に行ってください。");
  dir.Write(store::kCumulativeFile, Row(1, "202604", "P1", "11", "1300000001"));
  // The store was written after the screen opened; this makes the screen load it.
  s.FormShow();
  ChooseSpan(s, "2026", "08", "2026", "03");
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "期間の指定が適切ではありません。");
  EXPECT_EQ(JudgePeriodKind, "00");
}

// A pipe in the store's place: the screen opens at once and names the
// store, and step 1 is refused for the same reason, not for want of data.
TEST_F(CheckListScreen, AStoreThatIsNoRegularFileIsNamed) {
  // Opening a FIFO for reading normally blocks until a writer comes, so show() returning at all is
  // part of the test.
  ASSERT_EQ(::mkfifo((dir / store::kCumulativeFile).c_str(), 0600), 0);
  const std::string why = "ファイル「DataTotalA.csv」を読み込めませんでした。\r集計はできません。";
  TfrmCheckList s(nullptr, Date{2026, 12, 17});
  s.show();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{why});
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{why, why}));
  EXPECT_TRUE(s.Act1_F9->isEnabled());
}

}  // namespace
}  // namespace morivo
