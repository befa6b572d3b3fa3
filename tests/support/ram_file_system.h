#pragma once
// A file system that keeps no access lists (ramfs), mounted on a folder for
// as long as the object lives, where the test runs as root and the system
// lets it mount one; else mounted() is false and error() says why.
#include <cerrno>
#include <filesystem>
#include <sys/mount.h>

namespace morivo::test {

class RamFileSystem {
 public:
  explicit RamFileSystem(const std::filesystem::path& at) : at_(at) {
    mounted_ = ::mount("ramfs", at.c_str(), "ramfs", MS_NOSUID | MS_NODEV, "mode=0755") == 0;
    error_ = mounted_ ? 0 : errno;
  }
  ~RamFileSystem() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  RamFileSystem(const RamFileSystem&) = delete;
  RamFileSystem& operator=(const RamFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  int error() const { return error_; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  int error_ = 0;
};

}  // namespace morivo::test
