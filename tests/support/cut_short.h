#pragma once
// Writes cut short as a power cut or a kill cuts them: in a child process
// that ends itself at its Nth rename or removal of a file, through the disk
// layer's test hooks; and the backup set of a folder, to compare before and
// after.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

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
