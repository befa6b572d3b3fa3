#pragma once
// Whole-file, atomic reads and writes of the stores.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/disk/replace.h"
#include "core/store/data_folder.h"
#include "core/store/guard.h"
#include "core/store/io_result.h"
#include "core/text/large_block.h"
#include "core/text/lines.h"

namespace morivo::store {

// The whole file; nothing when it does not exist or cannot be read, and
// nothing, without waiting, when it is no regular file (a pipe, a device, a
// folder) or a link: a link in the program's folder may lead anywhere, and
// what it leads to is never taken in as the program's own. A file that
// changes while it is read is read again (see ReadStoreFile).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The same in one block of memory at the file's size, for the readers of
// large stores (no copy, no zero fill of a string first).
std::optional<LargeBytes> ReadLargeFile(const std::filesystem::path& path);

// A store file as a command or a screen finds it. A store that exists but
// cannot be read (no permission, a folder, a pipe or a link in its place, a
// read error), or that holds a line which would not come back whole, must
// never be written: problem then names the file (and the line), and the
// caller says what it will not do.
struct StoreFile {
  bool exists = false;
  std::string text;     // the whole file; empty when missing or unreadable
  std::string problem;  // empty when the store may be used and rewritten
  FileStamp stamp;      // the file the text was read from, as it was then
};
// A store is stamped before it is read and looked at again after: a store
// another tool rewrote in place while it was read (a slow network folder, a
// large store) is read again, and after a few tries is unreadable, so that
// no mix of old and new bytes is ever taken, or written back, for the store.
// checkLines: look for broken lines here (a reader that parses the lines
// itself may look for them on its way instead).
StoreFile ReadStoreFile(const std::filesystem::path& path, bool checkLines = true);
// The problem of a store that exists but cannot be read; with a line number,
// of a store whose line does not come back whole.
std::string UnreadableStoreMessage(const std::filesystem::path& path, std::size_t line = 0);

// Writes bytes to a temporary file in the same folder, flushes it to disk and
// renames it over path. On any failure the old file stays as it was. The
// new file keeps the rights of the one it replaces (see disk::NewRights); a
// store this user may not write, or another user's in a folder where only a
// file's owner may replace it, is refused, not replaced. The write is
// checked as GuardedWrite says. A file put in place whose folder could not
// be flushed is saved, but not known to be on the disk: the result is ok,
// and its message says so (UnconfirmedWriteNote).
IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, WriteGuard guard);

// What a write that put its new contents in place still says when the
// folder's flush failed (error, an errno): a power cut may yet lose them.
std::string UnconfirmedWriteNote(int error);

// Why a store is not saved when this user may not write it: it names the
// file and says whom to ask.
// doing: what was given up, as the message names it: a save, or a set's
// action ("リストア（復元）").
inline constexpr char kSaving[] = "保存";
std::string NotWritableMessage(const std::filesystem::path& path, std::string_view doing = kSaving);
// Why a store is not saved over another user's file in a folder where only
// a file's owner may replace it: it names the owner and the folder's rule.
std::string OwnerOnlyMessage(const std::filesystem::path& path, unsigned owner, std::string_view doing = kSaving);
// Why the new file for path could not be made or put in place (failure is
// no disk::ReplaceFailure::none), error the system's reason; tail says what
// became of the files. replaced: what stood at the name (its owner is named
// where only the owner may replace it, its group where that could not be
// kept); lost: what that group's members, or its former owner, would have
// lost.
std::string ReplaceFailureMessage(const std::filesystem::path& path, disk::ReplaceFailure failure, int error,
                                  std::string_view tail, const disk::NameState& replaced = {},
                                  const disk::LostRights& lost = {}, std::string_view doing = kSaving);

// The bytes of a large file, a piece at a time: each call is handed an empty
// piece and puts the next bytes into it; a piece left empty ends the file.
// So a store of a million rows is never held whole in memory to be written.
using BytePieces = std::function<void(std::string& piece)>;

// The number of the first line of a store text that holds a byte no store
// line can hold as it stands (a NUL, or a lead byte without its second
// byte), or 0 when every line comes back whole. A store with such a line is
// never rewritten: the rewrite would lose or change that record.
std::size_t FirstBrokenLine(std::string_view text);

namespace testing {
// Called between the first piece of a file read and the rest (nullptr: no
// call), so a test can rewrite the file while it is read.
using ReadPauseFunction = void (*)(const char* path);
void SetReadPauseFunction(ReadPauseFunction fn);
}  // namespace testing

}  // namespace morivo::store
