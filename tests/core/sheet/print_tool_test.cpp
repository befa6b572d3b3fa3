#include "core/sheet/print_tool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/sheet/recording_writer.h"
#include "core/store/files.h"
#include "core/text/codec.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace morivo::sheet {
namespace {

using test::TempDataFolder;

struct RecordCase {
  const char* name;
  std::function<void(PrintWriter&)> write;
  std::string bytes;
};

// Every record kind as the library reads it: fields ended by ";", an empty
// line after each drawing record, "E" alone for a page end.
TEST(PrintToolTest, WritesEveryRecordKindByteExactly) {
  const RecordCase cases[] = {
      {"text", [](PrintWriter& w) { w.TextOut(300, 710, "abc", "ＭＳ ゴシック", 9, "", "N", "0"); },
       "T300;710;abc;ＭＳ ゴシック;9;;0;0;\r\n\r\n"},
      {"text with empty text and font, negative position",
       [](PrintWriter& w) { w.TextOut(-15, -2, "", "", 0, "BIU", "R+", "1"); },
       "T-15;-2;;;0;BIU;9;1;\r\n\r\n"},
      {"line", [](PrintWriter& w) { w.Line(10, 20, 1900, 20, 3, 2, "b+"); },
       "L10;20;1900;20;3;2;11;\r\n\r\n"},
      {"box", [](PrintWriter& w) { w.Box(300, 140, 550, 200, 2, 0, "B+", "W+", 0); },
       "B300;140;550;200;2;0;11;14;0;\r\n\r\n"},
      {"circle", [](PrintWriter& w) { w.Circle(-5, 0, 40, 45, 0, 6, "N", "", 1); },
       "C-5;0;40;45;0;6;0;0;1;\r\n\r\n"},
      {"page end", [](PrintWriter& w) { w.NewPage(); }, "E\r\n"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder folder;
    TPrintTool tool;
    tool.SetFileName("PrnDemo.tmp");
    ASSERT_TRUE(tool.OpenFile());
    c.write(tool);
    ASSERT_TRUE(tool.CloseFile());
    EXPECT_EQ(folder.Read("PrnDemo.tmp"), c.bytes);

    RecordingWriter rec;
    c.write(rec);
    EXPECT_EQ(rec.ScriptText(), c.bytes);
  }
}

TEST(PrintToolTest, SanitisesEveryTextFieldSoNoRecordCanBreak) {
  RecordingWriter rec;
  rec.TextOut(1, 2, "a;b\r\nc\td", "ＭＳ;明朝", 9, "B;", "N", "0;1");
  EXPECT_EQ(rec.ScriptText(), "T1;2;a；b  c d;ＭＳ；明朝;9;B；;0;0；1;\r\n\r\n");
  // The full-width semicolon is the cp932 pair 81 47.
  EXPECT_EQ(SanitizeField(";"), "\x81\x47");
  // Double-byte characters pass whole, whatever their second byte.
  EXPECT_EQ(SanitizeField("表ソ能"), "表ソ能");
}

TEST(PrintToolTest, ColorIndexTable) {
  struct Case {
    const char* code;
    int number;
  } const cases[] = {
      {"N", 0},   {"N+", 7},  {"R", 1},   {"R+", 9},  {"G", 2},    {"G*", 10},
      {"GR", 3},  {"RG", 3},  {"GR+", 15}, {"B", 4},  {"B+", 11},  {"B*", 11},
      {"b+", 11}, {"BR+", 12}, {"RB+", 12}, {"BR*", 12}, {"RB*", 12}, {"BR", 5},
      {"BG", 6},  {"GB+", 13}, {"W", 8},   {"W+", 14}, {"x", 0},    {"NN", 0},
      {"", 0},    {"+", 0},   {"RGB", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorIndex(c.code), c.number) << c.code;
}

TEST(PrintToolTest, TwoPageJobAndRecorderQueries) {
  TempDataFolder folder;
  TPrintTool tool;
  tool.SetFileName(std::string(kPrintScriptFileName));
  tool.SetPaperSize(9);
  tool.SetCaption("チェックシート");
  tool.SetOrientation(1);
  ASSERT_TRUE(tool.OpenFile());
  // The script lands in the data folder, whatever the current folder is.
  EXPECT_EQ(tool.Job().scriptPath, store::DataPath("PrnDemo.tmp"));
  tool.TextOut(0, 0, "one", "", 9, "", "N", "0");
  tool.NewPage();
  tool.Line(0, 0, 10, 10, 1, 0, "N");
  ASSERT_TRUE(tool.CloseFile());
  EXPECT_EQ(folder.Read("PrnDemo.tmp"),
            "T0;0;one;;9;;0;0;\r\n\r\nE\r\nL0;0;10;10;1;0;0;\r\n\r\n");

  PrintJob shown;
  int calls = 0;
  ScopedPreviewHandler preview([&](const PrintJob& job) {
    shown = job;
    ++calls;
  });
  tool.Preview();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(shown.scriptPath, store::DataPath("PrnDemo.tmp"));
  EXPECT_EQ(PathToCp932(shown.scriptPath), (folder.path() / "PrnDemo.tmp").string());
  EXPECT_EQ(shown.caption, "チェックシート");
  EXPECT_EQ(shown.paperSize, 9);
  EXPECT_EQ(shown.orientation, 1);
  EXPECT_TRUE(shown.printForm);
  EXPECT_TRUE(shown.showDialog);

  RecordingWriter rec;
  rec.TextOut(100, 200, "a", "", 9, "", "N", "0");
  rec.TextOut(100, 200, "b", "", 9, "", "N", "0");
  rec.NewPage();
  rec.TextOut(100, 200, "c", "", 9, "", "N", "0");
  rec.Box(0, 0, 1, 1, 0, 0, "N", "W", 0);
  rec.NewPage();
  EXPECT_EQ(rec.PageCount(), 3);  // a page end as the last record adds an empty page
  EXPECT_EQ(rec.TextsAt(100, 200), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(rec.TextsAt(100, 200, 2), (std::vector<std::string>{"c"}));
  EXPECT_TRUE(rec.HasText("c", 2));
  EXPECT_FALSE(rec.HasText("c", 1));
  EXPECT_EQ(rec.Count(PrintRecord::Kind::Box), 1);
  EXPECT_EQ(rec.RecordsOnPage(3).size(), 0u);
}

TEST(PrintToolTest, FailuresAreReportedNotLost) {
  TempDataFolder folder;
  TPrintTool tool;
  tool.SetFileName((folder.path() / "missing" / "x.tmp").string());
  EXPECT_FALSE(tool.OpenFile());
  EXPECT_FALSE(tool.CloseFile());

  // A cp932 name becomes the system's file name.
  TPrintTool named;
  named.SetFileName("印刷.tmp");
  ASSERT_TRUE(named.OpenFile());
  ASSERT_TRUE(named.CloseFile());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / Utf16ToUtf8(Cp932ToUtf16("印刷.tmp"))));
  EXPECT_EQ(PathToCp932(named.Job().scriptPath), PathToCp932(folder.path()).value() + "/印刷.tmp");

  TPrintTool closed;
  closed.TextOut(0, 0, "x", "", 9, "", "N", "0");  // nothing open
  EXPECT_FALSE(closed.CloseFile());
}

// Two pages of a script, through the writer; the result of CloseFile.
store::IoResult WriteTwoPages(TPrintTool& tool) {
  tool.SetFileName(std::string(kPrintScriptFileName));
  if (store::IoResult opened = tool.OpenFile(); !opened) return opened;
  tool.TextOut(0, 0, "one", "", 9, "", "N", "0");
  tool.NewPage();
  tool.Line(0, 0, 10, 10, 1, 0, "N");
  return tool.CloseFile();
}
constexpr char kTwoPages[] = "T0;0;one;;9;;0;0;\r\n\r\nE\r\nL0;0;10;10;1;0;0;\r\n\r\n";

// The outcome of a script written in a child process, or none when the
// child had not ended within the time given: a write that hangs (on a pipe
// it opened, say) is killed and fails its own case, not the whole run.
std::optional<store::IoResult> WriteTwoPagesWithin(std::chrono::seconds limit) {
  int out[2];
  if (::pipe(out) != 0) return store::IoResult::Fail("pipe failed");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    TPrintTool tool;
    const store::IoResult result = WriteTwoPages(tool);
    const std::string said = (result.ok ? "1" : "0") + result.message;
    ::_exit(::write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(out[1]);
  if (child < 0) {
    ::close(out[0]);
    return store::IoResult::Fail("fork failed");
  }
  std::string said;
  bool ended = false;
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{out[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) break;
    char buffer[512];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ended = true;
      break;
    }
    said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || said.empty()) return std::nullopt;
  store::IoResult result = said[0] == '1' ? store::IoResult::Ok() : store::IoResult::Fail(said.substr(1));
  return result;
}

unsigned RightsOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : ~0u;
}

// Whatever stands at the script's name is replaced, never followed or
// written into: the script is a new regular file of its own, and a pipe
// there does not stop the print (a print that hangs fails its case).
TEST(PrintToolTest, ScriptReplacesWhateverIsAtItsName) {
  struct Case {
    const char* name;
    // Puts something at `script`; `outside` is a file out of the folder.
    std::function<void(const std::filesystem::path& script, const std::filesystem::path& outside)> put;
    unsigned rights;  // the new script's
  } const cases[] = {
      {"a link to a file outside the folder",
       [](const auto& script, const auto& outside) { std::filesystem::create_symlink(outside, script); }, 0644},
      {"a pipe", [](const auto& script, const auto&) { ASSERT_EQ(::mkfifo(script.c_str(), 0666), 0); }, 0644},
      {"an old script for its owner alone",
       [](const auto& script, const auto&) {
         const int fd = ::open(script.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "old", 3), 3);
         ::close(fd);
       },
       0644},
  };
  const mode_t umask = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder outsideFolder;
    outsideFolder.Write("keep.txt", "not a script");
    TempDataFolder folder;
    const std::filesystem::path script = folder / "PrnDemo.tmp";
    c.put(script, outsideFolder / "keep.txt");
    const std::optional<store::IoResult> result = WriteTwoPagesWithin(std::chrono::seconds(30));
    if (!result) {
      ADD_FAILURE() << "the print hung, or its process ended without a result";
      continue;
    }
    EXPECT_TRUE(*result) << result->message;
    EXPECT_EQ(outsideFolder.Read("keep.txt"), "not a script");
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(script)));
    EXPECT_EQ(folder.Read("PrnDemo.tmp"), kTwoPages);
    EXPECT_EQ(RightsOf(script), c.rights);
    EXPECT_EQ(test::EntriesIn(folder.path()), 1);  // no temporary left beside it
  }
  ::umask(umask);
}

