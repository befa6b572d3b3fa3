#include "core/store/set_record.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/access_list.h"
#include "core/disk/digest.h"
#include "core/disk/look.h"
#include "core/disk/medium.h"
#include "core/disk/replace.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/store/backup.h"
#include "core/store/data_folder.h"
#include "core/store/guard.h"
#include "core/store/who_acts.h"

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
  const std::string notARecord = "記録の形になっていない";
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
                         "が挙がっている";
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
  unsigned uid = 0;   // its owner
  FileId id;          // by its inode
  std::string why;    // where it was not read
  int error = 0;      // why it could not be opened (an errno)
  // What makes it no record this program could have written: not a
  // regular file. Empty where it may be one.
  std::string notOne;
  // Why a regular file there cannot be followed as a record, whoever's it
  // is: a size no record has. It may still be one the medium spoiled.
  std::string tooLarge;
  unsigned links = 1;  // its names
  // Why someone besides its owner could have written what it says (or why
  // that could not be found out); empty where nobody could.
  std::string othersCouldWrite;
  // The mode's classes among those that could: the medium's rule for a
  // class that may write files but not change the folder goes by them.
  bool groupCould = false, otherCould = false;
  // Whether its mode or its access list gives anyone but its owner a right
  // to write it, wherever they stand (true where that cannot be read).
  bool othersMayWrite = true;
};

// Which classes of users the folders on the way to folder keep out, for a
// record owned by owner in group gid: a class that cannot reach a file
// cannot have written it, whatever the file's own rights give it. A folder
// that only its owner may search, where that is the record's owner (or
// root), keeps every other user out; one that only its owner and its group
// may search, where that group is the record's, keeps the others out. A
// folder that cannot be looked at keeps nobody out.
struct KeptOut {
  bool everyone = false;  // every user but the record's owner (and root)
  bool others = false;    // every user outside the record's group
};
KeptOut KeptOutOnTheWay(const fs::path& folder, unsigned owner, unsigned gid) {
  KeptOut out;
  std::error_code ec;
  const fs::path real = fs::canonical(folder, ec);
  if (ec) return out;
  for (fs::path at = real;; at = at.parent_path()) {
    struct stat st {};
    if (disk::StatFile(at.c_str(), &st) != 0) return out;
    const bool ownersOwn = st.st_uid == owner || st.st_uid == 0;
    if (ownersOwn && !(st.st_mode & 011)) out.everyone = out.others = true;
    if (ownersOwn && !(st.st_mode & 001) && st.st_gid == gid) {
      // A folder's list may name users outside the group: only a folder
      // without one keeps the others out by its mode.
      int error = 0;
      const disk::FileRights rights = disk::RightsOfFolder(at, error);
      if (!error && !rights.Listed()) out.others = true;
    }
    if (out.everyone || at == at.parent_path()) return out;
  }
}

// Why anyone but its owner could have written the record of these rights
// (error: why they could not be read), seen st in folder: a write its mode
// or its access list gives a group, a named user or the others, who can
// reach it there. Empty where nobody could; a check that cannot look
// counts as "could".
std::string WhyOthersCouldWrite(const disk::FileRights& rights, int error, const struct stat& st, const fs::path& folder,
                                RecordFile& file) {
  const std::string owner = "持ち主の" + UserText(st.st_uid);
  if (error) return "記録を書き換えられるユーザーを確かめられない（" + SystemErrorText(error) + "）";
  bool named = false;
  for (const disk::NamedRights& u : rights.users) named = named || (u.id != rights.uid && (u.bits & 2));
  for (const disk::NamedRights& g : rights.groups) named = named || (g.bits & 2);
  file.groupCould = rights.group & 2;
  file.otherCould = rights.other & 2;
  file.othersMayWrite = named || file.groupCould || file.otherCould;
  if (!file.othersMayWrite) return {};
  // The folders above keep a class out only of this name: a second name
  // may lie anywhere, under folders that let anyone through.
  const KeptOut out = st.st_nlink > 1 ? KeptOut{} : KeptOutOnTheWay(folder, st.st_uid, st.st_gid);
  if (out.everyone) named = file.groupCould = file.otherCould = false;
  if (out.others) file.otherCould = false;
  if (!named && !file.groupCould && !file.otherCould) return {};
  return "記録のファイルを、" + owner + "のほかのユーザーも書き換えられる（" + disk::RightsLetters(st.st_mode & 0777) +
         (rights.Listed() ? "、アクセス制御リストあり" : "") + "）";
}

