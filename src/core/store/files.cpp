#include "core/store/files.h"

#include <cerrno>
#include <unistd.h>

#include "core/disk/read.h"
#include "core/disk/replace.h"
#include "core/store/system_calls.h"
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
      f.rights = read.mode & 0777;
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

namespace {

IoResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
  auto fail = [&](const std::string& why) {
    return IoResult::Fail("ファイル「" + DisplayName(path) + "」を保存できませんでした。" + why +
                          "\r元の内容はそのまま残っています。");
  };
  disk::TemporaryFile file(path, "");
  if (!file.Write(bytes) || !file.Finish())
    return fail("一時ファイルを書き込めませんでした（" + SystemErrorText(file.error()) + "）。");
  const std::string temporary = file.Keep();
  if (RenameFile(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail("ファイルを置き換えられませんでした（" + SystemErrorText(error) + "）。");
  }
  disk::SyncFolder(path.parent_path());
  return IoResult::Ok();
}

}  // namespace

IoResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, WriteGuard guard) {
  return GuardedWrite({path}, guard, [&] { return ReplaceFile(path, bytes); });
}

std::size_t FirstBrokenLine(std::string_view text) {
  std::size_t found = 0;
  ForEachLine(text, [&](std::string_view line, std::size_t number) {
    if (found == 0 && FirstBrokenByte(line) != std::string_view::npos) found = number;
  });
  return found;
}

}  // namespace morivo::store
