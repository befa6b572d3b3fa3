#pragma once
// Fonts named as the screens and scripts name them, drawn with the fonts
// installed here.
#include <QColor>
#include <QFont>
#include <QStringList>

#include "core/grid/grid_table.h"

namespace morivo {

// The installed family for a face name: the MS faces map to the IPA fonts,
// any other face is asked for first with IPAPGothic behind it.
QStringList FontFamiliesFor(const QString& face);
QFont ToQFont(const grid::GridFont& font);
QColor ToQColor(grid::Color color);
// A font of the screens' design: face and pixel size.
QFont ScreenFont(const QString& face, int pixelSize);

}  // namespace morivo
