/*
 * Holds what differs between prefectures in the printed sheets as a table built at compile time,
 * and answers questions about a prefecture from its row. DispatchCode turns the code text into a
 * number, PrefectureOf finds the row with that number in the active table, and the callers read
 * one field of it. The active table is a single span shared by the whole program, which
 * ScopedPrefectureTable replaces for its own lifetime. PrefectureName stays off this path: it
 * indexes the built-in rows directly, so those must stand in code order.
 */
#include "core/sheet/prefecture_table.h"

#include "core/text/strutil.h"

namespace morivo::sheet {
namespace {

using P = AttachPeriod;

// A step that runs a routine. Only the pointer is kept, so the name must be a string that lives as
// long as the table, as a literal does. MainSheetSteps hands the name on as text, so a misspelt
// one still compiles here.
constexpr PrefectureStep Run(const char* routine) { return {false, routine}; }
// A step that shows a message. It differs from Run only in the flag, which is what tells a reader
// of the steps whether the text is a routine name or words for the user. The text must not be
// null, since MainSheetSteps drops a step without one.
constexpr PrefectureStep Msg(const char* text) { return {true, text}; }

// Stands between two routines of Shiga (25): the check sheet runs, this announces the judge form,
// then PrintJudgeForm25 runs. The order of the entries in mainSteps is the order MainSheetSteps
// returns them in.
constexpr char kJudgeFormNext[] = "続けて判定様式を出力します。";
// The first step of Kyoto (26), ahead of its only routine, because it asks the user to set the
// printer to duplex: form 2 goes on the back of form 1. After the routine it would come too late.
// The pieces join into one text, and each "\r" starts a new line of the message, four lines here.
constexpr char kKyotoDuplex[] =
    "京都府の提出用紙は様式１の裏面に様式２を印刷する必要があるようです。\r"
    "両面印刷が可能なプリンタならば両面印刷に設定してください。\r"
    "両面印刷が出来ないプリンタの場合は印刷設定画面で１ページづつ指定し\r"
    "用紙を表裏印刷してください。";
// Used by Hyogo (28), between the check sheet and PrintTallySheet28.
constexpr char kTallyNext[] = "続けて集計表を出力します。";
// Shared by Shimane (32) and Nagasaki (42), whose second routine is a judge form that the message
// calls 判定様式２. A change of the wording shows in both; Shiga has its own text without the number.
constexpr char kJudgeForm2Next[] = "続けて「判定様式２」を出力します。";
// The first step of Yamaguchi (35), for the same reason as Kyoto's: the printer has to be set
// before the sheet goes out. Here duplex is only recommended, so the wording is softer and the two
// texts are kept apart.
constexpr char kYamaguchiDuplex[] =
    "山口県では「可能な限り両面コピーにより提出」を推奨しています。\r"
    "両面印刷が可能なプリンタでは両面印刷に設定し印刷を行ってください。\r"
    "両面印刷が出来ないプリンタでも印刷設定画面で１ページづつ印刷する\r"
    "ページを指定することによって両面印刷をすることが出来ます。";

// Saitama (11) and Hyogo (28) have no attachment sheet of the standard
// design, Ehime (38) has sheets of a form of its own, and Tokushima (36)
// and Saga (41) print the generic forms.
constexpr PrefectureRow kRows[] = {
    {.code = 0, .name = "不明", .ownForms = false,
     .mainSteps = {Run("PrintCheckSheetGeneric")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheetGeneric", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 1, .name = "北海道", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet01")},
     .capacity = 1, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet01", .attach = {.formNo = 2, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::DateRange},
    {.code = 2, .name = "青森県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet02")},
     .capacity = 3, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet02", .attach = {.formNo = 4, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 5, .tiePeriod = P::HalfYear},
    {.code = 3, .name = "岩手県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet03")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet03", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 4, .name = "宮城県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet04")},
     .capacity = 6, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet04", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 5, .name = "秋田県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet05")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet05", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 6, .name = "山形県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet06")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet06", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 7, .name = "福島県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet07")},
     .capacity = 3, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet07", .attach = {.formNo = 2, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 8, .name = "茨城県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet08")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet08", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 9, .name = "栃木県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet09")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet09", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 10, .name = "群馬県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet10")},
     .capacity = 3, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet10", .attach = {.formNo = 2, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 11, .name = "埼玉県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet11")},
     .capacity = 0, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = false, .tieButton = false,
     .attachRoutine = "PrintAttachSheetGeneric", .attach = {},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 12, .name = "千葉県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet12")},
     .capacity = 1, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet12", .attach = {.formNo = 2, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 13, .name = "東京都", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet13")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet13", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 14, .name = "神奈川県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet14")},
     .capacity = 9, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet14", .attach = {.formNo = 3, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 15, .name = "新潟県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet15")},
     .capacity = 3, .ranksByTotal = true, .monthlyFormDialog = true, .calcButton = true, .tieButton = false,
     .attachRoutine = "PrintAttachSheet15", .attach = {.formNo = 3, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 16, .name = "富山県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet16")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = true, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet16", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 17, .name = "石川県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet17")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet17", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 18, .name = "福井県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet18")},
     .capacity = 1, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet18", .attach = {.formNo = 2, .period = P::DateRange, .ownNameProportional = true},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 19, .name = "山梨県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet19")},
     .capacity = 5, .ranksByTotal = true, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet19", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 20, .name = "長野県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet20")},
     .capacity = 2, .ranksByTotal = true, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet20", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 21, .name = "岐阜県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet21")},
     .capacity = 3, .ranksByTotal = false, .monthlyFormDialog = true, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet21", .attach = {.formNo = 3, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 22, .name = "静岡県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet22")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet22", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 23, .name = "愛知県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet23")},
     .capacity = 5, .ranksByTotal = true, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet23", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 24, .name = "三重県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet24")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet24", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 25, .name = "滋賀県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet25"), Msg(kJudgeFormNext), Run("PrintJudgeForm25")},
     .capacity = 2, .ranksByTotal = true, .monthlyFormDialog = true, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet25", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 26, .name = "京都府", .ownForms = true,
     .mainSteps = {Msg(kKyotoDuplex), Run("PrintCheckSheet26")},
     .capacity = 5, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet26", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 27, .name = "大阪府", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet27")},
     .capacity = 4, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet27", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 28, .name = "兵庫県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet28"), Msg(kTallyNext), Run("PrintTallySheet28")},
     .capacity = 0, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheetGeneric", .attach = {},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 29, .name = "奈良県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet29")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet29", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 30, .name = "和歌山県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet30")},
     .capacity = 3, .ranksByTotal = true, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet30", .attach = {.formNo = 4, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 5, .tiePeriod = P::HalfYear,
     .officeOrder = OfficeOrder::Busiest},
    {.code = 31, .name = "鳥取県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet31")},
     .capacity = 1, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet31", .attach = {.formNo = 3, .period = P::DateRange, .ownNameProportional = true},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 32, .name = "島根県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet32"), Msg(kJudgeForm2Next), Run("PrintJudgeForm32")},
     .capacity = 1, .ranksByTotal = true, .monthlyFormDialog = true, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet32", .attach = {.formNo = 3, .period = P::DateRange, .ownNameProportional = true},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 33, .name = "岡山県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet33")},
     .capacity = 1, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet33", .attach = {.formNo = 3, .period = P::None},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 34, .name = "広島県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet34")},
     .capacity = 4, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet34", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 35, .name = "山口県", .ownForms = true,
     .mainSteps = {Msg(kYamaguchiDuplex), Run("PrintCheckSheet35")},
     .capacity = 4, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet35", .attach = {.formNo = 5, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 6, .tiePeriod = P::HalfYear},
    {.code = 36, .name = "徳島県", .ownForms = false,
     .mainSteps = {Run("PrintCheckSheetGeneric")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheetGeneric", .attach = {},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 37, .name = "香川県", .ownForms = true,
     .mainSteps = {Run("PrintJudgeForm37")},
     .capacity = 2, .ranksByTotal = true, .monthlyFormDialog = true, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet37", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 38, .name = "愛媛県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet38")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet38", .attach = {},
     .tieRoutine = "PrintTieAttachSheet38", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 39, .name = "高知県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet39")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet39", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 40, .name = "福岡県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet40")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet40", .attach = {.formNo = 2, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 41, .name = "佐賀県", .ownForms = false,
     .mainSteps = {Run("PrintCheckSheetGeneric")},
     .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheetGeneric", .attach = {},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 42, .name = "長崎県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet42"), Msg(kJudgeForm2Next), Run("PrintJudgeForm42")},
     .capacity = 2, .ranksByTotal = true, .monthlyFormDialog = true, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet42", .attach = {.formNo = 4, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 5, .tiePeriod = P::HalfYear},
    {.code = 43, .name = "熊本県", .ownForms = true,
     .mainSteps = {Run("PrintJudgeForm43")},
     .capacity = -1, .ranksByTotal = true, .monthlyFormDialog = true, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet43", .attach = {.formNo = 3, .period = P::HalfYear, .tenthHalfWidth = true},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
    {.code = 44, .name = "大分県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet44")},
     .capacity = 1, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet44", .attach = {.formNo = 2, .period = P::DateRange, .ownNameProportional = true},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 3, .tiePeriod = P::HalfYear},
    {.code = 45, .name = "宮崎県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet45")},
     .capacity = 3, .ranksByTotal = true, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet45", .attach = {.formNo = 4, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 5, .tiePeriod = P::HalfYear,
     .officeOrder = OfficeOrder::Busiest},
    {.code = 46, .name = "鹿児島県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet46")},
     .capacity = 3, .ranksByTotal = true, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet46", .attach = {.formNo = 4, .period = P::DateRange},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 5, .tiePeriod = P::HalfYear,
     .officeOrder = OfficeOrder::Busiest},
    {.code = 47, .name = "沖縄県", .ownForms = true,
     .mainSteps = {Run("PrintCheckSheet47")},
     .capacity = 6, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
     .attachRoutine = "PrintAttachSheet47", .attach = {.formNo = 3, .period = P::HalfYear},
     .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 4, .tiePeriod = P::HalfYear},
};
// One row for code 0 and one for each of the 47 prefectures. PrefectureName takes kRows[n] for
// code n, so the row's place must equal its code: kRows[13] has to be 東京都. The assertion counts
// the rows but does not look at their order, so a new or moved row must keep that order by hand.
static_assert(std::size(kRows) == 48);

