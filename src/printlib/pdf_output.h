#pragma once
// Printing to a PDF file: the name a PDF is proposed under, the look at the
// chosen name before anything is written there, and the job's file, which is
// written beside the chosen name and put in its place only when the job has
// printed to its end. An aborted or failed job leaves no file of its own and
// the file that stood at the name before, if any, as it was.
#include <QString>
#include <memory>

#include "printlib/job_file.h"
#include "printlib/kestro32_export.h"

namespace morivo::disk {
class TemporaryFile;
}

namespace morivo::kestro {

// Longest file name proposed, ".pdf" included, in bytes of the file system's
// UTF-8: well inside every Linux file system's limit (143 bytes on an
// encrypted home folder), with room for the temporary name made beside it.
inline constexpr int kMaxPdfNameBytes = 120;

// A file name for a PDF of the document: its name without folder
// separators, control or format characters and the characters other systems
// refuse in a name (each becomes "_"), without leading dots and blanks, cut
// at a character to kMaxPdfNameBytes with ".pdf"; "印刷.pdf" when nothing is
// left.
KESTRO32_EXPORT QString PdfFileNameFor(const QString& documentName);

// The folder a PDF is proposed in: the one the last PDF of this session went
// to while it is still a folder, else the user's documents folder, else the
// home folder where there is none.
KESTRO32_EXPORT QString PdfFolder();
KESTRO32_EXPORT QString ProposedPdfPath(const QString& documentName);

// A name typed in the print dialog as the dialog prints to it: a relative
// name lies in the home folder.
KESTRO32_EXPORT QString PdfPathAsTyped(const QString& typed);

// Whether something stands at path (looked at, never followed), and the
// question asked before a PDF is written over a file there.
KESTRO32_EXPORT bool PdfNameTaken(const QString& path);
KESTRO32_EXPORT QString OverwriteQuestion(const QString& path);

// Why no PDF may be written at path, as a message naming the file; empty
// when nothing stands at the name or a regular file the user may write, in
// a folder where the user may make files. Nothing at the name is opened or
// followed: a folder, a pipe, a socket, a device or a link is refused, and
// so is a name that cannot be looked at.
KESTRO32_EXPORT QString PdfTargetRefusal(const QString& path);

// The file of one job printing to a PDF.
class KESTRO32_EXPORT PdfOutput : public JobFile {
 public:
  // Checks the chosen name and makes the new file beside it, readable and
  // writable by the user alone until it is finished.
  explicit PdfOutput(const QString& path);
  // Removes the new file unless it was put in place.
  ~PdfOutput() override;

  const QString& Path() const { return path_; }
  // Gives the finished file its rights (those of the file it replaces, by
  // the disk's rule), flushes it to disk and renames it over the chosen
  // name. Else a message naming the file and the system's reason (what
  // stood at the name stays as it was). A folder that could not be flushed
  // after the rename is said in Note().
  QString Finish() override;
  QString BeginProblem() const override;

 private:
  int Descriptor() const override;
  QString PathOnDisk() const override;

  QString path_;
  std::unique_ptr<disk::TemporaryFile> file_;
};

}  // namespace morivo::kestro
