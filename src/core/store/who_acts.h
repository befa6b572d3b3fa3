#pragma once
// Who can act in a folder, for a message that says so: whose start (in a
// backup folder, whose backup into it) takes the folder's locks and puts
// back a set cut short there, or tidies what a whole one left, and who may
// remove a file there by hand. Each user a message may name is judged by
// what decides it for that user: the rights of the folder and of the
// folders above it, the folder's sticky bit and owner, the lock files'
// owner, rights and list, and the record's owner and rights; never by what
// this user's own try met alone.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/disk/access_list.h"

namespace morivo::store {

// A user as the system decides their rights, or any member of a group
// (any user at all, without groups) that no rule names otherwise.
struct FolderUser {
  std::optional<unsigned> uid;  // none: such a member
  std::vector<unsigned> groups;
  // Whether the system's user database knew the user's groups: a user it
  // does not know is judged by the groups they would need.
  bool groupsKnown = true;
};

// What one lock file of the folder is, as it stands.
struct LockFileFacts {
  bool exists = false;
  // An empty plain file of one name: anything else there is no lock file,
  // and keeps every start from locking the folder.
  bool lockFile = true;
  bool known = true;  // its rights could be read
  disk::FileRights rights;
};

// What decides, for any user, what that user may do in a folder.
struct FolderAccess {
  std::filesystem::path folder;
  bool known = false;  // the folder could be looked at
  bool data = true;    // the data folder: a start takes both locks there; a backup folder: a backup its write lock
  disk::FileRights rights;  // the folder's
  bool sticky = false;
  std::vector<disk::FileRights> above;  // the folders above it, each searched on the way
  LockFileFacts instance, write;
  unsigned me = 0;  // this user
  std::vector<unsigned> myGroups;
};
FolderAccess LookAtAccess(const std::filesystem::path& folder);

// What a record of a set asks of whoever acts on it.
struct RecordDeed {
  unsigned owner = 0;       // the record's: in a sticky folder, only that user acts on it
  disk::FileRights rights;  // the record file's: it is read first
  bool rightsKnown = true;
  // The owners of the files its put-back renames over or removes: in a
  // sticky folder, only their owner or the folder's may.
  std::vector<unsigned> replaced;
};

// Whether user's start (in a backup folder, backup into it) takes the
// folder's locks and may write it; locksMended: as if the lock files were
// made anew for every user who may write the folder.
bool StartWrites(const FolderAccess& access, const FolderUser& user, bool locksMended = false);
// Whether user may read and write the folder's names at all, lock or not.
bool WritesFolder(const FolderAccess& access, const FolderUser& user);
// Whether user's start acts on every record of deeds (puts its set back,
// or tidies it, or tells its note).
bool ActsOn(const FolderAccess& access, const FolderUser& user, const std::vector<RecordDeed>& deeds,
            bool locksMended = false);
// Whether user may remove a file of owner's from the folder by hand.
bool MayRemove(const FolderAccess& access, const FolderUser& user, unsigned owner);
// This user, or another user a message names, as the system knows them.
FolderUser UserOf(const FolderAccess& access, unsigned uid);

// The users that some deed is open to, for a message.
struct Doers {
  std::vector<unsigned> users;   // users named one by one
  // Users whose groups are not known, who may where they are in the group
  // given.
  std::vector<std::pair<unsigned, unsigned>> ifInGroup;
  std::vector<unsigned> groups;  // every member of these may
  // Every user in all the groups of one of these sets may (where a member
  // of only some of them may not: one group gives the folder, another the
  // lock files).
  std::vector<std::vector<unsigned>> groupSets;
  std::vector<unsigned> except;  // but these members of them
  bool others = false;           // any other user may
  bool everyWriter = false;      // every user who may write the folder may
  bool None() const {
    return users.empty() && ifInGroup.empty() && groups.empty() && groupSets.empty() && !others && !everyWriter;
  }
  friend bool operator==(const Doers&, const Doers&) = default;
};
// Whose start acts on every record of deeds (see ActsOn).
Doers WhoActs(const FolderAccess& access, const std::vector<RecordDeed>& deeds, bool locksMended = false);
// Who may remove a file of owner's by hand (see MayRemove).
Doers WhoMayRemove(const FolderAccess& access, unsigned owner);

// The users of doers as a message names them ("ユーザー「a」か、グループ
// 「office」のユーザー（ユーザー「b」を除く）"), each with what they are to
// the folder where that tells why they may: owner (the record's writer, or
// a file's owner) as ownerRole says, the lock files' owner (not for a
// removal, which needs no lock), the folder's owner.
std::string DoersText(const FolderAccess& access, const Doers& doers, std::optional<unsigned> owner = std::nullopt,
                      std::string_view ownerRole = "記録を書いた", bool removal = false);
// Whether this user is the one a message would send to the folder's
// manager: the folder's owner, or root.
bool ManagesFolder(const FolderAccess& access);
// Whether this user owns the folder but may not remove owner's file from
// it as its rights stand, while nobody else may either: the owner may give
// themselves the right to write it (chmod), which needs no other's help.
bool OwnsFolderItCannotWrite(const FolderAccess& access, unsigned owner);
// Who may remove a file of owner's, as a message names them: those who
// may, then the folder's manager, where that is not this user; this user,
// once they give themselves the right, where the folder is theirs alone
// to open.
std::string RemoversText(const FolderAccess& access, unsigned owner);
// What this user is asked to do with a file of owner's there: object and
// deed make the request ("このファイルを" "削除"). Do it, where this user
// may; give themselves the right to write the folder first, where it is
// theirs (OwnsFolderItCannotWrite); else have those who may do it.
std::string RemoveRequest(const FolderAccess& access, unsigned owner, std::string_view deed = "削除",
                          std::string_view object = "このファイルを");

}  // namespace morivo::store
