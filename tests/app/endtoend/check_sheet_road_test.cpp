// The road of a user: main menu, two benefit files read and moved into the
// store, the aggregation screen (step 1 for a half year, step 2), the print
// dialog, and the Tokyo check sheet written to the data folder.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/sheets/check_sheet_print_dialog.h"
#include "app/screens/shell/main_menu.h"
#include "core/benefit/benefit_fixture.h"
#include "core/layouts/form_table.h"
#include "core/sheet/print_tool.h"
#include "core/store/masters.h"
#include "core/text/codec.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

namespace bt = benefit::test;

// Runs `then` on the next modal window once it is open.
template <class W>
void OnNextModal(std::function<void(W&)> then) {
  QTimer::singleShot(0, [then] {
    auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    then(*w);
    w->reject();
  });
}

// Texts of the script's text records at x, y.
std::vector<std::string> TextsAt(const std::string& script, int x, int y) {
  std::vector<std::string> out;
  const std::string head = "T" + std::to_string(x) + ";" + std::to_string(y) + ";";
  for (std::size_t p = script.find(head); p != std::string::npos; p = script.find(head, p + 1)) {
    if (p > 0 && script[p - 1] != '\n') continue;
    const std::size_t start = p + head.size();
    out.push_back(script.substr(start, script.find(';', start) - start));
  }
  return out;
}

