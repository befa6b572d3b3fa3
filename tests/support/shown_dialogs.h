#pragma once
// Scripted answers with the boxes shown, and the hint a screen should show,
// for the tests of what a screen looks like after it said something.
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

#include "app/controls/status_bar.h"
#include "app/platform/scripted_dialogs.h"

namespace morivo::test {

// Answers as ScriptedDialogs does, and shows every message and question for
// a moment as a box over its screen, as a user sees it: the screen loses its
// activation to the box and, as on a desktop that does not hand it back,
// stays inactive when the box closes.
class ShownDialogs : public ScriptedDialogs {
 public:
  void Message(QWidget* parent, const std::string& text) override {
    ScriptedDialogs::Message(parent, text);
    ShowBox(parent);
  }
  Answer AskYesNo(QWidget* parent, const std::string& text) override {
    const Answer a = ScriptedDialogs::AskYesNo(parent, text);
    ShowBox(parent);
    return a;
  }
  Answer AskYesCancel(QWidget* parent, const std::string& text) override {
    const Answer a = ScriptedDialogs::AskYesCancel(parent, text);
    ShowBox(parent);
    return a;
  }

 private:
  static void ShowBox(QWidget* parent) {
    if (!parent || !parent->isVisible()) return;
    QDialog box(parent->window());
    QTimer::singleShot(0, &box, [&box] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
      box.accept();
    });
    box.exec();
  }
};

// The status bar shows the hint of the field that has the screen's focus,
// as when the field got it.
inline void ExpectHintOfFocus(QWidget& screen) {
  auto* bar = screen.findChild<TStatusBar*>(QStringLiteral("StatusBar1"));
  ASSERT_NE(bar, nullptr);
  const QWidget* focused = screen.focusWidget();
  ASSERT_NE(focused, nullptr);
  SCOPED_TRACE("focus on " + focused->objectName().toStdString());
  EXPECT_FALSE(FieldHint(focused).empty());
  EXPECT_EQ(bar->PanelText(1), FieldHint(focused));
}

}  // namespace morivo::test
