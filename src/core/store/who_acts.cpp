#include "core/store/who_acts.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk/error_text.h"
#include "core/disk/look.h"
#include "core/disk/system_calls.h"
#include "core/store/backup.h"
#include "core/store/guard.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

// No user has this number: it stands for a member of a group whom no rule
// names one by one.
constexpr unsigned kNoOne = static_cast<unsigned>(-2);

bool Holds(const std::vector<unsigned>& ids, unsigned id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void AddOnce(std::vector<unsigned>& ids, unsigned id) {
  if (!Holds(ids, id)) ids.push_back(id);
}

bool Root(const FolderUser& user) { return user.uid && *user.uid == 0; }

// What the system lets user do with a file of these rights (read 4, write
// 2, search 1); root may do all.
unsigned RightsOf(const disk::FileRights& rights, const FolderUser& user) {
  if (Root(user)) return 7;
  return disk::RightsFor(rights, user.uid.value_or(kNoOne), user.groups);
}

LockFileFacts LookAtLock(const fs::path& path) {
  LockFileFacts lock;
  const disk::NameState seen = disk::LookAtName(path);
  lock.exists = seen.exists || seen.error;
  if (!lock.exists) return lock;
  if (seen.error) {
    lock.known = false;
    return lock;
  }
  lock.lockFile = S_ISREG(seen.st.st_mode) && seen.st.st_nlink == 1 && seen.st.st_size == 0;
  int error = 0;
  lock.rights = disk::RightsOfFile(path, seen.st, error);
  lock.known = error == 0;
  return lock;
}

// Whether user's start can open the lock file for its lock: a missing
// one is made by any user who may write the folder, the user's own gets its
// rights back, another's must let the user read and write it.
bool Opens(const LockFileFacts& lock, const FolderUser& user, bool mended) {
  if (mended || !lock.exists) return true;
  if (!lock.lockFile || !lock.known) return false;
  if (Root(user) || (user.uid && *user.uid == lock.rights.uid)) return true;
  return (RightsOf(lock.rights, user) & 6) == 6;
}

bool Reads(const RecordDeed& deed, const FolderUser& user) {
  if (Root(user)) return true;
  if (!deed.rightsKnown) return user.uid && *user.uid == deed.owner;
  return RightsOf(deed.rights, user) & 4;
}

// The users and groups whose rights differ by the rules of the folder, its
// lock files and the records: each is judged on its own.
struct Candidates {
  std::vector<unsigned> users;
  std::vector<unsigned> groups;
};

void NamedIn(const disk::FileRights& rights, Candidates& c) {
  AddOnce(c.users, rights.uid);
  AddOnce(c.groups, rights.gid);
  for (const disk::NamedRights& u : rights.users) AddOnce(c.users, u.id);
  for (const disk::NamedRights& g : rights.groups) AddOnce(c.groups, g.id);
}

// withRoot: root among them, where it owns what decides (root may do all,
// and is named only where nobody else may).
Candidates CandidatesOf(const FolderAccess& access, const std::vector<RecordDeed>& deeds, std::optional<unsigned> owner,
                        bool withRoot) {
  Candidates c;
  AddOnce(c.users, access.me);
  NamedIn(access.rights, c);
  for (const LockFileFacts* lock : {&access.instance, &access.write})
    if (lock->exists && lock->known) NamedIn(lock->rights, c);
  for (const RecordDeed& deed : deeds) {
    AddOnce(c.users, deed.owner);
    if (deed.rightsKnown) NamedIn(deed.rights, c);
    for (unsigned uid : deed.replaced) AddOnce(c.users, uid);
  }
  if (owner) AddOnce(c.users, *owner);
  if (!withRoot && access.me != 0) c.users.erase(std::remove(c.users.begin(), c.users.end(), 0u), c.users.end());
  return c;
}

// Every set of two or more of groups, smallest first, each in the order of
// its numbers; none where there are too many groups to try each set (a
// member of several is then judged by each of its groups alone).
std::vector<std::vector<unsigned>> GroupSets(std::vector<unsigned> groups) {
  std::vector<std::vector<unsigned>> sets;
  constexpr std::size_t kMostGroups = 6;
  if (groups.size() < 2 || groups.size() > kMostGroups) return sets;
  std::sort(groups.begin(), groups.end());
  const unsigned all = 1u << groups.size();
  for (std::size_t size = 2; size <= groups.size(); ++size)
    for (unsigned mask = 0; mask < all; ++mask) {
      if (static_cast<std::size_t>(std::popcount(mask)) != size) continue;
      std::vector<unsigned> set;
      for (std::size_t i = 0; i < groups.size(); ++i)
        if (mask & (1u << i)) set.push_back(groups[i]);
      sets.push_back(std::move(set));
    }
  return sets;
}

// Who among the candidates may, for what may says: every user named one by
// one, the members of each group, and any other user.
Doers Collect(const FolderAccess& access, const Candidates& c, const std::function<bool(const FolderUser&)>& may) {
  Doers doers;
  std::vector<FolderUser> named;
  for (unsigned uid : c.users) named.push_back(UserOf(access, uid));
  std::vector<unsigned> groups;
  for (unsigned gid : c.groups)
    if (may(FolderUser{std::nullopt, {gid}})) groups.push_back(gid);
  const bool others = may(FolderUser{std::nullopt, {}});
  // A member of several candidate groups has the rights of each: the
  // smallest sets whose members may, where no single group of them does.
  std::vector<std::pair<std::vector<unsigned>, bool>> sets;  // each set, and whether its members may
  if (!others)
    for (std::vector<unsigned>& set : GroupSets(c.groups)) {
      const bool setMay = may(FolderUser{std::nullopt, set});
      sets.emplace_back(std::move(set), setMay);
    }
  std::vector<std::vector<unsigned>> groupSets;
  for (const auto& [set, setMay] : sets) {
    const bool smaller = std::any_of(set.begin(), set.end(), [&](unsigned g) { return Holds(groups, g); }) ||
                         std::any_of(groupSets.begin(), groupSets.end(), [&](const std::vector<unsigned>& found) {
                           return std::includes(set.begin(), set.end(), found.begin(), found.end());
                         });
    if (setMay && !smaller) groupSets.push_back(set);
  }
  auto inSomeSet = [&](const std::vector<unsigned>& userGroups) {
    return std::any_of(groupSets.begin(), groupSets.end(), [&](const std::vector<unsigned>& set) {
      return std::all_of(set.begin(), set.end(), [&](unsigned g) { return Holds(userGroups, g); });
    });
  };
  // "Every writer" is said only where the writers are more than the users
  // named one by one: where they are only those, they are named.
  bool everyWriter = true, anyClassWrites = false;
  auto writer = [&](const FolderUser& u, bool does) {
    if (!WritesFolder(access, u)) return;
    if (!u.uid) anyClassWrites = true;
    everyWriter = everyWriter && does;
  };
  for (const FolderUser& u : named)
    if (u.groupsKnown) writer(u, may(u));
  for (unsigned gid : c.groups) writer(FolderUser{std::nullopt, {gid}}, Holds(groups, gid));
  for (const auto& [set, setMay] : sets) writer(FolderUser{std::nullopt, set}, setMay);
  writer(FolderUser{std::nullopt, {}}, others);
  if (anyClassWrites && everyWriter) {
    doers.everyWriter = true;
    return doers;
  }
  doers.groups = groups;
  doers.groupSets = groupSets;
  doers.others = others;
  for (const FolderUser& u : named) {
    const bool does = may(u);
    if (!u.groupsKnown) {
      // Whose groups the system does not know: named with the group that
      // would let them, and held out of every group said to be let, where
      // they would not be let as its member.
      if (does && !others) doers.users.push_back(*u.uid);
      if (does) continue;
      bool held = others;
      for (unsigned g : groups)
        if (!may(FolderUser{u.uid, {g}})) held = true;
      if (held) doers.except.push_back(*u.uid);
      for (unsigned g : c.groups)
        if (may(FolderUser{u.uid, {g}})) {
          if (!Holds(groups, g)) doers.ifInGroup.emplace_back(*u.uid, g);
          break;
        }
      continue;
    }
    // A member of a group that may is named only where it may not.
    const bool covered = others ||
                         std::any_of(u.groups.begin(), u.groups.end(), [&](unsigned g) { return Holds(groups, g); }) ||
                         inSomeSet(u.groups);
    if (does && !covered) doers.users.push_back(*u.uid);
    if (!does && covered) doers.except.push_back(*u.uid);
  }
  return doers;
}

std::string JoinOr(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "か、") + part;
  return text;
}

