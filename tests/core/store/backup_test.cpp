// A backup or a restore against another folder, which may be another
// program's data folder or hold what another user left there.
#include "core/store/backup.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/system_calls.h"
#include "core/store/guard.h"
#include "core/store/masters.h"
#include "support/child.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

// The set of a folder, file by file ("-" for a file that is not there).
std::string SetOf(const fs::path& folder) {
  std::string out;
  for (const std::string& name : BackupSetFiles()) {
    std::ifstream in(folder / name, std::ios::binary);
    out += name + "=" + (in ? std::string(std::istreambuf_iterator<char>(in), {}) : "-") + ";";
  }
  return out;
}

class BackupLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(other);
    for (const std::string& name : BackupSetFiles()) {
      data.Write(name, "data " + name);
      data.Write("other/" + name, "other " + name);
    }
    waitBefore = SetWriteLockWait(std::chrono::milliseconds(50));
  }
  void TearDown() override {
    SetWriteLockWait(waitBefore);
    disk::testing::SetFlockFunction(nullptr);
    disk::testing::SetRenameFunction(nullptr);
  }
  IoResult Copy(bool backup) const { return backup ? BackupTo(other) : RestoreFrom(other); }

  TempDataFolder data;
  fs::path other = data / "other";
  std::chrono::milliseconds waitBefore{};
};

// While another program writes either folder (its write lock held), a
// backup and a restore wait, and then refuse without a change: a set read
// or written meanwhile would mix two sets.
TEST_F(BackupLocks, ACopyWaitsForAWriteInEitherFolderAndThenRefuses) {
  for (const bool backup : {true, false}) {
    for (const bool otherFolder : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (backup ? "backup" : "restore") << ", "
                                        << (otherFolder ? "the other folder" : "the data folder") << " held");
      const std::string before = SetOf(data.path()) + SetOf(other);
      const FolderLock held(otherFolder ? other : data.path(), kWriteLockFile);
      ASSERT_TRUE(held.Held());
      const IoResult r = Copy(backup);
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.message.find(otherFolder ? "ほかのプログラムがフォルダ「" + other.string() + "」のデータを書き込み中のため"
                                           : std::string("ほかのプログラムがデータを書き込み中のため")),
                std::string::npos)
          << r.message;
      EXPECT_NE(r.message.find(kNothingChanged), std::string::npos) << r.message;
      EXPECT_EQ(SetOf(data.path()) + SetOf(other), before);
    }
  }
}

// Both locks are held while the files are put in place; a lock that cannot
// be taken in the other folder refuses, as in the data folder.
TEST_F(BackupLocks, BothFoldersAreLockedWhileTheSetIsCopied) {
  static fs::path folders[2];
  static int busyWhileCopied;
  folders[0] = data.path();
  folders[1] = other;
  for (const bool backup : {true, false}) {
    SCOPED_TRACE(backup ? "backup" : "restore");
    busyWhileCopied = 0;
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      for (const fs::path& folder : folders)
        busyWhileCopied += test::InChild([&folder] {
                             return FolderLock(folder, kWriteLockFile).Busy() ? 1 : 0;
                           });
      return ::rename(from, to);
    });
    ASSERT_TRUE(Copy(backup));
    disk::testing::SetRenameFunction(nullptr);
    EXPECT_EQ(busyWhileCopied, 2 * static_cast<int>(BackupSetFiles().size()));
    EXPECT_EQ(SetOf(data.path()), SetOf(other));
  }

  disk::testing::SetFlockFunction([](int fd, int operation) {
    char path[256] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    if (::readlink(link.c_str(), path, sizeof path - 1) > 0 && std::strstr(path, "/other/")) {
      errno = ENOLCK;
      return -1;
    }
    return ::flock(fd, operation);
  });
  data.Write(kOwnOfficeFile, "changed");
  for (const bool backup : {true, false}) {
    SCOPED_TRACE(backup ? "backup" : "restore");
    const std::string before = SetOf(data.path()) + SetOf(other);
    const IoResult r = Copy(backup);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("フォルダ「" + other.string() + "」をロックできないため、保存できませんでした。"), std::string::npos)
        << r.message;
    EXPECT_NE(r.message.find("このフォルダではファイルのロックが使えません"), std::string::npos) << r.message;
    EXPECT_EQ(SetOf(data.path()) + SetOf(other), before);
  }
}

// A backup into a folder where another user left a link or a pipe at a
// file's name, which this user may not give a second name: the message says
// what stands there, and nothing changes.
TEST(BackupInto, AFolderWithALinkOrAPipeAtAFilesNameSaysWhatStandsThere) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "another user's link needs root to make";
  std::ifstream protectedLinks("/proc/sys/fs/protected_hardlinks");
  int protectedHardLinks = 0;
  if (!(protectedLinks >> protectedHardLinks) || protectedHardLinks != 1)
    GTEST_SKIP() << "the system lets a user link another user's files";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* kind;
  } cases[] = {
      {"a link", [](const fs::path& p) { fs::create_symlink("/etc/hostname", p); }, "リンクです"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }, "名前付きパイプです"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder data;
    for (const std::string& name : BackupSetFiles()) data.Write(name, "data\r\n");
    const fs::path backup = data / "backup";
    fs::create_directory(backup);
    c.make(backup / kOwnOfficeFile);
    for (const auto& e : fs::directory_iterator(data.path()))
      if (e.path() != backup) {
        ASSERT_EQ(::chown(e.path().c_str(), test::kNobody.uid, test::kNobody.gid), 0);
      }
    ASSERT_EQ(::chown(data.path().c_str(), test::kNobody.uid, test::kNobody.gid), 0);
    ASSERT_EQ(::chmod(backup.c_str(), 0777), 0);
    EXPECT_EQ(test::InChild(
                  [&] {
                    const IoResult r = BackupTo(backup);
                    return !r.ok &&
                                   test::Says(r.message, std::string("ファイル「InfoA.CSV」は、通常のファイルではありません（") +
                                                             c.kind + "）。") &&
                                   r.message.find("元の内容を控えられませんでした") == std::string::npos
                               ? 0
                               : 1;
                  },
                  test::kNobody),
              0);
    EXPECT_EQ(test::EntriesIn(backup), 1);
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(backup / kOwnOfficeFile)));
  }
}

}  // namespace
}  // namespace morivo::store
