#pragma once
// What the program knows about each prefecture, one row per code (00 for an
// office that chose none, 01 to 47): the forms its buttons print and in
// which order, how many offices of the top corporation its main sheet
// lists, how its monthly tables rank the corporations, and what its
// attachment and tie sheets print. Every per-prefecture decision reads this
// table; nothing else switches on a prefecture code.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace morivo::sheet {

// One step of a button: a routine to run, or a message (cp932, lines by
// "\r") to show between two.
struct PrefectureStep {
  bool isMessage = false;
  const char* text = nullptr;  // nullptr ends the list
};

// What an attachment sheet writes after 判定期間.
enum class AttachPeriod {
  HalfYear,   // the era fiscal year and "（ 前期 ）" / "（ 後期 ）"
  DateRange,  // the two era dates joined by "～"
  None,       // the field stays empty
};

// The prefecture's own attachment sheet; formNo 0 when the prefecture
// prints another one (the generic sheet, or a form of its own not in the
// standard design).
struct AttachSheetFacts {
  int formNo = 0;  // the form's number in the prefecture's set (13-2: 2)
  AttachPeriod period = AttachPeriod::HalfYear;
  bool ownNameProportional = false;  // the short own-office name in P 9 pt, not G
  bool tenthHalfWidth = false;       // the caption of office 10 reads "事業所名10"
};

// The order in which a main sheet lists the top corporation's offices, and
// so the order its attachment sheet goes on in: by office number (TJ), or
// the busiest first (TJH: by the office's referrals, then its number).
enum class OfficeOrder {
  ByNumber,
  Busiest,
};

struct PrefectureRow {
  int code = -1;                // 0..47; -1 for a code outside the list
  const char* name = "";        // "東京都"; "不明" when none is chosen
  bool ownForms = false;        // false: the prefecture prints the generic forms
  std::array<PrefectureStep, 3> mainSteps{};  // the button "通常の指定様式"
  int capacity = 2;             // offices of the top corporation on the main sheet;
                                // 0: the attachment never opens, -1: it always does
  bool ranksByTotal = false;    // TJN in descending totals
  bool monthlyFormDialog = false;  // the calculation button opens the monthly-form dialog
  bool calcButton = true;       // the calculation button is offered at all
  bool tieButton = true;        // the tie button is offered at all
  const char* attachRoutine = "";
  AttachSheetFacts attach{};
  const char* tieRoutine = "";
  int tieFormNo = 0;            // the tie sheet's number in the set; 0: no identifier
  AttachPeriod tiePeriod = AttachPeriod::HalfYear;
  OfficeOrder officeOrder = OfficeOrder::ByNumber;  // the main sheet's, kept by its attachment
};

// The rows of codes 00 to 47, in code order (or a test's table while one is
// in place).
std::span<const PrefectureRow> Prefectures();
// The program's own rows, whatever a test has put in place.
std::span<const PrefectureRow> BuiltInPrefectures();

// The row a stored prefecture code prints with: a code that is no number
// counts as Tokyo (13); a number outside 0..47 gets a row of generic forms.
const PrefectureRow& PrefectureOf(std::string_view prefCode);

// The code as the dispatch reads it: 13 when it is no number.
int DispatchCode(std::string_view prefCode);

// "東京都" from the first two bytes of a code; "不明" outside 01..47.
std::string PrefectureName(std::string_view code);

// The prefecture line of the print dialog.
std::string PrefectureLine(const std::string& prefCode, bool ownOfficeExists);
// How many offices of the top corporation the prefecture's main sheet lists.
int MainSheetCapacity(const std::string& prefCode);
// Whether a prefecture's forms rank TJN by descending totals.
bool RanksByTotal(const std::string& prefCode);

// Tests put a table of their own in place of the real one for the life of
// the guard (a prefecture whose forms are not built, say).
class ScopedPrefectureTable {
 public:
  explicit ScopedPrefectureTable(std::span<const PrefectureRow> rows);
  ~ScopedPrefectureTable();
  ScopedPrefectureTable(const ScopedPrefectureTable&) = delete;
  ScopedPrefectureTable& operator=(const ScopedPrefectureTable&) = delete;

 private:
  std::span<const PrefectureRow> previous_;
};

}  // namespace morivo::sheet
