#include "core/disk/look.h"

#include <cerrno>

#include "core/disk/system_calls.h"

namespace morivo::disk {

FileStamp NameState::Stamp() const {
  FileStamp stamp;
  if (exists) stamp = StampOfStat(st);
  stamp.error = error;
  return stamp;
}

NameState LookAtName(const std::filesystem::path& path, bool followLink) {
  NameState state;
  if ((followLink ? StatFile(path.c_str(), &state.st) : LookAtFile(path.c_str(), &state.st)) == 0) {
    state.exists = true;
    return state;
  }
  const int error = errno;
  // Only "not there" says that nothing is there: a folder that cannot be
  // searched or a disk error is no proof of that.
  if (error != ENOENT && error != ENOTDIR) state.error = error;
  state.st = {};
  return state;
}

std::string KindOfFile(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFDIR: return "フォルダです";
    case S_IFIFO: return "名前付きパイプです";
    case S_IFSOCK: return "ソケットです";
    case S_IFLNK: return "リンクです";
    case S_IFREG: return "通常のファイルです";
    case S_IFCHR:
    case S_IFBLK: return "デバイスファイルです";
    default: return "特殊なファイルです";
  }
}

}  // namespace morivo::disk
