#include "core/disk/system_calls.h"
#include "core/store/file_set.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

#include "support/child.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::EntriesIn;
using test::TempDataFolder;

// Lets the first rename through and refuses every later one whose target is
// named "b.csv".
int RefuseB(const char* from, const char* to) {
  if (std::strstr(to, "/b.csv")) {
    errno = EIO;
    return -1;
  }
  return ::rename(from, to);
}

struct RenameHookGuard {
  explicit RenameHookGuard(disk::testing::RenameFunction fn) { disk::testing::SetRenameFunction(fn); }
  ~RenameHookGuard() { disk::testing::SetRenameFunction(nullptr); }
};

TEST(FileSet, ReplacesEveryFileAndLeavesNoTemporaries) {
  TempDataFolder dir;
  dir.Write("a.csv", "old a");
  // c.csv does not exist yet.
  ASSERT_TRUE(WriteFilesAtomic({{dir / "a.csv", "new a"}, {dir / "c.csv", "new c"}}, WriteGuard::Unchecked()));
  EXPECT_EQ(dir.Read("a.csv"), "new a");
  EXPECT_EQ(dir.Read("c.csv"), "new c");
  EXPECT_EQ(EntriesIn(dir.path()), 2);
}

// A large file made a piece at a time is written whole.
TEST(FileSet, AFileMadeInPiecesIsWrittenWhole) {
  TempDataFolder dir;
  dir.Write("a.csv", "old a");
  int calls = 0;
  PendingFile f{dir / "a.csv", "", [&](std::string& piece) {
                  if (calls++ < 3) piece = "piece " + std::to_string(calls) + "\r\n";
                }};
  ASSERT_TRUE(WriteFilesAtomic({f}, WriteGuard::Unchecked()));
  EXPECT_EQ(dir.Read("a.csv"), "piece 1\r\npiece 2\r\npiece 3\r\n");
  EXPECT_EQ(EntriesIn(dir.path()), 1);
}

TEST(FileSet, AFailedReplacementPutsTheEarlierFilesBack) {
  TempDataFolder dir;
  dir.Write("a.csv", "old a");
  dir.Write("b.csv", "old b");
  RenameHookGuard hook(&RefuseB);
  IoResult r = WriteFilesAtomic(
      {{dir / "a.csv", "new a"}, {dir / "new.csv", "created"}, {dir / "b.csv", "new b"}}, WriteGuard::Unchecked());
  EXPECT_FALSE(r.ok);
  // The reason is said, as for a single file.
  EXPECT_NE(r.message.find("「b.csv」を置き換えられませんでした（ディスクまたはネットワークの読み書きでエラーが起きました）。"),
            std::string::npos)
      << r.message;
  EXPECT_NE(r.message.find("元の内容のまま"), std::string::npos);
  EXPECT_EQ(dir.Read("a.csv"), "old a");
  EXPECT_EQ(dir.Read("b.csv"), "old b");
  EXPECT_FALSE(std::filesystem::exists(dir / "new.csv")) << "a file new to the set is removed again";
  EXPECT_EQ(EntriesIn(dir.path()), 2);
}