// A code outside the list prints the generic forms and names no prefecture.
constexpr PrefectureRow kOutside = {
    .code = -1, .name = "不明", .ownForms = false,
    .mainSteps = {Run("PrintCheckSheetGeneric")},
    .capacity = 2, .ranksByTotal = false, .monthlyFormDialog = false, .calcButton = true, .tieButton = true,
    .attachRoutine = "PrintAttachSheetGeneric", .attach = {},
    .tieRoutine = "PrintTieAttachSheet", .tieFormNo = 0, .tiePeriod = P::HalfYear};

// The one place that holds which table is in use. It returns a reference to the span itself, not a
// copy, so ScopedPrefectureTable can assign through it and every later lookup by PrefectureOf sees
// the new rows.
std::span<const PrefectureRow>& Active() {
  // Set to the built-in rows on the first call and kept from then on; later calls skip the
  // initialisation, so a table put in by assignment stays until something assigns again. The span
  // owns nothing: whatever rows it is given must outlive their use here.
  static std::span<const PrefectureRow> rows = kRows;
  return rows;
}

}  // namespace

// The rows in use now, which inside a ScopedPrefectureTable are that object's rows. The span is
// returned by value, so one kept by a caller goes on showing the old rows after the active table
// changes; ask again rather than store it.
std::span<const PrefectureRow> Prefectures() { return Active(); }

