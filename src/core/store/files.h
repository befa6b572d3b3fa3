#pragma once
// The data folder and whole-file, atomic reads and writes of the stores.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/large_block.h"

namespace morivo::store {

// Outcome of a store operation. message is a Japanese sentence in cp932 for
// the user, naming the file.
struct IoResult {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
  static IoResult Ok() { return {}; }
  static IoResult Fail(std::string msg) { return {false, std::move(msg)}; }
};

// The program's own folder, where every store lives. Always absolute.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);
// The folder of the running program file (/proc/self/exe).
std::filesystem::path ProgramFolder();
// DataFolder() / name.
std::filesystem::path DataPath(std::string_view fileName);

// The file name for messages, as cp932 text.
std::string DisplayName(const std::filesystem::path& path);

// The whole file; nothing when it does not exist or cannot be read, and
// nothing, without waiting, when it is no regular file (a pipe, a device, a
// folder, or a link to one of them).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The same in one block of memory at the file's size, for the readers of
// large stores (no copy, no zero fill of a string first).
std::optional<LargeBytes> ReadLargeFile(const std::filesystem::path& path);

// What a file was when it was read: which file (device and inode), its size
// and its modification time. Every write of a store puts a new file in its
// place, so a store rewritten by another program never keeps its stamp; one
// put back by an undo (the same file under its name again) does.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// The stamp of the file at path now; exists is false when there is none.
FileStamp StampOfPath(const std::filesystem::path& path);

// The stores a screen or a command loaded, each with its stamp as read. A
// write given them goes ahead only while every one of them is still as it
// was read, and records the stamps of the files it wrote.
using StoreStamps = std::map<std::filesystem::path, FileStamp>;

// An advisory lock (flock) on a file of a folder, held while the object
// lives. The system releases it when the process ends, so a crash never
// leaves the folder locked.
class FolderLock {
 public:
  // Takes the lock on folder / name (made when missing), or on the folder
  // itself when name is empty, trying again for up to wait while another
  // process holds it.
  FolderLock(const std::filesystem::path& folder, std::string_view name,
             std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Another process holds the lock (and held it all the while waited).
  bool Busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// The lock a running program holds on its folder for as long as it runs.
// (While stores are checked and replaced, the folder itself is locked.)
inline constexpr char kInstanceLockFile[] = ".MorivoCareA.instance.lock";
// Why a start is refused while another program runs on the folder.
std::string FolderInUseMessage(const std::filesystem::path& folder);

// Runs write, which replaces the files at paths, under the write lock of
// their folder when that is the data folder or when loaded is given; with
// loaded, only once every store in it is still as it was read, and then the
// stamps of paths are recorded in it. When a store changed elsewhere, or
// another program holds the lock too long, nothing is written and the
// message says so.
IoResult GuardedWrite(const std::vector<std::filesystem::path>& paths, StoreStamps* loaded,
                      const std::function<IoResult()>& write);

// A store file as a command or a screen finds it. A store that exists but
// cannot be read (no permission, a folder or a pipe in its place, a read
// error), or that holds a line which would not come back whole, must never
// be written: problem then names the file (and the line), and the caller
// says what it will not do.
struct StoreFile {
  bool exists = false;
  std::string text;     // the whole file; empty when missing or unreadable
  std::string problem;  // empty when the store may be used and rewritten
  FileStamp stamp;      // the file the text was read from, as it was then
};
// checkLines: look for broken lines here (a reader that parses the lines
// itself may look for them on its way instead).
StoreFile ReadStoreFile(const std::filesystem::path& path, bool checkLines = true);
// The problem of a store that exists but cannot be read; with a line number,
// of a store whose line does not come back whole.
std::string UnreadableStoreMessage(const std::filesystem::path& path, std::size_t line = 0);

// Writes bytes to a temporary file in the same folder, flushes it to disk and
// renames it over path. On any failure the old file stays as it was. With
// loaded, the write is checked as GuardedWrite says.
IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                         StoreStamps* loaded = nullptr);

// A new file with a unique name beside target (".<name><tag>.XXXXXX"),
// holding bytes, flushed to disk. Empty on failure; nothing is left behind.
std::string WriteTemporaryBeside(const std::filesystem::path& target, std::string_view tag,
                                 std::string_view bytes);
// The bytes of a large file, a piece at a time: each call is handed an empty
// piece and puts the next bytes into it; a piece left empty ends the file.
// So a store of a million rows is never held whole in memory to be written.
using BytePieces = std::function<void(std::string& piece)>;
std::string WriteTemporaryBeside(const std::filesystem::path& target, std::string_view tag,
                                 const BytePieces& next);

// The number of the first line of a store text that holds a byte no store
// line can hold as it stands (a NUL, or a lead byte without its second
// byte), or 0 when every line comes back whole. A store with such a line is
// never rewritten: the rewrite would lose or change that record.
std::size_t FirstBrokenLine(std::string_view text);

// Lines of a text, ended by CR LF, LF or CR. A final line end does not start
// another line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace morivo::store
