// The attachment sheets: every prefecture's variant, the split of the top
// corporation's offices between the main sheet and the attachment, the tie
// sheet, the fitted texts, the frame and one reviewed script per family.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "attach_fixture.h"
#include "core/layouts/families/attach_sheet.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/layouts/form_table.h"
#include "core/sheet/dispatch.h"
#include "core/sheet/recording_writer.h"
#include "core/store/files.h"
#include "core/text/strutil.h"
#include "core/text/zenkaku.h"
#include "support/temp_folder.h"

namespace morivo::layouts {
namespace {

using sheet::PrintRecord;
using sheet::RecordingWriter;
using sheet::SheetData;
using test::ServiceOffices;
using V = std::vector<std::string>;

constexpr char kFullRange[] = "令和08年03月01日～令和08年08月31日";

// The sheets the dialog's buttons print for the snapshot's prefecture.
RecordingWriter Attach(const SheetData& d) {
  RecordingWriter w;
  if (const FormRow* form = FindForm(sheet::AttachSheetRoutine(d.PrefCode))) form->write(d, w);
  return w;
}

RecordingWriter Tie(const SheetData& d) {
  RecordingWriter w;
  if (const FormRow* form = FindForm(sheet::TieSheetRoutine(d.PrefCode))) form->write(d, w);
  return w;
}

const PrintRecord* TextRecordAt(const RecordingWriter& w, int x, int y) {
  for (const PrintRecord& r : w.Records())
    if (r.kind == PrintRecord::Kind::Text && r.x1 == x && r.y1 == y) return &r;
  return nullptr;
}

// Text records holding "(number)" on a sheet.
int Lines(const RecordingWriter& w, const std::string& officeNo) {
  int n = 0;
  for (const std::string& t : w.Texts())
    if (t.find("(" + officeNo + ")") != std::string::npos) ++n;
  return n;
}

// Offices on a main sheet: as office lines, or as the name alone (as stored
// or made full-width) on a form that prints no numbers.
int MainLines(const RecordingWriter& w, const std::string& officeNo, const std::string& name) {
  int n = Lines(w, officeNo);
  for (const std::string& t : w.Texts())
    if (t == name || t == ToZenkaku(name)) ++n;
  return n;
}

std::string Caption(const std::string& number, bool lastThree) {
  return "           事業所名" + number + "（事業所番号）" + (lastThree ? "" : " ");
}

enum class Per { H, D, N };
struct CodeCase {
  const char* code;
  const char* identifier;  // nullptr: no attachment routine (Ehime's own comes later)
  int first;
  Per period;
  const char* tieIdentifier;  // "" : none printed
};

// Every code the print dialog can hold, with what its two sheets print.
const CodeCase kCodes[] = {
    {"00", "Morivo Care  00-2 汎用", 3, Per::H, "Morivo Care  00-3 汎用"},
    {"01", "Morivo Care  01-2 北海道", 2, Per::D, "Morivo Care  01-3 北海道"},
    {"02", "Morivo Care  02-4 青森県", 4, Per::D, "Morivo Care  02-5 青森県"},
    {"03", "Morivo Care  03-2 岩手県", 3, Per::H, "Morivo Care  03-3 岩手県"},
    {"04", "Morivo Care  04-2 宮城県", 7, Per::H, "Morivo Care  04-3 宮城県"},
    {"05", "Morivo Care  05-2 秋田県", 3, Per::H, "Morivo Care  05-3 秋田県"},
    {"06", "Morivo Care  06-2 山形県", 3, Per::H, "Morivo Care  06-3 山形県"},
    {"07", "Morivo Care  07-2 福島県", 4, Per::D, "Morivo Care  07-3 福島県"},
    {"08", "Morivo Care  08-2 茨城県", 3, Per::H, "Morivo Care  08-3 茨城県"},
    {"09", "Morivo Care  09-2 栃木県", 3, Per::H, "Morivo Care  09-3 栃木県"},
    {"10", "Morivo Care  10-2 群馬県", 4, Per::D, "Morivo Care  10-3 群馬県"},
    {"11", "Morivo Care  00-2 汎用", 3, Per::H, "Morivo Care  11-3 埼玉県"},
    {"12", "Morivo Care  12-2 千葉県", 2, Per::D, "Morivo Care  12-3 千葉県"},
    {"13", "Morivo Care  13-2 東京都", 3, Per::H, "Morivo Care  13-3 東京都"},
    {"14", "Morivo Care  14-3 神奈川県", 10, Per::D, "Morivo Care  14-4 神奈川県"},
    {"15", "Morivo Care  15-3 新潟県", 4, Per::D, "Morivo Care  15-4 新潟県"},
    {"16", "Morivo Care  16-2 富山県", 3, Per::H, "Morivo Care  16-3 富山県"},
    {"17", "Morivo Care  17-2 石川県", 3, Per::H, "Morivo Care  17-3 石川県"},
    {"18", "Morivo Care  18-2 福井県", 2, Per::D, "Morivo Care  18-3 福井県"},
    {"19", "Morivo Care  19-3 山梨県", 6, Per::H, "Morivo Care  19-4 山梨県"},
    {"20", "Morivo Care  20-2 長野県", 3, Per::H, "Morivo Care  20-3 長野県"},
    {"21", "Morivo Care  21-3 岐阜県", 4, Per::D, "Morivo Care  21-4 岐阜県"},
    {"22", "Morivo Care  22-2 静岡県", 3, Per::H, "Morivo Care  22-3 静岡県"},
    {"23", "Morivo Care  23-3 愛知県", 6, Per::H, "Morivo Care  23-4 愛知県"},
    {"24", "Morivo Care  24-2 三重県", 3, Per::H, "Morivo Care  24-3 三重県"},
    {"25", "Morivo Care  25-3 滋賀県", 3, Per::H, "Morivo Care  25-4 滋賀県"},
    {"26", "Morivo Care  26-3 京都府", 6, Per::H, "Morivo Care  26-4 京都府"},
    {"27", "Morivo Care  27-3 大阪府", 5, Per::H, "Morivo Care  27-4 大阪府"},
    {"28", "Morivo Care  00-2 汎用", 3, Per::H, "Morivo Care  28-3 兵庫県"},
    {"29", "Morivo Care  29-2 奈良県", 3, Per::H, "Morivo Care  29-3 奈良県"},
    {"30", "Morivo Care  30-4 和歌山県", 4, Per::D, "Morivo Care  30-5 和歌山県"},
    {"31", "Morivo Care  31-3 鳥取県", 2, Per::D, "Morivo Care  31-4 鳥取県"},
    {"32", "Morivo Care  32-3 島根県", 2, Per::D, "Morivo Care  32-4 島根県"},
    {"33", "Morivo Care  33-3 岡山県", 2, Per::N, "Morivo Care  33-4 岡山県"},
    {"34", "Morivo Care  34-3 広島県", 5, Per::H, "Morivo Care  34-4 広島県"},
    {"35", "Morivo Care  35-5 山口県", 5, Per::H, "Morivo Care  35-6 山口県"},
    {"36", "Morivo Care  00-2 汎用", 3, Per::H, "Morivo Care  00-3 汎用"},
    {"37", "Morivo Care  37-3 香川県", 3, Per::H, "Morivo Care  37-4 香川県"},
    {"38", "Morivo Care  38-2 愛媛県", 3, Per::H, "Morivo Care  38-2 愛媛県"},  // a frame of its own
    {"39", "Morivo Care  39-2 高知県", 3, Per::H, "Morivo Care  39-3 高知県"},
    {"40", "Morivo Care  40-2 福岡県", 3, Per::H, "Morivo Care  40-3 福岡県"},
    {"41", "Morivo Care  00-2 汎用", 3, Per::H, "Morivo Care  00-3 汎用"},
    {"42", "Morivo Care  42-4 長崎県", 3, Per::H, "Morivo Care  42-5 長崎県"},
    {"43", "Morivo Care  43-3 熊本県", 1, Per::H, "Morivo Care  43-4 熊本県"},
    {"44", "Morivo Care  44-2 大分県", 2, Per::D, "Morivo Care  44-3 大分県"},
    {"45", "Morivo Care  45-4 宮崎県", 4, Per::D, "Morivo Care  45-5 宮崎県"},
    {"46", "Morivo Care  46-4 鹿児島県", 4, Per::D, "Morivo Care  46-5 鹿児島県"},
    {"47", "Morivo Care  47-3 沖縄県", 7, Per::H, "Morivo Care  47-4 沖縄県"},
    {"48", "Morivo Care  00-2 汎用", 3, Per::H, ""},
    {"-1", "Morivo Care  00-2 汎用", 3, Per::H, ""},
    {"x", "Morivo Care  13-2 東京都", 3, Per::H, "Morivo Care  13-3 東京都"},  // no number: Tokyo
};

void ExpectPeriod(const RecordingWriter& w, Per period) {
  switch (period) {
    case Per::H:
      EXPECT_EQ(w.TextsAt(400, 510), V{"令和8年度"});
      EXPECT_EQ(w.TextsAt(620, 510), V{"（ 前期 ）"});
      break;
    case Per::D:
      EXPECT_EQ(w.TextsAt(400, 510), V{kFullRange});
      EXPECT_TRUE(w.TextsAt(620, 510).empty());
      break;
    case Per::N:
      EXPECT_TRUE(w.TextsAt(400, 510).empty());
      EXPECT_TRUE(w.TextsAt(620, 510).empty());
      break;
  }
}

TEST(AttachSheets, EveryPrefectureCode) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE(c.code);
    const std::string routine = sheet::AttachSheetRoutine(c.code);
    SheetData d = test::AttachSheetData(c.code);
    // A tie in 訪問介護; 通所介護 has as many offices as the main sheet holds,
    // 福祉用具貸与 exactly one more.
    test::SetOffices(d, 0, {.top = 1, .tied = 2});
    test::SetOffices(d, 1, {.top = c.first - 1});
    test::SetOffices(d, 2, {.top = c.first});

