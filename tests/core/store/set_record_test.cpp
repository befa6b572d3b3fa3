// A set's record: how a put-back is planned from what stands, whether this
// user may act on a record, and what a record's life leaves on a disk that
// fails or comes back under other numbers.
#include "core/store/set_record.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "core/disk/digest.h"
#include "core/disk/medium.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/store/backup.h"
#include "core/store/data_folder.h"
#include "core/store/file_set.h"
#include "core/store/guard.h"
#include "core/store/masters.h"
#include "support/access_lists.h"
#include "support/cut_short.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

namespace fs = std::filesystem;
using test::SetOf;
using test::TempDataFolder;

FileId Id(std::uint64_t inode, std::string_view content) {
  FileId id;
  id.exists = true;
  id.inode = inode;
  id.size = content.size();
  id.digest = disk::DigestOf(content);
  return id;
}

SeenFile Seen(const FileId& id, unsigned uid = 5001) {
  SeenFile seen;
  seen.exists = seen.regular = true;
  seen.uid = uid;
  seen.id = id;
  return seen;
}

std::vector<std::string> WorkFilesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (disk::ReadWorkName(entry.path().filename().string())) found.push_back(entry.path().filename().string());
  return found;
}

void WriteSet(const TempDataFolder& dir, const std::string& folder, const std::string& text) {
  for (const std::string& name : BackupSetFiles()) dir.Write(folder + name, text + " " + name + "\r\n");
}

// The data folder's set in dir, and a backup of another in dir/backup
// restored over it, cut short at its fourth rename; the set as it was.
std::string RestoreCutShortInItsSecondStore(const TempDataFolder& dir) {
  fs::create_directory(dir / "backup");
  WriteSet(dir, "", "data");
  WriteSet(dir, "backup/", "backup");
  const std::string before = SetOf(dir.path());
  EXPECT_EQ(test::CutShortAt(4, [&] { return RestoreFrom(dir / "backup").ok; }), test::kCutShort);
  return before;
}

// A two-store restore, cut short after its first store was renamed: what
// stands when the medium comes back, under another device number, with
// every inode number new, or with a file's content changed, decides the
// plan. The device is no part of a file's identity: every file of a
// record is in its own folder.
TEST(PutBackPlan, FindsItsFilesAgainAfterTheMediumIsMountedAgain) {
  const FileId oldA = Id(10, "old a"), newA = Id(20, "new a"), oldB = Id(11, "old b"), newB = Id(21, "new b");
  auto record = [&](IdentityKind ids) {
    RecordContents r;
    r.about = {SetAction::restore, "/media/usb"};
    r.ids = ids;
    r.files = {{"InfoA.CSV", false, oldA, ".InfoA.CSV.old~mca~AAAAAAAAAAAA", oldA, ".InfoA.CSV.tmp~mca~BBBBBBBBBBBB", newA},
               {"DataTotalA.csv", false, oldB, ".DataTotalA.csv.old~mca~CCCCCCCCCCCC", oldB,
                ".DataTotalA.csv.tmp~mca~DDDDDDDDDDDD", newB}};
    return r;
  };
  // As the set left them: InfoA.CSV replaced, DataTotalA.csv not yet. An
  // inode shift renumbers every file, as exFAT through FUSE does.
  auto standing = [&](std::uint64_t shift, std::string_view aNow) {
    return SeenFiles{{"InfoA.CSV", Seen(Id(20 + shift, aNow))},
                     {".InfoA.CSV.old~mca~AAAAAAAAAAAA", Seen(Id(10 + shift, "old a"))},
                     {"DataTotalA.csv", Seen(Id(11 + shift, "old b"))},
                     {".DataTotalA.csv.old~mca~CCCCCCCCCCCC", Seen(Id(11 + shift, "old b"))},
                     {".DataTotalA.csv.tmp~mca~DDDDDDDDDDDD", Seen(Id(21 + shift, "new b"))}};
  };
  const std::vector<std::string> putBack = {"rename .InfoA.CSV.old~mca~AAAAAAAAAAAA > InfoA.CSV",
                                            "remove .DataTotalA.csv.old~mca~CCCCCCCCCCCC",
                                            "remove .DataTotalA.csv.tmp~mca~DDDDDDDDDDDD"};
  // Nothing renamed back: only what the set left beside its files goes.
  const std::vector<std::string> tidy = {"remove .InfoA.CSV.old~mca~AAAAAAAAAAAA",
                                         "remove .DataTotalA.csv.old~mca~CCCCCCCCCCCC",
                                         "remove .DataTotalA.csv.tmp~mca~DDDDDDDDDDDD"};
  auto with = [](SeenFiles seen, const std::string& name, const SeenFile& file) {
    seen[name] = file;
    return seen;
  };
  struct Case {
    const char* name;
    IdentityKind ids;
    SeenFiles seen;
    std::optional<unsigned> owner;   // the record's, where owners are kept
    std::vector<std::string> steps;  // empty: see mismatch
    const char* mismatch;
    bool mixed;
    std::vector<std::string> overtaken;
  } cases[] = {
      {"the same inode numbers on another device", IdentityKind::inode, standing(0, "new a"), {}, putBack, nullptr, true, {}},
      {"known by content, every inode number new", IdentityKind::content, standing(1000, "new a"), {}, putBack, nullptr,
       true, {}},
      {"known by inode, every inode number new", IdentityKind::inode, standing(1000, "new a"), {}, {},
       "「.InfoA.CSV.old~mca~AAAAAAAAAAAA」が、記録にないファイルに置き換わっている", false, {}},
      // The set's half of the mix written over by a later write: what
      // stands is no mix.
      {"known by content, a file another tool wrote since", IdentityKind::content, standing(1000, "theirs"), {}, tidy,
       nullptr, false, {"InfoA.CSV"}},
      // The same inode as the set's new file, but another user's: not the
      // set's (its number was given again, or the record lies).
      {"the set's new file's number on another's file", IdentityKind::inode,
       with(standing(0, "new a"), "InfoA.CSV", Seen(Id(20, "new a"), 5002)), 5001u, tidy, nullptr, false, {"InfoA.CSV"}},
      // Another's file at the set's old copy's name is left alone, and is no
      // reason to refuse; the writer's own there is.
      {"another's file at a work name", IdentityKind::inode,
       with(standing(0, "new a"), ".DataTotalA.csv.old~mca~CCCCCCCCCCCC", Seen(Id(99, "theirs"), 5002)), 5001u,
       {"rename .InfoA.CSV.old~mca~AAAAAAAAAAAA > InfoA.CSV", "remove .DataTotalA.csv.tmp~mca~DDDDDDDDDDDD"}, nullptr,
       true, {}},
      {"the writer's own other file at a work name", IdentityKind::inode,
       with(standing(0, "new a"), ".DataTotalA.csv.old~mca~CCCCCCCCCCCC", Seen(Id(99, "theirs"), 5001)), 5001u, {},
       "「.DataTotalA.csv.old~mca~CCCCCCCCCCCC」が、記録にないファイルに置き換わっている", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PutBackPlan plan = PlanPutBack(record(c.ids), c.seen, c.owner);
    EXPECT_FALSE(plan.complete);
    EXPECT_EQ(plan.mismatch.value_or(""), c.mismatch ? c.mismatch : "");
    std::vector<std::string> steps;
    for (const PutBackStep& s : plan.steps) steps.push_back(s.rename ? "rename " + s.from + " > " + s.to : "remove " + s.from);
    if (!c.mismatch) {
      EXPECT_EQ(steps, c.steps);
      EXPECT_EQ(plan.mixed, c.mixed);
      EXPECT_EQ(plan.overtaken, c.overtaken);
      EXPECT_EQ(plan.steps[0].store, c.mixed);
    }
  }
  // Every file as the set left it after its last rename: whole and new.
  SeenFiles whole = standing(1000, "new a");
  whole["DataTotalA.csv"] = Seen(Id(5, "new b"));
  const PutBackPlan done = PlanPutBack(record(IdentityKind::content), whole);
  EXPECT_TRUE(done.complete);
  EXPECT_FALSE(done.mixed);
  EXPECT_TRUE(std::none_of(done.steps.begin(), done.steps.end(), [](const PutBackStep& s) { return s.store; }));
}

// Whether this user may take a plan's steps: a record acts only as far as
// its writer could have acted.
TEST(PutBackPlan, ARecordActsOnlyAsFarAsItsWriterCould) {
  PutBackPlan plan;
  plan.steps = {{false, "DataTotalA.csv", {}, Id(7, "rows"), true, {"DataTotalA.csv"}}};
  const SeenFiles seen{{"DataTotalA.csv", Seen(Id(7, "rows"), 5001)}};
  struct Case {
    const char* name;
    Acting acting;
    const char* why;  // nullptr: it may
  } cases[] = {
      {"the writer's own file", {0, 5001, true, false}, nullptr},
      {"another user's record in a sticky folder", {5001, 5002, true, true}, "記録が"},
      {"this user's own record in a sticky folder", {5001, 5001, true, true}, nullptr},
      {"a folder this user may not write", {5003, 5001, false, false}, "このユーザーは、このフォルダに書き込めない"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto no = WhyNotActing(plan, seen, c.acting);
    ASSERT_EQ(no.has_value(), c.why != nullptr);
    if (no) {
      EXPECT_EQ(no->why.rfind(c.why, 0), 0u) << no->why;
    }
  }
  // The folder's owner, who may replace every file there, is told the way
  // by hand, each step once: a kept copy back to its store's name, a copy
  // that is its store only removed, the record last. Nobody else is.
  auto toldByHand = [](const NotActing& no, const Acting& acting) {
    for (const char* step : {"控えを元の名前に戻す", "ls -i で同じ番号", "最後にこの記録を削除してください"}) {
      const std::size_t at = no.whoActs.find(step);
      const bool once = at != std::string::npos && no.whoActs.find(step, at + 1) == std::string::npos;
      EXPECT_EQ(once, acting.uid == acting.folderOwner) << step << " in: " << no.whoActs;
    }
  };
  // A put-back is promised only where the record's owner could make it.
  const SeenFiles owners{{"DataTotalA.csv", Seen(Id(7, "rows"), 5002)}};
  const std::string ownersBackup =
      "記録を書いた" + UserText(5002) + "が、このプログラムでこのフォルダへもう一度バックアップすると、前の状態に戻してから";
  const std::string byHand = "フォルダの持ち主の" + UserText(5001) + "は、記録にあるファイルを確かめて、手で戻すこともできます";
  struct Promise {
    const char* name;
    const SeenFiles* seen;
    Acting acting;
    const char* whoActs;  // "": the folder's manager
    const char* never = nullptr;  // what it must not promise
  } promises[] = {
      {"another user's record, its files theirs", &owners, {5001, 5002, true, true},
       "がこのプログラムを起動すると、前の状態に戻ります。"},
      {"another user's record naming a file not theirs", &seen, {5001, 5002, true, true}, ""},
      {"a folder this user may not write", &owners, {5003, 5002, false, false},
       "このフォルダに書き込めるユーザーがこのプログラムを起動すると、前の状態に戻ります。"},
      // No start touches a backup folder: a backup into it mends a set.
      {"another user's record in a backup folder", &owners, {5001, 5002, true, true, 0, true},
       ownersBackup.c_str()},
      {"a backup folder this user may not write", &owners, {5003, 5002, false, false, 0, true},
       "このフォルダに書き込めるユーザーが、このプログラムでこのフォルダへもう一度バックアップすると"},
      // The folder's owner may replace any file there, and is told that
      // the program leaves the record to its owner, or to them by hand.
      {"another user's record in a sticky folder this user owns", &owners, {5001, 5002, true, true, 5001},
       byHand.c_str()},
  };
  for (const Promise& p : promises) {
    SCOPED_TRACE(p.name);
    const auto no = WhyNotActing(plan, *p.seen, p.acting);
    ASSERT_TRUE(no.has_value());
    if (*p.whoActs) {
      EXPECT_TRUE(test::Says(no->whoActs, p.whoActs)) << no->whoActs;
    } else {
      EXPECT_EQ(no->whoActs, "");
    }
    if (p.acting.backupFolder) {
      EXPECT_EQ(no->whoActs.find("起動すると"), std::string::npos) << "no start mends a backup folder";
    }
    if (p.acting.uid == p.acting.folderOwner) {
      EXPECT_EQ(no->why.find("持ち主だけ"), std::string::npos) << "the folder's owner may replace the files";
    }
    toldByHand(*no, p.acting);
  }
  // In a sticky folder, the folder's owner may replace any file of it: a
  // put-back over a third user's file is promised where the record's owner
  // owns the folder, and left to the folder's manager where not.
  PutBackPlan overAnothers;
  overAnothers.steps = {{true, ".DataTotalA.csv.old~mca~AAAAAAAAAAAA", "DataTotalA.csv", Id(7, "rows"), true, {}}};
  const SeenFiles thirds{{"DataTotalA.csv", Seen(Id(8, "now"), 5003)},
                         {".DataTotalA.csv.old~mca~AAAAAAAAAAAA", Seen(Id(7, "rows"), 5003)}};
  const Promise sticky[] = {
      {"the record's owner owns the folder", &thirds, {5001, 5002, true, true, 5002},
       "がこのプログラムを起動すると、前の状態に戻ります。"},
      {"another owns the folder", &thirds, {5001, 5002, true, true, 0}, ""},
      // This user owns the folder: told the way by hand, never the
      // writer's start, which cannot replace the third user's file.
      {"this user owns the folder", &thirds, {5001, 5002, true, true, 5001},
       byHand.c_str(), "記録を書いた"},
  };
  for (const Promise& p : sticky) {
    SCOPED_TRACE(p.name);
    const auto no = WhyNotActing(overAnothers, *p.seen, p.acting);
    ASSERT_TRUE(no.has_value());
    if (*p.whoActs) {
      EXPECT_TRUE(test::Says(no->whoActs, p.whoActs)) << no->whoActs;
    } else {
      EXPECT_EQ(no->whoActs, "");
    }
    if (p.never) {
      EXPECT_EQ(no->whoActs.find(p.never), std::string::npos) << no->whoActs;
    }
    toldByHand(*no, p.acting);
  }
}

// An office folder where only a file's owner may replace or remove it,
// the stores a first clerk's that the others of the office may read.
void MakeStickyOfficeFolder(const TempDataFolder& dir) {
  WriteSet(dir, "", "data");
  ASSERT_EQ(::chown(dir.path().c_str(), 0, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 03770), 0);
  for (const std::string& store : BackupSetFiles()) {
    ASSERT_EQ(::chown((dir / store).c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod((dir / store).c_str(), 0640), 0);
  }
  { FolderLock lock(dir.path(), kWriteLockFile); }
}

// A save of the companies and the settings line in folder (both given
// text), ended at its nth rename (or removal, where withRemovals).
int SaveEndedAt(const fs::path& folder, int n, const std::string& text = "new\r\n", bool withRemovals = false) {
  return test::CutShortAt(
      n,
      [&] {
        return WriteFilesAtomic({{folder / kCompanyFile, text}, {folder / kSettingsFile, text}}, WriteGuard::Unchecked())
            .ok;
      },
      withRemovals);
}

// The same save, a clerk's.
int ClerksSaveEndedAt(const test::Member& clerk, const fs::path& folder, int n, const std::string& text,
                      bool withRemovals = false) {
  return test::AsMember(clerk, [&] { return SaveEndedAt(folder, n, text, withRemovals); }, 007);
}

std::string InodeOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return std::to_string(st.st_ino);
}

std::string OnlyRecordIn(const fs::path& folder) {
  std::string found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto work = disk::ReadWorkName(entry.path().filename().string());
    if (work && disk::IsRecordKind(work->kind)) found = entry.path().filename().string();
  }
  return found;
}

// What a colleague places at a record's name in a sticky office folder,
// or in the office's shared backup folder. What no record can be (a link,
// a pipe, a folder) refuses nothing, and each start names it once, with
// its owner, as changing nothing; so does a readable record of theirs
// whose "made" files are not theirs (their word of their own set, which is
// whole). A regular file the program cannot follow (unreadable here, a text
// or a size no record has, a second name anyone could have given it) may
// be a record still: it holds up the backup from that folder, a restore
// from it and a save of the stores it may name, and names its owner and
// who can mend it.
TEST(PutBackPlan, WhatAnotherUserPlacesHoldsUpOnlyWhereItMayBeARecord) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  auto inode = [](const fs::path& file) { return InodeOf(file); };
  auto forged = [&](const fs::path& folder, const std::vector<std::string>& made) {
    std::string text = "MorivoCareA set record 2\naction\tsave\nabout\t\nids\tinode\n";
    for (const std::string& file : made)
      text += "file\t" + file + "\t0\t-\t-\t-\t." + file + ".tmp~mca~Placed000001\t" + inode(folder / file) + "\n";
    return text + "file\t" + std::string(kOwnOfficeFile) + "\t1\t" + inode(folder / kOwnOfficeFile) + "\t-\t-\t-\t-\nend\n";
  };
  auto write = [](const fs::path& at, const std::string& text, mode_t mode) {
    std::ofstream(at, std::ios::binary) << text;
    ASSERT_EQ(::chmod(at.c_str(), mode), 0);
  };
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& at)> place;
    const char* said;  // in the notice, or in the problem where it holds
    bool holds;
  } cases[] = {
      {"junk only its owner may read", [&](const fs::path&, const fs::path& at) { write(at, "junk", 0600); },
       "このユーザーには読み取れない（", true},
      {"a record only its owner may read",
       [&](const fs::path& folder, const fs::path& at) { write(at, forged(folder, {kCumulativeFile}), 0600); },
       "このユーザーには読み取れない（", true},
      {"a record naming the clerk's stores as made",
       [&](const fs::path& folder, const fs::path& at) {
         write(at, forged(folder, {kCumulativeFile, kProviderOfficeFile}), 0640);
       },
       "、データはそろっています。この記録によって変わるものはありません。", false},
      // Its owner's word that the set is whole: nothing to say.
      {"an emptied record", [&](const fs::path&, const fs::path& at) { write(at, "", 0640); }, nullptr, false},
      {"a record naming the lock file",
       [&](const fs::path& folder, const fs::path& at) { write(at, forged(folder, {kWriteLockFile}), 0640); },
       "データファイルではない「.MorivoCareA.write.lock」が挙がっているため", true},
      {"a symlink to a store",
       [](const fs::path& folder, const fs::path& at) {
         ASSERT_EQ(::symlink((folder / kCumulativeFile).c_str(), at.c_str()), 0);
       },
       "通常のファイルではない", false},
      {"a FIFO", [](const fs::path&, const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0640), 0); },
       "通常のファイルではない", false},
      {"a directory", [](const fs::path&, const fs::path& at) { fs::create_directory(at); }, "通常のファイルではない",
       false},
      // Where the kernel lets anyone link any file, it may be anyone's link.
      {"a hard link of a store",
       [](const fs::path& folder, const fs::path& at) {
         disk::testing::SetHardLinkProtection(0);
         ASSERT_EQ(::link((folder / kCumulativeFile).c_str(), at.c_str()), 0);
       },
       "ほかの名前（ハードリンク）も付いていて", true},
      // Where only the store's owner or root could have linked it, it is
      // judged as a file of one name: a store's text is no record's.
      {"a hard link of a store, links protected",
       [](const fs::path& folder, const fs::path& at) {
         disk::testing::SetHardLinkProtection(1);
         ASSERT_EQ(::link((folder / kCumulativeFile).c_str(), at.c_str()), 0);
       },
       "記録の形になっていない", true},
      {"64 GB",
       [&](const fs::path&, const fs::path& at) {
         write(at, "", 0640);
         ASSERT_EQ(::truncate(at.c_str(), off_t{64} << 30), 0);
       },
       "記録にしては大きすぎる（68719476736バイト）", true},
  };
  const std::string name = ".MorivoCareA.set~mca~Placed000001";
  for (const Case& c : cases) {
    for (const bool inBackup : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (inBackup ? ", in the backup folder" : ", in the data folder"));
      TempDataFolder dir;
      MakeStickyOfficeFolder(dir);
      const fs::path usb = dir / "usb";
      fs::create_directory(usb);
      ASSERT_EQ(::chown(usb.c_str(), 0, test::kOfficeGroup), 0);
      ASSERT_EQ(::chmod(usb.c_str(), 03770), 0);
      ASSERT_EQ(test::AsMember(test::kFirstClerk, [&] { return BackupTo(usb) ? 0 : 1; }), 0);
      const fs::path folder = inBackup ? usb : dir.path();
      const fs::path at = folder / name;
      const bool link = std::string(c.name).starts_with("a hard link of a store");
      c.place(folder, at);
      if (!link) {
        ASSERT_EQ(::lchown(at.c_str(), test::kSecondClerk.uid, test::kOfficeGroup), 0);
      }
      const std::string data = SetOf(dir.path()), backup = SetOf(usb);
      const unsigned owner = link ? test::kFirstClerk.uid : test::kSecondClerk.uid;
      EXPECT_EQ(test::AsMember(test::kFirstClerk,
                               [&] {
                                 if (!inBackup) {
                                   for (int start = 0; start < 2; ++start) {
                                     const StartTidy tidy = TidyFolderAtStart(dir.path(), BackupSetFiles());
                                     const std::string& said = c.holds ? tidy.problems : tidy.notices;
                                     if (!tidy.told.empty() || (c.holds ? !tidy.notices.empty() : !tidy.problems.empty()))
                                       return 10 + start;
                                     if (!c.said) {
                                       if (!said.empty()) return 30 + start;
                                       continue;
                                     }
                                     if (!test::Says(said, "「" + name + "」") || !test::Says(said, UserText(owner)) ||
                                         !test::Says(said, c.said) ||
                                         (said.find("おそれがあります") != std::string::npos) != c.holds)
                                       return 20 + start;
                                   }
                                   StoreStamps loaded{{dir / kCompanyFile, ReadStoreFile(dir / kCompanyFile).stamp}};
                                   const IoResult save = WriteFileAtomic(dir / kCompanyFile, "saved\r\n", loaded);
                                   if (c.holds ? save.ok || !test::Says(save.message, "保存を中止しました。")
                                               : !save.ok || !save.told.empty())
                                     return 3;
                                   const IoResult backedUp = BackupTo(usb);
                                   if (c.holds && !test::Says(backedUp.message, "バックアップを中止しました。")) return 4;
                                   return backedUp.ok != c.holds ? 0 : 5;
                                 }
                                 const IoResult restored = RestoreFrom(usb);
                                 if (c.holds ? restored.ok || !test::Says(restored.message, "「" + name + "」")
                                             : !restored.ok)
                                   return (std::fprintf(stderr, "%s\n", restored.message.c_str()), 6);
                                 // A record that cannot be read may be a mix: never said to be one.
                                 const bool unread = c.said && std::string_view(c.said).starts_with("このユーザーには読み取れない");
                                 if (unread && !test::Says(restored.message, "データがそろっていないおそれがあるため")) return 8;
                                 // A backup that fails over it names a backup into this folder as
                                 // its way out: no start looks here.
                                 if (unread) {
                                   disk::testing::SetRenameFunction([](const char* from, const char* to) {
                                     static int renames = 0;
                                     if (renames++ > 0) return ::rename(from, to);
                                     errno = EIO;
                                     return -1;
                                   });
                                   const IoResult refused = BackupTo(usb);
                                   disk::testing::SetRenameFunction(nullptr);
                                   if (refused.ok || !test::Says(refused.message, "「" + name + "」") ||
                                       !test::Says(refused.message, "このプログラムでこのフォルダへもう一度バックアップすると") ||
                                       refused.message.find("起動すると") != std::string::npos)
                                     return (std::fprintf(stderr, "%s\n", refused.message.c_str()), 9);
                                 }
                                 // A whole backup written over it leaves nothing it may hide.
                                 return BackupTo(usb) ? 0 : 7;
                               }),
                0);
      if (c.holds && !inBackup) {
        EXPECT_EQ(SetOf(dir.path()), data) << "nothing saved";
        EXPECT_EQ(SetOf(usb), backup) << "nothing backed up";
      } else {
        EXPECT_EQ(SetOf(dir.path()), SetOf(usb)) << "the backup or the restore went through";
        if (inBackup) {
          EXPECT_EQ(SetOf(dir.path()), c.holds ? data : backup) << "a restore only where nothing held it up";
        }
      }
      if (!link || !inBackup) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(at))) << "another user's file is theirs to remove";
      }
      disk::testing::SetHardLinkProtection(-1);
    }
  }
}

