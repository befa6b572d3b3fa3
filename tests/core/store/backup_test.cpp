// A backup or a restore against another folder, which may be another
// program's data folder or hold what another user left there.
#include "core/store/backup.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <grp.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/system_calls.h"
#include "core/store/file_set.h"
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
// or written meanwhile would mix two sets. The refusal names the backup
// folder as such, and says what was held back: the read of the set in the
// folder copied from, the save in the folder copied into.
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
      const std::string heldBack = backup == otherFolder ? "保存できませんでした。"
                                   : backup              ? "データを読み込めませんでした。"
                                                         : "バックアップを読み込めませんでした。";
      EXPECT_NE(r.message.find((otherFolder ? "ほかのプログラムがバックアップフォルダ「" + other.string() + "」のデータを書き込み中のため、"
                                            : std::string("ほかのプログラムがデータを書き込み中のため、")) +
                               heldBack),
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
    EXPECT_NE(r.message.find("バックアップフォルダ「" + other.string() + "」をロックできないため、" +
                             (backup ? "保存できませんでした。" : "バックアップを読み込めませんでした。")),
              std::string::npos)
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

// A backup whose process dies in its rename phase (a power cut, a kill)
// leaves a set part new, part old or missing, beside its temporaries and the
// old files it kept. A restore from there refuses, names what it found and
// changes nothing: taken for a whole set, the stores it lacks would be
// removed from the data folder. The next backup into the folder writes the
// set whole and clears what the cut-short run left.
TEST(UnfinishedBackup, IsNeverRestoredAndTheNextBackupWritesTheSetWhole) {
  for (const bool olderSet : {false, true}) {
    SCOPED_TRACE(olderSet ? "over an older set" : "into an empty folder");
    TempDataFolder data;
    const fs::path backup = data / "backup";
    fs::create_directory(backup);
    for (const std::string& name : BackupSetFiles()) {
      data.Write(name, "data " + name);
      if (olderSet) data.Write("backup/" + name, "older " + name);
    }
    // The backup's process ends at its third rename.
    EXPECT_EQ(test::InChild([&backup] {
                disk::testing::SetRenameFunction([](const char* from, const char* to) {
                  static int renames = 0;
                  if (++renames == 3) ::_exit(42);
                  return ::rename(from, to);
                });
                BackupTo(backup);
                return 1;
              }),
              42);
    std::string cutShort;
    for (std::size_t i = 0; i < BackupSetFiles().size(); ++i) {
      const std::string& name = BackupSetFiles()[i];
      cutShort += name + "=" + (i < 2 ? "data " + name : olderSet ? "older " + name : "-") + ";";
    }
    ASSERT_EQ(SetOf(backup), cutShort);

    const std::string dataBefore = SetOf(data.path());
    const int entriesBefore = test::EntriesIn(data.path());
    const IoResult restored = RestoreFrom(backup);
    EXPECT_FALSE(restored.ok);
    EXPECT_TRUE(test::Says(restored.message, "バックアップフォルダ「" + backup.string() +
                                                 "」には、途中で止まった書き込みの一時ファイルや控えが残っています。"));
    EXPECT_TRUE(test::Says(restored.message, "\r「.DataTotalA.csv."));  // the last file's temporary, never put in place
    if (olderSet) {
      EXPECT_TRUE(test::Says(restored.message, "\r「.InfoA.CSV.old."));
    }
    EXPECT_TRUE(test::Says(restored.message, "リストア（復元）を中止しました。"));
    EXPECT_TRUE(test::Says(restored.message, kNothingChanged));
    EXPECT_EQ(SetOf(data.path()), dataBefore);
    EXPECT_EQ(test::EntriesIn(data.path()), entriesBefore);

    // Another user's files left there are theirs: a backup beside them
    // could never be restored, and is refused.
    if (test::RunAsRoot()) {
      const fs::path temporary = *std::find_if(fs::directory_iterator(backup), fs::directory_iterator(),
                                               [](const fs::directory_entry& e) {
                                                 return e.path().filename().string().rfind(".DataTotalA.csv.", 0) == 0;
                                               });
      ASSERT_EQ(::chown(temporary.c_str(), test::kNobody.uid, test::kNobody.gid), 0);
      const IoResult refused = BackupTo(backup);
      EXPECT_FALSE(refused.ok);
      EXPECT_TRUE(test::Says(refused.message, "「" + temporary.filename().string() + "」（ユーザー「nobody」のファイル）"));
      EXPECT_TRUE(test::Says(refused.message, "持ち主か管理者に削除してもらってから"));
      EXPECT_EQ(SetOf(backup), cutShort);
      ASSERT_EQ(::chown(temporary.c_str(), 0, 0), 0);
    }

    const IoResult again = BackupTo(backup);
    ASSERT_TRUE(again) << again.message;
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(SetOf(backup), SetOf(data.path()));
    EXPECT_EQ(test::EntriesIn(backup), static_cast<int>(BackupSetFiles().size())) << "nothing left beside the set";
    EXPECT_TRUE(RestoreFrom(backup));
  }
}

// Another program writing a set of its folder, as the folder's owner,
// paused after the first of its renames; started in a child process, and
// running on once the pause began.
class PausedWriter {
 public:
  PausedWriter(const fs::path& folder, test::User owner, std::chrono::milliseconds pause) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::alarm(20);
      if (::setgroups(1, &owner.gid) != 0 || ::setgid(owner.gid) != 0 || ::setuid(owner.uid) != 0) ::_exit(90);
      static int readyFd, pausedMs;
      readyFd = ready[1];
      pausedMs = static_cast<int>(pause.count());
      disk::testing::SetRenameFunction([](const char* from, const char* to) {
        static int renames = 0;
        const int r = ::rename(from, to);
        if (++renames == 1) {
          const char byte = 1;
          if (::write(readyFd, &byte, 1) != 1) ::_exit(91);
          ::usleep(static_cast<useconds_t>(pausedMs) * 1000);
        }
        return r;
      });
      const FolderLock lock(folder, kWriteLockFile);
      std::vector<PendingFile> set;
      for (const std::string& name : BackupSetFiles()) set.push_back({folder / name, "new " + name});
      ::_exit(lock.Held() && WriteFilesAtomic(set, WriteGuard::LockedByCaller()) ? 0 : 1);
    }
    ::close(ready[1]);
    char byte = 0;
    started_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  bool Started() const { return started_; }
  // 0 once its set is written.
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }
  ~PausedWriter() { Wait(); }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// A set read from a folder this user may only read, whose lock file is its