// A file whose state cannot be found out may be there: the set fails before
// anything changes rather than take it for missing (and remove it in an
// undo). And an undo removes a file new to the set only while it is the very
// file the set put there.
TEST(FileSet, AFileOfUnknownStateStopsTheSetAndAnUndoRemovesOnlyItsOwnFiles) {
  {
    TempDataFolder dir;
    dir.Write("a.csv", "old a");
    dir.Write("b.csv", "old b");
    RenameHookGuard hook(&RefuseB);
    disk::testing::SetStatFunction([](const char* path, struct stat* st) {
      if (std::strstr(path, "/a.csv")) {
        errno = EIO;
        return -1;
      }
      return ::stat(path, st);
    });
    const IoResult r = WriteFilesAtomic({{dir / "a.csv", "new a"}, {dir / "b.csv", "new b"}}, WriteGuard::Unchecked());
    disk::testing::SetStatFunction(nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("「a.csv」の状態を確かめられませんでした"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find(kAllFilesKept), std::string::npos) << r.message;
    EXPECT_EQ(dir.Read("a.csv"), "old a");
    EXPECT_EQ(dir.Read("b.csv"), "old b");
    EXPECT_EQ(EntriesIn(dir.path()), 2);
  }
  {
    TempDataFolder dir;
    dir.Write("b.csv", "old b");
    // Another program puts its own new.csv in place just before b.csv fails.
    RenameHookGuard hook([](const char* from, const char* to) {
      if (std::strstr(to, "/b.csv")) {
        const std::string other = std::filesystem::path(to).parent_path() / "theirs.tmp";
        std::FILE* f = std::fopen(other.c_str(), "wb");
        std::fputs("theirs", f);
        std::fclose(f);
        ::rename(other.c_str(), (std::filesystem::path(to).parent_path() / "new.csv").c_str());
        errno = EIO;
        return -1;
      }
      return ::rename(from, to);
    });
    const IoResult r = WriteFilesAtomic({{dir / "new.csv", "mine"}, {dir / "b.csv", "new b"}}, WriteGuard::Unchecked());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(dir.Read("new.csv"), "theirs") << "not the set's own file: left alone";
    EXPECT_EQ(dir.Read("b.csv"), "old b");
  }
}

TEST(FileSet, AFullDiskTouchesNoFile) {
  TempDataFolder dir;
  dir.Write("a.csv", "old a");
  dir.Write("b.csv", "old b");
  // The first file fits, the second does not.
  IoResult r = test::WithFileSizeLimit(64, [&] {
    return WriteFilesAtomic({{dir / "a.csv", "new a"}, {dir / "b.csv", std::string(1000, 'b')}},
                            WriteGuard::Unchecked());
  });
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("b.csv"), std::string::npos);
  EXPECT_EQ(dir.Read("a.csv"), "old a");
  EXPECT_EQ(dir.Read("b.csv"), "old b");
  EXPECT_EQ(EntriesIn(dir.path()), 2);
}

// A medium that takes a write and writes nothing (a faulty network or FUSE
// file system) is taken for a full disk, in every write loop of the
// program's: the new file of a store and the record of a set. A write
// refused for a used-up quota is told as the quota, never as a full disk.
// Nothing changes, and nothing waits for ever (the child is ended after a
// while).
TEST(FileSet, AWriteThatWritesNothingIsAFullDiskNotAWaitForEver) {
  struct Case {
    const char* writing;
    int error;  // 0: the write writes nothing
  } cases[] = {{".a.csv.tmp~mca~", 0}, {".MorivoCareA.tmp~mca~", 0}, {".a.csv.tmp~mca~", EDQUOT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.writing << " " << c.error);
    TempDataFolder dir;
    dir.Write("a.csv", "old a");
    dir.Write("b.csv", "old b");
    static const char* marker;
    static int error;
    marker = c.writing;
    error = c.error;
    EXPECT_EQ(test::InChild([&] {
                disk::testing::SetWriteFunction([](int fd, const void* data, unsigned long size) -> long {
                  char link[4096] = {};
                  if (::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1) > 0 &&
                      std::strstr(link, marker)) {
                    if (!error) return 0;
                    errno = error;
                    return -1;
                  }
                  return ::write(fd, data, size);
                });
                const IoResult r =
                    WriteFilesAtomic({{dir / "a.csv", "new a"}, {dir / "b.csv", "new b"}}, WriteGuard::Unchecked());
                const std::string full = SystemErrorText(ENOSPC);
                if (error) return !r.ok && test::Says(r.message, SystemErrorText(error)) && r.message.find(full) == std::string::npos ? 0 : 1;
                return !r.ok && test::Says(r.message, full) ? 0 : 1;
              }),
              0);
    EXPECT_EQ(dir.Read("a.csv"), "old a");
    EXPECT_EQ(dir.Read("b.csv"), "old b");
    EXPECT_EQ(EntriesIn(dir.path()), 2);
  }
}

