#pragma once
// Every question and dialog the library asks the user through (its error
// boxes are shown through its messages). The library does not use the
// program's platform layer, so it has this small hook of its own: tests
// install a replacement that answers without a display.
#include <QString>
#include <optional>

#include "printlib/kestro32_export.h"

class QDialog;
class QPrinter;
class QWidget;

namespace morivo::kestro {

class KESTRO32_EXPORT LibraryDialogs {
 public:
  enum class Answer { Yes, No, Cancel };

  virtual ~LibraryDialogs() = default;
  // Confirmation with Yes and No (caption "確認"), a modal box placed under
  // its parent window where the screen has room (else above it), so that
  // what the parent shows, such as the page a job has reached, stays in
  // sight.
  virtual bool ConfirmYesNo(const QString& text, QWidget* parent);
  // Question with Yes, No and Cancel.
  virtual Answer AskYesNoCancel(const QString& text, QWidget* parent);
  // File dialogs; nothing when cancelled. filter is in Qt's "name (*.x);;..." form.
  virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& start,
                                              const QString& filter);
  virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& start,
                                              const QString& filter);
  // The print dialog with a page range from minPage to maxPage; the choices
  // land in the printer. The paper and orientation it shows are the
  // printer's when it opens, the job's, and cannot be changed in it; a
  // printer set to write a PDF opens it on its PDF entry. False when
  // cancelled.
  virtual bool PrintDialog(QPrinter& printer, int minPage, int maxPage, QWidget* parent);
  // The printer set-up dialog: printer, paper and orientation. False when
  // cancelled.
  virtual bool PrintSetupDialog(QPrinter& printer, QWidget* parent);
};

// Makes the print dialog propose a PDF of the document in the user's own
// folder, and look at the chosen name before the dialog's own check of it
// opens the file: a folder, a pipe, a socket, a device or a link there is
// refused with a message and the dialog stays open. The dialog's own check
// then asks before a file is written over; where the dialog has no such
// check (a later Qt), the library asks. A dialog without the file field or
// its own buttons is left as it is, with its own check.
KESTRO32_EXPORT void GuardPdfFileName(QDialog& dialog, const QString& documentName);

// What of a print dialog GuardPdfFileName works through, so that a test
// can hold it against this Qt's dialog.
struct PrintDialogParts {
  bool fileField = false;    // the file field and the dialog's own buttons
  bool checksFields = false;  // its check of the fields before it closes
};
KESTRO32_EXPORT PrintDialogParts PartsOfPrintDialog(const QDialog& dialog);

// The dialogs in use: the installed replacement, else the real ones.
LibraryDialogs& Dialogs();
// Installs a replacement (nullptr for the real dialogs); the caller keeps it.
KESTRO32_EXPORT void SetLibraryDialogs(LibraryDialogs* dialogs);

}  // namespace morivo::kestro
