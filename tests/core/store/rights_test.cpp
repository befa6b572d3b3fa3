// The office's files keep their rights: a store that replaces the user's
// own keeps its rights, one that replaces another user's is no more open
// than the umask lets a new file be, a new one gets what the umask gives,
// a copy is never open to more users than its source, and a store the user
// may not write is refused, not taken over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/files.h"
#include "core/store/masters.h"
#include "support/child.h"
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

// Who saves in a case: where the test runs as root, another user, so that
// root's files are another user's to it; else the test's own user.
test::User Saver() { return test::RunAsRoot() ? test::kNobody : test::User{::geteuid(), ::getegid()}; }
std::optional<test::User> AsSaver() { return test::RunAsRoot() ? std::optional(test::kNobody) : std::nullopt; }

TEST(StoreRights, AReplacedStoreIsNeverMoreOpenThanItsOwnerLetItBe) {
  enum Owner { none, own, others };
  struct Case {
    mode_t umask;
    Owner owner;
    unsigned before;
    unsigned after;
  } cases[] = {
      {022, none, 0, 0644},     {077, none, 0, 0600},     {022, own, 0640, 0640},   {077, own, 0640, 0640},
      {022, own, 0600, 0600},   {077, own, 0644, 0644},   {022, others, 0666, 0644}, {077, others, 0666, 0600},
  };
  const test::User saver = Saver();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::oct << "umask " << c.umask << ", store " << c.before
                                      << (c.owner == others ? " of another user" : ""));
    if (c.owner == others && !test::RunAsRoot()) continue;
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    for (const char* name : {"single.csv", "set.csv"}) {
      if (c.owner == none) continue;
      dir.Write(name, "old\r\n");
      // Another user's store of the saver's group: that group keeps what
      // the umask lets it have.
      if (test::RunAsRoot()) {
        ASSERT_EQ(::chown((dir / name).c_str(), c.owner == own ? saver.uid : 0, saver.gid), 0);
      }
      ASSERT_EQ(::chmod((dir / name).c_str(), c.before), 0);
    }
    EXPECT_EQ(test::InChild(
                  [&] {
                    ::umask(c.umask);
                    return WriteFileAtomic(dir / "single.csv", "new\r\n", WriteGuard::Unchecked()) &&
                                   WriteFilesAtomic({{dir / "set.csv", "new\r\n"}}, WriteGuard::Unchecked())
                               ? 0
                               : 1;
                  },
                  AsSaver()),
              0);
    for (const char* name : {"single.csv", "set.csv"}) {
      EXPECT_EQ(RightsOf(dir / name), c.after) << name << std::oct << ": " << RightsOf(dir / name);
      EXPECT_EQ(dir.Read(name), "new\r\n");
    }
  }
}

TEST(StoreRights, ABackupIsNeverOpenToMoreUsersThanItsSource) {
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
}

