#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "printlib/kestro32.h"
#include "printlib/pdf_output.h"
#include "printlib/print_job.h"
#include "printlib/print_queue.h"
#include "printlib/print_setup_dialog.h"
#include "printlib/printer_paper.h"
#include "printlib/preview_window.h"
#include "failing_folder_flush.h"
#include "progress_dialog.h"
#include "scripted_library_dialogs.h"
#include "support/file_size_limit.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"
#include "support/test_home.h"

namespace morivo::kestro {

void PrintTo(const QueueJob& job, std::ostream* os) {
  *os << job.printer.toStdString() << " \"" << job.title.toStdString() << "\"";
  for (const auto& [name, value] : job.options) *os << " " << name.toStdString() << "=" << value.toStdString();
}

namespace {

using namespace Qt::StringLiterals;

TEST(PrinterPaperTest, WindowsPaperCodesAndPageSizes) {
  struct Case {
    int code;
    QPageSize::PageSizeId id;  // Custom: only the millimetres are checked
    double w, h;
  } const cases[] = {
      {8, QPageSize::A3, 297, 420},          {9, QPageSize::A4, 210, 297},
      {11, QPageSize::A5, 148, 210},         {12, QPageSize::JisB4, 257, 364},
      {13, QPageSize::JisB5, 182, 257},      {16, QPageSize::Imperial10x14, 254, 355.6},
      {17, QPageSize::Tabloid, 279.4, 431.8}, {44, QPageSize::Imperial9x11, 228.6, 279.4},
      {90, QPageSize::Imperial12x11, 304.8, 279.4}, {301, QPageSize::Custom, 381, 254},
  };
  for (const Case& c : cases) {
    const std::optional<QPageSize> size = PageSizeForPaperCode(c.code);
    ASSERT_TRUE(size) << c.code;
    if (c.id != QPageSize::Custom) {
      EXPECT_EQ(size->id(), c.id) << c.code;
    }
    const QSizeF mm = size->size(QPageSize::Millimeter);
    EXPECT_NEAR(mm.width(), c.w, 0.5) << c.code;
    EXPECT_NEAR(mm.height(), c.h, 0.5) << c.code;
    // The size the library sets is found again as the same code.
    EXPECT_EQ(PaperCodeForPageSize(*size), c.code);
  }
  for (int code : {0, -1, 48, 256, 999}) EXPECT_FALSE(PageSizeForPaperCode(code)) << code;
  EXPECT_EQ(PaperCodeForPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter)), 9);

  // A printer's paper keeps its Windows code both ways, JIS B4 the table's
  // 12 and ISO B4 a code of its own; one that has none has code 0.
  const struct {
    QPageSize size;
    int code;
  } printerPapers[] = {
      {QPageSize(QPageSize::Letter), 1},
      {QPageSize(QPageSize::Legal), 5},
      {QPageSize(QPageSize::B4), 42},
      {QPageSize(QPageSize::JisB4), 12},
      {QPageSize(QSizeF(101, 77), QPageSize::Millimeter), 0},
  };
  for (const auto& p : printerPapers) {
    SCOPED_TRACE(p.size.name().toStdString());
    EXPECT_EQ(PaperCodeForPageSize(p.size), p.code);
    if (p.code > 0) {
      ASSERT_TRUE(PageSizeForPaperCode(p.code));
      EXPECT_EQ(PageSizeForPaperCode(p.code)->id(), p.size.id());
    }
  }
}

ScriptDocument Doc(const char* text) { return ScriptDocument(std::string(text)); }

