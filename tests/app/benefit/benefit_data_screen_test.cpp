// The benefit-data screen driven as a user would: read a file through the
// file dialog, move it into the store, look at it in its orders, delete,
// check for duplicates and go on to the aggregation.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sys/resource.h>

#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/platform/settings.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/benefit/duplicates_dialog.h"
#include "app/screens/benefit/same_month_service_dialog.h"
#include "app/screens/shell/main_menu.h"
#include "core/benefit/benefit_fixture.h"
#include "core/store/masters.h"
#include "support/file_size_limit.h"
#include "support/scoped_env.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {
using test::ScopedEnv;

using benefit::test::BenefitFile;
using benefit::test::Detail;

// A fixed day, handed to the screens in place of the real date; it comes back as 2026/06/17 in the
// read history.
const Date kToday{2026, 6, 17};

const char kCutMessage[] =
    "ファイル「cut.csv」は、途中で切れているようです（最後の行が終了レコードではありません）。\r"
    "コピーやダウンロードが途中で止まった可能性があります。\r"
    "元の場所からファイルをもう一度取り直して、読み込んでください。\r"
    "処理を中止します。";

// InfoA.CSV of an office with the given number.
std::string OwnOffice(const std::string& officeNo) {
  // The office number is the sixth field and may be empty. The office name after it is the one the
  // question about another office's file quotes.
  return JoinCommaText({"社会福祉法人みどり会", "東京都港区芝１", "03-1111-2222", "理事長", "山田 太郎", officeNo,
                        "みどりケアプラン", "東京都港区芝２", "03-3333-4444", "鈴木 花子", "12"}) +
         "\r\n";
}

// Ten fields, with the serial passed as text to keep its leading zeros. The service name is looked
// up from the code, so the two agree in every row built here.
std::string StoreRow(const std::string& no, const std::string& month, const std::string& person,
                     const std::string& code, const std::string& office, const std::string& file) {
  return JoinQuotedFields({no, "202606", month, person, code, benefit::ServiceTypeName(code), office, "", file,
                           "23"}) +
         "\r\n";
}

// Starts at row 1 because row 0 holds the headings. Cells takes the column first and then the row.
std::vector<std::string> Column(const TStringGridEx* g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g->RowCount(); ++r) out.push_back(g->Cells(col, r));
  return out;
}

class DataReadScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The one office registered at the start. Rows naming another number, such as 1310000077, have
    // no name to show until a move adds an entry for it.
    dir.Write(store::kProviderOfficeFile, "\"1310000001\",\"ケア 中央\",\"\",\"\",\"0001\",\"法人一\"\r\n");
    // Set again for each test because an accepted read overwrites it with the folder of the file
    // read.
    settings::WriteString(settings::kSectionMain, settings::kReadDataFolder, Q(dir.path()));
  }
  static QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

  // Every file of the data folder and its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.is_regular_file() && !test::IsLockFile(e.path())) files[e.path().filename().string()] = dir.Read(e.path().filename().string());
    return files;
  }

  // Answers the questions before the file dialog and after it with Yes.
  void ReadThrough(TfrmDataRead& s, const std::string& name) {
    // The answers are appended, so one queued earlier by the caller is used first. Two are enough
    // when no read is pending; with one on the screen, the question about discarding it needs
    // another Yes before these.
    dialogs.answers.insert(dialogs.answers.end(), {Answer::Yes, Answer::Yes});
    dialogs.paths.push_back(Q(dir / name));
    s.Act1_Read->trigger();
  }

  // Runs fn on the next modal dialog that opens, then closes it.
  template <class Fn>
  void OnNextModal(Fn fn) {
    // The timer runs after this function has returned, so fn is captured by copy. Locals that fn
    // refers to stay alive because the caller is then held in the trigger that opened the dialog.
    // The reject() ends the dialog's event loop and lets that trigger return.
    QTimer::singleShot(0, [fn] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        fn(d);
        d->reject();
      }
    });
  }

  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
};

