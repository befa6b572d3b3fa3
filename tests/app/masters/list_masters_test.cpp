// The corporation, quick-add and provider-office screens driven through
// their controls and function keys.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/masters/corporation_quick_add_dialog.h"
#include "app/screens/masters/corporations_screen.h"
#include "app/screens/masters/own_office_screen.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "core/disk/system_calls.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "support/folder_flush.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

using test::Show;

std::vector<std::string> Column(const TStringGridEx* g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g->RowCount(); ++r) out.push_back(g->Cells(col, r));
  return out;
}

std::string Company(const char* no, const char* name) {
  return std::string("\"") + no + "\",\"" + name + "\",\"\",\"\",\"\"\r\n";
}

using ScreenMaker = std::function<std::unique_ptr<TMasterListForm>()>;
template <class Screen>
ScreenMaker Maker() {
  return [] { return std::make_unique<Screen>(); };
}

class ListMasters : public ::testing::Test {
 protected:
  void TearDown() override { disk::testing::SetRenameFunction(nullptr); }
  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
};

TEST_F(ListMasters, CorporationNumbersAreNeverIssuedTwice) {
  dir.Write(store::kSettingsFile, "a,b,0005,c\r\nsecond line\r\n");
  dir.Write(store::kCompanyFile, Company("0003", "丙") + Company("0001", "甲") + Company("0004", "丁") +
                                     Company("0002", "乙"));
  dir.Write(store::kProviderOfficeFile, "\"1300000001\",\"所\",\"\",\"\",\"0002\",\"乙\"\r\n");
  TfrmCompany s;
  Show(s);
  EXPECT_EQ(Column(s.SGridEx1, 0), (std::vector<std::string>{"0001", "0002", "0003", "0004"}));
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("4"));
  EXPECT_EQ(s.SGridEx1->CurrentRow(), 2);  // the last-loaded corporation stays current
  EXPECT_EQ(s.Edit2_2->text(), ToQString("乙"));
  EXPECT_EQ(s.StatusBar1->PanelText(0), "参照");
  EXPECT_TRUE(s.Act1_F2->isEnabled());

  // In use by a provider office: refused, and the mode stays "F7".
  dialogs.answers = {Answer::Yes};
  s.Act1_F7->trigger();
  EXPECT_EQ(dialogs.Messages().back(),
            "削除しようとしている法人は、サービス提供事業所マスタで使用されています。（削除できません）");
  EXPECT_EQ(s.EditMode(), "F7");
  EXPECT_EQ(s.SGridEx1->RowCount(), 5);

  s.SGridEx1->SetCurrentCell(0, 4);
  dialogs.answers = {Answer::Yes};
  s.Act1_F7->trigger();
  EXPECT_EQ(dialogs.asked.back().kind, ScriptedDialogs::Kind::Message);
  EXPECT_EQ(dialogs.asked[dialogs.asked.size() - 2].text,
            "この法人を削除しますか？ \r------------------------------------------\r 法人番号：　0004\r 法 人 名：　丁");
  EXPECT_EQ(Column(s.SGridEx1, 0), (std::vector<std::string>{"0001", "0002", "0003"}));
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("3"));

  // The counter (0005) is above the store's highest (0003): 0006.
  s.Act1_F5->trigger();
  EXPECT_EQ(s.Edit_Ban->text(), QStringLiteral("0006"));
  EXPECT_EQ(s.StatusBar1->PanelText(0), "追加（新規登録）");
  EXPECT_TRUE(s.Edit2_2->hasFocus());
  EXPECT_FALSE(s.Act1_F5->isEnabled());
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "法人名が空欄です。事業所番号と法人名は必須項目です。");
  QTest::keyClicks(s.Edit2_5, QStringLiteral("03-x9"));
  EXPECT_EQ(s.Edit2_5->text(), QStringLiteral("03-9"));
  s.Edit2_2->setText(ToQString("戊"));
  test::Screenshot(&s, "company_add");
  dialogs.answers = {Answer::No};
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.asked.back().text,
            "追加（新規登録）データをCSVファイルに書き込みました。続けて追加処理をしますか?");
  EXPECT_EQ(s.EditMode(), "F0");
  EXPECT_EQ(dir.Read(store::kSettingsFile), "a,b,0006,c\r\n");
  EXPECT_EQ(dir.Read(store::kCompanyFile), Company("0001", "甲") + Company("0002", "乙") +
                                               Company("0003", "丙") + "\"0006\",\"戊\",\"\",\"\",\"03-9\"\r\n");
  EXPECT_EQ(s.SGridEx1->CurrentRow(), 4);

  // A failed write: the screen and both files keep what they had.
  disk::testing::SetRenameFunction([](const char*, const char*) { return -1; });
  s.Act1_F5->trigger();
  EXPECT_EQ(s.Edit_Ban->text(), QStringLiteral("0007"));
  s.Edit2_2->setText(ToQString("己"));
  s.Act1_F9->trigger();
  EXPECT_NE(dialogs.Messages().back().find("入力した内容は登録されていません。"), std::string::npos);
  EXPECT_EQ(s.EditMode(), "F5");
  EXPECT_EQ(s.Settings().lastCompanyNo, "0006");
  EXPECT_EQ(dir.Read(store::kSettingsFile), "a,b,0006,c\r\n");
  EXPECT_EQ(Column(s.SGridEx1, 0), (std::vector<std::string>{"0001", "0002", "0003", "0006", ""}));
  // Cancelling gives the row back; the number is offered again next time.
  dialogs.answers = {Answer::Yes};
  s.Act1_F8->trigger();
  EXPECT_EQ(s.SGridEx1->RowCount(), 5);
  disk::testing::SetRenameFunction(nullptr);
  s.Act1_F5->trigger();
  EXPECT_EQ(s.Edit_Ban->text(), QStringLiteral("0007"));
}

