#include "core/disk/system_calls.h"

#include <cstdio>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morivo::disk {
namespace {

struct Replacements {
  testing::StatFunction stat = nullptr;
  testing::FlockFunction flock = nullptr;
  testing::RenameFunction rename = nullptr;
  testing::RemoveFunction remove = nullptr;
};

Replacements& Replaced() {
  static Replacements calls;
  return calls;
}

}  // namespace

int StatFile(const char* path, struct stat* st) {
  if (Replaced().stat && Replaced().stat(path, st) != 0) return -1;
  return ::stat(path, st);
}
int LookAtFile(const char* path, struct stat* st) {
  if (Replaced().stat && Replaced().stat(path, st) != 0) return -1;
  return ::lstat(path, st);
}
int LockFile(int fd, int operation) {
  return Replaced().flock ? Replaced().flock(fd, operation) : ::flock(fd, operation);
}
int RenameFile(const char* from, const char* to) {
  return Replaced().rename ? Replaced().rename(from, to) : ::rename(from, to);
}
int RemoveFile(const char* path) { return Replaced().remove ? Replaced().remove(path) : ::unlink(path); }

void testing::SetStatFunction(StatFunction fn) { Replaced().stat = fn; }
void testing::SetFlockFunction(FlockFunction fn) { Replaced().flock = fn; }
void testing::SetRenameFunction(RenameFunction fn) { Replaced().rename = fn; }
void testing::SetRemoveFunction(RemoveFunction fn) { Replaced().remove = fn; }

}  // namespace morivo::disk