TEST(PrintPlanTest, SheetsOfScriptAndFormPages) {
  const ScriptDocument five = Doc("T0;0;1;\r\nE\r\nT0;0;2;\r\nE\r\nT0;0;3;\r\nE\r\nT0;0;4;\r\nE\r\nT0;0;5;\r\n");
  const ScriptDocument two = Doc("T0;0;a;\r\nE\r\nT0;0;b;\r\n");
  const ScriptDocument formTwo = Doc("L0;0;9;9;\r\nE\r\nL0;0;8;8;\r\n");
  const ScriptDocument formThree = Doc("L0;0;1;1;\r\nE\r\nL0;0;2;2;\r\nE\r\nL0;0;3;3;\r\n");
  const ScriptDocument endsWithPageEnd = Doc("T0;0;a;\r\nE\r\n");
  struct Case {
    const char* what;
    const ScriptDocument& script;
    const ScriptDocument* form;
    std::optional<PageRange> range;
    std::vector<PrintSheet> sheets;
  } const cases[] = {
      {"script only", five, nullptr, std::nullopt, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
      {"form pages repeat, then the form is completed",
       five, &formTwo, std::nullopt, {{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 1}, {0, 2}}},
      {"a longer form adds sheets of its own", two, &formThree, std::nullopt, {{1, 1}, {2, 2}, {0, 3}}},
      {"a range starts both files on its first page and adds no form pages",
       five, &formTwo, PageRange{2, 3}, {{2, 2}, {3, 1}}},
      {"a range on the script alone", five, nullptr, PageRange{4, 5}, {{4, 0}, {5, 0}}},
      {"a last page end prints one more sheet, with the next form page",
       endsWithPageEnd, &formThree, std::nullopt, {{1, 1}, {2, 2}, {0, 3}}},
      {"a last page end without form", endsWithPageEnd, nullptr, std::nullopt, {{1, 0}, {2, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlanPrintSheets(c.script, c.form, c.range), c.sheets) << c.what;
  }
  // Without a range the sheets are the pages the preview shows.
  EXPECT_EQ(PlanPrintSheets(five, &formTwo, std::nullopt).size(),
            static_cast<std::size_t>(PreviewPageTotal(formTwo.PageCount(), five.PageCount())));
}

// Jobs go to a PDF file; the library printer is put back to A4 portrait.
class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QPrinter& p = LibraryPrinter();
    p.setOutputFileName(QString());  // before the format: an empty name resets it
    p.setOutputFormat(QPrinter::PdfFormat);
    SetUpChosePdf() = false;
    SetPrinterPaperCode(9);
    p.setPageOrientation(QPageLayout::Portrait);
    pdf = QString::fromStdString((folder / "job.pdf").string());
    // Page 1: a black square at 50-70 mm and a text; page 2: a square at
    // 100-120 mm across, 150-170 mm down.
    folder.Write("PrnDemo.tmp",
                 "B500;500;700;700;0;0;0;0;0;\r\n\r\nT300;300;印刷テスト;ＭＳ ゴシック;20;;0;0;\r\n\r\n"
                 "E\r\nB1000;1500;1200;1700;0;0;0;0;0;\r\n\r\n");
    dialogs.printDialog = [this](QPrinter& printer, int minPage, int maxPage) {
      dialogRange = {minPage, maxPage};
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
  }
  void TearDown() override {
    LibraryPrinter().setOutputFileName(QString());
    SetUpChosePdf() = false;
  }

  // The PDF's pages as images at 50 dpi; empty when poppler is missing.
  QList<QImage> PdfPages() {
    const QString tool = QStandardPaths::findExecutable(u"pdftoppm"_s);
    if (tool.isEmpty()) return {};
    const QString prefix = QString::fromStdString((folder / "page").string());
    QProcess::execute(tool, {u"-r"_s, u"50"_s, u"-png"_s, pdf, prefix});
    QList<QImage> pages;
    QDir dir(QString::fromStdString(folder.path().string()));
    for (const QString& name : dir.entryList({u"page-*.png"_s}, QDir::Files, QDir::Name)) {
      pages.append(QImage(dir.filePath(name)));
    }
    return pages;
  }
  static bool Dark(const QImage& page, double xMm, double yMm) {
    const QPoint at(qRound(xMm / 25.4 * 50), qRound(yMm / 25.4 * 50));
    return qGray(page.pixel(at)) < 64;
  }

  // Every name in the test's folder, hidden ones too.
  QStringList Names() const {
    return QDir(QString::fromStdString(folder.path().string()))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }

  test::TempDataFolder folder;
  ScriptedLibraryDialogs dialogs;
  QString pdf;
  std::pair<int, int> dialogRange;
};

// The pages of a PDF as the library's printer writes it: one page object each.
int PdfPageCount(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(f.readAll().count("/Type /Page\n"));
}

// A user taking their time over the question to abort: meanwhile the
// progress dialog is repainted (as when a window passes over it), the event
// loop runs well past the half second the dialog waits before its first
// page, and "中止", Esc and the close box are tried again. look() runs as
// the question opens and again before it is answered.
std::function<void()> TakingTimeOverTheQuestion(std::function<void()> look) {
  return [look, inside = std::make_shared<bool>(false)] {
    // A second question (which must not come) is answered at once.
    if (*inside) return;
    *inside = true;
    look();
    TNowPrintingdlg* dlg = ProgressDialog();
    ASSERT_NE(dlg, nullptr);
    for (AbortBy by : {AbortBy::Button, AbortBy::Esc, AbortBy::CloseBox}) {
      dlg->repaint();
      RequestAbort(*dlg, by);
      QTest::qWait(250);
    }
    look();
    *inside = false;
  };
}

TEST_F(PrintJobTest, PreviewPrintsToPdfWhereItShowsAndComesBackOnPageOne) {
  PreviewJob job;
  job.dataFileName = QString::fromStdString((folder / "PrnDemo.tmp").string());
  TImageDispForm form(job);
  form.show();
  QApplication::processEvents();
  auto* print = form.findChild<QToolButton*>(u"PrintButton"_s);
  ASSERT_TRUE(print->isEnabled());
  form.DispNext();
  form.ZoomOutButtonClick();

  QString progress, firstPage;
  QTimer watch;  // reads the progress dialog while it is up
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dlg = qobject_cast<TNowPrintingdlg*>(w);
      if (!dlg || !dlg->isVisible()) continue;
      progress = dlg->findChild<QLabel*>(u"PrintMessage"_s)->text();
      const QString page = dlg->findChild<QLabel*>(u"PageMessage"_s)->text();
      if (firstPage.isEmpty() && !page.isEmpty()) {
        firstPage = page;
        test::Screenshot(dlg, "now_printing");
      }
    }
  });
  watch.start(0);
  print->click();
  watch.stop();

  EXPECT_EQ(dialogRange, std::make_pair(1, 2));
  EXPECT_EQ(progress, u"只今印刷中..."_s);
  EXPECT_EQ(firstPage, u"(1ﾍﾟｰｼﾞ印刷中)"_s);
  EXPECT_EQ(form.State().CurrentPage(), 1);
  EXPECT_EQ(form.State().Zoom(), 10);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  const QList<QImage> pages = PdfPages();
  if (pages.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(pages.size(), 2);
  EXPECT_NEAR(pages[0].width(), qRound(210 / 25.4 * 50), 1);
  EXPECT_TRUE(Dark(pages[0], 60, 60));
  EXPECT_FALSE(Dark(pages[0], 48, 60));
  EXPECT_FALSE(Dark(pages[0], 72, 60));
  EXPECT_FALSE(Dark(pages[0], 110, 160));
  EXPECT_TRUE(Dark(pages[1], 110, 160));
  EXPECT_FALSE(Dark(pages[1], 60, 60));
}

