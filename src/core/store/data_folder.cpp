/*
 * Holds one process-wide folder path that every store path is built on, falling back to the
 * executable's folder when none was set before first use.
 */
#include "core/store/data_folder.h"

#include "core/text/codec.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

fs::path& Folder() {
  static fs::path folder;
  return folder;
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

// Resolved against the working directory now, so a later change of directory does not move the
// stores.
void SetDataFolder(const std::filesystem::path& folder) { Folder() = fs::absolute(folder); }

std::filesystem::path DataPath(std::string_view fileName) {
  return DataFolder() / fs::path(std::string(fileName));
}

std::string DisplayName(const std::filesystem::path& path) {
  // File names on this system are UTF-8; messages are cp932.
  auto cp = Utf16ToCp932(Utf8ToUtf16(path.filename().string()));
  // A name that cp932 conversion yields nothing for is shown in its raw bytes.
  return cp ? *cp : path.filename().string();
}

}  // namespace morivo::store
