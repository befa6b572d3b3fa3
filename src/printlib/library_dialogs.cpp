#include "printlib/library_dialogs.h"

#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "printlib/library_messages.h"
#include "printlib/pdf_output.h"
#include "printlib/print_setup_dialog.h"
#include "printlib/replaceable.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {
Replaceable<LibraryDialogs>& InUse() {
  static Replaceable<LibraryDialogs> dialogs;
  return dialogs;
}

// Qt's print dialog makes a properties dialog of its own (when it is first
// opened, and again for another printer) whose page tab offers the paper,
// the orientation and the margins, filled with the chosen queue's own
// default paper. A job prints on its own paper, set again after the print
// dialog, so wherever that tab shows the page it shows the job's, and
// offers no other.
class ShowJobPaper : public QObject {
 public:
  ShowJobPaper(QPrintDialog& dialog, const QPageLayout& job) : QObject(&dialog), job_(job) {
    dialog.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent()) {
      // The properties dialog is the print dialog's child: watched from its
      // making, and set when it is shown.
      if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      }
    } else if (event->type() == QEvent::Show) {
      if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) Show(*window);
    }
    return false;
  }

 private:
  void Show(QWidget& window) const {
    auto* size = window.findChild<QComboBox*>(u"pageSizeCombo"_s);
    if (!size) return;
    int at = -1;
    for (int i = 0; i < size->count() && at < 0; ++i) {
      if (size->itemData(i).value<QPageSize>().isEquivalentTo(job_.pageSize())) at = i;
    }
    if (at < 0) {
      // A paper the printer does not list (the form file's user paper) is
      // shown by its own name.
      size->addItem(job_.pageSize().name(), QVariant::fromValue(job_.pageSize()));
      at = size->count() - 1;
    }
    size->setCurrentIndex(at);
    const bool landscape = job_.orientation() == QPageLayout::Landscape;
    if (auto* button = window.findChild<QRadioButton*>(landscape ? u"landscape"_s : u"portrait"_s);
        button && !button->isChecked()) {
      button->click();
    }
    // The margins follow the paper on the printer.
    for (const QString& name : {u"pageSizeCombo"_s, u"pageWidth"_s, u"pageHeight"_s, u"portrait"_s, u"landscape"_s,
                                u"reverseLandscape"_s, u"reversePortrait"_s, u"topMargin"_s, u"bottomMargin"_s,
                                u"leftMargin"_s, u"rightMargin"_s}) {
      if (auto* w = window.findChild<QWidget*>(name)) w->setEnabled(false);
    }
  }

  QPageLayout job_;
};

// Qt's print dialog opens on the system's default printer whatever the
// printer it is given: a printer set to write a PDF (chosen in the printer
// set-up screen, or by the last job) would lose that choice there, and the
// job would go on paper. Such a dialog opens on its entry for a PDF file,
// the last of its printer list.
class OpenOnPdfEntry : public QObject {
 public:
  explicit OpenOnPdfEntry(QDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Show) {
      if (auto* printers = static_cast<QDialog*>(watched)->findChild<QComboBox*>(u"printers"_s);
          printers && printers->count() > 0)
        printers->setCurrentIndex(printers->count() - 1);
      watched->removeEventFilter(this);
    }
    return false;
  }
};

// Qt's print dialog as this library knows it: the file field, the dialog's
// own buttons, and the private slot by which its print button checks the
// fields (and asks before a file is written over) before the dialog closes.
QLineEdit* FileField(const QDialog& dialog) { return dialog.findChild<QLineEdit*>(u"filename"_s); }
QDialogButtonBox* OwnButtons(const QDialog& dialog) {
  return dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
}
int CheckFieldsSlot(const QDialog& dialog) { return dialog.metaObject()->indexOfSlot("_q_checkFields()"); }

}  // namespace

PrintDialogParts PartsOfPrintDialog(const QDialog& dialog) {
  return {FileField(dialog) && OwnButtons(dialog), CheckFieldsSlot(dialog) >= 0};
}

