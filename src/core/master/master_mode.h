#pragma once
// The machine every master screen runs on, without any widget: the mode
// (browse, add, edit, delete decision), what is enabled in each mode, the
// commands F2 and F5 to F9 on the list, the sort with its current row, and
// the rules of the edit fields (focus moves, key filters, byte limits,
// hints). A screen implements MasterPort and declares its fields; the
// machine does the rest.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/grid/grid_table.h"
#include "core/store/files.h"
#include "core/text/commatext.h"

namespace morivo::master {

// --- modes ------------------------------------------------------------------

enum class Mode { Browse, Add, Edit, Delete };

// The mode as the screens keep it ("F0", "F5", "F6", "F7").
std::string ModeCode(Mode mode);
// Status-bar panel 0 of a mode ("参照", "追加（新規登録）", "編集", "削除").
std::string ModeCaption(Mode mode);

// What a list screen enables. lists: the list, its pop-up menu and the sort
// combo; editGroup: the edit fields; the rest the commands.
struct Enabling {
  bool lists = true;
  bool editGroup = false;
  bool print = true;   // F2
  bool add = true;     // F5
  bool edit = true;    // F6
  bool del = true;     // F7
  bool cancel = false; // F8
  bool commit = false; // F9
  friend bool operator==(const Enabling&, const Enabling&) = default;
};

// The enabling of a mode. The delete decision keeps what browsing enabled,
// so it is asked for Mode::Browse only.
Enabling EnablingFor(Mode mode, bool singleBlankRow);

// The list holds no record: no data row, or one whose column 0 is empty.
bool IsSingleBlankRow(const grid::GridTable& list);

// "0" for a list without records, else the number of data rows.
std::string CountText(const grid::GridTable& list);

// --- fields -----------------------------------------------------------------

enum class FieldKind {
  Text,         // every character
  Phone,        // 0-9 and "-"
  OfficeDigit,  // one digit; the focus moves on after it
  Choice,       // a fixed list: the arrows up and down move the focus
};

// One control of an edit group. The focus targets are control names; an
// empty name means the key does nothing there (and is not consumed, except
// Enter, which is always consumed).
struct FieldSpec {
  FieldSpec() = default;
  FieldSpec(std::string name_, FieldKind kind_, int maxBytes_, std::string hint_, std::string enter_ = {},
            std::string up_ = {}, std::string down_ = {}, std::string left_ = {}, std::string right_ = {},
            std::string next_ = {})
      : name(std::move(name_)), kind(kind_), maxBytes(maxBytes_), hint(std::move(hint_)),
        enter(std::move(enter_)), up(std::move(up_)), down(std::move(down_)), left(std::move(left_)),
        right(std::move(right_)), next(std::move(next_)) {}

  std::string name;
  FieldKind kind = FieldKind::Text;
  int maxBytes = 0;  // cp932 bytes; 0: no limit
  std::string hint;  // status-bar panel 1 while the field has the focus
  std::string enter, up, down, left, right;
  std::string next;  // OfficeDigit: where the focus goes after a digit
};

// Whether a typed character is taken by a field of this kind (Backspace is
// the character 8). Control characters other than Backspace never are.
bool AcceptsTypedChar(FieldKind kind, char16_t ch);

// The text a field ends up with when `proposed` replaces its text, whether
// typed or pasted: characters the field does not take are removed, then the
// text is cut to the field's byte limit on a character boundary. Nothing when
// the text holds a character cp932 cannot store: such text is refused whole.
std::optional<std::u16string> AdmitText(const FieldSpec& field, std::u16string_view proposed);

// What a screen says when its store exists but must not be written: the
// problem (naming the file) and why nothing is saved.
std::string ProtectedStoreMessage(const std::string& problem);

// The message for a text cp932 cannot store.
std::string UnstorableTextMessage(std::u16string_view text);

// The words the legal-form pop-up appends to a corporation name.
const std::vector<std::string>& LegalFormWords();

// --- the list machine -------------------------------------------------------

inline constexpr char kListControl[] = "SGridEx1";

// A field the user must fix: the message and the control that takes the
// focus (empty: the focus stays).
struct FieldError {
  std::string message;
  std::string control;
};

// The screen as the machine sees it. The first group is the widgets, the
// second the screen's own rules (defaults where most screens agree).
class MasterPort {
 public:
  virtual ~MasterPort() = default;

