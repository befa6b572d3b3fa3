#include "core/disk/read.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "core/disk/system_calls.h"

namespace morivo::disk {
namespace {

// Room for more bytes after the first used ones, and the cut to used.
void Grow(LargeBytes& bytes, std::size_t used) {
  LargeBytes bigger(bytes.size() * 2);
  std::memcpy(bigger.data(), bytes.data(), used);
  bytes = std::move(bigger);
}
void Grow(std::string& bytes, std::size_t) { bytes.resize(bytes.size() * 2); }
void Cut(LargeBytes& bytes, std::size_t used) { bytes.Shrink(used); }
void Cut(std::string& bytes, std::size_t used) { bytes.resize(used); }

// How often a file that changes while it is read is read again.
constexpr int kReadTries = 4;

template <class Bytes>
ReadResult<Bytes> Read(const std::filesystem::path& path, const ReadOptions& options) {
  ReadResult<Bytes> result;
  // Without O_NONBLOCK, opening a pipe waits for a writer; and a device in
  // a file's place (a link to /dev/zero) never ends. Only a regular file is
  // read.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  if (!options.followLink) flags |= O_NOFOLLOW;
  const int fd = OpenPath(path.c_str(), flags);
  if (fd < 0) {
    const int error = errno;
    result.error = error;
    if (error == ENOENT || error == ENOTDIR) {
      result.failure = ReadFailure::missing;
    } else if (error == ELOOP && !options.followLink) {
      result.failure = ReadFailure::link;
    } else {
      // A socket, or a device without its driver, cannot be opened at all
      // (ENXIO): what stands at the name says what it is, where that can
      // be seen; else the system's reason stands.
      const NameState seen = LookAtName(path, options.followLink);
      if (seen.IsOther()) {
        result.failure = ReadFailure::notAFile;
        result.mode = seen.st.st_mode;
      } else {
        result.failure = ReadFailure::unreadable;
      }
    }
    return result;
  }
  struct stat before {};
  if (::fstat(fd, &before) != 0) {
    result.error = errno;
    result.failure = ReadFailure::unreadable;
    CloseDescriptor(fd);
    return result;
  }
  result.mode = before.st_mode;
  if (!S_ISREG(before.st_mode)) {
    result.failure = ReadFailure::notAFile;
    CloseDescriptor(fd);
    return result;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  result.failure = ReadFailure::unreadable;
  for (int tries = 0; tries < kReadTries; ++tries) {
    if (tries > 0 && ::lseek(fd, 0, SEEK_SET) != 0) {
      result.error = errno;
      break;
    }
    // The size it has now, and one byte more to see whether it grew since.
    Bytes bytes = [&] {
      const std::size_t n = static_cast<std::size_t>(before.st_size) + 1;
      if constexpr (std::is_same_v<Bytes, std::string>)
        return std::string(n, '\0');
      else
        return LargeBytes(n);
    }();
    std::size_t used = 0;
    bool readError = false;
    for (;;) {
      if (used == bytes.size()) Grow(bytes, used);
      const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.error = errno;
        readError = true;
        break;
      }
      if (n == 0) break;
      if (used == 0 && options.pause) options.pause(path.c_str());
      used += static_cast<std::size_t>(n);
    }
    struct stat after {};
    if (readError) break;
    if (::fstat(fd, &after) != 0) {
      result.error = errno;
      break;
    }
    // A file rewritten in place while it was read may hold a mix of its old
    // and new bytes: read it again. The stamp is the one taken before this
    // read, so a change that ends just after it shows at the next check.
    if (StampOfStat(before) != StampOfStat(after) || used != static_cast<std::size_t>(after.st_size)) {
      before = after;
      result.failure = ReadFailure::changing;
      continue;
    }
    CloseDescriptor(fd);
    Cut(bytes, used);
    result.bytes = std::move(bytes);
    result.stamp = StampOfStat(before);
    result.failure = ReadFailure::none;
    result.error = 0;
    return result;
  }
  CloseDescriptor(fd);
  return result;
}

}  // namespace

ReadResult<std::string> ReadFile(const std::filesystem::path& path, const ReadOptions& options) {
  return Read<std::string>(path, options);
}

ReadResult<LargeBytes> ReadLargeFile(const std::filesystem::path& path, const ReadOptions& options) {
  return Read<LargeBytes>(path, options);
}

}  // namespace morivo::disk
