// What a user of a large office sees in a list: the first row a grid shows
// stands whole under its caption row, and so does the current row, however
// high the screen is. Each screen is opened at every height of one row's
// span from its designed height, so its grid is left every remainder of a
// row. Pictures at the height that leaves 4 pixels over whole rows are saved
// when MORIVO_SCREENSHOT_DIR is set.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <gtest/gtest.h>

#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/masters/corporations_screen.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "core/benefit/records.h"
#include "core/store/masters.h"
#include "core/text/commatext.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"
#include "support/whole_rows.h"

namespace morivo {
namespace {

using test::Show;
using test::ShowsWholeRows;

constexpr int kRowSpan = 20;  // the lists' row height

// n with leading zeros to the width.
std::string Number(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<std::size_t>(width) - s.size(), '0') + s;
}

// n corporations, 0001 upwards.
std::string Corporations(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += JoinQuotedFields({Number(i, 4), "法人" + std::to_string(i), "", "", ""}) + "\r\n";
  return text;
}

// n offices of the first corporation.
std::string Offices(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    const std::string name = "事業所" + std::to_string(i);
    text += JoinQuotedFields({"13" + Number(i, 8), name, "", "", "0001", "法人1"}) + "\r\n";
  }
  return text;
}

// n cumulative rows, no two alike.
std::string CumulativeRows(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i)
    text += JoinQuotedFields({Number(i, 6), "202606", "202605", "1-" + std::to_string(i), "11",
                              benefit::ServiceTypeName("11"), "1300000001", "", "a.csv", "23"}) +
            "\r\n";
  return text;
}

// A screen opened at one height and brought to where the user looks.
template <class Screen>
struct Walk {
  const char* name;
  std::function<void(Screen&)> act;
};

class WholeRows : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write(store::kCompanyFile, Corporations(45));
    dir.Write(store::kProviderOfficeFile, Offices(60));
    dir.Write(store::kCumulativeFile, CumulativeRows(300));
  }

  // Opens the screen at every height from its designed one to a row's span
  // more, walks it, and checks the grid's rows after every walk.
  template <class Screen>
  void AtEveryRemainder(QSize designed, const std::function<Screen*()>& make, const Walk<Screen>& walk,
                        const std::function<TStringGridEx*(Screen&)>& gridOf) {
    SCOPED_TRACE(walk.name);
    std::set<int> remainders;
    for (int height = designed.height(); height < designed.height() + kRowSpan; ++height) {
      std::unique_ptr<Screen> s(make());
      s->resize(designed.width(), height);
      Show(*s);
      walk.act(*s);
      QApplication::processEvents();
      const TStringGridEx& grid = *gridOf(*s);
      const int rest = grid.viewport()->height() % kRowSpan;
      remainders.insert(rest);
      EXPECT_TRUE(ShowsWholeRows(grid)) << "screen " << height << " high, " << rest << " px over whole rows";
      if (rest == 4) test::Screenshot(s.get(), (std::string("whole_rows_") + walk.name).c_str());
      dialogs.answers.clear();
    }
    EXPECT_EQ(remainders.size(), static_cast<std::size_t>(kRowSpan));
  }

  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
};

TEST_F(WholeRows, CorporationsAfterAnAddAndAtTheirLastRow) {
  const Walk<TfrmCompany> walks[] = {
      {"corporations_add_cancelled",
       [this](TfrmCompany& s) {
         s.Act1_F5->trigger();
         dialogs.answers = {Answer::Yes};
         s.Act1_F8->trigger();
         ASSERT_EQ(s.EditMode(), "F0");
       }},
      {"corporations_add_committed",
       [this](TfrmCompany& s) {
         s.Act1_F5->trigger();
         s.Edit2_2->setText(ToQString("新しい法人"));
         dialogs.answers = {Answer::No};  // no further addition
         s.Act1_F9->trigger();
         ASSERT_EQ(s.SGridEx1->CurrentRow(), s.SGridEx1->RowCount() - 1);
       }},
      {"corporations_last_row",
       [](TfrmCompany& s) {
         s.SGridEx1->setFocus();
         s.SGridEx1->SetCurrentCell(0, 1);
         for (int row = 1; row < s.SGridEx1->RowCount() - 1; ++row) QTest::keyClick(s.SGridEx1, Qt::Key_Down);
         ASSERT_EQ(s.SGridEx1->CurrentRow(), s.SGridEx1->RowCount() - 1);
       }},
  };
  for (const Walk<TfrmCompany>& walk : walks) {
    dir.Write(store::kCompanyFile, Corporations(45));
    AtEveryRemainder<TfrmCompany>(QSize(632, 541), [] { return new TfrmCompany(); }, walk,
                                  [](TfrmCompany& s) { return s.SGridEx1; });
  }
}

TEST_F(WholeRows, ProviderOfficesAsTheyOpen) {
  AtEveryRemainder<TfrmOffice2>(QSize(632, 533), [] { return new TfrmOffice2(); },
                                {"provider_offices_opened", [](TfrmOffice2& s) {
                                   EXPECT_EQ(s.SGridEx1->CurrentRow(), s.SGridEx1->RowCount() - 1);
                                 }},
                                [](TfrmOffice2& s) { return s.SGridEx1; });
}

// The user stands at the last cumulative row and runs the duplicate check;
// when it closes, the grid has the focus again, without a current cell after
// its new order: the first row shown becomes current and nothing scrolls.
TEST_F(WholeRows, CumulativeRowsAfterTheDuplicateCheckCloses) {
  const Walk<TfrmDataRead> walk{"benefit_data_after_duplicate_check", [](TfrmDataRead& s) {
                                  TStringGridEx* grid = s.SGridEx3;
                                  s.PageControl1->setCurrentIndex(2);
                                  grid->setFocus();
                                  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
                                  QTimer::singleShot(0, [] {
                                    if (QWidget* check = QApplication::activeModalWidget()) check->close();
                                  });
                                  s.Act1_Check->trigger();
                                  const QPoint scrolled(grid->horizontalScrollBar()->value(),
                                                        grid->verticalScrollBar()->value());
                                  s.activateWindow();  // the focus comes back to the grid
                                  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
                                  ASSERT_TRUE(grid->hasFocus());
                                  EXPECT_EQ(grid->currentIndex().row(), grid->rowAt(0));
                                  EXPECT_EQ(QPoint(grid->horizontalScrollBar()->value(),
                                                   grid->verticalScrollBar()->value()),
                                            scrolled);
                                }};
  AtEveryRemainder<TfrmDataRead>(QSize(819, 566), [] { return new TfrmDataRead(nullptr, Date{2026, 6, 17}); },
                                 walk, [](TfrmDataRead& s) { return s.SGridEx3; });
}

}  // namespace
}  // namespace morivo
