#pragma once
// The system calls of the file reads and writes that a test may make fail,
// as a failing disk or a network folder without locks does. Each goes
// through the test's replacement while one is set.
struct stat;

namespace morivo::disk {

int StatFile(const char* path, struct stat* st);  // stat: a link followed
int LookAtFile(const char* path, struct stat* st);  // lstat: a link itself
int LockFile(int fd, int operation);              // flock
int RenameFile(const char* from, const char* to);
int RemoveFile(const char* path);  // unlink

namespace testing {
// Each replaces its call (nullptr restores it).
// Asked before every stat and lstat: where it fails (non-zero, errno set),
// the call fails so; where it succeeds, the real call is made, so a
// replacement that lets a name through may call either.
using StatFunction = int (*)(const char* path, struct stat* st);
void SetStatFunction(StatFunction fn);
using FlockFunction = int (*)(int fd, int operation);
void SetFlockFunction(FlockFunction fn);
// Every rename that puts a new file in place or an old one back, so a test
// can make the second replacement of a set fail, or its undo as well.
using RenameFunction = int (*)(const char* from, const char* to);
void SetRenameFunction(RenameFunction fn);
// The removal of a file of a set.
using RemoveFunction = int (*)(const char* path);
void SetRemoveFunction(RemoveFunction fn);
}  // namespace testing

}  // namespace morivo::disk
