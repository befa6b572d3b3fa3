#pragma once
// A file's access list (POSIX ACL), set and shown for the tests of shared
// folders: users and groups always by number, whatever names the machine
// knows for them.
#include <acl/libacl.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/acl.h>

namespace morivo::test {

// The list as "getfacl -n" shows it, on one line: "u::rw-,u:5001:rw-,...".
inline std::string AccessListOf(const std::filesystem::path& p) {
  acl_t list = ::acl_get_file(p.c_str(), ACL_TYPE_ACCESS);
  if (!list) return "(" + std::string(std::strerror(errno)) + ")";
  char* text = ::acl_to_any_text(list, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
  std::string shown = text ? text : "";
  ::acl_free(text);
  ::acl_free(list);
  return shown;
}

// Whether the file has a list beyond its mode bits.
inline bool HasAccessList(const std::filesystem::path& p) {
  acl_t list = ::acl_get_file(p.c_str(), ACL_TYPE_ACCESS);
  if (!list) return false;
  const bool listed = ::acl_equiv_mode(list, nullptr) != 0;
  ::acl_free(list);
  return listed;
}

// Sets the list of the given type from its text; 0, or why it could not be
// set (EOPNOTSUPP on a file system without lists).
inline int SetAccessList(const std::filesystem::path& p, acl_type_t type, const char* text) {
  acl_t list = ::acl_from_text(text);
  if (!list) return errno;
  const int set = ::acl_set_file(p.c_str(), type, list);
  const int error = errno;
  ::acl_free(list);
  return set == 0 ? 0 : error;
}

}  // namespace morivo::test
