#include "core/disk/replace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/system_calls.h"

namespace morivo::disk {
namespace fs = std::filesystem;
namespace {

// The umask without changing it: the kernel tells it in /proc; where it
// does not, it is set and put back at once.
mode_t CurrentUmask() {
  if (FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, f))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(f);
    if (found) return static_cast<mode_t>(mask);
  }
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return mask;
}

}  // namespace

std::string RandomNameBeside(const fs::path& target, std::string_view tag) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's random bytes the name need only differ from its
    // neighbours': O_EXCL refuses one that is taken.
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(::getpid()) * 7919u + ++counter * 104729u;
    for (unsigned i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 5));
  }
  std::string suffix;
  for (unsigned char r : random) suffix += kLetters[r % (sizeof kLetters - 1)];
  return (target.parent_path() / ("." + target.filename().string() + std::string(tag) + "." + suffix)).string();
}

bool WriteRefused(const fs::path& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0) return false;
  return errno == EACCES || errno == EPERM;
}

TemporaryFile::TemporaryFile(const fs::path& target, std::string_view tag, NewRights from, unsigned limit)
    : target_(target) {
  const mode_t fresh = 0666 & ~CurrentUmask();
  mode_t rights = fresh;
  if (from == NewRights::ofReplaced) {
    // A name whose state cannot be found out may hold a file: taken for no
    // file, its replacement would get the umask's rights, not its own.
    replaced_ = LookAtName(target);
    if (replaced_.error) {
      Fail(ReplaceFailure::look, replaced_.error);
      return;
    }
    if (replaced_.IsFile()) {
      if (WriteRefused(target)) {
        Fail(ReplaceFailure::notWritable, EACCES);
        return;
      }
      const mode_t old = replaced_.st.st_mode & 0777;
      // Another user's file may be open to more users than this user's
      // umask lets a new file be: no more than the umask gives, then.
      rights = replaced_.st.st_uid == ::geteuid() ? old : (old & fresh);
    }
  }
  rights = (rights & limit) | S_IRUSR | S_IWUSR;
  // Made for the owner alone, so nobody opens it before it has its rights.
  for (int tries = 0; tries < 100; ++tries) {
    path_ = RandomNameBeside(target, tag);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    Fail(ReplaceFailure::write, errno);
    path_.clear();
    return;
  }
  struct stat made {};
  if (replaced_.IsFile() && ::fstat(fd_, &made) == 0 && made.st_gid != replaced_.st.st_gid &&
      ::fchown(fd_, static_cast<uid_t>(-1), replaced_.st.st_gid) != 0)
    rights &= ~static_cast<mode_t>(070);  // the user's own group is not the file's
  if (::fchmod(fd_, rights) != 0) Fail(ReplaceFailure::write, errno);
}

void TemporaryFile::Fail(ReplaceFailure failure, int error) {
  if (error_ != 0) return;
  failure_ = failure;
  error_ = error != 0 ? error : EIO;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
}

bool TemporaryFile::Write(std::string_view bytes) {
  if (!ok() || fd_ < 0) return false;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(ReplaceFailure::write, errno);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TemporaryFile::Finish(bool durable) {
  if (!ok() || fd_ < 0) return false;
  struct stat st {};
  if ((durable && ::fsync(fd_) != 0) || ::fstat(fd_, &st) != 0) Fail(ReplaceFailure::write, errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(ReplaceFailure::write, errno);
  if (ok()) stamp_ = StampOfStat(st);
  return ok();
}

bool TemporaryFile::RenameOverTarget(bool durable) {
  if (!ok() || fd_ >= 0 || path_.empty()) return false;
  if (RenameFile(path_.c_str(), target_.c_str()) != 0) {
    Fail(ReplaceFailure::rename, errno);
    return false;
  }
  path_.clear();
  if (durable) SyncFolder(target_.parent_path());
  return true;
}

std::string TemporaryFile::Keep() {
  kept_ = true;
  return path_;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

ReplaceResult ReplaceWholeFile(const fs::path& target, std::string_view bytes, NewRights from) {
  TemporaryFile file(target, "", from);
  if (file.Write(bytes) && file.Finish()) file.RenameOverTarget();
  return {file.failure(), file.error(), file.replaced()};
}

}  // namespace morivo::disk
