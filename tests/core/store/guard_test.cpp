// The locks of the data folder: a lock that cannot be taken is never
// dropped without a word, and no lock file can hang or split the program.
#include "core/store/system_calls.h"
#include "core/store/guard.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/store/file_set.h"
#include "core/store/files.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

struct FlockFails {
  explicit FlockFails(testing::FlockFunction fn) { testing::SetFlockFunction(fn); }
  ~FlockFails() { testing::SetFlockFunction(nullptr); }
};

// Runs fn in a child process as the unprivileged user "nobody" (only when
// the test runs as root) and returns its exit code; the child is killed
// after five seconds, so a hang shows as a failure, not as a stuck test.
int AsAnotherUser(const std::function<int()>& fn) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A lock the folder cannot give (a network folder without lock support, a
// disk error) refuses the write and says why; nothing is written unlocked.
// Only "busy" waits, and gives up after the wait set.
TEST(FolderLocks, AWriteWhoseLockFailsIsRefusedAndSaysWhy) {
  TempDataFolder dir;
  dir.Write("a.csv", "old");
  StoreStamps loaded{{dir / "a.csv", ReadStoreFile(dir / "a.csv").stamp}};
  {
    FlockFails fails([](int, int) {
      errno = ENOLCK;
      return -1;
    });
    const FolderLock lock(dir.path(), kInstanceLockFile);
    EXPECT_EQ(lock.state(), FolderLock::State::failed);
    EXPECT_NE(InstanceLockFailedMessage(dir.path(), lock).find("このフォルダではファイルのロックが使えません"), std::string::npos)
        << InstanceLockFailedMessage(dir.path(), lock);
    for (WriteGuard guard : {WriteGuard(loaded), WriteGuard::Unchecked()}) {
      const IoResult r = WriteFileAtomic(dir / "a.csv", "mine", guard);
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.message.find("データフォルダをロックできないため、保存できませんでした。"), std::string::npos)
          << r.message;
      EXPECT_NE(r.message.find("このフォルダではファイルのロックが使えません"), std::string::npos) << r.message;
      EXPECT_NE(r.message.find("どのファイルも変更していません"), std::string::npos) << r.message;
      EXPECT_EQ(dir.Read("a.csv"), "old");
    }
  }
  // Busy: the write waits as long as it is told to, with the wait shown.
  std::vector<bool> shown;
  SetLockWaitNotifier([&](bool waiting) { shown.push_back(waiting); });
  const auto before = SetWriteLockWait(std::chrono::milliseconds(60));
  {
    const FolderLock other(dir.path(), kWriteLockFile);
    ASSERT_TRUE(other.Held());
    const IoResult r = WriteFileAtomic(dir / "a.csv", "mine", loaded);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("ほかのプログラムがデータを書き込み中のため"), std::string::npos) << r.message;
    EXPECT_EQ(dir.Read("a.csv"), "old");
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_TRUE(WriteFileAtomic(dir / "a.csv", "mine", loaded)) << "free again";
  SetWriteLockWait(before);
  SetLockWaitNotifier(nullptr);
  EXPECT_EQ(dir.Read("a.csv"), "mine");
}

// Two users share a folder: the first starts under umask 077. Its lock file
// still lets every user who may write the folder lock it, so the second
// user's start finds the first running instead of running beside it.
TEST(FolderLocks, ALockFileMadeUnderANarrowUmaskServesEveryWriterOfTheFolder) {
  struct Case {
    mode_t folder;
    mode_t file;
  } cases[] = {{0700, 0600}, {0770, 0660}, {0777, 0666}, {0755, 0600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), c.folder), 0);
    const mode_t umask = ::umask(077);
    const FolderLock first(dir.path(), kInstanceLockFile);
    ::umask(umask);
    ASSERT_TRUE(first.Held());
    struct stat st {};
    ASSERT_EQ(::stat((dir / kInstanceLockFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.file);
  }
  if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const mode_t umask = ::umask(077);
  const FolderLock first(dir.path(), kInstanceLockFile);
  ::umask(umask);
  ASSERT_TRUE(first.Held());
  const fs::path folder = dir.path();
  EXPECT_EQ(AsAnotherUser([&] {
              const FolderLock second(folder, kInstanceLockFile);
              return second.Busy() ? 0 : 1;
            }),
            0);
}

// Whatever stands at the lock's name (a pipe the user may not write, which a
// plain open would wait on for ever, a folder, a link), the start never
// hangs: the lock is refused with a message that names the file.
TEST(FolderLocks, ALockFileThatIsNoFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* kind;
  } cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "名前付きパイプです"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダです"},
      {"a link", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "リンクです"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    c.make(dir / kInstanceLockFile);
    const FolderLock lock(dir.path(), kInstanceLockFile);
    EXPECT_EQ(lock.state(), FolderLock::State::failed);
    EXPECT_NE(lock.Problem().find("「.MorivoCareA.instance.lock」は、通常のファイルではありません"), std::string::npos)
        << lock.Problem();
    EXPECT_NE(lock.Problem().find(c.kind), std::string::npos) << lock.Problem();
  }
  // The pipe the user may not write, in a folder the user may only read.
  TempDataFolder dir;
  const fs::path pipe = dir / kInstanceLockFile;
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const fs::path folder = dir.path();
  auto refused = [folder] {
    const FolderLock lock(folder, kInstanceLockFile);
    return lock.state() == FolderLock::State::failed &&
                   lock.Problem().find("名前付きパイプです") != std::string::npos
               ? 0
               : 1;
  };
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_EQ(AsAnotherUser(refused), 0);
  } else {
    ASSERT_EQ(::chmod(pipe.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::alarm(5);
      ::_exit(refused());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

// A folder the user may only read still starts, for reading.
TEST(FolderLocks, AReadOnlyFolderStartsForReading) {
  TempDataFolder dir;
  const fs::path folder = dir.path();
  auto readOnly = [folder] {
    const FolderLock lock(folder, kInstanceLockFile);
    return lock.state() == FolderLock::State::readOnly ? 0 : 1;
  };
  if (::geteuid() == 0) {
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(AsAnotherUser(readOnly), 0);
  } else {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    EXPECT_EQ(readOnly(), 0);
  }
}

}  // namespace
}  // namespace morivo::store
