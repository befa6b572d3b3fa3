#include "core/store/file_set.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/digest.h"
#include "core/disk/look.h"
#include "core/disk/medium.h"
#include "core/disk/read.h"
#include "core/disk/replace.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/store/set_record.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

// A second name for the old file, so it can be put back after its
// replacement. A hard link costs no space; where the file system has none
// (or refuses one to another user's file), a copy is written instead, with
// the store's own rights. Empty on failure, with error set.
std::string KeepOldFile(const fs::path& target, int& error) {
  for (int tries = 0; tries < 100; ++tries) {
    const std::string name = disk::WorkNameBeside(target, disk::WorkKind::oldCopy);
    if (::link(target.c_str(), name.c_str()) == 0) return name;
    error = errno;
    if (error != EEXIST) break;
  }
  disk::ReadResult<std::string> old = disk::ReadFile(target, {.followLink = false});
  if (!old.bytes) {
    if (old.error) error = old.error;
    return {};
  }
  disk::TemporaryFile copy(target, disk::WorkKind::oldCopy);
  if (!copy.Write(*old.bytes) || !copy.Finish()) {
    error = copy.error();
    return {};
  }
  return copy.Keep();
}

// Flushes the folders of files: 0, or why the first that failed could not
// be flushed (an errno).
int SyncFolders(const std::vector<PendingFile>& files) {
  std::set<fs::path> folders;
  for (const PendingFile& f : files) folders.insert(f.path.parent_path());
  int first = 0;
  for (const fs::path& folder : folders)
    if (const int error = disk::SyncFolder(folder); error != 0 && first == 0) first = error;
  return first;
}

struct Slot {
  std::string temp;    // the new bytes, until renamed into place
  std::string backup;  // the old file, empty when there was none or none is needed
  bool existed = false;
  RecordedFile recorded;  // what the set's record says of the file, and an undo goes by
};

// The file at path known as kind says, for the record; false, with error
// set, where its content could not be read.
bool KnowFile(const std::string& path, const FileId& byInode, IdentityKind kind, FileId& id, int& error) {
  id = byInode;
  if (kind == IdentityKind::inode) return true;
  const disk::ContentId content = disk::ContentOf(path);
  if (content.error) {
    error = content.error;
    return false;
  }
  id.size = content.size;
  id.digest = content.digest;
  return true;
}

void RemoveTemporaries(const std::vector<Slot>& slots, std::size_t from) {
  for (std::size_t i = from; i < slots.size(); ++i) {
    if (!slots[i].temp.empty()) disk::RemoveFile(slots[i].temp.c_str());
    if (!slots[i].backup.empty()) disk::RemoveFile(slots[i].backup.c_str());
  }
}

// The folder every file of the set is in, where they share one: the set's
// record is kept there. Empty where they do not.
fs::path FolderOfSet(const std::vector<PendingFile>& files) {
  if (files.empty()) return {};
  const fs::path folder = files.front().path.parent_path();
  for (const PendingFile& f : files)
    if (f.path.parent_path() != folder) return {};
  return folder;
}

}  // namespace