// A single file's save, and a set that changes one file (it keeps no
// record), whose folder cannot be flushed once the new file is in place:
// the file is saved, and the message says it is not known to be on the
// disk. A file system that cannot flush a folder at all says nothing of
// the kind; a new file that cannot be flushed is no save at all.
TEST(SingleFileSave, AFolderFlushThatFailsIsSaidOnceTheFileIsInPlace) {
  static int folderError, fileError;
  struct Case {
    const char* name;
    int folderError, fileError;  // what a folder's flush, and a file's, fail with (0: none)
    bool existed;                // a store stood at the name
    bool saved;
    std::string message;  // what a save says (its start, for a failure)
  } cases[] = {
      {"a sound flush", 0, 0, true, true, ""},
      {"the folder's flush fails", EIO, 0, true, true,
       "ただし、新しい内容をディスクに書き込めたことを確かめられませんでした（" + SystemErrorText(EIO) + "）。"},
      {"the folder's flush fails after a new store", EIO, 0, false, true,
       "ただし、新しい内容をディスクに書き込めたことを確かめられませんでした（" + SystemErrorText(EIO) + "）。"},
      {"the file system cannot flush a folder", EINVAL, 0, true, true, ""},
      {"the new file's own flush fails", 0, EIO, true, false, "ファイル「a.csv」を保存できませんでした。"},
  };
  using Write = std::function<IoResult(const TempDataFolder&)>;
  const Write single = [](const TempDataFolder& d) { return WriteFileAtomic(d / "a.csv", "new", WriteGuard::Unchecked()); };
  const Write setOfOne = [](const TempDataFolder& d) {
    return WriteFilesAtomic({{d / "a.csv", "new"}}, WriteGuard::Unchecked());
  };
  for (const Case& c : cases)
    for (const Write* write : {&single, &setOfOne}) {
      SCOPED_TRACE(::testing::Message() << c.name << (write == &single ? ", one file" : ", a set of one change"));
      TempDataFolder dir;
      if (c.existed) dir.Write("a.csv", "old");
      folderError = c.folderError;
      fileError = c.fileError;
      disk::testing::SetSyncFunction([](int fd) {
        struct stat st {};
        const int error = ::fstat(fd, &st) != 0 ? 0 : S_ISDIR(st.st_mode) ? folderError : fileError;
        if (error == 0) return ::fsync(fd);
        errno = error;
        return -1;
      });
      const IoResult r = (*write)(dir);
      disk::testing::SetSyncFunction(nullptr);
      EXPECT_EQ(r.ok, c.saved) << r.message;
      if (c.saved) {
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(dir.Read("a.csv"), "new");
      } else {
        EXPECT_TRUE(r.message.starts_with(c.message)) << r.message;
        EXPECT_EQ(r.message.find("ただし"), std::string::npos) << r.message;
        EXPECT_EQ(dir.Read("a.csv"), "old");
      }
      EXPECT_EQ(EntriesIn(dir.path()), 1) << "no temporary left";
    }
}

TEST(StaleTemporaries, OnlyTheWritersOwnNamesBesideTheStoresGo) {
  TempDataFolder dir;
  const std::vector<std::string> ours = {".DataTotalA.csv.tmp~mca~a1B2c3d4E5f6", ".DataTotalA.csv.old~mca~Zz9yX8Ww7vU6",
                                         ".InfoA.CSV.tmp~mca~000000000000", ".MorivoCareA.tmp~mca~Rr1Rr1Rr1Rr1"};
  const std::vector<std::string> kept = {
      "DataTotalA.csv",
      ".DataTotalA.csv.tmp~mca~a1B2c3d4E5f",    // eleven characters
      ".DataTotalA.csv.tmp~mca~a1B2c3d4E5f6g",  // thirteen
      ".DataTotalA.csv.tmp~mca~a1B2c3d4E5f-",   // not the name's alphabet
      ".DataTotalA.csv.new~mca~a1B2c3d4E5f6",
      ".Other.csv.tmp~mca~a1B2c3d4E5f6",        // beside no store of ours
      "DataTotalA.csv.tmp~mca~a1B2c3d4E5f6",    // no leading dot
      // A user's own copies, however much they look like a writer's.
      ".DataTotalA.csv.backup", ".InfoA.CSV.202403", ".DataTotalA.csv.a1B2c3", ".DataTotalA.csv.old.Zz9yX8",
  };
  for (const std::string& name : ours) dir.Write(name, "x");
  for (const std::string& name : kept) dir.Write(name, "x");
  std::filesystem::create_directory(dir / ".InfoA.CSV.tmp~mca~abcdefabcdef");
  std::filesystem::create_symlink(dir / "DataTotalA.csv", dir / ".InfoA.CSV.tmp~mca~zzzzzzzzzzzz");

  const auto removed = RemoveStaleTemporaries(dir.path(), {"DataTotalA.csv", "InfoA.CSV"}).removed;
  EXPECT_EQ(removed.size(), ours.size());
  for (const std::string& name : ours) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir / ".InfoA.CSV.tmp~mca~abcdefabcdef"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / ".InfoA.CSV.tmp~mca~zzzzzzzzzzzz"));
  EXPECT_TRUE(RemoveStaleTemporaries(dir / "missing", {"DataTotalA.csv"}).removed.empty());
}