TEST_F(DataReadScreen, ReadsAFileAndMovesItIntoTheStore) {
  // Two people and three rows: two rows in 202605 and one in 202604. These give the counts 2, 3,
  // 2, 1 in the totals row further down. The third row names an unregistered office.
  dir.Write("k202606.csv",
            BenefitFile("202606", {Detail("202605", "131001", "0000000001", "23", "1310000001", "11"),
                                   Detail("202605", "131001", "0000000001", "23", "1310000001", "15"),
                                   Detail("202604", "131001", "0000000002", "21", "1310000077", "17")}));
  TfrmDataRead s(nullptr, kToday);
  s.show();
  EXPECT_EQ(s.StatusBar1->PanelText(0), "未読込");
  // isHidden() reports whether the panel itself was hidden. isVisible() would also be false
  // whenever the panel's page is not the current tab.
  EXPECT_TRUE(!s.Panel4->isHidden());
  // The notice covers its whole page once the page is shown, so no empty
  // grid shows beside it.
  s.PageControl1->setCurrentIndex(1);
  // Lets the pending layout work run; before that the panel may not have its final size.
  QApplication::processEvents();
  EXPECT_EQ(s.Panel4->geometry(), s.Panel4->parentWidget()->rect());
  EXPECT_FALSE(s.Act1_F6->isEnabled());
  EXPECT_TRUE(s.Act1_F2->isEnabled());
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("0"));
  // Taken once the screen is open, so the comparison after the read covers the read alone.
  const auto before = Files();

  ReadThrough(s, "k202606.csv");
  // The start question, the file dialog, the question about the chosen file and the closing
  // notice, in that order.
  ASSERT_EQ(dialogs.asked.size(), 4u);
  EXPECT_EQ(dialogs.asked[0].text.rfind("給付管理票データ(*.csv)の読込を行います。", 0), 0u);
  EXPECT_EQ(dialogs.asked[1].kind, ScriptedDialogs::Kind::OpenFile);
  EXPECT_EQ(dialogs.asked[1].path, Q(dir.path())) << "the dialog starts in ReadDataFolder";
  EXPECT_EQ(dialogs.asked[1].name, QStringLiteral("*.csv"));
  EXPECT_EQ(dialogs.asked[2].text.rfind("ファイル名：", 0), 0u);
  EXPECT_EQ(dialogs.asked[3].text.rfind("k202606.csvの読み込みが終了しました。\r", 0), 0u);
  EXPECT_EQ(s.ReadLoadedFlag(), "1");
  EXPECT_EQ(s.StatusBar1->PanelText(0), "読込済");
  EXPECT_FALSE(!s.Panel4->isHidden());
  EXPECT_TRUE(s.Act1_F6->isEnabled());
  EXPECT_EQ(s.PageControl1->currentIndex(), 1);
  EXPECT_EQ(s.Label_FileName->text(), QStringLiteral("k202606.csv"));
  // The third office name is empty because the number is not registered, and the read does not
  // register it. The move does, which is why the store grid later shows a placeholder name for the
  // same row.
  EXPECT_EQ(Column(s.SGridEx2, 7), (std::vector<std::string>{"ケア 中央", "ケア 中央", ""}));
  // 提出月, 利用者数, データ数, then 202605 .. 202601 and 範囲外.
  EXPECT_EQ(s.SGridEx2_T->Table().Rows(1),
            (grid::Row{"202606", "2", "3", "2", "1", "0", "0", "0", "0"}));
  EXPECT_EQ(s.SGridEx2_T->Cells(3, 0), "202605");
  EXPECT_EQ(Files(), before) << "a read writes nothing";
  test::Screenshot(&s, "data_read_read");

  s.Act1_F6->trigger();
  const std::vector<std::string> m = dialogs.Messages();
  // The notice that ended the read, then two from the move. The move's are looked up from the end
  // of the list.
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[m.size() - 2].rfind("累積・給付管理票データに移動しました。\r", 0), 0u);
  EXPECT_EQ(m.back().rfind("サービス提供事業所情報がないデータが読み込まれました。\r", 0), 0u);
  EXPECT_EQ(s.ReadLoadedFlag(), "0");
  EXPECT_TRUE(!s.Panel4->isHidden());
  EXPECT_EQ(s.PageControl1->currentIndex(), 2);
  EXPECT_EQ(s.CBox3->currentIndex(), 0);
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("3"));
  EXPECT_EQ(Column(s.SGridEx3, 0), (std::vector<std::string>{"000001", "000002", "000003"}));
  EXPECT_EQ(s.SGridEx3->Cells(7, 3), "詳細未登録（事業所№:1310000077）");
  EXPECT_EQ(s.SGridEx3->CurrentRow(), 3) << "the last row is selected";
  // The last two fields are the earliest and latest service months in the file, not the order in
  // which its rows stood.
  EXPECT_EQ(s.SGridEx1->Table().Rows(1),
            (grid::Row{"1", "2026/06/17", "k202606.csv", "202606", "2", "3", "202604", "202605"}));
  // The move also writes the unknown office to the provider file, so that its rows have an entry
  // to refer to.
  EXPECT_NE(dir.Read(store::kProviderOfficeFile).find("1310000077"), std::string::npos);
  // Loads the stores from disk again, to show that the screen's copy and the files agree after the
  // move.
  EXPECT_EQ(benefit::LoadBenefitStores().stores.cumulative, s.Data().stores.cumulative);
  test::Screenshot(&s, "data_read_store");

  // The same file again is refused and changes nothing.
  const auto moved = Files();
  dialogs.asked.clear();
  // Two answers are enough again, since the move cleared the pending read.
  ReadThrough(s, "k202606.csv");
  EXPECT_EQ(dialogs.Messages().back(),
            "k202606.csvは、既に読み込まれています。\r"
            "再度読み込みの必要がある場合は、読込済データを削除してから行ってください。");
  EXPECT_EQ(s.ReadLoadedFlag(), "0");
  EXPECT_EQ(Files(), moved);
}

