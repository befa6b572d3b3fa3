#pragma once
// Where the stores live, and how a file is named in a message.
#include <filesystem>
#include <string>
#include <string_view>

namespace morivo::store {

// The program's own folder, where every store lives. Always absolute.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);
// The folder of the running program file (/proc/self/exe).
std::filesystem::path ProgramFolder();
// DataFolder() / name.
std::filesystem::path DataPath(std::string_view fileName);

// The file name for messages, as cp932 text.
std::string DisplayName(const std::filesystem::path& path);

}  // namespace morivo::store
