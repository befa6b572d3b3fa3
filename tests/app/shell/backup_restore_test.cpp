// Backup and restore as the main menu runs them: the folder dialog, the
// questions, the messages and the folder remembered.
#include <QDir>
#include <cerrno>
#include <fstream>
#include <string_view>
#include <unistd.h>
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
  void TearDown() override {
    disk::testing::SetRenameFunction(nullptr);
    disk::testing::SetRemoveFunction(nullptr);
  }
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

// A folder where a backup was cut short (only its temporary of the
// cumulative store left, or that beside part of the set): the restore is
// refused with what was found, never "no backup" and never "done"; a
// backup into the folder then ends as usual, and leaves nothing behind.
TEST_F(BackupCommands, ACutShortBackupIsNamedAndTheNextBackupTidiesIt) {
  for (const bool partOfTheSet : {false, true}) {
    SCOPED_TRACE(partOfTheSet ? "beside part of the set" : "alone");
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / ".DataTotalA.csv.Ab12Cd") << "rows\r\n";
    if (partOfTheSet) std::ofstream(folder / store::kOwnOfficeFile) << "from backup\r\n";
    dialogs.answers = {Answer::Yes};
    dialogs.paths = {Folder()};
    RestoreData(nullptr);
    EXPECT_EQ(dialogs.Messages().back(), "データのリストア（復元）ができませんでした。\rバックアップフォルダ「" + folder.string() +
                                             "」には、途中で止まった書き込みの一時ファイルや控えが残っています。"
                                             "\r「.DataTotalA.csv.Ab12Cd」"
                                             "\rバックアップの途中で電源が切れたときなどに残るファイルです。"
                                             "\rこのフォルダのデータは、一部のファイルだけが新しく、そろっていないおそれがあるため、リストア（復元）を中止しました。"
                                             "\rほかのバックアップからリストアしてください。"
                                             "\r（このフォルダへもう一度バックアップすると、これらのファイルは削除されます。）"
                                             "\rどのファイルも変更していません。");
    EXPECT_EQ(data.Read(store::kOwnOfficeFile), "current\r\n");
    EXPECT_EQ(data.Read(store::kCumulativeFile), "rows\r\n");

    dialogs.answers = {Answer::Yes};
    dialogs.paths = {Folder()};
    BackupData(nullptr);
    EXPECT_EQ(dialogs.Messages().back(), "データのバックアップが終了しました。");
    EXPECT_FALSE(fs::exists(folder / ".DataTotalA.csv.Ab12Cd"));
    EXPECT_EQ(*store::ReadWholeFile(folder / store::kCumulativeFile), "rows\r\n");
  }

  // What could not be removed is said with the backup that ended.
  std::ofstream(folder / ".DataTotalA.csv.Ab12Cd") << "rows\r\n";
  disk::testing::SetRemoveFunction([](const char* path) {
    if (std::string_view(path).ends_with(".Ab12Cd")) {
      errno = EIO;
      return -1;
    }
    return ::unlink(path);
  });
  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  BackupData(nullptr);
  disk::testing::SetRemoveFunction(nullptr);
  EXPECT_EQ(dialogs.Messages().back(), "データのバックアップが終了しました。"
                                       "\rただし、前に途中で止まったバックアップの残りのファイルを削除できませんでした。"
                                       "\r「.DataTotalA.csv.Ab12Cd」（ディスクまたはネットワークの読み書きでエラーが起きました）"
                                       "\rこれらのファイルを削除するまで、このフォルダからはリストア（復元）できません。");
}

}  // namespace
}  // namespace morivo
