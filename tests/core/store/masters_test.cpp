#include "core/disk/error_text.h"
#include "core/disk/system_calls.h"
#include "core/store/masters.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/access_lists.h"
#include "support/child.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace morivo::store {
namespace {

using test::TempDataFolder;

TEST(MultiRecordStore, SkipsBlankLinesAndToleratesEveryLineEnd) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t records;
  } cases[] = {
      {"empty line between", "\"1\",\"a\"\r\n\r\n\"2\",\"b\"\r\n", 2},
      {"trailing empty lines", "\"1\",\"a\"\r\n\r\n\r\n  \r\n", 1},
      {"LF only", "\"1\",\"a\"\n\"2\",\"b\"\n", 2},
      {"CR only", "\"1\",\"a\"\r\"2\",\"b\"", 2},
      {"no final line end", "\"1\",\"a\"", 1},
      {"nothing", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMultiRecordText(c.text).size(), c.records) << c.name;
}

TEST(MultiRecordStore, WritesQuotedFieldsAndReadsThemBack) {
  TempDataFolder dir;
  Records recs = {{"1234567890", "ケア 中央", "港区\"1\"", "03", "0001", "㈱あ"},
                  {"2234567890", "", "", "", "", ""}};
  ASSERT_TRUE(WriteMultiRecordStore(dir / kProviderOfficeFile, recs, WriteGuard::Unchecked()));
  EXPECT_EQ(dir.Read(kProviderOfficeFile),
            "\"1234567890\",\"ケア 中央\",\"港区\"\"1\"\"\",\"03\",\"0001\",\"㈱あ\"\r\n"
            "\"2234567890\",\"\",\"\",\"\",\"\",\"\"\r\n");
  bool exists = false;
  EXPECT_EQ(ReadMultiRecordStore(dir / kProviderOfficeFile, &exists), recs);
  EXPECT_TRUE(exists);
  EXPECT_TRUE(ReadMultiRecordStore(dir / "missing.csv", &exists).empty());
  EXPECT_FALSE(exists);
}

// A store that exists but cannot be read, or whose line would not come back
// whole, is never taken for a missing one: its problem names the file (and
// the line), and a screen must not write it.
TEST(MultiRecordStore, AStoreThatCannotBeReadIsNoMissingStore) {
  TempDataFolder dir;
  dir.Write("good.csv", "\"1\",\"a\"\r\n");
  dir.Write("broken.csv", "\"1\",\"a\"\r\n\"2\",\"b\x81\"\r\n");
  dir.Write("nul.csv", std::string("\"1\",\"a\0\"\r\n", 10));
  std::filesystem::create_directory(dir / "folder.csv");
  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
  // A link to a file outside the folder: its fields are never taken in.
  TempDataFolder outside;
  outside.Write("elsewhere.csv", "\"9\",\"outside\"\r\n");
  std::filesystem::create_symlink(outside / "elsewhere.csv", dir / "link.csv");
  const std::string notAFile = "\rこれは通常のファイルではありません（";
  const std::string removeIt = "）。削除して、データファイルを置いてください。";
  struct Case {
    const char* name;
    bool exists;
    std::string problem;
  } cases[] = {
      {"good.csv", true, ""},
      {"missing.csv", false, ""},
      {"broken.csv", true, "ファイル「broken.csv」の2行目に、読めない文字があります。"},
      {"nul.csv", true, "ファイル「nul.csv」の1行目に、読めない文字があります。"},
      {"folder.csv", true, "ファイル「folder.csv」を読み込めませんでした。" + notAFile + "フォルダです" + removeIt},
      {"pipe.csv", true, "ファイル「pipe.csv」を読み込めませんでした。" + notAFile + "名前付きパイプです" + removeIt},
      {"link.csv", true,
       "ファイル「link.csv」を読み込めませんでした。\rこのファイルはリンクです。リンクの先のファイルは、"
       "データファイルとして読み込みません。\rリンクを削除して、データファイルそのものを置いてください。"},
  };
  for (const Case& c : cases) {
    for (const LoadedStore& s : {LoadMultiRecordStore(dir / c.name), LoadLastLineRecord(dir / c.name)}) {
      EXPECT_EQ(s.exists, c.exists) << c.name;
      EXPECT_EQ(s.problem, c.problem) << c.name;
      if (c.name == std::string("link.csv")) {
        EXPECT_TRUE(s.records.empty());
      }
    }
  }
  EXPECT_EQ(LoadMultiRecordStore(dir / "good.csv").records, (Records{{"1", "a"}}));
}