TEST_F(DataReadScreen, ARefusedOrCancelledReadKeepsTheReadOnTheScreen) {
  // The registered number matches the office the other test files carry, so theirs.csv is the one
  // file here that raises the question about another office.
  dir.Write(store::kOwnOfficeFile, OwnOffice(benefit::test::kFileOffice));
  dir.Write("a.csv", BenefitFile("202606", {Detail("202605", "131001", "1", "23", "1310000001", "11")}));
  const std::string whole = BenefitFile("202606", {Detail("202605", "131001", "4", "23", "1310000001", "11"),
                                                   Detail("202605", "131001", "5", "23", "1310000001", "11")});
  dir.Write("cut.csv", whole.substr(0, whole.size() - 30));  // the end record and part of a client lost
  dir.Write("theirs.csv",
            BenefitFile("202606", {Detail("202605", "131001", "6", "23", "1310000001", "11")}, "1370000099"));
  dir.Write("kyufu\xC3\x9F.csv", BenefitFile("202606", {Detail("202605", "131001", "3", "23", "1310000001", "11")}));
  // The contents are ordinary benefit data, so the refusal can come only from the file name.
  dir.Write("SE202606.csv", BenefitFile("202606", {Detail("202605", "131001", "2", "23", "1310000001", "11")}));
  // Complete from control record to end record, but the control record carries 822 where the
  // accepted files built further down carry 821.
  dir.Write("other.csv", benefit::test::Control("202606", "822") + "\r\n" + benefit::test::SummaryRecord() +
                             "\r\n" + benefit::test::EndRecord() + "\r\n");
  TfrmDataRead s(nullptr, kToday);
  s.show();
  ReadThrough(s, "a.csv");
  ASSERT_EQ(s.ReadLoadedFlag(), "1");
  const auto before = Files();

  struct Case {
    const char* what;
    std::deque<Answer> answers;
    QString path;  // empty: the file dialog is cancelled
    const char* message;  // the refusal; empty when the command just ends
  };
  // The answers follow the order of the questions: discard the pending read, start, accept the
  // chosen file, accept another office. The claim file is refused after three Yes answers. The
  // name with ß takes two, which shows that it is turned down before the third question.
  const Case cases[] = {
      {"no to discarding", {Answer::Cancel}, QString(), ""},
      {"yes, then no to reading", {Answer::Yes, Answer::Cancel}, QString(), ""},
      {"yes, then the file dialog cancelled", {Answer::Yes, Answer::Yes}, QString(), ""},
      {"a claim file", {Answer::Yes, Answer::Yes, Answer::Yes}, Q(dir / "SE202606.csv"),
       "このファイルは、請求データファイルだと思います。\r給付管理票データファイルを指定してください。\r処理を中止します。"},
      {"not benefit data", {Answer::Yes, Answer::Yes, Answer::Yes}, Q(dir / "other.csv"),
       "このデータは、給付管理票データではありません。処理を中止します。"},
      {"a missing file", {Answer::Yes, Answer::Yes, Answer::Yes}, Q(dir / "gone.csv"),
       "このフォルダに指定されたファイルは存在しません。処理を中止します。"},
      {"a file cut short", {Answer::Yes, Answer::Yes, Answer::Yes}, Q(dir / "cut.csv"), kCutMessage},
      {"another office's file, cancelled", {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Cancel},
       Q(dir / "theirs.csv"), ""},
      // ß (UTF-8): refused as soon as it is chosen, before any question shows it.
      {"a name cp932 cannot hold", {Answer::Yes, Answer::Yes}, Q(dir / "kyufu\xC3\x9F.csv"),
       "ファイル名に、使えない文字が含まれています。\rファイル名を変えてから、もう一度読み込んでください。"},
  };
  // One screen serves all cases, so each starts from the a.csv read that the one before had to
  // leave intact.
  for (const Case& c : cases) {
    dialogs.asked.clear();
    // Assigned rather than appended, so that answers left over from a failed case cannot shift the
    // next one.
    dialogs.answers = c.answers;
    dialogs.paths.clear();
    if (!c.path.isEmpty()) dialogs.paths.push_back(c.path);
    s.Act1_Read->trigger();
    EXPECT_EQ(dialogs.asked.front().text.rfind("a.csv読込・表示中（累積データに移動未）\r", 0), 0u) << c.what;
    const std::vector<std::string> m = dialogs.Messages();
    // An empty message stands for no notice at all, not for a notice without text.
    if (std::string(c.message).empty())
      EXPECT_TRUE(m.empty()) << c.what;
    else
      EXPECT_EQ(m, std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(s.ReadLoadedFlag(), "1") << c.what;
    EXPECT_EQ(s.Label_FileName->text(), QStringLiteral("a.csv")) << c.what;
    // Insurer number and person number joined by a hyphen. The refused files hold persons 2 to 6,
    // so a row from one of them would show here.
    EXPECT_EQ(s.SGridEx2->Cells(3, 1), "131001-1") << c.what;
    EXPECT_EQ(Files(), before) << c.what;
    EXPECT_TRUE(dialogs.answers.empty()) << c.what << ": every question was asked";
  }
  EXPECT_EQ(settings::ReadString(settings::kSectionMain, settings::kReadDataFolder), Q(dir.path()))
      << "only an accepted read is remembered";

  // F8 discards without a question; closing with a read asks, Cancel keeps.
  // Esc on the open order list only closes the list; the next Esc asks.
  dialogs.asked.clear();
  dialogs.answers = {Answer::Cancel};
  s.activateWindow();
  // Key presses go to the focus widget, and there is none until the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  s.PageControl1->setCurrentIndex(2);
  s.CBox3->showPopup();
  QApplication::processEvents();
  // Without an open list the first Esc would go to the screen itself and prove nothing about the
  // list.
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(dialogs.asked.empty());
  // The list is closed now, so this Esc reaches the screen. It takes the queued Cancel, and the
  // screen stays open with its read.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(s.isVisible());
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].text.rfind("a.csvの給付管理票データを読込中です。\r", 0), 0u);
  // No answer is queued for this. The count of one question at the end of the test covers both
  // this discard and the close after it.
  s.Act1_F8->trigger();
  EXPECT_EQ(s.ReadLoadedFlag(), "0");
  EXPECT_TRUE(s.SGridEx2->Table().IsEmptyTable());
  EXPECT_EQ(s.SGridEx2_T->Cells(3, 0), "");
  s.reject();
  EXPECT_FALSE(s.isVisible());
  EXPECT_EQ(dialogs.asked.size(), 1u) << "no question without a read";
}