// owner's 0600: no lock can be taken, and the folder's own program may be
// between the renames of a set. The restore (and a backup from such a data
// folder) reads the set again until it stays whole, and refuses with its
// cause where it never does: never a mix of the new and the old files.
TEST(UnlockedSource, ASetBeingWrittenIsReadAgainOrRefusedNeverMixed) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "the folder's owner and its reader are two users: needs root to switch to";
  const test::User owner = test::kNobody, reader{65533, 65533};
  struct Case {
    const char* name;
    bool restore;  // the reader restores from the owner's folder, or backs it up as its own data folder
    std::chrono::milliseconds pause;
    bool whole;  // the reader ends with the whole new set; else it refuses
  } cases[] = {
      {"a restore while a short write", true, std::chrono::milliseconds(200), true},
      {"a restore while a long write", true, std::chrono::milliseconds(3000), false},
      {"a backup while a long write", false, std::chrono::milliseconds(3000), false},
      {"a backup while a short write", false, std::chrono::milliseconds(200), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const fs::path shared = top / "shared", own = top / "own";
    fs::create_directory(shared);
    fs::create_directory(own);
    for (const std::string& name : BackupSetFiles()) {
      top.Write("shared/" + name, "old " + name);
      top.Write("own/" + name, "mine " + name);
      ASSERT_EQ(::chown((shared / name).c_str(), owner.uid, owner.gid), 0);
      ASSERT_EQ(::chown((own / name).c_str(), reader.uid, reader.gid), 0);
    }
    ASSERT_EQ(::chown(shared.c_str(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chown(own.c_str(), reader.uid, reader.gid), 0);
    const std::string mine = SetOf(own);

    PausedWriter writer(shared, owner, c.pause);
    ASSERT_TRUE(writer.Started());
    const int read = test::InChild(
        [&] {
          SetDataFolder(c.restore ? own : shared);
          const IoResult r = c.restore ? RestoreFrom(shared) : BackupTo(own);
          if (r) return 0;
          const std::string folder = c.restore ? "バックアップフォルダ「" + shared.string() + "」" : std::string("データフォルダ");
          return test::Says(r.message, folder + "は、このユーザーが書き込めないフォルダのため、ロックできません。") &&
                         test::Says(r.message, "その中に、書き込みの途中の一時ファイルや控えがあります。\r「.") &&
                         test::Says(r.message, std::string("ほかのプログラムが書き込んでいる途中か、書き込みが途中で止まったため、"
                                                           "データがそろっていないおそれがあります。そのため、") +
                                                   (c.restore ? "リストア（復元）" : "バックアップ") + "を中止しました。") &&
                         test::Says(r.message, kNothingChanged)
                     ? 1
                     : 2;
        },
        reader);
    EXPECT_EQ(writer.Wait(), 0);
    EXPECT_EQ(read, c.whole ? 0 : 1);
    EXPECT_EQ(SetOf(own), c.whole ? SetOf(shared) : mine);
    EXPECT_EQ(test::EntriesIn(own), static_cast<int>(BackupSetFiles().size()));
  }
}

}  // namespace
}  // namespace morivo::store
