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
inline int EndAtRenameRemovalOrFlush(int n, const std::function<bool()>& write, const std::filesystem::path& stash) {
  std::filesystem::create_directories(stash);
  return InChild([&] {
    static int left;
    static std::string folder;
    static int kept;
    left = n;
    folder = stash.string();
    kept = 0;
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
      const int done = ::fsync(fd);
      Log::Line("S");
      return done;
    });
    return write() ? 0 : 1;
  });
}

// Undoes, last first, every rename and removal the log of stash holds after
// its last folder flush, as a power cut at the child's end would have lost
// them.
inline void LoseUnflushed(const std::filesystem::path& stash) {
  std::ifstream in(stash / "log");
  std::vector<std::vector<std::string>> unflushed;
  for (std::string line; std::getline(in, line);) {
    if (line == "S") {
      unflushed.clear();
      continue;
    }
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    unflushed.push_back(fields);
  }
  for (auto entry = unflushed.rbegin(); entry != unflushed.rend(); ++entry) {
    const std::vector<std::string>& f = *entry;
    if (f[0] == "R") {
      ::rename(f[2].c_str(), f[1].c_str());
      if (f[3] != "-") ::link(f[3].c_str(), f[2].c_str());
    } else if (f[0] == "U" && f[2] != "-") {
      ::link(f[2].c_str(), f[1].c_str());
    }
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