// With an own office registered, a file that names another is asked about
// before it is read: the question names both numbers and the registered
// office's name. Without a registered number, or when the numbers agree,
// nothing is asked.
TEST_F(DataReadScreen, AnotherOfficesFileIsNamedBeforeItIsRead) {
  const std::string mine = benefit::test::kFileOffice, theirs = "1370000099", third = "1370000055";
  const std::string d = Detail("202605", "131001", "1", "23", "1310000001", "11");
  // Builds the file record by record so that the control and summary records can name different
  // offices.
  auto file = [&](const std::string& control, const std::string& summary) {
    return benefit::test::Control("202606", "821", control) + "\r\n" + benefit::test::SummaryRecord(summary) +
           "\r\n" + d + "\r\n" + benefit::test::EndRecord() + "\r\n";
  };
  // In own, nullptr means no file and "" a file with an empty number; neither raises the question.
  // In named, a number equal to the registered one is left out and a repeated one appears once,
  // the control record's first. So theirs with third gives "1370000099、1370000055", while theirs
  // in both records gives just "1370000099".
  struct Case {
    const char* what;
    const char* own;  // InfoA.CSV's office number; nullptr: no InfoA.CSV
    std::string text;
    std::string named;  // the numbers the question names; empty: no question
  } cases[] = {
      {"no own office", nullptr, file(theirs, theirs), ""},
      {"an own office without a number", "", file(theirs, theirs), ""},
      {"the own office's file", mine.c_str(), file(mine, mine), ""},
      {"another office's file", mine.c_str(), file(theirs, theirs), theirs},
      {"only the summary record differs", mine.c_str(), file(mine, theirs), theirs},
      {"only the control record differs", mine.c_str(), file(theirs, mine), theirs},
      {"the two records name two others", mine.c_str(), file(theirs, third), theirs + "、" + third},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before wrote; remove() merely returns false when there is no file.
    std::filesystem::remove(dir / store::kOwnOfficeFile);
    if (c.own) dir.Write(store::kOwnOfficeFile, OwnOffice(c.own));
    const std::string name = "k" + std::to_string(++n) + ".csv";
    dir.Write(name, c.text);
    // A new screen for each case, so no read is pending and no question about discarding one
    // upsets the count.
    TfrmDataRead s(nullptr, kToday);
    s.show();
    dialogs.asked.clear();
    if (!c.named.empty()) dialogs.answers.push_back(Answer::Yes);  // one more Yes, for the office
    ReadThrough(s, name);
    EXPECT_EQ(s.ReadLoadedFlag(), "1");
    EXPECT_EQ(dialogs.unanswered, 0);
    std::vector<std::string> questions;
    // Keeps the questions and drops the file dialog and the notices, leaving two, or three when
    // the office is asked about.
    for (const auto& a : dialogs.asked)
      if (a.kind == ScriptedDialogs::Kind::YesCancel) questions.push_back(a.text);
    ASSERT_EQ(questions.size(), c.named.empty() ? 2u : 3u);
    if (c.named.empty()) continue;
    // Index 2 places the office question after the start question and the one about the chosen
    // file. The whole text is compared, since it has to name both numbers.
    EXPECT_EQ(questions[2], name + "は、登録されている事業所とは別の事業所の給付管理票データです。\r" +
                                std::string(60, '-') + "\r登録されている事業所：　" + mine +
                                "　みどりケアプラン\rこのファイルの事業所：　" + c.named +
                                "\r\r別の事業所のデータが累積データに混ざると、チェックシートが正しく作成できません。\r"
                                "このまま読み込みますか？\r"
                                " 　　　　　 開始＜はい＞　　　　中止＜ｷｬﾝｾﾙ＞");
    EXPECT_EQ(dialogs.Messages().back().rfind(name + "の読み込みが終了しました。", 0), 0u)
        << "the read follows the question";
  }

  // An own office that cannot be looked at refuses the read.
  std::filesystem::remove(dir / store::kOwnOfficeFile);
  // A directory under the file's name exists but cannot be read as a file. Unlike removed
  // permissions, this also holds when the tests run as root.
  std::filesystem::create_directory(dir / store::kOwnOfficeFile);
  TfrmDataRead s(nullptr, kToday);
  s.show();
  dialogs.asked.clear();
  // The first case read this same file without trouble, so the refusal comes from the own office
  // file.
  ReadThrough(s, "k1.csv");
  EXPECT_EQ(s.ReadLoadedFlag(), "0");
  const std::vector<std::string> m = dialogs.Messages();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].rfind("ファイル「InfoA.CSV」を読み込めませんでした。", 0), 0u) << m[0];
  EXPECT_NE(m[0].find("\r登録されている事業所を確かめられないため、読込を中止します。"), std::string::npos) << m[0];
}

