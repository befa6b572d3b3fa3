#include "core/store/backup.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/medium.h"
#include "core/disk/read.h"
#include "core/disk/replace.h"
#include "core/disk/system_calls.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "core/store/set_record.h"
#include "core/text/codec.h"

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

// How often a set read without its folder's lock is read again when it
// changed meanwhile, and the pause before the first new read (doubled each
// time): long enough for another program's set to be put in place.
constexpr int kUnlockedReadTries = 5;
constexpr std::chrono::milliseconds kFirstPause{100};

// The files of a set as read, and the stamps of the names they were read
// from (a missing file's says so), to tell whether the set stayed whole.
struct SetRead {
  std::vector<PendingFile> files;  // the files read, then those to remove
  std::vector<std::pair<fs::path, FileStamp>> stamps;
  fs::path changing;  // a file rewritten all the while it was read
};

// Reads the set of from, for to, once. Fails on a file that is no data
// file or cannot be read; a file rewritten while read is noted in changing.
IoResult ReadSet(const fs::path& from, const fs::path& to, bool restore, SetRead& set) {
  set = {};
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
        set.stamps.emplace_back(source, read.stamp);
        PendingFile copy{to / name, std::move(*read.bytes)};
        if (!restore) copy.rights = read.mode & 0777;
        set.files.push_back(std::move(copy));
        continue;
      }
      case disk::ReadFailure::missing:
        set.stamps.emplace_back(source, FileStamp{});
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
        if (set.changing.empty()) set.changing = source;
        set.stamps.emplace_back(source, FileStamp{.error = EAGAIN});  // equals nothing: read again
        continue;
      case disk::ReadFailure::unreadable:
        return IoResult::Fail("ファイル" + shown + "を読み込めませんでした（" + SystemErrorText(read.error) + "）。" +
                              kNothingChanged);
    }
  }
  // Files of an older set that the new set lacks go last, once every new
  // file is in place; a removal that fails puts the whole set back.
  for (PendingFile& f : absent) set.files.push_back(std::move(f));
  return IoResult::Ok();
}

// The files named one a line, each with its owner where withOwner.
std::string ListOfFiles(const std::vector<fs::path>& files, bool withOwner) {
  std::string list;
  for (const fs::path& f : files) {
    list += "\r「" + DisplayName(f) + "」";
    if (const disk::NameState seen = disk::LookAtName(f); withOwner && seen.exists)
      list += "（" + UserText(seen.st.st_uid) + "のファイル）";
  }
  return list;
}

// What a restore or a backup is called in its messages.
std::string ActionWords(bool restore) { return SetActionWords(restore ? SetAction::restore : SetAction::backup); }

IoResult UnlistedFolder(const fs::path& folder, int error, bool restore) {
  return IoResult::Fail(FolderWords(folder) + "の中のファイルを確かめられなかったため（" + SystemErrorText(error) + "）、" +
                        ActionWords(restore) + "を中止しました。" + kNothingChanged + "\r" + ListingRemedy(error));
}