// A set's record is its writer's alone: the others who may save in the
// folder may read it, to put its set back, but not write it. A record that
// someone else could have written (as records were once left, open to
// every writer of the folder) is never acted on: a colleague who may
// neither write nor remove the clerk's cumulative store cannot have the
// clerk's own start remove it by rewriting the clerk's record.
TEST(PutBackPlan, ARecordIsItsWritersAlone) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  // Ways the record is opened to the colleague, as records once were, or
  // as a folder's default access list may give it.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> open;
    const char* said;
  } cases[] = {
      {"its mode open to the group", [](const fs::path& record) { ASSERT_EQ(::chmod(record.c_str(), 0660), 0); },
       "のほかのユーザーも書き換えられる（rw-rw----）"},
      // Only the others may write it: given the clerk's own group, it has
      // the colleague among its others, who reaches it through the folder's.
      {"its group the clerk's own, its mode open to the others alone",
       [](const fs::path& record) {
         ASSERT_EQ(::chown(record.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid), 0);
         ASSERT_EQ(::chmod(record.c_str(), 0646), 0);
       },
       "のほかのユーザーも書き換えられる（rw-r--rw-）"},
      {"an access-list entry for the colleague",
       [](const fs::path& record) {
         ASSERT_EQ(test::SetAccessList(record, ACL_TYPE_ACCESS, "u::rw-,g::r--,u:5002:rw-,m::rw-,o::---"), 0);
       },
       "のほかのユーザーも書き換えられる（rw-rw----、アクセス制御リストあり）"},
      {"an access-list entry for a group of the colleague's",
       [](const fs::path& record) {
         ASSERT_EQ(test::SetAccessList(record, ACL_TYPE_ACCESS, "u::rw-,g::---,g:5000:rw-,m::rw-,o::---"), 0);
       },
       "のほかのユーザーも書き換えられる（rw-rw----、アクセス制御リストあり）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    MakeStickyOfficeFolder(dir);
    // The clerk's two-store save, ended after its first store's rename.
    ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, dir.path(), 3, "new\r\n"), test::kCutShort);
    const std::string record = OnlyRecordIn(dir.path());
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               const int reading = ::open((dir / record).c_str(), O_RDONLY | O_CLOEXEC);
                               const int writing = ::open((dir / record).c_str(), O_WRONLY | O_CLOEXEC);
                               const bool mayOnlyRead = reading >= 0 && writing < 0 && errno == EACCES;
                               ::close(reading);
                               return mayOnlyRead ? 0 : 1;
                             }),
              0)
        << "the colleague may read the record, not write it";

    // Opened to the colleague, who rewrites it to name the cumulative store
    // as made by a set cut short, one that was to remove the own office's
    // file too.
    c.open(dir / record);
    const std::string forged = "MorivoCareA set record 2\naction\tsave\nabout\t\nids\tinode\nfile\t" +
                               std::string(kCumulativeFile) + "\t0\t-\t-\t-\t." + kCumulativeFile +
                               ".tmp~mca~Forged000001\t" + InodeOf(dir / kCumulativeFile) + "\nfile\t" +
                               kOwnOfficeFile + "\t1\t" + InodeOf(dir / kOwnOfficeFile) + "\t-\t-\t-\t-\nend\n";
    ASSERT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               const int fd = ::open((dir / record).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                               const bool written = fd >= 0 && ::write(fd, forged.data(), forged.size()) ==
                                                                   static_cast<ssize_t>(forged.size());
                               ::close(fd);
                               return written ? 0 : 1;
                             }),
              0);
    const fs::path usb = dir / "usb";
    fs::create_directory(usb);
    ASSERT_EQ(::chown(usb.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid), 0);
    const std::string left = SetOf(dir.path());
    // No start acts on it, the writer's twice or the colleague's: each
    // names it and why it is not followed.
    for (const test::Member* clerk : {&test::kFirstClerk, &test::kSecondClerk, &test::kFirstClerk})
      EXPECT_EQ(test::AsMember(*clerk,
                               [&] {
                                 const StartTidy tidy = TidyFolderAtStart(dir.path(), BackupSetFiles());
                                 return tidy.told.empty() &&
                                                test::Says(tidy.problems, "「" + record + "」（" +
                                                                              UserText(test::kFirstClerk.uid) +
                                                                              "のファイル）がありますが、") &&
                                                test::Says(tidy.problems,
                                                           "持ち主の" + UserText(test::kFirstClerk.uid) + c.said) &&
                                                test::Says(tidy.problems, "どのファイルも変更していません。") &&
                                                // The folder's manager is told how to mend it.
                                                test::Says(tidy.problems, "データをそろえてから、この記録を削除してもらってください。") &&
                                                !test::Says(tidy.problems, "データはそろっています")
                                            ? 0
                                            : 1;
                               }),
                0)
          << clerk->uid;
    // It holds the set: no save over a store it names, and no backup.
    EXPECT_EQ(test::AsMember(test::kFirstClerk,
                             [&] {
                               StoreStamps loaded{{dir / kCumulativeFile, ReadStoreFile(dir / kCumulativeFile).stamp}};
                               const IoResult save = WriteFileAtomic(dir / kCumulativeFile, "saved\r\n", loaded);
                               if (save.ok || !test::Says(save.message, "保存を中止しました。")) return 1;
                               const IoResult backedUp = BackupTo(usb);
                               return !backedUp.ok && test::Says(backedUp.message, "バックアップを中止しました。") ? 0 : 2;
                             }),
              0);
    EXPECT_EQ(SetOf(dir.path()), left);
    EXPECT_TRUE(fs::exists(dir / kCumulativeFile));
    EXPECT_EQ(WorkFilesIn(usb), std::vector<std::string>{});
  }
}

// On a medium that keeps no owners (here a disk whose changes of mode are
// refused, as exFAT's are), a record the mount lets the group write is
// trusted only where the group may change the folder too: where it may
// not (the group may write files, not make or remove them), a colleague's
// rewrite could have the clerk's start remove a store the colleague may
// not remove, and nothing such a record says lets its set through, however
// it was rewritten (emptied, garbled, enlarged, or made to say the set
// finished): nothing is acted on or removed, and a backup is refused. A
// class that cannot reach the record (no search on its folder, or on a
// folder above it, as a stick mounted under the clerk's own folder) could
// not have written it.
// Whether a folder on the way to the system's temporary folder keeps every
// other user out (one of this user's or root's that only its owner may
// search, as a private TMPDIR is): nobody else could then reach a file
// made under it, whatever its own rights.
bool TemporaryFolderKeepsOthersOut() {
  std::error_code ec;
  const fs::path real = fs::canonical(fs::temp_directory_path(), ec);
  if (ec) return false;
  for (fs::path at = real;; at = at.parent_path()) {
    struct stat st {};
    if (::stat(at.c_str(), &st) == 0 && (st.st_uid == ::geteuid() || st.st_uid == 0) && !(st.st_mode & 011)) return true;
    if (at == at.parent_path()) return false;
  }
}

