#include "core/benefit/benefit_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "benefit_fixture.h"
#include "support/temp_folder.h"

namespace morivo::benefit {
namespace {

using morivo::test::TempDataFolder;
using namespace morivo::benefit::test;

OfficeRows Master() {
  return {{"1310000001", "ケア 中央", "", "", "0001", "㈱中央"},
          {"1310000002", "デイ 北", "", "", "0002", ""},
          {"1310000003", "福祉 東", "", "", "0003", ""},
          {"1310000001", "ケア 中央２", "", "", "0001", "㈱中央"}};  // the later row counts
}

std::string RealShapedFile() {
  return BenefitFile("202606", {
      Detail("202605", "131001", "0000000001", "23", "1310000001", "11"),
      Detail("202605", "131001", "0000000001", "23", "1310000002", "15"),
      Detail("202605", "131001", "0000000001", "23", "1310000002", "15", "99"),  // terminal
      Detail("202604", "131001", "0000000002", "12", "1310000003", "67"),        // support level
      Detail("202605", "131001", "0000000001", "23", "1310000001", "17"),        // run interrupted
      Detail("202512", "131001", "0000000003", "21", "1310000009", "13"),        // late month
      Detail("202606", "131001", "0000000003", "21", "1310000001", "16"),        // the month itself
      Detail("202606", "131001", "0000000003", "21", "1310000001", "16", "99"),
  });
}

TEST(BenefitReader, ReadsARealShapedFile) {
  TempDataFolder dir;
  dir.Write("kyufu_202606.csv", RealShapedFile());
  TReadResult r = ReadBenefitFile(dir / "kyufu_202606.csv", {}, Master());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.message,
            "kyufu_202606.csvの読み込みが終了しました。\r" + std::string(50, '-') +
                "\r内容を確認して、累積・給付管理票データに移動してください。\r"
                "      累積データに移動(F6)  読込解除(F8)");
  EXPECT_EQ(r.read.fileName, "kyufu_202606.csv");
  ASSERT_EQ(r.read.rows.size(), 6u);
  // Blanks inside the name fields shift nothing; the summary record and the
  // terminal records give no row.
  EXPECT_EQ(r.read.rows[0].ToFields(),
            (Fields{"1", "202606", "202605", "131001-0000000001", "11", "訪問介護", "1310000001",
                    "ケア 中央２", "kyufu_202606.csv", "23"}));
  EXPECT_EQ(r.read.rows[2].ToFields(),
            (Fields{"3", "202606", "202604", "131001-0000000002", "67", "介護予防福祉用具貸与",
                    "1310000003", "福祉 東", "kyufu_202606.csv", "12"}));
  EXPECT_EQ(r.read.rows[4].officeName, "") << "an office the master lacks";
  EXPECT_EQ(r.read.rows[5].serialNo, "6");

