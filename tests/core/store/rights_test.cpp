// The office's files keep their rights: a store that replaces the user's
// own keeps its rights, one that replaces another user's is no more open
// to the other users than the umask lets a new file be, a store shared by a
// group or an access list stays shared, a new one gets what the umask
// gives, a copy is never open to more users than its source, and a store
// the user may not write, or may not replace in a folder where only a
// file's owner may, is refused, not taken over.
#include <gtest/gtest.h>
#include <acl/libacl.h>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/sheet/print_tool.h"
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
      {022, own, 0600, 0600},   {077, own, 0644, 0644},   {022, others, 0666, 0664}, {077, others, 0666, 0660},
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
      // Another user's store of the saver's group: the group keeps its
      // rights, the other users get no more than the umask gives.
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
// the user's own group's: that group gets what a new file's group gets, not
// the old group's write, even where the test runs with root's group among
// its own.
TEST(StoreRights, AGroupTheUserMayNotGiveGetsANewFilesGroupRights) {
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
  EXPECT_EQ(st.st_mode & 0777, 0644u);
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

// Two clerks of an office, each with a group of its own and the office's
// group as well; neither is in the other's own group.
struct Clerk {
  uid_t uid;
  gid_t gid;
};
constexpr gid_t kOfficeGroup = 5000;
constexpr Clerk kFirstClerk{5001, 5001};
constexpr Clerk kSecondClerk{5002, 5002};

// fn run as clerk, a member of the office's group, under umask 022: the
// umask that takes the group's write away from every new file.
int AsClerk(const Clerk& clerk, const std::function<int()>& fn) {
  return test::InChild([&] {
    const gid_t groups[] = {clerk.gid, kOfficeGroup};
    if (::setgroups(2, groups) != 0 || ::setgid(clerk.gid) != 0 || ::setuid(clerk.uid) != 0) return 90;
    ::umask(022);
    return fn();
  });
}

// The stores a save writes, alone and in a set.
const char* const kSaved[] = {"single.csv", "set.csv"};

// Saves bytes into both, after reading what they hold: the text the last
// save left. 0 when all went well.
int ReadAndSave(const fs::path& dir, std::string_view expected, std::string_view bytes) {
  for (const char* name : kSaved)
    if (fs::exists(dir / name) && ReadWholeFile(dir / name) != std::string(expected)) return 1;
  if (!WriteFileAtomic(dir / "single.csv", bytes, WriteGuard::Unchecked())) return 2;
  return WriteFilesAtomic({{dir / "set.csv", std::string(bytes)}}, WriteGuard::Unchecked()) ? 0 : 3;
}

struct Owned {
  uid_t uid;
  gid_t gid;
  unsigned mode;
};
Owned OwnerOf(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return {0, 0, 0xFFFF};
  return {st.st_uid, st.st_gid, st.st_mode & 07777u};
}

// The file's access list as getfacl shows it, one entry a line.
std::string AccessListOf(const fs::path& p) {
  acl_t list = ::acl_get_file(p.c_str(), ACL_TYPE_ACCESS);
  if (!list) return "(" + std::string(std::strerror(errno)) + ")";
  char* text = ::acl_to_text(list, nullptr);
  std::string shown = text ? text : "";
  ::acl_free(text);
  ::acl_free(list);
  return shown;
}

// 0, or why the list could not be set.
int SetAccessList(const fs::path& p, acl_type_t type, const char* text) {
  acl_t list = ::acl_from_text(text);
  if (!list) return errno;
  const int set = ::acl_set_file(p.c_str(), type, list);
  const int error = errno;
  ::acl_free(list);
  return set == 0 ? 0 : error;
}

// In a setgid folder of the office's group, a clerk saving over the other
// clerk's 0660 store under umask 022 leaves it the group's 0660: the other
// clerk saves again, and the store stays the group's.
TEST(StoreRights, AStoreInASetgidGroupFolderStaysTheGroups) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as two clerks";
  TempDataFolder dir;
  ASSERT_EQ(::chown(dir.path().c_str(), 0, kOfficeGroup), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 02770), 0);
  for (const char* name : kSaved) {
    dir.Write(name, "first\r\n");
    ASSERT_EQ(::chown((dir / name).c_str(), kFirstClerk.uid, kOfficeGroup), 0);
    ASSERT_EQ(::chmod((dir / name).c_str(), 0660), 0);
  }
  EXPECT_EQ(AsClerk(kSecondClerk, [&] { return ReadAndSave(dir.path(), "first\r\n", "second\r\n"); }), 0);
  for (const char* name : kSaved) {
    const Owned o = OwnerOf(dir / name);
    EXPECT_EQ(o.mode, 0660u) << name << std::oct << ": " << o.mode;
    EXPECT_EQ(o.gid, kOfficeGroup) << name;
    EXPECT_EQ(o.uid, kSecondClerk.uid) << name;
  }
  EXPECT_EQ(AsClerk(kFirstClerk, [&] { return ReadAndSave(dir.path(), "second\r\n", "first again\r\n"); }), 0);
  for (const char* name : kSaved) {
    const Owned o = OwnerOf(dir / name);
    EXPECT_EQ(o.mode, 0660u) << name << std::oct << ": " << o.mode;
    EXPECT_EQ(o.gid, kOfficeGroup) << name;
    EXPECT_EQ(dir.Read(name), "first again\r\n");
  }
}

