/*
 * Checks how the benefit stores (cumulative rows, read history, office master) are loaded, changed
 * and written back as files. Tests that need files fill a temporary data folder, load it into a
 * TBenefitData, run a step such as ReadStep, MoveStep or a deletion, then compare the returned
 * text, the rows in memory and the bytes on disk. A refused command has to leave both the folder
 * and the loaded rows as they were. Disk failures are injected by replacing rename, stat or sync,
 * and each replacement is taken back right after the step under test. Other programs are played by
 * forked children working on the same folder.
 */
#include "core/benefit/benefit_store.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "benefit_fixture.h"
#include "core/benefit/manual_add.h"
#include "core/disk/system_calls.h"
#include "core/disk/work_names.h"
#include "core/store/file_set.h"
#include "core/store/masters.h"
#include "core/text/codec.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace morivo::benefit {
namespace {

using morivo::test::TempDataFolder;
using namespace morivo::benefit::test;
namespace st = morivo::store;

// Handed to MoveStep as the day of the read, so the history line can be compared byte for byte: it
// becomes "2026/06/17" there.
const Date kToday{2026, 6, 17};

// Gives one line exactly as the store writes it, each field quoted and CR LF at the end. The tests
// compare whole files with it, so a change of the written format shows up here first.
std::string Quoted(const Fields& f) { return JoinQuotedFields(f) + "\r\n"; }

// Builds a cumulative row of ten fields. The service name is derived from the code ("15" gives
// 通所介護) and the care level is fixed at "23". The office name stays empty, so a name seen after
// loading can only have come from the master.
std::string Row(const std::string& no, const std::string& claim, const std::string& month,
                const std::string& person, const std::string& code, const std::string& office,
                const std::string& file) {
  return Quoted({no, claim, month, person, code, ServiceTypeName(code), office, "", file, "23"});
}

// Every file of the folder and its bytes: a failed command must leave this
// exactly as it was, temporaries included.
std::map<std::string, std::string> Snapshot(const TempDataFolder& dir) {
  std::map<std::string, std::string> files;
  // Lock files are left out because a command may leave one behind without having changed a store.
  // A folder is entered as a mark instead of being read, since one test puts a folder where a
  // store file belongs.
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (!morivo::test::IsLockFile(e.path()))
      files[e.path().filename().string()] =
        e.is_regular_file() ? dir.Read(e.path().filename().string()) : "<folder>";
  return files;
}

// Reads the 整理番号 off the rows in the order they stand, so a single comparison covers the numbering
// and the order together.
std::vector<std::string> Serials(const CumulativeRows& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.serialNo);
  return out;
}

// Gives the state of a program just started: stores loaded, no file read yet. LoadBenefitStores
// takes no path and reads the current data folder, so a TempDataFolder must be alive. Problems
// found in the text are dropped here; loadError is kept inside the stores.
TBenefitData Loaded() {
  TBenefitData data;
  data.stores = LoadBenefitStores().stores;
  return data;
}

// Follows odd but loadable lines through one load: blank lines, an empty 請求月, a month that is no
// month and a record cut to three fields. Each record stays a row; only the bad month is reported.
TEST(BenefitStore, LoadsSkippingBlanksAndRefreshesNames) {
  TempDataFolder dir;
  // One line is empty and one holds only blanks. Neither may become a history row, so a single row
  // is expected.
  dir.Write(st::kReadHistoryFile,
            "\r\n" + Quoted({"1", "2026/06/10", "a.csv", "202606", "2", "3", "202604", "202605"}) +
                "   \r\n");
  dir.Write(st::kCumulativeFile,
            Quoted({"000001", "202606", "202605", "131001-1", "11", "訪問介護", "1310000001", "old name",
                    "a.csv", "23"}) +
                "\r\n" +
                Quoted({"000002", "", "202605", "131001-2", "15", "通所介護", "1310000002", "x",
                        "個別追加", "12"}) +
                Quoted({"000003", "202606", "2026AB", "131001-3", "17", "", "1310000009", "gone",
                        "a.csv", "23"}) +
                "\"000004\",\"202606\",\"202605\"\r\n");  // short record
  // The number 1310000001 stands here twice with different names, to settle which of them a row is
  // given.
  dir.Write(st::kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}) +
                                         Quoted({"1310000002", "デイ 北", "", "", "", ""}) +
                                         Quoted({"1310000001", "ケア 中央２", "", "", "", ""}));
  TLoadResult r = LoadBenefitStores();
  EXPECT_TRUE(r.stores.loadError.empty());
  ASSERT_EQ(r.stores.history.size(), 1u);
  ASSERT_EQ(r.stores.cumulative.size(), 4u);
  EXPECT_EQ(r.stores.cumulative[0].officeName, "ケア 中央２") << "the later master row counts";
  EXPECT_EQ(r.stores.cumulative[1].officeName, "デイ 北");
  EXPECT_EQ(r.stores.cumulative[2].officeName, "") << "absent from the master";
  EXPECT_EQ(r.stores.cumulative[3].careLevel, "");
  // Just one problem is expected: neither the empty 請求月 of the hand-added row nor the fields
  // missing from the short record are reported.
  EXPECT_EQ(r.problems, std::vector<std::string>{
                            "DataTotalA.csvの4行目：提供月「2026AB」が年月(YYYYMM)ではありません。"});
  EXPECT_EQ(CumulativeCountText(r.stores), "4");

  // Without any master record the names stay as stored.
  std::filesystem::remove(dir / st::kProviderOfficeFile);
  EXPECT_EQ(LoadBenefitStores().stores.cumulative[0].officeName, "old name");

  // Written back, the stores load the same (the short record now whole).
  ASSERT_TRUE(WriteCumulativeStore(r.stores.cumulative, store::WriteGuard::Unchecked()));
  ASSERT_TRUE(store::WriteFileAtomic(store::DataPath(st::kReadHistoryFile), FormatHistoryText(r.stores.history),
                                     store::WriteGuard::Unchecked()));
  // The master has been removed by now, so loading no longer fills in names. The rows are equal
  // only because the write stored the refreshed names, such as ケア 中央２ in place of "old name".
  EXPECT_EQ(LoadBenefitStores().stores.cumulative, r.stores.cumulative);
  EXPECT_EQ(LoadBenefitStores().stores.history, r.stores.history);
}

// SplitCommaText sets the standard here: whatever it makes of a line, the store's own parser must
// make the same record of it, even where the line is malformed.
TEST(BenefitStore, StoreLinesSplitByTheCommaTextRules) {
  // Lines as the store writes them and lines edited by hand split the same.
  const std::string nul = std::string("\"1\",\"a") + '\0' + "b\",\"c\"";
  // Besides a regular line these hold doubled quotes, a trailing comma, blanks around quoted
  // fields, blanks inside an unquoted one, characters whose second byte is 0x5C, a quote never
  // closed, a NUL, and eleven fields where a record has ten.
  const std::string lines[] = {
      "\"000001\",\"202606\",\"202605\",\"1-1\",\"11\",\"訪問介護\",\"1\",\"ケア 表\",\"a.csv\",\"23\"",
      "\"1\",\"say \"\"hi\"\"\",\"x\"",
      "\"1\",\"2\",",
      "  \"1\" , \"2\"",
      "1,2 3,\"4\"",
      "\"ソ\",\"表\",\"ア\"",
      "\"1\",\"open,quote",
      nul,
      "\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\",\"10\",\"11\"",
  };
  for (const std::string& line : lines) {
    CumulativeRows rows = ParseCumulativeText(line + "\r\n");
    // Stops at once when the count is wrong, because rows[0] is read next and would not exist in
    // an empty list.
    ASSERT_EQ(rows.size(), 1u) << line;
    EXPECT_EQ(rows[0], TCumulativeBenefitRecord::FromFields(SplitCommaText(line))) << line;
  }
}

