// The locks of the data folder: a lock that cannot be taken is never
// dropped without a word, and no lock file can hang or split the program.
#include "core/disk/system_calls.h"
#include "core/store/guard.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/files.h"
#include "core/disk/error_text.h"
#include "support/access_lists.h"
#include "support/child.h"
#include "support/ram_file_system.h"
#include "support/socket_file.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

struct FlockFails {
  explicit FlockFails(disk::testing::FlockFunction fn) { disk::testing::SetFlockFunction(fn); }
  ~FlockFails() { disk::testing::SetFlockFunction(nullptr); }
};

using test::InChild;
using test::kNobody;
using test::Says;
using test::User;
int AsAnotherUser(const std::function<int()>& fn, User user = kNobody) { return InChild(fn, user); }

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
// plain open would wait on for ever, a folder, a link, a socket, a device),
// the start never hangs: the lock is refused with a message that names the
// file for what it is, whether or not the user may open it.
TEST(FolderLocks, ALockFileThatIsNoFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* kind;
    bool needsRoot = false;
  } cases[] = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "名前付きパイプです"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダです"},
      {"a link", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "リンクです"},
      {"a socket", [](const fs::path& p) { test::MakeSocket(p); }, "ソケットです"},
      {"a device", [](const fs::path& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0); },
       "デバイスファイルです", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) continue;
    TempDataFolder dir;
    c.make(dir / kInstanceLockFile);
    const FolderLock lock(dir.path(), kInstanceLockFile);
    EXPECT_EQ(lock.state(), FolderLock::State::failed);
    EXPECT_NE(lock.Problem().find("「.MorivoCareA.instance.lock」は、通常のファイルではありません"), std::string::npos)
        << lock.Problem();
    EXPECT_NE(lock.Problem().find(c.kind), std::string::npos) << lock.Problem();
  }
  // A pipe the user may not open for writing, in a folder the user may only
  // read and in one the user may write. From the one the user may only
  // read the user cannot remove it as it stands: where the folder is
  // another's, its manager is asked to; where it is the user's own, the
  // user is told to let themselves write it first, and then can.
  for (const mode_t folderMode : {0755, 0777}) {
    SCOPED_TRACE(folderMode);
    TempDataFolder dir;
    const fs::path pipe = dir / kInstanceLockFile;
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const fs::path folder = dir.path();
    const bool asRoot = ::geteuid() == 0;
    const std::string ask = folderMode == 0777 ? "このファイルを削除してください。"
                            : asRoot           ? "このファイルは" + UserText(0) +
                                           "のもので、このユーザーには削除できません。フォルダを管理している人に削除してもらってください。"
                                               : std::string("このファイルは、このユーザーが今は書き込めないフォルダにあります。"
                                                             "このフォルダの持ち主はこのユーザーなので、フォルダに書き込めるようにしてから"
                                                             "（chmod u+w）、このファイルを削除してください。");
    auto refused = [folder, ask, asRoot] {
      const FolderLock lock(folder, kInstanceLockFile);
      if (lock.state() != FolderLock::State::failed ||
          !Says(lock.Problem(), "は、通常のファイルではありません（名前付きパイプです）。" + ask))
        return 1;
      if (asRoot) return 0;
      // As told: the folder's owner lets themselves write it, and removes it.
      if (::chmod(folder.c_str(), 0755) != 0) return 2;
      return ::unlink((folder / kInstanceLockFile).c_str()) != 0 ? 3 : 0;
    };
    if (asRoot) {
      ASSERT_EQ(::chmod(folder.c_str(), folderMode), 0);
      EXPECT_EQ(AsAnotherUser(refused), 0);
    } else {
      ASSERT_EQ(::chmod(pipe.c_str(), 0444), 0);
      ASSERT_EQ(::chmod(folder.c_str(), folderMode == 0777 ? 0777 : 0555), 0);
      EXPECT_EQ(InChild(refused), 0);
    }
  }
}

