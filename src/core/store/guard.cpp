#include "core/store/guard.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/disk/access_list.h"
#include "core/disk/look.h"
#include "core/disk/replace.h"
#include "core/disk/system_calls.h"
#include "core/store/backup.h"
#include "core/store/data_folder.h"
#include "core/store/set_record.h"
#include "core/store/who_acts.h"
#include "core/text/codec.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

std::function<void(bool)>& LockWaitNotifier() {
  static std::function<void(bool)> notify;
  return notify;
}
// Long enough for another program's largest write to finish.
std::chrono::milliseconds& WriteLockWait() {
  static std::chrono::milliseconds wait{15000};
  return wait;
}

}  // namespace

FileStamp StampOfPath(const std::filesystem::path& path) { return disk::LookAtName(path).Stamp(); }

namespace {

// Never blocks: a pipe in the lock file's place would wait for a writer.
// A link is no lock file: O_NOFOLLOW refuses it.
constexpr int kLockOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// How long tries cut short by signals go on, however short the wait.
constexpr std::chrono::milliseconds kInterruptedRetry{500};

// Every user who may write the folder may lock its lock file; the others
// may not keep the program from starting by holding it. The folder's own
// group counts by its own entry: where the folder has a list, its mode's
// group bits are the list's mask.
// bits: what the folder's writers get (read 4, write 2).
mode_t LockFileMode(const disk::FileRights& folder, unsigned bits = 6) {
  mode_t mode = S_IRUSR | S_IWUSR;
  if (folder.group & 2) mode |= bits << 3;
  if (folder.other & 2) mode |= bits;
  return mode;
}

// bits for id in entries, added to what it has.
void Give(std::vector<disk::NamedRights>& entries, unsigned id, unsigned bits) {
  for (disk::NamedRights& n : entries)
    if (n.id == id) {
      n.bits |= bits;
      return;
    }
  entries.push_back({id, bits});
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
}

// Opens this user's lock file (fd, its group gid) with bits (read and
// write; read alone for a set's record, which only its writer may write)
// to every user and group that may write the folder, and to nobody else:
// the folder's owner, the folder's group, and the users and groups its
// list names with the right to write; the others where they may write the
// folder: a colleague's lock file in a clerk's own folder never shuts the
// clerk out. (Root opens any file: it needs no entry.) Whatever the
// umask or a default list gave it: it holds no data, and one who may only
// read it could still hold its lock and keep the writers waiting. Where
// the file system keeps no lists, its mode is widened as far as it can be.
// Returns whether the folder's group may open it.
bool OpenToWriters(int fd, unsigned gid, const disk::FileRights& folder, unsigned bits = 6) {
  int error = 0;
  const disk::FileRights now = disk::RightsOfDescriptor(fd, error);
  if (error) return gid == folder.gid;
  disk::FileRights wanted;
  wanted.uid = now.uid;
  wanted.gid = now.gid;
  wanted.owner = 6;
  wanted.other = (folder.other & 2) ? bits : 0;
  // A group of the user's own that the file kept, where it could not be
  // given the folder's, is no writer of the folder: it gets what the
  // others get.
  wanted.group = wanted.other;
  auto giveGroup = [&](unsigned group) {
    if (group == now.gid)
      wanted.group = bits;
    else
      Give(wanted.groups, group, bits);
  };
  if (folder.group & 2) giveGroup(folder.gid);
  for (const disk::NamedRights& g : folder.groups)
    if (g.bits & 2) giveGroup(g.id);
  for (const disk::NamedRights& u : folder.users)
    if ((u.bits & 2) && u.id != now.uid) Give(wanted.users, u.id, bits);
  if ((folder.owner & 2) && folder.uid != now.uid && folder.uid != 0) Give(wanted.users, folder.uid, bits);
  if (wanted == now) return true;
  // Set as a list even where it names nobody: an inherited list's group
  // entry may be narrower than the mode's group bits show.
  if (disk::PutRights(fd, wanted, true) == 0) return true;
  // No lists here: the mode alone, widened, and the folder's group served
  // only where it is the file's.
  const unsigned others = (bits & 2) ? 0777u : 0755u;  // a write the umask gave goes too
  disk::ChangeMode(fd, (now.Mode() | LockFileMode(folder, bits)) & others);
  return gid == folder.gid || !(folder.group & 2);
}

}  // namespace

