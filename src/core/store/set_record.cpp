#include "core/store/set_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/digest.h"
#include "core/disk/look.h"
#include "core/disk/medium.h"
#include "core/disk/replace.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/store/data_folder.h"
#include "core/store/guard.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

// The first record of the program knew files by device and inode; it is
// still read, its files known by their inodes.
constexpr std::string_view kHeaderFirst = "MorivoCareA set record 1";
constexpr std::string_view kHeader = "MorivoCareA set record 2";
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

template <class Number>
bool ReadNumber(std::string_view text, Number& n) {
  return !text.empty() && std::from_chars(text.data(), text.data() + text.size(), n).ptr == text.data() + text.size();
}

std::string IdText(const FileId& id, IdentityKind kind) {
  if (!id.exists) return "-";
  return kind == IdentityKind::inode ? std::to_string(id.inode) : std::to_string(id.size) + "/" + id.digest;
}

bool HexDigest(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// first: the first record's "device:inode".
std::optional<FileId> ParseId(std::string_view text, IdentityKind kind, bool first) {
  if (text == "-") return FileId{};
  FileId id;
  id.exists = true;
  if (first) {
    const std::size_t colon = text.find(':');
    std::uint64_t device = 0;
    if (colon == std::string_view::npos || !ReadNumber(text.substr(0, colon), device) ||
        !ReadNumber(text.substr(colon + 1), id.inode))
      return std::nullopt;
    return id;
  }
  if (kind == IdentityKind::inode) return ReadNumber(text, id.inode) ? std::optional(id) : std::nullopt;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos || !ReadNumber(text.substr(0, slash), id.size) ||
      !HexDigest(text.substr(slash + 1)))
    return std::nullopt;
  id.digest = std::string(text.substr(slash + 1));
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

// A subject is one line of text in the record.
std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == '\0'; },
                  ' ');
  return text;
}

std::string RecordText(const SetAbout& about, IdentityKind ids, const std::vector<RecordedFile>& files) {
  std::string text = std::string(kHeader) + "\naction\t" + std::string(NameOf(about.action).key) + "\nabout\t" +
                     OneLine(about.subject) + "\nids\t" + (ids == IdentityKind::inode ? "inode" : "content") + "\n";
  for (const RecordedFile& f : files) {
    text += "file\t" + f.name + "\t" + (f.remove ? "1" : "0") + "\t" + IdText(f.before, ids) + "\t" +
            (f.kept.empty() ? "-" : f.kept) + "\t" + IdText(f.keptId, ids) + "\t" + (f.temp.empty() ? "-" : f.temp) +
            "\t" + IdText(f.made, ids) + "\n";
  }
  return text + "end\n";
}

std::string Shown(const fs::path& path) { return "「" + DisplayName(path) + "」"; }

// The record's text as written, or why it is none.
struct ParsedRecord {
  std::optional<RecordContents> record;
  std::string why;
};

