// Printing on a system printer through the real queue path: the library's
// own printer, Qt's print support and libcups, against a CUPS print server
// of the tests' own (see support/print_server.h) whose default queue is a
// PDF printer on Letter paper with a file as its device. The print dialog is
// the scripted one; it chooses that queue as a user does in Qt's. What the
// queue's device received, and the job as the server keeps it, are read
// back. The library's printer set-up screen is opened on the same queues,
// whose papers Qt reads from their printer descriptions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "printlib/kestro32.h"
#include "printlib/pdf_output.h"
#include "printlib/print_job.h"
#include "printlib/print_queue.h"
#include "printlib/print_setup_dialog.h"
#include "printlib/printer_paper.h"
#include "progress_dialog.h"
#include "scripted_library_dialogs.h"
#include "support/print_server.h"
#include "support/qt_main.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

// Texts in failure messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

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

// The pages of a PDF file the library wrote; -1 when it cannot be read.
int PdfPagesIn(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(f.readAll().count("/Type /Page\n"));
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

// The printer set-up screen as the preview's 設定 opens it, on the library's
// printer, chosen in as a user does.
struct SetUpScreen {
  TPrintSetupDlg dialog{LibraryPrinter()};
  QComboBox* printer = dialog.findChild<QComboBox*>(u"PrinterBox"_s);
  QComboBox* paper = dialog.findChild<QComboBox*>(u"PaperBox"_s);

  QStringList Papers() const {
    QStringList names;
    for (int i = 0; i < paper->count(); ++i) names.append(paper->itemText(i));
    return names;
  }
  // The paper box is as wide as its longest name, and inside the dialog.
  bool NamesFit() const {
    const QRect box(paper->mapTo(&dialog, QPoint(0, 0)), paper->size());
    return paper->width() >= paper->sizeHint().width() && dialog.rect().contains(box);
  }
  void Choose(QComboBox* box, const QString& text) {
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    box->setCurrentIndex(at);
  }
};

// On the office queue, whose description has US Letter and A4 and no A3,
// the screen offers those two, named as its description names them, with
// the job's paper chosen. A job's paper the queue lacks (A3 here) is shown,
// marked so, and stays unless another is chosen; the queue's Letter,
// chosen, is the job's paper under its Windows code.
TEST_F(PrintServerTest, TheSetUpScreenOffersTheQueuesOwnPapers) {
  const QString letter = u"US Letter"_s;
  const struct {
    const char* what;
    int jobCode;
    QStringList papers;
    QString current;
  } cases[] = {
      {"the job's A4, which the queue has", 9, {letter, u"A4"_s}, u"A4"_s},
      {"the job's A3, which the queue lacks", 8, {u"A3（このプリンタにない用紙）"_s, letter, u"A4"_s},
       u"A3（このプリンタにない用紙）"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LibraryPrinter().setOutputFormat(QPrinter::NativeFormat);
    LibraryPrinter().setPrinterName(kQueueName);
    SetPrinterPaperCode(c.jobCode);
    SetUpScreen screen;
    EXPECT_EQ(screen.printer->currentText(), kQueueName);
    EXPECT_EQ(screen.Papers(), c.papers);
    EXPECT_EQ(screen.paper->currentText(), c.current);
    test::Screenshot(&screen.dialog, c.jobCode == 8 ? "print_setup_office_a3" : "print_setup_office");
    screen.dialog.Apply();
    EXPECT_EQ(PrinterPaperCode(), c.jobCode);
    EXPECT_EQ(LibraryPrinter().pageLayout().pageSize().id(), PageSizeForPaperCode(c.jobCode)->id());
  }

  SetUpScreen screen;
  screen.Choose(screen.paper, letter);
  screen.dialog.Apply();
  EXPECT_EQ(PrinterPaperCode(), 1);
  EXPECT_EQ(LibraryPrinter().pageLayout().pageSize().key(), u"Letter"_s);  // the queue's own name for it
}

// Another printer chosen in the screen brings its own papers, keeping the
// paper chosen where it has it, else the job's, and the screen widens to
// show their names; the PDF entry offers the common papers. A paper only
// the printer's driver knows (no Windows code) is carried by the printer's
// page size: it is the job's paper when the screen opens again, here on the
// PDF a job left the printer on, and a job that keeps the printer's paper,
// as the preview's print button does, arrives on it at the printer chosen
// instead of that PDF.
TEST_F(PrintServerTest, AnotherPrinterChosenInTheSetUpScreenBringsItsPapers) {
  const QString wide = u"wide"_s, label = u"Die-cut address label, 90 x 120 mm"_s;
  ASSERT_TRUE(server->AddQueue("wide", "A3",
                               {{"A3", "A3", 842, 1191},
                                {"A4", "A4", 595, 842},
                                {"B5", "JIS B5", 516, 729},
                                {"Label90", label.toStdString(), 255, 340}}));
  struct Restore {
    ~Restore() {
      EXPECT_TRUE(server->RemoveQueue("wide"));
      LibraryPrinter().setPrinterName(kQueueName);
    }
  } restore;
  const QStringList wideNames = {u"A3"_s, u"A4"_s, u"JIS B5"_s, label};
  const QStringList officeNames = {u"US Letter"_s, u"A4"_s};
  const QStringList pdfNames = {u"A4"_s, u"A3"_s, u"A5"_s, u"B4"_s, u"B5"_s};

  QPrinter& printer = LibraryPrinter();
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(kQueueName);
  SetPrinterPaperCode(9);
  {
    SetUpScreen screen;
    test::Show(screen.dialog);
    const struct {
      const char* what;
      QString printer, paper;  // paper: none chosen when empty
      QStringList papers;
      QString current;
    } steps[] = {
        {"as it opens", {}, {}, officeNames, u"A4"_s},
        {"wide, A4 still", wide, {}, wideNames, u"A4"_s},
        {"A3 chosen on wide", {}, u"A3"_s, wideNames, u"A3"_s},
        {"office lacks A3: the job's A4", kQueueName, {}, officeNames, u"A4"_s},
        {"the PDF", TPrintSetupDlg::PdfEntry(), {}, pdfNames, u"A4"_s},
        {"wide, its label chosen", wide, label, wideNames, label},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.what);
      if (!step.printer.isEmpty()) screen.Choose(screen.printer, step.printer);
      if (!step.paper.isEmpty()) screen.Choose(screen.paper, step.paper);
      EXPECT_EQ(screen.Papers(), step.papers);
      EXPECT_EQ(screen.paper->currentText(), step.current);
      EXPECT_TRUE(QTest::qWaitFor([&] { return screen.NamesFit(); }, 1000)) << "a paper's name is cut off";
    }
    test::Screenshot(&screen.dialog, "print_setup_wide");
    screen.dialog.Apply();
    EXPECT_EQ(printer.printerName(), wide);
    EXPECT_EQ(PrinterPaperCode(), 0);
    EXPECT_EQ(printer.pageLayout().pageSize().key(), u"Label90"_s);
  }

  // What a PDF job leaves the printer on.
  const QString pdf = QString::fromStdString((folder / "list.pdf").string());
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  {
    SetUpScreen screen;
    EXPECT_EQ(screen.printer->currentText(), TPrintSetupDlg::PdfEntry());
    EXPECT_EQ(screen.Papers(), QStringList{label} + pdfNames);
    EXPECT_EQ(screen.paper->currentText(), label);
    screen.Choose(screen.printer, wide);
    EXPECT_EQ(screen.paper->currentText(), label);
    screen.dialog.Apply();
  }
  EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
  EXPECT_EQ(printer.printerName(), wide);
  EXPECT_EQ(printer.outputFileName(), QString());
  EXPECT_EQ(PrinterPaperCode(), 0);

  dialogs.printDialog = [](QPrinter&, int, int) { return true; };
  EXPECT_EQ(KestroPrint("", (folder / "list.tmp").c_str(), "只今印刷中...", 0, 0, 0, 0, 1, 1), -1);
  EXPECT_EQ(dialogs.messages, QStringList());
  const std::vector<test::ServerJob> jobs = server->JobsWhenDone("wide");
  ASSERT_EQ(jobs.size(), 1u) << server->ErrorLog();
  EXPECT_EQ(jobs.front()["media"], "Label90");
  const std::optional<std::string> device = server->DeviceReceived("wide");
  ASSERT_TRUE(device) << server->ErrorLog();
  EXPECT_EQ(Read(*device).pages, std::vector<std::string>(12, "255x340"));
  EXPECT_FALSE(QFileInfo::exists(pdf));
}


// The library's printer as the tests found it: the office queue, on paper.
struct PrinterBack {
  ~PrinterBack() {
    SetUpChosePdf() = false;
    LibraryPrinter().setOutputFileName(QString());
    LibraryPrinter().setOutputFormat(QPrinter::NativeFormat);
    LibraryPrinter().setPrinterName(kQueueName);
    SetPrinterPaperCode(9);
  }
};

// A cancelled print dialog puts the jobs on the system's default printer,
// whatever PDF the printer was set to write: the set-up screen's PDFﾌｧｲﾙ
// (the cancelled job's own proposed file) or the file an earlier job's
// dialog chose. The next job without the dialog goes to the printer the
// cancel reported, and the file standing at the cancelled job's PDF name
// stays as it was.
TEST_F(PrintServerTest, AfterACancelledDialogTheNextJobGoesToTheReportedPrinter) {
  PrinterBack back;
  const QString chosen = QString::fromStdString((folder / "chosen.pdf").string());
  const struct {
    const char* what;
    std::function<void()> toPdf;
  } cases[] = {
      {"the set-up screen's PDF entry",
       [] {
         SetUpScreen screen;
         screen.Choose(screen.printer, TPrintSetupDlg::PdfEntry());
         screen.dialog.Apply();
       }},
      {"a PDF an earlier job's dialog chose",
       [&] {
         dialogs.printDialog = [&](QPrinter& printer, int, int) {
           printer.setOutputFileName(chosen);
           return true;
         };
         EXPECT_EQ(PrintList(), -1);
         EXPECT_EQ(PdfPagesIn(chosen), 12);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.toPdf();
    ASSERT_TRUE(server->Clear(kQueue));
    QString offered;
    dialogs.printDialog = [&offered](QPrinter& printer, int, int) {
      offered = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
      return false;
    };
    EXPECT_EQ(PrintList(), 0);
    ASSERT_TRUE(offered.endsWith(u".pdf"_s)) << offered.toStdString();
    const QString reported = LibraryPrinter().printerName();
    EXPECT_EQ(reported, QPrinterInfo::defaultPrinterName());
    // The system's printer itself, not a PDF under its name.
    EXPECT_EQ(LibraryPrinter().outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(LibraryPrinter().outputFileName(), QString());
    {
      QFile earlier(offered);
      ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
      earlier.write("an earlier sheet");
    }

    KestroDocumentName("集中減算チェックシート 東京都");
    EXPECT_EQ(KestroPrint("", (folder / "list.tmp").c_str(), "只今印刷中...", 9, 0, 0, 0, 1, 0), -1);
    EXPECT_EQ(dialogs.questions, QStringList());
    EXPECT_EQ(dialogs.messages, QStringList());
    QFile earlier(offered);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.read(64).toStdString(), "an earlier sheet");  // a PDF over it shows its head
    EXPECT_FALSE(QFileInfo::exists(ProposedPdfPath(u"集中減算チェックシート 東京都"_s)));
    const std::vector<test::ServerJob> jobs = server->JobsWhenDone(reported.toStdString());
    ASSERT_EQ(jobs.size(), 1u) << server->ErrorLog();
    EXPECT_EQ(jobs.front()["job-name"], u"集中減算チェックシート 東京都"_s.toStdString());
    const std::optional<std::string> device = server->DeviceReceived(reported.toStdString());
    ASSERT_TRUE(device) << server->ErrorLog();
    EXPECT_EQ(Read(*device).pages.size(), 12u);
    QFile::remove(offered);
  }
}

// The printers of the table: a printer with US Letter alone; a Japanese
// office printer whose description is in Shift-JIS, with JIS B4 and JIS B5
// ("B5 (JIS)", the B5 a Japanese office means) beside ISO B5, はがき and a
// borderless A4; and a printer whose description (in UTF-8) names three
// papers "A4", two of one size, and cuts a long name inside a character.
const std::u8string kLongName = u8"とても長い名前の用紙でプリンタの説明書きがそのまま八十バイトを超えてしまうもの";
const QString kLongNameShown = u"とても長い名前の用紙でプリンタの説明書きがそのまま八"_s;

struct TablePrinter {
  const char* queue;
  const char* defaultPaper;
  std::vector<test::PpdPaper> papers;
  test::PpdLanguage language;
};
const std::vector<TablePrinter>& TablePrinters() {
  static const std::vector<TablePrinter> printers = {
      {"letteronly", "Letter", {{"Letter", "US Letter", 612, 792}}, {}},
      {"japan",
       "A4",
       {{"A3", "A3", 842, 1191},
        {"A4", "A4", 595, 842},
        {"B4", "B4 (JIS)", 729, 1032},
        {"B5", "B5 (JIS)", 516, 729},
        {"ISOB5", "ISO B5", 499, 709},
        {"Postcard", "はがき", 283, 420},
        {"DoublePostcardRotated", "往復はがき", 567, 420},
        {"Letter", "レター", 612, 792},
        {"A4.Borderless", "A4 (フチなし)", 595, 842}},
       {"Japanese", "JIS83-RKSJ", ""}},
      {"twice",
       "A4",
       {{"A4", "A4", 595, 842},
        {"A4Small", "A4", 595, 842},
        {"A4Tab", "A4", 612, 842},
        {"Long", std::string(kLongName.begin(), kLongName.end()), 300, 400}},
       {"English", "UTF-8", ""}},
  };
  return printers;
}

class PrinterTableTest : public PrintServerTest {
 protected:
  void SetUp() override {
    PrintServerTest::SetUp();
    if (IsSkipped()) return;
    for (const TablePrinter& p : TablePrinters())
      ASSERT_TRUE(server->AddQueue(p.queue, p.defaultPaper, p.papers, p.language));
    // The office queue stays the default, as the tests found it.
    ASSERT_TRUE(server->AddQueue(kQueue, "Letter"));
  }
  void TearDown() override {
    for (const TablePrinter& p : TablePrinters()) EXPECT_TRUE(server->RemoveQueue(p.queue));
  }
  PrinterBack back;
};

// Each printer's list is its papers in its description's order, under the
// names its description gives them, each name once, with the job's paper
// chosen: on the Letter printer the job's A4 is marked as a paper it lacks;
// a job on B4 (12) or B5 (13) finds the Japanese printer's JIS paper, and
// whatever the job's paper, OK keeps its code. A paper chosen is the
// printer's, under its Windows code (12 for JIS B4, 43 for はがき).
TEST_F(PrinterTableTest, EachPrintersPapersAreListedUnderItsOwnNames) {
  const QStringList japan = {u"A3"_s, u"A4"_s, u"B4 (JIS)"_s, u"B5 (JIS)"_s, u"ISO B5"_s, u"はがき"_s,
                             u"往復はがき"_s, u"レター"_s, u"A4 (フチなし)"_s};
  const QStringList twice = {u"A4"_s, u"A4（A4Small）"_s, u"A4（216 × 297 mm）"_s, kLongNameShown};
  const struct {
    const char* queue;
    int jobCode;
    QStringList papers;
    QString current;
    QString chosen;  // then chosen in the list, if any
    int chosenCode;
  } cases[] = {
      {"letteronly", 9, {u"A4（このプリンタにない用紙）"_s, u"US Letter"_s}, u"A4（このプリンタにない用紙）"_s,
       u"US Letter"_s, 1},
      {"japan", 9, japan, u"A4"_s, u"はがき"_s, 43},
      {"japan", 12, japan, u"B4 (JIS)"_s, {}, 12},
      {"japan", 13, japan, u"B5 (JIS)"_s, u"B4 (JIS)"_s, 12},
      {"twice", 9, twice, u"A4"_s, u"A4（216 × 297 mm）"_s, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.queue) + " " + std::to_string(c.jobCode));
    const QString queue = QString::fromLatin1(c.queue);
    LibraryPrinter().setPrinterName(queue);
    SetPrinterPaperCode(c.jobCode);
    SetUpScreen screen;
    ASSERT_EQ(screen.printer->currentText(), queue);
    EXPECT_EQ(screen.Papers(), c.papers);
    EXPECT_EQ(screen.paper->currentText(), c.current);
    if (c.jobCode == 9) test::Screenshot(&screen.dialog, (std::string("print_setup_") + c.queue).c_str());
    screen.dialog.Apply();
    EXPECT_EQ(PrinterPaperCode(), c.jobCode);
    if (!c.chosen.isEmpty()) {
      SetUpScreen again;
      again.Choose(again.paper, c.chosen);
      again.dialog.Apply();
    }
    EXPECT_EQ(PrinterPaperCode(), c.chosenCode);
  }
}

// A label printer that takes any paper up to 4 inches wide, beside its 4 × 6
// in labels, lacks only papers outside those limits: the job's A4 is marked
// in its list, a 90 × 120 mm paper is no paper it lacks.
TEST_F(PrinterTableTest, APrinterThatTakesAnyPaperWithinItsLimitsLacksOnlyPapersOutsideThem) {
  const std::string anySize =
      "*VariablePaperSize: True\n"
      "*MaxMediaWidth: \"288\"\n"
      "*MaxMediaHeight: \"1440\"\n"
      "*HWMargins: 0 0 0 0\n"
      "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]>>setpagedevice\"\n"
      "*ParamCustomPageSize Width: 1 points 72 288\n"
      "*ParamCustomPageSize Height: 2 points 72 1440\n"
      "*ParamCustomPageSize WidthOffset: 3 points 0 0\n"
      "*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
      "*ParamCustomPageSize Orientation: 5 int 0 0\n";
  ASSERT_TRUE(server->AddQueue("label", "w288h432", {{"w288h432", "4 x 6 in", 288, 432}},
                               {"English", "ISOLatin1", anySize}));
  struct Remove {
    ~Remove() { EXPECT_TRUE(server->RemoveQueue("label")); }
  } remove;
  ASSERT_TRUE(QPrinterInfo::printerInfo(u"label"_s).supportsCustomPageSizes());
  EXPECT_TRUE(PrinterLacks(u"label"_s, QPageSize(QPageSize::A4)));
  EXPECT_FALSE(PrinterLacks(u"label"_s, QPageSize(QSizeF(90, 120), QPageSize::Millimeter)));
  EXPECT_FALSE(PrinterLacks(u"label"_s, QPageSize(QSizeF(120, 90), QPageSize::Millimeter)));
  EXPECT_FALSE(PrinterLacks(u"label"_s, QPageSize(QSizeF(4, 6), QPageSize::Inch)));

  LibraryPrinter().setPrinterName(u"label"_s);
  SetPrinterPaperCode(9);
  SetUpScreen screen;
  EXPECT_EQ(screen.Papers(), (QStringList{u"A4（このプリンタにない用紙）"_s, u"4 x 6 in"_s}));
}

// Where a pdftoppm rendering of a PDF's first page at 254 dpi first shows
// ink, in mm from the paper's top-left corner, and the page's size in mm.
struct Ink {
  QPointF mark;
  QSizeF page;
};
std::optional<Ink> InkOfFirstPage(const std::string& pdf, const test::TempDataFolder& folder, const char* name) {
  const QString tool = QStandardPaths::findExecutable(u"pdftoppm"_s);
  if (tool.isEmpty()) return std::nullopt;
  const QString in = QString::fromStdString((folder / (std::string(name) + ".pdf")).string());
  const QString out = QString::fromStdString((folder / name).string());
  QFile file(in);
  if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(pdf)) != qint64(pdf.size()))
    return std::nullopt;
  file.close();
  QProcess::execute(tool, {u"-r"_s, u"254"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-singlefile"_s, u"-gray"_s,
                           u"-png"_s, in, out});
  const QImage page(out + u".png"_s);
  if (page.isNull()) return std::nullopt;
  if (const char* dir = std::getenv("MORIVO_SCREENSHOT_DIR"))
    page.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name) + u".png"_s));
  Ink ink{{-1, -1}, {page.width() / 10.0, page.height() / 10.0}};
  int top = -1, left = -1;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      if (qGray(page.pixel(x, y)) >= 128) continue;
      if (top < 0) top = y;
      if (left < 0 || x < left) left = x;
    }
  }
  if (top >= 0) ink.mark = QPointF(left / 10.0, top / 10.0);
  return ink;
}

