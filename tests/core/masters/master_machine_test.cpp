// The master-screen machine without widgets: a fake screen records what the
// machine shows and answers its questions from a script.
#include <deque>
#include <gtest/gtest.h>

#include "core/master/master_mode.h"

namespace morivo::master {
namespace {

// Drives the master-screen machine through its commands and checks modes, messages, list contents
// and write attempts, then tests the rules for typed and pasted field text. The fake screen stands
// on the other side of the port: the machine reads the list, the edit fields and the scripted
// answers from it, and leaves captions, questions and writes there for the assertions. A machine
// test loads the list, opens the machine, then sets edit values or answers just before the command
// that uses them. Both sides work on the same public state, so a test can also change the list or
// the failure switches between commands.
class FakeScreen : public MasterPort {
 public:
  // Three columns and two rows: row 0 holds the captions and row 1 is a single blank data row,
  // which is what a test sees when it never calls Load.
  FakeScreen() : list(3, 2) {
    for (int c = 0; c < 3; ++c) list.Column(c).SetCaption("c");
  }
  // Records as data rows (an empty vector: no data row at all).
  void Load(const std::vector<Fields>& rows) {
    // The extra row is the caption row, so two records give a row count of 3 and an empty vector
    // leaves 1, the captions alone.
    list.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) list.SetRow(static_cast<int>(i) + 1, rows[i]);
  }

  grid::GridTable list;
  // A row number of the list, not an index into the records: the first record is row 1.
  int current = 1;
  int order = 0;
  Fields edit{"", "", ""};
  std::string caption, count, focus;
  Enabling enabling;
  std::vector<std::string> messages, questions;
  std::deque<bool> answers;
  bool closed = false;
  // Counts attempts, so a write that fails is included.
  int writes = 0;
  bool failWrite = false;
  std::string writeNote;  // what a write that succeeded still says
  bool goOnAsking = true;  // AfterAddCommitted: false for a screen that closes after an add
  std::vector<std::string> inUse;