namespace {

IoResult ReplaceFiles(const std::vector<PendingFile>& files, const SetAbout& about) {
  // A set that is no save (a restore, a backup, a move) is told as what was
  // given up, and the folder it left as it was.
  const std::string doing = SetActionWords(about.action);
  const fs::path folder = FolderOfSet(files);
  const std::string kUnchanged =
      about.action == SetAction::save || files.empty()
          ? std::string(kAllFilesKept)
          : kAllFilesKept + ("\r" + FolderWords(folder.empty() ? files.front().path.parent_path() : folder) + "のデータは、" +
                             doing + "の前のままです。");
  std::vector<Slot> slots(files.size());

  // 1. What stands at every name is looked at before anything is written.
  //    Only "no such file" is a missing file: a file whose state cannot be
  //    found out may well be there, and taken for missing it would be left
  //    in place of a removal, or removed by an undo. A store this user may
  //    not write is refused, not replaced (a rename needs only the folder's
  //    right).
  for (std::size_t i = 0; i < files.size(); ++i) {
    const disk::NameState seen = disk::LookAtName(files[i].path);
    if (seen.error)
      return IoResult::Fail("ファイル「" + DisplayName(files[i].path) + "」の状態を確かめられませんでした（" +
                            SystemErrorText(seen.error) + "）。" + kUnchanged);
    if (seen.IsFile() && disk::WriteRefused(files[i].path))
      return IoResult::Fail(NotWritableMessage(files[i].path, doing) + kNothingChanged);
    // Neither a rename over another user's file nor its removal is let
    // through in a folder where only its owner may do that.
    if (disk::OnlyItsOwnerMayReplace(files[i].path, seen))
      return IoResult::Fail(OwnerOnlyMessage(files[i].path, seen.st.st_uid, doing) + kNothingChanged);
    slots[i].existed = seen.exists;
    slots[i].recorded.name = files[i].path.filename().string();
    slots[i].recorded.remove = files[i].remove;
    if (seen.exists) slots[i].recorded.before = IdOf(seen.st);
  }

  // A set that changes one name is whole after any crash: the rename is.
  // One that changes more keeps a record of what it replaces, so that cut
  // short it is put back whole (see set_record.h), and the old files the
  // record names to put back.
  std::size_t changes = 0;
  for (std::size_t i = 0; i < files.size(); ++i) changes += files[i].remove && !slots[i].existed ? 0 : 1;
  const bool recorded = changes > 1 && !folder.empty();
  // The record knows its files again after the medium is mounted anew: by
  // their inodes where it keeps them, else by their contents.
  const IdentityKind kind =
      recorded && !disk::InodeNumbersKeptIn(folder) ? IdentityKind::content : IdentityKind::inode;

  // 2. Everything that can fail for want of space or rights happens before
  //    any store is touched.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const PendingFile& f = files[i];
    Slot& s = slots[i];
    if (!f.remove) {
      disk::TemporaryFile temp(f.path, disk::WorkKind::temporary, disk::NewRights::ofReplaced, f.rights);
      bool written = temp.ok();
      if (f.pieces) {
        std::string piece;
        for (;;) {
          piece.clear();
          f.pieces(piece);
          if (piece.empty() || !(written = temp.Write(piece))) break;
        }
      } else {
        written = temp.Write(f.bytes);
      }
      if (!written || !temp.Finish()) {
        RemoveTemporaries(slots, 0);
        return IoResult::Fail(
            ReplaceFailureMessage(f.path, temp.failure(), temp.error(), kUnchanged, temp.replaced(), temp.lost(), doing));
      }
      FileId made;
      made.exists = true;
      made.inode = temp.stamp().inode;
      made.size = temp.stamp().size;
      s.temp = temp.Keep();
      s.recorded.temp = fs::path(s.temp).filename().string();
      if (int error = 0; !KnowFile(s.temp, made, kind, s.recorded.made, error)) {
        RemoveTemporaries(slots, 0);
        return IoResult::Fail("ファイル「" + DisplayName(f.path) + "」の新しい内容を確かめられませんでした（" +
                              SystemErrorText(error) + "）。" + kUnchanged);
      }
    }
    if (s.existed && changes > 1) {
      int error = 0;
      s.backup = KeepOldFile(f.path, error);
      if (s.backup.empty()) {
        RemoveTemporaries(slots, 0);
        // A link or a pipe at the name has no contents to copy where no
        // second name may be made for it: it is named for what it is.
        const disk::NameState seen = disk::LookAtName(f.path);
        if (seen.IsOther())
          return IoResult::Fail("ファイル「" + DisplayName(f.path) + "」は、通常のファイルではありません（" +
                                disk::KindOfFile(seen.st.st_mode) +
                                "）。元に戻せるように控えておけないため、置き換えませんでした。"
                                "これを削除してから、もう一度操作してください。" + kUnchanged);
        return IoResult::Fail("ファイル「" + DisplayName(f.path) + "」の元の内容を控えられませんでした（" +
                              SystemErrorText(error) + "）。" + kUnchanged);
      }
      const disk::NameState kept = disk::LookAtName(s.backup);
      if (!kept.IsFile()) {
        RemoveTemporaries(slots, 0);
        return IoResult::Fail("ファイル「" + DisplayName(f.path) + "」の元の内容の控えを確かめられませんでした（" +
                              SystemErrorText(kept.error ? kept.error : ENOENT) + "）。" + kUnchanged);
      }
      s.recorded.kept = fs::path(s.backup).filename().string();
      int error2 = 0;
      if (!KnowFile(s.backup, IdOf(kept.st), kind, s.recorded.keptId, error2)) {
        RemoveTemporaries(slots, 0);
        return IoResult::Fail("ファイル「" + DisplayName(f.path) + "」の元の内容の控えを確かめられませんでした（" +
                              SystemErrorText(error2) + "）。" + kUnchanged);
      }
      // A copy has the contents of the file that stood, not its inode.
      if (kind == IdentityKind::content) {
        s.recorded.before.size = s.recorded.keptId.size;
        s.recorded.before.digest = s.recorded.keptId.digest;
      }
    }
  }

