#pragma once
// Benefit-management files shaped like the ones offices submit, built in the
// test as cp932 text: fields unquoted and joined by commas, as the
// federation's format has them, with blanks inside the name fields.
#include <string>
#include <vector>

#include "core/text/commatext.h"

namespace morivo::benefit::test {

// The office the files come from, unless a test names another.
inline constexpr char kFileOffice[] = "1370000001";

inline std::string JoinLine(const Fields& f) {
  std::string line;
  for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "," : "") + f[i];
  return line;
}

// The fields of a detail record: 提供月 (field 3), 保険者番号 (4), line mark
// (9, "99" for a terminal record), 被保険者番号 (10), 介護度 (13),
// 事業所番号 (18) and サービス種類コード (20); the other fields hold plausible
// texts, some with blanks inside.
inline Fields DetailFields(const std::string& month, const std::string& insurer, const std::string& insured,
                           const std::string& level, const std::string& office, const std::string& code,
                           const std::string& mark = "01") {
  Fields f(26, "0");
  f[0] = "2";
  f[1] = "ﾔﾏﾀﾞ ﾀﾛｳ";  // a name with a blank inside
  f[2] = "821";
  f[3] = month;
  f[4] = insurer;
  f[5] = "山田 太郎";
  f[9] = mark;
  f[10] = insured;
  f[13] = level;
  f[15] = "ケア センター 南";
  f[18] = office;
  f[20] = code;
  f[22] = "12500";
  return f;
}

inline std::string Detail(const std::string& month, const std::string& insurer,
                          const std::string& insured, const std::string& level,
                          const std::string& office, const std::string& code,
                          const std::string& mark = "01") {
  return JoinLine(DetailFields(month, insurer, insured, level, office, code, mark));
}

// The control record: data kind (field 4), the submitting office (7) and
// the submission month (10).
inline std::string Control(const std::string& submissionMonth, const std::string& kind = "821",
                           const std::string& office = kFileOffice) {
  return "1,0001,0,1310000001," + kind + ",1,131001," + office + ",0,0," + submissionMonth + ",1,5";
}

// Line 1 looks like a detail record but is the summary record (kind "8211"
// in field 2), which names the submitting office in field 4: never a row.
inline std::string SummaryRecord(const std::string& office = kFileOffice) {
  Fields f = DetailFields("202605", "999999", "9999999999", "99", "9999999999", "11", "01");
  f[2] = "8211";
  f[4] = office;
  return JoinLine(f);
}

inline std::string EndRecord() { return "3,0001,END,0"; }

// A whole file: control, summary, the details, end record, CR LF each.
inline std::string BenefitFile(const std::string& submissionMonth, const std::vector<std::string>& details,
                               const std::string& office = kFileOffice) {
  std::string text = Control(submissionMonth, "821", office) + "\r\n" + SummaryRecord(office) + "\r\n";
  for (const std::string& d : details) text += d + "\r\n";
  return text + EndRecord() + "\r\n";
}

}  // namespace morivo::benefit::test
