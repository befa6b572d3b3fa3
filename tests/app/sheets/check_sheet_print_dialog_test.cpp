// The check-sheet print dialog over the aggregation screens: the snapshot it
// builds and what it offers.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QButtonGroup>
#include <QLabel>
#include <QAction>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/sheets/check_sheet_print_dialog.h"
#include "app/screens/sheets/monthly_form_dialog.h"
#include "core/layouts/form_table.h"
#include "core/sheet/prefecture_table.h"
#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

// Checks the check-sheet print dialog: the data snapshot it takes, the buttons it enables, and the
// jobs, pages and footers it prints per prefecture. SetUp writes a small set of stores, runs step
// 1 on them and feeds its grids to step 2; the tests then build dialogs on both screens. The own
// office's last field picks the prefecture, so a test changes that file and builds a new dialog to
// move to another one. Scoped tables, forms and preview handlers replace the real ones for the
// length of a test, and the handlers read the printed script line by line.
class PrintDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last field is one below the prefecture code: 20 stands for code 21, which is why the
    // snapshot is expected to hold "21" and the panel to name 岐阜県.
    dir.Write(store::kOwnOfficeFile, "法人,住所,03,理事長,山田,1370000001,ケアプラン中央,港区,03,鈴木,20\r\n");
    dir.Write(store::kProviderOfficeFile, "\"1300000001\",\"所一\",\"\",\"\",\"0001\",\"法人一\"\r\n");
    dir.Write(store::kCompanyFile, "\"0001\",\"法人一\",\"代表\",\"住所\",\"03\"\r\n");
    dir.Write(store::kCumulativeFile,
              "\"1\",\"202605\",\"202604\",\"P1\",\"11\",\"訪問介護\",\"1300000001\",\"\",\"f\",\"21\"\r\n");
    // The stores must be written before this point, because the screens built here take their
    // figures from them.
    step1 = std::make_unique<TfrmCheckList>(nullptr, Date{2026, 12, 17});
    step1->show();
    step1->RBtn2_1->setChecked(true);  // 前期 of 2026
    step1->Act1_F9->trigger();
    // RunStep2 works on these copies through pointers. The loop below puts them back, so the step
    // 1 grids show the tables as RunStep2 left them.
    grid::GridTable g[3] = {step1->SGridEx[0]->Table(), step1->SGridEx[1]->Table(), step1->SGridEx[2]->Table()};
    step2 = std::make_unique<TfrmChecKList2>(benefit::RunStep2({&g[0], &g[1], &g[2]}, step1->SGridEx[3]->Table()));
    for (int i = 0; i < 3; ++i) step1->SGridEx[i]->SetTable(g[i]);
  }

  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfrmCheckList> step1;
  std::unique_ptr<TfrmChecKList2> step2;
};

TEST_F(PrintDialog, BuildsTheSnapshotOnceAndOffersOnlyWhatExists) {
  TfrmCheckList3_Pr dlg(*step1, *step2);
  const sheet::SheetData& d = dlg.Data();
  EXPECT_EQ(d.PrefCode, "21");
  // The first half of 2026 runs from March to August, so the single row of April 2026 lies inside
  // it.
  EXPECT_EQ(d.PeriodStart, "2026/03/01");
  EXPECT_EQ(d.PeriodEnd, "2026/08/31");
  EXPECT_EQ(d.OwnOfficeName, "ケアプラン中央");
  EXPECT_EQ(d.FiscalYearText, "令和8年度");
  EXPECT_EQ(d.TH[0].Cells(sheet::kThName, 1), "法人一");
  // Row 1 is the first corporation, 法人一, and one office of it was counted, since the cumulative
  // store names just 1300000001.
  EXPECT_EQ(d.TH[0].Cells(sheet::kThOffices, 1), "1");
  EXPECT_EQ(dlg.Panel1->text(), ToQString("（岐阜県提出様式）"));

  // A prefecture of the test's own whose main form is not built: its button
  // stays grey with the reason, and is offered once the form exists.
  sheet::PrefectureRow row = sheet::PrefectureOf("21");
  row.mainSteps = {{{false, "PrintTestSheet"}}};
  // The pointer and the length 1 make this the whole table for the rest of the test. row is
  // declared earlier and so outlives it.
  const sheet::ScopedPrefectureTable table({&row, 1});
  TfrmCheckList3_Pr notBuilt(*step1, *step2);
  EXPECT_FALSE(notBuilt.BitBtn2->isEnabled());
  EXPECT_EQ(notBuilt.BitBtn2->toolTip(), ToQString("この様式は、まだ用意されていません。"));

  // Declared before forms because the test form writes into it by reference. The form draws
  // nothing and just copies the data it was given.
  sheet::SheetData printed;
  const layouts::ScopedForms forms(
      {{"PrintTestSheet", [&](const sheet::SheetData& data, sheet::PrintWriter&) { printed = data; }, "test"}});
  // An empty handler, so that the click below opens no real preview.
  const sheet::ScopedPreviewHandler preview([](const sheet::PrintJob&) {});
  // A new dialog is built to see the changed state, now that PrintTestSheet can be found.
  TfrmCheckList3_Pr again(*step1, *step2);
  ASSERT_TRUE(again.BitBtn2->isEnabled());
  again.BitBtn2->click();
  EXPECT_EQ(printed.OwnOfficeNo, "1370000001");
}

