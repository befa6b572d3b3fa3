#pragma once
// Every printed form of this build, one row each: the routine name the
// prefecture table uses, the writer that lays out its pages, the preview's
// caption and the orientation. The job frame (the script file, page ends,
// the preview only for a whole script) is applied from the row, so a form is
// only its writer. A routine that has no row is a form not built yet: its
// button stays disabled.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/sheet/dispatch.h"
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/store/files.h"

namespace morivo::layouts {

using FormWriter = std::function<void(const sheet::SheetData&, sheet::PrintWriter&)>;

enum class Orientation { Portrait = 0, Landscape = 1 };

struct FormRow {
  std::string routine;   // "PrintCheckSheet13"
  FormWriter write;
  std::string caption;   // the preview's title, cp932
  Orientation orientation = Orientation::Portrait;
  // What tells the form from another form of its prefecture under the same
  // caption, in a PDF's name ("集計票"), cp932; empty for the main sheet.
  std::string ownTitle = {};
};

// The rows of this build.
const std::vector<FormRow>& Forms();
// The row of a routine, or nothing when the form is not built yet.
const FormRow* FindForm(std::string_view routine);
// Whether every routine of a list of steps has a form.
bool AllFormsExist(const std::vector<sheet::DispatchStep>& steps);

// Writes the form's script "PrnDemo.tmp" and shows it; a script that could
// not be written shows no preview and its message goes to the job error
// handler.
store::IoResult PrintForm(const FormRow& form, const sheet::SheetData& d);
// What a form's job prints, for the name of a PDF of it: the caption
// without the prefecture's name, the form's own title where it has one, and
// the prefecture's whole name ("集中減算チェックシート 兵庫県",
// "集中減算チェックシート 集計票 兵庫県"). No prefecture chosen (or a code
// outside the list) names none.
std::string FormDocumentName(const FormRow& form, const std::string& prefCode);

// Tests put rows of their own before the build's (a recorder in place of a
// form, say) for the life of the guard.
class ScopedForms {
 public:
  explicit ScopedForms(std::vector<FormRow> rows);
  ~ScopedForms();
  ScopedForms(const ScopedForms&) = delete;
  ScopedForms& operator=(const ScopedForms&) = delete;

 private:
  std::vector<FormRow> rows_;
  const std::vector<FormRow>* previous_;
};

// The state of the four buttons of the check-sheet print dialog for a
// snapshot: whether each is enabled, and the tooltip of one whose form is not
// built yet.
struct ButtonState {
  bool enabled = false;
  std::string tooltip;  // cp932; empty when there is nothing to say
};
struct CheckSheetButtons {
  ButtonState calc, main, attach, tie;
};
CheckSheetButtons CheckSheetButtonsFor(const sheet::SheetData& d);

// The tooltip of a button whose form is not built yet.
inline constexpr char kFormNotBuilt[] = "この様式は、まだ用意されていません。";

}  // namespace morivo::layouts