// The dialog opens in the folder of the last file read while it is there;
// otherwise in the user's documents folder (home where there is none), never
// in the current folder, the program's own with its stores.
TEST_F(DataReadScreen, TheFileDialogOpensWhereTheLastFileWasRead) {
  namespace fs = std::filesystem;
  const fs::path home = dir / "home", incoming = dir / "incoming", elsewhere = dir / "elsewhere";
  for (const fs::path& p : {home, incoming, elsewhere}) fs::create_directory(p);
  // The fallback folders are found through HOME. Pointing it at an empty folder lets the cases
  // decide whether a documents folder exists, whatever the real user has.
  const ScopedEnv setHome("HOME", home.string());
  const std::string k = BenefitFile("202606", {Detail("202605", "131001", "1", "23", "1310000001", "11")});
  // Written directly because the file belongs in a subfolder. The temporary stream closes at the
  // end of the statement, so the file is complete before the screen reads it.
  std::ofstream(incoming / "k202606.csv", std::ios::binary) << k;
  std::ofstream(elsewhere / "cut.csv", std::ios::binary) << k.substr(0, k.size() - 20);
  TfrmDataRead s(nullptr, kToday);
  s.show();

  // The folder the dialog opens in, with the setting as given; the dialog is
  // cancelled.
  auto opensIn = [&](const QString& setting) {
    settings::WriteString(settings::kSectionMain, settings::kReadDataFolder, setting);
    dialogs.asked.clear();
    dialogs.answers = {Answer::Yes};
    dialogs.paths = {QString()};
    s.Act1_Read->trigger();
    EXPECT_EQ(dialogs.asked.size(), 2u);
    return dialogs.asked.back().kind == ScriptedDialogs::Kind::OpenFile ? dialogs.asked.back().path : QString();
  };
  const QString documents = Q(home / "Documents");
  // The case without a documents folder has to come first, because the loop creates that folder
  // and does not remove it. The relative "incoming" is turned down although a folder of that name
  // exists in the data folder.
  struct Case {
    const char* what;
    QString setting;
    bool documentsExist;
    QString expected;
  } cases[] = {
      {"never set", QString(), false, Q(home)},
      {"never set, with a documents folder", QString(), true, documents},
      {"a folder that is gone", Q(dir / "gone"), true, documents},
      {"a file, not a folder", Q(incoming / "k202606.csv"), true, documents},
      {"a relative folder", QStringLiteral("incoming"), true, documents},
      {"a folder that is there", Q(incoming), true, Q(incoming)},
  };
  for (const Case& c : cases) {
    if (c.documentsExist) fs::create_directories(home / "Documents");
    EXPECT_EQ(opensIn(c.setting), c.expected) << c.what;
  }

  // An accepted read remembers its file's folder; a refused one does not.
  settings::WriteString(settings::kSectionMain, settings::kReadDataFolder, QString());
  dialogs.answers = {Answer::Yes, Answer::Yes};
  dialogs.paths = {Q(incoming / "k202606.csv")};
  s.Act1_Read->trigger();
  ASSERT_EQ(s.ReadLoadedFlag(), "1");
  EXPECT_EQ(settings::ReadString(settings::kSectionMain, settings::kReadDataFolder), Q(incoming));
  // Three answers this time, because the accepted read is pending: discard it, start, accept the
  // chosen file.
  dialogs.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
  dialogs.paths = {Q(elsewhere / "cut.csv")};
  s.Act1_Read->trigger();
  EXPECT_EQ(dialogs.Messages().back().rfind("ファイル「cut.csv」は、途中で切れているようです", 0), 0u);
  // The refused file lies in elsewhere, so a folder remembered too early would show here.
  EXPECT_EQ(settings::ReadString(settings::kSectionMain, settings::kReadDataFolder), Q(incoming));
  dialogs.answers = {Answer::Yes, Answer::Yes};  // discarding the read, then starting
  dialogs.paths = {QString()};
  s.Act1_Read->trigger();
  EXPECT_EQ(dialogs.asked.back().path, Q(incoming)) << "the next read starts there";
  EXPECT_EQ(dialogs.unanswered, 0);
}

