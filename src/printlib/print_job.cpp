#include "printlib/print_job.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "printlib/job_file.h"
#include "printlib/library_dialogs.h"
#include "printlib/library_messages.h"
#include "printlib/page_renderer.h"
#include "printlib/pdf_output.h"
#include "printlib/print_queue.h"
#include "printlib/printer_paper.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {

std::filesystem::path ToPath(const QString& name) {
  return std::filesystem::path(name.toStdU16String());
}

// Why the pages would land nowhere a user can find them, empty when they
// land somewhere: a PDF printer needs its file, a native one a printer that
// exists (or a file).
QString NoDestination(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) return {};
  if (printer.outputFormat() == QPrinter::PdfFormat) return u"PDFファイルの保存先が指定されていません。"_s;
  if (printer.printerName().isEmpty()) return u"プリンタが選ばれていません。"_s;
  if (QPrinterInfo::printerInfo(printer.printerName()).isNull())
    return u"プリンタ「"_s + printer.printerName() + u"」が見つかりません。"_s;
  return {};
}

const QString kCannotStart = u"印刷を開始できませんでした!"_s;

// Whether the job may go to the printer on its paper: a system printer that
// lacks it takes the job only when the user agrees to the question that
// names the job's paper and the printer's that it would be printed on.
bool AgreedToPaper(const QPrinter& printer, const QPageSize& paper, QWidget* parent) {
  if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty()) return true;
  const QString name = printer.printerName();
  if (!PrinterLacks(name, paper)) return true;
  const QPrinterInfo info = QPrinterInfo::printerInfo(name);
  QPageSize instead = info.defaultPageSize();
  if (!instead.isValid() && !info.supportedPageSizes().isEmpty()) instead = info.supportedPageSizes().front();
  return Dialogs().ConfirmYesNo(u"この印刷の用紙「"_s + PaperName(paper) + u"」は、プリンタ「"_s + name +
                                    u"」にはありません。\rこのまま印刷すると、プリンタの用紙「"_s + PaperName(instead) +
                                    u"」に縮小されるなどして印刷されます。\r印刷しますか?"_s,
                                parent);
}

}  // namespace

std::vector<PrintSheet> PlanPrintSheets(const ScriptDocument& script, const ScriptDocument* form,
                                        std::optional<PageRange> range) {
  // Both files are read front to back as the printer takes the pages: the
  // form file starts again from its first page after it has ended.
  const int from = range ? range->from : 1;
  int toPrint = range ? range->to - range->from + 1 : script.PageCount();
  int formPage = 0;
  bool formEnded = false;
  auto nextFormPage = [&](bool first) -> int {
    if (!form) return 0;
    if (first && range) {
      const std::optional<int> start = form->RepeatedPage(from);
      if (!start) {  // an empty form file has no page to move to
        formEnded = true;
        return 0;
      }
      formPage = *start;
    } else if (first || formEnded) {
      formPage = 1;
    } else {
      ++formPage;
    }
    formEnded = form->PageEndsFile(formPage);
    return formPage;
  };

  std::vector<PrintSheet> sheets;
  PrintSheet sheet{0, nextFormPage(true)};
  int page = from;
  if (page <= script.PageCount()) {
    while (toPrint > 0) {
      --toPrint;
      sheet.scriptPage = page;
      sheets.push_back(sheet);
      if (script.PageEndsFile(page)) break;
      ++page;
      if (toPrint > 0) sheet = PrintSheet{0, nextFormPage(false)};
    }
  }
  // The job has begun with its first form page even when no script page follows.
  if (sheets.empty()) sheets.push_back(sheet);
  if (form && !range) {
    while (!formEnded) sheets.push_back(PrintSheet{0, nextFormPage(false)});
  }
  return sheets;
}