// A store may be cut into pieces that are parsed apart and joined again. The result must not
// depend on where the cuts fall, neither in the rows nor in the line numbers of the problems.
TEST(BenefitStore, AStoreParsedInPiecesGivesTheSameRowsAndLines) {
  // Every line end, blank lines and bad months spread over the text, so the
  // pieces of the threads start at every kind of place.
  std::string text;
  // The last two entries add a blank line after the record, one empty and one of two blanks. They
  // yield no row but still count as lines.
  const char* ends[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n  \n"};
  for (int i = 0; i < 400; ++i) {
    // Every third row has a bad 請求月 and every eleventh an empty 提供月. Row 0 has both, which fixes
    // the order of two problems on one line: 提供月 comes first.
    Fields f = {std::to_string(i), i % 3 ? "202606" : "2026x", i % 11 ? "202605" : "", "1-1", "11"};
    text += (i % 5 ? JoinQuotedFields(f) : JoinCommaText(f)) + ends[i % 5];
  }
  // The second argument is the size of a piece in bytes. Being larger than the whole text, it
  // keeps the text in one piece, and that result is the measure for the split ones.
  TCumulativeParse whole = ParseCumulativeStoreText(text, text.size() + 1);
  ASSERT_EQ(whole.rows.size(), 400u);
  // Of the rows 0 to 399, 134 have a bad 請求月 and 37 an empty 提供月. That makes 171 problems, well
  // past the hundred that are listed one by one.
  EXPECT_EQ(whole.problems.size(), 101u);  // a hundred and "ほかに…件あります。"
  EXPECT_EQ(whole.problems[0], "DataTotalA.csvの1行目：提供月「」が年月(YYYYMM)ではありません。");
  EXPECT_EQ(whole.problems[1], "DataTotalA.csvの1行目：請求月「2026x」が年月(YYYYMM)ではありません。");
  // The sizes run from a single byte to a third of the text. Comparing the problems as well as the
  // rows shows that line numbers run on across the pieces and that the limit of a hundred holds
  // for the joined list, not for each piece.
  for (std::size_t share : {std::size_t{1}, std::size_t{97}, std::size_t{1000}, text.size() / 3}) {
    TCumulativeParse pieces = ParseCumulativeStoreText(text, share);
    EXPECT_EQ(pieces.rows, whole.rows) << share;
    EXPECT_EQ(pieces.problems, whole.problems) << share;
  }
}

// Tells three states apart that are easily confused: stores that are new and empty, a store with
// one row, and a store that exists but cannot be read. Only the last may block a write.
TEST(BenefitStore, EmptyStoresAndASingleHandAddedRow) {
  TempDataFolder dir;
  ASSERT_TRUE(st::NewCSVCreate());
  TLoadResult r = LoadBenefitStores();
  EXPECT_TRUE(r.stores.history.empty());
  EXPECT_TRUE(r.stores.cumulative.empty());
  EXPECT_EQ(CumulativeCountText(r.stores), "0");
  EXPECT_EQ(r.stores.offices.size(), 1u) << "the master keeps its blank record";

  // A store of one hand-added row (no 請求月) is not empty.
  dir.Write(st::kCumulativeFile, Row("000001", "", "202605", "131001-1", "11", "1310000001", "個別追加"));
  EXPECT_EQ(LoadBenefitStores().stores.cumulative.size(), 1u);

  // A store that exists but cannot be read may not be overwritten.
  std::filesystem::remove(dir / st::kCumulativeFile);
  // A folder under the store's name exists but cannot be read as a file. Unlike taking away read
  // permission, this also works when the tests run as root.
  std::filesystem::create_directory(dir / st::kCumulativeFile);
  TBenefitData data = Loaded();
  EXPECT_NE(data.stores.loadError.find("DataTotalA.csv"), std::string::npos);
  dir.Write("k.csv", BenefitFile("202606", {Detail("202605", "1", "2", "3", "1310000001", "11")}));
  // Reading a file changes no store, so it goes through in spite of the load error; the refusal
  // comes with the move.
  ASSERT_TRUE(ReadStep(data, dir / "k.csv").ok);
  auto before = Snapshot(dir);
  TStepResult m = MoveStep(data, kToday);
  EXPECT_FALSE(m.ok);
  // The step hands back the load error itself, so the user learns which store is unreadable and
  // not merely that the move failed.
  EXPECT_EQ(m.message, data.stores.loadError);
  EXPECT_EQ(Snapshot(dir), before);
}

// Each case breaks one of the three stores in one line. Loading has to name the file and the line,
// and every command that would rewrite a store from the loaded rows must refuse, or the damaged
// row would be lost for good.
TEST(BenefitStore, ALineThatDoesNotComeBackWholeStopsEveryCommandThatWrites) {
  const std::string a = Row("000001", "202606", "202605", "131001-1", "11", "1310000001", "a.csv");
  const std::string b = Row("000002", "202606", "202605", "131001-2", "15", "1310000001", "a.csv");
  const std::string history = Quoted({"1", "2026/06/10", "a.csv", "202606", "2", "2", "202605", "202605"});
  const std::string office = Quoted({"1310000001", "ケア 中央", "", "", "", ""});
  // In the first case substr(9) skips the nine bytes of "000002", with its quotes and comma, so
  // the NUL stands right at the start of the second field and the rest of the line is whole.
  struct Case {
    const char* file;
    std::string bytes;
    std::string where;
  } cases[] = {
      // A NUL after the first field cut the row short, and the row vanished.
      {st::kCumulativeFile, a + "\"000002\"," + std::string(1, '\0') + b.substr(9), "DataTotalA.csv」の2行目"},
      // A field ending in a lead byte: its closing quote reads as the second byte.
      {st::kCumulativeFile, a + Row("000002", "202606", "202605", "131001-2\x81", "15", "1", "a.csv"),
       "DataTotalA.csv」の2行目"},
      // A NUL at the start of the history hid row 1, and its file could be moved again.
      {st::kReadHistoryFile, std::string(1, '\0') + history, "DataRead_HistoryA.csv」の1行目"},
      {st::kProviderOfficeFile, Quoted({"1310000001", "ケア\x81", "", "", "", ""}), "Service_OfficeA.CSV」の1行目"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TempDataFolder dir;
    dir.Write(st::kCumulativeFile, a + b);
    dir.Write(st::kReadHistoryFile, history);
    dir.Write(st::kProviderOfficeFile, office);
    // All three stores are written sound first and one of them is then replaced, so the error can
    // come only from the file the case names.
    dir.Write(c.file, c.bytes);
    TBenefitData data = Loaded();
    EXPECT_NE(data.stores.loadError.find(c.where + "に、読めない文字があります。"), std::string::npos)
        << data.stores.loadError;
    dir.Write("b.csv", BenefitFile("202606", {Detail("202605", "1", "2", "3", "1310000002", "11")}));
    ASSERT_TRUE(ReadStep(data, dir / "b.csv").ok);
    const auto before = Snapshot(dir);
    // The three steps run one after another on the same data and folder. That is fair only because
    // each must refuse and change nothing; a step that wrote would disturb the ones after it as
    // well as the snapshot below.
    for (TStepResult r : {MoveStep(data, kToday), DeleteRowStep(data, 0, 0), DeleteFileRowsStep(data, 0)}) {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.message, data.stores.loadError);
    }
    EXPECT_EQ(Snapshot(dir), before);
  }

  // A store read in pieces names the same line.
  std::string text;
  for (int i = 1; i <= 300; ++i) text += i == 217 ? std::string("\"1\",\"\0\"\r\n", 9) : a;
  for (std::size_t share : {std::size_t{1}, std::size_t{1000}, text.size() + 1})
    EXPECT_EQ(ParseCumulativeStoreText(text, share).brokenLine, 217u) << share;
}

// Splitting a joined line gives back exactly the fields joined, for every
// text a reader accepts: random fields of quotes, commas, blanks, tabs,
// half-width kana and double-byte characters with every kind of second byte.
TEST(BenefitStore, EveryAcceptedTextComesBackFromAStoreLine) {
  // The seed is fixed, and the numbers of mt19937 are laid down by the C++ standard, so a failing
  // text turns up again in the next run.
  std::mt19937 random(18);
  // Each of these is a whole character by itself. Quotes, commas and blanks are what the joining
  // and splitting have to protect; the last three bytes are half-width kana.
  const std::string singles = "\"\", \t;a1-\xA1\xB1\xDF";
  auto text = [&] {
    std::string t;
    const int length = static_cast<int>(random() % 7);
    for (int k = 0; k < length; ++k) {
      if (random() % 3 == 0) {
        // The lead byte falls in 0x81 to 0x9F, or in 0xE0 to 0xFC after the next line. The range
        // between them belongs to half-width kana, which stand alone.
        unsigned char lead = static_cast<unsigned char>(0x81 + random() % 31);
        if (random() % 2) lead = static_cast<unsigned char>(0xE0 + random() % 29);
        // Gives 0x40 to 0xFB. 0x7F is never a second byte in cp932, so it is moved on to 0x80;
        // left in, it would make a text no reader accepts.
        unsigned char trail = static_cast<unsigned char>(0x40 + random() % 188);
        if (trail == 0x7F) trail = 0x80;
        t += static_cast<char>(lead);
        t += static_cast<char>(trail);
      } else {
        t += singles[random() % singles.size()];
      }
    }
    return t;
  };
  for (int n = 0; n < 2000; ++n) {
    Fields f(TCumulativeBenefitRecord::kFieldCount);
    for (std::string& field : f) field = text();
    f[0] = "1" + f[0];  // a row of empty fields is no row
    // Makes sure the generator keeps to accepted text. Without this, a failure below could be the
    // fault of the input and not of the store.
    for (const std::string& field : f) ASSERT_EQ(FirstBrokenByte(field), std::string::npos);
    // Both ways of joining are tried, quotes around every field and the plain comma text, since a
    // store may hold lines of either kind.
    ASSERT_EQ(SplitCommaText(JoinQuotedFields(f)), f) << JoinQuotedFields(f);
    ASSERT_EQ(SplitCommaText(JoinCommaText(f)), f) << JoinCommaText(f);
    // Takes the same fields the whole way: into a record, out as store text and back through the
    // store's parser. A brokenLine of 0 means no line was found broken, as lines are numbered from
    // 1.
    const TCumulativeBenefitRecord row = TCumulativeBenefitRecord::FromFields(f);
    const TCumulativeParse back = ParseCumulativeStoreText(FormatCumulativeText({row}));
    ASSERT_EQ(back.rows, CumulativeRows{row}) << FormatCumulativeText({row});
    ASSERT_EQ(back.brokenLine, 0u);
  }
}

// Follows one file from the read to all three stores, then a second file that meets the office
// registered by the first. The details name 1310000002 before 1310000001 and one has no office
// number, so order, repeats and the empty number are covered.
TEST(BenefitStore, FirstMoveFillsTheEmptyStoresAndRegistersUnknownOffices) {
  TempDataFolder dir;
  ASSERT_TRUE(st::NewCSVCreate());
  dir.Write("k.csv", BenefitFile("202606", {
      Detail("202605", "131001", "0000000001", "23", "1310000002", "15"),
      Detail("202604", "131001", "0000000002", "12", "1310000001", "67"),
      Detail("202605", "131001", "0000000001", "23", "1310000002", "17"),
      Detail("202605", "131001", "0000000003", "21", "", "11"),  // no office number
  }));
  TBenefitData data = Loaded();
  TStepResult read = ReadStep(data, dir / "k.csv");
  ASSERT_TRUE(read.ok) << read.message;
  // The flag is text, "1" while a read waits on the screen and "0" once it has been moved.
  // CloseNeedsQuestion goes along with it below.
  EXPECT_EQ(data.ReadLoadedFlag, "1");

  // A refused read leaves the read on the screen.
  dir.Write("notes.csv", "memo\r\n");
  EXPECT_FALSE(ReadStep(data, dir / "notes.csv").ok);
  EXPECT_EQ(data.ReadLoadedFlag, "1");
  EXPECT_EQ(data.read.fileName, "k.csv");
  EXPECT_TRUE(CloseNeedsQuestion(data));

  TStepResult m = MoveStep(data, kToday);
  ASSERT_TRUE(m.ok) << m.message;
  EXPECT_FALSE(CloseNeedsQuestion(data));
  // Only the first line of the message and of the notice is compared; the lines of a message are
  // parted by a bare CR.
  EXPECT_EQ(m.message.substr(0, m.message.find('\r')), "累積・給付管理票データに移動しました。");
  EXPECT_EQ(m.notice.substr(0, m.notice.find('\r')),
            "サービス提供事業所情報がないデータが読み込まれました。");
  EXPECT_EQ(data.ReadLoadedFlag, "0");
  EXPECT_TRUE(data.read.rows.empty());

  // Registered once per number, in number order; the first takes the place
  // of the master's blank record.
  EXPECT_EQ(dir.Read(st::kProviderOfficeFile),
            Quoted({"1310000001", "詳細未登録（事業所№:1310000001）", "", "", "", ""}) +
                Quoted({"1310000002", "詳細未登録（事業所№:1310000002）", "", "", "", ""}));
  // The rows keep the order of the file and get six-digit numbers from 000001. Each carries the
  // provisional name its office was just given, while the row without an office number keeps an
  // empty name and registers nothing.
  EXPECT_EQ(dir.Read(st::kCumulativeFile),
            Quoted({"000001", "202606", "202605", "131001-0000000001", "15", "通所介護", "1310000002",
                    "詳細未登録（事業所№:1310000002）", "k.csv", "23"}) +
                Quoted({"000002", "202606", "202604", "131001-0000000002", "67", "介護予防福祉用具貸与",
                        "1310000001", "詳細未登録（事業所№:1310000001）", "k.csv", "12"}) +
                Quoted({"000003", "202606", "202605", "131001-0000000001", "17", "福祉用具貸与",
                        "1310000002", "詳細未登録（事業所№:1310000002）", "k.csv", "23"}) +
                Quoted({"000004", "202606", "202605", "131001-0000000003", "11", "訪問介護", "", "",
                        "k.csv", "21"}));
  // The months are the earliest and the latest of the rows, not those of the first and last row:
  // the file begins with 202605, and yet 202604 is the first month.
  EXPECT_EQ(dir.Read(st::kReadHistoryFile),
            Quoted({"1", "2026/06/17", "k.csv", "202606", "4", "4", "202604", "202605"}));  // runs 1, 2, 1, 3
  // What the screen holds is what a new load gives.
  TBenefitStores fresh = LoadBenefitStores().stores;
  // Memory is changed by the step and the files are written by it. If the two differed, the next
  // command would work on rows the folder does not hold.
  EXPECT_EQ(fresh.cumulative, data.stores.cumulative);
  EXPECT_EQ(fresh.history, data.stores.history);

  // The file is now refused; another file with a provisional office adds no
  // second master row.
  EXPECT_NE(ReadStep(data, dir / "k.csv").message.find("既に読み込まれています"), std::string::npos);
  dir.Write("k2.csv", BenefitFile("202607", {Detail("202606", "131001", "0000000009", "23",
                                                    "1310000001", "11")}));
  ASSERT_TRUE(ReadStep(data, dir / "k2.csv").ok);
  // The name is filled in during the read, from the master as the first move left it in memory,
  // without loading the stores again.
  EXPECT_EQ(data.read.rows[0].officeName, "詳細未登録（事業所№:1310000001）");
  TStepResult m2 = MoveStep(data, kToday);
  ASSERT_TRUE(m2.ok);
  EXPECT_EQ(data.stores.offices.size(), 2u);
  EXPECT_EQ(data.stores.history.back().no, "2");
}

// The old rows must come out in the order of their numbers with the gaps closed, and the read must
// follow behind them. The twelve details matter: the numbers of a read have no leading zeros, so
// sorted as text 10 would come before 2.
TEST(BenefitStore, MoveRenumbersTheStoreAndAppendsTheReadInOrder) {
  TempDataFolder dir;
  // Five rows with gaps in their numbers, lines not in number order.
  dir.Write(st::kCumulativeFile, Row("000007", "202605", "202604", "1-3", "11", "1310000001", "a.csv") +
                                     Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv") +
                                     Row("000012", "202605", "202604", "1-5", "11", "1310000001", "a.csv") +
                                     Row("000003", "202605", "202604", "1-2", "11", "1310000001", "a.csv") +
                                     Row("000010", "202605", "202604", "1-4", "11", "1310000001", "a.csv"));
  dir.Write(st::kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}));
  const std::string master = dir.Read(st::kProviderOfficeFile);
  std::vector<std::string> details;
  // Odd details are of 202606 and even ones of 202605, so the first row holds the later month. The
  // history must still give 202605 as the first month.
  for (int i = 1; i <= 12; ++i)
    details.push_back(Detail(i % 2 ? "202606" : "202605", "131001", std::to_string(1000 + i), "23",
                             "1310000001", "11"));
  dir.Write("b.csv", BenefitFile("202607", details));
  TBenefitData data = Loaded();
  ASSERT_TRUE(ReadStep(data, dir / "b.csv").ok);
  TStepResult m = MoveStep(data, kToday);
  ASSERT_TRUE(m.ok);
  EXPECT_TRUE(m.notice.empty()) << "every office is known";
  ASSERT_EQ(data.stores.cumulative.size(), 17u);
  // By number the old rows are 1, 3, 7, 10 and 12, which belong to the persons 1-1 to 1-5 in turn,
  // whatever line each stood on.
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(data.stores.cumulative[i].personKey, "1-" + std::to_string(i + 1));
  // Index 14 is the fifteenth row: five old ones and the tenth of the read, whose person ends in
  // 1010.
  EXPECT_EQ(data.stores.cumulative[14].serialNo, "000015");
  EXPECT_EQ(data.stores.cumulative[14].personKey, "131001-1010") << "the tenth row of the read";
  EXPECT_EQ(data.stores.cumulative[16].serialNo, "000017");
  EXPECT_EQ(data.stores.history[0].firstServiceMonth, "202605");
  EXPECT_EQ(data.stores.history[0].lastServiceMonth, "202606");
  // No office is new, so the bytes of the master must be the same as before the move.
  EXPECT_EQ(dir.Read(st::kProviderOfficeFile), master) << "the master is not rewritten";

  // A read without rows adds a history row and leaves the rows alone.
  dir.Write("c.csv", BenefitFile("202608", {}));
  const std::string rows = dir.Read(st::kCumulativeFile);
  ASSERT_TRUE(ReadStep(data, dir / "c.csv").ok);
  ASSERT_TRUE(MoveStep(data, kToday).ok);
  EXPECT_EQ(dir.Read(st::kCumulativeFile), rows);
  // A read without rows has no months, so both month fields stay empty; the history number goes on
  // to 2. The row is needed so that the same file is refused when it is read again.
  EXPECT_EQ(data.stores.history[1].ToFields(),
            (Fields{"2", "2026/06/17", "c.csv", "202608", "0", "0", "", ""}));
}