// The compiled-in rows, whatever table is active. Their storage is static, so this span stays
// valid for the whole run, unlike one from Prefectures that may show rows lent by a
// ScopedPrefectureTable.
std::span<const PrefectureRow> BuiltInPrefectures() { return kRows; }

// The number a code text stands for when a form is chosen. Text that does not read as a number
// becomes 13, so it gets Tokyo's forms, not the generic ones. A text "0" is a number and stays 0,
// which leads to the row of no selected prefecture. The whole text is read, where PrefectureName
// takes only its first two characters: "13101" gives 13101 here but 東京都 there.
int DispatchCode(std::string_view prefCode) { return static_cast<int>(ToIntDef(prefCode, 13)); }

// The row of a code in the active table, and never a failure: each code gets some row, so callers
// use the result without a check. The reference points into the table itself, so one taken while a
// ScopedPrefectureTable stands is valid only as long as the rows lent to it.
const PrefectureRow& PrefectureOf(std::string_view prefCode) {
  const int code = DispatchCode(prefCode);
  // Searches by the code field and not by position, so an active table may be shorter than the
  // built-in one or in another order. If two rows share a code, the first one wins.
  for (const PrefectureRow& row : Active())
    if (row.code == code) return row;
  // Reached by a number that no active row has, such as 48 with the built-in table. This row is
  // not the same as row 0: its code is -1, its tie form number is 0 where row 0 has 3, and its
  // attach fields are left at their defaults where row 0 asks for form 2 and a half-year period.
  // With a shorter active table, a real prefecture missing from it also ends here.
  return kOutside;
}

