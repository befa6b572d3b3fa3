// Backup and restore as the main menu runs them: the folder dialog, the
// questions, the messages and the folder remembered.
#include <QDir>
#include <gtest/gtest.h>

#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/platform/settings.h"
#include "app/screens/shell/backup_restore.h"
#include "core/disk/system_calls.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;

class BackupCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder);
    settings::WriteString(settings::kSectionMain, settings::kBackupFolder, QString());
    data.Write(store::kOwnOfficeFile, "current\r\n");
    data.Write(store::kCumulativeFile, "rows\r\n");
  }
  void TearDown() override { disk::testing::SetRenameFunction(nullptr); }
  QString Folder() const { return QString::fromStdString(folder.string()); }
  std::string Stored() const {
    return settings::ReadString(settings::kSectionMain, settings::kBackupFolder).toStdString();
  }
  test::TempDataFolder data;
  fs::path folder = data.path() / "usb";
  ScriptedDialogs dialogs;
};

TEST_F(BackupCommands, BackupAsksBeforeReplacingASetAndRemembersTheFolder) {
  dialogs.paths = {Folder()};
  BackupData(nullptr);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"データのバックアップが終了しました。"});
  EXPECT_EQ(*store::ReadWholeFile(folder / store::kOwnOfficeFile), "current\r\n");
  EXPECT_EQ(Stored(), folder.string());

  // A second backup starts where the first was made and asks first.
  data.Write(store::kOwnOfficeFile, "changed\r\n");
  dialogs.paths = {Folder()};
  dialogs.answers = {Answer::Cancel};
  BackupData(nullptr);
  EXPECT_EQ(dialogs.asked[2].path, Folder());
  EXPECT_EQ(dialogs.asked.back().text,
            "データが存在しますが、上書きしてもよろしいですか？\r 　      実行＜はい＞　中止＜ｷｬﾝｾﾙ＞");
  EXPECT_EQ(*store::ReadWholeFile(folder / store::kOwnOfficeFile), "current\r\n");

  // A copy that fails leaves the old set and says so.
  disk::testing::SetRenameFunction([](const char*, const char*) { return -1; });
  dialogs.paths = {Folder()};
  dialogs.answers = {Answer::Yes};
  BackupData(nullptr);
  EXPECT_EQ(dialogs.Messages().back().rfind("データのバックアップができませんでした。", 0), 0u);
  EXPECT_EQ(*store::ReadWholeFile(folder / store::kOwnOfficeFile), "current\r\n");
}

TEST_F(BackupCommands, TheProgramFolderIsNoBackupFolder) {
  dialogs.paths = {QString::fromStdString(data.path().string())};
  BackupData(nullptr);
  ASSERT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(dialogs.Messages()[0], "プログラムのフォルダにはバックアップできません。\r別のフォルダを選んでください。");
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "current\r\n");
  EXPECT_EQ(Stored(), "");
}

TEST_F(BackupCommands, RestoreAsksFirstAndRefreshesBeforeItsMessage) {
  int refreshed = 0;
  dialogs.answers = {Answer::Cancel};
  RestoreData(nullptr, [&] { ++refreshed; });
  EXPECT_EQ(dialogs.asked.size(), 1u);  // no folder dialog after Cancel

  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  RestoreData(nullptr, [&] { ++refreshed; });
  EXPECT_EQ(dialogs.Messages().back(), "バックアップデータが存在しません");
  EXPECT_EQ(data.Read(store::kCumulativeFile), "rows\r\n");

  ASSERT_TRUE(store::WriteFileAtomic(folder / store::kOwnOfficeFile, "from backup\r\n", store::WriteGuard::Unchecked()));
  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  RestoreData(nullptr, [&] { ++refreshed; });
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(dialogs.Messages().back(), "データのリストア（復元）が終了しました。");
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "from backup\r\n");
  EXPECT_FALSE(fs::exists(data / store::kCumulativeFile));
  EXPECT_EQ(Stored(), folder.string());
}

}  // namespace
}  // namespace morivo