std::string UsersText(const std::vector<unsigned>& users) {
  std::string text;
  for (unsigned uid : users) text += (text.empty() ? "" : "、") + disk::UserText(uid);
  return text;
}

}  // namespace

FolderAccess LookAtAccess(const fs::path& folder) {
  FolderAccess access;
  access.folder = folder;
  access.data = IsDataFolder(folder);
  access.me = ::geteuid();
  access.myGroups = disk::GroupsOfThisProcess();
  struct stat st {};
  if (disk::StatFile(folder.c_str(), &st) != 0) return access;
  access.known = true;
  access.sticky = st.st_mode & S_ISVTX;
  int error = 0;
  access.rights = disk::RightsOfFolder(folder, error);
  if (error) access.rights = disk::RightsOfMode(st);
  std::error_code ec;
  const fs::path real = fs::canonical(folder, ec);
  if (!ec)
    for (fs::path at = real.parent_path();; at = at.parent_path()) {
      struct stat up {};
      if (disk::StatFile(at.c_str(), &up) == 0) {
        int upError = 0;
        disk::FileRights rights = disk::RightsOfFolder(at, upError);
        access.above.push_back(upError ? disk::RightsOfMode(up) : rights);
      }
      if (at == at.parent_path()) break;
    }
  access.instance = LookAtLock(folder / kInstanceLockFile);
  access.write = LookAtLock(folder / kWriteLockFile);
  return access;
}