// A store the user may not read is no missing store, and the message says
// whose file it is and its rights, by what its list gives this user where
// it has one: for the one who may change them.
TEST(MultiRecordStore, AStoreTheUserMayNotReadIsNoMissingStoreAndSaysWhoseItIs) {
  struct Case {
    const char* name;
    mode_t mode;
    const char* list;  // the store's own list, if any
    std::string says;
  } cases[] = {
      {"another user's store of a group the reader is not in", 0640, nullptr,
       "このファイルは、" + disk::UserText(5001) + "のファイル（権限 rw-r-----）です。"},
      {"a store whose list gives the reader nothing", 0640, "u::rw,g::r,u:5002:-,m::r,o::-",
       "このファイルは、" + disk::UserText(5001) +
           "のファイル（アクセス制御リストでこのユーザーに許された権限 ---、このユーザーの項目による）です。"},
  };
  if (!test::RunAsRoot()) {
    // The user's own store, without read permission.
    TempDataFolder dir;
    dir.Write("secret.csv", "\"1\",\"a\"\r\n");
    std::filesystem::permissions(dir / "secret.csv", std::filesystem::perms::none);
    const LoadedStore secret = LoadMultiRecordStore(dir / "secret.csv");
    EXPECT_TRUE(secret.exists);
    EXPECT_TRUE(test::Says(secret.problem, "ファイル「secret.csv」を読み込めませんでした。\rこのファイルは、" +
                                               disk::UserText(::geteuid()) + "のファイル（権限 ---------）です。"));
    GTEST_SKIP() << "another user's stores need root to act as another user";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    dir.Write("secret.csv", "\"1\",\"a\"\r\n");
    ASSERT_EQ(::chown((dir / "secret.csv").c_str(), test::kFirstClerk.uid, test::kFirstClerk.uid), 0);
    ASSERT_EQ(::chmod((dir / "secret.csv").c_str(), c.mode), 0);
    if (c.list) {
      ASSERT_EQ(test::SetAccessList(dir / "secret.csv", ACL_TYPE_ACCESS, c.list), 0);
    }
    const std::filesystem::path store = dir / "secret.csv";
    EXPECT_EQ(test::AsMember(test::kSecondClerk,
                             [&] {
                               const LoadedStore secret = LoadMultiRecordStore(store);
                               return secret.exists && test::Says(secret.problem, "ファイル「secret.csv」を読み込めませんでした。\r" + c.says) &&
                                              test::Says(secret.problem, "このユーザーには読み取りが許されていません。")
                                          ? 0
                                          : 1;
                             }),
              0);
  }
}

TEST(OwnOffice, TheLastLineCounts) {
  TempDataFolder dir;
  dir.Write(kOwnOfficeFile, "a,,,,,1111111111,Old,,,,0\r\nb,,,,,2222222222,New,,,,12\r\n");
  TOwnOfficeRecord r = ReadOwnOffice();
  EXPECT_EQ(r.officeNo, "2222222222");
  EXPECT_EQ(r.officeName, "New");
  EXPECT_EQ(r.PrefCode(), "13");

  dir.Write(kOwnOfficeFile, "a,,,,,1111111111,Old\r\n\r\n");  // empty last line: nothing
  EXPECT_EQ(ReadOwnOffice().officeNo, "");

  r.corpName = " 株式会社 テスト";  // leading blank is kept through quoting
  r.addresseeIndex = "46";
  ASSERT_TRUE(WriteOwnOffice(r, WriteGuard::Unchecked()));
  TOwnOfficeRecord back = ReadOwnOffice();
  EXPECT_EQ(back.corpName, " 株式会社 テスト");
  EXPECT_EQ(back.PrefCode(), "47");
  EXPECT_EQ(TOwnOfficeRecord::FromFields({"x"}).PrefCode(), "01");  // short record
  Fields none(11);
  none[10] = "-1";  // no prefecture chosen
  EXPECT_EQ(TOwnOfficeRecord::FromFields(none).PrefCode(), "00");
}

TEST(Settings, TheFirstLineCountsAndAWriteLeavesOne) {
  TempDataFolder dir;
  EXPECT_EQ(ReadSettings().lastCompanyNo, "");  // missing file: counter 0
  TSettingsRecord s;
  s.lastCompanyNo = "0007";
  ASSERT_TRUE(WriteSingleRecord(DataPath(kSettingsFile), s.ToFields(), WriteGuard::Unchecked()));
  EXPECT_EQ(dir.Read(kSettingsFile), ",,0007,\r\n");

  dir.Write(kSettingsFile, "\r\nr0,r1,0012,r3\r\nx,y,0099,z\r\n");
  TSettingsRecord t = ReadSettings();
  EXPECT_EQ(t.lastCompanyNo, "0012");
  t.lastCompanyNo = "0013";
  ASSERT_TRUE(WriteSingleRecord(DataPath(kSettingsFile), t.ToFields(), WriteGuard::Unchecked()));
  EXPECT_EQ(dir.Read(kSettingsFile), "r0,r1,0013,r3\r\n");
}

