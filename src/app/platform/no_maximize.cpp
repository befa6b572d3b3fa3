/*
 * Takes the maximise button off a window and attaches an event filter, owned by that window, that
 * takes back a maximised or full-screen state once the state change has been delivered.
 */
#include "app/platform/no_maximize.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace morivo {
namespace {

class NoMaximizeFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Clears just these two bits, so a minimised window stays minimised.
        const Qt::WindowStates restored =
            w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
        // Changing the state inside its own notification is not allowed.
        QTimer::singleShot(0, w, [w, restored] { w->setWindowState(restored); });
      }
    }
    return false;
  }
};

}  // namespace

void RefuseMaximize(QWidget* window) {
  // Changing a window flag hides a window that is already showing, so call this before show().
  window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  window->installEventFilter(new NoMaximizeFilter(window));
}

}  // namespace morivo
