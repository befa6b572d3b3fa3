#include "core/store/set_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/access_list.h"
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
  // Why someone besides its owner could have written what it says (or why
  // that could not be found out); empty where nobody could.
  std::string othersCouldWrite;
};

// Why anyone but its owner could have written the record open at fd (seen
// st): a second name may be another's way in, and so may a write its mode
// or its access list gives a group, a named user or the others. Empty where
// nobody could; a check that cannot look counts as "could".
std::string WhyOthersCouldWrite(int fd, const struct stat& st) {
  const std::string owner = "持ち主の" + UserText(st.st_uid);
  if (st.st_nlink != 1) return "記録のファイルにほかの名前（ハードリンク）も付いていて、" + owner + "のほかのユーザーが書き換えたおそれがある";
  int error = 0;
  const disk::FileRights rights = disk::RightsOfDescriptor(fd, error);
  if (error) return "記録を書き換えられるユーザーを確かめられない（" + SystemErrorText(error) + "）";
  bool others = (rights.group & 2) || (rights.other & 2);
  for (const disk::NamedRights& u : rights.users) others = others || (u.id != rights.uid && (u.bits & 2));
  for (const disk::NamedRights& g : rights.groups) others = others || (g.bits & 2);
  if (!others) return {};
  return "記録のファイルを、" + owner + "のほかのユーザーも書き換えられる（" + disk::RightsLetters(st.st_mode & 0777) +
         (rights.Listed() ? "、アクセス制御リストあり" : "") + "）";
}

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
    file.othersCouldWrite = WhyOthersCouldWrite(fd, st);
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

