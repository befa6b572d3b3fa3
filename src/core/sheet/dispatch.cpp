#include "core/sheet/dispatch.h"

#include <algorithm>

#include "core/text/strutil.h"

namespace morivo::sheet {

std::map<std::string, PrintRoutine>& PrintRoutines() {
  static std::map<std::string, PrintRoutine> routines;
  return routines;
}

void RegisterPrintRoutine(const std::string& name, PrintRoutine routine) {
  PrintRoutines()[name] = std::move(routine);
}

const PrintRoutine* FindPrintRoutine(const std::string& name) {
  auto it = PrintRoutines().find(name);
  return it == PrintRoutines().end() ? nullptr : &it->second;
}

int DispatchCode(const std::string& prefCode) {
  return static_cast<int>(ToIntDef(prefCode, 13));
}

namespace {

std::string Two(int c) { return PadLeftZero(std::to_string(c), 2); }

DispatchStep Routine(std::string name) { return {false, std::move(name)}; }
DispatchStep Message(std::string text) { return {true, std::move(text)}; }

const char kM1[] = "続けて判定様式を出力します。";
const char kM2[] =
    "京都府の提出用紙は様式１の裏面に様式２を印刷する必要があるようです。\r"
    "両面印刷が可能なプリンタならば両面印刷に設定してください。\r"
    "両面印刷が出来ないプリンタの場合は印刷設定画面で１ページづつ指定し\r"
    "用紙を表裏印刷してください。";
const char kM3[] = "続けて集計表を出力します。";
const char kM4[] = "続けて「判定様式２」を出力します。";
const char kM5[] =
    "山口県では「可能な限り両面コピーにより提出」を推奨しています。\r"
    "両面印刷が可能なプリンタでは両面印刷に設定し印刷を行ってください。\r"
    "両面印刷が出来ないプリンタでも印刷設定画面で１ページづつ印刷する\r"
    "ページを指定することによって両面印刷をすることが出来ます。";

}  // namespace

std::vector<DispatchStep> MainSheetSteps(const std::string& prefCode) {
  const int c = DispatchCode(prefCode);
  switch (c) {
    case 25: return {Routine("PrintCheckSheet25"), Message(kM1), Routine("PrintJudgeForm25")};
    case 26: return {Message(kM2), Routine("PrintCheckSheet26")};
    case 28: return {Routine("PrintCheckSheet28"), Message(kM3), Routine("PrintTallySheet28")};
    case 32: return {Routine("PrintCheckSheet32"), Message(kM4), Routine("PrintJudgeForm32")};
    case 35: return {Message(kM5), Routine("PrintCheckSheet35")};
    case 37: return {Routine("PrintJudgeForm37")};
    case 42: return {Routine("PrintCheckSheet42"), Message(kM4), Routine("PrintJudgeForm42")};
    case 43: return {Routine("PrintJudgeForm43")};
    default:
      if (c >= 1 && c <= 47 && c != 36 && c != 41) return {Routine("PrintCheckSheet" + Two(c))};
      return {Routine("PrintCheckSheetGeneric")};
  }
}

std::string AttachSheetRoutine(const std::string& prefCode) {
  const int c = DispatchCode(prefCode);
  if (c >= 1 && c <= 47 && c != 11 && c != 28 && c != 36 && c != 41) return "PrintAttachSheet" + Two(c);
  return "PrintAttachSheetGeneric";
}

std::string TieSheetRoutine(const std::string& prefCode) {
  return prefCode == "38" ? "PrintTieAttachSheet38" : "PrintTieAttachSheet";
}

bool UsesMonthlyFormDialog(const std::string& prefCode) {
  static const char* kCodes[] = {"15", "16", "21", "25", "32", "37", "42", "43"};
  return std::find(std::begin(kCodes), std::end(kCodes), prefCode) != std::end(kCodes);
}

std::string CalcSheetRoutine(const SheetData& data) {
  for (std::size_t s = 0; s < 3; ++s)
    if (data.Tables.full[s][0].ColCount() >= 13) return "PrintCalcSheetSplit";
  return "PrintCalcSheet";
}

bool AllRoutinesExist(const std::vector<DispatchStep>& steps) {
  for (const DispatchStep& s : steps)
    if (!s.isMessage && !FindPrintRoutine(s.text)) return false;
  return true;
}

}  // namespace morivo::sheet
