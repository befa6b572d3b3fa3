// A set of files written together is whole after the process dies or the
// power is cut at any instant: each operation runs in a child that ends
// itself at its Nth rename, removal or folder flush, for every N; for a
// power cut, every rename and removal made after its last folder flush is
// then undone. Whoever next takes the folder's write lock (the start, or
// the next backup into a backup folder) finds the set as it was before or
// as it is after, never a mix, and is told once what was undone and what to
// do again. The disk layer's calls, recorded for each operation, show the
// order that makes this hold.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../benefit/benefit_fixture.h"
#include "core/benefit/benefit_commands.h"
#include "core/benefit/benefit_store.h"
#include "core/disk/medium.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/sheet/print_tool.h"
#include "core/store/backup.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "core/text/commatext.h"
#include "support/cut_short.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;
namespace fs = std::filesystem;

using test::SetOf;

std::vector<std::string> WorkFilesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (disk::ReadWorkName(entry.path().filename().string())) found.push_back(entry.path().filename().string());
  return found;
}

bool StandingRecordIn(const fs::path& folder) {
  const std::vector<std::string> work = WorkFilesIn(folder);
  return std::any_of(work.begin(), work.end(), [](const std::string& n) { return n.starts_with(".MorivoCareA.set~"); });
}

std::vector<std::string> StartNames() {
  std::vector<std::string> names = BackupSetFiles();
  names.emplace_back(sheet::kPrintScriptFileName);
  return names;
}

const Date kToday{2026, 6, 17};

std::string Quoted(const Fields& f) { return JoinQuotedFields(f) + "\r\n"; }

struct Operation {
  const char* name;
  SetAction action;
  bool intoBackup;  // the set written is the backup folder's
  std::function<void(const TempDataFolder&)> prepare;
  std::function<bool(const TempDataFolder&)> run;
  // What the put-back of a mix says is to be done again.
  std::function<std::string(const TempDataFolder&)> todo;
};

void WriteSet(const TempDataFolder& dir, const std::string& folder, const std::string& text, const char* lacking) {
  for (const std::string& name : BackupSetFiles())
    if (!lacking || name != lacking) dir.Write(folder + name, text + " " + name + "\r\n");
}

const Operation kOperations[] = {
    // The backup lacks the read history: the restore removes it.
    {"a restore", SetAction::restore, false,
     [](const TempDataFolder& dir) {
       fs::create_directory(dir / "backup");
       WriteSet(dir, "", "data", nullptr);
       WriteSet(dir, "backup/", "backup", kReadHistoryFile);
     },
     [](const TempDataFolder& dir) { return RestoreFrom(dir / "backup").ok; },
     [](const TempDataFolder& dir) {
       return "リストア（復元）はされていません。\r必要なら、バックアップフォルダ「" + (dir / "backup").string() +
              "」から、もう一度リストアしてください。";
     }},
    // Over an older set that lacks a file the data folder has.
    {"a backup", SetAction::backup, true,
     [](const TempDataFolder& dir) {
       fs::create_directory(dir / "backup");
       WriteSet(dir, "", "data", nullptr);
       WriteSet(dir, "backup/", "older", kCumulativeFile);
     },
     [](const TempDataFolder& dir) { return BackupTo(dir / "backup").ok; },
     [](const TempDataFolder&) { return std::string("このバックアップは作られていません。もう一度バックアップしてください。"); }},
    // The master gets a provisional office, the rows and the history grow.
    {"a benefit move", SetAction::move, false,
     [](const TempDataFolder& dir) {
       ASSERT_TRUE(NewCSVCreate());
       dir.Write(kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}));
       dir.Write("k.csv", benefit::test::BenefitFile(
                              "202606", {benefit::test::Detail("202605", "131001", "1", "23", "1310000002", "11")}));
     },
     [](const TempDataFolder& dir) {
       benefit::TBenefitData data;
       data.stores = benefit::LoadBenefitStores().stores;
       return benefit::ReadStep(data, dir / "k.csv").ok && benefit::MoveStep(data, kToday).ok;
     },
     [](const TempDataFolder&) {
       return std::string("給付管理票ファイル「k.csv」のデータは、累積データに入っていません。"
                          "\rもう一度そのファイルを読み込んで、累積データへ移動してください。");
     }},
    // The rows of a file read before go, and its line of the history.
    {"a deletion", SetAction::deletion, false,
     [](const TempDataFolder& dir) {
       ASSERT_TRUE(NewCSVCreate());
       dir.Write(kProviderOfficeFile, Quoted({"1310000002", "ケア 南", "", "", "", ""}));
       dir.Write("k.csv", benefit::test::BenefitFile(
                              "202606", {benefit::test::Detail("202605", "131001", "1", "23", "1310000002", "11")}));
       benefit::TBenefitData data;
       data.stores = benefit::LoadBenefitStores().stores;
       ASSERT_TRUE(benefit::ReadStep(data, dir / "k.csv").ok && benefit::MoveStep(data, kToday).ok);
     },
     [](const TempDataFolder&) {
       benefit::TBenefitData data;
       data.stores = benefit::LoadBenefitStores().stores;
       return benefit::DeleteFileRowsStep(data, 0).ok;
     },
     [](const TempDataFolder&) {
       return std::string("「k.csv」ファイルのデータは削除されず、累積データと読込履歴に残っています。"
                          "\r削除するときは、もう一度削除してください。");
     }},
    // The corporations and the settings line with the number just issued.
    {"a two-store save", SetAction::save, false,
     [](const TempDataFolder& dir) {
       WriteSet(dir, "", "data", nullptr);
     },
     [](const TempDataFolder& dir) {
       StoreStamps loaded;
       for (const char* name : {kCompanyFile, kSettingsFile}) loaded[dir / name] = ReadStoreFile(dir / name).stamp;
       return WriteFilesAtomic({{dir / kCompanyFile, "new companies\r\n"}, {dir / kSettingsFile, "new settings\r\n"}},
                               loaded)
           .ok;
     },
     [](const TempDataFolder&) {
       return std::string("保存しようとした内容（「Service_CompanyA.CSV」、「MorivoCareA.ini」）は、保存されていません。"
                          "\r画面を開き直して、もう一度入力し、保存してください。");
     }},
};

