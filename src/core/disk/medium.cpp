#include "core/disk/medium.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/acl.h>
#include <acl/libacl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "core/disk/replace.h"
#include "core/disk/system_calls.h"

namespace morivo::disk {
namespace {

// The file systems that give every file the rights of their mount.
constexpr long kFatMagic = 0x4d44;
constexpr long kExfatMagic = 0x2011BAB0;

bool OneOwnerForAll(int fd) {
  struct statfs fs {};
  if (FileSystemOf(fd, &fs) != 0) return false;
  return fs.f_type == kFatMagic || fs.f_type == kExfatMagic;
}

}  // namespace

Medium MediumOfNewFile(int fd, const struct stat& made) {
  Medium medium;
  if (OneOwnerForAll(fd)) {
    medium.rightsPerFile = false;
    medium.listsKept = false;
    return medium;
  }
  medium.rightsPerFile = made.st_uid == ::geteuid();
  if (acl_t list = acl_get_fd(fd)) {
    medium.listed = acl_equiv_mode(list, nullptr) != 0;
    acl_free(list);
  } else if (errno == EOPNOTSUPP || errno == ENOSYS) {
    medium.listsKept = false;
  } else {
    medium.error = errno;
  }
  return medium;
}

bool RightsChangeRefused(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

bool OwnersKeptIn(const std::filesystem::path& folder) {
  const int dir = OpenPath(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return true;
  const bool oneOwner = OneOwnerForAll(dir);
  CloseDescriptor(dir);
  if (oneOwner) return false;
  // A file without a name where the file system makes one, so nothing is
  // left behind; else a name of its own, gone at once: a temporary of the
  // folder's own records, which whatever tidies the folder's leftovers
  // removes where a kill leaves it.
  std::string named;
  int probe = OpenPath(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  for (int tries = 0; probe < 0 && tries < 100; ++tries) {
    named = WorkNameBeside(folder / kRecordOwnerName, WorkKind::temporary);
    probe = OpenPath(named.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (probe < 0 && errno != EEXIST) break;
  }
  if (probe < 0) return true;
  struct stat st {};
  bool kept = ::fstat(probe, &st) != 0 || st.st_uid == ::geteuid();
  if (kept && ChangeMode(probe, 0600) != 0 && RightsChangeRefused(errno)) kept = false;
  // A medium that takes a change of mode and keeps another (a share that
  // gives every file the rights of its mount) keeps no rights per file.
  if (kept && ::fstat(probe, &st) == 0 && (st.st_mode & 07777) != 0600) kept = false;
  if (!named.empty()) ::unlink(named.c_str());
  CloseDescriptor(probe);
  return kept;
}

bool InodeNumbersKeptIn(const std::filesystem::path& folder) {
  constexpr long kFuseMagic = 0x65735546;
  constexpr long kCifsMagic = static_cast<long>(0xFF534D42u);
  constexpr long kSmb2Magic = static_cast<long>(0xFE534D42u);
  constexpr long kSmbMagic = 0x517B;
  const int dir = OpenPath(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  struct statfs fs {};
  const bool known = FileSystemOf(dir, &fs) == 0;
  CloseDescriptor(dir);
  if (!known) return false;
  const long type = static_cast<long>(fs.f_type);
  return type != kFatMagic && type != kExfatMagic && type != kFuseMagic && type != kCifsMagic &&
         type != kSmb2Magic && type != kSmbMagic;
}

namespace {
int& HardLinkSettingForTests() {
  static int setting = -1;
  return setting;
}
std::string& HardLinkSettingFile() {
  static std::string file;
  return file;
}
}  // namespace

bool HardLinksProtected() {
  if (HardLinkSettingForTests() >= 0) return HardLinkSettingForTests() != 0;
  const std::string& file = HardLinkSettingFile();
  // Only a file standing at the name holds the setting: a link there is not
  // followed, and a FIFO is never waited on, which would hang the check.
  const int fd = ::open(file.empty() ? "/proc/sys/fs/protected_hardlinks" : file.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char text[8] = {};
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  return n > 0 && text[0] >= '1' && text[0] <= '9';
}

void testing::SetHardLinkProtection(int setting) { HardLinkSettingForTests() = setting; }
void testing::SetHardLinkSettingFile(const std::string& path) { HardLinkSettingFile() = path; }

}  // namespace morivo::disk
