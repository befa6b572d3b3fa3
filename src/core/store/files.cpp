#include "core/store/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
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

std::optional<LargeBytes> ReadLargeFile(const std::filesystem::path& path) {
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
  LargeBytes bytes(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      LargeBytes bigger(bytes.size() * 2);
      std::memcpy(bigger.data(), bytes.data(), used);
      bytes = std::move(bigger);
    }
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.Shrink(used);
  return bytes;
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
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    ok = size >= 0;
    if (ok) {
      f.text.assign(static_cast<std::size_t>(size), '\0');
      in.seekg(0);
      in.read(f.text.data(), size);
      ok = in.gcount() == size;
    }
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

IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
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