// Where it was read under its folder's lock, a set whose record stands is
// one its writer did not finish: part of its files may be new and the rest
// old. A new backup into the folder puts it back first, where the one who
// makes it may rename and remove those files; another user's files in a
// folder where only their owner may are the owner's to deal with.
IoResult UnfinishedSet(const fs::path& folder, const StandingRecords& left) {
  bool othersOnly = false;
  std::vector<unsigned> owners;
  for (const fs::path& f : left.files) {
    const disk::NameState seen = disk::LookAtName(f);
    if (!seen.exists || seen.st.st_uid == ::geteuid()) continue;
    if (disk::OnlyItsOwnerMayReplace(f, seen)) othersOnly = true;
    if (std::find(owners.begin(), owners.end(), seen.st.st_uid) == owners.end()) owners.push_back(seen.st.st_uid);
  }
  // What a clerk can do comes first; the files, for whoever looks after
  // the folder, after it.
  std::string wayForward;
  if (othersOnly) {
    std::string named;
    for (unsigned uid : owners) named += (named.empty() ? "" : "、") + UserText(uid);
    // The folder's owner may replace every file of it too, and a backup of
    // theirs writes a whole one over the set (root, the manager, is not
    // sent to back up).
    struct stat st {};
    const bool ownerApart = disk::StatFile(folder.c_str(), &st) == 0 && st.st_uid != 0 &&
                            std::find(owners.begin(), owners.end(), st.st_uid) == owners.end();
    const std::string folderOwner = ownerApart ? "フォルダの持ち主の" + UserText(st.st_uid) : std::string();
    wayForward = "途中で止まったのは" + named + "のバックアップで、このフォルダでは、その持ち主" +
                 (ownerApart ? "と" + folderOwner : std::string()) +
                 "のほかはファイルを置き換えも削除もできません。\r" +
                 (ownerApart ? "そのユーザーか、" + folderOwner : std::string("そのユーザー")) +
                 "がこのプログラムでこのフォルダへもう一度バックアップすると、そろったバックアップになります。"
                 "または、ほかのバックアップフォルダからリストアしてください。";
  } else {
    wayForward = "このフォルダへもう一度バックアップすると、途中で止まる前の状態に戻してから新しく書き込むので、"
                 "そろったバックアップになります。または、ほかのバックアップフォルダからリストアしてください。";
  }
  return IoResult::Fail(FolderWords(folder) +
                        "のバックアップは、最後まで終わっていません（バックアップの途中で電源が切れたときなどに起こります）。\r" +
                        std::string(left.allKnown ? "一部のファイルだけが新しく、データがそろっていないため"
                                       : "記録を読み取れないものがあり、一部のファイルだけが新しく、データがそろっていないおそれがあるため") +
                        "、このフォルダからはリストア（復元）できません。\r" +
                        wayForward +
                        "\r（フォルダを管理している人へ: このフォルダには、途中で止まった書き込みの記録や控えが残っています。" +
                        ListOfFiles(left.files, !owners.empty()) + "）" + kNothingChanged);
}

// A set read without its folder's lock that never stayed whole while it
// was read, however often it was read again.
IoResult SetNeverWhole(const fs::path& folder, const std::vector<fs::path>& left, const fs::path& changed,
                       bool restore) {
  std::string msg = FolderWords(folder) + "は、このユーザーが書き込めないフォルダのため、ロックできません。\r";
  if (!left.empty())
    msg += "その中に、書き込みの途中の一時ファイルや控えがあります。" + ListOfFiles(left, false) +
           "\rほかのプログラムが書き込んでいる途中か、書き込みが途中で止まったため、データがそろっていないおそれがあります。";
  else
    msg += "読み込んでいる間に、ファイル「" + DisplayName(changed) + "」がほかで書き換えられ続けたため、そろったデータとして読み込めませんでした。";
  return IoResult::Fail(msg + "そのため、" + ActionWords(restore) +
                        "を中止しました。\rしばらく待ってから、もう一度操作してください。"
                        "\r同じ表示が続くときは、このフォルダに書き込んでいる人に確かめてもらってください。" +
                        kNothingChanged);
}

// The target's problems followed by why the write was refused, in one
// message. Both may close on the same thing to do (a folder that cannot
// be listed is also one that cannot be flushed): it is said once, last.
std::string ProblemsThenRefusal(const std::string& problems, const std::string& refusal) {
  if (problems.empty()) return refusal;
  const auto lastLine = [](const std::string& text) {
    const std::size_t cut = text.rfind('\r');
    return cut == std::string::npos ? std::string_view(text) : std::string_view(text).substr(cut + 1);
  };
  const std::string_view remedy = lastLine(problems);
  if (remedy.size() < problems.size() && remedy == lastLine(refusal))
    return problems.substr(0, problems.size() - remedy.size()) + refusal;
  return problems + "\r" + refusal;
}