TEST(PutBackPlan, OnAMediumWithoutOwnersARecordIsTrustedOnlyAsFarAsItsWritersCouldAct) {
  // Under a temporary folder that keeps the others out, no colleague could
  // have written a record here: the rows of a colleague's write say nothing.
  const bool keptOut = TemporaryFolderKeepsOthersOut();
  if (keptOut) std::fprintf(stderr, "the temporary folder keeps other users out: a colleague's write is not tried\n");
  auto rewrite = [](const std::string& text) {
    return [text](const fs::path& record, const fs::path&) { std::ofstream(record, std::ios::binary | std::ios::trunc) << text; };
  };
  struct Case {
    const char* name;
    mode_t folder;
    mode_t above;  // the folder it is in
    std::function<void(const fs::path& record, const fs::path& folder)> spoil;
    bool trusted;
  } cases[] = {
      {"the group may change the folder", 0770, 0755, nullptr, true},
      {"the group may write files, not make or remove them", 0750, 0755, nullptr, false},
      {"emptied by the group", 0750, 0755, rewrite(""), false},
      {"garbled by the group", 0750, 0755, rewrite("x"), false},
      {"enlarged by the group", 0750, 0755, rewrite(std::string(70000, 'x')), false},
      {"rewritten by the group to say the set made the new file", 0750, 0755,
       [](const fs::path& record, const fs::path& folder) {
         struct stat st {};
         ASSERT_EQ(::stat((folder / kCompanyFile).c_str(), &st), 0);
         std::ofstream(record, std::ios::binary | std::ios::trunc)
             << "MorivoCareA set record 2\naction\tsave\nabout\t\nids\tinode\nfile\t" << kCompanyFile
             << "\t0\t-\t-\t-\t." << kCompanyFile << ".tmp~mca~Forged000001\t" << st.st_ino << "\nend\n";
       },
       false},
      {"mounted under a folder only its owner may search", 0750, 0700, nullptr, true},
      {"writable by the others, whom the folder keeps out", 0750, 0755,
       [](const fs::path& record, const fs::path&) { ASSERT_EQ(::chmod(record.c_str(), 0606), 0); }, true},
      {"the group may not search the medium", 0700, 0755, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (keptOut && !c.trusted) continue;
    TempDataFolder dir;
    const fs::path stick = dir / "stick";
    fs::create_directory(stick);
    WriteSet(dir, "stick/", "data");
    ASSERT_EQ(SaveEndedAt(stick, 3), test::kCutShort);
    const std::string record = OnlyRecordIn(stick);
    ASSERT_EQ(::chmod((stick / record).c_str(), 0660), 0);
    if (c.spoil) c.spoil(stick / record, stick);
    ASSERT_EQ(::chmod(stick.c_str(), c.folder), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), c.above), 0);
    const std::string left = SetOf(stick);
    const std::vector<std::string> work = WorkFilesIn(stick);
    EXPECT_EQ(test::InChild([&] {
                disk::testing::SetChangeModeFunction([](int, unsigned) { return errno = EPERM, -1; });
                SetDataFolder(stick);
                const StartTidy start = TidyFolderAtStart(stick, BackupSetFiles());
                ForgetTold(start.notes);
                if (c.trusted)
                  return test::Says(start.told, "前回の保存が、途中で止まっていました") && start.problems.empty() ? 0 : 1;
                if (!start.told.empty() || !start.notices.empty() || !test::Says(start.problems, "「" + record + "」") ||
                    !test::Says(start.problems, "このフォルダでファイルを作ることも削除することもできない") ||
                    !test::Says(start.problems, "どのファイルも変更していません。") ||
                    !test::Says(start.problems, "データをそろえてから、この記録を削除してもらってください。"))
                  return 2;
                // Whatever store it names now, the other is held as well.
                const IoResult save = WriteFileAtomic(stick / kSettingsFile, "saved\r\n", WriteGuard::Unchecked());
                if (save.ok || !test::Says(save.message, "、ファイル「MorivoCareA.ini」を書き換えると")) return 4;
                fs::create_directory(dir / "usb");
                return BackupTo(dir / "usb") ? 3 : 0;
              }),
              0);
    if (c.trusted) {
      EXPECT_EQ(ReadStoreFile(stick / kCompanyFile).text, "data " + std::string(kCompanyFile) + "\r\n");
    } else {
      EXPECT_EQ(SetOf(stick), left);
      EXPECT_EQ(WorkFilesIn(stick), work) << "nothing it names is removed";
    }
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  }
  if (!keptOut) {
    // A done record there that the group may write tidies nothing: what it
    // names could be anything the group chose, and stays with it.
    SCOPED_TRACE("a done record the group may write");
    TempDataFolder dir;
    const fs::path stick = dir / "stick";
    fs::create_directory(stick);
    WriteSet(dir, "stick/", "data");
    ASSERT_EQ(SaveEndedAt(stick, 5, "new\r\n", true), test::kCutShort);
    const std::string record = OnlyRecordIn(stick);
    ASSERT_EQ(disk::ReadWorkName(record)->kind, disk::WorkKind::doneRecord) << record;
    ASSERT_EQ(::chmod((stick / record).c_str(), 0660), 0);
    ASSERT_EQ(::chmod(stick.c_str(), 0750), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::vector<std::string> work = WorkFilesIn(stick);
    EXPECT_EQ(test::InChild([&] {
                disk::testing::SetChangeModeFunction([](int, unsigned) { return errno = EPERM, -1; });
                SetDataFolder(stick);
                const StartTidy start = TidyFolderAtStart(stick, BackupSetFiles());
                return start.problems.empty() && test::Says(start.notices, "この記録のとおりには何もしません") ? 0 : 1;
              }),
              0);
    EXPECT_EQ(WorkFilesIn(stick), work) << "its kept copies and itself stay";
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
  }
}

// Another user's record in a sticky folder whose set is whole, every file
// as it left them or as they were before it, refuses no backup and no save:
// each start says, as no problem, that the data is whole, that the record
// changes nothing and who may remove it. Its owner's start retires it.
TEST(PutBackPlan, AnotherUsersWholeSetBlocksNothing) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  const std::string name = ".MorivoCareA.set~mca~Whole0000001";
  struct Case {
    const char* name;
    bool after;  // every file as the set left it, else as before it
  } cases[] = {{"ended just before its record said done", true}, {"ended before its first rename", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    MakeStickyOfficeFolder(dir);
    const fs::path usb = dir / "usb";
    fs::create_directory(usb);
    ASSERT_EQ(::chown(usb.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid), 0);
    std::string text = "MorivoCareA set record 2\naction\tbackup\nabout\t\nids\tinode\n";
    for (const char* store : {kCumulativeFile, kProviderOfficeFile}) {
      const std::string temp = "." + std::string(store) + ".tmp~mca~Whole0000001";
      text += "file\t" + std::string(store) + "\t0\t" + (c.after ? std::string("-") : InodeOf(dir / store)) +
              "\t-\t-\t" + temp + "\t" + (c.after ? InodeOf(dir / store) : std::string("999999999")) + "\n";
    }
    dir.Write(name, text + "end\n");
    ASSERT_EQ(::chown((dir / name).c_str(), test::kSecondClerk.uid, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod((dir / name).c_str(), 0640), 0);
    const std::string set = SetOf(dir.path());
    EXPECT_EQ(test::AsMember(test::kFirstClerk,
                             [&] {
                               const std::string owner = UserText(test::kSecondClerk.uid);
                               for (int start = 0; start < 2; ++start) {
                                 const StartTidy tidy = TidyFolderAtStart(dir.path(), BackupSetFiles());
                                 if (!tidy.told.empty() || !tidy.problems.empty() ||
                                     !test::Says(tidy.notices, owner + "のバックアップの記録「" + name + "」が残っています。") ||
                                     !test::Says(tidy.notices, "、データはそろっています。この記録によって変わるものはありません。") ||
                                     !test::Says(tidy.notices, "この記録を削除できるのは、持ち主の" + owner + "か、フォルダを管理している人です") ||
                                     test::Says(tidy.notices, "戻ります"))
                                   return 10 + start;
                               }
                               if (!BackupTo(usb)) return 2;
                               StoreStamps loaded{{dir / kCompanyFile, ReadStoreFile(dir / kCompanyFile).stamp}};
                               const IoResult save = WriteFileAtomic(dir / kCompanyFile, "saved\r\n", loaded);
                               return save.ok && save.told.empty() ? 0 : 3;
                             }),
              0);
    EXPECT_EQ(SetOf(usb), set) << "the backup is the data folder's set";
    // Where the owner may no longer write the folder, the owner's start
    // cannot tidy it, and says it is theirs once the folder lets them.
    ASSERT_EQ(::chmod(dir.path().c_str(), 03750), 0);
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               const StartTidy tidy = TidyFolderAtStart(dir.path(), BackupSetFiles());
                               const std::string them = UserText(test::kSecondClerk.uid) + "がこのプログラムを起動すると";
                               return test::Says(tidy.notices, "このユーザーも、このフォルダに書き込めるようになった後に、"
                                                               "このプログラムを起動すると、片付けられます") &&
                                              tidy.notices.find(them) == std::string::npos
                                          ? 0
                                          : 1;
                             }),
              0);
    EXPECT_TRUE(fs::exists(dir / name));
    ASSERT_EQ(::chmod(dir.path().c_str(), 03770), 0);
    // The owner's start retires it; nothing of the data changes.
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               const StartTidy tidy = TidyFolderAtStart(dir.path(), BackupSetFiles());
                               ForgetTold(tidy.notes);
                               return tidy.problems.empty() && tidy.notices.empty() && tidy.told.empty() == c.after ? 0
                                                                                                                      : 1;
                             }),
              0);
    EXPECT_FALSE(fs::exists(dir / name));
    EXPECT_EQ(OnlyRecordIn(dir.path()), "");
    EXPECT_EQ(dir.Read(kCumulativeFile), "data " + std::string(kCumulativeFile) + "\r\n");
  }
}

// A record that cannot be renamed done nor removed is emptied, and then
// reads as done; one that cannot be emptied either keeps the old files it
// names, and the save says that the new set is whole. Either way the next
// start keeps the new set and leaves nothing behind.
TEST(SetRecordLife, ARecordIsRetiredBeforeTheOldFilesItNeedsGo) {
  static bool emptyRefused;
  for (const bool emptied : {true, false}) {
    SCOPED_TRACE(emptied ? "emptied" : "not even emptied");
    TempDataFolder dir;
    WriteSet(dir, "", "data");
    emptyRefused = !emptied;
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      if (std::strstr(to, ".done~mca~")) {
        errno = EIO;
        return -1;
      }
      return ::rename(from, to);
    });
    disk::testing::SetRemoveFunction([](const char* path) {
      if (std::strstr(path, ".MorivoCareA.set~mca~")) {
        errno = EIO;
        return -1;
      }
      return ::unlink(path);
    });
    disk::testing::SetOpenFunction([](const char* path, int flags, unsigned mode) {
      if (emptyRefused && (flags & O_ACCMODE) == O_WRONLY && std::strstr(path, ".MorivoCareA.set~mca~")) {
        errno = EIO;
        return -1;
      }
      return ::open(path, flags, static_cast<mode_t>(mode));
    });
    const IoResult r =
        WriteFilesAtomic({{dir / kCompanyFile, "new\r\n"}, {dir / kSettingsFile, "new\r\n"}}, WriteGuard::Unchecked());
    disk::testing::SetRenameFunction(nullptr);
    disk::testing::SetRemoveFunction(nullptr);
    disk::testing::SetOpenFunction(nullptr);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(dir.Read(kCompanyFile), "new\r\n");
    const std::vector<std::string> work = WorkFilesIn(dir.path());
    if (emptied) {
      EXPECT_EQ(r.message, "");
      ASSERT_EQ(work.size(), 1u);
      EXPECT_EQ(dir.Read(work[0]), "") << "an empty record reads as done";
    } else {
      EXPECT_TRUE(test::Says(r.message, "を片付けられませんでした。新しい内容は、すべてそろって保存されています。"));
      EXPECT_EQ(work.size(), 3u) << "the record and the two old files it names stay";
    }
    const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
    EXPECT_EQ(start.told, "");
    EXPECT_EQ(start.problems, "");
    EXPECT_EQ(dir.Read(kCompanyFile), "new\r\n");
    EXPECT_EQ(dir.Read(kSettingsFile), "new\r\n");
    EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
  }
}

// A folder flush that fails before the first rename refuses the set and
// changes nothing; one after the last rename keeps the old files and the
// record standing, for the next taker of the lock to find whole or put
// back; one after the rename to done keeps the old files beside the done
// record. A file system that cannot flush a folder at all is no failure.
TEST(SetRecordLife, AFolderFlushThatFailsIsNeverTakenForDurable) {
  static int flushes, failAt, error;
  struct Case {
    const char* name;
    int failAt;  // the folder flush that fails (0: every one)
    int error;
    const char* record;  // the record left, as its kind begins
  } cases[] = {
      {"every flush fails", 0, EIO, ""},
      // A folder that may not be listed cannot be opened to be flushed.
      {"the folder may not be read", 0, EACCES, ""},
      {"the flush after the last rename fails", 2, EIO, "set~"},
      {"the flush after the rename to done fails", 3, EIO, "done"},
      {"the file system cannot flush a folder", 0, EINVAL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    WriteSet(dir, "", "data");
    const std::string before = SetOf(dir.path());
    flushes = 0;
    failAt = c.failAt;
    error = c.error;
    disk::testing::SetSyncFunction([](int fd) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && (++flushes == failAt || failAt == 0)) {
        errno = error;
        return -1;
      }
      return ::fsync(fd);
    });
    const IoResult r =
        WriteFilesAtomic({{dir / kCompanyFile, "new\r\n"}, {dir / kSettingsFile, "new\r\n"}}, WriteGuard::Unchecked());
    disk::testing::SetSyncFunction(nullptr);
    if (c.error == EINVAL) {
      EXPECT_TRUE(r.ok && r.message.empty()) << r.message;
      EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
      continue;
    }
    if (c.failAt == 0) {
      EXPECT_FALSE(r.ok);
      EXPECT_TRUE(test::Says(r.message, "記録を、ディスクに書き込めたことを確かめられませんでした"));
      EXPECT_TRUE(test::Says(r.message, kAllFilesKept));
      EXPECT_EQ(r.message.find("の中の一覧をこのユーザーが読み取れない（") != std::string::npos, c.error == EACCES);
      EXPECT_EQ(r.message.find("一覧を読み取れるようにしてもらってください") != std::string::npos, c.error == EACCES);
      EXPECT_EQ(SetOf(dir.path()), before);
      EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
      continue;
    }
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(test::Says(r.message, "ディスクに書き込めたことを確かめられませんでした（"));
    std::vector<std::string> kinds;
    for (const std::string& name : WorkFilesIn(dir.path())) kinds.push_back(name.substr(name.find('.', 1) + 1, 4));
    std::sort(kinds.begin(), kinds.end());
    std::vector<std::string> left{"CSV.", c.record, "ini."};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(kinds, left) << "the record and both old files";
    // A start whose own flush after the rename to done fails retires the
    // record and keeps the old files beside it, for a later start.
    if (c.failAt == 2) {
      flushes = 0;
      failAt = 2;
      EXPECT_EQ(test::InChild([&] {
                  disk::testing::SetSyncFunction([](int fd) {
                    struct stat st {};
                    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && ++flushes == failAt) return errno = EIO, -1;
                    return ::fsync(fd);
                  });
                  const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
                  std::vector<std::string> kinds;
                  for (const std::string& name : WorkFilesIn(dir.path())) kinds.push_back(name.substr(name.find('.', 1) + 1, 4));
                  std::sort(kinds.begin(), kinds.end());
                  return start.told.empty() && start.problems.empty() &&
                                 kinds == std::vector<std::string>{"CSV.", "done", "ini."}
                             ? 0
                             : 1;
                }),
                0);
    }
    const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
    EXPECT_EQ(start.told + start.problems, "");
    EXPECT_EQ(dir.Read(kCompanyFile), "new\r\n");
    EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
  }
  // A backup's old files wait for the next backup into its folder, which
  // is what tidies a backup folder: no start does.
  TempDataFolder dir;
  WriteSet(dir, "", "data");
  fs::create_directory(dir / "usb");
  WriteSet(dir, "usb/", "older");
  flushes = 0;
  failAt = 2;
  error = EIO;
  disk::testing::SetSyncFunction([](int fd) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && ++flushes == failAt) return errno = error, -1;
    return ::fsync(fd);
  });
  const IoResult backup = BackupTo(dir / "usb");
  disk::testing::SetSyncFunction(nullptr);
  EXPECT_TRUE(backup.ok);
  EXPECT_TRUE(test::Says(backup.message, "元の内容の控えは、次にこのフォルダへバックアップするときまで残しておきます。"));
  EXPECT_EQ(backup.message.find("起動"), std::string::npos) << backup.message;
  EXPECT_TRUE(BackupTo(dir / "usb"));
  EXPECT_EQ(WorkFilesIn(dir / "usb"), std::vector<std::string>{});
}