TEST(FirstStart, CreatesTheFiveDataFiles) {
  TempDataFolder dir;
  EXPECT_TRUE(NoDataFilesExist());
  ASSERT_TRUE(NewCSVCreate());
  EXPECT_FALSE(NoDataFilesExist());
  EXPECT_EQ(dir.Read(kOwnOfficeFile), ",,,,,,,,,,12\r\n");
  EXPECT_EQ(dir.Read(kCompanyFile), ",,,,\r\n");
  EXPECT_EQ(dir.Read(kProviderOfficeFile), ",,,,,\r\n");
  EXPECT_EQ(dir.Read(kReadHistoryFile), ",,,,,,,\r\n");
  EXPECT_EQ(dir.Read(kCumulativeFile), ",,,,,,,,,\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / kSettingsFile));
  // A created master loads as one row of empty cells.
  Records office = ReadMultiRecordStore(dir / kProviderOfficeFile);
  ASSERT_EQ(office.size(), 1u);
  EXPECT_EQ(office[0], Fields(6));
  EXPECT_EQ(ReadOwnOffice().PrefCode(), "13");
}

// The five files are made in one folder, each flushed after its rename:
// where the flushes fail, the creation says once that the files are not
// known to be on the disk. Where only an earlier one failed, the flush
// after the last file made every rename before it durable as well.
TEST(FirstStart, FilesNotKnownToBeOnTheDiskAreSaidOnce) {
  static int failing;  // the folder flush after which file fails (0: every one)
  static int renamed;  // the files renamed into place so far
  const struct {
    const char* name;
    int failing;
    bool said;
  } cases[] = {{"every flush fails", 0, true}, {"the first file's flush fails", 1, false}, {"the last file's", 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    failing = c.failing;
    renamed = 0;
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      const int done = ::rename(from, to);
      if (done == 0) ++renamed;
      return done;
    });
    disk::testing::SetSyncFunction([](int fd) {
      struct stat st {};
      if (renamed > 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && (failing == 0 || renamed == failing)) {
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    });
    const IoResult r = NewCSVCreate();
    disk::testing::SetSyncFunction(nullptr);
    disk::testing::SetRenameFunction(nullptr);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(renamed, 5);
    EXPECT_EQ(r.message, c.said ? "ただし、新しい内容をディスクに書き込めたことを確かめられませんでした（" +
                                      SystemErrorText(EIO) + "）。"
                                : "");
    EXPECT_FALSE(NoDataFilesExist());
  }
}

// Stores whose state cannot be found out (a disk or network error) are no
// missing stores: no blank stores are written over them.
TEST(FirstStart, StoresOfUnknownStateAreNotTakenForAFirstStart) {
  TempDataFolder dir;
  disk::testing::SetStatFunction([](const char*, struct stat*) {
    errno = EIO;
    return -1;
  });
  const bool none = NoDataFilesExist();
  disk::testing::SetStatFunction(nullptr);
  EXPECT_FALSE(none);
}

// Cut short, the creation says which files it made: those stay, and the
// next start finds data files and makes no more. Of the file that failed
// it says what became of it, and no "old contents" of a file that never was.
TEST(FirstStart, AFailureNamesTheFilesAlreadyMade) {
  TempDataFolder dir;
  std::filesystem::create_directory(dir / kProviderOfficeFile);
  IoResult r = NewCSVCreate();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message,
            "ファイル「Service_OfficeA.CSV」を保存できませんでした。ファイルを置き換えられませんでした（フォルダです）。"
            "\rこのファイルは作成していません。\r作成済みのデータファイル：「InfoA.CSV」「Service_CompanyA.CSV」");
  std::filesystem::remove_all(dir.path());
  r = NewCSVCreate();
  EXPECT_NE(r.message.find("データファイルは一つも作成していません。"), std::string::npos) << r.message;
}

