/*
 * Makes and reads back the names of work files, built from a leading dot, the name worked for, a
 * kind word, a fixed mark and twelve letters or digits. NameOf builds all of them, and
 * ReadWorkName takes one apart from its end, since the name worked for may hold dots itself. Both
 * take the kind word from KindWord, so a word changed there makes files already on disk unknown to
 * ReadWorkName.
 */
#include "core/disk/work_names.h"

#include <sys/random.h>
#include <unistd.h>

namespace morivo::disk {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kMark = "~mca~";
constexpr std::size_t kRandomLetters = 12;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string_view KindWord(WorkKind kind) {
  switch (kind) {
    case WorkKind::temporary: return "tmp";
    case WorkKind::oldCopy: return "old";
    case WorkKind::setRecord: return "set";
    case WorkKind::doneRecord: return "done";
    case WorkKind::undoneRecord: return "undone";
  }
  return "tmp";
}

std::string RandomLetters() {
  unsigned char random[kRandomLetters] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // Without the kernel's random bytes the name need only differ from its
    // neighbours': O_EXCL refuses one that is taken.
    static unsigned counter = 0;
    // The counter makes names of one process differ and the process id those of two. The shifts
    // run from 0 to 55, within the 64 bits of the seed.
    const unsigned long long seed =
        static_cast<unsigned long long>(::getpid()) * 7919u + static_cast<unsigned long long>(++counter) * 104729u;
    for (unsigned i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> ((i * 5) % 56));
  }
  std::string letters;
  // The 1 taken off leaves out the string's closing null byte, so r picks one of 62 characters.
  for (unsigned char r : random) letters += kLetters[r % (sizeof kLetters - 1)];
  return letters;
}

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string NameOf(std::string_view of, WorkKind kind, std::string_view letters) {
  return "." + std::string(of) + "." + std::string(KindWord(kind)) + std::string(kMark) + std::string(letters);
}

}  // namespace

std::string WorkNameBeside(const fs::path& target, WorkKind kind) {
  return (target.parent_path() / NameOf(target.filename().string(), kind, RandomLetters())).string();
}

std::string RecordNameIn(const fs::path& folder, WorkKind kind) {
  return (folder / NameOf(kRecordOwnerName, kind, RandomLetters())).string();
}

std::optional<WorkName> ReadWorkName(std::string_view file) {
  if (file.size() < kRandomLetters || file.front() != '.') return std::nullopt;
  const std::string_view letters = file.substr(file.size() - kRandomLetters);
  for (char c : letters)
    if (!IsLetterOrDigit(c)) return std::nullopt;
  // The length cannot go below zero: in a name of just twelve characters the leading dot is among
  // the letters and was refused above.
  std::string_view rest = file.substr(1, file.size() - 1 - kRandomLetters);
  if (!rest.ends_with(kMark)) return std::nullopt;
  rest.remove_suffix(kMark.size());
  for (WorkKind kind :
       {WorkKind::temporary, WorkKind::oldCopy, WorkKind::setRecord, WorkKind::doneRecord, WorkKind::undoneRecord}) {
    // The dot belongs to the tail, so a name ending in ".undone" is not taken for ".done". For
    // ".InfoA.CSV.tmp~mca~" and twelve letters, rest is "InfoA.CSV.tmp" here, and of becomes
    // "InfoA.CSV".
    const std::string tail = "." + std::string(KindWord(kind));
    if (rest.size() <= tail.size() || !rest.ends_with(tail)) continue;
    const std::string_view of = rest.substr(0, rest.size() - tail.size());
    // A record stands for its folder, never for a file of it, and an old
    // copy for a file; a record is written as a temporary first.
    const bool record = IsRecordKind(kind);
    if (of.empty() || (kind != WorkKind::temporary && record != (of == kRecordOwnerName))) return std::nullopt;
    return WorkName{std::string(of), kind};
  }
  return std::nullopt;
}

std::string RecordNameAs(std::string_view recordName, WorkKind kind) {
  // recordName must have at least twelve characters, as a record's name does; substr throws on a
  // shorter one.
  const std::string_view letters = recordName.substr(recordName.size() - kRandomLetters);
  return NameOf(kRecordOwnerName, kind, letters);
}

bool IsRecordKind(WorkKind kind) {
  return kind == WorkKind::setRecord || kind == WorkKind::doneRecord || kind == WorkKind::undoneRecord;
}

}  // namespace morivo::disk
