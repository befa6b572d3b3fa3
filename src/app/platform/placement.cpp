/*
 * Positions a window once, at its first show event: PlaceOnFirstShow attaches a filter that finds
 * the centre of the owner or the screen, has CentredIn keep the result inside the available screen
 * area, moves the window and then removes itself.
 */
#include "app/platform/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace morivo {
namespace {

// A window with a parent takes the screen of the parent's top-level window. With no screen at all
// the result is an invalid rectangle, and the filter then skips the move.
QRect ScreenArea(const QWidget* window) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : window;
  QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

class PlacementFilter : public QObject {
 public:
  PlacementFilter(QWidget* window, Placement placement) : QObject(window), placement_(placement) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* w = static_cast<QWidget*>(watched);
    // The show event comes before the window is mapped, so the window
    // manager (where there is one) sees the position with the window.
    if (!w->testAttribute(Qt::WA_Moved)) {
      const QRect screen = ScreenArea(w);
      // OwnerCentre without a parent falls back to the screen.
      const QRect over = placement_ == Placement::OwnerCentre && w->parentWidget()
                             ? w->parentWidget()->window()->frameGeometry()
                             : screen;
      if (screen.isValid() && over.isValid()) {
        const QSize size = w->frameGeometry().size();
        const QPoint centred = over.center() - QPoint(size.width() / 2, size.height() / 2);
        // Over an owner near the edge the window still stays on the screen.
        w->move(CentredIn(screen, size, centred));
      }
    }
    // Later shows must leave the window where the user put it. The filter is still inside its own
    // handler here, hence deleteLater instead of delete.
    w->removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  Placement placement_;
};

}  // namespace

QPoint CentredIn(const QRect& area, QSize size, std::optional<QPoint> wanted) {
  const QPoint at = wanted.value_or(QPoint(area.left() + (area.width() - size.width()) / 2,
                                           area.top() + (area.height() - size.height()) / 2));
  // QRect's right() is left + width - 1, hence the + 1. In an area from 0 to 1919, a window 400
  // wide wanted at 1700 lands at min(1700, 1520) = 1520. The max is applied last, so a window
  // wider than the area starts at its left edge.
  const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()));
  return QPoint(x, y);
}

void PlaceOnFirstShow(QWidget* window, Placement placement) {
  window->installEventFilter(new PlacementFilter(window, placement));
}

}  // namespace morivo
