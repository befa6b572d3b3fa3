#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace morivo::test {

// A fresh folder under the system's temporary folder, removed at the end of
// the test; it also becomes the data folder while it lives.
class TempDataFolder {
 public:
  TempDataFolder();
  ~TempDataFolder();
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The program's own lock files, which a write into the data folder makes and
// leaves: no store, no temporary.
bool IsLockFile(const std::filesystem::path& path);
// The entries of a folder but the lock files.
int EntriesIn(const std::filesystem::path& folder);

}  // namespace morivo::test
