#pragma once
// The access control lists (POSIX ACLs) a file replaced whole deals with:
// what a new file gets in a folder with a default list, and a file's own
// list, carried over to the file that replaces it. A folder shared through
// lists gives its users their rights by name; a new file that dropped the
// names, or emptied the list's mask, would shut them out.
#include <filesystem>
#include <sys/stat.h>

namespace morivo::disk {

// What the system gives a file made in folder with the rights 0666: where
// the folder has a default list, what that list gives (the umask does not
// count there), else what the umask gives. The other users get no more
// than the umask lets them have, even where a default list gives more.
struct NewFileRights {
  unsigned mode = 0;      // owner, group (with a list: its mask) and other
  unsigned ownGroup = 0;  // the entry of the file's own group (0-7), under a list's mask
};
NewFileRights RightsOfNewFile(const std::filesystem::path& folder, unsigned umask);

// A file's access list where it says more than the mode bits (a user or a
// group named in it), held until it is put on the file that replaces it.
class AccessList {
 public:
  AccessList() = default;
  ~AccessList();
  AccessList(AccessList&& other) noexcept;
  AccessList& operator=(AccessList&& other) noexcept;
  AccessList(const AccessList&) = delete;
  AccessList& operator=(const AccessList&) = delete;

  // The list of the regular file at path, looked at before (seen): none
  // where its mode bits say all, or where its file system keeps no lists.
  // It is read from the very file seen, even one this user may not read;
  // error is why it could not be (an errno), else 0.
  static AccessList OfFile(const std::filesystem::path& path, const struct stat& seen, int& error);
  explicit operator bool() const { return list_ != nullptr; }

  // Puts the list on the open file fd: owner and other as rights says, the
  // mask no wider than both rights' group bits and the list's own mask, the
  // named users and groups as they were. The file's own group keeps its
  // entry where the file kept its group; another group gets newGroup.
  // 0, or why it failed (an errno).
  int PutOn(int fd, unsigned rights, bool groupKept, unsigned newGroup) const;

 private:
  void* list_ = nullptr;  // an acl_t, freed with the list
};

}  // namespace morivo::disk
