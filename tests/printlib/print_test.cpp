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
#include <QTimer>
#include <QToolButton>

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

  test::TempDataFolder folder;
  ScriptedLibraryDialogs dialogs;
  QString pdf;
  std::pair<int, int> dialogRange;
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
  EXPECT_EQ(dialogs.messages, QStringList{u"印刷を開始できませんでした!"_s});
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