TEST(CutShort, EverySetIsWholeAfterTheProcessEndsOrThePowerIsCutAtAnyPoint) {
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.name);
    std::string before, after;
    {
      TempDataFolder dir;
      op.prepare(dir);
      const fs::path folder = op.intoBackup ? dir / "backup" : dir.path();
      before = SetOf(folder);
      ASSERT_EQ(test::InChild([&] { return op.run(dir) ? 0 : 1; }), 0);
      after = SetOf(folder);
      ASSERT_NE(before, after);
    }
    int mixes = 0;
    bool finished = false;
    for (int n = 1; !finished; ++n) {
      ASSERT_LT(n, 80) << "the operation never finished";
      for (const bool powerCut : {false, true}) {
        SCOPED_TRACE(::testing::Message() << (powerCut ? "power cut" : "process ended") << " at call " << n);
        TempDataFolder dir;
        op.prepare(dir);
        // A user's own hidden copies, named much as the program's own.
        dir.Write(".DataTotalA.csv.backup", "the user's");
        dir.Write(".InfoA.CSV.202403", "the user's");
        const fs::path folder = op.intoBackup ? dir / "backup" : dir.path();
        const fs::path stash = dir / "cut";
        const std::string dataSet = SetOf(dir.path());
        const int ended = test::EndAtRenameRemovalOrFlush(n, [&] { return op.run(dir); }, stash);
        ASSERT_TRUE(ended == 0 || ended == test::kCutShort) << ended;
        if (ended == 0) finished = true;
        if (powerCut) test::LoseUnflushed(stash);
        fs::remove_all(stash);
        const std::string left = SetOf(folder);
        const bool mixed = left != before && left != after;
        mixes += mixed;

        // What the next taker of the folder's lock does: the start, or for
        // a backup folder the next backup into it.
        std::string told, problems;
        if (op.intoBackup) {
          const PutBackResult back = PutBackCutShortSets(folder, BackupSetFiles());
          told = back.told;
          problems = back.problems;
          ForgetTold(back.notes);
        } else {
          const StartTidy start = TidyFolderAtStart(folder, StartNames());
          told = start.told;
          problems = start.problems;
          EXPECT_TRUE(start.kept.empty());
          EXPECT_EQ(start.notes.empty(), told.empty()) << "what is told stays noted until it is shown";
          ForgetTold(start.notes);
          EXPECT_EQ(WorkFilesIn(folder), std::vector<std::string>{}) << "the start leaves nothing of the program's";
          EXPECT_EQ(TidyFolderAtStart(folder, StartNames()).told, "") << "told once";
        }
        EXPECT_EQ(problems, "");
        const std::string now = SetOf(folder);
        EXPECT_TRUE(now == before || now == after) << now;
        if (mixed) {
          EXPECT_EQ(now, before);
          EXPECT_TRUE(test::Says(told, "前回の" + SetActionWords(op.action) + "が、途中で止まっていました"));
          EXPECT_TRUE(test::Says(told, "の前の状態に戻しました。データはそろっています。\r" + op.todo(dir)));
        }
        EXPECT_EQ(told.find("途中で止まっていました"), told.rfind("途中で止まっていました")) << "one message";
        EXPECT_EQ(dir.Read(".DataTotalA.csv.backup"), "the user's");
        EXPECT_EQ(dir.Read(".InfoA.CSV.202403"), "the user's");
        if (op.intoBackup) {
          EXPECT_EQ(SetOf(dir.path()), dataSet) << "a backup changes nothing of the data folder";
          // The next backup writes the set whole, and leaves nothing beside it.
          ASSERT_TRUE(BackupTo(folder));
          EXPECT_EQ(SetOf(folder), after);
          EXPECT_EQ(WorkFilesIn(folder), std::vector<std::string>{});
        }
      }
    }
    EXPECT_GT(mixes, 0) << "some end point leaves a mix for the put-back to mend";
  }
}