    const RecordingWriter tie = Tie(d);
    EXPECT_EQ(tie.TextsAt(1600, 2880), *c.tieIdentifier ? V{c.tieIdentifier} : V{});
    ExpectPeriod(tie, c.code == std::string("01") ? Per::D : Per::H);

    if (!c.identifier) {
      EXPECT_EQ(FindForm(routine), nullptr);
      EXPECT_EQ(FindForm(sheet::TieSheetRoutine(c.code)), nullptr);
      continue;
    }
    ASSERT_NE(FindForm(routine), nullptr);
    EXPECT_NE(FindForm(sheet::TieSheetRoutine(c.code)), nullptr);
    EXPECT_EQ(FirstOfficeNumber(sheet::PrefectureOf(c.code)), c.first);
    const RecordingWriter w = Attach(d);
    EXPECT_EQ(w.PageCount(), 1);
    EXPECT_EQ(w.TextsAt(1600, 2880), V{c.identifier});
    ExpectPeriod(w, c.period);
    if (!FindAttachSheet(routine)) continue;  // Ehime's own frame: its own test
    // The first caption carries the first office number; the block whose
    // corporation fits the main sheet stays empty, the next one lists office F.
    EXPECT_EQ(w.TextsAt(300, 710), V{Caption(ToZenkaku(std::to_string(c.first)), false)});
    EXPECT_TRUE(w.TextsAt(800, 1210).empty());
    // (Wakayama's main sheet takes the busiest first, and the least busy
    // office is left for the attachment.)
    const int k = sheet::PrefectureOf(c.code).officeOrder == sheet::OfficeOrder::Busiest ? 0 : c.first - 1;
    EXPECT_EQ(w.TextsAt(800, 2010), V{"あおぞらヘルパー" + std::to_string(k + 1) + "(" + test::TopOfficeNo(k) + ")"});
    EXPECT_TRUE(w.TextsAt(800, 2060).empty());
  }
}