ParsedRecord ParseRecord(std::string_view text, const std::vector<std::string>& names) {
  ParsedRecord parsed;
  const std::string notARecord = "記録の形になっていません";
  RecordContents record;
  bool first = false;
  enum { header, action, about, ids, files, ended } at = header;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos || at == ended) {
      parsed.why = notARecord;
      return parsed;
    }
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    const std::vector<std::string_view> f = Fields(line);
    bool fits = false;
    switch (at) {
      case header:
        first = line == kHeaderFirst;
        fits = first || line == kHeader;
        at = action;
        break;
      case action:
        if (f.size() == 2 && f[0] == "action") {
          const auto found = std::find_if(std::begin(kActions), std::end(kActions),
                                          [&](const ActionName& a) { return a.key == f[1]; });
          fits = found != std::end(kActions);
          if (fits) record.about.action = found->action;
        }
        at = first ? files : about;
        break;
      case about:
        fits = f.size() == 2 && f[0] == "about";
        if (fits) record.about.subject = std::string(f[1]);
        at = ids;
        break;
      case ids:
        fits = f.size() == 2 && f[0] == "ids" && (f[1] == "inode" || f[1] == "content");
        record.ids = f.size() == 2 && f[1] == "content" ? IdentityKind::content : IdentityKind::inode;
        at = files;
        break;
      case files:
        if (line == "end") {
          fits = true;
          at = ended;
        } else if (f.size() == 8 && f[0] == "file" && (f[2] == "0" || f[2] == "1")) {
          RecordedFile file;
          file.name = std::string(f[1]);
          file.remove = f[2] == "1";
          file.kept = f[4] == "-" ? std::string() : std::string(f[4]);
          file.temp = f[6] == "-" ? std::string() : std::string(f[6]);
          const auto before = ParseId(f[3], record.ids, first), keptId = ParseId(f[5], record.ids, first),
                     made = ParseId(f[7], record.ids, first);
          fits = before && keptId && made && PlainName(file.name) &&
                 WorkNameOf(file.kept, file.name, disk::WorkKind::oldCopy) &&
                 WorkNameOf(file.temp, file.name, disk::WorkKind::temporary) &&
                 file.kept.empty() == !keptId->exists && file.temp.empty() == !made->exists;
          if (fits && std::find(names.begin(), names.end(), file.name) == names.end()) {
            // Only the set's own stores: never a lock file, never a file of
            // the user's, whatever its rights.
            parsed.why = "記録に、このプログラムがまとめて書き換えるデータファイルではない" + Shown(file.name) +
                         "が挙がっています";
            return parsed;
          }
          if (fits) {
            file.before = *before;
            file.keptId = *keptId;
            file.made = *made;
            record.files.push_back(std::move(file));
          }
        }
        break;
      case ended:
        break;
    }
    if (!fits) {
      parsed.why = notARecord;
      return parsed;
    }
  }
  if (at != ended) {
    parsed.why = notARecord;
    return parsed;
  }
  parsed.record = std::move(record);
  return parsed;
}

// A record file as it stands, its bytes read only where its size is a
// record's.
struct RecordFile {
  bool exists = false;
  std::optional<std::string> text;
  unsigned uid = 0;  // its owner
  FileId id;         // by its inode
  std::string why;   // where it was not read
};

RecordFile ReadRecordFile(const fs::path& path) {
  RecordFile file;
  const int fd = disk::OpenPath(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    const disk::NameState seen = disk::LookAtName(path);
    file.exists = seen.exists || (error != ENOENT && error != ENOTDIR);
    file.uid = seen.st.st_uid;
    file.why = seen.IsOther() ? disk::KindOfFile(seen.st.st_mode) : SystemErrorText(error);
    return file;
  }
  file.exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    file.why = SystemErrorText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    file.uid = st.st_uid;
    file.why = disk::KindOfFile(st.st_mode);
  } else if (static_cast<std::uint64_t>(st.st_size) > kLargestRecord) {
    file.uid = st.st_uid;
    file.why = "記録にしては大きすぎます（" + std::to_string(st.st_size) + "バイト）";
  } else {
    file.uid = st.st_uid;
    file.id = IdOf(st);
    std::string bytes(kLargestRecord + 1, '\0');
    std::size_t used = 0;
    int error = 0;
    while (used < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      used += static_cast<std::size_t>(n);
    }
    if (error) {
      file.why = SystemErrorText(error);
    } else if (used > kLargestRecord) {
      file.why = "記録にしては大きすぎます";
    } else {
      bytes.resize(used);
      file.text = std::move(bytes);
    }
  }
  disk::CloseDescriptor(fd);
  return file;
}

// Empties a record of this user's, durably: it then reads as done.
bool EmptyRecord(const fs::path& path) {
  const int fd = disk::OpenPath(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool emptied = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0 &&
                       disk::SyncDescriptor(fd) == 0;
  disk::CloseDescriptor(fd);
  return emptied;
}

// Retires the record at path (rule 3): renamed done, else removed, else
// emptied. The done record's path, or empty where it went or was emptied;
// nothing where none of these could be made. flushError, where given, says
// why the rename to done could not be made durable.
std::optional<fs::path> RetireRecord(const fs::path& path, int* flushError = nullptr) {
  const fs::path done = path.parent_path() / disk::RecordNameAs(path.filename().string(), disk::WorkKind::doneRecord);
  if (disk::RenameFile(path.c_str(), done.c_str()) == 0) {
    const int flushed = disk::SyncFolder(path.parent_path());
    if (flushError) *flushError = flushed;
    return done;
  }
  if (disk::RemoveFile(path.c_str()) == 0 || errno == ENOENT) return fs::path();
  if (EmptyRecord(path)) return fs::path();
  return std::nullopt;
}

}  // namespace