// "通常の指定様式" for each prefecture code: every job it runs, in order,
// with its caption, orientation, page count and footer identifier, and the
// messages shown between them. Each form to come adds its row.
TEST_F(PrintDialog, MainButtonPerPrefectureCode) {
  // One print job as the preview handler sees it. An orientation of 1 is landscape. The footer is
  // that of the last page, so a job of several pages is recognised by its final form: for code 11
  // that is 11-2 after four pages. The defaulted comparison lets whole job lists be compared at
  // once.
  struct Job {
    std::string caption;
    int orientation;
    int pages;
    std::string footer;
    bool operator==(const Job&) const = default;
  };
  // The blanks at the end of the footer texts are part of the expected value, since the footer is
  // compared exactly as it stands in the script.
  const Job generic{"集中減算チェックシート 汎用", 0, 1, "Morivo Care  00-1 汎用 "};
  const Job tokyo{"集中減算チェックシート 東京都", 0, 1, "Morivo Care  13-1 東京都  "};
  // What one prefecture must give. The jobs and the messages are each compared in order, and an
  // entry that is not enabled must have neither.
  struct Case {
    const char* addresseeIndex;  // the own office's prefecture, one below its code
    bool enabled;
    std::vector<Job> jobs;
    std::vector<std::string> messages;
  } cases[] = {
      {"-1", true, {generic}, {}},             // 00: no prefecture chosen
      {"00", true, {{"集中減算チェックシート 北海道", 0, 1, "Morivo Care  01-1 北海道 "}}, {}},
      {"01", true, {{"集中減算チェックシート ", 0, 2, "Morivo Care  02-2 青森 "}}, {}},  // 02: a service over 90 %, no 02-3
      {"02", true, {{"集中減算チェックシート 岩手県", 0, 1, "Morivo Care  03-1 岩手県  "}}, {}},
      {"03", true, {{"集中減算チェックシート 宮城県", 0, 1, "Morivo Care  04-1 宮城県  "}}, {}},
      {"04", true, {{"集中減算チェックシート 秋田", 0, 1, "Morivo Care  05-1 秋田県  "}}, {}},
      {"05", true, {{"集中減算チェックシート 山形", 0, 1, "Morivo Care  06-1 山形県  "}}, {}},
      {"06", true, {{"集中減算チェックシート 福島", 0, 1, "Morivo Care  07-1 福島県  "}}, {}},
      {"07", true, {{"集中減算チェックシート 茨城県", 0, 1, "Morivo Care  08-1 茨城県  "}}, {}},
      {"08", true, {{"集中減算チェックシート 栃木県", 0, 1, "Morivo Care  09-1 栃木県  "}}, {}},
      {"09", true, {{"集中減算チェックシート 群馬県", 1, 1, "Morivo Care  10-1 群馬県  "}}, {}},
      {"10", true, {{"集中減算チェックシート 埼玉県", 1, 4, "Morivo Care  11-2 埼玉  "}}, {}},  // 11: 11-1 and a 11-2 page a service
      {"11", true, {{"集中減算チェックシート 千葉県", 0, 1, "Morivo Care  12-1 千葉県  "}}, {}},
      {"12", true, {tokyo}, {}},               // 13
      {"13", true, {{"集中減算チェックシート 神奈川県", 0, 4, "Morivo Care  14-2 神奈川 "}}, {}},
      {"14", true, {{"集中減算チェックシート ", 0, 2, "Morivo Care  15-2 新潟県  "}}, {}},  // 15: 15-1 and 15-2
      {"15", true, {{"集中減算チェックシート 富山", 0, 1, "Morivo Care  16-1 富山県  "}}, {}},
      {"16", true, {{"集中減算チェックシート 石川", 0, 1, "Morivo Care  17-1 石川県  "}}, {}},
      {"17", true, {{"集中減算チェックシート 福井", 0, 1, "Morivo Care  18-1 福井県  "}}, {}},
      {"23", true, {{"集中減算チェックシート 三重県", 0, 1, "Morivo Care  24-1 三重県  "}}, {}},
      {"24", true,  // 25: the report, then its judgement form a page a service
       {{"集中減算チェックシート 滋賀県", 0, 1, "Morivo Care  25-1 滋賀県  "},
        {"集中減算チェックシート ", 1, 3, "Morivo Care  25-2 滋賀県  "}},
       {"続けて判定様式を出力します。"}},
      {"18", true, {{"集中減算チェックシート 山梨県", 0, 4, "Morivo Care  19-2 山梨県  "}}, {}},  // 19: 19-1 and a 19-2 a service
      {"19", true, {{"集中減算チェックシート ", 0, 1, "Morivo Care  20-1 長野県  "}}, {}},
      {"22", true, {{"集中減算チェックシート ", 0, 2, "Morivo Care  23-2 愛知県  "}}, {}},
      {"20", true, {{"集中減算チェックシート 岐阜県", 0, 2, "Morivo Care  21-2 岐阜県  "}}, {}},  // 21: 21-1 and 21-2
      {"21", true, {{"集中減算チェックシート 静岡県", 0, 1, "Morivo Care  22-1 静岡県  "}}, {}},
      {"28", true, {{"集中減算チェックシート 奈良県", 0, 1, "Morivo Care  29-1 奈良県  "}}, {}},
      {"25", true, {{"集中減算チェックシート 京都府", 0, 2, "Morivo Care  26-2 京都府  "}},
       {"京都府の提出用紙は様式１の裏面に様式２を印刷する必要があるようです。\r"
        "両面印刷が可能なプリンタならば両面印刷に設定してください。\r"
        "両面印刷が出来ないプリンタの場合は印刷設定画面で１ページづつ指定し\r"
        "用紙を表裏印刷してください。"}},  // 26: the duplex message first
      {"26", true, {{"集中減算チェックシート 大阪府", 0, 2, "Morivo Care  27-2 大阪府  "}}, {}},
      {"27", true,  // 28: the judgement form, then the tally, a page a service
       {{"集中減算チェックシート 兵庫", 0, 1, "Morivo Care  28-1 兵庫県  "},
        {"集中減算チェックシート 兵庫", 1, 3, "Morivo Care  28-2 兵庫県  "}},
       {"続けて集計表を出力します。"}},
      {"32", true, {{"集中減算チェックシート 岡山県", 0, 2, "Morivo Care  33-2 岡山県  "}}, {}},
      {"33", true, {{"集中減算チェックシート 広島県", 0, 2, "Morivo Care  34-2 広島県  "}}, {}},
      {"34", true, {{"集中減算チェックシート 山口県", 0, 4, "Morivo Care  35-4 山口県  "}},
       {"山口県では「可能な限り両面コピーにより提出」を推奨しています。\r"
        "両面印刷が可能なプリンタでは両面印刷に設定し印刷を行ってください。\r"
        "両面印刷が出来ないプリンタでも印刷設定画面で１ページづつ印刷する\r"
        "ページを指定することによって両面印刷をすることが出来ます。"}},  // 35: the duplex message first
      {"29", true, {{"集中減算チェックシート 和歌山", 0, 3, "Morivo Care  30-3 和歌山県  "}}, {}},
      {"30", true, {{"集中減算チェックシート 鳥取県", 0, 2, "Morivo Care  31-2 鳥取県  "}}, {}},
      {"35", true, {generic}, {}},             // 36: the generic forms
      {"31", true,  // 32: the notification, then the judgement form a page a service
       {{"集中減算チェックシート 島根県", 0, 1, "Morivo Care  32-1 島根県  "},
        {"集中減算チェックシート ", 1, 3, "Morivo Care  32-2 島根県  "}},
       {"続けて「判定様式２」を出力します。"}},
      {"36", true, {{"集中減算チェックシート ", 1, 3, "Morivo Care  37-2 香川県  "}}, {}},  // 37: a page a service
      {"37", true, {{"集中減算チェックシート 愛媛県", 0, 1, "Morivo Care  38-1 愛媛県  "}}, {}},
      {"38", true, {{"集中減算チェックシート 高知県", 0, 1, "Morivo Care  39-1 高知県  "}}, {}},
      {"39", true, {{"集中減算チェックシート 福岡県", 0, 1, "Morivo Care  40-1 福岡県 "}}, {}},
      {"40", true, {generic}, {}},             // 41: the generic forms
      {"41", true,  // 42: the notification, then the judgement form a page a service
       {{"集中減算チェックシート 長崎県", 0, 1, "Morivo Care  42-1 長崎県  "},
        {"集中減算チェックシート ", 1, 3, "Morivo Care  42-2 長崎県  "}},
       {"続けて「判定様式２」を出力します。"}},
      {"42", true, {{"集中減算チェックシート ", 1, 3, "Morivo Care  43-1 熊本県  "}}, {}},  // 43: a page a service
      {"43", true, {{"集中減算チェックシート 大分県", 0, 1, "Morivo Care  44-1 大分県  "}}, {}},
      {"44", true, {{"集中減算チェックシート 宮崎", 0, 3, "Morivo Care  45-3 宮崎県  "}}, {}},
      {"45", true, {{"集中減算チェックシート 鹿児島", 0, 3, "Morivo Care  46-3 鹿児島県  "}}, {}},
      {"46", true, {{"集中減算チェックシート 沖縄県", 0, 2, "Morivo Care  47-2 沖縄 "}}, {}},
      {"96", true, {tokyo, generic}, {"次へ"}},  // 97: two forms with a message between
      {"97", false, {}, {}},                   // 98: forms not built
  };
  // The test's own codes 97 and 98 beside the real rows.
  std::vector<sheet::PrefectureRow> rows(sheet::BuiltInPrefectures().begin(), sheet::BuiltInPrefectures().end());
  sheet::PrefectureRow two = sheet::PrefectureOf("13");
  two.code = 97;
  // In a step, false goes with the name of a form and true with a message to show. These three
  // steps therefore give a Tokyo job, the message 次へ and a generic job.
  two.mainSteps = {{{false, "PrintCheckSheet13"}, {true, "次へ"}, {false, "PrintCheckSheetGeneric"}}};
  sheet::PrefectureRow none = two;
  none.code = 98;
  // No form is registered under this name, so the button for code 98 must stay disabled.
  none.mainSteps = {{{false, "PrintTestSheet98"}}};
  rows.push_back(two);
  rows.push_back(none);
  // The list is complete before it is handed over, and being declared earlier it outlives the
  // scoped table.
  const sheet::ScopedPrefectureTable table(rows);

  std::vector<Job> jobs;
  const sheet::ScopedPreviewHandler preview([&](const sheet::PrintJob& job) {
    const std::string script = dir.Read(job.scriptPath.filename().string());
    // Counting starts at 1 because an E line stands between pages: a script with three of them has
    // four pages.
    int pages = 1;
    // Overwritten by each footer found, so the last page's remains. The number 11 in the cuts
    // below is the length of a head such as "T1600;2880;"; the text runs from there to the next
    // semicolon.
    std::string footer;
    for (std::size_t at = 0; at < script.size();) {
      // When the last line has no line end, find gives npos and min turns it into the script's
      // size. at then moves past the end and the loop stops.
      const std::size_t end = std::min(script.find("\r\n", at), script.size());
      const std::string line = script.substr(at, end - at);
      if (line == "E") ++pages;
      // The last page's footer, where portrait and landscape pages carry it.
      if (line.starts_with("T1600;2880;") || line.starts_with("T1600;2870;") || line.starts_with("T2400;2000;"))
        footer = line.substr(11, line.find(';', 11) - 11);
      // Gunma's landscape page and Hyogo's tally carry it further right.
      if (line.starts_with("T2500;2000;") || line.starts_with("T2500;1960;"))
        footer = line.substr(11, line.find(';', 11) - 11);
      // The judgement forms' landscape footer and Shiga's report's.
      if (line.starts_with("T2300;2020;") || line.starts_with("T200;2870;")) {
        // The heads matched here differ in length, 11 characters for "T2300;2020;" and 10 for
        // "T200;2870;", so the start of the text is found after the second semicolon and not at a
        // fixed place.
        const std::size_t from = line.find(';', line.find(';') + 1) + 1;
        footer = line.substr(from, line.find(';', from) - from);
      }
      at = end + 2;
    }
    jobs.push_back({job.caption, job.orientation, pages, footer});
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.addresseeIndex);
    // Has to be written before the dialog is built, as the dialog takes the prefecture from this
    // file. The two aggregation screens stay the same for all cases.
    dir.Write(store::kOwnOfficeFile, std::string("法人,住所,03,理事長,山田,1370000001,ケアプラン中央,港区,03,鈴木,") +
                                         c.addresseeIndex + "\r\n");
    jobs.clear();
    // The scripted dialogs keep the messages of earlier cases. Remembering the count lets the
    // comparison below start at the first message of this case.
    const std::size_t shown = dialogs.Messages().size();
    TfrmCheckList3_Pr dlg(*step1, *step2);
    EXPECT_EQ(dlg.BitBtn2->isEnabled(), c.enabled);
    if (dlg.BitBtn2->isEnabled()) dlg.BitBtn2->click();
    EXPECT_EQ(jobs, c.jobs);
    const std::vector<std::string> all = dialogs.Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end()), c.messages);
  }
}

