#pragma once
// A folder that cannot be flushed, for the print library: it holds its own
// copy of the disk routines, out of reach of the core's test hooks, and
// calls the system's fsync, for which this program stands in
// (failing_folder_flush.cpp). While a FailingFsyncOfFolders lives, every flush
// of a folder fails with EIO; a file's goes through.
namespace morivo::test {

class FailingFsyncOfFolders {
 public:
  FailingFsyncOfFolders();
  ~FailingFsyncOfFolders();
  FailingFsyncOfFolders(const FailingFsyncOfFolders&) = delete;
  FailingFsyncOfFolders& operator=(const FailingFsyncOfFolders&) = delete;
  // How many flushes of a folder failed so far.
  int failures() const;
};

}  // namespace morivo::test
