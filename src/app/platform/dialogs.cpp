#include "app/platform/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "app/platform/app_title.h"
#include "app/platform/qtext.h"

namespace morivo {
namespace {

// The program's message and question box. Qt's own box wraps every text
// wider than 500 pixels (or half the screen), and Japanese wraps between any
// two characters, so "よろし" / "いですか？" fell on two lines. The program's
// texts carry their own line breaks: this box takes the width of its longest
// line and wraps only a line wider than the screen.
class MessageDialog : public QDialog {
 public:
  MessageDialog(QWidget* parent, const QString& caption, const QString& text, bool question)
      : QDialog(parent) {
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(caption);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    if (question) {
      auto* icon = new QLabel(this);
      const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
      icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(side));
      icon->setAlignment(Qt::AlignTop);
      top->addWidget(icon);
    }
    text_ = new QLabel(text, this);
    text_->setObjectName(QStringLiteral("MessageText"));
    text_->setTextFormat(Qt::PlainText);
    top->addWidget(text_, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->setSizeConstraint(QLayout::SetFixedSize);
    all->setContentsMargins(16, 16, 16, 12);
    all->setSpacing(16);
    all->addLayout(top);
    all->addLayout(buttons_);
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int limit = (screen ? screen->availableGeometry().width() : 1024) - 80;
    if (text_->sizeHint().width() > limit) {
      text_->setWordWrap(true);
      text_->setFixedWidth(limit);
    }
  }

  QPushButton* AddButton(const QString& caption) {
    if (buttons_->count() > 1) buttons_->takeAt(buttons_->count() - 1);  // the closing stretch
    auto* b = new QPushButton(caption, this);
    connect(b, &QPushButton::clicked, this, [this, b] {
      clicked_ = b;
      accept();
    });
    buttons_->addWidget(b);
    buttons_->addStretch(1);
    return b;
  }
  // What closing the box (Esc or the window's close button) answers.
  void SetEscapeButton(QPushButton* b) { escape_ = b; }
  QPushButton* Clicked() const { return clicked_; }

  void reject() override {
    clicked_ = escape_;
    QDialog::reject();
  }

 protected:
  // The platform's own boxes take a button's underlined letter alone, and
  // office staff answer with Y or N, not Alt+Y or Alt+N.
  void keyPressEvent(QKeyEvent* event) override {
    if (!(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
      for (QPushButton* b : findChildren<QPushButton*>()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
        if (!mnemonic.isEmpty() && mnemonic[0].key() == event->key()) {
          b->click();
          return;
        }
      }
    }
    QDialog::keyPressEvent(event);
  }

 private:
  QLabel* text_;
  QHBoxLayout* buttons_;
  QPushButton* clicked_ = nullptr;
  QPushButton* escape_ = nullptr;
};

void ShowNotice(QWidget* parent, const QString& text) {
  MessageDialog box(parent, ApplicationTitle(), text, false);
  QPushButton* ok = box.AddButton(QStringLiteral("OK"));
  ok->setDefault(true);
  box.SetEscapeButton(ok);
  box.exec();
}

DialogHost*& Installed() {
  static DialogHost* host = nullptr;
  return host;
}

Answer AskTwoButtons(QWidget* parent, const std::string& text, const QString& secondText,
                     Answer second) {
  MessageDialog box(parent, ToQString("確認"), MessageText(text), true);
  QPushButton* yes = box.AddButton(ToQString("はい(&Y)"));
  QPushButton* other = box.AddButton(secondText);
  yes->setDefault(true);
  box.SetEscapeButton(other);
  box.exec();
  return box.Clicked() == yes ? Answer::Yes : second;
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
  ShowNotice(parent, MessageText(text));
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
    ShowNotice(parent, ToQString("「") + FirstUnstorable(value) + ToQString("」は使えない文字です。"));
  }
}

QString QtDialogHost::OpenFileName(QWidget* parent, const QString& title, const QString& folder,
                                   const QString& filter, const QString& name) {
  QFileDialog dialog(parent, title, folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!name.isEmpty()) dialog.selectFile(name);
  // Qt sizes the detail columns for English samples ("128.88 GB"), so at its
  // own size a file's size, type and date were cut ("173…tes"). They take
  // the width of their texts instead, the name the rest of a wider dialog.
  if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int col = 1; col < header->count(); ++col) header->setSectionResizeMode(col, QHeaderView::ResizeToContents);
  }
  dialog.resize(840, 480);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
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
