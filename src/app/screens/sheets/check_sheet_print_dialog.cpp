/*
 * Gathers the results of the two aggregation screens into one SheetData and prints the check
 * sheets from it. The data is built once, when the dialog is constructed, and then decides which
 * buttons are enabled and which forms they print. Button handlers turn the prefecture code or the
 * data into dispatch steps, and RunSteps shows or prints them. The line colour is the one part
 * changed here afterwards, through a panel laid over the buttons, and it is also kept in the
 * settings.
 */
#include "app/screens/sheets/check_sheet_print_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/controls/fonts.h"
#include "app/controls/form_widgets.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "app/platform/settings.h"
#include "app/screens/aggregation/step1_screen.h"
#include "app/screens/aggregation/step2_screen.h"
#include "app/screens/sheets/monthly_form_dialog.h"
#include "core/layouts/form_table.h"
#include "core/sheet/dispatch.h"
#include "core/store/masters.h"
#include "core/text/strutil.h"

namespace morivo {

namespace {

// Indexed by the radio button ids, so the order must match the captions in the constructor: 0 is
// 青, 1 紺, 2 黒, 3 赤.
const char* kColors[4] = {"B+", "B", "N", "R+"};

// A setting that cannot be converted is passed on as an empty string, leaving the choice of colour
// to LineColorFromSetting.
std::string SettingLineColor() {
  return sheet::LineColorFromSetting(
      FromQString(settings::ReadString(settings::kSectionPrint, settings::kLineColor)).value_or(std::string()));
}

}  // namespace

// Fills the plain fields first and the derived ones last. BuildHiddenTables and
// FillCorporationNames receive only the SheetData, so the step 1 tables and the step 2 result have
// to be in it before they run. The exists flag goes along with the office record so that a missing
// record can be told from a blank one.
sheet::SheetData MakeSheetData(const TfrmCheckList& step1, const TfrmChecKList2& step2,
                               const std::string& lineColor) {
  sheet::SheetData d;
  bool exists = false;
  const store::TOwnOfficeRecord own = store::ReadOwnOffice(&exists);
  sheet::SetOwnOffice(d, own, exists);
  d.FiscalYear = step1.FiscalYear();
  d.FirstHalf = step1.FirstHalfChosen();
  const sheet::PeriodDates period = sheet::HalfYearDates(d.FiscalYear, d.FirstHalf);
  d.PeriodStart = period.start;
  d.PeriodEnd = period.end;
  d.LineColor = lineColor;
  d.JudgePeriodKind = JudgePeriodKind;
  d.FiscalYearText = step1.FiscalYearText();
  d.ReportDate = step1.ReportDate();
  for (std::size_t s = 0; s < 3; ++s) d.Step1[s] = step1.SGridEx[s]->Table();
  sheet::SetStep2Result(d, step2.Result());
  sheet::BuildHiddenTables(d);
  sheet::FillCorporationNames(d);
  return d;
}

// data_ is set up in the initialiser list because the body already needs it for the prefecture
// line and the button states.
TfrmCheckList3_Pr::TfrmCheckList3_Pr(const TfrmCheckList& step1, const TfrmChecKList2& step2, QWidget* owner)
    : QDialog(owner), data_(MakeSheetData(step1, step2, SettingLineColor())) {
  SetUpScreen(this, "frmCheckList3_Pr", "特定事業所集中減算チェックシートの印刷", 0);

  auto* root = new QVBoxLayout(this);
  auto button = [this](QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(ToQString(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, Enter pressed in the dialog could trigger one of the buttons, since QDialog
    // makes its push buttons auto-default.
    b->setAutoDefault(false);
    b->setMinimumHeight(34);
    return b;
  };
  BitBtn1 = button(this, "BitBtn1", "最高紹介率算出シート");
  root->addWidget(BitBtn1);
  QFrame* panel2 = MakePanel(this, "Panel2");
  panel2->setFrameShape(QFrame::Box);
  auto* v2 = new QVBoxLayout(panel2);
  QLabel* panel3 = MakeLabel(panel2, "Panel3", "特定事業所集中減算チェックシート");
  panel3->setAlignment(Qt::AlignCenter);
  Panel1 = MakeLabel(panel2, "Panel1", data_.PrefLine);
  Panel1->setAlignment(Qt::AlignCenter);
  SetTextColor(Panel1, QColor(0, 0, 0xFF));
  BitBtn2 = button(panel2, "BitBtn2", "通常の指定様式");
  BitBtn3 = button(panel2, "BitBtn3", "最高紹介率法人の事業所が多い場合");
  BitBtn4 = button(panel2, "BitBtn4", "同率の最高紹介率法人がある場合");
  for (QWidget* w : std::initializer_list<QWidget*>{panel3, Panel1, BitBtn2, BitBtn3, BitBtn4}) v2->addWidget(w);
  root->addWidget(panel2);
  BitBtn5 = button(this, "BitBtn5", "閉じる");
  root->addWidget(BitBtn5);

  // The rule colour, over the buttons while it is chosen.
  Panel4 = MakePanel(this, "Panel4");
  Panel4->setFrameShape(QFrame::Panel);
  Panel4->setFrameShadow(QFrame::Raised);
  // Gives the panel a background of its own, so that the buttons beneath do not show through.
  SetBackground(Panel4, palette().window().color());
  auto* v4 = new QVBoxLayout(Panel4);
  v4->addWidget(MakeLabel(Panel4, "Label1", "チェックリスト等印刷する際の線の色を設定します。 "));
  v4->addWidget(MakeLabel(Panel4, "Label2", "カラープリンタの場合は黒に設定してください。 "));
  auto* group = new QGroupBox(ToQString("罫線の色を選択してください。"), Panel4);
  group->setObjectName(QStringLiteral("RadioGroup1"));
  auto* h = new QHBoxLayout(group);
  RadioGroup1 = new QButtonGroup(this);
  const char* names[4] = {"青", "紺", "黒", "赤"};
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(ToQString(names[i]), group);
    // The id i is what checkedId returns later and what indexes kColors.
    RadioGroup1->addButton(r, i);
    h->addWidget(r);
  }
  v4->addWidget(group);
  QPushButton* button1 = button(Panel4, "Button1", "設定して閉じる");
  v4->addWidget(button1);
  Panel4->hide();

  Act_ColorSet = MakeAction(this, "Act_ColorSet", "罫線の印刷色の設定", QKeySequence(Qt::CTRL | Qt::Key_C));
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menu(this);
    menu.addAction(Act_ColorSet);
    // The signal delivers the point in the dialog's own coordinates, while a menu opens at screen
    // coordinates.
    menu.exec(mapToGlobal(p));
  });
  connect(Act_ColorSet, &QAction::triggered, this, &TfrmCheckList3_Pr::Act_ColorSetExecute);
  connect(button1, &QPushButton::clicked, this, &TfrmCheckList3_Pr::Button1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TfrmCheckList3_Pr::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TfrmCheckList3_Pr::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TfrmCheckList3_Pr::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TfrmCheckList3_Pr::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);

