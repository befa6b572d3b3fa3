/*
 * Builds a whole list dialog from the description in form_: actions first, then title, grid,
 * optional notice and memo, bottom row and status bar. A derived class supplies the rows through
 * SetRows, whose empty flag decides whether the notice shows, whether the empty-list message
 * appears and whether Print refuses. Showing the dialog drives the rest: showEvent places the
 * notice, calls FirstShow once, and only then looks at the empty flag, so a list filled in
 * FirstShow is judged by its real content.
 */
#include "app/screens/list_dialog.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/controls/form_widgets.h"
#include "app/controls/string_grid_ex.h"
#include "app/platform/dialogs.h"
#include "app/platform/qtext.h"
#include "app/screens/shell/list_report.h"

namespace morivo {

namespace {

// Returns the first item with this part, or nullptr when the row has none. The pointer leads into
// form.bottom, so it is good only while that form lives unchanged.
const ListDialogItem* FindPart(const ListDialogForm& form, ListPart part) {
  for (const ListDialogItem& item : form.bottom)
    if (item.part == part) return &item;
  return nullptr;
}

}  // namespace

TListDialog::TListDialog(ListDialogForm form, QWidget* owner) : QDialog(owner), form_(std::move(form)) {
  SetUpScreen(this, form_.screen.name, form_.screen.caption, form_.screen.helpContext);

  // The actions first: the buttons of the bottom row carry them.
  if (const ListDialogItem* close = FindPart(form_, ListPart::Close))
    Act1_Esc = MakeAction(this, "Act1_Esc", close->text, QKeySequence(Qt::Key_Escape));
  if (const ListDialogItem* print = FindPart(form_, ListPart::Print))
    Act1_F2 = MakeAction(this, "Act1_F2", print->text, QKeySequence(Qt::Key_F2));
  if (const ListDialogItem* command = FindPart(form_, ListPart::Command))
    Act1_F9 = MakeAction(this, "Act1_F9", command->text, QKeySequence(Qt::Key_F9));
  // An action exists only if its part is in the bottom row; without a Print item, for example, F2
  // is not bound at all.
  if (Act1_Esc) connect(Act1_Esc, &QAction::triggered, this, &QDialog::reject);
  if (Act1_F2) connect(Act1_F2, &QAction::triggered, this, &TListDialog::Print);
  if (Act1_F9)
    connect(Act1_F9, &QAction::triggered, this, [this] {
      // Calling an empty std::function throws, so a command button without a command does nothing.
      if (form_.command) form_.command(this);
    });

  auto* root = new QVBoxLayout(this);
  title_ = MakeLabel(this, form_.title.name, form_.title.text);
  if (form_.title.centred) title_->setAlignment(Qt::AlignCenter);
  SetBackground(title_, form_.title.background);
  if (form_.title.color) SetTextColor(title_, *form_.title.color);
  title_->setMinimumHeight(28);
  root->addWidget(title_);

  grid_ = new TStringGridEx(this);
  grid_->setObjectName(QString::fromLatin1(form_.grid.name));
  grid_->SetRowSelect(true);
  root->addWidget(grid_, 1);
  if (form_.notice.name) {
    // The notice is a child of the grid and in no layout, so it floats over the rows. PlaceNotice
    // must therefore set its geometry on each resize and show.
    notice_ = MakeLabel(grid_, form_.notice.name, form_.notice.text);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setFrameShape(QFrame::Panel);
    SetBackground(notice_, QColor(0xF0, 0xF0, 0xF0));
  }

  if (form_.memo.name) {
    // Disabled text, as a note the user reads but never edits; labels, not
    // an edit box, so no line is cut at a fixed height or a scroll bar.
    auto* memo = MakePanel(this, form_.memo.name);
    memo->setFrameShape(QFrame::Panel);
    memo->setFrameShadow(QFrame::Sunken);
    memo->setEnabled(false);
    auto* lines = new QVBoxLayout(memo);
    lines->setSpacing(2);
    for (const std::string& paragraph : form_.memo.paragraphs) {
      if (paragraph == "-") {
        auto* rule = new QFrame(memo);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        lines->addWidget(rule);
        continue;
      }
      QLabel* label = MakeLabel(memo, "", paragraph);
      label->setWordWrap(true);
      lines->addWidget(label);
    }
    root->addWidget(memo);
  }

  auto* bottom = new QHBoxLayout;
  for (const ListDialogItem& item : form_.bottom) {
    switch (item.part) {
      case ListPart::Close:
        bottom->addWidget(MakeActionButton(this, item.name, item.text, Act1_Esc));
        break;
      case ListPart::Print:
        bottom->addWidget(MakeActionButton(this, item.name, item.text, Act1_F2));
        break;
      case ListPart::Command:
        bottom->addWidget(MakeActionButton(this, item.name, item.text, Act1_F9));
        break;
      case ListPart::Result:
        result_ = MakeLabel(this, item.name, item.text);
        // The stretch factor gives the result label the width the buttons leave over.
        bottom->addWidget(result_, 1);
        break;
      case ListPart::Note:
        bottom->addWidget(MakeLabel(this, item.name, item.text));
        break;
      case ListPart::Stretch:
        bottom->addStretch();
        break;
    }
  }
  root->addLayout(bottom);

  status_ = new TStatusBar(form_.status.panels, this);
  status_->setObjectName(QStringLiteral("StatusBar1"));
  for (const auto& [panel, text] : form_.status.texts) status_->SetPanelText(panel, text);
  root->addWidget(status_);
  resize(form_.screen.width, form_.screen.height);
}

TListDialog::~TListDialog() = default;

void TListDialog::SetRows(grid::GridTable rows, bool empty) {
  grid_->SetTable(std::move(rows));
  int col = 0;
  // The widths go to columns 0, 1, 2 and so on, in the order of the description; columns beyond
  // that list are not touched here.
  for (int width : form_.grid.columnWidths) grid_->SetColWidth(col++, width);
  empty_ = empty;
  if (notice_) notice_->setVisible(empty);
}

void TListDialog::Print() {
  // The flag decides, not the row count: a table holding one blank row has a row but nothing to
  // print.
  if (ListIsEmpty()) {
    ShowMessage(this, form_.print.nothingToPrint);
    return;
  }
  reports::ReportValues values = TodayReportValues();
  if (form_.print.count) values.count = reports::ListCountText(grid_->Table());
  PreviewListReport(this, form_.print.report, values, grid_->Table());
}

void TListDialog::PlaceNotice() {
  // Leaves 20 pixels on either side: a grid 600 wide gives a notice of 560. Below a grid width of
  // 240 the notice stays at 200.
  if (notice_) notice_->setGeometry(20, 30, std::max(200, grid_->width() - 40), 40);
}

void TListDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceNotice();
}

void TListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceNotice();
  // A restore of a minimised screen is no first show.
  const bool first = !shown_ && !event->spontaneous();
  shown_ = shown_ || first;
  if (first) FirstShow();
  // This test is not limited to the first show: a list that becomes empty later gets its message
  // at the next show, but once per dialog at most.
  if (form_.notice.emptyListMessage.empty() || noticeShown_ || !ListIsEmpty()) return;
  noticeShown_ = true;
  // Once the screen is up, as the notice of an activated screen.
  QPointer<TListDialog> self(this);
  // The zero timer runs after the current event is done, when the dialog may already be closed or
  // destroyed; the QPointer and the visibility test cover both cases.
  QTimer::singleShot(0, this, [self] {
    if (self && self->isVisible()) ShowMessage(self, self->form_.notice.emptyListMessage);
  });
}

}  // namespace morivo
