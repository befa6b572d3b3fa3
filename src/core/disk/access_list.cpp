#include "core/disk/access_list.h"

#include <acl/libacl.h>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/acl.h>
#include <unistd.h>

#include "core/disk/look.h"
#include "core/disk/system_calls.h"

namespace morivo::disk {
namespace {

// A file system that keeps no lists: the mode bits say all.
bool KeepsNoLists(int error) { return error == EOPNOTSUPP || error == ENOSYS; }

unsigned BitsOf(acl_entry_t entry) {
  acl_permset_t set = nullptr;
  if (acl_get_permset(entry, &set) != 0) return 0;
  return (acl_get_perm(set, ACL_READ) == 1 ? 4u : 0u) | (acl_get_perm(set, ACL_WRITE) == 1 ? 2u : 0u) |
         (acl_get_perm(set, ACL_EXECUTE) == 1 ? 1u : 0u);
}

bool SetBits(acl_entry_t entry, unsigned bits) {
  acl_permset_t set = nullptr;
  if (acl_get_permset(entry, &set) != 0 || acl_clear_perms(set) != 0) return false;
  if ((bits & 4) && acl_add_perm(set, ACL_READ) != 0) return false;
  if ((bits & 2) && acl_add_perm(set, ACL_WRITE) != 0) return false;
  if ((bits & 1) && acl_add_perm(set, ACL_EXECUTE) != 0) return false;
  return acl_set_permset(entry, set) == 0;
}

// fn(tag, entry) for every entry, until it returns false; false then.
template <class Fn>
bool EveryEntry(acl_t list, Fn fn) {
  acl_entry_t entry = nullptr;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(list, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag = ACL_UNDEFINED_TAG;
    if (acl_get_tag_type(entry, &tag) != 0 || !fn(tag, entry)) return false;
  }
  return true;
}

bool ById(const NamedRights& a, const NamedRights& b) { return a.id < b.id; }

// The rights a list gives, its mask applied; owner and group from st.
FileRights RightsOfList(acl_t list, const struct stat& st) {
  FileRights rights = RightsOfMode(st);
  unsigned mask = 7;
  EveryEntry(list, [&](acl_tag_t tag, acl_entry_t entry) {
    const unsigned bits = BitsOf(entry);
    switch (tag) {
      case ACL_USER_OBJ: rights.owner = bits; break;
      case ACL_GROUP_OBJ: rights.group = bits; break;
      case ACL_OTHER: rights.other = bits; break;
      case ACL_MASK: mask = bits; break;
      case ACL_USER:
      case ACL_GROUP:
        if (void* id = acl_get_qualifier(entry)) {
          const unsigned named = tag == ACL_USER ? *static_cast<uid_t*>(id) : *static_cast<gid_t*>(id);
          (tag == ACL_USER ? rights.users : rights.groups).push_back({named, bits});
          acl_free(id);
        }
        break;
      default: break;
    }
    return true;
  });
  rights.group &= mask;
  for (auto* named : {&rights.users, &rights.groups}) {
    for (NamedRights& n : *named) n.bits &= mask;
    std::sort(named->begin(), named->end(), ById);
  }
  return rights;
}

// The rights of what st describes, from its list where there is one (list
// may be null: read failed with errno).
FileRights RightsFromRead(acl_t list, const struct stat& st, int& error) {
  if (!list) {
    if (!KeepsNoLists(errno)) error = errno;
    return RightsOfMode(st);
  }
  FileRights rights = RightsOfList(list, st);
  acl_free(list);
  return rights;
}

bool Holds(const std::vector<unsigned>& ids, unsigned id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

const NamedRights* Named(const std::vector<NamedRights>& entries, unsigned id) {
  for (const NamedRights& n : entries)
    if (n.id == id) return &n;
  return nullptr;
}

bool AddEntry(acl_t* list, acl_tag_t tag, unsigned bits, const unsigned* id = nullptr) {
  acl_entry_t entry = nullptr;
  if (acl_create_entry(list, &entry) != 0 || acl_set_tag_type(entry, tag) != 0) return false;
  if (id) {
    const uid_t qualifier = static_cast<uid_t>(*id);  // uid_t and gid_t are one type on Linux
    if (acl_set_qualifier(entry, &qualifier) != 0) return false;
  }
  return SetBits(entry, bits);
}

}  // namespace

unsigned FileRights::Mode() const {
  unsigned groupClass = group;
  for (const auto* named : {&users, &groups})
    for (const NamedRights& n : *named) groupClass |= n.bits;
  return (owner & 7) << 6 | (groupClass & 7) << 3 | (other & 7);
}

FileRights RightsOfMode(const struct stat& st) {
  FileRights rights;
  rights.uid = st.st_uid;
  rights.gid = st.st_gid;
  rights.owner = (st.st_mode >> 6) & 7;
  rights.group = (st.st_mode >> 3) & 7;
  rights.other = st.st_mode & 7;
  return rights;
}

FileRights RightsOfFile(const std::filesystem::path& path, const struct stat& seen, int& error) {
  error = 0;
  // Held as a place, not opened for reading: the file is pinned where it
  // stands (no link followed), and no right to read it is needed. Its list
  // is read through the descriptor's name in /proc, which leads to that
  // very file.
  const int fd = OpenPath(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return RightsOfMode(seen);
  }
  FileRights rights = RightsOfMode(seen);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino) {
    error = EAGAIN;  // another file was put at the name since it was looked at
  } else {
    const std::string pinned = "/proc/self/fd/" + std::to_string(fd);
    acl_t list = acl_get_file(pinned.c_str(), ACL_TYPE_ACCESS);
    if (!list && errno == ENOENT) {
      // No /proc: read by name, and only while the name holds the file.
      list = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
      const int readError = errno;
      const NameState now = LookAtName(path);
      if (list && (!now.IsFile() || now.st.st_dev != seen.st_dev || now.st.st_ino != seen.st_ino)) {
        acl_free(list);
        list = nullptr;
        errno = EAGAIN;
      } else {
        errno = readError;
      }
    }
    rights = RightsFromRead(list, st, error);
  }
  CloseDescriptor(fd);
  return rights;
}

FileRights RightsOfFolder(const std::filesystem::path& folder, int& error) {
  error = 0;
  // A folder is opened, not read: no pipe or device is waited on.
  const int fd = OpenPath(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return {};
  }
  FileRights rights = RightsOfDescriptor(fd, error);
  CloseDescriptor(fd);
  return rights;
}

FileRights RightsOfDescriptor(int fd, int& error) {
  error = 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = errno;
    return {};
  }
  return RightsFromRead(acl_get_fd(fd), st, error);
}

