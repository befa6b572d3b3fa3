#include "core/disk/replace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/access_list.h"
#include "core/disk/medium.h"
#include "core/disk/system_calls.h"

namespace morivo::disk {
namespace fs = std::filesystem;
namespace {

// What the kernel says of this process: its umask, and whether it may
// rename over or remove anyone's file in a folder with the sticky bit
// (CAP_FOWNER). Where /proc does not tell, the umask is set and put back at
// once, and only root is taken to hold the right.
struct ProcessRights {
  mode_t umask = 022;
  bool ownsEveryFile = false;
};

ProcessRights CurrentProcessRights() {
  ProcessRights rights;
  bool umaskFound = false;
  bool capsFound = false;
  if (FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (!(umaskFound && capsFound) && std::fgets(line, sizeof line, f)) {
      unsigned mask = 0;
      unsigned long long caps = 0;
      if (std::sscanf(line, "Umask: %o", &mask) == 1) {
        rights.umask = static_cast<mode_t>(mask);
        umaskFound = true;
      } else if (std::sscanf(line, "CapEff: %llx", &caps) == 1) {
        constexpr unsigned kCapFowner = 3;
        rights.ownsEveryFile = (caps >> kCapFowner) & 1;
        capsFound = true;
      }
    }
    std::fclose(f);
  }
  if (!umaskFound) {
    rights.umask = ::umask(077);
    ::umask(rights.umask);
  }
  if (!capsFound) rights.ownsEveryFile = ::geteuid() == 0;
  return rights;
}

fs::path FolderOf(const fs::path& target) {
  const fs::path folder = target.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

bool WriteRefused(const fs::path& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0) return false;
  return errno == EACCES || errno == EPERM;
}

bool ReadRefused(const fs::path& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0) return false;
  return errno == EACCES || errno == EPERM;
}

bool StickyRuleKeepsOut(bool sticky, unsigned folderOwner, unsigned fileOwner, unsigned user) {
  return sticky && fileOwner != user && folderOwner != user;
}

bool OnlyItsOwnerMayReplace(const fs::path& target, const NameState& seen) {
  if (!seen.exists) return false;
  struct stat folder {};
  // A folder that cannot be looked at leaves the rename to say why.
  if (StatFile(FolderOf(target).c_str(), &folder) != 0) return false;
  return StickyRuleKeepsOut(folder.st_mode & S_ISVTX, folder.st_uid, seen.st.st_uid, ::geteuid()) &&
         !CurrentProcessRights().ownsEveryFile;
}

TemporaryFile::TemporaryFile(const fs::path& target, WorkKind kind, NewRights from, unsigned limit)
    : target_(target) {
  const ProcessRights process = CurrentProcessRights();
  const NewFileRights fresh = RightsOfNewFile(FolderOf(target), process.umask);
  // A name whose state cannot be found out may hold a file: taken for no
  // file, its replacement would get a new file's rights, not its own.
  // Scratch gets a new file's rights whatever stands there, and leaves an
  // error to the rename.
  replaced_ = LookAtName(target);
  if (from == NewRights::ofReplaced && replaced_.error) {
    Fail(ReplaceFailure::look, replaced_.error);
    return;
  }
  const bool fromOld = from == NewRights::ofReplaced && replaced_.IsFile();
  FileRights old;
  if (fromOld) {
    if (WriteRefused(target)) {
      Fail(ReplaceFailure::notWritable, EACCES);
      return;
    }
    int error = 0;
    old = RightsOfFile(target, replaced_.st, error);
    if (error) {
      Fail(ReplaceFailure::look, error);
      return;
    }
  }
  if (OnlyItsOwnerMayReplace(target, replaced_)) {
    Fail(ReplaceFailure::ownerOnly, EPERM);
    return;
  }
  // Made for the owner alone, and kept so until it is whole: a write cut
  // short leaves no part of its contents readable by others. (A default
  // list of the folder gives its entries no more than the group's bits of
  // 0600: nothing.)
  for (int tries = 0; tries < 100; ++tries) {
    path_ = WorkNameBeside(target, kind);
    fd_ = OpenPath(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    Fail(ReplaceFailure::write, errno);
    path_.clear();
    return;
  }
  struct stat made {};
  if (::fstat(fd_, &made) != 0) {
    Fail(ReplaceFailure::write, errno);
    return;
  }
  // A list the new file may have inherited that cannot be looked at could
  // let in whom its folder's default list names: no file is made so.
  const Medium medium = MediumOfNewFile(fd_, made);
  if (medium.error) {
    Fail(ReplaceFailure::write, medium.error);
    return;
  }
  rightsPerFile_ = medium.rightsPerFile;
  listed_ = medium.listed;
  if (!fromOld) {
    // What a new file gets: the folder's default list stays on it, with
    // the mask the mode gives.
    made.st_mode = (made.st_mode & ~07777u) | ((fresh.mode & limit) | S_IRUSR | S_IWUSR);
    rights_ = RightsOfMode(made);
    return;
  }
  // The group the new file was made with (the folder's, where it is
  // setgid) says whether the old file's group is kept: a guess here would
  // give the old group's rights to another group. The old file's group is
  // kept where this user may give it; but where the old list names the
  // folder's group (kept by name by a save that could not give the file
  // that group), that group comes first: it becomes the file's own again.
  std::vector<unsigned> groupsToGive;
  struct stat folder {};
  if (StatFile(FolderOf(target).c_str(), &folder) == 0 && folder.st_gid != old.gid &&
      std::any_of(old.groups.begin(), old.groups.end(), [&](const NamedRights& g) { return g.id == folder.st_gid; }))
    groupsToGive.push_back(folder.st_gid);
  groupsToGive.push_back(old.gid);
  for (const unsigned group : groupsToGive)
    if (made.st_gid == group || ChangeOwner(fd_, static_cast<unsigned>(-1), group) == 0) {
      made.st_gid = group;
      break;
    }
  Replacing replacing;
  replacing.old = old;
  replacing.saver = ::geteuid();
  replacing.saverGroups = GroupsOfThisProcess();
  replacing.newGroup = made.st_gid;
  replacing.newFileOther = fresh.mode & 7;
  replacing.limit = limit;
  if (replacing.saver != old.uid) replacing.formerOwnerGroups = GroupsOfUser(old.uid);
  rights_ = RightsOfReplacement(replacing);
  replacesList_ = true;
  if (rights_.Listed() && !medium.listsKept) {
    // No list can name the former owner or the old group: the mode alone
    // must do. The old group's members, no more in the file's group, would
    // lose its rights; a former owner named would lose what the groups
    // they are in do not give them (where their groups are unknown, all
    // the others do not get). Root may read and write any file.
    FileRights modeOnly = rights_;
    modeOnly.users.clear();
    modeOnly.groups.clear();
    if (rightsPerFile_) {
      lost_.bits = LostWithoutList(replacing, rights_);
      if (lost_.bits != 0) {
        Fail(ReplaceFailure::groupLost, EOPNOTSUPP);
        return;
      }
      for (const NamedRights& u : rights_.users) {
        if (u.id != old.uid || u.id == 0) continue;
        const auto& groups = replacing.formerOwnerGroups;
        const unsigned without = groups ? RightsFor(modeOnly, u.id, *groups) : modeOnly.other;
        lost_ = {u.bits & ~without & 7, u.id, made.st_gid, groups.has_value()};
        if (lost_.bits != 0) {
          Fail(ReplaceFailure::ownerLost, EOPNOTSUPP);
          return;
        }
      }
    }
    rights_ = modeOnly;
  }
}

void TemporaryFile::GiveRights() {
  const bool asList = rights_.Listed() || (listed_ && replacesList_);
  const int error = PutRights(fd_, rights_, listed_ && replacesList_);
  if (error == 0) return;
  // A medium that keeps no rights per user gives the file its own (the
  // same as every other file's there, the old one's as well), and refuses
  // to change them: the file goes on with them. It is known by what it
  // does: every file there shows one owner, or a change of the mode of the
  // program's own new file, which any other file system lets its owner
  // make, is refused (FAT and exFAT, through the kernel or FUSE, for the
  // medium's own user as well).
  if (!asList) {
    if (!RightsChangeRefused(error)) Fail(ReplaceFailure::write, error);
    return;
  }
  // A list refused: on such a medium the mode is refused as well, and the
  // file goes on with what the medium gives. A file system that keeps
  // rights per user but will not set this list (it reads lists, but sets
  // none; or it has no room for one) cannot keep the old file's users and
  // groups, nor take away what a folder's default list gave the new file.
  // (The mode is tried as it stands: the file is whole by now, and is
  // opened to nobody for a trial.)
  if (RightsChangeRefused(error)) {
    if (!rightsPerFile_) return;
    struct stat now {};
    if (::fstat(fd_, &now) == 0 && ChangeMode(fd_, now.st_mode & 07777) != 0 && RightsChangeRefused(errno)) return;
  }
  Fail(ReplaceFailure::listNotSet, error);
}

void TemporaryFile::Fail(ReplaceFailure failure, int error) {
  if (error_ != 0) return;
  failure_ = failure;
  error_ = error != 0 ? error : EIO;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) CloseDescriptor(fd_);
  if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
}

bool TemporaryFile::Write(std::string_view bytes) {
  if (!ok() || fd_ < 0) return false;
  if (const int error = WriteAll(fd_, bytes.data(), bytes.size())) {
    Fail(ReplaceFailure::write, error);
    return false;
  }
  return true;
}

bool TemporaryFile::Finish(bool durable) {
  if (!ok() || fd_ < 0) return false;
  GiveRights();
  struct stat st {};
  if (ok() && ((durable && SyncDescriptor(fd_) != 0) || ::fstat(fd_, &st) != 0)) Fail(ReplaceFailure::write, errno);
  const int fd = fd_;
  fd_ = -1;
  if (CloseDescriptor(fd) != 0) Fail(ReplaceFailure::write, errno);
  if (ok()) stamp_ = StampOfStat(st);
  return ok();
}

bool TemporaryFile::RenameOverTarget(bool durable) {
  if (!ok() || fd_ >= 0 || path_.empty()) return false;
  if (RenameFile(path_.c_str(), target_.c_str()) != 0) {
    Fail(ReplaceFailure::rename, errno);
    return false;
  }
  path_.clear();
  if (durable) flushError_ = SyncFolder(FolderOf(target_));
  return true;
}

std::string TemporaryFile::Keep() {
  kept_ = true;
  return path_;
}

int SyncFolder(const fs::path& folder) {
  const int fd = OpenPath(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = SyncDescriptor(fd) == 0 ? 0 : errno;
  CloseDescriptor(fd);
  // A file system that cannot flush a folder (some network and FUSE ones)
  // says so: its renames are as durable as it makes them.
  if (error == EINVAL || error == EOPNOTSUPP || error == ENOSYS) error = 0;
  return error;
}

ReplaceResult ReplaceWholeFile(const fs::path& target, std::string_view bytes, NewRights from) {
  TemporaryFile file(target, WorkKind::temporary, from);
  if (file.Write(bytes) && file.Finish()) file.RenameOverTarget();
  return {file.failure(), file.error(), file.replaced(), file.lost(), file.flushError()};
}

}  // namespace morivo::disk