  const grid::GridTable& List() const override { return list; }
  // The edit fields are left as they are, unlike in SetCurrentRow. Only the current row is pulled
  // back when the list shrinks: with row 3 current and two data rows left, it becomes 2.
  void EditList(const std::function<void(grid::GridTable&)>& change) override {
    change(list);
    current = std::clamp(current, 1, list.RowCount() - 1);
  }
  int CurrentRow() const override { return current; }
  // Moving to a row overwrites the edit fields with that row's values, so a test has to put its
  // own input into edit after the move, not before it.
  void SetCurrentRow(int row) override {
    current = std::clamp(row, 1, list.RowCount() - 1);
    edit = list.Rows(current);
  }
  int SortOrder() const override { return order; }
  void SetSortOrder(int o) override { order = o; }
  Fields EditValues() const override { return edit; }
  void ClearEdit() override { edit = {"", "", ""}; }
  void SetModeCaption(const std::string& c) override { caption = c; }
  void ApplyEnabling(const Enabling& e) override { enabling = e; }
  void SetCountText(const std::string& t) override { count = t; }
  void Focus(const std::string& c) override { focus = c; }
  void Message(const std::string& t) override { messages.push_back(t); }
  // A question without a scripted answer counts as refused. Answers are used up from the front, so
  // a test can tell from what is left whether a question was asked.
  bool Ask(const std::string& q) override {
    questions.push_back(q);
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void CloseScreen() override { closed = true; }
  // The sort order is itself the column number here: order 0 sorts by key, order 1 by name.
  int SortColumn(int o) const override { return o; }
  std::string NoRecordMessage() const override { return "none"; }
  std::string DeleteNoRowMessage() const override { return "no row"; }
  std::string DeleteBlankRowMessage() const override { return "blank row"; }
  std::string DeleteQuestion(const grid::Row& r) const override { return "delete " + r[0] + "?"; }
  std::optional<std::string> DeleteGuard(const grid::Row& r) const override {
    for (const auto& k : inUse)
      if (k == r[0]) return std::string("in use");
    return std::nullopt;
  }
  std::string DeleteDoneMessage() const override { return "deleted"; }
  // Only the name is required; the second member of the error names the field that is to get the
  // focus.
  std::optional<FieldError> InputCheck(const Fields& v) const override {
    if (v[1].empty()) return FieldError{"name missing", "Name"};
    return std::nullopt;
  }
  FieldError DuplicateError(const std::string& k) const override { return {"dup " + k, "Key"}; }
  // The note travels in the message of a result that is still Ok, so a caller that looks only for
  // failure would lose it.
  store::IoResult WriteStore(const grid::GridTable&, int) override {
    ++writes;
    if (failWrite) return store::IoResult::Fail("disk full");
    store::IoResult written = store::IoResult::Ok();
    written.message = writeNote;
    return written;
  }
  bool AfterAddCommitted(int) override {
    if (!goOnAsking) CloseScreen();
    return goOnAsking;
  }
  std::string FirstAddField() const override { return "Key"; }
  std::string EditFocusField() const override { return "Name"; }
};

// Column 0 of the data rows in list order. A blank row shows up as an empty string, which lets
// tests see rows that hold no record yet.
std::vector<std::string> Keys(const grid::GridTable& t) {
  std::vector<std::string> k;
  for (int r = 1; r < t.RowCount(); ++r) k.push_back(t.Cells(0, r));
  return k;
}

// --- enabling per mode ----------------------------------------------------------

TEST(MasterMode, CodesCaptionsAndEnabling) {
  struct Case {
    Mode mode;
    const char* code;
    const char* caption;
  } cases[] = {{Mode::Browse, "F0", "参照"},
               {Mode::Add, "F5", "追加（新規登録）"},
               {Mode::Edit, "F6", "編集"},
               {Mode::Delete, "F7", "削除"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ModeCode(c.mode), c.code);
    EXPECT_EQ(ModeCaption(c.mode), c.caption);
  }
  const Enabling browse = EnablingFor(Mode::Browse, false);
  EXPECT_TRUE(browse.lists && browse.add && browse.edit && browse.del);
  EXPECT_FALSE(browse.editGroup || browse.cancel || browse.commit);
  // The same mode with the second argument set loses deletion, the state a list with nothing but
  // its blank row ends up in.
  EXPECT_FALSE(EnablingFor(Mode::Browse, true).del);
  for (Mode m : {Mode::Add, Mode::Edit}) {
    const Enabling e = EnablingFor(m, false);
    EXPECT_FALSE(e.lists || e.print || e.add || e.edit || e.del);
    EXPECT_TRUE(e.editGroup && e.cancel && e.commit);
  }
}

// A store that exists but must not be written: whatever could be read is
// browsed and printed, and nothing the machine does ever writes.
TEST(MasterMachine, AProtectedStoreIsOnlyBrowsed) {
  // Protection comes from the error text given to Open, whether or not the store is reported as
  // present.
  for (bool present : {true, false}) {
    SCOPED_TRACE(present);
    FakeScreen s;
    s.Load(present ? std::vector<Fields>{{"1", "a", ""}} : std::vector<Fields>{});
    MasterMachine m(s);
    m.Open(present, "ファイル「x.csv」を読み込めませんでした。");
    EXPECT_TRUE(m.StoreProtected());
    EXPECT_EQ(m.mode(), Mode::Browse);
    EXPECT_FALSE(s.enabling.add || s.enabling.edit || s.enabling.del || s.enabling.commit);
    EXPECT_TRUE(s.enabling.lists && s.enabling.print);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], ProtectedStoreMessage("ファイル「x.csv」を読み込めませんでした。"));
    EXPECT_NE(s.messages[0].find("データを守るため"), std::string::npos);
    // With a yes ready for every command, a write could not be missed merely because a question
    // went unanswered.
    s.answers = {true, true, true, true};
    // The name is filled in, so the input check is not what stops Commit.
    s.edit = {"2", "b", ""};
    m.Add();
    m.Edit();
    m.Delete();
    m.Commit();
    EXPECT_EQ(s.writes, 0);
    // One message from opening and four more for the four refused commands.
    EXPECT_EQ(s.messages.size(), 5u);
    EXPECT_TRUE(s.questions.empty());
    EXPECT_EQ(m.mode(), Mode::Browse);
  }
}

