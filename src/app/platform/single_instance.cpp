#include "app/platform/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>
#include <unistd.h>

#include <vector>

namespace morivo {
namespace {

constexpr char kActivate[] = "activate\n";

}  // namespace

SingleInstance::SingleInstance(const QString& key, const QString& folder) : key_(key), folder_(folder) {
  if (folder_.isEmpty()) folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder_.isEmpty()) folder_ = QDir::tempPath();
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

QString SingleInstance::BaseName() const {
  // The title holds characters a file name should not; its hash names the
  // lock and the socket, per user.
  const QByteArray hash = QCryptographicHash::hash(key_.toUtf8(), QCryptographicHash::Sha1).toHex();
  return QStringLiteral("MorivoCareA-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.left(16)));
}

QString SingleInstance::ServerName() const {
  // A full path, so the socket sits beside the lock in the user's own folder.
  return QDir(folder_).filePath(BaseName() + QStringLiteral(".socket"));
}

QString SingleInstance::LockFilePath() const {
  return QDir(folder_).filePath(BaseName() + QStringLiteral(".lock"));
}

bool SingleInstance::Acquire() {
  lock_ = std::make_unique<QLockFile>(LockFilePath());
  // Never stale by age: a running instance keeps its lock however long it
  // runs. A lock whose process is gone is stale and taken over.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    NotifyRunningInstance();
    return false;
  }
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(ServerName());  // a socket file left by a crash
  server_->listen(ServerName());
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (s->readAll().startsWith("activate")) Q_EMIT activationRequested();
        s->disconnectFromServer();
      });
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
  });
  return true;
}

bool SingleInstance::NotifyRunningInstance() {
  // The running instance may still be starting: give it a moment to listen.
  for (int attempt = 0; attempt < 20; ++attempt) {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (socket.waitForConnected(250)) {
      socket.write(kActivate);
      socket.waitForBytesWritten(1000);
      return true;
    }
    QThread::msleep(100);
  }
  return false;
}

void BringToFront(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  // While a screen is open the window is disabled under it. Raised alone it
  // would cover the screen (without a window manager to keep the screen on
  // top), so the screen, and a box open over it, are raised after it and
  // the topmost is activated.
  std::vector<QWidget*> stack{window};
  for (QWidget* w = QApplication::activeModalWidget(); w && w != window;
       w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
    stack.insert(stack.begin() + 1, w);
  for (QWidget* w : stack) w->raise();
  stack.back()->activateWindow();
}

}  // namespace morivo