  EXPECT_EQ(r.read.summary.CaptionRow(),
            (Fields{"提出月", "利用者数", "データ数 　", "202605", "202604", "202603", "202602",
                    "202601", "範囲外"}));
  // Four runs of persons: 1, 2, 1 again, 3. The late month and the
  // submission month itself are out of range.
  EXPECT_EQ(r.read.summary.DataRow(),
            (Fields{"202606", "4", "6", "3", "1", "0", "0", "0", "2"}));
}

TEST(BenefitReader, RefusesInTheOrderOfItsChecks) {
  TempDataFolder dir;
  const std::string good = RealShapedFile();
  dir.Write("SE202606.csv", good);
  dir.Write("se202606.csv", good);
  dir.Write("done.csv", good);
  dir.Write("SEdone.csv", good);
  dir.Write("kind822.csv", Control("202606", "822") + "\r\n" + SummaryRecord() + "\r\n" + EndRecord());
  dir.Write("empty.csv", "");
  dir.Write("spreadsheet.csv", "name,age\r\nTaro,30\r\n");
  dir.Write("binary.csv", std::string(200000, '\x01'));
  ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
  dir.Write("kyufu\xC3\x9F.csv", good);  // ß (UTF-8), which cp932 lacks
  dir.Write("kyufu\nE\n.csv", good);       // line ends would break a store line
  HistoryRows history(2);
  history[0].fileName = "done.csv";
  history[1].fileName = "SEdone.csv";

  const std::string missing = "このフォルダに指定されたファイルは存在しません。処理を中止します。";
  const std::string claim =
      "このファイルは、請求データファイルだと思います。\r給付管理票データファイルを指定してください。\r"
      "処理を中止します。";
  const std::string notBenefit = "このデータは、給付管理票データではありません。処理を中止します。";
  const std::string badName =
      "ファイル名に、使えない文字が含まれています。\rファイル名を変えてから、もう一度読み込んでください。";
  struct Case {
    std::filesystem::path path;
    std::string message;  // empty: accepted
  } cases[] = {
      {"", "ＣＳＶファイルが選択されていません。"},
      {dir / "nothing.csv", missing},
      {dir / "SEnothing.csv", missing},
      {dir / "SE202606.csv", claim},
      {dir / "se202606.csv", ""},  // lower case is no claim file
      {dir / "SEdone.csv", claim},  // claim before history
      {dir / "done.csv",
       "done.csvは、既に読み込まれています。\r"
       "再度読み込みの必要がある場合は、読込済データを削除してから行ってください。"},
      {dir / "kind822.csv", notBenefit},
      {dir / "empty.csv", notBenefit},
      {dir / "spreadsheet.csv", notBenefit},
      {dir / "binary.csv", notBenefit},
      {dir.path(), missing},  // a folder is no file
      {dir / "pipe.csv", "指定されたファイルは、普通のファイルではありません。処理を中止します。"},
      {dir / "kyufu\xC3\x9F.csv", badName},
      {dir / "kyufu\nE\n.csv", badName},
  };
  for (const Case& c : cases) {
    TReadResult r = ReadBenefitFile(c.path, history, Master());
    EXPECT_EQ(r.ok, c.message.empty()) << c.path;
    if (!c.message.empty()) {
      EXPECT_EQ(r.message, c.message) << c.path;
    }
  }
}

TEST(BenefitReader, RefusesBrokenFilesNamingTheLine) {
  TempDataFolder dir;
  const std::string d = Detail("202605", "131001", "0000000001", "23", "1310000001", "11");
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  } cases[] = {
      {"shortcontrol.csv", "1,0001,0,1310000001,821,1,131001,x\r\n" + SummaryRecord() + "\r\n" + EndRecord(),
       "ファイル「shortcontrol.csv」の1行目は項目が足りません（8項目）。\r"
       "給付管理票データが途中で切れているか、壊れています。処理を中止します。"},
      {"letters.csv", BenefitFile("2026AB", {d}),
       "ファイル「letters.csv」の1行目の提出月「2026AB」が年月(YYYYMM)ではありません。処理を中止します。"},
      {"month13.csv", BenefitFile("202613", {d}), "の提出月「202613」"},
      // A record cut short inside an otherwise whole file (line 4).
      {"cut.csv", BenefitFile("202606", {d, d.substr(0, 40)}),
       "ファイル「cut.csv」の4行目は項目が足りません（"},
      {"tinyterminal.csv", BenefitFile("202606", {d, "2,0,0,99"}), "の4行目は項目が足りません（4項目）"},
      // Text that would not come back from the store: a field ending in a
      // lead byte (its closing quote would be read as the second byte), a NUL.
      {"leadbyte.csv",
       BenefitFile("202606", {d, Detail("202605", "131001", "0000000001\x81", "23", "1310000001", "11")}),
       "ファイル「leadbyte.csv」の4行目に、読めない文字があります。"},
      {"nul.csv",
       BenefitFile("202606", {Detail("202605", "131001", "0000000001", "23", std::string("1310\0", 5), "11")}),
       "の3行目に、読めない文字があります。"},
  };
  for (const Case& c : cases) {
    dir.Write(c.name, c.text);
    TReadResult r = ReadBenefitFile(dir / c.name, {}, {});
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.message.find(c.expected), std::string::npos) << c.name << ": " << r.message;
  }
}

