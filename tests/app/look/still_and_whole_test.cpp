// What a user sees on the screens of a large office: nothing moves as the
// focus moves from a one-line hint to a two-line one, and no page number,
// row number, hint or status text is cut. Pictures of what each test looked
// at are saved when MORIVO_SCREENSHOT_DIR is set.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <gtest/gtest.h>

#include "app/controls/fonts.h"
#include "app/controls/status_bar.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/platform/scripted_dialogs.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/unregistered_offices_dialog.h"
#include "app/screens/benefit/benefit_data_screen.h"
#include "app/screens/benefit/duplicates_dialog.h"
#include "app/screens/benefit/manual_add_dialog.h"
#include "app/screens/benefit/same_month_service_dialog.h"
#include "app/screens/masters/corporations_screen.h"
#include "app/screens/masters/own_office_screen.h"
#include "app/screens/masters/provider_offices_screen.h"
#include "core/store/masters.h"
#include "printlib/preview_window.h"
#include "support/fits.h"
#include "support/ipa_fonts.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

namespace morivo {
namespace {

using test::Show;

// Where every visible control of a screen stands, in the screen's
// coordinates.
std::map<const QWidget*, QRect> Geometry(const QWidget& screen) {
  std::map<const QWidget*, QRect> where;
  for (const QWidget* w : screen.findChildren<QWidget*>())
    if (w->isVisible() && w->window() == &screen) where[w] = QRect(w->mapTo(&screen, QPoint()), w->size());
  return where;
}

// The lines a label's text takes at the label's width.
int Lines(const QLabel* label) {
  const QFontMetrics fm = label->fontMetrics();
  const QRect need =
      fm.boundingRect(QRect(0, 0, label->contentsRect().width() - fm.horizontalAdvance(QLatin1Char('x')), 10000),
                      Qt::TextWordWrap, label->text());
  return need.height() / fm.lineSpacing();
}

std::string Company(const char* no, const char* name) {
  return std::string("\"") + no + "\",\"" + name + "\",\"\",\"\",\"\"\r\n";
}

// A screen as the tests open it: made, shown, and put in a mode.
struct ScreenCase {
  const char* name;
  std::function<std::unique_ptr<QDialog>()> make;
  const char* mode;  // the action that starts the mode, or nullptr
};

std::unique_ptr<QDialog> Open(const ScreenCase& c) {
  std::unique_ptr<QDialog> s = c.make();
  Show(*s);
  if (c.mode) s->findChild<QAction*>(QString::fromLatin1(c.mode))->trigger();
  QApplication::processEvents();
  return s;
}

class StillAndWhole : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::IpaFontsInstalled());
    dir.Write(store::kCompanyFile, Company("0001", "甲"));
    dir.Write(store::kProviderOfficeFile, "\"1300000001\",\"所一\",\"\",\"\",\"0001\",\"甲\"\r\n");
  }
  test::TempDataFolder dir;
  ScriptedDialogs dialogs;
};

