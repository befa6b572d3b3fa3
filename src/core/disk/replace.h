#pragma once
// A file replaced whole: the new bytes go to a new file beside it, which is
// flushed to disk and only then renamed over the old one, so the old file
// stays as it was when any step fails. The new file is made where no link is
// followed and nothing already there is written into, and it is never open
// to more users than the owner of the file it replaces let that file be.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/disk/access_list.h"
#include "core/disk/look.h"
#include "core/disk/stamp.h"
#include "core/disk/work_names.h"

namespace morivo::disk {

// Every right a file may have: no limit.
inline constexpr unsigned kAnyRights = 0777;

// Where the rights of a new file come from. "What a new file gets" is what
// the system gives a file made in the folder: the folder's default access
// list where it has one, else the umask's rights; the other users never get
// more than the umask lets them have.
enum class NewRights {
  // The file it replaces (a store, a form file), where that is a regular
  // file; else (no file, a link, a folder, a pipe) what a new file gets.
  // Every user and group may read and write the new file as they could the
  // old one (see RightsOfReplacement): a former owner and a group that
  // could not be kept are named in its access list; a folder's default list
  // has no say. The one exception: another user's file gives the other
  // users no more than a new file gets.
  // Where the file system keeps no lists and the old group cannot be kept,
  // so that its members would lose a right, or the former owner is in no
  // group that gives them their rights (or their groups cannot be looked
  // up), the file is not replaced; on a medium that keeps no rights per
  // user (FAT, exFAT) the new file has what the medium gives, as the old
  // one had.
  // A regular file the user may not write is not replaced: a rename needs
  // only the folder's right, and would take it over.
  ofReplaced,
  // What a new file gets, whatever stands at the name: scratch that nothing
  // is kept in (the print script).
  ofUmask,
};

// Why a replace failed.
enum class ReplaceFailure {
  none,
  look,         // what stands at the name could not be looked at
  notWritable,  // a regular file there that this user may not write
  ownerOnly,    // another user's, in a folder where only a file's owner may replace it
  groupLost,    // its group could not be kept, and no list can keep its rights
  ownerLost,    // its former owner would lose a right, and no list can keep it
  listNotSet,   // the new file's access list could not be set
  write,        // the new file could not be made, written or flushed
  rename,       // it could not be put in place
};

// Who would lose what where no list can keep their rights (groupLost,
// ownerLost).
struct LostRights {
  unsigned bits = 0;        // what they would lose: read 4, write 2, execute 1
  unsigned user = 0;        // ownerLost: the former owner
  unsigned group = 0;       // ownerLost: the group the new file keeps
  bool groupsKnown = true;  // ownerLost: whether the former owner's groups were found out
};

// A new file beside target, named as the program names its work files of
// kind (see WorkNameBeside), removed again unless it is kept or renamed. Its rights
// come as from says; rights outside limit are taken away (a copy is never
// open to more users than its source); its owner always keeps the rights to
// read and write it.
class TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& target, WorkKind kind = WorkKind::temporary,
                NewRights from = NewRights::ofReplaced,
                unsigned limit = kAnyRights);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // False once any step failed; error() says why (an errno), failure() at
  // which step.
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  ReplaceFailure failure() const { return failure_; }
  const std::string& path() const { return path_; }
  // The open file, lent to a caller that writes or reads it in place: it
  // stays this object's, closed by Finish() or with the object; -1 once
  // closed, or where it could not be made.
  int fd() const { return fd_; }
  // What stood at target when this file was made (for rights from it).
  const NameState& replaced() const { return replaced_; }
  // What the members of the replaced file's group (groupLost), or its
  // former owner (ownerLost), would lose.
  const LostRights& lost() const { return lost_; }

  bool Write(std::string_view bytes);
  // Gives the file its rights (until then it is the owner's alone), and
  // closes it, flushed to disk unless it is scratch that nothing is lost
  // with (a print script written again at the next print); stamp() is then
  // the file made.
  bool Finish(bool durable = true);
  const FileStamp& stamp() const { return stamp_; }
  // Renames the finished file over target, and makes the rename durable
  // where the file is: flushes its folder.
  bool RenameOverTarget(bool durable = true);
  // Why that flush failed (an errno), once the file is in place: its new
  // contents may then be lost with a power cut, and the caller says so. 0
  // when it was flushed, or no flush was asked for.
  int flushError() const { return flushError_; }
  // Leaves the file on disk under its temporary name; the caller removes it
  // or renames it.
  std::string Keep();

 private:
  void Fail(ReplaceFailure failure, int error);
  // The rights the finished file gets, worked out when it was made.
  void GiveRights();

  std::filesystem::path target_;
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  ReplaceFailure failure_ = ReplaceFailure::none;
  int flushError_ = 0;
  bool kept_ = false;
  NameState replaced_;
  FileStamp stamp_;
  FileRights rights_;          // what the finished file gets
  bool listed_ = false;        // it was made with a list (its folder's default)
  bool replacesList_ = false;  // ...which rights_ replaces, as a replaced file's
  bool rightsPerFile_ = true;  // its medium keeps them
  LostRights lost_;
};

// Whether the regular file at path is one this user may not write, looked
// at without following a link. Only a refusal of the right counts: another
// fault (a disk gone read-only) fails the write itself, with its reason.
bool WriteRefused(const std::filesystem::path& path);
// The same for the right to read it.
bool ReadRefused(const std::filesystem::path& path);

// Whether what stands at target (seen there) is another user's in a folder
// where only a file's owner, or the folder's, may rename over it or remove
// it (the sticky bit), and this user may not do so: asked before anything
// is written, since the rename at the end would be refused.
bool OnlyItsOwnerMayReplace(const std::filesystem::path& target, const NameState& seen);
// The folder's rule alone: whether a folder (sticky or not, owned by
// folderOwner) keeps user from renaming over or removing a file of
// fileOwner's, as far as their ids show it (a user who may change any file's
// owner is not known here).
bool StickyRuleKeepsOut(bool sticky, unsigned folderOwner, unsigned fileOwner, unsigned user);

// Flushes a folder's entries to disk, so a rename in it survives a power cut:
// 0, or why it could not be (an errno). A file system that cannot flush a
// folder at all counts as flushed.
int SyncFolder(const std::filesystem::path& folder);

struct ReplaceResult {
  ReplaceFailure failure = ReplaceFailure::none;
  int error = 0;       // the errno of the step that failed
  NameState replaced;  // what stood at the name (not looked at when failure is look)
  LostRights lost;     // who would lose what (groupLost, ownerLost)
  // Replaced, but its folder could not be flushed (an errno): the new file
  // is in place, not known to be on the disk.
  int flushError = 0;
  explicit operator bool() const { return failure == ReplaceFailure::none; }
};
// target replaced by bytes as above, flushed and made durable. On failure
// nothing is left behind and whatever stood at target stays.
ReplaceResult ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes,
                               NewRights from = NewRights::ofReplaced);

}  // namespace morivo::disk
