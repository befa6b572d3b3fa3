#include "support/qt_main.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace morivo::test {
namespace {

std::chrono::milliseconds& IdleWindowLimit() {
  static std::chrono::milliseconds limit{10000};
  return limit;
}

// Counts the time the event loop sleeps while one window is on top:
// a test that drives a window never lets it sleep for long, while a window
// nobody closes sleeps for ever. Work done by a test (however long) and its
// own loops of processEvents never sleep there, and count nothing.
class IdleWindowWatch : public QObject {
 public:
  IdleWindowWatch() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      sleeping_ = true;
      slept_.start();
    });
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
      if (!sleeping_) return;
      sleeping_ = false;
      Count(slept_.elapsed());
    });
    // Wakes a loop that would otherwise sleep for ever.
    tick_.setInterval(200);
    connect(&tick_, &QTimer::timeout, this, [this] { Check(); });
    tick_.start();
  }

 private:
  // The window the user would be looking at: the modal one on top, else a
  // window shown (the main menu, say), else none.
  static QWidget* Top() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) return w;
    return nullptr;
  }
  void Count(qint64 ms) {
    QWidget* top = Top();
    if (top != window_) {
      window_ = top;
      idle_ = 0;
      tries_ = 0;
    }
    if (top) idle_ += ms;
  }
  void Check() {
    if (!window_ || idle_ < IdleWindowLimit().count()) return;
    const QString name = window_->objectName().isEmpty() ? QString::fromLatin1(window_->metaObject()->className())
                                                        : window_->objectName();
    idle_ = 0;
    if (++tries_ > 1) {
      std::fprintf(stderr, "The window %s did not close: the test program ends.\n", qPrintable(name));
      std::fflush(stderr);
      std::_Exit(3);
    }
    ADD_FAILURE() << "The window " << name.toStdString() << " stayed open with nothing to do for "
                  << IdleWindowLimit().count() << " ms: what the test waited for did not come. It is closed now.";
    if (auto* dialog = qobject_cast<QDialog*>(window_.data()))
      dialog->reject();
    else
      window_->close();
  }

  QTimer tick_;
  QElapsedTimer slept_;
  bool sleeping_ = false;
  QPointer<QWidget> window_;
  qint64 idle_ = 0;
  int tries_ = 0;
};

}  // namespace

std::chrono::milliseconds SetIdleWindowLimit(std::chrono::milliseconds limit) {
  const std::chrono::milliseconds before = IdleWindowLimit();
  IdleWindowLimit() = limit;
  return before;
}

}  // namespace morivo::test

int RunTestsWithQt(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir config;
  ::setenv("XDG_CONFIG_HOME", QDir::toNativeSeparators(config.path()).toLocal8Bit().constData(), 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const morivo::test::IdleWindowWatch watch;
  return RUN_ALL_TESTS();
}
