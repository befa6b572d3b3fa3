#pragma once
// A file replaced whole: the new bytes go to a new file beside it, which is
// flushed to disk and only then renamed over the old one, so the old file
// stays as it was when any step fails. The new file is made where no link is
// followed and nothing already there is written into, and it gets no wider
// rights than the file it replaces.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/disk/stamp.h"

namespace morivo::disk {

// Every right a file may have: no limit.
inline constexpr unsigned kAnyRights = 0777;

// A new file beside target, named ".<target's name><tag>.XXXXXX" (the X
// letters or digits), removed again unless it is kept or renamed.
// Its rights: those of the regular file at target, with its group where
// the user may give it (without it, nobody of the group gets a right);
// where there is none, what the umask gives. Rights outside limit are taken
// away, so a copy is never open to more users than its source.
class TemporaryFile {
 public:
  TemporaryFile(const std::filesystem::path& target, std::string_view tag, unsigned limit = kAnyRights);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // False once any step failed; error() says why (an errno).
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  const std::string& path() const { return path_; }

  bool Write(std::string_view bytes);
  // Closes the file, flushed to disk unless it is scratch that nothing is
  // lost with (a print script written again at the next print); stamp() is
  // then the file made.
  bool Finish(bool durable = true);
  const FileStamp& stamp() const { return stamp_; }
  // Renames the finished file over target, and makes the rename durable
  // where the file is.
  bool RenameOverTarget(bool durable = true);
  // Leaves the file on disk under its temporary name; the caller removes it
  // or renames it.
  std::string Keep();

 private:
  std::filesystem::path target_;
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  bool kept_ = false;
  FileStamp stamp_;
};

// ".<name><tag>." followed by six random letters or digits.
std::string RandomNameBeside(const std::filesystem::path& target, std::string_view tag);

// Flushes a folder's entries to disk, so a rename in it survives a power cut.
void SyncFolder(const std::filesystem::path& folder);

// target replaced by bytes as above; 0, or the errno of the step that failed
// (nothing is left behind then, and the old file stays).
int ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace morivo::disk