  // The record, durable before the first rename.
  std::optional<SetRecord> record;
  if (recorded) {
    std::vector<RecordedFile> entries;
    for (const Slot& s : slots) entries.push_back(s.recorded);
    record.emplace(folder, about, kind, std::move(entries));
    bool unflushed = false;
    if (const int error = record->Begin(&unflushed)) {
      RemoveTemporaries(slots, 0);
      if (!unflushed)
        return IoResult::Fail("ファイルをまとめて書き換えるための記録を、フォルダに書き込めませんでした（" +
                              SystemErrorText(error) + "）。" + kUnchanged);
      // The record was written, but a power cut could lose it and keep a
      // rename: nothing is renamed. A folder flush needs the folder opened,
      // which a folder that may not be listed refuses.
      const bool unreadable = error == EACCES || error == EPERM;
      return IoResult::Fail(
          (unreadable ? FolderWords(folder) + "の中の一覧をこのユーザーが読み取れない（" + SystemErrorText(error) + "）ため、"
                      : std::string()) +
          "ファイルをまとめて書き換えるための記録を、ディスクに書き込めたことを確かめられませんでした" +
          (unreadable ? std::string() : "（" + SystemErrorText(error) + "）") +
          "。確かめられないまま書き換えると、電源が切れたときに前の状態に戻せなくなるおそれがあるため、書き換えませんでした。" +
          kUnchanged + "\r" + ListingRemedy(error));
    }
  }