// However the creation fails, its message is true: it names the files it
// wrote, whether or not their state can be found out afterwards (here the
// folder can no longer be searched once the third file fails); says why the
// file that failed was not made; never speaks of the old contents of a file
// that never existed; and never says that no file changed beside a list of
// files made.
TEST(FirstStart, TheMessageNamesWhatWasWrittenAndWhatFailed) {
  struct Hooks {
    ~Hooks() {
      disk::testing::SetRenameFunction(nullptr);
      disk::testing::SetStatFunction(nullptr);
      disk::testing::SetFlockFunction(nullptr);
    }
  };
  static std::filesystem::path folder;
  struct Case {
    const char* name;
    std::function<void()> fault;
    const char* says;
    const char* made;  // nullptr: none
  } cases[] = {
      {"the third rename fails and the folder is shut",
       [] {
         disk::testing::SetRenameFunction([](const char* from, const char* to) {
           if (!std::string_view(to).ends_with("/Service_OfficeA.CSV")) return ::rename(from, to);
           ::chmod(folder.c_str(), 0);
           errno = EIO;
           return -1;
         });
       },
       "ファイル「Service_OfficeA.CSV」を保存できませんでした。ファイルを置き換えられませんでした（ディスクまたはネットワークの読み書きでエラーが起きました）。\rこのファイルは作成していません。",
       "「InfoA.CSV」「Service_CompanyA.CSV」"},
      {"the third name cannot be looked at",
       [] {
         disk::testing::SetStatFunction([](const char* path, struct stat*) {
           if (!std::string_view(path).ends_with("/Service_OfficeA.CSV")) return 0;
           errno = EIO;
           return -1;
         });
       },
       "ファイル「Service_OfficeA.CSV」の状態を確かめられないため、保存を中止しました（ディスクまたはネットワークの読み書きでエラーが起きました）。\rこのファイルは変更していません。",
       "「InfoA.CSV」「Service_CompanyA.CSV」"},
      {"the lock cannot be taken",
       [] {
         disk::testing::SetFlockFunction([](int, int) {
           errno = ENOLCK;
           return -1;
         });
       },
       "ロックファイル「.MorivoCareA.write.lock」をロックできませんでした（このフォルダではファイルのロックが使えません）。", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    folder = dir.path();
    if (test::RunAsRoot()) {
      ASSERT_EQ(::chown(folder.c_str(), test::kNobody.uid, test::kNobody.gid), 0);
    }
    // In a child, as a user whom a shut folder keeps out (root is not).
    std::string message;
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const int rc = test::InChild(
        [&] {
          Hooks hooks;
          c.fault();
          const IoResult r = NewCSVCreate();
          ::chmod(folder.c_str(), 0700);
          if (::write(pipe[1], r.message.data(), r.message.size()) != static_cast<ssize_t>(r.message.size())) return 2;
          return r.ok ? 1 : 0;
        },
        test::RunAsRoot() ? std::optional(test::kNobody) : std::nullopt);
    ::close(pipe[1]);
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    ASSERT_EQ(rc, 0) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    if (c.made) {
      EXPECT_TRUE(message.ends_with(std::string("\r作成済みのデータファイル：") + c.made)) << message;
      EXPECT_EQ(message.find("どのファイルも変更していません"), std::string::npos) << message;
    } else {
      EXPECT_TRUE(message.ends_with("\rデータファイルは一つも作成していません。")) << message;
      EXPECT_TRUE(NoDataFilesExist());
    }
    EXPECT_EQ(message.find("元の内容"), std::string::npos) << message;
  }
}

TEST(AtomicWrite, AFailedWriteKeepsTheOldFile) {
  // A file-size limit makes the write fail half-way, as a full disk would,
  // and works for root too.
  TempDataFolder dir;
  dir.Write(kCompanyFile, "\"0001\",\"old\"\r\n");
  IoResult r = test::WithFileSizeLimit(64, [&] {
    return WriteMultiRecordStore(dir / kCompanyFile, Records(100, {"0002", "new"}), WriteGuard::Unchecked());
  });
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find(kCompanyFile), std::string::npos);
  EXPECT_EQ(dir.Read(kCompanyFile), "\"0001\",\"old\"\r\n");
  EXPECT_EQ(test::EntriesIn(dir.path()), 1) << "the temporary file is removed";

  // The rename that puts the new file in place fails, as on a disk gone
  // read-only: the old file stays and the reason is said.
  disk::testing::SetRenameFunction([](const char*, const char*) {
    errno = EROFS;
    return -1;
  });
  r = WriteMultiRecordStore(dir / kCompanyFile, Records(1, {"0002", "new"}), WriteGuard::Unchecked());
  disk::testing::SetRenameFunction(nullptr);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.message.find("を置き換えられませんでした（読み取り専用のフォルダです）"), std::string::npos) << r.message;
  EXPECT_EQ(dir.Read(kCompanyFile), "\"0001\",\"old\"\r\n");
  EXPECT_EQ(test::EntriesIn(dir.path()), 1) << "the temporary file is removed";
}

TEST(AtomicWrite, AWriteIntoAMissingFolderFailsAndSaysSo) {
  TempDataFolder dir;
  IoResult r = WriteFileAtomic(dir / "no-such-folder" / kCompanyFile, "x", WriteGuard::Unchecked());
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.empty());
}

TEST(AtomicWrite, ReplacesWholeAndLeavesNoTemporaryFile) {
  TempDataFolder dir;
  dir.Write(kCompanyFile, std::string(10000, 'x'));
  ASSERT_TRUE(WriteFileAtomic(dir / kCompanyFile, "short", WriteGuard::Unchecked()));
  EXPECT_EQ(dir.Read(kCompanyFile), "short");
  EXPECT_EQ(test::EntriesIn(dir.path()), 1);
}

}  // namespace
}  // namespace morivo::store