// A job on code 12 goes to the Japanese printer's JIS B4 and is placed as
// an A4 job is: a mark 15 mm from the paper's corner lands where it does on
// A4, within the whole millimetre the page geometry rounds the printer's
// margins to (an unknown paper's rule would move it 4 mm up and left).
TEST_F(PrinterTableTest, AJobOnB4GoesToTheJisB4AndIsPlacedAsA4Is) {
  folder.Write("mark.tmp", "B150;150;250;250;0;0;0;0;0;\r\n\r\n");
  dialogs.printDialog = [](QPrinter& printer, int, int) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(u"japan"_s);
    return true;
  };
  const struct {
    int code;
    const char* media;
    const char* points;
    double widthMm, heightMm;
  } cases[] = {{9, "A4", "595x842", 210, 297}, {12, "B4", "729x1032", 257, 364}};
  std::vector<QPointF> marks;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.media);
    ASSERT_TRUE(server->Clear("japan"));
    EXPECT_EQ(KestroPrint("", (folder / "mark.tmp").c_str(), "只今印刷中...", c.code, 0, 0, 0, 1, 1), -1);
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(dialogs.questions, QStringList());
    const std::vector<test::ServerJob> jobs = server->JobsWhenDone("japan");
    ASSERT_EQ(jobs.size(), 1u) << server->ErrorLog();
    EXPECT_EQ(jobs.front()["media"], c.media);
    const std::optional<std::string> device = server->DeviceReceived("japan");
    ASSERT_TRUE(device) << server->ErrorLog();
    EXPECT_EQ(Read(*device).pages, std::vector<std::string>{c.points});
    const std::optional<Ink> ink = InkOfFirstPage(*device, folder, c.code == 12 ? "mark_b4" : "mark_a4");
    if (!ink) GTEST_SKIP() << "pdftoppm (Debian package poppler-utils) is not installed";
    EXPECT_NEAR(ink->page.width(), c.widthMm, 0.5);
    EXPECT_NEAR(ink->page.height(), c.heightMm, 0.5);
    EXPECT_NEAR(ink->mark.x(), 15, 1.0);
    EXPECT_NEAR(ink->mark.y(), 15, 1.0);
    marks.push_back(ink->mark);
  }
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0].x(), marks[1].x(), 0.2);
  EXPECT_NEAR(marks[0].y(), marks[1].y(), 0.2);
}

