// Adding benefit rows by hand from the benefit-data screen.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/benefit/manual_add_dialog.h"
#include "core/store/guard.h"
#include "core/store/masters.h"
#include "support/folder_flush.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

const Date kToday{2026, 6, 17};

constexpr char kOfficeMaster[] = "\"1310000001\",\"ケア 中央\",\"\",\"\",\"0001\",\"法人一\"\r\n";

// A store of one row, of the office in kOfficeMaster.
std::string OneStoredRow() {
  return JoinQuotedFields({"000001", "202606", "202605", "131001-1", "11", "訪問介護", "1310000001", "", "a.csv", "23"}) +
         "\r\n";
}

// Fills the dialog with a row of the given office and adds it (F9).
void AddRow(TfrmDataRead_Add* d, const char* office) {
  d->Edit1->setText(QStringLiteral("202606"));
  d->Edit2_1->setText(QStringLiteral("131001"));
  d->Edit2->setText(QStringLiteral("0000000002"));
  d->CBox1->setCurrentIndex(0);
  d->Edit3->setText(QString::fromLatin1(office));
  d->CBox2->setCurrentIndex(1);
  d->Act1_F9->trigger();
}

class DataReadAdd : public ::testing::Test {
 protected:
  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
};

TEST_F(DataReadAdd, TheDialogFillsNumbersShowsTheOfficeAndChecksOnF9) {
  benefit::TBenefitData data;
  data.stores.offices = {{"1310000001", "旧 ケア", "", "", "", ""}, {"1310000001", "新 ケア", "", "", "", ""}};
  TfrmDataRead_Add d(data, nullptr, kToday);
  d.show();
  QApplication::setActiveWindow(&d);
  EXPECT_TRUE(d.Edit1->hasFocus());
  EXPECT_EQ(d.StatusBar1->PanelText(1), "提供月を入力してください。フォーカスの移動(Enter, ↓)");

  QTest::keyClicks(d.Edit1, QStringLiteral("20a2605"));  // the letter is dropped
  EXPECT_EQ(d.Edit1->text(), QStringLiteral("202605"));
  QTest::keyClick(d.Edit1, Qt::Key_Return);
  EXPECT_TRUE(d.Edit2_1->hasFocus());
  QTest::keyClicks(d.Edit2_1, QStringLiteral("1310"));
  QTest::keyClick(d.Edit2_1, Qt::Key_Down);
  EXPECT_EQ(d.Edit2_1->text(), QStringLiteral("00001310")) << "leaving the field fills the zeros";
  EXPECT_TRUE(d.Edit2->hasFocus());
  QTest::keyClicks(d.Edit2, QStringLiteral("123"));
  QTest::keyClick(d.Edit2, Qt::Key_Up);
  EXPECT_EQ(d.Edit2->text(), QStringLiteral("0000000123"));
  EXPECT_TRUE(d.Edit2_1->hasFocus());

  // The office box: provisional text until ten digits, then the last master row.
  d.Edit3->setText(QStringLiteral("13100"));
  EXPECT_EQ(d.Edit4->text(), ToQString("詳細未登録（事業所№:13100）"));
  d.Edit3->setText(QStringLiteral("1310000001"));
  EXPECT_EQ(d.Edit4->text(), ToQString("新 ケア"));
  d.Edit3->setText(QStringLiteral("1310000009"));
  EXPECT_EQ(d.Edit4->text(), ToQString("詳細未登録（事業所№:1310000009）"));

  // Checks in order, with the focus on the field.
  d.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "サービス種類を選択してください。");
  EXPECT_TRUE(d.CBox1->hasFocus());
  QTest::keyClick(d.CBox1, Qt::Key_Right);
  QTest::keyClick(d.CBox1, Qt::Key_Right);
  QTest::keyClick(d.CBox1, Qt::Key_Down);  // moves on, does not change the choice
  EXPECT_EQ(d.CBox1->currentIndex(), 1);
  EXPECT_TRUE(d.Edit3->hasFocus());
  d.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "利用者の介護度を選択してください。");
  d.CBox2->setCurrentIndex(3);
  d.Edit1->setText(QStringLiteral("202801"));
  d.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "提供月（年）が不正です。");
  EXPECT_TRUE(d.Edit1->hasFocus());
  EXPECT_TRUE(data.stores.cumulative.empty());
  test::Screenshot(&d, "data_read_add");

  // Accepted: the row is in the store; Yes clears the inputs for the next.
  d.Edit1->setText(QStringLiteral("202712"));
  dialogs.answers.push_back(Answer::Yes);
  d.Act1_F9->trigger();
  EXPECT_EQ(dialogs.asked.back().text, "給付管理票データの個別追加が終了しました。個別追加を続けますか?");
  EXPECT_EQ(dialogs.asked.back().kind, ScriptedDialogs::Kind::YesNo);
  ASSERT_EQ(data.stores.cumulative.size(), 1u);
  EXPECT_EQ(data.stores.cumulative[0].ToFields(),
            (Fields{"000001", "", "202712", "00001310-0000000123", "15", "通所介護", "1310000009", "", "個別追加", "23"}));
  EXPECT_EQ(benefit::LoadBenefitStores().stores.cumulative.size(), 1u);
  EXPECT_TRUE(d.isVisible());
  EXPECT_TRUE(d.Edit1->text().isEmpty());
  EXPECT_EQ(d.CBox1->currentIndex(), -1);
}