// --- transitions -----------------------------------------------------------------

// One step of a walk: a command, the answers it gets, and the mode after it.
enum class Cmd { Add, Edit, Delete, Cancel, Commit };
struct Step {
  Cmd cmd;
  // Must match the questions exactly: a surplus answer fails the step, and a missing one acts as a
  // no.
  std::vector<bool> answers;
  Mode after;
  const char* caption;
};

void RunCommand(MasterMachine& m, FakeScreen& s, Cmd c) {
  switch (c) {
    case Cmd::Add: m.Add(); break;
    case Cmd::Edit: m.Edit(); break;
    case Cmd::Delete: m.Delete(); break;
    case Cmd::Cancel: m.Cancel(); break;
    case Cmd::Commit:
      // K9 is not among the loaded keys and the name is not empty, so neither the duplicate check
      // nor the input check gets in the way of the commit.
      s.edit = {"K9", "name", ""};
      m.Commit();
      break;
  }
}

TEST(MasterMachine, TransitionTable) {
  struct Walk {
    const char* name;
    std::vector<Step> steps;
  } walks[] = {
      {"add, commit, stop", {{Cmd::Add, {}, Mode::Add, "追加（新規登録）"}, {Cmd::Commit, {false}, Mode::Browse, "参照"}}},
      {"add, commit, go on", {{Cmd::Add, {}, Mode::Add, "追加（新規登録）"}, {Cmd::Commit, {true}, Mode::Add, "追加（新規登録）"}}},
      {"add, cancel refused", {{Cmd::Add, {}, Mode::Add, "追加（新規登録）"}, {Cmd::Cancel, {false}, Mode::Add, "追加（新規登録）"}}},
      {"add, cancel", {{Cmd::Add, {}, Mode::Add, "追加（新規登録）"}, {Cmd::Cancel, {true}, Mode::Browse, "参照"}}},
      {"edit, cancel", {{Cmd::Edit, {}, Mode::Edit, "編集"}, {Cmd::Cancel, {}, Mode::Browse, "参照"}}},
      {"edit, commit", {{Cmd::Edit, {}, Mode::Edit, "編集"}, {Cmd::Commit, {}, Mode::Browse, "参照"}}},
      {"delete refused", {{Cmd::Delete, {false}, Mode::Delete, "削除"}}},
      {"delete refused, then add", {{Cmd::Delete, {false}, Mode::Delete, "削除"}, {Cmd::Add, {}, Mode::Add, "追加（新規登録）"}}},
      {"delete", {{Cmd::Delete, {true}, Mode::Browse, "参照"}}},
      {"cancel in browse does nothing", {{Cmd::Cancel, {}, Mode::Browse, "参照"}}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    // Each walk starts from a new screen and machine, so records added or deleted by one cannot
    // affect the next.
    FakeScreen s;
    s.Load({{"K1", "a", ""}, {"K2", "b", ""}});
    MasterMachine m(s);
    m.Open(true);
    for (const Step& st : w.steps) {
      s.answers.assign(st.answers.begin(), st.answers.end());
      RunCommand(m, s, st.cmd);
      EXPECT_EQ(m.mode(), st.after);
      EXPECT_EQ(s.caption, st.caption);
      EXPECT_TRUE(s.answers.empty()) << "an expected question was not asked";
    }
  }
}

TEST(MasterMachine, OpeningWithoutStoreAddsAtOnceAndCancelClosesWithoutWriting) {
  FakeScreen s;
  MasterMachine m(s);
  m.Open(false);
  EXPECT_EQ(m.EditMode(), "F5");
  // The add that starts by itself takes over the blank row already there instead of appending a
  // second one.
  EXPECT_EQ(s.list.DataRowCount(), 1);
  EXPECT_EQ(s.focus, "Key");
  EXPECT_EQ(s.count, "0");
  s.answers = {true};
  // With no store behind it there is nothing to browse, so a confirmed cancel closes the screen;
  // with a store the same answer leads back to Browse.
  m.Cancel();
  EXPECT_TRUE(s.closed);
  EXPECT_EQ(s.writes, 0);
}

TEST(MasterMachine, FirstRecordFillsTheBlankRowAndLaterOnesAppend) {
  FakeScreen s;
  s.Load({{"", "", ""}});
  MasterMachine m(s);
  m.Open(true);
  // The blank row is a data row of the list but no record, so the count stays 0 and deletion is
  // off.
  EXPECT_EQ(s.count, "0");
  EXPECT_FALSE(s.enabling.del);
  m.Edit();
  EXPECT_EQ(s.messages.back(), "none");
  EXPECT_EQ(m.mode(), Mode::Browse);

  m.Add();
  EXPECT_EQ(s.list.DataRowCount(), 1);
  s.edit = {"K1", "a", ""};
  s.answers = {true};  // go on adding
  m.Commit();
  // Going on appends a new blank row for the next record; the count below leaves it out.
  EXPECT_EQ(Keys(s.list), (std::vector<std::string>{"K1", ""}));
  EXPECT_EQ(s.count, "1");
  EXPECT_EQ(s.edit, (Fields{"", "", ""}));  // cleared for the next record
  s.edit = {"K1", "b", ""};
  m.Commit();
  EXPECT_EQ(s.messages.back(), "dup K1");
  EXPECT_EQ(s.focus, "Key");
  EXPECT_EQ(m.mode(), Mode::Add);
  s.edit = {"K0", "", ""};
  m.Commit();
  EXPECT_EQ(s.messages.back(), "name missing");
  EXPECT_EQ(s.focus, "Name");
  // Only the first commit got as far as the store; the duplicate and the missing name were stopped
  // before it.
  EXPECT_EQ(s.writes, 1);
}

TEST(MasterMachine, AddWhileSortedByNameStaysLastUntilSortedAgain) {
  FakeScreen s;
  s.Load({{"K2", "b", ""}, {"K1", "c", ""}});
  s.order = 1;
  MasterMachine m(s);
  m.Open(true);
  // b comes before c, so the loaded order already is the name order and this sort moves nothing.
  m.ApplySort();
  m.Add();
  s.edit = {"K3", "a", ""};
  s.answers = {false};
  m.Commit();
  // By name, a would belong at the top; the commit leaves the new record where it was appended.
  EXPECT_EQ(Keys(s.list), (std::vector<std::string>{"K2", "K1", "K3"}));
  EXPECT_EQ(s.current, 3);
  m.ApplySort();
  EXPECT_EQ(Keys(s.list), (std::vector<std::string>{"K3", "K2", "K1"}));
  EXPECT_EQ(s.current, 1);  // the same record stays current
}

TEST(MasterMachine, DeleteGuardsAndTheLastRecord) {
  FakeScreen s;
  s.Load({{"K1", "a", ""}, {"K2", "b", ""}});
  s.inUse = {"K2"};
  MasterMachine m(s);
  m.Open(true);  // the last row is current
  s.answers = {true};
  m.Delete();
  EXPECT_EQ(s.messages.back(), "in use");
  // A guarded deletion stays in Delete mode, as a refused one does.
  EXPECT_EQ(m.EditMode(), "F7");
  EXPECT_EQ(s.list.DataRowCount(), 2);
  EXPECT_EQ(s.writes, 0);

  s.SetCurrentRow(1);
  s.answers = {true};
  m.Delete();
  EXPECT_EQ(s.questions.back(), "delete K1?");
  EXPECT_EQ(s.messages.back(), "deleted");
  EXPECT_EQ(Keys(s.list), (std::vector<std::string>{"K2"}));
  // K2 is the only record left and must no longer be in use, or the guard would stop the next
  // deletion too.
  s.inUse.clear();
  s.answers = {true};
  m.Delete();
  // Deleting the last record leaves a blank row, not an empty list, so the next add has a row to
  // fill.
  EXPECT_EQ(Keys(s.list), (std::vector<std::string>{""}));
  EXPECT_EQ(s.count, "0");
  EXPECT_FALSE(s.enabling.del);
  m.Delete();
  EXPECT_EQ(s.messages.back(), "blank row");
  // Only the caption row remains, a different case from the blank row and one with its own
  // message.
  s.list.SetRowCount(1);
  m.Delete();
  EXPECT_EQ(s.messages.back(), "no row");
}

TEST(MasterMachine, FailedWritesRollTheListBackAndSaySo) {
  FakeScreen s;
  s.Load({{"K1", "a", ""}, {"K2", "b", ""}});
  MasterMachine m(s);
  m.Open(true);
  s.failWrite = true;

  // The input stays under its mode: the user may copy it, try again or
  // cancel, and trying again fails as the write does, never as a duplicate.
  m.Add();
  s.edit = {"K3", "c", ""};
  // The second attempt proves the rollback: had K3 stayed in the list, it would be reported as a
  // duplicate and writes would stay at 1.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    m.Commit();
    EXPECT_EQ(m.mode(), Mode::Add);
    EXPECT_EQ(s.edit, (Fields{"K3", "c", ""}));
    EXPECT_EQ(Keys(s.list), (std::vector<std::string>{"K1", "K2", ""}));
    EXPECT_NE(s.messages.back().find("disk full"), std::string::npos);
    EXPECT_EQ(s.writes, attempt);
  }
  s.answers = {true};
  m.Cancel();

  m.Edit();
  s.edit = {"K2", "changed", ""};
  m.Commit();
  EXPECT_EQ(m.mode(), Mode::Edit);
  // Column 1 of row 2: the list has the old name again while the edit fields keep the typed one.
  EXPECT_EQ(s.list.Cells(1, 2), "b");
  EXPECT_EQ(s.edit, (Fields{"K2", "changed", ""}));

  // This yes is for the question of Delete; cancelling an edit does not use it up.
  s.answers = {true};
  m.Cancel();
  m.Delete();
  EXPECT_EQ(Keys(s.list), (std::vector<std::string>{"K1", "K2"}));
  // A failed deletion returns to Browse, since there is no typed input to keep, unlike a failed
  // add or edit.
  EXPECT_EQ(m.mode(), Mode::Browse);
  EXPECT_NE(s.messages.back().find("disk full"), std::string::npos);
}

