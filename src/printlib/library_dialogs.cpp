#include "printlib/library_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "printlib/print_setup_dialog.h"

namespace morivo::kestro {

using namespace Qt::StringLiterals;

namespace {
LibraryDialogs*& Installed() {
  static LibraryDialogs* dialogs = nullptr;
  return dialogs;
}
}  // namespace

LibraryDialogs& Dialogs() {
  static LibraryDialogs real;
  return Installed() ? *Installed() : real;
}

void SetLibraryDialogs(LibraryDialogs* dialogs) { Installed() = dialogs; }

void LibraryDialogs::Message(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                  QMessageBox::Ok, parent);
  box.exec();
}

bool LibraryDialogs::ConfirmYesNo(const QString& text, QWidget* parent) {
  QMessageBox box(QMessageBox::Question, u"確認"_s, text, QMessageBox::NoButton, parent);
  QPushButton* yes = box.addButton(u"はい(&Y)"_s, QMessageBox::YesRole);
  box.addButton(u"いいえ(&N)"_s, QMessageBox::NoRole);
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
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setMinMax(minPage, maxPage);
  printer.setFromTo(minPage, maxPage);
  printer.setPrintRange(QPrinter::AllPages);
  return dialog.exec() == QDialog::Accepted;
}

bool LibraryDialogs::PrintSetupDialog(QPrinter& printer, QWidget* parent) {
  TPrintSetupDlg dialog(printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace morivo::kestro
