#pragma once
// Saves a picture of a widget when MORIVO_SCREENSHOT_DIR is set, so a person
// can look at the screens a test walked through. Does nothing otherwise.
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdlib>

namespace morivo::test {

inline void Screenshot(QWidget* w, const char* name) {
  const char* dir = std::getenv("MORIVO_SCREENSHOT_DIR");
  if (!dir || !w) return;
  QApplication::processEvents();  // pending layouts, as a person would see them
  QDir().mkpath(QString::fromLocal8Bit(dir));
  w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

}  // namespace morivo::test
