#pragma once
// Several stores replaced together: either every file gets its new bytes or
// every file keeps its old ones.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/disk/look.h"
#include "core/disk/work_names.h"
#include "core/store/set_record.h"
#include "core/store/files.h"
#include "core/store/guard.h"

namespace morivo::store {

struct PendingFile {
  std::filesystem::path path;
  std::string bytes;
  // Where set, the bytes come from here a piece at a time instead.
  BytePieces pieces = {};
  // The file is to go instead (nothing to do where there is none).
  bool remove = false;
  // The rights the new file may have at most (a copy gets no more than its
  // source); within them it keeps those of the file it replaces.
  unsigned rights = 0777;
};

// The sentence a failed set's message ends with when every file kept its
// old contents.
inline constexpr char kAllFilesKept[] = "\rどのファイルも元の内容のまま残っています。";

// Writes every file to a temporary in its own folder and flushes it, keeps a
// hard link (or a copy) of every old file, and only then renames the new
// files over the old ones in the given order. When a rename fails, the files
// already replaced get their old contents back (a file that did not exist
// before is removed again), so the set on disk is all old or all new. A set
// that changes more than one name keeps a durable record of what it does
// from before its first rename until its last is durable, so that a crash or
// a power cut part-way leaves it to be put back whole (PutBackCutShortSets)
// by whoever next takes the folder's write lock; about names it then, and
// what to do again.
// A file to remove is put aside the same way and is put back when a later
// step fails, so a removal that fails fails the set. The message names the
// file that failed and says that nothing was changed. A file whose state
// cannot be found out (any error but "no such file") fails the set before
// anything changes, and an undo removes only files the set itself made. The
// set is checked and its stamps recorded as GuardedWrite says.
IoResult WriteFilesAtomic(const std::vector<PendingFile>& files, WriteGuard guard, const SetAbout& about = {});

// Removes what writes cut short by a crash or a power cut left beside the
// stores of folder: files named as the writers name their temporaries and
// kept old files beside one of names (disk::ReadWorkName), and a set's record
// being written; spare: files a record still standing names, left alone.
// Nothing else is touched, not even a folder of such a name: only
// regular files of the running user, opened without following a link or
// waiting on a pipe, are removed or named; what another user of a shared
// folder put there is theirs. An old file that holds anything but its store's present bytes (and is not empty)
// is kept: it may be the only copy of a store's earlier contents, left by an
// undo that failed (the failure's message names it), or by a write that
// succeeded but could not remove it. Only while no other instance of the
// program runs, or its writes in progress would lose their temporaries.
struct StaleTemporaries {
  std::vector<std::filesystem::path> removed;
  std::vector<std::filesystem::path> kept;  // in name order
};
StaleTemporaries RemoveStaleTemporaries(const std::filesystem::path& folder,
                                        const std::vector<std::string>& names,
                                        const std::vector<std::filesystem::path>& spare = {});

// What writes left beside the stores of folder, whoever's it is: every
// regular file at a name the writers give their temporaries and old files
// beside one of names (as above), and the records of sets, looked at where
// it stands, nothing opened. Only a set record (not done) says that its set
// may be part new, part old; the rest is what a writer left before its
// first rename or after its last.
struct LeftoverFile {
  std::filesystem::path path;
  disk::NameState seen;
  disk::WorkKind kind = disk::WorkKind::temporary;
};
struct Leftovers {
  std::vector<LeftoverFile> files;  // in name order
  int error = 0;                    // why the folder could not be listed (an errno)
};
Leftovers FindLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& names);
// Removes a left-over file while its name still names the file looked at
// (another file put there meanwhile is left alone). 0, or the errno of the
// removal that failed.
int RemoveLeftover(const LeftoverFile& file);

// What a start does in its folder once no other program runs on it: under
// the folder's write lock (waited for as a save waits), every set cut short
// is put back, and then what writes left beside names is removed, unless a
// record that could not be put back stands. Where the lock cannot be taken
// (held too long elsewhere, or a folder this user may only read), the
// folder is left alone, and a set cut short that stands there is named.
struct StartTidy {
  std::string told;      // the sets put back, for the user
  std::string problems;  // records that could not be put back, for the user
  std::string notices;   // records left that change nothing, for the user, once a start
  std::vector<std::filesystem::path> kept;  // old contents left, as RemoveStaleTemporaries says
  std::vector<ToldNote> notes;  // to forget (ForgetTold) once told is shown
};
StartTidy TidyFolderAtStart(const std::filesystem::path& folder, const std::vector<std::string>& names);

// A start of the program on its folder, as the program makes it before its
// main menu: the instance lock, held for as long as this lives (the
// program's run), and what the start says, in the order it is shown.
struct FolderStart {
  std::unique_ptr<FolderLock> lock;
  bool inUse = false;       // another program runs on the folder: nothing else was done
  std::string lockFailed;   // why the folder could not be locked
  std::string sharing;      // why the folder group's other users cannot open its lock file
  StartTidy tidy;
};
FolderStart StartOnFolder(const std::filesystem::path& folder, const std::vector<std::string>& names);

// The notice that names the kept old files, for the user to look at once the
// program starts; empty when there are none.
std::string KeptOldFilesMessage(const std::vector<std::filesystem::path>& kept);

}  // namespace morivo::store