// In a folder others may write, whatever another user put at a left-over's
// name is theirs: it is neither opened as ours, nor compared with a store,
// nor removed or named. A pipe there never holds up the start.
TEST(StaleTemporaries, OnlyTheUsersOwnRegularFilesAreTakenOrNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's files";
  TempDataFolder dir;
  TempDataFolder outside;
  dir.Write("a.csv", "store a");
  outside.Write("mine.csv", "the user's own file elsewhere");
  ASSERT_EQ(::mkfifo((dir / ".a.csv.old~mca~Ff1Ff1Ff1Ff1").c_str(), 0666), 0);
  ASSERT_EQ(::mkfifo((dir / ".a.csv.tmp~mca~Ff2Ff2Ff2Ff2").c_str(), 0666), 0);
  std::filesystem::create_symlink(outside / "mine.csv", dir / ".a.csv.old~mca~Ll1Ll1Ll1Ll1");
  // Another user's files: one a guess at the store, one anything at all.
  dir.Write(".a.csv.old~mca~Gg1Gg1Gg1Gg1", "store a");
  dir.Write(".a.csv.old~mca~Oo1Oo1Oo1Oo1", "someone else's");
  dir.Write(".a.csv.tmp~mca~Oo2Oo2Oo2Oo2", "someone else's");
  for (const char* name : {".a.csv.old~mca~Gg1Gg1Gg1Gg1", ".a.csv.old~mca~Oo1Oo1Oo1Oo1", ".a.csv.tmp~mca~Oo2Oo2Oo2Oo2"})
    ASSERT_EQ(::chown((dir / name).c_str(), 65534, 65534), 0);
  // A store that is a pipe: the user's old file is kept, not compared.
  dir.Write(".b.csv.old~mca~Kk1Kk1Kk1Kk1", "old b");
  ASSERT_EQ(::mkfifo((dir / "b.csv").c_str(), 0666), 0);

  EXPECT_EQ(test::InChild([&] {
              const StaleTemporaries stale = RemoveStaleTemporaries(dir.path(), {"a.csv", "b.csv"});
              return stale.removed.empty() && stale.kept == std::vector<std::filesystem::path>{dir / ".b.csv.old~mca~Kk1Kk1Kk1Kk1"}
                         ? 0
                         : 1;
            }),
            0);
  EXPECT_EQ(EntriesIn(dir.path()), 9);
  EXPECT_EQ(outside.Read("mine.csv"), "the user's own file elsewhere");
}

