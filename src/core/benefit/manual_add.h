#pragma once
// Adding a benefit row by hand: a care plan made but not claimed yet is
// missing from the files read, yet counts in its service month. The row is
// checked, built as a hand-added row (読込ファイル名 "個別追加", no 請求月) and
// appended to the cumulative store, which is rewritten at once.
#include <string>
#include <string_view>
#include <vector>

#include "core/benefit/benefit_commands.h"
#include "core/text/era.h"

namespace morivo::benefit {

inline constexpr char kManualAddFileName[] = "個別追加";
inline constexpr int kInsurerNoWidth = 8;
inline constexpr int kInsuredNoWidth = 10;
inline constexpr int kOfficeNoWidth = 10;
// The first year a service month may have.
inline constexpr int kFirstServiceYear = 2006;

// The inputs of the dialog, as typed or chosen.
struct TManualAddInput {
  std::string serviceMonth;  // 提供月 YYYYMM
  std::string insurerNo;     // 保険者番号
  std::string insuredNo;     // 被保険者番号
  int serviceIndex = -1;     // ManualServiceItems(), -1 when none chosen
  std::string officeNo;      // 事業所番号, ten digits
  int careLevelIndex = -1;   // ManualCareLevelItems(), -1 when none chosen
};

// The inputs in the order they are checked and the focus goes to.
enum class ManualAddField { ServiceMonth, InsurerNo, InsuredNo, Service, OfficeNo, CareLevel };

struct TManualAddCheck {
  bool ok = true;
  std::string message;
  ManualAddField field = ManualAddField::ServiceMonth;
};

// The items of the two choice lists.
std::vector<std::string> ManualServiceItems();    // "11.訪問介護", "15.通所介護", "17.福祉用具貸与"
std::vector<std::string> ManualCareLevelItems();  // "11,要支援（経過的要介護）", "21,要介護１" ... "25,要介護５"

// Checks in order; the first that fails gives its message and field.
// A service month is six digits: a year from 2006 up to the year after
// today's, and a month 01..12.
TManualAddCheck CheckManualAdd(const TManualAddInput& input, const Date& today);

// A number left with fewer digits gets "0" in front up to width; the empty
// text stays empty.
std::string ZeroFillNumber(std::string_view text, int width);

// What the name box shows for an office number: while it is not ten
// characters, or when the master has no such office, the provisional name;
// else the name of the last master row of that number, as everywhere else.
std::string OfficeNameForInput(std::string_view officeNo, const OfficeRows& offices);

// The hand-added row numbered serialNumber (整理番号, six digits). The two
// person numbers are zero-filled as leaving their fields fills them. The
// office name stays empty: the screen fills the names after the dialog.
TCumulativeBenefitRecord ManualRow(const TManualAddInput& input, std::size_t serialNumber);

// Checks the input and appends its row to the cumulative rows, numbered as
// the count of rows after the addition. The store file is rewritten whole
// and atomically first: when the write fails, nothing is added and the
// message says so. On success ok, with what the write still had to say (its
// new contents not known to be on the disk) as the message, else none.
TStepResult AddManualRowStep(TBenefitData& data, const TManualAddInput& input, const Date& today);

// What follows the dialog: added is the number of rows it added, writeFailed
// whether its last write failed. The rows get their office names from the
// master and are stored with them, then the offices the master lacks are
// registered provisionally (notice: the registration's message). Once a
// write failed, nothing more is written: the stores on disk are then no
// longer what the screen holds (changed elsewhere, or as the failure left
// them), every further write would be refused again, and the one message
// already shown says what happened, the offices of the rows saved before it
// registered in the master alone (RegisterOfficesOfSavedRows). A row saved
// after such a failure shows the stores as the screen holds them again: the
// offices of every row are then registered here, as the failure's message
// promised. When the write of the names fails here, its one message does
// the same as a failure in the dialog. What the names' write still had to
// say comes after a failed registration's message, or, where nothing was
// registered, is the message of a result that is ok.
TStepResult FinishManualAddition(TBenefitData& data, int added, bool writeFailed);

// Asked after each added row: Yes clears the inputs for the next row. What
// the row's write still had to say (writeNote) comes before the question.
std::string ContinueAddingQuestion(const std::string& writeNote = {});
// The explanation at the top of the dialog, one text per line.
std::vector<std::string> ManualAddExplanation();

}  // namespace morivo::benefit
