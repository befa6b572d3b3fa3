#pragma once
// What a file system keeps of its files' owners and rights. A stick of FAT
// or exFAT keeps none: every file shows the owner, the group and the rights
// its mount gives (uid=, gid=, umask=), whoever made it, and a change of
// them is refused, or cannot be shown where the mode is not one it can hold.
// Such a medium is known by what it does, whether the kernel or a FUSE
// program serves it: a file this user makes there shows another owner, or
// a change of the mode of this user's own new file is refused (which any
// file system that keeps rights per user lets a file's owner make).
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace morivo::disk {

struct Medium {
  bool rightsPerFile = true;  // each file has an owner and rights of its own
  bool listsKept = true;      // it keeps access lists
  bool listed = false;        // the file has a list beyond its mode bits
  int error = 0;              // why its list could not be looked at (an errno)
};
// Of a file this process has just made, open at fd (made: as fstat found
// it): a file of this user's that shows another owner is on a medium that
// keeps no owners.
Medium MediumOfNewFile(int fd, const struct stat& made);

// Whether a change of the rights of this user's own new file failed with
// error as such a medium refuses it (EPERM, ENOSYS, EOPNOTSUPP).
bool RightsChangeRefused(int error);

// Whether the files of folder have owners of their own: false where a file
// this user makes there shows another owner, as on a FAT or exFAT medium
// mounted for one user, whose name every file there shows, or where the
// change of its mode is refused as above, or taken and not kept. A folder that
// cannot be looked at, or where no file can be made to look, counts as one
// that keeps them: its files' owners are taken at their word.
bool OwnersKeptIn(const std::filesystem::path& folder);

// Whether the files of folder keep their inode numbers from one mount to
// the next, so that a file can be known again by its number alone. FAT and
// exFAT (a stick, in the kernel or through FUSE), any FUSE medium and SMB
// shares may number their files afresh at each mount. A folder whose file
// system cannot be found out counts as one that does not keep them.
bool InodeNumbersKeptIn(const std::filesystem::path& folder);

// Whether the kernel lets a user give a file a second name (a hard link)
// only where that user owns the file or may read and write it
// (fs.protected_hardlinks): a second name of a file that nobody but its
// owner may write was then given by its owner or by root. False where the
// setting cannot be read.
bool HardLinksProtected();

namespace testing {
// The setting as a test wants it: 0 or 1; -1 reads the system's again.
void SetHardLinkProtection(int setting);
// Where the setting is read from while SetHardLinkProtection gives none:
// path in place of /proc's file; empty reads /proc's again.
void SetHardLinkSettingFile(const std::string& path);
}  // namespace testing

}  // namespace morivo::disk