// Sets up a store, a master and a read whose move writes all three files.
struct FailingMove {
  TempDataFolder dir;
  TBenefitData data;
  FailingMove() {
    // With 300 rows the cumulative store is far larger than the 4096 bytes a test below allows for
    // a file, while the master with its two rows stays under it. That places the failure between
    // the two writes.
    std::string rows;
    for (int i = 1; i <= 300; ++i)
      rows += Row(std::to_string(100000 + i).substr(0, 6), "202605", "202604", "1-" + std::to_string(i),
                  "11", "1310000001", "a.csv");
    dir.Write(st::kCumulativeFile, rows);
    dir.Write(st::kReadHistoryFile, Quoted({"1", "2026/05/10", "a.csv", "202605", "300", "300", "202604", "202604"}));
    dir.Write(st::kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}));
    // The office 1310000077 is not in the master, so the move has to write the master as well as
    // the rows and the history.
    dir.Write("k.csv", BenefitFile("202606", {Detail("202605", "131001", "1", "23", "1310000077", "11")}));
    data = Loaded();
    // EXPECT and not ASSERT, because the fatal checks of GoogleTest return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(ReadStep(data, dir / "k.csv").ok);
  }
  // Takes the folder and the stores as they were before the move and checks that the files, the
  // rows in memory and the read itself are untouched. The read must stay so that the user can try
  // the move again.
  void ExpectNothingChanged(const std::map<std::string, std::string>& files, const TBenefitStores& stores,
                            const TStepResult& m) {
    EXPECT_FALSE(m.ok);
    EXPECT_NE(m.message.find("元の内容のまま"), std::string::npos) << m.message;
    EXPECT_EQ(Snapshot(dir), files);
    EXPECT_EQ(data.stores.cumulative, stores.cumulative);
    EXPECT_EQ(data.stores.history, stores.history);
    EXPECT_EQ(data.ReadLoadedFlag, "1") << "the read stays on the screen";
    EXPECT_EQ(data.read.rows.size(), 1u);
  }
};

