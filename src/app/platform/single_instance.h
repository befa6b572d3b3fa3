#pragma once
// One running program per user: a lock file says an instance runs, and a
// local socket named after the main window's title lets a second start hand
// over to it: the running instance answers once it has come to the front,
// and a later start ends only on that answer. A lock left behind by a crashed instance is taken over, since
// its process no longer runs.
//
// Both live only in a folder of the user's own, so no other user can hold
// the lock or answer on the socket: a lock another user could make would
// keep the program from starting at all.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace morivo {

// True when path is a folder of the user's own: a folder itself (no link),
// owned by the user, open to no one else (mode 0700).
bool IsOwnPrivateFolder(const QString& path);

// Where the lock and the socket live: $XDG_RUNTIME_DIR when it is a folder
// of the user's own, else ".MorivoCareA-runtime" in the user's home, made
// (mode 0700) when missing. Empty when neither is a folder of the user's own.
QString OwnRuntimeFolder();

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class State {
    NotTried,
    Running,     // this process holds the lock and listens for later starts
    HandedOver,  // a running instance came to the front and said so
    NoAnswer,    // the lock is held, but nothing answered on its socket
                 // (hung, stopped, or not showing its window yet)
    NoLock,      // no folder of the user's own, or the lock could not be made
  };

  // key: the main window's title. folder: where the lock file and the socket
  // live (empty: OwnRuntimeFolder()); a folder that is not the user's own
  // is not used.
  explicit SingleInstance(const QString& key, const QString& folder = {});
  ~SingleInstance() override;

  // False when a running instance has come to the front and answered: this
  // process should end. True when it goes on to start: it is now the running
  // instance, or there was none it could ask (state() says which); a start
  // never ends unseen because of a lock nobody answers for.
  bool Acquire();
  State state() const { return state_; }

  // The names derived from the key; empty when there is no folder to use.
  QString LockFilePath() const;
  QString ServerName() const;

 Q_SIGNALS:
  // A later start asked this instance to show itself. The start is told
  // that it did once the receivers have returned; while nothing receives
  // this, a later start is not answered.
  void activationRequested();

 private:
  QString BaseName() const;
  bool NotifyRunningInstance();
  QString key_;
  QString folder_;
  State state_ = State::NotTried;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

// Brings a top-level window to the front: restored when minimised, raised
// and activated; while a modal screen or box is open over it, that is raised
// over it and activated instead.
void BringToFront(QWidget* window);

}  // namespace morivo
