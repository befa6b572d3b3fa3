#include "core/store/set_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/look.h"
#include "core/disk/read.h"
#include "core/disk/replace.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/store/data_folder.h"
#include "core/store/guard.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeader = "MorivoCareA set record 1";
// A record names a handful of files: anything larger is no record of ours.
constexpr std::size_t kLargestRecord = 64 * 1024;

struct ActionName {
  SetAction action;
  std::string_view key;  // in the record
  const char* words;     // in a message
};
constexpr ActionName kActions[] = {
    {SetAction::save, "save", "保存"},
    {SetAction::move, "move", "累積データへの移動"},
    {SetAction::deletion, "delete", "データの削除"},
    {SetAction::backup, "backup", "バックアップ"},
    {SetAction::restore, "restore", "リストア（復元）"},
};

const ActionName& NameOf(SetAction action) {
  for (const ActionName& a : kActions)
    if (a.action == action) return a;
  return kActions[0];
}

std::string IdText(const FileId& id) {
  return id.exists ? std::to_string(id.device) + ":" + std::to_string(id.inode) : "-";
}

std::optional<FileId> ParseId(std::string_view text) {
  if (text == "-") return FileId{};
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  FileId id{true, 0, 0};
  const std::string_view dev = text.substr(0, colon), ino = text.substr(colon + 1);
  if (std::from_chars(dev.data(), dev.data() + dev.size(), id.device).ptr != dev.data() + dev.size() || dev.empty() ||
      std::from_chars(ino.data(), ino.data() + ino.size(), id.inode).ptr != ino.data() + ino.size() || ino.empty())
    return std::nullopt;
  return id;
}

// A name a record may hold: a plain name in its folder, never a way out.
bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\t') == std::string_view::npos && name.find('\n') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// A work name of the file's own of the kind, or none ("-").
bool WorkNameOf(std::string_view name, std::string_view of, disk::WorkKind kind) {
  if (name.empty()) return true;
  const auto read = disk::ReadWorkName(name);
  return read && read->of == of && read->kind == kind;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

std::string RecordText(SetAction action, const std::vector<RecordedFile>& files) {
  std::string text = std::string(kHeader) + "\naction\t" + std::string(NameOf(action).key) + "\n";
  for (const RecordedFile& f : files) {
    text += "file\t" + f.name + "\t" + (f.remove ? "1" : "0") + "\t" + IdText(f.before) + "\t" +
            (f.kept.empty() ? "-" : f.kept) + "\t" + IdText(f.keptId) + "\t" + (f.temp.empty() ? "-" : f.temp) + "\t" +
            IdText(f.made) + "\n";
  }
  return text + "end\n";
}

struct ParsedRecord {
  SetAction action = SetAction::save;
  std::vector<RecordedFile> files;
};

// The record's text as written, or nothing where it is not one whole.
std::optional<ParsedRecord> ParseRecord(std::string_view text) {
  ParsedRecord record;
  bool header = false, actionSeen = false, ended = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || ended) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!header) {
      if (line != kHeader) return std::nullopt;
      header = true;
      continue;
    }
    const std::vector<std::string_view> f = Fields(line);
    if (f[0] == "action" && f.size() == 2 && !actionSeen) {
      const auto found = std::find_if(std::begin(kActions), std::end(kActions),
                                      [&](const ActionName& a) { return a.key == f[1]; });
      if (found == std::end(kActions)) return std::nullopt;
      record.action = found->action;
      actionSeen = true;
    } else if (f[0] == "file" && f.size() == 8 && actionSeen) {
      RecordedFile file;
      file.name = std::string(f[1]);
      if (f[2] != "0" && f[2] != "1") return std::nullopt;
      file.remove = f[2] == "1";
      file.kept = f[4] == "-" ? std::string() : std::string(f[4]);
      file.temp = f[6] == "-" ? std::string() : std::string(f[6]);
      const auto before = ParseId(f[3]), keptId = ParseId(f[5]), made = ParseId(f[7]);
      if (!before || !keptId || !made || !PlainName(file.name) ||
          !WorkNameOf(file.kept, file.name, disk::WorkKind::oldCopy) ||
          !WorkNameOf(file.temp, file.name, disk::WorkKind::temporary) || file.kept.empty() != !keptId->exists ||
          file.temp.empty() != !made->exists)
        return std::nullopt;
      file.before = *before;
      file.keptId = *keptId;
      file.made = *made;
      record.files.push_back(std::move(file));
    } else if (line == "end" && actionSeen) {
      ended = true;
    } else {
      return std::nullopt;
    }
  }
  if (!ended) return std::nullopt;
  return record;
}