// A write that succeeded with something more to say (its new contents not
// known to be on the disk): every command shows it after its own text, or on
// its own where it shows nothing, and only once.
TEST(MasterMachine, WhatASucceededWriteStillSaysIsShownAfterTheCommandsOwnText) {
  const std::string note = "ただし、確かめられませんでした。";
  const std::string added = "追加（新規登録）データをCSVファイルに書き込みました。";
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so each command gets the
    // machine and screen as parameters.
    void (*command)(MasterMachine& m, FakeScreen& s);
    bool asked;  // the text is a question, not a message
    std::string without, with;
  } cases[] = {
      {"an add that asks whether to go on",
       [](MasterMachine& m, FakeScreen& s) {
         m.Add();
         s.edit = {"K3", "c", ""};
         m.Commit();
       },
       true, added + "続けて追加処理をしますか?", added + "\r" + note + "\r続けて追加処理をしますか?"},
      {"an add on a screen that closes after it",
       [](MasterMachine& m, FakeScreen& s) {
         s.goOnAsking = false;
         m.Add();
         s.edit = {"K3", "c", ""};
         m.Commit();
       },
       false, "", note},
      {"an edit",
       [](MasterMachine& m, FakeScreen& s) {
         m.Edit();
         s.edit = {"K2", "changed", ""};
         m.Commit();
       },
       false, "", note},
      {"a deletion",
       [](MasterMachine& m, FakeScreen& s) {
         s.answers = {true};
         m.Delete();
       },
       false, "deleted", "deleted\r" + note},
  };
  for (const Case& c : cases)
    for (bool noted : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (noted ? ", with a note" : ""));
      FakeScreen s;
      s.Load({{"K1", "a", ""}, {"K2", "b", ""}});
      MasterMachine m(s);
      m.Open(true);
      s.writeNote = noted ? note : "";
      c.command(m, s);
      EXPECT_EQ(s.writes, 1);
      const std::string& expected = noted ? c.with : c.without;
      const std::vector<std::string>& said = c.asked ? s.questions : s.messages;
      // Comparing the whole vector also catches a note shown twice, and an empty expectation means
      // that nothing at all was said.
      EXPECT_EQ(said, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
      if (c.asked) {
        EXPECT_EQ(s.messages, std::vector<std::string>{});
      }
    }
}

