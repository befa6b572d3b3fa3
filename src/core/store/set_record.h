#pragma once
// The record a set of files keeps while it is replaced, so that a set cut
// short by a crash or a power cut is put back whole by whoever next takes
// its folder's write lock.
//
// The caller holds the folder's write lock for every call here that writes,
// renames or removes (a record's life from Begin to its retirement, and every
// put-back); only FindStandingRecords reads a folder without it.
//
// The rules of a record:
//  1. Begun durable: it is written whole under a work name, flushed, given
//     its name, and the folder is flushed, all before the set's first rename.
//     A folder flush that fails (other than "this file system cannot flush a
//     folder") refuses the set before anything is renamed.
//  2. Committed durable: once the set's last rename is made, the folder is
//     flushed, then the record is renamed done and the folder flushed again.
//     Where the flush after the last rename fails, the record stands, and
//     the kept old files with it; where the one after the rename to done
//     fails, the kept old files stay beside the done record. A done record
//     says its set was whole and durable: it is never put back, whatever
//     was written after it; its owner's next start or write retires it.
//  3. Retired before what it needs goes: a record is retired by its rename to
//     done, else by its removal, else by emptying it (an empty record reads as
//     done). The kept old files go only once it is retired; where it cannot
//     be, they stay, and the new set stands whole: a standing record whose
//     set is not mixed is retired by the next start, once the folder is
//     flushed (where that flush fails, everything stays, and is said).
//  4. Its own names only: every file a record names is in the record's own
//     folder, is one of the set's stores (the names the caller passes), or a
//     work name of one of them. A record naming anything else (a lock file, a
//     user's file) is no record of this program's (rule 8).
//  5. Identity that survives a mount: a file is known by its inode where the
//     medium keeps inode numbers, else by its content (its length and its
//     digest); never by its device.
//  6. Size first: a file at a record's name larger than a record can be is
//     no record, known by its size, unread.
//  7. As far as its writer could act: a record is its owner's word only
//     where nobody else could have written it (no write for anyone else who
//     can reach it, by a search right on its folder and on the folders above
//     (for a record of one name: a second name may lie anywhere), in its
//     mode or its access list, where the medium keeps owners; on one
//     that keeps none, no class that may write the record but not change the
//     folder): only its owner may write it, those who may write the folder
//     when it is written may read it. A file a record names as made by its
//     set must be the record owner's, where the medium keeps owners. In a
//     folder where only a file's owner may remove it (sticky), only this
//     user's own records are acted on. In a folder this user may not write,
//     none is acted on.
//  8. Only a mix blocks, and what cannot be judged: a set is mixed only
//     where one of its files stands as the set made it and another as it
//     was before; a file written over since (neither) was changed by a
//     later write and says nothing of the set. A verdict that lets a set
//     through (emptied, done, whole) rests only on what nobody but the
//     record's writer could have made: a regular file at a set's record's
//     name that someone else could have written, that this user may not
//     read, whose size or text is no record's, or with a second name that
//     someone else could have given it, is not judged, and holds up what a
//     mix does. A record not acted on whose set is not mixed blocks nothing
//     and is said as such; one that holds its set up is named, with its
//     owner and who can mend it. A name at a record's that no record could
//     be (not a regular file) is no record: it blocks nothing, and is named
//     with its owner.
//  9. Told always: a set put back is told, and its record becomes a note that
//     stays until the caller has told the user (ForgetTold); another user's
//     set is told with whose it was, and its note stays for that user's
//     next start. The message says what was undone and what to do again.
// 10. Nothing over a mix: while a record holds its set up, no write replaces
//     a store it may name (GuardedWrite), no backup is made from its folder
//     and no restore from it; only a restore into its folder, which writes
//     every store whole, goes on. A folder whose names cannot be listed holds
//     every store so: a record may stand there unseen.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/disk/look.h"
#include "core/store/io_result.h"
#include "core/store/who_acts.h"