// A job on a paper its printer lacks waits for the user's word: the
// question names the job's paper and the printer's; いいえ sends nothing,
// はい sends the job on its own paper. A paper the printer has is not asked
// about.
TEST_F(PrinterTableTest, AJobOnAPaperThePrinterLacksIsSentOnlyWhenTheUserAgrees) {
  QString queue;
  dialogs.printDialog = [&queue](QPrinter& printer, int, int) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    return true;
  };
  const QString question = u"この印刷の用紙「A4」は、プリンタ「letteronly」にはありません。\r"_s
                           u"このまま印刷すると、プリンタの用紙「US Letter」に縮小されるなどして印刷されます。\r"_s
                           u"印刷しますか?"_s;
  const struct {
    const char* queue;
    std::optional<bool> answer;  // none: not asked
    bool sent;
  } cases[] = {{"letteronly", false, false}, {"letteronly", true, true}, {"japan", std::nullopt, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.queue) + (c.answer ? (*c.answer ? " はい" : " いいえ") : ""));
    queue = QString::fromLatin1(c.queue);
    ASSERT_TRUE(server->Clear(c.queue));
    dialogs.questions.clear();
    if (c.answer) dialogs.confirms = {*c.answer};
    EXPECT_EQ(PrintList(), c.sent ? -1 : 0);
    EXPECT_EQ(dialogs.questions, c.answer ? QStringList{question} : QStringList());
    EXPECT_EQ(dialogs.messages, QStringList());
    const std::vector<test::ServerJob> jobs = server->JobsWhenDone(c.queue);
    ASSERT_EQ(jobs.size(), c.sent ? 1u : 0u) << server->ErrorLog();
    if (c.sent) {
      EXPECT_TRUE(jobs.front()["media"] == "A4" || jobs.front()["media"] == "iso_a4_210x297mm");
    }
  }
}