// The name of the prefecture that a longer number begins with, or 不明. It reads the built-in rows
// even while another table is active, so a name changed in a ScopedPrefectureTable shows in
// PrefectureLine but not here.
std::string PrefectureName(std::string_view code) {
  // Only the first two characters count: "1370100001" gives 13, and "05" gives 5. A shorter or
  // empty text is no error, as substr takes what there is. The fallback is 0 and not the 13 of
  // DispatchCode, so an unreadable code is reported as unknown instead of passing for Tokyo.
  const long long n = ToIntDef(code.substr(0, 2), 0);
  // Guards the index below: anything outside 1 to 47 would read past the rows or, for a negative
  // number, before them. Code 0 is turned away too, with the same 不明 that its row holds.
  if (n < 1 || n > 47) return "不明";
  // Direct indexing, with no comparison of the code field, which is why the order of kRows
  // matters: n = 27 must land on 大阪府.
  return kRows[n].name;
}

// The line that tells the user whose forms will be printed. The tests run from the most general
// case to the particular: no office of one's own, then no prefecture chosen, then the row's name
// with the kind of form.
std::string PrefectureLine(const std::string& prefCode, bool ownOfficeExists) {
  // Without an own office the code is not looked at, and the line offers Tokyo's form as a
  // reference. The text is fixed, so it keeps naming Tokyo even when another table is active; 13
  // is also the number DispatchCode falls back to.
  if (!ownOfficeExists) return "参考（13.東京都知事提出様式）";
  const PrefectureRow& row = PrefectureOf(prefCode);
  // Tests the row's code and not the text, so "0" and "00" both come here. A code that is no
  // number does not: it has already become 13 and gets Tokyo's line. Nor does an unlisted number,
  // whose row has code -1.
  if (row.code == 0) return "（都道府県が選択されていません。";
  // Tokyo (13) has its own forms and gives "（東京都提出様式）"; Tokushima (36) has none and gives "（徳島県
  // ＜汎用様式＞）"; an unlisted 48 gives "（不明 ＜汎用様式＞）". The name is made a std::string first because two
  // plain character pointers cannot be joined with +.
  return "（" + std::string(row.name) + (row.ownForms ? "提出様式）" : " ＜汎用様式＞）");
}

// The row's capacity as it stands, and not always a positive count: the built-in rows hold 0 for
// Saitama (11) and Hyogo (28) and -1 for Kumamoto (43), against 9 for Kanagawa (14). A caller must
// deal with zero and negative values before it loops or divides by it.
int MainSheetCapacity(const std::string& prefCode) { return PrefectureOf(prefCode).capacity; }

// Read by BuildMonthlyTables to choose the order of TJN. When true, a row's key is 99999 less its
// total, then the corporation number, so a total of 120 gives 99879 and comes before a total of 95
// with 99904. When false, TJN stays in the order of corporation numbers.
bool RanksByTotal(const std::string& prefCode) { return PrefectureOf(prefCode).ranksByTotal; }

// Puts another table in use until this object is destroyed. The present span is saved in the
// initialiser list, before the body overwrites it; saved any later, the destructor would put back
// the new rows. The rows are not copied, so the caller must keep them alive at least as long as
// this object.
ScopedPrefectureTable::ScopedPrefectureTable(std::span<const PrefectureRow> rows) : previous_(Active()) {
  // From here on PrefectureOf and all that asks it, the functions of dispatch.cpp included, use
  // these rows. A code they lack gets kOutside and not its built-in row, so an empty span sends
  // each code there.
  Active() = rows;
}

// Puts back the table that was active at construction, which need not be the built-in one: scopes
// may be nested. They must end in the reverse order of their start, as local objects do; otherwise
// an outer scope that ends first would have its rows made active again by the inner one.
ScopedPrefectureTable::~ScopedPrefectureTable() { Active() = previous_; }

}  // namespace morivo::sheet
