/*
 * Offers a button for each service group and previews the matching step-1 grid as a list report. A
 * press runs PrintService, which records the code in the shared KisoServiceCode, takes the period
 * and report date from the step-1 screen and passes on the table of the grid. PrintService does
 * not close the menu, so several lists can follow one another. The menu holds the screen by
 * reference, so the screen must outlive it.
 */
#include "app/screens/aggregation/step1_print_menu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/shell/list_report.h"

namespace morivo {

std::string KisoServiceCode = "00";
std::string Step1PeriodText(const TfrmCheckList& screen) {
  // SetPeriodLabels writes the same text to all four tabs, so tab 0 speaks for each of them.
  return FromQString(screen.Label_Kikan[0]->text()).value_or(std::string()) + " " +
         FromQString(screen.Label_Kikan2[0]->text()).value_or(std::string());
}

TfrmCheckList_Pr::TfrmCheckList_Pr(TfrmCheckList& screen, QWidget* owner)
    : QDialog(owner), screen_(screen) {
  SetUpScreen(this, "frmCheckList_Pr", "介護サービス別明細の印刷", 0);
  auto* root = new QVBoxLayout(this);
  const struct {
    QPushButton** button;
    const char* name;
    const char* caption;
    const char* code;  // nullptr: closes the menu
  } buttons[] = {{&BitBtn1, "BitBtn1", "11.訪 問 介 護の明細", "11"},
                 {&BitBtn2, "BitBtn2", "15.通 所 介 護の明細", "15"},
                 {&BitBtn3, "BitBtn3", "17.福祉用具貸与の明細", "17"},
                 {&BitBtn4, "BitBtn4", "99.その他の介護サービスの明細", "99"},
                 {&BitBtn5, "BitBtn5", "閉じる", nullptr}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(ToQString(b.caption), this);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setFixedWidth(240);
    root->addWidget(button, 0, Qt::AlignHCenter);
    *b.button = button;
    if (b.code) {
      const std::string code = b.code;
      connect(button, &QPushButton::clicked, this, [this, code] { PrintService(code); });
    } else {
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
    }
  }
  setFixedSize(278, 244);
}

TfrmCheckList_Pr::~TfrmCheckList_Pr() = default;

void TfrmCheckList_Pr::showEvent(QShowEvent* event) {
  // A code left from an earlier press must not outlast a new showing of the menu.
  KisoServiceCode = "00";
  QDialog::showEvent(event);
}

void TfrmCheckList_Pr::PrintService(const std::string& code) {
  KisoServiceCode = code;
  // The numbers follow the order of SGridEx in the step-1 screen: "15" gives grid 1, and a code
  // other than the first three, such as "99", gives grid 3.
  const std::size_t tab = code == "11" ? 0 : code == "15" ? 1 : code == "17" ? 2 : 3;
  reports::ReportValues values = TodayReportValues();
  values.date = ReportDateText;  // the step-1 report date, not today
  values.period = Step1PeriodText(screen_);
  values.serviceCode = code;
  PreviewListReport(this, reports::ReportKind::ServiceDetail, values, screen_.SGridEx[tab]->Table());
}

}  // namespace morivo
