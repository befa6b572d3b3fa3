// A file replaced whole: the rights the new file gets, and the steps that
// may fail, each leaving what stood at the name as it was.
#include "core/disk/replace.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/error_text.h"
#include "core/disk/read.h"
#include "core/disk/system_calls.h"
#include "support/child.h"
#include "support/temp_folder.h"

namespace morivo::disk {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

struct Hooks {
  ~Hooks() {
    testing::SetStatFunction(nullptr);
    testing::SetRenameFunction(nullptr);
    testing::SetOpenFunction(nullptr);
    testing::SetSyncFunction(nullptr);
    testing::SetCloseFunction(nullptr);
  }
};

// Who writes in a case: where the test runs as root, another user (so that
// root's files are another user's to it); else the test's own user, and the
// cases with another user's file are passed over.
test::User Writer() { return test::RunAsRoot() ? test::kNobody : test::User{::geteuid(), ::getegid()}; }

// No file becomes more readable than its owner let it be: the user's own
// file keeps its rights, another user's gives the other users no more than
// both its rights and what the umask gives a new file, its group keeps its
// rights (by name where the group is not kept: the mode's group bits are
// then the list's mask), and the owner always keeps read and write. The
// scratch file gets what the umask gives, whatever stands there. Until the
// new file is finished it is the writer's alone.
TEST(TemporaryFileRights, NoFileBecomesMoreReadableThanItsOwnerLetItBe) {
  enum Owner { none, own, others };
  struct Case {
    const char* name;
    Owner owner;
    unsigned before;
    bool writersGroup;  // the old file's group is the writer's (else one it is not in)
    mode_t umask;
    unsigned after;
    NewRights from = NewRights::ofReplaced;
    unsigned limit = kAnyRights;
  } cases[] = {
      {"own 0640, umask 022", own, 0640, true, 022, 0640},
      {"own 0640, umask 077", own, 0640, true, 077, 0640},
      {"own, the owner's read given back", own, 0240, true, 022, 0640},
      {"another user's 0666, umask 022", others, 0666, true, 022, 0664},
      {"another user's 0666, umask 077", others, 0666, true, 077, 0660},
      {"another user's 0666 of a group the writer is not in", others, 0666, false, 022, 0664},
      {"another user's 0606 of a group the writer is not in", others, 0606, false, 022, 0664},
      {"no file, umask 022", none, 0, true, 022, 0644},
      {"no file, umask 077", none, 0, true, 077, 0600},
      {"no file, a umask that takes the owner's write", none, 0, true, 0277, 0600},
      {"a copy limited by its source", own, 0644, true, 022, 0600, NewRights::ofReplaced, 0600},
      {"scratch over the user's own 0600", own, 0600, true, 022, 0644, NewRights::ofUmask},
      {"scratch over a 0000 file", own, 0000, true, 022, 0644, NewRights::ofUmask},
      {"scratch over another user's 0666, umask 077", others, 0666, true, 077, 0600, NewRights::ofUmask},
  };
  const test::User writer = Writer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.owner == others && !test::RunAsRoot()) continue;
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const fs::path file = dir / "store.csv";
    if (c.owner != none) {
      dir.Write("store.csv", "old");
      if (test::RunAsRoot()) {
        ASSERT_EQ(::chown(file.c_str(), c.owner == own ? writer.uid : 0, c.writersGroup ? writer.gid : 0), 0);
      }
      ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
    }
    const int written = test::InChild(
        [&] {
          ::umask(c.umask);
          TemporaryFile temp(file, WorkKind::temporary, c.from, c.limit);
          if (!temp.Write("new")) return 1;
          // Until it is whole, what it holds is the writer's alone.
          struct stat writing {};
          if (::fstat(temp.fd(), &writing) != 0 || (writing.st_mode & 077) != 0) return 2;
          return temp.Finish() && temp.RenameOverTarget() ? 0 : 1;
        },
        test::RunAsRoot() ? std::optional(writer) : std::nullopt);
    ASSERT_EQ(written, 0);
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.after) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(st.st_uid, writer.uid);
    EXPECT_EQ(dir.Read("store.csv"), "new");
  }
}