TEST(AttachSheets, OwnSpecialCases) {
  // Kumamoto: the tenth caption in half-width digits; its blocks fill from
  // one office on but not for a service without referrals.
  SheetData d = test::AttachSheetData("43");
  test::SetOffices(d, 1, {.top = 1});
  RecordingWriter w = Attach(d);
  EXPECT_EQ(w.TextsAt(300, 1160), V{Caption("10", true)});
  EXPECT_EQ(w.TextsAt(300, 1110), V{Caption("９", true)});
  EXPECT_EQ(w.TextsAt(300, 1010), V{Caption("７", false)});
  EXPECT_TRUE(w.TextsAt(800, 560).empty());
  EXPECT_EQ(w.TextsAt(800, 1210), V{"株式会社あおぞら介護2"});
  // Kanagawa: captions 10 to 19 in full-width digits.
  w = Attach(test::AttachSheetData("14"));
  EXPECT_EQ(w.TextsAt(300, 710), V{Caption("１０", false)});
  EXPECT_EQ(w.TextsAt(300, 1160), V{Caption("１９", true)});
}

// Every main sheet of this build whose prefecture has an attachment sheet,
// with the number of offices it holds from the prefecture table: each
// later form joins by its row. A prefecture whose button prints two forms
// counts the offices of both.
struct MainSheetCase {
  std::string code;
  std::vector<const FormRow*> forms;
  int capacity;      // offices the main forms list; the attachment goes on after them
  int repeated = 0;  // the first offices listed on two of the forms
  sheet::OfficeOrder order = sheet::OfficeOrder::ByNumber;
};
// What a prefecture's main forms do besides listing their offices once.
struct MainSheetNote {
  const char* code;
  int repeated;
};
constexpr MainSheetNote kMainSheetNotes[] = {
    {"25", 1},  // Shiga: office 1 on the report and again on the judgement form's strip
};
std::vector<MainSheetCase> BuiltMainSheets() {
  std::vector<MainSheetCase> out;
  for (const sheet::PrefectureRow& p : sheet::Prefectures()) {
    const std::string code = PadLeftZero(std::to_string(p.code), 2);
    // Every form the button prints, past a message shown before one.
    const std::vector<sheet::DispatchStep> steps = sheet::MainSheetSteps(code);
    std::vector<const FormRow*> forms;
    for (const sheet::DispatchStep& s : steps)
      if (!s.isMessage) forms.push_back(FindForm(s.text));
    const bool built = std::all_of(forms.begin(), forms.end(), [](const FormRow* f) { return f != nullptr; });
    if (!FindAttachSheet(p.attachRoutine)) continue;  // Ehime's own frame: its own test
    // Kumamoto's main form lists no office: its attachment starts at 1.
    if (built && !forms.empty() && p.capacity != 0 && FindForm(p.attachRoutine)) {
      MainSheetCase c{code, forms, std::max(0, p.capacity)};
      c.order = p.officeOrder;
      for (const MainSheetNote& n : kMainSheetNotes)
        if (code == n.code) c.repeated = n.repeated;
      out.push_back(c);
    }
  }
  return out;
}