unsigned RightsFor(const FileRights& file, unsigned uid, const std::vector<unsigned>& groups) {
  if (uid == file.uid) return file.owner;
  if (const NamedRights* named = Named(file.users, uid)) return named->bits;
  bool matched = false;
  unsigned bits = 0;
  if (Holds(groups, file.gid)) {
    matched = true;
    bits |= file.group;
  }
  for (const NamedRights& g : file.groups)
    if (Holds(groups, g.id)) {
      matched = true;
      bits |= g.bits;
    }
  return matched ? bits : file.other;
}

unsigned RightsForThisUser(const FileRights& file) { return RightsFor(file, ::geteuid(), GroupsOfThisProcess()); }

unsigned RightsOfGroup(const FileRights& file, unsigned gid) {
  return RightsFor(file, static_cast<unsigned>(static_cast<uid_t>(-1)), {gid});
}

std::vector<unsigned> GroupsOfThisProcess() {
  std::vector<unsigned> groups{::getegid()};
  const int count = ::getgroups(0, nullptr);
  if (count > 0) {
    std::vector<gid_t> more(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, more.data());
    for (int i = 0; i < got; ++i) groups.push_back(more[static_cast<std::size_t>(i)]);
  }
  return groups;
}

std::optional<std::vector<unsigned>> GroupsOfUser(unsigned uid) {
  std::vector<unsigned> groups(32);
  for (int tries = 0; tries < 8; ++tries) {
    int count = static_cast<int>(groups.size());
    const int found = LookUpGroupsOfUser(uid, groups.data(), &count);
    if (found >= 0) {
      groups.resize(static_cast<std::size_t>(found));
      return groups;
    }
    if (errno != ERANGE) return std::nullopt;
    groups.resize(std::max(static_cast<std::size_t>(count > 0 ? count : 0), groups.size() * 2));
  }
  return std::nullopt;
}

NewFileRights RightsOfNewFile(const std::filesystem::path& folder, unsigned umask) {
  NewFileRights fresh;
  fresh.mode = 0666 & ~umask;
  // A folder whose default list cannot be read gives what the umask gives,
  // as one without a list does: no right is made up.
  acl_t list = acl_get_file(folder.c_str(), ACL_TYPE_DEFAULT);
  if (!list) return fresh;
  if (acl_entries(list) > 0) {
    // As the system makes the file: the entries that stand for the mode
    // bits (the owner, the mask or else the own group, the others) no wider
    // than 0666.
    unsigned owner = 0, group = 0, mask = 0, other = 0;
    bool masked = false;
    EveryEntry(list, [&](acl_tag_t tag, acl_entry_t entry) {
      switch (tag) {
        case ACL_USER_OBJ: owner = BitsOf(entry); break;
        case ACL_GROUP_OBJ: group = BitsOf(entry); break;
        case ACL_MASK:
          mask = BitsOf(entry);
          masked = true;
          break;
        case ACL_OTHER: other = BitsOf(entry); break;
        default: break;
      }
      return true;
    });
    fresh.mode = 0666 & ((owner << 6) | ((masked ? mask : group) << 3) | (other & ~umask & 7));
  }
  acl_free(list);
  return fresh;
}

