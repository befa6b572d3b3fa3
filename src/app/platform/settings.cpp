/*
 * Reads and writes single settings by section and name, joined into one "section/name" key. Each
 * call opens the store anew through Store(), so no state is shared between calls.
 */
#include "app/platform/settings.h"

#include <QSettings>

namespace morivo::settings {
namespace {

QString Key(const char* section, const char* name) {
  return QString::fromLatin1(section) + QLatin1Char('/') + QString::fromLatin1(name);
}

QSettings Store() { return QSettings(QStringLiteral("Morivo"), QStringLiteral("CheckSheetA")); }

}  // namespace

QString ReadString(const char* section, const char* name, const QString& fallback) {
  return Store().value(Key(section, name), fallback).toString();
}

void WriteString(const char* section, const char* name, const QString& value) {
  Store().setValue(Key(section, name), value);
}

int ReadInteger(const char* section, const char* name, int fallback) {
  bool ok = false;
  // No default is passed here: a missing value and text that is not a number both clear ok, while
  // a stored 0 is still returned as 0.
  const int v = Store().value(Key(section, name)).toInt(&ok);
  return ok ? v : fallback;
}

void WriteInteger(const char* section, const char* name, int value) {
  Store().setValue(Key(section, name), value);
}

}  // namespace morivo::settings
