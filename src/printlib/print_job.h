#pragma once
// Printing a print script, with the pages of a form file under it, on the
// library's printer: the print dialog, the sheet plan and the progress dialog
// whose timer starts the page loop once the dialog is on screen.
#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "printlib/kestro32_export.h"
#include "printlib/script_reader.h"

class QLabel;
class QPushButton;
class QTimer;

namespace morivo::kestro {

// Pages chosen in the print dialog, 1-based, both included.
struct PageRange {
  int from = 1, to = 1;
};

// What one printed sheet carries; 0 when nothing of that file is on it.
struct PrintSheet {
  int scriptPage = 0;
  int formPage = 0;
  bool operator==(const PrintSheet&) const = default;
};

// The sheets of a job. Each sheet carries one script page over one form page;
// form pages repeat from the first while the script goes on, and without a
// page range the form file is completed after the script's last page, each
// remaining form page on a sheet of its own. form is null when no form pages
// are printed.
KESTRO32_EXPORT std::vector<PrintSheet> PlanPrintSheets(const ScriptDocument& script, const ScriptDocument* form,
                                        std::optional<PageRange> range);

// One call of the printing entry point.
struct PrintRequest {
  QString formFileName;  // empty: no form file
  QString dataFileName;
  QString progressText;
  // What is printed, for the print dialog and a PDF of it ("集中減算チェック
  // シート 東京都"); empty: the script's name.
  QString documentName;
  int paperCode = 0;    // above 0: the printer's paper is set to it
  int orientation = 0;  // 1 landscape, anything else portrait
  int callerTop = 0, callerLeft = 0;  // 0.1 mm
  bool printForm = true;
  bool showDialog = true;
};

// Runs a whole job: paper and orientation, print dialog, progress dialog and
// page loop. -1 when the job was printed, 0 when the print dialog was
// cancelled, the user aborted, said No to printing on a paper the printer
// lacks or, without the dialog, to writing over a file at the job's PDF
// name, or nothing could be printed (missing files, a printer that cannot
// start, a PDF that cannot be written). A cancelled dialog puts the jobs on
// the system's default printer, where there is one, PDF or not.
int RunPrintJob(const PrintRequest& request, QWidget* parent);

class JobFile;

// The progress dialog; it runs the page loop 500 ms after it was first
// painted. "中止", Esc or closing the window asks whether to abort: before
// the first page at once, while pages are printed by the page loop before
// its next page. While the question is open no page is drawn and the loop
// does not start; Yes ends the job with nothing sent or put in place (a PDF
// it began is removed, a file at the chosen name stays as it was, a system
// printer is sent nothing at all), No goes on, or starts the job once.
class KESTRO32_EXPORT TNowPrintingdlg : public QDialog {
  Q_OBJECT
 public:
  // file: the job's own file the printer writes to (a PDF's, or a system
  // printer's spool), else null.
  TNowPrintingdlg(const PrintRequest& request, std::optional<PageRange> range,
                  QWidget* parent = nullptr, JobFile* file = nullptr);

  // Whether the job was printed to its end.
  bool Printed() const { return printed_; }
  bool Aborted() const { return aborted_; }
  bool Printing() const { return printing_; }

  void CancelButtonClick();
  // The page loop (the timer's event); runs once.
  void PrintStart();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowPage(int page);
  bool PrintPages();
  // Between two pages: lets "中止" and Esc through and, when one came, asks.
  bool AbortConfirmed();
  bool AskAbort();

  PrintRequest request_;
  std::optional<PageRange> range_;
  JobFile* file_ = nullptr;
  QLabel* printMessage_ = nullptr;
  QLabel* pageMessage_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QTimer* timer_ = nullptr;
  bool started_ = false;
  bool printing_ = false;
  bool abortRequested_ = false;  // "中止" pressed while pages are printed
  bool asking_ = false;          // the question to abort is open
  bool aborted_ = false;
  bool printed_ = false;
};

}  // namespace morivo::kestro