TEST(BenefitReader, EmptyReadsAndLineEndsAreAccepted) {
  TempDataFolder dir;
  const std::string d = Detail("202605", "131001", "0000000001", "23", "1310000001", "11");
  const Fields emptySummary = {"202606", "0", "0", "0", "0", "0", "0", "0", "0"};
  struct Case {
    const char* name;
    std::string text;
    std::size_t rows;
  } cases[] = {
      {"three_lines.csv", BenefitFile("202606", {}), 0},
      {"two_lines.csv", Control("202606") + "\r\n" + EndRecord() + "\r\n", 0},
      {"all_terminal.csv",
       BenefitFile("202606", {Detail("202605", "1", "2", "3", "4", "11", "99"),
                              Detail("202605", "1", "2", "3", "4", "11", "99")}),
       0},
      {"lf.csv", Control("202606") + "\n" + SummaryRecord() + "\n" + d + "\n" + EndRecord(), 1},
      {"cr.csv", Control("202606") + "\r" + SummaryRecord() + "\r" + d + "\r" + EndRecord() + "\r", 1},
      // Blank lines after the end record (and a DOS end-of-file mark) do not
      // turn the end record into a detail record.
      {"trailing.csv", BenefitFile("202606", {d}) + "\r\n\r\n\x1a", 1},
      // The end record counts by its kind alone, quoted or cut after it:
      // every record before it is whole.
      {"quoted_end.csv", Control("202606") + "\r\n" + SummaryRecord() + "\r\n" + d + "\r\n\"3\",\"0001\"", 1},
      {"end_kind_only.csv", Control("202606") + "\r\n" + SummaryRecord() + "\r\n" + d + "\r\n3", 1},
  };
  for (const Case& c : cases) {
    dir.Write(c.name, c.text);
    TReadResult r = ReadBenefitFile(dir / c.name, {}, {});
    ASSERT_TRUE(r.ok) << c.name << ": " << r.message;
    EXPECT_EQ(r.read.rows.size(), c.rows) << c.name;
    if (c.rows == 0) {
      EXPECT_EQ(r.read.summary.DataRow(), emptySummary) << c.name;
    }
  }
}

// A copy or a download that stopped loses the end record and the clients
// after the cut: a file whose last line is not an end record is refused,
// whatever that line holds, before a row is taken.
TEST(BenefitReader, ACutFileIsRefused) {
  TempDataFolder dir;
  const std::string d = Detail("202605", "131001", "0000000001", "23", "1310000001", "11");
  const std::string whole = BenefitFile("202606", {d, d, d});
  const std::size_t lastDetail = whole.rfind(d);
  const std::size_t kana = whole.find("ケア", lastDetail);
  const std::string head = Control("202606") + "\r\n" + SummaryRecord() + "\r\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"in the middle of a detail", whole.substr(0, lastDetail + 40)},
      {"in the middle of a double-byte character", whole.substr(0, kana + 1)},
      {"after a whole detail", whole.substr(0, whole.rfind(EndRecord()))},
      {"after the summary record", head},
      {"after the control record", Control("202606") + "\r\n"},
      {"an end record before the last line", head + EndRecord() + "\r\n" + d + "\r\n"},
      {"a record kind 3 in another field", head + "2,3,END,0\r\n"},
  };
  for (const Case& c : cases) {
    dir.Write("k202606.csv", c.text);
    TReadResult r = ReadBenefitFile(dir / "k202606.csv", {}, {});
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.message,
              "ファイル「k202606.csv」は、途中で切れているようです（最後の行が終了レコードではありません）。\r"
              "コピーやダウンロードが途中で止まった可能性があります。\r"
              "元の場所からファイルをもう一度取り直して、読み込んでください。\r"
              "処理を中止します。")
        << c.what;
  }
}

