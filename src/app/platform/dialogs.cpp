#include "app/platform/dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "app/platform/app_title.h"
#include "app/platform/qtext.h"

namespace morivo {
namespace {

DialogHost*& Installed() {
  static DialogHost* host = nullptr;
  return host;
}

Answer AskTwoButtons(QWidget* parent, const std::string& text, const QString& secondText,
                     Answer second) {
  QMessageBox box(QMessageBox::Question, ToQString("確認"), MessageText(text), QMessageBox::NoButton,
                  parent);
  QPushButton* yes = box.addButton(ToQString("はい(&Y)"), QMessageBox::YesRole);
  QPushButton* other = box.addButton(secondText, second == Answer::No ? QMessageBox::NoRole
                                                                      : QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(other);
  box.exec();
  return box.clickedButton() == yes ? Answer::Yes : second;
}

}  // namespace

DialogHost& Dialogs() {
  static QtDialogHost real;
  return Installed() ? *Installed() : real;
}

DialogHost* SetDialogs(DialogHost* host) {
  DialogHost* previous = Installed();
  Installed() = host;
  return previous;
}

QString MessageText(const std::string& cp932) {
  QString text = ToQString(cp932);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

void QtDialogHost::Message(QWidget* parent, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), MessageText(text), QMessageBox::Ok, parent);
  box.exec();
}

Answer QtDialogHost::AskYesNo(QWidget* parent, const std::string& text) {
  return AskTwoButtons(parent, text, ToQString("いいえ(&N)"), Answer::No);
}

Answer QtDialogHost::AskYesCancel(QWidget* parent, const std::string& text) {
  return AskTwoButtons(parent, text, ToQString("キャンセル"), Answer::Cancel);
}

std::optional<std::string> QtDialogHost::InputBox(QWidget* parent, const std::string& caption,
                                                  const std::string& prompt,
                                                  const std::string& initial) {
  QString value = ToQString(initial);
  for (;;) {
    QInputDialog dlg(parent);
    dlg.setWindowTitle(ToQString(caption));
    dlg.setLabelText(MessageText(prompt));
    dlg.setTextValue(value);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(ToQString("キャンセル"));
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    value = dlg.textValue();
    if (auto cp = FromQString(value)) return cp;
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(),
                    ToQString("「") + FirstUnstorable(value) + ToQString("」は使えない文字です。"),
                    QMessageBox::Ok, parent);
    box.exec();
  }
}

QString QtDialogHost::OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                   const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtDialogHost::SaveFileName(QWidget* parent, const QString& title, const QString& folder,
                                   const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

QString QtDialogHost::FolderName(QWidget* parent, const QString& title, const QString& folder) {
  return QFileDialog::getExistingDirectory(parent, title, folder);
}

bool QtDialogHost::OpenWithAssociatedProgram(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace morivo
