#include "core/store/masters.h"

#include <optional>

#include "core/text/lines.h"
#include "core/text/strutil.h"

namespace morivo::store {
namespace fs = std::filesystem;

TOwnOfficeRecord TOwnOfficeRecord::FromFields(const Fields& f) {
  TOwnOfficeRecord r;
  std::string* m[] = {&r.corpName,   &r.corpAddress,  &r.corpTel,    &r.repTitle,
                      &r.repName,    &r.officeNo,     &r.officeName, &r.officeAddress,
                      &r.officeTel,  &r.managerName,  &r.addresseeIndex};
  for (std::size_t i = 0; i < std::size(m); ++i) *m[i] = FieldAt(f, i);
  return r;
}

Fields TOwnOfficeRecord::ToFields() const {
  return {corpName,  corpAddress,   corpTel,   repTitle,    repName,       officeNo,
          officeName, officeAddress, officeTel, managerName, addresseeIndex};
}

std::string TOwnOfficeRecord::PrefCode() const {
  return PadLeftZero(std::to_string(ToIntDef(addresseeIndex, 0) + 1), 2);
}

TProviderOfficeRecord TProviderOfficeRecord::FromFields(const Fields& f) {
  return {FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3), FieldAt(f, 4), FieldAt(f, 5)};
}
Fields TProviderOfficeRecord::ToFields() const {
  return {officeNo, officeName, address, tel, companyNo, companyName};
}

TCompanyRecord TCompanyRecord::FromFields(const Fields& f) {
  return {FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3), FieldAt(f, 4)};
}
Fields TCompanyRecord::ToFields() const { return {companyNo, companyName, repName, address, tel}; }

TSettingsRecord TSettingsRecord::FromFields(const Fields& f) {
  return {FieldAt(f, 0), FieldAt(f, 1), FieldAt(f, 2), FieldAt(f, 3)};
}
Fields TSettingsRecord::ToFields() const { return {reserved0, reserved1, lastCompanyNo, reserved3}; }

Records ParseMultiRecordText(std::string_view text, std::size_t room) {
  // Line by line in place: a large store is not copied into a list of lines
  // first.
  Records out;
  ForEachLine(text, [&](std::string_view line, std::size_t) {
    Fields f = SplitCommaText(line, room);
    if (!f.empty()) out.push_back(std::move(f));
  });
  return out;
}

Records ReadMultiRecordStore(const fs::path& path, bool* exists, std::size_t room) {
  auto text = ReadWholeFile(path);
  if (exists) *exists = text.has_value();
  return text ? ParseMultiRecordText(*text, room) : Records{};
}

LoadedStore LoadMultiRecordStore(const fs::path& path, std::size_t room) {
  StoreFile f = ReadStoreFile(path);
  LoadedStore s{ParseMultiRecordText(f.text, room), f.exists, std::move(f.problem), f.stamp};
  return s;
}

LoadedStore LoadLastLineRecord(const fs::path& path) {
  StoreFile f = ReadStoreFile(path);
  LoadedStore s{{}, f.exists, std::move(f.problem), f.stamp};
  auto lines = SplitLines(f.text);
  if (!lines.empty()) s.records.push_back(SplitCommaText(lines.back()));
  return s;
}

Fields ReadLastLineRecord(const fs::path& path, bool* exists) {
  auto text = ReadWholeFile(path);
  if (exists) *exists = text.has_value();
  if (!text) return {};
  auto lines = SplitLines(*text);
  return lines.empty() ? Fields{} : SplitCommaText(lines.back());
}

TOwnOfficeRecord ReadOwnOffice(bool* exists) {
  return TOwnOfficeRecord::FromFields(ReadLastLineRecord(DataPath(kOwnOfficeFile), exists));
}

TSettingsRecord ReadSettings() {
  Records r = ReadMultiRecordStore(DataPath(kSettingsFile));
  return TSettingsRecord::FromFields(r.empty() ? Fields{} : r.front());
}

std::string FormatMultiRecordText(const Records& records) {
  std::string out;
  for (const Fields& f : records) {
    out += JoinQuotedFields(f);
    out += "\r\n";
  }
  return out;
}

IoResult WriteMultiRecordStore(const fs::path& path, const Records& records, WriteGuard guard) {
  return WriteFileAtomic(path, FormatMultiRecordText(records), guard);
}

IoResult WriteSingleRecord(const fs::path& path, const Fields& fields, WriteGuard guard) {
  return WriteFileAtomic(path, JoinCommaText(fields) + "\r\n", guard);
}

IoResult WriteOwnOffice(const TOwnOfficeRecord& rec, WriteGuard guard) {
  return WriteSingleRecord(DataPath(kOwnOfficeFile), rec.ToFields(), guard);
}

bool NoDataFilesExist() {
  // A file whose state cannot be found out (a disk or network error) may be
  // there: the first creation would write blank stores over it.
  for (const char* name :
       {kOwnOfficeFile, kCompanyFile, kProviderOfficeFile, kReadHistoryFile, kCumulativeFile}) {
    const FileStamp now = StampOfPath(DataPath(name));
    if (now.exists || now.error) return false;
  }
  return true;
}

IoResult NewCSVCreate() {
  struct Blank {
    const char* name;
    std::size_t fields;
  };
  const Blank blanks[] = {{kOwnOfficeFile, 11}, {kCompanyFile, 5}, {kProviderOfficeFile, 6},
                          {kReadHistoryFile, 8}, {kCumulativeFile, 10}};
  const char* const noneMade = "\rデータファイルは一つも作成していません。";
  // One lock for the whole creation: a lock that cannot be taken stops it
  // before any file is made, and no other program's write comes between
  // two of the five.
  std::optional<FolderLock> lock;
  if (IoResult locked = LockFolder(DataFolder(), LockUse::writing, lock); !locked)
    return IoResult::Fail(locked.message + noneMade);
  // The files made so far, named from what was written: a look afterwards
  // may fail, and a file that is there may be someone else's.
  std::string made;
  IoResult created = IoResult::Ok();
  for (const Blank& b : blanks) {
    Fields blank(b.fields);
    if (b.name == kOwnOfficeFile) blank[10] = "12";  // addressed to 13.東京都知事 until the user says otherwise
    // Only where none of the five files was found: there is nothing loaded
    // to check against.
    IoResult written = WriteSingleRecord(DataPath(b.name), blank, WriteGuard::LockedByCaller());
    if (written) {
      made += "「" + std::string(b.name) + "」";
      // The five are in one folder: the flush after the last one makes the
      // renames before it durable as well, and only its word is kept.
      created.message = written.message;
      continue;
    }
    // The write's own message says what failed and what became of that
    // one file; the files made before it stay.
    return IoResult::Fail(written.message +
                          (made.empty() ? std::string(noneMade) : "\r作成済みのデータファイル：" + made));
  }
  return created;
}

}  // namespace morivo::store