std::string Shown(const fs::path& path) { return "「" + DisplayName(path) + "」"; }

// A record read from the folder: its text parsed, or why it could not be.
struct ReadRecord {
  std::optional<ParsedRecord> record;
  std::string why;  // where it could not be read or is no whole record
};

ReadRecord ReadRecordFile(const fs::path& path) {
  ReadRecord read;
  disk::ReadResult<std::string> bytes = disk::ReadFile(path, {.followLink = false});
  if (!bytes.bytes) {
    read.why = bytes.failure == disk::ReadFailure::notAFile ? disk::KindOfFile(bytes.mode)
               : bytes.failure == disk::ReadFailure::link   ? std::string("リンクです")
                                                            : SystemErrorText(bytes.error);
    return read;
  }
  if (bytes.bytes->size() <= kLargestRecord) read.record = ParseRecord(*bytes.bytes);
  if (!read.record) read.why = "記録の形になっていません";
  return read;
}

// One step of putting a set back.
struct Step {
  bool rename = false;  // from is renamed over to; else from is removed
  fs::path from, to;
  FileId expected;  // what from must still be
};

// The steps that put file back, or why the record does not match what
// stands (nothing is done then).
std::optional<std::string> PlanFile(const fs::path& folder, const RecordedFile& file, std::vector<Step>& steps) {
  const fs::path target = folder / file.name;
  const disk::NameState at = disk::LookAtName(target);
  const disk::NameState kept = file.kept.empty() ? disk::NameState{} : disk::LookAtName(folder / file.kept);
  const disk::NameState temp = file.temp.empty() ? disk::NameState{} : disk::LookAtName(folder / file.temp);
  for (const auto& [state, path] : {std::pair{&at, target}, std::pair{&kept, folder / file.kept},
                                    std::pair{&temp, folder / file.temp}})
    if (state->error) return Shown(path) + "の状態を確かめられない（" + SystemErrorText(state->error) + "）";
  if (at.IsOther()) return Shown(target) + "が、通常のファイルではない（" + disk::KindOfFile(at.st.st_mode) + "）";
  // Another user's file in a folder where only its owner may rename over
  // it or remove it: the whole set is left as it is, not half put back.
  auto ownerOnly = [&](const fs::path& path, const disk::NameState& state) -> std::optional<std::string> {
    if (disk::OnlyItsOwnerMayReplace(path, state))
      return Shown(path) + "が" + UserText(state.st.st_uid) +
             "のファイルで、このフォルダでは持ち主のほかは置き換えも削除もできない（フォルダにスティッキービットが付いている）";
    return std::nullopt;
  };
  const FileId now = IdOf(at);
  if (file.before.exists) {
    if (now.exists && (now == file.before || now == file.keptId)) {
      // Never replaced, or already put back: the second name of the old
      // contents goes.
      if (!file.kept.empty() && IdOf(kept) == file.keptId) {
        if (auto why = ownerOnly(folder / file.kept, kept)) return why;
        steps.push_back({false, folder / file.kept, {}, file.keptId});
      }
    } else {
      if (now.exists && now != file.made) return Shown(target) + "が、記録にないファイルに置き換わっている";
      if (file.kept.empty() || IdOf(kept) != file.keptId)
        return "元の内容を控えたファイル" + Shown(folder / file.kept) + "が見つからない";
      if (auto why = ownerOnly(folder / file.kept, kept)) return why;
      if (now.exists)
        if (auto why = ownerOnly(target, at)) return why;
      steps.push_back({true, folder / file.kept, target, file.keptId});
    }
  } else if (now.exists) {
    if (now != file.made) return Shown(target) + "が、記録にないファイルに置き換わっている";
    if (auto why = ownerOnly(target, at)) return why;
    steps.push_back({false, target, {}, file.made});
  }
  if (!file.temp.empty() && IdOf(temp) == file.made && !ownerOnly(folder / file.temp, temp))
    steps.push_back({false, folder / file.temp, {}, file.made});
  return std::nullopt;
}

int Take(const Step& step) {
  if (!step.rename) return RemoveIfStill(step.from, step.expected);
  const disk::NameState now = disk::LookAtName(step.from);
  if (now.error) return now.error;
  if (IdOf(now) != step.expected) return ENOENT;
  return disk::RenameFile(step.from.c_str(), step.to.c_str()) == 0 ? 0 : errno;
}