TEST_F(DataReadScreen, AMoveThatCannotBeWrittenChangesNothing) {
  std::string rows;
  // Adding 1000000 and dropping the first digit pads the serial to six places: 1000007 becomes
  // "000007". Two hundred rows make the store far larger than the 4096 bytes allowed below.
  for (int i = 1; i <= 200; ++i)
    rows += StoreRow(std::to_string(1000000 + i).substr(1), "202604", "1-" + std::to_string(i), "11",
                     "1310000001", "old.csv");
  dir.Write(store::kCumulativeFile, rows);
  dir.Write("a.csv", BenefitFile("202606", {Detail("202605", "131001", "1", "23", "1310000001", "11")}));
  TfrmDataRead s(nullptr, kToday);
  s.show();
  ReadThrough(s, "a.csv");
  const auto before = Files();
  // The limit holds while the move runs, so rewriting the store fails for lack of room. The checks
  // after it want the old bytes on disk, the read still pending, 200 rows on the screen and no
  // history row.
  test::WithFileSizeLimit(4096, [&] { s.Act1_F6->trigger(); });
  EXPECT_NE(dialogs.Messages().back().find("累積データへの移動を中止しました。"), std::string::npos);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(s.ReadLoadedFlag(), "1");
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("200"));
  EXPECT_TRUE(s.SGridEx1->Table().IsEmptyTable());
}

TEST_F(DataReadScreen, OrdersAndDeletions) {
  // Chosen so that the six orders give six different sequences. By month, for example, 202604
  // holds serials 2 and 4, and code 11 puts 4 before 2; in 202605 code 11 puts 3 before 1. That
  // gives 4, 2, 3, 1.
  dir.Write(store::kCumulativeFile, StoreRow("000001", "202605", "1-2", "15", "1310000002", "a.csv") +
                                        StoreRow("000002", "202604", "1-1", "17", "1310000001", "b.csv") +
                                        StoreRow("000003", "202605", "1-1", "11", "1310000003", "個別追加") +
                                        StoreRow("000004", "202604", "1-3", "11", "1310000001", "a.csv"));
  dir.Write(store::kReadHistoryFile,
            JoinQuotedFields({"1", "2026/05/10", "a.csv", "202606", "2", "2", "202604", "202605"}) + "\r\n" +
                JoinQuotedFields({"2", "2026/05/11", "b.csv", "202606", "1", "1", "202604", "202604"}) + "\r\n");
  TfrmDataRead s(nullptr, kToday);
  s.show();
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("4"));
  struct Order {
    int entry;
    std::vector<std::string> serials;
  };
  // The sequence of entries matters. Entry 5 keeps ties as they stood, and entry 4 has just put
  // 000004 before 000001, so the two a.csv rows stay that way round. Coming from serial order they
  // would be the other way round.
  const Order orders[] = {{1, {"000004", "000002", "000003", "000001"}},   // month, code, office
                          {2, {"000002", "000003", "000001", "000004"}},   // person, month
                          {3, {"000004", "000003", "000001", "000002"}},   // code, month
                          {4, {"000004", "000002", "000001", "000003"}},   // office, month
                          {5, {"000004", "000001", "000002", "000003"}},   // file, ties as they stood
                          {0, {"000001", "000002", "000003", "000004"}}};
  for (const Order& o : orders) {
    s.CBox3->setCurrentIndex(o.entry);
    EXPECT_EQ(Column(s.SGridEx3, 0), o.serials) << o.entry;
  }

  // One row, in the order shown: Cancel keeps it, Yes deletes and renumbers.
  s.CBox3->setCurrentIndex(2);
  s.SGridEx3->SetCurrentCell(0, 2);  // 000003
  const std::string cumulative = dir.Read(store::kCumulativeFile);
  dialogs.answers = {Answer::Cancel};
  s.N1->trigger();
  EXPECT_EQ(dialogs.asked.back().text.rfind("整理№：　000003 を削除しますが、よろしいですか？\r", 0), 0u);
  // The file is compared as well as the question, because the deletion writes to disk at once.
  EXPECT_EQ(dir.Read(store::kCumulativeFile), cumulative);
  dialogs.answers = {Answer::Yes};
  s.N1->trigger();
  EXPECT_EQ(dialogs.Messages().back(),
            "削除が終了しました。一旦、整理番号順にソートして新しい整理番号を付与し、累積データを更新します。");
  EXPECT_EQ(s.CBox3->currentIndex(), 2);
  // Serials 1, 2 and 4 are left and become 1, 2 and 3 in serial order, then the grid returns to
  // person order. Person 1-1 therefore shows 000002, 1-2 shows 000001 and 1-3, once 000004, shows
  // 000003.
  EXPECT_EQ(Column(s.SGridEx3, 3), (std::vector<std::string>{"1-1", "1-2", "1-3"}));
  EXPECT_EQ(Column(s.SGridEx3, 0), (std::vector<std::string>{"000002", "000001", "000003"}));
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("3"));
  EXPECT_EQ(benefit::LoadBenefitStores().stores.cumulative.size(), 3u);

  // A file's rows: the history row of a.csv goes, the hand-added rows stay.
  s.SGridEx1->SetCurrentCell(0, 1);
  dialogs.answers = {Answer::Yes};
  s.Act1_Dele->trigger();
  // The question comes just before the closing notice, hence the second from the end.
  EXPECT_EQ(dialogs.asked[dialogs.asked.size() - 2].text.rfind("ファイル名：　a.csv\r", 0), 0u);
  EXPECT_EQ(dialogs.Messages().back().rfind("a.csvファイルのデータを、累積・給付管理票データから削除しました。", 0), 0u);
  EXPECT_EQ(s.CBox3->currentIndex(), 0);
  EXPECT_EQ(Column(s.SGridEx3, 8), (std::vector<std::string>{"b.csv"}));
  EXPECT_EQ(Column(s.SGridEx1, 2), (std::vector<std::string>{"b.csv"}));
  // History rows are renumbered too: b.csv was number 2.
  EXPECT_EQ(s.SGridEx1->Cells(0, 1), "1");

  s.SGridEx1->SetCurrentCell(0, 1);
  dialogs.answers = {Answer::Yes};
  s.Act1_Dele->trigger();
  EXPECT_TRUE(s.SGridEx1->Table().IsEmptyTable());
  EXPECT_TRUE(s.SGridEx3->Table().IsEmptyTable());
  EXPECT_EQ(s.Label_Count->text(), QStringLiteral("0"));
  // With no history left the command gives its notice straight away, so no answer is queued for
  // it.
  dialogs.asked.clear();
  s.Act1_Dele->trigger();
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"削除すべきファイルはありません。"});
  s.Act1_F9->trigger();
  EXPECT_EQ(dialogs.Messages().back(),
            "累積・給付管理票データがありません。\r給付管理票データ(*.CSV)の読込・移動後に行ってください。");
  s.Act1_Check->trigger();
  EXPECT_EQ(dialogs.Messages().back(), "累積データはありません。");
}

