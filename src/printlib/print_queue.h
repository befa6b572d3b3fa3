#pragma once
// Printing on a system printer (a CUPS queue). Qt's engine for such a printer
// keeps the pages in a temporary file of its own and hands that file to the
// queue when the painter ends, whatever happened before: an aborted job
// would still send every page drawn so far. So the engine writes to a
// private file of the library's instead, and the library hands that file to
// the queue itself, with the options Qt's engine would give it, only when
// the job was printed to its end. An aborted or failed job sends nothing and
// leaves no file.
#include <QByteArray>
#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "printlib/job_file.h"
#include "printlib/kestro32_export.h"

namespace morivo::kestro {

// What a job on a system printer is submitted with, as the printer is set.
struct QueuePrinter {
  QString name;  // as Qt names it: "queue" or "queue/instance"
  QString documentName;
  QPageLayout layout;
  int copies = 1;
  bool collate = false;
  QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
  // The printer's own options from the print dialog: name, value, name, value...
  QStringList options;
};

// Read through the printer's public getters (its CUPS options through its
// engine).
KESTRO32_EXPORT QueuePrinter ReadQueuePrinter(const QPrinter& printer);

// One job for a queue: its name, its title and its options, in the order
// Qt's engine gives them (media, copies, Collate, sides, landscape, then the
// printer's own).
struct QueueJob {
  QByteArray printer;  // the queue, without the instance
  QByteArray title;
  std::vector<std::pair<QByteArray, QByteArray>> options;
  bool operator==(const QueueJob&) const = default;
};
KESTRO32_EXPORT QueueJob QueueJobFor(const QueuePrinter& printer);

// The system's print queues. Tests install a replacement that needs no print
// server.
class KESTRO32_EXPORT PrintQueues {
 public:
  virtual ~PrintQueues() = default;
  // The system printer the printer's pages go to; none when they go to a
  // file, or the printer is not (or no longer) known to the system.
  virtual std::optional<QueuePrinter> Destination(const QPrinter& printer);
  // Hands the PDF in the open file fd (read from its start) to the queue as
  // one job. Empty when the queue took it; else why not, as the print
  // system says it.
  virtual QString Submit(const QueueJob& job, int fd);
};

// The queues in use: the installed replacement, else the system's.
PrintQueues& Queues();
// Installs a replacement (nullptr for the system's); the caller keeps it.
KESTRO32_EXPORT void SetPrintQueues(PrintQueues* queues);

// The private file one job for a system printer is written to: made in the
// system's temporary folder, readable by the user alone. Its name there
// goes as soon as it is open (the printer writes it and the queue is handed
// it through the open file), so a job killed on the way leaves nothing of
// the office's data behind; only where the system gives an open file no
// name of its own does the name stay until the spool goes.
class KESTRO32_EXPORT QueueSpool : public JobFile {
 public:
  explicit QueueSpool(QueuePrinter printer);
  // Closes the file, and removes its name where it still has one.
  ~QueueSpool() override;

  // Hands the finished file to the queue. Empty when done; else a message
  // naming the printer and the reason.
  QString Finish() override;

 private:
  int Descriptor() const override { return fd_; }
  // It has no ".pdf", so the printer stays the system printer it is.
  QString PathOnDisk() const override;

  QueuePrinter printer_;
  int fd_ = -1;
  QByteArray path_;  // empty once the name is gone
};

// How the PDF in an open file ends: a write that failed on the way (a full
// disk) leaves it without its closing line.
struct PdfEnd {
  int error = 0;       // why its end could not be read (an errno), else 0
  bool whole = false;  // it ends with its closing line
};
KESTRO32_EXPORT PdfEnd LookAtPdfEnd(int fd);

}  // namespace morivo::kestro