TEST(BenefitStore, AMoveWhoseWriteFailsLeavesEveryStoreAsBefore) {
  {
    // A full disk: the master fits, the cumulative store does not.
    FailingMove f;
    auto files = Snapshot(f.dir);
    // A copy, not a reference: the move works on f.data itself, and comparing that with itself
    // would prove nothing.
    TBenefitStores stores = f.data.stores;
    TStepResult m = morivo::test::WithFileSizeLimit(4096, [&] { return MoveStep(f.data, kToday); });
    EXPECT_NE(m.message.find("DataTotalA.csv"), std::string::npos) << m.message;
    f.ExpectNothingChanged(files, stores, m);
  }
  {
    // The history cannot be replaced after the master and the rows were:
    // both are put back.
    FailingMove f;
    auto files = Snapshot(f.dir);
    TBenefitStores stores = f.data.stores;
    // Only a rename onto the history fails. All others go to the real function, so the stores
    // written before it are truly replaced and there is something to undo. The hook takes a plain
    // function pointer, which is why the lambda captures nothing.
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      if (std::strstr(to, "DataRead_HistoryA.csv")) return -1;
      return ::rename(from, to);
    });
    TStepResult m = MoveStep(f.data, kToday);
    // The hook holds for the whole process. Left in place it would make the second try below fail
    // too, and the tests that follow.
    disk::testing::SetRenameFunction(nullptr);
    EXPECT_NE(m.message.find("DataRead_HistoryA.csv"), std::string::npos) << m.message;
    f.ExpectNothingChanged(files, stores, m);
    // Once the disk is sound again the same move goes through.
    EXPECT_TRUE(MoveStep(f.data, kToday).ok);
    // The 300 old rows and the one of the read: the failed first try left no second copy of that
    // row.
    EXPECT_EQ(LoadBenefitStores().stores.cumulative.size(), 301u);
  }
  {
    // The master's state cannot be found out, and the history would fail
    // too: taken for missing, the master would be removed by the undo.
    FailingMove f;
    auto files = Snapshot(f.dir);
    TBenefitStores stores = f.data.stores;
    // EIO says that the state is unknown, whereas ENOENT would say that the file is missing. The
    // two must not be treated alike, since undoing the write of a file that was missing means
    // removing it.
    disk::testing::SetStatFunction([](const char* path, struct stat* s) {
      if (std::strstr(path, "/Service_OfficeA.CSV")) {
        errno = EIO;
        return -1;
      }
      return ::stat(path, s);
    });
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      if (std::strstr(to, "DataRead_HistoryA.csv")) return -1;
      return ::rename(from, to);
    });
    TStepResult m = MoveStep(f.data, kToday);
    disk::testing::SetRenameFunction(nullptr);
    disk::testing::SetStatFunction(nullptr);
    EXPECT_FALSE(m.ok);
    // The refusal names the master, whose state is unknown, and not the history, whose rename is
    // set to fail as well.
    EXPECT_NE(m.message.find("「Service_OfficeA.CSV」の状態を確かめられない"), std::string::npos) << m.message;
    EXPECT_EQ(Snapshot(f.dir), files);
    EXPECT_EQ(f.data.stores.cumulative, stores.cumulative);
  }
}