// One month of 訪問介護 whose plans all go to the top corporation: a main
// form that names the offices only over 90 % (Niigata's, Kagawa's) names
// them here too.
void ShareOver90(SheetData& d) {
  d.M[0] = grid::GridTable(5, 1);
  d.M[0].AppendRow({"1", "202603", "10", "", ""});
  d.S[0] = grid::GridTable(5, 1);
  d.S[0].AppendRow({"1", "202603", "", "", "10"});
}

RecordingWriter PrintMain(const MainSheetCase& f, const SheetData& d) {
  RecordingWriter w;
  for (const FormRow* form : f.forms) form->write(d, w);
  return w;
}

TEST(AttachSheets, EveryOfficePrintsOnOneSheetByItsCorporation) {
  const std::vector<MainSheetCase> mains = BuiltMainSheets();
  ASSERT_GE(mains.size(), 4u);  // the generic sheet (00, 36, 41) and Tokyo at least
  for (const MainSheetCase& f : mains)
    for (int top : {f.capacity, f.capacity + 1, f.capacity + 14})
      for (int tied : {-1, 4}) {
        const int kCapacity = f.capacity;
        SCOPED_TRACE(f.code + " offices " + std::to_string(top) + " tied " + std::to_string(tied));
        SheetData d = test::AttachSheetData(f.code);
        test::SetOffices(d, 0, {.top = top, .tied = tied});
        ShareOver90(d);
        const RecordingWriter main = PrintMain(f, d);
        const RecordingWriter attach = Attach(d);
        const RecordingWriter tie = Tie(d);
        for (int k = 0; k < top; ++k) {
          const std::string no = test::TopOfficeNo(k);
          SCOPED_TRACE(no);
          // Every office on exactly one sheet (the repeated ones on two
          // main forms), in the main sheet's order (by number, or the
          // busiest first): ten rows a page, further pages for more.
          const int place = f.order == sheet::OfficeOrder::Busiest ? test::BusiestPlace(k, top) : k;
          const std::string name = "あおぞらヘルパー" + std::to_string(k + 1);
          const int copies = place < f.repeated ? 2 : 1;
          EXPECT_EQ(MainLines(main, no, name) + Lines(attach, no), place < kCapacity ? copies : 1);
          EXPECT_EQ(MainLines(main, no, name), place < kCapacity ? copies : 0);
          if (place >= kCapacity) {
            EXPECT_EQ(attach.TextsAt(800, 710 + 50 * ((place - kCapacity) % 10), (place - kCapacity) / 10 + 1),
                      V{"あおぞらヘルパー" + std::to_string(k + 1) + "(" + no + ")"});
          }
          EXPECT_EQ(Lines(tie, no), 0);
        }
        EXPECT_EQ(attach.TextsAt(800, 560, 1), top > kCapacity ? V{"株式会社あおぞら介護1"} : V{});
        EXPECT_EQ(attach.PageCount(), top > kCapacity + 10 ? 2 : 1);
        for (int k = 0; k < tied; ++k) {
          const std::string no = test::TiedOfficeNo(k);
          EXPECT_EQ(MainLines(main, no, "同率ケア" + std::to_string(k + 1)) + Lines(attach, no), 0) << no;
          EXPECT_EQ(tie.TextsAt(800, 710 + 50 * k), V{"同率ケア" + std::to_string(k + 1) + "(" + no + ")"});
        }
      }
}

