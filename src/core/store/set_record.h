#pragma once
// The record a set of files keeps while it is replaced, so that a set cut
// short by a crash or a power cut is put back whole by whoever next takes
// its folder's write lock.
//
// A set that changes more than one name writes, before its first rename, a
// durable record of every file: what stood at its name, the old file it
// kept (a second name, or a copy), and the new file it made. Once the last
// rename is durable, the record is marked done; the kept old files and the
// record then go. Found standing and not done, a record says the set may be
// part new, part old: its kept old files are renamed back, the files it made
// where there were none are removed, and the record goes last. Each step of
// that is made so that, cut short itself, it is made again from where it
// stopped. A record that does not match what stands changes nothing and is
// named with its files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/disk/look.h"
#include "core/store/io_result.h"

namespace morivo::store {

// What a set does, as its messages name it.
enum class SetAction { save, move, deletion, backup, restore };
// "リストア（復元）", "バックアップ", "累積データへの移動"...
std::string SetActionWords(SetAction action);

// A file as it stands: its device and inode, or none.
struct FileId {
  bool exists = false;
  std::uint64_t device = 0, inode = 0;
  bool operator==(const FileId&) const = default;
};
FileId IdOf(const struct stat& st);
// A regular file's; none for anything else at a name, or for no file.
FileId IdOf(const disk::NameState& state);

// Removes the name while it still names the file expected (another file
// put there meanwhile is left alone). 0 where it is gone or names another
// file, else why it could not be looked at or removed (an errno); removed,
// where given, says whether this call removed it.
int RemoveIfStill(const std::filesystem::path& path, const FileId& expected, bool* removed = nullptr);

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

// A record being written and kept for one set in folder.
class SetRecord {
 public:
  // Writes the record and makes it durable, with the kept old files and new
  // files beside it; error says why it could not be (an errno).
  SetRecord(const std::filesystem::path& folder, SetAction action, const std::vector<RecordedFile>& files);
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  // Every file of the set is in place and durable: the record says so, and
  // is made durable so. False where it could not be renamed.
  bool MarkDone();
  // Removes the record (once its set is whole, new or old again); false,
  // and it stays, where it could not be removed.
  bool Remove();
  const std::string& path() const { return path_; }

 private:
  std::filesystem::path folder_;
  std::string path_;
  int error_ = 0;
};

// What a folder's records said when they were looked at.
struct PutBackResult {
  // One message for each set that was cut short and is now as it was
  // before it began.
  std::string told;
  // Records that could not be read, or that do not match what stands, or
  // whose set could not be put back: named with their files. They stay.
  std::string problems;
  bool putBack = false;  // a set was put back: stores may have changed
  // The names of the files that records still standing refer to: kept old
  // contents that no clean-up may remove.
  std::vector<std::filesystem::path> spare;
  // The records that stand still, not done: they could not be read, did
  // not match, or their set could not be put back.
  std::vector<std::filesystem::path> unresolved;
};
// Puts back every set of folder whose record stands and is not done, and
// tidies what a done set left. The caller holds the folder's write lock.
PutBackResult PutBackCutShortSets(const std::filesystem::path& folder);

// The records standing in folder that are not done, as found by name (for
// a folder that is only read); error: why it could not be listed.
struct StandingRecords {
  std::vector<std::filesystem::path> records;
  // Every file those records name that stands, the records among them.
  std::vector<std::filesystem::path> files;
  int error = 0;
};
StandingRecords FindStandingRecords(const std::filesystem::path& folder);

}  // namespace morivo::store
