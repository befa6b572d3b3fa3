/*
 * Builds a menu of five buttons from one table: four preview a list report and the last closes the
 * menu. A click gathers the report values at that moment, from the global step-1 state and from
 * the labels and grids of the step-2 screen, and hands them with the matching rows to
 * PreviewListReport. The menu holds the step-2 screen by reference, so that screen must outlive
 * it.
 */
#include "app/screens/aggregation/step2_print_menu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/screens/aggregation/step1_print_menu.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/shell/list_report.h"

namespace morivo {

TfrmCheckList2_Pr::TfrmCheckList2_Pr(TfrmChecKList2& screen, QWidget* owner)
    : QDialog(owner), screen_(screen) {
  SetUpScreen(this, "frmCheckList2_Pr", "第２段階：基礎資料の印刷", 0);
  using reports::ReportKind;
  auto* root = new QVBoxLayout(this);
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    ReportKind kind;
    bool closes;
  } buttons[] = {
      {&BitBtn1, "BitBtn1", "サービス提供事業所（開設法人単位）別紹介率", ReportKind::Shares, false},
      {&BitBtn3, "BitBtn3", "紹介率トップ事業所（開設法人単位）への月別紹介数", ReportKind::TopMonthly, false},
      {&BitBtn2, "BitBtn2", "月別ケアプラン・紹介総数(対象サービス)", ReportKind::MonthlyTotals, false},
      {&BitBtn4, "BitBtn4", "月別ケアプラン・紹介総数(全介護サービス)", ReportKind::MonthlyTotalsAll, false},
      {&BitBtn5, "BitBtn5", "閉じる", ReportKind::Shares, true}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(ToQString(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setFixedWidth(360);
    root->addWidget(button, 0, Qt::AlignHCenter);
    *b.button = button;
    // The closing entry leaves the loop body before its kind is read, so the Shares given for it
    // has no effect.
    if (b.closes) {
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
      continue;
    }
    // Copied out of the table because a click comes after the constructor has returned, when
    // buttons and b no longer exist.
    const ReportKind kind = b.kind;
    connect(button, &QPushButton::clicked, this, [this, kind] {
      reports::ReportValues values = TodayReportValues();
      values.date = ReportDateText;  // the step-1 report date, not today
      // With no step-1 screen the period stays as TodayReportValues left it.
      if (frmCheckList) values.period = Step1PeriodText(*frmCheckList);
      for (std::size_t i = 0; i < 3; ++i)
        values.denominators[i] = FromQString(screen_.Label_Kazu_T[i]->text()).value_or(std::string());
      // Three reports take the print grids that the screen's FormShow prepared; the one for all
      // services reads the table of the visible grid.
      const grid::GridTable& rows = kind == ReportKind::Shares          ? screen_.SGridEx_T00()
                                    : kind == ReportKind::TopMonthly    ? screen_.SGridEx_S00()
                                    : kind == ReportKind::MonthlyTotals ? screen_.SGridEx_M00()
                                                                        : screen_.SGridEx_All->Table();
      PreviewListReport(this, kind, values, rows);
    });
  }
  setFixedSize(404, 249);
}

TfrmCheckList2_Pr::~TfrmCheckList2_Pr() = default;

}  // namespace morivo