void GuardPdfFileName(QDialog& dialog, const QString& documentName) {
  QLineEdit* file = FileField(dialog);
  QDialogButtonBox* buttons = OwnButtons(dialog);
  if (!file || !buttons) return;
  file->setText(ProposedPdfPath(documentName));
  // The dialog's own check of a PDF's name opens the file to see whether it
  // may write there: a pipe at the name would hang it, a link lead it
  // elsewhere. The name is looked at first, without opening or following
  // anything, and handed on in full, as the dialog prints to it.
  const int check = CheckFieldsSlot(dialog);
  QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, file, check] {
    if (file->isEnabled()) {
      const QString path = PdfPathAsTyped(file->text());
      const QString refusal = PdfTargetRefusal(path);
      if (!refusal.isEmpty()) {
        ShowLibraryMessage(refusal, &dialog);
        return;
      }
      file->setText(path);
      // Without the dialog's own check nothing would ask before the file
      // at the name is written over: the library asks.
      if (check < 0 && PdfNameTaken(path) && !Dialogs().ConfirmYesNo(OverwriteQuestion(path), &dialog)) return;
    }
    if (check >= 0) {
      dialog.metaObject()->method(check).invoke(&dialog);
    } else {
      dialog.accept();
    }
  });
}

LibraryDialogs& Dialogs() { return InUse().Get(); }

void SetLibraryDialogs(LibraryDialogs* dialogs) { InUse().Install(dialogs); }

bool LibraryDialogs::ConfirmYesNo(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Question, u"確認"_s, text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(u"はい(&Y)"_s, QMessageBox::YesRole);
  box.addButton(u"いいえ(&N)"_s, QMessageBox::NoRole);
  QWidget* window = parent ? parent->window() : nullptr;
  if (window && window->screen()) {
    box.adjustSize();
    const QRect outer = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    const int gap = 8;
    const int boxHeight = box.frameGeometry().height();
    int top = outer.bottom() + 1 + gap;
    if (top + boxHeight > screen.bottom() + 1) top = std::max(screen.top(), outer.top() - gap - boxHeight);
    const int left = std::clamp(outer.center().x() - box.width() / 2, screen.left(),
                                std::max(screen.left(), screen.right() + 1 - box.frameGeometry().width()));
    box.move(left, top);
  }
  box.exec();
  return box.clickedButton() == yes;
}

LibraryDialogs::Answer LibraryDialogs::AskYesNoCancel(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Question, u"確認"_s, text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(u"はい(&Y)"_s, QMessageBox::YesRole);
  QPushButton* no = box.addButton(u"いいえ(&N)"_s, QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(u"ｷｬﾝｾﾙ"_s, QMessageBox::RejectRole);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return Answer::Yes;
  if (box.clickedButton() == no) return Answer::No;
  return Answer::Cancel;
}

std::optional<QString> LibraryDialogs::OpenFileName(QWidget* parent, const QString& start,
                                                    const QString& filter) {
  const QString name = QFileDialog::getOpenFileName(parent, QString(), start, filter);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QString> LibraryDialogs::SaveFileName(QWidget* parent, const QString& start,
                                                    const QString& filter) {
  // No default extension: a name typed without one is kept as typed.
  QFileDialog dialog(parent, QString(), start, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

bool LibraryDialogs::PrintDialog(QPrinter& printer, int minPage, int maxPage, QWidget* parent) {
  const bool toPdf = printer.outputFormat() == QPrinter::PdfFormat;
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setMinMax(minPage, maxPage);
  printer.setFromTo(minPage, maxPage);
  printer.setPrintRange(QPrinter::AllPages);
  GuardPdfFileName(dialog, printer.docName());
  new ShowJobPaper(dialog, printer.pageLayout());
  if (toPdf) new OpenOnPdfEntry(dialog);
  return dialog.exec() == QDialog::Accepted;
}

bool LibraryDialogs::PrintSetupDialog(QPrinter& printer, QWidget* parent) {
  TPrintSetupDlg dialog(printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace morivo::kestro
