#include "printlib/script_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <sys/stat.h>

#include "core/sheet/print_tool.h"
#include "support/temp_folder.h"

namespace morivo::kestro {
namespace {

// The grammar with its defaults and tolerances, one line per case.
TEST(ScriptReaderTest, DrawingRecordsWithDefaults) {
  struct Case {
    const char* line;
    DrawRecord want;
  };
  auto text = [](int x, int y, const char* t, const char* face, int size, FontStyle style,
                 int colour, bool opaque) {
    DrawRecord r;
    r.kind = RecordKind::Text;
    r.x1 = x;
    r.y1 = y;
    r.text = t;
    r.face = face;
    r.size = size;
    r.style = style;
    r.colour = colour;
    r.opaque = opaque;
    return r;
  };
  auto shape = [](RecordKind kind, std::initializer_list<int> v) {
    DrawRecord r;
    r.kind = kind;
    auto it = v.begin();
    r.x1 = *it++;
    r.y1 = *it++;
    r.x2 = *it++;
    r.y2 = *it++;
    if (kind == RecordKind::RoundBox) {
      r.cornerWidth = *it++;
      r.cornerHeight = *it++;
    }
    if (kind == RecordKind::Fill) {
      r.colour = *it++;
      return r;
    }
    r.penWidth = *it++;
    r.penStyle = *it++;
    r.colour = *it++;
    r.fillColour = *it++;
    r.fillStyle = *it++;
    return r;
  };
  const FontStyle regular;
  const FontStyle biu{true, true, true, false};
  const Case cases[] = {
      // lower-case letter and no final ";" read like the full form
      {"t10;20;abc", text(10, 20, "abc", "ＭＳ 明朝", 12, regular, 0, true)},
      {"T10;20;abc;", text(10, 20, "abc", "ＭＳ 明朝", 12, regular, 0, true)},
      {"T0;0;x;ＭＳ ゴシック;0;biu;;", text(0, 0, "x", "ＭＳ ゴシック", 12, biu, 0, true)},
      {"T0;0;x;;9;UB;;", text(0, 0, "x", "ＭＳ 明朝", 9, regular, 0, true)},
      {"T0;0;x;;-3;;5;1;", text(0, 0, "x", "ＭＳ 明朝", -3, regular, 5, false)},
      {"T0;0;x;;9;;0;-7;", text(0, 0, "x", "ＭＳ 明朝", 9, regular, 0, false)},
      // a number followed by a blank, or not a number, takes the default
      {"T0;0;x;;9 ;;abc;z;", text(0, 0, "x", "ＭＳ 明朝", 12, regular, 0, true)},
      {"T 5;$1A;x;;0x10;S;;", text(5, 26, "x", "ＭＳ 明朝", 16, {false, false, false, true}, 0, true)},
      // numbers out of the 32-bit range take the default
      {"T99999999999;-2147483648;x;", text(0, -2147483648, "x", "ＭＳ 明朝", 12, regular, 0, true)},
      {"L1;2;3;4;5;6;7;8;9;", shape(RecordKind::Line, {1, 2, 3, 4, 5, 6, 7, 8, 9})},
      {"B1;2;3;4", shape(RecordKind::Box, {1, 2, 3, 4, 0, 0, 0, 14, 0})},
      {"C1;2;3;4;;;;;", shape(RecordKind::Ellipse, {1, 2, 3, 4, 0, 0, 0, 0, 0})},
      {"R1;2;3;4;5;6;7;8;9;10;11;",
       shape(RecordKind::RoundBox, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
      {"r1;2;3;4", shape(RecordKind::RoundBox, {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0})},
      {"F1;2;3;4;9;", shape(RecordKind::Fill, {1, 2, 3, 4, 9})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const DrawRecord got = ParseDrawingLine(c.line);
    EXPECT_EQ(got.kind, c.want.kind);
    EXPECT_EQ(got.x1, c.want.x1);
    EXPECT_EQ(got.y1, c.want.y1);
    EXPECT_EQ(got.x2, c.want.x2);
    EXPECT_EQ(got.y2, c.want.y2);
    EXPECT_EQ(got.text, c.want.text);
    EXPECT_EQ(got.face, c.want.face);
    EXPECT_EQ(got.size, c.want.size);
    EXPECT_EQ(got.style, c.want.style);
    EXPECT_EQ(got.colour, c.want.colour);
    EXPECT_EQ(got.opaque, c.want.opaque);
    EXPECT_EQ(got.penWidth, c.want.penWidth);
    EXPECT_EQ(got.penStyle, c.want.penStyle);
    EXPECT_EQ(got.fillColour, c.want.fillColour);
    EXPECT_EQ(got.fillStyle, c.want.fillStyle);
    EXPECT_EQ(got.cornerWidth, c.want.cornerWidth);
    EXPECT_EQ(got.cornerHeight, c.want.cornerHeight);
  }

  DrawRecord image = ParseDrawingLine("I1;2;3;4;pic.bmp");
  EXPECT_EQ(image.kind, RecordKind::Image);
  EXPECT_EQ(image.text, "pic.bmp");
  EXPECT_EQ(image.x2, 3);
  for (const char* line : {"E", "e", "End"}) EXPECT_EQ(ParseDrawingLine(line).kind, RecordKind::PageEnd);
  for (const char* line : {"", "X1;2;", "P100;200;", "M1;2;", "D1;1;", "１;2;"}) {
    EXPECT_EQ(ParseDrawingLine(line).kind, RecordKind::None) << line;
  }
}

TEST(ScriptReaderTest, Numbers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } const cases[] = {
      {"12", 12},          {"  12", 12},      {"12 ", std::nullopt}, {"-7", -7},
      {"+7", 7},           {"$ff", 255},      {"x10", 16},           {"0X10", 16},
      {"-$10", -16},       {"", std::nullopt}, {"-", std::nullopt},  {"$", std::nullopt},
      {"1a", std::nullopt}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
      {"-2147483648", -2147483647 - 1}, {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseScriptInt(c.text), c.value) << c.text;
}

TEST(ScriptReaderTest, FormHeadersFirstOneCountsAndNoAppendedSemicolon) {
  ScriptDocument form("T0;0;x;\r\nM100;200;\r\nE\r\nM1;1;\r\nP2100;2970;\r\nD3;-4;\r\n");
  FormHeader h = form.ReadHeader();
  ASSERT_TRUE(h.margin && h.paper && h.shift);
  EXPECT_EQ(*h.margin, std::make_pair(100, 200));
  EXPECT_EQ(*h.paper, std::make_pair(2100, 2970));
  EXPECT_EQ(*h.shift, std::make_pair(3, -4));
  // Without the final ";" a last field of one character reads as empty.
  EXPECT_EQ(*ScriptDocument("M100;2").ReadHeader().margin, std::make_pair(100, 0));
  EXPECT_EQ(*ScriptDocument("M100;25").ReadHeader().margin, std::make_pair(100, 25));
  EXPECT_FALSE(ScriptDocument("T0;0;x;\r\n").ReadHeader().paper);
}

TEST(ScriptReaderTest, PagesAndRepeatedFormPages) {
  // Two page ends: three pages, the last one empty.
  ScriptDocument script("T1;1;a;\r\n\r\nE\r\nT2;2;b;\r\n\r\ne\r\n");
  EXPECT_EQ(script.PageCount(), 3);
  EXPECT_EQ(script.PageLines(1), (std::vector<std::string_view>{"T1;1;a;", ""}));
  EXPECT_EQ(script.PageLines(2), (std::vector<std::string_view>{"T2;2;b;", ""}));
  EXPECT_TRUE(script.PageLines(3).empty());
  EXPECT_FALSE(script.PageEndsFile(2));
  EXPECT_TRUE(script.PageEndsFile(3));
  EXPECT_TRUE(script.PageLines(4).empty());
  EXPECT_EQ(ScriptDocument("A\nEnd\rB").PageCount(), 2);  // LF and lone CR end lines too
  EXPECT_EQ(ScriptDocument("").PageCount(), 1);

  // A two-page form repeats: job page 3 gets form page 1, whether or not the
  // form ends with a page end.
  for (const char* bytes : {"A\r\nE\r\nB\r\n", "A\r\nE\r\nB\r\nE\r\n"}) {
    ScriptDocument form(bytes);
    EXPECT_EQ(form.RepeatedPage(3), 1) << bytes;
    EXPECT_EQ(form.RepeatedPage(4), 2) << bytes;
  }
  EXPECT_EQ(ScriptDocument("").RepeatedPage(1), 1);
  EXPECT_EQ(ScriptDocument("").RepeatedPage(2), std::nullopt);

  EXPECT_EQ(PreviewPageTotal(2, 5), 6);
  EXPECT_EQ(PreviewPageTotal(3, 2), 3);
  EXPECT_EQ(PreviewPageTotal(1, 4), 4);
  EXPECT_EQ(PreviewPageTotal(2, 4), 4);
}

TEST(ScriptReaderTest, LoadsRegularFilesOnly) {
  test::TempDataFolder folder;
  EXPECT_FALSE(ScriptDocument::Load(folder / "missing.tmp"));
  folder.Write("ok.tmp", "T0;0;x;\r\nE\r\n");
  auto doc = ScriptDocument::Load(folder / "ok.tmp");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->PageCount(), 2);
  // A pipe is refused without being opened (opening it would block).
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ScriptDocument::Load(folder / "pipe"));
  EXPECT_FALSE(ScriptDocument::Load(folder.path()));
  // Nor is a link followed, even to a script.
  std::filesystem::create_symlink(folder / "ok.tmp", folder / "link.tmp");
  EXPECT_FALSE(ScriptDocument::Load(folder / "link.tmp"));
}

// Whatever bytes a master text holds, the writer's record reads back as one
// text record holding the whole text, on one page.
TEST(ScriptReaderTest, HostileTextsFromTheWriterReadBackAsOneTextRecord) {
  struct Case {
    std::string text;
    std::string want;  // ";" as the full-width "；" (81 47), line ends and tabs as blanks
  } cases[] = {
      {"ABC\x81;XYZ", "ABC\x81\x81\x47XYZ"},  // a lead byte before ";" is no pair
      {"abc\x81\rE", "abc\x81 E"},             // ... nor before a line end
      {"kyufu\xFC\nE\n.csv", "kyufu\xFC E .csv"},
      {"\x9F\t;", "\x9F \x81\x47"},
      {"abc\xE0", "abc\xE0"},                  // a lead byte last does not take the field's ";"
      {"表;ソ\r\n", "表\x81\x47ソ  "},         // whole pairs pass, whatever their second byte
      {";;\r\r", "\x81\x47\x81\x47  "},
  };
  for (const Case& c : cases) {
    const std::string script =
        sheet::FormatRecord(sheet::MakeTextRecord(346, 447, c.text, "ＭＳ ゴシック", 9, "", "N", "0"));
    const ScriptDocument doc(script);
    EXPECT_EQ(doc.PageCount(), 1) << c.text;
    std::vector<DrawRecord> records;
    for (std::string_view line : doc.PageLines(1))
      if (DrawRecord r = ParseDrawingLine(line); r.kind != RecordKind::None) records.push_back(r);
    ASSERT_EQ(records.size(), 1u) << c.text;
    EXPECT_EQ(records[0].kind, RecordKind::Text);
    EXPECT_EQ(records[0].text, c.want) << c.text;
    EXPECT_EQ(records[0].face, "ＭＳ ゴシック") << c.text;
    EXPECT_EQ(records[0].size, 9) << c.text;
    EXPECT_TRUE(records[0].opaque) << c.text;
  }
}

TEST(ScriptReaderTest, PaperAndPageOrigin) {
  EXPECT_EQ(PaperSizeMM(9, 0, 0), std::make_pair(210, 297));
  EXPECT_EQ(PaperSizeMM(301, 0, 0), std::make_pair(381, 254));
  EXPECT_EQ(PaperSizeMM(256, 2105, 2979), std::make_pair(210, 297));
  EXPECT_FALSE(PaperSizeMM(256, 0, 2970));
  EXPECT_FALSE(PaperSizeMM(10, 0, 0));

  struct Case {
    const char* name;
    PageSetup setup;
    int x, y;
  };
  auto setup = [](int code, bool landscape, double w, double h) {
    PageSetup s;
    s.paperCode = code;
    s.landscape = landscape;
    s.printableWidthMm = w;
    s.printableHeightMm = h;
    return s;
  };
  PageSetup offsets = setup(9, false, 203, 289);
  offsets.callerTop = 30;
  offsets.callerLeft = 50;
  PageSetup formMargin = offsets;
  formMargin.formMargin = std::make_pair(100, 200);
  PageSetup hugeMargin = offsets;
  hugeMargin.formMargin = std::make_pair(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  PageSetup hugeOffsets = offsets;
  hugeOffsets.callerTop = std::numeric_limits<int>::max();
  hugeOffsets.callerLeft = std::numeric_limits<int>::min();
  const Case cases[] = {
      {"A4 on 203 x 289: margins Round(3.5) = 4 mm", setup(9, false, 203, 289), -40, -40},
      {"printable area equals the paper", setup(9, false, 210, 297), 0, 0},
      {"landscape swaps the known paper first", setup(9, true, 289, 202), -40, -40},
      {"unknown paper: 10 mm each side", setup(10, false, 190, 270), -100, -100},
      {"caller offsets", offsets, 10, -10},
      {"form margins replace the caller's", formMargin, 160, 60},
      {"a form margin beyond any page is clamped", hugeMargin, (1 << 24) - 40, -(1 << 24) - 40},
      {"so are the caller's offsets", hugeOffsets, -(1 << 24) - 40, (1 << 24) - 40},
  };
  for (const Case& c : cases) {
    PageGeometry g = ComputePageGeometry(c.setup);
    EXPECT_EQ(g.originX, c.x) << c.name;
    EXPECT_EQ(g.originY, c.y) << c.name;
  }
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(MulDivRound(9, 600, 72), 75);
  EXPECT_EQ(MulDivRound(1, 108, 72), 2);   // 1.5 away from zero
  EXPECT_EQ(MulDivRound(-1, 108, 72), -2);
}


// Pages of a document, each as its lines, asked for last to first so a
// document read by page has to come back to pages it has left.
std::vector<std::vector<std::string>> AllPages(const ScriptDocument& doc) {
  std::vector<std::vector<std::string>> pages(static_cast<std::size_t>(doc.PageCount()));
  for (int p = doc.PageCount(); p >= 1; --p)
    for (std::string_view line : doc.PageLines(p)) pages[static_cast<std::size_t>(p - 1)].emplace_back(line);
  return pages;
}

void ExpectSamePages(const ScriptDocument& doc, const std::string& bytes) {
  const ScriptDocument whole(bytes);
  ASSERT_EQ(doc.PageCount(), whole.PageCount());
  EXPECT_EQ(AllPages(doc), AllPages(whole));
  for (int p = 1; p <= whole.PageCount() + 2; ++p) EXPECT_EQ(doc.RepeatedPage(p), whole.RepeatedPage(p)) << p;
}

// A script from the writer, opened from its file, reads back page for page
// as its whole text does; the writer leaves nothing beside it.
TEST(ScriptReaderTest, AWrittenScriptReadsBackPageForPage) {
  struct Case {
    const char* name;
    std::function<void(sheet::PrintWriter&)> write;
  } cases[] = {
      {"nothing written", [](sheet::PrintWriter&) {}},
      {"one page", [](sheet::PrintWriter& w) { w.TextOut(1, 2, "a", "", 9, "", "N", "0"); }},
      {"a page end last adds an empty page",
       [](sheet::PrintWriter& w) {
         w.Line(0, 0, 5, 5, 1, 0, "N");
         w.NewPage();
         w.Box(1, 1, 2, 2, 0, 0, "N", "W", 0);
         w.NewPage();
       }},
      {"page ends back to back, texts with line ends and page-end letters",
       [](sheet::PrintWriter& w) {
         w.NewPage();
         w.NewPage();
         w.TextOut(3, 4, "x\r\nE\r\ny", "", 9, "", "N", "0");
         w.NewPage();
         w.TextOut(5, 6, "E", "E", 9, "", "N", "0");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataFolder folder;
    sheet::TPrintTool tool;
    tool.SetFileName("PrnDemo.tmp");
    ASSERT_TRUE(tool.OpenFile());
    c.write(tool);
    ASSERT_TRUE(tool.CloseFile());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    auto doc = ScriptDocument::Load(folder / "PrnDemo.tmp");
    ASSERT_TRUE(doc);
    ExpectSamePages(*doc, folder.Read("PrnDemo.tmp"));
  }
}

// The file is scanned in pieces of 1 MiB: a line end or a page end split
// between two pieces ends its line and its page as it does in one piece.
TEST(ScriptReaderTest, PageEndsAcrossTheScansPiecesAreFound) {
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    for (std::size_t back = 0; back <= 4; ++back) {
      SCOPED_TRACE(::testing::Message() << "line end " << (end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR")
                                        << ", page end " << back << " bytes before the piece's end");
      // One long first line, so the page end after it falls where asked.
      const std::string tail = std::string(end) + "E" + end + "T2;2;b;" + end + "e" + end + "T3;3;c;";
      const std::string script = "T1;1;" + std::string(kPiece - back - 5, 'a') + tail;
      test::TempDataFolder folder;
      folder.Write("PrnDemo.tmp", script);
      auto doc = ScriptDocument::Load(folder / "PrnDemo.tmp");
      ASSERT_TRUE(doc);
      EXPECT_EQ(doc->PageCount(), 3);
      ExpectSamePages(*doc, script);
    }
  }
}

// Pages are read from the file as they are asked for, so a script rewritten
// under an open document shows what it holds now, page count and all; the
// page read last, held in memory, too.
TEST(ScriptReaderTest, AScriptChangedWhileOpenIsReadAsItIsNow) {
  const std::string script = "T1;1;a;\r\n\r\nE\r\nT2;2;b;\r\n\r\nE\r\nT3;3;c;\r\n";
  struct Case {
    const char* name;
    std::string now;
  } const cases[] = {
      {"fewer pages", "T7;7;x;\r\nE\r\nT8;8;y;\r\n"},
      {"more pages", "T7;7;x;\r\nE\r\nT8;8;y;\r\nE\r\nT9;9;z;\r\nE\r\n"},
      {"no page end at all", "T7;7;x;\r\nT8;8;y;\r\n"},
      {"emptied", ""},
      {"other lines at the same size", "T1;1;a;\r\n\r\nE\r\nT2;2;z;\r\n\r\nE\r\nT3;3;c;\r\n"},
      {"cut to its first page", "T1;1;a;\r\n\r\n"},
  };
  for (const Case& c : cases) {
    for (const int readBefore : {1, 2}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", page " << readBefore << " read before");
      test::TempDataFolder folder;
      folder.Write("PrnDemo.tmp", script);
      auto doc = ScriptDocument::Load(folder / "PrnDemo.tmp");
      ASSERT_TRUE(doc);
      ASSERT_EQ(doc->PageLines(readBefore).front(), readBefore == 1 ? "T1;1;a;" : "T2;2;b;");
      const auto written = std::filesystem::last_write_time(folder / "PrnDemo.tmp");
      folder.Write("PrnDemo.tmp", c.now);
      // Two writes within one tick of the file system's clock may leave the
      // same time; the next print writes its script later than that.
      std::filesystem::last_write_time(folder / "PrnDemo.tmp", written + std::chrono::seconds(1));
      const ScriptDocument now(c.now);
      EXPECT_EQ(doc->PageLines(2), now.PageLines(2));
      EXPECT_EQ(doc->PageCount(), now.PageCount());
      ExpectSamePages(*doc, c.now);
    }
  }
}

// A large script is read by page from the offsets one scan found: any page
// reads as itself, whichever page was read before it.
TEST(ScriptReaderTest, ALargeScriptReadsAnyPageAsItself) {
  std::string pages;
  for (int n = 1; n <= 120; ++n) {
    pages += "T1;1;page " + std::to_string(n) + ";\r\n";
    for (int i = 0; i < 480; ++i) pages += "L10;10;20;20;1;0;N\r\n";
    if (n < 120) pages += "E\r\n";
  }
  ASSERT_GT(pages.size(), 1u << 20);
  test::TempDataFolder folder;
  folder.Write("PrnDemo.tmp", pages);
  auto doc = ScriptDocument::Load(folder / "PrnDemo.tmp");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->PageCount(), 120);
  for (int n : {61, 60, 120, 62, 1, 120}) {
    const std::vector<std::string_view> lines = doc->PageLines(n);
    ASSERT_EQ(lines.size(), 481u) << n;
    EXPECT_EQ(lines.front(), "T1;1;page " + std::to_string(n) + ";") << n;
    EXPECT_EQ(lines.back(), "L10;10;20;20;1;0;N") << n;
  }
}

}  // namespace
}  // namespace morivo::kestro
