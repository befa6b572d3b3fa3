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
#include <optional>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "core/disk/error_text.h"
#include "core/disk/system_calls.h"
#include "core/sheet/print_tool.h"
#include "core/store/backup.h"
#include "core/store/data_folder.h"
#include "core/store/file_set.h"
#include "core/store/files.h"
#include "core/store/masters.h"
#include "support/access_lists.h"
#include "support/child.h"
#include "support/cut_short.h"
#include "support/ram_file_system.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;
using test::AccessListOf;
using test::HasAccessList;
using test::kFirstClerk;
using test::kFormerClerk;
using test::kOfficeGroup;
using test::kOfficeMember;
using test::kOutsider;
using test::kSecondClerk;
using test::SetAccessList;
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
// the user's own group's: the old group keeps its rights through an entry
// naming it, the new group gets no more than the others, and the others no
// more than a new file's: another user's 0666 is not passed on. The former
// owner, root, in the group named, needs no entry of its own. Even where
// the test runs with root's group among its own.
TEST(StoreRights, AGroupTheUserMayNotGiveKeepsItsRightsByName) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as a second user";
  const test::KnownUsers known;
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
  EXPECT_EQ(AccessListOf(dir / "store.csv"), "u::rw-,g::r--,g:0:rw-,m::rw-,o::r--");
  EXPECT_EQ(dir.Read("store.csv"), "new\r\n");
}

// A store made read-only for a user (root's 0444, so that a clerk cannot
// change the office's registration) is refused, alone or in a set, before
// anything is written: the message names it and says whom to ask, and the
// store stays root's, read-only and as it was. It says whose the store is
// and its rights.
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
                        !test::Says(r->message, "このファイルは、" + disk::UserText(0) + "のファイル（権限 r--r--r--）です。") ||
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

// fn run as clerk under umask 022: the umask that takes the group's write
// away from every new file.
int AsClerk(const test::Member& clerk, const std::function<int()>& fn) { return test::AsMember(clerk, fn, 022); }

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
// group), a save by one clerk over the other's store keeps both in the list
// and its mask: the saver's entry folds into the owner's, the former owner
// is named, and neither clerk's own group gets an entry of nothing. Each
// clerk reads and saves the other's store in turn, and the list stays as
// short.
TEST(StoreRights, AStoreInAFolderSharedByAccessListsStaysShared) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as two clerks";
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0770), 0);
  if (const int error = SetAccessList(dir.path(), ACL_TYPE_ACCESS, "u::rwx,g::---,o::---,m::rwx,u:5001:rwx,u:5002:rwx"))
    GTEST_SKIP() << "the file system of " << dir.path() << " keeps no access lists (" << std::strerror(error) << ")";
  ASSERT_EQ(SetAccessList(dir.path(), ACL_TYPE_DEFAULT, "u::rw,g::---,o::---,m::rw,u:5001:rw,u:5002:rw"), 0);
  const char* const kShared = "u::rw-,u:5001:rw-,g::---,m::rw-,o::---";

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
// readable by the office's group) keeps them when that clerk saves it:
// root's group still reads it by name, and root, the former owner, through
// that entry; the office's group still reads it, the clerk's own group and
// the others get nothing, as before.
TEST(StoreRights, AStoreKeepsTheGrantsOfItsOwnAccessList) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as two clerks";
  const test::KnownUsers known;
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
    EXPECT_EQ(AccessListOf(dir / name), "u::rw-,g::---,g:0:r--,g:5000:r--,m::r--,o::---") << name;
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

  // In the data folder a save first puts back a set of the user's own that
  // was cut short, and says so; refused then, it says that it changed
  // nothing itself, never that no file changed.
  TempDataFolder data;
  ASSERT_EQ(::chmod(data.path().c_str(), 01777), 0);
  data.Write(kOwnOfficeFile, "registered\r\n");
  ASSERT_EQ(::chown((data / kOwnOfficeFile).c_str(), 1, 1), 0);
  ASSERT_EQ(::chmod((data / kOwnOfficeFile).c_str(), 0666), 0);
  EXPECT_EQ(test::InChild(
                [&] {
                  SetDataFolder(data.path());
                  const std::vector<PendingFile> own = {{data / kCompanyFile, "old\r\n"}, {data / kCumulativeFile, "old\r\n"}};
                  if (!WriteFilesAtomic(own, WriteGuard::Unchecked())) return 1;
                  const std::vector<PendingFile> cut = {{data / kCompanyFile, "new\r\n"}, {data / kCumulativeFile, "new\r\n"}};
                  if (test::CutShortAt(3, [&] { return WriteFilesAtomic(cut, WriteGuard::Unchecked()).ok; }) != test::kCutShort)
                    return 2;
                  const IoResult refused = WriteFilesAtomic(
                      {{data / kProviderOfficeFile, "offices\r\n"}, {data / kOwnOfficeFile, "clerk's\r\n"}}, WriteGuard::Unchecked());
                  if (refused.ok || !test::Says(refused.message, "前回の保存が、途中で止まっていました") ||
                      !test::Says(refused.message, "ファイル「InfoA.CSV」は、" + rule) ||
                      !test::Says(refused.message, "今回の保存では、どのファイルも変更していません（変わったのは、前の状態に戻したファイルだけです）。"))
                    return 3;
                  if (refused.message.find("\rどのファイルも変更していません") != std::string::npos) return 4;
                  return ReadStoreFile(data / kCompanyFile).text == "old\r\n" ? 0 : 5;
                },
                test::kNobody),
            0);
  EXPECT_EQ(data.Read(kOwnOfficeFile), "registered\r\n");
}

