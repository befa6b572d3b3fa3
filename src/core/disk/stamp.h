#pragma once
// What a file was when it was read, so that a reader or a writer can tell
// later whether it is still the same file with the same bytes.
#include <cstdint>

struct stat;

namespace morivo::disk {

// Which file (device and inode), its size and its modification time.
// What it guarantees: a writer that puts a new file in the place of the old
// one never keeps the stamp, and the same file put back under its name
// does. A file another tool rewrites in place keeps its inode but gets a new
// modification time, and mostly a new size.
// What it cannot see: a rewrite in place that keeps the size and falls
// within one tick of the file system's clock, where times are coarse (two
// seconds on FAT, one on ext2); no content is compared.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  // Why the file's state could not be found out (an errno other than "no
  // such file"), 0 when it could. Such a stamp equals nothing, not even a
  // stamp of the same error: a fault that lasts never makes two unknown
  // states the same.
  int error = 0;
  bool operator==(const FileStamp& other) const {
    return error == 0 && other.error == 0 && exists == other.exists && device == other.device &&
           inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
  }
};

FileStamp StampOfStat(const struct stat& st);

}  // namespace morivo::disk