// A folder's path for the order the locks are taken in: resolved where it
// can be, else as given, made absolute; never empty, so that no folder
// escapes its lock for want of a resolved path.
fs::path OrderPath(const fs::path& folder) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(folder, ec);
  if (!ec && !resolved.empty()) return resolved;
  resolved = fs::absolute(folder, ec);
  return (ec ? folder : resolved).lexically_normal();
}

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
  const SetAction action = restore ? SetAction::restore : SetAction::backup;
  const fs::path fromPath = OrderPath(from);
  const fs::path toPath = OrderPath(to);
  std::error_code ec;
  std::optional<FolderLock> locks[2];
  bool sourceLocked = true;
  if (fromPath == toPath || fs::equivalent(from, to, ec)) {
    if (IoResult r = LockFolder(to, LockUse::writing, locks[0], action); !r) return r;
  } else {
    const bool fromFirst = fromPath < toPath;
    for (int i = 0; i < 2; ++i) {
      const bool isFrom = (i == 0) == fromFirst;
      if (IoResult r = LockFolder(isFrom ? from : to, isFrom ? LockUse::reading : LockUse::writing, locks[i], action);
          !r)
        return r;
      if (isFrom) sourceLocked = locks[i].has_value();
    }
  }

  // A set cut short in a folder this copy holds the write lock of is put
  // back first: the target's, so that the new set is written over a whole
  // one; a backup's source (the data folder), so that what is copied is one
  // set. A restore's source is only read: a backup cut short there is
  // refused below. A record that cannot be put back leaves the source
  // refused; in the target, the whole set written over it makes it stale.
  std::string told, sourceTold, targetProblems;
  std::vector<PutBackTold> targetSets;
  std::vector<ToldNote> notes;
  std::vector<ToldNote> staleRecords;
  std::vector<fs::path> putBack;  // the folders a set was put back in
  // What was put back is said first, whatever comes of the copy; once it
  // is said, its notes go. problems: what the records of a folder said,
  // in their own words, before the copy's refusal.
  auto fail = [&](std::string message, const std::string& problems = {}) {
    // After a put-back told with it, "no file was changed" is said of this
    // copy alone, and a folder put back is said to be as the put-back left it.
    if (!told.empty()) message = AfterPutBack(std::move(message), action, putBack);
    IoResult failed = IoResult::Fail(ProblemsThenRefusal(problems, message));
    failed.told = told;
    if (!notes.empty()) failed.forgetTold = [notes] { ForgetTold(notes); };
    return failed;
  };
  for (const bool source : {false, true}) {
    if (source && (restore || !sourceLocked)) continue;
    const fs::path& folder = source ? from : to;
    PutBackResult back = PutBackCutShortSets(folder, BackupSetFiles());
    if (!back.told.empty()) {
      told += (told.empty() ? "" : "\r") + back.told;
      putBack.push_back(folder);
    }
    if (source) sourceTold = back.told;
    notes.insert(notes.end(), back.notes.begin(), back.notes.end());
    if (!source) targetSets = std::move(back.sets);
    if (back.problems.empty()) continue;
    if (source) return fail("そのため、" + ActionWords(restore) + "を中止しました。", back.problems);
    targetProblems = std::move(back.problems);
    staleRecords = std::move(back.unresolved);
  }

  // What an earlier backup into the folder left before its first rename or
  // after its last: the user's own files go once the new set is whole;
  // another user's are theirs, and harm no restore.
  std::vector<LeftoverFile> earlier;
  if (!restore) {
    Leftovers found = FindLeftovers(to, BackupSetFiles());
    if (found.error) return fail(UnlistedFolder(to, found.error, restore).message);
    // On a medium that keeps no owners (FAT or exFAT mounted for one user)
    // every file shows the medium's owner, whoever left it: such leftovers
    // are nobody's in particular, and go as the user's own do.
    std::optional<bool> ownersKept;
    for (LeftoverFile& f : found.files) {
      if (f.kind != disk::WorkKind::temporary && f.kind != disk::WorkKind::oldCopy) continue;
      if (f.seen.st.st_uid != ::geteuid()) {
        if (!ownersKept) ownersKept = disk::OwnersKeptIn(to);
        if (*ownersKept) continue;
      }
      earlier.push_back(std::move(f));
    }
  }

  // The set is read whole. Under the source's lock nobody writes it; a
  // restore still looks for what a writer that died left. Without the lock
  // (a folder this user may only read), a set is whole only where no name
  // changed while it was read and no writer's files stand beside it (a
  // writer between its renames has them): else it is read again, after a
  // pause, a few times.
  SetRead set;
  for (int attempt = 0;; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(kFirstPause * (1 << (attempt - 1)));
    if (IoResult r = ReadSet(from, to, restore, set); !r) return fail(r.message);
    StandingRecords left;
    if (restore || !sourceLocked) {
      left = FindStandingRecords(from, BackupSetFiles());
      if (left.error) return fail(UnlistedFolder(from, left.error, restore).message);
    }
    if (sourceLocked) {
      if (!left.records.empty()) return fail(UnfinishedSet(from, left).message);
      if (!set.changing.empty())
        return fail("ファイル「" + DisplayName(set.changing) +
                    "」は、読み込んでいる間にほかで書き換えられ続けたため、読み込めませんでした。" + kNothingChanged);
      break;
    }
    fs::path changed = set.changing;
    for (const auto& [path, stamp] : set.stamps) {
      if (!changed.empty()) break;
      const FileStamp now = StampOfPath(path);
      if (now.error)
        return fail("ファイル「" + DisplayName(path) + "」の状態を確かめられませんでした（" +
                    SystemErrorText(now.error) + "）。" + kNothingChanged);
      if (!(now == stamp)) changed = path;
    }
    if (changed.empty() && left.records.empty()) break;
    if (attempt + 1 == kUnlockedReadTries) return fail(SetNeverWhole(from, left.files, changed, restore).message);
  }

  // The set replaces whatever the other folder holds, under the locks
  // taken above. A restore's record names the backup folder it came from.
  const std::optional<std::string> fromShown = Utf16ToCp932(Utf8ToUtf16(from.string()));
  const SetAbout about = restore ? SetAbout(SetAction::restore, fromShown ? *fromShown : std::string())
                                 : SetAbout(SetAction::backup);
  IoResult written = WriteFilesAtomic(set.files, WriteGuard::LockedByCaller(), about);
  if (!written) return fail(written.message, targetProblems);
  // A backup written whole over one cut short says, in one message and in
  // order, what it put back first and that the new backup is whole.
  if (!restore && !targetSets.empty()) {
    told.clear();
    for (const PutBackTold& putBack : targetSets) told += (told.empty() ? "" : "\r") + putBack.happened;
    if (!sourceTold.empty()) told += "\r" + sourceTold;
    told += "\rそのうえで、新しいバックアップを最後まで書き込みました。" + FolderWords(to) +
            "のデータは、今のデータフォルダのデータとそろっています。";
  }
  written.told = told;
  if (!notes.empty()) written.forgetTold = [notes] { ForgetTold(notes); };
  // The whole set is written over what a stale record named: the record
  // says nothing true any more.
  std::string notRemoved, removedRecords;
  // Each goes only while its name is still the record looked at.
  for (const ToldNote& record : staleRecords) {
    if (const int error = RemoveIfStill(record.path, record.id))
      notRemoved += "\r「" + DisplayName(record.path) + "」（" + SystemErrorText(error) + "）";
    else
      removedRecords += "\r「" + DisplayName(record.path) + "」";
  }
  std::string message;
  if (!removedRecords.empty())
    message = FolderWords(to) +
              "にあった、元に戻せなかった書き込みの記録は、そろったデータを新しく書き込んだため、削除しました。" +
              removedRecords;
  for (const LeftoverFile& f : earlier)
    if (const int error = RemoveLeftover(f))
      notRemoved += "\r「" + DisplayName(f.path) + "」（" + SystemErrorText(error) + "）";
  if (!written.message.empty()) message += (message.empty() ? "" : "\r") + written.message;
  if (!notRemoved.empty())
    message += std::string(message.empty() ? "" : "\r") +
               "ただし、前に途中で止まった書き込みの残りのファイルを削除できませんでした。" + notRemoved;
  written.message = message;
  return written;
}

}  // namespace

IoResult BackupTo(const fs::path& folder) { return CopyBackupSet(DataFolder(), folder, /*restore=*/false); }
IoResult RestoreFrom(const fs::path& folder) { return CopyBackupSet(folder, DataFolder(), /*restore=*/true); }

}  // namespace morivo::store
