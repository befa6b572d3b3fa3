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

// The data folder's set into folder / from folder into the data folder:
// the files of the set present in the source replace those in the target,
// and files of the set missing in the source are removed from the target
// afterwards, so the target ends up with exactly the source's set. Both
// folders' write locks are held while the set is copied. When a lock cannot
// be taken, or a file cannot be read, written or removed, or a file of the
// source's set is no regular file (a folder, a pipe, a device), nothing in
// the target is changed and the message says which file or folder failed.
// A backup's copy is never open to more users than its source; a restored
// store gets the rights of the store it replaces, its owner keeping the
// rights to read and write it.
// A set is copied only whole. A restore refuses a folder where a write of
// its set was cut short (the temporaries or old files it leaves stand
// beside the set), and names them. A backup into such a folder removes what
// this user's earlier run left once the new set is in place, and refuses
// where another user's files stand there. A source this user may only
// read, where no lock can be taken, is read again while it changes or a
// writer's files stand beside it, and refused when it never stays whole.
// A copy that succeeded may still carry a message: what it could not tidy.
IoResult BackupTo(const std::filesystem::path& folder);
IoResult RestoreFrom(const std::filesystem::path& folder);

}  // namespace morivo::store