// On a medium that numbers its files afresh at each mount (exFAT through
// FUSE, here a FUSE file system as the disk layer sees it), a set cut
// short is put back after the medium comes back with every file under a
// new inode number.
TEST(SetRecordLife, ASetCutShortOnAMediumThatNumbersItsFilesAfreshIsPutBackAfterItIsMountedAgain) {
  TempDataFolder dir;
  fs::create_directory(dir / "backup");
  WriteSet(dir, "", "data");
  WriteSet(dir, "backup/", "backup");
  const std::string before = SetOf(dir.path());
  ASSERT_EQ(test::CutShortAt(4,
                             [&] {
                               disk::testing::SetFileSystemFunction([](int fd, struct statfs* fs) {
                                 const int done = ::fstatfs(fd, fs);
                                 fs->f_type = 0x65735546;  // FUSE
                                 return done;
                               });
                               return RestoreFrom(dir / "backup").ok;
                             }),
            test::kCutShort);
  ASSERT_NE(SetOf(dir.path()), before);
  // Mounted again: every file the same bytes under a new number.
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.is_regular_file()) files.push_back(entry.path());
  for (const fs::path& file : files) {
    const fs::path copy = dir / "renumbered";
    fs::copy_file(file, copy);
    fs::rename(copy, file);
  }
  const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
  EXPECT_EQ(start.problems, "");
  EXPECT_TRUE(test::Says(start.told, "データフォルダのデータは、そのリストア（復元）の前の状態に戻しました。"));
  ForgetTold(start.notes);
  EXPECT_EQ(SetOf(dir.path()), before);
  EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
}

// A user who may only read the data folder starts on a set cut short there:
// nothing is changed, and the user is told that the data may be mixed, and
// who can mend it as far as the record shows: any writer's start, a
// writer's start that will look (the record unreadable here), or the
// folder's manager (its old contents gone).
TEST(SetRecordLife, AUserWhoMayOnlyReadTheFolderIsToldThatASetCutShortStands) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "a second user needs root to switch to";
  const test::KnownUsers known;
  struct Case {
    const char* name;
    std::function<void(const TempDataFolder&)> spoil;
    std::string next;
  } cases[] = {
      // Only root, who made the set, writes the folder.
      {"a writer's start puts it back", [](const TempDataFolder&) {},
       "記録を書いた" + UserText(0) + "がこのプログラムを起動すると、前の状態に戻ります。"},
      {"its record unreadable here",
       [](const TempDataFolder& dir) { ::chmod((dir / OnlyRecordIn(dir.path())).c_str(), 0600); },
       "がこのプログラムを起動すると、記録を確かめて、戻せるときは前の状態に戻します"},
      // One that others could have rewritten: only the folder's manager
      // can mend its set.
      {"its record open to every user",
       [](const TempDataFolder& dir) { ::chmod((dir / OnlyRecordIn(dir.path())).c_str(), 0666); },
       "フォルダを管理している人に"},
      {"its old contents gone",
       [](const TempDataFolder& dir) {
         for (const std::string& name : WorkFilesIn(dir.path()))
           if (name.starts_with(".InfoA.CSV.old~mca~")) fs::remove(dir / name);
       },
       "ファイルを、フォルダを管理している人に確かめてもらってください。"},
  };
  for (const Case& c : cases)
  for (const bool lockFile : {true, false}) {
    // Without a lock file to lock, this user looks at the records alone;
    // with one, under the lock, as a writer's start does.
    SCOPED_TRACE(std::string(c.name) + (lockFile ? ", under the lock" : ", no lock file"));
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    RestoreCutShortInItsSecondStore(dir);
    for (const auto& entry : fs::directory_iterator(dir.path())) ::chmod(entry.path().c_str(), 0644);
    if (!lockFile) fs::remove(dir / kWriteLockFile);
    c.spoil(dir);
    const std::string left = SetOf(dir.path());
    EXPECT_EQ(test::AsMember(test::kOutsider,
                             [&] {
                               const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
                               return start.told.empty() && test::Says(start.problems, "途中で止まった") &&
                                              test::Says(start.problems, c.next)
                                          ? 0
                                          : 1;
                             }),
              0);
    EXPECT_EQ(SetOf(dir.path()), left);
  }
}