FolderUser UserOf(const FolderAccess& access, unsigned uid) {
  if (uid == access.me) return FolderUser{uid, access.myGroups};
  const std::optional<std::vector<unsigned>> groups = disk::GroupsOfUser(uid);
  return FolderUser{uid, groups.value_or(std::vector<unsigned>{}), groups.has_value()};
}

namespace {

// Whether user reaches the folder: it was looked at, and user may search
// every folder above it.
bool Reaches(const FolderAccess& access, const FolderUser& user) {
  if (!access.known) return false;
  return std::all_of(access.above.begin(), access.above.end(),
                     [&](const disk::FileRights& up) { return (RightsOf(up, user) & 1) != 0; });
}

}  // namespace

bool WritesFolder(const FolderAccess& access, const FolderUser& user) {
  // Its records are found by listing it, and its files renamed there.
  return Reaches(access, user) && (RightsOf(access.rights, user) & 7) == 7;
}

bool StartWrites(const FolderAccess& access, const FolderUser& user, bool locksMended) {
  if (!WritesFolder(access, user)) return false;
  // A start takes the instance lock, then the write lock; a backup into a
  // backup folder only its write lock.
  if (access.data && !Opens(access.instance, user, locksMended)) return false;
  return Opens(access.write, user, locksMended);
}

bool ActsOn(const FolderAccess& access, const FolderUser& user, const std::vector<RecordDeed>& deeds, bool locksMended) {
  if (!StartWrites(access, user, locksMended)) return false;
  for (const RecordDeed& deed : deeds) {
    // In a sticky folder the program leaves a record to its owner, even
    // where the folder's owner could replace its files.
    if (access.sticky && !(user.uid && *user.uid == deed.owner)) return false;
    if (!Reads(deed, user)) return false;
    for (unsigned fileOwner : deed.replaced)
      if (!Root(user) && disk::StickyRuleKeepsOut(access.sticky, access.rights.uid, fileOwner, user.uid.value_or(kNoOne)))
        return false;
  }
  return true;
}

bool MayRemove(const FolderAccess& access, const FolderUser& user, unsigned owner) {
  // A name the message gives is removed without listing the folder: its
  // right to write and to search are all it takes.
  if (!Reaches(access, user) || (RightsOf(access.rights, user) & 3) != 3) return false;
  return Root(user) || !disk::StickyRuleKeepsOut(access.sticky, access.rights.uid, owner, user.uid.value_or(kNoOne));
}

namespace {

// Root is the manager a message names apart: among those who may only
// where nobody else may.
Doers WithRootLast(const FolderAccess& access, const std::vector<RecordDeed>& deeds, std::optional<unsigned> owner,
                   const std::function<bool(const FolderUser&)>& may) {
  Doers doers = Collect(access, CandidatesOf(access, deeds, owner, false), may);
  // Root is named only for a record of its own.
  const bool rootsRecord =
      std::any_of(deeds.begin(), deeds.end(), [](const RecordDeed& deed) { return deed.owner == 0; });
  if (doers.None() && rootsRecord) doers = Collect(access, CandidatesOf(access, deeds, owner, true), may);
  return doers;
}

}  // namespace