// The order that makes a set whole after a power cut, from the disk
// layer's calls: the record is flushed, named and its name flushed before
// the first store changes; the last store change is flushed before the
// record says done, and that is flushed before the first kept file goes.
TEST(CutShort, EverySetFlushesItsRecordAndItsRenamesInTheDurableOrder) {
  static std::vector<std::string>* calls;
  static std::string folderOfSet;
  for (const Operation& op : kOperations) {
    SCOPED_TRACE(op.name);
    TempDataFolder dir;
    op.prepare(dir);
    folderOfSet = (op.intoBackup ? dir / "backup" : dir.path()).string();
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    static int out;
    out = pipe[1];
    ASSERT_EQ(test::InChild([&] {
                std::vector<std::string> seen;
                calls = &seen;
                auto kindOf = [](const std::string& path) {
                  const fs::path p(path);
                  if (p.parent_path().string() != folderOfSet) return std::string("other");
                  const auto work = disk::ReadWorkName(p.filename().string());
                  if (!work) return std::string("store");
                  if (work->kind == disk::WorkKind::temporary && work->of == disk::kRecordOwnerName) return std::string("record temp");
                  if (work->kind == disk::WorkKind::doneRecord) return std::string("done");
                  return std::string("work");
                };
                static std::function<std::string(const std::string&)> kind;
                kind = kindOf;
                disk::testing::SetRenameFunction([](const char* from, const char* to) {
                  const std::string a = kind(from), b = kind(to);
                  calls->push_back(a == "record temp" ? "record rename" : b == "store" ? "store change"
                                   : b == "done"      ? "done"
                                                      : "rename");
                  return ::rename(from, to);
                });
                disk::testing::SetRemoveFunction([](const char* path) {
                  const std::string k = kind(path);
                  calls->push_back(k == "store" ? "store change" : k == "done" ? "done removal" : "removal");
                  return ::unlink(path);
                });
                disk::testing::SetSyncFunction([](int fd) {
                  char link[4096] = {};
                  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
                  const std::string path(link, n > 0 ? static_cast<std::size_t>(n) : 0);
                  if (path == folderOfSet)
                    calls->push_back("folder flush");
                  else if (kind(path) == "record temp")
                    calls->push_back("record flush");
                  return ::fsync(fd);
                });
                const bool ran = op.run(dir);
                std::string text;
                for (const std::string& c : seen) text += c + "\n";
                return ran && ::write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
              }),
              0);
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    std::vector<std::string> seen;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      seen.push_back(text.substr(at, end - at));
    auto first = [&](const std::string& what, std::size_t from = 0) {
      const auto found = std::find(seen.begin() + static_cast<std::ptrdiff_t>(std::min(from, seen.size())), seen.end(), what);
      return static_cast<std::size_t>(found - seen.begin());
    };
    const std::size_t recordFlush = first("record flush"), recordRename = first("record rename");
    const std::size_t firstStore = first("store change");
    const std::size_t lastStore = seen.size() - 1 - static_cast<std::size_t>(
                                                        std::find(seen.rbegin(), seen.rend(), "store change") - seen.rbegin());
    const std::size_t done = first("done");
    const std::size_t firstRemoval = first("removal", done);
    std::string order;
    for (const std::string& c : seen) order += c + ", ";
    SCOPED_TRACE(order);
    ASSERT_LT(done, seen.size());
    EXPECT_LT(recordFlush, recordRename);
    EXPECT_LT(first("folder flush", recordRename), firstStore);
    EXPECT_LT(firstStore, seen.size());
    EXPECT_LT(first("folder flush", lastStore), done);
    EXPECT_LT(first("folder flush", done), firstRemoval);
    EXPECT_LT(firstRemoval, seen.size()) << "the kept old files go";
    // Their removals reach the disk before the record's: a power cut that
    // kept only the record's would leave old contents nothing names.
    const std::size_t doneRemoval = first("done removal", done);
    const std::size_t lastRemoval = seen.size() - 1 - static_cast<std::size_t>(
                                                          std::find(seen.rbegin(), seen.rend(), "removal") - seen.rbegin());
    EXPECT_LT(doneRemoval, seen.size()) << "the done record goes";
    EXPECT_LT(lastRemoval, doneRemoval);
    EXPECT_LT(first("folder flush", lastRemoval), doneRemoval);
  }
}

// The folder laid again as the child left it, for every choice of its
// unflushed changes that a disk keeping its name changes in any order may
// have kept (every one kept: the process ended, the power stayed on); what
// happens next is check's.
void ForEveryChoiceOfWhatTheDiskKept(const TempDataFolder& dir, const fs::path& stash,
                                     const std::function<void()>& check) {
  const fs::path laid = dir / "laid";
  test::KeepFilesOf(dir.path(), laid);
  const auto unflushed = test::UnflushedIn(stash);
  for (const unsigned kept : test::KeptChoices(unflushed)) {
    SCOPED_TRACE(::testing::Message() << "of " << unflushed.size() << " unflushed changes, kept " << kept);
    test::LayFilesAgain(dir.path(), laid);
    test::LoseUnflushed(stash, kept);
    test::OneNameForRecords(dir.path());
    check();
  }
  fs::remove_all(laid);
}

