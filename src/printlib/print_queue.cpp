#include "printlib/print_queue.h"

#include <QDir>
#include <QFile>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <cerrno>
#include <cstdlib>
#include <cups/cups.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "printlib/library_messages.h"
#include "printlib/replaceable.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {

Replaceable<PrintQueues>& InUse() {
  static Replaceable<PrintQueues> queues;
  return queues;
}

// The key under which Qt's engine for a system printer keeps the options
// the print dialog chose for it. Qt names it only in a private header, so
// its value is repeated here.
constexpr QPrintEngine::PrintEnginePropertyKey kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// What the print system said of its last call; its texts are UTF-8.
QString CupsReason() {
  const char* text = cupsLastErrorString();
  if (text && *text) return QString::fromUtf8(text);
  return QString::fromUtf8(ippErrorString(cupsLastError()));
}

}  // namespace

QueuePrinter ReadQueuePrinter(const QPrinter& printer) {
  QueuePrinter p;
  p.name = printer.printerName();
  p.documentName = printer.docName();
  p.layout = printer.pageLayout();
  p.copies = printer.copyCount();
  p.collate = printer.collateCopies();
  p.duplex = printer.duplex();
  if (const QPrintEngine* engine = printer.printEngine())
    p.options = engine->property(kCupsOptions).toStringList();
  return p;
}

QueueJob QueueJobFor(const QueuePrinter& printer) {
  QueueJob job;
  // The queue is named without the instance; the instance's name only chose
  // the options.
  job.printer = printer.name.section(u'/', 0, 0).toUtf8();
  job.title = printer.documentName.toUtf8();
  auto add = [&job](QByteArray name, QByteArray value) { job.options.emplace_back(std::move(name), std::move(value)); };
  add("media", printer.layout.pageSize().key().toUtf8());
  if (printer.copies > 1) {
    add("copies", QByteArray::number(printer.copies));
    if (printer.collate) add("Collate", "True");
  }
  const bool portrait = printer.layout.orientation() == QPageLayout::Portrait;
  switch (printer.duplex) {
    case QPrinter::DuplexNone:
      add("sides", "one-sided");
      break;
    case QPrinter::DuplexAuto:
      add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
      break;
    case QPrinter::DuplexLongSide:
      add("sides", "two-sided-long-edge");
      break;
    case QPrinter::DuplexShortSide:
      add("sides", "two-sided-short-edge");
      break;
  }
  if (!portrait) add("landscape", "");
  for (qsizetype i = 0; i + 1 < printer.options.size(); i += 2)
    add(printer.options[i].toUtf8(), printer.options[i + 1].toUtf8());
  return job;
}

std::optional<QueuePrinter> PrintQueues::Destination(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty()) return std::nullopt;
  if (printer.printerName().isEmpty() || QPrinterInfo::printerInfo(printer.printerName()).isNull()) return std::nullopt;
  return ReadQueuePrinter(printer);
}

QString PrintQueues::Submit(const QueueJob& job, int fd) {
  std::vector<cups_option_t> options;
  options.reserve(job.options.size());
  for (const auto& [name, value] : job.options)
    options.push_back(cups_option_t{const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
  const char* printer = job.printer.constData();
  const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, printer, job.title.constData(), static_cast<int>(options.size()),
                               options.data());
  if (id == 0) return CupsReason();
  QString failure;
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer, id, job.title.constData(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    failure = CupsReason();
  } else {
    char buffer[65536];
    off_t at = 0;
    for (;;) {
      const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failure = SystemReason(errno);
        break;
      }
      if (n == 0) break;
      if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, static_cast<size_t>(n)) != HTTP_STATUS_CONTINUE) {
        failure = CupsReason();
        break;
      }
      at += n;
    }
    // Ending the document ends the request, whose answer says whether the
    // queue took the job.
    const ipp_status_t status = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer);
    if (failure.isEmpty() && status > IPP_STATUS_OK_CONFLICTING) failure = CupsReason();
  }
  // A job the queue did not take whole is not printed in part.
  if (!failure.isEmpty()) cupsCancelJob2(CUPS_HTTP_DEFAULT, printer, id, 0);
  return failure;
}

PrintQueues& Queues() { return InUse().Get(); }

void SetPrintQueues(PrintQueues* queues) { InUse().Install(queues); }

PdfEnd LookAtPdfEnd(int fd) {
  // A file that cannot be read says nothing of how it ends: its reason is
  // told, and the file is never taken for one cut short.
  PdfEnd end;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    end.error = errno;
    return end;
  }
  char tail[16];
  const off_t length = std::min<off_t>(st.st_size, static_cast<off_t>(sizeof tail));
  ssize_t n;
  do {
    n = ::pread(fd, tail, static_cast<size_t>(length), st.st_size - length);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    end.error = errno;
    return end;
  }
  QByteArray last(tail, static_cast<qsizetype>(n));
  while (last.endsWith('\n') || last.endsWith('\r')) last.chop(1);
  end.whole = n == length && last.endsWith("%%EOF");
  return end;
}

QueueSpool::QueueSpool(QueuePrinter printer) : printer_(std::move(printer)) {
  // No ".pdf" in the name: the printer would turn into a PDF printer.
  path_ = QFile::encodeName(QDir::tempPath() + u"/kestro32-print-XXXXXX"_s);
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    problem_ = u"印刷データの一時ファイルを\""_s + QDir::tempPath() + u"\"に作れませんでした（"_s + SystemReason(errno) +
               u"）。"_s;
    path_.clear();
    return;
  }
  // The client numbers and names it will hold are not left in a shared
  // folder by a job that is killed: the printer opens the file by its held
  // name, which needs no name in the folder.
  if (!HeldName(fd_).isEmpty() && ::unlink(path_.constData()) == 0) path_.clear();
}

QueueSpool::~QueueSpool() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.isEmpty()) ::unlink(path_.constData());
}

QString QueueSpool::PathOnDisk() const { return QFile::decodeName(path_); }

QString QueueSpool::Finish() {
  if (!problem_.isEmpty()) return problem_;
  QString why;
  if (const PdfEnd end = LookAtPdfEnd(fd_); end.error != 0) {
    why = u"\""_s + QDir::tempPath() + u"\"の印刷データを読み返せませんでした（"_s + SystemReason(end.error) + u"）"_s;
  } else if (!end.whole) {
    why = u"\""_s + QDir::tempPath() + u"\"への印刷データの書き込みが途中で失敗しました。空き容量を確かめてください"_s;
  } else {
    why = Queues().Submit(QueueJobFor(printer_), fd_);
  }
  if (why.isEmpty()) return {};
  return u"プリンタ「"_s + printer_.name + u"」に印刷を送れませんでした（"_s + why + u"）。"_s;
}

}  // namespace morivo::kestro
