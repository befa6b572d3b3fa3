/*
 * The constructor swaps the process-wide data folder for a new one and the destructor puts the
 * earlier one back, so objects whose lives overlap must end in the reverse order of their making.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/store/files.h"

namespace morivo::test {

TempDataFolder::TempDataFolder() {
  // mkdtemp writes the final name over the six X's in place, so path_ can be taken from tmpl only
  // afterwards.
  std::string tmpl = (std::filesystem::temp_directory_path() / "morivo-test-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
  previous_ = store::DataFolder();
  store::SetDataFolder(path_);
}

TempDataFolder::~TempDataFolder() {
  store::SetDataFolder(previous_);
  std::error_code ec;
  // A test may have taken the owner's rights from the folder, and removal needs them; the error
  // code keeps the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDataFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / std::string(name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string.
std::string TempDataFolder::Read(std::string_view name) const {
  std::ifstream in(path_ / std::string(name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool IsLockFile(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  return name == store::kInstanceLockFile || name == store::kWriteLockFile;
}

int EntriesIn(const std::filesystem::path& folder) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (!IsLockFile(e.path())) ++n;
  return n;
}

}  // namespace morivo::test
