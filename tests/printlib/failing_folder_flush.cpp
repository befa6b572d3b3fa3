#include "failing_folder_flush.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::atomic<bool> failingNow{false};
std::atomic<int> failed{0};
}  // namespace

// Found before the C library's by every caller in the process, the print
// library among them.
extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
  static const auto system = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  struct stat st {};
  if (failingNow && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ++failed;
    errno = EIO;
    return -1;
  }
  return system(fd);
}

namespace morivo::test {

FailingFsyncOfFolders::FailingFsyncOfFolders() {
  failed = 0;
  failingNow = true;
}
FailingFsyncOfFolders::~FailingFsyncOfFolders() { failingNow = false; }
int FailingFsyncOfFolders::failures() const { return failed.load(); }

}  // namespace morivo::test
