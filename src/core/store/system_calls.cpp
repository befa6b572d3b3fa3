/*
 * Passes stat, flock, rename and unlink calls to the system, or to a function a test has set
 * instead; the setters fill the one process-wide table that the wrappers read at each call.
 */
#include "core/store/system_calls.h"

#include <cstdio>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morivo::store {
namespace {

struct Replacements {
  testing::StatFunction stat = nullptr;
  testing::FlockFunction flock = nullptr;
  testing::RenameFunction rename = nullptr;
  testing::RemoveFunction remove = nullptr;
};

// Built at first use, so a setter run during another file's static initialisation still finds it
// ready.
Replacements& Replaced() {
  static Replacements calls;
  return calls;
}

}  // namespace

int StatFile(const char* path, struct stat* st) {
  return Replaced().stat ? Replaced().stat(path, st) : ::stat(path, st);
}
int LockFile(int fd, int operation) {
  return Replaced().flock ? Replaced().flock(fd, operation) : ::flock(fd, operation);
}
int RenameFile(const char* from, const char* to) {
  return Replaced().rename ? Replaced().rename(from, to) : ::rename(from, to);
}
// unlink rather than the C library's remove, which would also take away an empty folder.
int RemoveFile(const char* path) { return Replaced().remove ? Replaced().remove(path) : ::unlink(path); }

// A null fn brings the system's own call back, here and in the setters below.
void testing::SetStatFunction(StatFunction fn) { Replaced().stat = fn; }
void testing::SetFlockFunction(FlockFunction fn) { Replaced().flock = fn; }
void testing::SetRenameFunction(RenameFunction fn) { Replaced().rename = fn; }
void testing::SetRemoveFunction(RemoveFunction fn) { Replaced().remove = fn; }

}  // namespace morivo::store
