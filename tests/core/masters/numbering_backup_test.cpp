// Corporation numbers, the addressee of the own office, and the backup set
// copied between folders.
#include <gtest/gtest.h>
#include <fstream>
#include <cerrno>
#include <functional>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/master/own_office.h"
#include "core/disk/system_calls.h"
#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "core/store/numbering.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

namespace fs = std::filesystem;

TEST(CompanyNumbering, NextIsOneAboveTheLargerOfCounterAndStore) {
  struct Case {
    const char* counter;
    std::vector<std::string> store;
    const char* next;
  } cases[] = {
      {"", {}, "0001"},                                    // nothing issued yet
      {"0005", {"0001", "0002", "0003", "0004"}, "0006"},  // 0005 was deleted: never again
      {"0003", {"0001", "0007", "0002"}, "0008"},          // an older settings line
      {"abc", {"0002"}, "0003"},                           // a counter that is no number
      {"0009", {"9999", "10000"}, "10001"},                // numbers compare as numbers
      {"0012", {"", "x"}, "0013"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store::NextCompanyNo(c.counter, store::HighestCompanyNo(c.store)), c.next)
        << c.counter;
  }
}

TEST(OwnOfficeAddressee, ItemsAndAddressStems) {
  const auto& items = master::AddresseeItems();
  ASSERT_EQ(items.size(), 47u);
  EXPECT_EQ(items[0], "01.北海道知事");
  EXPECT_EQ(items[12], "13.東京都知事");
  EXPECT_EQ(items[46], "47.沖縄県知事");
  struct Case {
    const char* address;
    int index;
  } cases[] = {{"大阪府大阪市北区", 26}, {"大阪市北区", 26},     {"横浜市中区", -1},
               {" 東京都", -1},          {"", -1},                {"鹿児島市", 45},
               {"神奈川県横浜市", 13},   {"和歌山県", 29}};
  for (const Case& c : cases) EXPECT_EQ(master::AddresseeFromAddress(c.address), c.index) << c.address;
  EXPECT_EQ(master::AddresseeIndex("12"), 12);
  EXPECT_EQ(master::AddresseeIndex("x"), 0);
  EXPECT_EQ(master::AddresseeIndex("47"), -1);
  EXPECT_EQ(master::AddresseeIndex("-1"), -1);
}

class BackupSet : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(target);
    data.Write(store::kSettingsFile, ",,0003,\r\n");
    data.Write(store::kOwnOfficeFile, "new office\r\n");
    data.Write(store::kCompanyFile, "\"0001\",\"new\",\"\",\"\",\"\"\r\n");
    data.Write(store::kCumulativeFile, "new total\r\n");
  }
  void TearDown() override {
    disk::testing::SetRenameFunction(nullptr);
    disk::testing::SetRemoveFunction(nullptr);
    disk::testing::SetStatFunction(nullptr);
  }
  std::string ReadTarget(const char* name) const { return *store::ReadWholeFile(target / name); }
  void WriteTarget(const char* name, const char* text) const {
    ASSERT_TRUE(store::WriteFileAtomic(target / name, text, store::WriteGuard::Unchecked()));
  }
  test::TempDataFolder data;
  fs::path target = data.path() / "backup";
};

TEST_F(BackupSet, BackupReplacesAnOlderSetAndDropsFilesTheDataFolderLacks) {
  EXPECT_FALSE(store::BackupFolderHoldsData(target));
  WriteTarget(store::kReadHistoryFile, "history");
  EXPECT_FALSE(store::BackupFolderHoldsData(target));  // the read history alone is no set
  WriteTarget(store::kOwnOfficeFile, "old office");
  EXPECT_TRUE(store::BackupFolderHoldsData(target));

  ASSERT_TRUE(store::BackupTo(target));
  EXPECT_EQ(ReadTarget(store::kOwnOfficeFile), "new office\r\n");
  EXPECT_EQ(ReadTarget(store::kSettingsFile), ",,0003,\r\n");
  EXPECT_FALSE(fs::exists(target / store::kReadHistoryFile));  // not in the data folder
  EXPECT_FALSE(fs::exists(target / store::kProviderOfficeFile));
  EXPECT_EQ(test::EntriesIn(target), 4);  // no temporaries left behind (the copy's lock file stays)
}

TEST_F(BackupSet, AFailedCopyHalfwayLeavesTheOldSetAndReportsIt) {
  WriteTarget(store::kOwnOfficeFile, "old office");
  WriteTarget(store::kCompanyFile, "old companies");
  WriteTarget(store::kReadHistoryFile, "old history");
  static int calls;
  calls = 0;
  disk::testing::SetRenameFunction([](const char* from, const char* to) {
    return ++calls == 3 ? -1 : ::rename(from, to);
  });
  const store::IoResult r = store::BackupTo(target);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(ReadTarget(store::kOwnOfficeFile), "old office");
  EXPECT_EQ(ReadTarget(store::kCompanyFile), "old companies");
  EXPECT_EQ(ReadTarget(store::kReadHistoryFile), "old history");
  EXPECT_FALSE(fs::exists(target / store::kSettingsFile));
}

