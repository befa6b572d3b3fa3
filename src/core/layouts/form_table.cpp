/*
 * Maps routine names to printable forms, runs a chosen form as a print job and works out which
 * buttons of the check-sheet dialog can be pressed. The table is built once, on first use, from a
 * hand-written list plus rows derived from the prefecture table, and stays unchanged afterwards.
 * Lookups try a replaceable override list before it, so a guard that swaps the shared override
 * pointer changes both what is found and which buttons are enabled. Printing takes a row already
 * looked up, derives a document name from its caption and the prefecture, and hands the row's
 * writer to the job runner.
 */
#include "core/layouts/form_table.h"

#include <algorithm>

#include "core/layouts/families/attach_sheet.h"
#include "core/layouts/families/calc_sheet.h"
#include "core/layouts/families/monthly_judge_form.h"
#include "core/layouts/prefectures/prefecture_forms.h"
#include "core/sheet/sheet_job.h"
#include "core/text/codec.h"
#include "core/text/strutil.h"

namespace morivo::layouts {
namespace {

constexpr char kAttachCaption[] = "集中減算チェックシート 別紙";
constexpr char kCalcCaption[] = "紹介率最高法人 算出シート";
// The tie sheet is a 別紙 too; it is named as the print dialog's button
// names it.
constexpr char kTieTitle[] = "同率の最高紹介率法人";

// The derived attachment rows go after the written ones, so if two rows carry one routine name,
// FindForm returns the written row. The appended writers hold a reference to their prefecture row,
// not a copy, so those rows must live as long as the table.
std::vector<FormRow> BuildRows() {
  // Some captions end in a blank where others name a prefecture. The preview gets the caption as
  // it stands; FormDocumentName trims the blank.
  std::vector<FormRow> rows = {
      {"PrintCheckSheetGeneric", &PrintCheckSheetGeneric, "集中減算チェックシート 汎用", Orientation::Portrait},
      {"PrintCheckSheet01", &PrintCheckSheet01, "集中減算チェックシート 北海道", Orientation::Portrait},
      {"PrintCheckSheet02", &PrintCheckSheet02, "集中減算チェックシート ", Orientation::Portrait},
      {"PrintCheckSheet03", &PrintCheckSheet03, "集中減算チェックシート 岩手県", Orientation::Portrait},
      {"PrintCheckSheet04", &PrintCheckSheet04, "集中減算チェックシート 宮城県", Orientation::Portrait},
      {"PrintCheckSheet05", &PrintCheckSheet05, "集中減算チェックシート 秋田", Orientation::Portrait},
      {"PrintCheckSheet06", &PrintCheckSheet06, "集中減算チェックシート 山形", Orientation::Portrait},
      {"PrintCheckSheet07", &PrintCheckSheet07, "集中減算チェックシート 福島", Orientation::Portrait},
      {"PrintCheckSheet08", &PrintCheckSheet08, "集中減算チェックシート 茨城県", Orientation::Portrait},
      {"PrintCheckSheet09", &PrintCheckSheet09, "集中減算チェックシート 栃木県", Orientation::Portrait},
      {"PrintCheckSheet10", &PrintCheckSheet10, "集中減算チェックシート 群馬県", Orientation::Landscape},
      {"PrintCheckSheet11", &PrintCheckSheet11, "集中減算チェックシート 埼玉県", Orientation::Landscape},
      {"PrintCheckSheet12", &PrintCheckSheet12, "集中減算チェックシート 千葉県", Orientation::Portrait},
      {"PrintCheckSheet13", &PrintCheckSheet13, "集中減算チェックシート 東京都", Orientation::Portrait},
      {"PrintCheckSheet40", &PrintCheckSheet40, "集中減算チェックシート 福岡県", Orientation::Portrait},
      {"PrintCheckSheet42", &PrintCheckSheet42, "集中減算チェックシート 長崎県", Orientation::Portrait},
      {"PrintJudgeForm42", &PrintJudgeForm42, "集中減算チェックシート ", Orientation::Landscape, "判定様式２"},
      {"PrintJudgeForm43", &PrintJudgeForm43, "集中減算チェックシート ", Orientation::Landscape},
      {"PrintCheckSheet44", &PrintCheckSheet44, "集中減算チェックシート 大分県", Orientation::Portrait},
      {"PrintCheckSheet45", &PrintCheckSheet45, "集中減算チェックシート 宮崎", Orientation::Portrait},
      {"PrintCheckSheet46", &PrintCheckSheet46, "集中減算チェックシート 鹿児島", Orientation::Portrait},
      {"PrintCheckSheet14", &PrintCheckSheet14, "集中減算チェックシート 神奈川県", Orientation::Portrait},
      {"PrintCheckSheet47", &PrintCheckSheet47, "集中減算チェックシート 沖縄県", Orientation::Portrait},
      {"PrintCheckSheet15", &PrintCheckSheet15, "集中減算チェックシート ", Orientation::Portrait},
      {"PrintCheckSheet16", &PrintCheckSheet16, "集中減算チェックシート 富山", Orientation::Portrait},
      {"PrintCheckSheet17", &PrintCheckSheet17, "集中減算チェックシート 石川", Orientation::Portrait},
      {"PrintCheckSheet18", &PrintCheckSheet18, "集中減算チェックシート 福井", Orientation::Portrait},
      {"PrintCheckSheet24", &PrintCheckSheet24, "集中減算チェックシート 三重県", Orientation::Portrait},
      {"PrintCheckSheet25", &PrintCheckSheet25, "集中減算チェックシート 滋賀県", Orientation::Portrait},
      {"PrintJudgeForm25", &PrintJudgeForm25, "集中減算チェックシート ", Orientation::Landscape, "判定様式"},
      {"PrintCheckSheet19", &PrintCheckSheet19, "集中減算チェックシート 山梨県", Orientation::Portrait},
      {"PrintCheckSheet21", &PrintCheckSheet21, "集中減算チェックシート 岐阜県", Orientation::Portrait},
      {"PrintCheckSheet20", &PrintCheckSheet20, "集中減算チェックシート ", Orientation::Portrait},
      {"PrintCheckSheet23", &PrintCheckSheet23, "集中減算チェックシート ", Orientation::Portrait},
      {"PrintCheckSheet22", &PrintCheckSheet22, "集中減算チェックシート 静岡県", Orientation::Portrait},
      {"PrintCheckSheet29", &PrintCheckSheet29, "集中減算チェックシート 奈良県", Orientation::Portrait},
      {"PrintCheckSheet26", &PrintCheckSheet26, "集中減算チェックシート 京都府", Orientation::Portrait},
      {"PrintCheckSheet27", &PrintCheckSheet27, "集中減算チェックシート 大阪府", Orientation::Portrait},
      {"PrintCheckSheet28", &PrintCheckSheet28, "集中減算チェックシート 兵庫", Orientation::Portrait},
      {"PrintTallySheet28", &PrintTallySheet28, "集中減算チェックシート 兵庫", Orientation::Landscape, "集計票"},
      {"PrintCheckSheet33", &PrintCheckSheet33, "集中減算チェックシート 岡山県", Orientation::Portrait},
      {"PrintCheckSheet34", &PrintCheckSheet34, "集中減算チェックシート 広島県", Orientation::Portrait},
      {"PrintCheckSheet35", &PrintCheckSheet35, "集中減算チェックシート 山口県", Orientation::Portrait},
      {"PrintCheckSheet32", &PrintCheckSheet32, "集中減算チェックシート 島根県", Orientation::Portrait},
      {"PrintJudgeForm32", &PrintJudgeForm32, "集中減算チェックシート ", Orientation::Landscape, "判定様式２"},
      {"PrintJudgeForm37", &PrintJudgeForm37, "集中減算チェックシート ", Orientation::Landscape},
      {"PrintCheckSheet30", &PrintCheckSheet30, "集中減算チェックシート 和歌山", Orientation::Portrait},
      {"PrintCheckSheet31", &PrintCheckSheet31, "集中減算チェックシート 鳥取県", Orientation::Portrait},
      {"PrintCheckSheet38", &PrintCheckSheet38, "集中減算チェックシート 愛媛県", Orientation::Portrait},
      {"PrintCheckSheet39", &PrintCheckSheet39, "集中減算チェックシート 高知県", Orientation::Portrait},
      {"PrintCalcSheet", &PrintCalcSheet, kCalcCaption, Orientation::Landscape},
      {"PrintCalcSheetSplit", &PrintCalcSheetSplit, kCalcCaption, Orientation::Landscape},
      {"PrintMonthlyJudgeForm", &PrintMonthlyJudgeForm, "特定事業所集中減算に係る判定様式", Orientation::Portrait},
      {"PrintTieAttachSheet", &PrintTieAttachSheet, kAttachCaption, Orientation::Portrait, kTieTitle},
      {"PrintAttachSheet38", &PrintAttachSheet38, kAttachCaption, Orientation::Portrait},
      {"PrintTieAttachSheet38", &PrintTieAttachSheet38, kAttachCaption, Orientation::Portrait, kTieTitle},
  };
  // Every prefecture whose attachment sheet is of the standard design.
  for (const sheet::PrefectureRow& p : sheet::BuiltInPrefectures())
    if (p.attach.formNo > 0)
      rows.push_back({p.attachRoutine,
                      [&p](const sheet::SheetData& d, sheet::PrintWriter& w) { PrintAttachSheet(p, d, w); },
                      kAttachCaption, Orientation::Portrait});
  return rows;
}

// Hands out the pointer itself by reference, so ScopedForms can both read and replace it here.
// Null means no override is in force.
const std::vector<FormRow>*& Overrides() {
  static const std::vector<FormRow>* rows = nullptr;
  return rows;
}

}  // namespace

// Nothing changes the vector after the first call, so pointers that FindForm takes from it stay
// valid until the program ends.
const std::vector<FormRow>& Forms() {
  static const std::vector<FormRow> rows = BuildRows();
  return rows;
}

// Names must match exactly, and the first match wins. A pointer to an override row is valid only
// while the ScopedForms holding that row lives.
const FormRow* FindForm(std::string_view routine) {
  if (const std::vector<FormRow>* over = Overrides())
    for (const FormRow& f : *over)
      if (f.routine == routine) return &f;
  // An override list need not be complete: a routine it lacks is looked up among the build's own
  // rows.
  for (const FormRow& f : Forms())
    if (f.routine == routine) return &f;
  return nullptr;
}

// A message step passes without a lookup, so its text need not name a routine. An empty list gives
// true.
bool AllFormsExist(const std::vector<sheet::DispatchStep>& steps) {
  return std::all_of(steps.begin(), steps.end(),
                     [](const sheet::DispatchStep& s) { return s.isMessage || FindForm(s.text); });
}

std::string FormDocumentName(const FormRow& form, const std::string& prefCode) {
  // A caption names its prefecture in full ("東京都"), without its last
  // character ("兵庫"), or not at all, and two forms of a prefecture may
  // share one: the name is taken out, and the form's own title and the
  // whole name follow what is left, so no two forms of a prefecture propose
  // one file and a clerk reads every one alike.
  const sheet::PrefectureRow& pref = sheet::PrefectureOf(prefCode);
  const bool named = pref.code >= 1 && pref.code <= 47;
  std::string text = form.caption;
  if (named) {
    // The search runs on UTF-16 because in cp932 the second byte of one character can equal the
    // first byte of another, so a byte search could match across two characters.
    std::u16string caption = Cp932ToUtf16(form.caption);
    const std::u16string whole = Cp932ToUtf16(pref.name);
    const std::u16string stem = whole.ends_with(u"道") ? whole : whole.substr(0, whole.size() - 1);
    // The whole name is tried first: taking 東京 out of a caption with 東京都 would leave a stray 都.
    // The loop stops at the first name found.
    for (const std::u16string& name : {whole, stem}) {
      if (const std::size_t at = caption.find(name); at != std::u16string::npos) {
        caption.erase(at, name.size());
        break;
      }
    }
    // If the shortened text cannot be turned back into cp932, the full caption is used.
    text = Utf16ToCp932(caption).value_or(form.caption);
  }
  // Taking 兵庫 out of "集中減算チェックシート 兵庫" leaves a blank at the end; trimming it keeps the joins below
  // to a single blank.
  text = TrimBlanks(text);
  if (!form.ownTitle.empty()) text += " " + form.ownTitle;
  if (named) text += " " + std::string(pref.name);
  return text;
}

// The orientation travels as its number, 0 or 1, so the values of the enumerators matter. The
// row's writer must hold a callable, since calling an empty std::function throws.
store::IoResult PrintForm(const FormRow& form, const sheet::SheetData& d) {
  return sheet::RunSheetJob(
      {form.caption, static_cast<int>(form.orientation), FormDocumentName(form, d.PrefCode)},
      [&](sheet::PrintWriter& w) { form.write(d, w); });
}

// Keeps the list in force before replacing it, so guards can nest. They must end in reverse order
// of creation, or the pointer would go back to a list already destroyed. The pointer leads to this
// object's own rows_, so the guard must stay where it was built.
ScopedForms::ScopedForms(std::vector<FormRow> rows) : rows_(std::move(rows)), previous_(Overrides()) {
  Overrides() = &rows_;
}

ScopedForms::~ScopedForms() { Overrides() = previous_; }

// A tooltip depends on whether the form is built, not on whether the button is enabled: a button
// disabled for want of a tie gets no text.
CheckSheetButtons CheckSheetButtonsFor(const sheet::SheetData& d) {
  const sheet::PrefectureRow& pref = sheet::PrefectureOf(d.PrefCode);
  long long most = 0;
  bool tie = false;
  for (std::size_t s = 0; s < 3; ++s) {
    // Row 0 is passed over, and a cell that does not parse as a number counts as 0. The maximum
    // runs over all three services together.
    for (int r = 1; r < d.TH[s].RowCount(); ++r)
      most = std::max(most, ToIntDef(d.TH[s].Cells(sheet::kThOffices, r), 0));
    // With row 0 set aside, three rows mean at least two corporations in one service; a single
    // service like that is enough.
    tie = tie || d.TH[s].RowCount() >= 3;
  }
  auto tip = [](bool built) { return built ? std::string() : std::string(kFormNotBuilt); };
  CheckSheetButtons b;
  // A prefecture with the monthly form dialog counts as built without a lookup of its calculation
  // routine.
  const bool calcBuilt = pref.monthlyFormDialog || FindForm(sheet::CalcSheetRoutine(d));
  b.calc = {pref.calcButton && calcBuilt, tip(calcBuilt)};
  const bool mainBuilt = AllFormsExist(sheet::MainSheetSteps(d.PrefCode));
  b.main = {mainBuilt, tip(mainBuilt)};
  const bool attachBuilt = FindForm(pref.attachRoutine) != nullptr;
  const int capacity = pref.capacity;
  // A negative capacity always calls for the attachment sheet and 0 never does. Otherwise one
  // corporation must have more offices than fit: with capacity 2, a count of 3 enables the button
  // and 2 does not.
  b.attach = {(capacity < 0 || (capacity > 0 && most > capacity)) && attachBuilt, tip(attachBuilt)};
  const bool tieBuilt = FindForm(pref.tieRoutine) != nullptr;
  b.tie = {tie && pref.tieButton && tieBuilt, tip(tieBuilt)};
  return b;
}

}  // namespace morivo::layouts
