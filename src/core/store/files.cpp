#include "core/store/files.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "core/disk/error_text.h"
#include "core/disk/medium.h"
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

namespace {

// Whose the regular file at path is and its rights, where it is one that
// this user was refused (refused says whether): for the one who may change
// them. Empty where it is none, or cannot be looked at.
std::string WhoseFile(const std::filesystem::path& path, bool (*refused)(const std::filesystem::path&)) {
  const disk::NameState seen = disk::LookAtName(path);
  if (!seen.IsFile() || !refused(path)) return {};
  int error = 0;
  const disk::FileRights rights = disk::RightsOfFile(path, seen.st, error);
  if (error) return {};
  return "\rこのファイルは、" + disk::OwnerAndRightsText(rights) + "です。";
}

}  // namespace

std::string UnreadableStoreMessage(const std::filesystem::path& path, std::size_t line) {
  if (line == 0) {
    const std::string whose = WhoseFile(path, disk::ReadRefused);
    return "ファイル「" + DisplayName(path) + "」を読み込めませんでした。" +
           (whose.empty() ? std::string()
                          : whose + "このユーザーには読み取りが許されていません。"
                                    "ファイルの持ち主か、このフォルダを管理している人に相談してください。");
  }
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

std::string NotWritableMessage(const std::filesystem::path& path, std::string_view doing) {
  return "ファイル「" + DisplayName(path) + "」は、このユーザーには変更が許されていないため、" + std::string(doing) +
         "を中止しました。" +
         WhoseFile(path, disk::WriteRefused) + "\r変更が必要なときは、このフォルダを管理している人に相談してください。";
}

std::string OwnerOnlyMessage(const std::filesystem::path& path, unsigned owner, std::string_view doing) {
  return "ファイル「" + DisplayName(path) + "」は、" + disk::OwnerOnlyRuleText(owner) + "。そのため、" +
         std::string(doing) + "を中止しました。\r"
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

// "保存する" for a save; "書き換える" for another set, whose name takes no する.
std::string Writing(std::string_view doing) {
  return doing == kSaving ? std::string("保存する") : std::string("書き換える");
}

// What users would lose, to end "…は、このファイルを": they will, or where
// that cannot be found out, they may.
std::string LostWords(unsigned lost, bool certain = true) {
  const char* stem = (lost & 6) == 6 ? "読むことも書き込むこともできなく"
                     : (lost & 2)    ? "書き込めなく"
                     : (lost & 4)    ? "読めなく"
                                     : "実行できなく";
  return std::string(stem) + (certain ? "なります" : "なるおそれがあります");
}

// Why a store whose group could not be kept on a file system without
// access lists is not saved: who would lose what, and what the folder's
// manager can do.
std::string GroupLostMessage(const std::string& name, const disk::NameState& replaced, unsigned lost,
                             std::string_view doing) {
  const unsigned group = replaced.st.st_gid;
  const std::vector<unsigned> mine = disk::GroupsOfThisProcess();
  const bool member = std::find(mine.begin(), mine.end(), group) != mine.end();
  std::string message = name + "は、" + GroupText(group) + "のファイルです。このユーザーが" + Writing(doing) +
                        "と、新しいファイルをそのグループのものにできず（" +
                        (member ? std::string("このフォルダでは、ファイルのグループを変えられません")
                                : std::string("このユーザーは、そのグループに入っていません")) +
                        "）、このフォルダのファイルシステムにはアクセス制御リストもないため、そのグループのユーザーは、このファイルを" +
                        LostWords(lost) + "。そのため、" + std::string(doing) + "を中止しました。\r"
                        "このフォルダを管理している人に、";
  // A group of the system's own (root's) is never advised as the folder's:
  // it would let its members into the office's data, and the office's
  // users out of files of its own.
  if (disk::IsSystemGroup(group))
    return message + "フォルダとその中のデータファイルのグループを、データを使うユーザーがみな入っているグループにして、"
                     "フォルダにsetgidを設定してもらってください（chmod g+s）。";
  if (!member) message += "このユーザーをそのグループに加えてもらうか、";
  return message + "フォルダにsetgidを設定し（chmod g+s）、フォルダのグループを" + GroupText(group) +
         "にしてもらってください。";
}

// Why a colleague's store is not saved on a file system without access
// lists where its owner is in no group that gives them their rights: the
// new file would be this user's, and nothing could name the owner.
std::string OwnerLostMessage(const std::string& name, const disk::LostRights& lost, std::string_view doing) {
  const std::string owner = UserText(lost.user);
  const std::string group = "ファイルの" + GroupText(lost.group);
  std::string message = name + "は、" + owner +
                        "のファイルです。このユーザーが" + Writing(doing) + "と、新しいファイルはこのユーザーのものになります。"
                        "このフォルダのファイルシステムにはアクセス制御リストがなく、" + owner +
                        (lost.groupsKnown ? "は" + group + "に入っていないため、"
                                          : "が" + group + "に入っているかどうかを確かめられないため、") +
                        owner + "は、このファイルを" + LostWords(lost.bits, lost.groupsKnown) +
                        "。そのため、" + std::string(doing) + "を中止しました。\r";
  if (!disk::IsSystemGroup(lost.group))
    message += "このフォルダを管理している人に、" + owner + "を" + GroupText(lost.group) + "に加えてもらってください。";
  return message + owner + "がもうこのデータを使わないときは、このフォルダを管理している人に、"
                           "ファイルの持ち主をこのユーザーに変えてもらってください。";
}

}  // namespace

std::string ReplaceFailureMessage(const std::filesystem::path& path, disk::ReplaceFailure failure, int error,
                                  std::string_view tail, const disk::NameState& replaced,
                                  const disk::LostRights& lost, std::string_view doing) {
  const std::string name = "ファイル「" + DisplayName(path) + "」";
  const std::string why = "（" + SystemErrorText(error) + "）。";
  // A save that fails is not saved; another set (a restore, a backup) is
  // given up, and says so.
  const bool saving = doing == kSaving;
  const std::string notWritten =
      name + (saving ? std::string("を保存できませんでした。") : "の新しい内容を書き込めないため、" + std::string(doing) + "を中止しました。");
  switch (failure) {
    case disk::ReplaceFailure::look:
      return name + "の状態を確かめられないため、" + std::string(doing) + "を中止しました" + why + std::string(tail);
    case disk::ReplaceFailure::notWritable: return NotWritableMessage(path, doing) + std::string(tail);
    case disk::ReplaceFailure::ownerOnly: return OwnerOnlyMessage(path, replaced.st.st_uid, doing) + std::string(tail);
    case disk::ReplaceFailure::groupLost: return GroupLostMessage(name, replaced, lost.bits, doing) + std::string(tail);
    case disk::ReplaceFailure::ownerLost: return OwnerLostMessage(name, lost, doing) + std::string(tail);
    case disk::ReplaceFailure::listNotSet:
      // Not the write: the access list that keeps the users and groups of
      // the old file.
      return notWritten + "新しいファイルに、元のファイルを使えたユーザーとグループを、"
                    "アクセス制御リストで設定できませんでした" + why +
             (disk::RightsChangeRefused(error) ? "このフォルダのファイルシステムは、アクセス制御リストを読めても、設定はできないようです。"
                                                 "このフォルダを管理している人に相談してください。"
                                               : std::string()) +
             std::string(tail);
    case disk::ReplaceFailure::write:
      // A folder in which this user may make no file (a lock file left
      // open to all lets the lock be taken there) is the cause, not the file.
      if ((error == EACCES || error == EPERM || error == EROFS) && FolderRefusesNewFiles(path.parent_path()))
        return FolderWords(path.parent_path()) + "には、このユーザーはファイルを作れないため（" + SystemErrorText(error) +
               "）、" + notWritten + "\rフォルダの書き込みの権限を、フォルダを管理している人に確かめてもらってください。" +
               std::string(tail);
      return notWritten + "一時ファイルを書き込めませんでした" + why + std::string(tail);
    case disk::ReplaceFailure::none:
    case disk::ReplaceFailure::rename: break;
  }
  return notWritten + "ファイルを置き換えられませんでした" + why + std::string(tail);
}

std::string UnconfirmedWriteNote(int error) {
  // A single file keeps no copy of its old contents: there is nothing more
  // to say of what is left beside it.
  return "ただし、新しい内容をディスクに書き込めたことを確かめられませんでした（" + SystemErrorText(error) + "）。";
}

namespace {

IoResult ReplaceOutcome(const std::filesystem::path& path, const disk::ReplaceResult& result) {
  if (result.failure == disk::ReplaceFailure::none) {
    IoResult done = IoResult::Ok();
    if (result.flushError) done.message = UnconfirmedWriteNote(result.flushError);
    return done;
  }
  // What became of the file at the name: nothing of it changed, whether
  // there was one or not.
  const bool untouched = result.failure == disk::ReplaceFailure::look ||
                         result.failure == disk::ReplaceFailure::notWritable ||
                         result.failure == disk::ReplaceFailure::ownerOnly ||
                         result.failure == disk::ReplaceFailure::groupLost ||
                         result.failure == disk::ReplaceFailure::ownerLost;
  const char* tail = untouched                  ? "\rこのファイルは変更していません。"
                     : result.replaced.IsFile() ? "\r元の内容はそのまま残っています。"
                                                : "\rこのファイルは作成していません。";
  return IoResult::Fail(ReplaceFailureMessage(path, result.failure, result.error, tail, result.replaced, result.lost));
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