  // 3. Put the new files in place, and remove the files to go, in order.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const bool done = files[i].remove ? !slots[i].existed || disk::RemoveFile(files[i].path.c_str()) == 0
                                      : disk::RenameFile(slots[i].temp.c_str(), files[i].path.c_str()) == 0;
    if (done) {
      slots[i].temp.clear();
      continue;
    }
    const int error = errno;
    // Undo the files already replaced or removed, last first.
    std::string notRestored;
    for (std::size_t j = i; j-- > 0;) {
      Slot& s = slots[j];
      // A file new to the set goes only while it is the very file the set
      // put there: any other is someone else's, and is named.
      bool back = files[j].remove;
      if (s.existed) {
        back = disk::RenameFile(s.backup.c_str(), files[j].path.c_str()) == 0;
      } else if (!back) {
        bool removed = false;
        back = RemoveIfStill(files[j].path, s.recorded.made, kind, &removed) == 0 &&
               (removed || !disk::LookAtName(files[j].path).exists);
      }
      if (back) {
        s.backup.clear();
      } else {
        const std::string why = s.existed ? "（" + SystemErrorText(errno != 0 ? errno : EIO) + "）" : std::string();
        notRestored += "\rファイル「" + DisplayName(files[j].path) + "」を元に戻せませんでした" + why + "。" +
                       (s.existed ? "元の内容は「" + DisplayName(s.backup) + "」に残っています。"
                                  : std::string());
        s.backup.clear();  // keep it on disk for the user
      }
    }
    RemoveTemporaries(slots, i);
    SyncFolders(files);
    // Put back whole, the set needs its record no more; where a file could
    // not be put back, the record stays, and whoever next takes the folder's
    // lock puts it back from the old contents it names.
    if (record && notRestored.empty()) record->Withdraw();
    std::string msg = "ファイル「" + DisplayName(files[i].path) + "」を" +
                      (files[i].remove ? "削除できませんでした（" : "置き換えられませんでした（") +
                      SystemErrorText(error != 0 ? error : EIO) + "）。";
    if (notRestored.empty())
      msg += kUnchanged;
    else
      msg += notRestored;
    return IoResult::Fail(msg);
  }

  IoResult done = IoResult::Ok();
  if (!record) {
    // A set without a record (one change, as a single file's save) leaves
    // no old contents beside its files: a failed flush is said as a single
    // file's.
    if (const int flushed = SyncFolders(files)) done.message = UnconfirmedWriteNote(flushed);
    RemoveTemporaries(slots, 0);
    return done;
  }
  // Every new file is in place: once that is durable and the record is
  // retired, the old files it names go, and then the record.
  const SetRecord::Committed committed = record->Commit();
  if (committed.flushError) {
    done.message = "ただし、置き換えた内容をディスクに書き込めたことを確かめられませんでした（" +
                   SystemErrorText(committed.flushError) + "）。\r元の内容の控えは、" + WhenTidiedNext(folder) +
                   "まで残しておきます。";
  } else if (!committed.retired) {
    done.message = "ただし、まとめて書き換えたときの記録「" + DisplayName(record->path()) +
                   "」を片付けられませんでした。新しい内容は、すべてそろって保存されています。\r"
                   "元の内容の控えは、" + WhenTidiedNext(folder) + "に片付けます。";
  } else {
    for (const Slot& s : slots)
      if (!s.backup.empty()) RemoveIfStill(s.backup, s.recorded.keptId, kind);
    // The old files' removals reach the disk before the record's: a power
    // cut that kept only the record's would leave old contents that
    // nothing names, for the user to be asked about at every start.
    if (disk::SyncFolder(folder) == 0) record->Forget();
  }
  return done;
}

}  // namespace

IoResult WriteFilesAtomic(const std::vector<PendingFile>& files, WriteGuard guard, const SetAbout& about) {
  std::vector<fs::path> paths;
  for (const PendingFile& f : files) paths.push_back(f.path);
  return GuardedWrite(paths, guard, [&] { return ReplaceFiles(files, about); }, about.action);
}