// A script that cannot be written whole leaves the old one as it was and
// says which file and why.
TEST(PrintToolTest, FailedScriptLeavesTheOldOne) {
  TempDataFolder folder;
  folder.Write("PrnDemo.tmp", "old");
  {
    // The file size limit makes the first write of the new file fail.
    TPrintTool tool;
    const store::IoResult result = test::WithFileSizeLimit(8, [&] { return WriteTwoPages(tool); });
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("「" + store::DisplayName(folder / "PrnDemo.tmp") + "」を書き込めませんでした（" +
                                  store::SystemErrorText(EFBIG) + "）"),
              std::string::npos)
        << result.message;
    EXPECT_EQ(folder.Read("PrnDemo.tmp"), "old");
    EXPECT_EQ(test::EntriesIn(folder.path()), 1);
  }
  {
    // A folder at the name is not replaced.
    TempDataFolder other;
    std::filesystem::create_directories(other / "PrnDemo.tmp" / "inside");
    TPrintTool tool;
    const store::IoResult result = WriteTwoPages(tool);
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find("」を置き換えられませんでした（"), std::string::npos) << result.message;
    EXPECT_TRUE(std::filesystem::is_directory(other / "PrnDemo.tmp" / "inside"));
    EXPECT_EQ(test::EntriesIn(other.path()), 1);
  }
}

}  // namespace
}  // namespace morivo::sheet
