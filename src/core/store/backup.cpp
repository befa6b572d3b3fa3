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
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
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
  std::vector<PendingFile> pending;
  std::vector<fs::path> absent;
  for (const std::string& name : BackupSetFiles()) {
    const fs::path source = from / name;
    if (!Exists(source)) {
      absent.push_back(to / name);
      continue;
    }
    auto bytes = ReadWholeFile(source);
    if (!bytes)
      return IoResult::Fail("ファイル「" + DisplayName(source) +
                            "」を読み込めませんでした。\rどのファイルも変更していません。");
    pending.push_back({to / name, std::move(*bytes)});
  }
  if (!pending.empty()) {
    if (IoResult r = WriteFilesAtomic(pending); !r) return r;
  }
  // Only now, with every new file in place, do files of an older set that
  // the new set lacks go.
  for (const fs::path& p : absent) {
    std::error_code ec;
    fs::remove(p, ec);
  }
  return IoResult::Ok();
}

IoResult BackupTo(const fs::path& folder) { return CopyBackupSet(DataFolder(), folder); }
IoResult RestoreFrom(const fs::path& folder) { return CopyBackupSet(folder, DataFolder()); }

}  // namespace morivo::store