TEST_F(ListMasters, FirstCorporationCreatesTheSettingsLine) {
  dir.Write(store::kCompanyFile, ",,,,\r\n");
  TfrmCompany s;
  Show(s);
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("0"));
  EXPECT_FALSE(s.Act1_F7->isEnabled());
  s.Act1_F6->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "法人が登録されていません。");
  s.Act1_F5->trigger();
  EXPECT_EQ(s.Edit_Ban->text(), QStringLiteral("0001"));
  s.Edit2_2->setText(ToQString("甲"));
  s.Act1_F9->trigger();
  EXPECT_EQ(s.SGridEx1->RowCount(), 2);  // the blank row took the record
  EXPECT_EQ(dir.Read(store::kSettingsFile), ",,0001,\r\n");
}

TEST_F(ListMasters, ProviderOfficesWithTheirGuardsAndTheQuickAdd) {
  dir.Write(store::kCompanyFile, Company("0001", "甲"));
  dir.Write(store::kSettingsFile, ",,0001,\r\n");
  dir.Write(store::kProviderOfficeFile,
            "\"1300000002\",\"詳細未登録（事業所№:1300000002）\",\"\",\"\",\"\",\"\"\r\n"
            "\"1300000001\",\"所一\",\"東京都港区\",\"03-1\",\"0001\",\"甲\"\r\n"
            "\"1300000003\",\"所三\",\"\",\"\",\"0001\",\"甲\"\r\n");
  dir.Write(store::kCumulativeFile,
            "\"1\",\"202605\",\"202604\",\"P1\",\"11\",\"訪問介護\",\"1300000001\",\"\",\"f.csv\",\"21\"\r\n");
  TfrmOffice2 s;
  Show(s);
  EXPECT_EQ(Column(s.SGridEx1, 0), (std::vector<std::string>{"1300000001", "1300000002", "1300000003"}));
  EXPECT_EQ(s.ComboBox1->count(), 1);
  test::Screenshot(&s, "office2_browse");

  // Used by the cumulative data: neither deleted nor renumbered.
  s.SGridEx1->SetCurrentCell(0, 1);
  EXPECT_EQ(s.ComboBox1->currentIndex(), 0);
  dialogs.answers = {Answer::Yes};
  s.Act1_F7->trigger();
  EXPECT_EQ(dialogs.Messages().back(),
            "削除しようとしている事業所は、累積給付管理票データで使用されています。（削除できません）");
  s.Act1_F6->trigger();
  EXPECT_TRUE(s.Edit2_2->hasFocus());
  s.Edit2_1[9]->setText(QStringLiteral("9"));
  s.Act1_F9->trigger();
  EXPECT_NE(dialogs.Messages().back().find("累積給付管理票データで使用されています"), std::string::npos);
  EXPECT_EQ(s.EditMode(), "F6");
  s.Edit2_1[9]->setText(QStringLiteral("3"));  // taken by another office
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(),
            "旧事業所番号：1300000001\r新事業所番号：1300000003\r--------------------------------------------\r"
            "事業所番号：1300000003 は、既に登録されています。");
  s.Act1_F8->trigger();
  EXPECT_EQ(s.EditMode(), "F0");
  EXPECT_EQ(s.Edit2_1[9]->text(), QStringLiteral("1"));

  // Completing the provisional office with a corporation registered on
  // the spot through the quick-add screen.
  s.SGridEx1->SetCurrentCell(0, 2);
  s.Act1_F6->trigger();
  s.Edit2_2->setText(ToQString("所二"));
  s.Edit2_4->setText(QStringLiteral("06-2"));
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "開設法人が空欄です。事業所番号と事業所名、開設法人は必須項目です。");
  EXPECT_TRUE(s.BitBtn7->isEnabled());
  std::string offered, count;
  int quickAddWidth = 0;
  QTimer::singleShot(0, [&] {
    auto* q = qobject_cast<TfrmCompany2*>(QApplication::activeModalWidget());
    if (!q) return;
    offered = q->Edit_Ban->text().toStdString();
    count = q->Label_Count->text().toStdString();
    q->SpeedButton1->click();  // the office's phone
    q->Edit2_2->setText(ToQString("乙"));
    test::Screenshot(q, "company2");
    quickAddWidth = q->width();
    q->Act1_F9->trigger();
  });
  s.BitBtn7->click();
  EXPECT_EQ(offered, "0002");
  EXPECT_EQ(count, "1");
  EXPECT_LE(quickAddWidth, 632);  // the copy buttons sit beside the representative, not in columns of their own
  EXPECT_EQ(AddedCompanyNo, "0002");
  EXPECT_EQ(s.ComboBox1->count(), 2);
  EXPECT_EQ(s.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(s.focusWidget(), s.Edit2_2);
  EXPECT_EQ(dir.Read(store::kCompanyFile), Company("0001", "甲") + "\"0002\",\"乙\",\"\",\"\",\"06-2\"\r\n");
  s.Act1_F9->trigger();
  EXPECT_EQ(s.EditMode(), "F0");
  EXPECT_EQ(s.SGridEx1->Cells(4, 2), "0002");
  EXPECT_EQ(s.SGridEx1->Cells(5, 2), "乙");

  // An office nothing uses may be deleted.
  s.SGridEx1->SetCurrentCell(0, 3);
  dialogs.answers = {Answer::Yes};
  s.Act1_F7->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "削除が終了しました。");
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("2"));
  EXPECT_EQ(store::ReadMultiRecordStore(dir / store::kProviderOfficeFile).size(), 2u);
}