int RunPrintJob(const PrintRequest& request, QWidget* parent) {
  QPrinter& printer = LibraryPrinter();
  // The job's paper: the caller's code, else the one the printer set-up
  // screen chose; a form file's user paper is known before the print dialog
  // shows the paper.
  if (request.paperCode > 0) SetPrinterPaperCode(request.paperCode);
  if (!request.formFileName.isEmpty()) {
    if (auto form = ScriptDocument::Load(ToPath(request.formFileName))) {
      if (const std::optional<std::pair<int, int>> paper = form->ReadHeader().paper) {
        FormMemory().userPaperWidth = paper->first;
        FormMemory().userPaperHeight = paper->second;
      }
    }
  }
  UseUserPaper();
  printer.setPageOrientation(request.orientation == 1 ? QPageLayout::Landscape
                                                      : QPageLayout::Portrait);
  const QPageLayout jobPaper = printer.pageLayout();
  // Copies are chosen for one job: the printer is kept for the session, and
  // copies left from the last job would print the next one twice unasked.
  printer.setCopyCount(1);
  printer.setCollateCopies(false);
  // The document's name heads the job in a printer's queue, titles a PDF and
  // names the file a PDF is proposed under.
  printer.setDocName(request.documentName.isEmpty() ? QFileInfo(request.dataFileName).completeBaseName()
                                                    : request.documentName);
  // A PDF chosen in the printer set-up screen: each job's file is proposed
  // under that job's name, in the print dialog or, without it, as the file
  // the job is written to.
  const bool proposedPdf = SetUpChosePdf() && printer.outputFormat() == QPrinter::PdfFormat;
  if (proposedPdf) printer.setOutputFileName(ProposedPdfPath(printer.docName()));
  // The dialog's page range runs over the script's pages; a missing script
  // counts one page here and is reported once the job starts.
  int maxPage = 1;
  if (!request.dataFileName.isEmpty()) {
    if (auto script = ScriptDocument::Load(ToPath(request.dataFileName))) {
      maxPage = script->PageCount();
    }
  }
  std::optional<PageRange> range;
  if (request.showDialog) {
    const bool chosen = Dialogs().PrintDialog(printer, 1, maxPage, parent);
    // A cancelled dialog leaves the system's default printer selected, and
    // the next job goes there: the PDF the printer was set to write (the
    // set-up screen's, proposed under this job's name, or one an earlier
    // dialog chose) goes with the choice, or a job without the dialog would
    // be written over the file at that name instead.
    if (const QString fallback = QPrinterInfo::defaultPrinterName(); !chosen && !fallback.isEmpty()) {
      UseSystemPrinter(printer, fallback);
      SetUpChosePdf() = false;
    }
    // The dialog chooses the printer, the copies and the pages. The paper it
    // hands back is the chosen printer's own default, but the form was laid
    // out for the job's paper: printed on another, its foot would be cut
    // off. Cancelled, the printer keeps the paper the preview is drawn for.
    printer.setPageSize(jobPaper.pageSize());
    printer.setPageOrientation(jobPaper.orientation());
    if (!chosen) return 0;
    UseWholePaperForPdf(printer);
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
      range = PageRange{printer.fromPage(), std::max(printer.fromPage(), printer.toPage())};
    }
  } else if (const QString name = printer.outputFileName();
             !name.isEmpty() && PdfNameTaken(name) && !Dialogs().ConfirmYesNo(OverwriteQuestion(name), parent)) {
    // No print dialog asked before the file at the name is written over:
    // the library asks, at the name proposed for this job and at one an
    // earlier job's dialog chose alike (what stands there is most likely
    // that job's pages).
    return 0;
  }
  // A paper the printer lacks would be shrunk onto another, or cut: the job
  // is sent only once the user has agreed to that.
  if (!AgreedToPaper(printer, jobPaper.pageSize(), parent)) return 0;
  // A PDF is written beside its name and put there at the end; what stands
  // at the name is looked at first and never followed or opened. A job for
  // a system printer is written to a file of the library's and handed to
  // the printer's queue only once it has printed to its end.
  std::unique_ptr<JobFile> file;
  if (!printer.outputFileName().isEmpty())
    file = std::make_unique<PdfOutput>(printer.outputFileName());
  else if (std::optional<QueuePrinter> queue = Queues().Destination(printer))
    file = std::make_unique<QueueSpool>(*queue);
  if (file && !file->Problem().isEmpty()) {
    ShowLibraryMessage(kCannotStart + u"\r"_s + file->Problem(), parent);
    return 0;
  }
  TNowPrintingdlg dialog(request, range, parent, file.get());
  dialog.exec();
  return dialog.Printed() ? -1 : 0;
}

// --- progress dialog -----------------------------------------------------------