  virtual const grid::GridTable& List() const = 0;
  virtual void EditList(const std::function<void(grid::GridTable&)>& change) = 0;
  // The current data row (table row), and making a row current, which shows
  // it in the edit group.
  virtual int CurrentRow() const = 0;
  virtual void SetCurrentRow(int row) = 0;
  // The sort order chosen (-1: none) and choosing one without applying it.
  virtual int SortOrder() const = 0;
  virtual void SetSortOrder(int order) = 0;
  // The edit group: one value per list column.
  virtual Fields EditValues() const = 0;
  virtual void ClearEdit() = 0;
  virtual void SetModeCaption(const std::string& caption) = 0;
  virtual void ApplyEnabling(const Enabling& e) = 0;
  virtual void SetCountText(const std::string& text) = 0;
  virtual void Focus(const std::string& control) = 0;
  virtual void Message(const std::string& text) = 0;
  virtual bool Ask(const std::string& question) = 0;
  virtual void CloseScreen() = 0;

  // --- rules ---
  // The list column a sort order sorts by (-1: none).
  virtual int SortColumn(int order) const = 0;
  // F2 and F6 on a list without records.
  virtual std::string NoRecordMessage() const = 0;
  // F7 with no data row at all / on the single blank row.
  virtual std::string DeleteNoRowMessage() const = 0;
  virtual std::string DeleteBlankRowMessage() const = 0;
  virtual std::string DeleteQuestion(const grid::Row& row) const = 0;
  // A message when the record is still in use and must not be deleted.
  virtual std::optional<std::string> DeleteGuard(const grid::Row& row) const = 0;
  virtual std::string DeleteDoneMessage() const = 0;
  // The required fields, in order.
  virtual std::optional<FieldError> InputCheck(const Fields& values) const = 0;
  // Add: the key is already in the list.
  virtual FieldError DuplicateError(const std::string& key) const = 0;
  // Edit: a changed key that is refused (taken, or still in use); nothing
  // when the change may go ahead. The default allows every change.
  virtual std::optional<FieldError> EditKeyCheck(const grid::Row& oldRow, const Fields& values) const;
  // Rewrites the store from the list; addedRow: the row just added (-1 for
  // an edit or a deletion). Must leave the files as they were on failure.
  virtual store::IoResult WriteStore(const grid::GridTable& list, int addedRow) = 0;
  // Called at F5 before the blank row is appended (the corporation number
  // is issued here); singleBlank: the list has no record yet.
  virtual void BeforeAdd(bool singleBlank);
  // After an add is written: true to ask whether to go on adding, false
  // when the screen has done what follows itself (the quick-add closes).
  virtual bool AfterAddCommitted(int row);
  virtual std::string FirstAddField() const = 0;
  virtual std::string EditFocusField() const = 0;
  // Where the focus goes when the add is not cancelled (empty: it stays).
  virtual std::string CancelRefusedFocus() const { return {}; }
  // A cancelled add closes the screen even when the list holds records.
  virtual bool CloseAfterCancelledAdd() const { return false; }
  virtual std::string CountTextOf(const grid::GridTable& list) const { return CountText(list); }
};

// The one machine of a list screen.
class MasterMachine {
 public:
  explicit MasterMachine(MasterPort& port) : port_(port) {}

  Mode mode() const { return mode_; }
  std::string EditMode() const { return ModeCode(mode_); }

  // Opening: browse on the loaded list, or add at once when the store is
  // missing (the list is then the single blank row). storeProblem: the store
  // exists but must not be written (see store::LoadedStore); the screen then
  // only browses and prints what it could read, says why, and refuses every
  // command that would write, until it is opened on a readable store.
  void Open(bool storePresent, std::string storeProblem = {});
  bool StoreProtected() const { return !storeProblem_.empty(); }

  // GridModeWork: enabling and panel 0 of the mode; in browse the current
  // row is shown again.
  void GridModeWork();
  // The last data row current, the list focused.
  void GridShowData();
  void CountKazu();
  // CBox1Change: sorts by the chosen order, keeping the current record.
  void ApplySort();

  void Print(const std::function<void()>& report);  // F2
  void Add();     // F5
  void Edit();    // F6
  void Delete();  // F7
  void Cancel();  // F8
  void Commit();  // F9

  // The key of the row being edited when F6 began.
  const grid::Row& EditedRow() const { return editedRow_; }

 private:
  void SetMode(Mode m);
  // Shows why nothing may be written, when that is so.
  bool RefusedForProtection();
  void WriteFailed(const store::IoResult& r, const grid::GridTable& before);
  MasterPort& port_;
  Mode mode_ = Mode::Browse;
  grid::Row editedRow_;
  std::string storeProblem_;
};

// Sorts the list by col (stable, by text) and makes current the last row
// whose column 0 equals the key remembered before; returns that row.
int SortKeepingKey(grid::GridTable& list, int col, int currentRow);

}  // namespace morivo::master