std::string SetActionWords(SetAction action) { return NameOf(action).words; }

bool Same(const FileId& a, const FileId& b, IdentityKind kind) {
  if (a.exists != b.exists) return false;
  if (!a.exists) return true;
  if (kind == IdentityKind::inode) return a.inode == b.inode;
  return a.size == b.size && !a.digest.empty() && a.digest == b.digest;
}

FileId IdOf(const struct stat& st) {
  FileId id;
  id.exists = true;
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::uint64_t>(st.st_size);
  return id;
}

FileId IdOf(const disk::NameState& state) { return state.IsFile() ? IdOf(state.st) : FileId{}; }

FileId IdentityAt(const fs::path& path, const disk::NameState& seen, IdentityKind kind, int& error) {
  error = 0;
  FileId id = IdOf(seen);
  if (!id.exists || kind == IdentityKind::inode) return id;
  const disk::ContentId content = disk::ContentOf(path);
  if (content.error == ENOENT) return FileId{};
  if (content.error) {
    error = content.error;
    return FileId{};
  }
  id.size = content.size;
  id.digest = content.digest;
  return id;
}

int RemoveIfStill(const fs::path& path, const FileId& expected, IdentityKind kind, bool* removed) {
  if (removed) *removed = false;
  const disk::NameState now = disk::LookAtName(path);
  if (now.error) return now.error;
  int error = 0;
  const FileId id = IdentityAt(path, now, kind, error);
  if (error) return error;
  if (!id.exists || !Same(id, expected, kind)) return 0;
  if (disk::RemoveFile(path.c_str()) != 0) return errno == ENOENT ? 0 : errno;
  if (removed) *removed = true;
  return 0;
}

// ---- The record's life ------------------------------------------------------

SetRecord::SetRecord(fs::path folder, SetAbout about, IdentityKind ids, std::vector<RecordedFile> files)
    : folder_(std::move(folder)), text_(RecordText(about, ids, files)) {}