TEST_F(PrintDialog, TheColourChoiceIsStored) {
  TfrmCheckList3_Pr dlg(*step1, *step2);
  dlg.Act_ColorSetExecute();
  dlg.RadioGroup1->button(2)->setChecked(true);
  dlg.Button1Click();
  // The open dialog's own snapshot must take the new colour as well, not just the dialogs built
  // after it.
  EXPECT_EQ(dlg.Data().LineColor, "N");
  TfrmCheckList3_Pr next(*step1, *step2);
  EXPECT_EQ(next.Data().LineColor, "N");
  // Stores the first choice again, so the test does not end with the third one stored.
  next.RadioGroup1->button(0)->setChecked(true);
  next.Button1Click();
}

TEST_F(PrintDialog, MonthlyFormDialogTicksOnlyMonthsWithReferrals) {
  TfrmCheckList3_Pr dlg(*step1, *step2);
  TfrmCheckList4_Pr monthly(dlg.Data());
  // Box 0 is the first month of the period, March 2026, shown as year 8 of 令和 (2026 less 2018).
  // April, the one month with a referral, is box 1.
  EXPECT_EQ(monthly.ChkB[0]->text(), ToQString("令和08年03月"));
  EXPECT_FALSE(monthly.ChkB[0]->isEnabled());  // nobody in March
  EXPECT_TRUE(monthly.ChkB[1]->isChecked());   // April
  // April was the one ticked month, so the print button now has nothing to print and must answer
  // with the message.
  monthly.ChkB[1]->setChecked(false);
  monthly.BitBtn1Click();
  EXPECT_EQ(dialogs.Messages().back(), "印刷対象月が選択されていません。\r印刷月を指定してください。");
}