// On a disk gone read-only every rename after the first fails, the undo's as
// well: the earlier contents stay under the name the message gives, and the
// clean-up at the next start keeps that file and names it. An old file that
// holds no more than its store (a crash before the store was replaced) goes.
TEST(StaleTemporaries, OldContentsAFailedUndoLeftAreKept) {
  TempDataFolder dir;
  dir.Write("a.csv", "old a");
  dir.Write("b.csv", "old b");
  static int renames;
  renames = 0;
  // The set's record and the first file are put in place; then the disk
  // refuses every rename.
  RenameHookGuard hook([](const char* from, const char* to) {
    if (renames++ < 2) return ::rename(from, to);
    errno = EROFS;
    return -1;
  });
  const IoResult r = WriteFilesAtomic({{dir / "a.csv", "new a"}, {dir / "b.csv", "new b"}}, WriteGuard::Unchecked());
  ASSERT_FALSE(r.ok);
  ASSERT_EQ(dir.Read("a.csv"), "new a");
  EXPECT_NE(r.message.find("「a.csv」を元に戻せませんでした（読み取り専用のフォルダです）。"), std::string::npos) << r.message;
  const std::string open = "「", kept = ".a.csv.old~mca~";
  const std::size_t at = r.message.find(open + kept);
  ASSERT_NE(at, std::string::npos) << r.message;
  const std::string name = r.message.substr(at + open.size(), kept.size() + 12);
  EXPECT_EQ(dir.Read(name), "old a");

  std::filesystem::create_hard_link(dir / "b.csv", dir / ".b.csv.old~mca~Zz9yX8Zz9yX8");
  // The empty placeholder a write reserves an old file's name with, left
  // when its removal failed: nothing to keep, and no alarm at every start.
  dir.Write(".a.csv.old~mca~Qq1Ww2Qq1Ww2", "");
  const StaleTemporaries stale = RemoveStaleTemporaries(dir.path(), {"a.csv", "b.csv"});
  EXPECT_EQ(stale.kept, std::vector<std::filesystem::path>{dir / name});
  EXPECT_EQ(stale.removed,
            (std::vector<std::filesystem::path>{dir / ".a.csv.old~mca~Qq1Ww2Qq1Ww2", dir / ".b.csv.old~mca~Zz9yX8Zz9yX8"}));
  EXPECT_EQ(dir.Read(name), "old a");
  EXPECT_NE(KeptOldFilesMessage(stale.kept).find(open + name + "」"), std::string::npos);
  // The same file is left by a write that succeeded but could not remove
  // it: the message is true of both, and claims no failed replacement.
  const std::string message = KeptOldFilesMessage(stale.kept);
  EXPECT_NE(message.find("書き換えの後に削除できなかったか、書き換えに失敗して元に戻せなかった控え"), std::string::npos)
      << message;
  EXPECT_EQ(message.find("置き換えに失敗した"), std::string::npos) << message;
  EXPECT_EQ(KeptOldFilesMessage({}), "");
}