// On the master screens in add and edit mode, the own office's screen and
// the manual-addition dialog, the focus goes through every field: the hints
// change between one and two lines (開設法人's runs over two), each shows
// whole in the status bar, and every control of the screen stays where it
// was.
TEST_F(StillAndWhole, EveryFieldHintShowsWholeAndNothingMovesAsTheFocusMoves) {
  benefit::TBenefitData data;
  const ScreenCase cases[] = {
      {"corporations_add", [] { return std::make_unique<TfrmCompany>(); }, "Act1_F5"},
      {"corporations_edit", [] { return std::make_unique<TfrmCompany>(); }, "Act1_F6"},
      {"provider_offices_add", [] { return std::make_unique<TfrmOffice2>(); }, "Act1_F5"},
      {"provider_offices_edit", [] { return std::make_unique<TfrmOffice2>(); }, "Act1_F6"},
      {"own_office", [] { return std::make_unique<TfrmOffice1>(); }, nullptr},
      {"manual_add", [&data] { return std::make_unique<TfrmDataRead_Add>(data); }, nullptr},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> s = Open(c);
    QLabel* hint = s->findChild<TStatusBar*>(QStringLiteral("StatusBar1"))->PanelLabel(1);
    const std::map<const QWidget*, QRect> before = Geometry(*s);
    std::map<int, int> fieldsByLines;
    int walked = 0;
    for (QWidget* field : s->findChildren<QWidget*>()) {
      if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QComboBox*>(field)) continue;
      if (!field->isVisible() || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus) continue;
      ++walked;
      field->setFocus();
      QApplication::processEvents();
      const std::string what = field->objectName().toStdString() + ": " + hint->text().toStdString();
      EXPECT_TRUE(test::ShowsWhole(hint)) << what;
      EXPECT_EQ(Geometry(*s), before) << what;
      const int lines = Lines(hint);
      if (fieldsByLines[lines]++ == 0)
        test::Screenshot(s.get(), (std::string(c.name) + "_" + std::to_string(lines) + "_lines").c_str());
    }
    EXPECT_GE(walked, 4);
    // The case the screen must survive: a one-line hint and a two-line one.
    EXPECT_GT(fieldsByLines[1], 0);
    EXPECT_GT(fieldsByLines[2], 0);
  }
}

// A status bar is two lines high from the start and as high as the tallest
// text it was told of, before it is shown; the step-1 screen's hint of its
// first tab shows whole and changes nothing either.
TEST_F(StillAndWhole, StatusBarsKeepRoomForTheirLongestText) {
  TfrmCheckList s(nullptr, Date{2026, 12, 17});
  Show(s);
  QApplication::processEvents();
  const std::map<const QWidget*, QRect> before = Geometry(s);
  s.PageControl1->setCurrentIndex(1);
  s.PageControl1->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_EQ(s.StatusBar1->PanelText(1).rfind("構成比は", 0), 0u);
  EXPECT_TRUE(test::ShowsWhole(s.StatusBar1->PanelLabel(1)));
  EXPECT_EQ(Geometry(s), before);

  TStatusBar bar({{60, Qt::AlignHCenter}, {0, Qt::AlignLeft}});
  bar.SetPanelText(1, "一行");
  bar.resize(300, 20);
  bar.show();
  QApplication::processEvents();
  const QFontMetrics fm = bar.PanelLabel(1)->fontMetrics();
  EXPECT_GE(bar.PanelLabel(1)->contentsRect().height(), 2 * fm.height());
  const int twoLines = bar.PanelLabel(1)->height();
  std::string longHint;
  for (int i = 0; i < 60; ++i) longHint += "長";
  bar.ReserveText(1, longHint);
  QApplication::processEvents();
  const int reserved = bar.PanelLabel(1)->height();
  EXPECT_GT(reserved, twoLines);
  bar.SetPanelText(1, longHint);
  EXPECT_TRUE(test::ShowsWhole(bar.PanelLabel(1)));
  bar.SetPanelText(1, "一行");
  EXPECT_EQ(bar.PanelLabel(1)->height(), reserved);
  EXPECT_EQ(bar.PanelLabel(0)->height(), reserved);  // the panels stand level
}