int SetRecord::Begin() {
  if (state_ != RecordState::none) return EINVAL;
  if (text_.size() > kLargestRecord) return EFBIG;
  // Written whole under a work name and only then given the record's name:
  // a record is never found half written. It holds names, no data: it is
  // open to whoever else may save in the folder, as its lock file is, so
  // that they can read it and put the set back.
  const std::string temp = disk::WorkNameBeside(folder_ / disk::kRecordOwnerName, disk::WorkKind::temporary);
  const int fd = disk::OpenPath(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = disk::WriteAll(fd, text_.data(), text_.size());
  if (error == 0) ShareWithFolderWriters(fd, folder_);
  if (error == 0 && disk::SyncDescriptor(fd) != 0) error = errno;
  if (disk::CloseDescriptor(fd) != 0 && error == 0) error = errno;
  const std::string path = disk::RecordNameIn(folder_, disk::WorkKind::setRecord);
  if (error == 0 && disk::RenameFile(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  // Durable before the first rename, or the set is not made: a power cut
  // could otherwise keep a rename and lose the record.
  if (const int flushed = disk::SyncFolder(folder_)) {
    disk::RemoveFile(path.c_str());
    return flushed;
  }
  path_ = path;
  state_ = RecordState::standing;
  return 0;
}

SetRecord::Committed SetRecord::Commit() {
  Committed committed;
  if (state_ != RecordState::standing) return committed;
  // The last rename durable before the record says done; where that is not
  // known, the kept old files stay all the same.
  committed.flushError = disk::SyncFolder(folder_);
  int flushed = 0;
  if (const std::optional<fs::path> retired = RetireRecord(path_, &flushed)) {
    if (retired->empty()) {
      state_ = RecordState::retired;
    } else {
      path_ = retired->string();
      state_ = RecordState::done;
    }
    if (!committed.flushError) committed.flushError = flushed;
  }
  committed.retired = state_ == RecordState::done || state_ == RecordState::retired;
  return committed;
}

void SetRecord::Forget() {
  if (state_ != RecordState::done) return;
  if (disk::RemoveFile(path_.c_str()) == 0 || errno == ENOENT) state_ = RecordState::retired;
}

bool SetRecord::Withdraw() {
  if (state_ != RecordState::standing) return state_ != RecordState::done;
  if (disk::RemoveFile(path_.c_str()) == 0 || errno == ENOENT || EmptyRecord(path_)) state_ = RecordState::retired;
  return state_ == RecordState::retired;
}

// ---- Putting a set back -------------------------------------------------------

PutBackPlan PlanPutBack(const RecordContents& record, const SeenFiles& seen) {
  PutBackPlan plan;
  const IdentityKind kind = record.ids;
  static const SeenFile kNone;
  auto at = [&](const std::string& name) -> const SeenFile& {
    if (name.empty()) return kNone;
    const auto found = seen.find(name);
    return found == seen.end() ? kNone : found->second;
  };
  // A set whose every file stands as it left them after its last rename is
  // whole and new: its record could not be retired, or its writer ended
  // just before that.
  plan.complete = !record.files.empty();
  for (const RecordedFile& f : record.files) {
    const SeenFile& now = at(f.name);
    if (now.error || (now.exists && !now.regular) || (f.remove ? now.exists : !Same(now.id, f.made, kind)))
      plan.complete = false;
  }
  if (plan.complete) return plan;

  for (const RecordedFile& f : record.files) {
    const SeenFile& now = at(f.name);
    const SeenFile& kept = at(f.kept);
    const SeenFile& temp = at(f.temp);
    for (const auto& [name, state] : {std::pair{&f.name, &now}, std::pair{&f.kept, &kept}, std::pair{&f.temp, &temp}})
      if (!name->empty() && state->error) {
        plan.mismatch = Shown(*name) + "の状態を確かめられない（" + SystemErrorText(state->error) + "）";
        return plan;
      }
    if (now.exists && !now.regular) {
      plan.mismatch = Shown(f.name) + "が、通常のファイルではない";
      return plan;
    }
    if (f.before.exists) {
      if (now.exists && (Same(now.id, f.before, kind) || (!f.kept.empty() && Same(now.id, f.keptId, kind)))) {
        // Never replaced, or already put back: the second name of the old
        // contents goes.
        if (!f.kept.empty() && kept.exists && Same(kept.id, f.keptId, kind))
          plan.steps.push_back({false, f.kept, {}, f.keptId, false, {}});
      } else {
        if (now.exists && !Same(now.id, f.made, kind)) {
          plan.mismatch = Shown(f.name) + "が、記録にないファイルに置き換わっている";
          return plan;
        }
        if (f.kept.empty() || !kept.exists || !Same(kept.id, f.keptId, kind)) {
          plan.mismatch = "元の内容を控えたファイル" + Shown(f.kept) + "が見つからない";
          return plan;
        }
        PutBackStep step{true, f.kept, f.name, f.keptId, true, {}};
        if (now.exists) step.made.push_back(f.name);
        plan.steps.push_back(std::move(step));
      }
    } else if (now.exists) {
      if (!Same(now.id, f.made, kind)) {
        plan.mismatch = Shown(f.name) + "が、記録にないファイルに置き換わっている";
        return plan;
      }
      plan.steps.push_back({false, f.name, {}, f.made, true, {f.name}});
    }
    if (!f.temp.empty() && temp.exists && Same(temp.id, f.made, kind))
      plan.steps.push_back({false, f.temp, {}, f.made, false, {f.temp}});
  }
  return plan;
}

std::optional<NotActing> WhyNotActing(const PutBackPlan& plan, const SeenFiles& seen, const Acting& acting) {
  if (!acting.folderWritable)
    return NotActing{"このユーザーは、このフォルダに書き込めない",
                     "このフォルダに書き込めるユーザーがこのプログラムを起動すると、前の状態に戻ります。"};
  if (acting.stickyFolder && acting.recordOwner != acting.uid)
    return NotActing{"記録が" + UserText(acting.recordOwner) +
                         "のもので、このフォルダでは、ファイルを置き換えたり削除したりできるのはその持ち主だけ（フォルダにスティッキービットが付いている）",
                     "記録を書いた" + UserText(acting.recordOwner) +
                         "がこのプログラムを起動すると、前の状態に戻ります。すぐにできないときは、フォルダを管理している人に確かめてもらってください。"};
  auto seenAt = [&](const std::string& name) -> const SeenFile* {
    const auto found = seen.find(name);
    return found == seen.end() ? nullptr : &found->second;
  };
  for (const PutBackStep& step : plan.steps) {
    if (acting.ownersKept)
      for (const std::string& made : step.made)
        if (const SeenFile* s = seenAt(made); s && s->exists && s->uid != acting.recordOwner)
          return NotActing{Shown(made) + "が、記録を書いた" + UserText(acting.recordOwner) + "のファイルではなく、" +
                               UserText(s->uid) + "のファイル",
                           {}};
    for (const std::string* name : {&step.from, &step.to})
      if (const SeenFile* s = name->empty() ? nullptr : seenAt(*name); s && s->exists && s->ownerOnly)
        return NotActing{Shown(*name) + "が" + UserText(s->uid) +
                             "のファイルで、このフォルダでは持ち主のほかは置き換えも削除もできない（フォルダにスティッキービットが付いている）",
                         "そのユーザーか、フォルダを管理している人に確かめてもらってください。"};
  }
  return std::nullopt;
}

namespace {

// What stands at every name record names, looked at as the record knows
// its files.
SeenFiles Observe(const fs::path& folder, const RecordContents& record) {
  SeenFiles seen;
  auto look = [&](const std::string& name) {
    if (name.empty() || seen.count(name)) return;
    const fs::path path = folder / name;
    const disk::NameState state = disk::LookAtName(path);
    SeenFile& s = seen[name];
    s.exists = state.exists;
    s.regular = state.IsFile();
    s.error = state.error;
    s.uid = state.st.st_uid;
    s.ownerOnly = disk::OnlyItsOwnerMayReplace(path, state);
    if (s.regular) {
      int error = 0;
      s.id = IdentityAt(path, state, record.ids, error);
      if (error) s.error = error;
    }
  };
  for (const RecordedFile& f : record.files) {
    look(f.name);
    look(f.kept);
    look(f.temp);
  }
  return seen;
}

int Take(const fs::path& folder, const PutBackStep& step, IdentityKind kind) {
  const fs::path from = folder / step.from;
  if (!step.rename) return RemoveIfStill(from, step.expected, kind);
  const disk::NameState now = disk::LookAtName(from);
  if (now.error) return now.error;
  int error = 0;
  const FileId id = IdentityAt(from, now, kind, error);
  if (error) return error;
  if (!Same(id, step.expected, kind)) return ENOENT;
  return disk::RenameFile(from.c_str(), (folder / step.to).c_str()) == 0 ? 0 : errno;
}

std::string FilesOf(const fs::path& folder, const RecordContents& record) {
  std::string list;
  for (const RecordedFile& f : record.files) {
    list += "\r" + Shown(folder / f.name);
    if (!f.kept.empty()) list += "（元の内容の控え" + Shown(folder / f.kept) + "）";
  }
  return list;
}

void SpareFiles(const fs::path& folder, const fs::path& recordPath, const RecordContents* record,
                std::vector<fs::path>& spare) {
  spare.push_back(recordPath);
  if (!record) return;
  for (const RecordedFile& f : record->files) {
    if (!f.kept.empty()) spare.push_back(folder / f.kept);
    if (!f.temp.empty()) spare.push_back(folder / f.temp);
  }
}

// partly: some files were put back before a step failed.
std::string NotPutBack(const fs::path& folder, const fs::path& recordPath, const RecordContents* record,
                       const std::string& why, bool partly = false, const std::string& whoActs = {}) {
  const std::string what = record ? SetActionWords(record->about.action) : std::string("書き込み");
  std::string msg = FolderWords(folder) + "に、途中で止まった" + what + "の記録" + Shown(recordPath) + "がありますが、" +
                    why + "ため、" + what + "の前の状態に戻せませんでした。" +
                    (partly ? "一部のファイルだけを戻してあります。" : "どのファイルも変更していません。");
  if (record) msg += "\r記録にあるファイル:" + FilesOf(folder, *record);
  msg += "\rデータがそろっていないおそれがあります。";
  return msg + (whoActs.empty() ? "これらのファイルを、フォルダを管理している人に確かめてもらってください。" : whoActs);
}

void Join(std::string& text, const std::string& more, const char* between = "\r\r") {
  if (more.empty()) return;
  if (!text.empty()) text += between;
  text += more;
}

// What to do again once a set is put back, for each kind of set.
std::string WhatToDoAgain(const fs::path& folder, const RecordContents& record) {
  const std::string& subject = record.about.subject;
  switch (record.about.action) {
    case SetAction::move:
      return (subject.empty() ? std::string("読み込んだ給付管理票ファイル") : "給付管理票ファイル「" + subject + "」") +
             "のデータは、累積データに入っていません。\rもう一度そのファイルを読み込んで、累積データへ移動してください。";
    case SetAction::deletion:
      return (subject.empty() ? std::string("削除しようとしたファイル") : "「" + subject + "」ファイル") +
             "のデータは削除されず、累積データと読込履歴に残っています。\r削除するときは、もう一度削除してください。";
    case SetAction::restore:
      return "リストア（復元）はされていません。\r必要なら、" +
             (subject.empty() ? std::string() : "バックアップフォルダ「" + subject + "」から、") +
             "もう一度リストアしてください。";
    case SetAction::backup:
      return "このバックアップは作られていません。もう一度バックアップしてください。";
    case SetAction::save: {
      std::string files;
      for (const RecordedFile& f : record.files) files += (files.empty() ? "" : "、") + Shown(folder / f.name);
      return "保存しようとした内容（" + files +
             "）は、保存されていません。\r画面を開き直して、もう一度入力し、保存してください。";
    }
  }
  return {};
}

enum class Undone { now, nothingChanged, earlier };

PutBackTold Told(const fs::path& folder, const RecordContents& record, Undone undone) {
  const std::string what = SetActionWords(record.about.action);
  PutBackTold told;
  told.action = record.about.action;
  told.happened = "前回の" + what +
                  "が、途中で止まっていました（電源が切れたときや、プログラムが強制終了したときなどに起こります）。\r" +
                  FolderWords(folder) + "のデータは、その" + what +
                  (undone == Undone::now              ? "の前の状態に戻しました。"
                   : undone == Undone::nothingChanged ? "の前の状態のままです（書き換えられたファイルはありませんでした）。"
                                                      : "の前の状態に戻してあります。") +
                  "データはそろっています。";
  told.todo = WhatToDoAgain(folder, record);
  return told;
}

void Tell(PutBackResult& result, PutBackTold told) {
  Join(result.told, told.happened + "\r" + told.todo);
  result.sets.push_back(std::move(told));
}

// A set whose files are all in place left its old files and its record:
// they go, where they are still what the record says.
void TidyDone(const fs::path& folder, const fs::path& recordPath, const RecordContents& record,
              std::vector<fs::path>& spare) {
  bool tidy = true;
  for (const RecordedFile& f : record.files) {
    if (!f.kept.empty() && RemoveIfStill(folder / f.kept, f.keptId, record.ids) != 0) tidy = false;
    if (!f.temp.empty() && RemoveIfStill(folder / f.temp, f.made, record.ids) != 0) tidy = false;
  }
  if (!tidy || (disk::RemoveFile(recordPath.c_str()) != 0 && errno != ENOENT))
    SpareFiles(folder, recordPath, &record, spare);
}

struct FolderFacts {
  bool writable = true;
  bool sticky = false;
  std::optional<bool> ownersKept;  // looked at once needed
};

FolderFacts FactsOf(const fs::path& folder) {
  FolderFacts facts;
  facts.writable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
  struct stat st {};
  facts.sticky = disk::StatFile(folder.c_str(), &st) == 0 && (st.st_mode & S_ISVTX);
  return facts;
}

}  // namespace

PutBackResult PutBackCutShortSets(const fs::path& folder, const std::vector<std::string>& names) {
  PutBackResult result;
  const disk::FolderNames listed = disk::ListFolder(folder);
  if (listed.error) {
    if (listed.error != ENOENT)
      result.problems = FolderWords(folder) + "の中のファイルを確かめられなかったため（" +
                        SystemErrorText(listed.error) + "）、途中で止まった書き込みがないかどうか分かりません。";
    return result;
  }
  std::vector<std::pair<std::string, disk::WorkKind>> records;
  for (const std::string& name : listed.names)
    if (const auto work = disk::ReadWorkName(name); work && disk::IsRecordKind(work->kind))
      records.emplace_back(name, work->kind);
  std::sort(records.begin(), records.end());
  if (records.empty()) return result;

  FolderFacts facts = FactsOf(folder);
  const unsigned me = ::geteuid();
  for (const auto& [name, kind] : records) {
    const fs::path recordPath = folder / name;
    const RecordFile file = ReadRecordFile(recordPath);
    // A name gone meanwhile was tidied by the set itself.
    if (!file.exists) continue;
    // In a folder where only a file's owner may remove it, another user's
    // record is theirs to act on, whatever it says.
    const bool othersOnly = facts.sticky && file.uid != me;
    const bool mayTidy = !othersOnly && facts.writable;
    if (file.text && file.text->empty()) {
      // Emptied: retired, its set whole.
      if (mayTidy) RemoveIfStill(recordPath, file.id);
      continue;
    }
    const ParsedRecord parsed = file.text ? ParseRecord(*file.text, names) : ParsedRecord{std::nullopt, file.why};
    if (!parsed.record) {
      // A note whose words are lost has nothing left to tell.
      if (kind == disk::WorkKind::undoneRecord) {
        if (mayTidy && file.text) RemoveIfStill(recordPath, file.id);
        continue;
      }
      Join(result.problems, NotPutBack(folder, recordPath, nullptr, "その記録を読み取れない（" + parsed.why + "）"));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, nullptr, result.spare);
      continue;
    }
    const RecordContents& record = *parsed.record;
    if (kind == disk::WorkKind::undoneRecord) {
      // Put back earlier; the user was not told yet.
      if (othersOnly) continue;
      Tell(result, Told(folder, record, Undone::earlier));
      result.notes.push_back({recordPath, file.id});
      continue;
    }
    if (kind == disk::WorkKind::doneRecord) {
      if (mayTidy)
        TidyDone(folder, recordPath, record, result.spare);
      else
        SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }

    Acting acting;
    acting.uid = me;
    acting.recordOwner = file.uid;
    acting.folderWritable = facts.writable;
    acting.stickyFolder = facts.sticky;
    // Another user's record where only its owner may act on it is named,
    // whatever it says, for that user or the folder's manager.
    if (othersOnly) {
      const auto no = WhyNotActing(PutBackPlan{}, SeenFiles{}, acting);
      Join(result.problems, NotPutBack(folder, recordPath, &record, no->why, false, no->whoActs));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }
    const SeenFiles seen = Observe(folder, record);
    const PutBackPlan plan = PlanPutBack(record, seen);
    if (plan.complete) {
      // Whole and new: retired first, and only then its kept old files go.
      std::optional<fs::path> retired;
      if (mayTidy) retired = RetireRecord(recordPath);
      if (!retired)
        SpareFiles(folder, recordPath, &record, result.spare);
      else
        TidyDone(folder, retired->empty() ? recordPath : *retired, record, result.spare);
      continue;
    }
    if (plan.mismatch) {
      Join(result.problems, NotPutBack(folder, recordPath, &record, *plan.mismatch));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }
    if (!facts.ownersKept && std::any_of(plan.steps.begin(), plan.steps.end(),
                                         [](const PutBackStep& s) { return !s.made.empty(); }))
      facts.ownersKept = disk::OwnersKeptIn(folder);
    acting.ownersKept = facts.ownersKept.value_or(true);
    if (const auto no = WhyNotActing(plan, seen, acting)) {
      Join(result.problems, NotPutBack(folder, recordPath, &record, no->why, false, no->whoActs));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }

    // Last file first, as an undo goes; every step is made again where a
    // put-back is cut short itself, and the record turns into a note only
    // once the set is back and durable.
    std::string failed;
    bool changed = false;
    for (auto step = plan.steps.rbegin(); step != plan.steps.rend() && failed.empty(); ++step) {
      if (const int error = Take(folder, *step, record.ids)) {
        failed = Shown(folder / (step->rename ? step->to : step->from)) + "を元に戻せなかった（" +
                 SystemErrorText(error) + "）";
      } else if (step->store) {
        changed = true;
        result.changed.push_back(folder / (step->rename ? step->to : step->from));
      }
    }
    if (failed.empty())
      if (const int flushed = disk::SyncFolder(folder))
        failed = "戻した内容をディスクに書き込めたことを確かめられない（" + SystemErrorText(flushed) + "）";
    if (!failed.empty()) {
      Join(result.problems, NotPutBack(folder, recordPath, &record, failed, changed));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }
    // The set is back: the record stays as a note of what to tell, until
    // the user has seen it. Where it cannot turn into one, it goes, and is
    // told this once.
    const fs::path note = folder / disk::RecordNameAs(name, disk::WorkKind::undoneRecord);
    if (disk::RenameFile(recordPath.c_str(), note.c_str()) == 0) {
      disk::SyncFolder(folder);
      result.notes.push_back({note, file.id});
    } else if (const int error = disk::RemoveFile(recordPath.c_str()) == 0 ? 0 : errno;
               error != 0 && error != ENOENT && !EmptyRecord(recordPath)) {
      Join(result.problems, FolderWords(folder) + "の、途中で止まった" + SetActionWords(record.about.action) + "の記録" +
                                Shown(recordPath) + "を、戻した後に削除できませんでした（" + SystemErrorText(error) +
                                "）。データは戻してありますが、この記録を削除するまで、同じお知らせが表示されます。");
    }
    Tell(result, Told(folder, record, changed ? Undone::now : Undone::nothingChanged));
  }
  return result;
}

void ForgetTold(const std::vector<ToldNote>& notes) {
  for (const ToldNote& note : notes) RemoveIfStill(note.path, note.id);
}

StandingRecords FindStandingRecords(const fs::path& folder, const std::vector<std::string>& names) {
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
    const RecordFile file = ReadRecordFile(recordPath);
    if (!file.exists || (file.text && file.text->empty())) continue;
    const ParsedRecord parsed = file.text ? ParseRecord(*file.text, names) : ParsedRecord{};
    // A set whose every file stands as it left them is whole.
    if (parsed.record && PlanPutBack(*parsed.record, Observe(folder, *parsed.record)).complete) continue;
    found.records.push_back(recordPath);
    std::vector<fs::path> named;
    SpareFiles(folder, recordPath, parsed.record ? &*parsed.record : nullptr, named);
    for (const fs::path& path : named)
      if (disk::LookAtName(path).exists) found.files.push_back(path);
  }
  std::sort(found.records.begin(), found.records.end());
  std::sort(found.files.begin(), found.files.end());
  return found;
}

std::string StandingSetsNotice(const fs::path& folder, const std::vector<std::string>& names, const std::string& why) {
  const StandingRecords standing = FindStandingRecords(folder, names);
  if (standing.records.empty()) return {};
  std::string list;
  for (const fs::path& record : standing.records) list += "\r" + Shown(record);
  return FolderWords(folder) + "に、途中で止まった書き込みの記録があります。" + list + "\r" + why +
         "ため、その書き込みの前の状態に戻せませんでした。\r"
         "データがそろっていない（一部のファイルだけが新しい）おそれがあります。"
         "このフォルダに書き込めるユーザーがこのプログラムを起動すると、前の状態に戻ります。"
         "それまでは、データを確かめてから使ってください。";
}

}  // namespace morivo::store
