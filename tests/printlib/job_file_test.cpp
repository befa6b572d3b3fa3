// The files a job's pages are written to: what a job killed on the way
// leaves of them, how the end of its PDF is read, and the key under which
// Qt's engine keeps the options a system printer's job is sent with.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "printlib/pdf_output.h"
#include "printlib/print_queue.h"
#include "support/scoped_env.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

// Runs job in a child process, which says through the descriptor it is
// given when it is under way and then waits; meanwhile() looks at the job
// alive, then the child is killed as a crash or a logout ends it. False
// when the child never got under way.
bool KilledMidWay(const std::function<void(int say)>& job, const std::function<void()>& meanwhile) {
  int pipe[2];
  if (::pipe(pipe) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    ::alarm(30);
    job(pipe[1]);
    ::_exit(1);  // not under way
  }
  ::close(pipe[1]);
  pollfd wait{pipe[0], POLLIN, 0};
  char said = 0;
  const bool underWay = ::poll(&wait, 1, 30000) == 1 && ::read(pipe[0], &said, 1) == 1;
  ::close(pipe[0]);
  if (underWay) meanwhile();
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return underWay;
}

// Two pages of a job through the printer as the page loop prints them, the
// client's name and number on each; then it says so and waits to be killed.
void PrintTwoPagesAndWait(JobFile& file, int say) {
  if (!file.Problem().isEmpty()) return;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file.DeviceName());
  QPainter painter;
  if (!painter.begin(&printer)) return;
  painter.drawText(100, 100, u"12345678 山田 花子"_s);
  printer.newPage();
  painter.drawText(100, 100, u"12345679 山田 太郎"_s);
  if (::write(say, "!", 1) != 1) return;
  for (;;) ::pause();
}

// Every name in a folder, hidden ones too, with its rights.
std::map<QString, mode_t> RightsIn(const QString& folder) {
  std::map<QString, mode_t> names;
  for (const QString& name :
       QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    struct stat st {};
    if (::lstat(QFile::encodeName(folder + u"/"_s + name).constData(), &st) == 0) names[name] = st.st_mode & 07777;
  }
  return names;
}

// A job killed on the way leaves nothing of the office's data in the
// temporary folder, and beside a PDF's name nothing that others may read:
// the spool has no name there once the printer has it open, and a PDF's
// work file is the user's alone until it is whole (under umask 022 its
// rights would be 0644). What stood at the PDF's name stays as it was.
TEST(KilledJob, LeavesNoDataInTheTemporaryFolderAndNoneReadableBesideThePdf) {
  QTemporaryDir temporary;
  QTemporaryDir shared;  // the PDF's folder
  const test::ScopedEnv tmpdir("TMPDIR", QFile::encodeName(temporary.path()).constData());
  const mode_t savedMask = ::umask(022);

  // The spool of a system printer's job.
  EXPECT_TRUE(KilledMidWay(
      [](int say) {
        QueueSpool spool(QueuePrinter{});
        PrintTwoPagesAndWait(spool, say);
      },
      [&] { EXPECT_EQ(RightsIn(temporary.path()), (std::map<QString, mode_t>{})) << "while the job prints"; }));
  EXPECT_EQ(RightsIn(temporary.path()), (std::map<QString, mode_t>{}));

  // A PDF, new or over an old one of 0644.
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old ? "over an old PDF" : "a new PDF");
    const QString pdf = shared.filePath(u"一覧.pdf"_s);
    if (old) {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
      f.close();
      ASSERT_EQ(::chmod(QFile::encodeName(pdf).constData(), 0644), 0);
    }
    std::map<QString, mode_t> whileAlive;
    EXPECT_TRUE(KilledMidWay(
        [&](int say) {
          PdfOutput out(pdf);
          PrintTwoPagesAndWait(out, say);
        },
        [&] { whileAlive = RightsIn(shared.path()); }));
    const std::map<QString, mode_t> left = RightsIn(shared.path());
    EXPECT_EQ(left, whileAlive);
    EXPECT_EQ(left.size(), old ? 2u : 1u);
    for (const auto& [name, rights] : left) {
      if (name == u"一覧.pdf"_s) continue;
      EXPECT_TRUE(name.startsWith(u".一覧.pdf."_s)) << name.toStdString();
      EXPECT_EQ(rights, 0600u) << name.toStdString();
    }
    if (old) {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), "old");
      EXPECT_EQ(left.at(u"一覧.pdf"_s), 0644u);
    }
    EXPECT_EQ(RightsIn(temporary.path()), (std::map<QString, mode_t>{}));
    for (const auto& [name, rights] : left) QFile::remove(shared.filePath(name));
  }
  ::umask(savedMask);
}

// The end of a PDF says whether the printer wrote it to its end; a file
// whose end cannot be read says why, and is never taken for one cut short.
TEST(PdfEndTest, WholeCutShortOrUnread) {
  QTemporaryDir dir;
  const struct {
    const char* what;
    QByteArray bytes;
    bool whole;
  } files[] = {
      {"whole", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n", true},
      {"whole, lines ended by CR LF", "%PDF-1.4\r\n%%EOF\r\n", true},
      {"whole, no line end after its end", "%%EOF", true},
      {"cut in its closing line", "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EO", false},
      {"cut before it", "%PDF-1.4\n1 0 obj\n<<", false},
      {"empty", "", false},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.what);
    QFile file(dir.filePath(u"job.pdf"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    file.write(f.bytes);
    file.flush();
    const PdfEnd end = LookAtPdfEnd(file.handle());
    EXPECT_EQ(end.error, 0);
    EXPECT_EQ(end.whole, f.whole);
  }
  // A folder cannot be read as a file; a closed descriptor not at all.
  const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  EXPECT_EQ(LookAtPdfEnd(folder).error, EISDIR);
  ::close(folder);
  EXPECT_EQ(LookAtPdfEnd(folder).error, EBADF);
}

}  // namespace
}  // namespace morivo::kestro