// Empties the record at path, durably, while it is still the file
// expected: it then reads as done.
bool EmptyRecord(const fs::path& path, const FileId& expected) {
  const int fd = disk::OpenPath(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  const bool emptied = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && Same(IdOf(st), expected, IdentityKind::inode) &&
                       ::ftruncate(fd, 0) == 0 && disk::SyncDescriptor(fd) == 0;
  disk::CloseDescriptor(fd);
  return emptied;
}

// Whether the name still names the record expected.
bool StillThe(const fs::path& path, const FileId& expected) {
  return Same(IdOf(disk::LookAtName(path)), expected, IdentityKind::inode);
}

// Retires the record at path, known as expected (rule 3): renamed done,
// else removed, else emptied. The done record's path, or empty where it
// went or was emptied; nothing where none of these could be made, or the
// name no longer names it. flushError, where given, says why the rename to
// done could not be made durable.
std::optional<fs::path> RetireRecord(const fs::path& path, const FileId& expected, int* flushError = nullptr) {
  if (!StillThe(path, expected)) return std::nullopt;
  const fs::path done = path.parent_path() / disk::RecordNameAs(path.filename().string(), disk::WorkKind::doneRecord);
  if (disk::RenameFile(path.c_str(), done.c_str()) == 0) {
    const int flushed = disk::SyncFolder(path.parent_path());
    if (flushError) *flushError = flushed;
    return done;
  }
  bool removed = false;
  if (RemoveIfStill(path, expected, IdentityKind::inode, &removed) == 0 && removed) return fs::path();
  if (EmptyRecord(path, expected)) return fs::path();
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
  // a record is never found half written. It holds names, no data: whoever
  // else may save in the folder may read it and put the set back, but only
  // its writer may write it, since what it names is acted on as its
  // writer's.
  const std::string temp = disk::WorkNameBeside(folder_ / disk::kRecordOwnerName, disk::WorkKind::temporary);
  const int fd = disk::OpenPath(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  int error = disk::WriteAll(fd, text_.data(), text_.size());
  if (error == 0) ShareReadWithFolderWriters(fd, folder_);
  struct stat st {};
  if (error == 0 && ::fstat(fd, &st) != 0) error = errno;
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
  id_ = IdOf(st);
  if (const int flushed = disk::SyncFolder(folder_)) {
    RemoveIfStill(path, id_);
    return flushed;
  }
  path_ = path;
  state_ = RecordState::standing;
  return 0;
}

SetRecord::Committed SetRecord::Commit() {
  Committed committed;
  if (state_ != RecordState::standing) return committed;
  // The last rename durable before the record says done. Where that is not
  // known the record stands: a disk that keeps its name changes in any
  // order may have kept a done record and lost a rename of the set, and
  // only a standing record is put back. Whoever next takes the folder's
  // lock finds the set whole and retires it, or puts it back.
  committed.flushError = disk::SyncFolder(folder_);
  if (committed.flushError) return committed;
  int flushed = 0;
  if (const std::optional<fs::path> retired = RetireRecord(path_, id_, &flushed)) {
    if (retired->empty()) {
      state_ = RecordState::retired;
    } else {
      path_ = retired->string();
      state_ = RecordState::done;
    }
    committed.flushError = flushed;
  }
  committed.retired = state_ == RecordState::done || state_ == RecordState::retired;
  return committed;
}

void SetRecord::Forget() {
  if (state_ != RecordState::done) return;
  // Gone, or another file at its name: either way no record of this set.
  if (RemoveIfStill(path_, id_) == 0) state_ = RecordState::retired;
}

bool SetRecord::Withdraw() {
  if (state_ != RecordState::standing) return state_ != RecordState::done;
  if (RemoveIfStill(path_, id_) == 0 || EmptyRecord(path_, id_)) state_ = RecordState::retired;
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

namespace {

// What keeps a user from taking plan's steps: a file the set is named to
// have made that is not the record owner's, or a file another user owns
// in a folder where only its owner may replace it. asThisUser: the running
// user, as the system decides; else the record's owner, as far as what
// stands shows it.
std::optional<NotActing> StepsRefused(const PutBackPlan& plan, const SeenFiles& seen, const Acting& acting,
                                      bool asThisUser) {
  auto seenAt = [&](const std::string& name) -> const SeenFile* {
    const auto found = seen.find(name);
    return found == seen.end() ? nullptr : &found->second;
  };
  const unsigned user = asThisUser ? acting.uid : acting.recordOwner;
  for (const PutBackStep& step : plan.steps) {
    if (acting.ownersKept)
      for (const std::string& made : step.made)
        if (const SeenFile* s = seenAt(made); s && s->exists && s->uid != acting.recordOwner)
          return NotActing{Shown(made) + "が、記録を書いた" + UserText(acting.recordOwner) + "のファイルではなく、" +
                               UserText(s->uid) + "のファイルである",
                           {}};
    for (const std::string* name : {&step.from, &step.to}) {
      const SeenFile* s = name->empty() ? nullptr : seenAt(*name);
      if (!s || !s->exists) continue;
      // Root, as another user, is taken to own every file.
      const bool ownerOnly = asThisUser ? s->ownerOnly
                                        : user != 0 && disk::StickyRuleKeepsOut(acting.stickyFolder, acting.folderOwner,
                                                                                 s->uid, user);
      if (ownerOnly)
        return NotActing{Shown(*name) + "が" + UserText(s->uid) +
                             "のファイルで、このフォルダでは持ち主のほかは置き換えも削除もできない（フォルダにスティッキービットが付いている）",
                         "そのユーザーか、フォルダを管理している人に確かめてもらってください。"};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<NotActing> WhyNotActing(const PutBackPlan& plan, const SeenFiles& seen, const Acting& acting) {
  // A put-back is promised only where the record's owner could make it.
  const bool ownerCould = !StepsRefused(plan, seen, acting, false);
  const bool othersRecord = acting.stickyFolder && acting.recordOwner != acting.uid;
  const std::string ownerPutsBack = "記録を書いた" + UserText(acting.recordOwner) +
                                    "がこのプログラムを起動すると、前の状態に戻ります。すぐにできないときは、フォルダを管理している人に確かめてもらってください。";
  if (!acting.folderWritable)
    return NotActing{"このユーザーは、このフォルダに書き込めない",
                     !ownerCould     ? std::string()
                     : othersRecord ? ownerPutsBack
                                    : "このフォルダに書き込めるユーザーがこのプログラムを起動すると、前の状態に戻ります。"};
  if (othersRecord)
    return NotActing{"記録が" + UserText(acting.recordOwner) +
                         "のもので、このフォルダでは、ファイルを置き換えたり削除したりできるのはその持ち主だけ（フォルダにスティッキービットが付いている）",
                     ownerCould ? ownerPutsBack : std::string()};
  return StepsRefused(plan, seen, acting, true);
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

// A set whose files all stand as it made them left its old files and its
// record: they go, where they are still what the record says, and the
// record last.
void TidyDone(const fs::path& folder, const fs::path& recordPath, const FileId& recordId, const RecordContents& record,
              std::vector<fs::path>& spare) {
  bool tidy = true;
  for (const RecordedFile& f : record.files) {
    if (!f.kept.empty() && RemoveIfStill(folder / f.kept, f.keptId, record.ids) != 0) tidy = false;
    if (!f.temp.empty() && RemoveIfStill(folder / f.temp, f.made, record.ids) != 0) tidy = false;
  }
  if (!tidy || RemoveIfStill(recordPath, recordId) != 0) SpareFiles(folder, recordPath, &record, spare);
}

struct FolderFacts {
  bool writable = true;
  bool sticky = false;
  unsigned uid = 0;                // the folder's owner
  std::optional<bool> ownersKept;  // looked at once needed
};

FolderFacts FactsOf(const fs::path& folder) {
  FolderFacts facts;
  facts.writable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
  struct stat st {};
  if (disk::StatFile(folder.c_str(), &st) == 0) {
    facts.sticky = st.st_mode & S_ISVTX;
    facts.uid = st.st_uid;
  }
  return facts;
}

// Every file of the set stands as the set left it, or as it was before it
// began: nothing to put back. (A complete plan is whole and new.)
bool NothingToPutBack(const PutBackPlan& plan) {
  return plan.complete || (!plan.mismatch && std::none_of(plan.steps.begin(), plan.steps.end(),
                                                          [](const PutBackStep& s) { return s.store; }));
}

// The record of a whole set that this user does not act on (another
// user's, or one others could have written): the data is whole, and the
// record changes nothing. notSole: why others could have written it.
std::string WholeSetNotice(const fs::path& folder, const fs::path& recordPath, const RecordContents& record,
                           unsigned owner, bool complete, const std::string& notSole) {
  const std::string what = SetActionWords(record.about.action);
  std::string msg = FolderWords(folder) + "に、" + UserText(owner) + "の" + what + "の記録" + Shown(recordPath) +
                    "が残っています。";
  if (!notSole.empty()) msg += notSole + "ため、この記録のとおりには何もしません。";
  msg += "記録にあるファイルは、どれもその" + what + (complete ? "の後の状態で" : "の前の状態のままで") +
         "、データはそろっています。この記録によって変わるものはありません。\r記録にあるファイル:" +
         FilesOf(folder, record);
  return msg + (notSole.empty() ? "\rこの記録を削除できるのは、" + UserText(owner) + "か、フォルダを管理している人です（" +
                                      UserText(owner) + "がこのプログラムを起動すると、片付けられます）。"
                                : "\rこの記録は、持ち主の" + UserText(owner) +
                                      "か、フォルダを管理している人に確かめてもらってから削除してください。");
}

// A done record that cannot be read: its set was whole and durable when it
// was written, so only what the set left beside its files is unknown.
std::string DoneRecordUnread(const fs::path& folder, const fs::path& recordPath, const std::string& why) {
  return FolderWords(folder) + "に、最後まで済んだ書き込みの記録" + Shown(recordPath) + "がありますが、その記録を読み取れない（" +
         why + "）ため、片付けられませんでした。\rこの記録は書き込みが最後まで済んだ後のものなので、データはそろっています。"
               "\rこの記録は、フォルダを管理している人に確かめてもらってから削除してください。";
}

// A note of a put-back that someone besides its owner could have written:
// what it says is not told as true.
std::string NoteNotTold(const fs::path& folder, const fs::path& recordPath, const RecordContents& record,
                        unsigned owner, const std::string& notSole) {
  return FolderWords(folder) + "に、" + SetActionWords(record.about.action) + "を前の状態に戻したというお知らせの記録" +
         Shown(recordPath) + "がありますが、" + notSole +
         "ため、このお知らせは確かなものとして扱いません。この記録によって変わるものはありません。\rこの記録は、持ち主の" +
         UserText(owner) + "か、フォルダを管理している人に確かめてもらってから削除してください。";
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
  auto ownersKept = [&] {
    if (!facts.ownersKept) facts.ownersKept = disk::OwnersKeptIn(folder);
    return *facts.ownersKept;
  };
  const unsigned me = ::geteuid();
  for (const auto& [name, kind] : records) {
    const fs::path recordPath = folder / name;
    const RecordFile file = ReadRecordFile(recordPath);
    // A name gone meanwhile was tidied by the set itself.
    if (!file.exists) continue;
    // A record is its owner's word only where nobody else could have
    // written it. On a medium that keeps no owners, whoever may write the
    // record there may write every file it names as well.
    std::string notSole = file.othersCouldWrite;
    if (!notSole.empty() && !ownersKept()) notSole.clear();
    // In a folder where only a file's owner may remove it, another user's
    // record is theirs to act on, whatever it says.
    const bool othersOnly = facts.sticky && file.uid != me;
    const bool mayAct = facts.writable && !othersOnly && notSole.empty();
    if (file.text && file.text->empty()) {
      // Emptied: retired, its set whole.
      if (mayAct) RemoveIfStill(recordPath, file.id);
      continue;
    }
    const ParsedRecord parsed = file.text ? ParseRecord(*file.text, names) : ParsedRecord{std::nullopt, file.why};
    if (!parsed.record) {
      // A note whose words are lost has nothing left to tell.
      if (kind == disk::WorkKind::undoneRecord) {
        if (mayAct && file.text) RemoveIfStill(recordPath, file.id);
        continue;
      }
      if (kind == disk::WorkKind::doneRecord) {
        Join(result.notices, DoneRecordUnread(folder, recordPath, parsed.why));
        result.spare.push_back(recordPath);
        continue;
      }
      Join(result.problems, NotPutBack(folder, recordPath, nullptr, "その記録を読み取れない（" + parsed.why + "）"));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, nullptr, result.spare);
      continue;
    }
    const RecordContents& record = *parsed.record;
    if (kind == disk::WorkKind::undoneRecord) {
      // Put back earlier; the user was not told yet. Another user's note in
      // a sticky folder is theirs to be told.
      if (othersOnly) continue;
      if (!notSole.empty()) {
        Join(result.notices, NoteNotTold(folder, recordPath, record, file.uid, notSole));
        result.spare.push_back(recordPath);
        continue;
      }
      Tell(result, Told(folder, record, Undone::earlier));
      result.notes.push_back({recordPath, file.id});
      continue;
    }

    // A set record, or a done one: either is acted on by what stands. A done
    // record's old files go only once every file stands as its set made
    // them; where a disk kept the done record but lost a rename, the set is
    // put back as a standing one is.
    const SeenFiles seen = Observe(folder, record);
    const PutBackPlan plan = PlanPutBack(record, seen);
    Acting acting;
    acting.uid = me;
    acting.recordOwner = file.uid;
    acting.folderWritable = facts.writable;
    acting.stickyFolder = facts.sticky;
    acting.folderOwner = facts.uid;
    if (!mayAct) {
      SpareFiles(folder, recordPath, &record, result.spare);
      if (NothingToPutBack(plan)) {
        // A whole set blocks nothing: it is said, and work goes on. A whole
        // set's done record of its owner's is theirs to tidy.
        if (kind == disk::WorkKind::setRecord || !notSole.empty())
          Join(result.notices, WholeSetNotice(folder, recordPath, record, file.uid, plan.complete, notSole));
        continue;
      }
      // A mix: named, with who can put it back, where anyone's start can.
      // (Not acted on, and written by its owner alone: this user may not
      // write the folder, or the record is another's in a sticky one, and
      // WhyNotActing says which.)
      const NotActing no = plan.mismatch      ? NotActing{*plan.mismatch, {}}
                           : !notSole.empty() ? NotActing{notSole, {}}
                                              : WhyNotActing(plan, seen, acting).value_or(NotActing{});
      Join(result.problems, NotPutBack(folder, recordPath, &record, no.why, false, no.whoActs));
      result.unresolved.push_back(recordPath);
      continue;
    }
    if (plan.complete) {
      // Whole and new: retired first, and only then its kept old files go.
      std::optional<fs::path> retired =
          kind == disk::WorkKind::doneRecord ? std::optional(recordPath) : RetireRecord(recordPath, file.id);
      if (!retired)
        SpareFiles(folder, recordPath, &record, result.spare);
      else
        TidyDone(folder, retired->empty() ? recordPath : *retired, file.id, record, result.spare);
      continue;
    }
    if (plan.mismatch) {
      Join(result.problems, NotPutBack(folder, recordPath, &record, *plan.mismatch));
      result.unresolved.push_back(recordPath);
      SpareFiles(folder, recordPath, &record, result.spare);
      continue;
    }
    if (std::any_of(plan.steps.begin(), plan.steps.end(), [](const PutBackStep& s) { return !s.made.empty(); }))
      acting.ownersKept = ownersKept();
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
    } else if (const int error = RemoveIfStill(recordPath, file.id); error != 0 && !EmptyRecord(recordPath, file.id)) {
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
  const FolderFacts facts = FactsOf(folder);
  for (const std::string& name : listed.names) {
    const auto work = disk::ReadWorkName(name);
    if (!work || (work->kind != disk::WorkKind::setRecord && work->kind != disk::WorkKind::doneRecord)) continue;
    const fs::path recordPath = folder / name;
    const RecordFile file = ReadRecordFile(recordPath);
    if (!file.exists || (file.text && file.text->empty())) continue;
    const ParsedRecord parsed = file.text ? ParseRecord(*file.text, names) : ParsedRecord{};
    std::optional<PutBackPlan> plan;
    SeenFiles seen;
    if (parsed.record) {
      seen = Observe(folder, *parsed.record);
      plan = PlanPutBack(*parsed.record, seen);
      // A set whose every file stands as it left them, or as they were
      // before it, is whole.
      if (NothingToPutBack(*plan)) continue;
    }
    // A done record stands for a whole set, unless a disk lost a rename
    // after it: only then is it put back.
    if (work->kind == disk::WorkKind::doneRecord && (!plan || plan->mismatch)) continue;
    found.records.push_back(recordPath);
    if (!plan) {
      found.allKnown = false;
    } else {
      Acting owner;
      owner.uid = owner.recordOwner = file.uid;
      owner.stickyFolder = facts.sticky;
      owner.folderOwner = facts.uid;
      if (plan->mismatch || !file.othersCouldWrite.empty() || WhyNotActing(*plan, seen, owner))
        found.allMendable = false;
    }
    std::vector<fs::path> named;
    SpareFiles(folder, recordPath, parsed.record ? &*parsed.record : nullptr, named);
    for (const fs::path& path : named)
      if (disk::LookAtName(path).exists) found.files.push_back(path);
  }
  found.allMendable = found.allMendable && found.allKnown;
  std::sort(found.records.begin(), found.records.end());
  std::sort(found.files.begin(), found.files.end());
  return found;
}

std::string StandingSetsNotice(const fs::path& folder, const std::vector<std::string>& names, const std::string& why) {
  const StandingRecords standing = FindStandingRecords(folder, names);
  if (standing.records.empty()) return {};
  std::string list;
  for (const fs::path& record : standing.records) list += "\r" + Shown(record);
  // What a writer's start will do is said only as far as the records show it.
  const char* next =
      standing.allMendable ? "このフォルダに書き込めるユーザーがこのプログラムを起動すると、前の状態に戻ります。"
      : !standing.allKnown ? "このフォルダに書き込めるユーザーがこのプログラムを起動すると、記録を確かめて、戻せるときは前の状態に戻します（戻せないときは、そのときにお知らせします）。"
                           : "これらの記録にあるファイルを、フォルダを管理している人に確かめてもらってください。";
  return FolderWords(folder) + "に、途中で止まった書き込みの記録があります。" + list + "\r" + why +
         "ため、その書き込みの前の状態に戻せませんでした。\r"
         "データがそろっていない（一部のファイルだけが新しい）おそれがあります。" +
         next + "それまでは、データを確かめてから使ってください。";
}

}  // namespace morivo::store
