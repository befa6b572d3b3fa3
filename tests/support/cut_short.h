#pragma once
// Writes cut short as a power cut or a kill cuts them: in a child process
// that ends itself at its Nth rename or removal of a file (or flush of a
// folder), through the disk layer's test hooks; and the backup set of a
// folder, to compare before and after.
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/store/backup.h"
#include "support/child.h"

namespace morivo::test {

// What a child cut short ends with.
inline constexpr int kCutShort = 42;

// Runs write in a child that ends itself (kCutShort) at its nth call of the
// kinds given: renames, and removals too where withRemovals. 0 where write
// returned true without reaching the nth call, 1 where it returned false.
inline int CutShortAt(int n, const std::function<bool()>& write, bool withRemovals = false) {
  return InChild([&] {
    static int left;
    left = n;
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      if (--left == 0) ::_exit(kCutShort);
      return ::rename(from, to);
    });
    if (withRemovals)
      disk::testing::SetRemoveFunction([](const char* path) {
        if (--left == 0) ::_exit(kCutShort);
        return ::unlink(path);
      });
    return write() ? 0 : 1;
  });
}

// A power cut, as a journalled disk meets it: every rename and removal made
// after the last flush of a folder may be lost. The child ends at its nth
// rename, removal or folder flush (a flush it ends at is not made), and
// keeps a log in stash of what it renamed and removed, with a second name
// of every file a rename or removal took away, so that LoseUnflushed can
// undo what the disk had not yet written.
// failingFlush, where given: the folder flush of that number fails (EIO)
// instead, made and durable or not (logged "F"), as a failing disk's may;
// where negative, every flush from the one of that number on fails.
inline int EndAtRenameRemovalOrFlush(int n, const std::function<bool()>& write, const std::filesystem::path& stash,
                                     int failingFlush = 0) {
  std::filesystem::create_directories(stash);
  return InChild([&] {
    static int left;
    static std::string folder;
    static int kept;
    static int flushes, failing;
    left = n;
    folder = stash.string();
    kept = 0;
    flushes = 0;
    failing = failingFlush;
    struct Log {
      static void Line(const std::string& line) {
        const int fd = ::open((folder + "/log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const std::string text = line + "\n";
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(93);
        ::close(fd);
      }
      // A second name for what stands at path, where anything does.
      static std::string Keep(const char* path) {
        struct stat st {};
        if (::lstat(path, &st) != 0) return "-";
        const std::string name = folder + "/" + std::to_string(++kept);
        if (::link(path, name.c_str()) != 0) ::_exit(94);
        return name;
      }
    };
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      if (--left == 0) ::_exit(kCutShort);
      Log::Line(std::string("R\t") + from + "\t" + to + "\t" + Log::Keep(to));
      return ::rename(from, to);
    });
    disk::testing::SetRemoveFunction([](const char* path) {
      if (--left == 0) ::_exit(kCutShort);
      Log::Line(std::string("U\t") + path + "\t" + Log::Keep(path));
      return ::unlink(path);
    });
    disk::testing::SetSyncFunction([](int fd) {
      struct stat st {};
      if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return ::fsync(fd);
      if (--left == 0) ::_exit(kCutShort);
      ++flushes;
      if (failing > 0 ? flushes == failing : failing < 0 && flushes >= -failing) {
        Log::Line("F");
        errno = EIO;
        return -1;
      }
      const int done = ::fsync(fd);
      Log::Line("S");
      return done;
    });
    return write() ? 0 : 1;
  });
}

// The renames and removals the log of stash holds after its last folder
// flush, in the order they were made: what a power cut at the child's end
// may have lost.
inline std::vector<std::vector<std::string>> UnflushedIn(const std::filesystem::path& stash) {
  std::ifstream in(stash / "log");
  std::vector<std::vector<std::string>> unflushed;
  for (std::string line; std::getline(in, line);) {
    if (line == "S") {
      unflushed.clear();
      continue;
    }
    if (line == "F") continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    unflushed.push_back(fields);
  }
  return unflushed;
}

