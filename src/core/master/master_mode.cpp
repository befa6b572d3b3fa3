/*
 * Runs the modes and commands of a list screen through MasterPort, with the text rules of its edit
 * fields beside them. A command reads the list and the edit group from the port, changes the table
 * through EditList, has WriteStore rewrite the store, and restores a copied table when that fails.
 * GridModeWork turns the mode into caption and enabling, so it follows SetMode. Adding spans two
 * commands: Add leaves a blank last row, which Commit fills and Cancel removes.
 */
#include "core/master/master_mode.h"

#include <algorithm>
#include <cstdio>

#include "core/grid/grid_sort.h"
#include "core/text/codec.h"

namespace morivo::master {

std::string ModeCode(Mode mode) {
  switch (mode) {
    case Mode::Browse: return "F0";
    case Mode::Add: return "F5";
    case Mode::Edit: return "F6";
    case Mode::Delete: return "F7";
  }
  return "F0";
}

std::string ModeCaption(Mode mode) {
  switch (mode) {
    case Mode::Browse: return "参照";
    case Mode::Add: return "追加（新規登録）";
    case Mode::Edit: return "編集";
    case Mode::Delete: return "削除";
  }
  return {};
}

// Browsing keeps the defaults of Enabling, except that F7 is off on a list without records. Adding
// and editing leave F8 and F9 as the enabled commands, so the list cannot be sorted or moved
// through under an unfinished input.
Enabling EnablingFor(Mode mode, bool singleBlankRow) {
  Enabling e;
  if (mode == Mode::Add || mode == Mode::Edit) {
    e.lists = false;
    e.editGroup = true;
    e.print = e.add = e.edit = e.del = false;
    e.cancel = e.commit = true;
  } else {
    e.del = !singleBlankRow;
  }
  return e;
}

// Row 0 is always the caption row of a list, whatever its fixed rows say (a
// table cut to one row loses its fixed row).
bool IsSingleBlankRow(const grid::GridTable& list) {
  // With two rows the key column decides: an empty column 0 in row 1 means no record, even if
  // other columns hold text. From three rows on, the list counts as filled whatever the rows hold.
  if (list.RowCount() <= 1) return true;
  return list.RowCount() == 2 && list.Cells(0, 1).empty();
}

std::string CountText(const grid::GridTable& list) {
  return IsSingleBlankRow(list) ? std::string("0") : std::to_string(list.RowCount() - 1);
}

// --- fields -------------------------------------------------------------------

namespace {
// Takes the ASCII digits alone, so full-width digits are dropped from phone and office fields.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
}  // namespace

bool AcceptsTypedChar(FieldKind kind, char16_t ch) {
  switch (kind) {
    case FieldKind::Phone: return IsDigit(ch) || ch == u'-' || ch == 8;
    case FieldKind::OfficeDigit: return IsDigit(ch);
    case FieldKind::Text:
    case FieldKind::Choice: return ch == 8 || ch >= 0x20;
  }
  return false;
}

// Filters first and encodes afterwards, so a character the field drops anyway cannot cause a
// refusal. A Phone field turns "03-12a4" into "03-124"; an OfficeDigit field keeps the first
// digit, so "a12" becomes "1".
std::optional<std::u16string> AdmitText(const FieldSpec& field, std::u16string_view proposed) {
  std::u16string kept;
  kept.reserve(proposed.size());
  for (char16_t c : proposed) {
    switch (field.kind) {
      case FieldKind::Phone:
        if (IsDigit(c) || c == u'-') kept.push_back(c);
        break;
      case FieldKind::OfficeDigit:
        if (IsDigit(c) && kept.empty()) kept.push_back(c);
        break;
      default:
        // Line ends and tabs of a pasted text would break a store line.
        if (c >= 0x20) kept.push_back(c);
        break;
    }
  }
  auto bytes = Utf16ToCp932(kept);
  if (!bytes) return std::nullopt;
  // The limit counts cp932 bytes, not characters: three two-byte characters are 6 bytes, so a
  // limit of 5 leaves two of them, 4 bytes.
  if (field.maxBytes > 0 && bytes->size() > static_cast<std::size_t>(field.maxBytes))
    return Cp932ToUtf16(CutBytes(*bytes, static_cast<std::size_t>(field.maxBytes)));
  return kept;
}

std::string UnstorableTextMessage(std::u16string_view text) {
  char code[16] = "";
  if (auto c = FirstUnstorableChar(text))
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
  return std::string("保存できない文字（") + code + "）が含まれているため、入力できません。";
}

const std::vector<std::string>& LegalFormWords() {
  static const std::vector<std::string> words = {"株式会社", "有限会社", "ＮＰＯ法人", "医療法人",
                                                 "社会福祉法人"};
  return words;
}

// --- the list machine -----------------------------------------------------------

std::optional<FieldError> MasterPort::EditKeyCheck(const grid::Row&, const Fields&) const {
  return std::nullopt;
}
void MasterPort::BeforeAdd(bool) {}
bool MasterPort::AfterAddCommitted(int) { return true; }

// The key is copied before the sort, because the row number means another record afterwards. The
// search runs to the end, so the last of several equal keys wins. Without a match the old row
// number is clamped to the data rows: row 7 in a table of 5 rows gives 4.
int SortKeepingKey(grid::GridTable& list, int col, int currentRow) {
  const std::string key = list.Cells(0, currentRow);
  grid::SortGridByCol(list, col);
  int found = -1;
  for (int r = 1; r < list.RowCount(); ++r)
    if (list.Cells(0, r) == key) found = r;
  if (found < 0) found = std::min(std::max(currentRow, 1), list.RowCount() - 1);
  return found;
}

namespace {
// A list that lost every data row shows one blank row, as an empty store does.
void EnsureBlankRow(grid::GridTable& t) {
  // The row count is raised first, so that there is a data row below the caption when the fixed
  // row is set again.
  if (t.RowCount() < 2) t.SetRowCount(2);
  if (t.FixedRows() == 0) t.SetFixedRows(1);
}
}  // namespace

void MasterMachine::SetMode(Mode m) {
  mode_ = m;
  // GridModeWork returns early in the delete decision, so its caption has to be set here; the
  // other modes get theirs there.
  if (m == Mode::Delete) port_.SetModeCaption(ModeCaption(m));
}

std::string ProtectedStoreMessage(const std::string& problem) {
  return problem +
         "\rデータを守るため、このファイルへの保存はできません。\r"
         "ファイルを読み込めるようにしてから、プログラムを起動し直してください。";
}

// True means the message has been shown and the command must stop before it changes the mode or
// the list.
bool MasterMachine::RefusedForProtection() {
  if (storeProblem_.empty()) return false;
  port_.Message(ProtectedStoreMessage(storeProblem_));
  return true;
}

void MasterMachine::Open(bool storePresent, std::string storeProblem) {
  storeProblem_ = std::move(storeProblem);
  // A store problem outweighs storePresent: a store that exists but could not be read must not
  // lead into adding as if it were missing.
  if (storePresent || !storeProblem_.empty()) {
    port_.EditList(EnsureBlankRow);
    SetMode(Mode::Browse);
    GridModeWork();
    GridShowData();
  } else {
    port_.EditList([](grid::GridTable& t) {
      t.SetRowCount(2);
      if (t.FixedRows() == 0) t.SetFixedRows(1);
      t.SetRow(1, {});
    });
    SetMode(Mode::Add);
    GridModeWork();
    port_.ClearEdit();
    port_.BeforeAdd(true);
    port_.Focus(port_.FirstAddField());
  }
  CountKazu();
  // The result is not needed here; the call shows the problem once the screen is set up.
  RefusedForProtection();
}

void MasterMachine::GridModeWork() {
  if (mode_ == Mode::Delete) return;
  port_.SetModeCaption(ModeCaption(mode_));
  Enabling e = EnablingFor(mode_, IsSingleBlankRow(port_.List()));
  // A protected store takes away the commands that write, on top of what the mode allows; printing
  // and the list stay as they were.
  if (!storeProblem_.empty()) e.add = e.edit = e.del = e.commit = false;
  port_.ApplyEnabling(e);
  // Making the same row current again refills the edit group from the list, which replaces input
  // that was cancelled.
  if (mode_ == Mode::Browse) port_.SetCurrentRow(port_.CurrentRow());
}

void MasterMachine::GridShowData() {
  port_.SetCurrentRow(port_.List().RowCount() - 1);
  port_.Focus(kListControl);
}

void MasterMachine::CountKazu() { port_.SetCountText(port_.CountTextOf(port_.List())); }

void MasterMachine::ApplySort() {
  const int order = port_.SortOrder();
  if (order >= 0) {
    const int col = port_.SortColumn(order);
    int row = port_.CurrentRow();
    port_.EditList([&](grid::GridTable& t) { row = SortKeepingKey(t, col, row); });
    port_.SetCurrentRow(row);
  }
  port_.Focus(kListControl);
}

void MasterMachine::Print(const std::function<void()>& report) {
  if (IsSingleBlankRow(port_.List())) {
    port_.Message(port_.NoRecordMessage());
    return;
  }
  // Calling an empty std::function would throw, hence the test.
  if (report) report();
}

void MasterMachine::Add() {
  if (RefusedForProtection()) return;
  SetMode(Mode::Add);
  GridModeWork();
  port_.ClearEdit();
  // Taken before the table changes. A list without records reuses its blank row; otherwise a row
  // is appended, so 4 rows become 5 and the new record belongs in row 4, where Commit writes it.
  const bool single = IsSingleBlankRow(port_.List());
  port_.BeforeAdd(single);
  port_.EditList([single](grid::GridTable& t) {
    EnsureBlankRow(t);
    if (!single) t.AppendRow({});
  });
  port_.Focus(port_.FirstAddField());
}

void MasterMachine::Edit() {
  if (RefusedForProtection()) return;
  if (IsSingleBlankRow(port_.List())) {
    port_.Message(port_.NoRecordMessage());
    return;
  }
  // A copy of the row as it was, so that Commit can hand EditKeyCheck the old key beside the new
  // one.
  editedRow_ = port_.List().Rows(port_.CurrentRow());
  SetMode(Mode::Edit);
  GridModeWork();
  port_.Focus(port_.EditFocusField());
}

void MasterMachine::Cancel() {
  if (mode_ == Mode::Add) {
    if (!port_.Ask("データの追加（新規登録）を中止しますか?")) {
      if (std::string f = port_.CancelRefusedFocus(); !f.empty()) port_.Focus(f);
      return;
    }
    port_.ClearEdit();
    // Two rows are the caption and the blank row of this add, so there is no record to go back to
    // and the screen closes. With 5 rows, row 4 is deleted and browsing resumes.
    if (port_.List().RowCount() <= 2 || port_.CloseAfterCancelledAdd()) {
      port_.CloseScreen();
      return;
    }
    port_.EditList([](grid::GridTable& t) { t.DeleteRow(t.RowCount() - 1); });
    SetMode(Mode::Browse);
    GridModeWork();
    port_.Focus(kListControl);
  } else if (mode_ == Mode::Edit) {
    SetMode(Mode::Browse);
    GridModeWork();
    port_.Focus(kListControl);
  }
}

void MasterMachine::WriteFailed(const store::IoResult& r, const grid::GridTable& before) {
  // The list goes back to what the store holds; the edit group keeps what
  // was typed and the mode stays, so the user may copy it, try again or
  // cancel. Showing a stored row here would put another record under the
  // add or edit caption, and the next F9 would take it for the input.
  port_.EditList([&](grid::GridTable& t) { t = before; });
  port_.Message(r.message + "\r入力した内容は登録されていません。");
}

void MasterMachine::Commit() {
  if (RefusedForProtection()) return;
  const Fields values = port_.EditValues();
  if (auto e = port_.InputCheck(values)) {
    port_.Message(e->message);
    if (!e->control.empty()) port_.Focus(e->control);
    return;
  }
  if (mode_ != Mode::Add && mode_ != Mode::Edit) return;
  const grid::GridTable& list = port_.List();
  const int current = port_.CurrentRow();

  if (mode_ == Mode::Add) {
    const std::string& key = FieldAt(values, 0);
    // The pending blank row is compared too, so an empty key that passed InputCheck would match it
    // and be reported as a duplicate.
    for (int r = 1; r < list.RowCount(); ++r) {
      if (list.Cells(0, r) == key) {
        FieldError e = port_.DuplicateError(key);
        port_.Message(e.message);
        if (!e.control.empty()) port_.Focus(e.control);
        return;
      }
    }
    // Copied while the last row is still blank, so after a failed write F9 can be pressed again
    // and fills the same row.
    const grid::GridTable before = list;
    const int last = list.RowCount() - 1;
    port_.EditList([&](grid::GridTable& t) { t.SetRow(last, values); });
    port_.SetCurrentRow(last);
    if (IsSingleBlankRow(port_.List())) {
      port_.Message("データの入力がないので、CSVファイルへの書き込みができません。");
      return;
    }
    const store::IoResult r = port_.WriteStore(port_.List(), last);
    if (!r) {
      WriteFailed(r, before);
      return;
    }
    CountKazu();
    // What the write still had to say is shown whatever follows the add:
    // with the question, or on its own where the screen goes on by itself.
    if (!port_.AfterAddCommitted(last)) {
      if (!r.message.empty()) port_.Message(r.message);
      return;
    }
    const std::string written = "追加（新規登録）データをCSVファイルに書き込みました。";
    if (port_.Ask(r.message.empty() ? written + "続けて追加処理をしますか?"
                                    : store::WithWriteNote(written, r) + "\r続けて追加処理をしますか?")) {
      // Add starts over with a new blank row; the one just written now counts as a record.
      Add();
    } else {
      SetMode(Mode::Browse);
      GridModeWork();
      GridShowData();
    }
    return;
  }

  // Edit.
  if (auto e = port_.EditKeyCheck(editedRow_, values)) {
    port_.Message(e->message);
    if (!e->control.empty()) port_.Focus(e->control);
    return;
  }
  const grid::GridTable before = list;
  port_.EditList([&](grid::GridTable& t) { t.SetRow(current, values); });
  // Emptying the key of the sole record would leave a list without records, so the old table is
  // put back and nothing is written.
  if (IsSingleBlankRow(port_.List())) {
    port_.EditList([&](grid::GridTable& t) { t = before; });
    port_.Message("データの入力がないので、CSVファイルへの書き込みができません。");
    return;
  }
  const store::IoResult r = port_.WriteStore(port_.List(), -1);
  if (!r) {
    WriteFailed(r, before);
    return;
  }
  // The mode changes after the write has succeeded; until then a failure leaves the user in the
  // edit with the input intact. The list is not sorted again here.
  SetMode(Mode::Browse);
  GridModeWork();
  port_.Focus(kListControl);
  CountKazu();
  // An edit says nothing when all went well, but what the write had to say.
  if (!r.message.empty()) port_.Message(r.message);
}

void MasterMachine::Delete() {
  if (RefusedForProtection()) return;
  const grid::GridTable& list = port_.List();
  // IsSingleBlankRow is also true for a table without a data row, so this case must come first to
  // get its own message.
  if (list.RowCount() <= 1) {
    port_.Message(port_.DeleteNoRowMessage());
    port_.Focus(kListControl);
    return;
  }
  if (IsSingleBlankRow(list)) {
    port_.Message(port_.DeleteBlankRowMessage());
    port_.Focus(kListControl);
    return;
  }
  SetMode(Mode::Delete);
  const int order = port_.SortOrder();
  const int row = port_.CurrentRow();
  const grid::Row record = list.Rows(row);
  if (!port_.Ask(port_.DeleteQuestion(record))) {
    port_.Focus(kListControl);
    return;
  }
  // The guard is asked after the user has agreed and before the table changes, so a record still
  // in use stays in the list.
  if (auto why = port_.DeleteGuard(record)) {
    port_.Message(*why);
    return;
  }
  const grid::GridTable before = list;
  port_.EditList([row](grid::GridTable& t) {
    t.DeleteRow(row);
    EnsureBlankRow(t);
  });
  // Deleting the last row moves the current row up: row 4 of 5 gives 3. Elsewhere the number stays
  // and now names the record that followed.
  port_.SetCurrentRow(std::min(row, port_.List().RowCount() - 1));
  SetMode(Mode::Browse);
  GridModeWork();
  const store::IoResult r = port_.WriteStore(port_.List(), -1);
  if (!r) {
    port_.EditList([&](grid::GridTable& t) { t = before; });
    port_.SetCurrentRow(row);
    // Repeated because the enabling was worked out on the shortened list: after deleting the sole
    // record F7 was off, and the restored record needs it on.
    GridModeWork();
    port_.Message(r.message + "\r削除は取り消しました。");
    port_.Focus(kListControl);
    CountKazu();
    return;
  }
  // ApplySort reads the order from the port, so the order held before the deletion is chosen
  // first; -1 leaves the rows as they are.
  port_.SetSortOrder(order);
  ApplySort();
  port_.Message(store::WithWriteNote(port_.DeleteDoneMessage(), r));
  port_.Focus(kListControl);
  CountKazu();
}

}  // namespace morivo::master