TEST_F(PrintJobTest, FailuresAreNotReportedAsPrinted) {
  const std::string script = (folder / "PrnDemo.tmp").string();
  const std::string missing = (folder / "none.tmp").string();
  // A missing script: said once, the progress dialog closes, 0 comes back.
  EXPECT_EQ(KestroPrint("", missing.c_str(), "只今印刷中...", 9, 0, 0, 0, 1, 1), 0);
  EXPECT_EQ(dialogs.messages, QStringList{u"\""_s + QString::fromStdString(missing) + u"\"が見つかりません!"_s});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // A cancelled print dialog.
  dialogs.messages.clear();
  dialogs.printDialog = nullptr;
  EXPECT_EQ(KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1), 0);
  EXPECT_FALSE(QFileInfo::exists(pdf));

  // A printer that does not start (a PDF printer without a file).
  LibraryPrinter().setOutputFileName(QString());
  LibraryPrinter().setOutputFormat(QPrinter::PdfFormat);
  EXPECT_EQ(KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(dialogs.messages, QStringList{u"印刷を開始できませんでした!\rPDFファイルの保存先が指定されていません。"_s});
  dialogs.messages.clear();

  // "中止" answered Yes on page 2 aborts the job.
  LibraryPrinter().setOutputFileName(pdf);
  QTimer abort;
  QObject::connect(&abort, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dlg = qobject_cast<TNowPrintingdlg*>(w);
      if (!dlg || !dlg->isVisible() ||
          dlg->findChild<QLabel*>(u"PageMessage"_s)->text() != u"(2ﾍﾟｰｼﾞ印刷中)"_s) {
        continue;
      }
      abort.stop();
      dialogs.confirms.push_back(true);
      dlg->findChild<QPushButton*>(u"CancelButton"_s)->click();
    }
  });
  abort.start(0);
  EXPECT_EQ(KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(dialogs.questions, QStringList{u"印刷を中止してよろしいですか?"_s});
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// "中止" while pages are printed: the question comes before the next page
// and the job waits for it, however long it stays open and whatever comes
// in meanwhile; Yes leaves no PDF of the job, and a file the user chose to
// overwrite stays as it was; No prints on to the last page.
TEST_F(PrintJobTest, AbortIsAskedBetweenPagesAndLeavesNoFile) {
  folder.Write("long.tmp", ScriptOfPages(12));
  const std::string script = (folder / "long.tmp").string();
  const struct {
    const char* what;
    bool yes;
    const char* old;  // a file at the chosen name before the job
  } cases[] = {
      {"Yes", true, nullptr},
      {"Yes over an old file", true, "an old PDF"},
      {"No", false, nullptr},
      {"No over an old file", false, "an old PDF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(pdf);
    if (c.old) folder.Write("job.pdf", c.old);
    dialogs.questions.clear();
    dialogs.confirms = {c.yes};
    QStringList shown;  // as the question opens, and before it is answered
    dialogs.whileAsking = TakingTimeOverTheQuestion([&] { shown.append(PageShown()); });
    PressAbortAt press(u"(4ﾍﾟｰｼﾞ印刷中)"_s);
    const short result = KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1);

    // One question, and no page while it is open.
    EXPECT_EQ(dialogs.questions, QStringList{u"印刷を中止してよろしいですか?"_s});
    EXPECT_EQ(shown, QStringList(2, u"(4ﾍﾟｰｼﾞ印刷中)"_s));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    if (c.yes) {
      EXPECT_EQ(result, 0);
      if (c.old) {
        EXPECT_EQ(folder.Read("job.pdf"), c.old);
      } else {
        EXPECT_FALSE(QFileInfo::exists(pdf));
      }
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_EQ(PdfPageCount(pdf), 12);
    }
    // Nothing of the job is left beside it.
    QStringList left = {u"PrnDemo.tmp"_s, u"long.tmp"_s};
    if (c.old || !c.yes) left.insert(1, u"job.pdf"_s);
    EXPECT_EQ(Names(), left);
  }
  dialogs.whileAsking = nullptr;
}

// The PDF an earlier job's dialog chose stays the printer's file, and a
// job without the dialog is written there only once the user has agreed to
// replacing what stands at it: いいえ leaves the earlier job's pages as they
// were, はい puts the new job in their place.
TEST_F(PrintJobTest, AJobWithoutTheDialogAsksBeforeWritingOverTheFileAnEarlierDialogChose) {
  ASSERT_EQ(KestroPrint("", (folder / "PrnDemo.tmp").c_str(), "", 0, 0, 0, 0, 1, 1), -1);
  ASSERT_EQ(PdfPageCount(pdf), 2);
  folder.Write("one.tmp", ScriptOfPages(1));
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    dialogs.questions.clear();
    dialogs.confirms = {yes};
    EXPECT_EQ(KestroPrint("", (folder / "one.tmp").c_str(), "", 0, 0, 0, 0, 1, 0), yes ? -1 : 0);
    EXPECT_EQ(dialogs.questions, QStringList{OverwriteQuestion(pdf)});
    EXPECT_EQ(PdfPageCount(pdf), yes ? 1 : 2);
  }
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A chosen name where no PDF may go: said with the file's name and what
// stands there or the system's reason; nothing is opened, followed or left.
TEST_F(PrintJobTest, ANameThatIsNoFileIsRefusedBeforeAnythingIsWritten) {
  const std::filesystem::path at = folder.path();
  const QString base = QString::fromStdString(at.string());
  QTemporaryDir outside;
  const QString secret = outside.filePath(u"secret.txt"_s);
  {
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("secret");
  }
  ASSERT_EQ(::mkfifo((at / "pipe.pdf").c_str(), 0600), 0);
  ASSERT_TRUE(QDir(base).mkdir(u"folder.pdf"_s));
  ASSERT_TRUE(QFile::link(secret, base + u"/link.pdf"_s));
  ASSERT_TRUE(QFile::link(outside.filePath(u"made.pdf"_s), base + u"/dangling.pdf"_s));
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = (at / "socket.pdf").string();
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const QStringList before = Names();

  const QString notHere = u"にはPDFファイルを保存できません（"_s;
  const QString another = u"）。\r別の名前を指定してください。"_s;
  const struct {
    QString path, says;
  } cases[] = {
      {base + u"/pipe.pdf"_s, notHere + u"名前付きパイプです"_s + another},
      {base + u"/folder.pdf"_s, notHere + u"フォルダです"_s + another},
      {base + u"/link.pdf"_s, notHere + u"リンクです"_s + another},
      {base + u"/dangling.pdf"_s, notHere + u"リンクです"_s + another},
      {base + u"/socket.pdf"_s, notHere + u"ソケットです"_s + another},
      {u"/dev/null"_s, notHere + u"デバイスファイルです"_s + another},
      {base + u"/PrnDemo.tmp/x.pdf"_s, u"を書き込めません（途中のフォルダがフォルダではありません）。"_s},
      {base + u"/missing/x.pdf"_s, u"を書き込めません（ファイルまたはフォルダがありません）。"_s},
  };
  const std::string script = (at / "PrnDemo.tmp").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    pdf = c.path;
    dialogs.messages.clear();
    EXPECT_EQ(KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(dialogs.messages, QStringList{u"印刷を開始できませんでした!\r\""_s + c.path + u"\""_s + c.says});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
  ::close(sock);
  EXPECT_EQ(Names(), before);
  struct stat st {};
  ASSERT_EQ(::lstat((at / "pipe.pdf").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  QFile f(secret);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "secret");
  EXPECT_FALSE(QFileInfo::exists(outside.filePath(u"made.pdf"_s)));
}

// A PDF is no more readable than the file it replaces, and a new one gets
// what the umask gives.
TEST_F(PrintJobTest, APdfIsNoMoreReadableThanTheFileItReplaces) {
  const std::string script = (folder / "PrnDemo.tmp").string();
  const struct {
    mode_t umask;
    int old;  // the old file's rights; -1: none
    mode_t made;
  } cases[] = {{022, -1, 0644}, {077, -1, 0600}, {022, 0600, 0600}, {022, 0640, 0640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made);
    QFile::remove(pdf);
    if (c.old >= 0) {
      folder.Write("job.pdf", "old");
      ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), static_cast<mode_t>(c.old)), 0);
    }
    const mode_t saved = ::umask(c.umask);
    const short result = KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1);
    ::umask(saved);
    EXPECT_EQ(result, -1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, c.made);
    EXPECT_EQ(PdfPageCount(pdf), 2);
  }
}