// An office folder where only a file's owner may replace or remove it,
// owned by the first clerk: the stores a set of the second clerk's
// replaces are the second clerk's, the rest the first's.
void MakeSharedStickyFolder(const TempDataFolder& dir) {
  WriteSet(dir, "", "data");
  ASSERT_EQ(::chown(dir.path().c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 03770), 0);
  for (const std::string& store : BackupSetFiles()) {
    const bool seconds = store == kCompanyFile || store == kSettingsFile;
    ASSERT_EQ(::chown((dir / store).c_str(), seconds ? test::kSecondClerk.uid : test::kFirstClerk.uid,
                      test::kOfficeGroup),
              0);
    ASSERT_EQ(::chmod((dir / store).c_str(), 0660), 0);
  }
  { FolderLock lock(dir.path(), kWriteLockFile); }
  ASSERT_EQ(::chown((dir / kWriteLockFile).c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod((dir / kWriteLockFile).c_str(), 0660), 0);
}

// The second clerk's save of the companies and the settings line, ended at
// its nth rename or removal.
int SecondClerksSaveEndedAt(const TempDataFolder& dir, int n) {
  return ClerksSaveEndedAt(test::kSecondClerk, dir.path(), n, "second's\r\n", true);
}

// A backup folder of the first clerk's that lacks the set's two stores.
fs::path BackupLackingTheSet(const TempDataFolder& dir) {
  const fs::path usb = dir / "usb";
  fs::create_directory(usb);
  for (const std::string& name : BackupSetFiles())
    if (name != kCompanyFile && name != kSettingsFile) dir.Write("usb/" + name, "backup " + name + "\r\n");
  for (const auto& entry : fs::directory_iterator(usb))
    ::chown(entry.path().c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid);
  ::chown(usb.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid);
  return usb;
}

// What each start of a clerk says, and whether a backup of the first goes
// through, once a later write has been made over a set of the second's.
struct AfterALaterWrite {
  bool quiet = true;       // no start told a put-back, named a problem or a mix
  bool backedUp = false;   // the first clerk's backup went through
  bool tidied = false;     // the second clerk's start left no work file
  bool leftToItsOwner = false;  // the folder owner's first start left every work file to the second clerk
};
AfterALaterWrite StartsAfterALaterWrite(const TempDataFolder& dir) {
  AfterALaterWrite after;
  const fs::path usb2 = dir / "usb2";
  fs::create_directory(usb2);
  ::chown(usb2.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid);
  const std::vector<std::string> work = WorkFilesIn(dir.path());
  bool first = true;
  for (const test::Member* clerk : {&test::kFirstClerk, &test::kSecondClerk, &test::kFirstClerk}) {
    const int said = test::AsMember(*clerk, [&] {
      const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
      ForgetTold(start.notes);
      return start.told.empty() && start.problems.empty() && start.notices.find("おそれ") == std::string::npos ? 0 : 1;
    });
    after.quiet = after.quiet && said == 0;
    if (first) after.leftToItsOwner = WorkFilesIn(dir.path()) == work;
    first = false;
    if (clerk == &test::kSecondClerk) {
      after.tidied = WorkFilesIn(dir.path()).empty();
    }
  }
  after.backedUp = test::AsMember(test::kFirstClerk, [&] { return BackupTo(usb2) ? 0 : 1; }) == 0;
  return after;
}

// A set whose record said done was whole and on the disk: whatever is
// written after it (a store replaced, as a spreadsheet saves over a file;
// a store removed; a restore by the folder's owner from a backup that lacks
// two of the set's stores), no start puts it back or tells a mix, backups
// go on, and the record's owner's start only tidies what the set left.
TEST(SetRecordLife, ADoneSetStaysFinishedWhateverIsWrittenAfterIt) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  struct Case {
    const char* name;
    std::function<void(const TempDataFolder&)> later;
  } cases[] = {
      {"a store replaced",
       [](const TempDataFolder& dir) {
         dir.Write("sheet.tmp", "from a spreadsheet\r\n");
         fs::rename(dir / "sheet.tmp", dir / kCompanyFile);
       }},
      {"a store removed", [](const TempDataFolder& dir) { fs::remove(dir / kSettingsFile); }},
      {"a restore by the folder's owner lacking the set's stores",
       [](const TempDataFolder& dir) {
         const fs::path usb = BackupLackingTheSet(dir);
         ASSERT_EQ(test::AsMember(test::kFirstClerk, [&] { return RestoreFrom(usb) ? 0 : 1; }), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    MakeSharedStickyFolder(dir);
    // Its record renamed done, its old contents not yet removed.
    ASSERT_EQ(SecondClerksSaveEndedAt(dir, 5), test::kCutShort);
    const std::vector<std::string> work = WorkFilesIn(dir.path());
    ASSERT_TRUE(std::any_of(work.begin(), work.end(), [](const std::string& n) { return n.find(".done~") != std::string::npos; }));
    ASSERT_TRUE(std::any_of(work.begin(), work.end(), [](const std::string& n) { return n.find(".old~") != std::string::npos; }));
    c.later(dir);
    const std::string written = SetOf(dir.path());
    const AfterALaterWrite after = StartsAfterALaterWrite(dir);
    EXPECT_TRUE(after.quiet);
    EXPECT_TRUE(after.backedUp);
    EXPECT_TRUE(after.tidied);
    EXPECT_TRUE(after.leftToItsOwner) << "the folder owner's start leaves the colleague's record and copies to them";
    EXPECT_EQ(SetOf(dir.path()), written) << "every store as the later write left it";
  }
}

// A set cut short after its last rename is whole; a later restore or save
// of the folder's owner over it leaves it whole: no start tells a mix
// afterwards, no backup is refused, and the record's owner's start tidies
// it. The same in a shared backup folder: a backup of the second clerk's
// there, whole and then written over by the first's, refuses no restore.
TEST(SetRecordLife, AWholeSetWrittenOverByALaterWriteIsNoMix) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  struct Case {
    const char* name;
    std::function<int(const TempDataFolder&)> later;  // as the first clerk
  } cases[] = {
      {"a later restore",
       [](const TempDataFolder& dir) {
         const fs::path usb = dir / "full";
         fs::create_directory(usb);
         WriteSet(dir, "full/", "backup");
         return RestoreFrom(usb) ? 0 : 1;
       }},
      {"a later save of the same stores",
       [](const TempDataFolder& dir) {
         StoreStamps loaded;
         for (const char* name : {kCompanyFile, kSettingsFile}) loaded[dir / name] = ReadStoreFile(dir / name).stamp;
         return WriteFilesAtomic({{dir / kCompanyFile, "first's\r\n"}, {dir / kSettingsFile, "first's\r\n"}}, loaded)
                    ? 0
                    : 1;
       }},
      // The set's other store stays as the set left it.
      {"a later save of one of its stores",
       [](const TempDataFolder& dir) {
         StoreStamps loaded{{dir / kCompanyFile, ReadStoreFile(dir / kCompanyFile).stamp}};
         return WriteFileAtomic(dir / kCompanyFile, "first's\r\n", loaded) ? 0 : 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    MakeSharedStickyFolder(dir);
    // After its last rename, before its record said done.
    ASSERT_EQ(SecondClerksSaveEndedAt(dir, 4), test::kCutShort);
    ASSERT_EQ(dir.Read(kCompanyFile), "second's\r\n");
    ASSERT_EQ(test::AsMember(test::kFirstClerk, [&] { return c.later(dir); }), 0);
    const std::string written = SetOf(dir.path());
    if (std::string(c.name) == "a later save of one of its stores") {
      EXPECT_EQ(dir.Read(kCompanyFile), "first's\r\n");
      EXPECT_EQ(dir.Read(kSettingsFile), "second's\r\n");
    }
    const AfterALaterWrite after = StartsAfterALaterWrite(dir);
    EXPECT_TRUE(after.quiet);
    EXPECT_TRUE(after.backedUp);
    EXPECT_TRUE(after.tidied);
    EXPECT_TRUE(after.leftToItsOwner) << "the folder owner's start leaves the colleague's record and copies to them";
    EXPECT_EQ(SetOf(dir.path()), written);
  }
  {
    SCOPED_TRACE("in a shared backup folder");
    TempDataFolder dir;
    ASSERT_EQ(::chown(dir.path().c_str(), 0, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 02770), 0);
    WriteSet(dir, "", "data");
    const fs::path usb = dir / "usb";
    fs::create_directory(usb);
    ASSERT_EQ(::chown(usb.c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod(usb.c_str(), 03770), 0);
    // The office's stores, which either clerk may back up, and whose copies
    // either may then write over.
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.is_regular_file()) {
        ASSERT_EQ(::chown(entry.path().c_str(), 0, test::kOfficeGroup), 0);
        ASSERT_EQ(::chmod(entry.path().c_str(), 0660), 0);
      }
    // The second clerk's backup into it, ended before its record said done.
    ASSERT_EQ(test::AsMember(
                  test::kSecondClerk, [&] { return test::CutShortAt(8, [&] { return BackupTo(usb).ok; }); }, 007),
              test::kCutShort);
    ASSERT_FALSE(OnlyRecordIn(usb).empty());
    EXPECT_EQ(test::AsMember(test::kFirstClerk,
                             [&] {
                               if (!BackupTo(usb)) return 1;
                               const IoResult restored = RestoreFrom(usb);
                               return restored ? 0 : (std::fprintf(stderr, "%s\n", restored.message.c_str()), 2);
                             }),
              0);
  }
}

// What a set cut short needs to be put back is its own: a done record that
// names the same old copy (written by another, or left by a disk) never
// has it removed first, and the set is put back whole.
TEST(SetRecordLife, ADoneRecordNeverTidiesWhatASetCutShortNeeds) {
  TempDataFolder dir;
  const std::string before = RestoreCutShortInItsSecondStore(dir);
  std::string kept;
  for (const std::string& name : WorkFilesIn(dir.path()))
    if (name.starts_with(".InfoA.CSV.old~mca~")) kept = name;
  ASSERT_FALSE(kept.empty());
  // Looked at first: its name sorts before the set's record.
  dir.Write(".MorivoCareA.done~mca~Another00001",
            "MorivoCareA set record 2\naction\tsave\nabout\t\nids\tinode\nfile\tInfoA.CSV\t0\t" +
                InodeOf(dir / kept) + "\t" + kept + "\t" + InodeOf(dir / kept) + "\t-\t-\nend\n");
  ASSERT_EQ(::chmod((dir / ".MorivoCareA.done~mca~Another00001").c_str(), 0600), 0);
  const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
  EXPECT_EQ(start.problems, "");
  EXPECT_TRUE(test::Says(start.told, "前回のリストア（復元）が、途中で止まっていました"));
  ForgetTold(start.notes);
  EXPECT_EQ(SetOf(dir.path()), before);
}

// A set's record that cannot be retired because its folder's flushes fail
// keeps everything, as a save does; a file put at the record's name, at an
// old copy's or at the record's while it is emptied, meanwhile, is left
// alone.
TEST(SetRecordLife, WhatIsPutAtARecordsNamesMeanwhileIsLeftAlone) {
  static fs::path at;         // the name a file is put at
  static std::string placed;  // what is put there
  static int moment;          // 1: at the flush before the retirement, 2: after it, 3: after the tidy; 4: at the record's removal
  auto putThere = [] {
    const fs::path other = at.parent_path() / "placed";
    std::ofstream(other, std::ios::binary) << placed;
    ::rename(other.c_str(), at.c_str());
  };
  static std::function<void()> put;
  put = putThere;
  struct Case {
    const char* name;
    int moment;
    const char* kind;  // the work name's kind put at
    bool done;         // at the name the record is renamed to once done
  } cases[] = {
      {"the record's name, before its retirement", 1, ".set~", false},
      {"an old copy's name, before the tidy", 2, ".old~", false},
      {"the done record's name, before its removal", 3, ".set~", true},
      {"the record's name, before its emptying", 4, ".set~", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    WriteSet(dir, "", "data");
    ASSERT_EQ(SaveEndedAt(dir.path(), 4), test::kCutShort);
    for (const std::string& name : WorkFilesIn(dir.path()))
      if (name.find(c.kind) != std::string::npos)
        at = dir / (c.done ? disk::RecordNameAs(name, disk::WorkKind::doneRecord) : name);
    ASSERT_FALSE(at.empty());
    placed = std::string("someone's ") + c.name;
    moment = c.moment;
    EXPECT_EQ(test::InChild([&] {
                static int flushes = 0;
                disk::testing::SetSyncFunction([](int fd) {
                  struct stat st {};
                  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && ++flushes == moment) put();
                  return ::fsync(fd);
                });
                if (moment == 4) {
                  // Neither renamed done nor removed: it is emptied.
                  disk::testing::SetRenameFunction([](const char* from, const char* to) {
                    if (std::strstr(to, ".done~")) return errno = EPERM, -1;
                    return ::rename(from, to);
                  });
                  disk::testing::SetRemoveFunction([](const char* path) {
                    if (std::strstr(path, ".set~")) {
                      put();
                      return errno = EPERM, -1;
                    }
                    return ::unlink(path);
                  });
                }
                TidyFolderAtStart(dir.path(), BackupSetFiles());
                return 0;
              }),
              0);
    EXPECT_EQ(dir.Read(at.filename().string()), placed);
    EXPECT_EQ(dir.Read(kCompanyFile), "new\r\n");
    at.clear();
  }
}

// What a start or a failure says where nothing need be undone: a done
// record that cannot be read is no problem (done means whole); a restore
// that cannot write its new files says that the restore was given up and
// the data folder is as it was.
TEST(SetRecordLife, WhatIsSaidWhereTheDataIsWhole) {
  {
    SCOPED_TRACE("a damaged done record");
    TempDataFolder dir;
    fs::create_directory(dir / "usb");
    WriteSet(dir, "", "data");
    const std::string done = ".MorivoCareA.done~mca~Damaged00001";
    dir.Write(done, "MorivoCareA set rec");
    const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
    EXPECT_EQ(start.told + start.problems, "");
    EXPECT_TRUE(test::Says(start.notices, "最後まで済んだ書き込みの記録「" + done + "」（" + UserText(::geteuid()) +
                                              "のファイル）がありますが、"));
    EXPECT_TRUE(test::Says(start.notices, "データはそろっています。"));
    EXPECT_EQ(start.notices.find("おそれがあります"), std::string::npos);
    EXPECT_EQ(start.notices.find("持ち主の" + UserText(::geteuid())), std::string::npos) << "this user asks nobody but the manager";
    EXPECT_TRUE(BackupTo(dir / "usb")) << "a whole set is backed up";
    EXPECT_EQ(SetOf(dir / "usb"), SetOf(dir.path()));
  }
  {
    SCOPED_TRACE("a restore that cannot write its work file");
    TempDataFolder dir;
    fs::create_directory(dir / "usb");
    WriteSet(dir, "", "data");
    WriteSet(dir, "usb/", "backup");
    const std::string before = SetOf(dir.path());
    EXPECT_EQ(test::InChild([&] {
                disk::testing::SetWriteFunction([](int fd, const void* data, unsigned long size) -> long {
                  char link[4096] = {};
                  if (::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1) > 0 &&
                      std::strstr(link, ".MorivoCareA.ini.tmp~mca~"))
                    return 0;
                  return ::write(fd, data, size);
                });
                const IoResult r = RestoreFrom(dir / "usb");
                return !r.ok &&
                               test::Says(r.message, "ファイル「MorivoCareA.ini」の新しい内容を書き込めないため、リストア（復元）を中止しました。") &&
                               test::Says(r.message, "データフォルダのデータは、リストア（復元）の前のままです。") &&
                               !test::Says(r.message, "保存")
                           ? 0
                           : 1;
              }),
              0);
    EXPECT_EQ(SetOf(dir.path()), before);
  }
}

// A set of the second clerk's cut short between its renames, in the first
// clerk's sticky folder, is mixed, and only its owner's start may put it
// back. The folder's owner may rename over any file there, yet no save of
// theirs goes over a store the record names: it would hide the mix under a
// file the record no longer knows, and the set could never be put back. A
// save of a store it does not name goes on, and says the record with its
// own outcome. Once the second clerk's start has put the set back, every
// save and backup goes on.
TEST(SetRecordLife, ASaveNeverGoesOverASetToldAsMixed) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  struct Case {
    const char* name;
    std::vector<const char*> stores;  // the first clerk saves them together
    bool held;
    bool writeFails = false;  // its own renames fail (EIO)
  } cases[] = {
      {"a store the record names", {kCompanyFile}, true},
      // As a row added by hand that registers a provisional office writes
      // the office file and the cumulative store: the held one second.
      {"two stores, the second one the record names", {kCumulativeFile, kCompanyFile}, true},
      {"a store it does not name", {kCumulativeFile}, false},
      // Past the record, its own write fails: never said saved.
      {"a store it does not name, its write failing", {kCumulativeFile}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    MakeSharedStickyFolder(dir);
    const std::string before = SetOf(dir.path());
    ASSERT_EQ(SecondClerksSaveEndedAt(dir, 3), test::kCutShort);
    ASSERT_EQ(dir.Read(kCompanyFile), "second's\r\n");
    ASSERT_EQ(dir.Read(kSettingsFile), "data " + std::string(kSettingsFile) + "\r\n");
    const std::string record = OnlyRecordIn(dir.path());
    const fs::path usb = dir / "usb";
    fs::create_directory(usb);
    ::chown(usb.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid);
    const std::string mixed = SetOf(dir.path());
    EXPECT_EQ(test::AsMember(test::kFirstClerk,
                             [&] {
                               // The folder's owner could rename the files back: the start says
                               // it leaves the set to its writer, or to this user by hand.
                               const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
                               if (!start.told.empty() || !test::Says(start.problems, "「" + record + "」") ||
                                   !test::Says(start.problems, "このプログラムは、ほかのユーザーの記録のとおりにファイルを置き換えない") ||
                                   !test::Says(start.problems, "手で戻すこともできます") ||
                                   start.problems.find("持ち主だけ") != std::string::npos)
                                 return 1;
                               StoreStamps loaded;
                               std::vector<PendingFile> files;
                               for (const char* store : c.stores) {
                                 loaded[dir / store] = ReadStoreFile(dir / store).stamp;
                                 files.push_back({dir / store, "first's\r\n"});
                               }
                               if (c.writeFails)
                                 disk::testing::SetRenameFunction([](const char*, const char*) {
                                   errno = EIO;
                                   return -1;
                                 });
                               const IoResult save = WriteFilesAtomic(files, loaded);
                               disk::testing::SetRenameFunction(nullptr);
                               if (c.writeFails)
                                 return !save.ok && save.message.find("に保存しました") == std::string::npos &&
                                                test::Says(save.message, "「" + record + "」") &&
                                                test::Says(save.message, "ディスクまたはネットワークの読み書きでエラーが起きました")
                                            ? (BackupTo(usb) ? 3 : 0)
                                            : 2;
                               // A save that went on says so first, and no "nothing changed".
                               if (c.held ? save.ok || !test::Says(save.message, "「" + record + "」") ||
                                                !test::Says(save.message, "保存を中止しました。") ||
                                                !test::Says(save.message, kNothingChanged)
                                          : !save.ok || save.message.rfind("ファイル「DataTotalA.csv」に保存しました。\r", 0) != 0 ||
                                                !test::Says(save.message, "「" + record + "」") ||
                                                save.message.find("変更していません") != std::string::npos)
                                 return 2;
                               return BackupTo(usb) ? 3 : 0;
                             }),
              0);
    if (c.held) {
      EXPECT_EQ(SetOf(dir.path()), mixed);
    }
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
                               ForgetTold(start.notes);
                               return test::Says(start.told, "前回の保存が、途中で止まっていました") && start.problems.empty()
                                          ? 0
                                          : 1;
                             }),
              0);
    EXPECT_EQ(dir.Read(kCompanyFile), "data " + std::string(kCompanyFile) + "\r\n");
    EXPECT_EQ(dir.Read(kCumulativeFile),
              c.held || c.writeFails ? "data " + std::string(kCumulativeFile) + "\r\n" : "first's\r\n");
    if (c.held) {
      EXPECT_EQ(SetOf(dir.path()), before);
    }
    EXPECT_EQ(test::AsMember(test::kFirstClerk, [&] { return BackupTo(usb) ? 0 : 1; }), 0);
    EXPECT_EQ(SetOf(usb), SetOf(dir.path()));
  }
}

// The office's set in office, a folder under dir (made here, dir opened
// to search): the stores the first clerk's, in the office's group (with
// storeMode, where given), the folder owner's with mode.
void MakeClerksOffice(const TempDataFolder& dir, const fs::path& office, uid_t folderOwner, mode_t mode,
                      mode_t storeMode = 0) {
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  fs::create_directories(office);
  WriteSet(dir, office.lexically_relative(dir.path()).string() + "/", "data");
  for (const auto& entry : fs::directory_iterator(office)) {
    ASSERT_EQ(::chown(entry.path().c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
    if (storeMode) {
      ASSERT_EQ(::chmod(entry.path().c_str(), storeMode), 0);
    }
  }
  ASSERT_EQ(::chown(office.c_str(), folderOwner, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(office.c_str(), mode), 0);
}

// A writer's start (the first clerk's, where none is given) in office puts
// the first clerk's set back, and says nothing else: 0 where it does.
int WritersStartPutsItBack(const fs::path& office, const test::Member& writer = test::kFirstClerk) {
  const std::string told = writer.uid == test::kFirstClerk.uid
                               ? "前回の保存が、途中で止まっていました"
                               : "前回の、" + UserText(test::kFirstClerk.uid) + "の保存が、途中で止まっていました";
  return test::AsMember(writer, [&] {
    SetDataFolder(office);
    const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
    ForgetTold(start.notes);
    return test::Says(start.told, told) && start.problems.empty() && start.notices.empty() ? 0 : 1;
  });
}

// The office's lock files, as a set-up leaves them: uid's, in gid, with
// mode, and list where given.
void LayLockFiles(const fs::path& office, uid_t uid, gid_t gid, mode_t mode, const char* list = nullptr) {
  for (const char* lock : {kInstanceLockFile, kWriteLockFile}) {
    const fs::path path = office / lock;
    fs::remove(path);
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    if (list) {
      ASSERT_EQ(test::SetAccessList(path, ACL_TYPE_ACCESS, list), 0);
    }
  }
}

// A record is its writer's word however its folder changed after it was
// written. Written where the group could only read the folder, it was
// shared with the writers of that moment: once the folder is opened to the
// group (or to a colleague by a list's entry), a colleague who cannot read
// it is not told it is no record, nor backs up the mix, and the writer's
// start puts it back. A second name given to it in the writer's own folder
// (a snapshot of hard links, as root takes one) leaves it the writer's.
TEST(SetRecordLife, ARecordStaysItsWritersWhateverIsDoneToItsFolderAfter) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  struct Case {
    const char* name;
    mode_t folder;  // as the set is cut short there
    std::function<void(const fs::path& office, const fs::path& record)> after;
    const test::Member* next;  // whose start comes next
  } cases[] = {
      {"the folder opened to its group", 02750,
       [](const fs::path& office, const fs::path&) { ASSERT_EQ(::chmod(office.c_str(), 02770), 0); },
       &test::kSecondClerk},
      {"the folder opened to a colleague by its list", 02750,
       [](const fs::path& office, const fs::path&) {
         ASSERT_EQ(test::SetAccessList(office, ACL_TYPE_ACCESS, "u::rwx,g::r-x,u:5002:rwx,m::rwx,o::---"), 0);
       },
       &test::kSecondClerk},
      {"a second name in a snapshot", 0700,
       [](const fs::path& office, const fs::path& record) {
         fs::create_directory(office.parent_path() / "snapshot");
         ASSERT_EQ(::link(record.c_str(), (office.parent_path() / "snapshot" / record.filename()).c_str()), 0);
       },
       nullptr},
      // Where any user may link any file, a second name counts only where
      // someone besides the owner may make names in the record's folder.
      {"a second name in a snapshot, any user may link", 0750,
       [](const fs::path& office, const fs::path& record) {
         ASSERT_EQ(::chown(office.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid), 0);
         disk::testing::SetHardLinkProtection(0);
         fs::create_directory(office.parent_path() / "snapshot");
         ASSERT_EQ(::link(record.c_str(), (office.parent_path() / "snapshot" / record.filename()).c_str()), 0);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    const fs::path office = dir / "office";
    MakeClerksOffice(dir, office, test::kFirstClerk.uid, c.folder);
    const std::string before = SetOf(office);
    ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, office, 3, "new\r\n"), test::kCutShort);
    const std::string record = OnlyRecordIn(office);
    ASSERT_FALSE(record.empty());
    c.after(office, office / record);
    // The lock file of that moment, which the colleague cannot open, goes,
    // as its message asks.
    fs::remove(office / kWriteLockFile);
    const std::string mixed = SetOf(office);
    const fs::path usb = dir / "usb";
    fs::create_directory(usb);
    ASSERT_EQ(::chmod(usb.c_str(), 0777), 0);
    if (c.next) {
      EXPECT_EQ(test::AsMember(*c.next,
                               [&] {
                                 SetDataFolder(office);
                                 const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                                 const std::string writer = UserText(test::kFirstClerk.uid);
                                 if (!start.told.empty() || !start.notices.empty() ||
                                     !test::Says(start.problems, "「" + record + "」（" + writer + "のファイル）") ||
                                     !test::Says(start.problems, "このユーザーには読み取れない") ||
                                     !test::Says(start.problems, "記録を書いた" + writer + "がこのプログラムを起動すると") ||
                                     !test::Says(start.problems, "このファイルは削除しないでください"))
                                   return 1;
                                 return BackupTo(usb) ? 2 : 0;
                               }),
                0);
      EXPECT_EQ(SetOf(office), mixed);
    }
    EXPECT_EQ(WritersStartPutsItBack(office), 0);
    EXPECT_EQ(SetOf(office), before);
    disk::testing::SetHardLinkProtection(-1);
  }
}

// A folder whose list of names this user cannot read: whether a record
// stands there cannot be seen, and a colleague's start says so and why,
// with what mends it (the right to list it, or the disk or share); no save
// of any store goes over what may be a mix, no backup is made from it, and
// no restore writes into a folder it cannot flush. Once it can be listed
// again, the writer's start finds the set as it was cut and puts it back.
const char* gFolderThatFails = nullptr;  // whose opens as a folder fail (EIO)

TEST(SetRecordLife, AFolderThatCannotBeListedHoldsEveryStore) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  struct Case {
    const char* name;
    mode_t mode;          // the folder's, once the set is cut
    bool listingFails;    // its opens as a folder fail with EIO, a share's fault
    bool ownerOnlyLocks;  // the writer's lock files only the writer may open: no colleague's start locks the folder
  } cases[] = {
      {"the group may open files by name, not list", 02730, false, false},
      {"the group may neither list nor write", 02710, false, true},
      {"its listing fails", 02770, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    const fs::path office = dir / "office", usb = dir / "usb";
    MakeClerksOffice(dir, office, 0, 02770, 0660);
    fs::create_directory(usb);  // the office's shared backup folder
    ASSERT_EQ(::chown(usb.c_str(), 0, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod(usb.c_str(), 02770), 0);
    ASSERT_EQ(test::AsMember(
                  test::kFirstClerk,
                  [&] {
                    SetDataFolder(office);
                    return BackupTo(usb) ? 0 : 1;
                  },
                  007),
              0);
    const std::string before = SetOf(office);
    ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, office, 3, "new\r\n"), test::kCutShort);
    if (c.ownerOnlyLocks) LayLockFiles(office, test::kFirstClerk.uid, test::kOfficeGroup, 0600);
    ASSERT_EQ(::chmod(office.c_str(), c.mode), 0);
    const std::string mixed = SetOf(office);
    const std::vector<std::string> work = WorkFilesIn(office);
    const bool writable = c.mode & 020;
    gFolderThatFails = c.listingFails ? office.c_str() : nullptr;
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               disk::testing::SetOpenFunction([](const char* path, int flags, unsigned mode) {
                                 if (gFolderThatFails && (flags & O_DIRECTORY) && std::strcmp(path, gFolderThatFails) == 0) {
                                   errno = EIO;
                                   return -1;
                                 }
                                 return ::open(path, flags, mode);
                               });
                               SetDataFolder(office);
                               const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                               const bool askedForTheRight =
                                   start.problems.find("このフォルダの中の一覧を読み取れるようにしてもらってください") !=
                                   std::string::npos;
                               if (!start.told.empty() || !test::Says(start.problems, "の中のファイルの一覧を読み取れなかったため（") ||
                                   askedForTheRight == c.listingFails ||
                                   (c.listingFails && !test::Says(start.problems, "ディスクやネットワークを確かめてもらってください")))
                                 return 1;
                               for (const char* store : {kCompanyFile, kCumulativeFile}) {
                                 StoreStamps loaded{{office / store, ReadStoreFile(office / store).stamp}};
                                 const IoResult save = WriteFileAtomic(office / store, "second's\r\n", loaded);
                                 // Without the lock, a save is refused before it looks for records.
                                 if (save.ok || (writable && !test::Says(save.message, "途中で止まった書き込みがないと確かめられるまでは")) ||
                                     !test::Says(save.message, c.ownerOnlyLocks ? kNothingChanged : "保存を中止しました。"))
                                   return 2;
                               }
                               if (BackupTo(usb)) return 3;
                               // A restore writes its record, and cannot flush a folder it may not
                               // open: nothing is written.
                               if (c.mode == 02730) {
                                 const IoResult restored = RestoreFrom(usb);
                                 if (restored.ok || !test::Says(restored.message, "の中の一覧をこのユーザーが読み取れない（") ||
                                     !test::Says(restored.message, "このフォルダの中の一覧を読み取れるようにしてもらってください"))
                                   return (std::fprintf(stderr, "%s\n", restored.message.c_str()), 4);
                               }
                               return 0;
                             }),
              0);
    gFolderThatFails = nullptr;
    EXPECT_EQ(SetOf(office), mixed);
    EXPECT_EQ(WorkFilesIn(office), work) << "only what the set cut short left";
    ASSERT_EQ(::chmod(office.c_str(), 02770), 0);
    EXPECT_EQ(WritersStartPutsItBack(office), 0);
    EXPECT_EQ(SetOf(office), before);
  }
}

