/*
 * Passes file operations to the system, or to a test's replacement where one is set. The
 * replacements are function pointers in one static record that the setters at the end fill in; a
 * null pointer means the real call. For stat, lstat and the setting of access lists the
 * replacement can only add a failure, and the real call still follows its success; elsewhere it
 * stands in for the call. Retries after EINTR are made around the replacement too, so a test goes
 * through the same loops as a real disk.
 */
#include "core/disk/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace morivo::disk {
namespace {

struct Replacements {
  testing::StatFunction stat = nullptr;
  testing::FlockFunction flock = nullptr;
  testing::RenameFunction rename = nullptr;
  testing::RemoveFunction remove = nullptr;
  testing::OpenFunction open = nullptr;
  testing::DescriptorFunction sync = nullptr;
  testing::DescriptorFunction close = nullptr;
  testing::ChangeModeFunction changeMode = nullptr;
  testing::ChangeOwnerFunction changeOwner = nullptr;
  testing::FileSystemFunction fileSystem = nullptr;
  testing::WriteFunction write = nullptr;
  testing::PutListFunction putList = nullptr;
  testing::GroupsOfUserFunction groupsOfUser = nullptr;
};

// A static inside the function is made at the first call, so a setter run during another file's
// static initialisation still finds it ready.
Replacements& Replaced() {
  static Replacements calls;
  return calls;
}

}  // namespace

// The real stat runs after a replacement that returned 0 and fills st itself, so a replacement
// need not fill it.
int StatFile(const char* path, struct stat* st) {
  if (Replaced().stat && Replaced().stat(path, st) != 0) return -1;
  return ::stat(path, st);
}
// Shares the stat replacement with StatFile, so a test that fails a path there fails it here as
// well.
int LookAtFile(const char* path, struct stat* st) {
  if (Replaced().stat && Replaced().stat(path, st) != 0) return -1;
  return ::lstat(path, st);
}
int LockFile(int fd, int operation) {
  return Replaced().flock ? Replaced().flock(fd, operation) : ::flock(fd, operation);
}
int RenameFile(const char* from, const char* to) {
  return Replaced().rename ? Replaced().rename(from, to) : ::rename(from, to);
}
int RemoveFile(const char* path) { return Replaced().remove ? Replaced().remove(path) : ::unlink(path); }

int OpenPath(const char* path, int flags, unsigned mode) {
  for (;;) {
    const int fd = Replaced().open ? Replaced().open(path, flags, mode) : ::open(path, flags, static_cast<mode_t>(mode));
    if (fd >= 0 || errno != EINTR) return fd;
  }
}
int SyncDescriptor(int fd) {
  for (;;) {
    const int done = Replaced().sync ? Replaced().sync(fd) : ::fsync(fd);
    if (done == 0 || errno != EINTR) return done;
  }
}
int CloseDescriptor(int fd) {
  const int done = Replaced().close ? Replaced().close(fd) : ::close(fd);
  // Reported as success because the descriptor is gone: a caller that saw a failure here might
  // give up a file already written.
  return done != 0 && errno == EINTR ? 0 : done;
}

int ChangeMode(int fd, unsigned mode) {
  return Replaced().changeMode ? Replaced().changeMode(fd, mode) : ::fchmod(fd, static_cast<mode_t>(mode));
}
int ChangeOwner(int fd, unsigned uid, unsigned gid) {
  return Replaced().changeOwner ? Replaced().changeOwner(fd, uid, gid)
                                : ::fchown(fd, static_cast<uid_t>(uid), static_cast<gid_t>(gid));
}
int FileSystemOf(int fd, struct statfs* fs) {
  return Replaced().fileSystem ? Replaced().fileSystem(fd, fs) : ::fstatfs(fd, fs);
}

int WriteAll(int fd, const char* data, unsigned long size) {
  while (size > 0) {
    const ssize_t n = Replaced().write ? Replaced().write(fd, data, size) : ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A failure with errno left at 0, as a replacement may leave it, becomes EIO, since a
      // returned 0 means that every byte was written.
      return errno != 0 ? errno : EIO;
    }
    if (n == 0) return ENOSPC;
    // After a short write only the rest is offered: of 10 bytes with 4 taken, the next call gets
    // 6, starting at the fifth.
    data += n;
    size -= static_cast<unsigned long>(n);
  }
  return 0;
}

int PutAccessList(int fd, void* list) {
  if (Replaced().putList && Replaced().putList(fd) != 0) return -1;
  return ::acl_set_fd(fd, static_cast<acl_t>(list));
}

int LookUpGroupsOfUser(unsigned uid, unsigned* groups, int* count) {
  if (Replaced().groupsOfUser) return Replaced().groupsOfUser(uid, groups, count);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // The strings of the entry found, its pw_name among them, lie in this buffer, so it must live
  // until getgrouplist has read the name.
  std::vector<char> buffer(1024);
  int error = 0;
  // The buffer doubles from 1024 bytes while the entry does not fit, up to 1 MiB; an ERANGE at
  // that size is passed on as the error.
  while ((error = ::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20))
    buffer.resize(buffer.size() * 2);
  // getpwuid_r returns 0 with found null for a user it does not know, so both must be tested.
  if (error != 0 || !found) {
    errno = error != 0 ? error : ENOENT;
    return -1;
  }
  // At least one element even for a count of 0, so there is storage to point at; room still tells
  // getgrouplist the caller's true size.
  std::vector<gid_t> ids(static_cast<std::size_t>(*count > 0 ? *count : 1));
  int room = *count;
  if (::getgrouplist(found->pw_name, found->pw_gid, ids.data(), &room) < 0) {
    *count = room;
    errno = ERANGE;
    return -1;
  }
  // The caller's array is written only once all ids are known to fit.
  for (int i = 0; i < room; ++i) groups[i] = ids[static_cast<std::size_t>(i)];
  return room;
}

void testing::SetStatFunction(StatFunction fn) { Replaced().stat = fn; }
void testing::SetFlockFunction(FlockFunction fn) { Replaced().flock = fn; }
void testing::SetRenameFunction(RenameFunction fn) { Replaced().rename = fn; }
void testing::SetRemoveFunction(RemoveFunction fn) { Replaced().remove = fn; }
void testing::SetOpenFunction(OpenFunction fn) { Replaced().open = fn; }
void testing::SetSyncFunction(DescriptorFunction fn) { Replaced().sync = fn; }
void testing::SetCloseFunction(DescriptorFunction fn) { Replaced().close = fn; }
void testing::SetChangeModeFunction(ChangeModeFunction fn) { Replaced().changeMode = fn; }
void testing::SetChangeOwnerFunction(ChangeOwnerFunction fn) { Replaced().changeOwner = fn; }
void testing::SetFileSystemFunction(FileSystemFunction fn) { Replaced().fileSystem = fn; }
void testing::SetWriteFunction(WriteFunction fn) { Replaced().write = fn; }
void testing::SetPutListFunction(PutListFunction fn) { Replaced().putList = fn; }
void testing::SetGroupsOfUserFunction(GroupsOfUserFunction fn) { Replaced().groupsOfUser = fn; }

}  // namespace morivo::disk
