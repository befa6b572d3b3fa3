// A backup or a restore against another folder, which may be another
// program's data folder or hold what another user left there.
#include "core/store/backup.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
#include "support/cut_short.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

using test::SetOf;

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
      const std::string heldBack = backup == otherFolder ? (backup ? "バックアップを中止しました。" : "リストア（復元）を中止しました。")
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
    // Asked at every file of the set put in place.
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      const std::string name = fs::path(to).filename().string();
      if (std::find(BackupSetFiles().begin(), BackupSetFiles().end(), name) != BackupSetFiles().end())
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
                             (backup ? "バックアップを中止しました。" : "バックアップを読み込めませんでした。")),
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
// leaves its set part new, part old, beside the record of what it replaced.
// A restore from there refuses, names what it found and changes nothing:
// taken for a whole set, the stores it lacks would be removed from the data
// folder. In a folder where only a file's owner may rename or remove it,
// another user's record and copies are theirs: the restore names their
// owner and who can act, and a backup refuses without a change. Anywhere
// else the next backup into the folder puts the older set back first, says
// so, and writes the set whole.
TEST(UnfinishedBackup, IsNeverRestoredAndTheNextBackupPutsItBackFirst) {
  for (const bool olderSet : {false, true}) {
    SCOPED_TRACE(olderSet ? "over an older set" : "into an empty folder");
    TempDataFolder data;
    const fs::path backup = data / "backup";
    fs::create_directory(backup);
    for (const std::string& name : BackupSetFiles()) {
      data.Write(name, "data " + name);
      if (olderSet) data.Write("backup/" + name, "older " + name);
    }
    // The backup's process ends at its fourth rename: its record, then two
    // files of the set, are in place.
    EXPECT_EQ(test::CutShortAt(4, [&backup] { return BackupTo(backup).ok; }), test::kCutShort);
    std::string cutShort, older;
    for (std::size_t i = 0; i < BackupSetFiles().size(); ++i) {
      const std::string& name = BackupSetFiles()[i];
      cutShort += name + "=" + (i < 2 ? "data " + name : olderSet ? "older " + name : "-") + ";";
      older += name + "=" + (olderSet ? "older " + name : "-") + ";";
    }
    ASSERT_EQ(SetOf(backup), cutShort);

    const std::string dataBefore = SetOf(data.path());
    const int entriesBefore = test::EntriesIn(data.path());
    const IoResult restored = RestoreFrom(backup);
    EXPECT_FALSE(restored.ok);
    // In a clerk's words first: what is wrong and the ways forward; the
    // files, for whoever looks after the folder, after that.
    const std::string said = restored.message;
    const std::string head = "バックアップフォルダ「" + backup.string() + "」のバックアップは、最後まで終わっていません";
    EXPECT_TRUE(test::Says(said, head));
    EXPECT_TRUE(test::Says(said, "このフォルダからはリストア（復元）できません。"));
    const std::size_t ways = said.find("このフォルダへもう一度バックアップすると、途中で止まる前の状態に戻してから新しく書き込むので、"
                                       "そろったバックアップになります。または、ほかのバックアップフォルダからリストアしてください。");
    const std::size_t files = said.find("\r（フォルダを管理している人へ: ");
    EXPECT_EQ(said.find(head), 0u) << said;
    EXPECT_LT(ways, files) << said;
    EXPECT_LT(files, said.find("\r「.MorivoCareA.set~mca~")) << said;
    if (olderSet) {
      EXPECT_TRUE(test::Says(said, "\r「.InfoA.CSV.old~mca~"));  // its older contents, kept
    }
    EXPECT_TRUE(test::Says(said, kNothingChanged));
    EXPECT_EQ(SetOf(data.path()), dataBefore);
    EXPECT_EQ(test::EntriesIn(data.path()), entriesBefore);

    if (test::RunAsRoot()) {
      // The cut-short backup was another user's, in a folder where only a
      // file's owner may replace it; the user who meets it is a third.
      const test::User clerk{65533, 65533};
      ASSERT_EQ(::chmod(data.path().c_str(), 0755), 0);
      for (const auto& entry : fs::directory_iterator(data.path())) ::chown(entry.path().c_str(), clerk.uid, clerk.gid);
      ASSERT_EQ(::chown(data.path().c_str(), clerk.uid, clerk.gid), 0);
      ASSERT_EQ(::chown(backup.c_str(), 0, 0), 0);  // the folder's owner may replace any file in it
      ASSERT_EQ(::chmod(backup.c_str(), 01777), 0);
      fs::remove(backup / kWriteLockFile);
      // As made in that folder: the record open to its writers, to all, to
      // read; only its writer may write it.
      for (const auto& entry : fs::directory_iterator(backup)) {
        const auto work = disk::ReadWorkName(entry.path().filename().string());
        ::chown(entry.path().c_str(), test::kNobody.uid, test::kNobody.gid);
        ::chmod(entry.path().c_str(), work && disk::IsRecordKind(work->kind) ? 0644 : 0666);
      }
      EXPECT_EQ(test::InChild(
                    [&] {
                      const IoResult r = RestoreFrom(backup), b = BackupTo(backup);
                      const std::string owner = UserText(test::kNobody.uid);
                      return !r.ok && test::Says(r.message, "（" + owner + "のファイル）") &&
                                     test::Says(r.message, "途中で止まったのは" + owner + "のバックアップで") &&
                                     test::Says(r.message, "そのユーザーがこのプログラムでこのフォルダへもう一度バックアップすると") &&
                                     !b.ok && test::Says(b.message, "バックアップの前の状態に戻せませんでした（記録にあるファイルは、どれもそのままです）。") &&
                                     test::Says(b.message, "記録が" + owner + "のもので") &&
                                     // No start touches a backup folder: its way out is the owner's backup.
                                     test::Says(b.message, owner + "が、このプログラムでこのフォルダへもう一度バックアップすると") &&
                                     b.message.find("起動すると") == std::string::npos
                                 ? 0
                                 : 1;
                    },
                    clerk),
                0);
      EXPECT_EQ(SetOf(backup), cutShort);
      EXPECT_EQ(SetOf(data.path()), dataBefore);
      ASSERT_EQ(::chmod(backup.c_str(), 0755), 0);
    }

    // One message, in order: what was put back, then the new backup whole.
    const IoResult again = BackupTo(backup);
    ASSERT_TRUE(again) << again.message;
    // Where it was another user's (as root meets it here), it says whose.
    EXPECT_EQ(again.told, "前回の" + (test::RunAsRoot() ? "、" + UserText(test::kNobody.uid) + "の" : std::string()) +
                              "バックアップが、途中で止まっていました（電源が切れたときや、プログラムが強制終了したときなどに起こります）。"
                          "\rバックアップフォルダ「" + backup.string() +
                              "」のデータは、そのバックアップの前の状態に戻しました。データはそろっています。"
                              "\rそのうえで、新しいバックアップを最後まで書き込みました。バックアップフォルダ「" +
                              backup.string() + "」のデータは、今のデータフォルダのデータとそろっています。");
    EXPECT_EQ(SetOf(backup), SetOf(data.path()));
    // Until the caller has shown it, a note stays to tell it again.
    EXPECT_EQ(test::EntriesIn(backup), static_cast<int>(BackupSetFiles().size()) + 1);
    ASSERT_TRUE(again.forgetTold);
    again.forgetTold();
    EXPECT_EQ(test::EntriesIn(backup), static_cast<int>(BackupSetFiles().size())) << "nothing left beside the set";
    EXPECT_TRUE(RestoreFrom(backup));
  }
  if (!test::RunAsRoot()) return;
  // A clerk's own sticky backup folder: its owner may replace every file
  // there too. A third user's refused restore names both, and the folder
  // owner's backup then writes a whole one.
  TempDataFolder data;
  const fs::path backup = data / "backup";
  fs::create_directory(backup);
  for (const std::string& name : BackupSetFiles()) data.Write(name, "data " + name);
  ASSERT_EQ(test::CutShortAt(4, [&backup] { return BackupTo(backup).ok; }), test::kCutShort);
  const test::User owner{65532, 65532}, third{65533, 65533};
  for (const fs::path& folder : {data.path(), backup})
    for (const char* lock : {kInstanceLockFile, kWriteLockFile}) fs::remove(folder / lock);
  ASSERT_EQ(::chmod(data.path().c_str(), 0755), 0);
  ASSERT_EQ(::chown(data.path().c_str(), third.uid, third.gid), 0);
  ASSERT_EQ(::chown(backup.c_str(), owner.uid, owner.gid), 0);
  ASSERT_EQ(::chmod(backup.c_str(), 03777), 0);
  for (const auto& entry : fs::directory_iterator(backup)) {
    const auto work = disk::ReadWorkName(entry.path().filename().string());
    ::chown(entry.path().c_str(), test::kNobody.uid, test::kNobody.gid);
    ::chmod(entry.path().c_str(), work && disk::IsRecordKind(work->kind) ? 0644 : 0666);
  }
  const std::string folderOwner = "フォルダの持ち主の" + UserText(owner.uid);
  EXPECT_EQ(test::InChild(
                [&] {
                  const IoResult r = RestoreFrom(backup);
                  return !r.ok && test::Says(r.message, "その持ち主と" + folderOwner + "のほかはファイルを置き換えも削除もできません。") &&
                                 test::Says(r.message, "そのユーザーか、" + folderOwner + "がこのプログラムでこのフォルダへもう一度バックアップすると")
                             ? 0
                             : 1;
                },
                third),
            0);
  EXPECT_EQ(test::InChild([&] { return BackupTo(backup) ? 0 : 1; }, owner), 0);
  EXPECT_EQ(SetOf(backup), SetOf(data.path()));
}