// Removes the rows of one history entry, then those of the other. The hand-added row belongs to no
// file, so it has to survive both and just move up in number.
TEST(BenefitStore, DeletingAFilesRowsRenumbersBothStores) {
  TempDataFolder dir;
  dir.Write(st::kCumulativeFile, Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv") +
                                     Row("000002", "202606", "202605", "1-1", "11", "1310000001", "b.csv") +
                                     Row("000003", "", "202605", "1-2", "15", "1310000001", "個別追加") +
                                     Row("000004", "202605", "202604", "1-2", "11", "1310000001", "a.csv") +
                                     Row("000005", "202606", "202605", "1-3", "11", "1310000001", "b.csv"));
  dir.Write(st::kReadHistoryFile,
            Quoted({"1", "2026/05/10", "a.csv", "202605", "2", "2", "202604", "202604"}) +
                Quoted({"2", "2026/06/10", "b.csv", "202606", "2", "2", "202605", "202605"}));
  TBenefitData data = Loaded();
  // The rows are put in another order first, because the deletion has to return to 整理番号 order by
  // itself before it gives new numbers.
  SortCumulative(data.stores.cumulative, 5);  // shown by file name
  EXPECT_EQ(Serials(data.stores.cumulative),
            (std::vector<std::string>{"000001", "000004", "000002", "000005", "000003"}));

  // The 0 is a place in the history, here a.csv. After the deletion b.csv moves up, so the same
  // index means another file in the second call.
  TStepResult r = DeleteFileRowsStep(data, 0);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.message,
            "a.csvファイルのデータを、累積・給付管理票データから削除しました。\r"
            "読込履歴からも削除し、データ管理番号も更新しました。");
  EXPECT_EQ(r.orderEntry, 0);
  // The old rows 2, 3 and 5 remain and become 1, 2 and 3, with the hand-added row in the middle
  // again.
  ASSERT_EQ(data.stores.cumulative.size(), 3u);
  EXPECT_EQ(data.stores.cumulative[1].fileName, "個別追加") << "back in 整理番号 order";
  EXPECT_EQ(Serials(data.stores.cumulative), (std::vector<std::string>{"000001", "000002", "000003"}));
  EXPECT_EQ(dir.Read(st::kReadHistoryFile),
            Quoted({"1", "2026/06/10", "b.csv", "202606", "2", "2", "202605", "202605"}));
  EXPECT_EQ(LoadBenefitStores().stores.cumulative, data.stores.cumulative);

  ASSERT_TRUE(DeleteFileRowsStep(data, 0).ok);
  EXPECT_EQ(dir.Read(st::kReadHistoryFile), Quoted(Fields(8))) << "an empty history is one blank line";
  ASSERT_EQ(data.stores.cumulative.size(), 1u);
  EXPECT_EQ(data.stores.cumulative[0].serialNo, "000001");
  // One row is still in the store, but the history is empty. What can be deleted by file is
  // decided by the history, so the step refuses.
  TStepResult none = DeleteFileRowsStep(data, 0);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.message, "削除すべきファイルはありません。");
}

// The numbers follow the old 整理番号, yet the screen keeps the order the user chose. The two are
// easily mixed up when this step is changed.
TEST(BenefitStore, DeletingOneRowRenumbersAndKeepsTheOrderShown) {
  TempDataFolder dir;
  dir.Write(st::kCumulativeFile, Row("000001", "202606", "202605", "1-1", "15", "1310000002", "a.csv") +
                                     Row("000002", "202606", "202604", "1-2", "11", "1310000001", "a.csv") +
                                     Row("000003", "202606", "202605", "1-3", "11", "1310000003", "a.csv") +
                                     Row("000004", "202606", "202604", "1-4", "17", "1310000001", "a.csv"));
  TBenefitData data = Loaded();
  SortCumulative(data.stores.cumulative, 3);
  ASSERT_EQ(data.stores.cumulative[1].personKey, "1-3");
  // The 1 is the place in the order shown, not the 整理番号: sorted by service code the persons stand
  // 1-2, 1-3, 1-1, 1-4, so 1-3 goes. The 3 is the order to return to afterwards.
  TStepResult r = DeleteRowStep(data, 1, 3);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.message,
            "削除が終了しました。一旦、整理番号順にソートして新しい整理番号を付与し、累積データを更新します。");
  EXPECT_EQ(r.orderEntry, 3);
  std::vector<std::string> keys;
  for (const auto& row : data.stores.cumulative) keys.push_back(row.serialNo + " " + row.personKey);
  // The remaining rows 1, 2 and 4 are numbered 1, 2 and 3 in their old order, then sorted by
  // service code again: 1-2 with code 11, 1-1 with 15, 1-4 with 17.
  EXPECT_EQ(keys, (std::vector<std::string>{"000002 1-2", "000001 1-1", "000003 1-4"}));
  // The file is written in the order shown.
  EXPECT_EQ(LoadBenefitStores().stores.cumulative, data.stores.cumulative);

  // Index 0 is deleted each time, since the rows behind it move up. After the third time the store
  // is one line of ten empty fields, which loads as no row at all.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(DeleteRowStep(data, 0, 0).ok);
  EXPECT_TRUE(data.stores.cumulative.empty());
  EXPECT_EQ(dir.Read(st::kCumulativeFile), Quoted(Fields(10)));
  EXPECT_FALSE(DeleteRowStep(data, 0, 0).ok);
}

// Four rows are enough to show the main key of each order and also what decides between equal
// rows.
TEST(BenefitStore, TheSixOrders) {
  CumulativeRows rows = {
      TCumulativeBenefitRecord::FromFields({"000001", "", "202605", "1-2", "15", "", "1310000002", "", "b.csv"}),
      TCumulativeBenefitRecord::FromFields({"000002", "", "202604", "1-1", "11", "", "1310000003", "", "A.csv"}),
      TCumulativeBenefitRecord::FromFields({"000003", "", "202605", "1-1", "11", "", "1310000001", "", "a.csv"}),
      TCumulativeBenefitRecord::FromFields({"000004", "", "202604", "1-2", "17", "", "1310000001", "", "B.csv"}),
  };
  using V = std::vector<std::string>;
  // The starting order matters for ties. Entry 1 begins with 000001 before 000003, both of 202605,
  // and must end with 000003 first, so the month alone does not decide. In entry 4 the two rows of
  // office 1310000001 come out by month, 000004 before 000003. Entry 9 is outside the list and
  // gives the order by number.
  struct Case {
    int entry;
    V before;  // the order the rows stand in first
    V after;
  } cases[] = {
      {0, {"000003", "000001", "000004", "000002"}, {"000001", "000002", "000003", "000004"}},
      {1, {"000001", "000002", "000003", "000004"}, {"000002", "000004", "000003", "000001"}},
      {2, {"000001", "000002", "000003", "000004"}, {"000002", "000003", "000004", "000001"}},
      {3, {"000001", "000002", "000003", "000004"}, {"000002", "000003", "000001", "000004"}},
      {4, {"000001", "000002", "000003", "000004"}, {"000004", "000003", "000001", "000002"}},
      // File names without case; ties stay in the order they stood in.
      {5, {"000001", "000002", "000003", "000004"}, {"000002", "000003", "000001", "000004"}},
      {5, {"000004", "000003", "000002", "000001"}, {"000003", "000002", "000004", "000001"}},
      {9, {"000004", "000003", "000002", "000001"}, {"000001", "000002", "000003", "000004"}},
  };
  for (const Case& c : cases) {
    // Lays the rows out in the order the case starts from, picking them by number, so each case
    // begins afresh and not from the result of the one before.
    CumulativeRows shown;
    for (const std::string& s : c.before)
      for (const auto& r : rows)
        if (r.serialNo == s) shown.push_back(r);
    SortCumulative(shown, c.entry);
    EXPECT_EQ(Serials(shown), c.after) << "entry " << c.entry;
  }
  // The names offered to the user and the number of orders are kept apart, so a new order must be
  // added to both.
  EXPECT_EQ(CumulativeOrderNames().size(), static_cast<std::size_t>(kCumulativeOrderCount));
}

