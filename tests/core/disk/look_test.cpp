// What stands at a name, and the stamps a check compares.
#include "core/disk/look.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/disk/read.h"
#include "core/disk/system_calls.h"
#include "support/socket_file.h"
#include "support/temp_folder.h"

namespace morivo::disk {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

// A look never follows a link, and only "no such file" is nothing there:
// a look that fails carries its error into the stamp.
TEST(LookAtName, SaysWhatStandsThereWithoutFollowingALink) {
  TempDataFolder dir;
  dir.Write("file", "x");
  fs::create_symlink(dir / "file", dir / "link");
  fs::create_directory(dir / "folder");
  testing::SetStatFunction([](const char* path, struct stat*) {
    if (std::strstr(path, "/failing")) {
      errno = EIO;
      return -1;
    }
    return 0;
  });
  const NameState file = LookAtName(dir / "file"), link = LookAtName(dir / "link"),
                  folder = LookAtName(dir / "folder"), none = LookAtName(dir / "none"),
                  failing = LookAtName(dir / "failing"), followed = LookAtName(dir / "link", /*followLink=*/true);
  testing::SetStatFunction(nullptr);
  EXPECT_TRUE(file.IsFile());
  EXPECT_TRUE(link.IsOther());
  EXPECT_EQ(KindOfFile(link.st.st_mode), "リンクです");
  EXPECT_EQ(KindOfFile(folder.st.st_mode), "フォルダです");
  EXPECT_TRUE(followed.IsFile());
  EXPECT_FALSE(none.exists);
  EXPECT_EQ(none.error, 0);
  EXPECT_FALSE(failing.exists);
  EXPECT_EQ(failing.error, EIO);
  EXPECT_EQ(failing.Stamp().error, EIO);
  EXPECT_EQ(file.Stamp(), LookAtName(dir / "file").Stamp());
}

// Two unknown states are never the same: a fault that lasts would
// otherwise make a check pass.
TEST(FileStamp, AStampWithAnErrorEqualsNothing) {
  FileStamp unknown;
  unknown.error = EIO;
  EXPECT_FALSE(unknown == unknown);
  EXPECT_FALSE(unknown == FileStamp{});
  EXPECT_TRUE(FileStamp{} == FileStamp{});
}

// What cannot be opened at all (a socket, a device without its driver) is
// named for what it is, not taken for a file without read rights.
TEST(ReadFile, WhatCannotBeOpenedIsNamedForWhatItIs) {
  TempDataFolder dir;
  test::MakeSocket(dir / "socket");
  std::vector<std::pair<const char*, const char*>> cases = {{"socket", "ソケットです"}};
  // A character device of a number no driver has (where the folder allows
  // devices at all).
  if (::geteuid() == 0 && ::mknod((dir / "device").c_str(), S_IFCHR | 0666, ::makedev(240, 77)) == 0) {
    const int fd = ::open((dir / "device").c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0 && errno == ENXIO) cases.push_back({"device", "デバイスファイルです"});
    if (fd >= 0) ::close(fd);
  }
  for (const auto& [name, kind] : cases) {
    for (const bool followLink : {false, true}) {
      const ReadResult<std::string> read = ReadFile(dir / name, {.followLink = followLink});
      EXPECT_EQ(read.failure, ReadFailure::notAFile) << name;
      EXPECT_EQ(KindOfFile(read.mode), kind) << name;
    }
  }
}

}  // namespace
}  // namespace morivo::disk
