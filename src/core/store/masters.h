#pragma once
// The master stores and the settings line: file names, record layouts, and
// the reading and writing rules of each file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/files.h"
#include "core/text/commatext.h"

namespace morivo::store {

inline constexpr char kOwnOfficeFile[] = "InfoA.CSV";
inline constexpr char kProviderOfficeFile[] = "Service_OfficeA.CSV";
inline constexpr char kCompanyFile[] = "Service_CompanyA.CSV";
inline constexpr char kSettingsFile[] = "MorivoCareA.ini";
inline constexpr char kReadHistoryFile[] = "DataRead_HistoryA.csv";
inline constexpr char kCumulativeFile[] = "DataTotalA.csv";

// A store loaded as records in file order.
using Records = std::vector<Fields>;

// The own office (InfoA.CSV), eleven fields in this order.
struct TOwnOfficeRecord {
  std::string corpName, corpAddress, corpTel, repTitle, repName;
  std::string officeNo, officeName, officeAddress, officeTel, managerName;
  std::string addresseeIndex;  // "0".."46"; the prefecture code is index + 1

  static TOwnOfficeRecord FromFields(const Fields& f);
  Fields ToFields() const;
  // Two-digit prefecture code: the stored index + 1, so "01".."47" and "00"
  // for -1 (none chosen); an empty or non-numeric index counts as 0.
  std::string PrefCode() const;
};

// A provider office (Service_OfficeA.CSV), six fields.
struct TProviderOfficeRecord {
  std::string officeNo, officeName, address, tel, companyNo, companyName;
  static TProviderOfficeRecord FromFields(const Fields& f);
  Fields ToFields() const;
};

// An operating corporation (Service_CompanyA.CSV), five fields.
struct TCompanyRecord {
  std::string companyNo, companyName, repName, address, tel;
  static TCompanyRecord FromFields(const Fields& f);
  Fields ToFields() const;
};

// The settings line (MorivoCareA.ini): fields 0, 1 and 3 are kept unchanged.
struct TSettingsRecord {
  std::string reserved0, reserved1, lastCompanyNo, reserved3;
  static TSettingsRecord FromFields(const Fields& f);
  Fields ToFields() const;
};

// --- reading ---------------------------------------------------------------

// A multi-record store: empty and blank-only lines give no record. A missing
// file gives no records; exists tells the two apart when asked.
// room: fields each record has space for (see SplitCommaText).
Records ReadMultiRecordStore(const std::filesystem::path& path, bool* exists = nullptr,
                             std::size_t room = 0);
// A multi-record store from its bytes.
Records ParseMultiRecordText(std::string_view text, std::size_t room = 0);

// A store as a screen that may rewrite it loads it. problem is set when the
// file exists but cannot be read, or holds a line that would not come back
// whole (see StoreFile): the screen must then never write it.
struct LoadedStore {
  Records records;
  bool exists = false;
  std::string problem;
  FileStamp stamp;  // the file as it was read, for the check before a write
};
LoadedStore LoadMultiRecordStore(const std::filesystem::path& path, std::size_t room = 0);
// The same for a single-record file whose last line counts: one record or
// none.
LoadedStore LoadLastLineRecord(const std::filesystem::path& path);

// A single-record file whose last line counts (InfoA.CSV). A missing file or
// an empty last line gives no fields.
Fields ReadLastLineRecord(const std::filesystem::path& path, bool* exists = nullptr);

// The own office from InfoA.CSV in the data folder.
TOwnOfficeRecord ReadOwnOffice(bool* exists = nullptr);
// The settings line from MorivoCareA.ini: its first non-blank line counts.
TSettingsRecord ReadSettings();

// --- writing ---------------------------------------------------------------

// The writers take the stamps of what the screen loaded (see WriteGuard):
// a store changed elsewhere since is never overwritten.

// Rewrites a multi-record store whole: every field quoted, CR LF per line.
IoResult WriteMultiRecordStore(const std::filesystem::path& path, const Records& records, WriteGuard guard);
std::string FormatMultiRecordText(const Records& records);

// Rewrites a file with one comma-text line (own office, settings line).
IoResult WriteSingleRecord(const std::filesystem::path& path, const Fields& fields, WriteGuard guard);

IoResult WriteOwnOffice(const TOwnOfficeRecord& rec, WriteGuard guard);

// --- first start -----------------------------------------------------------

// True when none of the five data files exists in the data folder.
bool NoDataFilesExist();

// Creates the five data files with one line of empty fields each (the own
// office addressed to 東京都知事), under one hold of the data folder's
// write lock. Stops at the first failure, whose message says what became of
// the file that failed and which of the five were made before it. Made,
// its message is what the writes still had to say (that the files could
// not be confirmed on the disk), else empty.
IoResult NewCSVCreate();

}  // namespace morivo::store
