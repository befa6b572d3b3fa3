#include "app/platform/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

#include "app/platform/app_title.h"
#include "app/platform/qtext.h"

namespace morivo {
namespace {

// Qt's message box wraps every text wider than 500 pixels, and Japanese
// wraps between any two characters, so "よろし" / "いですか？" fell on two
// lines. The program's texts carry their own line breaks: the box takes the
// width of its longest line and wraps only a line wider than the screen.
class FittedMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box Qt's way first
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label || !layout()) return;
    label->setWordWrap(false);
    layout()->activate();
    int width = layout()->totalMinimumSize().width();
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const int limit = area.width() - 40;
    if (width > limit) {
      label->setWordWrap(true);
      width = limit;
    }
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalMinimumSize().height();
    setFixedSize(std::max(width, this->width()), height);
    // Centred again over the owner, or on the screen, at the new size.
    const QRect over = parentWidget() ? parentWidget()->window()->frameGeometry() : area;
    move(over.center() - rect().center());
  }
};

DialogHost*& Installed() {
  static DialogHost* host = nullptr;
  return host;
}

Answer AskTwoButtons(QWidget* parent, const std::string& text, const QString& secondText,
                     Answer second) {
  FittedMessageBox box(QMessageBox::Question, ToQString("確認"), MessageText(text),
                       QMessageBox::NoButton, parent);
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
  FittedMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), MessageText(text), QMessageBox::Ok,
                       parent);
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
    FittedMessageBox box(QMessageBox::NoIcon, ApplicationTitle(),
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
  // Given a folder that does not exist, Qt opens on its parent with the
  // missing name typed in ("Desktop" on a machine without one) and its
  // choose button disabled. The picker opens on the nearest folder that
  // exists instead, with nothing typed, ready to choose.
  QString start = QDir::cleanPath(folder.isEmpty() ? QDir::homePath() : folder);
  while (!QFileInfo(start).isDir()) {
    const QString up = QFileInfo(start).absolutePath();
    if (up == start) {
      start = QDir::homePath();
      break;
    }
    start = up;
  }
  return QFileDialog::getExistingDirectory(parent, title, start);
}

bool QtDialogHost::OpenWithAssociatedProgram(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace morivo
