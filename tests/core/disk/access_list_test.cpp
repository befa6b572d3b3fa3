// The one rule of a replaced file's rights, worked out without a disk: who
// may do what with the new file, from the old file's rights and who saves.
#include "core/disk/access_list.h"

#include <gtest/gtest.h>

namespace morivo::disk {
namespace {

FileRights Rights(unsigned uid, unsigned gid, unsigned mode, std::vector<NamedRights> users = {},
                  std::vector<NamedRights> groups = {}) {
  // An octal digit holds three bits: 0640 gives the owner 6, the group 4 and the others 0. The
  // lists of named users and groups stay empty unless a row passes them.
  return {uid, gid, (mode >> 6) & 7, (mode >> 3) & 7, mode & 7, std::move(users), std::move(groups)};
}

TEST(RightsOfReplacement, EveryUserAndGroupKeepsWhatItHad) {
  constexpr unsigned kOffice = 5000, kClerk1 = 5001, kClerk2 = 5002, kHeldOut = 6001;
  using Groups = std::optional<std::vector<unsigned>>;
  // An empty optional means the groups are not known, which is not the same as a list without
  // kOffice. Both lead to an entry for the former owner; only a list with kOffice lets the group's
  // rights stand in for that entry.
  const Groups unknown, inOffice = std::vector<unsigned>{kClerk1, kOffice}, alone = std::vector<unsigned>{kClerk1};
  struct Case {
    const char* name;
    FileRights old;
    unsigned saver;
    unsigned newGroup;
    // Bounds the others when a colleague saves: old 4 with 0 here gives 0, and old 0 with 4 here
    // stays 0. The owner's own save keeps its 6 even with 0 here.
    unsigned newFileOther;
    Groups formerOwnerGroups;
    FileRights made;
    // Above 0 just where kOffice had 6 and is no longer the file's group. Without the entries its
    // members would fall to the rights of the others: from 6 to 0 loses 6, from 6 to 4 loses 2.
    unsigned lostWithoutList;
  } cases[] = {
      {"the owner's save, its group kept: as it was", Rights(kClerk1, kOffice, 0660), kClerk1, kOffice, 4, unknown,
       Rights(kClerk1, kOffice, 0660), 0},
      {"the owner's own loose rights stay its own", Rights(kClerk1, kOffice, 0666), kClerk1, kOffice, 0, unknown,
       Rights(kClerk1, kOffice, 0666), 0},
      {"a colleague's save, the former owner in the group kept: no list, the others no more than a new file's",
       Rights(kClerk1, kOffice, 0664), kClerk2, kOffice, 0, inOffice, Rights(kClerk2, kOffice, 0660), 0},
      {"a colleague's save, the former owner's groups unknown: named", Rights(kClerk1, kOffice, 0664), kClerk2, kOffice,
       0, unknown, Rights(kClerk2, kOffice, 0660, {{kClerk1, 6}}), 0},
      {"a colleague's save, the former owner outside the group kept: named", Rights(kClerk1, kOffice, 0660), kClerk2,
       kOffice, 0, alone, Rights(kClerk2, kOffice, 0660, {{kClerk1, 6}}), 0},
      {"a former owner who could only read keeps only that, though the group writes", Rights(kClerk1, kOffice, 0460),
       kClerk2, kOffice, 0, inOffice, Rights(kClerk2, kOffice, 0660, {{kClerk1, 4}}), 0},
      {"the saver's entry folds into the owner's", Rights(kClerk1, kOffice, 0640, {{kClerk2, 6}}), kClerk2, kOffice, 4,
       inOffice, Rights(kClerk2, kOffice, 0640, {{kClerk1, 6}}), 0},
      {"the group not kept: named, the new group as the others", Rights(kClerk1, kOffice, 0660), kClerk2, kClerk2, 4,
       unknown, Rights(kClerk2, kClerk2, 0600, {{kClerk1, 6}}, {{kOffice, 6}}), 6},
      {"the group not kept: the former owner reaches the file through its entry", Rights(kClerk1, kOffice, 0660),
       kClerk2, kClerk2, 4, inOffice, Rights(kClerk2, kClerk2, 0600, {}, {{kOffice, 6}}), 6},
      {"the group not kept, a deny entry: the new group gets no more than the entry held its members to",
       Rights(kClerk1, kOffice, 0664, {}, {{kHeldOut, 0}}), kClerk2, kClerk2, 4, inOffice,
       Rights(kClerk2, kClerk2, 0604, {}, {{kOffice, 6}, {kHeldOut, 0}}), 2},
      {"the new group's entry folds into the group's own, the old group's entry of nothing is left out",
       Rights(kClerk1, kClerk1, 0600, {{kClerk2, 6}}, {{kClerk2, 4}}), kClerk2, kClerk2, 0, unknown,
       Rights(kClerk2, kClerk2, 0640, {{kClerk1, 6}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Replacing replacing;
    replacing.old = c.old;
    replacing.saver = c.saver;
    // The saver's own group has the saver's number, and each row's newGroup is either that one or
    // kOffice.
    replacing.saverGroups = {c.saver, kOffice};
    replacing.newGroup = c.newGroup;
    replacing.newFileOther = c.newFileOther;
    replacing.formerOwnerGroups = c.formerOwnerGroups;
    const FileRights made = RightsOfReplacement(replacing);
    EXPECT_EQ(made, c.made) << std::oct << made.Mode();
    // Takes the rights just made, not the row's, so the two functions are checked as a chain.
    EXPECT_EQ(LostWithoutList(replacing, made), c.lostWithoutList);
  }
}

}  // namespace
}  // namespace morivo::disk
