/*
 * Checks a benefit row typed by hand, builds it and saves it, then completes names and offices
 * once the dialog is done. AddManualRowStep runs for each row and goes through CheckManualAdd and
 * ManualRow before it writes the store file. FinishManualAddition runs afterwards and needs the
 * number of rows added and whether the last write failed. Both work on the same cumulative rows
 * and file stamps in TBenefitData, and memory gains a row only after the file has it.
 */
#include "core/benefit/manual_add.h"

#include <algorithm>

#include "core/store/files.h"
#include "core/store/masters.h"
#include "core/text/strutil.h"

namespace morivo::benefit {
namespace {

bool AllDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Zero marks unreadable text: it lies below the first service year and below month 1, so the range
// checks in CheckManualAdd refuse it.
int NumberOrZero(std::string_view s) {
  if (s.empty() || !AllDigits(s)) return 0;
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

TManualAddCheck Refuse(const char* message, ManualAddField field) { return {false, message, field}; }

// The code of a list item: its first two characters.
std::string ItemCode(const std::string& item) { return item.substr(0, 2); }

}  // namespace

std::vector<std::string> ManualServiceItems() { return {"11.訪問介護", "15.通所介護", "17.福祉用具貸与"}; }

std::vector<std::string> ManualCareLevelItems() {
  return {"11,要支援（経過的要介護）", "21,要介護１", "22,要介護２", "23,要介護３", "24,要介護４", "25,要介護５"};
}

TManualAddCheck CheckManualAdd(const TManualAddInput& input, const Date& today) {
  const std::string_view month = input.serviceMonth;
  const int year = NumberOrZero(month.substr(0, 4));
  if (month.size() < 4 || year < kFirstServiceYear || year > today.year + 1)
    return Refuse("提供月（年）が不正です。", ManualAddField::ServiceMonth);
  // The size test above has already returned for fewer than four characters, where substr(4) would
  // throw. "2024" leaves an empty month and so 0, and "202413" gives 13; both are refused as a bad
  // month.
  const int m = NumberOrZero(month.substr(4));
  if (month.size() != 6 || !AllDigits(month) || m < 1 || m > 12)
    return Refuse("提供月（月）が不正です。", ManualAddField::ServiceMonth);
  if (input.insurerNo.empty()) return Refuse("保険者番号が不正です。", ManualAddField::InsurerNo);
  if (input.insuredNo.empty()) return Refuse("被保険者番号が不正です。", ManualAddField::InsuredNo);
  // The bound follows the list's own size. This test and the care level test keep the at() calls
  // in ManualRow from throwing.
  if (input.serviceIndex < 0 || input.serviceIndex >= static_cast<int>(ManualServiceItems().size()))
    return Refuse("サービス種類を選択してください。", ManualAddField::Service);
  if (input.officeNo.size() != static_cast<std::size_t>(kOfficeNoWidth) || !AllDigits(input.officeNo))
    return Refuse("事業所番号が不正です。", ManualAddField::OfficeNo);
  if (input.careLevelIndex < 0 || input.careLevelIndex >= static_cast<int>(ManualCareLevelItems().size()))
    return Refuse("利用者の介護度を選択してください。", ManualAddField::CareLevel);
  return {};
}

std::string ZeroFillNumber(std::string_view text, int width) {
  if (text.empty()) return {};
  return PadLeftZero(text, width);
}

std::string OfficeNameForInput(std::string_view officeNo, const OfficeRows& offices) {
  if (officeNo.size() == static_cast<std::size_t>(kOfficeNoWidth)) {
    for (auto it = offices.rbegin(); it != offices.rend(); ++it)
      if (it->officeNo == officeNo) return it->officeName;
  }
  return ProvisionalOfficeName(officeNo);
}

TCumulativeBenefitRecord ManualRow(const TManualAddInput& input, std::size_t serialNumber) {
  const std::string service = ManualServiceItems().at(static_cast<std::size_t>(input.serviceIndex));
  const std::string level = ManualCareLevelItems().at(static_cast<std::size_t>(input.careLevelIndex));
  TCumulativeBenefitRecord r;
  r.serialNo = PadLeftZero(std::to_string(serialNumber), 6);
  r.serviceMonth = input.serviceMonth;
  // Insurer 123 and insured 45 become "00000123-0000000045". The duplicate checks compare this key
  // as text, so a number typed with or without its leading zeros must end up the same.
  r.personKey = ZeroFillNumber(input.insurerNo, kInsurerNoWidth) + "-" +
                ZeroFillNumber(input.insuredNo, kInsuredNoWidth);
  r.serviceCode = ItemCode(service);
  // Skips the two-digit code and its one-byte separator: "11.訪問介護" gives the code "11" and the
  // name "訪問介護". New list items must keep this shape.
  r.serviceName = service.substr(3);
  r.officeNo = input.officeNo;
  r.fileName = kManualAddFileName;
  r.careLevel = ItemCode(level);
  return r;
}

TStepResult AddManualRowStep(TBenefitData& data, const TManualAddInput& input, const Date& today) {
  TStepResult res;
  if (TManualAddCheck check = CheckManualAdd(input, today); !check.ok) {
    res.message = check.message;
    return res;
  }
  CumulativeRows& rows = data.stores.cumulative;
  // After a failed load the rows in memory may not match the file, and the whole-file write below
  // would replace its contents with them.
  if (!data.stores.loadError.empty()) {
    res.message = data.stores.loadError;
    return res;
  }
  TCumulativeBenefitRecord row = ManualRow(input, rows.size() + 1);
  // The new row is formatted apart and appended to the text, so rows stays untouched if the write
  // fails. With 41 rows held, the text carries 42 and the new serial is 000042.
  std::string text = rows.empty() ? std::string() : FormatCumulativeText(rows);
  text += FormatCumulativeText({row});
  const store::IoResult io = store::WriteFileAtomic(store::DataPath(store::kCumulativeFile), text, data.stores.stamps);
  if (!io) {
    res.message = io.message + "\r個別追加を中止しました。";
    return res;
  }
  rows.push_back(std::move(row));
  res.ok = true;
  res.message = io.message;
  return res;
}

TStepResult FinishManualAddition(TBenefitData& data, int added, bool writeFailed) {
  TBenefitStores& st = data.stores;
  RefreshOfficeNames(st.cumulative, st.offices);
  TStepResult res;
  res.ok = true;
  // The names refreshed above then stay in memory only. The result is still ok, as
  // AddManualRowStep has already returned the message of a failed write.
  if (added <= 0 || writeFailed) return res;
  // Every added row is in the store already; this stores the names too.
  const store::IoResult io = WriteCumulativeStore(st.cumulative, st.stamps);
  if (!io) {
    res.ok = false;
    res.message = io.message + RegisterOfficesOfSavedRows(data, added);
    return res;
  }
  res = RegisterProvisionalOfficesAfterAddition(data);
  // A registration that went through wrote the store again, and its notice
  // says what became of that write: the names' write is then past. Where
  // it wrote nothing, the names' write has the last word.
  if (!res.ok)
    res.message = store::WithWriteNote(res.message, io);
  else if (res.notice.empty())
    res.message = io.message;
  return res;
}

std::string ContinueAddingQuestion(const std::string& writeNote) {
  const std::string done = "給付管理票データの個別追加が終了しました。";
  const std::string question = "個別追加を続けますか?";
  // A note gets a line of its own between the two sentences; without one they run on in a single
  // line.
  return writeNote.empty() ? done + question : done + "\r" + writeNote + "\r" + question;
}

std::vector<std::string> ManualAddExplanation() {
  return {"個別追加が必要な場合",
          std::string(100, '-'),
          "月遅れで介護報酬を請求しても、「特定事業所集中減算チェックシート」は、サービス",
          "提供月で判定します。",
          "既にケアプランを作成したにもかかわらず、未だ介護報酬の請求をしていないものがある",
          "場合は、これを含めてチェックシートを作成する必要がありますので、ここで追加してくださ",
          "い。（訪問介護・通所介護・福祉用具貸与のみ）"};
}

}  // namespace morivo::benefit
