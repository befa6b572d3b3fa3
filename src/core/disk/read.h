#pragma once
// A regular file read whole, without ever waiting: a pipe, a device or a
// folder at the name is refused, not opened for reading.
#include <filesystem>
#include <optional>
#include <string>

#include "core/disk/look.h"
#include "core/disk/stamp.h"
#include "core/text/large_block.h"

namespace morivo::disk {

// Why a file was not read.
enum class ReadFailure {
  none,
  missing,     // no file at the name
  link,        // a symbolic link, where links are not followed
  notAFile,    // a folder, a pipe, a socket or a device: see ReadResult::kind
  unreadable,  // the open or a read failed: see ReadResult::error
  changing,    // it was rewritten while it was read, every time it was tried
};

struct ReadOptions {
  // Whether a symbolic link at the name is followed to its file. Files of
  // the program's own folder never are: a link there may lead anywhere.
  bool followLink = true;
  // Called between the first piece of the file and the rest (a test's way
  // to rewrite the file while it is read).
  void (*pause)(const char* path) = nullptr;
};

template <class Bytes>
struct ReadResult {
  std::optional<Bytes> bytes;  // the whole file, when it was read
  FileStamp stamp;             // the very file read, as it was when its read began
  ReadFailure failure = ReadFailure::none;
  int error = 0;      // errno, for unreadable
  unsigned mode = 0;  // st_mode of what was opened: its kind for notAFile, its rights once read
};

// The file is stamped before it is read and looked at again after: one that
// another tool rewrote in place while it was read (a slow network folder, a
// large file) is read again, a few times, and is then "changing", so that no
// mix of old and new bytes is ever taken for the file.
ReadResult<std::string> ReadFile(const std::filesystem::path& path, const ReadOptions& options = {});
// The same in one block of memory at the file's size, for large files (no
// copy, no zero fill of a string first).
ReadResult<LargeBytes> ReadLargeFile(const std::filesystem::path& path, const ReadOptions& options = {});

}  // namespace morivo::disk