// Kagawa's offices stand in its 90 % block, which stays empty at 90 % or
// less by design: then no office prints on the judgement form at all.
TEST(AttachSheets, KagawaListsNoOfficeAtNinetyPercentOrLess) {
  SheetData d = test::AttachSheetData("37");
  test::SetOffices(d, 0, {.top = 3});
  d.M[0] = grid::GridTable(5, 1);
  d.M[0].AppendRow({"1", "202603", "10", "", ""});
  d.S[0] = grid::GridTable(5, 1);
  d.S[0].AppendRow({"1", "202603", "", "", "9"});
  RecordingWriter main;
  FindForm("PrintJudgeForm37")->write(d, main);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(MainLines(main, test::TopOfficeNo(k), "あおぞらヘルパー" + std::to_string(k + 1)), 0) << k;
  EXPECT_TRUE(main.FieldTexts("topName.1").empty());
}

TEST(TieAttachSheet, TiedCorporationAndItsOffices) {
  // A tie in 通所介護 only, three offices: 45 texts after the frame's 30.
  SheetData d = test::AttachSheetData("13");
  test::SetOffices(d, 0, {.top = 3});
  test::SetOffices(d, 1, {.top = 2, .tied = 3});
  RecordingWriter w = Tie(d);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Text), 30 + 45);
  EXPECT_TRUE(w.TextsAt(800, 560).empty());
  EXPECT_EQ(w.TextsAt(800, 1210), V{"株式会社同率介護2"});
  EXPECT_EQ(w.TextsAt(800, 1310), V{"同率 五郎"});
  EXPECT_EQ(w.TextsAt(300, 710), V{Caption("１", false)});
  EXPECT_EQ(w.TextsAt(300, 1160), V{Caption("１０", true)});

  // Its offices stand after twelve of the top corporation's: all three
  // print, on the first rows; the representative of the first block at 930.
  test::SetOffices(d, 0, {.top = 12, .tied = 3, .tiedAfter = true});
  test::SetOffices(d, 1, {.top = 2});
  w = Tie(d);
  EXPECT_EQ(w.TextsAt(930, 660), V{"同率 五郎"});
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(w.TextsAt(800, 710 + 50 * k),
              V{"同率ケア" + std::to_string(k + 1) + "(" + test::TiedOfficeNo(k, true) + ")"});
  EXPECT_TRUE(w.TextsAt(800, 860).empty());
  EXPECT_TRUE(w.TextsAt(800, 1210).empty());

  // Twelve tied offices: ten rows, the next block clear, the last two on a
  // second page numbered on from 11.
  test::SetOffices(d, 0, {.top = 1, .tied = 12});
  w = Tie(d);
  EXPECT_EQ(w.PageCount(), 2);
  EXPECT_EQ(w.TextsAt(800, 1160, 1), V{"同率ケア10(" + test::TiedOfficeNo(9) + ")"});
  EXPECT_TRUE(w.TextsAt(800, 1210, 1).empty());
  EXPECT_EQ(w.TextsAt(800, 710, 2), V{"同率ケア11(" + test::TiedOfficeNo(10) + ")"});
  EXPECT_EQ(w.TextsAt(300, 710, 2), V{Caption("１１", false)});
  EXPECT_EQ(Lines(w, test::TiedOfficeNo(11)), 1);
}

