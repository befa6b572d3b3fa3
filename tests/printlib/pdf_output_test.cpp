// The PDF a job prints to: the name it is proposed under, the print
// dialog's look at the chosen name before its own check opens the file, and
// what is refused at the name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "printlib/library_dialogs.h"
#include "printlib/pdf_output.h"
#include "printlib/scripted_library_dialogs.h"
#include "support/child.h"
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

// Answers the next box of Qt's own once it is open, and keeps its text.
class AnswerQtsBox {
 public:
  explicit AnswerQtsBox(QMessageBox::StandardButton button) {
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      timer_.stop();
      text = box->text();
      box->button(button)->click();
    });
    timer_.start(0);
  }
  QString text;

 private:
  QTimer timer_;
};

// The print dialog itself, on any machine (a system printer there is the
// dialog's first choice; the PDF is chosen as a user chooses it): what it
// proposes, a name it refuses before its own check would open a pipe (and
// hang) or follow a link, and its own question before a file is written
// over. This Qt's dialog has what the library works through; a later one
// without it fails here, not at a user's desk.
TEST(PdfName, ThePrintDialogProposesTheFileAndLooksBeforeItOpens) {
  const test::TestHome home;
  const QString documents = home.MakeDocuments();
  ScriptedLibraryDialogs dialogs;

  QPrinter printer;
  QPrintDialog dialog(&printer);
  const PrintDialogParts parts = PartsOfPrintDialog(dialog);
  ASSERT_TRUE(parts.fileField);
  EXPECT_TRUE(parts.checksFields);
  GuardPdfFileName(dialog, u"集中減算チェックシート 東京都"_s);
  dialog.show();
  auto* destination = dialog.findChild<QComboBox*>(u"printers"_s);
  ASSERT_NE(destination, nullptr);
  const int pdfEntry = destination->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"));
  ASSERT_GE(pdfEntry, 0);
  destination->setCurrentIndex(pdfEntry);
  auto* file = dialog.findChild<QLineEdit*>(u"filename"_s);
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
    dialogs.messages.clear();
    file->setText(r.typed);
    print->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], u"\""_s + PdfPathAsTyped(r.typed) + u"\"にはPDFファイルを保存できません（"_s +
                                       r.kind + u"）。\r別の名前を指定してください。"_s);
    EXPECT_TRUE(dialog.isVisible());
  }
  QFile f(secret);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "secret");
  EXPECT_FALSE(QFileInfo::exists(home.filePath(u"made.pdf"_s)));

  // A file at the name: the dialog asks before it is written over, and No
  // keeps the dialog open.
  const QString old = home.filePath(u"old.pdf"_s);
  {
    QFile o(old);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("old");
  }
  dialogs.messages.clear();
  file->setText(old);
  {
    AnswerQtsBox no(QMessageBox::No);
    print->click();
    EXPECT_TRUE(no.text.contains(u"old.pdf"_s)) << no.text.toStdString();
  }
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // A free name typed without its folder is taken, in full, and not left
  // behind by the dialog's check.
  dialogs.messages.clear();
  file->setText(u"typed.pdf"_s);
  print->click();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(printer.outputFileName(), home.filePath(u"typed.pdf"_s));
  EXPECT_FALSE(QFileInfo::exists(home.filePath(u"typed.pdf"_s)));
}