TEST(MasterMachine, EmptyStoreFileIsTreatedAsTheBlankRow) {
  FakeScreen s;
  s.list.SetRowCount(1);  // a file without any line
  MasterMachine m(s);
  m.Open(true);
  // Opening supplies the missing blank row, and the add after it uses that row rather than
  // appending another.
  EXPECT_EQ(s.list.DataRowCount(), 1);
  m.Add();
  EXPECT_EQ(s.list.DataRowCount(), 1);
}

// --- field rules -------------------------------------------------------------------

TEST(FieldRules, TypedCharacters) {
  EXPECT_TRUE(AcceptsTypedChar(FieldKind::Phone, u'7'));
  EXPECT_TRUE(AcceptsTypedChar(FieldKind::Phone, u'-'));
  // 8 is the backspace character, which a phone field has to let through and the office digit
  // field refuses.
  EXPECT_TRUE(AcceptsTypedChar(FieldKind::Phone, 8));
  EXPECT_FALSE(AcceptsTypedChar(FieldKind::Phone, u'a'));
  EXPECT_TRUE(AcceptsTypedChar(FieldKind::OfficeDigit, u'0'));
  EXPECT_FALSE(AcceptsTypedChar(FieldKind::OfficeDigit, 8));
  EXPECT_TRUE(AcceptsTypedChar(FieldKind::Text, u'あ'));
}

