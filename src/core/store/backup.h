#pragma once
// The backup set (the settings line and the five data files) copied into a
// folder the user chose and back. Every copy goes to a temporary name first;
// the files are replaced only when all copies succeeded, so a failure leaves
// both folders as they were.
#include <filesystem>
#include <string>
#include <vector>

#include "core/store/files.h"

namespace morivo::store {

// The six files of the set, in copy order.
const std::vector<std::string>& BackupSetFiles();

// Whether a backup folder already holds a set: any of the set's files but
// the read history.
bool BackupFolderHoldsData(const std::filesystem::path& folder);
// Whether any file of the set is in the folder.
bool AnyBackupFile(const std::filesystem::path& folder);
// Whether folder is the data folder itself (the same folder by any path).
bool IsDataFolder(const std::filesystem::path& folder);

// Copies the set from one folder into another: the files of the set present
// in from replace those in to, and files of the set missing in from are
// removed from to afterwards, so to ends up with exactly from's set. When a
// file cannot be read, written or removed, or a file of from's set is no
// regular file (a folder, a pipe, a device), nothing in to is changed and
// the message says which file failed.
IoResult CopyBackupSet(const std::filesystem::path& from, const std::filesystem::path& to);

// The data folder's set into folder / from folder into the data folder.
IoResult BackupTo(const std::filesystem::path& folder);
IoResult RestoreFrom(const std::filesystem::path& folder);

}  // namespace morivo::store