// Two programs on one folder: each loads the stores and reads a file, then
// both move at once. The one that writes second finds the stores changed
// since it loaded them and writes nothing, so never do both report success
// while one move is lost.
TEST(BenefitStore, TwoProcessesThatMoveAtOnceNeverBothReportSuccess) {
  // Which process gets to write first is left to the system, so the race is run several times. The
  // checks below hold for either winner.
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    TempDataFolder dir;
    dir.Write(st::kCumulativeFile, Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv"));
    dir.Write(st::kReadHistoryFile, Quoted({"1", "2026/05/10", "a.csv", "202605", "1", "1", "202604", "202604"}));
    dir.Write(st::kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}));
    dir.Write("mine.csv", BenefitFile("202606", {Detail("202605", "131001", "1", "23", "1310000001", "11")}));
    // This file has two details and the other only one, so the number of rows tells in the end
    // whose move was kept.
    dir.Write("theirs.csv", BenefitFile("202607", {Detail("202606", "131001", "2", "23", "1310000001", "15"),
                                                   Detail("202606", "131001", "3", "23", "1310000001", "17")}));
    // One pipe tells the parent that the child has loaded its data, the other lets the child go.
    // Both sides have thus loaded the same stores before either of them moves.
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so neither its copy of the temporary folder object nor the
    // test framework is wound up there. The result travels back as the exit status: 0 means that
    // its move succeeded.
    if (child == 0) {
      TBenefitData data = Loaded();
      bool ok = ReadStep(data, dir / "theirs.csv").ok;
      char c = 'r';
      // The check of ok stands last on purpose. Even if the child's read failed, it still reports
      // in, and the parent is not left waiting on the pipe.
      ok = ::write(ready[1], &c, 1) == 1 && ::read(go[0], &c, 1) == 1 && ok;
      ::_exit(ok && MoveStep(data, kToday).ok ? 0 : 1);
    }
    TBenefitData data = Loaded();
    ASSERT_TRUE(ReadStep(data, dir / "mine.csv").ok);
    char c = 'g';
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    const TStepResult mine = MoveStep(data, kToday);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Each round opens four descriptors in the parent; they are closed here so that they do not
    // pile up over the rounds.
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
    const bool theirs = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Unequal means that exactly one of the two succeeded. This is more than ruling out two
    // successes: a race in which both were refused would fail here as well.
    EXPECT_NE(mine.ok, theirs) << mine.message;
    if (!mine.ok) {
      EXPECT_NE(mine.message.find("ほかで変更されました"), std::string::npos) << mine.message;
    }
    const TBenefitStores now = LoadBenefitStores().stores;
    ASSERT_EQ(now.history.size(), 2u);
    EXPECT_EQ(now.history[1].fileName, mine.ok ? "mine.csv" : "theirs.csv");
    // One old row and one of the parent make 2; one old row and two of the child make 3. Any other
    // number would mean rows mixed or lost.
    EXPECT_EQ(now.cumulative.size(), mine.ok ? 2u : 3u);
  }
}

// A command loaded before another program moved a file, and run after it:
// its write would put back the rows as they were, while the history keeps
// the moved file. It writes nothing and says why; loaded afresh it runs.
TEST(BenefitStore, ACommandLoadedBeforeAnotherProgramsMoveWritesNothing) {
  TempDataFolder dir;
  dir.Write(st::kCumulativeFile, Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv") +
                                     Row("000002", "202605", "202604", "1-2", "11", "1310000001", "a.csv"));
  dir.Write(st::kReadHistoryFile, Quoted({"1", "2026/05/10", "a.csv", "202605", "2", "2", "202604", "202604"}));
  dir.Write(st::kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}));
  dir.Write("k.csv", BenefitFile("202606", {Detail("202605", "131001", "9", "23", "1310000001", "11")}));
  // Loaded before the fork, so these stores do not know of the file the child moves next.
  TBenefitData stale = Loaded();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TBenefitData data = Loaded();
    ::_exit(ReadStep(data, dir / "k.csv").ok && MoveStep(data, kToday).ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child must have moved its file, or the stale stores would still match the folder and the
  // refusals below would show nothing.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const auto files = Snapshot(dir);
  for (TStepResult r : {DeleteRowStep(stale, 0, 0), DeleteFileRowsStep(stale, 0)}) {
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("「DataRead_HistoryA.csv」は、読み込んだ後にほかで変更されました"), std::string::npos)
        << r.message;
  }
  stale.stores.cumulative[0].officeName.clear();  // an added row whose office is unknown
  stale.stores.cumulative[0].officeNo = "1310000099";
  // Goes the third way to a write. The row needs an office missing from the master, for with
  // nothing to register the step succeeds without writing.
  EXPECT_FALSE(RegisterProvisionalOfficesAfterAddition(stale).ok);
  EXPECT_EQ(Snapshot(dir), files);

  TBenefitData fresh = Loaded();
  EXPECT_TRUE(DeleteRowStep(fresh, 0, 0).ok);
  // Two old rows and the moved one, less the one just deleted.
  EXPECT_EQ(LoadBenefitStores().stores.cumulative.size(), 2u);
}

// The hand-added row is already in the store when the registration begins. A failure there must
// not be reported as if nothing had been saved, or the user would add the row a second time.
TEST(BenefitStore, AFailureAfterAHandAdditionSaysTheAddedRowsAreSaved) {
  TempDataFolder dir;
  ASSERT_TRUE(st::NewCSVCreate());
  dir.Write(st::kCumulativeFile, Row("000001", "", "202605", "1-1", "11", "1310000005", "個別追加"));
  TBenefitData data = Loaded();
  disk::testing::SetRenameFunction([](const char* from, const char* to) {
    if (std::strstr(to, "DataTotalA.csv")) return -1;
    return ::rename(from, to);
  });
  const TStepResult r = RegisterProvisionalOfficesAfterAddition(data);
  disk::testing::SetRenameFunction(nullptr);
  EXPECT_FALSE(r.ok);
  // This is the sentence of an ordinary failed write, that all files are as they were. Here it
  // would mislead, so the note on the saved rows takes its place at the end.
  EXPECT_EQ(r.message.find(st::kAllFilesKept), std::string::npos) << r.message;
  EXPECT_TRUE(r.message.ends_with(AddedRowsSavedNote())) << r.message;
  EXPECT_EQ(LoadBenefitStores().stores.cumulative.size(), 1u);

  // A store that could not be read looks empty: a row deletion names it.
  data.stores.loadError = st::UnreadableStoreMessage(dir / st::kCumulativeFile);
  data.stores.cumulative.clear();
  EXPECT_EQ(DeleteRowStep(data, 0, 0).message, data.stores.loadError);
}

TEST(BenefitStore, RegistrationAfterAHandAdditionAppendsToTheMaster) {
  TempDataFolder dir;
  ASSERT_TRUE(st::NewCSVCreate());
  // Both rows name the same office and stand in the wrong order. The office must be registered
  // once, and the rows come back sorted by number.
  dir.Write(st::kCumulativeFile, Row("000002", "", "202605", "1-1", "11", "1310000005", "個別追加") +
                                     Row("000001", "", "202605", "1-1", "11", "1310000005", "個別追加"));
  TBenefitData data = Loaded();
  TStepResult r = RegisterProvisionalOfficesAfterAddition(data);
  ASSERT_TRUE(r.ok) << r.message;
  // Steps back over the last two CRs, so the comparison begins after the second to last one and
  // covers just the closing two lines of the notice.
  EXPECT_EQ(r.notice.substr(r.notice.rfind('\r', r.notice.rfind('\r') - 1) + 1),
            "集中減算チェックシートを作成する前に、\rサービス提供事業所、及び開設法人情報を登録してください。");
  // The blank record of the new master stays in front here and the office goes behind it, unlike
  // in a move, where the first new office takes its place.
  EXPECT_EQ(dir.Read(st::kProviderOfficeFile),
            Quoted(Fields(6)) + Quoted({"1310000005", "詳細未登録（事業所№:1310000005）", "", "", "", ""}));
  EXPECT_EQ(Serials(data.stores.cumulative), (std::vector<std::string>{"000001", "000002"}));
  EXPECT_EQ(data.stores.cumulative[0].officeName, "詳細未登録（事業所№:1310000005）");

  // Nothing left to register: no file is written.
  auto files = Snapshot(dir);
  TStepResult again = RegisterProvisionalOfficesAfterAddition(data);
  EXPECT_TRUE(again.ok);
  EXPECT_TRUE(again.notice.empty());
  EXPECT_EQ(Snapshot(dir), files);
}

