#pragma once
// A piece of a test run in a child process, as another user where the test
// runs as root: what a second user of a shared folder does, without
// changing the test's own process. The child is ended after a few seconds,
// so a hang fails the one case, never the whole test program.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/disk/system_calls.h"

namespace morivo::test {

struct User {
  uid_t uid;
  gid_t gid;  // its only group: no supplementary group of the test's (root's 0) is kept
};
inline constexpr User kNobody{65534, 65534};

inline bool RunAsRoot() { return ::geteuid() == 0; }

// Runs fn in a child process, as user when one is given (only where the
// test runs as root), and returns fn's result; 90 when the child could not
// become the user, 100 + the signal that ended it.
inline int InChild(const std::function<int()>& fn, std::optional<User> user = std::nullopt, unsigned seconds = 5) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    if (user && (::setgroups(1, &user->gid) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0))
      ::_exit(90);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A user of several groups, the first its own.
struct Member {
  uid_t uid;
  std::vector<gid_t> groups;
};
// fn run in a child as member, under umask.
inline int AsMember(const Member& member, const std::function<int()>& fn, mode_t umask = 022, unsigned seconds = 5) {
  return InChild([&] {
    if (::setgroups(member.groups.size(), member.groups.data()) != 0 || ::setgid(member.groups.front()) != 0 ||
        ::setuid(member.uid) != 0)
      return 90;
    ::umask(umask);
    return fn();
  }, std::nullopt, seconds);
}

// The users of an office that shares a data folder: two clerks in the
// office's group, each with a group of its own as well; a member of the
// office who never saves; and an outsider, in the clerks' own groups (the
// group a new file has where the office's cannot be kept) and in a group
// that a store's list may hold out by an entry of nothing (a deny), though
// the others may read it.
inline constexpr gid_t kOfficeGroup = 5000;
inline constexpr gid_t kHeldOutGroup = 6001;
inline const Member kFirstClerk{5001, {5001, kOfficeGroup}};
inline const Member kSecondClerk{5002, {5002, kOfficeGroup}};
inline const Member kOutsider{5003, {5003, 5001, 5002, kHeldOutGroup}};
inline const Member kOfficeMember{5004, {5004, kOfficeGroup}};
// A clerk no longer in the office's group, whose stores are still theirs,
// held out with the outsider.
inline const Member kFormerClerk{5005, {5005, kHeldOutGroup}};

// While it lives, the disk layer looks up the groups of the users above
// (and root's and nobody's) here, not in the machine's user database,
// which knows none of them; any other user is unknown.
class KnownUsers {
 public:
  KnownUsers() { disk::testing::SetGroupsOfUserFunction(&GroupsOf); }
  ~KnownUsers() { disk::testing::SetGroupsOfUserFunction(nullptr); }
  KnownUsers(const KnownUsers&) = delete;
  KnownUsers& operator=(const KnownUsers&) = delete;

 private:
  static int GroupsOf(unsigned uid, unsigned* groups, int* count) {
    static const Member kRoot{0, {0}}, kNobodyMember{kNobody.uid, {kNobody.gid}};
    for (const Member* m :
         {&kFirstClerk, &kSecondClerk, &kOutsider, &kOfficeMember, &kFormerClerk, &kRoot, &kNobodyMember}) {
      if (m->uid != uid) continue;
      const int found = static_cast<int>(m->groups.size());
      if (*count < found) {
        *count = found;
        errno = ERANGE;
        return -1;
      }
      for (int i = 0; i < found; ++i) groups[i] = m->groups[static_cast<std::size_t>(i)];
      return found;
    }
    errno = ENOENT;
    return -1;
  }
};

// Each file's read and write for member, as the system decides them for
// that user: "rw", "r-", "-w" or "--" a file ("??" where the child failed),
// seen by one child for them all.
inline std::vector<std::string> AccessSeenBy(const Member& member, const std::vector<std::filesystem::path>& files) {
  int ends[2];
  if (::pipe(ends) != 0) return std::vector<std::string>(files.size(), "??");
  const int looked = AsMember(member, [&] {
    ::close(ends[0]);
    std::string seen;
    for (const std::filesystem::path& f : files) {
      seen += ::access(f.c_str(), R_OK) == 0 ? 'r' : '-';
      seen += ::access(f.c_str(), W_OK) == 0 ? 'w' : '-';
    }
    return ::write(ends[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size()) ? 0 : 1;
  });
  ::close(ends[1]);
  std::string seen;
  char buffer[256];
  for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  std::vector<std::string> each(files.size(), "??");
  if (looked == 0 && seen.size() == files.size() * 2)
    for (std::size_t i = 0; i < files.size(); ++i) each[i] = seen.substr(i * 2, 2);
  return each;
}

// For the checks a child makes: whether text holds part, and if not, the
// text on the error output, where the test's log shows it.
inline bool Says(const std::string& text, std::string_view part) {
  if (text.find(part) != std::string::npos) return true;
  std::fprintf(stderr, "expected \"%.*s\" in: %s\n", static_cast<int>(part.size()), part.data(), text.c_str());
  return false;
}

// How often part stands in text.
inline int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace morivo::test
