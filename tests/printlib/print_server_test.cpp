// Printing on a system printer through the real queue path: the library's
// own printer, Qt's print support and libcups, against a CUPS print server
// of the tests' own (see support/print_server.h) whose default queue is a
// PDF printer on Letter paper with a file as its device. The print dialog is
// the scripted one; it chooses that queue as a user does in Qt's. What the
// queue's device received, and the job as the server keeps it, are read
// back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "printlib/kestro32.h"
#include "printlib/print_job.h"
#include "printlib/print_queue.h"
#include "printlib/printer_paper.h"
#include "progress_dialog.h"
#include "scripted_library_dialogs.h"
#include "support/print_server.h"
#include "support/qt_main.h"
#include "support/temp_folder.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

test::PrintServer* server = nullptr;  // made by main, before anything prints

constexpr char kQueue[] = "office";
const QString kQueueName = u"office"_s;

// The key under which Qt's print dialog leaves the options of its Options
// and Job tabs in the printer's engine.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// What the user chooses in the print dialog, besides the queue.
struct Choice {
  int copies = 0;  // 0: as the dialog opened
  bool collate = false;
  QStringList options;  // name, value, name, value...
};

// What the queue's device received: one PDF, written to its end, and the
// size of each of its pages in points ("595x842").
struct Received {
  int documents = 0;
  bool whole = false;
  std::vector<std::string> pages;
};
Received Read(const std::string& pdf) {
  Received r;
  const QByteArray bytes = QByteArray::fromStdString(pdf);
  r.documents = static_cast<int>(bytes.count("%PDF-"));
  r.whole = bytes.trimmed().endsWith("%%EOF");
  // Qt writes each page object with its own media box.
  static const QRegularExpression page(uR"(/Type /Page\n(?:.*\n)*?/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"_s);
  for (auto it = page.globalMatch(QString::fromLatin1(bytes)); it.hasNext();) {
    const auto m = it.next();
    r.pages.push_back(std::to_string(qRound(m.captured(1).toDouble())) + "x" +
                      std::to_string(qRound(m.captured(2).toDouble())));
  }
  return r;
}

class PrintServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::PrintServer::Daemon().empty())
      GTEST_SKIP() << "the CUPS daemon (cupsd, Debian package cups-daemon) is not installed";
    ASSERT_TRUE(server->Start());
    ASSERT_TRUE(server->AddQueue(kQueue, "Letter"));
    ASSERT_TRUE(server->Clear(kQueue));
    folder.Write("list.tmp", ScriptOfPages(12));
    dialogs.printDialog = [this](QPrinter& printer, int, int) { return Choose(printer); };
  }

  // The queue chosen in Qt's print dialog: the printer, with the queue's own
  // default paper, as Qt's dialog hands it back, and the user's choices.
  bool Choose(QPrinter& printer) {
    openedWithCopies = printer.copyCount();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(kQueueName);
    printer.setPageSize(QPrinterInfo(printer).defaultPageSize());
    if (choice.copies > 0) {
      printer.setCopyCount(choice.copies);
      printer.setCollateCopies(choice.collate);
    }
    printer.printEngine()->setProperty(kCupsOptions, choice.options);
    if (whileChoosing) whileChoosing();
    return true;
  }

  // Prints the 12-page list as the program does, A4 in the orientation given.
  short PrintList(int orientation = 0) {
    KestroDocumentName("居宅サービス一覧");
    return KestroPrint("", (folder / "list.tmp").c_str(), "只今印刷中...", 9, orientation, 0, 0, 1, 1);
  }

  test::TempDataFolder folder;
  ScriptedLibraryDialogs dialogs;
  Choice choice;
  std::function<void()> whileChoosing;
  int openedWithCopies = 0;
};