TEST_F(DataReadAdd, RowsAddedFromTheScreenLandInTheStoreWithTheirOffices) {
  dir.Write(store::kProviderOfficeFile, kOfficeMaster);
  dir.Write(store::kCumulativeFile, OneStoredRow());
  TfrmDataRead s(nullptr, kToday);
  s.show();
  s.CBox3->setCurrentIndex(3);

  // Two rows in one opening, then No: both are on the screen and on disk.
  int opened = 0;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TfrmDataRead_Add*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    ++opened;
    dialogs.answers = {Answer::Yes, Answer::No};
    AddRow(d, "1310000001");
    AddRow(d, "1310000077");
  });
  s.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("3"));
  const std::vector<std::string> m = dialogs.Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("サービス提供事業所情報がないデータが読み込まれました。\r", 0), 0u);
  EXPECT_NE(m[0].find("事業所番号のみを暫定登録しました。"), std::string::npos);
  EXPECT_EQ(s.CBox3->currentIndex(), 3) << "the chosen order stays";

  benefit::TLoadResult disk = benefit::LoadBenefitStores();
  ASSERT_EQ(disk.stores.cumulative.size(), 3u);
  EXPECT_EQ(disk.stores.cumulative[1].officeName, "ケア 中央");
  EXPECT_EQ(disk.stores.cumulative[2].officeName, "詳細未登録（事業所№:1310000077）");
  EXPECT_EQ(disk.stores.cumulative[2].serialNo, "000003");
  EXPECT_EQ(disk.stores.cumulative[2].fileName, "個別追加");
  EXPECT_EQ(disk.stores.cumulative[2].claimMonth, "");
  ASSERT_EQ(disk.stores.offices.size(), 2u);
  EXPECT_EQ(disk.stores.offices[1].officeNo, "1310000077");

  // Esc without adding changes nothing and asks nothing.
  const std::string before = dir.Read(store::kCumulativeFile);
  dialogs.asked.clear();
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  s.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_EQ(dir.Read(store::kCumulativeFile), before);
}