// In a folder shared by default access lists that name both clerks (and no
// group), a save by one clerk over the other's store keeps the list and its
// mask: each clerk reads and saves the other's store in turn.
TEST(StoreRights, AStoreInAFolderSharedByAccessListsStaysShared) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as two clerks";
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0770), 0);
  if (const int error = SetAccessList(dir.path(), ACL_TYPE_ACCESS, "u::rwx,g::---,o::---,m::rwx,u:5001:rwx,u:5002:rwx"))
    GTEST_SKIP() << "the file system of " << dir.path() << " keeps no access lists (" << std::strerror(error) << ")";
  ASSERT_EQ(SetAccessList(dir.path(), ACL_TYPE_DEFAULT, "u::rw,g::---,o::---,m::rw,u:5001:rw,u:5002:rw"), 0);
  const char* const kShared = "user::rw-\nuser:5001:rw-\nuser:5002:rw-\ngroup::---\nmask::rw-\nother::---\n";

  EXPECT_EQ(AsClerk(kFirstClerk, [&] { return ReadAndSave(dir.path(), "", "first\r\n"); }), 0);
  EXPECT_EQ(AsClerk(kSecondClerk, [&] { return ReadAndSave(dir.path(), "first\r\n", "second\r\n"); }), 0);
  for (const char* name : kSaved) {
    const Owned o = OwnerOf(dir / name);
    EXPECT_EQ(o.mode, 0660u) << name << std::oct << ": " << o.mode;
    EXPECT_EQ(o.uid, kSecondClerk.uid) << name;
    EXPECT_EQ(AccessListOf(dir / name), kShared) << name;
  }
  EXPECT_EQ(AsClerk(kFirstClerk, [&] { return ReadAndSave(dir.path(), "second\r\n", "first again\r\n"); }), 0);
  EXPECT_EQ(AsClerk(kSecondClerk, [&] { return ReadAndSave(dir.path(), "first again\r\n", "second again\r\n"); }), 0);
  for (const char* name : kSaved) {
    EXPECT_EQ(AccessListOf(dir / name), kShared) << name;
    EXPECT_EQ(dir.Read(name), "second again\r\n");
  }
}

