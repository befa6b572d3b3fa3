#include "core/disk/replace.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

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

TemporaryFile::TemporaryFile(const fs::path& target, std::string_view tag, unsigned limit) : target_(target) {
  // The rights of the file replaced; a link or anything else at the name is
  // no file of ours to take rights from.
  struct stat old {};
  const bool replaces = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  mode_t rights = (replaces ? old.st_mode : (0666 & ~CurrentUmask())) & 0777 & limit;
  // Made for the owner alone, so nobody opens it before it has its rights.
  for (int tries = 0; tries < 100; ++tries) {
    path_ = RandomNameBeside(target, tag);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    path_.clear();
    return;
  }
  struct stat made {};
  if (replaces && ::fstat(fd_, &made) == 0 && made.st_gid != old.st_gid &&
      ::fchown(fd_, static_cast<uid_t>(-1), old.st_gid) != 0)
    rights &= ~static_cast<mode_t>(070);  // the user's own group is not the file's
  if (::fchmod(fd_, rights) != 0) error_ = errno;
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
      error_ = errno;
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
  if ((durable && ::fsync(fd_) != 0) || ::fstat(fd_, &st) != 0) error_ = errno;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && ok()) error_ = errno;
  if (ok()) stamp_ = StampOfStat(st);
  return ok();
}

bool TemporaryFile::RenameOverTarget(bool durable) {
  if (!ok() || fd_ >= 0 || path_.empty()) return false;
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    error_ = errno;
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

int ReplaceWholeFile(const fs::path& target, std::string_view bytes) {
  TemporaryFile file(target, "");
  if (file.Write(bytes) && file.Finish()) file.RenameOverTarget();
  return file.error();
}

}  // namespace morivo::disk
