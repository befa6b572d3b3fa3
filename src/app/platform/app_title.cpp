/*
 * Supplies the title and the date pattern as Qt strings.
 */
#include "app/platform/app_title.h"

#include "app/platform/qtext.h"

namespace morivo {

QString ApplicationTitle() { return ToQString(kWindowTitle); }

// In Qt patterns MM is the month; mm would mean minutes.
QString DisplayDateFormat() { return QStringLiteral("yyyy/MM/dd"); }

}  // namespace morivo
