// The PDF a job prints to: the name it is proposed under, and the print
// dialog's look at the chosen name before its own check opens the file.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <sys/stat.h>
#include <unistd.h>

#include "printlib/library_dialogs.h"
#include "printlib/pdf_output.h"
#include "printlib/library_messages.h"
#include "support/test_home.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

TEST(PdfName, FileNameMadeFromTheDocumentsName) {
  const struct {
    QString document, file;
  } cases[] = {
      {u"集中減算チェックシート 東京都"_s, u"集中減算チェックシート 東京都.pdf"_s},
      {u"サービス開設法人一覧"_s, u"サービス開設法人一覧.pdf"_s},
      // No folder, no control characters, nothing another system refuses.
      {u"a/b\\c:d*e?f\"g<h>i|j"_s, u"a_b_c_d_e_f_g_h_i_j.pdf"_s},
      {u"tab\there\nline"_s, u"tab_here_line.pdf"_s},
      // A right-to-left mark would make "…fdp.exe" look like a PDF.
      {u"report\u202Efdp.exe"_s, u"report_fdp.exe.pdf"_s},
      // No hidden file, no leading or trailing blanks or dots.
      {u"..hidden"_s, u"hidden.pdf"_s},
      {u"　 一覧 . "_s, u"一覧.pdf"_s},
      {u"report.PDF"_s, u"report.pdf"_s},
      // Nothing left: a name still.
      {QString(), u"印刷.pdf"_s},
      {u"../.."_s, u"_.pdf"_s},
      {u" . "_s, u"印刷.pdf"_s},
  };
  for (const auto& c : cases) EXPECT_EQ(PdfFileNameFor(c.document), c.file) << c.document.toStdString();

  // A long name is cut at a character, within the byte limit.
  const QString name = PdfFileNameFor(QString(60, u'集') + u"𠮷𠮷"_s);
  const QByteArray bytes = QFile::encodeName(name);
  EXPECT_LE(bytes.size(), kMaxPdfNameBytes);
  EXPECT_GT(bytes.size(), kMaxPdfNameBytes - 4 - 3);
  EXPECT_TRUE(name.endsWith(u"集.pdf"_s));
  EXPECT_EQ(QString::fromUtf8(bytes), name);
  // A character of four bytes (two UTF-16 units) is kept whole or not at all.
  const QString wide = PdfFileNameFor(QString(37, u'集') + u"𠮷𠮷"_s);
  EXPECT_EQ(wide, QString(37, u'集') + u"𠮷.pdf"_s);
}

TEST(PdfName, ProposedInTheDocumentsFolderElseTheHomeFolder) {
  const test::TestHome home;
  EXPECT_EQ(ProposedPdfPath(u"一覧"_s), home.filePath(u"一覧.pdf"_s));
  const QString documents = home.MakeDocuments();
  EXPECT_EQ(ProposedPdfPath(u"一覧"_s), documents + u"/一覧.pdf"_s);

  // The folder the last PDF went to, while it is there.
  const QString chosen = home.filePath(u"提出"_s);
  ASSERT_TRUE(QDir().mkdir(chosen));
  {
    PdfOutput out(chosen + u"/a.pdf"_s);
    ASSERT_TRUE(out.Problem().isEmpty()) << out.Problem().toStdString();
    QFile pages(out.DeviceName());  // as the printer writes it, to its end
    ASSERT_TRUE(pages.open(QIODevice::WriteOnly));
    pages.write("%PDF-1.4\n%%EOF\n");
    pages.close();
    EXPECT_TRUE(out.Finish().isEmpty());
  }
  EXPECT_EQ(ProposedPdfPath(u"一覧"_s), chosen + u"/一覧.pdf"_s);
  ASSERT_TRUE(QDir(chosen).removeRecursively());
  EXPECT_EQ(ProposedPdfPath(u"一覧"_s), documents + u"/一覧.pdf"_s);

  // A name typed without a folder lies in the home folder, as the dialog
  // prints to it.
  EXPECT_EQ(PdfPathAsTyped(u"x.pdf"_s), home.filePath(u"x.pdf"_s));
  EXPECT_EQ(PdfPathAsTyped(u"/tmp/x.pdf"_s), u"/tmp/x.pdf"_s);
}

// The print dialog itself: what it proposes, and a name it refuses before
// its own check would open a pipe (and hang) or follow a link.
TEST(PdfName, ThePrintDialogProposesTheFileAndLooksBeforeItOpens) {
  const test::TestHome home;
  const QString documents = home.MakeDocuments();
  QStringList messages;
  SetMessageSink([&](const QString& m) { messages.append(m); });

  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  QPrintDialog dialog(&printer);
  GuardPdfFileName(dialog, u"集中減算チェックシート 東京都"_s);
  dialog.show();
  auto* file = dialog.findChild<QLineEdit*>(u"filename"_s);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->isEnabled());
  EXPECT_EQ(file->text(), documents + u"/集中減算チェックシート 東京都.pdf"_s);
  QPushButton* print = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
                           ->button(QDialogButtonBox::Ok);

  const QString pipe = home.filePath(u"pipe.pdf"_s);
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString secret = home.filePath(u"secret.txt"_s);
  {
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("secret");
  }
  const QString link = home.filePath(u"link.pdf"_s);
  ASSERT_TRUE(QFile::link(secret, link));
  const QString dangling = home.filePath(u"dangling.pdf"_s);
  ASSERT_TRUE(QFile::link(home.filePath(u"made.pdf"_s), dangling));
  const struct {
    QString typed, kind;
  } refused[] = {
      {pipe, u"名前付きパイプです"_s},
      {link, u"リンクです"_s},
      {u"dangling.pdf"_s, u"リンクです"_s},  // typed without its folder
      {documents, u"フォルダです"_s},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed.toStdString());
    messages.clear();
    file->setText(r.typed);
    print->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], u"\""_s + PdfPathAsTyped(r.typed) + u"\"にはPDFファイルを保存できません（"_s + r.kind +
                               u"）。\r別の名前を指定してください。"_s);
    EXPECT_TRUE(dialog.isVisible());
  }
  QFile f(secret);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "secret");
  EXPECT_FALSE(QFileInfo::exists(home.filePath(u"made.pdf"_s)));

  // A free name typed without its folder is taken, in full, and not left
  // behind by the dialog's check.
  messages.clear();
  file->setText(u"typed.pdf"_s);
  print->click();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(printer.outputFileName(), home.filePath(u"typed.pdf"_s));
  EXPECT_FALSE(QFileInfo::exists(home.filePath(u"typed.pdf"_s)));
  SetMessageSink(nullptr);
}

}  // namespace
}  // namespace morivo::kestro
