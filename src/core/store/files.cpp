#include "core/store/files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "core/disk/error_text.h"
#include "core/disk/read.h"
#include "core/disk/replace.h"
#include "core/text/codec.h"

namespace morivo::store {
namespace fs = std::filesystem;
namespace {

testing::ReadPauseFunction& ReadPause() {
  static testing::ReadPauseFunction fn = nullptr;
  return fn;
}

// The program's own files are read where they are: a link at a store's name
// is never followed.
disk::ReadOptions StoreReadOptions() {
  disk::ReadOptions options;
  options.followLink = false;
  options.pause = ReadPause();
  return options;
}

}  // namespace

void testing::SetReadPauseFunction(ReadPauseFunction fn) { ReadPause() = fn; }

std::optional<LargeBytes> ReadLargeFile(const std::filesystem::path& path) {
  return std::move(disk::ReadLargeFile(path, StoreReadOptions()).bytes);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  return std::move(disk::ReadFile(path, StoreReadOptions()).bytes);
}

std::string UnreadableStoreMessage(const std::filesystem::path& path, std::size_t line) {
  if (line == 0) return "ファイル「" + DisplayName(path) + "」を読み込めませんでした。";
  return "ファイル「" + DisplayName(path) + "」の" + std::to_string(line) + "行目に、読めない文字があります。";
}

StoreFile ReadStoreFile(const std::filesystem::path& path, bool checkLines) {
  StoreFile f;
  disk::ReadResult<std::string> read = disk::ReadFile(path, StoreReadOptions());
  // Only "no such file" is a missing store: an error other than that (a
  // folder that cannot be searched) is no proof that the store is missing.
  if (read.failure == disk::ReadFailure::missing) return f;
  f.exists = true;
  switch (read.failure) {
    case disk::ReadFailure::none:
      f.text = std::move(*read.bytes);
      f.stamp = read.stamp;
      if (checkLines)
        if (std::size_t line = FirstBrokenLine(f.text)) f.problem = UnreadableStoreMessage(path, line);
      break;
    case disk::ReadFailure::link:
      f.problem = UnreadableStoreMessage(path) +
                  "\rこのファイルはリンクです。リンクの先のファイルは、データファイルとして読み込みません。"
                  "\rリンクを削除して、データファイルそのものを置いてください。";
      break;
    case disk::ReadFailure::notAFile:
      f.problem = UnreadableStoreMessage(path) + "\rこれは通常のファイルではありません（" +
                  disk::KindOfFile(read.mode) + "）。削除して、データファイルを置いてください。";
      break;
    case disk::ReadFailure::changing:
      f.problem = "ファイル「" + DisplayName(path) +
                  "」は、読み込んでいる間にほかで書き換えられ続けたため、読み込めませんでした。\r"
                  "しばらく待ってから、もう一度操作してください。";
      break;
    default:
      f.problem = UnreadableStoreMessage(path);
      break;
  }
  return f;
}

std::string NotWritableMessage(const std::filesystem::path& path) {
  return "ファイル「" + DisplayName(path) +
         "」は、このユーザーには変更が許されていないため、保存を中止しました。\r"
         "変更が必要なときは、このフォルダを管理している人に相談してください。";
}

std::string OwnerOnlyMessage(const std::filesystem::path& path, unsigned owner) {
  return "ファイル「" + DisplayName(path) + "」は、" + disk::OwnerOnlyRuleText(owner) +
         "。そのため、保存を中止しました。\r"
         "このフォルダを複数のユーザーで使うときは、フォルダを管理している人に、"
         "フォルダのスティッキービットを外してもらってください。";
}

namespace {

// Whether this user may make no file in folder; a folder that cannot be
// looked at counts as one that refuses.
bool FolderRefusesNewFiles(const std::filesystem::path& folder) {
  return ::faccessat(AT_FDCWD, (folder.empty() ? std::filesystem::path(".") : folder).c_str(), W_OK | X_OK,
                     AT_EACCESS) != 0;
}

}  // namespace

std::string ReplaceFailureMessage(const std::filesystem::path& path, disk::ReplaceFailure failure, int error,
                                  std::string_view tail, const disk::NameState& replaced) {
  const std::string name = "ファイル「" + DisplayName(path) + "」";
  const std::string why = "（" + SystemErrorText(error) + "）。";
  switch (failure) {
    case disk::ReplaceFailure::look:
      return name + "の状態を確かめられないため、保存を中止しました" + why + std::string(tail);
    case disk::ReplaceFailure::notWritable: return NotWritableMessage(path) + std::string(tail);
    case disk::ReplaceFailure::ownerOnly: return OwnerOnlyMessage(path, replaced.st.st_uid) + std::string(tail);
    case disk::ReplaceFailure::write:
      // A folder in which this user may make no file (a lock file left
      // open to all lets the lock be taken there) is the cause, not the file.
      if ((error == EACCES || error == EPERM || error == EROFS) && FolderRefusesNewFiles(path.parent_path()))
        return FolderWords(path.parent_path()) + "には、このユーザーはファイルを作れないため（" + SystemErrorText(error) +
               "）、" + name + "を保存できませんでした。\rフォルダの書き込みの権限を、フォルダを管理している人に確かめてもらってください。" +
               std::string(tail);
      return name + "を保存できませんでした。一時ファイルを書き込めませんでした" + why + std::string(tail);
    case disk::ReplaceFailure::none:
    case disk::ReplaceFailure::rename: break;
  }
  return name + "を保存できませんでした。ファイルを置き換えられませんでした" + why + std::string(tail);
}

namespace {

IoResult ReplaceOutcome(const std::filesystem::path& path, const disk::ReplaceResult& result) {
  if (result.failure == disk::ReplaceFailure::none) return IoResult::Ok();
  // What became of the file at the name: nothing of it changed, whether
  // there was one or not.
  const bool untouched = result.failure == disk::ReplaceFailure::look ||
                         result.failure == disk::ReplaceFailure::notWritable ||
                         result.failure == disk::ReplaceFailure::ownerOnly;
  const char* tail = untouched                  ? "\rこのファイルは変更していません。"
                     : result.replaced.IsFile() ? "\r元の内容はそのまま残っています。"
                                                : "\rこのファイルは作成していません。";
  return IoResult::Fail(ReplaceFailureMessage(path, result.failure, result.error, tail, result.replaced));
}

}  // namespace

IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, WriteGuard guard) {
  return GuardedWrite({path}, guard, [&] { return ReplaceOutcome(path, disk::ReplaceWholeFile(path, bytes)); });
}

std::size_t FirstBrokenLine(std::string_view text) {
  std::size_t found = 0;
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    if (found == 0 && FirstBrokenByte(line) != std::string_view::npos) found = number;
  });
  return found;
}

}  // namespace morivo::store