// A record with a second name may be reached by a way its folders do not
// show: the search rights above this name prove nothing of the other. A
// record opened to the group, given a second name in a colleague's folder
// and then closed above, is rewritten through that name to say the set is
// as before it: it is not taken for its writer's word, and holds the set.
TEST(SetRecordLife, ARecordWithASecondNameIsJudgedByItsOwnRights) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  TempDataFolder dir;
  const fs::path home = dir / "home", office = home / "office", theirs = dir / "theirs";
  MakeClerksOffice(dir, office, 0, 02770);
  ASSERT_EQ(::chown(home.c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(home.c_str(), 0750), 0);
  fs::create_directory(theirs);
  ASSERT_EQ(::chown(theirs.c_str(), test::kSecondClerk.uid, test::kSecondClerk.uid), 0);
  ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, office, 3, "new\r\n"), test::kCutShort);
  const std::string record = OnlyRecordIn(office);
  ASSERT_FALSE(record.empty());
  ASSERT_EQ(::chmod((office / record).c_str(), 0660), 0);  // chmod -R g+w by the manager
  ASSERT_EQ(test::AsMember(test::kSecondClerk,
                           [&] { return ::link((office / record).c_str(), (theirs / record).c_str()) == 0 ? 0 : 1; }),
            0);
  ASSERT_EQ(::chmod(office.c_str(), 02750), 0);
  ASSERT_EQ(::chmod(home.c_str(), 0700), 0);
  const std::string forged = "MorivoCareA set record 2\naction\tsave\nabout\t\nids\tinode\nfile\t" +
                             std::string(kCompanyFile) + "\t0\t" + InodeOf(office / kCompanyFile) + "\t-\t-\t-\t-\nend\n";
  ASSERT_EQ(test::AsMember(test::kSecondClerk,
                           [&] {
                             const int fd = ::open((theirs / record).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
                             const bool written =
                                 fd >= 0 && ::write(fd, forged.data(), forged.size()) == static_cast<ssize_t>(forged.size());
                             ::close(fd);
                             return written ? 0 : 1;
                           }),
            0);
  const std::string left = SetOf(office);
  const fs::path usb = home / "usb";
  fs::create_directory(usb);
  ASSERT_EQ(::chown(usb.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid), 0);
  EXPECT_EQ(test::AsMember(test::kFirstClerk,
                           [&] {
                             SetDataFolder(office);
                             const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                             // The folder is the manager's to write now: the start only names it.
                             if (!start.told.empty() || !start.notices.empty() ||
                                 !test::Says(start.problems, "「" + record + "」") ||
                                 !test::Says(start.problems, "おそれがあります"))
                               return 1;
                             return BackupTo(usb) ? 2 : 0;
                           }),
            0);
  EXPECT_EQ(SetOf(office), left);
}

// Where the kernel lets a user give a second name only to a file that user
// owns or may write, a second name of a record nobody else may write was
// given by its owner or by root (a snapshot of hard links, in the owner's
// own folder): in a shared folder the record is put back, a put-back's note
// is told and a finished set's record is tidied, as of one name. Where any
// user may name any file, each may be anyone's link: the set is held, and
// the note and the done record are named and left alone.
TEST(SetRecordLife, ASecondNameOnlyItsOwnerOrRootCouldGiveIsNoStrangersLink) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  const std::string link = "ほかの名前（ハードリンク）も付いていて";
  const disk::WorkKind kinds[] = {disk::WorkKind::setRecord, disk::WorkKind::undoneRecord, disk::WorkKind::doneRecord};
  for (const disk::WorkKind kind : kinds) {
    for (const int protection : {1, 0}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + (protection ? ", links protected" : ", any link"));
      TempDataFolder dir;
      const fs::path office = dir / "office", own = dir / "own";
      MakeClerksOffice(dir, office, 0, 02770);
      fs::create_directory(own);
      ASSERT_EQ(::chown(own.c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid), 0);
      ASSERT_EQ(::chmod(own.c_str(), 0700), 0);
      const std::string before = SetOf(office);
      const bool done = kind == disk::WorkKind::doneRecord;
      ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, office, done ? 5 : 3, "new\r\n", done), test::kCutShort);
      if (kind == disk::WorkKind::undoneRecord) {
        disk::testing::SetHardLinkProtection(1);
        ASSERT_EQ(test::AsMember(test::kSecondClerk,
                                 [&] {
                                   SetDataFolder(office);
                                   const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                                   ForgetTold(start.notes);
                                   return test::Says(start.told, "お知らせします") ? 0 : 1;
                                 }),
                  0);
      }
      fs::remove(office / kWriteLockFile);
      const std::string record = OnlyRecordIn(office);
      ASSERT_EQ(disk::ReadWorkName(record)->kind, kind) << record;
      ASSERT_EQ(::link((office / record).c_str(), (own / record).c_str()), 0);
      const std::string left = SetOf(office);
      disk::testing::SetHardLinkProtection(protection);
      // What the owner's start is to say, and leave.
      const bool one = protection == 1;
      EXPECT_EQ(test::AsMember(test::kFirstClerk,
                               [&] {
                                 SetDataFolder(office);
                                 const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                                 ForgetTold(start.notes);
                                 if (start.notices.find("このプログラムが作ったものではない") != std::string::npos) return 9;
                                 switch (kind) {
                                   case disk::WorkKind::setRecord:
                                     if (one)
                                       return test::Says(start.told, "前回の保存が、途中で止まっていました") &&
                                                      start.problems.empty() && start.notices.empty()
                                                  ? 0
                                                  : 1;
                                     return start.told.empty() && test::Says(start.problems, link) ? 0 : 2;
                                   case disk::WorkKind::undoneRecord:
                                     if (one)
                                       return test::Says(start.told, "の前の状態に戻してあります") && start.problems.empty() &&
                                                      start.notices.empty()
                                                  ? 0
                                                  : 3;
                                     return start.told.empty() && start.problems.empty() &&
                                                    test::Says(start.notices, "お知らせの記録") &&
                                                    test::Says(start.notices, link)
                                                ? 0
                                                : 4;
                                   default:
                                     if (one) return start.told.empty() && start.problems.empty() && start.notices.empty() ? 0 : 5;
                                     return start.told.empty() && start.problems.empty() &&
                                                    test::Says(start.notices, "最後まで済んだ保存の記録") &&
                                                    test::Says(start.notices, link) &&
                                                    start.notices.find("読み取れない") == std::string::npos
                                                ? 0
                                                : 6;
                                 }
                               }),
                0);
      if (kind == disk::WorkKind::setRecord) {
        EXPECT_EQ(SetOf(office), one ? before : left);
      }
      EXPECT_EQ(OnlyRecordIn(office).empty(), one) << "a record acted on is tidied; one left alone stays";
      if (kind == disk::WorkKind::setRecord && !one) {
        // A colleague is told it is the program's own record with a second
        // name, never something that may be no record at all, and whose
        // start puts the set back once that name goes. Its files are listed
        // as they stand: a copy mended away by hand (the one that is its
        // store's own file, removed) as gone, the other as there.
        std::string mended, kept;
        for (const std::string& name : WorkFilesIn(office))
          if (disk::ReadWorkName(name)->kind == disk::WorkKind::oldCopy)
            (InodeOf(office / name) == InodeOf(office / disk::ReadWorkName(name)->of) ? mended : kept) = name;
        ASSERT_FALSE(mended.empty() || kept.empty());
        ASSERT_TRUE(fs::remove(office / mended));
        EXPECT_EQ(test::AsMember(test::kSecondClerk,
                                 [&] {
                                   SetDataFolder(office);
                                   const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                                   return start.told.empty() &&
                                                  test::Says(start.problems, "（元の内容の控え「" + mended + "」は、もうありません）") &&
                                                  test::Says(start.problems, "（元の内容の控え「" + kept + "」）") &&
                                                  test::Says(start.problems, "この記録は、このプログラムが書いた記録に、ほかの名前（ハードリンク）が付いたものです。") &&
                                                  test::Says(start.problems, "その後にこのフォルダに書き込めるユーザーがこのプログラムを起動したときに、記録を確かめて") &&
                                                  start.problems.find("このプログラムが書いた記録ではないと確かめられたら") == std::string::npos
                                              ? 0
                                              : 1;
                                 }),
                  0);
        EXPECT_EQ(SetOf(office), left);
        ASSERT_TRUE(fs::remove(own / record));
        // As the message says: the record's owner's start, and another
        // writer's, each on the set as it was left.
        const fs::path stash = dir / "stash";
        const std::string text = dir.Read("office/" + record);
        struct stat st {};
        ASSERT_EQ(::lstat((office / record).c_str(), &st), 0);
        test::KeepFilesOf(office, stash);
        fs::remove(stash / record);  // a record of one name, laid anew each time
        for (const test::Member* writer : {&test::kFirstClerk, &test::kSecondClerk}) {
          test::LayFilesAgain(office, stash);
          std::ofstream(office / record, std::ios::binary) << text;
          ASSERT_EQ(::chown((office / record).c_str(), st.st_uid, st.st_gid), 0);
          ASSERT_EQ(::chmod((office / record).c_str(), st.st_mode & 07777), 0);
          EXPECT_EQ(WritersStartPutsItBack(office, *writer), 0) << writer->uid;
          EXPECT_EQ(SetOf(office), before) << writer->uid;
        }
      }
      disk::testing::SetHardLinkProtection(-1);
    }
  }
}

// A set that finished in a folder only its writer could write, its tidy
// cut short: once the folder is opened to the group, a colleague who
// cannot read the done record is told the data is whole, never that the
// program did not make it, and the writer's start tidies it. Made writable
// by the group as well (the manager's chmod -R g+w), it is no longer its
// writer's word alone: the writer's start leaves it, and nobody is
// promised that it does.
TEST(SetRecordLife, AFinishedSetsRecordIsNeverAStrangersFile) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  const std::string writer = UserText(test::kFirstClerk.uid);
  const std::string tidies = writer + "がこのプログラムを起動すると、片付けられます。";
  struct Case {
    const char* name;
    mode_t recordMode;  // 0: as its writer left it
    bool tidied;
  } cases[] = {{"as its writer left it", 0, true}, {"made writable by the group", 0620, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    const fs::path office = dir / "office";
    MakeClerksOffice(dir, office, test::kFirstClerk.uid, 02750);
    ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, office, 5, "new\r\n", true), test::kCutShort);
    const std::string record = OnlyRecordIn(office);
    ASSERT_EQ(disk::ReadWorkName(record)->kind, disk::WorkKind::doneRecord) << record;
    ASSERT_EQ(::chmod(office.c_str(), 02770), 0);
    if (c.recordMode) {
      ASSERT_EQ(::chmod((office / record).c_str(), c.recordMode), 0);
    }
    for (const char* lock : {kInstanceLockFile, kWriteLockFile}) fs::remove(office / lock);
    const std::string left = SetOf(office);
    const fs::path usb = dir / "usb";
    fs::create_directory(usb);
    ASSERT_EQ(::chmod(usb.c_str(), 0777), 0);
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               SetDataFolder(office);
                               const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                               if (!start.told.empty() || !start.problems.empty() ||
                                   !test::Says(start.notices, "最後まで済んだ書き込みの記録「" + record + "」（" + writer + "のファイル）") ||
                                   !test::Says(start.notices, "データはそろっています。") ||
                                   start.notices.find("このプログラムが作ったものではない") != std::string::npos)
                                 return 1;
                               if ((start.notices.find(tidies) != std::string::npos) != c.tidied) return 3;
                               return BackupTo(usb) ? 0 : 2;
                             }),
              0);
    EXPECT_EQ(SetOf(office), left);
    EXPECT_EQ(test::AsMember(test::kFirstClerk,
                             [&] {
                               SetDataFolder(office);
                               const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                               if (!start.told.empty() || !start.problems.empty()) return 1;
                               return start.notices.empty() == c.tidied ? 0 : 2;
                             }),
              0);
    EXPECT_EQ(WorkFilesIn(office).empty(), c.tidied);
  }
}