namespace {

// A file of the folder opened where it is: no link followed, no pipe waited
// on. -1 when it cannot be opened so.
int OpenInPlace(const fs::path& path) {
  return disk::OpenPath(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool SameBytes(int a, int b) {
  std::array<char, 65536> x{}, y{};
  for (;;) {
    const ssize_t n = ::read(a, x.data(), x.size());
    if (n < 0) return false;
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(n)) {
      const ssize_t m = ::read(b, y.data() + got, static_cast<std::size_t>(n) - got);
      if (m <= 0) return false;
      got += static_cast<std::size_t>(m);
    }
    if (std::memcmp(x.data(), y.data(), got) != 0) return false;
    if (n == 0) {
      char more = 0;
      return ::read(b, &more, 1) == 0;
    }
  }
}

// Whether a kept old file (open at fd, found st) holds nothing but what its
// store holds now: a second name of the store itself, or a copy of the same
// bytes. Only a store that is a regular file is compared with.
bool HoldsOnlyTheStore(int fd, const struct stat& old, const fs::path& store) {
  const int storeFd = OpenInPlace(store);
  if (storeFd < 0) return false;
  struct stat st {};
  bool same = ::fstat(storeFd, &st) == 0 && S_ISREG(st.st_mode) &&
              ((st.st_dev == old.st_dev && st.st_ino == old.st_ino) ||
               (st.st_size == old.st_size && SameBytes(fd, storeFd)));
  ::close(storeFd);
  return same;
}


// The store whose temporary or old file (old set) is named file; nullptr
// where it is none of names'. A set's record being written counts as a
// temporary of the record's own name, where names hold it.
const std::string* StoreOfLeftover(std::string_view file, const std::vector<std::string>& names, bool& old) {
  const auto work = disk::ReadWorkName(file);
  if (!work || (work->kind != disk::WorkKind::temporary && work->kind != disk::WorkKind::oldCopy)) return nullptr;
  for (const std::string& name : names) {
    if (work->of != name) continue;
    old = work->kind == disk::WorkKind::oldCopy;
    return &name;
  }
  return nullptr;
}

}  // namespace

StaleTemporaries RemoveStaleTemporaries(const fs::path& folder, const std::vector<std::string>& names,
                                        const std::vector<fs::path>& spare) {
  StaleTemporaries found;
  std::vector<std::string> withRecords = names;
  withRecords.emplace_back(disk::kRecordOwnerName);
  for (const std::string& file : disk::ListFolder(folder).names) {
    bool old = false;
    const std::string* store = StoreOfLeftover(file, withRecords, old);
    const fs::path path = folder / file;
    if (!store || std::find(spare.begin(), spare.end(), path) != spare.end()) continue;
    // Only the running user's own regular files: in a folder others may
    // write, anything else at such a name was put there by someone else.
    const int fd = OpenInPlace(path);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
      ::close(fd);
      continue;
    }
    // An old file may be all that is left of a store's earlier contents (an
    // undo that failed, or a crash after its store was replaced): only the
    // user may remove it. An empty one holds nothing to keep.
    const bool keep = old && st.st_size != 0 && !HoldsOnlyTheStore(fd, st, folder / *store);
    ::close(fd);
    bool removed = false;
    if (keep)
      found.kept.push_back(path);
    else if (RemoveIfStill(path, IdOf(st), IdentityKind::inode, &removed); removed)
      found.removed.push_back(path);
  }
  std::sort(found.kept.begin(), found.kept.end());
  std::sort(found.removed.begin(), found.removed.end());
  return found;
}

Leftovers FindLeftovers(const fs::path& folder, const std::vector<std::string>& names) {
  Leftovers found;
  const disk::FolderNames listed = disk::ListFolder(folder);
  if (listed.error && listed.error != ENOENT) found.error = listed.error;
  std::vector<std::string> withRecords = names;
  withRecords.emplace_back(disk::kRecordOwnerName);
  for (const std::string& file : listed.names) {
    bool old = false;
    const auto work = disk::ReadWorkName(file);
    const bool record = work && disk::IsRecordKind(work->kind);
    if (!record && !StoreOfLeftover(file, withRecords, old)) continue;
    // Only a regular file is what a writer leaves; a name gone meanwhile
    // was a writer's file that has since been put in place.
    disk::NameState seen = disk::LookAtName(folder / file);
    if (seen.error) {
      found.error = seen.error;
      break;
    }
    if (seen.IsFile()) found.files.push_back({folder / file, seen, work->kind});
  }
  std::sort(found.files.begin(), found.files.end(),
            [](const LeftoverFile& a, const LeftoverFile& b) { return a.path < b.path; });
  return found;
}

int RemoveLeftover(const LeftoverFile& file) { return RemoveIfStill(file.path, IdOf(file.seen)); }

