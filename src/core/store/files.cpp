#include "core/store/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

#include "core/text/codec.h"
#include "core/text/lines.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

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

testing::ReadPauseFunction& ReadPause() {
  static testing::ReadPauseFunction fn = nullptr;
  return fn;
}

// How often a file that changes while it is read is read again.
constexpr int kReadTries = 4;

enum class ReadFailure { none, unreadable, changing };

// A regular file whole, and the stamp of the very file read, taken before
// the read and checked after it. Bytes is the buffer the caller keeps, so a
// large store is never copied once read.
template <class Bytes>
std::optional<Bytes> ReadRegularFile(const std::filesystem::path& path, FileStamp* stamp,
                                     ReadFailure* failure = nullptr) {
  if (failure) *failure = ReadFailure::unreadable;
  // Without O_NONBLOCK, opening a pipe waits for a writer; and a device in a
  // store's place (a link to /dev/zero) never ends. Only a regular file is
  // read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat before {};
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  for (int tries = 0; tries < kReadTries; ++tries) {
    if (tries > 0 && ::lseek(fd, 0, SEEK_SET) != 0) break;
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
        readError = true;
        break;
      }
      if (n == 0) break;
      if (used == 0 && ReadPause()) ReadPause()(path.c_str());
      used += static_cast<std::size_t>(n);
    }
    struct stat after {};
    if (readError || ::fstat(fd, &after) != 0) break;
    // A file another tool rewrote in place while it was read may hold a mix
    // of its old and new bytes: read it again. The stamp is the one taken
    // before this read, so a change that ends just after it shows at the
    // next check before a write.
    if (StampOfStat(before) != StampOfStat(after) || used != static_cast<std::size_t>(after.st_size)) {
      before = after;
      if (failure) *failure = ReadFailure::changing;
      continue;
    }
    ::close(fd);
    if (stamp) *stamp = StampOfStat(before);
    if (failure) *failure = ReadFailure::none;
    Cut(bytes, used);
    return bytes;
  }
  ::close(fd);
  return std::nullopt;
}

}  // namespace

void testing::SetReadPauseFunction(ReadPauseFunction fn) { ReadPause() = fn; }

std::optional<LargeBytes> ReadLargeFile(const std::filesystem::path& path) {
  return ReadRegularFile<LargeBytes>(path, nullptr);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::optional<LargeBytes> bytes = ReadLargeFile(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->data(), bytes->size());
}

std::string UnreadableStoreMessage(const std::filesystem::path& path, std::size_t line) {
  if (line == 0) return "ファイル「" + DisplayName(path) + "」を読み込めませんでした。";
  return "ファイル「" + DisplayName(path) + "」の" + std::to_string(line) + "行目に、読めない文字があります。";
}

StoreFile ReadStoreFile(const std::filesystem::path& path, bool checkLines) {
  StoreFile f;
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return f;
  f.exists = true;
  // A folder or a pipe in the store's place is unreadable too; an error
  // other than "not found" (a folder that cannot be searched) is no proof
  // that the store is missing.
  bool ok = !ec && fs::is_regular_file(st);
  ReadFailure failure = ReadFailure::unreadable;
  if (ok) {
    std::optional<std::string> bytes = ReadRegularFile<std::string>(path, &f.stamp, &failure);
    ok = bytes.has_value();
    if (ok) f.text = std::move(*bytes);
  }
  if (!ok) {
    f.text.clear();
    f.stamp = FileStamp{};
    f.problem = failure == ReadFailure::changing
                    ? "ファイル「" + DisplayName(path) +
                          "」は、読み込んでいる間にほかで書き換えられ続けたため、読み込めませんでした。\r"
                          "しばらく待ってから、もう一度操作してください。"
                    : UnreadableStoreMessage(path);
  } else if (checkLines) {
    if (std::size_t line = FirstBrokenLine(f.text)) f.problem = UnreadableStoreMessage(path, line);
  }
  return f;
}

namespace {

// A new temporary beside target holding what write puts into its descriptor,
// flushed to disk; empty (and nothing left behind) on failure.
std::string WriteTemporary(const std::filesystem::path& target, std::string_view tag,
                           const std::function<bool(int fd)>& write) {
  std::string tmpl = (target.parent_path() /
                      ("." + target.filename().string() + std::string(tag) + ".XXXXXX"))
                         .string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return {};
  // mkstemp creates 0600; a store is an ordinary file of the user.
  ::fchmod(fd, 0644);
  bool ok = write(fd) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(tmpl.c_str());
    return {};
  }
  return tmpl;
}

}  // namespace

std::string WriteTemporaryBeside(const std::filesystem::path& target, std::string_view tag,
                                 std::string_view bytes) {
  return WriteTemporary(target, tag, [&](int fd) { return WriteAll(fd, bytes); });
}

std::string WriteTemporaryBeside(const std::filesystem::path& target, std::string_view tag,
                                 const BytePieces& next) {
  return WriteTemporary(target, tag, [&](int fd) {
    std::string piece;
    for (;;) {
      piece.clear();
      next(piece);
      if (piece.empty()) return true;
      if (!WriteAll(fd, piece)) return false;
    }
  });
}

namespace {

IoResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  const std::string name = DisplayName(path);
  auto fail = [&](const std::string& why) {
    return IoResult::Fail("ファイル「" + name + "」を保存できませんでした。" + why +
                          "\r元の内容はそのまま残っています。");
  };
  const std::string tmp = WriteTemporaryBeside(path, "", bytes);
  if (tmp.empty())
    return fail("フォルダに書き込めないか、ディスクに空きがないか、書き込みが拒否されました。");
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("ファイルを置き換えられません。");
  }
  // Make the rename itself durable.
  int dfd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return IoResult::Ok();
}

}  // namespace

IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, WriteGuard guard) {
  return GuardedWrite({path}, guard, [&] { return ReplaceFile(path, bytes); });
}


std::size_t FirstBrokenLine(std::string_view text) {
  std::size_t found = 0;
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    if (found == 0 && FirstBrokenByte(line) != std::string_view::npos) found = number;
  });
  return found;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](std::string_view line, std::size_t) { lines.emplace_back(line); });
  return lines;
}

}  // namespace morivo::store
