#pragma once
// Saves a picture of a widget when MORIVO_SCREENSHOT_DIR is set, so a person
// can look at the screens a test walked through. Does nothing otherwise.
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace morivo::test {

// Shows a screen and waits until it is the active window, as a user finds it.
inline void Show(QWidget& w) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

inline void Screenshot(QWidget* w, const char* name) {
  const char* dir = std::getenv("MORIVO_SCREENSHOT_DIR");
  if (!dir || !w) return;
  QApplication::processEvents();  // pending layouts, as a person would see them
  QDir().mkpath(QString::fromLocal8Bit(dir));
  w->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

}  // namespace morivo::test