void ShareReadWithFolderWriters(int fd, const std::filesystem::path& folder) {
  struct stat st {}, folderStat {};
  if (::fstat(fd, &st) != 0 || disk::StatFile(folder.c_str(), &folderStat) != 0) return;
  int listError = 0;
  disk::FileRights folderRights = disk::RightsOfFolder(folder, listError);
  if (listError) folderRights = disk::RightsOfMode(folderStat);
  if (st.st_gid != folderStat.st_gid && disk::ChangeOwner(fd, static_cast<unsigned>(-1), folderStat.st_gid) == 0)
    st.st_gid = folderStat.st_gid;
  OpenToWriters(fd, st.st_gid, folderRights, 4);
}

namespace {

bool FolderWritable(const fs::path& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

bool InGroup(gid_t gid) {
  const std::vector<unsigned> groups = disk::GroupsOfThisProcess();
  return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

// The folder a lock is taken in, as its messages name it.
std::string KindWords(FolderKind kind) { return kind == FolderKind::data ? "データフォルダ" : "バックアップフォルダ"; }

// What the user is asked to do with what stands at the lock's name (seen
// there): object and deed make the request, "このファイルを" "削除" by
// default. A user who may not remove it (from a folder the user may not
// write, or from a sticky one where it is another user's) is never sent to
// do it: its owner is named, and the owner or whoever manages the folder
// is to do it instead.
std::string AskToRemove(const fs::path& file, const disk::NameState& seen, std::string_view deed = "削除",
                        std::string_view object = "このファイルを") {
  const bool mayRemove = FolderWritable(file.parent_path()) && !disk::OnlyItsOwnerMayReplace(file, seen);
  if (mayRemove) return std::string(object) + std::string(deed) + "してください。";
  // Those named may remove it, as the folder's rights and sticky bit let
  // them; the folder's owner, once they let themselves write it.
  const FolderAccess access = LookAtAccess(file.parent_path());
  const std::string request = RemoveRequest(access, seen.st.st_uid, deed, object);
  if (OwnsFolderItCannotWrite(access, seen.st.st_uid))
    return "このファイルは、このユーザーが今は書き込めないフォルダにあります。" + request;
  if (seen.st.st_uid == ::geteuid())
    return "このファイルは、このユーザーが書き込めないフォルダにあるため、このユーザーには削除できません。" + request;
  return "このファイルは" + UserText(seen.st.st_uid) + "のもので、このユーザーには削除できません。" + request;
}

// What stands at the lock's name (seen there, or as opened) and is no lock
// file of the folder's own: it is taken away (see AskToRemove), and the
// program makes a new lock file where there is none. A file with a second
// name (a hard link) may be any file, one of the user's own elsewhere as
// well, and a file with content may be a store that another user of the
// folder renamed to the lock's name: neither's rights are ever touched.
// Only an empty plain file is a lock file.
std::optional<std::string> NoLockFileProblem(const fs::path& file, const disk::NameState& seen,
                                             const std::string& shown) {
  const struct stat& st = seen.st;
  if (!S_ISREG(st.st_mode))
    return shown + "は、通常のファイルではありません（" + disk::KindOfFile(st.st_mode) + "）。" + AskToRemove(file, seen);
  if (st.st_nlink > 1)
    return shown + "は、ほかの名前でもあるファイルです（ハードリンクです）。ロックファイルには使えないため、変更していません。" +
           AskToRemove(file, seen);
  if (st.st_size != 0)
    return shown +
           "は、中身のあるファイルです。ロックファイルは空のファイルのため、このファイルは使わず、変更もしていません。\r"
           "ほかのファイルの名前が変えられたものかもしれません。" +
           AskToRemove(file, seen, "中身を確かめて、元の名前に戻すか、要らなければ削除", "");
  return std::nullopt;
}

// A lock file this user may give back its rights: the user's own, empty,
// with no other name.
bool OwnLockFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_nlink == 1 && st.st_size == 0 && st.st_uid == ::geteuid();
}

// The rights a lock file of this user's needs, added to those it has.
mode_t WidenedMode(const struct stat& st, mode_t wanted) { return (st.st_mode & 0777) | wanted; }

// This user's own lock file without the right to write it (made read-only by
// hand, or copied so): the user may give it back, and does, to that file
// itself as opened, never through a link, to a file with another name or to
// one with content.
// Returns the file opened for reading and writing, or -1 with error set.
int GiveBackRights(const fs::path& file, mode_t wanted, int& error) {
  const disk::NameState seen = disk::LookAtName(file);
  if (!seen.exists || !OwnLockFile(seen.st)) return -1;
  const int readable = disk::OpenPath(file.c_str(), O_RDONLY | kLockOpenFlags);
  if (readable < 0) return -1;
  struct stat st {};
  const bool given =
      ::fstat(readable, &st) == 0 && OwnLockFile(st) && disk::ChangeMode(readable, WidenedMode(st, wanted)) == 0;
  ::close(readable);
  if (!given) return -1;
  const int fd = disk::OpenPath(file.c_str(), O_RDWR | kLockOpenFlags);
  if (fd < 0) error = errno;
  return fd;
}

// Another user's lock file that this user may not open: whose it is, with
// its rights (by its list's entries for this user where it has one), and
// why this user may not open it. The folder's group is named only where it
// is the cause: where the file's group may open it and this user is not in
// that group; and the user is told to join it only where it is no group
// of the system's own. Otherwise the file's own rights are the cause (a
// file made by hand, by another tool or by an earlier version of this
// program, that only its owner may write): a new one, made by this
// program, is open to every user who may write the folder.
std::string OthersFileProblem(const fs::path& path, const disk::FileRights& file, const disk::FileRights& folder,
                              const struct stat& folderStat, const std::string& shown, FolderKind kind) {
  std::string problem = shown + "は、" + disk::OwnerAndRightsText(file) +
                        "で、このユーザーには開けません（アクセスが拒否されました）。\r";
  const std::string folderWords = KindWords(kind);
  // Who may remove it, as the folder's rights and sticky bit let them:
  // this user, or those named.
  const FolderAccess access = LookAtAccess(path.parent_path());
  const std::string when = "そのユーザーがこのプログラムを使っていないときに、";
  const std::string removeIt = OwnsFolderItCannotWrite(access, file.uid)
                                   ? RemoveRequest(access, file.uid, "削除", when + "このファイルを")
                                   : "このファイルを、" + when + RemoveRequest(access, file.uid, "削除", "");
  if ((disk::RightsForThisUser(file) & 6) == 6) return problem + removeIt;  // refused for another reason than its rights
  if (file.Listed())
    return problem + "このファイルのアクセス制御リストでは、このユーザーはこのファイルに書き込めないためです。" + removeIt;
  const bool inFilesGroup = InGroup(file.gid);
  const bool groupMayOpen = (file.group & 6) == 6;
  if (inFilesGroup || !groupMayOpen)
    return problem + "このファイルの権限では、持ち主のほかはこのファイルに書き込めないためです。" + removeIt;
  // The file's group may open it, and this user is not in that group.
  if (file.gid == folder.gid) {
    problem += "このユーザーが、" + folderWords + "の" + GroupText(folder.gid) + "に入っていないためです。";
    if (disk::IsSystemGroup(folder.gid)) return problem + removeIt;
    return problem + "このユーザーをそのグループに加えてもらってください。";
  }
  if (folder.group & 2) {
    problem += "ロックファイルのグループが、" + folderWords + "の" + GroupText(folder.gid) +
               "ではなく、このユーザーの入っていない" + GroupText(file.gid) + "のためです。";
    if (!(folderStat.st_mode & S_ISGID))
      problem += folderWords + "にsetgidを設定して（chmod g+s）、ロックファイルがフォルダのグループのものになるようにしてから、";
  } else {
    problem += "このユーザーが、ロックファイルの" + GroupText(file.gid) + "に入っていないためです。";
  }
  return problem + removeIt;
}

// This user's lock file, in a folder that its group writes, that could not
// be given the folder's group: the group's other users may not open it.
std::string UnsharedProblem(const struct stat& folder, const std::string& shown, FolderKind kind) {
  const std::string folderWords = KindWords(kind);
  return "この" + UserText(::geteuid()) + "は、" + folderWords + "の" + GroupText(folder.st_gid) + "に入っていないため、" +
         shown +
         "をそのグループのものにできませんでした。\r"
         "このままでは、グループのほかのユーザーはこのロックファイルを開けず、データを保存できません。\r" +
         (disk::IsSystemGroup(folder.st_gid) ? std::string() : "このユーザーをそのグループに加えてから起動し直すか、") +
         ((folder.st_mode & S_ISGID) ? std::string() : folderWords + "にsetgidを設定し（chmod g+s）、") +
         "プログラムを終了してこのロックファイルを削除してください。";
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view name, std::chrono::milliseconds wait,
                       FolderKind kind) {
  const fs::path file = folder / fs::path(std::string(name));
  const std::string shown = "ロックファイル「" + DisplayName(file) + "」";
  struct stat folderStat {};
  if (disk::StatFile(folder.c_str(), &folderStat) != 0) {
    const int error = errno;
    problem_ = shown + "のフォルダを確かめられませんでした（" + SystemErrorText(error) + "）。";
    return;
  }
  // The folder's rights by its list where it has one; where that cannot be
  // read, by its mode.
  int listError = 0;
  disk::FileRights folderRights = disk::RightsOfFolder(folder, listError);
  if (listError) folderRights = disk::RightsOfMode(folderStat);
  const mode_t wanted = LockFileMode(folderRights);
  bool readOnlyFolder = false;
  int fd = disk::OpenPath(file.c_str(), O_RDWR | O_CREAT | O_EXCL | kLockOpenFlags, wanted);
  int error = errno;
  if (fd < 0 && error == EEXIST) {
    fd = disk::OpenPath(file.c_str(), O_RDWR | kLockOpenFlags);
    error = errno;
    if (fd < 0 && error == EACCES) fd = GiveBackRights(file, wanted, error);
  }
  if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS) && !FolderWritable(folder)) {
    // A folder this user may only read: it still starts, for reading, and
    // an existing lock file can be locked where the system allows it.
    readOnlyFolder = true;
    fd = disk::OpenPath(file.c_str(), O_RDONLY | kLockOpenFlags);
  }
  if (fd < 0) {
    // Told from what stands at the name, looked at without following a
    // link: what is no lock file is named for what it is, even where this
    // user may not open it.
    const disk::NameState look = disk::LookAtName(file);
    const bool seen = look.exists;
    const struct stat& named = look.st;
    if (auto noLockFile = seen ? NoLockFileProblem(file, look, shown) : std::nullopt) {
      problem_ = *noLockFile;
    } else if (readOnlyFolder) {
      state_ = State::readOnly;
      problem_ = shown + (seen ? "を開けませんでした（" : "を作れませんでした（") + SystemErrorText(error) + "）。";
    } else if (seen && error == EACCES && named.st_uid != ::geteuid()) {
      int rightsError = 0;
      disk::FileRights rights = disk::RightsOfFile(file, named, rightsError);
      if (rightsError) rights = disk::RightsOfMode(named);
      problem_ = OthersFileProblem(file, rights, folderRights, folderStat, shown, kind);
    } else {
      problem_ = shown + "を開けませんでした（" + SystemErrorText(error) + "）。";
      if (seen && error == EACCES) problem_ += AskToRemove(file, look);
    }
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
    problem_ = shown + "を確かめられませんでした（" + SystemErrorText(error) + "）。";
    ::close(fd);
    return;
  }
  disk::NameState opened;
  opened.exists = true;
  opened.st = st;
  if (auto noLockFile = NoLockFileProblem(file, opened, shown)) {
    problem_ = *noLockFile;
    ::close(fd);
    return;
  }
  if (st.st_uid == ::geteuid()) {
    // The folder's group is the group that may write it, where the user may
    // give the file that group; and a lock file made under a narrower umask,
    // under a default list, or before the folder was opened to others, gets
    // the rights the other writers of the folder need.
    if (st.st_gid != folderStat.st_gid && disk::ChangeOwner(fd, static_cast<unsigned>(-1), folderStat.st_gid) == 0)
      st.st_gid = folderStat.st_gid;
    const bool groupServed = OpenToWriters(fd, st.st_gid, folderRights);
    if (!readOnlyFolder && (wanted & S_IWGRP) && !(wanted & S_IWOTH) && !groupServed)
      sharingProblem_ = UnsharedProblem(folderStat, shown, kind);
  }