// The monthly-form dialog of each prefecture that has one: months 2 and 5
// ticked (month 1 has clients too), every service with clients in both; one
// job of six blocks in service order, each page with the prefecture's
// identifier.
TEST_F(PrintDialog, MonthlyFormPerPrefectureCode) {
  // Three services in three months for two persons make 18 rows, numbered by n from 1. The service
  // name is left empty in them, so the names expected on the pages cannot come from the store.
  std::string rows;
  int n = 0;
  for (const char* service : {"11", "15", "17"})
    for (const char* month : {"202603", "202604", "202607"})
      for (const char* person : {"P1", "P2"})
        rows += "\"" + std::to_string(++n) + "\",\"202609\",\"" + month + "\",\"" + person + "\",\"" + service +
                "\",\"\",\"1300000001\",\"\",\"f\",\"21\"\r\n";
  dir.Write(store::kCumulativeFile, rows);
  // The screens from SetUp were calculated from the old single row. Both steps are run again here,
  // in the same way, on the rows just written.
  TfrmCheckList first(nullptr, Date{2026, 12, 17});
  first.show();
  first.RBtn2_1->setChecked(true);
  first.Act1_F9->trigger();
  grid::GridTable g[3] = {first.SGridEx[0]->Table(), first.SGridEx[1]->Table(), first.SGridEx[2]->Table()};
  TfrmChecKList2 second(benefit::RunStep2({&g[0], &g[1], &g[2]}, first.SGridEx[3]->Table()));
  for (int i = 0; i < 3; ++i) first.SGridEx[i]->SetTable(g[i]);

  // The three texts that identify a printed page. Each is picked out by the position at which the
  // script draws it.
  struct Page {
    std::string identifier, service, month;
    bool operator==(const Page&) const = default;
  };
  std::vector<std::string> captions;
  std::vector<Page> pages;
  const sheet::ScopedPreviewHandler preview([&](const sheet::PrintJob& job) {
    captions.push_back(job.caption);
    const std::string script = dir.Read(job.scriptPath.filename().string());
    // Each job begins with a page of its own; the loop below fills the last entry and would have
    // none to fill without this.
    pages.emplace_back();
    // Returns the text between the given head and the next semicolon: for a line starting
    // "T450;280;訪問介護;" and the head "T450;280;" that is 訪問介護.
    auto field = [](const std::string& line, const char* head) {
      const std::size_t from = std::strlen(head);
      return line.substr(from, line.find(';', from) - from);
    };
    for (std::size_t at = 0; at < script.size();) {
      const std::size_t end = std::min(script.find("\r\n", at), script.size());
      const std::string line = script.substr(at, end - at);
      // An E line ends the page, so what follows is recorded in a new entry. Six pages need five
      // such lines.
      if (line == "E") pages.emplace_back();
      if (line.starts_with("T1600;2880;")) pages.back().identifier = field(line, "T1600;2880;");
      if (line.starts_with("T450;280;")) pages.back().service = field(line, "T450;280;");
      if (line.starts_with("T450;340;")) pages.back().month = field(line, "T450;340;");
      at = end + 2;
    }
  });
  // The identifiers keep their trailing blanks, two after 新潟 but one after 長崎, because they are
  // compared exactly.
  const struct {
    const char* addresseeIndex;  // one below the code
    const char* identifier;
  } cases[] = {
      {"14", "Morivo Care  15-0 新潟  "}, {"15", "Morivo Care  16-0 富山  "}, {"20", "Morivo Care  21-0 岐阜  "},
      {"24", "Morivo Care  25-0 滋賀  "}, {"31", "Morivo Care  32-0 島根  "}, {"36", "Morivo Care  37-1 香川  "},
      {"41", "Morivo Care  42-3 長崎 "},  {"42", "Morivo Care  43-2 熊本 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.addresseeIndex);
    dir.Write(store::kOwnOfficeFile, std::string("法人,住所,03,理事長,山田,1370000001,ケアプラン中央,港区,03,鈴木,") +
                                         c.addresseeIndex + "\r\n");
    captions.clear();
    pages.clear();
    TfrmCheckList3_Pr dlg(first, second);
    // The names are keyed by corporation number and come from the company file written in SetUp.
    // at() throws if the number is missing.
    EXPECT_EQ(dlg.Data().CorporationNames.at("0001"), "法人一");
    TfrmCheckList4_Pr monthly(dlg.Data());
    ASSERT_TRUE(monthly.ChkB[0]->isChecked());
    // March has clients and starts out ticked. Clearing it shows that the choice decides what is
    // printed, and not merely which months have clients.
    monthly.ChkB[0]->setChecked(false);
    EXPECT_TRUE(monthly.ChkB[1]->isChecked());
    // Counting from March as box 0, box 4 is July.
    EXPECT_TRUE(monthly.ChkB[4]->isChecked());
    monthly.BitBtn1Click();
    // A single caption means that all ticked months and services go into one job, not one job
    // each.
    EXPECT_EQ(captions, std::vector<std::string>{"特定事業所集中減算に係る判定様式"});
    // The service is the outer loop and the month the inner one: both months of 訪問介護 come first,
    // then those of 通所介護 and 福祉用具貸与, six pages in all.
    std::vector<Page> expected;
    for (const char* service : {"訪問介護", "通所介護", "福祉用具貸与"})
      for (const char* month : {"令和08年04月", "令和08年07月"}) expected.push_back({c.identifier, service, month});
    EXPECT_EQ(pages, expected);
  }
}

}  // namespace
}  // namespace morivo