// A start that ends inside its own put-back, at any of its renames,
// removals or folder flushes, leaves the user to be told by the next start,
// whatever a power cut then keeps of what the put-back did: it makes its
// renames durable before its record turns into the note that says the set
// is back. The set is as it was before the restore, and the message comes
// once.
TEST(CutShort, APutBackEndedAtAnyPointIsToldByTheNextStart) {
  const Operation& restore = kOperations[0];
  bool finished = false;
  for (int n = 1; !finished; ++n) {
    SCOPED_TRACE(::testing::Message() << "the start ended at call " << n);
    ASSERT_LT(n, 40) << "the put-back never finished";
    TempDataFolder dir;
    restore.prepare(dir);
    const std::string before = SetOf(dir.path());
    ASSERT_EQ(test::CutShortAt(4, [&] { return restore.run(dir); }), test::kCutShort);
    ASSERT_NE(SetOf(dir.path()), before);
    // The start shows nothing before it has put back: a start that returns
    // has not told the user yet either.
    const fs::path stash = dir / "cut";
    const int ended = test::EndAtRenameRemovalOrFlush(
        n, [&] { return !TidyFolderAtStart(dir.path(), StartNames()).told.empty(); }, stash);
    ASSERT_TRUE(ended == 0 || ended == test::kCutShort) << ended;
    finished = ended == 0;
    ForEveryChoiceOfWhatTheDiskKept(dir, stash, [&] {
      const StartTidy next = TidyFolderAtStart(dir.path(), StartNames());
      EXPECT_EQ(next.problems, "");
      EXPECT_TRUE(test::Says(next.told, "前回のリストア（復元）が、途中で止まっていました"));
      EXPECT_EQ(next.told.find("途中で止まっていました"), next.told.rfind("途中で止まっていました"));
      ForgetTold(next.notes);
      EXPECT_EQ(SetOf(dir.path()), before);
      EXPECT_EQ(TidyFolderAtStart(dir.path(), StartNames()).told, "") << "once told, never again";
      EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
    });
  }
}

// A restore whose folder flush after its last rename fails leaves its
// record standing: whatever a power cut then keeps of its renames, on a
// disk that keeps them in any order (the record's rename to done kept, the
// last store's lost), the next start finds the set whole or puts it back.
// So too where a start came between whose every folder flush failed: it
// retires no record and removes no old contents until its folder is
// flushed, and says so.
TEST(CutShort, ASetWhoseLastRenameWasNeverFlushedIsWholeWhateverTheDiskKept) {
  const Operation& restore = kOperations[0];
  std::string before, after;
  {
    TempDataFolder dir;
    restore.prepare(dir);
    before = SetOf(dir.path());
    ASSERT_EQ(test::InChild([&] { return restore.run(dir) ? 0 : 1; }), 0);
    after = SetOf(dir.path());
  }
  // The restore's flushes of the data folder: after its record is in
  // place, after its last rename, after the rename to done.
  constexpr int kAfterTheLastRename = 2;
  for (const bool startBetween : {false, true}) {
    SCOPED_TRACE(startBetween ? "a start between, its flushes failing" : "no start between");
    bool finished = false;
    int afterTheFailure = 0;
    for (int n = 1; !finished; ++n) {
      ASSERT_LT(n, 80) << "the restore never finished";
      SCOPED_TRACE(::testing::Message() << "power cut at call " << n);
      TempDataFolder dir;
      restore.prepare(dir);
      const fs::path stash = dir / "cut";
      const int ended = test::EndAtRenameRemovalOrFlush(n, [&] { return restore.run(dir); }, stash, kAfterTheLastRename);
      ASSERT_TRUE(ended == 0 || ended == test::kCutShort) << ended;
      finished = ended == 0;
      // Before the flush fails, this is the power cut every set meets.
      if (!test::AFlushFailedIn(stash)) continue;
      ++afterTheFailure;
      if (startBetween) {
        const int started = test::EndAtRenameRemovalOrFlush(
            1000,
            [&] {
              const StartTidy start = TidyFolderAtStart(dir.path(), StartNames());
              const bool whole = SetOf(dir.path()) == after;
              // What stands whole waits for the flush, and says so; a mix
              // is put back, and told as not known to be on the disk, its
              // record kept for the next start.
              return start.problems.empty() &&
                     (whole ? test::Says(start.notices, "ディスクに書き込めたことを確かめられない")
                            : test::Says(start.told, "の前の状態に戻しました。") &&
                                  test::Says(start.told, "ただし、戻した内容をディスクに書き込めたことを確かめられませんでした（") &&
                                  StandingRecordIn(dir.path()));
            },
            stash, -1);
        EXPECT_EQ(started, 0);
      }
      ForEveryChoiceOfWhatTheDiskKept(dir, stash, [&] {
        const bool mixed = SetOf(dir.path()) != before && SetOf(dir.path()) != after;
        const StartTidy start = TidyFolderAtStart(dir.path(), StartNames());
        EXPECT_EQ(start.problems, "");
        const std::string now = SetOf(dir.path());
        EXPECT_TRUE(now == before || now == after) << now;
        if (mixed) {
          EXPECT_EQ(now, before);
          EXPECT_TRUE(test::Says(start.told, "前回のリストア（復元）が、途中で止まっていました"));
        }
        ForgetTold(start.notes);
      });
    }
    EXPECT_GT(afterTheFailure, 0);
  }
}