// Every user may read and write a store after a save exactly as before it,
// whoever saves, in every kind of shared folder, under a wide umask and a
// narrow one: the clerks and the office's member keep their rights, the
// outsider gets none, not even through a default list given to the folder
// after its stores, or a clerk's own group that a store gets where the
// office's cannot be kept, where a group entry of nothing held them out. Where a file system without lists cannot keep
// the office's rights for such a saver, or the rights of a store's owner
// who is no longer in the office's group, the save is refused, saying who
// would lose what and what the folder's manager can do, and the store
// stays as it was (an owner whose groups cannot be looked up is taken for
// one who would lose). A store without a list saved with its group kept
// stays without one, with its mode, whoever saves; no entry names the new
// file's owner or group. Every save takes the folder's lock, whose file every
// writer of the folder may open and nobody else: in a clerk's own folder
// shared with the colleague, the colleague's lock file lets the clerk save.
TEST(StoreRights, EveryUsersRightsToAStoreAreAsBeforeTheSave) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  static const test::Member kUnlisted{5099, {5099, test::kHeldOutGroup}};  // not among the known users
  enum class Folder { setgidGroup, groupNotGiven, defaultListAdded, namedUsers, clerksOwn, noLists };
  const struct {
    const char* name;
    Folder kind;
  } folders[] = {
      {"a setgid folder of the office's group", Folder::setgidGroup},
      {"a folder of the office's group without setgid on a share that refuses a change of group", Folder::groupNotGiven},
      {"a setgid folder of the office's group given a default list after its stores", Folder::defaultListAdded},
      {"root's folder shared by entries naming the clerks", Folder::namedUsers},
      {"the first clerk's own folder shared with the colleague by a named entry", Folder::clerksOwn},
      {"a folder of the office's group without setgid on a file system without lists", Folder::noLists},
  };
  struct Store {
    const char* name;
    unsigned mode;
    const char* list;  // the store's own list, if any
    const test::Member* owner;
  };
  const Store stores[] = {
      {"a store without a list", 0660, nullptr, &kFirstClerk},
      {"a store whose list names both clerks", 0640, "u::rw,u:5001:rw,u:5002:rw,g::r,m::rw,o::-", &kFirstClerk},
      {"a store whose list names only the colleague", 0600, "u::rw,u:5002:rw,g::-,m::rw,o::-", &kFirstClerk},
      {"a store the others may read but a group's entry holds out", 0664, "u::rw,g::rw,g:6001:-,m::rw,o::r", &kFirstClerk},
      {"a store of a clerk no longer in the office's group", 0660, nullptr, &kFormerClerk},
      {"a store of a clerk the user database does not know", 0660, nullptr, &kUnlisted},
  };
  struct Saver {
    const char* name;
    const test::Member* who;
    bool groupRefused;  // the change of the new file's group is refused
  };
  // The second clerk first: the lock file is then the colleague's.
  const Saver savers[] = {
      {"saved by the second clerk", &kSecondClerk, false},
      {"saved by the first clerk", &kFirstClerk, false},
      {"saved by the second clerk, whose group cannot be kept", &kSecondClerk, true},
  };
  const test::Member* const users[] = {&kFirstClerk, &kSecondClerk, &kOfficeMember, &kFormerClerk, &kUnlisted, &kOutsider};
  const test::KnownUsers known;
  // What a save is refused for, and the words that say so.
  enum Refusal { none, group, owner };
  auto said = [](Refusal refusal, const Store& store) -> std::vector<std::string> {
    const std::string user = disk::UserText(store.owner->uid), office = disk::GroupText(kOfficeGroup);
    if (refusal == group)
      return {office + "のファイルです。", "読むことも書き込むこともできなくなります", "フォルダにsetgidを設定し（chmod g+s）"};
    if (refusal == none) return {};
    if (store.owner == &kUnlisted)
      return {user + "のファイルです。", user + "がファイルの" + office + "に入っているかどうかを確かめられないため",
              "読むことも書き込むこともできなくなるおそれがあります"};
    return {user + "のファイルです。", "アクセス制御リストがなく", user + "は、このファイルを読むことも書き込むこともできなくなります",
            "を" + office + "に加えてもらってください"};
  };

  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.name);
    TempDataFolder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const fs::path dir = top / "office";  // not the data folder: each save takes this folder's lock
    fs::create_directory(dir);
    std::optional<test::RamFileSystem> ram;
    if (folder.kind == Folder::noLists && !ram.emplace(dir).mounted()) {
      std::fprintf(stderr, "%s: not tried, ramfs could not be mounted (%s)\n", folder.name, std::strerror(ram->error()));
      continue;
    }
    const bool named = folder.kind == Folder::namedUsers;
    const bool clerks = folder.kind == Folder::clerksOwn;
    const bool setgid = folder.kind == Folder::setgidGroup || folder.kind == Folder::defaultListAdded;
    ASSERT_EQ(::chown(dir.c_str(), clerks ? kFirstClerk.uid : 0, named ? 0 : clerks ? kFirstClerk.groups[0] : kOfficeGroup), 0);
    ASSERT_EQ(::chmod(dir.c_str(), named || clerks ? 0755 : setgid ? 02775 : 0775), 0);
    if (named) {
      ASSERT_EQ(SetAccessList(dir, ACL_TYPE_ACCESS, "u::rwx,g::r-x,o::r-x,m::rwx,u:5001:rwx,u:5002:rwx"), 0);
    }
    if (clerks) {
      ASSERT_EQ(SetAccessList(dir, ACL_TYPE_ACCESS, "u::rwx,g::r-x,o::r-x,m::rwx,u:5002:rwx"), 0);
    }

    struct Cell {
      fs::path file;
      const Store* store;
      const Saver* saver;
      mode_t umask;
    };
    std::vector<Cell> cells;
    std::vector<fs::path> files;
    for (const Store& store : stores)
      for (const Saver& saver : savers)
        for (const mode_t umask : {022, 077}) {
          const std::string name = "office/s" + std::to_string(cells.size()) + ".csv";
          top.Write(name, "old\r\n");
          const fs::path file = top / name;
          ASSERT_EQ(::chown(file.c_str(), store.owner->uid, kOfficeGroup), 0);
          ASSERT_EQ(::chmod(file.c_str(), store.mode), 0);
          if (store.list && SetAccessList(file, ACL_TYPE_ACCESS, store.list) != 0) {
            ASSERT_EQ(folder.kind, Folder::noLists) << store.name;
            fs::remove(file);  // no store of a list where there are none
            continue;
          }
          cells.push_back({file, &store, &saver, umask});
          files.push_back(file);
        }
    if (folder.kind == Folder::defaultListAdded) {
      ASSERT_EQ(SetAccessList(dir, ACL_TYPE_DEFAULT, "u::rw,g::r,o::-,u:5003:rw,m::r"), 0);
    }

    std::vector<std::vector<std::string>> before;
    for (const test::Member* user : users) before.push_back(test::AccessSeenBy(*user, files));
    for (const std::string& seen : before.back()) ASSERT_EQ(seen, "--") << "the outsider";

    // Refused only where no list can keep the rights: the office's group's
    // where the group is not kept, else the owner's where they are not in it.
    auto refusalOf = [&](const Cell& cell) {
      if (folder.kind != Folder::noLists) return none;
      if (cell.saver->groupRefused) return group;
      return cell.store->owner == &kFirstClerk ? none : owner;
    };
    for (const Cell& cell : cells) {
      const bool hooked = cell.saver->groupRefused || folder.kind == Folder::groupNotGiven;
      const int saved = test::AsMember(
          *cell.saver->who,
          [&] {
            if (hooked)
              disk::testing::SetChangeOwnerFunction([](int, unsigned, unsigned) {
                errno = EPERM;
                return -1;
              });
            StoreStamps loaded{{cell.file, StampOfPath(cell.file)}};
            const IoResult r = WriteFileAtomic(cell.file, "saved\r\n", loaded);
            if (r) return 0;
            const Refusal expected = refusalOf(cell);
            for (const std::string& part : said(expected, *cell.store))
              if (!test::Says(r.message, part)) return 10;
            return static_cast<int>(expected);
          },
          cell.umask);
      EXPECT_EQ(saved, static_cast<int>(refusalOf(cell))) << cell.store->name << ", " << cell.saver->name << std::oct << ", umask "
                                        << cell.umask;
    }

    std::vector<std::vector<std::string>> after;
    for (const test::Member* user : users) after.push_back(test::AccessSeenBy(*user, files));
    const std::vector<fs::path> lockAndFolder{dir / kWriteLockFile, dir};
    for (const test::Member* user : users) {
      const std::vector<std::string> seen = test::AccessSeenBy(*user, lockAndFolder);
      EXPECT_EQ(seen[0], seen[1][1] == 'w' ? "rw" : "--")
          << "the lock file, for user " << user->uid << ": " << AccessListOf(lockAndFolder[0]);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Cell& cell = cells[i];
      SCOPED_TRACE(::testing::Message() << cell.store->name << ", " << cell.saver->name << std::oct << ", umask "
                                        << cell.umask << ": " << AccessListOf(cell.file));
      const bool refused = refusalOf(cell) != none;
      for (std::size_t u = 0; u < std::size(users); ++u)
        EXPECT_EQ(after[u][i], before[u][i]) << "user " << users[u]->uid;
      EXPECT_EQ(top.Read(cell.file.lexically_relative(top.path()).string()), refused ? "old\r\n" : "saved\r\n");
      const Owned now = OwnerOf(cell.file);
      const std::string list = "," + AccessListOf(cell.file) + ",";
      EXPECT_EQ(list.find(",u:" + std::to_string(now.uid) + ":"), std::string::npos) << "the owner named";
      EXPECT_EQ(list.find(",g:" + std::to_string(now.gid) + ":"), std::string::npos) << "the group named";
      // Whoever saved, where the group was kept and the owner is in it.
      if (!cell.store->list && cell.store->owner == &kFirstClerk && !cell.saver->groupRefused &&
          folder.kind != Folder::groupNotGiven) {
        EXPECT_FALSE(HasAccessList(cell.file));
        EXPECT_EQ(now.mode, 0660u);
      }
    }
  }
}