TNowPrintingdlg::TNowPrintingdlg(const PrintRequest& request, std::optional<PageRange> range,
                                 QWidget* parent, JobFile* file)
    : QDialog(parent), request_(request), range_(range), file_(file) {
  setObjectName(u"NowPrintingdlg"_s);
  setWindowTitle(u"印刷"_s);
  setFixedSize(300, 145);
  setModal(true);
  QFont f(MapFontFace("ＭＳ ゴシック"));
  f.setPointSize(9);
  setFont(f);

  auto* panel = new QFrame(this);
  panel->setObjectName(u"Panel1"_s);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  printMessage_ = new QLabel(request_.progressText, panel);
  printMessage_->setObjectName(u"PrintMessage"_s);
  printMessage_->setAlignment(Qt::AlignCenter);
  printMessage_->setWordWrap(true);
  pageMessage_ = new QLabel(panel);
  pageMessage_->setObjectName(u"PageMessage"_s);
  pageMessage_->setAlignment(Qt::AlignCenter);
  auto* inner = new QVBoxLayout(panel);
  inner->addWidget(printMessage_);
  inner->addWidget(pageMessage_);

  cancelButton_ = new QPushButton(u"中止"_s, this);
  cancelButton_->setObjectName(u"CancelButton"_s);
  cancelButton_->setAutoDefault(false);
  connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelButtonClick(); });

  auto* box = new QVBoxLayout(this);
  box->addWidget(panel, 1);
  box->addWidget(cancelButton_, 0, Qt::AlignHCenter);

  timer_ = new QTimer(this);
  timer_->setObjectName(u"Timer"_s);
  timer_->setSingleShot(true);
  timer_->setInterval(500);
  connect(timer_, &QTimer::timeout, this, [this] { PrintStart(); });
}

void TNowPrintingdlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The first page is drawn only once the dialog is on screen, and never
  // while the question to abort is open: a repaint under it must not start
  // the job the user is about to stop.
  if (!started_ && !asking_ && !timer_->isActive()) timer_->start();
}

void TNowPrintingdlg::keyPressEvent(QKeyEvent* event) {
  // Esc is "中止" as long as the job can be stopped; no key closes the dialog.
  if (event->key() == Qt::Key_Escape) CancelButtonClick();
  event->accept();
}

void TNowPrintingdlg::closeEvent(QCloseEvent* event) {
  event->ignore();
  CancelButtonClick();
}

void TNowPrintingdlg::CancelButtonClick() {
  // One question at a time: a second "中止" while it is open adds nothing.
  if (aborted_ || asking_) return;
  if (printing_) {
    // The page loop asks before its next page and waits for the answer.
    abortRequested_ = true;
    return;
  }
  // The page loop has begun and is reading its files, or has ended: nothing
  // is left to stop.
  if (started_) return;
  // No page yet: asked here, with the loop's start held back until the
  // answer.
  timer_->stop();
  if (!AskAbort()) {
    // No: the job starts as it would have, once the dialog has been seen.
    if (isVisible()) timer_->start();
    return;
  }
  aborted_ = true;
  started_ = true;
  reject();
}

bool TNowPrintingdlg::AskAbort() {
  // The question runs an event loop of its own: while it is open nothing
  // starts the page loop (PrintStart and paintEvent look at asking_) and the
  // loop waiting for the answer draws nothing.
  asking_ = true;
  const bool yes = Dialogs().ConfirmYesNo(u"印刷を中止してよろしいですか?"_s, this);
  asking_ = false;
  return yes;
}

bool TNowPrintingdlg::AbortConfirmed() {
  QCoreApplication::processEvents();
  if (!abortRequested_) return false;
  abortRequested_ = false;
  aborted_ = AskAbort();
  return aborted_;
}

void TNowPrintingdlg::ShowPage(int page) {
  pageMessage_->setText(u"("_s + QString::number(page) + u"ﾍﾟｰｼﾞ印刷中)"_s);
  // Shown while the page is drawn, not only at the next look for "中止".
  pageMessage_->repaint();
}

void TNowPrintingdlg::PrintStart() {
  // A start that comes while the question is open waits for its answer;
  // No starts the timer again.
  if (started_ || asking_) return;
  started_ = true;
  printed_ = PrintPages();
  if (aborted_) printed_ = false;
  if (printed_) {
    accept();
  } else {
    reject();
  }
}