// A write of a hand addition was refused after a row of it was saved: the
// office of that row, and no other, goes into the master, which alone is
// written, and only while it is as it was read. A lock another program
// holds is not waited for again.
TEST(BenefitStore, TheOfficesOfRowsSavedBeforeARefusalGoIntoTheMasterAlone) {
  TempDataFolder dir;
  ASSERT_TRUE(st::NewCSVCreate());
  // The office of this row is not in the master either, but the row was there before the addition.
  // It serves to show that old rows are passed over.
  dir.Write(st::kCumulativeFile, Row("000001", "202606", "202605", "1-1", "11", "1310000009", "a.csv"));
  TBenefitData data = Loaded();
  TManualAddInput in{"202605", "1", "2", 0, "1310000005", 1};
  ASSERT_TRUE(AddManualRowStep(data, in, kToday).ok);
  // A line is put behind the rows that were just saved, so the store is no longer what data wrote
  // last. The next addition is refused because of it.
  const std::string other = dir.Read(st::kCumulativeFile) + Quoted({"changed", "elsewhere"});
  dir.Write(st::kCumulativeFile, other);
  // The refused addition names another office. As no row of it was saved, 1310000006 must not turn
  // up in the master.
  in.officeNo = "1310000006";
  ASSERT_FALSE(AddManualRowStep(data, in, kToday).ok);
  const std::string master = dir.Read(st::kProviderOfficeFile);
  const std::string later =
      "\r個別追加したデータの事業所は、サービス提供事業所マスタ\r（ファイル「Service_OfficeA.CSV」）に"
      "暫定登録できませんでした。\r"
      "次に給付管理票データを累積データへ移動するか、\r個別追加をしたときに、暫定登録します。";

  {
    // The test takes the write lock itself, in the role of another program, for the length of this
    // block.
    const st::FolderLock other(dir.path(), st::kWriteLockFile);
    ASSERT_TRUE(other.Held());
    bool waited = false;
    st::SetLockWaitNotifier([&](bool waiting) { waited = waited || waiting; });
    // Returns the wait that was set before, which is put back below. The half second is long
    // enough for the notifier to report if the step waited after all.
    const auto wait = st::SetWriteLockWait(std::chrono::milliseconds(500));
    // The 1 is the number of rows saved by the addition, counted from the end of the rows. The
    // master cannot be written, yet the text still begins with the note that the rows are saved.
    EXPECT_EQ(RegisterOfficesOfSavedRows(data, 1), AddedRowsSavedNote() + later);
    EXPECT_FALSE(waited);
    // Does two things at once: it restores the earlier wait and, through the value it returns,
    // shows that the step left the setting of its caller in place.
    EXPECT_EQ(st::SetWriteLockWait(wait), std::chrono::milliseconds(500)) << "the wait comes back";
    st::SetLockWaitNotifier(nullptr);
    EXPECT_EQ(dir.Read(st::kProviderOfficeFile), master);
  }

  const std::string text = RegisterOfficesOfSavedRows(data, 1);
  EXPECT_TRUE(text.starts_with(AddedRowsSavedNote() + "\r個別追加したデータの事業所のうち、")) << text;
  EXPECT_NE(text.find("事業所番号のみをファイル「Service_OfficeA.CSV」に暫定登録しました。"), std::string::npos) << text;
  EXPECT_EQ(dir.Read(st::kProviderOfficeFile),
            Quoted(Fields(6)) + Quoted({"1310000005", "詳細未登録（事業所№:1310000005）", "", "", "", ""}));
  // The store changed elsewhere must not be written over. The new name goes into the row in memory
  // only.
  EXPECT_EQ(dir.Read(st::kCumulativeFile), other);
  EXPECT_EQ(data.stores.cumulative[1].officeName, "詳細未登録（事業所№:1310000005）");
  EXPECT_EQ(data.stores.cumulative[0].officeName, "") << "a row of the store before the addition";

  // Registered once; a master changed since it was read is not written.
  auto files = Snapshot(dir);
  EXPECT_EQ(RegisterOfficesOfSavedRows(data, 1), AddedRowsSavedNote());
  EXPECT_EQ(Snapshot(dir), files);
  // A number not yet in the master gives the step something to register again; otherwise it would
  // stop before it looks at the file.
  data.stores.cumulative[1].officeNo = "1310000007";
  dir.Write(st::kProviderOfficeFile, master);
  // The master has just been put back to its earlier bytes, so it differs from what the last
  // registration left. The step has to take that as a change by another program.
  EXPECT_EQ(RegisterOfficesOfSavedRows(data, 1), AddedRowsSavedNote() + later);
  EXPECT_EQ(dir.Read(st::kProviderOfficeFile), master);
}

// The folder flush after a command's last rename fails: the new stores are
// in place but not known to be on the disk. The command succeeds and says so
// after the text the screen shows for it (the move's and the deletion's
// message, the registration's notice), or alone where it shows none, the
// other text as it would be; with a sound flush it says nothing of the
// kind. A set of files keeps its old copies and says so; a single file
// (and a set that changes one) keeps none.
TEST(BenefitStore, ACommandWhoseLastFlushFailsSaysSoAfterItsOwnText) {
  // Each case runs twice in a folder of its own, once with sound flushes and once with failing
  // ones, and the two results are compared. The pointers to members say which text the screen
  // shows, so one loop serves steps that use message and steps that use notice.
  struct Case {
    const char* name;
    TBenefitData (*prepare)(const TempDataFolder& dir);
    TStepResult (*run)(TBenefitData& data);
    std::string TStepResult::*shown;  // the text shown on success
    std::string TStepResult::*other;
    bool single = false;  // one file written: no old copies kept
    bool alone = false;   // the success shows no text of its own
  } cases[] = {
      {"a move that registers an office",
       [](const TempDataFolder& dir) {
         dir.Write(st::kCumulativeFile, Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv"));
         dir.Write(st::kReadHistoryFile,
                   Quoted({"1", "2026/05/10", "a.csv", "202605", "1", "1", "202604", "202604"}));
         dir.Write(st::kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}));
         // The unknown office 1310000077 makes this move write all three stores, the case in which
         // a set of files is replaced together.
         dir.Write("k.csv", BenefitFile("202606", {Detail("202605", "131001", "1", "23", "1310000077", "11")}));
         TBenefitData data = Loaded();
         EXPECT_TRUE(ReadStep(data, dir / "k.csv").ok);
         return data;
       },
       [](TBenefitData& data) { return MoveStep(data, kToday); }, &TStepResult::message, &TStepResult::notice},
      {"a file's rows deleted",
       [](const TempDataFolder& dir) {
         dir.Write(st::kCumulativeFile, Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv") +
                                            Row("000002", "202606", "202605", "1-2", "11", "1310000001", "b.csv"));
         dir.Write(st::kReadHistoryFile,
                   Quoted({"1", "2026/05/10", "a.csv", "202605", "1", "1", "202604", "202604"}) +
                       Quoted({"2", "2026/06/10", "b.csv", "202606", "1", "1", "202605", "202605"}));
         return Loaded();
       },
       [](TBenefitData& data) { return DeleteFileRowsStep(data, 0); }, &TStepResult::message,
       &TStepResult::notice},
      {"an office registered after a hand addition",
       [](const TempDataFolder& dir) {
         EXPECT_TRUE(st::NewCSVCreate());
         dir.Write(st::kCumulativeFile, Row("000001", "", "202605", "1-1", "11", "1310000005", "個別追加"));
         return Loaded();
       },
       [](TBenefitData& data) { return RegisterProvisionalOfficesAfterAddition(data); }, &TStepResult::notice,
       &TStepResult::message},
      {"a row deleted",
       [](const TempDataFolder& dir) {
         dir.Write(st::kCumulativeFile, Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv") +
                                            Row("000002", "202605", "202604", "1-2", "11", "1310000001", "a.csv"));
         return Loaded();
       },
       [](TBenefitData& data) { return DeleteRowStep(data, 0, 0); }, &TStepResult::message, &TStepResult::notice,
       true},
      {"a row added by hand",
       [](const TempDataFolder& dir) {
         dir.Write(st::kCumulativeFile, Row("000001", "202605", "202604", "1-1", "11", "1310000001", "a.csv"));
         return Loaded();
       },
       [](TBenefitData& data) { return AddManualRowStep(data, {"202605", "1", "2", 0, "1310000001", 1}, kToday); },
       &TStepResult::message, &TStepResult::notice, true, true},
      {"the names of rows added by hand stored, their offices known",
       [](const TempDataFolder& dir) {
         // The office is in the master, so only the names of the rows are left to store. One file
         // is written and no registration follows.
         dir.Write(st::kProviderOfficeFile, Quoted({"1310000001", "ケア 中央", "", "", "", ""}));
         dir.Write(st::kCumulativeFile, Row("000001", "", "202605", "1-1", "11", "1310000001", "個別追加"));
         return Loaded();
       },
       [](TBenefitData& data) { return FinishManualAddition(data, 1, false); }, &TStepResult::message,
       &TStepResult::notice, true, true},
      {"the offices of rows saved by hand registered in the master alone",
       [](const TempDataFolder& dir) {
         EXPECT_TRUE(st::NewCSVCreate());
         dir.Write(st::kCumulativeFile, Row("000001", "", "202605", "1-1", "11", "1310000005", "個別追加"));
         return Loaded();
       },
       [](TBenefitData& data) {
         // This function returns only its text, so the text is wrapped in a result to fit the
         // loop. Setting ok by hand says nothing about the outcome; the text is what is compared.
         TStepResult r;
         r.ok = true;
         r.message = RegisterOfficesOfSavedRows(data, 1);
         return r;
       },
       &TStepResult::message, &TStepResult::notice, true},
  };
  // Every folder flush fails once a store has been renamed into place.
  static bool storeRenamed;
  // The flag is static because the hooks are plain function pointers and cannot capture anything.
  // It is cleared after prepare, which may write stores itself, and the hooks are set only then.
  auto runOnce = [](const Case& c, bool failingFlush) {
    TempDataFolder dir;
    TBenefitData data = c.prepare(dir);
    storeRenamed = false;
    if (failingFlush) {
      disk::testing::SetRenameFunction([](const char* from, const char* to) {
        const int renamed = ::rename(from, to);
        // Renames onto work names do not count. The failure is to begin once a store's own name
        // has its new contents; earlier it would stop the command instead of leaving it done but
        // unconfirmed.
        if (renamed == 0 && !disk::ReadWorkName(std::filesystem::path(to).filename().string())) storeRenamed = true;
        return renamed;
      });
      disk::testing::SetSyncFunction([](int fd) {
        struct stat s {};
        // Only descriptors of folders fail. Flushes of file contents go to the real fsync, so the
        // data is written and just the rename remains unconfirmed.
        if (storeRenamed && ::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode)) {
          errno = EIO;
          return -1;
        }
        return ::fsync(fd);
      });
    }
    TStepResult r = c.run(data);
    disk::testing::SetSyncFunction(nullptr);
    disk::testing::SetRenameFunction(nullptr);
    // Without this check a command that never flushed the folder would pass as if it had dealt
    // with the failure.
    EXPECT_TRUE(!failingFlush || storeRenamed) << "the flush never failed";
    return r;
  };
  const std::string unconfirmed = "ただし、置き換えた内容をディスクに書き込めたことを確かめられませんでした（";
  const std::string unconfirmedSingle =
      "ただし、新しい内容をディスクに書き込めたことを確かめられませんでした（" + st::SystemErrorText(EIO) + "）。";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TStepResult sound = runOnce(c, false);
    const TStepResult failed = runOnce(c, true);
    ASSERT_TRUE(sound.ok) << sound.message;
    ASSERT_TRUE(failed.ok) << failed.message;
    const std::string& done = sound.*c.shown;
    EXPECT_EQ(done.empty(), c.alone) << done;
    // ただし opens the added sentence, so it must appear in neither text when the flushes were sound.
    EXPECT_EQ((sound.message + sound.notice).find("ただし"), std::string::npos) << done;
    if (c.single) {
      // The CR parts the sentence from the text before it. Where the command shows nothing of its
      // own, the sentence has to stand alone, without a CR in front.
      EXPECT_EQ(failed.*c.shown, c.alone ? unconfirmedSingle : done + "\r" + unconfirmedSingle);
    } else {
      EXPECT_TRUE((failed.*c.shown).starts_with(done + "\r" + unconfirmed)) << failed.*c.shown;
    }
    EXPECT_EQ(failed.*c.other, sound.*c.other);
  }
}

