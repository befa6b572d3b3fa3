/*
 * Tests the print preview at two levels: first the page and zoom state alone, then the window that
 * shows it, driven through its buttons, keys and handlers and read back from its text boxes. The
 * window tests share a fixture that writes a three-page script to a temporary folder and gathers
 * the library's messages in a list, so that a test can compare exactly what was reported. Zoom is
 * counted in tenths, so 10 reads "100%". The window's controls are looked up by object name, so
 * renaming one there breaks the lookups here.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include "printlib/kestro32.h"
#include "printlib/library_messages.h"
#include "printlib/preview_state.h"
#include "printlib/preview_window.h"
#include "support/temp_folder.h"

namespace morivo::kestro {
namespace {

using namespace Qt::StringLiterals;

// The zoom stays between 3 (30%) and 20 (200%): a step beyond either end changes nothing, and the
// button for that direction is disabled there. Texts below 100% carry a leading blank.
TEST(PreviewStateTest, ZoomStepsTextsAndMenuChecks) {
  PreviewState s;
  s.Reset(5);
  EXPECT_EQ(s.ZoomText(), "100%");
  EXPECT_EQ(s.CheckedMenuZoom(), 10);
  s.ZoomIn();
  EXPECT_EQ(s.ZoomText(), "110%");
  EXPECT_EQ(s.CheckedMenuZoom(), 0);  // 110 % is not on the menu
  s.SetZoom(19);
  s.ZoomIn();
  EXPECT_EQ(s.Zoom(), 20);
  EXPECT_FALSE(s.ZoomInEnabled());
  EXPECT_TRUE(s.ZoomOutEnabled());
  EXPECT_EQ(s.CheckedMenuZoom(), 20);
  s.ZoomIn();
  EXPECT_EQ(s.ZoomText(), "200%");
  s.SetZoom(9);
  EXPECT_EQ(s.ZoomText(), " 90%");
  s.SetZoom(3);
  s.ZoomOut();
  EXPECT_EQ(s.ZoomText(), " 30%");
  EXPECT_FALSE(s.ZoomOutEnabled());
  EXPECT_TRUE(s.ZoomInEnabled());
}

TEST(PreviewStateTest, PagingAndJumps) {
  PreviewState one;
  one.Reset(1);
  EXPECT_FALSE(one.PrevEnabled());
  EXPECT_FALSE(one.NextEnabled());
  EXPECT_EQ(one.PageText(), "1/1");

  PreviewState s;
  s.Reset(5);
  EXPECT_FALSE(s.PrevEnabled());
  EXPECT_TRUE(s.NextEnabled());
  s.NextPage();
  s.NextPage();
  EXPECT_EQ(s.PageText(), "3/5");
  EXPECT_TRUE(s.PrevEnabled());
  s.LastPage();
  // A step past the last page, like one before the first below, leaves the page where it is.
  s.NextPage();
  EXPECT_EQ(s.CurrentPage(), 5);
  EXPECT_FALSE(s.NextEnabled());
  s.FirstPage();
  s.PrevPage();
  EXPECT_EQ(s.CurrentPage(), 1);

  struct Case {
    const char* answer;
    int page;
  } const jumps[] = {{"3", 3}, {"0", 1}, {"99", 5}, {"abc", 5}, {"-4", 1}, {"1", 1}};
  s.LastPage();
  // Numbers outside 1 to 5 go to the nearer end. The cases share one state, so their order counts:
  // "abc" is tried on page 5, where "99" left it, and is expected to stay there.
  for (const Case& c : jumps) {
    s.JumpTo(c.answer);
    EXPECT_EQ(s.CurrentPage(), c.page) << c.answer;
  }
}

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageSink([this](const QString& m) { messages.append(m); });
    // An E line parts two pages, so two of them between three T lines make the three pages the
    // tests count on; the last page needs none.
    folder.Write("PrnDemo.tmp", "T100;100;one;\r\n\r\nE\r\nT100;100;two;\r\n\r\nE\r\nT0;0;3;\r\n");
  }
  // The sink holds a pointer to this fixture, so it must be taken out before the fixture and its
  // list are gone.
  void TearDown() override { SetMessageSink(nullptr); }
  PreviewJob Job() const {
    PreviewJob job;
    job.dataFileName = QString::fromStdString((folder / "PrnDemo.tmp").string());
    return job;
  }
  template <typename T>
  T* Find(QWidget& w, const QString& name) {
    return w.findChild<T*>(name);
  }

  test::TempDataFolder folder;
  QStringList messages;
};

TEST_F(PreviewWindowTest, DialogsClosingDoNotResetTheView) {
  TImageDispForm form(Job());
  form.ApplyPlacement(100, 50, 900, 650);
  // The placement is left, top, right and bottom, not a width and height: 900 - 100 = 800 and 650
  // - 50 = 600.
  EXPECT_EQ(form.pos(), QPoint(100, 50));
  EXPECT_EQ(form.size(), QSize(800, 600));
  form.show();
  QApplication::processEvents();
  EXPECT_EQ(form.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ"_s);
  EXPECT_EQ(Find<QLineEdit>(form, u"WherePage"_s)->text(), u"1/3"_s);
  EXPECT_EQ(Find<QLineEdit>(form, u"DispZoom"_s)->text(), u"100%"_s);
  EXPECT_FALSE(Find<QToolButton>(form, u"PrevPage"_s)->isEnabled());
  EXPECT_TRUE(Find<QToolButton>(form, u"PrintButton"_s)->isEnabled());

  // Page and zoom both leave their starting values, so that an unwanted reset further down would
  // show.
  Find<QToolButton>(form, u"NextPage"_s)->click();
  Find<QToolButton>(form, u"ZoomOutButton"_s)->click();
  EXPECT_EQ(Find<QLineEdit>(form, u"WherePage"_s)->text(), u"2/3"_s);
  EXPECT_EQ(Find<QLineEdit>(form, u"DispZoom"_s)->text(), u" 90%"_s);
  // The page box is one of the window's own dialogs; answering it (or any
  // other dialog closing and the window activating again) keeps zoom and page.
  form.pageAsker = [] { return std::optional<QString>(u"3"_s); };
  form.Selected_PageClick();
  form.activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(form.State().CurrentPage(), 3);
  EXPECT_EQ(form.State().Zoom(), 9);
  EXPECT_FALSE(Find<QToolButton>(form, u"NextPage"_s)->isEnabled());
  form.pageAsker = [] { return std::optional<QString>(); };  // cancelled: page 1
  form.Selected_PageClick();
  EXPECT_EQ(form.State().CurrentPage(), 1);
  // The asker still answers as cancelled, so the page is 1 already; the zoom, still 9, is what
  // shows the reset.
  form.Selected_PageClick();
  form.ResetAfterPrinting();  // only printing brings the view back to the start
  EXPECT_EQ(form.State().Zoom(), 10);
  EXPECT_EQ(Find<QLineEdit>(form, u"DispZoom"_s)->text(), u"100%"_s);

  // Full screen and back restores the size and the tool bar, even a hidden one.
  const QRect before = form.geometry();
  form.SpeedBar_MenuClick();
  EXPECT_FALSE(Find<QWidget>(form, u"SpeedBar"_s)->isVisible());
  form.FullScreen_MenuClick();
  EXPECT_TRUE(Find<QWidget>(form, u"ESCButton"_s)->isVisible());
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.IsFullScreen());
  EXPECT_EQ(form.geometry(), before);
  EXPECT_TRUE(Find<QWidget>(form, u"SpeedBar"_s)->isVisible());
  EXPECT_TRUE(messages.isEmpty());
}

// The tool bar shows every control whole, none drawn a few pixels wide; the
// page area holds the focus, and the arrow keys scroll it by 10.
TEST_F(PreviewWindowTest, ToolBarControlsAreWholeAndTheArrowsScrollThePage) {
  TImageDispForm form(Job());
  // A window this small leaves part of the page out of view in both directions, which gives the
  // scroll bars a range.
  form.ApplyPlacement(0, 0, 400, 300);
  form.show();
  form.activateWindow();
  // Without an active window there may be no focus widget, and the key clicks below need one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (QWidget* w : Find<QWidget>(form, u"SpeedBar"_s)->findChildren<QWidget*>())
    if (w->isVisible()) {
      EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
      EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
    }

  QScrollBar* v = Find<QScrollArea>(form, u"ImagePaintScrollBox"_s)->verticalScrollBar();
  QScrollBar* h = Find<QScrollArea>(form, u"ImagePaintScrollBox"_s)->horizontalScrollBar();
  // A shorter range would stop the bar early: with a maximum of 15, two steps of 10 would end at
  // 15, not 20.
  ASSERT_GT(v->maximum(), 20);
  ASSERT_GT(h->maximum(), 20);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(v->value(), 20);
  EXPECT_EQ(h->value(), 10);
}

TEST_F(PreviewWindowTest, MissingFilesAreReportedOnceAfterPainting) {
  PreviewJob job = Job();
  job.formFileName = u"/nonexistent/form.fom"_s;
  // Replaces the fixture's script under the same name, before the window is made, with one image
  // that does not exist.
  folder.Write("PrnDemo.tmp", "I0;0;100;100;nope.bmp;\r\n");
  TImageDispForm form(job);
  form.show();
  // Several paints, each followed by its events, would bring a second report if one were made per
  // paint. The list compared below also fixes the order: the form first, then the image.
  for (int i = 0; i < 3; ++i) {
    form.findChild<QWidget*>(u"ImagePaintBox"_s)->repaint();
    QApplication::processEvents();
  }
  EXPECT_EQ(messages, (QStringList{u"\"/nonexistent/form.fom\"が見つかりません!"_s,
                                   u"\"nope.bmp\"が見つかりません!"_s}));

  messages.clear();
  TImageDispForm unnamed(PreviewJob{});
  unnamed.show();
  QApplication::processEvents();
  unnamed.findChild<QWidget*>(u"ImagePaintBox"_s)->repaint();
  QApplication::processEvents();
  EXPECT_EQ(messages, QStringList{u"印刷ﾃﾞｰﾀﾌｧｲﾙの指定がありません!"_s});
}

// The export shows the window modally and returns once it is closed.
TEST_F(PreviewWindowTest, PrintImageDispSmoke) {
  QString title, where;
  // The call below returns only once the window is closed, so the clicks must be queued
  // beforehand; they run inside its event loop.
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* form = qobject_cast<TImageDispForm*>(w);
      if (!form || !form->isVisible()) continue;
      title = form->windowTitle();
      form->findChild<QToolButton*>(u"NextPage"_s)->click();
      where = form->findChild<QLineEdit*>(u"WherePage"_s)->text();
      form->findChild<QToolButton*>(u"CloseButton"_s)->click();
    }
  });
  // Should the window not be found above, never hang the test run.
  QTimer guard;
  // When only this timer closes the window, title and where are still empty, so the test fails
  // instead of hanging.
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* form = qobject_cast<TImageDispForm*>(w)) form->close();
    }
  });
  guard.start(5000);
  const std::string script = (folder / "PrnDemo.tmp").string();
  PrintImageDisp("チェックシート", "", script.c_str(), 9, 2, 0, 0, -1, -1, 0, 0, 1, 1);
  EXPECT_EQ(title, u"チェックシート"_s);
  EXPECT_EQ(where, u"2/3"_s);
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace morivo::kestro