TEST(PrintQueueTest, AJobIsSubmittedWithTheOptionsOfItsPrinter) {
  using Options = std::vector<std::pair<QByteArray, QByteArray>>;
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
  const QPageLayout a3Across(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF());
  const struct {
    const char* what;
    QueuePrinter printer;
    QueueJob job;
  } cases[] = {
      {"one copy on one side",
       {u"office"_s, u"集中減算チェックシート 東京都"_s, a4, 1, true, QPrinter::DuplexNone, {}},
       {"office", u"集中減算チェックシート 東京都"_s.toUtf8(), Options{{"media", "A4"}, {"sides", "one-sided"}}}},
      {"an instance, collated copies, landscape on both sides, the printer's own options",
       {u"office/draft"_s, u"一覧"_s, a3Across, 3, true, QPrinter::DuplexAuto,
        {u"print-quality"_s, u"3"_s, u"ColorModel"_s, u"Gray"_s}},
       {"office", u"一覧"_s.toUtf8(),
        Options{{"media", "A3"}, {"copies", "3"}, {"Collate", "True"}, {"sides", "two-sided-short-edge"},
                {"landscape", ""}, {"print-quality", "3"}, {"ColorModel", "Gray"}}}},
      {"copies not collated, upright on both sides",
       {u"office"_s, u"x"_s, a4, 2, false, QPrinter::DuplexAuto, {}},
       {"office", "x", Options{{"media", "A4"}, {"copies", "2"}, {"sides", "two-sided-long-edge"}}}},
      {"the long edge chosen across the sheet",
       {u"office"_s, u"x"_s, a3Across, 1, false, QPrinter::DuplexLongSide, {}},
       {"office", "x", Options{{"media", "A3"}, {"sides", "two-sided-long-edge"}, {"landscape", ""}}}},
      {"the short edge chosen upright",
       {u"office"_s, u"x"_s, a4, 1, false, QPrinter::DuplexShortSide, {}},
       {"office", "x", Options{{"media", "A4"}, {"sides", "two-sided-short-edge"}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(QueueJobFor(c.printer), c.job) << c.what;
}

// A system printer without a print server: the job's printer stands for the
// queue "office/draft" with an option of its own chosen in the print
// dialog; what is handed to the queue is kept, and the queue takes it or
// refuses it with a reason.
class FakeQueues : public PrintQueues {
 public:
  FakeQueues() { SetPrintQueues(this); }
  ~FakeQueues() override { SetPrintQueues(nullptr); }

  struct Submitted {
    QueueJob job;
    QByteArray pages;
    QString file;
    mode_t rights = 0;
  };
  std::vector<Submitted> submitted;
  QString refusal;

  std::optional<QueuePrinter> Destination(const QPrinter& printer) override {
    QueuePrinter p = ReadQueuePrinter(printer);
    p.name = u"office/draft"_s;
    p.options = {u"print-quality"_s, u"5"_s};
    return p;
  }
  QString Submit(const QueueJob& job, int fd) override {
    Submitted s{job, {}, QFileInfo(u"/proc/self/fd/"_s + QString::number(fd)).symLinkTarget(), 0};
    struct stat st {};
    if (::fstat(fd, &st) == 0) s.rights = st.st_mode & 07777;
    char buffer[4096];
    for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, s.pages.size())) > 0;) s.pages.append(buffer, n);
    submitted.push_back(s);
    return refusal;
  }
};

// The system's temporary folder moved into the test's folder while it lives.
class SpoolFolder {
 public:
  explicit SpoolFolder(const test::TempDataFolder& folder)
      : path_(QString::fromStdString((folder / "spool").string())), saved_(qgetenv("TMPDIR")) {
    QDir().mkpath(path_);
    qputenv("TMPDIR", QFile::encodeName(path_));
  }
  ~SpoolFolder() {
    if (saved_.isNull()) {
      qunsetenv("TMPDIR");
    } else {
      qputenv("TMPDIR", saved_);
    }
  }
  const QString& path() const { return path_; }
  QStringList Names() const {
    return QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

 private:
  QString path_;
  QByteArray saved_;
};

// A job for a system printer is written to a private file and handed to
// the queue once, only when it printed to its end; an aborted one sends
// nothing; a refusal is said with the printer and the reason. No file of
// the job is left, and the printer writes to no file afterwards.
TEST_F(PrintJobTest, ASystemPrinterIsSentTheJobOnlyWhenItPrintedToItsEnd) {
  folder.Write("long.tmp", ScriptOfPages(12));
  const std::string script = (folder / "long.tmp").string();
  SpoolFolder spool(folder);
  FakeQueues queues;
  dialogs.printDialog = [](QPrinter& printer, int, int) {
    printer.setOutputFileName(QString());
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    return true;
  };
  // Printed on A3 across the sheet.
  const std::vector<std::pair<QByteArray, QByteArray>> options = {
      {"media", "A3"}, {"copies", "2"}, {"Collate", "True"}, {"sides", "one-sided"}, {"landscape", ""},
      {"print-quality", "5"}};
  const struct {
    const char* what;
    std::optional<bool> abortAnswer;  // "中止" pressed at page 4 and answered so
    const char* refusal;
    bool sent;
    short result;
    QString says;
  } cases[] = {
      {"printed to its end", std::nullopt, "", true, -1, {}},
      {"abort answered No", false, "", true, -1, {}},
      {"aborted", true, "", false, 0, {}},
      {"the queue refuses", std::nullopt, "The printer is not responding.", true, 0,
       u"プリンタ「office/draft」に印刷を送れませんでした（The printer is not responding.）。"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    queues.submitted.clear();
    queues.refusal = QString::fromUtf8(c.refusal);
    dialogs.messages.clear();
    dialogs.questions.clear();
    std::optional<PressAbortAt> press;
    if (c.abortAnswer) {
      dialogs.confirms = {*c.abortAnswer};
      press.emplace(u"(4ﾍﾟｰｼﾞ印刷中)"_s);
    }
    const short result = KestroPrint("", script.c_str(), "", 8, 1, 0, 0, 1, 1);

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialogs.messages, c.says.isEmpty() ? QStringList() : QStringList{c.says});
    ASSERT_EQ(queues.submitted.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      const FakeQueues::Submitted& s = queues.submitted.front();
      EXPECT_EQ(s.job, (QueueJob{"office", "long", options}));
      EXPECT_EQ(s.pages.count("/Type /Page\n"), 12);
      EXPECT_TRUE(s.pages.trimmed().endsWith("%%EOF"));
      EXPECT_EQ(QFileInfo(s.file).absolutePath(), spool.path());
      EXPECT_FALSE(s.file.endsWith(u".pdf"_s, Qt::CaseInsensitive)) << s.file.toStdString();
      EXPECT_EQ(s.rights, 0600u);
    }
    EXPECT_EQ(spool.Names(), QStringList());
    EXPECT_TRUE(LibraryPrinter().outputFileName().isEmpty());
  }
  // Nothing of a job was written beside the script either.
  EXPECT_EQ(Names(), (QStringList{u"PrnDemo.tmp"_s, u"long.tmp"_s, u"spool"_s}));
}

// Pages the printer could not write to the end (a full disk, here a file
// size limit) are neither put in place as a PDF nor sent to a printer.
TEST_F(PrintJobTest, PagesNotWrittenToTheEndAreNotSavedOrSent) {
  folder.Write("long.tmp", ScriptOfPages(12));
  const std::string script = (folder / "long.tmp").string();
  SpoolFolder spool(folder);
  for (const bool toPrinter : {false, true}) {
    SCOPED_TRACE(toPrinter ? "printer" : "PDF");
    std::optional<FakeQueues> queues;
    if (toPrinter) {
      queues.emplace();
      dialogs.printDialog = [](QPrinter& printer, int, int) {
        printer.setOutputFileName(QString());
        return true;
      };
    }
    dialogs.messages.clear();
    const short result =
        test::WithFileSizeLimit(4096, [&] { return KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1); });

    EXPECT_EQ(result, 0);
    const QString says = toPrinter ? u"プリンタ「office/draft」に印刷を送れませんでした（\""_s + spool.path() +
                                         u"\"への印刷データの書き込みが途中で失敗しました。空き容量を確かめてください）。"_s
                                   : u"\""_s + pdf +
                                         u"\"を保存できませんでした（書き込みが途中で失敗しました。保存先の空き容量を確かめてください）。"_s;
    EXPECT_EQ(dialogs.messages, QStringList{says});
    if (queues) {
      EXPECT_TRUE(queues->submitted.empty());
    }
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(spool.Names(), QStringList());
  }
}

// A PDF put in place whose folder cannot be flushed: the job has printed,
// and, saying nothing otherwise, says the file is not known to be on the
// disk.
TEST_F(PrintJobTest, APdfNotKnownToBeOnTheDiskIsSaidAfterTheJob) {
  const std::string script = (folder / "PrnDemo.tmp").string();
  short result = 0;
  {
    test::FailingFsyncOfFolders failing;
    result = KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1);
    EXPECT_EQ(failing.failures(), 1);
  }
  EXPECT_EQ(result, -1);
  EXPECT_EQ(dialogs.messages, QStringList{u"\""_s + pdf +
                                          u"\"を保存しました。ただし、新しい内容をディスクに書き込めたことを確かめられませんでした"
                                          u"（ディスクまたはネットワークの読み書きでエラーが起きました）。"_s});
  EXPECT_EQ(PdfPageCount(pdf), 2);
  EXPECT_EQ(Names(), (QStringList{u"PrnDemo.tmp"_s, u"job.pdf"_s}));
}