// A store with grants of its own (root's, read-only but for one clerk, and
// readable by the office's group) keeps them when that clerk saves it: the
// office's group still reads it, its mask is no wider than the umask lets
// the clerk's group have, and the others get nothing, as before.
TEST(StoreRights, AStoreKeepsTheGrantsOfItsOwnAccessList) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as two clerks";
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  for (const char* name : kSaved) {
    dir.Write(name, "registered\r\n");
    ASSERT_EQ(::chmod((dir / name).c_str(), 0440), 0);
    if (const int error = SetAccessList(dir / name, ACL_TYPE_ACCESS, "u::r,g::r,o::---,m::rw,u:5001:rw,g:5000:r"))
      GTEST_SKIP() << "the file system of " << dir.path() << " keeps no access lists (" << std::strerror(error) << ")";
  }
  EXPECT_EQ(AsClerk(kFirstClerk, [&] { return ReadAndSave(dir.path(), "registered\r\n", "first\r\n"); }), 0);
  for (const char* name : kSaved) {
    const Owned o = OwnerOf(dir / name);
    EXPECT_EQ(o.mode, 0640u) << name << std::oct << ": " << o.mode;
    EXPECT_EQ(o.uid, kFirstClerk.uid) << name;
    EXPECT_EQ(AccessListOf(dir / name),
              "user::rw-\nuser:5001:rw-\t#effective:r--\ngroup::r--\ngroup:5000:r--\nmask::r--\nother::---\n")
        << name;
  }
  // The other clerk, in the office's group but not the first clerk's own,
  // reads it through the group's grant alone.
  EXPECT_EQ(AsClerk(kSecondClerk,
                    [&] {
                      for (const char* name : kSaved)
                        if (ReadWholeFile(dir / name) != std::string("first\r\n")) return 1;
                      return 0;
                    }),
            0);
}

// In a folder where only a file's owner may replace it (the sticky bit),
// another user's store or print script is refused before anything is
// written: the message names the owner and the folder's rule, and says how
// printing can go on. The user's own files there are saved as ever.
TEST(StoreRights, AnotherUsersFileInAFolderOnlyItsOwnerMayReplaceIsRefusedFirst) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as a second user";
  const struct passwd* owner = ::getpwuid(1);
  if (!owner) GTEST_SKIP() << "no user 1 to own the files";
  const std::string ownerName = owner->pw_name;
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
  const std::string script(sheet::kPrintScriptFileName);
  dir.Write(kOwnOfficeFile, "registered\r\n");
  dir.Write(script, "T;\r\n");
  for (const std::string& name : {std::string(kOwnOfficeFile), script}) {
    ASSERT_EQ(::chown((dir / name).c_str(), 1, 1), 0);
    ASSERT_EQ(::chmod((dir / name).c_str(), 0666), 0);
  }
  const std::string rule = "ユーザー「" + ownerName + "」のファイルです。";
  EXPECT_EQ(test::InChild(
                [&] {
                  const IoResult single = WriteFileAtomic(dir / kOwnOfficeFile, "clerk's\r\n", WriteGuard::Unchecked());
                  const IoResult set = WriteFilesAtomic(
                      {{dir / kCompanyFile, "companies\r\n"}, {dir / kOwnOfficeFile, "clerk's\r\n"}}, WriteGuard::Unchecked());
                  for (const IoResult* r : {&single, &set})
                    if (r->ok || !test::Says(r->message, "ファイル「InfoA.CSV」は、" + rule) ||
                        !test::Says(r->message, "スティッキービット") || !test::Says(r->message, "保存を中止しました。"))
                      return 1;
                  sheet::TPrintTool tool;
                  tool.SetFileName(sheet::kPrintScriptFileName);
                  const IoResult print = tool.OpenFile();
                  if (print.ok || !test::Says(print.message, "印刷データファイル「PrnDemo.tmp」は、" + rule) ||
                      !test::Says(print.message, "印刷したユーザーがプログラムを終了すると削除されます"))
                    return 2;
                  for (int i = 0; i < 2; ++i)
                    if (!WriteFileAtomic(dir / "own.csv", "own\r\n", WriteGuard::Unchecked())) return 3;
                  return 0;
                },
                test::kNobody),
            0);
  EXPECT_EQ(dir.Read(kOwnOfficeFile), "registered\r\n");
  EXPECT_EQ(dir.Read(script), "T;\r\n");
  EXPECT_EQ(OwnerOf(dir / kOwnOfficeFile).uid, 1u);
  EXPECT_EQ(OwnerOf(dir / script).uid, 1u);
  EXPECT_EQ(test::EntriesIn(dir.path()), 3) << "nothing written but the user's own store";
}

}  // namespace
}  // namespace morivo::store
