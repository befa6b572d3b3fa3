/*
 * Turns rows of benefit data and read history into field lists and back, and supplies the display
 * texts that go with them. Both record types work by position: FromFields, ToFields, Column and
 * the caption lists share one column order, so a change to that order has to be made in each of
 * them. The remaining functions build texts from a service code or an office number and keep no
 * state between calls.
 */
#include "core/benefit/records.h"

#include "core/text/strutil.h"

namespace morivo::benefit {
namespace {

// Bytes up to 32 (space, tab, line ends) count as blank, and so does an empty string. The cast
// matters where char is signed: bytes of Japanese text would otherwise be negative and pass for
// blank. A full-width space therefore counts as content.
bool AllBlank(std::initializer_list<const std::string*> fields) {
  for (const std::string* f : fields)
    for (char c : *f)
      if (static_cast<unsigned char>(c) > 32) return false;
  return true;
}

}  // namespace

// Values are matched to members by declaration order alone. As all are strings, swapping two
// members in the struct would still compile and silently misplace data.
TCumulativeBenefitRecord TCumulativeBenefitRecord::FromFields(const Fields& f) {
  return {FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3), FieldAt(f, 4),
          FieldAt(f, 5), FieldAt(f, 6), FieldAt(f, 7), FieldAt(f, 8), FieldAt(f, 9)};
}

Fields TCumulativeBenefitRecord::ToFields() const {
  return {serialNo,  claimMonth, serviceMonth, personKey, serviceCode,
          serviceName, officeNo, officeName,   fileName,  careLevel};
}

const std::string& TCumulativeBenefitRecord::Column(std::size_t col) const {
  // Static because the function returns a reference, which must stay valid after the call.
  static const std::string kEmpty;
  switch (col) {
    case 0: return serialNo;
    case 1: return claimMonth;
    case 2: return serviceMonth;
    case 3: return personKey;
    case 4: return serviceCode;
    case 5: return serviceName;
    case 6: return officeNo;
    case 7: return officeName;
    case 8: return fileName;
    case 9: return careLevel;
    default: return kEmpty;
  }
}

bool TCumulativeBenefitRecord::IsBlank() const {
  return AllBlank({&claimMonth, &serviceMonth, &personKey, &serviceCode, &serviceName, &officeNo,
                   &officeName, &fileName, &careLevel});
}

TReadHistoryRecord TReadHistoryRecord::FromFields(const Fields& f) {
  return {FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3),
          FieldAt(f, 4), FieldAt(f, 5), FieldAt(f, 6), FieldAt(f, 7)};
}

Fields TReadHistoryRecord::ToFields() const {
  return {no, readDate, fileName, claimMonth, clientCount, dataCount, firstServiceMonth,
          lastServiceMonth};
}

// The row number is left out of the test, so a row holding just "1" in its first field is still
// blank.
bool TReadHistoryRecord::IsBlank() const {
  return AllBlank({&readDate, &fileName, &claimMonth, &clientCount, &dataCount, &firstServiceMonth,
                   &lastServiceMonth});
}

Fields ReadRowCaptions() {
  return {"№",   "請求月",     "提供月 ",   "保険者№+被保険者№ ",  "＊",
          "サービス種類", "事業所番号", "事業所名", "読込元ファイル名", "介護度"};
}

// Differs from the captions of a read in the № and file name columns. The trailing spaces are part
// of the texts.
Fields CumulativeCaptions() {
  return {"№ 　",  "請求月",     "提供月 ",   "保険者№+被保険者№ ", "＊",
          "サービス種類", "事業所番号", "事業所名", "読込ファイル名",   "介護度"};
}

Fields ReadHistoryCaptions() {
  return {"№", "読込日", "ファイル名", "請求月", "利用者数 ", "データ数　", "提供月：自", "提供月：至"};
}

std::string ServiceTypeName(std::string_view code) {
  long long n = ToIntDef(code, 0);
  switch (n) {
    case 0: return "";
    case 11: return "訪問介護";
    case 12: return "訪問入浴介護";
    case 13: return "訪問看護";
    case 14: return "訪問リハビリ";
    case 15: return "通所介護";
    case 16: return "通所リハビリ";
    case 17: return "福祉用具貸与";
    case 21: return "短期入所生活介護";
    case 22: return "短期入所療養介護（介護老人保健施設）";
    case 23: return "短期入所療養介護（介護療養型医療施設等）";
    case 24: return "介護予防短期入所生活介護";
    case 25: return "介護予防短期入所療養介護（介護老人保健施設）";
    case 26: return "介護予防短期入所療養介護（介護療養型医療施設等）";
    case 31: return "居宅療養管理指導";
    case 32: return "認知症対応型共同生活介護";
    case 33: return "特定施設入居者生活介護";
    case 34: return "介護予防居宅療養管理指導";
    case 35: return "介護予防特定施設入居者生活介護";
    case 36: return "地域密着型特定施設入居者生活介護";
    case 37: return "介護予防認知症対応型共同生活介護";
    case 38: return "認知症対応型共同生活介護（短期利用型）";
    case 39: return "介護予防認知症対応型共同生活介護（短期利用型）";
    case 41: return "特定福祉用具販売";
    case 42: return "住宅改修";
    case 43: return "居宅介護支援";
    case 44: return "特定介護予防福祉用具販売";
    case 45: return "介護予防住宅改修";
    case 46: return "介護予防支援";
    case 51: return "介護老人福祉施設サービス";
    case 52: return "介護老人保健施設サービス";
    case 53: return "介護療養型医療施設サービス";
    case 54: return "地域密着型介護老人福祉施設";
    case 59: return "特定入所者介護サービス等";
    case 61: return "介護予防訪問介護";
    case 62: return "介護予防訪問入浴介護";
    case 63: return "介護予防訪問看護";
    case 64: return "介護予防訪問リハビリ";
    case 65: return "介護予防通所介護";
    case 66: return "介護予防通所リハビリ";
    case 67: return "介護予防福祉用具貸与";
    case 71: return "夜間対応型訪問介護";
    case 72: return "認知症対応型通所介護";
    case 73: return "小規模多機能型居宅介護";
    case 74: return "介護予防認知症対応型通所介護";
    case 75: return "介護予防小規模多機能型居宅介護";
    default: break;
  }
  // Reached just by codes without a case of their own: 85 gets this collective name, while 55, 100
  // or a negative number falls through to 不明.
  if (n >= 81 && n <= 99) return "その他（市町村特別給付等）";
  return "不明";
}

// The number is inserted unchecked: "123" gives 詳細未登録（事業所№:123）, and an empty one leaves nothing
// after the colon.
std::string ProvisionalOfficeName(std::string_view officeNo) {
  return "詳細未登録（事業所№:" + std::string(officeNo) + "）";
}

}  // namespace morivo::benefit