// A lock file that is also another name of a file (a hard link to one of
// the user's own files elsewhere, which anyone who may write the folder can
// make) is no lock file: neither a start nor a save opens that file up, and
// both say to remove it. So too where the file is the user's own and read-only.
TEST(FolderLocks, ALockFileThatIsAlsoAnotherFileIsRefusedAndLeftAsItIs) {
  for (const mode_t mode : {0600, 0444}) {
    SCOPED_TRACE(mode);
    TempDataFolder elsewhere;
    elsewhere.Write("private.txt", "mine");
    const fs::path own = elsewhere / "private.txt";
    ASSERT_EQ(::chmod(own.c_str(), mode), 0);
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    for (const char* name : {kInstanceLockFile, kWriteLockFile}) fs::create_hard_link(own, dir / name);
    const fs::path folder = dir.path();
    auto refused = [folder] {
      const FolderLock start(folder, kInstanceLockFile);
      const IoResult save = WriteFileAtomic(folder / "a.csv", "new", WriteGuard::Unchecked());
      const char* const removeIt = "は、ほかの名前でもあるファイルです（ハードリンクです）。"
                                   "ロックファイルには使えないため、変更していません。このファイルを削除してください。";
      return start.state() == FolderLock::State::failed &&
                     Says(InstanceLockFailedMessage(folder, start), std::string("「") + kInstanceLockFile + "」" + removeIt) &&
                     !save.ok && Says(save.message, std::string("「") + kWriteLockFile + "」" + removeIt)
                 ? 0
                 : 1;
    };
    if (mode == 0444 && ::geteuid() == 0) {
      // The user's own file that the user may not write.
      ASSERT_EQ(::chown(own.c_str(), kNobody.uid, kNobody.gid), 0);
      EXPECT_EQ(AsAnotherUser(refused), 0);
    } else {
      EXPECT_EQ(refused(), 0);
    }
    struct stat st {};
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, mode);
    EXPECT_EQ(elsewhere.Read("private.txt"), "mine");
    EXPECT_FALSE(fs::exists(dir / "a.csv"));
  }
}

// Only an empty file is a lock file. A file with content at a lock's name
// (a store another user of the folder renamed to it, the user's own or not,
// writable or read-only) is refused and named by the start and the save
// alike, and never changed: no rights given, no group, no content.
TEST(FolderLocks, AFileWithContentAtALocksNameIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* name;
    mode_t mode;
    bool others;  // another user's file (needs root)
  } cases[] = {{"the user's own store", 0600, false},
               {"the user's own read-only store", 0400, false},
               {"another user's store", 0644, true}};
  const std::string store = "\"1310000001\",\"office\"\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.others && ::geteuid() != 0) continue;
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const uid_t owner = ::geteuid() != 0 ? ::geteuid() : c.others ? 0 : kNobody.uid;
    for (const char* name : {kInstanceLockFile, kWriteLockFile}) {
      dir.Write(name, store);
      ASSERT_EQ(::chown((dir / name).c_str(), owner, static_cast<gid_t>(-1)), 0);
      ASSERT_EQ(::chmod((dir / name).c_str(), c.mode), 0);
    }
    const fs::path folder = dir.path();
    auto refused = [folder] {
      const FolderLock start(folder, kInstanceLockFile);
      const IoResult save = WriteFileAtomic(folder / "a.csv", "new", WriteGuard::Unchecked());
      const std::string says = "」は、中身のあるファイルです。ロックファイルは空のファイルのため、このファイルは使わず、変更もしていません。";
      return start.state() == FolderLock::State::failed &&
                     Says(InstanceLockFailedMessage(folder, start), kInstanceLockFile + says) && !save.ok &&
                     Says(save.message, kWriteLockFile + says)
                 ? 0
                 : 1;
    };
    EXPECT_EQ(::geteuid() == 0 ? AsAnotherUser(refused) : InChild(refused), 0);
    for (const char* name : {kInstanceLockFile, kWriteLockFile}) {
      struct stat st {};
      ASSERT_EQ(::stat((dir / name).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, c.mode) << name;
      EXPECT_EQ(st.st_uid, owner) << name;
      EXPECT_EQ(dir.Read(name), store) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "a.csv"));
  }
}

