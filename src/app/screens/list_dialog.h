#pragma once
// One dialog for the read-only lists the checks show: a coloured title line,
// a grid of rows, Esc to close and F2 to print the list, with the parts one
// list needs more (a notice over an empty grid, a memo, an F9 command). Each
// list is a small description of its names, texts and columns, so the three
// checks behave alike where they are alike.
#include <QColor>
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/controls/status_bar.h"
#include "core/grid/grid_table.h"
#include "core/reports/report_kinds.h"

class QAction;
class QLabel;

namespace morivo {

class TStringGridEx;

// The parts of the bottom row, left to right.
enum class ListPart {
  Close,    // button of Act1_Esc; its text is the action's caption too
  Print,    // button of Act1_F2
  Command,  // button of Act1_F9
  Result,   // label that takes the free width, for a result line
  Note,     // fixed label
  Stretch,
};

struct ListDialogItem {
  ListDialogItem(ListPart p, const char* n = "", std::string t = {}) : part(p), name(n), text(std::move(t)) {}
  ListPart part;
  const char* name;
  std::string text;
};

// Every member has an initializer, so a description names only what it uses.
struct ListDialogForm {
  struct Screen {
    const char* name = "";  // objectName of the form
    std::string caption{};
    int helpContext = 0;
    int width = 0;
    int height = 0;
  } screen{};
  // The coloured line above the grid.
  struct Title {
    const char* name = "";
    std::string text{};
    QColor background{};
    std::optional<QColor> color{};
    bool centred = false;
  } title{};
  struct Grid {
    const char* name = "";
    std::vector<int> columnWidths{};  // -1 hides a column
  } grid{};
  // The notice laid over the grid while the list is empty, and the message
  // once the screen is up with an empty list; no name: neither.
  struct Notice {
    const char* name = nullptr;
    std::string text{};
    std::string emptyListMessage{};
  } notice{};
  // A note under the grid, in a sunken panel as high as its text needs at
  // the dialog's width: each paragraph wraps at the panel's edge, "-" draws
  // a rule between paragraphs; no name: none.
  struct Memo {
    const char* name = nullptr;
    std::vector<std::string> paragraphs{};
  } memo{};
  std::vector<ListDialogItem> bottom{};
  struct Status {
    std::vector<TStatusBar::Panel> panels{};
    std::vector<std::pair<int, std::string>> texts{};  // fixed texts by panel
  } status{};
  // F2: the list report, whether its header carries the row count, and the
  // refusal when there is nothing to print.
  struct Print {
    reports::ReportKind report{};
    bool count = false;
    std::string nothingToPrint{};
  } print{};
  // F9, when the bottom row has a command button.
  std::function<void(QWidget* owner)> command{};
};

class TListDialog : public QDialog {
  Q_OBJECT
 public:
  ~TListDialog() override;

  // Shows the rows (row 0 the captions) in the form's columns; `empty` says
  // the list has no real row (a table of one blank row still shows).
  void SetRows(grid::GridTable rows, bool empty);
  bool ListIsEmpty() const { return empty_; }

  TStringGridEx* Grid() const { return grid_; }
  QLabel* TitleLabel() const { return title_; }
  QLabel* Notice() const { return notice_; }        // nullptr without one
  QLabel* ResultLabel() const { return result_; }   // nullptr without one
  TStatusBar* Status() const { return status_; }

  QAction* Act1_Esc = nullptr;
  QAction* Act1_F2 = nullptr;
  QAction* Act1_F9 = nullptr;  // only with a command button

 protected:
  TListDialog(ListDialogForm form, QWidget* owner);
  // Called on the first show the program makes (not a restore), before the
  // empty-list message; a list built only when it is shown builds it here.
  virtual void FirstShow() {}

  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Print();
  void PlaceNotice();

  TStringGridEx* grid_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* notice_ = nullptr;
  QLabel* result_ = nullptr;
  TStatusBar* status_ = nullptr;
  const ListDialogForm form_;
  bool empty_ = true;
  bool shown_ = false;
  bool noticeShown_ = false;
};

}  // namespace morivo
