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
#include "core/store/backup.h"
#include "support/cut_short.h"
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

// A folder where a backup was cut short. Before its first rename only its
// temporaries are left, and the folder holds no set: "no backup data", never
// "done". In its rename phase its record stands beside a set part new, part
// old: the restore is refused with what was found, and changes nothing. A
// backup into the folder then puts the older set back first, says so, writes
// the set whole and leaves nothing behind.
TEST_F(BackupCommands, ACutShortBackupIsNamedAndTheNextBackupPutsItBackFirst) {
  const std::string temporary = ".DataTotalA.csv.tmp~mca~Ab12Cd34Ef56";
  std::ofstream(folder / temporary) << "rows\r\n";
  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  RestoreData(nullptr);
  EXPECT_EQ(dialogs.Messages().back(), "バックアップデータが存在しません");
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "current\r\n");
  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  BackupData(nullptr);
  EXPECT_EQ(dialogs.Messages().back(), "データのバックアップが終了しました。");
  EXPECT_FALSE(fs::exists(folder / temporary));

  // Cut short at its third rename: its record and the first file are in
  // place, over the set backed up before.
  data.Write(store::kOwnOfficeFile, "newer\r\n");
  data.Write(store::kCumulativeFile, "newer rows\r\n");
  ASSERT_EQ(test::CutShortAt(3, [&] { return store::BackupTo(folder).ok; }), test::kCutShort);
  ASSERT_EQ(*store::ReadWholeFile(folder / store::kOwnOfficeFile), "newer\r\n");
  ASSERT_EQ(*store::ReadWholeFile(folder / store::kCumulativeFile), "rows\r\n");
  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  RestoreData(nullptr);
  const std::string refused = dialogs.Messages().back();
  EXPECT_TRUE(test::Says(refused, "データのリストア（復元）ができませんでした。\rバックアップフォルダ「" + folder.string() +
                                      "」のバックアップは、最後まで終わっていません"));
  EXPECT_TRUE(test::Says(refused, "このフォルダへもう一度バックアップすると、途中で止まる前の状態に戻してから新しく書き込むので、"
                                  "そろったバックアップになります。または、ほかのバックアップフォルダからリストアしてください。"
                                  "\r（フォルダを管理している人へ: "));
  EXPECT_TRUE(test::Says(refused, "\r「.MorivoCareA.set~mca~"));
  EXPECT_TRUE(test::Says(refused, "\rどのファイルも変更していません。"));
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "newer\r\n");

  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  BackupData(nullptr);
  // One message, in order: what was put back, that the new backup is
  // whole, and then that the backup ended.
  EXPECT_EQ(dialogs.Messages().back(),
            "前回のバックアップが、途中で止まっていました"
            "（電源が切れたときや、プログラムが強制終了したときなどに起こります）。\rバックアップフォルダ「" +
                folder.string() + "」のデータは、そのバックアップの前の状態に戻しました。データはそろっています。"
                                  "\rそのうえで、新しいバックアップを最後まで書き込みました。バックアップフォルダ「" +
                folder.string() + "」のデータは、今のデータフォルダのデータとそろっています。"
                                  "\rデータのバックアップが終了しました。");
  EXPECT_EQ(*store::ReadWholeFile(folder / store::kCumulativeFile), "newer rows\r\n");
  EXPECT_EQ(test::EntriesIn(folder), 2);

  // What could not be removed is said with the backup that ended.
  std::ofstream(folder / temporary) << "rows\r\n";
  disk::testing::SetRemoveFunction([](const char* path) {
    if (std::string_view(path).ends_with("~Ab12Cd34Ef56")) {
      errno = EIO;
      return -1;
    }
    return ::unlink(path);
  });
  dialogs.answers = {Answer::Yes};
  dialogs.paths = {Folder()};
  const std::size_t shown = dialogs.Messages().size();
  BackupData(nullptr);
  disk::testing::SetRemoveFunction(nullptr);
  ASSERT_EQ(dialogs.Messages().size(), shown + 1);
  EXPECT_EQ(dialogs.Messages().back(), "データのバックアップが終了しました。"
                                       "\rただし、前に途中で止まった書き込みの残りのファイルを削除できませんでした。"
                                       "\r「" + temporary + "」（ディスクまたはネットワークの読み書きでエラーが起きました）");
}

}  // namespace
}  // namespace morivo