// The control record names the office that submits the file in field 7, the
// summary record (kind 8211) in field 4; a file of the registered office
// names it in both.
TEST(BenefitReader, NamesTheOfficesTheFileComesFrom) {
  TempDataFolder dir;
  const std::string d = Detail("202605", "131001", "0000000001", "23", "1310000001", "11");
  const std::string tail = d + "\r\n" + EndRecord() + "\r\n";
  using Numbers = std::vector<std::string>;
  struct Case {
    const char* what;
    std::string text;
    Numbers offices;
  } cases[] = {
      {"both the same", BenefitFile("202606", {d}, "1370000001"), {"1370000001"}},
      {"the summary another",
       Control("202606", "821", "1370000001") + "\r\n" + SummaryRecord("1370000002") + "\r\n" + tail,
       {"1370000001", "1370000002"}},
      {"no summary record of kind 8211",
       Control("202606", "821", "1370000001") + "\r\n" + d + "\r\n" + tail, {"1370000001"}},
      {"an empty control field", Control("202606", "821", "") + "\r\n" + SummaryRecord("1370000002") + "\r\n" + tail,
       {"1370000002"}},
  };
  for (const Case& c : cases) {
    dir.Write("k.csv", c.text);
    TReadResult r = ReadBenefitFile(dir / "k.csv", {}, {});
    ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
    EXPECT_EQ(r.fileOffices, c.offices) << c.what;
    EXPECT_EQ(r.read.rows.size(), 1u) << c.what << ": line 1 is never a row";
  }

  // Only the numbers other than the registered office's, and none while no
  // office is registered.
  const Numbers both = {"1370000001", "1370000002"};
  EXPECT_EQ(OtherOffices(both, "1370000001"), Numbers{"1370000002"});
  EXPECT_EQ(OtherOffices(both, "1370000009"), both);
  EXPECT_EQ(OtherOffices({"1370000001"}, " 1370000001 "), Numbers{});
  EXPECT_EQ(OtherOffices(both, ""), Numbers{});
  EXPECT_EQ(OtherOffices(both, "   "), Numbers{});

  store::TOwnOfficeRecord own;
  own.officeNo = "1370000009";
  own.officeName = "みどりケアプラン";
  EXPECT_EQ(OtherOfficeQuestion("k.csv", own, both),
            "k.csvは、登録されている事業所とは別の事業所の給付管理票データです。\r" + std::string(60, '-') +
                "\r登録されている事業所：　1370000009　みどりケアプラン"
                "\rこのファイルの事業所：　1370000001、1370000002\r"
                "\r別の事業所のデータが累積データに混ざると、チェックシートが正しく作成できません。\r"
                "このまま読み込みますか？\r"
                " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞");
}

// A large file is read a piece at a time: a line end split between two
// pieces, or a line running over the end of one, reads as in a small file,
// and lines are numbered on across the pieces.
TEST(BenefitReader, ALargeFileReadsTheSameWhereverItsPiecesEnd) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  auto insured = [](std::size_t j) {
    std::string n = std::to_string(j);
    return std::string(10 - n.size(), '0') + n;
  };
  const std::string header = Control("202606") + "\r\n" + SummaryRecord() + "\r\n";
  const std::size_t detailBytes = Detail("202605", "131001", insured(0), "23", "1310000001", "11").size();
  const std::size_t details = kPiece / detailBytes + 3;
  struct Case {
    const char* name;
    std::string eol;
    std::size_t eolAt;  // where in the line end the piece ends: 0 before it, 1 after its first byte
    bool broken;        // a NUL in the last detail, after the piece's end
  } cases[] = {
      {"crlf_split.csv", "\r\n", 1, false}, {"crlf_after.csv", "\r\n", 2, false},
      {"mid_line.csv", "\r\n", 0, false},   {"cr_only.csv", "\r", 1, false},
      {"broken.csv", "\r\n", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t line = detailBytes + c.eol.size();
    // Padding in the unused name field of the first detail puts a line end
    // (or, for mid_line, the middle of a line) at the piece's end.
    const std::size_t headerBytes = header.size() - 4 + 2 * c.eol.size();
    const std::size_t target = c.eolAt == 0 ? kPiece + line / 2 : kPiece + c.eol.size() - c.eolAt;
    const std::size_t pad = (target + line - (headerBytes + detailBytes + c.eol.size()) % line) % line;
    std::string text = Control("202606") + c.eol + SummaryRecord() + c.eol;
    for (std::size_t j = 0; j < details; ++j) {
      std::string d = Detail("202605", "131001", insured(j), "23", "1310000001", "11");
      if (j == 0) d.insert(2, pad, 'X');
      if (c.broken && j + 1 == details) d.back() = '\0';
      text += d + c.eol;
    }
    text += EndRecord() + c.eol;
    ASSERT_GT(text.size(), kPiece);
    TempDataFolder dir;
    dir.Write(c.name, text);
    TReadResult r = ReadBenefitFile(dir / c.name, {}, {});
    if (c.broken) {
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.message.find("の" + std::to_string(details + 2) + "行目に、読めない文字"), std::string::npos)
          << r.message;
      continue;
    }
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.read.rows.size(), details);
    for (std::size_t j = 0; j < details; ++j)
      ASSERT_EQ(r.read.rows[j].personKey, "131001-" + insured(j)) << j;
  }
}

