#pragma once
// One running program per user: a lock file says an instance runs, and a
// local socket named after the main window's title lets a second start hand
// over to it. A lock left behind by a crashed instance is taken over, since
// its process no longer runs.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QWidget;

namespace morivo {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  // key: the main window's title. folder: where the lock file lives (empty:
  // the user's runtime folder).
  explicit SingleInstance(const QString& key, const QString& folder = {});
  ~SingleInstance() override;

  // True when this process is now the running instance: it holds the lock
  // and listens for later starts. False when another instance runs; it has
  // been asked to come to the front, and this process should end.
  bool Acquire();

  // The names derived from the key.
  QString LockFilePath() const;
  QString ServerName() const;

 Q_SIGNALS:
  // A later start asked this instance to show itself.
  void activationRequested();

 private:
  QString BaseName() const;
  bool NotifyRunningInstance();
  QString key_;
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

// Brings a top-level window to the front: restored when minimised, raised
// and activated; while a modal screen or box is open over it, that is raised
// over it and activated instead.
void BringToFront(QWidget* window);

}  // namespace morivo