StartTidy TidyFolderAtStart(const fs::path& folder, const std::vector<std::string>& names) {
  StartTidy tidy;
  std::optional<FolderLock> lock;
  if (!LockFolder(folder, LockUse::writing, lock)) {
    const std::string why = lock && lock->Busy() ? "ほかのプログラムがこのフォルダに書き込み中の"
                            : lock && lock->state() == FolderLock::State::readOnly
                                ? "このユーザーはこのフォルダに書き込めない"
                                : "このフォルダをロックできない";
    // Only the write lock is taken here (a start took the instance lock
    // before): its cause follows the notice in the same message.
    const bool lockInTheWay = lock && lock->state() == FolderLock::State::failed;
    tidy.problems = StandingSetsNotice(folder, names, why, lockInTheWay ? LockCause::below : LockCause::none);
    if (lockInTheWay && !tidy.problems.empty()) tidy.problems += "\r" + lock->Problem();
    return tidy;
  }
  PutBackResult back = PutBackCutShortSets(folder, names);
  tidy.told = std::move(back.told);
  tidy.problems = std::move(back.problems);
  tidy.notices = std::move(back.notices);
  tidy.notes = std::move(back.notes);
  // Beside a record that could not be put back, what a writer left may be
  // all that tells how to mend the set: nothing is removed until the user
  // has seen to it.
  if (back.unresolved.empty() && back.held.empty()) tidy.kept = RemoveStaleTemporaries(folder, names, back.spare).kept;
  return tidy;
}

FolderStart StartOnFolder(const fs::path& folder, const std::vector<std::string>& names) {
  FolderStart start;
  // One running program per folder, from any session or user: two would
  // load the same stores and each write over the other's changes. The
  // lock goes with the process, so a crash never leaves it behind.
  start.lock = std::make_unique<FolderLock>(folder, kInstanceLockFile);
  const FolderLock& lock = *start.lock;
  if (lock.Busy()) {
    start.inUse = true;
    return start;
  }
  // A lock that cannot be taken for another reason (a network folder
  // without locks, a lock file that is no file) is said before anything
  // else; the program still starts, and each save checks its own lock. A
  // folder the user may only read starts for reading, without a word.
  const bool failed = lock.state() == FolderLock::State::failed;
  if (failed) start.lockFailed = InstanceLockFailedMessage(folder, lock);
  // A lock file the other users of the folder's group cannot open keeps
  // them from ever saving: said while the user who made it can act on it.
  if (!lock.SharingProblem().empty()) start.sharing = InstanceLockSharingMessage(folder, lock);
  // Only while no other instance runs on the folder, and under its write
  // lock (another program may be backing up into it): a set cut short is
  // put back, then the temporaries of writes cut short go. A folder this
  // user may only read is not tidied, but a set cut short there is named.
  if (lock.Held() || lock.state() == FolderLock::State::readOnly) {
    start.tidy = TidyFolderAtStart(folder, names);
    return start;
  }
  // Whether another program runs on the folder is not known: nothing is
  // tidied, but a set that may be mixed there is named, after the lock's
  // own cause.
  start.tidy.problems = StandingSetsNotice(folder, names, "このフォルダをロックできない", LockCause::shownBefore);
  return start;
}

std::string KeptOldFilesMessage(const std::vector<fs::path>& kept) {
  if (kept.empty()) return {};
  // Such a file is left either by a write that succeeded but could not
  // remove it, or by a failed write that could not put it back: the message
  // must be true of both.
  std::string msg = "データフォルダに、データファイルを書き換える前の内容を控えたファイルが残っています。";
  for (const fs::path& p : kept) msg += "\r「" + DisplayName(p) + "」";
  msg += "\r書き換えの後に削除できなかったか、書き換えに失敗して元に戻せなかった控えです。"
         "\r名前の「.」と「.old」の間が、控えたデータファイルの名前です。"
         "今のデータファイルと見比べ、要らなくなってから削除してください。";
  return msg;
}

}  // namespace morivo::store