RecordFile ReadRecordFile(const fs::path& path) {
  RecordFile file;
  const int fd = disk::OpenPath(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    file.error = errno;
    const disk::NameState seen = disk::LookAtName(path);
    file.exists = seen.exists || (file.error != ENOENT && file.error != ENOTDIR);
    file.uid = seen.st.st_uid;
    file.id = IdOf(seen);
    if (seen.IsOther())
      file.notOne = "通常のファイルではない（" + disk::KindOfFile(seen.st.st_mode) + "）";
    else
      file.why = SystemErrorText(file.error);
    // One this user may not read is still judged by who could have written
    // it: its owner's start, which reads it, follows it only where nobody
    // else could.
    if (seen.IsFile()) {
      file.links = static_cast<unsigned>(seen.st.st_nlink);
      int error = 0;
      const disk::FileRights rights = disk::RightsOfFile(path, seen.st, error);
      file.othersCouldWrite = WhyOthersCouldWrite(rights, error, seen.st, path.parent_path(), file);
    }
    return file;
  }
  file.exists = true;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    file.why = SystemErrorText(errno);
    disk::CloseDescriptor(fd);
    return file;
  }
  file.uid = st.st_uid;
  if (S_ISREG(st.st_mode)) {
    file.id = IdOf(st);
    file.links = static_cast<unsigned>(st.st_nlink);
    int error = 0;
    const disk::FileRights rights = disk::RightsOfDescriptor(fd, error);
    file.othersCouldWrite = WhyOthersCouldWrite(rights, error, st, path.parent_path(), file);
  }
  if (!S_ISREG(st.st_mode)) {
    file.notOne = "通常のファイルではない（" + disk::KindOfFile(st.st_mode) + "）";
  } else if (static_cast<std::uint64_t>(st.st_size) > kLargestRecord) {
    file.tooLarge = "記録にしては大きすぎる（" + std::to_string(st.st_size) + "バイト）";
  } else {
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
      file.tooLarge = "記録にしては大きすぎる";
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

std::string WhenTidiedNext(const fs::path& folder) {
  return IsDataFolder(folder) ? "次にこのフォルダへ書き込むときか、次に起動したとき" : "次にこのフォルダへバックアップするとき";
}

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

int SetRecord::Begin(bool* unflushed) {
  if (unflushed) *unflushed = false;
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
    if (unflushed) *unflushed = true;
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

PutBackPlan PlanPutBack(const RecordContents& record, const SeenFiles& seen, std::optional<unsigned> owner) {
  PutBackPlan plan;
  const IdentityKind kind = record.ids;
  static const SeenFile kNone;
  auto at = [&](const std::string& name) -> const SeenFile& {
    if (name.empty()) return kNone;
    const auto found = seen.find(name);
    return found == seen.end() ? kNone : found->second;
  };
  auto owners = [&](const SeenFile& file) { return !owner || file.uid == *owner; };
  struct Standing {
    bool made = false;    // as the set made it
    bool before = false;  // as it was before the set
  };
  std::vector<Standing> stand;
  for (const RecordedFile& f : record.files) {
    const SeenFile& now = at(f.name);
    for (const std::string* name : {&f.name, &f.kept, &f.temp})
      if (!name->empty() && at(*name).error) {
        plan.mismatch = Shown(*name) + "の状態を確かめられない（" + SystemErrorText(at(*name).error) + "）";
        return plan;
      }
    // A work file of the set's own name that is neither the set's nor its
    // writer's was put there by someone else: it is left alone. One of the
    // writer's that is not the file recorded says the record is not what
    // stands (a medium that numbered its files afresh, say).
    for (const auto& [name, expected] : {std::pair{&f.kept, &f.keptId}, std::pair{&f.temp, &f.made}}) {
      const SeenFile& work = at(*name);
      if (!name->empty() && work.exists && owners(work) && (!work.regular || !Same(work.id, *expected, kind))) {
        plan.mismatch = Shown(*name) + "が、記録にないファイルに置き換わっている";
        return plan;
      }
    }
    const bool regular = now.exists && now.regular;
    Standing s;
    s.made = f.remove ? !now.exists : regular && Same(now.id, f.made, kind) && owners(now);
    s.before = f.before.exists
                   ? regular && (Same(now.id, f.before, kind) || (!f.kept.empty() && Same(now.id, f.keptId, kind)))
                   : !now.exists;
    if (!s.made && !s.before) plan.overtaken.push_back(f.name);
    stand.push_back(s);
  }
  auto any = [&](bool made, bool before) {
    return std::any_of(stand.begin(), stand.end(), [&](const Standing& s) { return s.made == made && s.before == before; });
  };
  plan.complete = !stand.empty() && std::all_of(stand.begin(), stand.end(), [](const Standing& s) { return s.made; });
  plan.mixed = any(true, false) && any(false, true);
  plan.made = !plan.mixed && any(true, false);

  for (std::size_t i = 0; i < record.files.size(); ++i) {
    const RecordedFile& f = record.files[i];
    const SeenFile& now = at(f.name);
    const SeenFile& kept = at(f.kept);
    const SeenFile& temp = at(f.temp);
    const bool keptStands = !f.kept.empty() && kept.exists && kept.regular && Same(kept.id, f.keptId, kind);
    if (plan.mixed && stand[i].made && !stand[i].before) {
      // The set's half of a mix goes back to what stood before it.
      if (f.before.exists) {
        if (!keptStands) {
          plan.mismatch = "元の内容を控えたファイル" + Shown(f.kept) + "が見つからない";
          return plan;
        }
        PutBackStep step{true, f.kept, f.name, f.keptId, true, {}};
        if (now.exists) step.made.push_back(f.name);
        plan.steps.push_back(std::move(step));
      } else {
        plan.steps.push_back({false, f.name, {}, f.made, true, {f.name}});
      }
    } else if (keptStands) {
      // Nothing is put back at this name: its old contents' second name goes.
      plan.steps.push_back({false, f.kept, {}, f.keptId, false, {}});
    }
    if (!f.temp.empty() && temp.exists && temp.regular && Same(temp.id, f.made, kind) && owners(temp))
      plan.steps.push_back({false, f.temp, {}, f.made, false, {f.temp}});
  }
  return plan;
}

namespace {

// What keeps a user from taking plan's steps: a file another user owns in
// a folder where only its owner may replace it. (A file the set is named
// to have made that is not the record owner's is no step of a plan: it is
// not the set's.) asThisUser: the running user, as the system decides;
// else the record's owner, as far as what stands shows it.
std::optional<NotActing> StepsRefused(const PutBackPlan& plan, const SeenFiles& seen, const Acting& acting,
                                      bool asThisUser) {
  auto seenAt = [&](const std::string& name) -> const SeenFile* {
    const auto found = seen.find(name);
    return found == seen.end() ? nullptr : &found->second;
  };
  const unsigned user = asThisUser ? acting.uid : acting.recordOwner;
  for (const PutBackStep& step : plan.steps) {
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

namespace {

// What a user does that mends a set of theirs, as a message says it after
// the user's name: a start in the data folder; a backup into it in a
// backup folder, which no start touches.
std::string TheirAct(bool backupFolder) {
  return backupFolder ? "このプログラムでこのフォルダへもう一度バックアップすると" : "このプログラムを起動すると";
}
std::string WhenTheyAct(bool backupFolder) { return (backupFolder ? "が、" : "が") + TheirAct(backupFolder); }

// What a user's act puts back, as a message promises it.
std::string PutBackBy(const std::string& who, bool backupFolder) {
  return who + WhenTheyAct(backupFolder) +
         (backupFolder ? "、前の状態に戻してから新しく書き込むので、そろったバックアップになります。" : "、前の状態に戻ります。");
}

// How a set's files are put back by hand, as the record names them. A kept
// copy that is still the same file as its store (its store was not
// replaced yet) cannot be renamed over it, and needs nothing.
constexpr char kByHand[] =
    "元の内容の控えがあるファイルは、控えを元の名前に戻すと、その前の状態に戻ります。"
    "控えがそのデータファイルと同じファイル（ls -i で同じ番号）のときは、そのデータファイルはまだ置き換えられていないので、控えを削除するだけです";

// What a record that holds its folder up keeps from being done there.
std::string WhileHeld(const fs::path& folder) {
  return IsDataFolder(folder) ? "このフォルダからバックアップせず、データファイルへの保存もしません。"
                              : "このフォルダからはリストア（復元）しません。";
}

}  // namespace

std::optional<NotActing> WhyNotActing(const PutBackPlan& plan, const SeenFiles& seen, const Acting& acting) {
  // A put-back is promised only where the record's owner could make it, by
  // what mends a set in that folder: a start in the data folder, a backup
  // into it in a backup folder (no start touches one).
  const bool ownerCould = acting.ownerActs && !StepsRefused(plan, seen, acting, false);
  const bool othersRecord = acting.stickyFolder && acting.recordOwner != acting.uid;
  const std::string ownerPutsBack = PutBackBy("記録を書いた" + UserText(acting.recordOwner), acting.backupFolder);
  const std::string orManager = "すぐにできないときは、フォルダを管理している人に確かめてもらってください。";
  if (!acting.folderWritable) {
    // Whoever's act the folder lets put it back, where that was looked at.
    std::string whoActs;
    if (acting.doers)
      whoActs = acting.doers->empty() ? std::string() : PutBackBy(*acting.doers, acting.backupFolder) + orManager;
    else if (ownerCould)
      whoActs = othersRecord ? ownerPutsBack + orManager : PutBackBy("このフォルダに書き込めるユーザー", acting.backupFolder);
    return NotActing{"このユーザーは、このフォルダに書き込めない", whoActs};
  }
  // The folder's owner (and root) may replace any file there: the program
  // still leaves another user's record to that user, and says so.
  if (othersRecord && (acting.uid == acting.folderOwner || acting.uid == 0))
    return NotActing{"記録が" + UserText(acting.recordOwner) +
                         "のもので、スティッキービットが付いたこのフォルダでは、このプログラムは、ほかのユーザーの記録のとおりにファイルを置き換えない",
                     (ownerCould ? ownerPutsBack : std::string()) +
                         (acting.uid == acting.folderOwner ? "フォルダの持ち主の" + UserText(acting.uid) : std::string("管理者（root）")) +
                         "は、記録にあるファイルを確かめて、手で戻すこともできます。" + kByHand +
                         "。すべてのファイルを戻したら、最後にこの記録を削除してください。"};
  if (othersRecord)
    return NotActing{"記録が" + UserText(acting.recordOwner) +
                         "のもので、このフォルダでは、ファイルを置き換えたり削除したりできるのはその持ち主とフォルダの持ち主だけ（フォルダにスティッキービットが付いている）",
                     ownerCould ? ownerPutsBack + orManager : std::string()};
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

// seen, where given: what stands, so that a kept copy that is gone (put
// back or removed by hand) is said to be.
std::string FilesOf(const fs::path& folder, const RecordContents& record, const SeenFiles* seen = nullptr) {
  std::string list;
  for (const RecordedFile& f : record.files) {
    list += "\r" + Shown(folder / f.name);
    if (f.kept.empty()) continue;
    const auto at = seen ? seen->find(f.kept) : SeenFiles::const_iterator{};
    const bool gone = seen && at != seen->end() && !at->second.exists && !at->second.error;
    list += "（元の内容の控え" + Shown(folder / f.kept) + (gone ? "は、もうありません）" : "）");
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
// manages: this user is the folder's owner (or root), whom the message
// would otherwise send to the folder's manager.
std::string NotPutBack(const fs::path& folder, const fs::path& recordPath, const RecordContents* record,
                       const std::string& why, bool partly = false, const std::string& whoActs = {},
                       const SeenFiles* seen = nullptr, bool manages = false) {
  const std::string what = record ? SetActionWords(record->about.action) : std::string("書き込み");
  std::string msg = FolderWords(folder) + "に、途中で止まった" + what + "の記録" + Shown(recordPath) + "がありますが、" +
                    why + "ため、" + what + "の前の状態に戻せませんでした" +
                    (partly ? "。一部のファイルだけを戻してあります。" : "（記録にあるファイルは、どれもそのままです）。");
  if (record) msg += "\r記録にあるファイル:" + FilesOf(folder, *record, seen);
  msg += "\rデータがそろっていないおそれがあります。";
  if (!whoActs.empty()) return msg + whoActs;
  return msg + (manages ? "これらのファイルを確かめて、データをそろえてから、この記録を削除してください。"
                        : "これらのファイルを、フォルダを管理している人に確かめてもらってください。");
}

void Join(std::string& text, const std::string& more, const char* between = "\r\r") {
  if (more.empty()) return;
  if (!text.empty()) text += between;
  text += more;
}

// What to do again once a set is put back, for each kind of set; other:
// the record's owner, where the set was another user's.
std::string WhatToDoAgain(const fs::path& folder, const RecordContents& record, std::optional<unsigned> other) {
  const std::string& subject = record.about.subject;
  const std::string who = other ? UserText(*other) : std::string();
  switch (record.about.action) {
    case SetAction::move:
      return (other ? who + "が読み込んだ" : std::string()) +
             (subject.empty() ? std::string("読み込んだ給付管理票ファイル") : "給付管理票ファイル「" + subject + "」") +
             "のデータは、累積データに入っていません。\r" + (other ? who + "に、" : std::string()) +
             "もう一度そのファイルを読み込んで、累積データへ移動" + (other ? "してもらってください。" : "してください。");
    case SetAction::deletion:
      return (other ? who + "が" : std::string()) +
             (subject.empty() ? std::string("削除しようとしたファイル") : "「" + subject + "」ファイル") +
             "のデータは削除されず、累積データと読込履歴に残っています。\r削除するときは、もう一度削除してください。";
    case SetAction::restore:
      return (other ? who + "の" : std::string()) + "リストア（復元）はされていません。\r必要なら、" +
             (subject.empty() ? std::string() : "バックアップフォルダ「" + subject + "」から、") +
             "もう一度リストアしてください。";
    case SetAction::backup:
      return (other ? who + "の" : std::string()) + "このバックアップは作られていません。もう一度バックアップしてください。";
    case SetAction::save: {
      std::string files;
      for (const RecordedFile& f : record.files) files += (files.empty() ? "" : "、") + Shown(folder / f.name);
      return (other ? who + "が" : std::string()) + "保存しようとした内容（" + files + "）は、保存されていません。\r" +
             (other ? who + "に、画面を開き直して、もう一度入力し、保存してもらってください。"
                    : "画面を開き直して、もう一度入力し、保存してください。");
    }
  }
  return {};
}

enum class Undone { now, nothingChanged, earlier };

// Whether the record's owner, where the set was another user's, hears of
// it too: from their own next start (its note stays for them), or from
// this user, where the folder cannot promise that the note reaches them.
enum class OwnerHears { no, atTheirStart, fromThisUser };

// other: the record's owner, where it is another user's.
PutBackTold Told(const fs::path& folder, const RecordContents& record, Undone undone,
                 std::optional<unsigned> other = std::nullopt, OwnerHears hears = OwnerHears::no) {
  const std::string what = SetActionWords(record.about.action);
  PutBackTold told;
  told.action = record.about.action;
  told.happened = "前回の" + (other ? "、" + UserText(*other) + "の" : std::string()) + what +
                  "が、途中で止まっていました（電源が切れたときや、プログラムが強制終了したときなどに起こります）。\r" +
                  FolderWords(folder) + "のデータは、その" + what +
                  (undone == Undone::now              ? "の前の状態に戻しました。"
                   : undone == Undone::nothingChanged ? "の前の状態のままです（書き換えられたファイルはありませんでした）。"
                                                      : "の前の状態に戻してあります。") +
                  "データはそろっています。";
  told.todo = WhatToDoAgain(folder, record, other);
  if (other && hears == OwnerHears::atTheirStart)
    told.todo += "\r" + UserText(*other) + "にも、そのユーザーが次にこのプログラムを起動したときにお知らせします。";
  if (other && hears == OwnerHears::fromThisUser) told.todo += "\r" + UserText(*other) + "にも、このことを伝えてください。";
  return told;
}

void Tell(PutBackResult& result, PutBackTold told) {
  Join(result.told, told.happened + "\r" + told.todo);
  result.sets.push_back(std::move(told));
}

// What a set left beside its files once it is whole and its record is
// retired: its old files' second names and its temporaries go, where they
// are still what the record says and no record over a set that may be
// mixed needs them, and the record last, once their removals are on the
// disk (a power cut that kept the record's removal and lost theirs would
// leave old contents nothing names).
void TidyDone(const fs::path& folder, const fs::path& recordPath, const FileId& recordId, const RecordContents& record,
              const std::set<fs::path>& needed, std::vector<fs::path>& spare) {
  bool tidy = true;
  auto remove = [&](const std::string& name, const FileId& id) {
    if (name.empty()) return;
    if (needed.count(folder / name) != 0 || RemoveIfStill(folder / name, id, record.ids) != 0) tidy = false;
  };
  for (const RecordedFile& f : record.files) {
    remove(f.kept, f.keptId);
    remove(f.temp, f.made);
  }
  if (!tidy || disk::SyncFolder(folder) != 0 || RemoveIfStill(recordPath, recordId) != 0)
    SpareFiles(folder, recordPath, &record, spare);
}

struct FolderFacts {
  fs::path folder;
  bool writable = true;
  bool sticky = false;
  unsigned uid = 0;   // the folder's owner
  unsigned mode = 0;  // its rights in its mode
  unsigned me = 0;    // this user
  std::optional<bool> ownersKept;  // looked at once needed
  bool OwnersKept() {
    if (!ownersKept) ownersKept = disk::OwnersKeptIn(folder);
    return *ownersKept;
  }
  // What decides who else can act there, looked at once a message needs it.
  std::optional<FolderAccess> access;
  const FolderAccess& Access() {
    if (!access) access = LookAtAccess(folder);
    return *access;
  }
};

FolderFacts FactsOf(const fs::path& folder) {
  FolderFacts facts;
  facts.folder = folder;
  facts.me = ::geteuid();
  facts.writable = ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
  struct stat st {};
  if (disk::StatFile(folder.c_str(), &st) == 0) {
    facts.sticky = st.st_mode & S_ISVTX;
    facts.uid = st.st_uid;
    facts.mode = st.st_mode & 0777;
  }
  return facts;
}

// Whether a user besides owner (and root) may make a name in the folder:
// its owner, its group, the others or a user or group its list names with
// the right to write. One that cannot be looked at counts as may.
bool OthersMayNameIn(const fs::path& folder, unsigned owner) {
  int error = 0;
  const disk::FileRights rights = disk::RightsOfFolder(folder, error);
  if (error) return true;
  bool may = (rights.group & 2) || (rights.other & 2) || (rights.uid != owner && rights.uid != 0 && (rights.owner & 2));
  for (const disk::NamedRights& u : rights.users) may = may || (u.id != owner && (u.bits & 2));
  for (const disk::NamedRights& g : rights.groups) may = may || (g.bits & 2);
  return may;
}

// What a name at a record's is, as every reader of a folder's records
// takes it: the start's put-back, a save's, a backup's and a restore's,
// and the look of a folder that is only read. A verdict that lets a set
// through (emptied, done, whole, no record at all) rests only on what
// nobody but the record's writer could have made; where someone else
// could have, a set's record is not judged, and holds everything up.
enum class Verdict {
  gone,      // nothing there any more: its set tidied it meanwhile
  emptied,   // retired by emptying: its set is whole
  notOne,    // not a regular file, which no record is: it blocks nothing
  unread,    // could not be read: its set is not known
  unjudged,  // a set's record, or what may be one, that cannot be followed
             // or that someone besides its writer could have made: its set
             // is not known
  note,      // a put-back's note, to be told
  done,      // its set was whole and durable: never put back
  whole,     // its set is not mixed: as it made it, as before it, or written over since
  mixed,     // its set may be part new, part old
};

struct Judged {
  fs::path path;
  disk::WorkKind kind = disk::WorkKind::setRecord;
  RecordFile file;
  std::optional<RecordContents> record;
  std::string why;      // notOne, unread, unjudged: what it is
  std::string notSole;  // why others could have written it, where that counts
  // A set's record with a second name that someone besides its owner could
  // have given it: its text is the program's, but not its writer's word alone.
  bool secondName = false;
  bool othersOnly = false;  // another user's in a sticky folder
  bool mayAct = false;
  SeenFiles seen;
  PutBackPlan plan;
  Verdict verdict = Verdict::gone;
  // What stops a set cut short from being put back or judged whole: it
  // holds up every write of the stores it may name, and a backup.
  bool Holds() const {
    return verdict == Verdict::mixed || verdict == Verdict::unjudged ||
           (verdict == Verdict::unread && kind == disk::WorkKind::setRecord);
  }
};

Judged Judge(FolderFacts& facts, const std::string& name, disk::WorkKind kind, const std::vector<std::string>& names) {
  Judged j;
  j.path = facts.folder / name;
  j.kind = kind;
  j.file = ReadRecordFile(j.path);
  const RecordFile& file = j.file;
  if (!file.exists) return j;
  j.othersOnly = facts.sticky && file.uid != facts.me;
  // Only a regular file is ever renamed to a record's name: a link, a pipe
  // or a folder there is someone else's, and says nothing.
  if (!file.notOne.empty()) {
    j.why = file.notOne;
    j.verdict = Verdict::notOne;
    return j;
  }
  const bool setName = kind == disk::WorkKind::setRecord;
  // A regular file at a set's record's name may be one, spoiled or written
  // when its folder's writers were fewer, whoever's it is: it is not
  // followed, nor taken for no record. At a done record's or a note's
  // name, it tidies and tells nothing, and holds nothing up.
  auto notFollowed = [&](std::string why) {
    j.why = std::move(why);
    j.verdict = setName ? Verdict::unjudged : Verdict::notOne;
    return j;
  };
  // A record is its owner's word only where nobody else could have written
  // it. On a medium that keeps no owners, whoever may write the record
  // there may write every file it names and change the folder as well,
  // unless the mount lets them write files but not make or remove them.
  j.notSole = file.othersCouldWrite;
  if (!j.notSole.empty() && !facts.OwnersKept()) {
    const bool writesOnly =
        (file.groupCould && !(facts.mode & 020)) || (file.otherCould && !(facts.mode & 002));
    if (writesOnly)
      j.notSole += "が、そのユーザーは、このフォルダでファイルを作ることも削除することもできない";
    else
      j.notSole.clear();
  }
  // A second name may be anyone's link to any file, where someone else may
  // name files in the folder; where the kernel lets a user link only a
  // file that user may write (or owns), a record nobody else may write was
  // named again by its owner or by root (a snapshot of hard links), and is
  // judged as one of one name.
  const bool linkCounts = file.links > 1 && !(!file.othersMayWrite && disk::HardLinksProtected()) &&
                          OthersMayNameIn(facts.folder, file.uid);
  const std::string linkWhy =
      "ほかの名前（ハードリンク）も付いていて、このフォルダでは、持ち主のほかのユーザーもその名前を付けられる";
  // A done record or a note is named for what it is: it is left alone, and
  // nothing it says is acted on.
  if (linkCounts && !setName && j.notSole.empty()) j.notSole = linkWhy;
  j.mayAct = facts.writable && !j.othersOnly && j.notSole.empty();
  // What someone else could have written says nothing of its set: neither
  // emptied, nor whole, nor any record at all.
  if (setName && !j.notSole.empty()) {
    if (file.text)
      if (ParsedRecord parsed = ParseRecord(*file.text, names); parsed.record) j.record = std::move(parsed.record);
    j.why = j.notSole;
    j.verdict = Verdict::unjudged;
    return j;
  }
  if (!file.tooLarge.empty()) return notFollowed(file.tooLarge);
  if (linkCounts && setName) {
    // Its files are named, for whoever mends it by hand.
    if (file.text)
      if (ParsedRecord parsed = ParseRecord(*file.text, names); parsed.record) {
        j.record = std::move(parsed.record);
        j.secondName = true;
      }
    return notFollowed(linkWhy);
  }
  if (!file.text) {
    // A record is readable by whoever could write its folder when it was
    // written: a folder opened to more users since leaves the newcomers
    // unable to read it, and it is still a record.
    j.why = file.error == EACCES ? "このユーザーには読み取れない（" + file.why + "）" : file.why;
    j.verdict = Verdict::unread;
    return j;
  }
  if (file.text->empty()) {
    j.verdict = Verdict::emptied;
    return j;
  }
  ParsedRecord parsed = ParseRecord(*file.text, names);
  if (!parsed.record) return notFollowed(parsed.why);
  j.record = std::move(parsed.record);
  if (kind == disk::WorkKind::undoneRecord || kind == disk::WorkKind::doneRecord) {
    j.verdict = kind == disk::WorkKind::doneRecord ? Verdict::done : Verdict::note;
    return j;
  }
  j.seen = Observe(facts.folder, *j.record);
  j.plan = PlanPutBack(*j.record, j.seen);
  // What its writer made is theirs: a file of another's at one of its
  // names is not the set's, where the medium keeps owners.
  if (std::any_of(j.seen.begin(), j.seen.end(), [&](const auto& s) { return s.second.exists && s.second.uid != file.uid; }) &&
      facts.OwnersKept())
    j.plan = PlanPutBack(*j.record, j.seen, file.uid);
  j.verdict = j.plan.mixed || j.plan.mismatch ? Verdict::mixed : Verdict::whole;
  return j;
}

// A done record's name is given only to a record written whole: a regular
// file there whose text is no record's was spoiled since (by a medium), and
// still stood for a whole set.
bool SpoiledDoneRecord(const Judged& j) {
  return j.verdict == Verdict::notOne && j.kind == disk::WorkKind::doneRecord && j.file.text.has_value();
}

// What a judged record asks of whoever acts on it: its owner, its rights
// (to read it) and the owners of the files its put-back renames over or
// removes.
RecordDeed DeedOf(const Judged& j) {
  RecordDeed deed;
  deed.owner = j.file.uid;
  const disk::NameState seen = disk::LookAtName(j.path);
  int error = seen.IsFile() ? 0 : ENOENT;
  if (!error) deed.rights = disk::RightsOfFile(j.path, seen.st, error);
  deed.rightsKnown = error == 0;
  for (const PutBackStep& step : j.plan.steps)
    for (const std::string* name : {&step.from, &step.to}) {
      const auto found = name->empty() ? j.seen.end() : j.seen.find(*name);
      if (found != j.seen.end() && found->second.exists &&
          std::find(deed.replaced.begin(), deed.replaced.end(), found->second.uid) == deed.replaced.end())
        deed.replaced.push_back(found->second.uid);
    }
  return deed;
}

// The names of the records of folder, in name order; error: why the
// folder could not be listed.
std::vector<std::pair<std::string, disk::WorkKind>> RecordNamesIn(const fs::path& folder, int& error) {
  std::vector<std::pair<std::string, disk::WorkKind>> records;
  const disk::FolderNames listed = disk::ListFolder(folder);
  error = listed.error == ENOENT ? 0 : listed.error;
  for (const std::string& name : listed.names)
    if (const auto work = disk::ReadWorkName(name); work && disk::IsRecordKind(work->kind))
      records.emplace_back(name, work->kind);
  std::sort(records.begin(), records.end());
  return records;
}

// Who is asked to see to a file of owner's: whoever may remove it, and the
// folder's manager. On a medium without owners every file shows the
// mount's, and the manager alone is named.
std::string OwnerOrManager(FolderFacts& facts, unsigned owner) {
  if (!facts.OwnersKept()) return "フォルダを管理している人";
  return RemoversText(facts.Access(), owner);
}

// What a message asks of the one who is to see to a file: the folder's
// manager, where this user is not that manager (ask, then do); this user
// alone, where they are.
std::string SeeToIt(FolderFacts& facts, unsigned owner, const std::string& doing, const std::string& asked) {
  if (ManagesFolder(facts.Access()) && facts.OwnersKept()) return doing;
  return OwnerOrManager(facts, owner) + "に、" + asked;
}

// The state of a set that is not mixed, as a notice says it.
std::string WholeState(const PutBackPlan& plan, std::size_t files, const std::string& what) {
  if (plan.overtaken.size() == files) return "どれもその" + what + "の後に書き換えられていて";
  const bool later = !plan.overtaken.empty();
  if (plan.made || plan.complete)
    return later ? "その" + what + "の後の状態か、その後に書き換えられた状態で" : "どれもその" + what + "の後の状態で";
  return later ? "その" + what + "の前の状態か、その後に書き換えられた状態で" : "どれもその" + what + "の前の状態のままで";
}

// Who tidies a whole set's record, as a notice promises it: whose act (a
// start; in a backup folder, a backup into it) acts on the record. Empty
// where nobody's does.
std::string TidiedBy(FolderFacts& facts, const Judged& j) {
  const bool backup = !IsDataFolder(facts.folder);
  // This user's own record, where this user may not write: only once the
  // folder lets this user write again does this user's act tidy it.
  if (j.file.uid == facts.me && !facts.writable)
    return "このユーザーも、このフォルダに書き込めるようになった後に、" + TheirAct(backup) + "、片付けられます";
  RecordDeed deed = DeedOf(j);
  deed.replaced.clear();
  const Doers doers = WhoActs(facts.Access(), {deed});
  if (doers.None()) return {};
  return DoersText(facts.Access(), doers, j.file.uid, "") + WhenTheyAct(backup) + "、片付けられます";
}

// What a user is asked to do with a record that only needs to go: have
// whoever may remove it check it and remove it, or, for the folder's
// manager, check it and remove it.
std::string CheckAndRemove(FolderFacts& facts, unsigned owner) {
  return SeeToIt(facts, owner, "確かめてから削除してください。", "確かめてもらい、削除してもらってください。");
}
std::string RemoveOnceChecked(FolderFacts& facts, unsigned owner) { return "この記録は、" + CheckAndRemove(facts, owner); }

// The record of a set that is not mixed, that this user does not act on
// (another user's in a sticky folder, or one in a folder this user may not
// write): the data is whole, and the record changes nothing.
std::string WholeSetNotice(FolderFacts& facts, const Judged& j) {
  const fs::path& folder = facts.folder;
  const RecordContents& record = *j.record;
  const unsigned owner = j.file.uid;
  const std::string what = SetActionWords(record.about.action);
  const std::string tidiedBy = TidiedBy(facts, j);
  return FolderWords(folder) + "に、" + UserText(owner) + "の" + what + "の記録" + Shown(j.path) + "が残っています。" +
         "記録にあるファイルは、" + WholeState(j.plan, record.files.size(), what) +
         "、データはそろっています。この記録によって変わるものはありません。\r記録にあるファイル:" +
         FilesOf(folder, record, &j.seen) + "\rこの記録を削除できるのは、" + OwnerOrManager(facts, owner) + "です" +
         (tidiedBy.empty() ? std::string("。") : "（" + tidiedBy + "）。");
}

// A done record that cannot be read: its set was whole and durable when it
// was written, so only what the set left beside its files is unknown.
std::string DoneRecordUnread(FolderFacts& facts, const Judged& j) {
  const fs::path& folder = facts.folder;
  const std::string owner = UserText(j.file.uid);
  // One only its owner may read is tidied by that owner's next write,
  // where that owner's start may act there.
  const bool ownersToTidy = j.verdict == Verdict::unread && j.file.error == EACCES && j.file.uid != facts.me &&
                            j.notSole.empty() && ActsOn(facts.Access(), UserOf(facts.Access(), j.file.uid), {DeedOf(j)});
  // One that was read and is not followed says why, as it is.
  const std::string why = j.file.text ? j.why : "その記録を読み取れない（" + j.why + "）";
  return FolderWords(folder) + "に、最後まで済んだ書き込みの記録" + Shown(j.path) + "（" + owner + "のファイル）がありますが、" +
         why + "ため、片付けられませんでした。\rこの記録は書き込みが最後まで済んだ後のものなので、データはそろっています。\r" +
         (ownersToTidy ? owner + WhenTheyAct(!IsDataFolder(folder)) + "、片付けられます。すぐに片付けられないときは、" +
                             CheckAndRemove(facts, j.file.uid)
                       : RemoveOnceChecked(facts, j.file.uid));
}

// A done record that someone besides its owner could have written: what it
// names is not tidied by it.
std::string DoneRecordNotActed(FolderFacts& facts, const Judged& j) {
  return FolderWords(facts.folder) + "に、最後まで済んだ" + SetActionWords(j.record->about.action) + "の記録" +
         Shown(j.path) + "がありますが、" + j.notSole +
         "ため、この記録のとおりには何もしません。\rこの記録は書き込みが最後まで済んだ後のものなので、データはそろっています。この記録によって変わるものはありません。\r" +
         RemoveOnceChecked(facts, j.file.uid);
}

// A note of a put-back that someone besides its owner could have written:
// what it says is not told as true.
std::string NoteNotTold(FolderFacts& facts, const Judged& j) {
  return FolderWords(facts.folder) + "に、" + SetActionWords(j.record->about.action) +
         "を前の状態に戻したというお知らせの記録" + Shown(j.path) + "がありますが、" + j.notSole +
         "ため、このお知らせは確かなものとして扱いません。この記録によって変わるものはありません。\r" +
         RemoveOnceChecked(facts, j.file.uid);
}

// The names at a record's that are no record of this program's: someone
// put them there, and they change nothing. One notice names them all, and
// who may remove each.
std::string NotRecordsNotice(FolderFacts& facts, const std::vector<const Judged*>& names) {
  if (names.empty()) return {};
  const bool oneOwner = std::all_of(names.begin(), names.end(),
                                    [&](const Judged* j) { return j->file.uid == names.front()->file.uid; });
  std::string msg = FolderWords(facts.folder) + "に、このプログラムが作ったものではないファイルがあります。";
  for (const Judged* j : names)
    msg += "\r" + Shown(j->path) + "（" + UserText(j->file.uid) + "のファイルで、" + j->why +
           (oneOwner ? std::string() : "。削除できるのは、" + OwnerOrManager(facts, j->file.uid)) + "）";
  msg += "\rこのプログラムは、" + std::string(names.size() == 1 ? "このファイル" : "これらのファイル") +
         "を使いません（変わるものはありません）。";
  if (oneOwner) msg += "\r" + OwnerOrManager(facts, names.front()->file.uid) + "が削除できます。";
  return msg;
}

// A set that is whole whose record waits for a folder flush that failed:
// nothing goes until what the set renamed is known to be on the disk.
std::string RetireWaits(const fs::path& folder, const Judged& j, int error) {
  const std::string what = SetActionWords(j.record->about.action);
  return FolderWords(folder) + "の、" + what + "の記録" + Shown(j.path) + "を片付けようとしましたが、その" + what +
         "で置き換えた内容をディスクに書き込めたことを確かめられない（" + SystemErrorText(error) +
         "）ため、記録と元の内容の控えを残しました。\r今のデータはそろっています。" + WhenTidiedNext(folder) +
         "に、もう一度片付けます。";
}

// A set's record, or what may be one, that is not followed (see Verdict::
// unjudged, and unread): nothing it may name is acted on, and the message
// names the file, its owner, what it holds up and who can mend it.
std::string NotJudged(FolderFacts& facts, const Judged& j) {
  const fs::path& folder = facts.folder;
  const bool data = IsDataFolder(folder);
  const std::string owner = UserText(j.file.uid);
  const bool readable = j.verdict != Verdict::unread;
  std::string msg = FolderWords(folder) + "に、途中で止まった" +
                    (j.record ? SetActionWords(j.record->about.action) + "の記録" : std::string("書き込みの記録かもしれないファイル")) +
                    Shown(j.path) + "（" + owner + "のファイル）がありますが、" + j.why +
                    "ため、この記録を確かめられませんでした。どのファイルも変更していません。";
  // What to check by hand: the files the record names, or, where it names
  // none that can be read, the old contents' copies that stand beside the
  // stores.
  std::string kept;
  if (j.record) {
    const SeenFiles seen = Observe(folder, *j.record);
    msg += "\r記録にあるファイル:" + FilesOf(folder, *j.record, &seen);
  } else {
    std::vector<std::string> names = disk::ListFolder(folder).names;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
      if (const auto work = disk::ReadWorkName(name); work && work->kind == disk::WorkKind::oldCopy)
        kept += "\r" + Shown(folder / name);
    if (!kept.empty()) msg += "\rこのフォルダにある、元の内容の控え:" + kept;
  }
  const std::string files = j.record ? "記録にあるファイル" : kept.empty() ? "データファイル" : "データファイルとその控え";
  msg += "\rこの記録のとおりに前の状態に戻すことも、データがそろっていると確かめることもできないため、"
         "データがそろっていない（一部のファイルだけが新しい）おそれがあります。\rこの記録があるうちは、" +
         WhileHeld(folder);
  // In a backup folder, a backup into it writes a whole set over whatever
  // stands there: that mends it, where the one who makes it may.
  const std::string backupMends =
      data ? std::string()
           : "\rこのフォルダへもう一度バックアップすると、そろったデータを新しく書き込むので、そろったバックアップになります。";
  const std::string keepIt = "記録であれば、削除すると前の状態に戻せなくなるため、このファイルは削除しないでください。";
  // The folder's owner is the manager the other messages send users to:
  // they are sent to root instead.
  const bool manages = ManagesFolder(facts.Access());
  const std::string askManager =
      manages ? "管理者（root）に確かめてもらってください。" : "フォルダを管理している人に確かめてもらってください。";
  RecordDeed deed = DeedOf(j);
  if (!readable && j.file.error == EACCES && j.file.uid != facts.me &&
      ActsOn(facts.Access(), UserOf(facts.Access(), j.file.uid), {deed}))
    return msg + "\r記録を書いた" + owner + WhenTheyAct(!data) +
           (data ? "、記録を確かめて、戻せるときは前の状態に戻します。"
                 : "、記録を確かめて、戻せるときは前の状態に戻してから、そろったバックアップを新しく書き込みます。") +
           "すぐにできないときは、" + askManager + keepIt;
  if (!readable) return msg + backupMends + "\r" + askManager + keepIt;
  const std::string byHand = "（" + std::string(kByHand) + "）、データをそろえてから、この記録を削除";
  if (j.secondName) {
    // The program's own record, named again: the other name is all that
    // keeps the next start from following it.
    const Doers next = WhoActs(facts.Access(), {deed});
    const std::string whoNext = next.None() ? std::string() : DoersText(facts.Access(), next, j.file.uid);
    return msg + backupMends +
           "\rこの記録は、このプログラムが書いた記録に、ほかの名前（ハードリンク）が付いたものです。" +
           (manages ? "ほかの名前（ls -i で同じ番号のファイル）を削除すれば"
                    : "フォルダを管理している人に、ほかの名前（ls -i で同じ番号のファイル）を削除してもらえば") +
           (whoNext.empty() ? std::string("、この記録のとおりに前の状態に戻せるようになります。")
            : data ? "、その後に" + whoNext + "がこのプログラムを起動したときに、記録を確かめて、戻せるときは前の状態に戻します。"
                   : "、その後に" + whoNext +
                         "がこのプログラムでこのフォルダへもう一度バックアップしたときに、記録を確かめて、前の状態に戻してから新しく書き込みます。") +
           "または、" + SeeToIt(facts, j.file.uid, files + "を確かめて手で戻し" + byHand + "してください。",
                               files + "を確かめて手で戻してもらい" + byHand + "してもらってください。") +
           keepIt;
  }
  if (!j.notSole.empty())
    return msg + backupMends + "\r" +
           SeeToIt(facts, j.file.uid, files + "を確かめ" + byHand + "してください。",
                   files + "を確かめてもらい" + byHand + "してもらってください。");
  // Whoever may remove it sees to a spoiled record of the program's too:
  // the files are set right first.
  return msg + backupMends + "\rこのプログラムが書いた記録ではないと確かめられたら、" + OwnerOrManager(facts, j.file.uid) +
         "が削除できます（削除すると、" + (data ? "バックアップと保存" : "リストア（復元）") +
         "ができるようになります）。このプログラムの記録が壊れたものであれば、" +
         SeeToIt(facts, j.file.uid, files + "を確かめてそろえてから削除してください。",
                 files + "を確かめてそろえてから、この記録を削除してもらってください。");
}

// A folder whose names cannot be read: whether a set was cut short there
// is not known, and it is held as one that cannot be judged.
std::string UnlistedFolderProblem(const fs::path& folder, int error) {
  return FolderWords(folder) + "の中のファイルの一覧を読み取れなかったため（" + SystemErrorText(error) +
         "）、途中で止まった書き込みの記録がないかどうかを確かめられませんでした。\r途中で止まった書き込みがあれば、"
         "データがそろっていない（一部のファイルだけが新しい）おそれがあります。確かめられるまでは、" + WhileHeld(folder) +
         "\r" + ListingRemedy(error);
}

// A record whose set stands unresolved: named in problem, kept with what it
// names, and every store it may name held from writes (those of its set,
// where it was read and followed; any of names, where it was not).
void HoldUp(const fs::path& folder, const Judged& j, const std::vector<std::string>& names, const std::string& problem,
            PutBackResult& result) {
  Join(result.problems, problem);
  result.unresolved.push_back({j.path, j.file.id});
  SpareFiles(folder, j.path, j.record ? &*j.record : nullptr, result.spare);
  if (j.record && j.verdict != Verdict::unjudged) {
    for (const RecordedFile& f : j.record->files) result.held.push_back(folder / f.name);
    return;
  }
  for (const std::string& name : names) result.held.push_back(folder / name);
}

// Takes plan's steps, last file first, as an undo goes; every step is made
// again where a put-back is cut short itself, and the record turns into a
// note only once the set is back and durable. A set with nothing to
// rename back (cut short before its first rename) only loses what it left
// beside its files.
void PutBack(FolderFacts& facts, const Judged& j, const std::vector<std::string>& names, PutBackResult& result) {
  const fs::path& folder = facts.folder;
  const RecordContents& record = *j.record;
  const bool undo = j.plan.mixed;
  // As the set left it before its first rename: every file it wrote beside
  // the stores still stands. Where some are gone, an earlier put-back took
  // them, and may have renamed stores back.
  bool untouched = true;
  auto stands = [&](const std::string& name, const FileId& id) {
    const auto found = j.seen.find(name);
    return found != j.seen.end() && found->second.exists && found->second.regular && Same(found->second.id, id, record.ids);
  };
  for (const RecordedFile& f : record.files)
    untouched = untouched && (f.temp.empty() || stands(f.temp, f.made)) && (f.kept.empty() || stands(f.kept, f.keptId));
  std::string failed;
  bool changed = false;
  for (auto step = j.plan.steps.rbegin(); step != j.plan.steps.rend() && failed.empty(); ++step) {
    if (const int error = Take(folder, *step, record.ids)) {
      failed = Shown(folder / (step->rename ? step->to : step->from)) + "を元に戻せなかった（" + SystemErrorText(error) +
               "）";
    } else if (step->store) {
      changed = true;
      result.changed.push_back(folder / (step->rename ? step->to : step->from));
    }
  }
  if (!failed.empty()) {
    // What stands now, after the steps that were taken.
    const SeenFiles now = Observe(folder, record);
    return HoldUp(folder, j, names, NotPutBack(folder, j.path, &record, failed, changed, {}, &now, ManagesFolder(facts.Access())), result);
  }
  const int flushed = disk::SyncFolder(folder);
  const std::optional<unsigned> other =
      j.file.uid != facts.me && facts.OwnersKept() ? std::optional<unsigned>(j.file.uid) : std::nullopt;
  // Another user's note stays for their next start in the data folder; a
  // backup folder's notes are told by the backup that puts its set back,
  // which writes a whole one over it.
  const bool keptForOwner = other && IsDataFolder(folder);
  // Their start tells the note only where it may act there, and where no
  // one else could give the note a second name that keeps it untold.
  RecordDeed noteDeed = DeedOf(j);
  noteDeed.replaced.clear();
  const bool ownersStartTells = keptForOwner && ActsOn(facts.Access(), UserOf(facts.Access(), *other), {noteDeed}) &&
                                (disk::HardLinksProtected() || !OthersMayNameIn(folder, *other));
  const Undone undone = changed ? Undone::now : untouched ? Undone::nothingChanged : Undone::earlier;
  const std::string unconfirmed =
      flushed ? "ただし、" + std::string(undo ? "戻した内容" : "後片付け") + "をディスクに書き込めたことを確かめられませんでした（" +
                    SystemErrorText(flushed) + "）。"
              : std::string();
  if (flushed && undo) {
    // Every file is back, but a power cut could still undo that: the
    // record stands, for the next put-back to find the set as before.
    PutBackTold told = Told(folder, record, undone, other);
    told.happened += "\r" + unconfirmed + "記録を残しておき、" + WhenTidiedNext(folder) + "に、もう一度確かめます。";
    Tell(result, std::move(told));
    SpareFiles(folder, j.path, &record, result.spare);
    return;
  }
  // The set is back: the record stays as a note of what to tell, until the
  // user has seen it; another user's stays for that user's next start.
  // Where it cannot turn into one, it goes, and is told this once.
  const fs::path note = folder / disk::RecordNameAs(j.path.filename().string(), disk::WorkKind::undoneRecord);
  OwnerHears hears = keptForOwner ? OwnerHears::fromThisUser : OwnerHears::no;
  if (StillThe(j.path, j.file.id) && disk::RenameFile(j.path.c_str(), note.c_str()) == 0) {
    disk::SyncFolder(folder);
    if (ownersStartTells) hears = OwnerHears::atTheirStart;
    if (!keptForOwner) result.notes.push_back({note, j.file.id});
  } else if (const int error = RemoveIfStill(j.path, j.file.id); error != 0 && !EmptyRecord(j.path, j.file.id)) {
    Join(result.problems, FolderWords(folder) + "の、途中で止まった" + SetActionWords(record.about.action) + "の記録" +
                              Shown(j.path) + "を、戻した後に削除できませんでした（" + SystemErrorText(error) +
                              "）。データは戻してありますが、この記録を削除するまで、同じお知らせが表示されます。\r" +
                              RemoveOnceChecked(facts, j.file.uid));
  }
  PutBackTold told = Told(folder, record, undone, other, hears);
  // Nothing renamed back: the data is as before whatever the disk keeps.
  if (flushed) told.happened += "\r" + unconfirmed;
  Tell(result, std::move(told));
}

void Act(FolderFacts& facts, const Judged& j, const std::vector<std::string>& names, const std::set<fs::path>& needed,
         PutBackResult& result) {
  const fs::path& folder = facts.folder;
  const RecordContents* record = j.record ? &*j.record : nullptr;
  auto spare = [&] { SpareFiles(folder, j.path, record, result.spare); };
  auto hold = [&](const std::string& problem) { HoldUp(folder, j, names, problem, result); };
  auto named = [&](const std::string& why, const std::string& whoActs = {}) {
    hold(NotPutBack(folder, j.path, record, why, false, whoActs, &j.seen, ManagesFolder(facts.Access())));
  };
  switch (j.verdict) {
    case Verdict::gone:
      return;
    case Verdict::emptied:
      if (j.mayAct) RemoveIfStill(j.path, j.file.id);
      return;
    case Verdict::notOne:
      // The others are named together, once all are looked at.
      if (SpoiledDoneRecord(j)) Join(result.notices, DoneRecordUnread(facts, j));
      spare();
      return;
    case Verdict::unread:
      if (j.kind == disk::WorkKind::setRecord) return hold(NotJudged(facts, j));
      if (j.kind == disk::WorkKind::doneRecord) Join(result.notices, DoneRecordUnread(facts, j));
      spare();
      return;
    case Verdict::unjudged:
      return hold(NotJudged(facts, j));
    case Verdict::note:
      // Put back earlier; the user was not told yet. Another user's note is
      // theirs to be told: whoever put their set back was told then.
      if (j.othersOnly || (j.file.uid != facts.me && IsDataFolder(folder) && facts.OwnersKept())) return spare();
      if (!j.notSole.empty()) {
        Join(result.notices, NoteNotTold(facts, j));
        return spare();
      }
      Tell(result, Told(folder, *record, Undone::earlier));
      result.notes.push_back({j.path, j.file.id});
      return;
    case Verdict::done:
      // Its set was whole and durable before it said done: whatever was
      // written since is a later write's, and it is only tidied.
      if (!j.notSole.empty()) Join(result.notices, DoneRecordNotActed(facts, j));
      if (j.mayAct)
        TidyDone(folder, j.path, j.file.id, *record, needed, result.spare);
      else
        spare();
      return;
    case Verdict::whole: {
      if (!j.mayAct) {
        spare();
        Join(result.notices, WholeSetNotice(facts, j));
        return;
      }
      // Nothing of the set stands as it made it, nor anything written since:
      // as before it, and told so.
      if (!j.plan.made && !j.plan.complete && j.plan.overtaken.empty()) return PutBack(facts, j, names, result);
      // Whole and new, or written over since: retired only once what the
      // set renamed is on the disk, and only then its old files go.
      if (const int flushed = disk::SyncFolder(folder)) {
        Join(result.notices, RetireWaits(folder, j, flushed));
        return spare();
      }
      int flushed = 0;
      const std::optional<fs::path> retired = RetireRecord(j.path, j.file.id, &flushed);
      if (!retired || flushed) return spare();
      TidyDone(folder, retired->empty() ? j.path : *retired, j.file.id, *record, needed, result.spare);
      return;
    }
    case Verdict::mixed: {
      if (j.plan.mismatch) return named(*j.plan.mismatch);
      Acting acting;
      acting.uid = facts.me;
      acting.recordOwner = j.file.uid;
      acting.folderWritable = facts.writable;
      acting.stickyFolder = facts.sticky;
      acting.folderOwner = facts.uid;
      acting.backupFolder = !IsDataFolder(folder);
      // Who else could put it back is said only as far as the folder lets
      // them: its rights, its lock files, the record's.
      const FolderAccess& access = facts.Access();
      const RecordDeed deed = DeedOf(j);
      acting.ownerActs = ActsOn(access, UserOf(access, j.file.uid), {deed});
      const Doers doers = WhoActs(access, {deed});
      acting.doers = doers.None() ? std::string() : DoersText(access, doers, j.file.uid);
      if (const auto no = WhyNotActing(j.plan, j.seen, acting)) return named(no->why, no->whoActs);
      PutBack(facts, j, names, result);
      return;
    }
  }
}

}  // namespace

PutBackResult PutBackCutShortSets(const fs::path& folder, const std::vector<std::string>& names) {
  PutBackResult result;
  int error = 0;
  const auto records = RecordNamesIn(folder, error);
  if (error) {
    // A record that cannot be seen may stand over a mix all the same: every
    // store is held as by a record that cannot be judged, or a write here
    // would hide the mix for good.
    result.problems = UnlistedFolderProblem(folder, error);
    for (const std::string& name : names) result.held.push_back(folder / name);
    std::sort(result.held.begin(), result.held.end());
    return result;
  }
  if (records.empty()) return result;
  FolderFacts facts = FactsOf(folder);
  std::vector<Judged> judged;
  for (const auto& [name, kind] : records) judged.push_back(Judge(facts, name, kind, names));
  // What a record over a set that may be mixed names may be all that mends
  // it: no other record's tidy removes it.
  std::set<fs::path> needed;
  for (const Judged& j : judged)
    if (j.Holds()) {
      std::vector<fs::path> named;
      SpareFiles(folder, j.path, j.record ? &*j.record : nullptr, named);
      needed.insert(named.begin(), named.end());
    }
  std::vector<const Judged*> notRecords;
  for (const Judged& j : judged) {
    Act(facts, j, names, needed, result);
    if (j.verdict == Verdict::notOne && !SpoiledDoneRecord(j)) notRecords.push_back(&j);
  }
  Join(result.notices, NotRecordsNotice(facts, notRecords));
  std::sort(result.held.begin(), result.held.end());
  result.held.erase(std::unique(result.held.begin(), result.held.end()), result.held.end());
  return result;
}

void ForgetTold(const std::vector<ToldNote>& notes) {
  for (const ToldNote& note : notes) RemoveIfStill(note.path, note.id);
}

StandingRecords FindStandingRecords(const fs::path& folder, const std::vector<std::string>& names) {
  StandingRecords found;
  const auto records = RecordNamesIn(folder, found.error);
  if (found.error) return found;
  FolderFacts facts = FactsOf(folder);
  for (const auto& [name, kind] : records) {
    if (kind != disk::WorkKind::setRecord) continue;
    const Judged j = Judge(facts, name, kind, names);
    if (!j.Holds()) continue;
    found.records.push_back(j.path);
    found.deeds.push_back(DeedOf(j));
    if (j.verdict == Verdict::unread)
      found.allKnown = false;
    else if (j.verdict == Verdict::unjudged || j.plan.mismatch)
      found.allMendable = false;
    std::vector<fs::path> named;
    SpareFiles(folder, j.path, j.record ? &*j.record : nullptr, named);
    for (const fs::path& path : named)
      if (disk::LookAtName(path).exists) found.files.push_back(path);
  }
  found.allMendable = found.allMendable && found.allKnown;
  std::sort(found.records.begin(), found.records.end());
  std::sort(found.files.begin(), found.files.end());
  return found;
}

std::string StandingSetsNotice(const fs::path& folder, const std::vector<std::string>& names, const std::string& why,
                               LockCause lock) {
  const StandingRecords standing = FindStandingRecords(folder, names);
  if (standing.error) return UnlistedFolderProblem(folder, standing.error);
  if (standing.records.empty()) return {};
  std::string list;
  for (const fs::path& record : standing.records) list += "\r" + Shown(record);
  const std::string head = FolderWords(folder) + "に、途中で止まった書き込みの記録があります。" + list + "\r" + why +
                           "ため、その書き込みの前の状態に戻せませんでした。\r"
                           "データがそろっていない（一部のファイルだけが新しい）おそれがあります。";
  const std::string meanwhile = "それまでは、データを確かめてから使ってください。";
  const FolderAccess access = LookAtAccess(folder);
  const std::string byManager =
      ManagesFolder(access) ? "これらの記録にあるファイルを確かめて、データをそろえてください。"
                            : "これらの記録にあるファイルを、フォルダを管理している人に確かめてもらってください。";
  // A record that cannot be followed, or that does not match what stands,
  // is nobody's start's to put back.
  if (standing.allKnown && !standing.allMendable) return head + byManager + meanwhile;
  // Whose start would put every set back, by each user's rights: as the
  // lock files stand, and once they are mended. A failure of this user's
  // own lock that no user's rights explain (a folder without file locks,
  // say) meets every start.
  Doers now = WhoActs(access, standing.deeds);
  if (lock != LockCause::none && StartWrites(access, UserOf(access, access.me))) now = Doers{};
  const Doers mended = lock == LockCause::none ? now : WhoActs(access, standing.deeds, true);
  const unsigned first = standing.deeds.front().owner;
  const std::optional<unsigned> owner =
      std::all_of(standing.deeds.begin(), standing.deeds.end(), [&](const RecordDeed& d) { return d.owner == first; })
          ? std::optional<unsigned>(first)
          : std::nullopt;
  // What a start does is said only as far as the records show it.
  auto starts = [&](const Doers& doers) {
    return DoersText(access, doers, owner) + "がこのプログラムを起動すると、" +
           (standing.allKnown ? "前の状態に戻ります。"
                              : "記録を確かめて、戻せるときは前の状態に戻します（戻せないときは、そのときにお知らせします）。");
  };
  const std::string cause = lock == LockCause::below ? "ロックできない原因（下に示します）" : "ロックできない原因（先にお知らせしたもの）";
  if (now == mended) return head + (now.None() ? byManager : starts(now)) + meanwhile;
  if (!now.None())
    return head + starts(now) + "ほかのユーザーが起動しても、前の状態には戻りません" +
           (mended.None() ? std::string() : "（" + cause + "が直った後は、" + DoersText(access, mended, owner) + "が起動しても戻ります）") +
           "。" + meanwhile;
  return head + cause + "が直るまでは、どのユーザーが起動しても、前の状態には戻りません。直った後に、" +
         (mended.None() ? byManager : starts(mended)) + meanwhile;
}

std::string ListingRemedy(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "フォルダを管理している人に、このプログラムを使うユーザーが、このフォルダの中の一覧を読み取れるようにしてもらってください"
             "（フォルダの読み取りの権限）。";
    // A full disk, a used-up quota, too many open files or too little
    // memory is no fault of the disk or the share: checking them would
    // mend nothing, while the user can often free what is short.
    case ENOSPC:
      return "フォルダのあるディスクの空きが足りません。不要なファイルを削除するなどして空きを作ってから、もう一度操作してください。"
             "ネットワークの共有フォルダであれば、フォルダを管理している人に空きを作ってもらってください。";
    case EDQUOT:
      return "フォルダのあるディスクで、このユーザーが使える容量（ディスククォータ）を使い切っています。"
             "不要なファイルを削除して空きを作るか、フォルダを管理している人に使える容量を増やしてもらってから、もう一度操作してください。";
    case EMFILE:
    case ENFILE:
      return "同時に開いているファイルが多すぎるため、フォルダを開けませんでした。"
             "ほかのプログラムを閉じるか、このプログラムを起動し直してから、もう一度操作してください。";
    case ENOMEM:
      return "コンピューターのメモリが足りません。ほかのプログラムを閉じてから、もう一度操作してください。";
    default:
      break;
  }
  return "フォルダのあるディスクか、ネットワークの共有フォルダが、正しく動いていないおそれがあります。"
         "しばらくしてからもう一度操作し、直らないときは、フォルダを管理している人に、ディスクやネットワークを確かめてもらってください。";
}

}  // namespace morivo::store