// Another program backing up into this program's folder holds the folder's
// write lock through its renames: a start meanwhile waits as a save waits,
// and where the backup outlasts the wait, leaves the folder alone, saying
// that a set stands unfinished there. The backup then ends whole.
TEST(CutShort, AStartDuringAnotherProgramsBackupIntoItsFolderLeavesThatBackupWhole) {
  TempDataFolder dir;
  const fs::path mine = dir / "mine", theirs = dir / "theirs";
  fs::create_directory(mine);
  fs::create_directory(theirs);
  WriteSet(dir, "mine/", "mine", nullptr);
  WriteSet(dir, "theirs/", "theirs", nullptr);
  int paused[2];
  ASSERT_EQ(::pipe(paused), 0);
  static int pausedFd;
  pausedFd = paused[1];
  const pid_t backup = ::fork();
  ASSERT_GE(backup, 0);
  if (backup == 0) {
    ::alarm(20);
    SetDataFolder(theirs);
    // Paused after its record and its first file are in place.
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      static int renames = 0;
      const int done = ::rename(from, to);
      if (++renames == 2) {
        const char byte = 1;
        if (::write(pausedFd, &byte, 1) != 1) ::_exit(91);
        ::usleep(1500 * 1000);
      }
      return done;
    });
    ::_exit(BackupTo(mine).ok ? 0 : 1);
  }
  ::close(paused[1]);
  char byte = 0;
  ASSERT_EQ(::read(paused[0], &byte, 1), 1);
  ::close(paused[0]);
  const auto wait = SetWriteLockWait(std::chrono::milliseconds(100));
  const StartTidy start = TidyFolderAtStart(mine, StartNames());
  SetWriteLockWait(wait);
  EXPECT_EQ(start.told, "");
  EXPECT_TRUE(test::Says(start.problems, "に、途中で止まった書き込みの記録があります。\r「.MorivoCareA.set~mca~"));
  EXPECT_TRUE(test::Says(start.problems, "ほかのプログラムがこのフォルダに書き込み中のため、"));
  // Only this user writes the folder, whose own start puts it back.
  EXPECT_TRUE(test::Says(start.problems, "記録を書いた" + UserText(::geteuid()) +
                                             "（このユーザー）がこのプログラムを起動すると、前の状態に戻ります。"));
  EXPECT_TRUE(start.kept.empty());
  int status = 0;
  ASSERT_EQ(::waitpid(backup, &status, 0), backup);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(SetOf(mine), SetOf(theirs));
  EXPECT_EQ(WorkFilesIn(mine), std::vector<std::string>{});
}