bool TNowPrintingdlg::PrintPages() {
  // Nothing can be printed without both files: say so and end the job.
  std::optional<ScriptDocument> form;
  if (!request_.formFileName.isEmpty()) {
    form = ScriptDocument::Load(ToPath(request_.formFileName));
    if (!form) {
      ShowLibraryMessage(NotFoundMessage(request_.formFileName), this);
      return false;
    }
  }
  if (request_.dataFileName.isEmpty()) {
    ShowLibraryMessage(u"印刷ﾃﾞｰﾀﾌｧｲﾙの指定がありません!"_s, this);
    return false;
  }
  std::optional<ScriptDocument> script = ScriptDocument::Load(ToPath(request_.dataFileName));
  if (!script) {
    ShowLibraryMessage(NotFoundMessage(request_.dataFileName), this);
    return false;
  }

  // The form file's margins count for this job only; its user paper was
  // taken when the job's paper was set.
  PageSetup setup = PrinterPageSetup();
  if (form) setup.formMargin = form->ReadHeader().margin;
  setup.callerTop = request_.callerTop;
  setup.callerLeft = request_.callerLeft;
  const PageGeometry geometry = ComputePageGeometry(setup);

  const ScriptDocument* printedForm = request_.printForm && form ? &*form : nullptr;
  const std::vector<PrintSheet> sheets = PlanPrintSheets(*script, printedForm, range_);

  QPrinter& printer = LibraryPrinter();
  RenderContext ctx;
  ctx.scale = DeviceScale::FromDpi(printer.logicalDpiX(), printer.logicalDpiY());
  ctx.originX = geometry.originX;
  ctx.originY = geometry.originY;
  // The display shift of the form file moves the script only when the form
  // pages are not printed with it.
  if (!request_.printForm) {
    ctx.shiftX = FormMemory().shiftX;
    ctx.shiftY = FormMemory().shiftY;
  }
  ctx.baseFolder = ToPath(request_.dataFileName).parent_path();

  QPainter painter;
  // A job with a file of its own has its destination: a PDF's name, or a
  // system printer found when its spool was made.
  if (const QString why = file_ ? QString() : NoDestination(printer); !why.isEmpty()) {
    ShowLibraryMessage(kCannotStart + u"\r"_s + why, this);
    return false;
  }
  const QString chosen = printer.outputFileName();
  if (file_) printer.setOutputFileName(file_->DeviceName());
  if (!painter.begin(&printer)) {
    if (file_) printer.setOutputFileName(chosen);
    const QString what = file_ ? file_->BeginProblem() : QString();
    ShowLibraryMessage(what.isEmpty() ? kCannotStart : kCannotStart + u"\r"_s + what, this);
    return false;
  }
  printing_ = true;
  SurfaceState state;
  RenderProblems problems;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    if (i > 0) printer.newPage();
    ShowPage(static_cast<int>(i) + 1);
    const PrintSheet& sheet = sheets[i];
    if (sheet.formPage > 0) {
      paintPage(printedForm->PageLines(sheet.formPage), painter, 1.0, ctx, state, &problems);
    }
    if (sheet.scriptPage > 0) {
      paintPage(script->PageLines(sheet.scriptPage), painter, 1.0, ctx, state, &problems);
    }
    // "中止" is read once a page, after it and before the next one begins
    // (or the job ends).
    if (AbortConfirmed()) break;
  }
  printing_ = false;
  abortRequested_ = false;
  if (aborted_) printer.abort();
  painter.end();
  if (file_) printer.setOutputFileName(chosen);
  // An aborted job's file goes with it; a finished one is put in place of
  // the chosen name or handed to the printer's queue.
  const QString saved = file_ && !aborted_ ? file_->Finish() : QString();
  for (const QString& m : problems.Messages()) ShowLibraryMessage(m, this);
  if (!saved.isEmpty()) {
    ShowLibraryMessage(saved, this);
    return false;
  }
  // A job that printed says nothing, but what its file still had to say.
  if (file_ && !aborted_ && !file_->Note().isEmpty()) ShowLibraryMessage(file_->Note(), this);
  return !aborted_;
}

}  // namespace morivo::kestro