// The user's own lock files left read-only in a folder the user may write
// would refuse every save: the user may give them their rights back, and
// the start and the save go ahead.
TEST(FolderLocks, TheUsersOwnLockFileLeftReadOnlyGetsItsRightsBack) {
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const fs::path folder = dir.path();
  auto given = [folder] {
    for (const char* name : {kInstanceLockFile, kWriteLockFile}) {
      const int fd = ::open((folder / name).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0444);
      if (fd < 0 || ::fchmod(fd, 0444) != 0) return 1;
      ::close(fd);
    }
    const FolderLock start(folder, kInstanceLockFile);
    if (!start.Held()) return 2;
    const IoResult save = WriteFileAtomic(folder / "a.csv", "mine", WriteGuard::Unchecked());
    if (!save) {
      std::fprintf(stderr, "%s\n", save.message.c_str());
      return 3;
    }
    for (const char* name : {kInstanceLockFile, kWriteLockFile}) {
      struct stat st {};
      if (::stat((folder / name).c_str(), &st) != 0 || (st.st_mode & 0777) != 0666) return 4;
    }
    return 0;
  };
  EXPECT_EQ(::geteuid() == 0 ? AsAnotherUser(given) : given(), 0);
  EXPECT_EQ(dir.Read("a.csv"), "mine");
}

