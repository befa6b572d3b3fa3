#pragma once
// The system calls of the file reads and writes that a test may make fail,
// as a failing disk or a network folder without locks does. Each goes
// through the test's replacement while one is set.
struct stat;
struct statfs;

namespace morivo::disk {

int StatFile(const char* path, struct stat* st);  // stat: a link followed
int LookAtFile(const char* path, struct stat* st);  // lstat: a link itself
int LockFile(int fd, int operation);              // flock
int RenameFile(const char* from, const char* to);
int RemoveFile(const char* path);  // unlink
// A call cut short by a signal (EINTR) is made again: it says nothing about
// the file. A close cut short has closed the descriptor all the same (so
// Linux says), and is never made again: the number may be another file's
// by then.
int OpenPath(const char* path, int flags, unsigned mode = 0);  // open
int SyncDescriptor(int fd);                                    // fsync
int CloseDescriptor(int fd);                                   // close
int ChangeMode(int fd, unsigned mode);                         // fchmod
int ChangeOwner(int fd, unsigned uid, unsigned gid);           // fchown
int FileSystemOf(int fd, struct statfs* fs);                   // fstatfs
// Writes every byte of data to fd: 0, or why it could not (an errno). A
// write cut short by a signal goes on where it stopped; one that writes
// nothing at all (a faulty network or FUSE medium) is taken for a full
// disk, never tried for ever.
int WriteAll(int fd, const char* data, unsigned long size);
int PutAccessList(int fd, void* list);                         // acl_set_fd, list an acl_t
// The groups of user uid as the system's user database has them, its own
// group first (getgrouplist), into groups, which has room for *count: the
// number found, or -1 with errno ENOENT where the database knows no such
// user, ERANGE where there is not room enough (*count is then the room
// needed), or the database's own error.
int LookUpGroupsOfUser(unsigned uid, unsigned* groups, int* count);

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
// The calls themselves, each tried again where it says EINTR (a close
// replaced must close the descriptor, as the system's does).
using OpenFunction = int (*)(const char* path, int flags, unsigned mode);
void SetOpenFunction(OpenFunction fn);
using DescriptorFunction = int (*)(int fd);
void SetSyncFunction(DescriptorFunction fn);
void SetCloseFunction(DescriptorFunction fn);
// The rights and the group a new file is given, and the kind of its file
// system: so a test shows a share that refuses a change of group, or a
// medium that keeps no rights per user (FAT, exFAT), on any disk.
using ChangeModeFunction = int (*)(int fd, unsigned mode);
void SetChangeModeFunction(ChangeModeFunction fn);
using ChangeOwnerFunction = int (*)(int fd, unsigned uid, unsigned gid);
void SetChangeOwnerFunction(ChangeOwnerFunction fn);
using FileSystemFunction = int (*)(int fd, struct statfs* fs);
void SetFileSystemFunction(FileSystemFunction fn);
// Each write WriteAll makes (a write returning 0, or a short one).
using WriteFunction = long (*)(int fd, const void* data, unsigned long size);
void SetWriteFunction(WriteFunction fn);
// Asked before an access list is set: where it fails (non-zero, errno
// set), the setting fails so, as on a file system that reads lists but
// sets none.
using PutListFunction = int (*)(int fd);
void SetPutListFunction(PutListFunction fn);
// The users' groups, so a test knows its users without the machine's
// user database.
using GroupsOfUserFunction = int (*)(unsigned uid, unsigned* groups, int* count);
void SetGroupsOfUserFunction(GroupsOfUserFunction fn);
}  // namespace testing

}  // namespace morivo::disk
