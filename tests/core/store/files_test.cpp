#include "core/store/files.h"

#include <gtest/gtest.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace morivo::store {
namespace {

// Only a regular file is read, and nothing waits: opening a pipe would wait
// for a writer, and a link to /dev/zero would be read for ever.
TEST(WholeFileReaders, ReadRegularFilesOnlyAndNeverWait) {
  test::TempDataFolder dir;
  dir.Write("a.csv", "abc");
  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.csv");
  std::filesystem::create_directory(dir / "folder.csv");
  EXPECT_EQ(ReadWholeFile(dir / "a.csv"), "abc");
  for (const char* name : {"pipe.csv", "zero.csv", "folder.csv", "missing.csv"}) {
    EXPECT_FALSE(ReadWholeFile(dir / name)) << name;
    EXPECT_FALSE(ReadLargeFile(dir / name)) << name;
  }
}

// Another tool rewrites the store in place (same file, new bytes) while it
// is being read, as many times as the case says.
// Every second rewrite is a byte longer, so each shows even within one tick
// of a coarse clock.
int rewritesLeft = 0;
const char* rewriteWith = "";
void RewriteInPlace(const char* path) {
  if (rewritesLeft == 0) return;
  --rewritesLeft;
  const std::string bytes = std::string(rewriteWith) + (rewritesLeft % 2 ? "\r\n" : "");
  const int fd = ::open(path, O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// A store rewritten in place while it is read is read again, whole and new,
// with the stamp of what was read; one that keeps changing is unreadable.
// Either way no mix of old and new bytes is taken for the store, nor written
// back over it.
TEST(StoreReader, AStoreRewrittenInPlaceWhileReadIsNeverTakenHalfOldHalfNew) {
  struct Case {
    const char* name;
    int rewrites;
    const char* with;
    bool readable;
  } cases[] = {
      {"once, longer", 1, "\"1\",\"theirs, longer\"\r\n\"2\",\"more\"\r\n", true},
      {"once, the same size", 1, "\"1\",\"THEIRS\"\r\n", true},
      {"all the while", 101, "\"1\",\"THEIRS\"\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataFolder dir;
    dir.Write("a.csv", "\"1\",\"theirs\"\r\n");
    // The store was last written long ago, so every rewrite gets a new time
    // even where the clock is coarse.
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "a.csv").c_str(), old, 0), 0);
    rewritesLeft = c.rewrites;
    rewriteWith = c.with;
    testing::SetReadPauseFunction(&RewriteInPlace);
    StoreFile f = ReadStoreFile(dir / "a.csv");
    testing::SetReadPauseFunction(nullptr);
    if (!c.readable) {
      EXPECT_EQ(f.text, "");
      EXPECT_NE(f.problem.find("読み込んでいる間にほかで書き換えられ"), std::string::npos) << f.problem;
      EXPECT_FALSE(f.stamp.exists);
      continue;
    }
    EXPECT_EQ(f.problem, "");
    EXPECT_EQ(f.text, c.with) << "the new bytes, whole";
    EXPECT_EQ(f.stamp, StampOfPath(dir / "a.csv"));
    // A write over what was read goes ahead: it is what the file holds.
    StoreStamps loaded{{dir / "a.csv", f.stamp}};
    EXPECT_TRUE(WriteFileAtomic(dir / "a.csv", f.text + "\"3\",\"mine\"\r\n", loaded));
    EXPECT_EQ(dir.Read("a.csv"), std::string(c.with) + "\"3\",\"mine\"\r\n");
  }
}

// A rewrite in place that ends after the read is seen by the check before a
// write, because the stamp was taken before the read.
TEST(StoreReader, ARewriteInPlaceAfterTheReadIsSeenBeforeAWrite) {
  test::TempDataFolder dir;
  dir.Write("a.csv", "\"1\",\"old\"\r\n");
  const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "a.csv").c_str(), old, 0), 0);
  StoreFile f = ReadStoreFile(dir / "a.csv");
  ASSERT_EQ(f.problem, "");
  rewritesLeft = 1;
  rewriteWith = "\"1\",\"new\"\r\n";  // the same size
  RewriteInPlace((dir / "a.csv").c_str());
  StoreStamps loaded{{dir / "a.csv", f.stamp}};
  const IoResult r = WriteFileAtomic(dir / "a.csv", "\"1\",\"mine\"\r\n", loaded);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("読み込んだ後にほかで変更されました"), std::string::npos) << r.message;
  EXPECT_EQ(dir.Read("a.csv"), "\"1\",\"new\"\r\n");
}

}  // namespace
}  // namespace morivo::store