std::string FilesOf(const fs::path& folder, const ParsedRecord& record) {
  std::string list;
  for (const RecordedFile& f : record.files) {
    list += "\r" + Shown(folder / f.name);
    if (!f.kept.empty()) list += "（元の内容の控え" + Shown(folder / f.kept) + "）";
  }
  return list;
}

void SpareFiles(const fs::path& folder, const fs::path& recordPath, const ParsedRecord* record,
                std::vector<fs::path>& spare) {
  spare.push_back(recordPath);
  if (!record) return;
  for (const RecordedFile& f : record->files) {
    if (!f.kept.empty()) spare.push_back(folder / f.kept);
    if (!f.temp.empty()) spare.push_back(folder / f.temp);
  }
}

// partly: some files were put back before a step failed.
std::string NotPutBack(const fs::path& folder, const fs::path& recordPath, const ParsedRecord* record,
                       const std::string& why, bool partly = false) {
  const std::string what = record ? SetActionWords(record->action) : std::string("書き込み");
  std::string msg = FolderWords(folder) + "に、途中で止まった" + what + "の記録" + Shown(recordPath) + "がありますが、" +
                    why + "ため、" + what + "の前の状態に戻せませんでした。" +
                    (partly ? "一部のファイルだけを戻してあります。" : "どのファイルも変更していません。");
  if (record) msg += "\r記録にあるファイル:" + FilesOf(folder, *record);
  return msg +
         "\rデータがそろっていないおそれがあります。これらのファイルを、フォルダを管理している人に確かめてもらってください。";
}

void Join(std::string& text, const std::string& more) {
  if (more.empty()) return;
  if (!text.empty()) text += "\r\r";
  text += more;
}

// A set whose files are all in place left its old files and its record:
// they go, where they are still what the record says.
void TidyDone(const fs::path& folder, const fs::path& recordPath, const ParsedRecord& record,
              std::vector<fs::path>& spare) {
  bool tidy = true;
  for (const RecordedFile& f : record.files) {
    if (!f.kept.empty() && RemoveIfStill(folder / f.kept, f.keptId) != 0) tidy = false;
    if (!f.temp.empty() && RemoveIfStill(folder / f.temp, f.made) != 0) tidy = false;
  }
  if (!tidy || disk::RemoveFile(recordPath.c_str()) != 0) SpareFiles(folder, recordPath, &record, spare);
}

}  // namespace

std::string SetActionWords(SetAction action) { return NameOf(action).words; }

FileId IdOf(const struct stat& st) {
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

FileId IdOf(const disk::NameState& state) { return state.IsFile() ? IdOf(state.st) : FileId{}; }

int RemoveIfStill(const fs::path& path, const FileId& expected, bool* removed) {
  if (removed) *removed = false;
  const disk::NameState now = disk::LookAtName(path);
  if (now.error) return now.error;
  if (IdOf(now) != expected) return 0;
  if (disk::RemoveFile(path.c_str()) != 0) return errno == ENOENT ? 0 : errno;
  if (removed) *removed = true;
  return 0;
}

SetRecord::SetRecord(const fs::path& folder, SetAction action, const std::vector<RecordedFile>& files)
    : folder_(folder) {
  const std::string text = RecordText(action, files);
  // Written whole under a work name and only then given the record's name:
  // a record is never found half written. It holds names, no data: it is
  // open to whoever else may save in the folder, as its lock file is, so
  // that they can read it and put the set back.
  const std::string temp = disk::WorkNameBeside(folder / disk::kRecordOwnerName, disk::WorkKind::temporary);
  const int fd = disk::OpenPath(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errno;
    return;
  }
  std::size_t done = 0;
  while (done < text.size() && error_ == 0) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno != EINTR) error_ = errno;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  if (error_ == 0) ShareWithFolderWriters(fd, folder);
  if (error_ == 0 && disk::SyncDescriptor(fd) != 0) error_ = errno;
  if (disk::CloseDescriptor(fd) != 0 && error_ == 0) error_ = errno;
  if (error_ == 0) {
    path_ = disk::RecordNameIn(folder, disk::WorkKind::setRecord);
    if (disk::RenameFile(temp.c_str(), path_.c_str()) != 0) {
      error_ = errno;
      path_.clear();
    }
  }
  if (error_ != 0) {
    ::unlink(temp.c_str());
    return;
  }
  disk::SyncFolder(folder);
}