TEST_F(BackupSet, RestoreReplacesTheDataFolderOnlyWhenEveryCopySucceeded) {
  EXPECT_FALSE(store::AnyBackupFile(target));
  WriteTarget(store::kOwnOfficeFile, "restored office");
  WriteTarget(store::kCompanyFile, "restored companies");

  static int calls;
  calls = 0;
  disk::testing::SetRenameFunction([](const char* from, const char* to) {
    return ++calls == 2 ? -1 : ::rename(from, to);
  });
  EXPECT_FALSE(store::RestoreFrom(target).ok);
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "new office\r\n");
  EXPECT_EQ(data.Read(store::kCumulativeFile), "new total\r\n");
  disk::testing::SetRenameFunction(nullptr);

  ASSERT_TRUE(store::RestoreFrom(target));
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "restored office");
  EXPECT_EQ(data.Read(store::kCompanyFile), "restored companies");
  // The rest of the set is gone, as the restore question warns.
  EXPECT_FALSE(fs::exists(data / store::kCumulativeFile));
  EXPECT_FALSE(fs::exists(data / store::kSettingsFile));
}

// A file of the source set that is no regular file is no missing file: taken
// for one, a restore removed the store it should have replaced.
TEST_F(BackupSet, ASourceFileThatIsNoDataFileStopsTheCopyBeforeAnythingChanges) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
      // What a link leads to never becomes the folder's store.
      {"a link to a file outside",
       [&](const fs::path& p) {
         const fs::path outside = data.path() / "outside.csv";
         std::ofstream(outside) << "someone else's file\r\n";
         fs::create_symlink(outside, p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(target);
    fs::create_directories(target);
    WriteTarget(store::kOwnOfficeFile, "restored office");
    c.make(target / store::kCumulativeFile);
    const store::IoResult r = store::RestoreFrom(target);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("「DataTotalA.csv」は、データファイルではありません"), std::string::npos) << r.message;
    EXPECT_EQ(data.Read(store::kCumulativeFile), "new total\r\n");
    EXPECT_EQ(data.Read(store::kOwnOfficeFile), "new office\r\n");
  }
  // The other way: a backup keeps the backup folder's copy.
  fs::remove_all(target);
  fs::create_directories(target);
  WriteTarget(store::kCumulativeFile, "backed up total");
  fs::remove(data / store::kCumulativeFile);
  ASSERT_EQ(::mkfifo((data / store::kCumulativeFile).c_str(), 0644), 0);
  EXPECT_FALSE(store::BackupTo(target).ok);
  EXPECT_EQ(ReadTarget(store::kCumulativeFile), "backed up total");
}

// Removing a file the source set lacks is part of the copy: when it fails,
// the whole set is put back and the message names the file.
TEST_F(BackupSet, AFailedRemovalFailsTheCopyAndPutsTheSetBack) {
  disk::testing::SetRemoveFunction([](const char* path) {
    if (std::string_view(path).ends_with("/DataRead_HistoryA.csv")) {
      errno = EIO;
      return -1;
    }
    return ::unlink(path);
  });
  // A restore from a set without a read history.
  WriteTarget(store::kOwnOfficeFile, "restored office");
  data.Write(store::kReadHistoryFile, "own history");
  store::IoResult r = store::RestoreFrom(target);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("「DataRead_HistoryA.csv」を削除できませんでした"), std::string::npos) << r.message;
  EXPECT_NE(r.message.find(store::kAllFilesKept), std::string::npos) << r.message;
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "new office\r\n");
  EXPECT_EQ(data.Read(store::kReadHistoryFile), "own history");
  EXPECT_EQ(data.Read(store::kCumulativeFile), "new total\r\n");

  // A backup into a folder whose older set has a read history the data
  // folder lacks.
  fs::remove(data / store::kReadHistoryFile);
  WriteTarget(store::kReadHistoryFile, "older history");
  r = store::BackupTo(target);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(ReadTarget(store::kOwnOfficeFile), "restored office");
  EXPECT_EQ(ReadTarget(store::kReadHistoryFile), "older history");
  EXPECT_FALSE(fs::exists(target / store::kCumulativeFile));
  EXPECT_EQ(test::EntriesIn(target), 2) << "no temporaries left behind";
}

// Only "no such file" is a missing file. A data-folder file whose state
// cannot be found out (a disk or network error) fails the restore before
// anything changes: taken for missing, it would stay beside the backup's set.
TEST_F(BackupSet, AFileWhoseStateCannotBeFoundOutIsNoMissingFile) {
  disk::testing::SetStatFunction([](const char* path, struct stat* st) {
    if (std::strstr(path, "/DataRead_HistoryA.csv") && !std::strstr(path, "/backup/")) {
      errno = EIO;
      return -1;
    }
    return ::stat(path, st);
  });
  WriteTarget(store::kOwnOfficeFile, "restored office");
  data.Write(store::kReadHistoryFile, "own history");
  const store::IoResult r = store::RestoreFrom(target);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("「DataRead_HistoryA.csv」の状態を確かめられませんでした"), std::string::npos)
      << r.message;
  EXPECT_NE(r.message.find(store::kAllFilesKept), std::string::npos) << r.message;
  EXPECT_EQ(data.Read(store::kOwnOfficeFile), "new office\r\n");
  EXPECT_EQ(data.Read(store::kReadHistoryFile), "own history");
  EXPECT_EQ(test::EntriesIn(data.path()), 6) << "the four stores, the history and the backup folder";
}

TEST_F(BackupSet, TheDataFolderIsRecognisedByAnyPath) {
  EXPECT_TRUE(store::IsDataFolder(data.path()));
  EXPECT_TRUE(store::IsDataFolder(data.path() / "backup" / ".."));
  EXPECT_FALSE(store::IsDataFolder(target));
}

}  // namespace
}  // namespace morivo