// Every status panel of every screen and dialog shows its whole text, and
// the first panel, the screen's name or mode, stands on one line; so does
// the note under the unregistered offices.
TEST_F(StillAndWhole, EveryStatusPanelShowsWholeAndNamesStandOnOneLine) {
  benefit::TBenefitData data;
  benefit::CumulativeRows rows;
  grid::GridTable unregistered = benefit::NewUseGrid(false);
  const ScreenCase cases[] = {
      {"corporations", [] { return std::make_unique<TfrmCompany>(); }, nullptr},
      {"corporations_add", [] { return std::make_unique<TfrmCompany>(); }, "Act1_F5"},
      {"corporations_edit", [] { return std::make_unique<TfrmCompany>(); }, "Act1_F6"},
      {"provider_offices", [] { return std::make_unique<TfrmOffice2>(); }, nullptr},
      {"provider_offices_add", [] { return std::make_unique<TfrmOffice2>(); }, "Act1_F5"},
      {"own_office", [] { return std::make_unique<TfrmOffice1>(); }, nullptr},
      {"benefit_data", [] { return std::make_unique<TfrmDataRead>(); }, nullptr},
      {"manual_add", [&data] { return std::make_unique<TfrmDataRead_Add>(data); }, nullptr},
      {"duplicates", [&rows] { return std::make_unique<TfrmDataRead_Check>(rows); }, nullptr},
      {"same_month_service", [&rows] { return std::make_unique<TfrmDataRead_Check2>(rows); }, nullptr},
      {"step1", [] { return std::make_unique<TfrmCheckList>(); }, nullptr},
      {"unregistered", [&unregistered] { return std::make_unique<TfrmCheckList_Check>(unregistered); }, nullptr},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QDialog> s = Open(c);
    const TStatusBar* bar = s->findChild<TStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(test::OnOneLine(bar->PanelLabel(0))) << bar->PanelText(0);
    for (int p = 0; p < bar->PanelCount(); ++p)
      EXPECT_TRUE(test::ShowsWhole(bar->PanelLabel(p))) << bar->PanelText(p);
    // The note under a list, too.
    if (QWidget* memo = s->findChild<QWidget*>(QStringLiteral("Memo1"))) {
      for (const QLabel* line : memo->findChildren<QLabel*>())
        EXPECT_TRUE(test::ShowsWhole(line)) << line->text().toStdString();
    }
    test::Screenshot(s.get(), c.name);
  }
}

// The duplicate checks' status panels show their counts whole, the one of
// the second check with its closing "。", up to six-digit counts.
TEST_F(StillAndWhole, TheDuplicateChecksStatusTextsShowWhole) {
  benefit::CumulativeRows rows;
  for (int i = 0; i < 159; ++i) {
    benefit::TCumulativeBenefitRecord r;
    r.serialNo = std::to_string(100000 + i);
    r.serviceMonth = "202605";
    r.personKey = "13" + std::to_string(i / 3);  // groups of three
    r.serviceCode = "11";
    r.serviceName = "訪問介護";
    r.officeNo = "131000000" + std::to_string(i % 3);
    r.fileName = "f.csv";
    r.careLevel = "21";
    rows.push_back(r);
  }
  TfrmDataRead_Check2 second(rows);
  Show(second);
  QApplication::processEvents();
  EXPECT_EQ(second.StatusBar1->PanelText(1), "159件のデータがあります。");
  test::Screenshot(&second, "same_month_service_159");
  const std::map<const QWidget*, QRect> before = Geometry(second);
  for (const std::size_t count : {159u, 99999u, 254291u}) {
    second.StatusBar1->SetPanelText(1, benefit::SameMonthResultText(count));
    QApplication::processEvents();
    for (int p = 0; p < second.StatusBar1->PanelCount(); ++p)
      EXPECT_TRUE(test::ShowsWhole(second.StatusBar1->PanelLabel(p))) << count << " panel " << p;
    EXPECT_EQ(Geometry(second), before) << count;
  }

  // The first check as it stands over 254,291 duplicates: a list, and the
  // count in its status text (the rows themselves change nothing there).
  TfrmDataRead_Check first(rows);
  first.SetList({{"100000", &rows[1]}});
  first.StatusBar1->SetPanelText(1, benefit::DuplicateResultText(254291));
  Show(first);
  QApplication::processEvents();
  test::Screenshot(&first, "duplicates_254291");
  for (int p = 0; p < first.StatusBar1->PanelCount(); ++p)
    EXPECT_TRUE(test::ShowsWhole(first.StatusBar1->PanelLabel(p))) << "panel " << p;
}