Doers WhoActs(const FolderAccess& access, const std::vector<RecordDeed>& deeds, bool locksMended) {
  return WithRootLast(access, deeds, std::nullopt,
                      [&](const FolderUser& u) { return ActsOn(access, u, deeds, locksMended); });
}

Doers WhoMayRemove(const FolderAccess& access, unsigned owner) {
  return Collect(access, CandidatesOf(access, {}, owner, false),
                 [&](const FolderUser& u) { return MayRemove(access, u, owner); });
}

std::string DoersText(const FolderAccess& access, const Doers& doers, std::optional<unsigned> owner,
                      std::string_view ownerRole, bool removal) {
  if (doers.everyWriter) return "このフォルダに書き込めるユーザー";
  std::vector<std::string> parts;
  // The lock files' owner, where every lock file a start takes is theirs.
  const bool ownLocks =
      access.write.exists && access.write.known &&
      (!access.data || (access.instance.exists && access.instance.known && access.instance.rights.uid == access.write.rights.uid));
  auto named = [&](unsigned uid) {
    std::string role;
    if (owner && uid == *owner)
      role = ownerRole;
    else if (!removal && ownLocks && uid == access.write.rights.uid)
      role = "ロックファイルの持ち主の";
    else if (uid == access.rights.uid)
      role = "フォルダの持ち主の";
    return role + disk::UserText(uid);
  };
  // The owner first: the one the message is about.
  std::vector<unsigned> users = doers.users;
  std::stable_partition(users.begin(), users.end(), [&](unsigned uid) { return owner && uid == *owner; });
  for (unsigned uid : users) parts.push_back(named(uid) + (uid == access.me ? "（このユーザー）" : ""));
  for (const auto& [uid, gid] : doers.ifInGroup)
    parts.push_back(named(uid) + "（そのユーザーが" + disk::GroupText(gid) + "に入っていれば）");
  for (unsigned gid : doers.groups) parts.push_back(disk::GroupText(gid) + "のユーザー");
  for (const std::vector<unsigned>& set : doers.groupSets) {
    std::string groups;
    for (unsigned gid : set) groups += (groups.empty() ? "" : "と") + disk::GroupText(gid);
    parts.push_back(groups + (set.size() == 2 ? "の両方" : "のすべて") + "に入っているユーザー");
  }
  if (doers.others) parts.push_back(parts.empty() ? "どのユーザーも" : "そのほかのユーザー");
  std::string text = JoinOr(parts);
  if (!doers.except.empty()) text += "（" + UsersText(doers.except) + "を除く）";
  return text;
}

bool ManagesFolder(const FolderAccess& access) {
  return access.me == 0 || (access.known && access.me == access.rights.uid);
}

bool OwnsFolderItCannotWrite(const FolderAccess& access, unsigned owner) {
  // Its mode is changed through the folders above it.
  if (access.me == 0 || access.me != access.rights.uid || !Reaches(access, UserOf(access, access.me))) return false;
  return WhoMayRemove(access, owner).None();
}

namespace {

// What the folder's owner does first, where nobody may remove a file.
constexpr char kOwnRight[] = "フォルダに書き込めるようにしてから（chmod u+w）";

}  // namespace

std::string RemoversText(const FolderAccess& access, unsigned owner) {
  if (OwnsFolderItCannotWrite(access, owner))
    return "フォルダの持ち主の" + disk::UserText(access.me) + "（このユーザー。" + kOwnRight + "）";
  const Doers removers = WhoMayRemove(access, owner);
  std::vector<std::string> parts;
  if (!removers.None()) parts.push_back(DoersText(access, removers, owner, "持ち主の", true));
  if (!ManagesFolder(access)) parts.push_back("フォルダを管理している人");
  return parts.empty() ? "管理者（root）" : JoinOr(parts);
}

std::string RemoveRequest(const FolderAccess& access, unsigned owner, std::string_view deed, std::string_view object) {
  const std::string request = std::string(object) + std::string(deed) + "してください。";
  if (MayRemove(access, UserOf(access, access.me), owner)) return request;
  if (OwnsFolderItCannotWrite(access, owner))
    return "このフォルダの持ち主はこのユーザーなので、" + std::string(kOwnRight) + "、" + request;
  return RemoversText(access, owner) + "に" + std::string(deed) + "してもらってください。";
}

}  // namespace morivo::store
