#include "core/store/guard.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/store/data_folder.h"
#include "core/store/system_calls.h"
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

FileStamp StampOfPath(const std::filesystem::path& path) {
  struct stat st {};
  if (StatFile(path.c_str(), &st) != 0) {
    const int error = errno;
    FileStamp none;
    // Anything but "not there" (a folder that cannot be searched, a disk
    // error) is no proof that the file is missing.
    if (error != ENOENT && error != ENOTDIR) none.error = error;
    return none;
  }
  return StampOfStat(st);
}

namespace {

// Every user who may write the folder may lock its lock file; the others
// may not keep the program from starting by holding it.
mode_t LockFileMode(const struct stat& folder) {
  mode_t mode = S_IRUSR | S_IWUSR;
  if (folder.st_mode & S_IWGRP) mode |= S_IRGRP | S_IWGRP;
  if (folder.st_mode & S_IWOTH) mode |= S_IROTH | S_IWOTH;
  return mode;
}

bool FolderWritable(const fs::path& folder) {
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "フォルダです";
  if (S_ISFIFO(mode)) return "名前付きパイプです";
  if (S_ISSOCK(mode)) return "ソケットです";
  return "特殊なファイルです";
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, std::string_view name,
                       std::chrono::milliseconds wait) {
  const fs::path file = folder / fs::path(std::string(name));
  const std::string shown = "ロックファイル「" + DisplayName(file) + "」";
  // Something else at the lock's name: the user removes it, and the program
  // makes a new lock file where there is none.
  auto notAFile = [&](const std::string& kind) {
    problem_ = shown + "は、通常のファイルではありません（" + kind + "）。このファイルを削除してください。";
  };
  struct stat folderStat {};
  if (StatFile(folder.c_str(), &folderStat) != 0) {
    const int error = errno;
    problem_ = shown + "のフォルダを確かめられませんでした（" + SystemErrorText(error) + "）。";
    return;
  }
  const mode_t wanted = LockFileMode(folderStat);
  // Never blocks: a pipe in the lock file's place would wait for a writer.
  // A link is no lock file: O_NOFOLLOW refuses it.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  bool readOnlyFolder = false;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, wanted);
  int error = errno;
  if (fd >= 0) {
    // The umask took bits away; the folder's group is the group that may
    // write it (where the user may give the file that group).
    if (::fchown(fd, static_cast<uid_t>(-1), folderStat.st_gid) != 0) {
      // The file keeps the user's own group.
    }
    ::fchmod(fd, wanted);
  } else if (error == EEXIST) {
    fd = ::open(file.c_str(), O_RDWR | kFlags);
    error = errno;
  }
  if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS) && !FolderWritable(folder)) {
    // A folder this user may only read: it still starts, for reading, and
    // an existing lock file can be locked where the system allows it.
    readOnlyFolder = true;
    fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
      state_ = State::readOnly;
      problem_ = shown + "を作れませんでした（" + SystemErrorText(error) + "）。";
      return;
    }
  }
  if (fd < 0) {
    if (error == ELOOP || error == EISDIR)
      notAFile(SystemErrorText(error));
    else
      problem_ = shown + "を開けませんでした（" + SystemErrorText(error) + "）。";
    return;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
    problem_ = shown + "を確かめられませんでした（" + SystemErrorText(error) + "）。";
    ::close(fd);
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    notAFile(KindOf(st.st_mode));
    ::close(fd);
    return;
  }
  // A lock file made before by this user under a narrower umask gets the
  // rights the other writers of the folder need.
  if (st.st_uid == ::geteuid() && (st.st_mode & wanted) != wanted) ::fchmod(fd, (st.st_mode & 07777) | wanted);

  const auto until = std::chrono::steady_clock::now() + wait;
  bool waiting = false;
  for (;;) {
    if (LockFile(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      state_ = State::held;
      break;
    }
    error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) {
      state_ = readOnlyFolder ? State::readOnly : State::failed;
      problem_ = shown + "をロックできませんでした（" + SystemErrorText(error) + "）。";
      break;
    }
    if (std::chrono::steady_clock::now() >= until) {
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
  return "データフォルダ「" + ShownFolder(folder) + "」をロックできませんでした。\r" + lock.Problem() +
         "\rほかでこのプログラムがこのフォルダを使っているかどうかを確かめられません。\r"
         "データを保存するときは毎回ロックを確かめ、ロックできないときは保存しません。";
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

IoResult GuardedWrite(const std::vector<std::filesystem::path>& paths, WriteGuard guard,
                      const std::function<IoResult()>& write) {
  StoreStamps* const loaded = guard.Loaded();
  const fs::path folder = paths.empty() ? DataFolder() : paths.front().parent_path();
  std::optional<FolderLock> lock;
  if (loaded || InDataFolder(folder)) {
    // Never written unlocked: where the lock cannot be taken, nothing is.
    lock.emplace(folder, kWriteLockFile, WriteLockWait());
    if (lock->Busy())
      return IoResult::Fail(
          "ほかのプログラムがデータを書き込み中のため、保存できませんでした。\r"
          "しばらく待ってから、もう一度操作してください。" + std::string(kNothingChanged));
    if (!lock->Held())
      return IoResult::Fail((lock->state() == FolderLock::State::readOnly
                                 ? "データフォルダに書き込めないため、保存できませんでした。\r"
                                 : "データフォルダをロックできないため、保存できませんでした。\r") +
                            lock->Problem() + kNothingChanged);
  }
  if (loaded) {
    for (const auto& [path, stamp] : *loaded) {
      const FileStamp now = StampOfPath(path);
      if (now == stamp) continue;
      if (now.error)
        return IoResult::Fail("ファイル「" + DisplayName(path) + "」の状態を確かめられないため、保存を中止しました（" +
                              SystemErrorText(now.error) + "）。" + kNothingChanged);
      return IoResult::Fail("ファイル「" + DisplayName(path) +
                            "」は、読み込んだ後にほかで変更されました。\r"
                            "データを守るため、保存を中止しました。" + std::string(kNothingChanged + 1) + "\r"
                            "画面を閉じて開き直し、データを読み込み直してから、もう一度操作してください。");
    }
  }
  IoResult result = write();
  // The next write compares with what this one put in place. After a
  // failure the stamps stay: a file the failure left changed is then taken
  // for changed elsewhere, and never overwritten unseen.
  if (loaded && result)
    for (const fs::path& path : paths) (*loaded)[path] = StampOfPath(path);
  return result;
}

}  // namespace morivo::store