  const auto started = std::chrono::steady_clock::now();
  const auto until = started + wait;
  // A try cut short by a signal says nothing of the lock: it is tried again
  // for a moment at the least, a lock that is not waited for too.
  const auto untilInterrupted = started + std::max(wait, kInterruptedRetry);
  bool waiting = false;
  for (;;) {
    if (disk::LockFile(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      state_ = State::held;
      break;
    }
    error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      state_ = readOnlyFolder ? State::readOnly : State::failed;
      problem_ = shown + "をロックできませんでした（" + SystemErrorText(error) + "）。";
      break;
    }
    // Held elsewhere, or the call was cut short by a signal: tried again
    // after a pause, until the wait is over.
    if (std::chrono::steady_clock::now() >= (error == EINTR ? untilInterrupted : until)) {
      state_ = State::busy;
      break;
    }
    if (!waiting && wait.count() > 0) {
      waiting = true;
      if (const auto& notify = LockWaitNotifier()) notify(true);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (waiting)
    if (const auto& notify = LockWaitNotifier()) notify(false);
  if (fd_ < 0) ::close(fd);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

namespace {

// A folder's whole path for a message, as cp932 text.
std::string ShownFolder(const std::filesystem::path& folder) {
  auto cp = Utf16ToCp932(Utf8ToUtf16(folder.string()));
  return cp ? *cp : folder.string();
}

}  // namespace

std::string FolderInUseMessage(const std::filesystem::path& folder) {
  return "データフォルダ「" + ShownFolder(folder) +
         "」は、ほかで起動しているこのプログラムが使用中です。\r"
         "一つのデータフォルダでは、プログラムを一つだけ起動できます。\r"
         "使用中のプログラムを終了してから、もう一度起動してください。";
}

std::string InstanceLockFailedMessage(const std::filesystem::path& folder, const FolderLock& lock) {
  // The write lock stops the next step where it stands in the way too:
  // both are named, so that one visit mends them. Only one that stands is
  // looked at: none is made here.
  std::string problems = lock.Problem();
  if (disk::LookAtName(folder / kWriteLockFile).exists) {
    const FolderLock writeLock(folder, kWriteLockFile);
    if (writeLock.state() == FolderLock::State::failed) problems += "\r" + writeLock.Problem();
  }
  return "データフォルダ「" + ShownFolder(folder) + "」をロックできませんでした。\r" + problems +
         "\rほかでこのプログラムがこのフォルダを使っているかどうかを確かめられません。\r"
         "データを保存するときは毎回ロックを確かめ、ロックできないときは保存しません。";
}

std::string InstanceLockSharingMessage(const std::filesystem::path& folder, const FolderLock& lock) {
  return "データフォルダ「" + ShownFolder(folder) + "」は、ほかのユーザーと一緒には使えない状態です。\r" +
         lock.SharingProblem();
}

std::chrono::milliseconds SetWriteLockWait(std::chrono::milliseconds wait) {
  std::chrono::milliseconds before = WriteLockWait();
  WriteLockWait() = wait;
  return before;
}

void SetLockWaitNotifier(std::function<void(bool waiting)> notify) { LockWaitNotifier() = std::move(notify); }

namespace {

bool InDataFolder(const fs::path& folder) {
  if (folder == DataFolder()) return true;
  std::error_code ec;
  return fs::equivalent(folder, DataFolder(), ec);
}

}  // namespace

std::string FolderWords(const fs::path& folder) {
  return InDataFolder(folder) ? "データフォルダ" : "バックアップフォルダ「" + ShownFolder(folder) + "」";
}

IoResult LockFolder(const std::filesystem::path& folder, LockUse use, std::optional<FolderLock>& lock,
                    SetAction action) {
  const bool data = InDataFolder(folder);
  lock.emplace(folder, kWriteLockFile, WriteLockWait(), data ? FolderKind::data : FolderKind::backup);
  if (lock->Held()) return IoResult::Ok();
  const std::string words = FolderWords(folder);
  // What was held back: the write, by its name, or the read of a set (the
  // data folder's for a backup, the backup's for a restore).
  const std::string heldBack = use == LockUse::writing ? StoppedWords(action)
                               : data                  ? "データを読み込めませんでした。"
                                                       : "バックアップを読み込めませんでした。";
  if (lock->Busy())
    return IoResult::Fail("ほかのプログラムが" + (data ? std::string() : words + "の") + "データを書き込み中のため、" +
                          heldBack + "\rしばらく待ってから、もう一度操作してください。" + kNothingChanged);
  if (lock->state() == FolderLock::State::readOnly) {
    // A folder this user may only read, where no lock file stands to lock:
    // none of this user's programs writes there; the reader checks that the
    // set it read stayed as it was.
    if (use == LockUse::reading) {
      lock.reset();
      return IoResult::Ok();
    }
    return IoResult::Fail(words + "に書き込めないため、" + heldBack + "\r" + lock->Problem() + kNothingChanged);
  }
  return IoResult::Fail(words + "をロックできないため、" + heldBack + "\r" + lock->Problem() + kNothingChanged);
}

std::string AfterPutBack(std::string refusal, SetAction action, const std::vector<fs::path>& putBack) {
  const std::string doing = SetActionWords(action);
  const std::string what = "今回の" + doing;
  std::vector<std::pair<std::string, std::string>> said = {
      {std::string(kNothingChanged + 1),
       what + "では、どのファイルも変更していません（変わったのは、前の状態に戻したファイルだけです）。"},
      {"どのファイルも元の内容のまま残っています。", what + "で書き換えようとしたファイルは、どれも" + doing +
                                                     "の前の内容のまま残っています（変わったのは、前の状態に戻したファイルだけです）。"},
  };
  // A folder put back is no longer as it was before the write began: it is
  // as the put-back left it, which this write did not change.
  for (const fs::path& folder : putBack)
    said.emplace_back(FolderWords(folder) + "のデータは、" + doing + "の前のままです。",
                      FolderWords(folder) + "のデータは、途中で止まっていた書き込みを前の状態に戻した後のままです（" + what +
                          "では変わっていません）。");
  for (const auto& [plain, afterPutBack] : said)
    for (std::size_t at = refusal.find(plain); at != std::string::npos; at = refusal.find(plain, at + afterPutBack.size()))
      refusal.replace(at, plain.size(), afterPutBack);
  return refusal;
}

std::string StoppedWords(SetAction action) {
  return action == SetAction::save ? "保存できませんでした。" : SetActionWords(action) + "を中止しました。";
}

namespace {

// What a write that went on says before what stands in its folder besides:
// a save, that it saved (a move or a deletion is said done by its caller).
std::string WentOn(const std::vector<fs::path>& paths, SetAction action) {
  std::string lead;
  if (action == SetAction::save) {
    std::string files;
    for (const fs::path& path : paths) files += (files.empty() ? "" : "、") + ("ファイル「" + DisplayName(path) + "」");
    lead = files + "に保存しました。\r";
  }
  return lead + "ただし、このフォルダには、今回の" + SetActionWords(action) + "とは別に、次のものが残っています。\r";
}

}  // namespace

IoResult GuardedWrite(const std::vector<std::filesystem::path>& paths, WriteGuard guard,
                      const std::function<IoResult()>& write, SetAction action) {
  const std::string stopped = SetActionWords(action) + "を中止しました。";
  StoreStamps* const loaded = guard.Loaded();
  const fs::path folder = paths.empty() ? DataFolder() : paths.front().parent_path();
  std::optional<FolderLock> lock;
  std::string told, problems;
  std::vector<ToldNote> notes;
  if (!guard.CallerHoldsLock() && (loaded || InDataFolder(folder))) {
    // Never written unlocked: where the lock cannot be taken, nothing is.
    if (IoResult locked = LockFolder(folder, LockUse::writing, lock, action); !locked) return locked;
    // A set another program's write left cut short is put back first. A
    // store the screen loaded that the put-back changed may be part of the
    // mix: nothing is saved then. A set that changed no store it loaded
    // refuses nothing.
    const PutBackResult back = PutBackCutShortSets(folder, BackupSetFiles());
    const bool loadedChanged =
        loaded && std::any_of(back.changed.begin(), back.changed.end(),
                              [&](const fs::path& store) { return loaded->count(store) != 0; });
    told = back.told;
    if (loadedChanged) {
      ForgetTold(back.notes);
      return IoResult::Fail(told + (back.problems.empty() ? std::string() : "\r\r" + back.problems) +
                            "\r\r画面のデータは、戻す前に読み込んだものです。そのため、" + stopped + "\r"
                            "画面を閉じて開き直し、データを読み込み直してから、もう一度操作してください。");
    }
    // A store that a record still standing may name is never written over:
    // the write would hide the mix under a file the record no longer
    // knows, and the set could no longer be put back. The record names
    // who can mend it.
    const auto held = std::find_if(paths.begin(), paths.end(), [&](const fs::path& path) {
      return std::find(back.held.begin(), back.held.end(), path) != back.held.end();
    });
    if (held != paths.end()) {
      ForgetTold(back.notes);
      // Held by a record, or by a folder whose records cannot be seen.
      const std::string whileSo = back.unresolved.empty()
                                      ? "途中で止まった書き込みがないと確かめられるまでは"
                                      : "この記録が残っているうちは";
      // The records' own notices keep their words: only this write's
      // refusal is said as one after a put-back.
      const std::string refusal = whileSo + "、ファイル「" + DisplayName(*held) +
                                  "」を書き換えると、そろっていないおそれのあるデータの上に書き込むことになり、前の状態に戻せなくなるため、" +
                                  stopped + kNothingChanged;
      return IoResult::Fail((told.empty() ? std::string() : told + "\r\r") + back.problems + "\r\r" +
                            (told.empty() ? refusal : AfterPutBack(refusal, action, {folder})));
    }
    notes = back.notes;
    problems = back.problems;
  }
  // A refusal below says first what the put-back did, then that this
  // write changed nothing; the put-back's notes go once it is said.
  auto refuse = [&](std::string refusal) {
    if (told.empty()) return IoResult::Fail(std::move(refusal));
    ForgetTold(notes);
    return IoResult::Fail(told + "\r\r" + AfterPutBack(std::move(refusal), action, {folder}));
  };
  if (loaded) {
    for (const auto& [path, stamp] : *loaded) {
      // A store whose state could not be found out after the last save may
      // have been changed since, unseen: a fault that lasts never lets a
      // save skip its check.
      if (stamp.error)
        return refuse("ファイル「" + DisplayName(path) + "」は、前回保存した後の状態を確かめられませんでした（" +
                              SystemErrorText(stamp.error) +
                              "）。\rその後ほかで変更されたかどうか分からないため、" + stopped +
                              std::string(kNothingChanged + 1) +
                              "\r画面を閉じて開き直し、データを読み込み直してから、もう一度操作してください。");
      const FileStamp now = StampOfPath(path);
      if (now.error)
        return refuse("ファイル「" + DisplayName(path) + "」の状態を確かめられない（" +
                              SystemErrorText(now.error) + "）ため、" + stopped + kNothingChanged);
      if (now == stamp) continue;
      return refuse("ファイル「" + DisplayName(path) +
                            "」は、読み込んだ後にほかで変更されました。\r"
                            "データを守るため、" + stopped + std::string(kNothingChanged + 1) + "\r"
                            "画面を閉じて開き直し、データを読み込み直してから、もう一度操作してください。");
    }
  }
  IoResult result = write();
  // A failure is shown, and what was put back is said with it. A save that
  // went on says it in told, which a screen may not show: its notes stay
  // for the next start to tell.
  if (!result && !told.empty()) {
    result.message = told + "\r" + AfterPutBack(result.message, action, {folder});
    ForgetTold(notes);
  } else {
    result.told = told;
  }
  // What stands unresolved beside the files written is said with the
  // write's own outcome, never dropped.
  // A write that went on says so first, then what stands besides.
  if (!problems.empty())
    result.message = (result ? WentOn(paths, action) : std::string()) + problems +
                     (result.message.empty() ? "" : "\r\r") + result.message;
  // The next write compares with what this one put in place; where that
  // cannot be looked at, the stamp keeps the error, and the next write
  // refuses. After a failure the stamps stay: a file the failure left
  // changed is then taken for changed elsewhere, and never overwritten
  // unseen.
  if (loaded && result)
    for (const fs::path& path : paths) (*loaded)[path] = StampOfPath(path);
  return result;
}

}  // namespace morivo::store