// Saves back and forth between the clerks leave a store without a list as
// it began: the former owner is in the group the store keeps. Where one
// clerk could not give the store the office's group (a share that refuses
// the change), that group keeps its rights by name, and the next save by a
// clerk who may give it makes it the store's own group again. Every
// member keeps read and write throughout, the outsider gets nothing.
TEST(StoreRights, SavesBackAndForthLeaveNoListAndBringTheGroupBack) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  TempDataFolder top;
  ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
  const fs::path dir = top / "office";
  fs::create_directory(dir);
  ASSERT_EQ(::chown(dir.c_str(), 0, kOfficeGroup), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0775), 0);
  const fs::path store = dir / "store.csv";
  top.Write("office/store.csv", "old\r\n");
  ASSERT_EQ(::chown(store.c_str(), kFirstClerk.uid, kOfficeGroup), 0);
  ASSERT_EQ(::chmod(store.c_str(), 0660), 0);
  if (const int error = SetAccessList(store, ACL_TYPE_ACCESS, "u::rw,g::rw,o::-"))
    GTEST_SKIP() << "the file system of " << dir << " keeps no access lists (" << std::strerror(error) << ")";
  const struct {
    const test::Member* who;
    bool groupRefused;
    gid_t group;       // the store's afterwards
    const char* list;  // its list afterwards
  } steps[] = {
      {&kSecondClerk, true, 5002, "u::rw-,g::---,g:5000:rw-,m::rw-,o::---"},
      {&kSecondClerk, false, kOfficeGroup, "u::rw-,g::rw-,o::---"},
      {&kFirstClerk, false, kOfficeGroup, "u::rw-,g::rw-,o::---"},
      {&kSecondClerk, false, kOfficeGroup, "u::rw-,g::rw-,o::---"},
      {&kFirstClerk, false, kOfficeGroup, "u::rw-,g::rw-,o::---"},
  };
  int n = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(::testing::Message() << "save " << ++n << " by " << step.who->uid);
    const bool refuse = step.groupRefused;
    EXPECT_EQ(test::AsMember(*step.who,
                             [&] {
                               if (refuse)
                                 disk::testing::SetChangeOwnerFunction([](int, unsigned, unsigned) {
                                   errno = EPERM;
                                   return -1;
                                 });
                               StoreStamps loaded{{store, StampOfPath(store)}};
                               return WriteFileAtomic(store, "saved " + std::to_string(n), loaded) ? 0 : 1;
                             }),
              0);
    const Owned o = OwnerOf(store);
    EXPECT_EQ(o.uid, step.who->uid);
    EXPECT_EQ(o.gid, step.group);
    EXPECT_EQ(AccessListOf(store), step.list);
    for (const test::Member* user : {&kFirstClerk, &kSecondClerk, &kOfficeMember})
      EXPECT_EQ(test::AccessSeenBy(*user, {store})[0], "rw") << "user " << user->uid;
    EXPECT_EQ(test::AccessSeenBy(kOutsider, {store})[0], "--");
  }
}