// A record that does not say what stands (its old contents removed by
// hand) changes nothing: it is named with its files, at every start, and no
// clean-up removes what it names. A text no record has at a record's name
// may be a record spoiled: it is not followed, holds the same, and names
// the old contents' copies that stand, for whoever mends it by hand.
TEST(CutShort, ARecordThatDoesNotMatchWhatStandsChangesNothingAndIsNamed) {
  struct Case {
    const char* name;
    std::function<void(const TempDataFolder&)> spoil;
    std::vector<std::string> said;
    bool problem;  // else a notice
  } cases[] = {
      {"its old contents removed",
       [](const TempDataFolder& dir) {
         for (const std::string& name : WorkFilesIn(dir.path()))
           if (name.starts_with(".InfoA.CSV.old~mca~")) fs::remove(dir / name);
       },
       {"元の内容を控えたファイル「.InfoA.CSV.old~mca~", "（記録にあるファイルは、どれもそのままです）。",
        "」は、もうありません）"},
       true},
      {"no record's text",
       [](const TempDataFolder& dir) {
         for (const std::string& name : WorkFilesIn(dir.path()))
           if (name.starts_with(".MorivoCareA.set~mca~")) dir.Write(name, "notes\r\n");
       },
       {"記録の形になっていないため", "どのファイルも変更していません。", "このフォルダにある、元の内容の控え:\r「.DataRead_HistoryA.csv.old~mca~", "\r「.InfoA.CSV.old~mca~",
        "データファイルとその控えを確かめてそろえてから削除してください。"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    fs::create_directory(dir / "backup");
    WriteSet(dir, "", "data", nullptr);
    WriteSet(dir, "backup/", "backup", nullptr);
    ASSERT_EQ(test::CutShortAt(4, [&] { return RestoreFrom(dir / "backup").ok; }), test::kCutShort);
    c.spoil(dir);
    const std::string left = SetOf(dir.path());
    const std::vector<std::string> work = WorkFilesIn(dir.path());
    for (int start = 0; start < 2; ++start) {
      const StartTidy tidy = TidyFolderAtStart(dir.path(), StartNames());
      EXPECT_EQ(tidy.told, "");
      if (c.problem) {
        EXPECT_TRUE(test::Says(tidy.problems, "データフォルダに、途中で止まった"));
        for (const std::string& part : c.said) EXPECT_TRUE(test::Says(tidy.problems, part)) << part;
      } else {
        EXPECT_EQ(tidy.problems, "");
        for (const std::string& part : c.said) EXPECT_TRUE(test::Says(tidy.notices, part)) << part;
        EXPECT_FALSE(tidy.kept.empty()) << "the old contents are kept, and named";
      }
      EXPECT_EQ(SetOf(dir.path()), left);
    }
    if (c.problem) {
      EXPECT_EQ(WorkFilesIn(dir.path()), work);
    }
  }
}

// A backup into this program's folder, made by another program and cut
// short, is put back by the next save here, which takes the folder's write
// lock first. Where the put-back changed a store the screen loaded, what it
// loaded may be part of the mix: the save is refused, and says what was put
// back. A store the put-back left alone is saved, and the put-back is said
// with it; a set cut short before its first store rename changed nothing,
// and refuses nothing.
TEST(CutShort, ASaveThatFindsASetCutShortPutsItBackAndSavesOnlyWhatItLoadedWhole) {
  struct Case {
    const char* name;
    int cutAt;  // the backup's rename it ends at
    const char* loaded;
    bool refused;
    const char* said;
  } cases[] = {
      // Its record, then the settings line and the own office are in place,
      // the companies not yet.
      {"a loaded store put back", 4, kSettingsFile, true, "の前の状態に戻しました。"},
      {"no loaded store put back", 4, kProviderOfficeFile, false, "の前の状態に戻しました。"},
      // Only its record is in place.
      {"no store renamed yet", 2, kSettingsFile, false, "の前の状態のままです（書き換えられたファイルはありませんでした）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool loadedChanged = c.refused;
    TempDataFolder dir;
    const fs::path mine = dir / "mine", theirs = dir / "theirs";
    fs::create_directory(mine);
    fs::create_directory(theirs);
    WriteSet(dir, "mine/", "mine", nullptr);
    WriteSet(dir, "theirs/", "theirs", nullptr);
    SetDataFolder(mine);
    StoreStamps loaded;
    for (const char* name : {kCompanyFile, c.loaded}) loaded[mine / name] = ReadStoreFile(mine / name).stamp;
    ASSERT_EQ(test::CutShortAt(c.cutAt,
                               [&] {
                                 SetDataFolder(theirs);
                                 return BackupTo(mine).ok;
                               }),
              test::kCutShort);
    ASSERT_EQ(SetOf(mine).find("theirs") != std::string::npos, c.cutAt > 2);
    const IoResult save = WriteFileAtomic(mine / kCompanyFile, "edited\r\n", loaded);
    EXPECT_EQ(save.ok, !loadedChanged);
    // A refusal says what was put back; a save that went on keeps it
    // noted for the next start, whatever the screen shows.
    const std::string said = loadedChanged ? save.message : save.told;
    EXPECT_TRUE(test::Says(said, "前回のバックアップが、途中で止まっていました"));
    EXPECT_TRUE(test::Says(said, c.said));
    EXPECT_EQ(save.message.find("そのため、保存を中止しました。") != std::string::npos, loadedChanged);
    EXPECT_EQ(SetOf(mine).find("theirs"), std::string::npos) << SetOf(mine);
    EXPECT_EQ(ReadStoreFile(mine / kCompanyFile).text,
              loadedChanged ? "mine " + std::string(kCompanyFile) + "\r\n" : "edited\r\n");
    if (!loadedChanged) {
      const StartTidy start = TidyFolderAtStart(mine, BackupSetFiles());
      EXPECT_TRUE(test::Says(start.told, "前回のバックアップが、途中で止まっていました"));
      ForgetTold(start.notes);
    }
    EXPECT_EQ(WorkFilesIn(mine), std::vector<std::string>{});
    SetDataFolder(dir.path());
  }
}

// A restore one clerk ran under umask 077 in the office's shared folder,
// cut short: the next clerk to start on the folder reads its record (open
// to the folder's writers, as the lock file is) and puts the set back.
TEST(CutShort, ASetOneClerkLeftCutShortIsPutBackByTheNext) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs root to act as the office's users";
  const test::KnownUsers known;
  TempDataFolder dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path office = dir / "office", usb = dir / "usb";
  fs::create_directory(office);
  fs::create_directory(usb);
  ASSERT_EQ(::chown(office.c_str(), 0, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(office.c_str(), 02775), 0);
  WriteSet(dir, "office/", "data", nullptr);
  WriteSet(dir, "usb/", "backup", nullptr);
  for (const std::string& name : BackupSetFiles()) {
    ASSERT_EQ(::chown((office / name).c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
    ASSERT_EQ(::chmod((office / name).c_str(), 0660), 0);
  }
  const std::string before = SetOf(office);
  ASSERT_EQ(test::AsMember(
                test::kFirstClerk,
                [&] {
                  SetDataFolder(office);
                  return test::CutShortAt(4, [&] { return RestoreFrom(usb).ok; });
                },
                077),
            test::kCutShort);
  ASSERT_NE(SetOf(office), before);
  // The second clerk is told whose restore it was; the first, whose note
  // it is, at their own next start, and nobody twice.
  const std::string first = UserText(test::kFirstClerk.uid);
  struct Start {
    const test::Member* clerk;
    std::vector<std::string> said;  // empty: nothing is told
  } starts[] = {
      {&test::kSecondClerk,
       {"前回の、" + first + "のリストア（復元）が、途中で止まっていました", "そのリストア（復元）の前の状態に戻しました。",
        first + "のリストア（復元）はされていません。", first + "にも、そのユーザーが次にこのプログラムを起動したときにお知らせします。"}},
      {&test::kSecondClerk, {}},
      {&test::kFirstClerk,
       {"前回のリストア（復元）が、途中で止まっていました", "そのリストア（復元）の前の状態に戻してあります。",
        "\rリストア（復元）はされていません。"}},
      {&test::kFirstClerk, {}},
      {&test::kSecondClerk, {}},
  };
  // The first clerk's note can be given no second name by the others.
  disk::testing::SetHardLinkProtection(1);
  for (const Start& s : starts)
    EXPECT_EQ(test::AsMember(*s.clerk,
                             [&] {
                               SetDataFolder(office);
                               const StartTidy start = TidyFolderAtStart(office, StartNames());
                               ForgetTold(start.notes);
                               if (!start.problems.empty() || !start.notices.empty()) return 1;
                               if (s.said.empty()) return start.told.empty() ? 0 : 2;
                               for (const std::string& part : s.said)
                                 if (!test::Says(start.told, part)) return 3;
                               return 0;
                             }),
              0)
        << "a start of " << s.clerk->uid;
  disk::testing::SetHardLinkProtection(-1);
  EXPECT_EQ(SetOf(office), before);

  // In a shared backup folder, the set is put back by the next backup into
  // it, which writes a whole one over it: no note is kept, none promised.
  const fs::path shared = dir / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chown(shared.c_str(), 0, test::kOfficeGroup), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 02775), 0);
  ASSERT_EQ(test::AsMember(test::kFirstClerk, [&] { return BackupTo(shared) ? 0 : 1; }), 0);
  // Whether the backup then goes through (a store the second clerk may not
  // read refuses it) or not.
  for (const bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "the backup refused" : "the backup made");
    ASSERT_EQ(test::AsMember(
                  test::kFirstClerk,
                  [&] {
                    SetDataFolder(office);
                    return test::CutShortAt(4, [&] { return BackupTo(shared).ok; });
                  },
                  077),
              test::kCutShort);
    ASSERT_EQ(::chmod((office / kCompanyFile).c_str(), refused ? 0600 : 0660), 0);
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               SetDataFolder(office);
                               IoResult backedUp = BackupTo(shared);
                               if (backedUp.forgetTold) backedUp.forgetTold();
                               if (backedUp.ok == refused ||
                                   !test::Says(backedUp.told, "前回の、" + first + "のバックアップが、途中で止まっていました") ||
                                   backedUp.told.find("お知らせします") != std::string::npos)
                                 return 1;
                               return 0;
                             }),
              0);
  }
  EXPECT_EQ(WorkFilesIn(shared), std::vector<std::string>{}) << "no note is kept for the first clerk";
  EXPECT_EQ(SetOf(shared), SetOf(office));
}