// PDFﾌｧｲﾙ chosen in the set-up screen is where the next jobs go, never a
// printer: the print dialog opens on its PDF entry with the file proposed
// under the job's name (Qt's own dialog too, which would open on the default
// printer), and a job without the dialog is written there, asking before a
// file there is written over.
TEST_F(PrinterTableTest, APdfChosenInTheSetUpScreenTakesTheNextJobs) {
  {
    SetUpScreen screen;
    screen.Choose(screen.printer, TPrintSetupDlg::PdfEntry());
    EXPECT_EQ(screen.paper->currentText(), u"A4"_s);
    screen.dialog.Apply();
  }
  const QString proposed = ProposedPdfPath(u"居宅サービス一覧"_s);
  ASSERT_TRUE(proposed.endsWith(u"/居宅サービス一覧.pdf"_s)) << proposed.toStdString();

  // The scripted dialog, taking what it is offered; then no dialog, twice.
  QString offered;
  dialogs.printDialog = [&offered](QPrinter& printer, int, int) {
    offered = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    return true;
  };
  EXPECT_EQ(PrintList(), -1);
  EXPECT_EQ(offered, proposed);
  EXPECT_EQ(PdfPagesIn(proposed), 12);
  QFile::remove(proposed);
  KestroDocumentName("居宅サービス一覧");
  EXPECT_EQ(KestroPrint("", (folder / "list.tmp").c_str(), "只今印刷中...", 9, 0, 0, 0, 1, 0), -1);
  EXPECT_EQ(PdfPagesIn(proposed), 12);
  for (const bool yes : {false, true}) {
    folder.Write("one.tmp", ScriptOfPages(1));
    dialogs.questions.clear();
    dialogs.confirms = {yes};
    KestroDocumentName("居宅サービス一覧");
    EXPECT_EQ(KestroPrint("", (folder / "one.tmp").c_str(), "只今印刷中...", 9, 0, 0, 0, 1, 0), yes ? -1 : 0);
    EXPECT_EQ(dialogs.questions, QStringList{u"\""_s + proposed + u"\"は既にあります。\r上書きしますか?"_s});
    EXPECT_EQ(PdfPagesIn(proposed), yes ? 1 : 12);
  }
  // Qt's own print dialog, as the user meets it (cancelled, the system's
  // default printer is chosen again).
  struct Seen {
    bool pdfEntry = false, fileEnabled = false;
    QString file;
  } seen;
  SetLibraryDialogs(nullptr);
  QTimer look;
  look.callOnTimeout([&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    look.stop();
    auto* printers = dialog->findChild<QComboBox*>(u"printers"_s);
    auto* file = dialog->findChild<QLineEdit*>(u"filename"_s);
    ASSERT_TRUE(printers && file);
    seen = {printers->currentIndex() == printers->count() - 1, file->isEnabled(), file->text()};
    test::Screenshot(dialog, "print_dialog_after_setup_pdf");
    dialog->reject();
  });
  look.start(0);
  EXPECT_EQ(PrintList(), 0);
  SetLibraryDialogs(&dialogs);
  EXPECT_TRUE(seen.pdfEntry);
  EXPECT_TRUE(seen.fileEnabled);
  EXPECT_EQ(seen.file, proposed);

  EXPECT_EQ(dialogs.messages, QStringList());
  EXPECT_TRUE(server->Jobs(kQueue).empty());
  EXPECT_TRUE(server->Jobs("japan").empty());
}