TEST_F(PrintJobTest, SetUpChoosesPaperAndOrientationWithoutPrinting) {
  TPrintSetupDlg dialog(LibraryPrinter());
  auto* paper = dialog.findChild<QComboBox*>(u"PaperBox"_s);
  EXPECT_EQ(paper->currentText(), u"A4"_s);
  paper->setCurrentIndex(paper->findText(u"A3"_s));
  dialog.findChild<QRadioButton*>(u"Landscape"_s)->setChecked(true);
  dialog.findChild<QComboBox*>(u"PrinterBox"_s)->setCurrentText(TPrintSetupDlg::PdfEntry());
  dialog.Apply();
  EXPECT_EQ(PrinterPaperCode(), 8);
  EXPECT_EQ(LibraryPrinter().pageLayout().pageSize().id(), QPageSize::A3);
  EXPECT_EQ(LibraryPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(LibraryPrinter().outputFormat(), QPrinter::PdfFormat);
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

// "中止", Esc or the close box before the first page, in the half second the
// dialog waits to be seen (where most presses on a one-page sheet fall):
// the question holds the job however long it stays open and whatever comes
// in meanwhile. Yes prints nothing, an old PDF at the name stays as it was
// and a printer is sent nothing; No prints the job once.
TEST_F(PrintJobTest, AbortBeforeTheFirstPageHoldsTheJobUntilAnswered) {
  const std::string script = (folder / "PrnDemo.tmp").string();
  SpoolFolder spool(folder);
  const auto toPdf = dialogs.printDialog;
  const struct {
    const char* what;
    AbortBy by;
    bool yes;
    bool toPrinter;
  } cases[] = {
      {"中止, Yes", AbortBy::Button, true, false},       {"中止, No", AbortBy::Button, false, false},
      {"Esc, Yes", AbortBy::Esc, true, false},           {"Esc, No", AbortBy::Esc, false, false},
      {"close box, Yes", AbortBy::CloseBox, true, false}, {"close box, No", AbortBy::CloseBox, false, false},
      {"printer, Yes", AbortBy::Button, true, true},     {"printer, No", AbortBy::Button, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("job.pdf", "an old PDF");
    std::optional<FakeQueues> queues;
    if (c.toPrinter) {
      queues.emplace();
      dialogs.printDialog = [](QPrinter& printer, int, int) {
        printer.setOutputFileName(QString());
        return true;
      };
    } else {
      dialogs.printDialog = toPdf;
    }
    dialogs.questions.clear();
    dialogs.confirms = {c.yes};
    int looks = 0;
    dialogs.whileAsking = TakingTimeOverTheQuestion([&] {
      ++looks;
      TNowPrintingdlg* dlg = ProgressDialog();
      ASSERT_NE(dlg, nullptr);
      EXPECT_FALSE(dlg->Printing());
      EXPECT_EQ(PageShown(), QString());
      EXPECT_EQ(folder.Read("job.pdf"), "an old PDF");
      if (queues) {
        EXPECT_TRUE(queues->submitted.empty());
      }
    });
    PressAbortAt press(QString(), c.by);
    const short result = KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1);

    EXPECT_EQ(looks, 2);
    EXPECT_EQ(dialogs.questions, QStringList{u"印刷を中止してよろしいですか?"_s});
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(result, c.yes ? 0 : -1);
    if (c.yes || c.toPrinter) {
      EXPECT_EQ(folder.Read("job.pdf"), "an old PDF");
    } else {
      EXPECT_EQ(PdfPageCount(pdf), 2);
    }
    if (queues) {
      ASSERT_EQ(queues->submitted.size(), c.yes ? 0u : 1u);
      if (!c.yes) {
        EXPECT_EQ(queues->submitted.front().pages.count("/Type /Page\n"), 2);
      }
    }
    EXPECT_EQ(spool.Names(), QStringList());
    EXPECT_EQ(Names(), (QStringList{u"PrnDemo.tmp"_s, u"job.pdf"_s, u"spool"_s}));
  }
  dialogs.whileAsking = nullptr;
}

// The sizes of a PDF's pages in points, as their media boxes say.
std::vector<QSizeF> PdfPageSizes(const QByteArray& pdf) {
  static const QRegularExpression box(u"/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"_s);
  std::vector<QSizeF> sizes;
  for (const QRegularExpressionMatch& m : box.globalMatch(QString::fromLatin1(pdf))) {
    sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
  }
  return sizes;
}

QByteArray OptionOf(const QueueJob& job, const QByteArray& name) {
  for (const auto& [n, value] : job.options)
    if (n == name) return value;
  return "(none)";
}

// Qt's print dialog hands back the chosen queue's own default paper (Letter
// on many). A job prints on its own paper whatever comes back: the
// caller's paper code, else the one the set-up screen chose, the form file's
// user paper for code 256, in the job's orientation; in a PDF and on a
// printer's queue alike. The dialog opens on that paper, and the library's
// code stays the job's.
TEST_F(PrintJobTest, AJobPrintsOnItsPaperWhateverPaperTheDialogHandsBack) {
  folder.Write("user.fom", "P1000;1500;\r\nL0;0;9;9;\r\n");
  const std::string script = (folder / "PrnDemo.tmp").string();
  const std::string userForm = (folder / "user.fom").string();
  SpoolFolder spool(folder);
  const struct {
    const char* what;
    int setUpCode;  // chosen in the set-up screen before the job
    int code, orientation;
    const std::string& form;
    QSizeF points;  // each page
    QByteArray media;
    bool landscape;
  } cases[] = {
      {"A4 from the caller", 11, 9, 0, {}, {595.3, 841.9}, "A4", false},
      {"A3 across the sheet", 9, 8, 1, {}, {1190.6, 841.9}, "A3", true},
      {"no code: the set-up screen's A5", 11, 0, 0, {}, {419.5, 595.3}, "A5", false},
      {"the form file's user paper", 9, 256, 0, userForm, {283.5, 425.2}, "Custom.100x150mm", false},
  };
  for (const bool toPrinter : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (toPrinter ? ", printer" : ", PDF"));
      std::optional<FakeQueues> queues;
      if (toPrinter) queues.emplace();
      SetPrinterPaperCode(c.setUpCode);
      LibraryPrinter().setPageOrientation(QPageLayout::Portrait);
      QSizeF opened;
      dialogs.printDialog = [&](QPrinter& printer, int, int) {
        opened = printer.pageLayout().fullRect(QPageLayout::Point).size();
        // What Qt's dialog does on a queue whose own default is Letter.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setOutputFileName(toPrinter ? QString() : pdf);
        return true;
      };
      const short result = KestroPrint(c.form.c_str(), script.c_str(), "", c.code, c.orientation, 0, 0, 1, 1);

      ASSERT_EQ(result, -1);
      EXPECT_NEAR(opened.width(), c.points.width(), 1);
      EXPECT_NEAR(opened.height(), c.points.height(), 1);
      QByteArray pages;
      if (queues) {
        ASSERT_EQ(queues->submitted.size(), 1u);
        const QueueJob& job = queues->submitted.front().job;
        EXPECT_EQ(OptionOf(job, "media"), c.media);
        EXPECT_EQ(OptionOf(job, "landscape"), c.landscape ? "" : "(none)");
        pages = queues->submitted.front().pages;
      } else {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        pages = f.readAll();
      }
      const std::vector<QSizeF> sizes = PdfPageSizes(pages);
      ASSERT_EQ(sizes.size(), 2u);
      for (const QSizeF& size : sizes) {
        EXPECT_NEAR(size.width(), c.points.width(), 1);
        EXPECT_NEAR(size.height(), c.points.height(), 1);
      }
      EXPECT_EQ(PrinterPaperCode(), c.code > 0 ? c.code : c.setUpCode);
    }
  }
}