using test::Occurrences;

// The temporaries of stores (not a set's record) written while set: no
// room for them.
bool gDiskFull = false;
long FullDiskWrite(int fd, const void* data, unsigned long size) {
  char link[4096] = {};
  if (gDiskFull && ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1) > 0 &&
      std::strstr(link, ".tmp~mca~") && !std::strstr(link, "/.MorivoCareA.tmp~mca~")) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, size);
}

// A write that first put back a set cut short in its folder, and is then
// refused or fails itself: the put-back is told, and each "no file was
// changed" of the write's own is said of this write alone, while another
// record's notice keeps its own words; a folder put back is said to be as
// the put-back left it, never as before the write. The put-back's note
// goes once the message is shown: the next start tells nothing again.
TEST(CutShort, AWriteThatFailsAfterAPutBackSaysWhatItsOwnWriteLeft) {
  struct Case {
    const char* name;
    SetAction action;
    bool intoBackup;  // the folder put back and written is the backup folder
    bool needsRoot = false;
    // What else stands in the folder; the write, which meets its refusal
    // or failure (a full disk, where said first).
    std::function<void(const TempDataFolder&)> prepare;
    std::function<IoResult(const TempDataFolder&)> run;
    std::vector<std::string> said;
    int plainNothingChanged = 0;  // in another record's notice
  } cases[] = {
      {"a save whose loaded store changed elsewhere", SetAction::save, false, false, nullptr,
       [](const TempDataFolder& dir) {
         StoreStamps loaded{{dir / kOwnOfficeFile, ReadStoreFile(dir / kOwnOfficeFile).stamp}};
         dir.Write(kOwnOfficeFile, "another program's\r\n");
         return WriteFileAtomic(dir / kOwnOfficeFile, "mine\r\n", loaded);
       },
       {"読み込んだ後にほかで変更されました", "今回の保存では、どのファイルも変更していません（変わったのは、前の状態に戻したファイルだけです）。"}},
      {"a save on a full disk", SetAction::save, false, false, nullptr,
       [](const TempDataFolder& dir) { return WriteFileAtomic(dir / kOwnOfficeFile, "mine\r\n", WriteGuard::Unchecked()); },
       {"ディスクに空きがありません"}},
      {"a two-store save on a full disk", SetAction::save, false, false, nullptr,
       [](const TempDataFolder& dir) {
         return WriteFilesAtomic({{dir / kOwnOfficeFile, "mine\r\n"}, {dir / kProviderOfficeFile, "mine\r\n"}},
                                 WriteGuard::Unchecked());
       },
       {"ディスクに空きがありません",
        "今回の保存で書き換えようとしたファイルは、どれも保存の前の内容のまま残っています（変わったのは、前の状態に戻したファイルだけです）。"}},
      {"a backup into a full backup folder", SetAction::backup, true, false, nullptr,
       [](const TempDataFolder& dir) { return BackupTo(dir / "backup"); },
       {"ディスクに空きがありません",
        "今回のバックアップで書き換えようとしたファイルは、どれもバックアップの前の内容のまま残っています（変わったのは、前の状態に戻したファイルだけです）。",
        "」のデータは、途中で止まっていた書き込みを前の状態に戻した後のままです（今回のバックアップでは変わっていません）。"}},
      {"a restore onto a full disk", SetAction::restore, false, false, nullptr,
       [](const TempDataFolder& dir) { return RestoreFrom(dir / "backup"); },
       {"ディスクに空きがありません",
        "データフォルダのデータは、途中で止まっていた書き込みを前の状態に戻した後のままです（今回のリストア（復元）では変わっていません）。"}},
      // A sticky office folder: a colleague's record that cannot be
      // checked holds every store.
      {"a save held by a colleague's record that cannot be checked", SetAction::save, false, true,
       [](const TempDataFolder& dir) {
         dir.Write(".MorivoCareA.set~mca~Garbled00001", "x");
         ASSERT_EQ(::chown((dir / ".MorivoCareA.set~mca~Garbled00001").c_str(), test::kSecondClerk.uid, test::kOfficeGroup), 0);
         ASSERT_EQ(::chmod((dir / ".MorivoCareA.set~mca~Garbled00001").c_str(), 0640), 0);
       },
       [](const TempDataFolder& dir) { return WriteFileAtomic(dir / kOwnOfficeFile, "mine\r\n", WriteGuard::Unchecked()); },
       {"記録の形になっていない", "この記録を確かめられませんでした。どのファイルも変更していません。",
        "保存を中止しました。\r今回の保存では、どのファイルも変更していません（変わったのは、前の状態に戻したファイルだけです）。"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !test::RunAsRoot()) continue;
    const test::KnownUsers known;
    TempDataFolder dir;
    const fs::path backup = dir / "backup";
    fs::create_directory(backup);
    WriteSet(dir, "", "data", nullptr);
    WriteSet(dir, "backup/", "backup", nullptr);
    const fs::path folder = c.intoBackup ? backup : dir.path();
    if (c.needsRoot) {
      ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
      for (const auto& entry : fs::directory_iterator(dir.path()))
        ASSERT_EQ(::chown(entry.path().c_str(), test::kFirstClerk.uid, test::kOfficeGroup), 0);
      ASSERT_EQ(::chown(dir.path().c_str(), 0, test::kOfficeGroup), 0);
      ASSERT_EQ(::chmod(dir.path().c_str(), 03770), 0);
    }
    // A set of the writer's own cut short in the folder written: a backup
    // into it, or a save there.
    const auto cut = [&] {
      if (c.intoBackup) return test::CutShortAt(4, [&] { return BackupTo(backup).ok; });
      return test::CutShortAt(3, [&] {
        return WriteFilesAtomic({{dir / kCompanyFile, "new\r\n"}, {dir / kSettingsFile, "new\r\n"}}, WriteGuard::Unchecked()).ok;
      });
    };
    if (c.needsRoot)
      ASSERT_EQ(test::AsMember(test::kFirstClerk, cut, 002), test::kCutShort);
    else
      ASSERT_EQ(cut(), test::kCutShort);
    if (c.prepare) c.prepare(dir);
    const std::string what = SetActionWords(c.action), cutWhat = c.intoBackup ? "バックアップ" : "保存";
    const std::string plain = "どのファイルも変更していません。";
    auto write = [&] {
      gDiskFull = c.said.front() == "ディスクに空きがありません";
      disk::testing::SetWriteFunction(&FullDiskWrite);
      IoResult r = c.run(dir);
      disk::testing::SetWriteFunction(nullptr);
      gDiskFull = false;
      // As a screen does once it has shown the message.
      if (r.forgetTold) r.forgetTold();
      const std::string shown = r.told + "\r" + r.message;
      if (r.ok || !test::Says(shown, "前回の" + cutWhat + "が、途中で止まっていました")) return 1;
      for (const std::string& part : c.said)
        if (!test::Says(shown, part)) return 2;
      if (Occurrences(shown, plain) != c.plainNothingChanged ||
          shown.find("のデータは、" + what + "の前のままです。") != std::string::npos)
        return (std::fprintf(stderr, "%s\n", shown.c_str()), 3);
      // The note of the put-back is gone; the next start tells nothing.
      for (const std::string& name : WorkFilesIn(folder))
        if (disk::ReadWorkName(name)->kind == disk::WorkKind::undoneRecord) return 4;
      SetDataFolder(dir.path());
      const StartTidy start = TidyFolderAtStart(dir.path(), StartNames());
      return start.told.empty() ? 0 : 5;
    };
    EXPECT_EQ(c.needsRoot ? test::AsMember(test::kFirstClerk, write, 002) : write(), 0);
    SetDataFolder(dir.path());
  }
}

// A call cut short by a signal says nothing of the file: the lock file's
// open and the listing of the folder are made again, as every other open
// is, and a set's save goes through.
TEST(CutShort, ASetsSaveMakesACallCutShortBySignalAgain) {
  TempDataFolder dir;
  WriteSet(dir, "", "data", nullptr);
  EXPECT_EQ(test::InChild([&] {
              disk::testing::SetOpenFunction([](const char* path, int flags, unsigned mode) {
                static int calls = 0;
                if (++calls % 2) {
                  errno = EINTR;
                  return -1;
                }
                return ::open(path, flags, static_cast<mode_t>(mode));
              });
              StoreStamps loaded;
              for (const char* name : {kCompanyFile, kSettingsFile}) loaded[dir / name] = ReadStoreFile(dir / name).stamp;
              const IoResult r = WriteFilesAtomic({{dir / kCompanyFile, "new"}, {dir / kSettingsFile, "new"}}, loaded);
              return r ? 0 : (std::fprintf(stderr, "%s\n", r.message.c_str()), 1);
            }),
            0);
  EXPECT_EQ(dir.Read(kCompanyFile), "new");
  EXPECT_EQ(dir.Read(kSettingsFile), "new");
  EXPECT_EQ(WorkFilesIn(dir.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace morivo::store