// What follows a hand addition writes the rows with their names, then
// registers their offices, writing the rows once more with the master. The
// names' write that could not be confirmed on the disk is told only where
// no later write speaks for the rows: a registration that went through
// flushed the folder after it, and says what its own flush did; one that
// failed leaves the names' write the last.
TEST(BenefitStore, TheNamesWriteOfAHandAdditionIsToldUnlessTheRegistrationWroteTheRowsAgain) {
  static int flushes;  // folder flushes since the first store was renamed into place; -1 before
  static bool everyOne;
  // The two cases share the first failure, the one after the names' write, and differ in whether
  // the registration behind it can still go through.
  const struct {
    const char* name;
    bool everyOne;  // every later flush fails as well (else the first alone)
  } cases[] = {{"only the flush after the names' write fails", false}, {"every flush from then on fails", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataFolder dir;
    ASSERT_TRUE(st::NewCSVCreate());
    dir.Write(st::kCumulativeFile, Row("000001", "", "202605", "1-1", "11", "1310000005", "個別追加"));
    TBenefitData data = Loaded();
    flushes = -1;
    everyOne = c.everyOne;
    disk::testing::SetRenameFunction([](const char* from, const char* to) {
      const int renamed = ::rename(from, to);
      // Counting starts with the first store renamed into place. The test for a negative count
      // keeps later renames from setting it back to 0, which would make a second flush look like
      // the first.
      if (renamed == 0 && flushes < 0 && !disk::ReadWorkName(std::filesystem::path(to).filename().string()))
        flushes = 0;
      return renamed;
    });
    disk::testing::SetSyncFunction([](int fd) {
      struct stat s {};
      // The order of the conditions matters: the count goes up only for a folder, and only after
      // the first rename. The first such flush fails in both cases, the later ones only with
      // everyOne.
      if (flushes >= 0 && ::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode) && (++flushes == 1 || everyOne)) {
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    });
    const TStepResult r = FinishManualAddition(data, 1, false);
    disk::testing::SetSyncFunction(nullptr);
    disk::testing::SetRenameFunction(nullptr);
    // A count of 0 would mean that a store was renamed but the folder never flushed, and -1 that
    // nothing was renamed.
    EXPECT_GE(flushes, 1) << "the flush never failed";
    if (!c.everyOne) {
      ASSERT_TRUE(r.ok) << r.message;
      // The registration wrote the rows once more and its flush was sound, so nothing is left to
      // warn about: the message is empty and the notice tells only of the registration.
      EXPECT_EQ(r.message, "");
      EXPECT_NE(r.notice.find("暫定登録しました。"), std::string::npos) << r.notice;
      EXPECT_EQ(r.notice.find("ただし"), std::string::npos) << r.notice;
      // The blank record of the new master and the registered office.
      EXPECT_EQ(LoadBenefitStores().stores.offices.size(), 2u);
    } else {
      EXPECT_FALSE(r.ok);
      // The order of the parts is fixed: the registration failed, the rows are saved, and last the
      // warning about the names' write, which is now the latest write of the rows.
      EXPECT_TRUE(r.message.ends_with("\r事業所の暫定登録はできませんでした。" + AddedRowsSavedNote() +
                                      "\rただし、新しい内容をディスクに書き込めたことを確かめられませんでした（" +
                                      st::SystemErrorText(EIO) + "）。"))
          << r.message;
      EXPECT_EQ(r.notice, "");
      // Only the blank record is left, so the failed registration put nothing into the master.
      EXPECT_EQ(LoadBenefitStores().stores.offices.size(), 1u);
    }
  }
}

// The questions are compared as the user sees them, since they are the last stop before rows are
// deleted for good.
TEST(BenefitStore, Questions) {
  TReadHistoryRecord h{"1", "2026/06/10", "k.csv", "202606", "3", "4", "202604", "202605"};
  EXPECT_EQ(DeleteFileQuestion(h),
            "ファイル名：　k.csv\r" + std::string(55, '-') +
                "\r読込日：　2026/06/10\r請求月：　202606\r総人数：　3\r総計画：　4\r提供自：　202604\r"
                "提供至：　202605\r\rこのファイルのデータを、累積データから削除しますが、よろしいですか？\r"
                " 　　　　 削除開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞");
  auto row = TCumulativeBenefitRecord::FromFields(
      {"000007", "202606", "202605", "1-1", "11", "訪問介護", "1310000001", "ケア", "k.csv", "23"});
  const std::string q = DeleteRowQuestion(row);
  // For a single row the number in the first line identifies what is deleted; the check after it
  // makes sure that code and name stand together for the service and for the office.
  EXPECT_EQ(q.substr(0, q.find('\r')), "整理№：　000007 を削除しますが、よろしいですか？");
  EXPECT_NE(q.find("\rサービス名：　11 訪問介護\r事業所名：　1310000001 ケア\r"), std::string::npos);
}

}  // namespace
}  // namespace morivo::benefit