// Rows added by hand while the folder's flushes fail: each row is saved, the
// question after it says first that the row is not known to be on the disk,
// and the end of the addition, which stores the rows' names and registers
// nothing (their office is known), says it of its own write.
TEST_F(DataReadAdd, RowsNotKnownToBeOnTheDiskAreSaidWithTheQuestionAndAtTheEnd) {
  dir.Write(store::kProviderOfficeFile, kOfficeMaster);
  dir.Write(store::kCumulativeFile, OneStoredRow());
  TfrmDataRead s(nullptr, kToday);
  s.show();
  test::FailingFolderFlushes failing;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TfrmDataRead_Add*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    dialogs.answers = {Answer::No};
    AddRow(d, "1310000001");
  });
  s.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
  EXPECT_EQ(failing.failures(), 2) << "the row's save and the names'";
  const std::string note = test::UnconfirmedSingleFile();
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[0].text, "給付管理票データの個別追加が終了しました。\r" + note + "\r個別追加を続けますか?");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{note});
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("2"));
  EXPECT_EQ(benefit::LoadBenefitStores().stores.cumulative[1].officeName, "ケア 中央");
}

// A row is added, then another program rewrites the store: the next write
// of the addition is refused, and that one message ends it. The cumulative
// store is written no more, but the office of the row that was saved is
// registered provisionally in the master, as the end of the addition would
// have, and the message says so; where the master cannot be written either,
// it says when the office will be.
TEST_F(DataReadAdd, ARefusedWriteEndsTheAdditionWithOneMessage) {
  const std::string provisional =
      std::string(kOfficeMaster) + JoinQuotedFields({"1310000077", "詳細未登録（事業所№:1310000077）", "", "", "", ""}) +
      "\r\n";
  const std::string registered =
      "\r個別追加したデータの事業所のうち、サービス提供事業所マスタにないものは、\r"
      "事業所番号のみをファイル「Service_OfficeA.CSV」に暫定登録しました。\r"
      "集中減算チェックシートを作成する前に、\r"
      "サービス提供事業所、及び開設法人情報を登録してください。";
  const std::string later =
      "\r個別追加したデータの事業所は、サービス提供事業所マスタ\r（ファイル「Service_OfficeA.CSV」）に"
      "暫定登録できませんでした。\r"
      "次に給付管理票データを累積データへ移動するか、\r個別追加をしたときに、暫定登録します。";
  const char* provisionalName = "詳細未登録（事業所№:1310000077）";
  const struct Case {
    const char* what;
    bool addAnother;        // the refusal comes in the dialog, not after it
    const char* office;     // of the row saved
    bool masterChanged;     // the other program rewrote the master too
    std::string tail;       // what the message ends with after the saved rows' note
    const char* shownName;  // the office name the saved row shows
  } cases[] = {
      {"refused in the dialog", true, "1310000077", false, registered, provisionalName},
      {"refused when the dialog closes", false, "1310000077", false, registered, provisionalName},
      {"refused in the dialog, an office the master has", true, "1310000001", false, "", "ケア 中央"},
      {"refused in the dialog, the master changed too", true, "1310000077", true, later, ""},
      {"refused when the dialog closes, the master changed too", false, "1310000077", true, later, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataFolder folder;
    ScriptedDialogs scripted;
    folder.Write(store::kProviderOfficeFile, kOfficeMaster);
    folder.Write(store::kCumulativeFile, OneStoredRow());
    TfrmDataRead s(nullptr, kToday);
    s.show();
    std::string other;
    std::string otherMaster = kOfficeMaster;
    auto renameOver = [&](const char* name, const std::string& bytes) {
      folder.Write(name + std::string(".other"), bytes);
      std::filesystem::rename(folder / (name + std::string(".other")), folder / name);
    };
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TfrmDataRead_Add*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      scripted.answers = {c.addAnother ? Answer::Yes : Answer::No};
      AddRow(d, c.office);
      other = folder.Read(store::kCumulativeFile) + "\"changed\",\"elsewhere\"\r\n";
      renameOver(store::kCumulativeFile, other);
      if (c.masterChanged) {
        otherMaster += "\"1310000002\",\"ほか\",\"\",\"\",\"\",\"\"\r\n";
        renameOver(store::kProviderOfficeFile, otherMaster);
      }
      if (c.addAnother) {
        AddRow(d, "1310000088");
        EXPECT_EQ(d->Edit3->text(), QStringLiteral("1310000088")) << "the refused input stays";
        d->reject();
      }
    });
    s.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    const std::vector<std::string> m = scripted.Messages();
    ASSERT_EQ(m.size(), 1u) << (m.empty() ? std::string() : m.back());
    EXPECT_NE(m[0].find("ファイル「DataTotalA.csv」は、読み込んだ後にほかで変更されました。"), std::string::npos)
        << m[0];
    EXPECT_TRUE(m[0].ends_with("個別追加したデータは、追加したときに累積データへ保存してあります。" + c.tail)) << m[0];
    EXPECT_EQ(folder.Read(store::kCumulativeFile), other);
    EXPECT_EQ(folder.Read(store::kProviderOfficeFile), c.tail == registered ? provisional : otherMaster);
    EXPECT_EQ(s.Label_Count->text(), QStringLiteral("2")) << "the row that was saved is shown";
    EXPECT_EQ(s.SGridEx3->Table().Cells(7, 2), c.shownName);
  }
}