// A backup folder in which the user may make no file, whose lock file
// stands open to all: the lock is taken, and the refusal names the folder,
// not a file of the set.
TEST(BackupInto, AFolderTheUserMayMakeNoFileInIsNamedAsSuch) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "the folder's owner and the user are two users: needs root to switch to";
  TempDataFolder data;
  const fs::path backup = data / "backup";
  fs::create_directory(backup);
  for (const std::string& name : BackupSetFiles()) data.Write(name, "data " + name);
  ASSERT_EQ(::chmod(data.path().c_str(), 0777), 0);
  for (const auto& entry : fs::directory_iterator(data.path())) ::chmod(entry.path().c_str(), 0666);
  ASSERT_EQ(::chmod(backup.c_str(), 0755), 0);
  data.Write("backup/" + std::string(kWriteLockFile), "");
  ASSERT_EQ(::chmod((backup / kWriteLockFile).c_str(), 0666), 0);
  EXPECT_EQ(test::InChild(
                [&] {
                  const IoResult r = BackupTo(backup);
                  return !r.ok &&
                                 test::Says(r.message, "バックアップフォルダ「" + backup.string() +
                                                           "」には、このユーザーはファイルを作れないため（アクセスが拒否されました）、") &&
                                 r.message.find("一時ファイル") == std::string::npos
                             ? 0
                             : 1;
                },
                test::kNobody),
            0);
  EXPECT_EQ(test::EntriesIn(backup), 0);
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