TEST_F(DataReadScreen, TheDuplicateChecksListTheirRowsAndTheOrderComesBack) {
  // All five rows share person and service. Rows 1, 3 and 5 also share month and office, row 2
  // differs in office and row 4 in month. The first check compares the office too and lists 3 and
  // 5, the repeats of row 1. The second ignores the office and lists 1, 3, 5 and 2; row 4 stays
  // out of both.
  dir.Write(store::kCumulativeFile, StoreRow("000001", "202605", "1-1", "11", "1310000001", "a.csv") +
                                        StoreRow("000002", "202605", "1-1", "11", "1310000002", "a.csv") +
                                        StoreRow("000003", "202605", "1-1", "11", "1310000001", "b.csv") +
                                        StoreRow("000004", "202604", "1-1", "11", "1310000001", "b.csv") +
                                        StoreRow("000005", "202605", "1-1", "11", "1310000001", "個別追加"));
  TfrmDataRead s(nullptr, kToday);
  s.show();
  // A different order from the one the check switches to, so that its return can be seen.
  s.CBox3->setCurrentIndex(5);

  std::vector<std::string> firstList, secondList;
  std::string firstStatus, secondStatus;
  // Two dialogs nest here. This code runs in the first one's event loop and queues a timer before
  // F9 opens the second, so that timer fires in the second one's loop and closes it. F9 then
  // returns, and OnNextModal closes the first.
  OnNextModal([&](QDialog* d) {
    auto* check = qobject_cast<TfrmDataRead_Check*>(d);
    ASSERT_NE(check, nullptr);
    firstList = Column(check->SGridEx4, 2);
    firstStatus = check->StatusBar1->PanelText(1);
    EXPECT_FALSE(check->ListIsEmpty());
    EXPECT_TRUE(check->Act1_F2->isEnabled());
    test::Screenshot(check, "data_read_check");
    QTimer::singleShot(0, [&] {
      auto* second = qobject_cast<TfrmDataRead_Check2*>(QApplication::activeModalWidget());
      ASSERT_NE(second, nullptr);
      secondList = Column(second->SGridEx4, 1);
      secondStatus = second->StatusBar1->PanelText(1);
      test::Screenshot(second, "data_read_check2");
      second->reject();
    });
    check->Act1_F9->trigger();
  });
  s.Act1_Check->trigger();
  EXPECT_EQ(firstList, (std::vector<std::string>{"000003", "000005"}));
  EXPECT_EQ(firstStatus.rfind("2件のデータに重複の可能性があります。", 0), 0u);
  // One group: its members in the order the rows stand (office within person).
  EXPECT_EQ(secondList, (std::vector<std::string>{"000001", "000003", "000005", "000002"}));
  EXPECT_EQ(secondStatus, "4件のデータがあります。");
  const std::vector<std::string> m = dialogs.Messages();
  // The notice about the changed order, the first check's count, the explanation of the second
  // check and its count.
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0], "重複チェックをするために、表示順を利用者(保険者№+被保険者№)順にします。");
  EXPECT_EQ(m[1], "2件のデータに、重複の可能性があります。");
  EXPECT_EQ(m[2].rfind("提供月・利用者(保険者№+被保険者№)・サービス種類が同じデータをチェックします。\r", 0), 0u);
  EXPECT_EQ(m[3], "4件のデータがあります。");
  EXPECT_EQ(s.CBox3->currentIndex(), 5);
  EXPECT_EQ(Column(s.SGridEx3, 8), (std::vector<std::string>{"a.csv", "a.csv", "b.csv", "b.csv", "個別追加"}));
}

