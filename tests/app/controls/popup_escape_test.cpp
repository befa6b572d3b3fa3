// Esc on an open drop-down list closes the list only; a second Esc closes
// the screen, on every screen that has a list.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/platform/scripted_dialogs.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/masters/own_office_screen.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "core/store/masters.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

// One drop-down list to try. The screen comes from a function so that it is built inside the loop,
// after the test has written the master files, and each case gets a new one.
struct Case {
  const char* screen;
  std::function<std::unique_ptr<QDialog>()> make;
  const char* list;  // objectName of the combo box
};

TEST(PopupEscape, EscClosesTheOpenListFirstAndTheScreenSecond) {
  test::TempDataFolder dir;
  dir.Write(store::kCompanyFile, "\"0001\",\"甲\",\"\",\"\",\"\"\r\n");
  dir.Write(store::kProviderOfficeFile, "\"1300000001\",\"所一\",\"\",\"\",\"0001\",\"甲\"\r\n");
  ScriptedDialogs dialogs;
  const Case cases[] = {
      {"own office", [] { return std::make_unique<TfrmOffice1>(); }, "CBox1"},
      {"provider offices", [] { return std::make_unique<TfrmOffice2>(); }, "ComboBox1"},
      {"provider offices, order", [] { return std::make_unique<TfrmOffice2>(); }, "CBox1"},
      {"step 1, year", [] { return std::make_unique<TfrmCheckList>(); }, "CBox2_1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + ", " + c.list);
    std::unique_ptr<QDialog> screen = c.make();
    screen->show();
    screen->activateWindow();
    // The keys below go to the application's focus widget, which is reliable once this window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    auto* list = screen->findChild<QComboBox*>(QString::fromLatin1(c.list));
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QApplication::processEvents();
    // Taken while the list is open, since after Esc there is no active popup to ask for; the combo
    // box hides its popup and keeps it, so the pointer can still be checked.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Lets the list finish closing before the checks and the second Esc.
    QApplication::processEvents();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(screen->isVisible());

    // The focus widget is asked for again because closing the list can move the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(screen->isVisible());
  }
}

}  // namespace
}  // namespace morivo