// Copies are chosen for one job: the printer is kept for the session, and
// the next job's dialog opens with one copy, not collated; a job without a
// dialog prints one.
TEST_F(PrintJobTest, EachJobStartsWithOneCopy) {
  const std::string script = (folder / "PrnDemo.tmp").string();
  SpoolFolder spool(folder);
  FakeQueues queues;
  std::vector<std::pair<int, bool>> opened;
  dialogs.printDialog = [&](QPrinter& printer, int, int) {
    opened.emplace_back(printer.copyCount(), printer.collateCopies());
    printer.setOutputFileName(QString());
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    return true;
  };
  for (const int showDialog : {1, 1, 0}) {
    EXPECT_EQ(KestroPrint("", script.c_str(), "", 9, 0, 0, 0, 1, showDialog), -1);
  }
  EXPECT_EQ(opened, (std::vector<std::pair<int, bool>>{{1, false}, {1, false}}));
  ASSERT_EQ(queues.submitted.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(OptionOf(queues.submitted[i].job, "copies"), "2");
    EXPECT_EQ(OptionOf(queues.submitted[i].job, "Collate"), "True");
  }
  EXPECT_EQ(OptionOf(queues.submitted[2].job, "copies"), "(none)");
}

// Qt's own print dialog: it opens with one copy, not collated, after a job
// of two; its properties show the job's paper and orientation, which cannot
// be changed there, even when the printer's paper changes under it (as a
// queue's own default paper comes in when the printer is chosen).
TEST_F(PrintJobTest, QtsPrintDialogShowsOneCopyAndTheJobsPaper) {
  const test::TestHome home;
  home.MakeDocuments();
  SetLibraryDialogs(nullptr);
  QPrinter& printer = LibraryPrinter();
  printer.setCopyCount(2);
  printer.setCollateCopies(true);
  struct Seen {
    int copies = 0;
    bool collate = true, paperFixed = false, orientationFixed = false, marginsFixed = false;
    QString paper;
    bool landscape = false;
  } seen;
  bool sawProperties = false;
  QTimer look, lookAtProperties;
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    look.stop();
    seen.copies = dialog->findChild<QSpinBox*>(u"copies"_s)->value();
    seen.collate = dialog->findChild<QCheckBox*>(u"collate"_s)->isChecked();
    test::Screenshot(dialog, "print_dialog");
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // The properties dialog runs modally: looked at once it is up.
    lookAtProperties.callOnTimeout([&, dialog] {
      QWidget* properties = QApplication::activeModalWidget();
      if (!properties || properties == dialog) return;
      lookAtProperties.stop();
      sawProperties = true;
      test::Screenshot(properties, "print_properties");
      auto* size = properties->findChild<QComboBox*>(u"pageSizeCombo"_s);
      auto* landscape = properties->findChild<QRadioButton*>(u"landscape"_s);
      auto* margin = properties->findChild<QDoubleSpinBox*>(u"topMargin"_s);
      if (size && landscape && margin) {
        seen.paper = size->currentText();
        seen.paperFixed = !size->isEnabled();
        seen.landscape = landscape->isChecked();
        seen.orientationFixed = !landscape->isEnabled();
        seen.marginsFixed = !margin->isEnabled();
      }
      properties->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    lookAtProperties.start(0);
    dialog->findChild<QPushButton*>(u"properties"_s)->click();
    dialog->reject();
  });
  look.start(0);
  const std::string script = (folder / "PrnDemo.tmp").string();
  EXPECT_EQ(KestroPrint("", script.c_str(), "", 11, 1, 0, 0, 1, 1), 0);
  SetLibraryDialogs(&dialogs);

  EXPECT_EQ(seen.copies, 1);
  EXPECT_FALSE(seen.collate);
  ASSERT_TRUE(sawProperties);
  EXPECT_EQ(seen.paper, QPageSize(QPageSize::A5).name());
  EXPECT_TRUE(seen.paperFixed);
  EXPECT_TRUE(seen.landscape);
  EXPECT_TRUE(seen.orientationFixed);
  EXPECT_TRUE(seen.marginsFixed);
}

}  // namespace
}  // namespace morivo::kestro