  // What makes sense for the prefecture and the data; a form this build does
  // not have yet is not offered, and its tooltip says so.
  const layouts::CheckSheetButtons state = layouts::CheckSheetButtonsFor(data_);
  const std::pair<QPushButton*, const layouts::ButtonState*> buttons[] = {
      {BitBtn1, &state.calc}, {BitBtn2, &state.main}, {BitBtn3, &state.attach}, {BitBtn4, &state.tie}};
  for (const auto& [b, st] : buttons) {
    b->setEnabled(st->enabled);
    if (!st->tooltip.empty()) b->setToolTip(ToQString(st->tooltip));
  }
  resize(311, 324);
}

// Works through the steps in order. A message does not end the run, so a form listed after it is
// still printed. For a form step the text is the form's name, and a name FindForm does not know is
// passed over without notice.
void TfrmCheckList3_Pr::RunSteps(const std::vector<sheet::DispatchStep>& steps) {
  for (const sheet::DispatchStep& s : steps) {
    if (s.isMessage) {
      ShowMessage(this, s.text);
      continue;
    }
    if (const layouts::FormRow* form = layouts::FindForm(s.text)) layouts::PrintForm(*form, data_);
  }
}

// Some prefectures have their own monthly form dialog, which then takes the place of the
// calculation sheet; the rest print a single form. In the step, false marks the text as a form
// name and not a message.
void TfrmCheckList3_Pr::BitBtn1Click() {
  if (sheet::UsesMonthlyFormDialog(data_.PrefCode)) {
    TfrmCheckList4_Pr monthly(data_, this);
    monthly.exec();
    return;
  }
  RunSteps({{false, sheet::CalcSheetRoutine(data_)}});
}

// The main sheet can take several steps, messages among them, depending on the prefecture. The two
// handlers below print one form each.
void TfrmCheckList3_Pr::BitBtn2Click() { RunSteps(sheet::MainSheetSteps(data_.PrefCode)); }
void TfrmCheckList3_Pr::BitBtn3Click() { RunSteps({{false, sheet::AttachSheetRoutine(data_.PrefCode)}}); }
void TfrmCheckList3_Pr::BitBtn4Click() { RunSteps({{false, sheet::TieSheetRoutine(data_.PrefCode)}}); }

// Preselects the current colour; a value not in kColors falls back to index 0. The panel ends at
// 28 + 260 = 288 across and 8 + 250 = 258 down, inside the dialog's initial 311 by 324. It is
// raised so that it covers the buttons.
void TfrmCheckList3_Pr::Act_ColorSetExecute() {
  int index = 0;
  for (int i = 0; i < 4; ++i)
    if (data_.LineColor == kColors[i]) index = i;
  RadioGroup1->button(index)->setChecked(true);
  Panel4->setGeometry(28, 8, 260, 250);
  Panel4->raise();
  Panel4->show();
}

void TfrmCheckList3_Pr::Button1Click() {
  const int index = RadioGroup1->checkedId();
  // checkedId gives -1 when nothing is checked, and the present colour is then kept. Changing
  // data_ makes the new colour apply to the next print from this open dialog, while the setting
  // carries it to later ones.
  if (index >= 0) data_.LineColor = kColors[index];
  settings::WriteString(settings::kSectionPrint, settings::kLineColor, ToQString(data_.LineColor));
  Panel4->hide();
}

// Blocks until the dialog is closed. The two screens are read only while the dialog is being
// constructed.
void OpenCheckSheetPrintDialog(const TfrmCheckList& step1, const TfrmChecKList2& step2, QWidget* owner) {
  TfrmCheckList3_Pr dialog(step1, step2, owner);
  dialog.exec();
}

}  // namespace morivo
