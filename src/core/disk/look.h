#pragma once
// What stands at a name, looked at where it stands: a link is not followed,
// and nothing is opened, so a pipe or a device is never waited on.
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "core/disk/stamp.h"

namespace morivo::disk {

struct NameState {
  bool exists = false;  // something stands at the name
  // Why it could not be looked at: an errno other than "no such file". Such
  // a name may well hold a file, and is never taken for an empty one.
  int error = 0;
  struct stat st {};  // what stands there, when it exists

  bool IsFile() const { return exists && S_ISREG(st.st_mode); }
  // Something stands there that is no regular file: a link, a folder, a
  // pipe, a socket or a device.
  bool IsOther() const { return exists && !S_ISREG(st.st_mode); }
  // Its stamp; no file's and with the error where it could not be looked at.
  FileStamp Stamp() const;
};

// followLink: what a link at the name leads to is looked at instead (for a
// file the user chose, such as a benefit file to read).
NameState LookAtName(const std::filesystem::path& path, bool followLink = false);

// The names in a folder ("." and ".." left out), in no order. A listing
// cut short by a signal is made again, as every other call is; error is
// why it could not be made (an errno), else 0.
struct FolderNames {
  std::vector<std::string> names;
  int error = 0;
};
FolderNames ListFolder(const std::filesystem::path& folder);

// What a file type is, in words for a message: "フォルダです", "名前付きパイプです"...
std::string KindOfFile(unsigned mode);

}  // namespace morivo::disk