// A write given the stamps of what was loaded goes ahead only while every
// loaded store is still as it was read, and then records what it wrote.
TEST(StoreStamps, AStoreChangedElsewhereSinceItWasLoadedIsNeverOverwritten) {
  struct Case {
    const char* name;
    std::function<void(const TempDataFolder&)> elsewhere;  // nullptr: nothing happens
  } cases[] = {
      {"unchanged", nullptr},
      {"rewritten", [](const TempDataFolder& d) { ASSERT_TRUE(WriteFileAtomic(d / "a.csv", "theirs", WriteGuard::Unchecked())); }},
      {"rewritten with the same size", [](const TempDataFolder& d) { ASSERT_TRUE(WriteFileAtomic(d / "a.csv", "old b", WriteGuard::Unchecked())); }},
      {"the other loaded store made", [](const TempDataFolder& d) { d.Write("b.csv", "theirs"); }},
      {"removed", [](const TempDataFolder& d) { std::filesystem::remove(d / "a.csv"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    dir.Write("a.csv", "old a");
    StoreStamps loaded;
    for (const char* name : {"a.csv", "b.csv"}) loaded[dir / name] = ReadStoreFile(dir / name).stamp;
    EXPECT_TRUE(loaded[dir / "a.csv"].exists);
    EXPECT_FALSE(loaded[dir / "b.csv"].exists);
    if (c.elsewhere) c.elsewhere(dir);
    const std::string a = std::filesystem::exists(dir / "a.csv") ? dir.Read("a.csv") : "";
    const IoResult r = WriteFilesAtomic({{dir / "a.csv", "mine"}}, loaded);
    if (!c.elsewhere) {
      ASSERT_TRUE(r.ok) << r.message;
      // The stamps now name what was written: the next write goes ahead.
      EXPECT_TRUE(WriteFileAtomic(dir / "a.csv", "mine again", loaded));
      EXPECT_EQ(dir.Read("a.csv"), "mine again");
      continue;
    }
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("は、読み込んだ後にほかで変更されました"), std::string::npos) << r.message;
    EXPECT_EQ(std::filesystem::exists(dir / "a.csv") ? dir.Read("a.csv") : "", a);
    EXPECT_EQ(EntriesIn(dir.path()), std::filesystem::exists(dir / "b.csv") ? 2 : (a.empty() ? 0 : 1));
  }
}

// A fault that lasts never lets a save skip its check: a state that cannot
// be found out (at the check, before a new file replaces the old one, or
// after a save) refuses the save with its cause, and never passes for
// "unchanged" or "changed elsewhere". Another program's change in between is
// kept, whether the fault is gone by the next save or not.
TEST(StoreStamps, AStateThatCannotBeFoundOutRefusesTheSaveWithItsCause) {
  static bool renamed, failing;
  struct Hooks {
    Hooks() {
      renamed = false;
      failing = true;
      // The store's state cannot be found out once it has been replaced.
      disk::testing::SetRenameFunction([](const char* from, const char* to) {
        const int done = ::rename(from, to);
        renamed = true;
        return done;
      });
      disk::testing::SetStatFunction([](const char* path, struct stat*) {
        if (failing && renamed && std::strstr(path, "/a.csv")) {
          errno = EIO;
          return -1;
        }
        return 0;
      });
    }
    ~Hooks() {
      disk::testing::SetRenameFunction(nullptr);
      disk::testing::SetStatFunction(nullptr);
    }
  };
  using Write = std::function<IoResult(const TempDataFolder&, WriteGuard)>;
  const Write single = [](const TempDataFolder& d, WriteGuard g) { return WriteFileAtomic(d / "a.csv", "mine", g); };
  const Write set = [](const TempDataFolder& d, WriteGuard g) {
    return WriteFilesAtomic({{d / "a.csv", "mine"}, {d / "b.csv", "mine"}}, g);
  };
  struct Case {
    const char* name;
    bool savedBefore;  // a save whose new file could not be looked at came first
    bool lasts;        // the fault lasts to the next save
    bool guarded;      // the next save checks the stamps loaded
    const char* says;
  } cases[] = {
      {"after a save not stamped, the fault gone", true, false, true, "」は、前回保存した後の状態を確かめられませんでした（"},
      {"after a save not stamped, the fault lasting", true, true, true, "」は、前回保存した後の状態を確かめられませんでした（"},
      {"a check that cannot look", false, true, true, "の状態を確かめられない（"},
      {"the file a new one replaces cannot be looked at", false, true, false, "の状態を確かめられ"},
  };
  for (const Case& c : cases) {
    for (const Write* write : {&single, &set}) {
      SCOPED_TRACE(::testing::Message() << c.name << (write == &single ? ", one file" : ", a set"));
      TempDataFolder dir;
      dir.Write("a.csv", "old");
      StoreStamps loaded{{dir / "a.csv", ReadStoreFile(dir / "a.csv").stamp}};
      Hooks hooks;
      if (c.savedBefore) {
        ASSERT_TRUE((*write)(dir, loaded)) << "the save itself succeeds";
      } else {
        renamed = true;
      }
      dir.Write("a.csv", "theirs");  // another program's change
      failing = c.lasts;
      const IoResult r = (*write)(dir, c.guarded ? WriteGuard(loaded) : WriteGuard::Unchecked());
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
      EXPECT_NE(r.message.find("ディスクまたはネットワークの読み書きでエラーが起きました"), std::string::npos) << r.message;
      EXPECT_EQ(r.message.find("ほかで変更されました"), std::string::npos) << r.message;
      EXPECT_EQ(dir.Read("a.csv"), "theirs");
      EXPECT_EQ(EntriesIn(dir.path()), c.savedBefore && write == &set ? 2 : 1);
    }
  }
}

// The lock is the process's open file's, not the process's: a second taker
// waits, in this process too, until the first lets go.
TEST(StoreStamps, AFolderLockIsHeldByOneTakerAtATime) {
  TempDataFolder dir;
  for (const char* name : {kWriteLockFile, kInstanceLockFile}) {
    SCOPED_TRACE(name);
    auto first = std::make_unique<FolderLock>(dir.path(), name);
    ASSERT_TRUE(first->Held());
    const FolderLock second(dir.path(), name, std::chrono::milliseconds(50));
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Busy());
    first.reset();
    const FolderLock third(dir.path(), name);
    EXPECT_TRUE(third.Held());
  }
  // No lock to take where the folder is gone: no one holds it either.
  const FolderLock none(dir / "missing", kInstanceLockFile);
  EXPECT_FALSE(none.Held());
  EXPECT_FALSE(none.Busy());
}

}  // namespace
}  // namespace morivo::store