// The quick-add screen reads the corporations afresh: when another program
// removed one meanwhile, the number of choices comes out as before, yet the
// corporation just registered is offered and chosen. A quick add whose save
// was refused hands back nothing.
TEST_F(ListMasters, TheQuickAddHandsBackWhatItSavedAndNothingElse) {
  dir.Write(store::kCompanyFile, Company("0001", "甲") + Company("0002", "乙"));
  dir.Write(store::kSettingsFile, ",,0002,\r\n");
  TfrmOffice2 s;
  Show(s);
  ASSERT_EQ(s.EditMode(), "F5");
  ASSERT_EQ(s.ComboBox1->count(), 2);
  dir.Write(store::kCompanyFile, Company("0001", "甲"));
  QTimer::singleShot(0, [] {
    auto* q = qobject_cast<TfrmCompany2*>(QApplication::activeModalWidget());
    if (!q) return;
    q->Edit2_2->setText(ToQString("丙"));
    q->Act1_F9->trigger();
  });
  s.BitBtn7->click();
  EXPECT_EQ(AddedCompanyNo, "0003");
  ASSERT_EQ(s.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(s.ComboBox1->currentText(), ToQString("0003,丙"));
  EXPECT_EQ(s.Edit2_5->text(), QStringLiteral("0003"));
  EXPECT_EQ(s.Edit2_6->text(), ToQString("丙"));

  // Changed elsewhere while the quick add is open: refused, and the office
  // keeps its corporation.
  std::string refusal;
  QTimer::singleShot(0, [&] {
    auto* q = qobject_cast<TfrmCompany2*>(QApplication::activeModalWidget());
    if (!q) return;
    dir.Write(store::kCompanyFile, Company("0001", "甲") + Company("0003", "丙") + Company("0004", "丁"));
    q->Edit2_2->setText(ToQString("戊"));
    q->Act1_F9->trigger();
    refusal = dialogs.Messages().back();
    q->reject();
  });
  s.BitBtn7->click();
  EXPECT_NE(refusal.find("」は、読み込んだ後にほかで変更されました。"), std::string::npos) << refusal;
  EXPECT_EQ(s.ComboBox1->count(), 2);
  EXPECT_EQ(s.ComboBox1->currentText(), ToQString("0003,丙"));
  EXPECT_EQ(s.Edit2_5->text(), QStringLiteral("0003"));
}

// The master screens' commands that write one file (a corporation's edit
// and deletion, and the provider offices' add, edit and deletion) while the
// folder's flushes fail: each is made, and says after its own text, or
// alone where it says none, that the file is not known to be on the disk.
TEST_F(ListMasters, ASingleFileSaveNotKnownToBeOnTheDiskIsSaidAfterTheCommandsOwnText) {
  const std::string note = test::UnconfirmedSingleFile();
  struct Case {
    const char* name;
    ScreenMaker open;
    void (*command)(TMasterListForm& s, ScriptedDialogs& dialogs);
    std::string said;  // the text shown after the write
    bool asked;        // a question, not a message
  } cases[] = {
      {"corporation edit", Maker<TfrmCompany>(),
       [](TMasterListForm& m, ScriptedDialogs&) {
         auto& s = dynamic_cast<TfrmCompany&>(m);
         s.Act1_F6->trigger();
         s.Edit2_3->setText(ToQString("代表"));
         s.Act1_F9->trigger();
       },
       note, false},
      {"corporation deletion", Maker<TfrmCompany>(),
       [](TMasterListForm& m, ScriptedDialogs& dialogs) {
         auto& s = dynamic_cast<TfrmCompany&>(m);
         s.SGridEx1->SetCurrentCell(0, 2);  // 0002, used by no office
         dialogs.answers = {Answer::Yes};
         s.Act1_F7->trigger();
       },
       "削除が終了しました。データの整合性を確保するため、削除した法人番号は使用することができません。\r" + note, false},
      {"provider office add", Maker<TfrmOffice2>(),
       [](TMasterListForm& m, ScriptedDialogs& dialogs) {
         auto& s = dynamic_cast<TfrmOffice2&>(m);
         s.Act1_F5->trigger();
         for (int k = 0; k < 10; ++k) s.Edit2_1[k]->setText(QString(QLatin1Char("1300000003"[k])));
         s.ComboBox1->setCurrentIndex(0);
         s.Edit2_2->setText(ToQString("所三"));
         dialogs.answers = {Answer::No};
         s.Act1_F9->trigger();
       },
       "追加（新規登録）データをCSVファイルに書き込みました。\r" + note + "\r続けて追加処理をしますか?", true},
      {"provider office edit", Maker<TfrmOffice2>(),
       [](TMasterListForm& m, ScriptedDialogs&) {
         auto& s = dynamic_cast<TfrmOffice2&>(m);
         s.Act1_F6->trigger();
         s.Edit2_3->setText(ToQString("東京都港区"));
         s.Act1_F9->trigger();
       },
       note, false},
      {"provider office deletion", Maker<TfrmOffice2>(),
       [](TMasterListForm& m, ScriptedDialogs& dialogs) {
         auto& s = dynamic_cast<TfrmOffice2&>(m);
         s.SGridEx1->SetCurrentCell(0, 2);  // 1300000002, used by no row
         dialogs.answers = {Answer::Yes};
         s.Act1_F7->trigger();
       },
       "削除が終了しました。\r" + note, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(store::kSettingsFile, ",,0002,\r\n");
    dir.Write(store::kCompanyFile, Company("0001", "甲") + Company("0002", "乙"));
    dir.Write(store::kProviderOfficeFile, "\"1300000001\",\"所一\",\"\",\"\",\"0001\",\"甲\"\r\n"
                                          "\"1300000002\",\"所二\",\"\",\"\",\"0001\",\"甲\"\r\n");
    std::unique_ptr<TMasterListForm> s = c.open();
    Show(*s);
    dialogs.asked.clear();
    {
      test::FailingFolderFlushes failing;
      c.command(*s, dialogs);
      EXPECT_EQ(failing.failures(), 1);
    }
    // A deletion asks first; what follows the write is the last text.
    ASSERT_FALSE(dialogs.asked.empty());
    EXPECT_EQ(dialogs.asked.back().text, c.said);
    EXPECT_EQ(dialogs.Messages(), c.asked ? std::vector<std::string>{} : std::vector<std::string>{c.said});
    EXPECT_EQ(dialogs.unanswered, 0);
    s->close();
  }
}

TEST_F(ListMasters, ProviderOfficesStartInAddModeWithoutAStore) {
  TfrmOffice2 s;
  Show(s);
  EXPECT_EQ(s.EditMode(), "F5");
  EXPECT_TRUE(s.Edit2_1[0]->hasFocus());
  EXPECT_EQ(s.Edit2_6->text(), ToQString("未登録（必ず登録してください。）"));
  // Digits walk along the boxes; the tenth goes on to the name.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
  for (int i = 0; i < 9; ++i) QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
  EXPECT_TRUE(s.Edit2_2->hasFocus());
  dialogs.answers = {Answer::Yes};
  s.Act1_F8->trigger();
  EXPECT_FALSE(s.isVisible());
  EXPECT_FALSE(std::filesystem::exists(dir / store::kProviderOfficeFile));
}

// A store that exists but cannot be read is never written: the screen opens
// on what it could read, says why, offers no command that writes, and the
// file keeps every byte. (Without read permission only when not run as root,
// who reads such a file.)
TEST_F(ListMasters, AStoreThatCannotBeReadIsNeverWritten) {
  const std::string companies = Company("0001", "甲") + "\"0002\",\"乙\x81\",\"\",\"\",\"\"\r\n";
  const std::string offices = "\"1300000001\",\"ABC\x81;XYZ\",\"\",\"\",\"0001\",\"甲\"\r\n";
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    ScreenMaker make;
  } cases[] = {
      {"corporations", store::kCompanyFile, companies, Maker<TfrmCompany>()},
      {"their settings line", store::kSettingsFile, "a,b\x81,0005,c\r\n",
       Maker<TfrmCompany>()},
      {"quick add", store::kCompanyFile, companies, Maker<TfrmCompany2>()},
      {"provider offices", store::kProviderOfficeFile, offices, Maker<TfrmOffice2>()},
  };
  for (const Case& c : cases) {
    for (bool withoutPermission : {false, true}) {
      if (withoutPermission && ::geteuid() == 0) continue;
      SCOPED_TRACE(std::string(c.what) + (withoutPermission ? ", no read permission" : ", a broken line"));
      test::TempDataFolder folder;
      ScriptedDialogs scripted;
      folder.Write(store::kCompanyFile, Company("0001", "甲"));
      folder.Write(store::kSettingsFile, ",,0001,\r\n");
      folder.Write(c.file, withoutPermission ? Company("0001", "甲") : c.bytes);
      const std::string before = folder.Read(c.file);
      if (withoutPermission) std::filesystem::permissions(folder / c.file, std::filesystem::perms::none);

      std::unique_ptr<TMasterListForm> s = c.make();
      Show(*s);
      EXPECT_EQ(s->EditMode(), "F0");
      EXPECT_FALSE(s->Act1_F5->isEnabled() || s->Act1_F6->isEnabled() || s->Act1_F7->isEnabled() ||
                   s->Act1_F9->isEnabled());
      // (A broken text itself may be refused by its edit field, with a message.)
      const std::vector<std::string> shown = scripted.Messages();
      ASSERT_FALSE(shown.empty());
      EXPECT_NE(shown[0].find(std::string("ファイル「") + c.file + "」"), std::string::npos) << shown[0];
      EXPECT_NE(shown[0].find("データを守るため"), std::string::npos);
      // Not even the machine's own commands write.
      scripted.answers = {Answer::Yes, Answer::Yes};
      s->Machine().Add();
      s->Machine().Delete();
      s->Machine().Commit();
      EXPECT_EQ(scripted.Messages().size(), shown.size() + 3);
      EXPECT_TRUE(scripted.asked.size() == scripted.Messages().size()) << "no question asked";
      s->close();
      if (withoutPermission)
        std::filesystem::permissions(folder / c.file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
      EXPECT_EQ(folder.Read(c.file), before);
    }
  }
}

// Whether a record is in use is known only from a readable store: with a
// folder in place of the store that tells, nothing is deleted.
TEST_F(ListMasters, InUseGuardsRefuseWhenTheirStoreCannotBeRead) {
  struct Case {
    const char* store;
    const char* listed;
    std::string record;
    ScreenMaker make;
  } cases[] = {
      {store::kCumulativeFile, store::kProviderOfficeFile, "\"1300000001\",\"所一\",\"\",\"\",\"\",\"\"\r\n",
       Maker<TfrmOffice2>()},
      {store::kProviderOfficeFile, store::kCompanyFile, Company("0001", "甲"),
       Maker<TfrmCompany>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    test::TempDataFolder folder;
    ScriptedDialogs scripted;
    folder.Write(c.listed, c.record);
    std::filesystem::create_directory(folder / c.store);
    std::unique_ptr<TMasterListForm> s = c.make();
    Show(*s);
    scripted.answers = {Answer::Yes};
    s->Act1_F7->trigger();
    ASSERT_FALSE(scripted.Messages().empty());
    EXPECT_NE(scripted.Messages().back().find(std::string("ファイル「") + c.store + "」を読み込めませんでした。"),
              std::string::npos);
    EXPECT_NE(scripted.Messages().back().find("確かめられないため、削除できません。"), std::string::npos);
    EXPECT_EQ(folder.Read(c.listed), c.record);
    s->close();
  }
}

}  // namespace
}  // namespace morivo