// A restore gives each store the rights of the store it replaces, as a save
// does: a set backed up under a narrow umask does not lock the group out of
// its stores, and a set restored from a read-only backup (read-only files,
// a protected folder) can be saved again. A store the folder lacked gets
// what the umask gives.
TEST(StoreRights, ARestoredStoreGetsTheRightsOfTheStoreItReplaces) {
  struct Case {
    const char* name;
    unsigned backedUp;  // the backup's files
    bool protectedFolder;  // another user's folder the saver may only read
    unsigned before;    // the data folder's stores; 0: none
    unsigned after;
  } cases[] = {
      {"a set backed up under umask 077 over the group's stores", 0600, false, 0664, 0664},
      {"read-only files", 0444, false, 0644, 0644},
      {"read-only files in a protected folder", 0444, true, 0640, 0640},
      {"stores the data folder lacked", 0400, false, 0, 0644},
  };
  Umask mask(022);
  const test::User saver = Saver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.protectedFolder && !test::RunAsRoot()) continue;
    TempDataFolder data;
    const fs::path backup = data / "backup";
    fs::create_directory(backup);
    for (const std::string& name : BackupSetFiles()) {
      data.Write("backup/" + name, "restored\r\n");
      ASSERT_EQ(::chmod((backup / name).c_str(), c.backedUp), 0);
      if (!c.before) continue;
      data.Write(name, "current\r\n");
      ASSERT_EQ(::chmod((data / name).c_str(), c.before), 0);
    }
    if (test::RunAsRoot()) {
      for (const auto& e : fs::recursive_directory_iterator(data.path()))
        ASSERT_EQ(::chown(e.path().c_str(), c.protectedFolder && e.path().parent_path() == backup ? 0 : saver.uid, saver.gid), 0);
      ASSERT_EQ(::chown(data.path().c_str(), saver.uid, saver.gid), 0);
      ASSERT_EQ(::chown(backup.c_str(), c.protectedFolder ? 0 : saver.uid, saver.gid), 0);
      ASSERT_EQ(::chmod(backup.c_str(), c.protectedFolder ? 0555 : 0755), 0);
    }
    EXPECT_EQ(test::InChild(
                  [&] {
                    if (!RestoreFrom(backup)) return 1;
                    // And saved again, each of them.
                    for (const std::string& name : BackupSetFiles())
                      if (!WriteFileAtomic(data / name, "saved\r\n", WriteGuard::Unchecked())) return 2;
                    return 0;
                  },
                  AsSaver()),
              0);
    for (const std::string& name : BackupSetFiles()) {
      EXPECT_EQ(RightsOf(data / name), c.after) << name << std::oct << ": " << RightsOf(data / name);
      EXPECT_EQ(data.Read(name), "saved\r\n") << name;
      EXPECT_EQ(RightsOf(backup / name), c.backedUp) << name;
    }
  }
}

// Where the user may not give a replaced store its group, the new store is
// the user's own group's: that group gets no right the old group had, even
// where the test runs with root's group among its own.
TEST(StoreRights, AGroupTheUserMayNotGiveGetsNoRights) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as a second user";
  TempDataFolder dir;
  ::chmod(dir.path().c_str(), 0777);
  dir.Write("store.csv", "old\r\n");
  ASSERT_EQ(::chown((dir / "store.csv").c_str(), 0, 0), 0);
  ::chmod((dir / "store.csv").c_str(), 0666);
  EXPECT_EQ(test::InChild(
                [&] {
                  ::umask(022);
                  return WriteFileAtomic(dir / "store.csv", "new\r\n", WriteGuard::Unchecked()) ? 0 : 1;
                },
                test::kNobody),
            0);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "store.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, test::kNobody.gid);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
  EXPECT_EQ(dir.Read("store.csv"), "new\r\n");
}

// A store made read-only for a user (root's 0444, so that a clerk cannot
// change the office's registration) is refused, alone or in a set, before
// anything is written: the message names it and says whom to ask, and the
// store stays root's, read-only and as it was.
TEST(StoreRights, AStoreTheUserMayNotWriteIsRefusedNotReplaced) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as a second user";
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  dir.Write(kOwnOfficeFile, "registered\r\n");
  ASSERT_EQ(::chmod((dir / kOwnOfficeFile).c_str(), 0444), 0);
  EXPECT_EQ(test::InChild(
                [&] {
                  TOwnOfficeRecord office;
                  office.officeName = "clerk's";
                  const IoResult single = WriteOwnOffice(office, WriteGuard::Unchecked());
                  const IoResult set = WriteFilesAtomic(
                      {{dir / kCompanyFile, "companies\r\n"}, {dir / kOwnOfficeFile, "clerk's\r\n"}}, WriteGuard::Unchecked());
                  for (const IoResult* r : {&single, &set})
                    if (r->ok || !test::Says(r->message, "ファイル「InfoA.CSV」は、このユーザーには変更が許されていないため、保存を中止しました。") ||
                        !test::Says(r->message, "このフォルダを管理している人に相談してください。"))
                      return 1;
                  return 0;
                },
                test::kNobody),
            0);
  EXPECT_EQ(dir.Read(kOwnOfficeFile), "registered\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((dir / kOwnOfficeFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(test::EntriesIn(dir.path()), 1) << "nothing of the set written";
}

}  // namespace
}  // namespace morivo::store