// A folder whose owner is not in its group, without setgid: the owner's
// lock file keeps the owner's group. Where the file system keeps lists, the
// folder's group is named in the lock file's list, and its members lock it.
// Where it keeps none, the group's other users could never save: the
// owner's start says so, with what to do, and a member's start names whose
// file it is. Once the folder is setgid and the file gone, both lock it.
// The member's write lock then names the folder's owner where there are
// lists; where there are none the owner, outside the group, is told to
// join it.
TEST(FolderLocks, ALockFileTheFoldersOtherUsersCannotOpenIsSaidWithWhatToDo) {
  if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
  constexpr gid_t kOffice = 54321;  // a group the owner is not in
    const User owner = kNobody, member{65533, kOffice};
  for (const bool lists : {true, false}) {
    SCOPED_TRACE(lists ? "a file system with lists" : "one without (ramfs)");
    TempDataFolder dir;
    const fs::path folder = dir.path();
    std::optional<test::RamFileSystem> ram;
    if (!lists && !ram.emplace(folder).mounted()) {
      std::fprintf(stderr, "ramfs could not be mounted (%s): not tried\n", std::strerror(ram->error()));
      continue;
    }
    ASSERT_EQ(::chown(folder.c_str(), owner.uid, kOffice), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
    auto ownerStarts = [folder, lists] {
      const FolderLock lock(folder, kInstanceLockFile);
      if (!lock.Held()) return 1;
      if (lists) return lock.SharingProblem().empty() ? 0 : 3;
      const std::string message = InstanceLockSharingMessage(folder, lock);
      return Says(message, "この" + disk::UserText(kNobody.uid) + "は、データフォルダの" + disk::GroupText(kOffice) + "に入っていないため、"
                           "ロックファイル「.MorivoCareA.instance.lock」をそのグループのものにできませんでした。") &&
                     Says(message, "このユーザーをそのグループに加えてから起動し直すか、データフォルダにsetgidを設定し（chmod g+s）、"
                                   "プログラムを終了してこのロックファイルを削除してください。")
                 ? 0
                 : 2;
    };
    auto memberStarts = [folder, lists] {
      const FolderLock lock(folder, kInstanceLockFile);
      if (lists) return lock.Held() ? 0 : 2;
      return lock.state() == FolderLock::State::failed &&
                     Says(InstanceLockFailedMessage(folder, lock),
                          "「.MorivoCareA.instance.lock」は、" + disk::UserText(kNobody.uid) + "のファイル（権限 rw-rw----）で、このユーザーには開けません") &&
                     Says(lock.Problem(), "ロックファイルのグループが、データフォルダの" + disk::GroupText(kOffice) + "ではなく、"
                                          "このユーザーの入っていない" + disk::GroupText(kNobody.gid) + "のためです。"
                                          "データフォルダにsetgidを設定して（chmod g+s）") &&
                     Says(lock.Problem(), "このファイルを、そのユーザーがこのプログラムを使っていないときに、削除してください。")
                 ? 0
                 : 1;
    };
    EXPECT_EQ(AsAnotherUser(ownerStarts, owner), 0);
    EXPECT_EQ(AsAnotherUser(memberStarts, member), 0);

    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
    ASSERT_TRUE(fs::remove(dir / kInstanceLockFile));
    // Each saves a store of its own.
    auto startsAndSaves = [folder](const char* name) {
      return [folder, name] {
        const FolderLock lock(folder, kInstanceLockFile);
        if (!lock.Held() || !lock.SharingProblem().empty()) return 1;
        return WriteFileAtomic(folder / name, "saved", WriteGuard::Unchecked()) ? 0 : 2;
      };
    };
    EXPECT_EQ(AsAnotherUser(startsAndSaves("a.csv"), owner), 0);
    struct stat st {};
    ASSERT_EQ(::stat((dir / kInstanceLockFile).c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kOffice);
    ASSERT_TRUE(fs::remove(dir / kWriteLockFile));
    EXPECT_EQ(AsAnotherUser(startsAndSaves("b.csv"), member), 0);
    // The write lock the member made is the group's, which the owner is not
    // in: where there are lists it names the folder's owner, who saves;
    // where there are none the owner is told to join the group.
    EXPECT_EQ(AsAnotherUser(
                  [folder, lists] {
                    const IoResult save = WriteFileAtomic(folder / "a.csv", "mine", WriteGuard::Unchecked());
                    if (lists) return save.ok ? 0 : 2;
                    return !save.ok && Says(save.message,
                                            "このユーザーが、データフォルダの" + disk::GroupText(kOffice) + "に入っていないためです。"
                                            "このユーザーをそのグループに加えてもらってください。")
                               ? 0
                               : 1;
                  },
                  owner),
              0);
  }
}

// Another user's empty lock file that the user may not open for its own
// rights (0644 in a folder all may write) names its owner and its rights,
// and no group; where the file's group may open it, the group is the cause
// and is named. In a backup folder, the messages call it so, and a restore
// held back by its lock says the backup could not be read.
// Where both lock files are another user's, each only its owner may open,
// a start that cannot lock its folder names both: the manager mends them
// in one visit, not one a start.
TEST(FolderLocks, AStartThatCannotLockNamesEveryLockFileInTheWay) {
  if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  for (const char* name : {kInstanceLockFile, kWriteLockFile}) {
    const int fd = ::open((dir / name).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chown((dir / name).c_str(), kNobody.uid, kNobody.gid), 0);
  }
  const fs::path folder = dir.path();
  EXPECT_EQ(AsAnotherUser(
                [folder] {
                  const FolderLock lock(folder, kInstanceLockFile);
                  if (lock.state() != FolderLock::State::failed) return 1;
                  const std::string message = InstanceLockFailedMessage(folder, lock);
                  return Says(message, "「.MorivoCareA.instance.lock」は、" + disk::UserText(kNobody.uid) + "のファイル") &&
                                 Says(message, "「.MorivoCareA.write.lock」は、" + disk::UserText(kNobody.uid) + "のファイル")
                             ? 0
                             : 2;
                },
                User{65533, 65533}),
            0);
}

TEST(FolderLocks, AnotherUsersLockFileIsBlamedOnItsTrueCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
  constexpr gid_t kOffice = 54321;  // a group the member alone is in
  const User member{65533, kOffice};
  const std::string rights = "」は、" + disk::UserText(kNobody.uid) + "のファイル（権限 rw-r--r--）で、このユーザーには開けません（アクセスが拒否されました）。\r"
                             "このファイルの権限では、持ち主のほかはこのファイルに書き込めないためです。"
                             "このファイルを、そのユーザーがこのプログラムを使っていないときに、削除してください。";
  const std::string group = "ロックファイルのグループが、バックアップフォルダの" + disk::GroupText(kOffice) + "ではなく、"
                            "このユーザーの入っていない" + disk::GroupText(kNobody.gid) + "のためです。バックアップフォルダにsetgidを設定して（chmod g+s）";
  struct Case {
    const char* name;
    bool inDataFolder;  // the lock file is the data folder's, else the backup folder's
    mode_t folderMode, fileMode;
    std::function<IoResult(const fs::path& data, const fs::path& backup)> run;
    std::vector<std::string> says;
  } cases[] = {
      {"a save in the data folder", true, 0777, 0644,
       [](const fs::path& data, const fs::path&) { return WriteFileAtomic(data / "a.csv", "new", WriteGuard::Unchecked()); },
       {"データフォルダをロックできないため、保存できませんでした。\rロックファイル「.MorivoCareA.write.lock" + rights}},
      {"a backup into the backup folder", false, 0777, 0644,
       [](const fs::path&, const fs::path& backup) { return BackupTo(backup); },
       {"」をロックできないため、バックアップを中止しました。\rロックファイル「.MorivoCareA.write.lock" + rights}},
      {"a restore from the backup folder", false, 0777, 0644,
       [](const fs::path&, const fs::path& backup) { return RestoreFrom(backup); },
       {"」をロックできないため、バックアップを読み込めませんでした。\rロックファイル「.MorivoCareA.write.lock" + rights}},
      {"a restore from a backup folder of another group", false, 0775, 0660,
       [](const fs::path&, const fs::path& backup) { return RestoreFrom(backup); },
       {"」をロックできないため、バックアップを読み込めませんでした。", "（権限 rw-rw----）", group}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder data;
    const fs::path backup = data / "backup";
    fs::create_directory(backup);
    data.Write("backup/InfoA.CSV", "backed up");
    ASSERT_EQ(::chown(data.path().c_str(), member.uid, member.gid), 0);
    ASSERT_EQ(::chown(backup.c_str(), kNobody.uid, kOffice), 0);
    const fs::path lockFolder = c.inDataFolder ? data.path() : backup;
    ASSERT_EQ(::chmod(lockFolder.c_str(), c.folderMode), 0);
    const fs::path lockFile = lockFolder / kWriteLockFile;
    {
      const int fd = ::open(lockFile.c_str(), O_CREAT | O_EXCL | O_WRONLY, c.fileMode);
      ASSERT_GE(fd, 0);
      ::close(fd);
    }
    ASSERT_EQ(::chown(lockFile.c_str(), kNobody.uid, kNobody.gid), 0);
    ASSERT_EQ(::chmod(lockFile.c_str(), c.fileMode), 0);
    const fs::path folder = data.path();
    EXPECT_EQ(AsAnotherUser(
                  [&] {
                    const IoResult r = c.run(folder, backup);
                    bool all = !r.ok;
                    for (const std::string& part : c.says) all = Says(r.message, part) && all;
                    if (!c.inDataFolder) all = Says(r.message, "バックアップフォルダ「" + backup.string() + "」") && all;
                    // The folder's group is named only where it is the cause, and
                    // a backup folder is never called the data folder.
                    const bool groupNamed = r.message.find("グループ") != std::string::npos;
                    const bool dataFolderNamed = r.message.find("データフォルダ") != std::string::npos;
                    return all && groupNamed == (c.fileMode == 0660) && dataFolderNamed == c.inDataFolder ? 0 : 1;
                  },
                  member),
              0);
    EXPECT_EQ(data.Read("InfoA.CSV"), "");
    EXPECT_EQ(test::EntriesIn(backup), 1);
  }
}

// A lock whose every try is cut short by a signal is tried again after a
// pause, as a busy one is, and ends with its wait: no start or save spins.
TEST(FolderLocks, ALockCutShortBySignalsEndsWithItsWait) {
  TempDataFolder dir;
  dir.Write("a.csv", "old");
  static int tries = 0;
  FlockFails interrupted([](int, int) {
    ++tries;
    errno = EINTR;
    return -1;
  });
  const fs::path folder = dir.path();
  EXPECT_EQ(InChild([folder] {
              const FolderLock lock(folder, kWriteLockFile, std::chrono::milliseconds(100));
              if (!lock.Busy() || tries > 50) return 1;
              SetWriteLockWait(std::chrono::milliseconds(100));
              const IoResult save = WriteFileAtomic(folder / "a.csv", "mine", WriteGuard::Unchecked());
              return !save.ok && Says(save.message, "ほかのプログラムがデータを書き込み中のため") ? 0 : 2;
            }),
            0);
  EXPECT_EQ(dir.Read("a.csv"), "old");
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

// The write lock made by a clerk under umask 077 is open, for reading and
// writing, to every user and group that may write its folder, whatever the
// folder's default list gives a new file, and to nobody else: a member of
// the office's group where that group writes the folder, the other clerk
// where only entries naming the clerks do, the folder's owner where a
// colleague made it, never the outsider (in the clerks' own groups, which
// the lock file keeps where it cannot be given the folder's).
TEST(FolderLocks, ALockFileIsOpenToEveryWriterOfItsFolderAndNobodyElse) {
  if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
  struct Case {
    const char* name;
    mode_t mode;
    uid_t owner;
    gid_t group;
    const char* list;         // the folder's access list, if any
    const char* defaultList;  // its default list, if any
    bool groupRefused;        // the change of the lock file's group is refused
    const test::Member* maker;
    const test::Member* other;  // the clerk who saves after the maker
    const char* member;         // what the office's member may do with the lock file
  } cases[] = {
      {"a setgid folder of the office's group", 02775, 0, test::kOfficeGroup, nullptr, nullptr, false,
       &test::kFirstClerk, &test::kSecondClerk, "rw"},
      {"a folder of the office's group on a share that refuses a change of group", 0775, 0, test::kOfficeGroup, nullptr,
       nullptr, true, &test::kFirstClerk, &test::kSecondClerk, "rw"},
      {"a setgid folder whose default list gives the group read", 02775, 0, test::kOfficeGroup, nullptr,
       "u::rw,g::r,o::-,u:5003:r,m::r", false, &test::kFirstClerk, &test::kSecondClerk, "rw"},
      {"root's folder shared by entries naming the clerks", 0755, 0, 0, "u::rwx,g::r-x,o::r-x,m::rwx,u:5001:rwx,u:5002:rwx",
       nullptr, false, &test::kFirstClerk, &test::kSecondClerk, "--"},
      {"a clerk's own folder shared with the colleague by a named entry, the colleague first", 0755,
       test::kFirstClerk.uid, 5001, "u::rwx,g::r-x,o::r-x,m::rwx,u:5002:rwx", nullptr, false, &test::kSecondClerk,
       &test::kFirstClerk, "--"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const fs::path folder = top / "office";
    fs::create_directory(folder);
    ASSERT_EQ(::chown(folder.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
    if (c.list) {
      ASSERT_EQ(test::SetAccessList(folder, ACL_TYPE_ACCESS, c.list), 0);
    }
    if (c.defaultList) {
      ASSERT_EQ(test::SetAccessList(folder, ACL_TYPE_DEFAULT, c.defaultList), 0);
    }
    const bool groupRefused = c.groupRefused;
    EXPECT_EQ(test::AsMember(
                  *c.maker,
                  [&] {
                    if (groupRefused)
                      disk::testing::SetChangeOwnerFunction([](int, unsigned, unsigned) {
                        errno = EPERM;
                        return -1;
                      });
                    const FolderLock lock(folder, kWriteLockFile);
                    return lock.Held() && lock.SharingProblem().empty() ? 0 : 1;
                  },
                  077),
              0);
    const fs::path lockFile = folder / kWriteLockFile;
    const std::vector<fs::path> files{lockFile};
    EXPECT_EQ(test::AccessSeenBy(*c.other, files)[0], "rw") << test::AccessListOf(lockFile);
    EXPECT_EQ(test::AccessSeenBy(test::kOfficeMember, files)[0], c.member) << test::AccessListOf(lockFile);
    EXPECT_EQ(test::AccessSeenBy(test::kOutsider, files)[0], "--") << test::AccessListOf(lockFile);
    // And the other clerk saves there, under the folder's lock.
    EXPECT_EQ(test::AsMember(*c.other,
                             [&] {
                               StoreStamps loaded;
                               return WriteFileAtomic(folder / "a.csv", "saved", loaded) ? 0 : 1;
                             }),
              0);
  }
}

// A lock file another user made that this user may not write is described
// by what its list gives this user, not by its mode bits (a list's mask),
// and the user is never told to join root's group or another of the
// system's own: removing the file, when its owner is not using the program,
// lets a new one be made that is open to every writer of the folder.
TEST(FolderLocks, ARefusedLockFileIsDescribedByItsEntriesAndNoSystemGroupIsAdvised) {
  if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
  // The office's member may remove it from the office's folder.
  const std::string removeIt = "このファイルを、そのユーザーがこのプログラムを使っていないときに、削除してください。";
  struct Case {
    const char* name;
    mode_t folderMode;
    gid_t folderGroup;
    const char* folderList;
    gid_t lockGroup;
    const char* lockList;  // the lock file's, over its mode 0660
    std::vector<std::string> says;
    std::vector<std::string> never;
  } cases[] = {
      {"a lock file whose list gives the group read and names the office's member", 02775, test::kOfficeGroup, nullptr,
       test::kOfficeGroup, "u::rw,g::r,u:5004:rw,m::rw,o::-",
       {"（アクセス制御リストでこのユーザーに許された権限 r--、" + disk::GroupText(test::kOfficeGroup) + "の項目による）",
        "このファイルのアクセス制御リストでは、このユーザーはこのファイルに書き込めないためです。", removeIt},
       {"rw-rw----"}},
      {"a lock file whose list's mask is wider than its group", 02775, test::kOfficeGroup, nullptr, test::kOfficeGroup,
       "u::rw,g::r,m::rw,o::-",
       {"（権限 rw-r-----）", removeIt},
       {"rw-rw----"}},
      {"a lock file of the clerk's own group in root's folder shared by entries", 0755, 0,
       "u::rwx,g::r-x,o::r-x,m::rwx,u:5001:rwx,u:5002:rwx", 5001, nullptr,
       {"（権限 rw-rw----）", removeIt},
       {"加えて", disk::GroupText(0)}},
      {"a lock file of root's group, which writes the folder", 0775, 0, "u::rwx,g::rwx,o::r-x,m::rwx,u:5002:rwx", 0,
       nullptr,
       {"このユーザーが、データフォルダの" + disk::GroupText(0) + "に入っていないためです。", removeIt},
       {"加えて"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    const fs::path folder = dir.path();
    ASSERT_EQ(::chown(folder.c_str(), 0, c.folderGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    if (c.folderList) {
      ASSERT_EQ(test::SetAccessList(folder, ACL_TYPE_ACCESS, c.folderList), 0);
    }
    // As an earlier version of the program, or another tool, left it.
    const fs::path lockFile = folder / kWriteLockFile;
    const int fd = ::open(lockFile.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0660);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chown(lockFile.c_str(), test::kFirstClerk.uid, c.lockGroup), 0);
    ASSERT_EQ(::chmod(lockFile.c_str(), 0660), 0);
    if (c.lockList) {
      ASSERT_EQ(test::SetAccessList(lockFile, ACL_TYPE_ACCESS, c.lockList), 0);
    }
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               const IoResult r = WriteFileAtomic(folder / "a.csv", "saved", WriteGuard::Unchecked());
                               bool right = !r.ok && Says(r.message, "」は、" + disk::UserText(test::kFirstClerk.uid) + "のファイル（");
                               for (const std::string& part : c.says) right = Says(r.message, part) && right;
                               for (const std::string& part : c.never)
                                 if (r.message.find(part) != std::string::npos) {
                                   std::fprintf(stderr, "not expected \"%s\" in: %s\n", part.c_str(), r.message.c_str());
                                   right = false;
                                 }
                               return right ? 0 : 1;
                             }),
              0);
  }
}

// In an office's shared folder where only a file's owner may remove it
// (sticky, 3770, root's, the office's group), whatever a colleague left at
// the write lock's name before its first use still refuses every save. The
// clerk, who may not remove it, is never told to: its owner is named, and
// the clerk is sent to that user or the folder's manager. A stray file of
// the clerk's own there is the clerk's to remove, and the message says so.
// Some of them the clerk may open and some not: either way it is said so.
TEST(FolderLocks, WhatAColleagueLeftAtTheLocksNameInAStickyFolderIsLeftToItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
  const test::KnownUsers known;
  struct Case {
    const char* name;
    const test::Member* placer;
    std::function<int(const fs::path& lock)> place;  // 0 once placed
  } cases[] = {
      {"a link", &test::kSecondClerk, [](const fs::path& lock) { return ::symlink("/dev/null", lock.c_str()); }},
      {"a hard link of a file of the colleague's", &test::kSecondClerk,
       [](const fs::path& lock) {
         const fs::path store = lock.parent_path() / "mine.csv";
         const int fd = ::open(store.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
         if (fd < 0) return -1;
         ::close(fd);
         return ::link(store.c_str(), lock.c_str());
       }},
      {"a pipe open to all", &test::kSecondClerk,
       [](const fs::path& lock) { return ::mkfifo(lock.c_str(), 0666) == 0 ? ::chmod(lock.c_str(), 0666) : -1; }},
      {"a folder", &test::kSecondClerk, [](const fs::path& lock) { return ::mkdir(lock.c_str(), 0777); }},
      {"a file with content open to all", &test::kSecondClerk,
       [](const fs::path& lock) {
         const int fd = ::open(lock.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
         const bool made = fd >= 0 && ::fchmod(fd, 0666) == 0 && ::write(fd, "\"1310000001\"\r\n", 14) == 14;
         if (fd >= 0) ::close(fd);
         return made ? 0 : -1;
       }},
      {"the clerk's own pipe", &test::kFirstClerk, [](const fs::path& lock) { return ::mkfifo(lock.c_str(), 0644); }},
  };
  const std::string owner = disk::UserText(test::kSecondClerk.uid);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    const fs::path folder = dir.path();
    ASSERT_EQ(::chown(folder.c_str(), 0, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 03770), 0);
    const fs::path lock = folder / kWriteLockFile;
    ASSERT_EQ(test::AsMember(*c.placer, [&] { return c.place(lock) == 0 ? 0 : 1; }), 0);
    const bool own = c.placer == &test::kFirstClerk;
    EXPECT_EQ(test::AsMember(test::kFirstClerk,
                             [&] {
                               const IoResult save = WriteFileAtomic(folder / "a.csv", "saved", WriteGuard::Unchecked());
                               if (save.ok) return 1;
                               const bool toldToRemove = save.message.find("削除してください") != std::string::npos;
                               const bool othersFile =
                                   save.message.find("このユーザーには削除できません") != std::string::npos;
                               const bool said =
                                   Says(save.message, "データフォルダをロックできないため、保存できませんでした。") &&
                                   Says(save.message, own ? "このファイルを削除してください。"
                                                          : "このファイルは" + owner + "のもので、このユーザーには削除できません。持ち主の" +
                                                                owner + "か、フォルダを管理している人に");
                               if (said && toldToRemove == own && othersFile != own) return 0;
                               std::fprintf(stderr, "told to remove it: %d, in: %s\n", toldToRemove, save.message.c_str());
                               return 2;
                             }),
              0);
    EXPECT_FALSE(fs::exists(folder / "a.csv"));
    EXPECT_TRUE(fs::exists(fs::symlink_status(lock))) << "left as it is";
  }
}

}  // namespace
}  // namespace morivo::store