// A print dialog without a check of its own before it closes (a later Qt):
// the library looks at the name as before and asks itself before a file is
// written over; a free name is taken without a question.
TEST(PdfName, WithoutTheDialogsOwnCheckTheLibraryAsksBeforeWritingOver) {
  const test::TestHome home;
  ScriptedLibraryDialogs dialogs;
  QDialog dialog;
  auto* file = new QLineEdit(&dialog);
  file->setObjectName(u"filename"_s);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  EXPECT_EQ(PartsOfPrintDialog(dialog).checksFields, false);
  GuardPdfFileName(dialog, u"一覧"_s);

  const QString old = home.filePath(u"old.pdf"_s);
  {
    QFile o(old);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write("old");
  }
  const QString pipe = home.filePath(u"pipe.pdf"_s);
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const QString overwrite = u"\""_s + old + u"\"は既にあります。\r上書きしますか?"_s;
  const struct {
    const char* what;
    QString typed;
    std::optional<bool> answer;  // the question asked, answered so
    bool accepted;
    QStringList messages;
  } cases[] = {
      {"a free name", home.filePath(u"new.pdf"_s), std::nullopt, true, {}},
      {"a file, not written over", old, false, false, {}},
      {"a file, written over", old, true, true, {}},
      {"a pipe, refused unasked", pipe, std::nullopt, false,
       {u"\""_s + pipe + u"\"にはPDFファイルを保存できません（名前付きパイプです）。\r別の名前を指定してください。"_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.messages.clear();
    dialogs.questions.clear();
    if (c.answer) dialogs.confirms = {*c.answer};
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    file->setText(c.typed);
    buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialogs.questions, c.answer ? QStringList{overwrite} : QStringList());
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(dialogs.messages, c.messages);
  }
  QFile o(old);
  ASSERT_TRUE(o.open(QIODevice::ReadOnly));
  EXPECT_EQ(o.readAll(), "old");
}

// A PDF is made beside its name and renamed over it: in a folder where the
// user may not make files, even a file the user may write cannot be
// replaced, and the message names the folder, not the file.
TEST(PdfTarget, AFolderWhereTheUserMayMakeNoFileIsNamed) {
  QTemporaryDir top;
  ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
  const QString folder = top.filePath(u"提出"_s);
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString writable = folder + u"/一覧.pdf"_s;
  {
    QFile f(writable);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(writable).constData(), 0666), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  for (const QString& path : {writable, folder + u"/新規.pdf"_s}) {
    SCOPED_TRACE(path.toStdString());
    const QString says = u"\""_s + path + u"\"を保存できません（フォルダ\""_s + folder +
                         u"\"にファイルを作る権限がありません）。\r別の保存先を指定してください。"_s;
    // As a user of the folder who is not its owner (where the test runs as
    // root, for whom no right is refused).
    const int result = test::InChild(
        [&] {
          const QString refusal = PdfTargetRefusal(path);
          const PdfOutput out(path);
          if (refusal == says && out.Problem() == says) return 0;
          std::fprintf(stderr, "%s\n%s\n", qPrintable(refusal), qPrintable(out.Problem()));
          return 1;
        },
        test::RunAsRoot() ? std::optional(test::kNobody) : std::nullopt);
    EXPECT_EQ(result, 0);
  }
  QFile f(writable);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "old");
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{u"一覧.pdf"_s});
  ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// In a folder where only a file's owner may replace it (the sticky bit, as
// /tmp has), another user's file that the user may write still cannot be
// replaced: refused before anything is written, naming its owner and the
// folder's rule.
TEST(PdfTarget, AnotherUsersFileInAStickyFolderIsRefusedFirst) {
  if (!test::RunAsRoot()) GTEST_SKIP() << "needs another user";
  QTemporaryDir top;
  ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
  const QString folder = top.filePath(u"共有"_s);
  ASSERT_TRUE(QDir().mkdir(folder));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 01777), 0);
  const QString path = folder + u"/一覧.pdf"_s;
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
  const int result = test::InChild(
      [&] {
        const QString refusal = PdfTargetRefusal(path);
        const PdfOutput out(path);
        const bool named = refusal.startsWith(u"\""_s + path + u"\"は、ユーザー「root」のファイルです。"_s) &&
                           refusal.contains(u"スティッキービット"_s) && out.Problem() == refusal;
        if (named) return 0;
        std::fprintf(stderr, "%s\n%s\n", qPrintable(refusal), qPrintable(out.Problem()));
        return 1;
      },
      std::optional(test::kNobody));
  EXPECT_EQ(result, 0);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "old");
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"一覧.pdf"_s});
}

}  // namespace
}  // namespace morivo::kestro