// A data folder's set in data, and another in its backup folder "usb".
fs::path WithBackup(const TempDataFolder& data) {
  const fs::path usb = data / "usb";
  fs::create_directory(usb);
  for (const std::string& name : BackupSetFiles()) {
    data.Write(name, "data " + name + "\r\n");
    data.Write("usb/" + name, "backup " + name + "\r\n");
  }
  return usb;
}

using test::Occurrences;

// A restore into a data folder this user may only read is refused as a
// restore, not as a save, and changes nothing; so is one from a backup
// folder this user may not list, which says who can let the user list it.
// One into a data folder this user may write by name but not list is
// refused twice over (what was cut short there cannot be looked for, and
// the folder cannot be opened to be flushed): the one thing that mends
// both is asked once, at the end.
TEST(RestoreRefusal, ARefusedRestoreNamesTheRestoreAndWhatMendsIt) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as another user";
  const std::string askToList =
      "フォルダを管理している人に、このプログラムを使うユーザーが、このフォルダの中の一覧を読み取れるようにしてもらってください"
      "（フォルダの読み取りの権限）。";
  struct Case {
    const char* name;
    mode_t data, usb;  // the folders' modes, root's both
    std::vector<std::string> said;
    bool storesTheUsers = false;  // the data files the user's own, as the user's saves left them
    bool askedOnceLast = false;   // askToList once, at the end
  } cases[] = {
      {"a data folder this user may only read", 0755, 0755,
       {"データフォルダに書き込めないため、リストア（復元）を中止しました。"}},
      {"a backup folder this user may not list", 0777, 0733,
       {"の中のファイルを確かめられなかったため（", "リストア（復元）を中止しました。", askToList}},
      {"a data folder this user may write by name but not list", 0733, 0755,
       {"の中のファイルの一覧を読み取れなかったため（", "の中の一覧をこのユーザーが読み取れない（"}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder data;
    const fs::path usb = WithBackup(data);
    for (const std::string& name : BackupSetFiles()) {
      if (c.storesTheUsers) {
        ASSERT_EQ(::chown((data / name).c_str(), test::kNobody.uid, test::kNobody.gid), 0);
      }
    }
    ASSERT_EQ(::chmod(data.path().c_str(), c.data), 0);
    ASSERT_EQ(::chmod(usb.c_str(), c.usb), 0);
    const std::string before = SetOf(data.path());
    const fs::path folder = data.path();
    EXPECT_EQ(test::InChild(
                  [&] {
                    SetDataFolder(folder);
                    const IoResult r = RestoreFrom(usb);
                    // Refused as a restore, never as a save.
                    if (r.ok || r.message.find("保存を中止") != std::string::npos ||
                        r.message.find("保存できません") != std::string::npos)
                      return 1;
                    for (const std::string& part : c.said)
                      if (!test::Says(r.message, part)) return 2;
                    if (c.askedOnceLast && (Occurrences(r.message, askToList) != 1 || !r.message.ends_with("\r" + askToList)))
                      return (std::fprintf(stderr, "%s\n", r.message.c_str()), 3);
                    return 0;
                  },
                  test::kNobody),
              0);
    ASSERT_EQ(::chmod(usb.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(data.path().c_str(), 0700), 0);
    EXPECT_EQ(SetOf(data.path()), before);
  }
}

// A backup into a folder that cannot be listed (its opening as a folder
// fails), or cannot be flushed once the record of the set is written,
// writes nothing, and says what helps by the cause: room on the disk or in
// the user's quota, fewer files open, more memory, the right to list the
// folder, or else a look at the disk or share.
int gFolderError = 0;
const char* gFolderThatFails = nullptr;

TEST(BackupInto, AFolderThatCannotBeListedOrFlushedSaysWhatHelpsByTheCause) {
  const std::string failing = "正しく動いていないおそれがあります";
  const std::string closeOthers = "ほかのプログラムを閉じるか、このプログラムを起動し直してから、もう一度操作してください。";
  struct Case {
    int error;
    bool opening;  // the folder's opening fails, else its flush
    std::string helps;
  } cases[] = {
      {ENOSPC, false, "ディスクの空きが足りません。不要なファイルを削除するなどして空きを作ってから、もう一度操作してください。"},
      {EDQUOT, false, "このユーザーが使える容量（ディスククォータ）を使い切っています。"},
      {EMFILE, true, "同時に開いているファイルが多すぎるため、フォルダを開けませんでした。" + closeOthers},
      {ENFILE, true, "同時に開いているファイルが多すぎるため、フォルダを開けませんでした。" + closeOthers},
      {ENOMEM, true, "メモリが足りません。ほかのプログラムを閉じてから、もう一度操作してください。"},
      {EIO, false, failing + "。しばらくしてからもう一度操作し"},
      {EACCES, true, "このフォルダの中の一覧を読み取れるようにしてもらってください"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::strerrorname_np(c.error));
    TempDataFolder data;
    const fs::path usb = WithBackup(data);
    const std::string before = SetOf(usb);
    gFolderError = c.error;
    gFolderThatFails = usb.c_str();
    if (c.opening)
      disk::testing::SetOpenFunction([](const char* path, int flags, unsigned mode) {
        if ((flags & O_DIRECTORY) && std::strcmp(path, gFolderThatFails) == 0) {
          errno = gFolderError;
          return -1;
        }
        return ::open(path, flags, mode);
      });
    else
      disk::testing::SetSyncFunction([](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
          errno = gFolderError;
          return -1;
        }
        return ::fsync(fd);
      });
    const IoResult r = BackupTo(usb);
    disk::testing::SetOpenFunction(nullptr);
    disk::testing::SetSyncFunction(nullptr);
    gFolderThatFails = nullptr;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(test::Says(r.message, c.opening ? "の中のファイルを確かめられなかったため（"
                                                : "記録を、ディスクに書き込めたことを確かめられませんでした"));
    EXPECT_TRUE(test::Says(r.message, c.helps));
    EXPECT_EQ(r.message.find(failing) != std::string::npos, c.error == EIO) << r.message;
    EXPECT_EQ(SetOf(usb), before);
  }
}

}  // namespace
}  // namespace morivo::store
