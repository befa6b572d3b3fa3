#pragma once
// Who may read and write a file: its owner, its group, the others, and the
// users and groups its access control list (POSIX ACL) names. A file that
// replaces another gets the old one's rights for every user and group (see
// RightsOfReplacement): a folder shared through a group or through a list
// stays shared, and nobody the old file kept out is let in.
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace morivo::disk {

// A user or a group a list names, with what the list gives it: read 4,
// write 2, execute 1.
struct NamedRights {
  unsigned id = 0;
  unsigned bits = 0;
  friend bool operator==(const NamedRights&, const NamedRights&) = default;
};

// A file's rights as the system applies them: every entry of the group
// class already cut by the list's mask, so that its bits are what it gives.
struct FileRights {
  unsigned uid = 0, gid = 0;  // the file's owner and group
  unsigned owner = 0, group = 0, other = 0;
  std::vector<NamedRights> users, groups;  // in the order of their ids

  // Names a user or a group: only a list can hold that.
  bool Listed() const { return !users.empty() || !groups.empty(); }
  // The mode bits the system shows for these rights (the group's are the
  // list's mask where there is a list).
  unsigned Mode() const;
  friend bool operator==(const FileRights&, const FileRights&) = default;
};

// The rights the mode bits of st give (no list).
FileRights RightsOfMode(const struct stat& st);

// The rights of the regular file at path, looked at before (seen): read
// from the very file seen, even one this user may not read, without
// following a link. Where its file system keeps no lists, its mode bits.
// error is why they could not be read (an errno), else 0.
FileRights RightsOfFile(const std::filesystem::path& path, const struct stat& seen, int& error);
// The same of a folder (a link to it followed, as the folder a user chose),
// or of a file open at fd.
FileRights RightsOfFolder(const std::filesystem::path& folder, int& error);
FileRights RightsOfDescriptor(int fd, int& error);

// What a process of user uid, in groups, may do with a file, as the system
// decides it: as its owner, else by the entry naming it, else by every
// group entry of its groups together (where one matches, the others' bits
// do not count), else as one of the others.
unsigned RightsFor(const FileRights& file, unsigned uid, const std::vector<unsigned>& groups);
// The same for this process.
unsigned RightsForThisUser(const FileRights& file);
// What a member of group gid gets through its group alone: the file's own
// group's bits and those of an entry naming it, else the others'.
unsigned RightsOfGroup(const FileRights& file, unsigned gid);
// This process's groups: its own and the supplementary ones.
std::vector<unsigned> GroupsOfThisProcess();
// The groups of user uid, as the system's user database has them; nothing
// where it knows no such user or cannot be read.
std::optional<std::vector<unsigned>> GroupsOfUser(unsigned uid);

// What the system gives a file made in folder with the rights 0666: where
// the folder has a default list, what that list gives (the umask does not
// count there), else what the umask gives. The other users get no more
// than the umask lets them have, even where a default list gives more.
struct NewFileRights {
  unsigned mode = 0;  // owner, group (with a list: its mask) and other
};
NewFileRights RightsOfNewFile(const std::filesystem::path& folder, unsigned umask);

// A file replaced by a file of saver's (in saverGroups), whose group is
// newGroup: the old file's group where it was kept.
struct Replacing {
  FileRights old;
  unsigned saver = 0;
  std::vector<unsigned> saverGroups;
  unsigned newGroup = 0;
  unsigned newFileOther = 0;  // what a new file's others get in that folder
  unsigned limit = 0777;      // rights outside it are taken away (a copy's source's)
  // The groups of the old file's owner, where the saver is another user
  // and they could be looked up.
  std::optional<std::vector<unsigned>> formerOwnerGroups;
};
// The new file's rights: every user and group may do with it what they
// could with the old file, the one rule a replaced file keeps.
// - The saver owns it, with the rights the saver had, and always read and
//   write; a list's entry naming the saver folds into the owner's.
// - A former owner keeps the owner's rights through an entry naming them,
//   unless the new file gives them those very rights without it (by the
//   groups they are in, looked up, or as one of the others): saves back
//   and forth between members of the group a file keeps add no list, and
//   one taken out of that group later keeps nothing by an old entry.
// - The old group keeps its rights: as the file's group where it is kept,
//   else through an entry naming it (left out where it gives no more than
//   its members get without it); the new group then gets what its members
//   had (an entry naming it, else the others' rights, but no more than any
//   group entry gives: a member a deny entry held out stays out), and an
//   entry naming it folds into the group's own.
// - Other users and groups named keep their entries as they were.
// - The others get no more than a new file's others where the file was
//   another user's: its owner's loose rights are not passed on.
// - Nothing outside limit.
// A folder's default list has no say: it is for new files.
FileRights RightsOfReplacement(const Replacing& replacing);
// Where no list can be kept, the rights the members of the old group
// would lose with the new file's mode alone (0 when none): its group not
// kept, they are only others to it.
unsigned LostWithoutList(const Replacing& replacing, const FileRights& rights);

// Gives the open file fd rights: a list where they name a user or a group,
// or where listed says the file has one that must go (inherited from its
// folder's default list); else its mode. 0, or why it failed (an errno).
int PutRights(int fd, const FileRights& rights, bool listed);

// rw-r----- for bits 0640.
std::string RightsLetters(unsigned mode);

}  // namespace morivo::disk