// A printer removed while the screen is open is named on OK, the screen
// stays open with the printers the system has now, and the printer of the
// jobs is not changed; a printer chosen then is taken.
TEST_F(PrinterTableTest, APrinterRemovedWhileTheScreenIsOpenIsNamed) {
  SetUpScreen screen;
  screen.Choose(screen.printer, u"letteronly"_s);
  ASSERT_TRUE(server->RemoveQueue("twice"));
  ASSERT_TRUE(server->RemoveQueue("letteronly"));
  QSignalSpy accepted(&screen.dialog, &QDialog::accepted);
  auto* ok = screen.dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  ok->click();
  EXPECT_EQ(dialogs.messages, QStringList{u"プリンタ「letteronly」が見つかりません。\r"_s
                                          u"プリンタの一覧を作り直しました。プリンタを選び直してください。"_s});
  EXPECT_EQ(accepted.count(), 0);
  QStringList printers;
  for (int i = 0; i < screen.printer->count(); ++i) printers.append(screen.printer->itemText(i));
  EXPECT_EQ(printers, (QStringList{u"japan"_s, kQueueName, TPrintSetupDlg::PdfEntry()}));
  EXPECT_EQ(screen.printer->currentText(), kQueueName);  // the system's default
  EXPECT_EQ(screen.Papers(), (QStringList{u"US Letter"_s, u"A4"_s}));
  EXPECT_EQ(LibraryPrinter().printerName(), kQueueName);

  screen.Choose(screen.printer, u"japan"_s);
  ok->click();
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_EQ(LibraryPrinter().printerName(), u"japan"_s);
  // The queues the table's tear-down removes.
  const TablePrinter& twice = TablePrinters()[2];
  const TablePrinter& letter = TablePrinters()[0];
  ASSERT_TRUE(server->AddQueue(twice.queue, twice.defaultPaper, twice.papers, twice.language));
  ASSERT_TRUE(server->AddQueue(letter.queue, letter.defaultPaper, letter.papers, letter.language));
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