// Whether the child's log holds a folder flush that failed.
inline bool AFlushFailedIn(const std::filesystem::path& stash) {
  std::ifstream in(stash / "log");
  for (std::string line; std::getline(in, line);)
    if (line == "F") return true;
  return false;
}

// Every choice of the unflushed changes that a disk keeping its name
// changes in any order may have kept (bit i: the ith change kept): a change
// is kept only with every earlier change of a name it touches.
inline std::vector<unsigned> KeptChoices(const std::vector<std::vector<std::string>>& unflushed) {
  auto touches = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 1; i + 1 < a.size(); ++i)
      for (std::size_t j = 1; j + 1 < b.size(); ++j)
        if (a[i] == b[j]) return true;
    return false;
  };
  std::vector<unsigned> choices;
  const unsigned all = 1u << unflushed.size();
  for (unsigned kept = 0; kept < all; ++kept) {
    bool possible = true;
    for (std::size_t i = 0; i < unflushed.size() && possible; ++i)
      for (std::size_t j = 0; j < i && possible; ++j)
        if ((kept >> i & 1) && !(kept >> j & 1) && touches(unflushed[i], unflushed[j])) possible = false;
    if (possible) choices.push_back(kept);
  }
  return choices;
}

// Undoes, last first, every rename and removal the log of stash holds after
// its last folder flush, but those kept says (bit i: the ith is kept), as a
// power cut at the child's end would have lost them.
inline void LoseUnflushed(const std::filesystem::path& stash, unsigned kept = 0) {
  const std::vector<std::vector<std::string>> unflushed = UnflushedIn(stash);
  for (std::size_t i = unflushed.size(); i-- > 0;) {
    if (kept >> i & 1) continue;
    const std::vector<std::string>& f = unflushed[i];
    if (f[0] == "R") {
      ::rename(f[2].c_str(), f[1].c_str());
      if (f[3] != "-") ::link(f[3].c_str(), f[2].c_str());
    } else if (f[0] == "U" && f[2] != "-") {
      ::link(f[2].c_str(), f[1].c_str());
    }
  }
}

// A second name, in into, for every file of folder (not its subfolders),
// so that the folder can be laid again as it stands, every file its own
// inode, as often as a test needs.
// The lock files stay as they are: a lock file of two names is refused.
inline bool LockFileName(const std::filesystem::path& path) { return path.extension() == ".lock"; }
inline void KeepFilesOf(const std::filesystem::path& folder, const std::filesystem::path& into) {
  std::filesystem::create_directories(into);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && !LockFileName(entry.path()))
      ::link(entry.path().c_str(), (into / entry.path().filename()).c_str());
}
inline void LayFilesAgain(const std::filesystem::path& folder, const std::filesystem::path& from) {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && !LockFileName(entry.path())) std::filesystem::remove(entry.path());
  for (const auto& entry : std::filesystem::directory_iterator(from))
    ::link(entry.path().c_str(), (folder / entry.path().filename()).c_str());
}
// A set's record with a second name (laid again, or put back from the
// stash) is no record of its writer's alone: it gets one name of its own
// again, as its writer left it. Only the record's text tells, not its inode.
inline void OneNameForRecords(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto work = disk::ReadWorkName(entry.path().filename().string());
    struct stat st {};
    if (!work || !disk::IsRecordKind(work->kind) || ::lstat(entry.path().c_str(), &st) != 0 || st.st_nlink == 1)
      continue;
    const std::filesystem::path copy = folder / "record-copy";
    std::filesystem::copy_file(entry.path(), copy);
    ::chmod(copy.c_str(), st.st_mode & 07777);
    ::rename(copy.c_str(), entry.path().c_str());
  }
}

// The backup set of a folder, file by file ("-" for a file that is not there).
inline std::string SetOf(const std::filesystem::path& folder) {
  std::string out;
  for (const std::string& name : store::BackupSetFiles()) {
    std::ifstream in(folder / name, std::ios::binary);
    out += name + "=" + (in ? std::string(std::istreambuf_iterator<char>(in), {}) : "-") + ";";
  }
  return out;
}

}  // namespace morivo::test
