#pragma once
// The forms of the prefectures, one file per prefecture under this folder
// (pref13_tokyo.cpp holds every form of Tokyo; pref00_generic.cpp the
// generic forms). Each writer takes the snapshot and a print writer and
// writes the form's pages; the form table gives them their names, captions
// and orientation.
#include "core/sheet/print_tool.h"
#include "core/sheet/sheet_data.h"
#include "core/sheet/sheet_page.h"

namespace morivo::layouts {

// 00-1: the generic check sheet, for every prefecture without a form of its own.
void PrintCheckSheetGeneric(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 01-1: Hokkaido's notification.
void PrintCheckSheet01(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 02-1, 02-2 and, when no service is over 90 %, 02-3: Aomori's report set.
void PrintCheckSheet02(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 03-1: Iwate.
void PrintCheckSheet03(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 04-1: Miyagi's notification.
void PrintCheckSheet04(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 05-1: Akita's report.
void PrintCheckSheet05(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 06-1: Yamagata's report.
void PrintCheckSheet06(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 07-1: Fukushima's judgement form.
void PrintCheckSheet07(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 08-1: Ibaraki.
void PrintCheckSheet08(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 09-1: Tochigi.
void PrintCheckSheet09(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 10-1: Gunma's calculation record, landscape.
void PrintCheckSheet10(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 11-1 and its breakdown pages 11-2: Saitama's calculation sheets.
void PrintCheckSheet11(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 12-1: Chiba's calculation table.
void PrintCheckSheet12(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 13-1: Tokyo.
void PrintCheckSheet13(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 14-1 and one 14-2 for each service: Kanagawa's report of four pages.
void PrintCheckSheet14(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 15-1 and 15-2: Niigata's notification with its three service tables.
void PrintCheckSheet15(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 16-1: Toyama's report.
void PrintCheckSheet16(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 17-1: Ishikawa's notification.
void PrintCheckSheet17(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 21-1 and 21-2: Gifu's notification of the judgement.
void PrintCheckSheet21(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 18-1: Fukui's notification.
void PrintCheckSheet18(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 22-1: Shizuoka's notification.
void PrintCheckSheet22(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 19-1 and a judgement page 19-2 per service (more when a service has
// more corporations than a page holds): Yamanashi.
void PrintCheckSheet19(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 20-1: Nagano's notification.
void PrintCheckSheet20(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 23-1 and 23-2: Aichi's notification and its calculation procedure.
void PrintCheckSheet23(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 24-1: Mie's check sheet.
void PrintCheckSheet24(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 29-1: Nara's report.
void PrintCheckSheet29(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 26-1 and 26-2: Kyoto's notification and, on its back, the statement of
// reasons.
void PrintCheckSheet26(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 27-1 and 27-2: Osaka's check sheet.
void PrintCheckSheet27(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 28-1: Hyogo's judgement form; then, as a job of its own, the tally 28-2:
// landscape pages for each service.
void PrintCheckSheet28(const sheet::SheetData& d, sheet::PrintWriter& writer);
void PrintTallySheet28(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 33-1 and 33-2: Okayama's notification.
void PrintCheckSheet33(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 34-1 and 34-2: Hiroshima's notification.
void PrintCheckSheet34(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 35-1 to 35-4: Yamaguchi's notification; the last page takes no data.
void PrintCheckSheet35(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 25-1: Shiga's report; 25-2: its judgement form, a page a service.
void PrintCheckSheet25(const sheet::SheetData& d, sheet::PrintWriter& writer);
void PrintJudgeForm25(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 32-1: Shimane's notification; 32-2: its judgement form, a page a service.
void PrintCheckSheet32(const sheet::SheetData& d, sheet::PrintWriter& writer);
void PrintJudgeForm32(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 37-2: Kagawa's judgement form, a page a service.
void PrintJudgeForm37(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 30-1, 30-2 and 30-3: Wakayama's judgement form and its ranking page.
void PrintCheckSheet30(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 31-1 and 31-2: Tottori's notification.
void PrintCheckSheet31(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 38-1: Ehime's check sheet.
void PrintCheckSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 38-2: Ehime's attachment sheet (offices 3 on) and tie sheet, on its own frame.
void PrintAttachSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer);
void PrintTieAttachSheet38(const sheet::SheetData& d, sheet::PrintWriter& writer);
// Ehime's attachment frame alone.
void DrawAttachLayout38(sheet::SheetPage& page);
// 39-1: Kochi's notification.
void PrintCheckSheet39(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 40-1: Fukuoka's notification.
void PrintCheckSheet40(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 42-1: Nagasaki's notification; 42-2: its judgement form, a page a service.
void PrintCheckSheet42(const sheet::SheetData& d, sheet::PrintWriter& writer);
void PrintJudgeForm42(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 43-1: Kumamoto's judgement form, a page a service.
void PrintJudgeForm43(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 44-1: Oita's notification.
void PrintCheckSheet44(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 45-1, 45-2 and the ranking page 45-3: Miyazaki's notification.
void PrintCheckSheet45(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 46-1, 46-2 and the ranking page 46-3: Kagoshima's judgement form.
void PrintCheckSheet46(const sheet::SheetData& d, sheet::PrintWriter& writer);
// 47-1 and 47-2: Okinawa's report.
void PrintCheckSheet47(const sheet::SheetData& d, sheet::PrintWriter& writer);

}  // namespace morivo::layouts
