/*
 * Turns the result of a stat call into a stamp for later comparison, with the modification time
 * made one count of nanoseconds.
 */
#include "core/disk/stamp.h"

#include <sys/stat.h>

namespace morivo::disk {

FileStamp StampOfStat(const struct stat& st) {
  FileStamp s;
  s.exists = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

}  // namespace morivo::disk
