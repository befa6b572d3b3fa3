/*
 * Looks up what stands at a name, lists a folder and words a file's type. Failures are handed back
 * as errno values inside the results, and a missing name is kept apart from one that could not be
 * examined.
 */
#include "core/disk/look.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>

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
  // Saved before anything else can overwrite errno.
  const int error = errno;
  // Only "not there" says that nothing is there: a folder that cannot be
  // searched or a disk error is no proof of that.
  if (error != ENOENT && error != ENOTDIR) state.error = error;
  state.st = {};
  return state;
}

FolderNames ListFolder(const std::filesystem::path& folder) {
  FolderNames listed;
  for (int tries = 0; tries < 100; ++tries) {
    // Each try starts empty, or names from an interrupted pass would appear twice.
    listed = {};
    const int fd = OpenPath(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      listed.error = errno;
      return listed;
    }
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
      listed.error = errno;
      // Once fdopendir succeeds, closedir closes fd too; only on this path is it still ours to
      // close.
      CloseDescriptor(fd);
      return listed;
    }
    for (;;) {
      // readdir returns null both at the end and on failure; only an errno cleared beforehand
      // tells them apart.
      errno = 0;
      const dirent* entry = ::readdir(dir);
      if (!entry) {
        listed.error = errno;
        break;
      }
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        listed.names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (listed.error != EINTR) break;
  }
  // A partial list is never handed out: with an error, names is empty.
  if (listed.error) listed.names.clear();
  return listed;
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
