#pragma once
// The benefit-management file an office submits every month, and its reader:
// line 0 the control record (data kind "821" in field 4, the submitting
// office in field 7, submission month in field 10), line 1 a summary record
// (kind "8211" in field 2, the office again in field 4), then one detail
// record per client and service (field 9 "99" marks a record that is not
// used), and last an end record (record kind "3" in field 0).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/benefit/records.h"
#include "core/store/masters.h"

namespace morivo::benefit {

using OfficeRows = std::vector<store::TProviderOfficeRecord>;

// Splits one line of a benefit-management file. Only commas separate fields;
// a field in double quotes may hold commas and doubled quotes, and blanks
// inside a field stay in it (blanks around an unquoted field are dropped).
// The stores keep the comma-text rules of SplitCommaText instead.
void SplitBenefitLine(std::string_view line, Fields& out);
Fields SplitBenefitLine(std::string_view line);

// The five calendar months before a submission month "YYYYMM", newest first:
// 202602 -> 202601, 202512, 202511, 202510, 202509. Nothing when the text is
// not six digits with a month 01..12.
std::optional<std::array<std::string, 5>> PreviousMonthLabels(std::string_view submissionMonth);

// The summary of a read (SGridEx2_T).
struct TReadSummary {
  std::string submissionMonth;             // 提出月
  int clientCount = 0;                     // 利用者数: runs of equal person keys
  int dataCount = 0;                       // データ数
  std::array<std::string, 5> monthLabels;  // the five months before 提出月
  std::array<int, 5> monthCounts{};        // rows per month label
  int outOfRange = 0;                      // 範囲外

  // Row 0 and row 1 of the summary table; both emptied when nothing is read.
  Fields CaptionRow() const;
  Fields DataRow() const;
};

// The summary of rows read from a file with the given submission month.
TReadSummary SummarizeRead(const std::string& submissionMonth,
                           const std::array<std::string, 5>& monthLabels, const CumulativeRows& rows);

// A read that has not been moved into the store yet.
struct TCurrentRead {
  std::string fileName;  // the file's name without its folder (Label_FileName)
  CumulativeRows rows;   // 整理番号 holds the row number "1", "2", ... in file order
  TReadSummary summary;
};

struct TReadResult {
  bool ok = false;
  std::string message;  // the refusal, or the message that the read has finished
  TCurrentRead read;
  // The office numbers the file names as the one that submits it: the control
  // record's, then any other that a summary record names; each once, empty
  // ones left out.
  std::vector<std::string> fileOffices;
};

// The name of a file without its folder, as cp932 text.
std::string FileNameText(const std::filesystem::path& path);
// The whole path, as cp932 text.
std::string PathText(const std::filesystem::path& path);

// The refusal of a chosen file whose name cp932 cannot hold or holds a line
// end (the name goes into the stores and onto the sheets); empty when the
// name may be used. The screen asks it as soon as a file is chosen;
// ReadBenefitFile asks it again.
std::string FileNameRefusal(const std::filesystem::path& path);

// Reads a chosen file: refuses an empty choice, a missing file, a claim file
// ("SE…"), a file whose name is already in the history and a file that is not
// benefit-management data, in that order, each with its message; a file that
// cannot be read, or is cut short (its last line is no end record) or
// broken, is refused with a message that names the file (and the line).
// Office names come from the last master row of the same office number.
TReadResult ReadBenefitFile(const std::filesystem::path& path, const HistoryRows& history,
                            const OfficeRows& offices);

// --- questions the screen asks around a read (lines separated by CR) -------

// Before a new read replaces one that has not been moved.
std::string ReadDiscardQuestion(std::string_view currentFileName);
// Before the file dialog.
std::string ReadStartQuestion();
// After the file dialog, with the whole path of the chosen file.
std::string ReadFileQuestion(const std::filesystem::path& path);
// Refusal when the dialog gave no file name.
std::string NoFileChosenMessage();
// After an accepted read.
std::string ReadFinishedMessage(std::string_view fileName);

// The numbers of fileOffices that are not the registered own office's;
// nothing when no own office is registered (ownOfficeNo blank).
std::vector<std::string> OtherOffices(const std::vector<std::string>& fileOffices, std::string_view ownOfficeNo);
// Before a file that names other offices than the registered own office is
// taken: names the file, the own office's number and name, and the others.
std::string OtherOfficeQuestion(std::string_view fileName, const store::TOwnOfficeRecord& own,
                                const std::vector<std::string>& others);

}  // namespace morivo::benefit