// A refusal over a store's rights says its true cause. An access list the
// file system will not set (it reads lists but sets none, or has no room
// for one) is named as such, not as a failed write of the temporary file;
// a store that needs no list is saved there as ever. A store of root's
// group on a file system without lists is refused without the advice to
// give the folder root's group, or to join it. A refused store stays as
// it was.
TEST(StoreRights, ARefusalOverAStoresRightsNamesItsTrueCause) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  static int refusal = 0;  // what the file system says to setting a list; 0: it sets them
  const std::string office = disk::GroupText(kOfficeGroup), root = disk::GroupText(0);
  struct Case {
    const char* name;
    bool withoutLists;  // on ramfs
    uid_t owner;
    gid_t group;
    unsigned mode;
    const char* list;
    int refusal;
    std::vector<std::string> says;  // empty: saved
    std::vector<std::string> never;
  } cases[] = {
      {"a store whose list names the colleague, where lists are read but never set", false, kFirstClerk.uid,
       kOfficeGroup, 0600, "u::rw,u:5002:rw,g::-,m::rw,o::-", EOPNOTSUPP,
       {"ファイル「s.csv」を保存できませんでした。新しいファイルに、元のファイルを使えたユーザーとグループを、"
        "アクセス制御リストで設定できませんでした（" + disk::SystemErrorText(EOPNOTSUPP) + "）。",
        "アクセス制御リストを読めても、設定はできないようです。", "元の内容はそのまま残っています。"},
       {"一時ファイル"}},
      {"the same where the disk has no room for a list", false, kFirstClerk.uid, kOfficeGroup, 0600,
       "u::rw,u:5002:rw,g::-,m::rw,o::-", ENOSPC,
       {"アクセス制御リストで設定できませんでした（" + disk::SystemErrorText(ENOSPC) + "）。"},
       {"一時ファイル", "読めても"}},
      {"a store that needs no list, where lists are read but never set", false, kFirstClerk.uid, kOfficeGroup, 0660,
       nullptr, EOPNOTSUPP, {}, {}},
      {"a store of root's group on a file system without lists", true, 0, 0, 0666, nullptr, 0,
       {"ファイル「s.csv」は、" + root + "のファイルです。", "フォルダとその中のデータファイルのグループを、"
        "データを使うユーザーがみな入っているグループにして、フォルダにsetgidを設定してもらってください（chmod g+s）。"},
       {root + "にしてもらって", "加えて"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const fs::path dir = top / "office";
    fs::create_directory(dir);
    std::optional<test::RamFileSystem> ram;
    if (c.withoutLists && !ram.emplace(dir).mounted()) {
      std::fprintf(stderr, "%s: not tried, ramfs could not be mounted (%s)\n", c.name, std::strerror(ram->error()));
      continue;
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    const fs::path store = dir / "s.csv";
    top.Write("office/s.csv", "old\r\n");
    ASSERT_EQ(::chown(store.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(store.c_str(), c.mode), 0);
    if (c.list) {
      ASSERT_EQ(SetAccessList(store, ACL_TYPE_ACCESS, c.list), 0);
    }
    const std::string before = AccessListOf(store);
    refusal = c.refusal;
    EXPECT_EQ(AsClerk(kSecondClerk,
                      [&] {
                        if (refusal)
                          disk::testing::SetPutListFunction([](int) {
                            errno = refusal;
                            return -1;
                          });
                        const IoResult r = WriteFileAtomic(store, "saved\r\n", WriteGuard::Unchecked());
                        if (c.says.empty()) return r ? 0 : 1;
                        bool right = !r.ok;
                        for (const std::string& part : c.says) right = test::Says(r.message, part) && right;
                        for (const std::string& part : c.never)
                          if (r.message.find(part) != std::string::npos) {
                            std::fprintf(stderr, "not expected \"%s\" in: %s\n", part.c_str(), r.message.c_str());
                            right = false;
                          }
                        return right ? 0 : 2;
                      }),
              0);
    EXPECT_EQ(top.Read("office/s.csv"), c.says.empty() ? "saved\r\n" : "old\r\n");
    if (!c.says.empty()) {
      EXPECT_EQ(AccessListOf(store), before);
      EXPECT_EQ(test::EntriesIn(dir), 1) << "no work file left";
    }
  }
}

// A medium that keeps no rights per user (a FAT or exFAT stick mounted for
// the first clerk: uid=, gid=, umask=) refuses a change of the rights of a
// new file, even the program's own, to every other user (EPERM), to root
// too where the mode cannot be shown (ENOSYS), and, through FUSE, to the
// medium's own user as well. It is known by that refusal, or by the
// kernel's FAT magic, whoever saves: the file keeps what the medium gives,
// as every file there does, and the save and the backup go on; a
// cut-short backup's leftover there is no other user's, and goes with the
// backup. A change of mode that fails for another reason still fails the
// save and the backup, and another user's leftover is theirs.
TEST(StoreRights, OnAMediumThatKeepsNoRightsPerUserASaveAndABackupGoOn) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;  // the first clerk's store needs no list: its mode is changed
  static int refusal = 0;        // what the medium says to a change of rights
  static long fileSystem = 0;    // the kind the medium shows, 0: the disk's own
  constexpr long kFatMagic = 0x4d44, kFuseMagic = 0x65735546;
  struct Case {
    const char* name;
    const test::Member* who;  // nullptr: root
    int refusal;
    long fileSystem;
    bool goesOn;
  } cases[] = {
      {"the second clerk on a FAT medium mounted for the first", &kSecondClerk, EPERM, kFatMagic, true},
      {"root on a FAT medium that cannot show the mode", nullptr, ENOSYS, kFatMagic, true},
      {"the medium's own user on FAT through FUSE", &kFirstClerk, ENOSYS, kFuseMagic, true},
      {"the second clerk where only the refusal tells (exFAT through FUSE)", &kSecondClerk, EPERM, 0, true},
      {"the second clerk where the change of mode fails for another reason", &kSecondClerk, EIO, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder data;
    ASSERT_EQ(::chmod(data.path().c_str(), 0777), 0);
    for (const std::string& name : BackupSetFiles()) {
      data.Write(name, "data\r\n");
      ASSERT_EQ(::chmod((data / name).c_str(), 0644), 0);
    }
    const fs::path medium = data / "medium";
    fs::create_directory(medium);
    ASSERT_EQ(::chown(medium.c_str(), kFirstClerk.uid, kOfficeGroup), 0);
    ASSERT_EQ(::chmod(medium.c_str(), 02775), 0);
    const std::string leftover = "medium/." + std::string(kOwnOfficeFile) + ".tmp~mca~Ab12Cd34Ef56";
    for (const std::string& name : {std::string("medium/") + kOwnOfficeFile, std::string("medium/store.csv"), leftover}) {
      data.Write(name, "old\r\n");
      ASSERT_EQ(::chown((data / name).c_str(), kFirstClerk.uid, kOfficeGroup), 0);
      ASSERT_EQ(::chmod((data / name).c_str(), 0664), 0);
    }
    refusal = c.refusal;
    fileSystem = c.fileSystem;
    const bool goesOn = c.goesOn;
    auto saveAndBackUp = [&] {
      disk::testing::SetChangeModeFunction([](int, unsigned) {
        errno = refusal;
        return -1;
      });
      if (fileSystem)
        disk::testing::SetFileSystemFunction([](int, struct statfs* fs) {
          *fs = {};
          fs->f_type = fileSystem;
          return 0;
        });
      const IoResult save = WriteFileAtomic(medium / "store.csv", "saved\r\n", WriteGuard::Unchecked());
      const IoResult backup = BackupTo(medium);
      if (goesOn) return save && backup ? 0 : 1;
      const std::string why = "一時ファイルを書き込めませんでした（" + disk::SystemErrorText(EIO) + "）";
      return !save && test::Says(save.message, why) && !backup && test::Says(backup.message, why) ? 0 : 2;
    };
    EXPECT_EQ(c.who ? test::AsMember(*c.who, saveAndBackUp) : test::InChild(saveAndBackUp), 0);
    EXPECT_EQ(data.Read("medium/store.csv"), c.goesOn ? "saved\r\n" : "old\r\n");
    EXPECT_EQ(data.Read(std::string("medium/") + kOwnOfficeFile), c.goesOn ? "data\r\n" : "old\r\n");
    EXPECT_EQ(fs::exists(data / leftover), !c.goesOn);
  }
}

}  // namespace
}  // namespace morivo::store