// The clients see the private server alone: its queue is the only printer
// and the default, the library's printer starts on it, and its default
// paper is Letter, so that what arrives on A4 arrives so through the
// library's doing. A finished job then arrives once and whole, A4 in its
// orientation, with the copies and the options chosen in the dialog; and
// the next job's dialog opens with one copy again.
TEST_F(PrintServerTest, AFinishedJobArrivesOnceWholeOnA4WithItsCopiesAndOptions) {
  ASSERT_EQ(QPrinterInfo::availablePrinterNames(), QStringList{kQueueName});
  ASSERT_EQ(QPrinterInfo::defaultPrinterName(), kQueueName);
  ASSERT_EQ(QPrinterInfo::printerInfo(kQueueName).defaultPageSize().id(), QPageSize::Letter);
  EXPECT_EQ(LibraryPrinter().printerName(), kQueueName);

  const struct {
    const char* what;
    int orientation;
    Choice choice;
    const char* copies;  // as the server keeps the job: "" for one copy
    std::map<std::string, std::string> options;
  } cases[] = {
      {"upright, as the dialog opens", 0, {}, "", {}},
      {"across the sheet, two copies collated, a driver option and a job option",
       1,
       {2, true, {u"ColorModel"_s, u"Gray"_s, u"job-priority"_s, u"80"_s}},
       "2",
       {{"ColorModel", "Gray"}, {"job-priority", "80"}, {"Collate", "true"}}},
      {"the next job, as its dialog opens", 0, {}, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(server->Clear(kQueue));
    choice = c.choice;
    EXPECT_EQ(PrintList(c.orientation), -1);
    EXPECT_EQ(openedWithCopies, 1);
    EXPECT_EQ(dialogs.messages, QStringList());

    const std::vector<test::ServerJob> jobs = server->JobsWhenDone(kQueue);
    ASSERT_EQ(jobs.size(), 1u) << server->ErrorLog();
    const test::ServerJob& job = jobs.front();
    EXPECT_EQ(job["job-state"], "completed") << server->ErrorLog();
    EXPECT_EQ(job["job-name"], u"居宅サービス一覧"_s.toStdString());
    EXPECT_TRUE(job["media"] == "A4" || job["media"] == "iso_a4_210x297mm") << job["media"];
    EXPECT_EQ(job["copies"] == "1" ? "" : job["copies"], std::string(c.copies));
    for (const auto& [name, value] : c.options) EXPECT_EQ(job[name], value) << name;

    const std::optional<std::string> device = server->DeviceReceived(kQueue);
    ASSERT_TRUE(device) << server->ErrorLog();
    const Received received = Read(*device);
    EXPECT_EQ(received.documents, 1);
    EXPECT_TRUE(received.whole);
    EXPECT_EQ(received.pages, std::vector<std::string>(12, c.orientation == 1 ? "842x595" : "595x842"));
  }
}

// The options chosen in Qt's print dialog for a system printer (its own
// properties page) reach the job only through the key under which Qt's
// engine keeps them, which Qt names in a private header alone: a Qt that
// keeps them elsewhere fails here, before any job is printed.
TEST_F(PrintServerTest, QtsEngineKeepsTheDialogsOptionsUnderItsKey) {
  QPrinter printer;
  printer.setPrinterName(kQueueName);
  ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
  const QStringList options = {u"print-quality"_s, u"5"_s, u"ColorModel"_s, u"Gray"_s};
  printer.printEngine()->setProperty(kCupsOptions, options);
  EXPECT_EQ(ReadQueuePrinter(printer).options, options);
}

// "中止" at page 4: はい sends nothing, no job at all; いいえ prints the job
// to its end and it arrives once.
TEST_F(PrintServerTest, AbortAnsweredYesLeavesNoJobAndNoPrintsOnce) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "はい" : "いいえ");
    ASSERT_TRUE(server->Clear(kQueue));
    dialogs.questions.clear();
    dialogs.confirms = {yes};
    PressAbortAt press(u"(4ﾍﾟｰｼﾞ印刷中)"_s);
    EXPECT_EQ(PrintList(), yes ? 0 : -1);
    EXPECT_EQ(dialogs.questions, QStringList{u"印刷を中止してよろしいですか?"_s});
    EXPECT_EQ(dialogs.messages, QStringList());

    const std::vector<test::ServerJob> jobs = server->JobsWhenDone(kQueue);
    const std::optional<std::string> device = server->DeviceReceived(kQueue);
    if (yes) {
      EXPECT_TRUE(jobs.empty());
      EXPECT_FALSE(device);
    } else {
      ASSERT_EQ(jobs.size(), 1u);
      EXPECT_EQ(jobs.front()["job-state"], "completed") << server->ErrorLog();
      ASSERT_TRUE(device);
      EXPECT_EQ(Read(*device).pages.size(), 12u);
    }
  }
}

// A queue that refuses the job is named with the server's reason, and one
// that is gone once chosen is named as not found; nothing is printed.
TEST_F(PrintServerTest, AQueueThatRefusesIsNamedWithItsReason) {
  ASSERT_TRUE(server->Reject(kQueue, "out of paper"));
  EXPECT_EQ(PrintList(), 0);
  ASSERT_EQ(dialogs.messages.size(), 1);
  // The reason is the server's own words, in the language of the system.
  static const QRegularExpression refused(u"^プリンタ「office」に印刷を送れませんでした（(.*office.*)）。$"_s);
  EXPECT_TRUE(refused.match(dialogs.messages.front()).hasMatch()) << dialogs.messages.front().toStdString();
  EXPECT_TRUE(server->Jobs(kQueue).empty());

  dialogs.messages.clear();
  whileChoosing = [] { ASSERT_TRUE(server->RemoveQueue(kQueue)); };
  EXPECT_EQ(PrintList(), 0);
  EXPECT_EQ(dialogs.messages, QStringList{u"印刷を開始できませんでした!\rプリンタ「office」が見つかりません。"_s});
  EXPECT_FALSE(server->DeviceReceived(kQueue));
}

}  // namespace
}  // namespace morivo::kestro

// The print server is made, and libcups and Qt pointed at it, before either
// is first used; it is stopped, and its folder removed, when the tests end,
// however they went.
int main(int argc, char** argv) {
  morivo::test::PrintServer server;
  morivo::kestro::server = &server;
  return RunTestsWithQt(argc, argv);
}
