#include "core/store/backup.h"

#include <optional>

#include "core/disk/read.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"

namespace morivo::store {
namespace fs = std::filesystem;

const std::vector<std::string>& BackupSetFiles() {
  static const std::vector<std::string> files = {kSettingsFile,     kOwnOfficeFile,
                                                 kCompanyFile,      kProviderOfficeFile,
                                                 kReadHistoryFile,  kCumulativeFile};
  return files;
}

namespace {
// A file whose state cannot be found out counts as there: the user is asked
// before a set is written over it, and a restore tries it and says what fails.
bool Exists(const fs::path& p) {
  const FileStamp now = StampOfPath(p);
  return now.exists || now.error;
}
}  // namespace

bool BackupFolderHoldsData(const fs::path& folder) {
  for (const std::string& name : BackupSetFiles())
    if (name != kReadHistoryFile && Exists(folder / name)) return true;
  return false;
}

bool AnyBackupFile(const fs::path& folder) {
  for (const std::string& name : BackupSetFiles())
    if (Exists(folder / name)) return true;
  return false;
}

bool IsDataFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::equivalent(folder, DataFolder(), ec)) return true;
  return fs::weakly_canonical(folder, ec) == fs::weakly_canonical(DataFolder(), ec);
}

namespace {

// The set of from replaces the set of to. A restore gives each store the
// rights of the store it replaces, as a save does (a backup made under a
// narrow umask, or onto a disc, is no reason to lock the folder's other
// users out of their stores, or the user out of the next save); a backup
// makes no copy more readable than its source.
IoResult CopyBackupSet(const fs::path& from, const fs::path& to, bool restore) {
  // Both folders' write locks, for as long as the set is read and written:
  // another program writing either folder meanwhile would mix two sets.
  // Taken in one order, so that two programs copying between the same two
  // folders never wait on each other.
  std::error_code ec;
  const fs::path fromPath = fs::weakly_canonical(from, ec);
  const fs::path toPath = fs::weakly_canonical(to, ec);
  std::optional<FolderLock> locks[2];
  if (fromPath == toPath) {
    if (IoResult r = LockFolder(to, LockUse::writing, locks[0]); !r) return r;
  } else {
    const bool fromFirst = fromPath < toPath;
    for (int i = 0; i < 2; ++i) {
      const bool isFrom = (i == 0) == fromFirst;
      if (IoResult r = LockFolder(isFrom ? from : to, isFrom ? LockUse::reading : LockUse::writing, locks[i]); !r)
        return r;
    }
  }

  std::vector<PendingFile> pending;
  std::vector<PendingFile> absent;
  // The set is written by this program as regular files; what is read is
  // what was opened, never what a link at the name leads to.
  disk::ReadOptions options;
  options.followLink = false;
  for (const std::string& name : BackupSetFiles()) {
    const fs::path source = from / name;
    disk::ReadResult<std::string> read = disk::ReadFile(source, options);
    const std::string shown = "「" + DisplayName(source) + "」";
    switch (read.failure) {
      case disk::ReadFailure::none: {
        PendingFile copy{to / name, std::move(*read.bytes)};
        if (!restore) copy.rights = read.mode & 0777;
        pending.push_back(std::move(copy));
        continue;
      }
      case disk::ReadFailure::missing:
        absent.push_back({to / name, {}, {}, /*remove=*/true});
        continue;
      // A link, a pipe, a device or a folder where a data file should be is
      // no part of a set: taken for a missing file, it would remove the
      // other folder's copy.
      case disk::ReadFailure::link:
        return IoResult::Fail(shown + "は、データファイルではありません（リンクです）。" + std::string(kNothingChanged));
      case disk::ReadFailure::notAFile:
        return IoResult::Fail(shown + "は、データファイルではありません（" + disk::KindOfFile(read.mode) + "）。" +
                              kNothingChanged);
      case disk::ReadFailure::changing:
        return IoResult::Fail("ファイル" + shown + "は、読み込んでいる間にほかで書き換えられ続けたため、読み込めませんでした。" +
                              kNothingChanged);
      case disk::ReadFailure::unreadable:
        return IoResult::Fail("ファイル" + shown + "を読み込めませんでした（" + SystemErrorText(read.error) + "）。" +
                              kNothingChanged);
    }
  }
  // Files of an older set that the new set lacks go last, once every new
  // file is in place; a removal that fails puts the whole set back.
  for (PendingFile& f : absent) pending.push_back(std::move(f));
  // The set replaces whatever the other folder holds, under the locks
  // taken above.
  return WriteFilesAtomic(pending, WriteGuard::LockedByCaller());
}

}  // namespace

IoResult BackupTo(const fs::path& folder) { return CopyBackupSet(DataFolder(), folder, /*restore=*/false); }
IoResult RestoreFrom(const fs::path& folder) { return CopyBackupSet(folder, DataFolder(), /*restore=*/true); }

}  // namespace morivo::store