// Every step that fails says which it was and why, and leaves the old file
// as it was, with no temporary beside it. A name that cannot be looked at is
// no missing file: its replacement would get the umask's rights.
TEST(ReplaceWholeFile, AFailedStepLeavesTheOldFileAndSaysWhichAndWhy) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    ReplaceFailure failure;
    int error;
  } cases[] = {
      {"the look at the name",
       [] {
         testing::SetStatFunction([](const char* path, struct stat*) {
           if (std::strstr(path, "/store.csv")) {
             errno = EIO;
             return -1;
           }
           return 0;
         });
       },
       ReplaceFailure::look, EIO},
      {"the write",
       [] {
         struct rlimit small {};
         ::getrlimit(RLIMIT_FSIZE, &small);
         small.rlim_cur = 4;
         ::signal(SIGXFSZ, SIG_IGN);
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       ReplaceFailure::write, EFBIG},
      {"the rename",
       [] {
         testing::SetRenameFunction([](const char*, const char*) {
           errno = EROFS;
           return -1;
         });
       },
       ReplaceFailure::rename, EROFS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    dir.Write("store.csv", "old");
    ASSERT_EQ(::chmod((dir / "store.csv").c_str(), 0640), 0);
    // In a child: the hooks and the file size limit stay there.
    EXPECT_EQ(test::InChild([&] {
                Hooks hooks;
                c.fault();
                const ReplaceResult r = ReplaceWholeFile(dir / "store.csv", "new and longer");
                return r.failure == c.failure && r.error == c.error ? 0 : 1;
              }),
              0);
    EXPECT_EQ(dir.Read("store.csv"), "old");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "store.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(test::EntriesIn(dir.path()), 1);
  }
}

// A call cut short by a signal says nothing about the file: it is made
// again, every time, and the save goes through. A close cut short has
// closed the file all the same and is taken as done; made again, it would
// fail (or close another file). Such a reason is never shown as a number.
TEST(ReplaceWholeFile, ACallCutShortByASignalIsMadeAgain) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
  } cases[] = {
      {"open, every other call",
       [] {
         testing::SetOpenFunction([](const char* path, int flags, unsigned mode) {
           static int calls = 0;
           if (++calls % 2) {
             errno = EINTR;
             return -1;
           }
           return ::open(path, flags, static_cast<mode_t>(mode));
         });
       }},
      {"fsync, every other call",
       [] {
         testing::SetSyncFunction([](int fd) {
           static int calls = 0;
           if (++calls % 2) {
             errno = EINTR;
             return -1;
           }
           return ::fsync(fd);
         });
       }},
      {"close, every call, after closing",
       [] {
         testing::SetCloseFunction([](int fd) {
           if (::close(fd) != 0) return -1;
           errno = EINTR;
           return -1;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    dir.Write("store.csv", "old");
    EXPECT_EQ(test::InChild([&] {
                Hooks hooks;
                c.interrupt();
                if (!ReplaceWholeFile(dir / "store.csv", "new")) return 1;
                const ReadResult<std::string> read = ReadFile(dir / "store.csv", {.followLink = false});
                return read.bytes && *read.bytes == "new" ? 0 : 2;
              }),
              0);
    EXPECT_EQ(dir.Read("store.csv"), "new");
    EXPECT_EQ(test::EntriesIn(dir.path()), 1);
  }
  EXPECT_EQ(SystemErrorText(EINTR).find("番号"), std::string::npos) << SystemErrorText(EINTR);
}

// A rename needs only the folder's right: a file made read-only for a user
// (root's 0444, say) would be taken over. It is refused, looked at where it
// stands: a link at the name is replaced itself, and what it leads to is
// never touched.
TEST(ReplaceWholeFile, AFileTheUserMayNotWriteIsRefusedNotReplaced) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "another user's file needs root to make";
  TempDataFolder elsewhere;
  elsewhere.Write("protected.csv", "root's");
  ASSERT_EQ(::chmod((elsewhere / "protected.csv").c_str(), 0444), 0);
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  dir.Write("store.csv", "root's");
  ASSERT_EQ(::chmod((dir / "store.csv").c_str(), 0444), 0);
  fs::create_symlink(elsewhere / "protected.csv", dir / "link.csv");
  EXPECT_EQ(test::InChild(
                [&] {
                  const ReplaceResult refused = ReplaceWholeFile(dir / "store.csv", "clerk's");
                  const ReplaceResult linked = ReplaceWholeFile(dir / "link.csv", "clerk's");
                  return refused.failure == ReplaceFailure::notWritable && linked ? 0 : 1;
                },
                test::kNobody),
            0);
  EXPECT_EQ(dir.Read("store.csv"), "root's");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "store.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_FALSE(fs::is_symlink(dir / "link.csv"));
  EXPECT_EQ(dir.Read("link.csv"), "clerk's");
  EXPECT_EQ(elsewhere.Read("protected.csv"), "root's");
  EXPECT_EQ(test::EntriesIn(dir.path()), 2);
}

}  // namespace
}  // namespace morivo::disk