// A put-back whose folder flush fails says what it did. A mix put back
// whole says so, that the disk could not confirm it, and that its record
// is kept; the next start then finds every file as before and says it was
// put back earlier, not that nothing was rewritten. A set cut short before
// its first rename had nothing to undo: the data is as before, and it is
// said so, with the tidy not confirmed. Neither is a problem that holds up
// a backup.
TEST(SetRecordLife, APutBackWhoseFolderFlushFailsSaysWhatItDid) {
  struct Case {
    const char* name;
    int cutAt;  // the save's rename it ended at
    std::vector<std::string> first, next;  // what the failing start and the next one tell
  } cases[] = {
      {"a mix, every file put back", 3,
       {"その保存の前の状態に戻しました。", "ただし、戻した内容をディスクに書き込めたことを確かめられませんでした（",
        "記録を残しておき、次にこのフォルダへ書き込むときか、次に起動したときに、もう一度確かめます。"},
       {"その保存の前の状態に戻してあります。"}},
      {"cut short before its first rename", 2,
       {"その保存の前の状態のままです（書き換えられたファイルはありませんでした）。",
        "ただし、後片付けをディスクに書き込めたことを確かめられませんでした（"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    WriteSet(dir, "", "data");
    const std::string before = SetOf(dir.path());
    ASSERT_EQ(SaveEndedAt(dir.path(), c.cutAt), test::kCutShort);
    EXPECT_EQ(test::InChild([&] {
                disk::testing::SetSyncFunction([](int fd) {
                  struct stat st {};
                  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return errno = EIO, -1;
                  return ::fsync(fd);
                });
                const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
                ForgetTold(start.notes);
                for (const std::string& part : c.first)
                  if (!test::Says(start.told, part)) return 1;
                return start.problems.empty() && start.told.find("一部のファイル") == std::string::npos ? 0 : 2;
              }),
              0);
    EXPECT_EQ(SetOf(dir.path()), before);
    const StartTidy next = TidyFolderAtStart(dir.path(), BackupSetFiles());
    ForgetTold(next.notes);
    EXPECT_EQ(next.problems, "");
    if (c.next.empty()) {
      EXPECT_EQ(next.told, "");
    }
    for (const std::string& part : c.next) EXPECT_TRUE(test::Says(next.told, part));
    EXPECT_EQ(next.told.find("書き換えられたファイルはありませんでした"), std::string::npos);
    EXPECT_EQ(SetOf(dir.path()), before);
    EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
    fs::create_directory(dir / "usb");
    EXPECT_TRUE(BackupTo(dir / "usb"));
  }
}

// A put-back whose later renames fail has put back the files before them:
// it says that only some were put back, never that every file of the
// record is as it was, and holds the set until a start puts back the rest.
// Each kept copy is listed as it stands after the steps taken: the one
// renamed back and those removed as gone, the one still needed as there.
TEST(SetRecordLife, APutBackWhoseLaterRenamesFailSaysItPutBackOnlySome) {
  TempDataFolder dir;
  const std::string before = RestoreCutShortInItsSecondStore(dir);
  std::vector<std::string> copies;
  for (const std::string& name : WorkFilesIn(dir.path()))
    if (disk::ReadWorkName(name)->kind == disk::WorkKind::oldCopy) copies.push_back(name);
  ASSERT_GE(copies.size(), 2u);
  EXPECT_EQ(test::InChild([&] {
              disk::testing::SetRenameFunction([](const char* from, const char* to) {
                static int renames = 0;
                if (renames++ == 0) return ::rename(from, to);
                errno = EIO;
                return -1;
              });
              const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
              // This user owns the folder (or is root): told to see to it.
              if (!start.told.empty() || !test::Says(start.problems, "一部のファイルだけを戻してあります。") ||
                  start.problems.find("どれもそのまま") != std::string::npos ||
                  !test::Says(start.problems, "これらのファイルを確かめて、データをそろえてから、この記録を削除してください。"))
                return 1;
              int gone = 0;
              for (const std::string& copy : copies) {
                const bool stands = fs::exists(dir / copy);
                gone += !stands;
                if (!test::Says(start.problems, "（元の内容の控え「" + copy + (stands ? "」）" : "」は、もうありません）")))
                  return 2;
              }
              return gone > 0 && gone < static_cast<int>(copies.size()) ? 0 : 3;
            }),
            0);
  const StartTidy next = TidyFolderAtStart(dir.path(), BackupSetFiles());
  ForgetTold(next.notes);
  EXPECT_TRUE(test::Says(next.told, "前回のリストア（復元）が、途中で止まっていました"));
  EXPECT_EQ(next.problems, "");
  EXPECT_EQ(SetOf(dir.path()), before);
  if (!test::RunAsRoot()) return;
  // A clerk who does not manage the office's folder is sent to its manager,
  // never told to remove the record.
  const test::KnownUsers known;
  TempDataFolder shared;
  const fs::path office = shared / "office";
  MakeClerksOffice(shared, office, 0, 02770, 0660);
  ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, office, 3, "new\r\n"), test::kCutShort);
  EXPECT_EQ(test::AsMember(test::kSecondClerk,
                           [&] {
                             disk::testing::SetRenameFunction([](const char*, const char*) {
                               errno = EIO;
                               return -1;
                             });
                             SetDataFolder(office);
                             const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                             return test::Says(start.problems, "これらのファイルを、フォルダを管理している人に確かめてもらってください。") &&
                                            start.problems.find("この記録を削除してください") == std::string::npos
                                        ? 0
                                        : 1;
                           }),
            0);
}

// A start that cannot lock the folder names a set cut short there, says
// whose start puts it back and tells the lock's own problem, as it says it
// does. Lock files only their owner may open keep out every start but that
// owner's, which puts the set back; a lock file that is also another file
// keeps out every start until it is removed.
TEST(SetRecordLife, AStartThatCannotLockTheFolderSaysWhoseStartPutsTheSetBack) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  const std::string first = UserText(test::kFirstClerk.uid);
  struct Case {
    const char* name;
    std::function<void(const fs::path& office)> spoil;
    std::string said;   // in the notice, whichever lock this start failed to take
    bool ownerMayLock;  // the first clerk's start locks the folder as it is
  } cases[] = {
      {"lock files only their owner may open",
       [](const fs::path& office) {
         for (const char* lock : {kInstanceLockFile, kWriteLockFile}) {
           const int fd = ::open((office / lock).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
           ASSERT_GE(fd, 0);
           ::close(fd);
           ASSERT_EQ(::chown((office / lock).c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
           ASSERT_EQ(::chmod((office / lock).c_str(), 0600), 0);
         }
       },
       "記録を書いた" + first +
           "がこのプログラムを起動すると、前の状態に戻ります。ほかのユーザーが起動しても、前の状態には戻りません（ロックできない原因",
       true},
      {"a write lock that is also another file",
       [](const fs::path& office) {
         const fs::path other = office.parent_path() / "other.txt";
         std::ofstream(other) << "";
         for (const char* lock : {kInstanceLockFile, kWriteLockFile}) {
           fs::remove(office / lock);
           fs::create_hard_link(other, office / lock);
         }
       },
       "が直るまでは、どのユーザーが起動しても、前の状態には戻りません。直った後に、このフォルダに書き込めるユーザーがこのプログラムを起動すると、"
       "前の状態に戻ります。",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    const fs::path office = dir / "office";
    MakeClerksOffice(dir, office, 0, 02770);
    const std::string before = SetOf(office);
    ASSERT_EQ(ClerksSaveEndedAt(test::kFirstClerk, office, 3, "new\r\n"), test::kCutShort);
    c.spoil(office);
    const std::string mixed = SetOf(office);
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               SetDataFolder(office);
                               // The start's tidy, under the write lock, tells that lock's problem
                               // below its notice, and says so.
                               const StartTidy start = TidyFolderAtStart(office, BackupSetFiles());
                               const std::size_t cause = start.problems.find("「.MorivoCareA.write.lock」は、");
                               if (!start.told.empty() || !test::Says(start.problems, c.said) ||
                                   !test::Says(start.problems, "ロックできない原因（下に示します）") || cause == std::string::npos ||
                                   cause < start.problems.find("（下に示します）"))
                                 return 1;
                               // A start that could not take the instance lock says the same,
                               // after the lock's own message.
                               const FolderStart program = StartOnFolder(office, BackupSetFiles());
                               if (program.lockFailed.empty()) return 2;
                               return test::Says(program.tidy.problems, c.said) &&
                                              test::Says(program.tidy.problems, "（先にお知らせしたもの）")
                                          ? 0
                                          : 3;
                             }),
              0);
    EXPECT_EQ(SetOf(office), mixed);
    if (!c.ownerMayLock) {
      for (const char* lock : {kInstanceLockFile, kWriteLockFile}) fs::remove(office / lock);
    }
    EXPECT_EQ(WritersStartPutsItBack(office), 0);
    EXPECT_EQ(SetOf(office), before);
  }
}

// A start of member's on office, as the program makes it (the instance
// lock, then the tidy under the write lock, or the notice where it cannot
// lock): 0 where all it shows holds every part of said and none of never,
// and each part of once exactly once.
int ProgramStartAs(const test::Member& member, const fs::path& office, const std::vector<std::string>& said = {},
                   const std::vector<std::string>& never = {}, const std::vector<std::string>& once = {}) {
  return test::AsMember(
      member,
      [&] {
        SetDataFolder(office);
        FolderStart start = StartOnFolder(office, BackupSetFiles());
        ForgetTold(start.tidy.notes);
        const std::string shown = start.lockFailed + "\r" + start.sharing + "\r" + start.tidy.told + "\r" +
                                  start.tidy.problems + "\r" + start.tidy.notices;
        for (const std::string& part : said)
          if (!test::Says(shown, part)) return 1;
        for (const std::string& part : never)
          if (shown.find(part) != std::string::npos) {
            std::fprintf(stderr, "not expected \"%s\" in: %s\n", part.c_str(), shown.c_str());
            return 2;
          }
        for (const std::string& part : once) {
          const std::size_t at = shown.find(part);
          if (at == std::string::npos || shown.find(part, at + 1) != std::string::npos) {
            std::fprintf(stderr, "expected \"%s\" once in: %s\n", part.c_str(), shown.c_str());
            return 3;
          }
        }
        return 0;
      },
      002);
}