// Step 1 over a period with more than 10,000 rows of each service: the №
// column of every tab takes its five-digit numbers whole.
TEST_F(StillAndWhole, FiveDigitRowNumbersFitInEveryStepOneTab) {
  constexpr int kPerService = 10012;
  std::string store;
  store.reserve(4 * kPerService * 90);
  int no = 0;
  for (const char* code : {"11", "15", "17", "13"})
    for (int i = 0; i < kPerService; ++i) {
      ++no;
      store += "\"" + std::to_string(no) + "\",\"202605\",\"202604\",\"P" + std::to_string(i) + "\",\"" + code +
               "\",\"訪問介護\",\"1300000001\",\"\",\"f.csv\",\"21\"\r\n";
    }
  dir.Write(store::kCumulativeFile, store);
  TfrmCheckList s(nullptr, Date{2026, 12, 17});
  Show(s);
  s.RBtn1_2->setChecked(true);
  s.CBox2_2_1->setCurrentText(QStringLiteral("2026"));
  s.CBox2_2_2->setCurrentText(QStringLiteral("03"));
  s.CBox2_2_3->setCurrentText(QStringLiteral("2026"));
  s.CBox2_2_4->setCurrentText(QStringLiteral("08"));
  s.Act1_F9->trigger();
  for (int tab = 0; tab < 4; ++tab) {
    SCOPED_TRACE(tab);
    const TStringGridEx* g = s.SGridEx[static_cast<std::size_t>(tab)];
    ASSERT_EQ(g->Table().DataRowCount(), kPerService);
    const QString last = ToQString(g->Cells(0, kPerService));
    EXPECT_EQ(last, QString::number(kPerService));
    const QFontMetrics fm(ToQFont(g->Table().Column(0).fixCellFont));
    EXPECT_GE(g->columnWidth(0), fm.horizontalAdvance(last) + 2 * 3 + 1);  // inset of a fixed cell, grid line
  }
  s.PageControl1->setCurrentIndex(1);
  s.SGridEx[0]->scrollToBottom();
  test::Screenshot(&s, "step1_tab11_last_rows");
}

// The preview's page box at the last page of a 1,511-page list, and at
// five digits each side; the zoom box at every zoom.
TEST_F(StillAndWhole, PreviewPageAndZoomBoxesShowTheirWholeText) {
  std::string script;
  for (int p = 1; p <= 1511; ++p) script += (p > 1 ? "E\r\n" : "") + ("T100;100;" + std::to_string(p) + ";\r\n\r\n");
  dir.Write("PrnDemo.tmp", script);
  kestro::PreviewJob job;
  job.dataFileName = QString::fromStdString((dir / "PrnDemo.tmp").string());
  kestro::TImageDispForm form(job);
  form.ApplyPlacement(0, 0, 640, 480);
  Show(form);
  form.Bottom_PageClick();
  QApplication::processEvents();
  auto* page = form.findChild<QLineEdit*>(QStringLiteral("WherePage"));
  auto* zoom = form.findChild<QLineEdit*>(QStringLiteral("DispZoom"));
  EXPECT_EQ(page->text(), QStringLiteral("1511/1511"));
  EXPECT_TRUE(test::ShowsWhole(page, page->text()));
  for (const char* text : {"99999/99999", "88888/88888", "10000/10000"})
    EXPECT_TRUE(test::ShowsWhole(page, QString::fromLatin1(text))) << text;
  for (const std::string& text : kestro::PreviewState::AllZoomTexts())
    EXPECT_TRUE(test::ShowsWhole(zoom, QString::fromLatin1(text))) << text;
  test::Screenshot(&form, "preview_page_1511_of_1511");
  // The check sees a cut: the page box no wider than its text alone.
  page->setFixedWidth(page->fontMetrics().horizontalAdvance(page->text()));
  QApplication::processEvents();
  EXPECT_FALSE(test::ShowsWhole(page, page->text()));
}

}  // namespace
}  // namespace morivo
