// The name a PDF of a printed form or list is proposed under, from the
// program's print job through the library's preview to its print dialog.
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/platform/preview.h"
#include "core/layouts/form_table.h"
#include "core/reports/report_kinds.h"
#include "core/sheet/prefecture_table.h"
#include "core/sheet/print_tool.h"
#include "core/text/codec.h"
#include "printlib/library_dialogs.h"
#include "printlib/preview_window.h"
#include "printlib/scripted_library_dialogs.h"
#include "support/temp_folder.h"
#include "support/test_home.h"

namespace morivo {
namespace {

using namespace Qt::StringLiterals;

TEST(PdfName, FormsCarryTheirPrefectureListsTheirTitle) {
  const test::TempDataFolder dir;
  const test::TestHome home;
  const QString documents = home.MakeDocuments();

  // The print dialog as the user gets it, cancelled once its file name is read.
  kestro::ScriptedLibraryDialogs dialogs;
  QStringList proposed;
  dialogs.printDialog = [&](QPrinter& printer, int, int) {
    QPrintDialog dialog(&printer);
    kestro::GuardPdfFileName(dialog, printer.docName());
    proposed.append(dialog.findChild<QLineEdit*>(u"filename"_s)->text());
    return false;
  };
  const sheet::ScopedPreviewHandler restore(sheet::CurrentPreviewHandler());
  InstallLibraryPreview();
  // The preview's print button, then the preview closed.
  auto printFromThePreview = [] {
    QTimer::singleShot(0, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<kestro::TImageDispForm*>(w); form && form->isVisible()) {
          form->PrintButtonClick();
          form->close();
        }
    });
  };

  const struct {
    const char* routine;
    const char* prefCode;
    QString file;
  } forms[] = {
      {"PrintCheckSheet13", "13", u"集中減算チェックシート 東京都.pdf"_s},
      {"PrintCheckSheet02", "02", u"集中減算チェックシート 青森県.pdf"_s},  // its caption names none
      {"PrintCheckSheet05", "05", u"集中減算チェックシート 秋田.pdf"_s},    // named without 県
      {"PrintAttachSheet13", "13", u"集中減算チェックシート 別紙 東京都.pdf"_s},
      {"PrintCheckSheetGeneric", "00", u"集中減算チェックシート 汎用.pdf"_s},  // no prefecture chosen
      {"PrintCheckSheetGeneric", "36", u"集中減算チェックシート 汎用 徳島県.pdf"_s},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.routine);
    const layouts::FormRow* form = layouts::FindForm(f.routine);
    ASSERT_NE(form, nullptr);
    sheet::SheetData d;
    d.PrefCode = f.prefCode;
    proposed.clear();
    printFromThePreview();
    ASSERT_TRUE(layouts::PrintForm(*form, d).ok);
    EXPECT_EQ(proposed.join(u'|').toStdString(), (documents + u"/"_s + f.file).toStdString());
  }

  proposed.clear();
  printFromThePreview();
  grid::GridTable rows(5, 2);
  ASSERT_TRUE(reports::PrintReport(reports::ReportKind::Corporations, reports::ReportValues{}, rows).ok);
  EXPECT_EQ(proposed.join(u'|').toStdString(), (documents + u"/サービス開設法人一覧.pdf"_s).toStdString());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace morivo
