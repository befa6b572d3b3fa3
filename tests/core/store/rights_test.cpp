// The office's files keep their rights: a file that replaces another keeps
// that file's rights, a new one gets what the umask gives, and a copy is
// never open to more users than its source.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/files.h"
#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

unsigned RightsOf(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

struct Umask {
  explicit Umask(mode_t mask) : before(::umask(mask)) {}
  ~Umask() { ::umask(before); }
  mode_t before;
};

TEST(StoreRights, AReplacedStoreKeepsItsRightsAndANewOneGetsTheUmasks) {
  struct Case {
    mode_t umask;
    unsigned before;  // 0: no store yet
    unsigned after;
  } cases[] = {
      {022, 0, 0644}, {077, 0, 0600}, {022, 0640, 0640}, {022, 0600, 0600}, {077, 0644, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << "umask " << c.umask << ", store " << c.before);
    TempDataFolder dir;
    Umask mask(c.umask);
    for (const char* name : {"single.csv", "set.csv"}) {
      if (c.before) {
        dir.Write(name, "old\r\n");
        ::chmod((dir / name).c_str(), c.before);
      }
    }
    ASSERT_TRUE(WriteFileAtomic(dir / "single.csv", "new\r\n", WriteGuard::Unchecked()));
    ASSERT_TRUE(WriteFilesAtomic({{dir / "set.csv", "new\r\n"}}, WriteGuard::Unchecked()));
    EXPECT_EQ(RightsOf(dir / "single.csv"), c.after);
    EXPECT_EQ(RightsOf(dir / "set.csv"), c.after);
  }
}

TEST(StoreRights, ABackupOrARestoreIsNeverOpenToMoreUsersThanItsSource) {
  TempDataFolder data;
  Umask mask(022);
  const fs::path backup = data / "backup";
  fs::create_directory(backup);
  for (const std::string& name : BackupSetFiles()) {
    data.Write(name, "x\r\n");
    ::chmod((data / name).c_str(), 0600);
  }
  // Into an empty folder, and over an older set open to all.
  ASSERT_TRUE(BackupTo(backup));
  for (const std::string& name : BackupSetFiles()) EXPECT_EQ(RightsOf(backup / name), 0600u) << name;
  for (const std::string& name : BackupSetFiles()) ::chmod((backup / name).c_str(), 0644);
  ASSERT_TRUE(BackupTo(backup));
  for (const std::string& name : BackupSetFiles()) EXPECT_EQ(RightsOf(backup / name), 0600u) << name;

  // A restore of a set open to the group over stores kept to the user.
  for (const std::string& name : BackupSetFiles()) ::chmod((backup / name).c_str(), 0640);
  ASSERT_TRUE(RestoreFrom(backup));
  for (const std::string& name : BackupSetFiles()) EXPECT_EQ(RightsOf(data / name), 0600u) << name;
}

// Where the user may not give a replaced store its group, the new store is
// the user's own group's: that group gets no right the old group had.
TEST(StoreRights, AGroupTheUserMayNotGiveGetsNoRights) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  TempDataFolder dir;
  ::chmod(dir.path().c_str(), 0777);
  dir.Write("store.csv", "old\r\n");
  ASSERT_EQ(::chown((dir / "store.csv").c_str(), 0, 0), 0);
  ::chmod((dir / "store.csv").c_str(), 0664);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(5);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(WriteFileAtomic(dir / "store.csv", "new\r\n", WriteGuard::Unchecked()) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  struct stat st {};
  ASSERT_EQ(::stat((dir / "store.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(dir.Read("store.csv"), "new\r\n");
}

}  // namespace
}  // namespace morivo::store
