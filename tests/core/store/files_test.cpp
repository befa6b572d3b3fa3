#include "core/store/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace morivo::store