// A row refused while another program writes is tried again once that
// write is over, and saved. The dialog's refusal promised the offices of the
// rows saved before it for the next hand addition: when the dialog closes,
// the offices of those rows and of the row saved on the retry are
// registered, and the registration says so.
TEST_F(DataReadAdd, ARefusedRowSavedOnARetryGetsItsOfficeRegistered) {
  const std::string later = "次に給付管理票データを累積データへ移動するか、\r個別追加をしたときに、暫定登録します。";
  const struct Case {
    const char* what;
    bool rowBefore;  // a row of office 1310000077 saved before the refusal
  } cases[] = {
      {"the first row refused, then saved", false},
      {"a later row refused, then saved", true},
  };
  const auto wait = store::SetWriteLockWait(std::chrono::milliseconds(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataFolder folder;
    ScriptedDialogs scripted;
    folder.Write(store::kProviderOfficeFile, kOfficeMaster);
    folder.Write(store::kCumulativeFile, OneStoredRow());
    TfrmDataRead s(nullptr, kToday);
    s.show();
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TfrmDataRead_Add*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      scripted.answers = {c.rowBefore ? Answer::Yes : Answer::No, Answer::No};
      if (c.rowBefore) AddRow(d, "1310000077");
      {
        const store::FolderLock otherProgramWrites(folder.path(), store::kWriteLockFile);
        ASSERT_TRUE(otherProgramWrites.Held());
        AddRow(d, "1310000088");
      }
      ASSERT_TRUE(d->isVisible());
      d->Act1_F9->trigger();  // the same input, tried again
    });
    s.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();

    const std::vector<std::string> m = scripted.Messages();
    ASSERT_EQ(m.size(), 2u) << (m.empty() ? std::string() : m.back());
    EXPECT_NE(m[0].find("ほかのプログラムがデータを書き込み中のため、保存できませんでした。"), std::string::npos) << m[0];
    EXPECT_EQ(m[0].ends_with(later), c.rowBefore) << m[0];
    EXPECT_EQ(m[1].rfind("サービス提供事業所情報がないデータが読み込まれました。\r", 0), 0u) << m[1];

    const benefit::TLoadResult disk = benefit::LoadBenefitStores();
    std::vector<std::string> registered;
    for (const auto& office : disk.stores.offices) registered.push_back(office.officeNo);
    const std::vector<std::string> expected =
        c.rowBefore ? std::vector<std::string>{"1310000001", "1310000077", "1310000088"}
                    : std::vector<std::string>{"1310000001", "1310000088"};
    EXPECT_EQ(registered, expected);
    ASSERT_EQ(disk.stores.cumulative.size(), c.rowBefore ? 3u : 2u);
    EXPECT_EQ(disk.stores.cumulative.back().officeNo, "1310000088");
    EXPECT_EQ(disk.stores.cumulative.back().officeName, "詳細未登録（事業所№:1310000088）");
    EXPECT_EQ(s.Label_Count->text(), QString::number(disk.stores.cumulative.size()));
  }
  store::SetWriteLockWait(wait);
}

}  // namespace
}  // namespace morivo
