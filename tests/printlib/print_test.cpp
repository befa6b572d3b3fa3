#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "printlib/kestro32.h"
#include "printlib/print_job.h"
#include "printlib/print_setup_dialog.h"
#include "printlib/printer_paper.h"
#include "printlib/preview_window.h"
#include "scripted_library_dialogs.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

TEST(PrinterPaperTest, WindowsPaperCodesAndPageSizes) {
  struct Case {
    int code;
    QPageSize::PageSizeId id;  // Custom: only the millimetres are checked
    double w, h;
  } const cases[] = {
      {8, QPageSize::A3, 297, 420},          {9, QPageSize::A4, 210, 297},
      {11, QPageSize::A5, 148, 210},         {12, QPageSize::Custom, 250, 354},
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
  for (int code : {0, -1, 7, 256, 999}) EXPECT_FALSE(PageSizeForPaperCode(code)) << code;
  EXPECT_EQ(PaperCodeForPageSize(QPageSize(QPageSize::Letter)), 0);
  EXPECT_EQ(PaperCodeForPageSize(QPageSize(QSizeF(210, 297), QPageSize::Millimeter)), 9);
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
  void TearDown() override { LibraryPrinter().setOutputFileName(QString()); }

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

// A script of n pages, each with its number.
std::string ScriptOfPages(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += "E\r\n";
    s += "T300;300;" + std::to_string(i) + ";ＭＳ ゴシック;20;;0;0;\r\n\r\n";
  }
  return s;
}

// The pages of a PDF as the library's printer writes it: one page object each.
int PdfPageCount(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(f.readAll().count("/Type /Page\n"));
}

// The page the progress dialog shows; empty while there is none.
QString PageShown() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* dlg = qobject_cast<TNowPrintingdlg*>(w);
    if (dlg && dlg->isVisible()) return dlg->findChild<QLabel*>(u"PageMessage"_s)->text();
  }
  return {};
}

// Presses "中止" once, as soon as the progress dialog shows the page.
class PressAbortAt {
 public:
  explicit PressAbortAt(const QString& page) {
    QObject::connect(&timer_, &QTimer::timeout, [this, page] {
      if (PageShown() != page) return;
      timer_.stop();
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<TNowPrintingdlg*>(w); dlg && dlg->isVisible())
          dlg->findChild<QPushButton*>(u"CancelButton"_s)->click();
    });
    timer_.start(0);
  }

 private:
  QTimer timer_;
};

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
// and the job waits for it; Yes leaves no PDF of the job, and a file the
// user chose to overwrite stays as it was; No prints on to the last page.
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
    QString atQuestion, afterAWhile;
    dialogs.whileAsking = [&] {
      atQuestion = PageShown();
      QTest::qWait(100);
      afterAWhile = PageShown();
    };
    PressAbortAt press(u"(4ﾍﾟｰｼﾞ印刷中)"_s);
    const short result = KestroPrint("", script.c_str(), "", 0, 0, 0, 0, 1, 1);

    EXPECT_EQ(dialogs.questions, QStringList{u"印刷を中止してよろしいですか?"_s});
    EXPECT_EQ(atQuestion, u"(4ﾍﾟｰｼﾞ印刷中)"_s);
    EXPECT_EQ(afterAWhile, atQuestion);  // no page while the question is open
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
      {base + u"/PrnDemo.tmp/x.pdf"_s, u"を確かめられませんでした（途中のフォルダがフォルダではありません）。"_s},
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

TEST_F(PrintJobTest, SetUpChoosesPaperAndOrientationWithoutPrinting) {
  TPrintSetupDlg dialog(LibraryPrinter());
  auto* paper = dialog.findChild<QComboBox*>(u"PaperBox"_s);
  EXPECT_EQ(paper->currentData().toInt(), 9);
  paper->setCurrentIndex(paper->findData(8));
  dialog.findChild<QRadioButton*>(u"Landscape"_s)->setChecked(true);
  dialog.findChild<QComboBox*>(u"PrinterBox"_s)->setCurrentText(TPrintSetupDlg::PdfEntry());
  dialog.Apply();
  EXPECT_EQ(PrinterPaperCode(), 8);
  EXPECT_EQ(LibraryPrinter().pageLayout().pageSize().id(), QPageSize::A3);
  EXPECT_EQ(LibraryPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(LibraryPrinter().outputFormat(), QPrinter::PdfFormat);
  EXPECT_FALSE(QFileInfo::exists(pdf));
}

}  // namespace
}  // namespace morivo::kestro