FileRights RightsOfReplacement(const Replacing& replacing) {
  const FileRights& old = replacing.old;
  const bool own = replacing.saver == old.uid;
  FileRights made;
  made.uid = replacing.saver;
  made.gid = replacing.newGroup;
  made.other = own ? old.other : old.other & replacing.newFileOther;
  made.owner = RightsFor(old, replacing.saver, replacing.saverGroups);
  std::map<unsigned, unsigned> users, groups;
  for (const NamedRights& u : old.users)
    if (u.id != replacing.saver) users[u.id] = u.bits;
  if (!own) users[old.uid] = old.owner;
  for (const NamedRights& g : old.groups) groups[g.id] = g.bits;
  groups.erase(replacing.newGroup);
  if (replacing.newGroup == old.gid) {
    made.group = RightsOfGroup(old, old.gid);
  } else {
    // What the new group's members had without the old group: an entry
    // naming their group, else what the others get; but a member of a
    // group an entry holds to less (a deny: group:x:--- where the others
    // may read) had only what that entry gave, and matching the new group
    // now would add to it. So without an entry of its own, the new group
    // gets no more than any group entry of the file gives.
    const NamedRights* named = Named(old.groups, replacing.newGroup);
    const unsigned bits = RightsOfGroup(old, old.gid);
    unsigned held = made.other & bits;
    for (const auto& [id, other] : groups)
      if (id != old.gid) held &= other;
    made.group = named ? named->bits : held;
    // The old group's entry, unless it gives its members no more than they
    // get without it: what the others get, and nothing beyond any group
    // entry they may match as well. Saves back and forth between clerks of
    // groups of their own then leave no entry of nothing behind.
    bool needed = bits != made.other || (bits & ~made.group) != 0;
    for (const auto& [id, other] : groups)
      if (id != old.gid && (bits & ~other) != 0) needed = true;
    if (needed)
      groups[old.gid] = bits;
    else
      groups.erase(old.gid);
  }
  const unsigned limit = replacing.limit;
  made.owner = (made.owner & (limit >> 6) & 7) | 6;
  made.group &= (limit >> 3) & 7;
  made.other &= limit & 7;
  for (const auto& [id, bits] : users) made.users.push_back({id, bits & (limit >> 3) & 7});
  for (const auto& [id, bits] : groups) made.groups.push_back({id, bits & (limit >> 3) & 7});
  if (!own && replacing.formerOwnerGroups) {
    // The former owner's entry goes where, without it, the file gives them
    // exactly what it would give: no less, and no more either (an owner
    // who had narrower rights than their group keeps the narrower).
    FileRights without = made;
    const auto entry = std::find_if(without.users.begin(), without.users.end(),
                                    [&](const NamedRights& u) { return u.id == old.uid; });
    const unsigned kept = entry->bits;
    without.users.erase(entry);
    if (RightsFor(without, old.uid, *replacing.formerOwnerGroups) == kept) made = std::move(without);
  }
  return made;
}

unsigned LostWithoutList(const Replacing& replacing, const FileRights& rights) {
  if (replacing.newGroup == replacing.old.gid) return 0;
  return RightsOfGroup(replacing.old, replacing.old.gid) & ~rights.other & 7;
}

int PutRights(int fd, const FileRights& rights, bool listed) {
  if (!rights.Listed() && !listed) return ChangeMode(fd, rights.Mode()) == 0 ? 0 : errno;
  acl_t list = rights.Listed() ? acl_init(static_cast<int>(5 + rights.users.size() + rights.groups.size()))
                               : acl_from_mode(static_cast<mode_t>(rights.Mode()));
  if (!list) return errno;
  bool made = true;
  if (rights.Listed()) {
    made = AddEntry(&list, ACL_USER_OBJ, rights.owner) && AddEntry(&list, ACL_GROUP_OBJ, rights.group) &&
           AddEntry(&list, ACL_OTHER, rights.other) && AddEntry(&list, ACL_MASK, (rights.Mode() >> 3) & 7);
    for (const NamedRights& u : rights.users) made = made && AddEntry(&list, ACL_USER, u.bits, &u.id);
    for (const NamedRights& g : rights.groups) made = made && AddEntry(&list, ACL_GROUP, g.bits, &g.id);
  }
  int error = 0;
  if (!made)
    error = errno != 0 ? errno : EINVAL;
  else if (PutAccessList(fd, list) != 0)
    error = errno;
  acl_free(list);
  return error;
}

std::string RightsLetters(unsigned mode) {
  std::string text;
  for (int shift = 6; shift >= 0; shift -= 3) {
    text += (mode >> shift) & 4 ? 'r' : '-';
    text += (mode >> shift) & 2 ? 'w' : '-';
    text += (mode >> shift) & 1 ? 'x' : '-';
  }
  return text;
}

}  // namespace morivo::disk