TEST_F(DataReadScreen, AnEmptyDuplicateListSaysSoOnce) {
  // The rows differ in month alone, which is enough to keep them apart.
  dir.Write(store::kCumulativeFile, StoreRow("000001", "202605", "1-1", "11", "1310000001", "a.csv") +
                                        StoreRow("000002", "202604", "1-1", "11", "1310000001", "a.csv"));
  TfrmDataRead s(nullptr, kToday);
  s.show();
  // The check needs this order. With it already chosen there is no notice about changing it, so
  // the single message at the end is the check's own.
  s.CBox3->setCurrentIndex(2);
  bool empty = false;
  std::string panel2;
  // OnNextModal would close the dialog as soon as its function returned, before the notice that
  // comes on activation. The second timer gives that notice its turn first.
  QTimer::singleShot(0, [&] {
    auto* check = qobject_cast<TfrmDataRead_Check*>(QApplication::activeModalWidget());
    ASSERT_NE(check, nullptr);
    // Let the activation notice come first.
    QTimer::singleShot(0, [&, check] {
      empty = check->ListIsEmpty();
      panel2 = FromQString(check->Panel2->text()).value_or("");
      check->reject();
    });
  });
  s.Act1_Check->trigger();
  EXPECT_TRUE(empty);
  EXPECT_EQ(panel2, "累積データに、重複はないと思われます。");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{
                                    "提供月・利用者(保険者№+被保険者№)・サービス種類・事業所が重複しているデータはありません。"});
}

TEST_F(DataReadScreen, TheGateToStepOne) {
  dir.Write(store::kCumulativeFile, StoreRow("000001", "202605", "1-1", "11", "1310000001", "a.csv"));
  dir.Write("b.csv", BenefitFile("202606", {Detail("202605", "131001", "2", "23", "1310000001", "11")}));
  TfrmDataRead s(nullptr, kToday);
  s.show();
  ReadThrough(s, "b.csv");
  // Leaves the read's page, so that the refusal can be seen to bring it back.
  s.PageControl1->setCurrentIndex(0);
  s.Act1_F9->trigger();
  EXPECT_EQ(s.PageControl1->currentIndex(), 1);
  EXPECT_EQ(dialogs.Messages().back(),
            "今回の読込データが、累積・給付管理票データに移動されていません。\rデータ移動後に行ってください。");
  // Discards the pending read, which is what blocked the way to step 1.
  s.Act1_F8->trigger();

  dialogs.answers = {Answer::Cancel};
  s.Act1_F9->trigger();
  // The store's page is brought up before the question, so it stays in front even after Cancel.
  EXPECT_EQ(s.PageControl1->currentIndex(), 2);
  EXPECT_EQ(dialogs.asked.back().text.rfind("現在の累積データに基づいて、特定事業所集中減算チェックシートを作成します。\r", 0),
            0u);
  std::string opened;
  // Queued before the trigger, which does not return until the opened screen is closed.
  OnNextModal([&](QDialog* d) { opened = d->objectName().toStdString(); });
  dialogs.answers = {Answer::Yes};
  s.Act1_F9->trigger();
  EXPECT_EQ(opened, "frmCheckList");
}

TEST_F(DataReadScreen, TheMainMenusF8OpensTheScreen) {
  TfrmMain menu(dir.path());
  menu.show();
  std::string opened;
  OnNextModal([&](QDialog* d) { opened = d->objectName().toStdString(); });
  // A disabled action ignores trigger(), so the name would stay empty without showing why.
  ASSERT_TRUE(menu.Act1_F8->isEnabled());
  menu.Act1_F8->trigger();
  EXPECT_EQ(opened, "frmDataRead");
}

}  // namespace
}  // namespace morivo