bool SetRecord::MarkDone() {
  if (path_.empty()) return false;
  const std::string done = (folder_ / disk::DoneRecordName(fs::path(path_).filename().string())).string();
  if (disk::RenameFile(path_.c_str(), done.c_str()) != 0) return false;
  path_ = done;
  disk::SyncFolder(folder_);
  return true;
}

bool SetRecord::Remove() {
  if (path_.empty()) return true;
  if (disk::RemoveFile(path_.c_str()) != 0 && errno != ENOENT) return false;
  path_.clear();
  return true;
}

PutBackResult PutBackCutShortSets(const fs::path& folder) {
  PutBackResult result;
  const disk::FolderNames listed = disk::ListFolder(folder);
  if (listed.error) {
    if (listed.error != ENOENT)
      result.problems = FolderWords(folder) + "の中のファイルを確かめられなかったため（" +
                        SystemErrorText(listed.error) + "）、途中で止まった書き込みがないかどうか分かりません。";
    return result;
  }
  std::vector<std::pair<std::string, bool>> records;  // each record's name, and whether it is done
  for (const std::string& name : listed.names)
    if (const auto work = disk::ReadWorkName(name);
        work && (work->kind == disk::WorkKind::setRecord || work->kind == disk::WorkKind::doneRecord))
      records.emplace_back(name, work->kind == disk::WorkKind::doneRecord);
  std::sort(records.begin(), records.end());

  for (const auto& [name, done] : records) {
    const fs::path recordPath = folder / name;
    const ReadRecord read = ReadRecordFile(recordPath);
    if (!read.record) {
      // A name gone meanwhile was tidied by the set itself.
      if (disk::LookAtName(recordPath).exists) {
        Join(result.problems, NotPutBack(folder, recordPath, nullptr, "その記録を読み取れない（" + read.why + "）"));
        result.unresolved.push_back(recordPath);
        SpareFiles(folder, recordPath, nullptr, result.spare);
      }
      continue;
    }
    const ParsedRecord& record = *read.record;
    if (done) {
      TidyDone(folder, recordPath, record, result.spare);
      continue;
    }
    std::vector<Step> steps;
    std::optional<std::string> mismatch;
    for (const RecordedFile& f : record.files)
      if ((mismatch = PlanFile(folder, f, steps))) break;
    if (mismatch) {
      Join(result.problems, NotPutBack(folder, recordPath, &record, *mismatch));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }
    // Last file first, as an undo goes; every step is made again where a
    // put-back is cut short itself, and the record goes only once the set
    // is back and durable.
    std::string failed;
    for (auto step = steps.rbegin(); step != steps.rend() && failed.empty(); ++step)
      if (const int error = Take(*step))
        failed = Shown(step->rename ? step->to : step->from) + "を元に戻せなかった（" + SystemErrorText(error) + "）";
    disk::SyncFolder(folder);
    if (!failed.empty()) {
      result.putBack = true;
      Join(result.problems, NotPutBack(folder, recordPath, &record, failed, /*partly=*/true));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }
    if (disk::RemoveFile(recordPath.c_str()) != 0 && errno != ENOENT)
      SpareFiles(folder, recordPath, &record, result.spare);
    disk::SyncFolder(folder);
    result.putBack = true;
    const std::string what = SetActionWords(record.action);
    Join(result.told, "前回の" + what +
                          "が、途中で止まっていました（電源が切れたときや、プログラムが強制終了したときなどに起こります）。\r" +
                          FolderWords(folder) + "のデータは、その" + what + "の前の状態に戻しました。データはそろっています。");
  }
  return result;
}

StandingRecords FindStandingRecords(const fs::path& folder) {
  StandingRecords found;
  const disk::FolderNames listed = disk::ListFolder(folder);
  if (listed.error) {
    if (listed.error != ENOENT) found.error = listed.error;
    return found;
  }
  for (const std::string& name : listed.names) {
    const auto work = disk::ReadWorkName(name);
    if (!work || work->kind != disk::WorkKind::setRecord) continue;
    const fs::path recordPath = folder / name;
    found.records.push_back(recordPath);
    const ReadRecord read = ReadRecordFile(recordPath);
    std::vector<fs::path> named;
    SpareFiles(folder, recordPath, read.record ? &*read.record : nullptr, named);
    for (const fs::path& path : named)
      if (disk::LookAtName(path).exists) found.files.push_back(path);
  }
  std::sort(found.records.begin(), found.records.end());
  std::sort(found.files.begin(), found.files.end());
  return found;
}

}  // namespace morivo::store
