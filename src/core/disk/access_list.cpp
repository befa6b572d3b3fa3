#include "core/disk/access_list.h"

#include <acl/libacl.h>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/acl.h>
#include <unistd.h>

#include "core/disk/look.h"
#include "core/disk/system_calls.h"

namespace morivo::disk {
namespace {

// A file system that keeps no lists: there is nothing to carry over.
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

}  // namespace

NewFileRights RightsOfNewFile(const std::filesystem::path& folder, unsigned umask) {
  NewFileRights fresh;
  fresh.mode = 0666 & ~umask;
  fresh.ownGroup = (fresh.mode >> 3) & 7;
  // A folder whose default list cannot be read gives what the umask gives,
  // as one without a list does: no right is made up.
  acl_t list = acl_get_file(folder.c_str(), ACL_TYPE_DEFAULT);
  if (!list) return fresh;
  if (acl_entries(list) > 0) {
    // As the system makes the file: the entries that stand for the mode
    // bits (the owner, the mask or else the own group, the others) no wider
    // than 0666; the own group's entry under a mask as it is.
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
    fresh.ownGroup = group & 6;
  }
  acl_free(list);
  return fresh;
}

AccessList::~AccessList() {
  if (list_) acl_free(list_);
}

AccessList::AccessList(AccessList&& other) noexcept : list_(other.list_) { other.list_ = nullptr; }

AccessList& AccessList::operator=(AccessList&& other) noexcept {
  if (this != &other) {
    if (list_) acl_free(list_);
    list_ = other.list_;
    other.list_ = nullptr;
  }
  return *this;
}

AccessList AccessList::OfFile(const std::filesystem::path& path, const struct stat& seen, int& error) {
  error = 0;
  AccessList found;
  // Held as a place, not opened for reading: the file is pinned where it
  // stands (no link followed), and no right to read it is needed. Its list
  // is read through the descriptor's name in /proc, which leads to that
  // very file.
  const int fd = OpenPath(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return found;
  }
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
    if (!list) {
      if (!KeepsNoLists(errno)) error = errno;
    } else if (acl_equiv_mode(list, nullptr) == 0) {
      acl_free(list);  // no more than the mode bits say
    } else {
      found.list_ = list;
    }
  }
  CloseDescriptor(fd);
  return found;
}

int AccessList::PutOn(int fd, unsigned rights, bool groupKept, unsigned newGroup) const {
  if (!list_) return 0;
  acl_t list = acl_dup(static_cast<acl_t>(list_));
  if (!list) return errno;
  unsigned mask = 7;
  errno = 0;
  EveryEntry(list, [&](acl_tag_t tag, acl_entry_t entry) {
    if (tag == ACL_MASK) mask = BitsOf(entry);
    return true;
  });
  const bool set = EveryEntry(list, [&](acl_tag_t tag, acl_entry_t entry) {
    switch (tag) {
      case ACL_USER_OBJ: return SetBits(entry, (rights >> 6) & 7);
      case ACL_GROUP_OBJ: return groupKept || SetBits(entry, newGroup & 7);
      case ACL_MASK: return SetBits(entry, (rights >> 3) & 7 & mask);
      case ACL_OTHER: return SetBits(entry, rights & 7);
      default: return true;
    }
  });
  int error = 0;
  if (!set)
    error = errno != 0 ? errno : EINVAL;
  else if (acl_set_fd(fd, list) != 0)
    error = errno;
  acl_free(list);
  return error;
}

}  // namespace morivo::disk