namespace morivo::store {

// What a set does, as its messages name it.
enum class SetAction { save, move, deletion, backup, restore };
// "リストア（復元）", "バックアップ", "累積データへの移動"...
std::string SetActionWords(SetAction action);
// When what a write left in folder beside its files is tidied next, as a
// message says it: in the data folder at the next write or start, in a
// backup folder at the next backup into it.
std::string WhenTidiedNext(const std::filesystem::path& folder);

// What a set does, and what with, for what a put-back tells.
struct SetAbout {
  SetAction action = SetAction::save;
  // What it was done with, as the user knows it (cp932 text): the benefit
  // file of a move or a deletion, the backup folder of a restore. May be
  // empty.
  std::string subject;
  SetAbout() = default;
  SetAbout(SetAction what, std::string with = {})  // NOLINT(google-explicit-constructor)
      : action(what), subject(std::move(with)) {}
};

// How a record knows its files again (rule 5).
enum class IdentityKind { inode, content };

// A file as it stands: its inode, or its length and digest; or none.
struct FileId {
  bool exists = false;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::string digest;  // known by content only
};
bool Same(const FileId& a, const FileId& b, IdentityKind kind);
// A regular file's, by its inode; none for anything else or no file.
FileId IdOf(const struct stat& st);
FileId IdOf(const disk::NameState& state);
// What stands at path (seen there), known as kind says: its content read
// where it is known by content. error: why that could not be read.
FileId IdentityAt(const std::filesystem::path& path, const disk::NameState& seen, IdentityKind kind, int& error);

// The one removal of a file the program made: the name goes only while it
// still names the file expected (another file put there meanwhile is left
// alone). 0 where it is gone or names another file, else why it could not
// be looked at or removed (an errno); removed, where given, says whether
// this call removed it.
int RemoveIfStill(const std::filesystem::path& path, const FileId& expected,
                  IdentityKind kind = IdentityKind::inode, bool* removed = nullptr);

// One file of a set, as its record names it. Names are plain names in the
// record's folder.
struct RecordedFile {
  std::string name;
  bool remove = false;  // the file goes instead of being replaced
  FileId before;        // what stood at the name when the set began
  std::string kept;     // the old file's second name or copy; empty where none stood
  FileId keptId;
  std::string temp;  // the new file's temporary name; empty for a removal
  FileId made;       // the new file
};

// A record as read back.
struct RecordContents {
  SetAbout about;
  IdentityKind ids = IdentityKind::inode;
  std::vector<RecordedFile> files;
};

// Where a record is in its life.
enum class RecordState {
  none,      // not written: not begun, or refused
  standing,  // durable before the set's first rename: cut short, it is put back
  done,      // every file of the set in place: the kept old files may go
  retired,   // removed or emptied: the set needs nothing of it
};

// The one owner of a set's record, from its beginning to its retirement.
class SetRecord {
 public:
  SetRecord(std::filesystem::path folder, SetAbout about, IdentityKind ids, std::vector<RecordedFile> files);
  // Rule 1: 0, or why it could not be made durable (an errno); nothing of
  // it is left then. unflushed, where given, says whether it was the folder
  // that could not be flushed (the record was written whole).
  int Begin(bool* unflushed = nullptr);
  // Rule 2 and 3, once the set's last rename is made. retired: the kept old
  // files are no longer needed by the record; flushError: why the folder
  // could not be flushed (an errno), where it could not: the kept old files
  // stay then, and where it was the flush after the last rename, the record
  // stands.
  struct Committed {
    bool retired = false;
    int flushError = 0;
  };
  Committed Commit();
  // The done record goes, once the kept old files are gone (where it stays,
  // the next put-back tidies it).
  void Forget();
  // The set failed and every file was put back: the record goes, else it is
  // emptied. False where neither could be.
  bool Withdraw();
  RecordState state() const { return state_; }
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string text_;
  std::string path_;
  FileId id_;  // the record file, by its inode
  RecordState state_ = RecordState::none;
};

// ---- Putting a set back ----------------------------------------------------

// What stands at one name a record names, as looked at.
struct SeenFile {
  bool exists = false;
  bool regular = false;
  int error = 0;          // why it could not be looked at (an errno)
  unsigned uid = 0;       // its owner
  bool ownerOnly = false;  // another user's in a folder where only its owner may replace it
  FileId id;
};
using SeenFiles = std::map<std::string, SeenFile>;  // by plain name

struct PutBackStep {
  bool rename = false;  // from is renamed over to; else from is removed
  std::string from, to;
  FileId expected;     // what from must still be
  bool store = false;  // it changes a store's name, not only a work file's
  // The files the step renames over or removes as the set's own: they must
  // be the record owner's.
  std::vector<std::string> made;
};
struct PutBackPlan {
  std::vector<PutBackStep> steps;  // in the order they are taken
  // Why the record does not match what stands; nothing is done then.
  std::optional<std::string> mismatch;
  // Every file stands as the set left it after its last rename.
  bool complete = false;
  // Some file stands as the set made it and another as it was before: only
  // then is there anything to put back (the steps that rename are taken
  // only then).
  bool mixed = false;
  // Some file stands as the set made it (and none is mixed with it).
  bool made = false;
  // The files written over since the set, by a later write: neither as the
  // set made them nor as they were before.
  std::vector<std::string> overtaken;
};
// The steps that put a set back, from what stands at the names its record
// names (pure: nothing is looked at here). owner: the record's owner, where
// the medium keeps owners: a file the set is named to have made that is
// not theirs is not the set's, and a work file at one of its names that is
// neither the set's nor theirs is another's, left alone.
PutBackPlan PlanPutBack(const RecordContents& record, const SeenFiles& seen,
                        std::optional<unsigned> owner = std::nullopt);

// What this user may do in the record's folder.
struct Acting {
  unsigned uid = 0;           // this user
  unsigned recordOwner = 0;   // the record's
  bool folderWritable = true;
  bool stickyFolder = false;  // only a file's owner may remove it there
  unsigned folderOwner = 0;   // the folder's owner, who may replace any file of it
  bool backupFolder = false;  // a backup folder: a backup into it mends a set, no start does
  // What the folder's rights and lock files let the others do, where they
  // were looked at: whether the record's owner's start (in a backup folder,
  // backup into it) would take the locks and act there, and whose would,
  // as a message names them (empty: nobody's).
  bool ownerActs = true;
  std::optional<std::string> doers = std::nullopt;
};
// Why this user may not take plan's steps (rule 7), and who can, for a
// message: a put-back is promised only where the record's owner could make
// it (whoActs empty: the folder's manager is to see to it); nothing where
// this user may (pure).
struct NotActing {
  std::string why;
  std::string whoActs;  // empty: the folder's manager
};
std::optional<NotActing> WhyNotActing(const PutBackPlan& plan, const SeenFiles& seen, const Acting& acting);

// A file the program made, known again by its inode: a note of what was
// told, or a record that stands.
struct ToldNote {
  std::filesystem::path path;
  FileId id;
};
// What one set put back says: what happened, and what to do again.
struct PutBackTold {
  SetAction action = SetAction::save;
  std::string happened;
  std::string todo;
};

// What a folder's records said when they were looked at.
struct PutBackResult {
  // One message for each set that was cut short and is now as it was
  // before it began: what happened and what to do again.
  std::string told;
  std::vector<PutBackTold> sets;
  // Records that could not be read, or that do not match what stands, or
  // that this user may not act on, or whose set could not be put back:
  // named with their files. They stay.
  std::string problems;
  // Records this user does not act on whose sets are not mixed (another
  // user's in a sticky folder), done records that cannot be read or that
  // others could have written, sets whose record must wait for a folder
  // flush that failed, and names at a record's that are no record: the data
  // is whole, and nothing need be done before work goes on. For a start to
  // say, once a start.
  std::string notices;
  // The stores whose names a put-back renamed over or removed.
  std::vector<std::filesystem::path> changed;
  // The stores that records still standing over a set that may be mixed,
  // or that cannot be judged, may name: no write replaces them until the
  // record is seen to (in name order).
  std::vector<std::filesystem::path> held;
  // The names of the files that records still standing refer to: kept old
  // contents that no clean-up may remove.
  std::vector<std::filesystem::path> spare;
  // The records that stand still over a set that may be mixed: they could
  // not be read or judged, did not match, were not this user's to act on,
  // or their set could not be put back.
  std::vector<ToldNote> unresolved;
  // The notes of what was told, to go once the user has seen it.
  std::vector<ToldNote> notes;
};
// Puts back every set of folder whose record stands and is not done, tidies
// what a done set left, and tells again what an earlier put-back could not.
// names: the set's stores, the only names a record may name besides their
// work names. The caller holds the folder's write lock.
PutBackResult PutBackCutShortSets(const std::filesystem::path& folder, const std::vector<std::string>& names);
// The notes go, once what they tell has been shown.
void ForgetTold(const std::vector<ToldNote>& notes);

// The records standing in folder whose sets may be mixed, judged as
// PutBackCutShortSets judges them, nothing changed (for a folder that is only read, or
// whose lock is held elsewhere); error: why it could not be listed.
struct StandingRecords {
  std::vector<std::filesystem::path> records;
  // Every file those records name that stands, the records among them.
  std::vector<std::filesystem::path> files;
  int error = 0;
  bool allKnown = true;     // every record could be read and matched with what stands
  bool allMendable = true;  // and its set can be put back as it stands
  std::vector<RecordDeed> deeds;  // what each asks of whoever puts it back, its owner among it
};
StandingRecords FindStandingRecords(const std::filesystem::path& folder, const std::vector<std::string>& names);

// Where the cause that kept this user's start from locking a folder is
// told: nowhere (it was not the lock), below the notice in the same
// message, or in a message shown before it.
enum class LockCause { none, below, shownBefore };
// What a start says where it could not put back the sets of folder (why:
// the folder's lock held elsewhere or not to be taken, or a folder this
// user may only read): that a set cut short stands, that the data may be
// mixed, and whose start puts it back, as far as the folder, its lock
// files and the records let each user's (lock: where a lock this start
// could not take is in the way, whose cause is told there). Empty where
// none stands; where the folder cannot be listed, that is said.
std::string StandingSetsNotice(const std::filesystem::path& folder, const std::vector<std::string>& names,
                               const std::string& why, LockCause lock = LockCause::none);

// What a user is asked to do where a folder's list of names could not be
// read or the folder could not be flushed (error): its manager lets the
// users list it, where a right is missing; room is made on the disk or in
// the user's quota, where it is used up; other programs are closed (or
// this one started again), where too many files are open or memory is
// short; else the medium or share is failing, and is to be checked.
std::string ListingRemedy(int error);

}  // namespace morivo::store
