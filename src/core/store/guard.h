#pragma once
// The guard over every write of the stores: the stamp of a store as it was
// read, the folder locks, and the write that goes ahead only while what a
// command loaded is still as it was read.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/disk/error_text.h"
#include "core/disk/stamp.h"
#include "core/store/io_result.h"
#include "core/store/set_record.h"

namespace morivo::store {

// What a file was when it was read (see disk::FileStamp).
using disk::FileStamp;
using disk::StampOfStat;
// The stamp of the file at path now; exists is false when there is none, and
// error is set when stat failed for another reason than "no such file".
FileStamp StampOfPath(const std::filesystem::path& path);

// The stores a screen or a command loaded, each with its stamp as read.
using StoreStamps = std::map<std::filesystem::path, FileStamp>;

// What a write of stores checks before it replaces them. Every store writer
// takes one: the stamps of what the command loaded, or, said by the one call
// Unchecked(), nothing at all.
class WriteGuard {
 public:
  // The write goes ahead only while every loaded store is still as it was
  // read, and then records the stamps of the files it wrote.
  WriteGuard(StoreStamps& loaded) : loaded_(&loaded) {}  // NOLINT(google-explicit-constructor)
  // For the writes that replace files whatever they hold: a restore or a
  // backup of the whole set, the first creation of the stores, a file that
  // is no store. Such a write into the data folder still takes its lock.
  static WriteGuard Unchecked() { return WriteGuard(); }
  // The same, for a write whose caller already holds the write lock of the
  // folder written (see LockFolder), for as long as several writes or reads
  // must not be split by another program's write: taken again, the lock
  // would wait on its own holder.
  static WriteGuard LockedByCaller() {
    WriteGuard guard;
    guard.lockedByCaller_ = true;
    return guard;
  }
  StoreStamps* Loaded() const { return loaded_; }
  bool CallerHoldsLock() const { return lockedByCaller_; }

 private:
  WriteGuard() = default;
  StoreStamps* loaded_ = nullptr;
  bool lockedByCaller_ = false;
};

// Which folder a lock is taken in, for how its messages name the folder.
enum class FolderKind { data, backup };

// An advisory lock (flock) on a lock file of a folder, held while the object
// lives. The system releases it when the process ends, so a crash never
// leaves the folder locked. The lock file is opened for writing, as a
// network folder needs for a lock, and is made so that every user who may
// write the folder can lock it, whatever the umask. Only an empty plain
// file with one name is a lock file: anything else at its name, a file that
// is also another name (a hard link) or one with content among them, is
// refused and left as it is.
class FolderLock {
 public:
  enum class State {
    held,
    busy,      // another process holds it, or the try was cut short by a
               // signal, all the while waited
    readOnly,  // not taken, in a folder this user may not write
    failed,    // not taken for another reason: see Problem()
  };
  // Takes the lock on folder / name (made when missing), trying again for up
  // to wait while another process holds it; a try cut short by a signal is
  // tried again for a moment even without a wait. An empty lock file of this
  // user's that this user may not write gets its rights back.
  FolderLock(const std::filesystem::path& folder, std::string_view name,
             std::chrono::milliseconds wait = std::chrono::milliseconds(0), FolderKind kind = FolderKind::data);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  bool Held() const { return state_ == State::held; }
  bool Busy() const { return state_ == State::busy; }
  // Why the lock was not taken, naming the lock file; empty when held or busy.
  const std::string& Problem() const { return problem_; }
  // Why the other users of the folder's group may not open the lock file
  // this user made, and what to do; empty when they may.
  const std::string& SharingProblem() const { return sharingProblem_; }

 private:
  int fd_ = -1;
  State state_ = State::failed;
  std::string problem_;
  std::string sharingProblem_;
};

// Opens the record of a set being replaced (a file of this user's that
// holds no data) to every user and group that may write folder, to read
// alone: whoever may save there can put its set back, and nobody but its
// writer can make it say what the set did.
void ShareReadWithFolderWriters(int fd, const std::filesystem::path& folder);

// The lock a running program holds on its folder for as long as it runs.
inline constexpr char kInstanceLockFile[] = ".MorivoCareA.instance.lock";
// The lock held while the stores are checked and replaced.
inline constexpr char kWriteLockFile[] = ".MorivoCareA.write.lock";
// Why a start is refused while another program runs on the folder.
std::string FolderInUseMessage(const std::filesystem::path& folder);
// What a start says when its lock could not be taken for another reason.
std::string InstanceLockFailedMessage(const std::filesystem::path& folder, const FolderLock& lock);
// What a start says when the other users of the folder's group cannot open
// its lock file, and so can never save.
std::string InstanceLockSharingMessage(const std::filesystem::path& folder, const FolderLock& lock);

// How long a write waits for another program's write to end before it gives
// up; returns the wait it replaces.
std::chrono::milliseconds SetWriteLockWait(std::chrono::milliseconds wait);
// Told true when a write starts to wait for another program's write, and
// false when the wait is over (for a wait cursor).
void SetLockWaitNotifier(std::function<void(bool waiting)> notify);

// How a message names a folder: the data folder as such, any other (the
// backup folder a backup or a restore copies with) as the backup folder,
// with its path.
std::string FolderWords(const std::filesystem::path& folder);
using disk::GroupText;
using disk::UserText;

// What a folder's write lock is taken for.
enum class LockUse {
  writing,  // the folder's files are replaced: only a lock held will do
  reading,  // they are read as a whole set: in a folder this user may only
            // read, where no lock can be taken, lock is left empty and the
            // caller makes sure by itself that what it read is whole
};
// What a refusal says was stopped: "保存できませんでした。", or the set's
// action by its name ("リストア（復元）を中止しました。"...).
std::string StoppedWords(SetAction action);
// A refusal or failure of a write that, first, put back a set cut short
// (told in the same message, above it): each of its "no file was changed"
// is true of this write alone, and is said so; and a folder of putBack
// that it says is as before the write is as the put-back left it. Only
// the write's own words are given: a record's notice keeps its own.
std::string AfterPutBack(std::string refusal, SetAction action,
                         const std::vector<std::filesystem::path>& putBack = {});
// Takes the write lock of folder into lock, waiting as a write does. When it
// cannot be taken (held too long by another program, or not at all), the
// refusal says why, names the folder as FolderWords does, says what was
// held back (the write, by action, or a read), and says that no file was
// changed.
IoResult LockFolder(const std::filesystem::path& folder, LockUse use, std::optional<FolderLock>& lock,
                    SetAction action = SetAction::save);

// Runs write, which replaces the files at paths, under the write lock of
// their folder when that is the data folder or when the guard has loaded
// stamps; with them, only once every store in them is still as it was read,
// and then the stamps of paths are recorded in them. When a store changed
// elsewhere or its state cannot be found out, or the lock is held too long
// by another program or cannot be taken at all, nothing is written and the
// message says so. A stamp that holds an error (the state of a file written
// before could not be found out) refuses the write as well, and so does a
// record of the folder's that still holds a set up (one that may be mixed
// and was not put back, or that cannot be judged) where it may name a file
// of paths, or a folder whose records cannot be listed; a write that goes
// on says first that it went on, then such a record. action: what the
// write is, as its refusals name it.
IoResult GuardedWrite(const std::vector<std::filesystem::path>& paths, WriteGuard guard,
                      const std::function<IoResult()>& write, SetAction action = SetAction::save);

}  // namespace morivo::store