// A text of n bytes: full-width characters, one half-width letter when n is odd.
std::string Bytes(int n) {
  std::string s;
  for (int i = 0; i < n / 2; ++i) s += "あ";
  if (n % 2) s += "a";
  return s;
}

TEST(AttachSheets, LongTextsStepDown) {
  struct Case {
    const char* what;
    bool tie;
    const char* code;
    std::function<void(SheetData&, const std::string&)> set;
    int bytes, x, y, size;
    bool gothic = false;
  };
  const auto ownName = [](SheetData& d, const std::string& t) { d.OwnOfficeName = t; };
  const auto ownAddress = [](SheetData& d, const std::string& t) { d.OwnOfficeAddress = t; };
  // The corporation (top or tied) and the first listed office of the third block.
  const auto corp = [](int col) {
    return [col](SheetData& d, const std::string& t) {
      for (int r = 1; r < d.TH[2].RowCount(); ++r) d.TH[2].SetCells(col, r, t);
    };
  };
  const auto office = [](SheetData& d, const std::string& t) {
    for (int r = 1; r < d.TJ[2].RowCount(); ++r) d.TJ[2].SetCells(sheet::kTjName, r, t);
  };
  const Case cases[] = {
      {"own name", false, "13", ownName, 80, 520, 315, 9, true},
      {"own name", false, "13", ownName, 81, 520, 315, 8},
      {"own name", false, "13", ownName, 90, 520, 315, 8},
      {"own name", false, "13", ownName, 91, 520, 320, 7},
      {"own name Fukui", false, "18", ownName, 80, 520, 315, 9},
      {"own name", true, "13", ownName, 56, 520, 315, 9, true},
      {"own name", true, "13", ownName, 57, 520, 315, 8},
      {"own name", true, "13", ownName, 64, 520, 315, 8},
      {"own name", true, "13", ownName, 65, 520, 320, 7},
      {"own address", false, "13", ownAddress, 80, 520, 370, 9},
      {"own address", false, "13", ownAddress, 81, 520, 370, 8},
      {"own address", false, "13", ownAddress, 91, 520, 370, 7},
      {"own address", true, "13", ownAddress, 110, 520, 370, 7},
      {"own address", false, "13", ownAddress, 111, 520, 370, 6},
      {"corporation", false, "13", corp(sheet::kThName), 60, 800, 1860, 10},
      {"corporation", true, "13", corp(sheet::kThName), 61, 800, 1861, 8},
      {"address", false, "13", corp(sheet::kThAddress), 60, 800, 1910, 10},
      {"address", false, "13", corp(sheet::kThAddress), 61, 800, 1911, 8},
      {"address", false, "13", corp(sheet::kThAddress), 72, 800, 1911, 8},
      {"address", false, "13", corp(sheet::kThAddress), 73, 800, 1912, 7},
      {"address", true, "13", corp(sheet::kThAddress), 73, 800, 1911, 8},
      {"office", false, "13", office, 48, 800, 2010, 10},
      {"office", true, "13", office, 49, 800, 2011, 8},
      {"office", false, "13", office, 60, 800, 2011, 8},
      {"office", false, "13", office, 61, 800, 2012, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.tie ? " (tie) " : " ") + std::to_string(c.bytes));
    SheetData d = test::AttachSheetData(c.code);
    test::SetOffices(d, 2, {.top = 3, .tied = 1});
    const std::string text = Bytes(c.bytes);
    c.set(d, text);
    const RecordingWriter w = c.tie ? Tie(d) : Attach(d);
    const PrintRecord* r = TextRecordAt(w, c.x, c.y);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, c.size);
    EXPECT_EQ(r->font, c.gothic ? d.FontGothic : d.FontPGothic);
    EXPECT_TRUE(r->text.starts_with(text));
  }
}

