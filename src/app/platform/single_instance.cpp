#include "app/platform/single_instance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QThread>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace morivo {
namespace {

constexpr char kActivate[] = "activate\n";
// The running instance's answer, once it has come to the front.
constexpr char kShown[] = "shown\n";
// A lock taken a moment ago may not have its socket yet: tried this long.
constexpr int kConnectWaitMs = 2000;
// How long a later start waits for the answer. The system accepts a
// connection for a program that is hung or stopped, so a connection alone
// says nothing; without the answer the start goes on.
constexpr int kAnswerWaitMs = 3000;
constexpr char kHomeRuntimeFolder[] = ".MorivoCareA-runtime";

// The folder in the user's home that stands in for a runtime folder: made
// open to the user alone; one of the user's own that was left open to
// others is closed again. A link or another's folder there is not used.
QString HomeRuntimeFolder() {
  const QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty() || !QDir::isAbsolutePath(home)) return {};
  const QString folder = QDir(home).filePath(QString::fromLatin1(kHomeRuntimeFolder));
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
  const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) != 0700) ::fchmod(fd, 0700);
  ::close(fd);
  return IsOwnPrivateFolder(folder) ? folder : QString();
}

}  // namespace

bool IsOwnPrivateFolder(const QString& path) {
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

QString OwnRuntimeFolder() {
  // Not Qt's runtime location: without a usable $XDG_RUNTIME_DIR it falls
  // back to a folder under the shared temporary folder.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (IsOwnPrivateFolder(runtime)) return runtime;
  return HomeRuntimeFolder();
}

SingleInstance::SingleInstance(const QString& key, const QString& folder) : key_(key) {
  folder_ = folder.isEmpty() ? OwnRuntimeFolder() : folder;
  if (!IsOwnPrivateFolder(folder_)) folder_.clear();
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
  if (folder_.isEmpty()) return {};
  return QDir(folder_).filePath(BaseName() + QStringLiteral(".socket"));
}

QString SingleInstance::LockFilePath() const {
  if (folder_.isEmpty()) return {};
  return QDir(folder_).filePath(BaseName() + QStringLiteral(".lock"));
}

bool SingleInstance::Acquire() {
  // Without a folder of the user's own the program starts without a single
  // instance: another start then starts too, and the program folder's own
  // lock still keeps two programs off one folder.
  if (folder_.isEmpty()) {
    state_ = State::NoLock;
    return true;
  }
  lock_ = std::make_unique<QLockFile>(LockFilePath());
  // Never stale by age: a running instance keeps its lock however long it
  // runs. A lock whose process is gone is stale and taken over.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    const bool held = lock_->error() == QLockFile::LockFailedError;
    lock_.reset();
    if (!held) {
      state_ = State::NoLock;
      return true;
    }
    // Held by a process of the user's own that does not answer (hung, or
    // not this program after all): start, rather than end without a word.
    state_ = NotifyRunningInstance() ? State::HandedOver : State::NoAnswer;
    return state_ != State::HandedOver;
  }
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(ServerName());  // a socket file left by a crash
  server_->listen(ServerName());
  connect(server_.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
      connect(s, &QLocalSocket::readyRead, this, [this, s] {
        if (!s->canReadLine()) {
          if (s->bytesAvailable() > 64) s->abort();  // no request of ours
          return;
        }
        // Answered only once something has brought this instance to the
        // front; before the main window is there, the later start hears
        // nothing and goes on to say why it cannot start.
        if (s->readLine(64) == kActivate &&
            isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::activationRequested))) {
          Q_EMIT activationRequested();
          s->write(kShown);
        }
        s->disconnectFromServer();
      });
      connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
  });
  state_ = State::Running;
  return true;
}

bool SingleInstance::NotifyRunningInstance() {
  const QDeadlineTimer connecting(kConnectWaitMs);
  for (;;) {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (socket.waitForConnected(250)) {
      socket.write(kActivate);
      socket.flush();
      const QDeadlineTimer answering(kAnswerWaitMs);
      QByteArray answer;
      while (!answer.contains('\n') && answer.size() < 64 &&
             socket.waitForReadyRead(static_cast<int>(answering.remainingTime())))
        answer += socket.readAll();
      return answer.startsWith(kShown);
    }
    // Not listening (yet): the instance may still be starting.
    if (connecting.hasExpired()) return false;
    QThread::msleep(100);
  }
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
