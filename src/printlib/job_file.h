#pragma once
// The file a job's pages are written to before they go where the user
// chose: a PDF beside its chosen name, or the spool of a system printer's
// queue. The printer writes the pages through DeviceName(); Finish() puts
// them in place once the job printed to its end. An aborted job's file goes
// with the object, and nothing is put anywhere.
#include <QString>

#include "printlib/kestro32_export.h"

namespace morivo::kestro {

class KESTRO32_EXPORT JobFile {
 public:
  virtual ~JobFile();
  JobFile(const JobFile&) = delete;
  JobFile& operator=(const JobFile&) = delete;

  // Why the job cannot print to the file (a message); empty when it can.
  const QString& Problem() const { return problem_; }
  // The name the printer writes the pages to: the file itself, held open,
  // which nothing put at its name afterwards (or its name taken away) can
  // take the pages from.
  QString DeviceName() const;
  // Once the printer has finished the file: puts the pages where they go.
  // Empty when done; else a message naming where and why not.
  virtual QString Finish() = 0;
  // What a job that could not begin says of the file, empty for nothing.
  virtual QString BeginProblem() const { return {}; }
  // What a file that Finish() put in place still says (that it is not
  // known to be on the disk); empty for nothing.
  const QString& Note() const { return note_; }

 protected:
  JobFile() = default;
  // The file, held open for the printer to write through; -1 for none.
  virtual int Descriptor() const = 0;
  // The file's name on disk, for where its held descriptor has no name.
  virtual QString PathOnDisk() const = 0;
  // The name of the open file fd that leads to it even without a name in a
  // folder (/proc/self/fd/N); empty where the system gives none.
  static QString HeldName(int fd);

  QString problem_;
  QString note_;
};

}  // namespace morivo::kestro
