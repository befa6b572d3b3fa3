#pragma once
// Where a screen appears. Qt leaves a main window, and any window that no
// window manager places, at the top-left corner of the display; every
// screen of the program opens centred instead.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace morivo {

enum class Placement {
  ScreenCentre,  // centred on the screen its owner (or the window) is on
  OwnerCentre,   // centred over its owner's window
};

// The top-left corner that centres a window of this size in the area (or
// the wanted one), moved so that the window stays inside the area where it
// fits; a window larger than the area keeps its top-left corner on it.
QPoint CentredIn(const QRect& area, QSize size, std::optional<QPoint> wanted = std::nullopt);

// Places the window so when it is first shown. A window moved on purpose
// before it is shown keeps its position.
void PlaceOnFirstShow(QWidget* window, Placement placement = Placement::ScreenCentre);

}  // namespace morivo