// Whom a message names to put a held set back, or to tidy or remove a
// record, is who can: every user it says can, can, and every user it says
// cannot, cannot, each tried by that user's own start. The folder's sticky
// bit, mode and owner, its lock files' owner, mode and list, and the
// reader's rights decide it, never the reader's own failure alone.
TEST(SetRecordLife, EveryUserAMessageSaysCanActCanAndNoOneElse) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  // The stash's second names are the test's, not another user's.
  disk::testing::SetHardLinkProtection(1);
  const test::Member& first = test::kFirstClerk;
  const test::Member& second = test::kSecondClerk;
  const test::Member& member = test::kOfficeMember;
  const test::Member& former = test::kFormerClerk;
  const std::string firstText = UserText(first.uid), secondText = UserText(second.uid);
  const std::string office5000 = GroupText(test::kOfficeGroup);
  const std::string putsBack = "がこのプログラムを起動すると、前の状態に戻ります。";
  const std::string noneUntilMended =
      "ロックできない原因（先にお知らせしたもの）が直るまでは、どのユーザーが起動しても、前の状態には戻りません。直った後に、";
  auto locks = [](uid_t uid, gid_t gid, mode_t mode, const char* list = nullptr) {
    return [=](const fs::path& office) { LayLockFiles(office, uid, gid, mode, list); };
  };
  // The instance lock one user's, the write lock another's, each only its
  // owner's to open: no user's start takes both.
  auto splitLocks = [](uid_t instance, uid_t write) {
    return [=](const fs::path& office) {
      LayLockFiles(office, instance, test::kOfficeGroup, 0600);
      ASSERT_EQ(::chown((office / kWriteLockFile).c_str(), write, test::kOfficeGroup), 0);
    };
  };
  auto unlocked = [](const fs::path& office) {
    for (const char* lock : {kInstanceLockFile, kWriteLockFile}) fs::remove(office / lock);
  };
  using Members = std::vector<const test::Member*>;
  struct Row {
    const char* name;
    mode_t mode;
    uid_t folderOwner;
    mode_t storeMode;
    const test::Member* writer;  // whose save is cut short
    int cutAt;  // at its 3rd rename: a mix; at its 4th: whole, its record standing
    std::function<void(const fs::path&)> after;  // what is done to the folder then
    const test::Member* reader;                   // whose start's messages are looked at
    std::vector<std::string> said, never;
    Members act, idle;  // whose starts put the set back (tidy its record), and whose do not
    Members actOnceMended = {}, idleOnceMended = {};  // the same, the lock files mended
    Members remove = {}, keep = {};                   // who may remove the record by hand, and who may not
  } rows[] = {
      {"2770, the lock files' list holds the second clerk out", 02770, 0, 0, &first, 3,
       locks(first.uid, test::kOfficeGroup, 0660, "u::rw-,u:5002:---,g::rw-,m::rw-,o::---"), &second,
       {office5000 + "のユーザー（" + secondText + "を除く）" + putsBack +
        "ほかのユーザーが起動しても、前の状態には戻りません（ロックできない原因（先にお知らせしたもの）が直った後は、"
        "このフォルダに書き込めるユーザーが起動しても戻ります）。"},
       {},
       {&first, &member},
       {&second, &test::kOutsider},
       {&second},
       {}},
      // The writer is in both groups, and named as their member.
      {"2770, the lock files in a group the second clerk is not in", 02770, 0, 0, &first, 3,
       locks(first.uid, first.uid, 0660), &second,
       {office5000 + "と" + GroupText(first.uid) + "の両方に入っているユーザー" + putsBack +
        "ほかのユーザーが起動しても、前の状態には戻りません"},
       {office5000 + "のユーザー"},
       {&first},
       {&second, &member},
       {&member},
       {}},
      {"2770, owner-only lock files of a user who cannot enter the folder", 02770, 0, 0, &first, 3,
       locks(former.uid, former.uid, 0600), &second,
       {noneUntilMended + "このフォルダに書き込めるユーザー" + putsBack},
       {UserText(former.uid) + "がこのプログラムを起動すると"},
       {},
       {&former, &first, &second, &member},
       {&first, &member},
       {}},
      {"2770, owner-only lock files of a user who may only read the folder", 02770, 0, 0, &first, 3,
       [&](const fs::path& office) {
         LayLockFiles(office, member.uid, test::kOfficeGroup, 0600);
         ASSERT_EQ(test::SetAccessList(office, ACL_TYPE_ACCESS, "u::rwx,u:5004:r-x,g::rwx,m::rwx,o::---"), 0);
       },
       &second,
       {noneUntilMended + "このフォルダに書き込めるユーザー" + putsBack},
       {UserText(member.uid) + "がこのプログラムを起動すると"},
       {},
       {&member, &first, &second},
       {&first, &second},
       {&member}},
      // The record is shared with the writers of the folder alone.
      {"2750, only the folder's owner writes", 02750, first.uid, 0, &first, 3, locks(first.uid, test::kOfficeGroup, 0600),
       &second,
       {"このユーザーはこのフォルダに書き込めない", "記録を書いた" + firstText + "がこのプログラムを起動すると、記録を確かめて"},
       {"このフォルダに書き込めるユーザー"},
       {&first},
       {&second, &member},
       {},
       {}},
      {"3770, another clerk's record", 03770, 0, 0, &first, 3, locks(first.uid, test::kOfficeGroup, 0660), &second,
       {"記録を書いた" + firstText + putsBack},
       {"このフォルダに書き込めるユーザー"},
       {&first},
       {&second, &member},
       {},
       {}},
      // Only their owner may remove the lock files there, or the manager.
      {"3770, owner-only lock files of a colleague", 03770, 0, 0, &first, 3,
       locks(member.uid, test::kOfficeGroup, 0600), &second,
       {noneUntilMended + "記録を書いた" + firstText + putsBack,
        "このファイルを、そのユーザーがこのプログラムを使っていないときに、持ち主の" + UserText(member.uid) +
            "か、フォルダを管理している人に削除してもらってください。"},
       {"このフォルダに書き込めるユーザー", "このプログラムを使っていないときに、削除してください。"},
       {},
       {&first, &second, &member},
       {&first},
       {&second, &member}},
      // In a sticky folder only the record's owner puts it back: kept out
      // by the lock files' list, nobody's start does until they are mended.
      {"3770, lock files whose list keeps the record's owner out", 03770, 0, 0, &first, 3,
       locks(member.uid, test::kOfficeGroup, 0660, "u::rw-,u:5001:---,g::rw-,m::rw-,o::---"), &second,
       {"これらのファイルを、フォルダを管理している人に確かめてもらってください。"},
       {"記録を書いた" + firstText + "が", "このフォルダに書き込めるユーザー"},
       {},
       {&first, &second, &member},
       {&first},
       {&second, &member}},
      {"3770, a folder above that the record's owner may no longer pass", 03770, 0, 0, &first, 3,
       [&](const fs::path& office) {
         LayLockFiles(office, first.uid, test::kOfficeGroup, 0660);
         ASSERT_EQ(test::SetAccessList(office.parent_path(), ACL_TYPE_ACCESS, "u::rwx,u:5001:---,g::r-x,m::r-x,o::r-x"), 0);
       },
       &second,
       {"これらのファイルを、フォルダを管理している人に確かめてもらってください。"},
       {"記録を書いた" + firstText + "が"},
       {},
       {&first, &second, &member},
       {},
       {}},
      // One group gives the folder, another the lock files: a member of
      // both acts, a member of one does not.
      {"2770, the lock files in a group of the second clerk's own", 02770, 0, 0, &first, 3,
       locks(first.uid, second.uid, 0660), &member,
       {"記録を書いた" + firstText + "か、" + office5000 + "と" + GroupText(second.uid) + "の両方に入っているユーザー" + putsBack +
        "ほかのユーザーが起動しても、前の状態には戻りません"},
       {"どのユーザーが起動しても"},
       {&first, &second},
       {&member, &test::kOutsider},
       {&member},
       {&test::kOutsider}},
      // A record only its writer may read, and lock files whose list keeps
      // the second clerk out: the writer's start alone acts, mended or not.
      {"2770, a record only its writer may read, the lock files' list holding the second clerk out", 02770, 0, 0, &first, 3,
       [&](const fs::path& office) {
         LayLockFiles(office, first.uid, test::kOfficeGroup, 0660, "u::rw-,u:5002:---,g::rw-,m::rw-,o::---");
         ASSERT_EQ(::chmod((office / OnlyRecordIn(office)).c_str(), 0600), 0);
       },
       &second,
       {"記録を書いた" + firstText + "がこのプログラムを起動すると、記録を確かめて"},
       {office5000 + "のユーザー", "このフォルダに書き込めるユーザー"},
       {&first},
       {&second, &member},
       {&first},
       {&second, &member}},
      // Names may be made and removed there, but not listed: no start can
      // look for a record.
      {"02730, a folder the group may not list", 02770, 0, 0, &first, 3,
       [&](const fs::path& office) {
         LayLockFiles(office, first.uid, test::kOfficeGroup, 0660);
         ASSERT_EQ(::chmod(office.c_str(), 02730), 0);
       },
       &second,
       {"の中のファイルの一覧を読み取れなかったため",
        "フォルダを管理している人に、このプログラムを使うユーザーが、このフォルダの中の一覧を読み取れるようにしてもらってください"},
       {"がこのプログラムを起動すると"},
       {},
       {&first, &second, &member},
       {},
       {&first, &second, &member}},
      {"3770, owner-only lock files of a colleague, told to the record's owner", 03770, 0, 0, &first, 3,
       locks(member.uid, test::kOfficeGroup, 0600), &first,
       {noneUntilMended + "記録を書いた" + firstText + "（このユーザー）" + putsBack},
       {"このフォルダに書き込めるユーザー"},
       {},
       {&first},
       {&first},
       {}},
      {"2770, the instance lock the record's owner's, the write lock a colleague's", 02770, 0, 0, &first, 3,
       splitLocks(first.uid, member.uid), &second,
       {noneUntilMended + "このフォルダに書き込めるユーザー" + putsBack},
       {"ほかのユーザーが起動しても", firstText + "がこのプログラムを起動すると",
        UserText(member.uid) + "がこのプログラムを起動すると"},
       {},
       {&first, &second, &member},
       {&first, &second, &member},
       {&test::kOutsider}},
      {"3770, the instance lock the record's owner's, the write lock a colleague's", 03770, 0, 0, &first, 3,
       splitLocks(first.uid, member.uid), &second,
       {noneUntilMended + "記録を書いた" + firstText + putsBack},
       {"ほかのユーザーが起動しても", "このフォルダに書き込めるユーザー",
        UserText(member.uid) + "がこのプログラムを起動すると"},
       {},
       {&first, &second, &member},
       {&first},
       {&second, &member}},
      {"03750, a finished clerk's record the clerk may no longer write", 02770, first.uid, 0660, &second, 4,
       [&](const fs::path& office) {
         LayLockFiles(office, first.uid, test::kOfficeGroup, 0660);
         ASSERT_EQ(::chmod(office.c_str(), 03750), 0);
       },
       &member,
       {"この記録を削除できるのは、フォルダの持ち主の" + firstText + "か、フォルダを管理している人です。"},
       {secondText + "がこのプログラムを起動すると", "持ち主の" + secondText},
       {},
       {&second, &first, &member},
       {},
       {},
       {&first},
       {&second, &member}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDataFolder dir;
    const fs::path office = dir / "office", stash = dir / "stash";
    MakeClerksOffice(dir, office, row.folderOwner, row.mode, row.storeMode);
    const std::string before = SetOf(office);
    ASSERT_EQ(ClerksSaveEndedAt(*row.writer, office, row.cutAt, "new\r\n"), test::kCutShort);
    const std::string record = OnlyRecordIn(office);
    ASSERT_FALSE(record.empty());
    test::KeepFilesOf(office, stash);
    // The folder as it was cut, as the set-up then leaves it.
    auto lay = [&](bool mended) {
      test::LayFilesAgain(office, stash);
      row.after(office);
      if (mended) unlocked(office);
    };
    auto acted = [&] { return row.cutAt == 4 ? OnlyRecordIn(office).empty() : SetOf(office) == before; };
    lay(false);
    EXPECT_EQ(ProgramStartAs(*row.reader, office, row.said, row.never), 0);
    EXPECT_FALSE(acted()) << "the reader's start does not act";
    for (const bool mended : {false, true})
      for (const bool acts : {true, false})
        for (const test::Member* user : mended ? (acts ? row.actOnceMended : row.idleOnceMended) : (acts ? row.act : row.idle)) {
          lay(mended);
          EXPECT_EQ(ProgramStartAs(*user, office), 0);
          EXPECT_EQ(acted(), acts) << "the start of " << user->uid << (mended ? ", the lock files mended" : "");
        }
    for (const bool may : {true, false})
      for (const test::Member* user : may ? row.remove : row.keep) {
        lay(false);
        EXPECT_EQ(test::AsMember(*user, [&] { return ::unlink((office / record).c_str()) == 0 ? 0 : 1; }), may ? 0 : 1)
            << "a removal by " << user->uid;
      }
  }

  // A clerk's set put back by a colleague's start: the clerk is promised to
  // hear of it at their own start only where nobody else could give its
  // note a second name that keeps it untold (the kernel protects links);
  // else the colleague is asked to tell them. A snapshot of hard links then
  // shows why.
  for (const int setting : {1, 0}) {
    SCOPED_TRACE(setting ? "links protected" : "any link counts");
    TempDataFolder dir;
    const fs::path office = dir / "office";
    MakeClerksOffice(dir, office, 0, 02770);
    LayLockFiles(office, first.uid, test::kOfficeGroup, 0660);
    const std::string before = SetOf(office);
    ASSERT_EQ(ClerksSaveEndedAt(first, office, 3, "new\r\n"), test::kCutShort);
    disk::testing::SetHardLinkProtection(setting);
    const std::string promise = firstText + "にも、そのユーザーが次にこのプログラムを起動したときにお知らせします。";
    const std::string askToTell = firstText + "にも、このことを伝えてください。";
    EXPECT_EQ(ProgramStartAs(second, office, {setting ? promise : askToTell}, {setting ? askToTell : promise}), 0);
    EXPECT_EQ(SetOf(office), before);
    fs::create_directory(dir / "snapshot");
    const std::string note = OnlyRecordIn(office);
    ASSERT_EQ(::link((office / note).c_str(), (dir / "snapshot" / note).c_str()), 0);
    const std::string told = "の前の状態に戻してあります";
    EXPECT_EQ(ProgramStartAs(first, office, setting ? std::vector{told} : std::vector<std::string>{},
                             setting ? std::vector<std::string>{} : std::vector{told}),
              0);
  }
  disk::testing::SetHardLinkProtection(1);

  // The owner of a sticky folder, who may replace any file there, is told
  // the way by hand and never sent to the folder's manager, whom they are;
  // once they have mended the set, they are told they may remove the
  // record, and the record's owner's start tidies it.
  {
    SCOPED_TRACE("the sticky folder's owner mends by hand");
    TempDataFolder dir;
    const fs::path office = dir / "office";
    MakeClerksOffice(dir, office, member.uid, 03770);
    LayLockFiles(office, first.uid, test::kOfficeGroup, 0660);
    const std::string before = SetOf(office);
    ASSERT_EQ(ClerksSaveEndedAt(first, office, 3, "new\r\n"), test::kCutShort);
    const std::string ownerText = UserText(member.uid);
    const std::string manager = "フォルダを管理している人";
    // Each kept copy is named, as there while it stands, as gone once the
    // mend has taken it.
    std::vector<std::string> there, gone;
    for (const std::string& name : WorkFilesIn(office))
      if (disk::ReadWorkName(name)->kind == disk::WorkKind::oldCopy) {
        there.push_back("（元の内容の控え「" + name + "」）");
        gone.push_back("（元の内容の控え「" + name + "」は、もうありません）");
      }
    ASSERT_EQ(there.size(), 2u) << "the store replaced and the one not yet";
    std::vector<std::string> said = there, never = {manager, "もうありません"};
    said.push_back("フォルダの持ち主の" + ownerText + "は、記録にあるファイルを確かめて、手で戻すこともできます");
    // The way by hand, each step said once: a copy back to its store's
    // name, a copy that is its store removed, the record last.
    EXPECT_EQ(ProgramStartAs(member, office, said, never,
                             {"控えを元の名前に戻す", "ls -i で同じ番号", "最後にこの記録を削除してください"}),
              0);
    // As the message says: each kept copy back to its data file's name, or
    // removed where it is that very file.
    EXPECT_EQ(test::AsMember(member,
                             [&] {
                               for (const auto& entry : fs::directory_iterator(office)) {
                                 const auto work = disk::ReadWorkName(entry.path().filename().string());
                                 if (!work || work->kind != disk::WorkKind::oldCopy) continue;
                                 const fs::path store = office / work->of;
                                 if (InodeOf(store) == InodeOf(entry.path()) ? ::unlink(entry.path().c_str()) != 0
                                                                             : ::rename(entry.path().c_str(), store.c_str()) != 0)
                                   return 1;
                               }
                               return 0;
                             }),
              0);
    EXPECT_EQ(SetOf(office), before);
    const std::string record = OnlyRecordIn(office);
    said = gone;
    said.push_back("この記録を削除できるのは、持ち主の" + firstText + "か、フォルダの持ち主の" + ownerText + "（このユーザー）です");
    said.push_back(firstText + "がこのプログラムを起動すると、片付けられます");
    never = there;
    never.push_back(manager);
    EXPECT_EQ(ProgramStartAs(member, office, said, never), 0);
    EXPECT_EQ(test::AsMember(second, [&] { return ::unlink((office / record).c_str()) == 0 ? 0 : 1; }), 1);
    EXPECT_EQ(ProgramStartAs(first, office), 0);
    EXPECT_EQ(OnlyRecordIn(office), "");
    EXPECT_EQ(WorkFilesIn(office), std::vector<std::string>{}) << "what the set left beside its files goes with it";
    EXPECT_EQ(SetOf(office), before);
  }
  disk::testing::SetHardLinkProtection(-1);
}

// The probe that tells whether a medium keeps its files' owners knows it by
// what the medium does with a change of mode: refused, or taken and not
// kept, the medium keeps no rights per file. Where it must be made under a
// name (no file without one there, as on exFAT through FUSE), it is a work
// file the start's tidy knows: a kill between its making and its removal
// leaves nothing for good.
TEST(SetRecordLife, TheOwnerProbeKnowsAMediumByWhatItDoesAndLeavesNothingForGood) {
  struct Case {
    const char* name;
    disk::testing::ChangeModeFunction change;
    bool kept;
  } cases[] = {
      {"a medium that keeps rights", nullptr, true},
      {"a change of mode refused", [](int, unsigned) { return errno = EPERM, -1; }, false},
      {"a change of mode taken and not kept", [](int fd, unsigned) { return ::fchmod(fd, 0777); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    disk::testing::SetChangeModeFunction(c.change);
    EXPECT_EQ(disk::OwnersKeptIn(dir.path()), c.kept);
    disk::testing::SetChangeModeFunction(nullptr);
    EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
  }
  TempDataFolder dir;
  WriteSet(dir, "", "data");
  EXPECT_EQ(test::InChild([&] {
              disk::testing::SetOpenFunction([](const char* path, int flags, unsigned mode) {
                if ((flags & O_TMPFILE) == O_TMPFILE) {
                  errno = EOPNOTSUPP;
                  return -1;
                }
                const int fd = ::open(path, flags, static_cast<mode_t>(mode));
                if (fd >= 0 && (flags & O_CREAT)) ::_exit(test::kCutShort);
                return fd;
              });
              disk::OwnersKeptIn(dir.path());
              return 0;
            }),
            test::kCutShort);
  ASSERT_EQ(WorkFilesIn(dir.path()).size(), 1u);
  const StartTidy start = TidyFolderAtStart(dir.path(), BackupSetFiles());
  EXPECT_EQ(start.told + start.problems + start.notices, "");
  EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace morivo::store
