#include "core/store/backup.h"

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

IoResult CopyBackupSet(const fs::path& from, const fs::path& to) {
  const std::string kNothingChanged = "\rどのファイルも変更していません。";
  std::vector<PendingFile> pending;
  std::vector<PendingFile> absent;
  for (const std::string& name : BackupSetFiles()) {
    const fs::path source = from / name;
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(source, ec);
    if (link.type() == fs::file_type::not_found) {
      absent.push_back({to / name, {}, {}, /*remove=*/true});
      continue;
    }
    // A pipe, a device, a folder or a link to nothing where a data file
    // should be is no part of a set: taken for a missing file, it would
    // remove the other folder's copy.
    // (A file whose kind cannot be found out, for want of rights, fails
    // as unreadable below.)
    const fs::file_status target = fs::status(source, ec);
    if (target.type() != fs::file_type::regular && target.type() != fs::file_type::none)
      return IoResult::Fail("「" + DisplayName(source) + "」は、データファイルではありません（" +
                            (target.type() == fs::file_type::directory ? "フォルダ" : "特殊なファイル") +
                            "です）。" + kNothingChanged);
    auto bytes = ReadWholeFile(source);
    if (!bytes)
      return IoResult::Fail("ファイル「" + DisplayName(source) + "」を読み込めませんでした。" + kNothingChanged);
    pending.push_back({to / name, std::move(*bytes)});
  }
  // Files of an older set that the new set lacks go last, once every new
  // file is in place; a removal that fails puts the whole set back.
  for (PendingFile& f : absent) pending.push_back(std::move(f));
  // The set replaces whatever the other folder holds.
  return WriteFilesAtomic(pending, WriteGuard::Unchecked());
}

IoResult BackupTo(const fs::path& folder) { return CopyBackupSet(DataFolder(), folder); }
IoResult RestoreFrom(const fs::path& folder) { return CopyBackupSet(folder, DataFolder()); }

}  // namespace morivo::store