TEST(BenefitReader, SplitsOnCommasAndQuotesOnly) {
  struct Case {
    std::string line;
    Fields fields;
  } cases[] = {
      {"a b,c", {"a b", "c"}},
      {" a , b ", {"a", "b"}},
      {"\"x,y\",\"say \"\"hi\"\"\",z", {"x,y", "say \"hi\"", "z"}},
      {"\" kept \",", {" kept ", ""}},
      {",,", {"", "", ""}},
      {"\"open,quote", {"open,quote"}},
      {"ソ,表", {"ソ", "表"}},  // 0x5C trail bytes are no special characters
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitBenefitLine(c.line), c.fields) << c.line;
}

TEST(BenefitReader, MonthLabelsCrossTheYear) {
  using Labels = std::array<std::string, 5>;
  EXPECT_EQ(PreviousMonthLabels("202606"), (Labels{"202605", "202604", "202603", "202602", "202601"}));
  EXPECT_EQ(PreviousMonthLabels("202602"), (Labels{"202601", "202512", "202511", "202510", "202509"}));
  EXPECT_EQ(PreviousMonthLabels("202601"), (Labels{"202512", "202511", "202510", "202509", "202508"}));
  for (const char* bad : {"", "20260", "2026AB", "202600", "202613", "2026061"})
    EXPECT_FALSE(PreviousMonthLabels(bad)) << bad;
}

TEST(BenefitReader, ServiceTypeNames) {
  struct Case {
    const char* code;
    const char* name;
  } cases[] = {{"11", "訪問介護"},       {"017", "福祉用具貸与"},
               {"", ""},                 {"0", ""},
               {"x", ""},                {"46", "介護予防支援"},
               {"81", "その他（市町村特別給付等）"}, {"99", "その他（市町村特別給付等）"},
               {"100", "不明"},          {"-1", "不明"},
               {"18", "不明"},           {"26", "介護予防短期入所療養介護（介護療養型医療施設等）"}};
  for (const Case& c : cases) EXPECT_EQ(ServiceTypeName(c.code), c.name) << c.code;
}

TEST(BenefitReader, Questions) {
  EXPECT_EQ(ReadDiscardQuestion("a.csv"),
            "a.csv読込・表示中（累積データに移動未）\r" + std::string(60, '-') +
                "\r読込中のデータを破棄して、新しい給付管理票データ(*.CSV)を読み込みますか？\r"
                " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞");
  EXPECT_EQ(ReadStartQuestion(), "給付管理票データ(*.csv)の読込を行います。\r" + std::string(37, '-') +
                                     "\r 　 開始＜はい＞　中止＜ｷｬﾝｾﾙ＞");
  EXPECT_EQ(ReadFileQuestion("/data/k.csv"),
            "ファイル名：/data/k.csv\r" + std::string(61, '-') +
                "\rこのＣＳＶファイルを読込みます。給付管理票データに間違いはありませんね？");
}

}  // namespace
}  // namespace morivo::benefit
