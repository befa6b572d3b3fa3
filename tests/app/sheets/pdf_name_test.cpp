// The name a PDF of a printed form or list is proposed under, from the
// program's print job through the library's preview to its print dialog.
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/platform/preview.h"
#include "app/platform/qtext.h"
#include "core/layouts/form_table.h"
#include "core/reports/report_kinds.h"
#include "core/sheet/prefecture_table.h"
#include "core/sheet/print_tool.h"
#include "core/text/codec.h"
#include "printlib/library_dialogs.h"
#include "printlib/pdf_output.h"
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
      {"PrintCheckSheet05", "05", u"集中減算チェックシート 秋田県.pdf"_s},  // its caption names 秋田
      {"PrintCheckSheet28", "28", u"集中減算チェックシート 兵庫県.pdf"_s},
      {"PrintTallySheet28", "28", u"集中減算チェックシート 集計票 兵庫県.pdf"_s},  // the same caption
      {"PrintTieAttachSheet", "13", u"集中減算チェックシート 別紙 同率の最高紹介率法人 東京都.pdf"_s},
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

// The forms a prefecture's buttons may print: its main sheet's, the
// calculation sheet, the monthly judge form, the attachment and the tie
// sheet. The calculation sheet split in groups of ten corporations is the
// same sheet (the data chooses one of the two) and is named as it is.
std::vector<std::string> FormsOf(const sheet::PrefectureRow& p) {
  std::vector<std::string> routines;
  for (const sheet::PrefectureStep& s : p.mainSteps)
    if (s.text && !s.isMessage) routines.emplace_back(s.text);
  routines.insert(routines.end(), {"PrintCalcSheet", p.attachRoutine, p.tieRoutine});
  if (p.monthlyFormDialog) routines.emplace_back("PrintMonthlyJudgeForm");
  return routines;
}

// Every prefecture's forms are proposed under file names of their own,
// each the document's name as it reads (nothing replaced or cut), ending in
// the prefecture's whole name; with none chosen, or a code outside the
// list, under the forms' names alone.
TEST(PdfName, EachFormOfAPrefectureIsProposedUnderAFileOfItsOwn) {
  std::vector<std::pair<std::string, QString>> codes;  // code, the name it ends in
  for (const sheet::PrefectureRow& p : sheet::Prefectures()) {
    char code[8];
    std::snprintf(code, sizeof code, "%02d", p.code);
    codes.emplace_back(code, p.code == 0 ? QString() : u" "_s + ToQString(p.name));
  }
  codes.emplace_back("99", QString());
  for (const auto& [code, ending] : codes) {
    SCOPED_TRACE(code);
    const sheet::PrefectureRow& p = sheet::PrefectureOf(code);
    std::map<QString, std::string> taken;  // file name, the routine proposed under it
    for (const std::string& routine : FormsOf(p)) {
      SCOPED_TRACE(routine);
      const layouts::FormRow* form = layouts::FindForm(routine);
      ASSERT_NE(form, nullptr);
      const QString name = ToQString(layouts::FormDocumentName(*form, code));
      const QString file = kestro::PdfFileNameFor(name);
      EXPECT_EQ(file.toStdString(), (name + u".pdf"_s).toStdString());
      if (!ending.isEmpty()) {
        EXPECT_TRUE(name.endsWith(ending)) << name.toStdString();
        // Named once: no short name of the caption's is left before it.
        const QString whole = ending.mid(1);
        EXPECT_EQ(name.count(whole.endsWith(u'道') ? whole : whole.chopped(1)), 1) << name.toStdString();
      }
      const auto [at, fresh] = taken.emplace(file, routine);
      EXPECT_TRUE(fresh) << file.toStdString() << " is proposed for " << at->second << " too";
    }
    EXPECT_EQ(layouts::FormDocumentName(*layouts::FindForm("PrintCalcSheetSplit"), code),
              layouts::FormDocumentName(*layouts::FindForm("PrintCalcSheet"), code));
  }
}

}  // namespace
}  // namespace morivo
