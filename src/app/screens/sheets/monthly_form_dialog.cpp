/*
 * Lets the user pick one of two print jobs, the calculation sheet or the monthly judgement forms,
 * and sends it to the printing code. The constructor builds the choices from the sheet snapshot.
 * BitBtn1Click turns the choice into a routine name, looks that name up in the form table and
 * prints the form it finds. The snapshot is held by reference, so the caller must keep it alive
 * for as long as the dialog exists.
 */
#include "app/screens/sheets/monthly_form_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "core/layouts/form_table.h"
#include "core/sheet/dispatch.h"

namespace morivo {

TfrmCheckList4_Pr::TfrmCheckList4_Pr(const sheet::SheetData& data, QWidget* owner)
    : QDialog(owner), data_(data) {
  SetUpScreen(this, "frmCheckList4_Pr", "月別判定様式の出力", 0, 11, Maximize::Allow);
  // The monthly-form dialog alone may be resized and maximised.
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  auto* root = new QVBoxLayout(this);
  QFrame* panel1 = MakePanel(this, "Panel1");
  panel1->setFrameShape(QFrame::Panel);
  panel1->setFrameShadow(QFrame::Raised);
  auto* v = new QVBoxLayout(panel1);
  QLabel* title = MakeLabel(panel1, "Label1", "判定様式の出力");
  title->setAlignment(Qt::AlignCenter);
  SetTextColor(title, QColor(0xFF, 0, 0));
  v->addWidget(title);
  // Both radio buttons share panel1 as parent, which makes Qt treat them as exclusive: checking
  // one unchecks the other.
  RBtn_1 = new QRadioButton(ToQString("最高紹介率算出シート（参考）"), panel1);
  RBtn_1->setObjectName(QStringLiteral("RBtn_1"));
  RBtn_2 = new QRadioButton(ToQString("月別の判定様式を出力"), panel1);
  RBtn_2->setObjectName(QStringLiteral("RBtn_2"));
  v->addWidget(RBtn_1);
  v->addWidget(RBtn_2);
  Panel2 = MakePanel(panel1, "Panel2");
  auto* months = new QVBoxLayout(Panel2);
  for (int n = 0; n < 6; ++n) {
    // The caption function counts months from 1, while the arrays here count from 0.
    ChkB[n] = new QCheckBox(ToQString(sheet::HalfYearMonthCaption(data.PeriodStart, n + 1)), Panel2);
    ChkB[n]->setObjectName(QStringLiteral("ChkB_%1").arg(n + 1));
    // A month in which no service has a referred client has nothing to print.
    bool any = false;
    // A table of exactly two rows counts as empty. Row counts of 2, 2 and 3 for the three services
    // leave the month ticked; 2, 2 and 2 clear and disable its box.
    for (int s = 0; s < 3; ++s) any = any || data.Tables.compact[s][n].RowCount() != 2;
    ChkB[n]->setChecked(any);
    ChkB[n]->setEnabled(any);
    months->addWidget(ChkB[n]);
  }
  v->addWidget(Panel2);
  QLabel* hint = MakeLabel(panel1, "Label2", "印刷する月をチェックしてください。");
  SetTextColor(hint, QColor(0, 0, 0xFF));
  v->addWidget(hint);
  root->addWidget(panel1);

  auto* buttons = new QHBoxLayout;
  BitBtn1 = new QPushButton(ToQString("印刷開始"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn5 = new QPushButton(ToQString("閉じる"), this);
  BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn5);
  root->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &TfrmCheckList4_Pr::BitBtn1Click);
  connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
  // Choosing RBtn_1 unchecks RBtn_2, and that signal greys out the whole month panel. Enabling the
  // panel again does not revive a month box that was disabled on its own above.
  connect(RBtn_2, &QRadioButton::toggled, Panel2, &QWidget::setEnabled);
  RBtn_2->setChecked(true);
  resize(305, 355);
}

TfrmCheckList4_Pr::~TfrmCheckList4_Pr() = default;

void TfrmCheckList4_Pr::BitBtn1Click() {
  // Work on a copy: the month choice is written into the job, and the caller's snapshot must stay
  // as it was.
  sheet::SheetData job = data_;
  std::string routine;
  if (RBtn_1->isChecked()) {
    routine = sheet::CalcSheetRoutine(job);
  } else {
    bool any = false;
    for (int n = 0; n < 6; ++n) any = any || (job.PrintMonths[n] = ChkB[n]->isChecked());
    if (!any) {
      ShowMessage(this, "印刷対象月が選択されていません。\r印刷月を指定してください。");
      return;
    }
    routine = "PrintMonthlyJudgeForm";
  }
  const layouts::FormRow* form = layouts::FindForm(routine);
  if (!form) {
    ShowMessage(this, "この様式の印刷は、まだ用意されていません。");
    return;
  }
  // Nothing closes the dialog here, so another form can be printed from it.
  layouts::PrintForm(*form, job);
}

}  // namespace morivo
