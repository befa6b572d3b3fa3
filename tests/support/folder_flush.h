#pragma once
// A folder that cannot be flushed once a save has put its file in place:
// while a FailingFolderFlushes lives, every flush of a folder fails with
// EIO after the first rename onto a name that is no work file of the
// program's (a store, a lock file is never renamed). A save is then made,
// and not known to be on the disk.
#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/error_text.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"

namespace morivo::test {

class FailingFolderFlushes {
 public:
  FailingFolderFlushes() {
    Renamed() = false;
    Failed() = 0;
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      const int done = ::rename(from, to);
      if (done == 0 && !disk::ReadWorkName(std::filesystem::path(to).filename().string())) Renamed() = true;
      return done;
    });
    disk::testing::SetSyncFunction([](int fd) {
      struct stat st {};
      if (Renamed() && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ++Failed();
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    });
  }
  ~FailingFolderFlushes() {
    disk::testing::SetSyncFunction(nullptr);
    disk::testing::SetRenameFunction(nullptr);
  }
  FailingFolderFlushes(const FailingFolderFlushes&) = delete;
  FailingFolderFlushes& operator=(const FailingFolderFlushes&) = delete;

  // How many flushes failed so far.
  int failures() const { return Failed(); }

 private:
  static bool& Renamed() {
    static bool renamed = false;
    return renamed;
  }
  static int& Failed() {
    static int failed = 0;
    return failed;
  }
};

// What a single file's save says of such a flush.
inline std::string UnconfirmedSingleFile() {
  return "ただし、新しい内容をディスクに書き込めたことを確かめられませんでした（" + disk::SystemErrorText(EIO) + "）。";
}

}  // namespace morivo::test