TEST(AttachLayout, FrameRecordsInTheLineColour) {
  RecordingWriter w;
  w.TextOut(1, 1, "before", "f", 9, "", "N", "0");
  sheet::SheetPage page(w, "G", "P", "R+");
  DrawAttachLayout(page, kStandardAttachFrame);
  EXPECT_EQ(w.Records().size(), 1u + 59u);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Text), 1 + 30);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Line), 7);
  EXPECT_EQ(w.Count(PrintRecord::Kind::Box), 22);
  EXPECT_EQ(w.PageCount(), 1);
  for (const PrintRecord& r : w.Records())
    EXPECT_EQ(r.colour, r.kind == PrintRecord::Kind::Text ? 0 : 9);
  EXPECT_EQ(w.Records()[2].fillColour, 14);  // the own-office box hides what lies under it
  EXPECT_EQ(w.Records()[2].fillStyle, 0);
}

TEST(AttachSheets, RegisteredJobsWriteTheScript) {
  test::TempDataFolder folder;
  std::vector<sheet::PrintJob> jobs;
  sheet::ScopedPreviewHandler preview([&](const sheet::PrintJob& j) { jobs.push_back(j); });
  SheetData d = test::AttachSheetData("14");
  test::SetOffices(d, 0, {.top = 10, .tied = 1});
  for (const char* routine : {"PrintAttachSheet14", "PrintTieAttachSheet"}) {
    PrintForm(*FindForm(routine), d);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back().caption, "集中減算チェックシート 別紙");
    EXPECT_EQ(jobs.back().orientation, 0);
    EXPECT_EQ(jobs.back().paperSize, 9);
    const std::string script = store::ReadWholeFile(jobs.back().scriptPath).value_or("");
    EXPECT_NE(script.find(routine == std::string("PrintTieAttachSheet") ? "14-4 神奈川県" : "14-3 神奈川県"),
              std::string::npos);
  }
}

TEST(AttachSheets, GoldenScripts) {
  // Many offices with a tied corporation among them, one office past the
  // main sheet, and a service without referrals.
  const auto sheetOf = [](const char* code) {
    SheetData d = test::AttachSheetData(code);
    test::SetOffices(d, 0, {.top = 14, .tied = 3});
    test::SetOffices(d, 1, {.top = FirstOfficeNumber(*FindAttachSheet(sheet::AttachSheetRoutine(code)))});
    return d;
  };
  const struct {
    const char* name;
    const char* code;
    bool tie;
  } cases[] = {{"attach_13_half_year", "13", false},
               {"attach_01_date_range", "01", false},
               {"attach_33_no_period", "33", false},
               {"attach_tie_13", "13", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetData d = sheetOf(c.code);
    test::ExpectGolden(c.name, (c.tie ? Tie(d) : Attach(d)).ScriptText());
  }
}

}  // namespace
}  // namespace morivo::layouts