TEST(FieldRules, AdmittedTextCountsCp932BytesAndRefusesWhatCp932CannotHold) {
  // The limit counts CP932 bytes, not characters: at two bytes each, three kanji fill the 6.
  const FieldSpec name("n", FieldKind::Text, 6, "");
  const FieldSpec phone("p", FieldKind::Phone, 20, "");
  const FieldSpec digit("d", FieldKind::OfficeDigit, 1, "");
  struct Case {
    const FieldSpec* field;
    std::u16string in;
    // No value means the text was refused whole; an empty string means it was admitted but nothing
    // of it was left, as with full-width digits in a phone field. Filtering comes before cutting:
    // x7y8 becomes 78 and then 7, whereas cutting to one byte first would leave only the x.
    std::optional<std::u16string> out;
  } cases[] = {
      {&name, u"株式会社", u"株式会"},        // 8 bytes cut to 6 on a character boundary
      {&name, u"ab株式", u"ab株式"},          // exactly 6 bytes
      {&name, u"abcde株", u"abcde"},          // never half a character
      {&name, u"①②", u"①②"},                // cp932's own extensions are storable
      {&name, u"a\U0001F600", std::nullopt},  // refused whole
      {&name, u"a\tb", u"ab"},                // no tab or line end gets into a store
      {&name, std::u16string(u"a\0\r\nb", 5), u"ab"},  // nor a NUL of a pasted text
      {&phone, u"03-1234abc5678", u"03-12345678"},  // pasted text filtered like typed
      {&phone, u"０３", u""},
      {&digit, u"x7y8", u"7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field->name));
    EXPECT_EQ(AdmitText(*c.field, c.in), c.out);
  }
  // The character is a surrogate pair in UTF-16, so the message must join both halves to name the
  // one code point.
  EXPECT_NE(UnstorableTextMessage(u"a\U0001F600").find("U+1F600"), std::string::npos);
}

}  // namespace
}  // namespace morivo::master