TEST(CheckSheetRoad, FromTheMainMenuToTheTokyoSheet) {
  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
  const int y = Today().year - 1;  // a fiscal year the step-1 screen offers
  const std::string Y = std::to_string(y);

  dir.Write(store::kOwnOfficeFile,
            "社会福祉法人みどり会,東京都港区芝１,03-1111-2222,理事長,\"山田 太郎\",1370000001,"
            "みどりケアプラン,東京都港区芝２,03-3333-4444,\"鈴木 花子\",12\r\n");
  dir.Write(store::kCompanyFile,
            "\"0001\",\"株式会社中央\",\"中央 一郎\",\"東京都中央区１\",\"03\"\r\n"
            "\"0002\",\"医療法人北\",\"北 次郎\",\"東京都北区２\",\"03\"\r\n");
  dir.Write(store::kProviderOfficeFile,
            "\"1310000001\",\"ヘルパー中央\",\"\",\"\",\"0001\",\"株式会社中央\"\r\n"
            "\"1310000002\",\"ヘルパー中央東\",\"\",\"\",\"0001\",\"株式会社中央\"\r\n"
            "\"1310000003\",\"ヘルパー北\",\"\",\"\",\"0002\",\"医療法人北\"\r\n"
            "\"1310000004\",\"デイ北\",\"\",\"\",\"0002\",\"医療法人北\"\r\n");

  TfrmMain menu(dir.path());
  menu.show();
  test::Screenshot(&menu, "road_main_menu");

  const std::string apr = Y + "04", may = Y + "05", jun = Y + "06";
  dir.Write("kyufu_" + may + ".csv",
            bt::BenefitFile(may, {bt::Detail(apr, "131001", "0000000001", "23", "1310000001", "11"),
                                  bt::Detail(apr, "131001", "0000000002", "23", "1310000002", "11"),
                                  bt::Detail(apr, "131001", "0000000003", "22", "1310000003", "11"),
                                  bt::Detail(apr, "131001", "0000000001", "23", "1310000004", "15")}));
  dir.Write("kyufu_" + jun + ".csv",
            bt::BenefitFile(jun, {bt::Detail(may, "131001", "0000000001", "23", "1310000001", "11"),
                                  bt::Detail(may, "131001", "0000000002", "23", "1310000001", "11"),
                                  bt::Detail(may, "131001", "0000000003", "22", "1310000003", "11"),
                                  bt::Detail(may, "131001", "0000000004", "21", "1310000002", "11")}));
  // F8: the benefit-data screen reads each file through its file dialog and
  // moves it into the store.
  bool moved = false;
  OnNextModal<TfrmDataRead>([&](TfrmDataRead& screen) {
    for (const std::string& f : {"kyufu_" + may + ".csv", "kyufu_" + jun + ".csv"}) {
      dialogs.answers.insert(dialogs.answers.end(), {Answer::Yes, Answer::Yes});
      dialogs.paths.push_back(QString::fromStdString((dir / f).string()));
      screen.Act1_Read->trigger();
      ASSERT_EQ(screen.ReadLoadedFlag(), "1") << f;
      screen.Act1_F6->trigger();
      ASSERT_EQ(screen.ReadLoadedFlag(), "0") << f;
    }
    moved = true;
  });
  menu.Act1_F8->trigger();
  ASSERT_TRUE(moved);
  EXPECT_EQ(dialogs.unanswered, 0);

  std::vector<sheet::PrintJob> previews;
  std::string script;
  sheet::ScopedPreviewHandler preview([&](const sheet::PrintJob& job) {
    previews.push_back(job);
    script = dir.Read(job.scriptPath.filename().string());
  });
  bool printed = false;
  OnNextModal<TfrmCheckList>([&](TfrmCheckList& step1) {
    step1.RBtn1_1->setChecked(true);
    step1.CBox2_1->setCurrentText(ToQString(Y));
    step1.RBtn2_1->setChecked(true);  // 前期
    step1.Act1_F9->trigger();
    OnNextModal<TfrmChecKList2>([&](TfrmChecKList2& step2) {
      test::Screenshot(&step2, "road_step2");
      OnNextModal<TfrmCheckList3_Pr>([&](TfrmCheckList3_Pr& dlg) {
        ASSERT_TRUE(dlg.BitBtn2->isEnabled());
        dlg.BitBtn2->click();
        printed = true;
      });
      step2.Act1_F3->trigger();
    });
    step1.Act1_F3->trigger();
  });
  menu.Act1_F9->trigger();

  ASSERT_TRUE(printed);
  // For looking at the page: kestro_render renders the script it writes.
  if (const char* out = std::getenv("MORIVO_SCRIPT_DIR"))
    std::ofstream(std::filesystem::path(out) / "road_13-1.tmp", std::ios::binary) << script;
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].caption, "集中減算チェックシート 東京都");
  EXPECT_EQ(previews[0].scriptPath, dir / "PrnDemo.tmp");
  EXPECT_EQ(previews[0].paperSize, 9);
  using V = std::vector<std::string>;
  EXPECT_EQ(TextsAt(script, 1600, 2880), V{"Morivo Care  13-1 東京都  "});
  EXPECT_EQ(TextsAt(script, 660, 530), V{"１"});
  EXPECT_EQ(TextsAt(script, 1560, 530), V{"１"});
  EXPECT_EQ(TextsAt(script, 760, 530), V{"３"});
  EXPECT_EQ(TextsAt(script, 620, 900), V{"（ 前期 ）"});
  // Plans with 訪問介護 in April and May and over the half year; the top
  // corporation's; its share 5 of 7.
  EXPECT_EQ(TextsAt(script, 1288, 1040), V{"  3"});
  EXPECT_EQ(TextsAt(script, 1385, 1040), V{"  4"});
  EXPECT_EQ(TextsAt(script, 1773, 1040), V{"  7"});
  EXPECT_EQ(TextsAt(script, 1773, 1090), V{"  5"});
  EXPECT_EQ(TextsAt(script, 1750, 1390), V{" 71.43"});
  EXPECT_EQ(TextsAt(script, 800, 1140), V{"株式会社中央"});
  EXPECT_EQ(TextsAt(script, 800, 1290), V{"ヘルパー中央(1310000001)"});
  EXPECT_EQ(TextsAt(script, 800, 1340), V{"ヘルパー中央東(1310000002)"});
  // 通所介護: one plan, all to 医療法人北.
  EXPECT_EQ(TextsAt(script, 1750, 1890), V{"100.00"});
  EXPECT_EQ(TextsAt(script, 800, 1790), V{"デイ北(1310000004)"});
  // 福祉用具貸与 has no plans: no share.
  EXPECT_EQ(TextsAt(script, 1750, 2390), V{""});
}

}  // namespace
}  // namespace morivo
