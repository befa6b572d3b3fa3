#pragma once
// The names the program gives the files it works with beside a store: the
// new file being written, the old file kept until a set is whole, and the
// record of a set being replaced. Each carries a mark no person would type,
// so that only the program's own files are ever taken for its leftovers: a
// user's ".InfoA.CSV.202403" or ".DataTotalA.csv.backup" is the user's.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morivo::disk {

enum class WorkKind {
  temporary,  // new contents, until renamed over the file
  oldCopy,    // a second name (or a copy) of the file replaced, until the set is whole
  setRecord,  // what a set of files being replaced is doing, until it is whole
  doneRecord, // the same record once every file of its set is in place
  undoneRecord,  // the same record once its set is put back, until the user is told
};

// The folder name a set's record is made beside: "." + this + mark.
inline constexpr char kRecordOwnerName[] = "MorivoCareA";

// ".<name>.<kind>~mca~<twelve letters or digits>" beside target, the letters
// random: a name O_EXCL may find taken is made again by the caller.
std::string WorkNameBeside(const std::filesystem::path& target, WorkKind kind);
// The record's name in folder.
std::string RecordNameIn(const std::filesystem::path& folder, WorkKind kind);

struct WorkName {
  std::string of;  // the name of the file it works for (a record: kRecordOwnerName)
  WorkKind kind = WorkKind::temporary;
};
// What a file name in a folder is, where it is one of the program's own work
// names; nothing for any other name.
std::optional<WorkName> ReadWorkName(std::string_view fileName);

// A record's name as another kind of record (done, undone): the same
// letters, another kind.
std::string RecordNameAs(std::string_view recordName, WorkKind kind);
// Whether kind is one of a set's records.
bool IsRecordKind(WorkKind kind);

}  // namespace morivo::disk
