#include "app/screens/masters/corporation_quick_add_dialog.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/controls/string_grid_ex.h"
#include "app/platform/qtext.h"
#include "app/screens/masters/provider_offices_screen.h"

namespace morivo {

TfrmCompany2::TfrmCompany2(TfrmOffice2* office)
    : TfrmCompany(office,
                  {"＜入力必須＞　右クリックで法人形態選択, フォーカスの移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                   "<住所コピー>ボタンで、事業所の住所を代入します。, 移動(Enter, ↓↑), 中止(F8), 確定登録(F9)",
                   "<電話番号コピー>ボタンで、事業所の電話番号を代入します。, 移動(Enter, ↓↑), 中止(F8), 確定登録(F9)"}),
      office_(office) {
  setObjectName(QStringLiteral("frmCompany2"));
  // Only adding is possible here: no printing, and edit and delete have
  // neither a key nor a button.
  for (QAction* a : {Act1_F2, Act1_F5, Act1_F6, Act1_F7}) {
    a->setShortcut(QKeySequence());
    removeAction(a);
  }
  for (QPushButton* b : {BitBtnPrint, BitBtn1, BitBtn3, BitBtn5}) {
    b->setEnabled(false);
    b->hide();
  }
  BitBtn2->setText(ToQString("確定登録して開設法人欄に転記F9"));
  BitBtn2->setFixedWidth(256);

  // The copy buttons stand right of the representative's field, inside the
  // value column, so the screen keeps the width of the corporation screen.
  auto* g = static_cast<QGridLayout*>(GBox1->layout());
  auto* row = new QWidget(GBox1);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  g->removeWidget(Edit2_3);
  Edit2_3->setParent(row);
  h->addWidget(Edit2_3);
  SpeedButton1 = new QPushButton(ToQString("電話番号コピー"), row);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton2 = new QPushButton(ToQString("住所コピー"), row);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  for (QPushButton* b : {SpeedButton1, SpeedButton2}) {
    b->setFocusPolicy(Qt::NoFocus);
    h->addWidget(b);
  }
  h->addStretch(1);
  g->addWidget(row, 2, 1, Qt::AlignLeft);
  Edit2_3->setFixedWidth(266);
  Edit2_5->setFixedWidth(268);
  connect(SpeedButton1, &QPushButton::clicked, this, &TfrmCompany2::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TfrmCompany2::SpeedButton2Click);
  if (office_) move(office_->pos() + QPoint(100, -30));
}

TfrmCompany2::~TfrmCompany2() = default;

void TfrmCompany2::FormShow() {
  bool exists = false;
  LoadSettingsAndCompanies(&exists);
  SetSortOrder(0);  // chosen, not applied: the add sorts by number
  if (!storeProblem_.empty()) {
    machine_.Open(exists, storeProblem_);  // says why; nothing can be added
  } else if (exists) {
    machine_.Open(true);
    machine_.Add();
  } else {
    machine_.Open(false);
  }
  Focus("Edit2_2");
  machine_.CountKazu();
}

void TfrmCompany2::SpeedButton1Click() {
  if (office_ && !office_->Edit2_4->text().isEmpty()) Edit2_5->setText(office_->Edit2_4->text());
  Focus("Edit2_5");
}

void TfrmCompany2::SpeedButton2Click() {
  if (office_ && !office_->Edit2_3->text().isEmpty()) Edit2_4->setText(office_->Edit2_3->text());
  Focus("Edit2_4");
}

bool TfrmCompany2::AfterAddCommitted(int row) {
  AddedCompanyNo = List().Cells(0, row);
  AddedCompanyName = List().Cells(1, row);
  CloseScreen();
  return false;
}

std::string TfrmCompany2::CountTextOf(const grid::GridTable& list) const {
  // The row being added is not counted.
  if (master::IsSingleBlankRow(list)) return "0";
  return std::to_string(list.DataRowCount() - 1);
}

}  // namespace morivo
