#pragma once
// Screens that must not be maximised: no maximise button, and a maximise
// that still arrives (a double click on the caption, the window menu) is
// undone. Resizing by the border stays possible.
class QWidget;

namespace morivo {

void RefuseMaximize(QWidget* window);

}  // namespace morivo
