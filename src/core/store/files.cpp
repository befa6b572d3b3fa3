#include "core/store/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <type_traits>
#include <unistd.h>

#include "core/text/codec.h"
#include "core/text/lines.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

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

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path();
  return exe.parent_path();
}

const std::filesystem::path& DataFolder() {
  if (Folder().empty()) Folder() = ProgramFolder();
  return Folder();
}

void SetDataFolder(const std::filesystem::path& folder) { Folder() = fs::absolute(folder); }

std::filesystem::path DataPath(std::string_view fileName) {
  return DataFolder() / fs::path(std::string(fileName));
}

std::string DisplayName(const std::filesystem::path& path) {
  // File names on this system are UTF-8; messages are cp932.
  auto cp = Utf16ToCp932(Utf8ToUtf16(path.filename().string()));
  return cp ? *cp : path.filename().string();
}

namespace {

FileStamp StampOf(const struct stat& st) {
  FileStamp s;
  s.exists = true;
  s.device = static_cast<std::uint64_t>(st.st_dev);
  s.inode = static_cast<std::uint64_t>(st.st_ino);
  s.size = static_cast<std::uint64_t>(st.st_size);
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// Room for more bytes after the first used ones, and the cut to used.
void Grow(LargeBytes& bytes, std::size_t used) {
  LargeBytes bigger(bytes.size() * 2);
  std::memcpy(bigger.data(), bytes.data(), used);
  bytes = std::move(bigger);
}
void Grow(std::string& bytes, std::size_t) { bytes.resize(bytes.size() * 2); }
void Cut(LargeBytes& bytes, std::size_t used) { bytes.Shrink(used); }
void Cut(std::string& bytes, std::size_t used) { bytes.resize(used); }

// A regular file whole, and the stamp of the very file read. Bytes is the
// buffer the caller keeps, so a large store is never copied once read.
template <class Bytes>
std::optional<Bytes> ReadRegularFile(const std::filesystem::path& path, FileStamp* stamp) {
  // Without O_NONBLOCK, opening a pipe waits for a writer; and a device in a
  // store's place (a link to /dev/zero) never ends. Only a regular file is
  // read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The size it has now, and one byte more to see whether it grew since.
  Bytes bytes = [&] {
    const std::size_t n = static_cast<std::size_t>(st.st_size) + 1;
    if constexpr (std::is_same_v<Bytes, std::string>)
      return std::string(n, '\0');
    else
      return LargeBytes(n);
  }();
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) Grow(bytes, used);
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  // Taken after the read: a file written in place while it was read shows
  // as changed at the next check rather than as what was read.
  if (stamp) {
    *stamp = FileStamp{};
    if (::fstat(fd, &st) == 0) *stamp = StampOf(st);
  }
  ::close(fd);
  Cut(bytes, used);
  return bytes;
}

}  // namespace

FileStamp StampOfPath(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    FileStamp none;
    // Anything but "not there" (a folder that cannot be searched) is no
    // proof that the file is missing: it must not compare equal to a file
    // read as missing.
    if (errno != ENOENT && errno != ENOTDIR) none.size = ~std::uint64_t{0};
    return none;
  }
  return StampOf(st);
}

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
  if (ok) {
    std::optional<std::string> bytes = ReadRegularFile<std::string>(path, &f.stamp);
    ok = bytes.has_value();
    if (ok) f.text = std::move(*bytes);
  }
  if (!ok) {
    f.text.clear();
    f.problem = UnreadableStoreMessage(path);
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

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view name,
                       std::chrono::milliseconds wait) {
  int fd = -1;
  if (name.empty()) {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } else {
    const fs::path file = folder / fs::path(std::string(name));
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder another user may only read: its lock file can still be locked.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) return;
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= until) {
      busy_ = errno == EWOULDBLOCK;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

std::string FolderInUseMessage(const std::filesystem::path& folder) {
  auto cp = Utf16ToCp932(Utf8ToUtf16(folder.string()));
  return "データフォルダ「" + (cp ? *cp : folder.string()) +
         "」は、ほかで起動しているこのプログラムが使用中です。\r"
         "一つのデータフォルダでは、プログラムを一つだけ起動できます。\r"
         "使用中のプログラムを終了してから、もう一度起動してください。";
}

namespace {

// Long enough for another program's largest write to finish.
constexpr std::chrono::milliseconds kWriteLockWait{15000};

bool InDataFolder(const fs::path& folder) {
  if (folder == DataFolder()) return true;
  std::error_code ec;
  return fs::equivalent(folder, DataFolder(), ec);
}

}  // namespace

IoResult GuardedWrite(const std::vector<std::filesystem::path>& paths, StoreStamps* loaded,
                      const std::function<IoResult()>& write) {
  const fs::path folder = paths.empty() ? DataFolder() : paths.front().parent_path();
  std::optional<FolderLock> lock;
  if (loaded || InDataFolder(folder)) {
    // The folder itself is locked: no lock file joins the stores.
    lock.emplace(folder, std::string_view(), kWriteLockWait);
    if (lock->Busy())
      return IoResult::Fail(
          "ほかのプログラムがデータを書き込み中のため、保存できませんでした。\r"
          "しばらく待ってから、もう一度操作してください。\rどのファイルも変更していません。");
  }
  if (loaded) {
    for (const auto& [path, stamp] : *loaded) {
      if (StampOfPath(path) == stamp) continue;
      return IoResult::Fail("ファイル「" + DisplayName(path) +
                            "」は、読み込んだ後にほかで変更されました。\r"
                            "データを守るため、保存を中止しました。どのファイルも変更していません。\r"
                            "画面を閉じて開き直し、データを読み込み直してから、もう一度操作してください。");
    }
  }
  IoResult result = write();
  // The next write compares with what this one put in place. After a
  // failure the stamps stay: a file the failure left changed is then taken
  // for changed elsewhere, and never overwritten unseen.
  if (loaded && result)
    for (const fs::path& path : paths) (*loaded)[path] = StampOfPath(path);
  return result;
}

IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, StoreStamps* loaded) {
  return GuardedWrite({path}, loaded, [&] { return ReplaceFile(path, bytes); });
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
